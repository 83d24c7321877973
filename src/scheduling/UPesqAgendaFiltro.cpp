/*
 * Lets the user narrow a list of working days and pick one, in a window that SelecionaEscala runs
 * until it is hidden. abre builds the query from the unit and the filter members and fills the
 * grid and m_linhas row for row; Pesquisar turns the visible input into a filter and calls abre
 * again. Confirma and the Escape key set m_ok and close the window, which ends the wait in
 * SelecionaEscala. That method then reads the current row through m_linhas and empties the list.
 */
#include "UPesqAgendaFiltro.h"

#include "Db.h"
#include "ULayout.h"
#include "UValidadorMaiusculas.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Literals are read as UTF-8 so that accented captions keep their letters.
QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

TfrmPesqAgendaFiltro::TfrmPesqAgendaFiltro(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPesqAgendaFiltro"));
    setWindowTitle(S("Pesquisa de Agendamentos"));
    FormStyle = fsNormal;
    auto* gb = new QGroupBox(S("  Selecionar por  "), this);
    rbData = botao<QRadioButton>(gb, "rbData", S("Data da Escala"));
    rbDiaSemana = botao<QRadioButton>(gb, "rbDiaSemana", S("Dia da Semana"));
    rbMedico = botao<QRadioButton>(gb, "rbMedico", S("Médico Solicitante"));
    rbEspecialidade = botao<QRadioButton>(gb, "rbEspecialidade", S("Especialidade"));
    // Checked before the signals are connected, so nothing reacts yet; the EscolheFiltro call that
    // ends the constructor sets the first visibility.
    rbData->setChecked(true);
    auto* gg = new QGridLayout(gb);
    gg->addWidget(rbData, 0, 0);
    gg->addWidget(rbDiaSemana, 0, 1);
    gg->addWidget(rbMedico, 1, 0);
    gg->addWidget(rbEspecialidade, 1, 1);
    edtData = componente<QLineEdit>(this, "edtData");
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(100);
    lstDiaSemana = componente<QListWidget>(this, "lstDiaSemana");
    lstDiaSemana->addItems({S("Segunda"), S("Terça"), S("Quarta"), S("Quinta"), S("Sexta"), S("Sábado"), S("Domingo"),
                            S("Todos")});
    lstDiaSemana->setCurrentRow(0);
    lstDiaSemana->setMaximumHeight(80);
    edtTexto = componente<QLineEdit>(this, "edtTexto");
    edtTexto->setValidator(new TValidadorMaiusculas(nullptr, edtTexto));
    btnPesquisar = botao<QPushButton>(this, "btnPesquisar", S("Pesquisar"));
    lblQuant = componente<QLabel>(this, "lblQuant");
    grdEscalas = componente<QTableWidget>(this, "grdEscalas");
    grdEscalas->setColumnCount(5);
    grdEscalas->setHorizontalHeaderLabels({S("Data"), S("Semana"), S("Médico"), S("Especialidade"), S("Quant")});
    grdEscalas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEscalas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEscalas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEscalas->verticalHeader()->hide();
    auto* filtro = new QHBoxLayout;
    // The three inputs share one spot; only the chosen one shows.
    filtro->addWidget(edtData);
    filtro->addWidget(lstDiaSemana);
    filtro->addWidget(edtTexto);
    filtro->addWidget(btnPesquisar);
    filtro->addWidget(lblQuant);
    auto* v = new QVBoxLayout(this);
    v->addWidget(gb);
    v->addLayout(filtro);
    v->addWidget(grdEscalas);
    for (QRadioButton* r : {rbData, rbDiaSemana, rbMedico, rbEspecialidade})
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            // toggled fires for the button switched off as well as for the one switched on; the
            // test lets a change of choice run EscolheFiltro once.
            if (ligado) EscolheFiltro();
        });
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmPesqAgendaFiltro::Pesquisar);
    connect(edtData, &QLineEdit::returnPressed, this, &TfrmPesqAgendaFiltro::Pesquisar);
    connect(edtTexto, &QLineEdit::returnPressed, this, &TfrmPesqAgendaFiltro::Pesquisar);
    connect(lstDiaSemana, &QListWidget::itemClicked, this, [this] { Pesquisar(); });
    connect(grdEscalas, &QTableWidget::cellDoubleClicked, this, [this] { Confirma(); });
    EscolheFiltro();
}

// Shows the input of the checked button and moves the focus to it. Professional and speciality
// share edtTexto, so a text typed for one is still there after switching to the other.
void TfrmPesqAgendaFiltro::EscolheFiltro()
{
    edtData->setVisible(rbData->isChecked());
    lstDiaSemana->setVisible(rbDiaSemana->isChecked());
    edtTexto->setVisible(rbMedico->isChecked() || rbEspecialidade->isChecked());
    QWidget* alvo = rbData->isChecked() ? static_cast<QWidget*>(edtData)
                    : rbDiaSemana->isChecked() ? static_cast<QWidget*>(lstDiaSemana) : static_cast<QWidget*>(edtTexto);
    alvo->setFocus();
}

