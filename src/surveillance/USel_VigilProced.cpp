/*
 * Selects surveillance procedures by period, by establishment or patient and by procedure, and
 * prints them with a total quantity. One filter box serves both establishments and patients: the
 * radio group switches its key column, its caption and the search behind it. pImprimir checks the
 * dates, MontaSQL builds the query and its parameters, and a report object made for that run loads
 * the rows and shows them. The table aliases in the query have to match the key fields given to
 * the filters.
 */
#include "USel_VigilProced.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UReportFilter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_VigilProced);
REGISTRA_CLASSE(TfrmRel_VigilProced);

TfrmRel_VigilProced::TfrmRel_VigilProced(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_VigilProced"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 0, 110, 5, QStringLiteral("Estabelecimento/Pessoa"));
    ColumnHeaderBand1->AddLabel(112, 0, 120, 5, QStringLiteral("Procedimento"));
    ColumnHeaderBand1->AddLabel(234, 0, 22, 5, QStringLiteral("Data"));
    ColumnHeaderBand1->AddLabel(258, 0, 18, 5, QStringLiteral("Qtde")).right();
    DetailBand1->Height = 5;
    // The first column is computed, because a row may belong to an establishment, a patient or
    // both.
    DetailBand1->AddCalc(0, 0, 110, 5, TReportCalc([](const TReportRow& r) { return QVariant(Identificacao(r)); }));
    // Code and name print side by side under the single "Procedimento" heading, which spans 112 to
    // 232.
    DetailBand1->AddField(112, 0, 22, 5, QStringLiteral("PROCEDNOVO"));
    DetailBand1->AddField(134, 0, 98, 5, QStringLiteral("PROCEDIMENTO_NOME"));
    DetailBand1->AddField(234, 0, 22, 5, QStringLiteral("DATA"));
    DetailBand1->AddField(258, 0, 18, 5, QStringLiteral("QTD")).right();
    QRExprTotal->Visible = false;
    // The inherited total is hidden in favour of the sum of QTD. The field ends at 150 + 126 =
    // 276, the same right edge as the quantity column (258 + 18).
    SummaryBand1->AddSum(150, 1, 126, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total: ")).right().bold();
}

// Joins the establishment and patient names with " - " when both are present, and gives just one
// of them, or an empty text, otherwise. Presence is judged by the key column, not by the name.
// RAZAO comes from a left join, so it can be empty even with a key, and then no separator is
// added.
QString TfrmRel_VigilProced::Identificacao(const TReportRow& row)
{
    QString texto;
    if (!row.value(QStringLiteral("ESTAB")).isNull()) texto = row.value(QStringLiteral("RAZAO")).toString();
    if (!row.value(QStringLiteral("CODI_PACIENTES")).isNull()) {
        if (!texto.isEmpty()) texto += QStringLiteral(" - ");
        texto += row.value(QStringLiteral("NOME_PACIENTES")).toString();
    }
    return texto;
}

TfrmSel_VigilProced::TfrmSel_VigilProced(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_VigilProced"));
    setWindowTitle(QStringLiteral("Procedimentos da vigilância"));
    auto* grp = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(grp);
    edtDataIni = componente<QLineEdit>(grp, "edtDataIni");
    edtDataFim = componente<QLineEdit>(grp, "edtDataFim");
    for (QLineEdit* e : {edtDataIni, edtDataFim}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    g->addWidget(rotulo(QStringLiteral("Data inicial"), edtDataIni, grp), 0, 0);
    g->addWidget(edtDataIni, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data final"), edtDataFim, grp), 0, 2);
    g->addWidget(edtDataFim, 0, 3);
    auto* grpTipo = new QGroupBox(QStringLiteral(" Tipo "), grp);
    grpTipo->setObjectName(QStringLiteral("RadioGroup1"));
    auto* lt = new QHBoxLayout(grpTipo);
    RadioGroup1 = new QButtonGroup(this);
    int i = 0;
    for (const QString& t : {QStringLiteral("Estabelecimento"), QStringLiteral("Paciente")}) {
        auto* r = new QRadioButton(t, grpTipo);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // The ids follow the order of the texts: 0 for the establishment, 1 for the patient.
        // RadioGroup1Click and rfEstabelecimentoClick test for 1.
        RadioGroup1->addButton(r, i++);
        lt->addWidget(r);
    }
    RadioGroup1->button(0)->setChecked(true);
    g->addWidget(grpTipo, 1, 0, 1, 4);
    rfEstabelecimento = new TReportFilter(grp);
    rfEstabelecimento->setObjectName(QStringLiteral("rfEstabelecimento"));
    rfEstabelecimento->SetCheckSize(110);
    rfProcedimento = new TReportFilter(grp);
    rfProcedimento->setObjectName(QStringLiteral("rfProcedimento"));
    rfProcedimento->SetCaption(QStringLiteral("Procedimento"));
    rfProcedimento->SetCheckSize(110);
    // The column prefix VS is the alias of VSPROCED in MontaSQL; renaming it there means changing
    // it here too.
    rfProcedimento->KeyField = QStringLiteral("VS.PROCEDNOVO");
    g->addWidget(rfEstabelecimento, 2, 0, 1, 4);
    g->addWidget(rfProcedimento, 3, 0, 1, 4);
    // The base form's layout has to be a QVBoxLayout for this cast. Position 0 puts the selection
    // above the controls of the base.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, grp);
    // Called once by hand to give the filter its first key field and caption, since checking the
    // button in code does not emit idClicked. The radio buttons and the filter have to exist by
    // now.
    RadioGroup1Click();
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    rfEstabelecimento->OnClick = [this](QObject*) { rfEstabelecimentoClick(); };
    rfProcedimento->OnClick = [this](QObject*) { rfProcedimentoClick(); };
}

void TfrmSel_VigilProced::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(edtDataIni, edtDataFim, 10);
}

// Points the shared filter at the column of the chosen kind. P.CODI_PACIENTES and VS.ESTAB both
// depend on the aliases in MontaSQL, and the caption is taken from the text of the checked button.
void TfrmSel_VigilProced::RadioGroup1Click()
{
    const bool paciente = RadioGroup1->checkedId() == 1;
    rfEstabelecimento->KeyField = paciente ? QStringLiteral("P.CODI_PACIENTES") : QStringLiteral("VS.ESTAB");
    rfEstabelecimento->SetCaption(RadioGroup1->checkedButton()->text());
}

namespace {
// Opens a search and adds the chosen code to the filter's list, keeping what is already there:
// "12" followed by a choice of 30 becomes "12, 30". The comma matters, because MontaSQL splits the
// procedure list on it. Leaving the search without a choice changes nothing.
void Pesquisa(TReportFilter* filtro, const QString& sql, const QString& chave, const QString& nome, const QString& titulo,
              const QString& noun)
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(chave, QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(nome, titulo, QString(), 300);
    const QString codigo = pesquisa.Pesquisa(noun, chave, nome, sql, false);
    if (codigo.isEmpty()) return;
    filtro->SetText(filtro->Text().isEmpty() ? codigo : filtro->Text() + QStringLiteral(", ") + codigo);
}
} // namespace

// The search has to offer codes of the same kind as the key field set by RadioGroup1Click;
// otherwise patient codes would be compared with establishments, or the reverse.
void TfrmSel_VigilProced::rfEstabelecimentoClick()
{
    if (RadioGroup1->checkedId() == 1)
        Pesquisa(rfEstabelecimento, QStringLiteral("SELECT CODI_PACIENTES, NOME_PACIENTES FROM PACIENTES ORDER BY NOME_PACIENTES"),
                 QStringLiteral("CODI_PACIENTES"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("Nome do Paciente"),
                 QStringLiteral("Pacientes"));
    else
        Pesquisa(rfEstabelecimento, QStringLiteral("SELECT COD, RAZAO FROM ESTAB ORDER BY RAZAO"), QStringLiteral("COD"),
                 QStringLiteral("RAZAO"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("Estabelecimentos"));
}

void TfrmSel_VigilProced::rfProcedimentoClick()
{
    // Only procedures whose code starts with 010201 are offered. This limits the search window
    // alone; MontaSQL does not add the prefix to the query.
    Pesquisa(rfProcedimento,
             QStringLiteral("SELECT CODIGO, NOME FROM PROCEDNOVO WHERE SUBSTRING(CODIGO FROM 1 FOR 6) = '010201' ORDER BY NOME"),
             QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("Nome do Procedimento"), QStringLiteral("Procedimentos"));
}

// The procedure codes are text: each item of the list (a code or a range of
// two) is checked by the filter's own rules and then bound as typed, so the
// leading zero stays.
QString TfrmSel_VigilProced::MontaSQL(QVariantList& parametros) const
{
    // Establishment and patient are left joins, so a record lacking one of them is still listed.
    // The procedure is an inner join, so a record whose code is not in PROCEDNOVO drops out. Both
    // ends of the period are included.
    QString sql = QStringLiteral(
        "SELECT VS.ESTAB, E.RAZAO, P.CODI_PACIENTES, P.NOME_PACIENTES, VS.PROCEDNOVO, PN.NOME AS PROCEDIMENTO_NOME, VS.DATA, "
        "SUM(VS.QTD) AS QTD FROM VSPROCED VS LEFT JOIN ESTAB E ON E.COD = VS.ESTAB "
        "LEFT JOIN PACIENTES P ON P.CODI_PACIENTES = VS.PAC_COD "
        "JOIN PROCEDNOVO PN ON PN.CODIGO = VS.PROCEDNOVO WHERE VS.DATA BETWEEN ? AND ? ");
    // The dates fill the first two placeholders, so the procedure values have to be added after
    // them, in the order in which their conditions appear.
    parametros = {TFuncaoGeral::TextoParaData(edtDataIni->text()), TFuncaoGeral::TextoParaData(edtDataFim->text())};
    // The text is appended right after the date condition, so a filter that is not empty has to
    // bring its own leading AND. No parameter is added for it.
    sql += rfEstabelecimento->GetFilter();
    // The returned condition is used only to tell whether there is a list. The condition that
    // reaches the query is built below from the typed text.
    const QString procedimentos = rfProcedimento->GetFilter();   // refuses a bad list
    if (!procedimentos.isEmpty()) {
        QStringList partes;
        // For "0102010072, 0102010170-0102010200" the first item gives "= ?" with one value and
        // the second "BETWEEN ? AND ?" with two. With the dates, parametros then holds five
        // values.
        for (QString item : rfProcedimento->Text().split(QLatin1Char(','))) {
            item = item.trimmed();
            // Skips the empty pieces left by a trailing or doubled comma, which would otherwise be
            // compared as an empty code.
            if (item.isEmpty()) continue;
            // The first hyphen splits a range into its two ends, and spaces around it are trimmed
            // from both.
            const qsizetype traco = item.indexOf(QLatin1Char('-'));
            if (traco >= 0) {
                partes << QStringLiteral("VS.PROCEDNOVO BETWEEN ? AND ?");
                parametros << item.left(traco).trimmed() << item.mid(traco + 1).trimmed();
            } else {
                partes << QStringLiteral("VS.PROCEDNOVO = ?");
                parametros << item;
            }
        }
        // The parentheses hold the OR alternatives together. Without them the second alternative
        // would escape the period and the establishment or patient filter, because AND binds
        // tighter than OR.
        sql += QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Every selected column except the sum has to appear here. Records that agree in all of them
    // merge into one line: quantities 2 and 3 for the same procedure, establishment, patient and
    // day print as 5.
    sql += QStringLiteral(" GROUP BY VS.ESTAB, E.RAZAO, P.CODI_PACIENTES, P.NOME_PACIENTES, VS.PROCEDNOVO, PN.NOME, VS.DATA");
    return sql;
}

void TfrmSel_VigilProced::pImprimir()
{
    // An untouched masked field still returns its slashes, so isEmpty() on the raw text would not
    // notice it. Slashes, underscores and spaces are removed from a copy, and the field keeps its
    // content.
    if (edtDataIni->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data inicial."), edtDataIni);
        return;
    }
    if (edtDataFim->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data final."), edtDataFim);
        return;
    }
    // Runs after the two checks for missing dates, so that an empty field gets its own message
    // first.
    if (TFuncaoGeral::PeriodoInvalido(edtDataIni, edtDataFim)) return;
    try {
        QVariantList parametros;
        const QString sql = MontaSQL(parametros);
        // The report lives on the stack and is destroyed on return, so a new run starts with a
        // fresh dataset and layout.
        TfrmRel_VigilProced rel(this);
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(QStringLiteral("Relatório de procedimentos da vigilância no período"),
                                                             edtDataIni, edtDataFim);
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        rel.cdsPrincipal->Close();
        rel.cdsPrincipal->CommandText = sql;
        rel.cdsPrincipal->SetParams(parametros);
        rel.cdsPrincipal->Open();
        // Tested after Open, as the row count is unknown before; without rows no preview appears.
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The inner try swallows failures of the error report itself, so nothing thrown there
        // reaches the caller. An EAbort has already been caught above and shows no message.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}
