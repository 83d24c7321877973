/*
 * Lists production lines of one competence or one period, broken by unit, CBO, procedure or
 * professional, with a total per break and a grand total. The window keeps competence and dates
 * apart through focus-out handlers: leaving one side clears the other, and an empty competence
 * means "use the dates". The print button validates that choice, lets MontaSQL turn the controls
 * into a statement plus its positional values, and hands both to a layout built for the same
 * break. The radio ids, the break table and the order table are tied together by position, so an
 * option added or moved in one place has to be moved in the others.
 */
#include "USel_BPAProcedimentos.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "URelComum.h"
#include "ULayout.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"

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
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_BPAProcedimentos);

namespace {

const QString kAtencaoBasica = QStringLiteral("AB - ATENCAO BASICA");
const QString kOrigens = QStringLiteral("FPDVXGE");

// Button ids are the positions in itens, and MontaSQL switches on those numbers. The list must
// hold at least one item, because button 0 is ticked without a check. That first tick also means
// checkedButton() has something to return when the report header is filled.
QButtonGroup* grupoRadio(QWidget* pai, QVBoxLayout* destino, const QString& titulo, const QStringList& itens)
{
    auto* caixa = new QGroupBox(titulo, pai);
    auto* l = new QGridLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        // Four buttons to a row: item 5 lands on row 1, column 1.
        l->addWidget(b, i / 4, i % 4);
        g->addButton(b, i);
    }
    g->button(0)->setChecked(true);
    destino->addWidget(caixa);
    return g;
}

// One break choice: campo is the column the report groups on and the query sorts by first, rotulo
// the text before the code, nome the column with the description printed beside it.
struct Quebra {
    const char* campo;
    const char* rotulo;
    const char* nome;
};
// Indexed by the id of rgQuebra. NFAN and DESCRICAO are selected by MontaSQL only for breaks 0 and
// 1, while NOMEPROC and NOMEFUNC are in each statement, so a new entry also needs its name column
// added to the query.
const Quebra kQuebras[] = {
    {"UNID", "Nome da Unidade: ", "NFAN"},
    {"CBO", "CBO: ", "DESCRICAO"},
    {"PROCED", "Procedimento: ", "NOMEPROC"},
    {"FUNC", " Profissional: ", "NOMEFUNC"},
};

} // namespace

// ---------------------------------------------------------------- layout

