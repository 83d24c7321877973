/*
 * Prints exam bookings as one of four reports: totals per exam type, a patient by patient list, a
 * summary of reserved against used, and counts per patient. The id of rgTipoRelat drives both
 * MontaSQL and btnImprimeClick, so each query's column names and sort order must fit the fields
 * and group keys of the layout chosen under the same id. Two layouts also print reserved amounts,
 * which come from separate queries and are looked up by unit and place as rows are printed; they
 * have to be loaded before the report is emitted. The key filter for code lists is shared with
 * other selection windows.
 */
#include "URelExameAgendado.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "ReportEngine.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UExamesPesquisa.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_exame);
REGISTRA_CLASSE(TqrRelMarcExames);
REGISTRA_CLASSE(Tfrm_rel_exame);
REGISTRA_CLASSE(TqrRelMarcExamesSin);
REGISTRA_CLASSE(TqrRelMarcExamesPac);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A QDateEdit cannot be empty, so this date, also the editors' minimum, stands for "no date".
const QDate kSemData(1900, 1, 1);

// Turns the blank marker into an invalid QDate, so callers test isValid() and need not know the
// marker.
QDate dataDe(const QDateEdit* e) { return e->date() == kSemData ? QDate() : e->date(); }

// 5 March 2024 gives "05/03/2024"; a blank editor gives an empty text.
QString texto(const QDateEdit* e)
{
    const QDate d = dataDe(e);
    return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString();
}

// Leaves the title and the column header to each constructor. The inherited total is hidden
// because the layouts add their own sums and counts.
void cabecalho(TfrmCustomRel& r, const char* nome)
{
    r.setObjectName(S(nome));
    r.qrsData->Text = S("Data.: [DATE]");
    r.expPagina->Text = S("Página.: [PAGE]");
    r.DetailBand1->Height = 5;
    r.QRExprTotal->Visible = false;
}

TReportItem& rotulo(TReportBand& b, qreal x, qreal y, qreal w, const char* t) { return b.AddLabel(x, y, w, 4.5, S(t)); }

// Prints prefix, code and name, as in "Unidade: 12 - Centro". The width is chosen so that the
// right edge falls at 180 whatever x is; callers that need room beside it narrow the returned
// item. The three names are captured by value because the lambda runs when rows are printed, long
// after this function has returned.
TReportItem& codigoNome(TReportBand& b, qreal x, qreal y, const char* prefixo, const char* cod, const char* nome)
{
    const QString p = S(prefixo), c = S(cod), n = S(nome);
    return b.AddCalc(x, y, 180 - x, 4.5, [p, c, n](const TReportRow& r) {
        return QVariant(p + r.value(c).toString() + S(" - ") + r.value(n).toString());
    });
}

const TReportFormat kDinheiro = TReportFormat::Thousands(2);

// The pair is unit first, then place, the same order LeReserva uses when storing. Column names are
// parameters because the two queries name them differently: CODUNID and CODIGO in one, UNIDADE and
// LOCAL in the other.
QPair<int, int> chave(const TReportRow& r, const char* unidade, const char* local)
{
    return {r.value(S(unidade)).toInt(), r.value(S(local)).toInt()};
}

} // namespace

// Returns true when the key has been dealt with and must not reach the field. F2 without modifiers
// runs the search callback; with a modifier it is not treated as a search. Events other than key
// presses, and widgets that are no QLineEdit, are left alone.
bool TeclaListaExame(QObject* watched, QEvent* event, const std::function<void(QLineEdit*)>& pesquisa)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e || event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
        pesquisa(e);
        return true;
    }
    // Digits, comma and hyphen pass, while a letter or a space is swallowed. Keys with no text,
    // such as the arrows, and control characters, such as Backspace (0x08) and Delete (0x7F), pass
    // too, so editing and shortcuts like Ctrl+C keep working.
    const QString t = k->text();
    return !t.isEmpty() && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F
           && !(t[0].isDigit() || t[0] == QLatin1Char(',') || t[0] == QLatin1Char('-'));
}

// ---------------------------------------------------------------- layouts

