/*
 * Builds and prints two exam booking reports, each from a window where the user sets a period,
 * code lists, the level of detail and a page break. On print, the window checks the period, builds
 * the query and its parameters from its controls, creates the layout for the chosen detail,
 * applies the breaks and passes it all to RelComum::Emite. The layouts group by code, so the order
 * by in MontaSQL has to keep the rows of a group together, and the column aliases have to match
 * the names the layouts read.
 */
#include "URelExamesGrupo.h"

#include "ClassRegistry.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"
#include "URelExameAgendado.h"
#include "URelExamesComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelExamesGrupo);
REGISTRA_CLASSE(TfrmRelExamesServidor);
REGISTRA_CLASSE(TQRRelExamesGrupo1);
REGISTRA_CLASSE(TQRRelExamesGrupo2);
REGISTRA_CLASSE(TQRRelExamesServidor1);
REGISTRA_CLASSE(TQRRelExamesServidor2);

namespace {

// The literals hold accented text and are decoded as UTF-8, so the source has to stay in that
// encoding.
QString S(const char* t) { return QString::fromUtf8(t); }

const TReportFormat kDinheiro = TReportFormat::Thousands(2);

// Settings common to the four layouts, applied first in each constructor. The column header gets
// no height because the titles sit in the group headers, and QRExprTotal is hidden because the
// layouts add their own sums or counts.
void cabecalho(TfrmCustomRel& r, const char* nome)
{
    r.setObjectName(S(nome));
    r.qrsData->Text = S("Data: [DATE]");
    r.expPagina->Text = S("Página: [PAGE]");
    r.ColumnHeaderBand1->Height = 0;
    r.DetailBand1->Height = 5;
    r.QRExprTotal->Visible = false;
    r.SummaryBand1->Height = 8;
    r.SummaryBand1->Font.Bold = true;
}

// A group on cod whose header reads "<prefixo> cod - nome".
TReportGroup& grupo(TfrmCustomRel& r, const char* prefixo, const char* cod, const char* nome, qreal x, qreal altura = 7)
{
    // The group breaks on the code alone and the name is just printed, so two units with the same
    // name stay two groups.
    TReportGroup& g = r.qrpPrincipal.AddGroup(S(cod));
    TReportBand& h = g.Header(altura);
    h.Font.Bold = true;
    const QString p = S(prefixo), c = S(cod), n = S(nome);
    // The text runs from x to the right edge at 190, so a group indented by 5 is 185 wide. The
    // strings are captured by value because the lambda is used for rows rendered after this
    // function has returned. A row without code and name prints just the prefix and the dash.
    h.AddCalc(x, 1, 190 - x, 4.5, [p, c, n](const TReportRow& row) {
        return QVariant(p + S(" ") + row.value(c).toString() + S(" - ") + row.value(n).toString());
    });
    return g;
}

// Column titles under a group header, at y.
void titulos(TReportBand& b, qreal y, std::initializer_list<std::pair<qreal, const char*>> cols)
{
    for (const auto& [x, t] : cols) b.AddLabel(x, y, 60, 4.5, S(t)).bold();
}

// A footer with its label and the sums of QUANT (and VALOR when x of valor > 0).
void totais(TReportBand& f, const char* rotulo, qreal xRotulo, qreal xQuant, qreal xValor = 0)
{
    f.Font.Bold = true;
    // The label stops 2 short of the quantity: with 100 and 155 it is 53 wide and ends at 153.
    f.AddLabel(xRotulo, 1, xQuant - xRotulo - 2, 4.5, S(rotulo));
    f.AddSum(xQuant, 1, 25, 4.5, S("QUANT")).right();
    // The layouts by group leave xValor at 0 because their query returns no VALOR column.
    if (xValor > 0) f.AddSum(xValor, 1, 30, 4.5, S("VALOR")).format(kDinheiro).right();
}

} // namespace

