/*
 * Lists a professional's booked consultations for a period, takes a payment date typed on a line,
 * and saves or prints the result. Leaving or searching a code field fills the name beside it, and
 * the later steps test those names, not the codes, for a valid choice. One query feeds both the
 * grid and the report. Typing in a paid cell sets the line's value from ValorConsulta and raises
 * Alterado, which listing again, closing and printing check to offer a save. While code writes to
 * the grid, m_preenchendo mutes the cell handler.
 */
#include "UConfConsMed.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportEngine.h"
#include "UAgendaTela.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConfConsMed);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// An invalid date, such as a null DTPG, becomes an empty text, so an unpaid line shows a blank
// cell.
QString dia(const QDate& d) { return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString(); }

// "#####0.00": the line's value, empty when not above 0.
QString valorLinha(double v) { return v > 0 ? QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) : QString(); }

// "###,###.00": thousands and two decimals.
QString valorMilhar(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Reads back what valorLinha and valorMilhar write: dots go first as thousands marks, then the
// comma becomes the decimal point. "1.234,56" turns into "1234,56", then "1234.56". An empty text
// gives 0.
double numero(const QString& texto)
{
    return QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A date typed in full: ten characters that make a date.
QDate dataCompleta(const QString& texto)
{
    // QLineEdit leaves the mask's blanks out of its text, so a half-typed "1_/02/2024" arrives as
    // nine characters and is refused here. "31/02/2024" has ten but fails in fromString, so both
    // end as an invalid date.
    if (texto.trimmed().size() != 10) return QDate();
    return QDate::fromString(texto.trimmed(), S("dd/MM/yyyy"));
}

// The "Pago" cells are typed through the date mask.
class TMascaraPago : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* e = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        // The part after the semicolon makes "_" the blank shown for digits not yet typed; the
        // slashes are fixed by the mask.
        if (e) e->setInputMask(S("99/99/9999;_"));
        return e;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        // An untouched mask leaves the cell empty.
        const QString t = e ? e->text() : QString();
        // The untouched mask reads "//", which would otherwise stay in the cell as text. A partly
        // typed date is stored as it stands, and dataCompleta later treats it as no date.
        model->setData(index, QString(t).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : t);
    }
};

} // namespace

// ---------------------------------------------------------------- layout

TqrConsPagasSMAS::TqrConsPagasSMAS(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("qrConsPagasSMAS"));
    qrlTituloRel->Text = S("Visualização de Impressão");
    qrlTituloRel->Visible = false;
    qrsData->Text = S("DATA: [DATE]");
    expPagina->Text = S("PÁGINA: [PAGE]");
    // The title block and the column titles open the list once (one group
    // over every line), under the page header.
    TReportGroup& bloco = qrpPrincipal.AddGroup(TReportCalc([](const TReportRow&) { return QVariant(1); }));
    TReportBand& t = bloco.Header(47);
    t.AddLabel(0, 1, 190, 6, S("CONSULTAS PAGAS PELA SMAS")).center().bold().size(11);
    // The labels kept in members start empty because their text depends on the selection;
    // btnRelatorioClick fills them before the preview.
    qrlEspecialidade = &t.AddLabel(0, 8, 190, 5, QString()).center().bold();
    t.AddRect(0, 15, 190, 24);
    qrlMedico = &t.AddLabel(3, 16, 120, 5, QString()).bold();
    qrlCpf = &t.AddLabel(125, 16, 60, 5, QString());
    qrlFone = &t.AddLabel(3, 22, 120, 5, QString());
    qrlValor = &t.AddLabel(3, 28, 120, 5, QString());
    qrlPeriodo = &t.AddLabel(3, 34, 150, 5, QString());
    // The column titles are part of the group header above, at 41 of its 47 units of height, so
    // the usual column band is closed up to avoid an empty strip.
    ColumnHeaderBand1->Height = 0;
    t.AddLabel(0, 41, 28, 4.5, S("Data Requisição")).bold();
    t.AddLabel(30, 41, 100, 4.5, S("Nome do Paciente")).bold();
    t.AddLabel(132, 41, 25, 4.5, S("Data Consulta")).bold();
    t.AddLabel(158, 41, 14, 4.5, S("Valor")).right().bold();
    t.AddLabel(174, 41, 16, 4.5, S("Pago")).bold();
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0.5, 28, 4, S("DATAREQ")).format(TReportFormat::Date());
    // Cut to 70 characters to keep a long name inside its column, which ends at 130, just before
    // the consultation date at 132.
    DetailBand1->AddCalc(30, 0.5, 100, 4, [](const TReportRow& r) { return r.value(S("NOME_PACIENTES")).toString().left(70); });
    DetailBand1->AddField(132, 0.5, 25, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(158, 0.5, 14, 4, S("VALOR")).format(TReportFormat::Mask(S("###.00"))).right();
    DetailBand1->AddField(174, 0.5, 16, 4, S("DTPG")).format(TReportFormat::Date());
    SummaryBand1->Height = 12;
    SummaryBand1->Font.Bold = true;
    SummaryBand1->AddHLine(0.5);
    QRExprTotal->X = 0;
    QRExprTotal->Y = 2;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(S("Total de pacientes: "));
    qrlValorTotal = &SummaryBand1->AddLabel(100, 2, 90, 5, QString()).right();
}