TqrRelMarcExames::TqrRelMarcExames(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "qrRelMarcExames");
    qrlTituloRel->Text = S("Relatório Agendamento de Exames");
    // The captions are in the place header instead, so they reappear with each place.
    ColumnHeaderBand1->Height = 0;
    // Units and places break by their codes (two of one name are two groups).
    GrupoUnidade = &qrpPrincipal.AddGroup(S("CODUNID"));
    TReportBand& hu = GrupoUnidade->Header(7);
    hu.Font.Bold = true;
    codigoNome(hu, 0, 1, "Unidade: ", "CODUNID", "NFAN");
    // The unit code is part of the key: if unit 3 ends with place 7 and unit 5 begins with place
    // 7, the place still breaks between them.
    TReportGroup& gl = qrpPrincipal.AddGroup(RelComum::ChaveCodigos({S("CODUNID"), S("CODIGO")}));
    TReportBand& hl = gl.Header(13);
    hl.Font.Bold = true;
    codigoNome(hl, 4, 0.5, "Local: ", "CODIGO", "NOME").W = 120;
    // Capturing this lets the lambda read Reserva at print time, as it is assigned only after
    // construction. A pair with nothing reserved yields 0.
    hl.AddCalc(130, 0.5, 58, 4.5, [this](const TReportRow& r) {
        return QVariant(S("Reservado: ") + TReportFormat::number(Reserva.Quantidade.value(chave(r, "CODUNID", "CODIGO")), 2, true));
    }).right();
    rotulo(hl, 4, 7, 100, "Tipo de Exame");
    rotulo(hl, 110, 7, 25, "Valor").right();
    rotulo(hl, 137, 7, 22, "Quantidade").right();
    rotulo(hl, 161, 7, 28, "Valor Total").right();
    DetailBand1->AddCalc(4, 0.5, 104, 4, [](const TReportRow& r) {
        return QVariant(r.value(S("CODEXAM")).toString() + S(" - ") + r.value(S("DESCRICAO")).toString());
    });
    DetailBand1->AddField(110, 0.5, 25, 4, S("VALORU")).format(kDinheiro).right();
    DetailBand1->AddField(137, 0.5, 22, 4, S("COUNT")).right();
    DetailBand1->AddField(161, 0.5, 28, 4, S("TOTAL")).format(kDinheiro).right();
    // One footer for three levels: place, unit and whole report. The x positions repeat those of
    // the detail columns, and the unit price is left without a sum.
    const auto rodape = [](TReportBand& f, const char* t) {
        f.Font.Bold = true;
        f.AddLabel(4, 1, 100, 4.5, S(t));
        f.AddSum(137, 1, 22, 4.5, S("COUNT")).right();
        f.AddSum(161, 1, 28, 4.5, S("TOTAL")).format(kDinheiro).right();
    };
    rodape(gl.Footer(7), "Subtotal");
    rodape(GrupoUnidade->Footer(7), "Total");
    SummaryBand1->Height = 8;
    rodape(*SummaryBand1, "Total Geral");
}

Tfrm_rel_exame::Tfrm_rel_exame(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "frm_rel_exame");
    qrlTituloRel->Text = S("Exames por Data de Solicitacao");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    const std::pair<qreal, const char*> cols[] = {{0, "Código"},  {18, "Paciente"}, {100, "Solicitação"}, {122, "Agendado"},
                                                  {144, "Dias"},  {156, "Hora"},    {170, "Valor"}};
    for (const auto& [x, t] : cols) ColumnHeaderBand1->AddLabel(x, 0.5, 20, 4.5, S(t));
    // Follows the first part of the sort order in MontaSQL; a change to one needs the same change
    // in the other.
    Grupo = &qrpPrincipal.AddGroup(RelComum::ChaveCodigos({S("CODUNID"), S("CODLOC"), S("CODTIPO")}));
    TReportBand& h = Grupo->Header(16);
    h.Font.Bold = true;
    h.AddField(0, 1, 180, 4.5, S("NFAN")).prefix(S("Unidade: "));
    h.AddField(0, 6, 180, 4.5, S("NOMLOC")).prefix(S("Local: "));
    h.AddField(0, 11, 180, 4.5, S("DESCRICAO")).prefix(S("Tipo: "));
    // Repeats the outer codes before the professional's. Otherwise a doctor who ends one exam type
    // and begins the next would run on as a single group, with one count for both.
    GrupoProfissional = &qrpPrincipal.AddGroup(RelComum::ChaveCodigos({S("CODUNID"), S("CODLOC"), S("CODTIPO"), S("CODMED")}));
    TReportBand& hp = GrupoProfissional->Header(6);
    hp.Font.Bold = true;
    hp.AddField(4, 0.5, 180, 4.5, S("NOMEMED")).prefix(S("Profissional: "));
    DetailBand1->AddField(0, 0.5, 17, 4, S("CODPAC")).right();
    DetailBand1->AddField(18, 0.5, 81, 4, S("NOMEPAC"));
    DetailBand1->AddField(100, 0.5, 21, 4, S("SOLICITACAO")).format(TReportFormat::Date());
    DetailBand1->AddField(122, 0.5, 21, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(144, 0.5, 10, 4, S("DIAS")).right();
    DetailBand1->AddField(156, 0.5, 12, 4, S("HORA"));
    DetailBand1->AddField(170, 0.5, 19, 4, S("VALEXAM")).format(TReportFormat::Fixed(2)).right();
    TReportBand& fp = GrupoProfissional->Footer(7);
    fp.AddCount(4, 1, 120, 4.5).suffix(S(" pacientes deste médico"));
    TReportBand& f = Grupo->Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 150, 4.5).suffix(S(" pacientes deste exame neste local"));
    SummaryBand1->Height = 8;
    SummaryBand1->Font.Bold = true;
    SummaryBand1->AddSum(100, 2, 89, 4.5, S("VALEXAM")).prefix(S("Total Geral.: ")).format(TReportFormat::Fixed(2)).right();
}