TfrmRel_BPAProcedimentos::TfrmRel_BPAProcedimentos(int quebra, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_BPAProcedimentos"));
    const qreal largura = qrpPrincipal.Page.contentWidth();
    // The two filter texts go just under what the base class already put in the page header: the
    // old height becomes their top, and the band then grows by 6 to hold them. They start empty,
    // and btnImprimirClick fills them before the report is issued.
    const qreal y = PageHeaderBand1->Height;
    qrlFinanciamento = &PageHeaderBand1->AddLabel(0, y, largura / 2, 5, QString());
    qrlInstrumento = &PageHeaderBand1->AddLabel(largura / 2, y, largura / 2, 5, QString());
    PageHeaderBand1->Height = y + 6;

    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 14, 5, QStringLiteral("CBO"));
    ch.AddLabel(15, 1, 20, 5, QStringLiteral("Procedim."));
    ch.AddLabel(36, 1, 18, 5, QStringLiteral("Data"));
    ch.AddLabel(55, 1, 80, 5, QStringLiteral("Nome do Profissional"));
    ch.AddLabel(136, 1, 22, 5, QStringLiteral("Paciente"));
    ch.AddLabel(160, 1, 12, 5, QStringLiteral("Idade")).right();
    ch.AddLabel(174, 1, 16, 5, QStringLiteral("Quant")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 14, 4.5, QStringLiteral("CBO"));
    d.AddField(15, 0.5, 20, 4.5, QStringLiteral("PROCED"));
    d.AddField(36, 0.5, 18, 4.5, QStringLiteral("DATA"));
    // Code and name of the professional share the single heading "Nome do Profissional": the
    // heading spans 55 to 135, the code takes 55 to 67 and the name 69 to 135.
    d.AddField(55, 0.5, 12, 4.5, QStringLiteral("FUNC")).right();
    d.AddField(69, 0.5, 66, 4.5, QStringLiteral("NOMEFUNC"));
    d.AddField(136, 0.5, 22, 4.5, QStringLiteral("PAC")).right();
    d.AddField(160, 0.5, 12, 4.5, QStringLiteral("IDADE")).right();
    d.AddField(174, 0.5, 16, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;

    // An index outside 0 to 3 is pulled back into the table instead of reading past it.
    const Quebra& q = kQuebras[qBound(0, quebra, 3)];
    // The group starts anew when the break column changes, so the rows must arrive sorted on it.
    // MontaSQL ensures this by putting the same column first in its order by; otherwise one unit
    // could show several headers and partial totals.
    TReportGroup& g = qrpPrincipal.AddGroup(QString::fromLatin1(q.campo));
    TReportBand& h = g.Header(6);
    h.RepeatOnNewPage = true;
    h.Font.Bold = true;
    h.AddField(0, 0.5, 60, 5, QString::fromLatin1(q.campo)).prefix(QString::fromUtf8(q.rotulo)).left();
    h.AddField(60, 0.5, 130, 5, QString::fromLatin1(q.nome)).prefix(QStringLiteral(" - ")).left();
    g.Footer(6).AddSum(130, 0.5, 60, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Total: ")).right().bold();

    // The base class total is hidden because the summary band gets its own sum of QTD here.
    QRExprTotal->Visible = false;
    SummaryBand1->AddSum(110, 0.5, 80, 5, QStringLiteral("QTD")).suffix(QStringLiteral(" procedimentos")).right().bold();
    SummaryBand1->Height = 7;
}

// ---------------------------------------------------------------- window

TfrmSel_BPAProcedimentos::TfrmSel_BPAProcedimentos(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_BPAProcedimentos"));
    setWindowTitle(QStringLiteral("Conferência de Procedimentos"));

    edtCompet = componente<QLineEdit>(this, "edtCompet");
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    edtCompet->setMaximumWidth(80);
    sbtPriorCompet = botao<QToolButton>(this, "sbtPriorCompet", QStringLiteral("<"));
    sbtNextCompet = botao<QToolButton>(this, "sbtNextCompet", QStringLiteral(">"));
    MskDataInicial = componente<QDateEdit>(this, "MskDataInicial");
    MskDataFinal = componente<QDateEdit>(this, "MskDataFinal");
    edtDiaInicial = componente<QLineEdit>(this, "edtDiaInicial");
    edtDiaFinal = componente<QLineEdit>(this, "edtDiaFinal");
    for (QDateEdit* d : {MskDataInicial, MskDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The minimum date plays the part of "no date": LimpaData sets it, the special value text
        // shows it as a blank, and semData tests for it. The three have to keep using the same
        // date.
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setSpecialValueText(QStringLiteral(" "));
        LimpaData(d);
    }
    for (QLineEdit* e : {edtDiaInicial, edtDiaFinal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(50);
    }

    // The validator is given the edit as its parent, so it is destroyed with it. A pattern must
    // match the whole text: the age fields accept nothing or up to three digits, which also keeps
    // the later toInt far from overflow.
    const auto validador = [](QLineEdit* e, const char* padrao) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(padrao)), e));
    };
    chkIdade = botao<QCheckBox>(this, "chkIdade", QStringLiteral("Idade:"));
    edtIdade1 = componente<QLineEdit>(this, "edtIdade1");
    edtIdade2 = componente<QLineEdit>(this, "edtIdade2");
    for (QLineEdit* e : {edtIdade1, edtIdade2}) validador(e, "[0-9]{0,3}");
    chkUnidade = botao<QCheckBox>(this, "chkUnidade", QStringLiteral("Unidade:"));
    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    validador(edtUnidade, "[0-9,\\-]*");
    spbtnUnidade = botao<QToolButton>(this, "spbtnUnidade", QStringLiteral("..."));
    chkCBO = botao<QCheckBox>(this, "chkCBO", QStringLiteral("CBO:"));
    edtCBO = componente<QLineEdit>(this, "edtCBO");
    spbtnCBO = botao<QToolButton>(this, "spbtnCBO", QStringLiteral("..."));
    chkProcedimento = botao<QCheckBox>(this, "chkProcedimento", QStringLiteral("Procedim.:"));
    edtProcedimento = componente<QLineEdit>(this, "edtProcedimento");
    spbtnProcedimento = botao<QToolButton>(this, "spbtnProcedimento", QStringLiteral("..."));
    chkProfissional = botao<QCheckBox>(this, "chkProfissional", QStringLiteral("Profission.:"));
    edtProfissional = componente<QLineEdit>(this, "edtProfissional");
    spbtnProfissional = botao<QToolButton>(this, "spbtnProfissional", QStringLiteral("..."));
    // The boxes start unticked, so their fields start disabled; the toggled handlers connected
    // below change that.
    for (QLineEdit* e : {edtIdade1, edtIdade2, edtUnidade, edtCBO, edtProcedimento, edtProfissional}) e->setEnabled(false);
    for (QToolButton* b : {spbtnUnidade, spbtnCBO, spbtnProcedimento, spbtnProfissional}) b->setFocusPolicy(Qt::NoFocus);

    auto* periodo = new QGroupBox(QStringLiteral("  Período  "), this);
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(rotulo(QStringLiteral("Competência:"), edtCompet, periodo), 0, 0);
    gp->addWidget(edtCompet, 0, 1);
    gp->addWidget(sbtPriorCompet, 0, 2);
    gp->addWidget(sbtNextCompet, 0, 3);
    gp->addWidget(rotulo(QStringLiteral("Data Inicial:"), MskDataInicial, periodo), 1, 0);
    gp->addWidget(MskDataInicial, 1, 1);
    gp->addWidget(edtDiaInicial, 1, 2, 1, 2);
    gp->addWidget(rotulo(QStringLiteral("Data Final:"), MskDataFinal, periodo), 2, 0);
    gp->addWidget(MskDataFinal, 2, 1);
    gp->addWidget(edtDiaFinal, 2, 2, 1, 2);

    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* gs = new QGridLayout(selecao);
    gs->addWidget(chkIdade, 0, 0);
    auto* idades = new QHBoxLayout;
    idades->addWidget(edtIdade1);
    idades->addWidget(edtIdade2);
    gs->addLayout(idades, 0, 1);
    // Row 0 of the grid is taken by the age filter, hence the start at 1.
    int linha = 1;
    for (auto [c, e, b] : {std::tuple{chkUnidade, edtUnidade, spbtnUnidade}, std::tuple{chkCBO, edtCBO, spbtnCBO},
                           std::tuple{chkProcedimento, edtProcedimento, spbtnProcedimento},
                           std::tuple{chkProfissional, edtProfissional, spbtnProfissional}}) {
        gs->addWidget(c, linha, 0);
        gs->addWidget(e, linha, 1);
        gs->addWidget(b, linha, 2);
        ++linha;
    }

    auto* principal = new QVBoxLayout;
    principal->addWidget(periodo);
    principal->addWidget(selecao);
    // The item order of the five groups below is a contract with MontaSQL, which reads the ids as
    // numbers: for this group 1 is consolidated, 2 individual, and 0 both.
    rgRegistro = grupoRadio(this, principal, QStringLiteral("  Instrum. Registro  "),
                            {QStringLiteral("Ambos Registros"), QStringLiteral("Consolidado"), QStringLiteral("Individualizado")});
    rgFinanciamento = grupoRadio(this, principal, QStringLiteral("  Financiamento  "),
                                 {QStringLiteral("Ambos Financ."), QStringLiteral("Atenção Básica"), QStringLiteral("Média Complex.")});
    rgQuebra = grupoRadio(this, principal, QStringLiteral(" Quebrar por "),
                          {QStringLiteral("Unidade"), QStringLiteral("Cód.CBO"), QStringLiteral("Procedim."), QStringLiteral("Profissional")});
    rgOrdem = grupoRadio(this, principal, QStringLiteral(" Ordenar por "),
                         {QStringLiteral("Cód.CBO"), QStringLiteral("Procedim."), QStringLiteral("Idade"), QStringLiteral("Quant."),
                          QStringLiteral("Data"), QStringLiteral("Profissional")});
    rgOrigem = grupoRadio(this, principal, QStringLiteral("  Origem  "),
                          {QStringLiteral("Todos Proced."), QStringLiteral("FAA"), QStringLiteral("BPA Profissional"),
                           QStringLiteral("BPA Data"), QStringLiteral("Vigilância Sanitária"), QStringLiteral("Exames"),
                           QStringLiteral("FAA Grupo"), QStringLiteral("e-SUS")});
    // The cast relies on the base window having a QVBoxLayout as its layout. Index 0 puts these
    // boxes above whatever the base placed there.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, principal);

    connect(chkIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(chkIdade, edtIdade1);
        TFuncaoGeral::HabilitaEdit(chkIdade, edtIdade2);
    });
    for (auto [c, e] : {std::pair{chkUnidade, edtUnidade}, std::pair{chkCBO, edtCBO},
                        std::pair{chkProcedimento, edtProcedimento}, std::pair{chkProfissional, edtProfissional}})
        connect(c, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
    // A typed code longer than the column is compared as text, never truncated.
    for (QLineEdit* e : {edtCBO, edtProcedimento}) e->setMaxLength(200);
    // Typed letters are raised to capitals in place. setText does not emit textEdited, so the
    // handler does not call itself, but it sends the cursor to the end, so the position is saved
    // and put back for typing in the middle of a code. Text set by program does not pass here,
    // which is why MontaSQL raises CBO and procedure again.
    for (QLineEdit* e : {edtCBO, edtProcedimento, edtProfissional})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    connect(sbtPriorCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(false); });
    connect(sbtNextCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(true); });
    connect(spbtnUnidade, &QToolButton::clicked, this, &TfrmSel_BPAProcedimentos::spbtnUnidadeClick);
    connect(spbtnCBO, &QToolButton::clicked, this, &TfrmSel_BPAProcedimentos::spbtnCBOClick);
    connect(spbtnProcedimento, &QToolButton::clicked, this, &TfrmSel_BPAProcedimentos::spbtnProcedimentoClick);
    connect(spbtnProfissional, &QToolButton::clicked, this, &TfrmSel_BPAProcedimentos::spbtnProfissionalClick);
    // Leaving one of these three fields is what keeps competence and period exclusive, see
    // eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCompet, MskDataInicial, MskDataFinal}) w->installEventFilter(this);
}