// The choices add up from the outside in. With 0 nothing breaks; with 1 only the unit header does;
// with 2 the test 2 > 1 also shows Niveis[0], while 2 > 2 keeps Niveis[1] hidden; with 3 both are
// shown. A deeper choice therefore still starts a new page for each unit.
void TQuebrasExame::Aplica(int quebra)
{
    if (Unidade) Unidade->ForceNewPage = quebra > 0;
    for (size_t i = 0; i < Niveis.size(); ++i) Niveis[i]->Visible = quebra > int(i) + 1;
}

// ---------------------------------------------------------------- by group

namespace {

// Unit, place and exam group with their breaks; the analytic adds the exam.
void gruposPorGrupo(TfrmCustomRel& r, TQuebrasExame& q, bool comTotais)
{
    // The order of these calls is the nesting, outermost first. Each Quebra goes just before the
    // group of the same key, so the page changes before that group's title is printed; placed
    // after it, the title would stay behind on the old page.
    TReportGroup& gu = grupo(r, "Unidade:", "CODUPS", "NOMEUPS", 0);
    q.Unidade = &gu.Header();
    q.Niveis.push_back(&RelExames::Quebra(r.qrpPrincipal, S("CODLOCAL"), {S("CODUPS")}));
    TReportGroup& gl = grupo(r, "Local:", "CODLOCAL", "NOMELOCAL", 5);
    // The push order has to follow the items of rgQuebra: Niveis[0] answers to "Por Local" (2) and
    // Niveis[1] to "Por Grupo" (3). The parent keys name every level above, so the first group of
    // a new place does not break a second time.
    q.Niveis.push_back(&RelExames::Quebra(r.qrpPrincipal, S("CODGRUPO"), {S("CODUPS"), S("CODLOCAL")}));
    // A header with column titles needs a height of 12, since they start at 6.5 and are 4.5 high,
    // ending at 11; the group line alone ends at 5.5 and fits in 7.
    TReportGroup& gg = grupo(r, "Grupo:", "CODGRUPO", "NOMEGRUPO", 10, comTotais ? 12 : 7);
    // These footers sum QUANT, which MontaSQL returns only for the synthetic choice.
    if (comTotais) {
        titulos(gg.Header(), 6.5, {{15, "Exames"}, {150, "Quantidade"}});
        totais(gl.Footer(7), "Total Local", 100, 155);
        totais(gg.Footer(7), "SubTotal", 100, 155);
    }
}

} // namespace

// Synthetic layout: a detail line is one exam with the count the query made for it, and the
// summary adds the same QUANT over the whole report.
TQRRelExamesGrupo2::TQRRelExamesGrupo2(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "QRRelExamesGrupo2");
    gruposPorGrupo(*this, Quebras, true);
    DetailBand1->AddField(15, 0.5, 15, 4, S("CODEXAME")).right();
    DetailBand1->AddField(32, 0.5, 115, 4, S("NOMEEXAME"));
    DetailBand1->AddField(155, 0.5, 25, 4, S("QUANT")).right();
    totais(*SummaryBand1, "Total Geral:", 100, 155);
}

// Analytic layout: a detail line is one booking, so the quantities are row counts instead of sums
// of QUANT, and the exam becomes a fourth group level with its own header and footer.
TQRRelExamesGrupo1::TQRRelExamesGrupo1(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "QRRelExamesGrupo1");
    gruposPorGrupo(*this, Quebras, false);
    TReportGroup& ge = grupo(*this, "Exame:", "CODEXAME", "NOMEEXAME", 15, 12);
    titulos(ge.Header(), 6.5, {{20, "Paciente"}, {150, "Data Solicitação"}});
    TReportBand& f = ge.Footer(7);
    f.Font.Bold = true;
    f.AddCount(20, 1, 100, 4.5).prefix(S("Quantidade: "));
    DetailBand1->AddField(20, 0.5, 18, 4, S("CODPAC")).right();
    DetailBand1->AddField(40, 0.5, 105, 4, S("NOMEPAC"));
    DetailBand1->AddField(150, 0.5, 25, 4, S("SOLICITACAO")).format(TReportFormat::Date());
    SummaryBand1->AddCount(0, 2, 100, 4.5).prefix(S("Total: "));
}