TqrRelMarcExamesSin::TqrRelMarcExamesSin(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "qrRelMarcExamesSin");
    qrlTituloRel->Text = S("Relatório Sintético de Agendamento de Exames");
    ColumnHeaderBand1->Height = 0;
    TReportGroup& g = qrpPrincipal.AddGroup(S("UNIDADE"));
    TReportBand& h = g.Header(13);
    // Set for this layout regardless of the "Quebrar por" choice, which btnImprimeClick does not
    // consult for it.
    h.ForceNewPage = true;
    h.Font.Bold = true;
    codigoNome(h, 0, 1, "Unidade: ", "UNIDADE", "NFAN");
    rotulo(h, 0, 7, 80, "Descrição do Local");
    const std::pair<qreal, const char*> cols[] = {{82, "Qtde Reservada"}, {109, "Vlr Reservado"}, {136, "Qtde Utilizada"},
                                                  {163, "Vlr Utilizado"}};
    for (const auto& [x, t] : cols) rotulo(h, x, 7, 26, t).right();
    // The detail line and the footers share these two lambdas, so totals add up exactly what the
    // lines show. That relies on the query giving one row per unit and place: with a second row
    // for the same pair, its reserved amount would be summed twice.
    const auto qtd = [this](const TReportRow& r) { return QVariant(Reserva.Quantidade.value(chave(r, "UNIDADE", "LOCAL"))); };
    const auto vlr = [this](const TReportRow& r) { return QVariant(Reserva.Valor.value(chave(r, "UNIDADE", "LOCAL"))); };
    codigoNome(*DetailBand1, 0, 0.5, "", "LOCAL", "NOMELOC").W = 80;
    DetailBand1->AddCalc(82, 0.5, 26, 4, qtd).format(TReportFormat::Fixed(0)).right();
    DetailBand1->AddCalc(109, 0.5, 26, 4, vlr).format(kDinheiro).right();
    DetailBand1->AddField(136, 0.5, 26, 4, S("QTDUTIL")).right();
    DetailBand1->AddField(163, 0.5, 26, 4, S("VALUTIL")).format(kDinheiro).right();
    const auto rodape = [&](TReportBand& f, const char* t) {
        f.Font.Bold = true;
        f.AddLabel(0, 1, 80, 4.5, S(t));
        f.AddSum(82, 1, 26, 4.5, qtd).format(TReportFormat::Fixed(0)).right();
        f.AddSum(109, 1, 26, 4.5, vlr).format(kDinheiro).right();
        f.AddSum(136, 1, 26, 4.5, S("QTDUTIL")).right();
        f.AddSum(163, 1, 26, 4.5, S("VALUTIL")).format(kDinheiro).right();
    };
    rodape(g.Footer(7), "Subtotal");
    SummaryBand1->Height = 8;
    rodape(*SummaryBand1, "Total Geral");
}