// ---------------------------------------------------------------- window

TfrmConfConsMed::TfrmConfConsMed(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmConfConsMed"));
    setWindowTitle(S("Pagamento de Consultas"));
    montaTela();
}

TfrmConfConsMed::~TfrmConfConsMed()
{
    // The edits are child widgets and outlive this destructor's body. Taking the filter off first
    // keeps events from their teardown away from a window that is already half destroyed.
    for (QLineEdit* e : {edtUnidade, edtMedico, edtEspec}) e->removeEventFilter(this);
}

void TfrmConfConsMed::montaTela()
{
    auto edit = [this](const char* nome, int largura, bool leitura = false) {
        return AgendaTela::Edit(this, nome, largura, leitura);
    };
    auto ferramenta = [this](const char* nome) { return AgendaTela::Ferramenta(this, nome); };
    edtUnidade = edit("edtUnidade", 70);
    edtUnidade->setReadOnly(true);
    edtNomeUnidade = edit("edtNomeUnidade", 0, true);
    spbtnPesqUnid = ferramenta("spbtnPesqUnid");
    spbtnPesqUnid->setAccessibleName(S("Pesquisar unidade"));
    edtMedico = edit("edtMedico", 70);
    edtMedico->setToolTip(S("Apenas Servidores com Vinculo Autonomo"));
    edtNomeMedico = edit("edtNomeMedico", 0, true);
    spbtnPesqMedico = ferramenta("spbtnPesqMedico");
    spbtnPesqMedico->setAccessibleName(S("Pesquisar médico"));
    edtEspec = edit("edtEspec", 70);
    edtNomeEspec = edit("edtNomeEspec", 0, true);
    spbtnPesqTipo = ferramenta("spbtnPesqTipo");
    spbtnPesqTipo->setAccessibleName(S("Pesquisar especialidade"));
    // The unit field is left out because it is read-only: its code comes from FormShow or from the
    // search window.
    for (QLineEdit* e : {edtMedico, edtEspec}) TFuncaoGeral::SomenteNumeros(e, true);
    for (QLineEdit* e : {edtUnidade, edtMedico, edtEspec}) e->installEventFilter(this);
    gbPeriodo = new QGroupBox(S("  Período  "), this);
    gbPeriodo->setObjectName(S("gbPeriodo"));
    mk_data_inicial = componente<QLineEdit>(gbPeriodo, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(gbPeriodo, "mk_data_final");
    auto* lp = new QGridLayout(gbPeriodo);
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        e->setInputMask(S("99/99/9999;_"));
        e->setMaximumWidth(90);
    }
    lp->addWidget(rotulo(S("Data Inicial:"), mk_data_inicial, gbPeriodo), 0, 0);
    lp->addWidget(mk_data_inicial, 0, 1);
    lp->addWidget(rotulo(S("Data Final:"), mk_data_final, gbPeriodo), 1, 0);
    lp->addWidget(mk_data_final, 1, 1);
    rgPesquisa = new QGroupBox(S("  Pesquisar por Data  "), this);
    rgPesquisa->setObjectName(S("rgPesquisa"));
    rbRequisicao = botao<QRadioButton>(rgPesquisa, "rbRequisicao", S("Requisição"));
    rbConsulta = botao<QRadioButton>(rgPesquisa, "rbConsulta", S("Consulta"));
    rbRequisicao->setChecked(true);
    auto* lr = new QVBoxLayout(rgPesquisa);
    lr->addWidget(rbRequisicao);
    lr->addWidget(rbConsulta);

    grdConfirma = componente<QTableWidget>(this, "grdConfirma");
    grdConfirma->setAccessibleName(S("Consultas"));
    grdConfirma->setColumnCount(6);
    grdConfirma->setHorizontalHeaderLabels({S("Requisição"), S("Paciente"), S("Consulta"), S("Valor"), S("Pago"), S("Codigo")});
    // Widths follow the order of the Coluna enum, as do the header titles above; a new column has
    // to be added in all three places and in the count of 6.
    const int larguras[] = {64, 180, 64, 60, 64, 0};
    for (int c = 0; c < 6; ++c) grdConfirma->setColumnWidth(c, larguras[c]);
    // The hidden column carries AGENDA_CONSULTA.CODIGO, the key btnGravarClick uses to find the
    // row to update.
    grdConfirma->setColumnHidden(colCodigo, true);
    // The window opens wide enough for the columns beside a vertical scroll
    // bar, and tall enough for a page of lines.
    int largura = 0;
    for (int c = 0; c < 6; ++c)
        if (!grdConfirma->isColumnHidden(c)) largura += larguras[c];
    const int moldura = 2 * grdConfirma->frameWidth();
    // The visible columns add up to 64 + 180 + 64 + 60 + 64 = 432 pixels; the scroll bar, both
    // frame edges and 2 spare pixels come on top, so no horizontal scrolling is needed at the
    // opening size.
    grdConfirma->setMinimumWidth(largura + grdConfirma->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + moldura + 2);
    grdConfirma->setMinimumHeight(grdConfirma->horizontalHeader()->sizeHint().height()
                                  + 10 * grdConfirma->verticalHeader()->defaultSectionSize() + moldura);
    grdConfirma->verticalHeader()->hide();
    grdConfirma->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers apply to the whole grid; what limits editing on listed lines to the paid
    // column is the item flags set in celula.
    grdConfirma->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a column delegate, so the grid is given as its parent to
    // have it deleted together with the grid.
    grdConfirma->setItemDelegateForColumn(colPago, new TMascaraPago(grdConfirma));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(S("lblTotal"));

    btnConsulta = botao<QPushButton>(this, "btnConsulta", S("Consultar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar"));
    btnRelatorio = botao<QPushButton>(this, "btnRelatorio", S("Relatório"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(S("Unidade:"), edtUnidade, this), 0, 0);
    g->addWidget(edtUnidade, 0, 1);
    g->addWidget(spbtnPesqUnid, 0, 2);
    g->addWidget(edtNomeUnidade, 0, 3);
    g->addWidget(rotulo(S("Médico:"), edtMedico, this), 1, 0);
    g->addWidget(edtMedico, 1, 1);
    g->addWidget(spbtnPesqMedico, 1, 2);
    g->addWidget(edtNomeMedico, 1, 3);
    g->addWidget(rotulo(S("Especialid:"), edtEspec, this), 2, 0);
    g->addWidget(edtEspec, 2, 1);
    g->addWidget(spbtnPesqTipo, 2, 2);
    g->addWidget(edtNomeEspec, 2, 3);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(gbPeriodo);
    filtros->addWidget(rgPesquisa);
    filtros->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(filtros);
    v->addWidget(grdConfirma, 1);
    v->addWidget(lblTotal, 0, Qt::AlignRight);
    v->addLayout(linhaDeBotoes({btnConsulta, btnGravar, btnRelatorio, btnFechar}));
    setTabOrder(edtMedico, edtEspec);
    setTabOrder(edtEspec, mk_data_inicial);
    setTabOrder(mk_data_inicial, mk_data_final);
    setTabOrder(mk_data_final, rbRequisicao);
    setTabOrder(rbRequisicao, grdConfirma);

    connect(spbtnPesqUnid, &QToolButton::clicked, this, &TfrmConfConsMed::spbtnPesqUnidClick);
    connect(spbtnPesqMedico, &QToolButton::clicked, this, &TfrmConfConsMed::spbtnPesqMedicoClick);
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmConfConsMed::spbtnPesqTipoClick);
    // itemChanged fires for changes made by code as well as by the user. Without the flag, filling
    // the grid would run the payment rule on each listed line and overwrite the stored values.
    connect(grdConfirma, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_preenchendo && it->column() == colPago) grdConfirmaSetEditText(it->row());
    });
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmConfConsMed::btnConsultaClick);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmConfConsMed::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Callers take a negative result to mean that the field holds no usable code.
qint64 TfrmConfConsMed::codigo(const QLineEdit* e) const { return AgendaTela::Codigo(e); }