void TfrmSel_BPAProcedimentos::LimpaData(QDateEdit* data) { data->setDate(data->minimumDate()); }

bool TfrmSel_BPAProcedimentos::eventFilter(QObject* watched, QEvent* event)
{
    // The exit handler runs first and the event then goes on to the base class, so the widget
    // still gets its normal focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtCompet) edtCompetExit();
        else if (watched == MskDataInicial) MskDataInicialExit();
        else if (watched == MskDataFinal) MskDataFinalExit();
    }
    return TfrmSelRelBase::eventFilter(watched, event);
}

void TfrmSel_BPAProcedimentos::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(edtCompet, 10);
}

namespace {
// The input mask leaves its slash in the text even when nothing is typed, so "/" has to count as
// empty. A half-typed competence is not empty and is refused later, by the date check in
// btnImprimirClick.
bool semCompetencia(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char('/')).trimmed().isEmpty(); }
bool semData(const QDateEdit* d) { return !d->date().isValid() || d->date() == d->minimumDate(); }
void mostraDia(const QDateEdit* d, QLineEdit* dia)
{
    // An empty picker blanks the weekday box; otherwise the day name is cut to its first three
    // letters in capitals.
    dia->setText(semData(d) ? QString() : TFuncaoGeral::DiaSemana(d->date(), false, true).left(3).toUpper());
}
} // namespace