// ---------------------------------------------------------------- by professional

namespace {

// Unit and professional with their totals and the break between them.
void gruposPorServidor(TfrmCustomRel& r, TQuebrasExame& q, bool sintetico)
{
    TReportGroup& gu = grupo(r, "Unidade:", "CODUPS", "NOMEUPS", 0);
    // The unit needs no Quebra of its own: Aplica sets ForceNewPage on this header directly. That
    // leaves a single entry in Niveis, for the professional.
    q.Unidade = &gu.Header();
    q.Niveis.push_back(&RelExames::Quebra(r.qrpPrincipal, S("CODMED"), {S("CODUPS")}));
    TReportGroup& gs = grupo(r, "Servidor:", "CODMED", "NOMEMED", 5, sintetico ? 12 : 7);
    // In the synthetic layout the lines under a professional are exam groups, so their titles
    // belong here. The analytic layout has one more level and puts the titles in that header
    // instead.
    if (sintetico) titulos(gs.Header(), 6.5, {{10, "Descrição do Grupo"}, {125, "Quantidade"}, {160, "Valor"}});
    totais(gs.Footer(7), "Total do Servidor ", 60, 125, 155);
    totais(gu.Footer(7), "Total da Unidade ", 60, 125, 155);
}

// The detail line of both layouts, which pass the exam group or the exam as code and name. QUANT
// and VALOR use the same x and width as in totais called with 125 and 155, so the sums fall right
// under their columns; move them together.
void detalheServidor(TfrmCustomRel& r, const char* cod, const char* nome)
{
    r.DetailBand1->AddField(10, 0.5, 15, 4, S(cod)).right();
    r.DetailBand1->AddField(27, 0.5, 95, 4, S(nome));
    r.DetailBand1->AddField(125, 0.5, 25, 4, S("QUANT")).right();
    r.DetailBand1->AddField(155, 0.5, 30, 4, S("VALOR")).format(kDinheiro).right();
}

} // namespace

TQRRelExamesServidor2::TQRRelExamesServidor2(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "QRRelExamesServidor2");
    gruposPorServidor(*this, Quebras, true);
    detalheServidor(*this, "CODGRUPO", "NOMEGRUPO");
    totais(*SummaryBand1, "Total Geral:", 60, 125, 155);
}

TQRRelExamesServidor1::TQRRelExamesServidor1(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "QRRelExamesServidor1");
    gruposPorServidor(*this, Quebras, false);
    // This level is not added to Quebras, in line with rgQuebra in the window, which ends at "Por
    // Servidor".
    TReportGroup& gg = grupo(*this, "Grupo:", "CODGRUPO", "NOMEGRUPO", 10, 12);
    titulos(gg.Header(), 6.5, {{10, "Descrição do Exame"}, {125, "Quantidade"}, {160, "Valor"}});
    totais(gg.Footer(7), "Total do Grupo ", 60, 125, 155);
    detalheServidor(*this, "CODEXAME", "NOMEEXAME");
    totais(*SummaryBand1, "Total Geral ", 60, 125, 155);
}

// ---------------------------------------------------------------- windows

namespace {

// Leaving a list tidies it; F2 searches; only codes reach it.
bool teclasListas(QObject* watched, QEvent* event, std::initializer_list<std::pair<QLineEdit*, QToolButton*>> listas)
{
    // Tidying the text does not consume the event: it goes on to TeclaListaExame and, if that
    // returns false, to the base filter.
    if (event->type() == QEvent::FocusOut && SaidaReal(event))
        for (const auto& [e, b] : listas)
            if (watched == e) TFuncaoGeral::AjustaVirgulas(e);
    // Copying an initializer_list does not copy its pairs, which live only until the caller's
    // statement ends. The callback may therefore be used during this call but not stored for
    // later.
    return TeclaListaExame(watched, event, [listas](QLineEdit* e) {
        // Going through click() runs the same connected search as the mouse, and does nothing
        // while the button is disabled.
        for (const auto& [ed, b] : listas)
            if (ed == e) b->click();
    });
}

} // namespace