void TfrmConfConsMed::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
    Alterado = false;
    // Must be settled before any listing, because celula reads SomenteLeitura when it decides
    // whether a paid cell can be edited.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(S("TfrmConfConsMed"), QString(), S("1"));
    btnGravar->setVisible(!SomenteLeitura);
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    // Called by hand because setting the text moves no focus, and eventFilter has no branch for
    // the unit field.
    edtUnidadeExit();
    // Leaves one blank line, the same look an empty listing has.
    grdConfirma->setRowCount(1);
    atualizaTotal();
    edtMedico->setFocus(Qt::OtherFocusReason);
}

void TfrmConfConsMed::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F2 && Shift == Qt::NoModifier) {
        QWidget* f = focusWidget();
        if (f == edtUnidade || f == edtMedico || f == edtEspec) {
            // Zeroing the key marks F2 as used, and the return keeps the base class from handling
            // it a second time.
            Key = 0;
            if (f == edtUnidade) spbtnPesqUnidClick();
            else if (f == edtMedico) spbtnPesqMedicoClick();
            else spbtnPesqTipoClick();
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

bool TfrmConfConsMed::eventFilter(QObject* watched, QEvent* event)
{
    // Typed codes are resolved when focus really leaves the field. The event is still handed to
    // the base class afterwards, so the edit gets its normal focus handling.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtMedico) edtMedicoExit();
        else if (watched == edtEspec) edtEspecExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmConfConsMed::FormClose(QObject* Sender, TCloseAction& Action)
{
    // The base class goes first because it may set Action itself; the refusal below has to be the
    // last word. Answering No lets the window close, since ofereceGravar then returns true.
    TfrmCustomBase::FormClose(Sender, Action);
    // A save asked for and refused keeps the window, and the changes, open.
    if (!ofereceGravar(true)) Action = caNone;
}

// ---------------------------------------------------------------- choosing

void TfrmConfConsMed::edtUnidadeExit()
{
    // Cleared before the lookup so that an unusable code cannot keep the previous unit's name,
    // which later steps would accept as a valid unit.
    edtNomeUnidade->clear();
    if (codigo(edtUnidade) < 0) return;
    edtNomeUnidade->setText(Conexao()->selectValue(S("select NFAN from UPS where COD = ?"), {codigo(edtUnidade)}).toString());
}

void TfrmConfConsMed::spbtnPesqUnidClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), S("Nome da UPS"), QString(), 300);
    const QString c = p.Pesquisa(S("Unidades"), S("Cod"), S("Nome"), S("Select Cod, nfan as Nome from ups order by nfan"), false)
                          .trimmed();
    // An empty answer means nothing was chosen; the field and its name stay as they were.
    if (c.isEmpty()) return;
    edtUnidade->setText(c);
    // The exit handler is called directly, as setText causes no focus-out; the other two searches
    // do the same.
    edtUnidadeExit();
    edtMedico->setFocus(Qt::OtherFocusReason);
}

