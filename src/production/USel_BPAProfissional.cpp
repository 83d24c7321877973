/*
 * Prints production per professional in three forms, analytic, summary and synthetic, and draws a
 * chart of it for one competence. Competence and period clear each other while the user types, and
 * an empty competence selects the period. The print button checks the choice, stores
 * DataReferencia and calls one of three print methods, which share MontaFromBPAProf for the source
 * and MontaCondicoes for the filters. DataReferencia has to be set before the conditions are
 * built. The chart does not use that source: it adds up three tables of its own, with only the
 * unit, professional and procedure filters.
 */
#include "USel_BPAProfissional.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UGrafico.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_BPAProfissional);

namespace {

const QColor kCorZebra(0xDD, 0xDD, 0xDD);

// The page header's date and page number as this report family prints them.
void cabecalho(TfrmCustomRel& rel)
{
    // The bracketed words are placeholders for the report engine, not text to print as it stands.
    rel.qrsData->Text = QStringLiteral("Data: [DATE]");
    rel.expPagina->Text = QStringLiteral("Página: [PAGE]");
    // The base total is hidden because each layout adds its own sums to the summary band. The
    // height of 7 set here leaves room for them at offset 1 with height 5.
    rel.QRExprTotal->Visible = false;
    rel.SummaryBand1->Font.Bold = true;
    rel.SummaryBand1->Height = 7;
}

} // namespace

// ---------------------------------------------------------------- layouts

