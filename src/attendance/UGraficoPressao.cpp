/*
 * Charts one patient's blood pressure readings as paged bars, newest first, beside a grid of the
 * same readings, and prints the page on view. A patient code goes through btnGraficoClick, which
 * reopens cdsGrafico; MontaGraficoPressao then flattens the rows into Barras, and desenhaPagina
 * draws the slice that Pagina and PontosPorPagina select. Barras holds the systolic value of a
 * reading at an even index and its diastolic at the next odd one, and the drawing relies on that
 * parity. Changing a colour, the page size or the remarks rebuilds from the open dataset, without
 * a new query, and returns to page 1; changing the style redraws the current page.
 */
#include "UGraficoPressao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UGraficoTriagem.h"
#include "ULayout.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

REGISTRA_CLASSE(TfrmGraficoPressao);

using namespace GraficoSinais;

namespace {

// Pairs the caption of a style button with the fill its bars get. Several captions share a fill,
// since the style changes the brush of the bars and not their shape.
struct TEstilo {
    const char* Texto;
    TfrmGraficoPressao::TEstiloBarra Estilo;
};
// The position of a row is the id of its radio button, and rgStyleClick indexes the table with
// that id. Row 0 is the style checked at opening, so moving rows changes the default too.
const TEstilo Estilos[] = {
    {"Retangulo", TfrmGraficoPressao::ebPlana},
    {"Pirâmide", TfrmGraficoPressao::ebGradienteVertical},
    {"Inv. Piram.", TfrmGraficoPressao::ebGradienteVertical},
    {"Cilindro", TfrmGraficoPressao::ebGradienteHorizontal},
    {"Elipse", TfrmGraficoPressao::ebGradienteHorizontal},
    {"Seta", TfrmGraficoPressao::ebPlana},
    {"Ret. Grad.", TfrmGraficoPressao::ebGradienteVertical},
    {"Cone", TfrmGraficoPressao::ebGradienteHorizontal},
    {"Bevel", TfrmGraficoPressao::ebPlana},
    {"Cube", TfrmGraficoPressao::ebPlana},
    {"Inv. Seta", TfrmGraficoPressao::ebPlana},
    {"Inv. Cubo", TfrmGraficoPressao::ebPlana},
};

// Fills a colour box with names as text and the QColor as item data, which cor() reads back. A
// default missing from the list makes findData return -1, leaving nothing selected, and cor() then
// answers gray.
void preencheCores(QComboBox* c, const QColor& padrao)
{
    const std::pair<const char*, QColor> cores[] = {
        {"Vermelho", QColor(Qt::red)},     {"Verde", QColor(Qt::green)},      {"Azul", QColor(Qt::blue)},
        {"Amarelo", QColor(Qt::yellow)},   {"Laranja", QColor(255, 128, 0)},  {"Roxo", QColor(128, 0, 128)},
        {"Cinza", QColor(Qt::gray)},       {"Preto", QColor(Qt::black)},
    };
    for (const auto& [nome, cor] : cores) c->addItem(QString::fromUtf8(nome), cor);
    c->setCurrentIndex(c->findData(padrao));
}

// Builds the fill of a bar: a plain colour, a gradient across its width, dark at both edges and
// light in the middle, which looks round, or one down its height, light at the top and dark at the
// bottom.
QBrush pincel(const QColor& cor, TfrmGraficoPressao::TEstiloBarra estilo)
{
    if (estilo == TfrmGraficoPressao::ebPlana) return QBrush(cor);
    QLinearGradient g(0, 0, estilo == TfrmGraficoPressao::ebGradienteHorizontal ? 1 : 0,
                      estilo == TfrmGraficoPressao::ebGradienteVertical ? 1 : 0);
    // With the bounding box as the unit, the 0 to 1 coordinates stretch to each bar whatever its
    // size; in the default mode the gradient would span a single pixel.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    if (estilo == TfrmGraficoPressao::ebGradienteHorizontal) {
        g.setColorAt(0, cor.darker(160));
        g.setColorAt(0.5, cor.lighter(150));
        g.setColorAt(1, cor.darker(160));
    } else {
        g.setColorAt(0, cor.lighter(170));
        g.setColorAt(1, cor.darker(150));
    }
    return QBrush(g);
}

} // namespace