void TfrmConfConsMed::edtMedicoExit()
{
    // 1.
    edtNomeMedico->clear();
    if (edtMedico->text().trimmed().isEmpty()) return;
    // The unit has to be known first because the link to the professional is looked up for that
    // unit.
    if (edtNomeUnidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencha primeiro a unidade"));
        return;
    }
    // 2. Only a professional with an autonomous link to the unit.
    const auto r = Conexao()->select(S("select F.NOME, F.ATIVO from FUNCIONARIOS F where F.COD = ? and exists (select 1 "
                                       "from FUNCESP E where E.CODFUNC = F.COD and E.VINC = 'A' and E.UNID = ?)"),
                                     {codigo(edtMedico), codigo(edtUnidade)});
    // Without such a link the name stays empty, and btnConsultaClick then stops with "Médico
    // inválido".
    if (r.isEmpty()) return;
    edtNomeMedico->setText(r[0][0].toString());
    // 3. A single autonomous activity is his speciality.
    const auto atividades = Conexao()->select(S("select E.CODESP, A.NOME, E.VALOR from FUNCESP E "
                                                "left join ATIVIDADESP A on A.COD = E.CODESP "
                                                "where E.CODFUNC = ? and E.VINC = 'A' and E.UNID = ?"),
                                              {codigo(edtMedico), codigo(edtUnidade)});
    // With two or more activities the choice is left to the user and the speciality field is not
    // touched. With exactly one, its code and value are taken here, while its name is filled by
    // edtEspecExit when the speciality field is left.
    if (atividades.size() == 1) {
        edtEspec->setText(atividades[0][0].toString());
        ValorConsulta = atividades[0][2].toDouble();
    }
    if (r[0][1].toString().trimmed() == QLatin1String("N"))
        TFuncaoGeral::Mensagem(S("Servidor inativo, impossivel fazer a confirmação"), edtMedico);
}