void TfrmSel_BPAProcedimentos::edtCompetExit()
{
    // Passing through an empty competence leaves the period alone. Once something is typed there,
    // both dates and their weekday boxes are reset, since MontaSQL looks at the competence first.
    if (semCompetencia(edtCompet)) return;
    LimpaData(MskDataInicial);
    LimpaData(MskDataFinal);
    edtDiaInicial->clear();
    edtDiaFinal->clear();
}

void TfrmSel_BPAProcedimentos::MskDataInicialExit()
{
    mostraDia(MskDataInicial, edtDiaInicial);
    // Emptying the competence is what switches the window to the period: semCompetencia then
    // becomes true and MontaSQL binds the two dates. Only the first picker does this.
    edtCompet->clear();
}

void TfrmSel_BPAProcedimentos::MskDataFinalExit() { mostraDia(MskDataFinal, edtDiaFinal); }

void TfrmSel_BPAProcedimentos::sbtPriorCompetClick(bool avanca)
{
    TFuncaoGeral::MudaCompetencia(edtCompet, avanca);
    // If edtCompet still has the focus, moving it to the print button fires the focus-out filter,
    // and edtCompetExit then clears the period.
    btnImprimir->setFocus();
}

bool TfrmSel_BPAProcedimentos::MontaSQL(QString& sql, QVariantList& params)
{
    // The placeholders are positional, so each step below must append its text and its value
    // together and in the same order. A value pushed early or late would shift the ones after it
    // to the wrong conditions.
    params.clear();
    // Clamped at 0 as in btnImprimirClick, so that the query and the layout agree on the break.
    const int quebra = qMax(0, rgQuebra->checkedId());
    sql = QStringLiteral("select vw.DATA, vw.UNID, vw.CBO, vw.PROCED, vw.IDADE, vw.FUNC, vw.FAA, vw.PAC, vw.ORIGEM, "
                         "vw.QTD, vw.USUARIO, vw.CODIGO, p.NOME as NomeProc, f.NOME as NomeFunc");
    // The name column of a unit or CBO break is selected here and its table joined further down,
    // on the same test. One without the other gives an invalid statement.
    if (quebra == 0) sql += QStringLiteral(", u.NFAN");
    if (quebra == 1) sql += QStringLiteral(", c.DESCRICAO");
    // The function takes a start date, an end date and a competence; the side not in use is passed
    // as null.
    if (semCompetencia(edtCompet)) {
        sql += QStringLiteral(" from f_gera_proced_bpa(?, ?, null) vw");
        params << MskDataInicial->date() << MskDataFinal->date();
    } else {
        const QString t = edtCompet->text();
        sql += QStringLiteral(" from f_gera_proced_bpa(null, null, ?) vw");
        // Year and month are swapped to the form yyyymm: for "03/2024", mid(3, 4) gives "2024" and
        // left(2) gives "03", so "202403" is bound.
        params << QString(t.mid(3, 4) + t.left(2));
    }
    // The procedure join is inner and drops lines whose code is not in procednovo; the staff join
    // is left and keeps lines without a professional. procedregistro can return a row for '01' and
    // another for '02', doubling a line at this point. The register conditions below must
    // therefore let each line through on one of the two rows only.
    sql += QStringLiteral(" inner join procednovo p on p.codigo = vw.proced"
                          " inner join procedregistro pr on pr.procednovo = p.codigo"
                          " left join funcionarios f on f.cod = vw.func");
    if (quebra == 0) sql += QStringLiteral(" left join ups u on u.cod = vw.unid");
    if (quebra == 1) sql += QStringLiteral(" left join cbo c on c.codigo = vw.cbo");

    const QString flag = TFuncaoConfig::LeConfigAux(QStringLiteral("BPA_INDIV_P_CONSOL"), QStringLiteral("F")).trimmed().toUpper();
    // The option is on for "S" alone, after trimming and raising to capitals; other values leave
    // it off.
    const bool indivPorConsol = flag == QLatin1String("S");
    const QString consolidado = QStringLiteral("(pr.registro = '01' and vw.origem in ('P', 'D', 'V', 'E'))");
    const QString individual = QStringLiteral("(pr.registro = '02' and vw.origem in ('F', 'X', 'G'))");
    const QString tem = QStringLiteral("exists (select 1 from procedregistro r2 where r2.procednovo = p.codigo and r2.registro = '%1')");
    // Origins are split into two sets with no letter in common, so with both registers a 'P' line
    // passes on the '01' row and an 'F' line on the '02' row, once each. With the option on, an
    // 'F' line of a procedure holding both registers moves over: "Consolidado" lists it through
    // its '01' row and "Individualizado" leaves it out. With the option off it is the other way
    // round.
    switch (rgRegistro->checkedId()) {
    case 1:
        sql += QStringLiteral(" where (") + consolidado;
        if (indivPorConsol)
            sql += QStringLiteral(" or (pr.registro = '01' and vw.origem in ('F', 'X', 'G') and ") + tem.arg(QStringLiteral("02"))
                + QLatin1Char(')');
        // The outer parentheses matter because further conditions are added with "and", which
        // binds tighter than "or". Without them a later filter would apply to the last alternative
        // alone.
        sql += QLatin1Char(')');
        break;
    case 2:
        sql += QStringLiteral(" where ") + individual;
        if (indivPorConsol) sql += QStringLiteral(" and not ") + tem.arg(QStringLiteral("01"));
        break;
    default:
        sql += QStringLiteral(" where (") + consolidado + QStringLiteral(" or ") + individual + QLatin1Char(')');
    }

    const int origem = rgOrigem->checkedId();
    // Id 0 means no origin filter. The filter narrows the register choice and does not replace it:
    // "Consolidado" with "FAA" finds nothing while the option above is off.
    if (origem > 0) {
        sql += QStringLiteral(" and vw.origem = ?");
        params << QString(kOrigens.at(origem - 1));
    }
    if (rgFinanciamento->checkedId() == 1) {
        sql += QStringLiteral(" and p.tpfinanc = ?");
        params << kAtencaoBasica;
    } else if (rgFinanciamento->checkedId() == 2) {
        // "is distinct from" also keeps procedures whose tpfinanc is null, which a plain "<>"
        // would drop. So this choice means "not basic care", not one particular value.
        sql += QStringLiteral(" and p.tpfinanc is distinct from ?");
        params << kAtencaoBasica;
    }
    // Each list check adds its condition and its values to sql and params. On a refused item it
    // gives up the whole statement, so the caller must not use the half-built text.
    if (chkUnidade->isChecked() && !CondicaoListaCodigos(QStringLiteral("vw.unid"), edtUnidade->text(), true, sql, params, edtUnidade))
        return false;
    if (chkProfissional->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("vw.func"), edtProfissional->text(), true, sql, params, edtProfissional))
        return false;
    if (chkProcedimento->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("cast(vw.proced as varchar(200))"), edtProcedimento->text().toUpper(), false, sql, params, edtProcedimento))
        return false;
    if (chkCBO->isChecked() && !CondicaoListaCodigos(QStringLiteral("cast(vw.cbo as varchar(200))"), edtCBO->text().toUpper(), false, sql, params, edtCBO))
        return false;
    // The age filter needs both ends; with either one blank it is left out. Both limits are
    // included: 0 and 12 keep ages 0 and 12 as well.
    if (chkIdade->isChecked() && !edtIdade1->text().trimmed().isEmpty() && !edtIdade2->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and vw.idade between ? and ?");
        params << edtIdade1->text().trimmed().toInt() << edtIdade2->text().trimmed().toInt();
    }

    // Indexed by the id of rgOrdem, in the order of its buttons.
    static const char* const ordens[] = {"vw.cbo, vw.proced, vw.idade", "vw.proced, vw.idade", "vw.idade, vw.proced",
                                         "vw.qtd, vw.proced",           "vw.data, vw.proced",  "vw.func, vw.proced"};
    // The break column comes first so that the report groups stay in one piece; the chosen order
    // only works inside a break. Break 2 with order 3 gives "order by vw.proced, vw.qtd,
    // vw.proced".
    sql += QStringLiteral(" order by vw.") + QString::fromLatin1(kQuebras[quebra].campo).toLower() + QStringLiteral(", ")
        + QString::fromLatin1(ordens[qBound(0, rgOrdem->checkedId(), 5)]);
    return true;
}