TfrmRelExamesGrupo::TfrmRelExamesGrupo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmRelExamesGrupo"));
    setWindowTitle(S("Relatório de Exames por Grupo"));
    auto* sel = new QGroupBox(S(" Seleção "), this);
    auto* g = new QGridLayout(sel);
    // The helpers set the member pointers through their reference parameters, so these calls have
    // to come before the connects below, which read them.
    RelExames::Periodo(this, sel, g, mk_data_inicial, mk_data_final);
    RelExames::Lista(this, sel, g, 1, S("Unidade"), "chkUnidade", "edtUnidade", "spbtnPesqUnid", chkUnidade, edtUnidade, spbtnPesqUnid);
    RelExames::Lista(this, sel, g, 2, S("Local"), "chkLocal", "edtLocal", "spbtnPesqLocal", chkLocal, edtLocal, spbtnPesqLocal);
    RelExames::Lista(this, sel, g, 3, S("Grupo"), "chkGrupo", "edtGrupo", "spbtnPesqGrupo", chkGrupo, edtGrupo, spbtnPesqGrupo);
    auto* h = new QHBoxLayout;
    // The buttons are numbered from 0 in the order given here, and MontaSQL, btnImprimeClick and
    // Aplica compare those numbers. Inserting or reordering an item changes what they select. The
    // window starts on synthetic without breaks.
    rgOpcoes = RelExames::Opcoes(this, h, S("Opções"), "rgOpcoes", {"Analítico", "Sintético"}, 1);
    rgQuebra = RelExames::Opcoes(this, h, S(" Quebrar por "), "rgQuebra", {"Sem Quebra", "Por Unidade", "Por Local", "Por Grupo"}, 0);
    btnImprime = botao<QPushButton>(this, "btnImprime", S("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(sel);
    v->addLayout(h);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnImprime, btnFechar}));
    connect(spbtnPesqUnid, &QToolButton::clicked, this, [this] { RelExames::PesquisaUnidade(chkUnidade, edtUnidade); });
    // Passing true offers every place, because this report also counts bookings at places without
    // a price: its query does not join TIPOXLOCAL.
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { RelExames::PesquisaLocal(chkLocal, edtLocal, true); });
    connect(spbtnPesqGrupo, &QToolButton::clicked, this, [this] { RelExames::PesquisaGrupo(chkGrupo, edtGrupo); });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelExamesGrupo::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelExamesGrupo::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