void TfrmConfConsMed::spbtnPesqMedicoClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), S("Nome do Médico"), QString(), 300);
    p.Parametros = {codigo(edtUnidade)};
    // The query applies the same link rule as edtMedicoExit, so a professional picked here is also
    // found there. The distinct is needed because one person may have several activities at the
    // unit and would be listed once for each.
    const QString c = p.Pesquisa(S("Médico"), S("Cod"), S("Nome"),
                                 S("select distinct F.COD as Cod, F.NOME as Nome from FUNCIONARIOS F join FUNCESP E on "
                                   "E.CODFUNC = F.COD where E.VINC = 'A' and E.UNID = ? order by F.NOME"),
                                 false)
                          .trimmed();
    if (c.isEmpty()) return;
    edtMedico->setText(c);
    edtMedicoExit();
    edtEspec->setFocus(Qt::OtherFocusReason);
}

void TfrmConfConsMed::edtEspecExit()
{
    // 1.
    ValorConsulta = 0;
    edtNomeEspec->clear();
    // An empty name stands for a failed earlier step, so the unit and the professional must both
    // have been resolved before the speciality is looked up.
    if (edtNomeUnidade->text().isEmpty() || edtNomeMedico->text().isEmpty() || codigo(edtEspec) < 0) return;
    // 2. His activity of that speciality, the one at the chosen unit first.
    const auto r = Conexao()->select(S("select first 1 A.NOME, E.VALOR from FUNCESP E join ATIVIDADESP A on A.COD = E.CODESP "
                                       "where E.CODFUNC = ? and E.CODESP = ? "
                                       "order by case when E.UNID = ? then 0 else 1 end"),
                                     {codigo(edtMedico), codigo(edtEspec), codigo(edtUnidade)});
    if (r.isEmpty()) return;
    edtNomeEspec->setText(r[0][0].toString());
    ValorConsulta = r[0][1].toDouble();
}