TfrmRel_BPAProfissional::TfrmRel_BPAProfissional(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_BPAProfissional"));
    cabecalho(*this);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 18, 5, QStringLiteral("Data"));
    ch.AddLabel(20, 1, 16, 5, QStringLiteral("C.B.O."));
    ch.AddLabel(38, 1, 110, 5, QStringLiteral("Procedimento"));
    ch.AddLabel(150, 1, 14, 5, QStringLiteral("Idade")).right();
    ch.AddLabel(166, 1, 24, 5, QStringLiteral("Quantidade")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;

    // The unit is the outer group and the professional the inner one, in the order they are added.
    // The rows must arrive sorted the same way, which ImprimeBPAProfAnalitico does with its
    // SortBy.
    TReportGroup& unidade = qrpPrincipal.AddGroup(QStringLiteral("UNID"));
    TReportBand& uh = unidade.Header(6);
    uh.RepeatOnNewPage = true;
    uh.Font.Bold = true;
    uh.AddField(0, 0.5, 30, 5, QStringLiteral("UNID")).prefix(QStringLiteral("Unidade: "));
    uh.AddField(32, 0.5, 150, 5, QStringLiteral("NFAN"));
    // The professional breaks by code too (two of one name are two groups).
    TReportGroup& profissional = qrpPrincipal.AddGroup(QStringLiteral("FUNC"));
    TReportBand& ph = profissional.Header(6);
    ph.RepeatOnNewPage = true;
    ph.Font.Bold = true;
    ph.AddLabel(5, 0.5, 22, 5, QStringLiteral("Profissional:"));
    ph.AddField(28, 0.5, 20, 5, QStringLiteral("FUNC")).right();
    ph.AddField(50, 0.5, 130, 5, QStringLiteral("NOMEFUNC"));

    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 18, 4.5, QStringLiteral("DATA"));
    d.AddField(20, 0.5, 16, 4.5, QStringLiteral("CBO"));
    // Code and name of the procedure sit under one heading: it spans 38 to 148, the code takes 38
    // to 58 and the name 59 to 148.
    d.AddField(38, 0.5, 20, 4.5, QStringLiteral("PROCED"));
    d.AddField(59, 0.5, 89, 4.5, QStringLiteral("NOMEPROCED"));
    d.AddField(150, 0.5, 14, 4.5, QStringLiteral("IDADE")).right();
    d.AddField(166, 0.5, 24, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;

    TReportBand& pf = profissional.Footer(6);
    pf.Font.Bold = true;
    // Count and sum answer different questions: the count is of detail rows, each already a
    // grouped combination of date, CBO, procedure and age, and the sum is of their quantities.
    // Three rows with 2, 5 and 1 give a count of 3 and a sum of 8.
    pf.AddCount(5, 0.5, 90, 5).prefix(QStringLiteral("Subtotal por procedimento/idade: "));
    pf.AddSum(110, 0.5, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Soma Subtotal: ")).right();
    TReportBand& uf = unidade.Footer(7);
    uf.Font.Bold = true;
    uf.AddCount(0, 1, 100, 5).prefix(QStringLiteral("Total de procedimento da UPS: "));
    uf.AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Soma Total: ")).right();
    SummaryBand1->AddCount(0, 1, 100, 5).prefix(QStringLiteral("Total Geral de Procedimentos: "));
    SummaryBand1->AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Soma Total: ")).right();
}

// porServidor must be the same value the query was built with. When it is true the statement has
// no UNIDADE or NFAN column, so the unit group that prints them must not be created.
TqrRelBPAProfissionalTotal::TqrRelBPAProfissionalTotal(bool porServidor, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrRelBPAProfissionalTotal"));
    cabecalho(*this);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 20, 5, QStringLiteral("Código")).right();
    ch.AddLabel(24, 1, 120, 5, QStringLiteral("Nome"));
    ch.AddLabel(150, 1, 40, 5, QStringLiteral("Quantidade")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;
    if (!porServidor) {
        // Grouped on UNIDADE, the alias given in ImprimeBPAProfResumo, and not on UNID as in the
        // analytic layout.
        TReportGroup& unidade = qrpPrincipal.AddGroup(QStringLiteral("UNIDADE"));
        TReportBand& h = unidade.Header(6);
        h.Font.Bold = true;
        h.AddField(0, 0.5, 30, 5, QStringLiteral("UNIDADE")).prefix(QStringLiteral("Unidade: "));
        h.AddField(32, 0.5, 150, 5, QStringLiteral("NFAN"));
        TReportBand& f = unidade.Footer(7);
        f.Font.Bold = true;
        f.AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total da UPS: ")).right();
    }
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 20, 4.5, QStringLiteral("FUNC")).right();
    d.AddField(24, 0.5, 120, 4.5, QStringLiteral("NOMEFUNC"));
    d.AddField(150, 0.5, 40, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;
    SummaryBand1->AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total Geral: ")).right();
}

// With porServidor the rows are grouped by professional, with header and footer; without it the
// report is one plain list, and the query leaves out FUNC and NOMEFUNC.
TfrmRelBpaProfissionalSintetico::TfrmRelBpaProfissionalSintetico(bool porServidor, QWidget* parent)
    : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRelBpaProfissionalSintetico"));
    cabecalho(*this);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("C.B.O."));
    ch.AddLabel(18, 1, 130, 5, QStringLiteral("Descrição do Procedimento"));
    ch.AddLabel(150, 1, 14, 5, QStringLiteral("Idade")).right();
    ch.AddLabel(166, 1, 24, 5, QStringLiteral("Quant.")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;
    // Stays null without the professional group, and the footer further down is added only when it
    // is set.
    TReportGroup* profissional = nullptr;
    if (porServidor) {
        profissional = &qrpPrincipal.AddGroup(QStringLiteral("FUNC"));
        TReportBand& h = profissional->Header(6);
        h.Font.Bold = true;
        h.AddLabel(0, 0.5, 22, 5, QStringLiteral("Profissional:"));
        h.AddField(23, 0.5, 20, 5, QStringLiteral("FUNC")).right();
        h.AddField(45, 0.5, 140, 5, QStringLiteral("NOMEFUNC"));
    }
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 16, 4.5, QStringLiteral("CBO"));
    d.AddField(18, 0.5, 20, 4.5, QStringLiteral("PROCED"));
    d.AddField(39, 0.5, 109, 4.5, QStringLiteral("NOMEPROCED"));
    d.AddField(150, 0.5, 14, 4.5, QStringLiteral("IDADE")).right();
    d.AddField(166, 0.5, 24, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;
    // This sets the colour alone; whether lines are shaded is decided in DetailBand1BeforePrint.
    d.ZebraColor = kCorZebra;
    if (profissional) {
        TReportBand& f = profissional->Footer(7);
        f.Font.Bold = true;
        f.AddCount(0, 1, 100, 5).prefix(QStringLiteral("Quantidade procedimento/Idade: "));
        f.AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total Quantidade: ")).right();
    }
    SummaryBand1->AddCount(0, 1, 100, 5).prefix(QStringLiteral("Total Geral Procedimento/Idade: "));
    SummaryBand1->AddSum(110, 1, 80, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total Geral Quantidade: ")).right();
}

// Turns LinhasZebradas into the shading mode of the detail band. ImprimeBPAProfSintetico calls it
// by hand after setting the flag and before issuing the report; a flag changed later has no effect
// until it is called again.
void TfrmRelBpaProfissionalSintetico::DetailBand1BeforePrint()
{
    // The shading runs over the whole report, across professional breaks.
    DetailBand1->Zebra = LinhasZebradas ? TZebra::OddLines : TZebra::Off;
}

// ---------------------------------------------------------------- window

TfrmSel_BPAProfissional::TfrmSel_BPAProfissional(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_BPAProfissional"));
    setWindowTitle(QStringLiteral("Relatório BPA por Profissional"));

    edtCompet = componente<QLineEdit>(this, "edtCompet");
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    edtCompet->setMaximumWidth(80);
    sbtPriorCompet = botao<QToolButton>(this, "sbtPriorCompet", QStringLiteral("<"));
    sbtNextCompet = botao<QToolButton>(this, "sbtNextCompet", QStringLiteral(">"));
    maskedit1 = componente<QLineEdit>(this, "maskedit1");
    maskedit2 = componente<QLineEdit>(this, "maskedit2");
    for (QLineEdit* e : {maskedit1, maskedit2}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    chkUnidade = botao<QCheckBox>(this, "chkUnidade", QStringLiteral("Unidade:"));
    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    sbtUnidade = botao<QToolButton>(this, "sbtUnidade", QStringLiteral("..."));
    chkFuncionario = botao<QCheckBox>(this, "chkFuncionario", QStringLiteral("Funcionario:"));
    edtFuncionario = componente<QLineEdit>(this, "edtFuncionario");
    sbtFuncionario = botao<QToolButton>(this, "sbtFuncionario", QStringLiteral("..."));
    chkProcedimento = botao<QCheckBox>(this, "chkProcedimento", QStringLiteral("Procedimento:"));
    edtProcedimento = componente<QLineEdit>(this, "edtProcedimento");
    sbtProcedimento = botao<QToolButton>(this, "sbtProcedimento", QStringLiteral("..."));
    // The three code lists get the same preparation, and the event filter that gives them F2 for
    // the search and tidies their commas on leaving.
    for (QLineEdit* e : {edtUnidade, edtFuncionario, edtProcedimento}) {
        ListaCodigos::Prepara(e);
        e->setMaxLength(1000);
        e->installEventFilter(this);
    }
    // Without a focus policy a click on a search button leaves the cursor in the code field, so
    // the click itself does not trigger the focus-out handling of the list.
    for (QToolButton* b : {sbtUnidade, sbtFuncionario, sbtProcedimento}) {
        b->setToolTip(QStringLiteral("Pesquisa Destinos"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QToolButton* b : {sbtPriorCompet, sbtNextCompet}) b->setFocusPolicy(Qt::NoFocus);

    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* gs = new QGridLayout(selecao);
    gs->addWidget(rotulo(QStringLiteral("Competência:"), edtCompet, selecao), 0, 0);
    auto* compet = new QHBoxLayout;
    compet->addWidget(edtCompet);
    compet->addWidget(sbtPriorCompet);
    compet->addWidget(sbtNextCompet);
    compet->addStretch();
    gs->addLayout(compet, 0, 1, 1, 2);
    gs->addWidget(rotulo(QStringLiteral("Data Inicial:"), maskedit1, selecao), 1, 0);
    gs->addWidget(maskedit1, 1, 1);
    gs->addWidget(rotulo(QStringLiteral("Data Final:"), maskedit2, selecao), 2, 0);
    gs->addWidget(maskedit2, 2, 1);
    // Rows 0 to 2 hold the competence and the two dates.
    int linha = 3;
    for (auto [c, e, b] : {std::tuple{chkUnidade, edtUnidade, sbtUnidade}, std::tuple{chkFuncionario, edtFuncionario, sbtFuncionario},
                           std::tuple{chkProcedimento, edtProcedimento, sbtProcedimento}}) {
        gs->addWidget(c, linha, 0);
        gs->addWidget(e, linha, 1);
        gs->addWidget(b, linha, 2);
        // Called once by hand because the toggled signal comes only on a change, and the field has
        // to match its unticked box from the start.
        TFuncaoGeral::HabilitaEdit(c, e);
        connect(c, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
        ++linha;
    }

    auto* tipo = new QGroupBox(QStringLiteral(" Tipo "), this);
    auto* lt = new QVBoxLayout(tipo);
    rgTipo = new QButtonGroup(tipo);
    const QStringList tipos = {QStringLiteral("Analítico"), QStringLiteral("Resumido"), QStringLiteral("Sintético")};
    // The id of each button is its position in tipos, and the rest of the window compares it with
    // the tp constants. A new type has to keep the two in step.
    for (int i = 0; i < tipos.size(); ++i) {
        auto* b = new QRadioButton(tipos[i], tipo);
        lt->addWidget(b);
        rgTipo->addButton(b, i);
    }
    rgTipo->button(tpAnalitico)->setChecked(true);

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto* lo = new QVBoxLayout(opcoes);
    chkAgrupar = botao<QCheckBox>(opcoes, "chkAgrupar", QStringLiteral("Agrupar por Servidor"));
    chkZebrado = botao<QCheckBox>(opcoes, "chkZebrado", QStringLiteral("Com Linhas Zebradas"));
    chkAtivos = botao<QCheckBox>(opcoes, "chkAtivos", QStringLiteral("Servidores Ativos"));
    chkMedicina = botao<QCheckBox>(opcoes, "chkMedicina", QStringLiteral("Exerce Medicina"));
    // The report starts out restricted to active staff; MontaCondicoes widens the rule when this
    // is unticked.
    chkAtivos->setChecked(true);
    for (QCheckBox* c : {chkAgrupar, chkZebrado, chkAtivos, chkMedicina}) lo->addWidget(c);

    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    btnGrafico = botao<QPushButton>(this, "btnGrafico", QStringLiteral("Gráfico"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    auto* tipos_opcoes = new QHBoxLayout;
    tipos_opcoes->addWidget(tipo);
    tipos_opcoes->addWidget(opcoes);
    principal->addLayout(tipos_opcoes);
    principal->addLayout(linhaDeBotoes({btnImprime, btnGrafico, btnFechar}));

    // The analytic button was ticked before the signal is connected, so the state of the two
    // option boxes is set here by hand.
    rgTipoClick();

    // textChanged also fires when the text is set by program, so the arrow buttons clear the
    // period just as typing does. Of the two dates only the first has such a handler: filling in
    // the final date alone leaves the competence in place.
    connect(edtCompet, &QLineEdit::textChanged, this, [this] { edtCompetChange(); });
    connect(maskedit1, &QLineEdit::textChanged, this, [this] { maskedit1Change(); });
    connect(sbtPriorCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(false); });
    connect(sbtNextCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(true); });
    // By click or by the arrow keys.
    connect(rgTipo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        // A change of choice emits the signal twice, for the button going off and the one coming
        // on; only the second is acted on.
        if (marcado) rgTipoClick();
    });
    connect(sbtUnidade, &QToolButton::clicked, this, &TfrmSel_BPAProfissional::sbtUnidadeClick);
    connect(sbtFuncionario, &QToolButton::clicked, this, &TfrmSel_BPAProfissional::sbtFuncionarioClick);
    connect(sbtProcedimento, &QToolButton::clicked, this, &TfrmSel_BPAProfissional::sbtProcedimentoClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmSel_BPAProfissional::btnImprimeClick);
    connect(btnGrafico, &QPushButton::clicked, this, &TfrmSel_BPAProfissional::btnGraficoClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmSel_BPAProfissional::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The connections already exist here, so a competence put in the field also runs
    // edtCompetChange.
    TFuncaoGeral::CompetenciaAtual(edtCompet, 10);
}

bool TfrmSel_BPAProfissional::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for a watched object that is not a line edit, and such events go
    // straight to the base class.
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && (e == edtUnidade || e == edtFuncionario || e == edtProcedimento)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (e == edtUnidade) sbtUnidadeClick();
            else if (e == edtFuncionario) sbtFuncionarioClick();
            else sbtProcedimentoClick();
            // F2 is consumed here so that neither the field nor the base window handles it again.
            // The focus-out case below does pass the event on, because the field still needs it.
            return true;
        }
        if (event->type() == QEvent::FocusOut) TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// A competence and a period are never used together: each clears the other
// (the clearing itself does not run the other's rule).
void TfrmSel_BPAProfissional::edtCompetChange()
{
    // Without the blocker, clearing the first date would run maskedit1Change, which empties the
    // competence the user is typing. The second date needs no blocker, as the constructor connects
    // nothing to it.
    const QSignalBlocker b1(maskedit1);
    maskedit1->clear();
    maskedit2->clear();
}

void TfrmSel_BPAProfissional::maskedit1Change()
{
    // The same guard the other way: without it, emptying the competence would run edtCompetChange
    // and wipe the date being typed. The blocker restores the signals when the method ends.
    const QSignalBlocker b(edtCompet);
    edtCompet->clear();
}

void TfrmSel_BPAProfissional::sbtPriorCompetClick(bool avanca)
{
    edtCompet->setFocus();
    // A change of text here runs edtCompetChange, so stepping through competences also drops a
    // period entered before.
    TFuncaoGeral::MudaCompetencia(edtCompet, avanca);
    btnImprime->setFocus();
}

// "Agrupar por Servidor" serves the summary and the synthetic layouts; the
// zebra lines only the synthetic one. Both keep their ticks.
void TfrmSel_BPAProfissional::rgTipoClick()
{
    const int tipo = rgTipo->checkedId();
    // A tick left on a disabled box has no effect: the analytic print reads neither box, and only
    // the synthetic one reads chkZebrado.
    chkAgrupar->setEnabled(tipo == tpResumido || tipo == tpSintetico);
    chkZebrado->setEnabled(tipo == tpSintetico);
}

bool TfrmSel_BPAProfissional::semCompetencia() const
{
    // The mask keeps its slash when nothing is typed, so the text "/" counts as empty. A partly
    // typed competence does not; the date checks in the two button handlers refuse it.
    return QString(edtCompet->text()).remove(QLatin1Char('/')).trimmed().isEmpty();
}

QString TfrmSel_BPAProfissional::competenciaAnoMes() const
{
    // Turns the typed month and year into yyyymm: "11/2023" gives "2023" + "11" = "202311". It
    // cuts by position, so callers must have checked the competence first; a short text would be
    // cut in the wrong places.
    const QString t = edtCompet->text();
    return t.mid(3, 4) + t.left(2);
}

QString TfrmSel_BPAProfissional::MontaFromBPAProf(QVariantList& params) const
{
    // Adds its values to params and returns the matching text, with the alias b that
    // MontaCondicoes and the select lists rely on. Its placeholders come first in the statement,
    // so it must run before anything else adds a value.
    if (semCompetencia()) {
        params << RelComum::Data(maskedit1) << RelComum::Data(maskedit2);
        return QStringLiteral(" from f_gera_proced_bpa(?, ?, null) b");
    }
    params << competenciaAnoMes();
    return QStringLiteral(" from f_gera_proced_bpa(null, null, ?) b");
}

bool TfrmSel_BPAProfissional::MontaCondicoes(QString& sql, QVariantList& params)
{
    // Expects a statement that ends after its joins and has the aliases b and f; it supplies the
    // "where". The register test is an exists and not a join because the quantities are summed: a
    // procedure with both registers would otherwise match twice, and a quantity of 3 would be
    // added as 6.
    sql += QStringLiteral(" where exists (select 1 from procedregistro r where r.procednovo = b.proced and"
                          " ((r.registro = '01' and upper(b.origem) in ('P', 'D', 'V', 'G', 'E'))"
                          " or (r.registro = '02' and upper(b.origem) in ('F', 'X', 'G'))))");
    // Unticked, the filter also takes staff who are not active if f.data is on or after the
    // reference date. For competence 03/2024 that date is 01/03/2024: 15/03/2024 is kept,
    // 20/02/2024 is not. Both forms test columns of f, so a line without a funcionarios row is
    // dropped even where that join is a left join.
    if (chkAtivos->isChecked()) {
        sql += QStringLiteral(" and f.ativo = 'S'");
    } else {
        sql += QStringLiteral(" and (f.ativo = 'S' or f.data >= ?)");
        params << RelComum::Data(DataReferencia);
    }
    // A refused list ends the method at once with sql and params partly filled; the print methods
    // return without using them.
    if (chkUnidade->isChecked() && !CondicaoListaCodigos(QStringLiteral("b.unid"), edtUnidade->text(), true, sql, params, edtUnidade))
        return false;
    if (chkFuncionario->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("b.func"), edtFuncionario->text(), true, sql, params, edtFuncionario))
        return false;
    if (chkProcedimento->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("cast(b.proced as varchar(200))"), edtProcedimento->text(), true, sql, params, edtProcedimento))
        return false;
    return true;
}

QString TfrmSel_BPAProfissional::tituloLinha(const QString& titulo, const QString& separador) const
{
    // For a period the separator is ignored, since TituloPeriodo composes the whole line from the
    // bare title.
    if (semCompetencia()) return TFuncaoGeral::TituloPeriodo(titulo, maskedit1, maskedit2);
    return titulo + separador + QStringLiteral("Competência: ") + edtCompet->text();
}

void TfrmSel_BPAProfissional::btnImprimeClick()
{
    // The work runs inside Protegido as a lambda, so each return below leaves only the lambda.
    RelComum::Protegido(this, [this] {
        if (semCompetencia()) {
            if (TFuncaoGeral::PeriodoInvalido(maskedit1, maskedit2)) return;
            // The start of the chosen time span, kept as dd/MM/yyyy text in both branches.
            // MontaCondicoes reads it for staff who are no longer active, so it must be set before
            // a print method is called.
            DataReferencia = maskedit1->text();
        } else {
            // The competence is checked by making a date of its first day: "02/2024" becomes
            // 01/02/2024, while "14/2024" gives no valid date. The same date then serves as the
            // reference.
            const QDate inicio = QDate::fromString(QStringLiteral("01/") + edtCompet->text(), QStringLiteral("dd/MM/yyyy"));
            if (!inicio.isValid()) {
                TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompet);
                return;
            }
            DataReferencia = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        }
        // The default branch takes the analytic type and also the case of no button being ticked.
        switch (rgTipo->checkedId()) {
        case tpResumido: ImprimeBPAProfResumo(); break;
        case tpSintetico: ImprimeBPAProfSintetico(); break;
        default: ImprimeBPAProfAnalitico();
        }
    });
}

void TfrmSel_BPAProfissional::ImprimeBPAProfAnalitico()
{
    QVariantList params;
    // Lines that agree in all the grouped columns become one row with their quantities added: two
    // equal lines of 1 and 2 print as one row of 3, and the layout counts them as one.
    QString sql = QStringLiteral("select distinct b.unid, u.nfan, b.func, f.nome as nomefunc, b.data, b.cbo, b.proced,"
                                 " p.nome as nomeproced, b.idade, sum(b.qtd) as qtd")
        + MontaFromBPAProf(params)
        + QStringLiteral(" left join ups u on u.cod = b.unid left join funcionarios f on f.cod = b.func"
                         " left join procednovo p on p.codigo = b.proced");
    if (!MontaCondicoes(sql, params)) return;
    // Must come after MontaCondicoes, which appends the "where". Each column of the select list
    // except the sum has to be repeated here.
    sql += QStringLiteral(" group by b.unid, u.nfan, b.func, f.nome, b.data, b.cbo, b.proced, p.nome, b.idade");
    TfrmRel_BPAProfissional rel(this);
    const QString titulo = QStringLiteral("Relatório BPA por Profissional - Analítico");
    rel.qrlTituloRel->Text = tituloLinha(titulo, QStringLiteral(" - "));
    RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir."), [](TClientDataSet& ds) {
        // The statement has no order by, so this sort is what keeps the report groups whole. The
        // name comes before the code to list staff alphabetically, and the code follows so that
        // two people with one name are not mixed.
        ds.SortBy(QStringLiteral("UNID;NOMEFUNC;FUNC;DATA;CBO;PROCED;IDADE;QTD"));
    });
}