bool TfrmRelExamesGrupo::eventFilter(QObject* watched, QEvent* event)
{
    // Each list edit needs its pair here; without one, leaving the edit would not tidy it and its
    // search key would find no button to click.
    if (teclasListas(watched, event, {{edtUnidade, spbtnPesqUnid}, {edtLocal, spbtnPesqLocal}, {edtGrupo, spbtnPesqGrupo}}))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

// Builds the query for the chosen detail and fills params alongside the text. Each condition comes
// from a call that also receives params, so text and values have to be kept together when a
// condition is moved.
QString TfrmRelExamesGrupo::MontaSQL(QVariantList& params) const
{
    const bool sintetico = rgOpcoes->checkedId() == 1;
    // The synthetic grouping and order refer to these columns by position, so adding or moving one
    // means renumbering both.
    QString sql = S("select U.COD as CODUPS, U.NFAN as NOMEUPS, L.CODIGO as CODLOCAL, L.NOME as NOMELOCAL, G.COD as CODGRUPO, "
                    "G.NOME as NOMEGRUPO, T.COD as CODEXAME, T.DESCRICAO as NOMEEXAME, ");
    sql += sintetico ? S("count(*) as QUANT ") : S("P.CODI_PACIENTES as CODPAC, P.NOME_PACIENTES as NOMEPAC, A.SOLICITACAO ");
    // The left join keeps bookings whose exam type has no group; their group code and name come
    // back null. A booking without a matching unit, place or type drops out through the inner
    // joins.
    sql += S("from AGENDA_EXAME A join UPS U on U.COD = A.UNIDADE join LOCAL_EXAME L on L.CODIGO = A.LOCAL "
             "join TIPO_EXAME T on T.COD = A.TIPO left join GRUPOEXAMES G on G.COD = T.GRUPO ");
    if (!sintetico) sql += S("join PACIENTES P on P.CODI_PACIENTES = A.PACIENTE ");
    sql += S("where ") + RelComum::Periodo(S("A.SOLICITACAO"), mk_data_inicial->text(), mk_data_final->text(), params);
    sql += RelComum::Lista(chkUnidade, S("U.COD"), edtUnidade, params);
    sql += RelComum::Lista(chkLocal, S("L.CODIGO"), edtLocal, params);
    sql += RelComum::Lista(chkGrupo, S("G.COD"), edtGrupo, params);
    // Name goes before code at each level, so 2, 1 sorts the units by name and the code then
    // separates units of the same name. Without the code, their rows could mix and a group would
    // open more than once.
    if (sintetico) return sql + S(" group by 1, 2, 3, 4, 5, 6, 7, 8 order by 2, 1, 4, 3, 6, 5, 8, 7");
    return sql + S(" order by U.COD, U.NFAN, L.NOME, L.CODIGO, G.NOME, G.COD, T.DESCRICAO, T.COD, P.CODI_PACIENTES");
}

void TfrmRelExamesGrupo::btnImprimeClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        // The lambda takes rel as auto because each layout class declares its own Quebras and
        // their shared base is not where it lives. Title and breaks are set before Emite, which
        // produces the report from them.
        const auto emite = [&](auto& rel, const char* titulo) {
            rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S(titulo), mk_data_inicial, mk_data_final);
            rel.Quebras.Aplica(rgQuebra->checkedId());
            RelComum::Emite(rel, sql, params, windowTitle());
        };
        // This test has to match the one in MontaSQL: the synthetic layout sums QUANT, which the
        // analytic query lacks, and the analytic one prints patient columns the synthetic query
        // lacks.
        if (rgOpcoes->checkedId() == 1) {
            TQRRelExamesGrupo2 rel;
            emite(rel, "Relatório de Exames por Grupo Sintético");
        } else {
            TQRRelExamesGrupo1 rel;
            emite(rel, "Relatório de Exames por Grupo Analítico");
        }
    });
}

TfrmRelExamesServidor::TfrmRelExamesServidor(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmRelExamesServidor"));
    setWindowTitle(S("Relatório Exames por Servidor"));
    auto* sel = new QGroupBox(S(" Seleção "), this);
    auto* g = new QGridLayout(sel);
    RelExames::Periodo(this, sel, g, mk_data_inicial, mk_data_final);
    RelExames::Lista(this, sel, g, 1, S("Unidade"), "chkUnidade", "edtUnidade", "spbtnPesqUnid", chkUnidade, edtUnidade, spbtnPesqUnid);
    RelExames::Lista(this, sel, g, 2, S("Servidor"), "chkServidor", "edtServidor", "spbtnPesqServidor", chkServidor, edtServidor,
                     spbtnPesqServidor);
    RelExames::Lista(this, sel, g, 3, S("Grupo"), "chkGrupo", "edtGrupo", "spbtnPesqGrupo", chkGrupo, edtGrupo, spbtnPesqGrupo);
    auto* h = new QHBoxLayout;
    rgOpcoes = RelExames::Opcoes(this, h, S(" Opções "), "rgOpcoes", {"Analítico", "Sintético"}, 1);
    // Three choices suffice, numbered 0 to 2, because gruposPorServidor registers a single break
    // level below the unit.
    rgQuebra = RelExames::Opcoes(this, h, S(" Quebrar por "), "rgQuebra", {"Sem Quebra", "Por Unidade", "Por Servidor"}, 0);
    rgFiltrarData =
        RelExames::Opcoes(this, h, S("  Filtrar por Data  "), "rgFiltrarData", {"Data Solicitação", "Data do Exame"}, 0);
    btnImprime = botao<QPushButton>(this, "btnImprime", S("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(sel);
    v->addLayout(h);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnImprime, btnFechar}));
    connect(spbtnPesqUnid, &QToolButton::clicked, this, [this] { RelExames::PesquisaUnidade(chkUnidade, edtUnidade); });
    connect(spbtnPesqServidor, &QToolButton::clicked, this, [this] { RelExames::PesquisaServidor(chkServidor, edtServidor); });
    connect(spbtnPesqGrupo, &QToolButton::clicked, this, [this] { RelExames::PesquisaGrupo(chkGrupo, edtGrupo); });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelExamesServidor::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelExamesServidor::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