void TfrmConfConsMed::spbtnPesqTipoClick()
{
    // The activities offered are those of the typed professional, so a code is needed to bind to
    // the query.
    if (edtMedico->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencha primeiro o funcionario"));
        return;
    }
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), S("Nome da Atividade"), QString(), 300);
    // No unit is bound: the list covers the professional's activities at all units, which matches
    // what edtEspecExit accepts.
    p.Parametros = {codigo(edtMedico)};
    const QString c = p.Pesquisa(S("Atividade Profissional"), S("Cod"), S("Nome"),
                                 S("select distinct A.COD as Cod, A.NOME as Nome from FUNCESP E join ATIVIDADESP A on "
                                   "A.COD = E.CODESP where E.CODFUNC = ? order by A.NOME"),
                                 false)
                          .trimmed();
    if (c.isEmpty()) return;
    edtEspec->setText(c);
    edtEspecExit();
    mk_data_inicial->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- listing

bool TfrmConfConsMed::selecaoValida() const
{
    // Tests the resolved names, because a code may be typed and still match nothing. Both dates
    // must be real ones, as sqlSelecao binds them.
    return !edtNomeUnidade->text().isEmpty() && !edtNomeMedico->text().isEmpty() && !edtNomeEspec->text().isEmpty()
           && RelComum::Data(mk_data_inicial).isValid() && RelComum::Data(mk_data_final).isValid();
}

// The bookings of the chosen professional's schedules of that speciality at
// the unit, by request or consultation day.
QString TfrmConfConsMed::sqlSelecao(QVariantList& params) const
{
    // A column name cannot be bound as a parameter, so it is joined into the text, picked from two
    // fixed names; the user's input goes in as bound values.
    const QString campo = rbConsulta->isChecked() ? S("A.DATA") : S("A.DATAREQ");
    // The order must follow the question marks in the statement: unit, professional, speciality,
    // first day, last day. Both days are included by the between.
    params = {codigo(edtUnidade), codigo(edtMedico), codigo(edtEspec), RelComum::Data(mk_data_inicial),
              RelComum::Data(mk_data_final)};
    // btnConsultaClick reads these columns by position, 0 to 5, and the report reads them by name,
    // so neither order nor names can change alone. The left join keeps bookings whose patient
    // record is not found. CODIGO closes the sort to give bookings of the same day a fixed order.
    return S("select A.DATAREQ, P.NOME_PACIENTES, A.DATA, A.VALOR, A.DTPG, A.CODIGO from AGENDA_CONSULTA A "
             "join GRADE_HORARIO G on G.COD = A.COMP left join PACIENTES P on P.CODI_PACIENTES = A.PAC "
             "where G.UNID = ? and G.MED = ? and G.ESP = ? and ")
           + campo + S(" between ? and ? order by ") + campo + S(", A.CODIGO");
}

void TfrmConfConsMed::celula(int linha, int coluna, const QString& texto)
{
    auto* it = new QTableWidgetItem(texto);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (coluna == colPago && !SomenteLeitura) f |= Qt::ItemIsEditable;
    it->setFlags(f);
    it->setTextAlignment(Qt::AlignVCenter | (coluna == colValor ? Qt::AlignRight : Qt::AlignLeft));
    // The grid takes ownership of the new item and deletes the one it replaces.
    grdConfirma->setItem(linha, coluna, it);
}