void TfrmSel_BPAProfissional::ImprimeBPAProfResumo()
{
    // This one flag decides the select list, the group by, the layout and the sort, and all four
    // must agree. For a professional with 4 in one unit and 6 in another, ticked gives one row of
    // 10, unticked gives a row under each unit.
    const bool porServidor = chkAgrupar->isChecked();
    QVariantList params;
    const QString unidade = porServidor ? QString() : QStringLiteral("b.unid as unidade, u.nfan, ");
    // The inner joins drop lines whose unit or procedure has no row in its table, where the
    // analytic report keeps them. Totals of the two can differ for that reason.
    QString sql = QStringLiteral("select ") + unidade + QStringLiteral("b.func, f.nome as nomefunc, sum(b.qtd) as qtd")
        + MontaFromBPAProf(params)
        + QStringLiteral(" inner join ups u on u.cod = b.unid inner join funcionarios f on f.cod = b.func"
                         " inner join procednovo p on p.codigo = b.proced");
    if (!MontaCondicoes(sql, params)) return;
    sql += porServidor ? QStringLiteral(" group by b.func, f.nome") : QStringLiteral(" group by b.unid, u.nfan, b.func, f.nome");
    TqrRelBPAProfissionalTotal rel(porServidor, this);
    // The title ends in " - "; the period line brings its own separator.
    rel.qrlTituloRel->Text = semCompetencia()
        ? TFuncaoGeral::TituloPeriodo(QStringLiteral("Relatório BPA por Profissional - Resumo"), maskedit1, maskedit2)
        : tituloLinha(QStringLiteral("Relatório BPA por Profissional - Resumo - "), QString());
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    // Closed first and cleared of old parameters, then given the new statement and values before
    // it is opened. The sort comes after opening, as it works on the loaded rows.
    rel.cdsPrincipal->Close();
    rel.cdsPrincipal->CommandText = sql;
    rel.cdsPrincipal->ClearParams();
    rel.cdsPrincipal->SetParams(params);
    rel.cdsPrincipal->Open();
    // Without the unit the column UNIDADE is not in the result, so it must not be in the sort
    // either.
    rel.cdsPrincipal->SortBy(porServidor ? QStringLiteral("NOMEFUNC;FUNC") : QStringLiteral("UNIDADE;NOMEFUNC;FUNC"));
    // Previewed even when empty.
    TFuncaoConfig::VisualizaRelatorio(rel);
}