void TfrmSel_BPAProcedimentos::btnImprimirClick()
{
    // The base class handler runs first, outside the try block, so an exception raised there is
    // not handled below.
    TfrmSelRelBase::btnImprimirClick();
    try {
        // A period is checked through the pickers, a competence by putting "01/" before it:
        // "03/2024" becomes 01/03/2024 and is accepted, "13/2024" gives no valid date and is
        // refused.
        if (semCompetencia(edtCompet)) {
            if (TFuncaoGeral::PeriodoPickerInvalido(MskDataInicial, MskDataFinal)) return;
        } else if (!QDate::fromString(QStringLiteral("01/") + edtCompet->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompet);
            return;
        }
        QString sql;
        QVariantList params;
        // The user has already seen the message for the refused item, so leaving quietly is
        // enough.
        if (!MontaSQL(sql, params)) return;
        // The report lives on the stack and is gone at the end of this block, so Emite has to be
        // finished with it when it returns.
        TfrmRel_BPAProcedimentos rel(qMax(0, rgQuebra->checkedId()), this);
        const QString titulo = QStringLiteral("Relatório de Conferência de Procedimentos");
        // Gives "...Procedimentos-01/03/2024 a 31/03/2024" for a period and "...Procedimentos para
        // competência.: 03/2024" for a competence.
        rel.qrlTituloRel->Text = semCompetencia(edtCompet)
            ? titulo + QStringLiteral("-") + MskDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                + MskDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"))
            : titulo + QStringLiteral(" para competência.: ") + edtCompet->text();
        rel.qrlFinanciamento->Text = QStringLiteral("Tipo de Financiamento.: ") + rgFinanciamento->checkedButton()->text();
        rel.qrlInstrumento->Text = QStringLiteral("Instrumento de Registro.: ") + rgRegistro->checkedButton()->text();
        RelComum::Emite(rel, sql, params, windowTitle());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An EAbort ends the print silently. Other exceptions are reported through TrataErro,
        // which may itself raise EAbort; the inner try keeps that from escaping into the Qt event
        // loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

void TfrmSel_BPAProcedimentos::spbtnUnidadeClick()
{
    // The search button stays clickable when the filter is off, so the test is made here;
    // otherwise a code could be put into a disabled field.
    if (!chkUnidade->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("NFan"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 270);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Unidades"), QStringLiteral("Cod"), QStringLiteral("NFan"),
                                            QStringLiteral("select up.cod, up.nfan from ups up order by up.nfan"), false);
    // An empty key means nothing was chosen, and the field keeps its text.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtUnidade, chave);
}

void TfrmSel_BPAProcedimentos::spbtnCBOClick()
{
    if (!chkCBO->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QStringLiteral("E"), 320);
    // The search offers only the CBO rows marked importado_sia = 'S'. A code typed by hand is not
    // held to that mark.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select c.codigo, c.descricao from cbo c where c.importado_sia = 'S' order by c.descricao"), false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtCBO, chave);
}

void TfrmSel_BPAProcedimentos::spbtnProcedimentoClick()
{
    if (!chkProcedimento->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("E"), 600);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                            QStringLiteral("select p.codigo, p.nome from procednovo p order by p.nome"), false);
    // The result may land in a field that already holds codes; MontaSQL reads the whole text as a
    // list.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProcedimento, chave);
}

void TfrmSel_BPAProcedimentos::spbtnProfissionalClick()
{
    if (!chkProfissional->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Servidores"), QStringLiteral("E"), 300);
    // Only staff with at least one row in funcesp are offered. The exists test keeps a person with
    // several such rows from being listed several times.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("Servidores"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.cod, f.nome from funcionarios f "
                       "where exists (select 1 from funcesp fe where fe.codfunc = f.cod) order by f.nome"),
        false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProfissional, chave);
}