TqrRelMarcExamesPac::TqrRelMarcExamesPac(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "qrRelMarcExamesPac");
    qrlTituloRel->Text = S("Relatório de Agendamento de Exames - Pacientes");
    ColumnHeaderBand1->Height = 0;
    // The unit is the query's first sort column, so its rows arrive together. The group is kept as
    // a member for the optional page break per unit.
    GrupoUnidade = &qrpPrincipal.AddGroup(S("CODUPS"));
    codigoNome(GrupoUnidade->Header(7), 0, 1, "Unidade: ", "CODUPS", "NOMEUPS").bold();
    TReportGroup& gl = qrpPrincipal.AddGroup(S("CODLOCAL"));
    codigoNome(gl.Header(6), 4, 0.5, "Local: ", "CODLOCAL", "NOMELOCAL").bold();
    TReportGroup& gt = qrpPrincipal.AddGroup(S("CODTIPO"));
    TReportBand& ht = gt.Header(12);
    codigoNome(ht, 8, 0.5, "Tipo: ", "CODTIPO", "NOMETIPO").bold();
    rotulo(ht, 8, 6, 120, "Nome do Paciente").bold();
    rotulo(ht, 150, 6, 30, "Quantidade").bold().right();
    codigoNome(*DetailBand1, 8, 0.5, "", "CODPACIENTE", "NOMEPACIENTES").W = 140;
    DetailBand1->AddField(150, 0.5, 30, 4, S("COUNT")).right();
    // COUNT is already a number of bookings per patient and type, so the footers sum it: patients
    // with 2 and 1 bookings give 3.
    const auto rodape = [](TReportBand& f, const char* t) {
        f.Font.Bold = true;
        f.AddLabel(8, 1, 120, 4.5, S(t));
        f.AddSum(150, 1, 30, 4.5, S("COUNT")).right();
    };
    rodape(gt.Footer(7), "Subtotal Tipo");
    rodape(gl.Footer(7), "Subtotal Local");
    rodape(GrupoUnidade->Footer(7), "Subtotal Unidade");
    SummaryBand1->Height = 8;
    rodape(*SummaryBand1, "Total Geral");
}

// ---------------------------------------------------------------- selection

