/*
 * Searches consultations and returns the code of the one picked. Each show event fills in the
 * session date and runs a first query; after that BtnConsultarClick takes its SQL and bound values
 * from MontaSQL and reloads cdsPesqFAA. Moving through the grid moves the dataset's current
 * record, and the choice is read from that record, not from the grid. m_celulaClicada links the
 * click, Enter, query and sort handlers: a row is accepted only after it was clicked or confirmed
 * by Enter.
 */
#include "UPesqConsMedica.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPesqConsMedica);

TfrmPesqConsMedica::TfrmPesqConsMedica(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPesqConsMedica"));
    setWindowTitle(QStringLiteral("Pesquisa de Consulta Médica"));
    cdsPesqFAA = new TClientDataSet(this, QStringLiteral("cdsPesqFAA"));
    if (dmConexao) cdsPesqFAA->SetConnection(&dmConexao->SQLConexao);

    RdgTipoPesquisa = componente<QGroupBox>(this, "RdgTipoPesquisa");
    RdgTipoPesquisa->setTitle(QStringLiteral("Selecione o tipo de pesquisa"));
    grpTipo = new QButtonGroup(RdgTipoPesquisa);
    auto* gradeTipo = new QGridLayout(RdgTipoPesquisa);
    // The order must follow TTipo, because the position becomes the button id that is compared
    // with the tp values: "Prontuário" is at 7, the value of tpProntuario.
    const QStringList tipos{QStringLiteral("Data da FAA"),      QStringLiteral("Código da FAA"),
                            QStringLiteral("Cód. da Unidade"),  QStringLiteral("Cód. do Servidor"),
                            QStringLiteral("Cód. do Paciente"), QStringLiteral("Nome  Paciente"),
                            QStringLiteral("Motivo Atend."),    QStringLiteral("Prontuário")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos[i], RdgTipoPesquisa);
        grpTipo->addButton(r, i);
        // Four options per row: index 5 goes to row 1, column 1.
        gradeTipo->addWidget(r, i / 4, i % 4);
    }
    // Checking a button from code does not emit idClicked, so FormShow calls RdgTipoPesquisaClick
    // itself to show the matching fields.
    grpTipo->button(tpData)->setChecked(true);
    EdtPesquisa = componente<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setMaximumWidth(163);
    MskDataInicial = componente<QLineEdit>(this, "MskDataInicial");
    MskDataFinal = componente<QLineEdit>(this, "MskDataFinal");
    for (QLineEdit* e : {MskDataInicial, MskDataFinal}) e->setMaximumWidth(100);
    BtnConsultar = botao<QPushButton>(this, "BtnConsultar", QStringLiteral("&Consultar"));
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setReadOnly(true);
    grdPesqFAA = componente<QTableView>(this, "grdPesqFAA");
    m_modelo = new TDataSetModel(cdsPesqFAA, this);
    // grdPesqFAATitleClick repeats this column order in its own list; change both together.
    m_modelo->SetColumns({QStringLiteral("DATA"), QStringLiteral("CONSULTA"), QStringLiteral("COD"),
                          QStringLiteral("CODI_PACIENTES"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("MED"),
                          QStringLiteral("MEDICO")},
                         {QStringLiteral("Data"), QStringLiteral("Cód.Consulta"), QStringLiteral("Número FAA"),
                          QStringLiteral("Paciente"), QStringLiteral("Nome do Paciente"), QStringLiteral("Médico"),
                          QStringLiteral("Nome do Médico")});
    grdPesqFAA->setModel(m_modelo);
    grdPesqFAA->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesqFAA->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPesqFAA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesqFAA->horizontalHeader()->setStretchLastSection(true);
    dbedtMotivo = componente<QLineEdit>(this, "dbedtMotivo");
    dbedtMotivo->setReadOnly(true);
    // Shows the MOT field, which has no grid column.
    DataBinding::bindEdit(dbedtMotivo, cdsPesqFAA, QStringLiteral("MOT"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(EdtPesquisa);
    linha->addWidget(MskDataInicial);
    linha->addWidget(MskDataFinal);
    linha->addWidget(BtnConsultar);
    linha->addStretch();
    linha->addWidget(edtQuant);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(rotulo(QStringLiteral("Motivo da Consulta.:"), dbedtMotivo, this));
    motivo->addWidget(dbedtMotivo, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(RdgTipoPesquisa);
    principal->addLayout(linha);
    principal->addWidget(grdPesqFAA, 1);
    principal->addLayout(motivo);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    resize(720, 433);

    connect(grpTipo, &QButtonGroup::idClicked, this, &TfrmPesqConsMedica::RdgTipoPesquisaClick);
    connect(BtnConsultar, &QPushButton::clicked, this, &TfrmPesqConsMedica::BtnConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPesqFAA, &QTableView::clicked, this, &TfrmPesqConsMedica::grdPesqFAACellClick);
    connect(grdPesqFAA, &QTableView::doubleClicked, this, &TfrmPesqConsMedica::grdPesqFAADblClick);
    connect(grdPesqFAA->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmPesqConsMedica::grdPesqFAATitleClick);
    // The selection model belongs to the model given to the grid, so this connection must come
    // after setModel.
    connect(grdPesqFAA->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // Grid rows count from 0 and record numbers from 1: row 0 selects record 1. The
                // range check ignores an index with no matching record.
                if (i.isValid() && i.row() < cdsPesqFAA->RecordCount()) cdsPesqFAA->SetRecNo(i.row() + 1);
            });
    for (QWidget* w : {static_cast<QWidget*>(EdtPesquisa), static_cast<QWidget*>(MskDataFinal),
                       static_cast<QWidget*>(grdPesqFAA)})
        w->installEventFilter(this);
}

void TfrmPesqConsMedica::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

QString TfrmPesqConsMedica::Pesquisa()
{
    // Cleared first, so closing without a choice returns an empty string even when the window is
    // used again.
    Retorno.clear();
    if (AoExibir) {
        // The zero timer fires once exec is running its event loop, so the hook meets a visible
        // window. The hook is copied because it may replace AoExibir while it runs, and a window
        // it leaves open is rejected so that exec returns.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    return Retorno;
}

void TfrmPesqConsMedica::FormShow()
{
    TFuncaoGeral::PosicionaForm(objectName(), 2, 200);
    // Without dmGeral the computer's date is used. Both fields get the same day, so the first
    // query covers that day only.
    const QString hoje = (dmGeral ? dmGeral->DataSessao : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
    MskDataInicial->setText(hoje);
    MskDataFinal->setText(hoje);
    RdgTipoPesquisaClick();
    BtnConsultarClick();
}

void TfrmPesqConsMedica::RdgTipoPesquisaClick()
{
    // Only the date search uses the two date fields; the other seven types share EdtPesquisa.
    const bool data = grpTipo->checkedId() == tpData;
    MskDataInicial->setVisible(data);
    MskDataFinal->setVisible(data);
    EdtPesquisa->setVisible(!data);
}

void TfrmPesqConsMedica::MskDataFinalEnter()
{
    // Entering an empty final date copies the initial one, which makes a one-day period. A date
    // already typed is kept.
    if (MskDataFinal->text().trimmed().isEmpty()) MskDataFinal->setText(MskDataInicial->text());
}

bool TfrmPesqConsMedica::MontaSQL(QString& sql, QVariantList& p)
{
    // "where 1 = 1" lets each later condition start with " and". The inner joins drop a
    // consultation without its attendance or patient, while the left join keeps one whose
    // professional is not found, with an empty name.
    sql = QStringLiteral("select a.data, c.cod consulta, a.cod, pa.codi_pacientes, pa.nome_pacientes, a.med, "
                         "f.nome medico, a.mot from consultanovo c join atendnovo a on a.cod = c.codrep "
                         "join pacientes pa on pa.codi_pacientes = a.pac left join funcionarios f on f.cod = a.med where 1 = 1");
    p.clear();
    const int tipo = grpTipo->checkedId();
    const QString texto = EdtPesquisa->text().trimmed();
    if (tipo == tpData) {
        const QString ini = MskDataInicial->text().trimmed(), fim = MskDataFinal->text().trimmed();
        // If either date is empty no period condition is added, and the query returns
        // consultations of all dates.
        if (!ini.isEmpty() && !fim.isEmpty()) {
            if (!TFuncaoGeral::ValidaPeriodo(ini, fim, false, true)) {
                MskDataFinal->setFocus();
                return false;
            }
            // between includes both end dates.
            sql += QStringLiteral(" and a.data between ? and ?");
            p << QDate::fromString(ini, QStringLiteral("dd/MM/yyyy")) << QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));
        }
    } else if (!texto.isEmpty()) {
        if (tipo <= tpPaciente) {
            // Indexed directly by TTipo. The first entry only fills position 0, since tpData was
            // handled above.
            static const char* colunas[] = {"", "a.cod", "a.unid", "a.med", "a.pac"};
            bool ok = false;
            const qint64 valor = texto.toLongLong(&ok);
            sql += QStringLiteral(" and %1 = ?").arg(QLatin1String(colunas[tipo]));
            p << (ok ? valor : qint64(-1));   // a code that is not a number finds nothing
        } else {
            static const char* colunas[] = {"pa.nome_pacientes", "a.mot", "c.pront"};
            // These types start at tpNome, so the offset is taken off: tpMotivo is 6, and 6 - 5
            // gives 1, a.mot.
            const QString col = QLatin1String(colunas[tipo - tpNome]);
            // arg puts the column in both %1 places, and the text is bound once in upper and once
            // in lower case: "Maria" finds values starting with "MARIA" or "maria".
            sql += QStringLiteral(" and (%1 starting with ? or %1 starting with ?)").arg(col);
            p << texto.toUpper() << texto.toLower();
        }
    }
    sql += QStringLiteral(" order by a.data desc");
    return true;
}

void TfrmPesqConsMedica::BtnConsultarClick()
{
    QString sql;
    QVariantList p;
    // A refused period leaves the previous result and count on screen.
    if (!MontaSQL(sql, p)) return;
    cdsPesqFAA->Close();
    cdsPesqFAA->CommandText = sql;
    cdsPesqFAA->SetParams(p);
    cdsPesqFAA->Open();
    // A click on the old result must not count as a choice in the new one.
    m_celulaClicada = false;
    edtQuant->setText(QString::number(cdsPesqFAA->RecordCount()) + QStringLiteral("  Consulta(s)"));
    if (cdsPesqFAA->RecordCount() > 0) grdPesqFAA->setCurrentIndex(m_modelo->index(0, 0));
}

// Qt emits clicked on the first release of a double-click, before doubleClicked, so
// double-clicking a row sets the flag in time.
void TfrmPesqConsMedica::grdPesqFAACellClick() { m_celulaClicada = true; }

void TfrmPesqConsMedica::grdPesqFAADblClick()
{
    if (!m_celulaClicada || !cdsPesqFAA->Active() || cdsPesqFAA->IsEmpty()) return;
    // Reads the current record, which the currentRowChanged connection keeps on the selected row.
    Retorno = cdsPesqFAA->FieldByName(QStringLiteral("CONSULTA"))->AsString();
    accept();
}

void TfrmPesqConsMedica::grdPesqFAATitleClick(int coluna)
{
    static const char* campos[] = {"DATA", "CONSULTA", "COD", "CODI_PACIENTES", "NOME_PACIENTES", "MED", "MEDICO"};
    // The list above has 7 entries, so valid columns are 0 to 6.
    if (coluna < 0 || coluna > 6 || !cdsPesqFAA->Active()) return;
    cdsPesqFAA->SortBy(QLatin1String(campos[coluna]));
    cdsPesqFAA->First();
    m_marca = !m_marca;
    // Sorting puts other rows under the mouse, so an earlier click no longer counts and the first
    // row is selected again.
    m_celulaClicada = false;
    if (cdsPesqFAA->RecordCount() > 0) grdPesqFAA->setCurrentIndex(m_modelo->index(0, 0));
}

bool TfrmPesqConsMedica::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the field still takes the focus normally.
    if (event->type() == QEvent::FocusIn && watched == MskDataFinal) MskDataFinalEnter();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (watched == EdtPesquisa || watched == MskDataFinal)) {
            BtnConsultarClick();
            // Consumed, because an Enter that reached the dialog could press one of its buttons as
            // well.
            return true;
        }
        if (watched == grdPesqFAA && enter) {
            // Enter counts as a click, otherwise grdPesqFAADblClick would refuse the row.
            m_celulaClicada = true;
            grdPesqFAADblClick();
            return true;
        }
        if (watched == grdPesqFAA && k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