void TfrmConfConsMed::btnConsultaClick()
{
    // 1.
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    const struct {
        QLineEdit* nome;
        const char* texto;
    } nomes[] = {{edtNomeUnidade, "Unidade inválida"}, {edtNomeMedico, "Médico inválido"}, {edtNomeEspec, "Especialidade inválida"}};
    // The first empty name decides the message. Unit, professional, speciality is also the order
    // in which they depend on each other, so the user is sent to the earliest gap.
    for (const auto& n : nomes)
        if (n.nome->text().isEmpty()) {
            TFuncaoGeral::Mensagem(S(n.texto));
            return;
        }
    // 2.
    if (!ofereceGravar(true)) return;
    // 3. and 4.
    QVariantList params;
    // Reached only after pending changes were saved or given up, because the refill below discards
    // what is typed in the grid.
    const QString sql = sqlSelecao(params);
    const auto linhas = Conexao()->select(sql, params);
    m_preenchendo = true;
    // Going through 0 drops the old items, so none survive into the new listing. No bookings still
    // gives one blank line without items; 12 bookings give 12 lines.
    grdConfirma->setRowCount(0);
    grdConfirma->setRowCount(qMax(1, int(linhas.size())));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& l = linhas[r];
        celula(r, colRequisicao, dia(l[0].toDate()));
        celula(r, colPaciente, l[1].toString());
        celula(r, colConsulta, dia(l[2].toDate()));
        // A null value is shown blank, and so is a 0, through valorLinha; 50 appears as "50,00".
        celula(r, colValor, l[3].isNull() ? QString() : valorLinha(l[3].toDouble()));
        celula(r, colPago, dia(l[4].toDate()));
        celula(r, colCodigo, l[5].toString());
    }
    m_preenchendo = false;
    // The grid now equals the database, so nothing is pending.
    Alterado = false;
    atualizaTotal();
}

void TfrmConfConsMed::grdConfirmaSetEditText(int linha)
{
    QTableWidgetItem* pago = grdConfirma->item(linha, colPago);
    // The blank placeholder line has no code item. Qt can still create a paid item there when the
    // user types in it, and such a line belongs to no booking, so it must not raise Alterado.
    if (!pago || !grdConfirma->item(linha, colCodigo)) return;
    // 1.
    m_preenchendo = true;
    const QDate d = dataCompleta(pago->text());
    // The value follows the date: with ValorConsulta at 50, a full "10/03/2024" writes "50,00",
    // while a cleared or partial date empties the cell. The typed date itself is not altered.
    grdConfirma->item(linha, colValor)->setText(d.isValid() ? valorLinha(ValorConsulta) : QString());
    m_preenchendo = false;
    // 2. and 3.
    atualizaTotal();
    // Raised for a cleared date too, since removing a payment also has to be saved.
    Alterado = true;
}

QString TfrmConfConsMed::ValorTotal() const
{
    double total = 0;
    // Adds the texts shown in the grid, so unsaved edits count and blank or missing cells are
    // passed over. "50,00" and "1200,50" give "1.250,50".
    for (int r = 0; r < grdConfirma->rowCount(); ++r)
        if (const QTableWidgetItem* v = grdConfirma->item(r, colValor); v && !v->text().isEmpty()) total += numero(v->text());
    return valorMilhar(total);
}

void TfrmConfConsMed::atualizaTotal() { lblTotal->setText(S("Valor Total: ") + ValorTotal()); }

// ---------------------------------------------------------------- saving