Tfrm_relatorio_exame::Tfrm_relatorio_exame(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_relatorio_exame"));
    setWindowTitle(S("Relatório de Exames Agendados"));
    auto* sel = new QGroupBox(S("  Seleção  "), this);
    auto* g = new QGridLayout(sel);
    edtDataInicial = componente<QDateEdit>(sel, "edtDataInicial");
    edtDataFinal = componente<QDateEdit>(sel, "edtDataFinal");
    // Qt shows the special text when the date equals the minimum, which makes the field look
    // blank. It is a single space because an empty text would switch the feature off.
    for (QDateEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setDisplayFormat(S("dd/MM/yyyy"));
        e->setMinimumDate(kSemData);
        e->setSpecialValueText(S(" "));
        e->setCalendarPopup(true);
        e->installEventFilter(this);
    }
    // The leading :: selects the global rotulo, not the one in the unnamed namespace above, which
    // adds a label to a report band.
    g->addWidget(::rotulo(S("Data Inicial:"), edtDataInicial, sel), 0, 0);
    g->addWidget(edtDataInicial, 0, 1);
    g->addWidget(::rotulo(S("Data Final:"), edtDataFinal, sel), 0, 2);
    g->addWidget(edtDataFinal, 0, 3);
    int linha = 1;
    // Builds one row of checkbox, code field and search button. The last three parameters are
    // references to member pointers, so the members are set here; linha moves on when the button
    // is placed.
    const auto lista = [&](const QString& t, const char* nc, const char* ne, const char* nb, QCheckBox*& c, QLineEdit*& e,
                           QToolButton*& b) {
        c = botao<QCheckBox>(sel, nc, t);
        e = componente<QLineEdit>(sel, ne);
        e->setAccessibleName(ExamesCampos::NomeDaLista(t));
        b = botao<QToolButton>(sel, nb, S("..."));
        ExamesCampos::NomeiaBotao(b, t);
        // Clicking the button leaves the focus in the field, and Tab skips it.
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(c, linha, 0);
        g->addWidget(e, linha, 1, 1, 3);
        g->addWidget(b, linha++, 4);
        // Called once for the initial state, then on each toggle. The connected lambda copies the
        // pointers, since the references c and e end with this call.
        TFuncaoGeral::HabilitaEdit(c, e);
        connect(c, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
        e->installEventFilter(this);
        ListaCodigos::FiltraColagem(e);   // a paste keeps what typing would
    };
    lista(S("Unidade:"), "chkUnidade", "edtUnidade", "spbtnPesqUnid", chkUnidade, edtUnidade, spbtnPesqUnid);
    lista(S("Exame:"), "chkExame", "edtExame", "spbtnPesqExame", chkExame, edtExame, spbtnPesqExame);
    lista(S("Local:"), "chkLocal", "edtLocal", "spbtnPesqLocal", chkLocal, edtLocal, spbtnPesqLocal);
    auto* opc = new QGroupBox(S("  Opções:  "), this);
    auto* lo = new QVBoxLayout(opc);
    chkAvPagina = botao<QCheckBox>(opc, "chkAvPagina", S("Av. Página"));
    chkContabil = botao<QCheckBox>(opc, "chkContabil", S("Contabil (R$)"));
    chkTotalProfiss = botao<QCheckBox>(opc, "chkTotalProfiss", S("Total Profiss."));
    chkTotalProfiss->setChecked(true);
    for (QCheckBox* c : {chkAvPagina, chkContabil, chkTotalProfiss}) lo->addWidget(c);
    auto* radios = new QHBoxLayout;
    radios->addWidget(opc);
    // Each button's id is its position in the list, and those ids are what MontaSQL, filtro and
    // btnImprimeClick test. Changing the order of captions changes which report or filter they
    // select. The first button starts checked, so there is a valid id from the beginning.
    const auto grupo = [&](const QString& titulo, const char* nome, std::initializer_list<const char*> itens) {
        auto* box = new QGroupBox(titulo, this);
        box->setObjectName(S(nome));
        auto* bg = new QButtonGroup(this);
        auto* l = new QVBoxLayout(box);
        int i = 0;
        for (const char* t : itens) {
            auto* r = new QRadioButton(S(t), box);
            r->setObjectName(S(nome) + QString::number(i));
            bg->addButton(r, i++);
            l->addWidget(r);
        }
        bg->button(0)->setChecked(true);
        radios->addWidget(box);
        return bg;
    };
    rgOrdenar = grupo(S("  Ordenar  "), "rgOrdenar", {"Data", "Nome"});
    rgQuebrar = grupo(S(" Quebrar por "), "rgQuebrar", {"Sem Quebra", "Por Unidade"});
    rgTipoRelat = grupo(S("  Tipo Relatório   "), "rgTipoRelat", {"Competência", "Solicitação", "Sintético", "Paciente"});
    rgFiltrarData = grupo(S("  Filtrar por Data  "), "rgFiltrarData", {"Data Solicitação", "Data do Exame"});
    btnImprime = botao<QPushButton>(this, "btnImprime", S("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(sel);
    v->addLayout(radios);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnImprime, btnFechar}));
    // The queries alias their columns as Cod and Nome, the names pesquisa registers for the search
    // window.
    connect(spbtnPesqUnid, &QToolButton::clicked, this, [this] {
        pesquisa(chkUnidade, edtUnidade, S("UPS"), S("Nome da UPS"), S("select COD as Cod, NFAN as Nome from UPS order by NFAN"));
    });
    connect(spbtnPesqExame, &QToolButton::clicked, this, [this] {
        pesquisa(chkExame, edtExame, S("Exame"), S("Nome do Exame"),
                 S("select COD as Cod, DESCRICAO as Nome from TIPO_EXAME order by DESCRICAO"));
    });
    // Offers only places that have at least one exam type linked in TIPOXLOCAL.
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] {
        pesquisa(chkLocal, edtLocal, S("Local"), S("Nome do Local"),
                 S("select distinct L.CODIGO as Cod, L.NOME as Nome from LOCAL_EXAME L "
                   "where exists (select 1 from TIPOXLOCAL T where T.LOCAL = L.CODIGO) order by L.NOME"));
    });
    connect(btnImprime, &QPushButton::clicked, this, &Tfrm_relatorio_exame::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_exame::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The month of the workstation's date 15 days ago.
    const QDate base = QDate::currentDate().addDays(-15);
    // On 10 May the base is 25 April, giving 1 to 30 April; on 16 May it is 1 May, giving the
    // whole of May.
    edtDataInicial->setDate(QDate(base.year(), base.month(), 1));
    edtDataFinal->setDate(QDate(base.year(), base.month(), base.daysInMonth()));
    // Unless the setting is "S", the box is both cleared and disabled, so the patient list then
    // prints its values as 0.
    const bool contabil = TFuncaoConfig::LeConfigAux(S("Agendam_Contabil"), S("F")).trimmed() == QLatin1String("S");
    chkContabil->setChecked(contabil);
    chkContabil->setEnabled(contabil);
}

