/*
 * Runs a chart window: loads a query's rows as value and label points, cuts them into pages and
 * draws the current page as bars, pie slices or a line. MontaGrafico fills Pontos, edtPorPagExit
 * sets the page size and goes back to page 1, and desenha rebuilds the series and axes from that
 * state. The handlers for type, colour, page and page size change one piece of state and then end
 * in desenha, directly or through aplicaTipo. Rotation and general zoom act on the live chart
 * instead, and desenha applies their values again because it rebuilds what they act on. Colours
 * are kept per chart type in m_cores, so switching types brings back the colour last chosen for
 * each.
 */
#include "fCustomGraf.h"

#include "ReportEngine.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UEventos.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <stdexcept>

namespace {

// Colours of the points when every point has its own.
const QColor kPaleta[] = {Qt::red,          Qt::green,   Qt::yellow,       Qt::blue,     Qt::white,
                          Qt::gray,         Qt::magenta, QColor(0x80, 0x40, 0), Qt::darkBlue, Qt::darkGreen,
                          Qt::darkMagenta, Qt::darkCyan, Qt::darkRed,   Qt::cyan,     Qt::darkYellow};

// The palette has 15 colours and wraps around: point 14 is dark yellow and point 15 is red again.
QColor corDoPonto(int i) { return kPaleta[i % int(std::size(kPaleta))]; }

// The colours of the colour box.
const std::pair<const char*, QColor> kCores[] = {
    {"Vermelho", Qt::red},     {"Verde", Qt::green},          {"Amarelo", Qt::yellow},   {"Azul", Qt::blue},
    {"Preto", Qt::black},      {"Branco", Qt::white},         {"Cinza", Qt::gray},       {"Fúcsia", Qt::magenta},
    {"Água", Qt::cyan},        {"Marrom", QColor(0x80, 0, 0)}, {"Oliva", QColor(0x80, 0x80, 0)},
    {"Azul-marinho", QColor(0, 0, 0x80)}, {"Roxo", QColor(0x80, 0, 0x80)}, {"Verde-azulado", QColor(0, 0x80, 0x80)},
    {"Prata", QColor(0xC0, 0xC0, 0xC0)}, {"Lima", QColor(0, 0xFF, 0)}};

// The range is set before the value because a scroll bar clamps its value to the current range.
// With the default maximum of 99, a start of 360 would be cut to 99.
QScrollBar* barra(QWidget* parent, const char* nome, int minimo, int maximo, int posicao)
{
    auto* b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(QLatin1String(nome));
    b->setRange(minimo, maximo);
    b->setValue(posicao);
    return b;
}

// An amount typed the program's way ("1.234,56") or plainly ("1234.56").
double valorMonetario(const QString& texto)
{
    QString s = texto.trimmed();
    // A comma marks the program's notation: "1.234,56" loses its dots and becomes "1234.56".
    // Without a comma the text is left alone, so a dot is then the decimal point.
    if (s.contains(QLatin1Char(','))) s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Text that does not convert, empty text included, raises an error rather than being plotted
    // as zero.
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' não é um valor válido.").arg(texto).toStdString());
    return v;
}

// Decides for the whole value column whether the points are read as dates and get a date axis.
bool ehData(DbType t) { return t == DbType::Date || t == DbType::Timestamp; }

} // namespace

// The colours and the dataset are ready before the widgets are built. Nothing is drawn here; the
// first drawing comes from MontaGrafico or FormShow.
TfrmCustomGraf::TfrmCustomGraf(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCustomGraf"));
    setWindowTitle(QStringLiteral("frmCustomGraf"));
    m_cores[tgBarra] = corPadrao(tgBarra);
    m_cores[tgPizza] = corPadrao(tgPizza);
    m_cores[tgLinha] = corPadrao(tgLinha);
    cdsGrafico = new TClientDataSet(this, QStringLiteral("cdsGrafico"));
    montaTela();
}

TfrmCustomGraf::~TfrmCustomGraf() = default;

// These three colours are also entries of the colour box, so aplicaTipo can find and select them.
// Red is the box's first entry, which matches the starting type, bars.
QColor TfrmCustomGraf::corPadrao(TTipoGrafico tipo) const
{
    switch (tipo) {
    case tgBarra: return Qt::red;
    case tgPizza: return Qt::green;
    default: return Qt::yellow;
    }
}