void TfrmSel_BPAProfissional::ImprimeBPAProfSintetico()
{
    const bool porServidor = chkAgrupar->isChecked();
    QVariantList params;
    const QString servidor = porServidor ? QStringLiteral("b.func, f.nome as nomefunc, ") : QString();
    // The unit is joined but neither selected nor grouped, so production is added across units: 2
    // in one and 3 in another, with the same CBO, procedure and age, print as 5.
    QString sql = QStringLiteral("select ") + servidor
        + QStringLiteral("b.cbo, b.proced, p.nome as nomeproced, b.idade, sum(b.qtd) as qtd") + MontaFromBPAProf(params)
        + QStringLiteral(" inner join ups u on u.cod = b.unid inner join funcionarios f on f.cod = b.func"
                         " inner join procednovo p on p.codigo = b.proced");
    if (!MontaCondicoes(sql, params)) return;
    // The professional columns are added on the same flag as in the select list; a mismatch would
    // make the statement invalid.
    sql += QStringLiteral(" group by ") + (porServidor ? QStringLiteral("b.func, f.nome, ") : QString())
        + QStringLiteral("b.cbo, b.proced, p.nome, b.idade");
    TfrmRelBpaProfissionalSintetico rel(porServidor, this);
    rel.qrlTituloRel->Text = semCompetencia()
        ? TFuncaoGeral::TituloPeriodo(QStringLiteral("Relatório BPA por Profissional - Sintético"), maskedit1, maskedit2)
        : tituloLinha(QStringLiteral("Relatório BPA por Profissional - Sintético - "), QString());
    // The flag first, then the call that applies it to the band, and only then the print.
    rel.LinhasZebradas = chkZebrado->isChecked();
    rel.DetailBand1BeforePrint();
    RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir."), [porServidor](TClientDataSet& ds) {
        // With the grouping on, the professional leads the sort to match the FUNC group; otherwise
        // the list runs by CBO, procedure and age.
        ds.SortBy(porServidor ? QStringLiteral("NOMEFUNC;FUNC;CBO;PROCED;IDADE;QTD") : QStringLiteral("CBO;PROCED;IDADE;QTD"));
    });
}