bool Tfrm_relatorio_exame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const QDate a = dataDe(edtDataInicial), b = dataDe(edtDataFinal);
        // The field just left wins and the other follows: leaving the start at 20/05 with the end
        // at 10/05 moves the end to 20/05. A blank end means an open period and is not adjusted.
        if (a.isValid() && b.isValid() && b < a) {
            if (watched == edtDataInicial) edtDataFinal->setDate(a);
            else if (watched == edtDataFinal) edtDataInicial->setDate(b);
        }
    }
    // Whatever is neither the unit nor the exam field is taken as the place. This holds because
    // only these three QLineEdits get the filter in the constructor; a fourth one would need its
    // own case.
    if (TeclaListaExame(watched, event, [this](QLineEdit* e) {
            (e == edtUnidade ? spbtnPesqUnid : e == edtExame ? spbtnPesqExame : spbtnPesqLocal)->click();
        }))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

// Does nothing while the checkbox is clear, which also covers F2 and a click on the button. An
// empty result leaves the codes already typed as they were.
void Tfrm_relatorio_exame::pesquisa(QCheckBox* c, QLineEdit* e, const QString& titulo, const QString& coluna, const QString& sql)
{
    if (!c->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), coluna, QString(), 300);
    const QString escolha = p.Pesquisa(titulo, S("Cod"), S("Nome"), sql, true);
    if (!escolha.isEmpty()) e->setText(escolha);
}

// Conditions shared by all four queries, which is why each of them must call AGENDA_EXAME "A". It
// is also the only place where MontaSQL fills params, in the order the conditions are written.
QString Tfrm_relatorio_exame::filtro(QVariantList& params) const
{
    const QString campo = rgFiltrarData->checkedId() == 0 ? S("A.SOLICITACAO") : S("A.DATA");
    QString f = RelComum::Periodo(campo, texto(edtDataInicial), texto(edtDataFinal), params);
    f += RelComum::Lista(chkUnidade, S("A.UNIDADE"), edtUnidade, params);
    f += RelComum::Lista(chkLocal, S("A.LOCAL"), edtLocal, params);
    f += RelComum::Lista(chkExame, S("A.TIPO"), edtExame, params);
    return f;
}

// Lists the months touched by the period: 20/01/2024 to 05/03/2024 gives 01/2024, 02/2024 and
// 03/2024. Stepping from the first day of the month keeps March in, though day 5 comes before day
// 20. With either date blank the list is empty, and no reserved amounts are read.
QStringList Tfrm_relatorio_exame::Competencias() const
{
    QStringList c;
    const QDate a = dataDe(edtDataInicial), b = dataDe(edtDataFinal);
    if (!a.isValid() || !b.isValid()) return c;
    for (QDate m(a.year(), a.month(), 1); m <= b; m = m.addMonths(1)) c << m.toString(S("MM/yyyy"));
    return c;
}

// Gathers reserved quantities and values per unit and place, summed over the months. The code
// lists of the window play no part here; the layouts look up just the pairs their rows contain.
TReservaExame Tfrm_relatorio_exame::LeReserva() const
{
    TReservaExame r;
    DbConnection& db = dmConexao->SQLConexao;
    // Every month the period touches adds what the unit reserved in it.
    for (const QString& comp : Competencias()) {
        // The distinct subquery reduces a month's bookings to one row per unit, place and type.
        // Without it the join would repeat the quantity for each booking: 30 bookings of a type
        // with quantity 10 would give 300 instead of 10.
        for (const auto& l : db.select(S("select X.UNIDADE, X.LOCAL, sum(T.QUANTIDADE) from (select distinct UNIDADE, LOCAL, TIPO "
                                         " from AGENDA_EXAME where COMP = ?) X join TIPOXLOCAL T on T.TIPO = X.TIPO "
                                         " and T.LOCAL = X.LOCAL group by X.UNIDADE, X.LOCAL"),
                                       {comp}))
            r.Quantidade[{l[0].toInt(), l[1].toInt()}] += l[2].toDouble();
        // VALOREX1 is queried with the month as a number: "03/2024" becomes 2024 * 100 + 3 =
        // 202403.
        const int yyyymm = comp.mid(3).toInt() * 100 + comp.left(2).toInt();
        for (const auto& l : db.select(S("select UPS, LOCAL, VALOR from VALOREX1 where COMP = ?"), {yyyymm}))
            r.Valor[{l[0].toInt(), l[1].toInt()}] += l[2].toDouble();
    }
    return r;
}