bool TfrmConfConsMed::btnGravarClick()
{
    // 1.
    if (!Alterado || SomenteLeitura) return true;
    if (!selecaoValida()) {
        TFuncaoGeral::Mensagem(S("Primeiro faça uma consulta"));
        return false;
    }
    // 2. Every line in one transaction: all or none.
    std::unique_ptr<DbTransaction> tr;
    try {
        tr = Conexao()->startTransaction();
        for (int r = 0; r < grdConfirma->rowCount(); ++r) {
            const QTableWidgetItem* cod = grdConfirma->item(r, colCodigo);
            // Passes over the blank placeholder line. A line with a code was filled by celula in
            // all six columns, which is why the cells below are read without a null check.
            if (!cod || cod->text().isEmpty()) continue;
            const QDate d = dataCompleta(grdConfirma->item(r, colPago)->text());
            const QString valor = grdConfirma->item(r, colValor)->text();
            // Date and value are stored as a pair. If either is lacking, the other branch sets
            // both to null, which is also how a payment is undone. All listed lines are written,
            // changed or not.
            if (d.isValid() && !valor.isEmpty())
                tr->execute(S("update AGENDA_CONSULTA set DTPG = ?, VALOR = ? where CODIGO = ?"),
                            {d, numero(valor), cod->text().toLongLong()});
            else
                tr->execute(S("update AGENDA_CONSULTA set DTPG = null, VALOR = null where CODIGO = ?"),
                            {cod->text().toLongLong()});
        }
        // Runs before the commit, so a DbError thrown by the hook undoes the lines just written.
        if (AntesDeConfirmar) AntesDeConfirmar(*tr);
        tr->commit();
    } catch (const DbError& e) {
        // tr is still null when starting the transaction was what failed.
        if (tr && tr->isActive()) tr->rollback();
        TFuncaoGeral::Mensagem(S("Não foi possível gravar os pagamentos; nenhum foi gravado e as alterações continuam "
                                 "na tela.\r\r")
                               + e.message());
        // Alterado stays true on this path, so the next listing or close offers the save again.
        return false;
    }
    // 3.
    Alterado = false;
    return true;
}

bool TfrmConfConsMed::ofereceGravar(bool descartaNo)
{
    if (!Alterado) return true;
    // Paid cells are not editable in this mode, so there is nothing worth asking about.
    if (SomenteLeitura) {
        Alterado = false;
        return true;
    }
    // The outcome of the save becomes the answer: a failed one returns false, and the caller stays
    // where it is.
    if (Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Salvar alterações ?"), mbYes | mbNo, mbYes) == mbYes)
        return btnGravarClick();
    // Dropping the flag keeps the same question from coming back. The cells keep their text; the
    // caller is about to refill the grid or close.
    if (descartaNo) Alterado = false;
    return true;
}

// ---------------------------------------------------------------- report

void TfrmConfConsMed::btnRelatorioClick()
{
    // 1.
    if (!selecaoValida()) {
        TFuncaoGeral::Mensagem(S("Faça uma consulta antes de imprimir"));
        return;
    }
    // 2.
    if (Alterado && !SomenteLeitura
        && Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Salvar alterações ?"), mbYes | mbNo, mbYes) == mbYes)
        btnGravarClick();
    try {
        // 3.
        TqrConsPagasSMAS rel;
        QVariantList params;
        rel.cdsPrincipal->Close();
        // sqlSelecao fills params while building the text, so it has to run before SetParams, and
        // both before Open.
        rel.cdsPrincipal->CommandText = sqlSelecao(params);
        rel.cdsPrincipal->SetParams(params);
        rel.cdsPrincipal->Open();
        // 4.
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(S("Sem dados para emitir!"));
            return;
        }
        const auto m = Conexao()->select(S("select NOME, CPF, FONE from FUNCIONARIOS where COD = ?"), {codigo(edtMedico)});
        // Three empty texts stand in when the professional's record is not found, so f[0] to f[2]
        // below can be read in either case.
        const QVariantList f = m.isEmpty() ? QVariantList{QString(), QString(), QString()} : m[0];
        rel.qrlEspecialidade->Text = edtNomeEspec->text();
        rel.qrlMedico->Text = S("Dr.(a) ") + f[0].toString();
        rel.qrlCpf->Text = S("Cpf: ") + f[1].toString();
        rel.qrlFone->Text = S("Fone: ") + f[2].toString();
        rel.qrlValor->Text = S("Valor: ") + valorMilhar(ValorConsulta);
        rel.qrlPeriodo->Text = S("Periodo: ") + mk_data_inicial->text() + S(" a ") + mk_data_final->text();
        // The label's text already carries its "Valor Total: " caption, so none is added here.
        rel.qrlValorTotal->Text = lblTotal->text();
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const DbError& e) {
        // 5.
        TFuncaoGeral::Mensagem(e.message());
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
    }
}