void TfrmSel_BPAProfissional::btnGraficoClick()
{
    RelComum::Protegido(this, [this] {
        // The chart takes a competence only, because its three sources are filtered on their comp
        // column. A period is answered with a message.
        if (semCompetencia()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competência não informada"), edtCompet);
            return;
        }
        if (!QDate::fromString(QStringLiteral("01/") + edtCompet->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompet);
            return;
        }
        const QString comp = competenciaAnoMes();
        QVariantList params;
        // Typed BPA and surveillance lines add their quantities; an FAA
        // procedure counts one per row.
        struct Fonte {
            // One source of the chart. selecao already has its "where" with the single placeholder
            // for the competence, the three column names feed the optional list filters, and
            // agrupa closes the statement after those filters.
            const char* selecao;
            const char* unid;
            const char* func;
            const char* proced;
            const char* agrupa;
        };
        // The three selects are joined by union, so their columns must agree in number, order and
        // type. The names quant, nome and comp that the outer select uses come from the first
        // entry.
        const Fonte fontes[] = {
            {"select sum(b.qtd) as quant, f.nome, cast(b.comp as varchar(6)) as comp from bpadet b"
             " inner join funcionarios f on f.cod = b.func where b.comp = ?",
             "b.unid", "b.func", "cast(b.proced as varchar(200))", " group by f.nome, b.comp"},
            {"select count(*), f.nome, cast(a.comp as varchar(6)) from atprocednovo ap"
             " inner join atendnovo a on a.cod = ap.codat inner join funcionarios f on f.cod = ap.func where a.comp = ?",
             "a.unid", "ap.func", "cast(ap.codproced as varchar(200))", " group by f.nome, a.comp"},
            {"select sum(v.qtd), f.nome, cast(v.comp as varchar(6)) from vsproced v"
             " inner join funcionarios f on f.cod = v.func where v.comp = ?",
             "v.unid", "v.func", "cast(v.procednovo as varchar(200))", " group by f.nome, v.comp"},
        };
        QStringList partes;
        for (const Fonte& fo : fontes) {
            QString parte = QString::fromLatin1(fo.selecao);
            // Bound once per source and before its list values, because the placeholder for the
            // competence stands ahead of theirs. The one params list thus follows the text of the
            // three parts from first to last.
            params << comp;
            // A refused list in one source gives up the whole chart, not just that part.
            if (chkUnidade->isChecked()
                && !CondicaoListaCodigos(QString::fromLatin1(fo.unid), edtUnidade->text(), true, parte, params, edtUnidade))
                return;
            if (chkFuncionario->isChecked()
                && !CondicaoListaCodigos(QString::fromLatin1(fo.func), edtFuncionario->text(), true, parte, params, edtFuncionario))
                return;
            if (chkProcedimento->isChecked()
                && !CondicaoListaCodigos(QString::fromLatin1(fo.proced), edtProcedimento->text(), true, parte, params, edtProcedimento))
                return;
            partes << parte + QString::fromLatin1(fo.agrupa);
        }
        // "Union All" keeps equal rows, and the sum depends on it: a professional with 5 in one
        // source and 5 in another must reach 10, while a plain union would merge the two rows and
        // give 5.
        const QString sql = QStringLiteral("select sum(t.quant) as Quant, t.nome as Nome, t.comp as Comp from (")
            + partes.join(QStringLiteral(" Union All ")) + QStringLiteral(") t group by t.nome, t.comp order by t.nome");
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        auto* grafico = qobject_cast<TfrmGrafico*>(TFuncaoConfig::CriaForm(QStringLiteral("frmGrafico"), false, true, 2));
        // The cast gives null if no form came back or it is of another class; the chart is then
        // not drawn.
        if (!grafico) return;
        frmGrafico = grafico;
        // The values go along with the statement, since its placeholders are still open at this
        // point.
        grafico->MontaGrafico(sql, QStringLiteral("Procedimentos"), QStringLiteral("Procedimentos da Competência ") + edtCompet->text(),
                              QStringLiteral("15"), params);
        TFuncaoConfig::MostraForm(grafico);
    });
}