void TfrmCustomGraf::montaTela()
{
    grafico = new QChart;
    grafico->setAnimationOptions(QChart::NoAnimation);
    // The view takes ownership of the chart.
    chtGrafico = new QChartView(grafico, this);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setRenderHint(QPainter::Antialiasing);
    chtGrafico->setMinimumSize(500, 320);
    // The three series, in this order: bars, pie, line.
    serBarra = new QStackedBarSeries(this);
    serBarra->setObjectName(QStringLiteral("serBarra"));
    serPizza = new QPieSeries(this);
    serPizza->setObjectName(QStringLiteral("serPizza"));
    serLinha = new QLineSeries(this);
    serLinha->setObjectName(QStringLiteral("serLinha"));
    serLinha->setPointsVisible(false);
    serLinha->setPointLabelsVisible(false);

    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlControles"));
    cbTipo = new QComboBox(painel);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The order of the items must follow TTipoGrafico, since TipoAtivo compares the index of the
    // box with the enum values.
    cbTipo->addItems({QStringLiteral("Barra"), QStringLiteral("Pizza (Pie)   "), QStringLiteral("Linha (Fast)  ")});
    cbTipo->setCurrentIndex(tgBarra);
    chk3D = new QCheckBox(QStringLiteral("Gráfico em 3D"), painel);
    chk3D->setObjectName(QStringLiteral("chk3D"));
    chk3D->setChecked(true);
    chkOrtogonal = new QCheckBox(QStringLiteral("Ortogonal"), painel);
    chkOrtogonal->setObjectName(QStringLiteral("chkOrtogonal"));
    chkOrtogonal->setChecked(true);
    scbRotacao = barra(painel, "scbRotacao", 1, 360, 1);
    scbElevacao = barra(painel, "scbElevacao", 270, 360, 360);
    scbZoom = barra(painel, "scbZoom", 1, 500, 100);
    scbZoomGeral = barra(painel, "scbZoomGeral", 10, 500, 100);
    scbPerspectiva = barra(painel, "scbPerspectiva", 1, 200, 100);
    colBoxGrafico = new QComboBox(painel);
    colBoxGrafico->setObjectName(QStringLiteral("colBoxGrafico"));
    // Each item carries its QColor as data. colBoxGraficoChange reads the colour from there and
    // aplicaTipo searches by it, so the names are for display only.
    for (const auto& [nome, cor] : kCores) colBoxGrafico->addItem(QString::fromUtf8(nome), cor);
    colBoxGrafico->setCurrentIndex(0);
    chkColorido = new QCheckBox(QStringLiteral("Cores diferentes "), painel);
    chkColorido->setObjectName(QStringLiteral("chkColorido"));
    edtPorPag = new QLineEdit(painel);
    edtPorPag->setObjectName(QStringLiteral("edtPorPag"));
    edtPorPag->setToolTip(QStringLiteral("Quantidade por Página"));
    edtPorPag->setMaximumWidth(50);
    btnPaginaAnterior = new QToolButton(painel);
    btnPaginaAnterior->setObjectName(QStringLiteral("btnPaginaAnterior"));
    btnPaginaAnterior->setText(QStringLiteral("<"));
    btnPaginaAnterior->setToolTip(QStringLiteral("Página Anterior"));
    btnProximaPagina = new QToolButton(painel);
    btnProximaPagina->setObjectName(QStringLiteral("btnProximaPagina"));
    btnProximaPagina->setText(QStringLiteral(">"));
    btnProximaPagina->setToolTip(QStringLiteral("Próxima Página"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), painel);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), painel);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto rotulo = [painel](const QString& texto, QWidget* buddy) {
        auto* l = new QLabel(texto, painel);
        l->setBuddy(buddy);
        return l;
    };
    auto* grade = new QGridLayout(painel);
    int linha = 0;
    grade->addWidget(rotulo(QStringLiteral("Estilo"), cbTipo), linha, 0);
    grade->addWidget(cbTipo, linha++, 1);
    grade->addWidget(chk3D, linha++, 0, 1, 2);
    grade->addWidget(chkOrtogonal, linha++, 0, 1, 2);
    for (auto [texto, b] : {std::pair<const char*, QScrollBar*>{"Rotação", scbRotacao}, {"Elevação", scbElevacao},
                            {"Zoom 3D", scbZoom}, {"Zoom", scbZoomGeral}, {"Perspectiva", scbPerspectiva}}) {
        grade->addWidget(rotulo(QString::fromUtf8(texto), b), linha, 0);
        grade->addWidget(b, linha++, 1);
    }
    grade->addWidget(rotulo(QStringLiteral("Cor.:"), colBoxGrafico), linha, 0);
    grade->addWidget(colBoxGrafico, linha++, 1);
    grade->addWidget(chkColorido, linha++, 0, 1, 2);
    auto* paginas = new QHBoxLayout;
    paginas->addWidget(edtPorPag);
    paginas->addWidget(btnPaginaAnterior);
    paginas->addWidget(btnProximaPagina);
    paginas->addStretch();
    grade->addWidget(rotulo(QStringLiteral("Pag.:"), edtPorPag), linha, 0);
    grade->addLayout(paginas, linha++, 1);
    grade->setRowStretch(linha++, 1);
    grade->addWidget(btnImprimir, linha++, 0, 1, 2);
    grade->addWidget(btnFechar, linha++, 0, 1, 2);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(chtGrafico, 1);
    principal->addWidget(painel);
    resize(860, 480);

    // The starting enabled states follow the same rules as chk3DClick and chkOrtogonalClick: with
    // both boxes checked, the 3D zoom is enabled and rotation, elevation and perspective are
    // disabled.
    scbZoom->setEnabled(chk3D->isChecked());
    for (QScrollBar* b : {scbRotacao, scbElevacao, scbPerspectiva}) b->setEnabled(!chkOrtogonal->isChecked());

    // The page size is applied when the focus leaves the edit, not at each keystroke; eventFilter
    // catches that moment.
    edtPorPag->installEventFilter(this);
    // The signals are connected after the starting values are set, so building the window runs no
    // handler. The check boxes use clicked, which setChecked does not emit: code that changes one
    // of them must call its handler itself.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TfrmCustomGraf::cbTipoChange);
    connect(chk3D, &QCheckBox::clicked, this, &TfrmCustomGraf::chk3DClick);
    connect(chkOrtogonal, &QCheckBox::clicked, this, &TfrmCustomGraf::chkOrtogonalClick);
    connect(scbRotacao, &QScrollBar::valueChanged, this, &TfrmCustomGraf::scbRotacaoChange);
    connect(scbElevacao, &QScrollBar::valueChanged, this, &TfrmCustomGraf::scbElevacaoChange);
    connect(scbZoom, &QScrollBar::valueChanged, this, &TfrmCustomGraf::scbZoomChange);
    connect(scbZoomGeral, &QScrollBar::valueChanged, this, &TfrmCustomGraf::scbZoomGeralChange);
    connect(scbPerspectiva, &QScrollBar::valueChanged, this, &TfrmCustomGraf::scbPerspectivaChange);
    connect(colBoxGrafico, &QComboBox::currentIndexChanged, this, &TfrmCustomGraf::colBoxGraficoChange);
    connect(chkColorido, &QCheckBox::clicked, this, &TfrmCustomGraf::chkColoridoClick);
    connect(btnPaginaAnterior, &QToolButton::clicked, this, &TfrmCustomGraf::btnPaginaAnteriorClick);
    connect(btnProximaPagina, &QToolButton::clicked, this, &TfrmCustomGraf::btnProximaPaginaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCustomGraf::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCustomGraf::btnFecharClick);
}