TfrmGraficoPressao::TfrmGraficoPressao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmGraficoPressao"));
    setWindowTitle(QStringLiteral("Gráfico da Pressão Arterial"));
    cdsGrafico = new TClientDataSet(this, QStringLiteral("cdsGrafico"));
    cdsGrafico->setObjectName(QStringLiteral("cdsGrafico"));
    cdsGrafico->SetConnection(Conexao());
    // The parameters are filled at the moment of opening, so each Open reads the patient code as
    // it stands in the field then.
    cdsGrafico->BeforeOpen = [this](TClientDataSet&) { cdsGraficoBeforeOpen(); };
    // Comes after the dataset is created, because the grid's model is built over cdsGrafico.
    montaTela();
}

TfrmGraficoPressao::~TfrmGraficoPressao() = default;

void TfrmGraficoPressao::montaTela()
{
    CriaPacientePeriodo(this, edtCodPac, spbtnPesqPac, edtNomePac, edtNascimento, edtIdade, edtDtInic, edtDiaInic,
                        spbtnPesqInic, edtDtTerm, edtDiaTerm, spbtnPesqTerm);
    edtQtdporPag = componente<QSpinBox>(this, "edtQtdporPag");
    edtQtdporPag->setRange(2, 10);
    // Counts bars, not readings: 6 shows three readings a page. It is set before valueChanged is
    // connected below, so the handler does not run while the chart is still unbuilt.
    edtQtdporPag->setValue(6);
    rgStyle = new QGroupBox(QStringLiteral("  Style  "), this);
    rgStyle->setObjectName(QStringLiteral("rgStyle"));
    grpStyle = new QButtonGroup(rgStyle);
    {
        auto* g = new QGridLayout(rgStyle);
        int i = 0;
        for (const TEstilo& e : Estilos) {
            auto* r = new QRadioButton(QString::fromUtf8(e.Texto), rgStyle);
            grpStyle->addButton(r, i);
            // Three buttons to a row: id 7 lands on row 2, column 1.
            g->addWidget(r, i / 3, i % 3);
            ++i;
        }
        grpStyle->button(0)->setChecked(true);
    }
    colSistolica = componente<QComboBox>(this, "colSistolica");
    preencheCores(colSistolica, QColor(Qt::red));
    colDiastolica = componente<QComboBox>(this, "colDiastolica");
    preencheCores(colDiastolica, QColor(Qt::green));
    edtObsv = componente<QLineEdit>(this, "edtObsv");
    btnGrafico = botao<QPushButton>(this, "btnGrafico", QStringLiteral("Gráfico"));
    btnPrior = botao<QPushButton>(this, "btnPrior", QStringLiteral("<"));
    btnNext = botao<QPushButton>(this, "btnNext", QStringLiteral(">"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    grdGrafico = componente<QTableView>(this, "grdGrafico");
    grdGrafico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrafico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrafico->verticalHeader()->hide();
    grdGrafico->setMaximumWidth(260);
    dsGrafico = new TDataSetModel(cdsGrafico, grdGrafico);
    dsGrafico->SetColumns({QStringLiteral("DATA"), QStringLiteral("PRESSAO1"), QStringLiteral("PRESSAO2")},
                          {QStringLiteral("Data"), QStringLiteral("Sistólica"), QStringLiteral("Diastólica")});
    grdGrafico->setModel(dsGrafico);

    pnlGrafico = componente<QWidget>(this, "pnlGrafico");
    grafico = new QChart;
    serPressao = new QStackedBarSeries(grafico);
    // The series and both axes must belong to the chart before attachAxis can tie them together,
    // so the addSeries and addAxis calls come first.
    grafico->addSeries(serPressao);
    eixoDatas = new QBarCategoryAxis(grafico);
    // Upright dates: ten of them side by side do not fit lying down.
    eixoDatas->setLabelsAngle(-90);
    eixoValores = new QValueAxis(grafico);
    grafico->addAxis(eixoDatas, Qt::AlignBottom);
    grafico->addAxis(eixoValores, Qt::AlignLeft);
    serPressao->attachAxis(eixoDatas);
    serPressao->attachAxis(eixoValores);
    grafico->legend()->hide();
    QFont fonte = grafico->titleFont();
    fonte.setBold(true);
    grafico->setTitleFont(fonte);
    // The view takes ownership of the chart, which was created without a parent; the series and
    // the axes are children of the chart and go with it.
    chtGrafico = new QChartView(grafico, pnlGrafico);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setRenderHint(QPainter::Antialiasing);
    chtGrafico->setMinimumSize(420, 300);
    lblRodape = componente<QLabel>(pnlGrafico, "lblRodape");
    lblRodape->setAlignment(Qt::AlignCenter);
    {
        auto* v = new QVBoxLayout(pnlGrafico);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(chtGrafico, 1);
        v->addWidget(lblRodape);
    }

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Paciente:"), edtCodPac, this), 0, 0);
    auto* l0 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodPac, spbtnPesqPac, edtNomePac, edtNascimento, edtIdade})
        l0->addWidget(w);
    g->addLayout(l0, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Período:"), edtDtInic, this), 1, 0);
    auto* l1 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtDtInic, edtDiaInic, spbtnPesqInic,
                                                      new QLabel(QStringLiteral("a"), this), edtDtTerm, edtDiaTerm,
                                                      spbtnPesqTerm, rotulo(QStringLiteral("Página Gráfico:"), edtQtdporPag, this),
                                                      edtQtdporPag, rotulo(QStringLiteral("Sistólica.:"), colSistolica, this),
                                                      colSistolica, rotulo(QStringLiteral("Diastólica.:"), colDiastolica, this),
                                                      colDiastolica})
        l1->addWidget(w);
    l1->addStretch();
    g->addLayout(l1, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Observações.:"), edtObsv, this), 2, 0);
    g->addWidget(edtObsv, 2, 1);
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(grdGrafico, 1);
    esquerda->addWidget(rgStyle);
    meio->addLayout(esquerda);
    meio->addWidget(pnlGrafico, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(meio, 1);
    auto* rodape = linhaDeBotoes({btnGrafico, btnPrior, btnNext, btnImprime, btnFechar});
    principal->addLayout(rodape);
    resize(900, 560);

    for (QWidget* w : std::initializer_list<QWidget*>{edtCodPac, edtDtInic, edtDtTerm, edtObsv}) w->installEventFilter(this);
    // Wires a button to a handler and ends an EAbort here: it means a silent cancel, and an
    // exception must not travel out of a slot into Qt's event loop.
    const auto liga = [this](QAbstractButton* b, void (TfrmGraficoPressao::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] {
            try {
                (this->*acao)();
            } catch (const EAbort&) {
            }
        });
    };
    liga(spbtnPesqPac, &TfrmGraficoPressao::spbtnPesqPacClick);
    liga(spbtnPesqInic, &TfrmGraficoPressao::spbtnPesqInicClick);
    liga(spbtnPesqTerm, &TfrmGraficoPressao::spbtnPesqTermClick);
    liga(btnGrafico, &TfrmGraficoPressao::btnGraficoClick);
    liga(btnPrior, &TfrmGraficoPressao::btnPriorClick);
    liga(btnNext, &TfrmGraficoPressao::btnNextClick);
    liga(btnImprime, &TfrmGraficoPressao::btnImprimeClick);
    liga(btnFechar, &TfrmGraficoPressao::btnFecharClick);
    connect(grpStyle, &QButtonGroup::idClicked, this, [this] { rgStyleClick(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex. Both
    // colour boxes share one handler, as the rebuild reads the two colours anyway.
    connect(colSistolica, QOverload<int>::of(&QComboBox::activated), this, [this] { colSistolicaClick(); });
    connect(colDiastolica, QOverload<int>::of(&QComboBox::activated), this, [this] { colSistolicaClick(); });
    connect(edtQtdporPag, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { edtQtdporPagChange(); });
}

// Gives the edit fields their F2 search and their check on leaving. F2 presses the matching search
// button and is consumed; in edtObsv, which has no search, it goes on to the base class. Focus
// changes are handled and still passed on, so the fields keep their own focus behaviour.
bool TfrmGraficoPressao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtCodPac) spbtnPesqPac->click();
        else if (watched == edtDtInic) spbtnPesqInic->click();
        else if (watched == edtDtTerm) spbtnPesqTerm->click();
        else return TfrmCustomBase::eventFilter(watched, event);
        return true;
    }
    if (event->type() == QEvent::FocusOut && !m_saindo) {
        // A message of one exit moves the focus: the field it leaves is not checked again meanwhile.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        try {
            if (watched == edtCodPac) edtCodPacExit();
            else if (watched == edtDtInic) edtDtInicExit();
            else if (watched == edtDtTerm) edtDtTermExit();
            else if (watched == edtObsv) edtObsvExit();
        } catch (const EAbort&) {
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmGraficoPressao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    PeriodoInicial(edtDtInic, edtDiaInic, edtDtTerm, edtDiaTerm);
}

// Runs from the BeforeOpen hook. The descending order decides the order of the bars, with Cod
// settling readings of the same date, and rows lacking either pressure are left out so every row
// yields two bars. Text that is not a number becomes patient 0.
void TfrmGraficoPressao::cdsGraficoBeforeOpen()
{
    // The period fields are shown but do not restrict the readings.
    cdsGrafico->CommandText = QStringLiteral(
        "Select Data, Pressao1, Pressao2 from atendnovo where Pressao1 is not null and Pressao2 is not null "
        "and Pac = ? order by Data desc, Cod desc");
    cdsGrafico->SetParams({edtCodPac->text().trimmed().toLongLong()});
}

// Leaving the field draws the chart at once when CarregaPaciente returns true, without waiting for
// the button.
void TfrmGraficoPressao::edtCodPacExit()
{
    if (CarregaPaciente(edtCodPac, edtNomePac, edtNascimento, edtIdade)) btnGraficoClick();
}

// A search that returns false changes nothing. Otherwise the exit handler is called directly, so
// the chart is loaded before the focus moves to the button.
void TfrmGraficoPressao::spbtnPesqPacClick()
{
    if (!PesquisaPaciente(edtCodPac)) return;
    edtCodPacExit();
    btnGrafico->setFocus(Qt::OtherFocusReason);
}

bool TfrmGraficoPressao::edtDtInicExit() { return SaidaData(edtDtInic, edtDiaInic); }
bool TfrmGraficoPressao::edtDtTermExit() { return SaidaData(edtDtTerm, edtDiaTerm); }

void TfrmGraficoPressao::spbtnPesqInicClick()
{
    if (EscolheData(edtDtInic, edtDiaInic, this)) edtDtTerm->setFocus(Qt::OtherFocusReason);
}

void TfrmGraficoPressao::spbtnPesqTermClick() { EscolheData(edtDtTerm, edtDiaTerm, this); }

void TfrmGraficoPressao::btnGraficoClick()
{
    if (edtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente não informado"));
        return;
    }
    // Closed first so that Open is a fresh read and passes through BeforeOpen with the current
    // patient code.
    cdsGrafico->Close();
    cdsGrafico->Open();
    MontaGraficoPressao();
}

QColor TfrmGraficoPressao::cor(const QComboBox* caixa) const
{
    const QVariant v = caixa->currentData();
    return v.isValid() ? v.value<QColor>() : QColor(Qt::gray);
}

// Rebuilds Barras from the open dataset and goes back to page 1. With the dataset closed the list
// stays empty and an empty chart is drawn.
void TfrmGraficoPressao::MontaGraficoPressao()
{
    Barras.clear();
    TituloGrafico = QStringLiteral("Pressão Arterial - Sistólica e Diastólica ");
    PontosPorPagina = edtQtdporPag->value();
    lblRodape->setText(edtObsv->text());
    // Called while Barras is still empty, so it just updates EstiloBarra; after the loop it would
    // draw a page too early, with Pagina not yet reset.
    rgStyleClick();
    const QColor sistolica = cor(colSistolica), diastolica = cor(colDiastolica);
    if (cdsGrafico->Active()) {
        for (int i = 0; i < cdsGrafico->RecordCount(); ++i) {
            // Columns are read by position, in the order of the SELECT: 0 the date, 1 Pressao1 as
            // systolic, 2 Pressao2 as diastolic. Changing the query's column order changes the
            // bars.
            const QString data = cdsGrafico->RowValue(i, 0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            Barras << TBarra{cdsGrafico->RowValue(i, 1).toDouble(), data, sistolica};
            Barras << TBarra{cdsGrafico->RowValue(i, 2).toDouble(), data, diastolica};
        }
    }
    Pagina = 1;
    desenhaPagina();
}

// Rounds up, so a partly filled last page counts: seven readings make 14 bars, and at 6 a page (14
// + 5) / 6 gives 3. Without bars the answer is 1, which keeps both paging buttons disabled.
int TfrmGraficoPressao::Paginas() const
{
    if (PontosPorPagina <= 0 || Barras.isEmpty()) return 1;
    return int((Barras.size() + PontosPorPagina - 1) / PontosPorPagina);
}

QVector<TfrmGraficoPressao::TBarra> TfrmGraficoPressao::BarrasDaPagina() const
{
    // Pagina counts from 1. The slice is cut at the end of the list: with 14 bars and 6 a page,
    // page 3 starts at index 12 and has 2 bars.
    return Barras.mid(qsizetype(Pagina - 1) * PontosPorPagina, PontosPorPagina);
}

void TfrmGraficoPressao::desenhaPagina()
{
    // The <br> makes the title rich text, so the name is escaped to keep characters such as < or &
    // from being read as markup.
    grafico->setTitle(TituloGrafico + QStringLiteral("<br>") + edtNomePac->text().toHtmlEscaped());
    // Clearing the series deletes its old bar sets, and appending hands over the new ones, so sets
    // are made anew on each draw and never kept.
    serPressao->clear();
    eixoDatas->clear();
    // One category per bar (the systolic and the diastolic of a day share its
    // date; an invisible mark keeps the categories apart), one bar set per colour.
    auto* s = new QBarSet(QStringLiteral("Sistólica"));
    auto* d = new QBarSet(QStringLiteral("Diastólica"));
    const QColor cs = cor(colSistolica), cd = cor(colDiastolica);
    s->setBrush(pincel(cs, EstiloBarra));
    d->setBrush(pincel(cd, EstiloBarra));
    QStringList categorias;
    double maximo = 0;
    const QVector<TBarra> pagina = BarrasDaPagina();
    for (int i = 0; i < pagina.size(); ++i) {
        // Parity is taken from the index in the whole list, not in the page, because an odd page
        // size splits a reading: at 5 a page, page 2 starts at index 5, a diastolic bar.
        const bool sist = ((Pagina - 1) * PontosPorPagina + i) % 2 == 0;
        // Bar i gets i + 1 zero-width spaces, so two bars of 01/02/2024 differ in text but look
        // alike. The axis ignores repeated categories, which would leave fewer categories than
        // bars.
        categorias << pagina[i].Rotulo + QString(i + 1, QChar(0x200B));
        // Each set needs a value for every category, so the other one gets 0; stacked, the zero
        // adds no height and the bar shows in a single colour.
        s->append(sist ? pagina[i].Valor : 0);
        d->append(sist ? 0 : pagina[i].Valor);
        maximo = std::max(maximo, pagina[i].Valor);
    }
    serPressao->append(s);
    serPressao->append(d);
    eixoDatas->append(categorias);
    // Leaves a tenth of headroom: a highest value of 180 gives an axis up to 198. With no positive
    // value the range is 0 to 1, so it does not collapse to nothing.
    eixoValores->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    btnPrior->setEnabled(Pagina > 1);
    btnNext->setEnabled(Pagina < Paginas());
}

// Sets the fill from the checked button and, if there are bars, redraws without leaving the
// current page. No checked button gives id -1, which is raised to 0; the upper limit keeps the
// index inside the table.
void TfrmGraficoPressao::rgStyleClick()
{
    const int i = std::max(grpStyle->checkedId(), 0);
    EstiloBarra = Estilos[std::min(i, int(std::size(Estilos)) - 1)].Estilo;
    if (!Barras.isEmpty()) desenhaPagina();
}

void TfrmGraficoPressao::colSistolicaClick()
{
    if (cdsGrafico->Active()) MontaGraficoPressao();
}

// The remarks are the chart's footer. With readings open the whole chart is rebuilt, back at page
// 1; otherwise just the footer text changes.
void TfrmGraficoPressao::edtObsvExit()
{
    if (cdsGrafico->Active()) MontaGraficoPressao();
    else lblRodape->setText(edtObsv->text());
}

void TfrmGraficoPressao::edtQtdporPagChange()
{
    if (cdsGrafico->Active()) MontaGraficoPressao();
    // Leaves the number selected, so the next digit typed replaces it instead of being added to
    // it.
    edtQtdporPag->selectAll();
}

void TfrmGraficoPressao::btnNextClick()
{
    if (Pagina >= Paginas()) return;
    ++Pagina;
    desenhaPagina();
}

void TfrmGraficoPressao::btnPriorClick()
{
    if (Pagina <= 1) return;
    --Pagina;
    desenhaPagina();
}

void TfrmGraficoPressao::btnImprimeClick()
{
    if (Barras.isEmpty()) return;
    // The panel is captured as shown, with the chart page on view and the remarks below it; other
    // pages have to be brought up and printed one by one.
    const QImage imagem = pnlGrafico->grab().toImage();
    TReport r;
    r.Caption = windowTitle();
    // Set before the content sizes are read, so the picture is measured for the landscape page.
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = r.Page.contentWidth();
    const qreal altura = r.Page.contentHeight() - 1;
    // The page header takes nearly the full content height and holds the picture, scaled to fit
    // without distorting the chart's proportions.
    r.PageHeader(altura).AddPicture(0, 0, largura, altura, imagem).fit(TPictureFit::KeepAspect);
    TReportOutput::Print(r.Render(), this);
}

void TfrmGraficoPressao::btnFecharClick() { fechaJanela(); }
