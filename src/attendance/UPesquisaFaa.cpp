/*
 * Offers a modal search for one FAA: showing the window fills the dates and runs the query at
 * once, and each new query or sort drops the earlier choice. MontaSQL turns the search type, the
 * session's limits and the caller's FiltroExtra into SQL plus bound values, and BtnConsultarClick
 * loads them into cdsPesqFAA, which feeds the grid and the detail fields. A click or Enter marks
 * the row as chosen, and the double click step then copies its number to CodigoFAA and accepts.
 * The caller sets FiltroExtra before showing the window and reads CodigoFAA afterwards; it stays
 * empty when nothing was chosen.
 */
#include "UPesquisaFaa.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "URecepcaoRegras.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmPesquisaFaa);

// Joins only the parts that are set: both, with professional 12, give "Somente pacientes do sexo
// feminino; Profissional 12", and an empty filter gives an empty text.
QString TFiltroFaa::Descricao() const
{
    QStringList partes;
    if (SomenteMulheres) partes << QStringLiteral("Somente pacientes do sexo feminino");
    if (Profissional != 0) partes << QStringLiteral("Profissional ") + QString::number(Profissional);
    return partes.join(QStringLiteral("; "));
}

TFrmPesquisaFaa::TFrmPesquisaFaa(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPesquisaFaa"));
    setWindowTitle(QStringLiteral("Pesquisa FAA / Recepção / Atendimento"));
    cdsPesqFAA = new TClientDataSet(this, QStringLiteral("cdsPesqFAA"));
    if (dmConexao) cdsPesqFAA->SetConnection(&dmConexao->SQLConexao);

    RdgTipoPesquisa = componente<QGroupBox>(this, "RdgTipoPesquisa");
    RdgTipoPesquisa->setTitle(QStringLiteral("Tipo de pesquisa"));
    grpTipo = new QButtonGroup(RdgTipoPesquisa);
    auto* gradeTipo = new QGridLayout(RdgTipoPesquisa);
    // The position in this list becomes the button id, so the order must be that of TTipo: "Cód.do
    // Médico" is fourth, id 3, which is tpMedico.
    const QStringList tipos{QStringLiteral("Data da FAA"),    QStringLiteral("Cód.da FAA"),
                            QStringLiteral("Cód.da Unidade"), QStringLiteral("Cód.do Médico"),
                            QStringLiteral("Cód.do Paciente"), QStringLiteral("Nome Paciente")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos[i], RdgTipoPesquisa);
        grpTipo->addButton(r, i);
        // Three buttons to a row: id 4 lands in row 1, column 1.
        gradeTipo->addWidget(r, i / 3, i % 3);
    }
    grpTipo->button(tpNome)->setChecked(true);
    EdtPesquisa = componente<QLineEdit>(this, "EdtPesquisa");
    EdtDataInicial = componente<QLineEdit>(this, "EdtDataInicial");
    EdtDataFinal = componente<QLineEdit>(this, "EdtDataFinal");
    for (QLineEdit* e : {EdtDataInicial, EdtDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    BtnConsultar = botao<QPushButton>(this, "BtnConsultar", QStringLiteral("&Consultar"));
    lblQuant = componente<QLabel>(this, "lblQuant");
    grdPesqFAA = componente<QTableView>(this, "grdPesqFAA");
    m_modelo = new TDataSetModel(cdsPesqFAA, this);
    // The column order is repeated in campos of grdPesqFAATitleClick, which maps a clicked column
    // back to its field; change both together.
    m_modelo->SetColumns({QStringLiteral("CONSULTA"), QStringLiteral("DATA"), QStringLiteral("CODI_PACIENTES"),
                          QStringLiteral("NOME_PACIENTES"), QStringLiteral("MED"), QStringLiteral("ENFERM")},
                         {QStringLiteral("FAA"), QStringLiteral("Data"), QStringLiteral("Cód.Pac."),
                          QStringLiteral("Nome do Paciente"), QStringLiteral("Médico"), QStringLiteral("Enferm.")});
    grdPesqFAA->setModel(m_modelo);
    grdPesqFAA->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesqFAA->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPesqFAA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesqFAA->setTabKeyNavigation(false);   // Tab leaves the grid for the next field
    grdPesqFAA->horizontalHeader()->setStretchLastSection(true);
    dbedtMotivo = componente<QLineEdit>(this, "dbedtMotivo");
    dbedtMedico = componente<QLineEdit>(this, "dbedtMedico");
    dbedtEnfermeiro = componente<QLineEdit>(this, "dbedtEnfermeiro");
    for (QLineEdit* e : {dbedtMotivo, dbedtMedico, dbedtEnfermeiro}) e->setReadOnly(true);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* linhaPesquisa = new QHBoxLayout;
    linhaPesquisa->addWidget(EdtPesquisa, 1);
    linhaPesquisa->addWidget(EdtDataInicial);
    linhaPesquisa->addWidget(EdtDataFinal);
    linhaPesquisa->addWidget(BtnConsultar);
    linhaPesquisa->addWidget(lblQuant);
    auto* rodape = new QGridLayout;
    rodape->addWidget(rotulo(QStringLiteral("Motivo:"), dbedtMotivo, this), 0, 0);
    rodape->addWidget(dbedtMotivo, 0, 1, 1, 3);
    rodape->addWidget(rotulo(QStringLiteral("Médico:"), dbedtMedico, this), 1, 0);
    rodape->addWidget(dbedtMedico, 1, 1);
    rodape->addWidget(rotulo(QStringLiteral("Enferm.:"), dbedtEnfermeiro, this), 1, 2);
    rodape->addWidget(dbedtEnfermeiro, 1, 3);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(RdgTipoPesquisa);
    principal->addLayout(linhaPesquisa);
    principal->addWidget(grdPesqFAA, 1);
    principal->addLayout(rodape);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    resize(640, 420);

    connect(grpTipo, &QButtonGroup::idClicked, this, &TFrmPesquisaFaa::RdgTipoPesquisaClick);
    connect(BtnConsultar, &QPushButton::clicked, this, &TFrmPesquisaFaa::BtnConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmPesquisaFaa::btnFecharClick);
    connect(grdPesqFAA, &QTableView::clicked, this, &TFrmPesquisaFaa::grdPesqFAACellClick);
    connect(grdPesqFAA, &QTableView::doubleClicked, this, &TFrmPesquisaFaa::grdPesqFAADblClick);
    connect(grdPesqFAA->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPesquisaFaa::grdPesqFAATitleClick);
    // The detail fields follow the current record through this signal, whichever way the record
    // was moved.
    connect(cdsPesqFAA, &TClientDataSet::recordChanged, this, &TFrmPesquisaFaa::mostraLinha);
    for (QWidget* w : {static_cast<QWidget*>(EdtPesquisa), static_cast<QWidget*>(EdtDataInicial),
                       static_cast<QWidget*>(EdtDataFinal), static_cast<QWidget*>(grdPesqFAA)})
        w->installEventFilter(this);
}

// Tells by the parent's object name whether the reception opened the search; renaming that window
// would silently drop the agenda condition in MontaSQL.
bool TFrmPesquisaFaa::donoRecepcao() const
{
    return parent() && parent()->objectName() == QLatin1String("frmRecepcao");
}

void TFrmPesquisaFaa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Sets m_dias before the query, since MontaSQL uses it as its lower limit. The type click comes
// before the search because it places the focus in a field, and the search then moves it on to the
// grid.
void TFrmPesquisaFaa::FormShow()
{
    m_dias = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Consulta"), 30);
    const QDate sessao = dmGeral ? dmGeral->DataSessao : QDate::currentDate();
    EdtDataInicial->setText(sessao.addDays(-m_dias).toString(QStringLiteral("dd/MM/yyyy")));
    EdtDataFinal->setText(sessao.toString(QStringLiteral("dd/MM/yyyy")));
    BtnConsultar->setToolTip(FiltroExtra.Descricao());
    RdgTipoPesquisaClick();
    BtnConsultarClick();
}

// Shows either the text field or the two dates, never both, and puts the focus in the one now
// visible.
void TFrmPesquisaFaa::RdgTipoPesquisaClick()
{
    const bool data = grpTipo->checkedId() == tpData;
    EdtPesquisa->setVisible(!data);
    EdtDataInicial->setVisible(data);
    EdtDataFinal->setVisible(data);
    (data ? EdtDataInicial : EdtPesquisa)->setFocus(Qt::OtherFocusReason);
}

namespace {
QDate dataDigitada(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}
// The input mask keeps its slashes in the text even when nothing was typed, so they are removed
// before the test for emptiness.
bool vaziaData(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}
} // namespace

// Each "?" added to the text must have its value appended to p at the same point, because the
// values are bound by position. Conditions are only ever added with "and", so every choice narrows
// the base query.
bool TFrmPesquisaFaa::MontaSQL(QString& sql, QVariantList& p)
{
    p.clear();
    const QDate sessao = dmGeral ? dmGeral->DataSessao : QDate::currentDate();
    // The inner join drops FAAs without a patient row, while the left joins keep those with no
    // doctor or nurse.
    sql = QStringLiteral(
        "select an.cod as consulta, an.data, pa.codi_pacientes, pa.nome_pacientes, an.med, me.nome as medico, "
        "an.enferm, en.nome as NomeEnf, an.mot "
        "from atendnovo an "
        "inner join pacientes pa on pa.codi_pacientes = an.pac "
        "left join funcionarios me on me.cod = an.med "
        "left join funcionarios en on en.cod = an.enferm "
        "where an.data > ?");
    // The comparison is strict: with the session on 31/03 and 30 days the limit is 01/03, so the
    // list starts at 02/03. A typed period narrows this range and cannot reach further back.
    p << sessao.addDays(-m_dias);
    if (donoRecepcao()) sql += QStringLiteral(" and an.agenda is null and an.agenda_odonto is null");

    const int tipo = grpTipo->checkedId();
    const QString texto = EdtPesquisa->text().trimmed();
    if (tipo == tpData) {
        const bool semInicial = vaziaData(EdtDataInicial), semFinal = vaziaData(EdtDataFinal);
        // With both dates empty there is no period to check, and the base limit stands alone. With
        // one filled, only that side gets a condition.
        if (!semInicial || !semFinal) {
            if (!TFuncaoGeralDatas::ValidaPeriodo(EdtDataInicial->text(), EdtDataFinal->text(), true, true)) {
                EdtDataFinal->setFocus(Qt::OtherFocusReason);
                return false;
            }
            if (!semInicial) {
                sql += QStringLiteral(" and an.data >= ?");
                p << dataDigitada(EdtDataInicial);
            }
            if (!semFinal) {
                sql += QStringLiteral(" and an.data <= ?");
                p << dataDigitada(EdtDataFinal);
            }
        }
    } else if (!texto.isEmpty()) {
        if (tipo == tpNome) {
            sql += QStringLiteral(" and pa.nome_pacientes like ?");
            // Searches by the start of the name: "mar" is bound as "MAR%".
            p << texto.toUpper() + QLatin1Char('%');
        } else {
            bool ok = false;
            const qint64 valor = texto.toLongLong(&ok);
            // Indexed by TTipo. Dates and names are handled earlier, so tipo is 1 to 4 here and
            // the empty first entry just keeps the positions aligned.
            static const char* colunas[] = {"", "an.cod", "an.unid", "an.med", "an.pac"};
            sql += QStringLiteral(" and %1 = ?").arg(QLatin1String(colunas[tipo]));
            p << (ok ? valor : qint64(-1));   // a code that is not a number finds nothing
        }
    }

    // Master users skip these limits. For the others FiltroUnidadesSessao is handed p along with
    // the column, so its text has to be appended right here to keep the order of the values.
    if (!TFuncaoGeral::UsuarioMaster() && dmConexao) {
        sql += TRecepcaoRegras::FiltroUnidadesSessao(QStringLiteral("an.unid"), p);
        if (TFuncaoConfig::LeConfigAux(QStringLiteral("Triag_Usuario"), QStringLiteral("F")) == QLatin1String("S")) {
            sql += QStringLiteral(" and an.usu = ?");
            p << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
        }
    }

    // The test also keeps an empty "and ()" out of the SQL.
    if (!FiltroExtra.Vazio()) {
        QStringList partes;
        if (FiltroExtra.SomenteMulheres) partes << QStringLiteral("pa.sexo_pacientes = 'F'");
        if (FiltroExtra.Profissional != 0) {
            partes << QStringLiteral("(an.med = ? or an.enferm = ?)");
            // Bound twice, once for the doctor and once for the nurse. Women only with
            // professional 12 ends in "(pa.sexo_pacientes = 'F' and (an.med = ? or an.enferm =
            // ?))" with 12 and 12.
            p << FiltroExtra.Profissional << FiltroExtra.Profissional;
        }
        sql += QStringLiteral(" and (") + partes.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by an.data desc, an.cod");
    return true;
}

void TFrmPesquisaFaa::BtnConsultarClick()
{
    QString sql;
    QVariantList p;
    // An invalid period leaves the previous result on the screen.
    if (!MontaSQL(sql, p)) return;
    cdsPesqFAA->Close();
    cdsPesqFAA->CommandText = sql;
    cdsPesqFAA->ClearParams();
    cdsPesqFAA->SetParams(p);
    cdsPesqFAA->Open();
    lblQuant->setText(QString::number(cdsPesqFAA->RecordCount()));
    // The new rows have not been clicked yet. The first row is selected below for the keyboard,
    // but that alone does not count as a choice.
    m_linhaEscolhida = false;
    mostraLinha();
    grdPesqFAA->setFocus(Qt::OtherFocusReason);
    if (cdsPesqFAA->RecordCount() > 0) grdPesqFAA->selectRow(0);
}

// Clears the three fields when the dataset is closed or empty, so that nothing of an earlier row
// stays visible.
void TFrmPesquisaFaa::mostraLinha()
{
    const bool temLinha = cdsPesqFAA->Active() && !cdsPesqFAA->IsEmpty();
    dbedtMotivo->setText(temLinha ? cdsPesqFAA->FieldByName(QStringLiteral("MOT"))->AsString() : QString());
    dbedtMedico->setText(temLinha ? cdsPesqFAA->FieldByName(QStringLiteral("MEDICO"))->AsString() : QString());
    dbedtEnfermeiro->setText(temLinha ? cdsPesqFAA->FieldByName(QStringLiteral("NOMEENF"))->AsString() : QString());
}

// A click on a column title orders the rows by that column.
void TFrmPesquisaFaa::grdPesqFAATitleClick(int coluna)
{
    static const char* campos[] = {"CONSULTA", "DATA", "CODI_PACIENTES", "NOME_PACIENTES", "MED", "ENFERM"};
    if (coluna < 0 || coluna > 5 || !cdsPesqFAA->Active()) return;
    cdsPesqFAA->SortBy(QLatin1String(campos[coluna]));
    cdsPesqFAA->First();
    grdPesqFAA->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
    grdPesqFAA->horizontalHeader()->setSortIndicatorShown(true);
    m_coluna = coluna;
    // After sorting, the row clicked before may stand elsewhere, so a new click is needed before a
    // double click is accepted.
    m_linhaEscolhida = false;
    if (cdsPesqFAA->RecordCount() > 0) grdPesqFAA->selectRow(0);
    grdPesqFAA->viewport()->update();
}

// Typing in the grid searches the patient's name from its start.
void TFrmPesquisaFaa::grdPesqFAAKeyPress(QChar tecla)
{
    // Character 8 is the backspace sent by eventFilter. Once the last letter is removed the empty
    // text matches the first row, so the selection returns to the top.
    if (tecla == QChar(8)) {
        if (m_busca.isEmpty()) return;
        m_busca.chop(1);
    } else {
        m_busca += tecla;
    }
    setWindowTitle(QStringLiteral("Pesquisa-") + m_busca);
    if (!cdsPesqFAA->Active()) return;
    const QString alvo = m_busca.toUpper();
    // Looks through the loaded rows without a new query and stops at the first match; without one
    // the selection stays where it was.
    for (int i = 0; i < cdsPesqFAA->RecordCount(); ++i) {
        const int campo = cdsPesqFAA->FieldByName(QStringLiteral("NOME_PACIENTES"))->Index();
        if (cdsPesqFAA->RowValue(i, campo).toString().toUpper().startsWith(alvo)) {
            cdsPesqFAA->SetRecNo(i + 1);
            grdPesqFAA->selectRow(i);
            return;
        }
    }
}

void TFrmPesquisaFaa::grdPesqFAACellClick()
{
    const QModelIndex i = grdPesqFAA->currentIndex();
    if (!i.isValid() || !cdsPesqFAA->Active()) return;
    // Grid rows count from 0 and records from 1: row 4 is record 5.
    cdsPesqFAA->SetRecNo(i.row() + 1);
    m_linhaEscolhida = true;
}

void TFrmPesquisaFaa::grdPesqFAADblClick()
{
    // Needs the mark left by grdPesqFAACellClick, so a double click on a header or an empty list
    // returns nothing.
    if (!m_linhaEscolhida || !cdsPesqFAA->Active() || cdsPesqFAA->IsEmpty()) return;
    CodigoFAA = cdsPesqFAA->FieldByName(QStringLiteral("CONSULTA"))->AsString();
    // The extra filter serves one search and is cleared on leaving, here and in btnFecharClick.
    FiltroExtra = TFiltroFaa();
    accept();
}

void TFrmPesquisaFaa::btnFecharClick()
{
    FiltroExtra = TFiltroFaa();
    reject();
}

bool TFrmPesquisaFaa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == grdPesqFAA && enter) {
            // Enter does the work of both mouse steps: the cell click takes the current row and
            // sets the mark that the double click requires.
            grdPesqFAACellClick();
            grdPesqFAADblClick();
            return true;
        }
        // Escape is left to QDialog, which closes the window; the other printable keys feed the
        // name search instead of the grid's own.
        if (watched == grdPesqFAA && k->key() != Qt::Key_Escape) {
            if (k->key() == Qt::Key_Backspace) {
                grdPesqFAAKeyPress(QChar(8));
                return true;
            }
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                grdPesqFAAKeyPress(t.at(0));
                return true;
            }
        }
        // Enter in a search field runs the query, and returning true keeps the key from also
        // reaching the dialog's default button.
        if (watched != grdPesqFAA && enter) {
            BtnConsultarClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