// The event is not consumed: it goes on to the base filter whether or not the page size was
// applied. SaidaReal decides which focus losses count as leaving the edit.
bool TfrmCustomGraf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPorPag && event->type() == QEvent::FocusOut) {
        if (SaidaReal(event)) edtPorPagExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- data

void TfrmCustomGraf::MontaGrafico(const QString& SQL, const QString& tituloLegenda, const QString& tituloGrafico,
                                  const QString& pontosPorPagina, const QVariantList& valores)
{
    // 2.
    if (!cdsGrafico->Connection() && dmConexao) cdsGrafico->SetConnection(&dmConexao->SQLConexao);
    // The dataset is closed first so the window can be filled again with another statement. The
    // old parameters are cleared before the new values are set.
    cdsGrafico->Close();
    cdsGrafico->CommandText = SQL;
    cdsGrafico->ClearParams();
    cdsGrafico->SetParams(valores);
    cdsGrafico->Open();
    // With no page size given, the row count becomes the page size, which puts every row on one
    // page. The edit is filled here because edtPorPagExit reads the size back from its text.
    edtPorPag->setText(pontosPorPagina.trimmed().isEmpty() ? QString::number(cdsGrafico->RecordCount())
                                                           : pontosPorPagina.trimmed());
    TituloLegenda = tituloLegenda;
    grafico->setTitle(tituloGrafico);
    Pontos.clear();
    ValoresData = false;
    // A result with fewer than two columns leaves Pontos empty, and the chart is drawn without
    // points.
    if (cdsGrafico->FieldCount() >= 2) {
        const TField* valor = cdsGrafico->Fields()[0].get();
        const TField* rotulo = cdsGrafico->Fields()[1].get();
        ValoresData = ehData(valor->DataType);
        for (cdsGrafico->First(); !cdsGrafico->Eof(); cdsGrafico->Next()) {
            TPonto p;
            if (ValoresData) {
                // Only the first ten characters are read, so a time of day is dropped: "05/03/2024
                // 14:30" counts as 05/03/2024. The point is placed at local midnight of that day,
                // in milliseconds, the unit QDateTimeAxis works in.
                const QDate d = QDate::fromString(valor->AsString().left(10), QStringLiteral("dd/MM/yyyy"));
                p.Valor = d.isValid() ? double(QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch()) : 0;
            } else {
                p.Valor = valorMonetario(valor->AsString());
            }
            p.Rotulo = rotulo->AsString();
            Pontos << p;
        }
    }
    // This takes over the page size and returns to page 1, so a page number left from an earlier
    // query cannot point past the new rows. aplicaTipo then matches the colour box to the chart
    // type and draws.
    edtPorPagExit();
    aplicaTipo();
}

// Divides rounding up, so a last page that is only partly filled counts: 25 points at 10 per page
// give (25 + 9) / 10 = 3. The answer is at least 1, even with no points, which keeps Pagina = 1
// valid.
int TfrmCustomGraf::Paginas() const
{
    if (PontosPorPagina <= 0 || Pontos.isEmpty()) return 1;
    return int((Pontos.size() + PontosPorPagina - 1) / PontosPorPagina);
}

QVector<TfrmCustomGraf::TPonto> TfrmCustomGraf::PontosDaPagina() const
{
    if (PontosPorPagina <= 0) return Pontos;
    // Pages count from 1. Page 3 at 10 per page starts at index 20, and mid stops at the end of
    // the list, so with 25 points it returns the last 5.
    return Pontos.mid(qsizetype(Pagina - 1) * PontosPorPagina, PontosPorPagina);
}

// Any index other than pie or line, including -1 for no selection, counts as bars.
TfrmCustomGraf::TTipoGrafico TfrmCustomGraf::TipoAtivo() const
{
    const int i = cbTipo->currentIndex();
    return i == tgPizza ? tgPizza : i == tgLinha ? tgLinha : tgBarra;
}

// ---------------------------------------------------------------- drawing

void TfrmCustomGraf::aplicaTipo()
{
    const TTipoGrafico tipo = TipoAtivo();
    serBarra->setVisible(tipo == tgBarra);
    serPizza->setVisible(tipo == tgPizza);
    serLinha->setVisible(tipo == tgLinha);
    chtGrafico->setVisible(true);
    {
        // The colour box shows the colour of the series shown.
        const QSignalBlocker bloqueio(colBoxGrafico);
        // The signals of the box are blocked here because selecting an item would otherwise run
        // colBoxGraficoChange and draw an extra time. A colour that is not in the box leaves the
        // selection as it was.
        const int i = colBoxGrafico->findData(m_cores[tipo]);
        if (i >= 0) colBoxGrafico->setCurrentIndex(i);
    }
    chkColoridoClick();
}

// Rebuilds the chart from Pontos, Pagina, the type, the colours and the zoom. It must run after a
// change to any of these, except a zoom change, which scbZoomGeralChange applies itself.
void TfrmCustomGraf::desenha()
{
    // removeSeries hands the series back without deleting it, so the same three objects can be
    // filled and added again.
    for (QAbstractSeries* s : grafico->series()) grafico->removeSeries(s);
    for (QAbstractAxis* a : grafico->axes()) {
        grafico->removeAxis(a);
        // Removing an axis also hands back its ownership. Axes are created anew on each drawing,
        // so the old ones must be deleted here or they would pile up.
        delete a;
    }
    const TTipoGrafico tipo = TipoAtivo();
    const QVector<TPonto> pontos = PontosDaPagina();
    const bool colorido = chkColorido->isChecked();
    QStringList rotulos;
    for (const TPonto& p : pontos) rotulos << p.Rotulo;

    // Dates need their own axis type to be labelled as days instead of raw millisecond counts.
    auto eixoValores = [this]() -> QAbstractAxis* {
        if (ValoresData) {
            auto* eixo = new QDateTimeAxis;
            eixo->setFormat(QStringLiteral("dd/MM/yyyy"));
            return eixo;
        }
        return new QValueAxis;
    };
    // With no points the axis keeps its default range.
    auto limites = [&pontos](QAbstractAxis* eixo) {
        if (pontos.isEmpty()) return;
        double menor = pontos.first().Valor, maior = menor;
        for (const TPonto& p : pontos) {
            menor = std::min(menor, p.Valor);
            maior = std::max(maior, p.Valor);
        }
        if (auto* d = qobject_cast<QDateTimeAxis*>(eixo)) {
            // One day of margin on each side keeps the first and last dates off the edges, and
            // gives a single date a range that is not empty.
            d->setRange(QDateTime::fromMSecsSinceEpoch(qint64(menor)).addDays(-1),
                        QDateTime::fromMSecsSinceEpoch(qint64(maior)).addDays(1));
        } else if (auto* v = qobject_cast<QValueAxis*>(eixo)) {
            // Zero is kept inside the range so that bars have their base line. Values from 3 to 8
            // give 0 to 8, values from -5 to -2 give -5 to 1, and all zeros give 0 to 1.
            // applyNiceNumbers then adjusts the limits to round figures.
            v->setRange(std::min(0.0, menor), maior > 0 ? maior : 1);
            v->applyNiceNumbers();
        }
    };

    if (tipo == tgBarra) {
        serBarra->clear();
        if (colorido) {
            for (int i = 0; i < pontos.size(); ++i) {
                auto* set = new QBarSet(pontos.at(i).Rotulo);
                // A bar set has one colour, so each point gets a set of its own with zeros in the
                // other positions. Values 5, 8, 2 become (5,0,0), (0,8,0), (0,0,2); stacked, they
                // show one full-width bar per label.
                for (int j = 0; j < pontos.size(); ++j) *set << (i == j ? pontos.at(j).Valor : 0.0);
                set->setColor(corDoPonto(i));
                serBarra->append(set);
            }
        } else {
            // With a single set, its name is the text in the legend, hence the legend title. In
            // the many-colour case the legend lists the point labels instead.
            auto* set = new QBarSet(TituloLegenda);
            for (const TPonto& p : pontos) *set << p.Valor;
            set->setColor(m_cores[tgBarra]);
            serBarra->append(set);
        }
        grafico->addSeries(serBarra);
        auto* x = new QBarCategoryAxis;
        x->append(rotulos);
        QAbstractAxis* y = eixoValores();
        limites(y);
        grafico->addAxis(x, Qt::AlignBottom);
        grafico->addAxis(y, Qt::AlignLeft);
        // Axes are attached after both the series and the axes belong to the chart, because Qt
        // Charts only attaches an axis to a series that is in the same chart.
        serBarra->attachAxis(x);
        serBarra->attachAxis(y);
    } else if (tipo == tgPizza) {
        serPizza->clear();
        for (int i = 0; i < pontos.size(); ++i) {
            QPieSlice* fatia = serPizza->append(pontos.at(i).Rotulo, pontos.at(i).Valor);
            fatia->setColor(colorido ? corDoPonto(i) : m_cores[tgPizza]);
            fatia->setBorderColor(Qt::black);
        }
        serPizza->setPieStartAngle(scbRotacao->value());
        // The end is always 360 degrees past the start, so the pie stays a full circle and the
        // scroll bar only turns it: 90 gives 90 to 450.
        serPizza->setPieEndAngle(scbRotacao->value() + 360);
        grafico->addSeries(serPizza);
    } else {
        serLinha->clear();
        serLinha->setName(TituloLegenda);
        // The x value is the point's index on the page, counted from 0, because a category axis
        // places its categories at whole numbers. This puts each point over the middle of its
        // label.
        for (int i = 0; i < pontos.size(); ++i) serLinha->append(i, pontos.at(i).Valor);
        serLinha->setColor(m_cores[tgLinha]);
        grafico->addSeries(serLinha);
        auto* x = new QBarCategoryAxis;
        x->append(rotulos);
        QAbstractAxis* y = eixoValores();
        limites(y);
        grafico->addAxis(x, Qt::AlignBottom);
        grafico->addAxis(y, Qt::AlignLeft);
        serLinha->attachAxis(x);
        serLinha->attachAxis(y);
    }
    // Zoom comes last because it works on the ranges of the attached axes, which have just been
    // rebuilt.
    grafico->zoomReset();
    if (scbZoomGeral->value() != 100) grafico->zoom(scbZoomGeral->value() / 100.0);
}

// ---------------------------------------------------------------- handlers

void TfrmCustomGraf::FormShow(QObject* Sender)
{
    // The base handler runs first, as the base form asks of derived windows. A window shown before
    // MontaGrafico was called draws an empty chart here.
    TfrmCustomBase::FormShow(Sender);
    aplicaTipo();
    chkOrtogonalClick();
}

void TfrmCustomGraf::cbTipoChange() { aplicaTipo(); }

void TfrmCustomGraf::chk3DClick() { scbZoom->setEnabled(chk3D->isChecked()); }

void TfrmCustomGraf::chkOrtogonalClick()
{
    const bool livre = !chkOrtogonal->isChecked();
    for (QScrollBar* b : {scbRotacao, scbElevacao, scbPerspectiva}) b->setEnabled(livre);
}

// Turns the pie in place without a redraw. It also runs harmlessly on a pie that is not shown,
// since desenha reads the scroll bar again.
void TfrmCustomGraf::scbRotacaoChange()
{
    serPizza->setPieStartAngle(scbRotacao->value());
    serPizza->setPieEndAngle(scbRotacao->value() + 360);
}

// Kept for the 3D view, which Qt Charts does not draw.
void TfrmCustomGraf::scbElevacaoChange() {}
void TfrmCustomGraf::scbZoomChange() {}
void TfrmCustomGraf::scbPerspectivaChange() {}

void TfrmCustomGraf::scbZoomGeralChange()
{
    // QChart::zoom multiplies the current zoom, so it is reset first. Without that, moving from
    // 150 to 200 would give a factor of 3 instead of 2.
    grafico->zoomReset();
    if (scbZoomGeral->value() != 100) grafico->zoom(scbZoomGeral->value() / 100.0);
}

void TfrmCustomGraf::colBoxGraficoChange()
{
    const QColor cor = colBoxGrafico->currentData().value<QColor>();
    // With no item selected the data is empty and gives an invalid colour, so the stored one is
    // kept.
    if (!cor.isValid()) return;
    // Only the type on screen takes the new colour. While different colours are on, bars and pie
    // slices keep the palette and show this colour once the box is cleared.
    m_cores[TipoAtivo()] = cor;
    desenha();
}

// The choice affects bars and pie only; the line is drawn in its stored colour either way.
void TfrmCustomGraf::chkColoridoClick() { desenha(); }

void TfrmCustomGraf::edtPorPagExit()
{
    bool ok = false;
    const int n = edtPorPag->text().trimmed().toInt(&ok);
    // The check comes before any state changes, so a text that is not a whole number leaves the
    // page size, the page and the drawing as they were.
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' não é um número inteiro válido.").arg(edtPorPag->text()).toStdString());
    // Zero or a negative number is accepted and means every point on one page, as Paginas and
    // PontosDaPagina treat it.
    PontosPorPagina = n;
    // The old page number means nothing under a new page size and could lie past the end, so
    // paging starts over.
    Pagina = 1;
    desenha();
}

void TfrmCustomGraf::btnPaginaAnteriorClick()
{
    if (Pagina <= 1) return;
    --Pagina;
    desenha();
}

void TfrmCustomGraf::btnProximaPaginaClick()
{
    // The two page buttons stop at the first and last page instead of wrapping, which keeps Pagina
    // between 1 and Paginas().
    if (Pagina >= Paginas()) return;
    ++Pagina;
    desenha();
}

void TfrmCustomGraf::btnImprimirClick()
{
    // The chart as it is on screen, on one landscape page.
    const QImage imagem = chtGrafico->grab().toImage();
    TReport r;
    // A chart without a title prints under the window's caption.
    r.Caption = grafico->title().isEmpty() ? windowTitle() : grafico->title();
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = r.Page.contentWidth();
    const qreal altura = r.Page.contentHeight() - 1;
    // The picture sits in a page header nearly as tall as the content area, and is scaled to fit
    // without distortion. Since it is an image of the view, only the current page of points is
    // printed, with its zoom and rotation.
    r.PageHeader(altura).AddPicture(0, 0, largura, altura, imagem).fit(TPictureFit::KeepAspect);
    TReportOutput::Print(r.Render(), this);
}

void TfrmCustomGraf::btnFecharClick() { fechaJanela(); }