// Loads the days from ini to fim for m_unidade, which must be set beforehand. An empty filter
// member adds no condition.
void TfrmPesqAgendaFiltro::abre(const QDate& ini, const QDate& fim)
{
    // The loop below reads the columns by position, so the select order is fixed: 0 to 4 fill the
    // grid, 5 and 6 are the codes kept in m_linhas. Days with a holiday text appear when
    // CONFIG_AUX holds BLOQ_ATEND_FERIADO with flag 'N'. A row without a speciality survives the
    // left join, but not a speciality filter.
    QString sql = S("select p.OUT_DATA, p.OUT_DIA_SEMANA, f.NOME, e.NOME, p.OUT_QTD_DISPONIVEL, p.OUT_MEDICO, p.OUT_ESPEC "
                    "from pr_monta_data_agenda(?, ?, ?, null, null) p "
                    "join FUNCIONARIOS f on f.COD = p.OUT_MEDICO left join ATIVIDADESP e on e.COD = p.OUT_ESPEC "
                    "where f.ATIVO = 'S' and (coalesce(p.OUT_FERIADOS, '') = '' or exists (select 1 from CONFIG_AUX c "
                    "where upper(c.CAMPO) = 'BLOQ_ATEND_FERIADO' and c.FLAG = 'N'))");
    // Placeholders are positional: these three serve the procedure, and each condition below
    // appends its text and its value together.
    QVariantList par{ini, fim, m_unidade};
    if (!m_semana.isEmpty()) {
        sql += S(" and upper(trim(p.OUT_DIA_SEMANA)) = ?");
        par << m_semana.toUpper();
    }
    if (!m_medico.isEmpty()) {
        sql += S(" and upper(f.NOME) starting with ?");
        par << m_medico.left(45).toUpper();
    }
    if (!m_especialidade.isEmpty()) {
        sql += S(" and upper(e.NOME) starting with ?");
        par << m_especialidade.left(25).toUpper();
    }
    sql += S(" order by p.OUT_DATA, f.NOME");
    const QVector<QVariantList> linhas = Conexao()->select(sql, par);
    // Replaced after the select has returned, so an exception there leaves the previous list
    // whole. From here on m_linhas[i] and grid row i must describe the same day; sorting the grid
    // by itself would break the pairing.
    m_linhas.clear();
    grdEscalas->setRowCount(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantList& l = linhas[i];
        m_linhas << TLinha{l[0].toDate(), l[5].toLongLong(), l[6].toLongLong()};
        const QStringList t{l[0].toDate().toString(QStringLiteral("dd/MM/yyyy")), l[1].toString().trimmed(),
                            l[2].toString(), l[3].toString(), QString::number(l[4].toInt())};
        for (int c = 0; c < t.size(); ++c) grdEscalas->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    // Selects the first row at once, so that confirming without a click still has a row to return.
    if (!linhas.isEmpty()) grdEscalas->setCurrentCell(0, 0);
    lblQuant->setText(QString::number(linhas.size()) + S(" escalas"));
}

void TfrmPesqAgendaFiltro::Pesquisar()
{
    // A blank or impossible date does not parse and today takes its place. The field counts for
    // the other filters too, although it is hidden then: with 15/03/2024 a weekday search covers
    // 15/03/2024 to 15/04/2024, a search by date that single day.
    const QDate d = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate ini = d.isValid() ? d : QDate::currentDate();
    if (rbData->isChecked()) {
        abre(ini, ini);
        return;
    }
    if (rbDiaSemana->isChecked()) {
        const QString t = lstDiaSemana->currentItem() ? lstDiaSemana->currentItem()->text() : QString();
        // "Todos": every weekday.
        m_semana = t == S("Todos") ? QString() : t;
    } else if (rbMedico->isChecked()) {
        // Filters add up within one opening: a weekday searched before still applies here.
        // Searching again with an empty text lifts this one.
        m_medico = edtTexto->text().trimmed();
    } else {
        m_especialidade = edtTexto->text().trimmed();
    }
    abre(ini, ini.addMonths(1));
}

void TfrmPesqAgendaFiltro::Confirma()
{
    // With an empty list there is nothing to hand back, so the window stays open.
    if (m_linhas.isEmpty()) return;
    m_ok = true;
    fechaJanela();
}

void TfrmPesqAgendaFiltro::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter confirms when the grid has the focus; from the other controls it searches.
        if (focusWidget() == grdEscalas) Confirma();
        else Pesquisar();
        return;
    }
    if (k == Qt::Key_Escape) {
        m_ok = false;
        fechaJanela();
        return;
    }
    TfrmCustomBase::keyPressEvent(event);
}

// Opens the window for one choice and blocks until it is closed. The out values are filled from
// the current row even after Escape, so the caller must go by the returned bool.
bool TfrmPesqAgendaFiltro::SelecionaEscala(qint64 unidade, const QDate& inicio, QDate& dia, qint64& medico,
                                           qint64& especialidade)
{
    // The window can be opened again, so the unit, the filters and m_ok are reset before abre
    // reads them.
    m_unidade = unidade;
    m_semana.clear();
    m_medico.clear();
    m_especialidade.clear();
    m_ok = false;
    edtData->setText(QString());
    abre(inicio, inicio.addMonths(1));
    setWindowModality(Qt::ApplicationModal);
    show();
    EscolheFiltro();
    if (AoExibir) AoExibir(*this);
    else {
        // Sleeps until events arrive and ends once the window is no longer visible, however it was
        // closed; unless Confirma ran, m_ok is still false.
        QEventLoop laco;
        while (isVisible()) laco.processEvents(QEventLoop::WaitForMoreEvents);
    }
    hide();
    // Read before the list is emptied below, since that also removes the current row.
    const int r = grdEscalas->currentRow();
    if (!m_linhas.isEmpty() && r >= 0 && r < m_linhas.size()) {
        dia = m_linhas[r].Data;
        medico = m_linhas[r].Medico;
        especialidade = m_linhas[r].Especialidade;
    }
    m_linhas.clear();
    grdEscalas->setRowCount(0);
    return m_ok;
}