// ---------------------------------------------------------------- searches

void TfrmSel_BPAProfissional::sbtUnidadeClick()
{
    // Reached by the button and by F2 in the field. The button itself is not disabled with the
    // filter, so the test is made here.
    if (!chkUnidade->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("NFan"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 270);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Unidades"), QStringLiteral("Cod"), QStringLiteral("NFan"),
                                            QStringLiteral("select up.cod, up.nfan from ups up order by up.nfan"), false);
    // An empty key means the search ended without a choice, and the list stays as it was.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtUnidade, chave);
}

void TfrmSel_BPAProfissional::sbtFuncionarioClick()
{
    if (!chkFuncionario->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Servidores"), QStringLiteral("E"), 270);
    // The search lists only staff with a row in funcesp, and exists keeps those with several rows
    // from being repeated. It does not look at f.ativo, so a person picked here can still be
    // filtered out by "Servidores Ativos".
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("Servidores"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.cod, f.nome from funcionarios f "
                       "where exists (select 1 from funcesp fe where fe.codfunc = f.cod) order by f.nome"),
        false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtFuncionario, chave);
}

void TfrmSel_BPAProfissional::sbtProcedimentoClick()
{
    // As in the other two searches, nothing opens while the filter is unticked.
    if (!chkProcedimento->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("E"), 600);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                            QStringLiteral("select p.codigo, p.nome from procednovo p order by p.nome"), false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProcedimento, chave);
}