bool TfrmRelExamesServidor::eventFilter(QObject* watched, QEvent* event)
{
    if (teclasListas(watched, event,
                     {{edtUnidade, spbtnPesqUnid}, {edtServidor, spbtnPesqServidor}, {edtGrupo, spbtnPesqGrupo}}))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

// Both details return QUANT and VALOR; the analytic one only adds the exam to the grouping. The
// price is joined by type and place, so the figures rely on one TIPOXLOCAL row for each such pair:
// a second row would count the same booking twice. Null prices are skipped by sum but their
// bookings still count.
QString TfrmRelExamesServidor::MontaSQL(QVariantList& params) const
{
    const bool sintetico = rgOpcoes->checkedId() == 1;
    QString sql = S("select U.COD as CODUPS, U.NFAN as NOMEUPS, F.COD as CODMED, F.NOME as NOMEMED, G.COD as CODGRUPO, "
                    "G.NOME as NOMEGRUPO, ");
    if (!sintetico) sql += S("T.COD as CODEXAME, T.DESCRICAO as NOMEEXAME, ");
    // A booking without a professional or without a price at its place is not counted.
    sql += S("count(*) as QUANT, sum(X.VALOR) as VALOR from AGENDA_EXAME A join UPS U on U.COD = A.UNIDADE "
             "join FUNCIONARIOS F on F.COD = A.MEDICO join TIPO_EXAME T on T.COD = A.TIPO "
             "join TIPOXLOCAL X on X.TIPO = A.TIPO and X.LOCAL = A.LOCAL left join GRUPOEXAMES G on G.COD = T.GRUPO where ");
    // The choice only swaps the column the period applies to; the grouping and the rest of the
    // conditions stay the same.
    sql += RelComum::Periodo(rgFiltrarData->checkedId() == 1 ? S("A.DATA") : S("A.SOLICITACAO"), mk_data_inicial->text(),
                             mk_data_final->text(), params);
    sql += RelComum::Lista(chkUnidade, S("U.COD"), edtUnidade, params);
    sql += RelComum::Lista(chkServidor, S("A.MEDICO"), edtServidor, params);
    sql += RelComum::Lista(chkGrupo, S("G.COD"), edtGrupo, params);
    if (sintetico) return sql + S(" group by 1, 2, 3, 4, 5, 6 order by 1, 4, 3, 6, 5");
    // The exam takes positions 7 and 8, after the six columns both queries share, so the two
    // orders begin alike: unit code, then professional and exam group by name with the code as
    // tie-break.
    return sql + S(" group by 1, 2, 3, 4, 5, 6, 7, 8 order by 1, 4, 3, 6, 5, 8, 7");
}

void TfrmRelExamesServidor::btnImprimeClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        const auto emite = [&](auto& rel, const char* titulo) {
            rel.qrlTituloRel->Text = S(titulo);
            rel.Quebras.Aplica(rgQuebra->checkedId());
            RelComum::Emite(rel, sql, params, windowTitle());
        };
        // As in MontaSQL, 1 means synthetic. The layout has to follow the same choice, because the
        // analytic one groups by CODEXAME, which the synthetic query does not select.
        if (rgOpcoes->checkedId() == 1) {
            TQRRelExamesServidor2 rel;
            emite(rel, "Relatório de Exames por Servidor Sintético");
        } else {
            TQRRelExamesServidor1 rel;
            emite(rel, "Relatório de Exames por Servidor Analítico");
        }
    });
}