// Returns the query for the selected report. The "Ordenar" choice matters only to the first two;
// the others have a fixed order.
QString Tfrm_relatorio_exame::MontaSQL(QVariantList& params) const
{
    const bool nome = rgOrdenar->checkedId() == 1;
    switch (rgTipoRelat->checkedId()) {
    case 0:
        // Three bookings at 20.00 give a COUNT of 3 and a TOTAL of 60.00. The price is in the
        // group by because it is also selected on its own. COUNT is quoted since it is a reserved
        // word used as a column name. The inner join on TIPOXLOCAL leaves out bookings whose type
        // is not linked to the place.
        return S("select A.UNIDADE as CODUNID, U.NFAN, L.CODIGO, L.NOME, A.TIPO as CODEXAM, T.DESCRICAO, TL.VALOR as VALORU, "
                 "count(*) as \"COUNT\", count(*) * TL.VALOR as TOTAL from AGENDA_EXAME A "
                 "join LOCAL_EXAME L on L.CODIGO = A.LOCAL join TIPO_EXAME T on T.COD = A.TIPO "
                 "join UPS U on U.COD = A.UNIDADE join TIPOXLOCAL TL on TL.TIPO = A.TIPO and TL.LOCAL = A.LOCAL where ")
               + filtro(params)
               + S(" group by A.UNIDADE, U.NFAN, L.CODIGO, L.NOME, A.TIPO, T.DESCRICAO, TL.VALOR order by U.NFAN, A.UNIDADE, L.NOME, L.CODIGO, ")
               + (nome ? S("T.DESCRICAO") : S("A.TIPO"));
    case 1: {
        // The price table is left joined in this report, so a booking without a price stays in the
        // list and coalesce turns its value into 0.
        const QString valor = chkContabil->isChecked() ? S("coalesce(TL.VALOR, 0)") : S("0");
        // The time is cut to its first five characters, so 08:30:00 prints as 08:30. DIAS runs
        // from request to exam: 1 May to 11 May is 10. The sort goes through unit, place, type and
        // professional, each name followed by its code, to match the nested groups of the layout.
        return S("select A.DATA, L.NOME as NOMLOC, T.DESCRICAO, A.PACIENTE as CODPAC, A.SOLICITACAO, "
                 "substring(cast(A.HORA as varchar(13)) from 1 for 5) as HORA, P.NOME_PACIENTES as NOMEPAC, U.NFAN, "
                 "A.MEDICO as CODMED, F.NOME as NOMEMED, A.UNIDADE as CODUNID, A.LOCAL as CODLOC, A.TIPO as CODTIPO, cast(")
               + valor
               + S(" as numeric(18, 2)) as VALEXAM, datediff(day from A.SOLICITACAO to A.DATA) as DIAS "
                   "from AGENDA_EXAME A join UPS U on U.COD = A.UNIDADE join PACIENTES P on P.CODI_PACIENTES = A.PACIENTE "
                   "join FUNCIONARIOS F on F.COD = A.MEDICO join TIPO_EXAME T on T.COD = A.TIPO "
                   "join LOCAL_EXAME L on L.CODIGO = A.LOCAL "
                   "left join TIPOXLOCAL TL on TL.TIPO = A.TIPO and TL.LOCAL = A.LOCAL where ")
               + filtro(params) + S(" order by U.NFAN, A.UNIDADE, L.NOME, A.LOCAL, T.DESCRICAO, A.TIPO, F.NOME, A.MEDICO, ")
               + (nome ? S("P.NOME_PACIENTES, A.DATA") : S("A.DATA, P.NOME_PACIENTES"));
    }
    case 2:
        // Grouping by unit and place gives the single row per pair that the reserved totals depend
        // on. Three bookings at 20.00 and two at 35.00 give QTDUTIL 5 and VALUTIL 130.00.
        return S("select A.UNIDADE, U.NFAN, A.LOCAL, L.NOME as NOMELOC, sum(TL.VALOR) as VALUTIL, count(*) as QTDUTIL "
                 "from AGENDA_EXAME A join LOCAL_EXAME L on L.CODIGO = A.LOCAL join TIPO_EXAME T on T.COD = A.TIPO "
                 "join UPS U on U.COD = A.UNIDADE join TIPOXLOCAL TL on TL.TIPO = A.TIPO and TL.LOCAL = A.LOCAL where ")
               + filtro(params) + S(" group by A.UNIDADE, U.NFAN, A.LOCAL, L.NOME order by U.NFAN, A.UNIDADE, L.NOME, A.LOCAL");
    default:
        // No column of TIPOXLOCAL is selected; its join only restricts the list to types linked to
        // the place. Units are sorted by code here, not by name as in the other reports.
        return S("select A.UNIDADE as CODUPS, U.NFAN as NOMEUPS, A.LOCAL as CODLOCAL, L.NOME as NOMELOCAL, A.TIPO as CODTIPO, "
                 "T.DESCRICAO as NOMETIPO, A.PACIENTE as CODPACIENTE, P.NOME_PACIENTES as NOMEPACIENTES, count(*) as \"COUNT\" "
                 "from AGENDA_EXAME A join LOCAL_EXAME L on L.CODIGO = A.LOCAL "
                 "join TIPOXLOCAL TL on TL.TIPO = A.TIPO and TL.LOCAL = A.LOCAL join TIPO_EXAME T on T.COD = A.TIPO "
                 "join UPS U on U.COD = A.UNIDADE join PACIENTES P on P.CODI_PACIENTES = A.PACIENTE where ")
               + filtro(params)
               + S(" group by A.UNIDADE, U.NFAN, A.LOCAL, L.NOME, A.TIPO, T.DESCRICAO, A.PACIENTE, P.NOME_PACIENTES "
                   "order by A.UNIDADE, L.NOME, A.LOCAL, T.DESCRICAO, A.TIPO, P.NOME_PACIENTES, A.PACIENTE");
    }
}

void Tfrm_relatorio_exame::btnImprimeClick()
{
    if (TFuncaoGeral::PeriodoPickerInvalido(edtDataInicial, edtDataFinal)) return;
    // Both buttons stay disabled while the report runs, so it cannot be started twice or the
    // window closed from them. They are enabled again after Protegido returns.
    btnImprime->setEnabled(false);
    btnFechar->setEnabled(false);
    const auto periodo = S(" - ") + texto(edtDataInicial) + S(" a ") + texto(edtDataFinal);
    const bool porUnidade = rgQuebrar->checkedId() == 1;
    RelComum::Protegido(this, [&] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        switch (rgTipoRelat->checkedId()) {
        case 0: {
            TqrRelMarcExames rel;
            // Has to come before Emite, because the place headers read it while rows are printed.
            rel.Reserva = LeReserva();
            rel.qrlTituloRel->Text += periodo;
            if (porUnidade) rel.GrupoUnidade->Header().ForceNewPage = true;
            RelComum::Emite(rel, sql, params, windowTitle());
            break;
        }
        case 1: {
            Tfrm_rel_exame rel;
            // Replaces the constructor's title, since the wording depends on which date the period
            // was applied to.
            rel.qrlTituloRel->Text = (rgFiltrarData->checkedId() == 0 ? S("Exames por Data de Solicitacao")
                                                                       : S("Exames por Data do Agendamento"))
                                     + periodo;
            // Here the page break comes from chkAvPagina, not from "Quebrar por", and applies to
            // each block of unit, place and exam type.
            if (chkAvPagina->isChecked()) rel.Grupo->Header().ForceNewPage = true;
            // A height of 0 collapses the count per professional; the group itself and its header
            // stay.
            if (!chkTotalProfiss->isChecked()) rel.GrupoProfissional->Footer().Height = 0;
            RelComum::Emite(rel, sql, params, windowTitle());
            break;
        }
        case 2: {
            TqrRelMarcExamesSin rel;
            rel.Reserva = LeReserva();
            rel.qrlTituloRel->Text += periodo;
            RelComum::Emite(rel, sql, params, windowTitle());
            break;
        }
        default: {
            TqrRelMarcExamesPac rel;
            rel.qrlTituloRel->Text += periodo;
            if (porUnidade) rel.GrupoUnidade->Header().ForceNewPage = true;
            RelComum::Emite(rel, sql, params, windowTitle());
        }
        }
    });
    btnImprime->setEnabled(true);
    btnFechar->setEnabled(true);
}
