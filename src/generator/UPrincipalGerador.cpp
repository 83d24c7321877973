/*
 * Opens a stored document and draws, pages, prints and refreshes it when it is a chart. A GERADOR
 * row gives the document's identity, kept in the engine (m_gerador), and its GERADORDOC rows are
 * rebuilt into the component tree in m_documento. The chart code reads settings from that tree and
 * points from the engine's datasets, so both must be loaded before drawing. m_pagina is shared by
 * the viewer and the designer canvas, and MudaPagina redraws whichever of them exists.
 */
#include "UPrincipalGerador.h"

#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UGenerator.h"
#include "URelat.h"

#include <QLabel>
#include <QTabWidget>

#include "IniFile.h"
#include "ReportEngine.h"
#include "ReportPreview.h"

#include <QAreaSeries>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>
#include <QPieSeries>
#include <QRegularExpression>
#include <QValueAxis>
#include <QVBoxLayout>

TfrmPrincipalGerador::TfrmPrincipalGerador(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(TDocumentoGerador::NomeJanela());
    setWindowTitle(TGenerator::Titulo());
}

TfrmPrincipalGerador::~TfrmPrincipalGerador() = default;

// Runs in two passes for an empty name: the selection window supplies one and the method calls
// itself with it. A cancelled or empty choice returns false before the current document is touched
// here.
bool TfrmPrincipalGerador::AbreDocumento(const QString& nome)
{
    if (nome.isEmpty()) {
        // The user picks the document in the selection window.
        m_gerador.FiltroCategoria.clear();
        TfrmRelat* relat = m_gerador.Relat();
        TListaRel::MontaArvore(*relat);
        if ((TfrmRelat::Exibe ? TfrmRelat::Exibe(*relat) : relat->exec()) != QDialog::Accepted) return false;
        // Copied because nome is a reference and NomeDocumento is assigned again further down in
        // the nested call.
        const QString escolhido = m_gerador.NomeDocumento;
        if (escolhido.isEmpty()) return false;
        return AbreDocumento(escolhido);
    }
    // The LEFT JOIN keeps documents without a category, which then get code 0 and an empty
    // category name. If several documents share the name, the lowest COD is taken.
    const auto linhas = m_gerador.SQLConnection().select(
        QStringLiteral("SELECT G.TIPO, G.COD, G.NOME, C.COD, C.NOME FROM GERADOR G "
                       "LEFT JOIN CATEGORIA C ON C.COD = G.CATEGORIA_COD WHERE G.NOME = ? ORDER BY G.COD"),
        {nome});
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("Nome do Relatorio foi alterado [") + nome + QLatin1Char(']'));
        return false;
    }
    // Closed only once the name was found, so an unknown name leaves the open document as it is;
    // it must also come before the new identity is filled in.
    m_gerador.FechaDocumento();
    const QVariantList& l = linhas.first();
    // Two kinds only: 2 stays 2, and anything else, null included, counts as 1.
    m_gerador.TipoDocumento = l[0].toInt() == 2 ? 2 : 1;
    m_gerador.CodigoDocumento = l[1].toLongLong();
    m_gerador.NomeDocumento = l[2].toString();
    m_gerador.Categoria.Codigo = l[3].toLongLong();
    m_gerador.Categoria.Nome = l[4].toString();
    if (!CarregaDocumento()) return false;
    DepoisDeCarregar(m_ultimoLido);
    return true;
}

bool TfrmPrincipalGerador::CarregaDocumento()
{
    const auto linhas = m_gerador.SQLConnection().select(
        QStringLiteral("SELECT NOME, PARENT, ORDEM, VALOR FROM GERADORDOC WHERE GERADORCOD = ? ORDER BY ORDEM, COD"),
        {m_gerador.CodigoDocumento});
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("Nenhuma configuração do relatório selecionado foi encontrada."));
        return false;
    }
    QVector<TLinhaGeradorDoc> rows;
    // Component and parent names are trimmed, while VALOR is passed on exactly as stored.
    for (const QVariantList& l : linhas)
        rows.append({l[0].toString().trimmed(), l[1].toString().trimmed(), l[2].toInt(), l[3].toString()});
    // The kind goes in before Carrega and is read back after it, so the engine follows whatever
    // the document settled on.
    m_documento.Tipo = m_gerador.TipoDocumento;
    try {
        m_documento.Carrega(rows);
    } catch (const TErroTextoGerador& e) {
        m_gerador.FechaDocumento();
        Dialogs::message(TMsgIcon::Warning, TGenerator::Titulo(),
                         QStringLiteral("Não foi possível abrir o documento %1.\n\n%2").arg(m_gerador.NomeDocumento, e.mensagem()));
        return false;
    }
    m_gerador.TipoDocumento = m_documento.Tipo;
    setWindowTitle(TGenerator::Titulo() + QStringLiteral(" - ") + m_gerador.NomeDocumento);
    // Every stored row counts towards the names of new components.
    ContadorNomes = int(rows.size());
    // rows can't be empty here, because an empty result returned earlier. AbreDocumento hands this
    // name to DepoisDeCarregar.
    m_ultimoLido = rows.last().Nome;
    // The label and the ribbon are null until the designer is built, and a document can be loaded
    // without it.
    if (lblNomeDocumento) lblNomeDocumento->setText(m_gerador.Categoria.Nome + QLatin1Char('/') + m_gerador.NomeDocumento);
    AdicionaRecente(m_gerador.NomeDocumento);
    if (Ribbon) Ribbon->setCurrentIndex(m_documento.EhGrafico() ? 3 : 0);
    return true;
}

// Looks for the connection's name in the dataset's stored text: "SQLConnection =
// DMConexao.SQLConnLog" followed by a line break yields "SQLConnLog". The marker must match
// exactly, the name in any case. Callers must expect null, both for an unknown name and when
// dmConexao doesn't exist.
DbConnection* TfrmPrincipalGerador::ConexaoDoDataSet(const QString& texto) const
{
    const QString marca = QStringLiteral("SQLConnection = DMConexao.");
    const int i = texto.indexOf(marca);
    if (i < 0) return &m_gerador.SQLConnection();
    // Takes at most 20 characters, then cuts at the first line break so the following line of the
    // dataset's text doesn't join the name.
    QString nome = texto.mid(i + marca.size(), 20);
    const int quebra = nome.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (quebra >= 0) nome = nome.left(quebra);
    nome = nome.trimmed();
    if (!dmConexao) return nullptr;
    if (nome.compare(QLatin1String("SQLConexao"), Qt::CaseInsensitive) == 0) return &dmConexao->SQLConexao;
    if (nome.compare(QLatin1String("SQLConnLog"), Qt::CaseInsensitive) == 0) return &dmConexao->SQLConnLog;
    return nullptr;
}

// Can be called with nothing loaded: the deleted pointer may be null and the widgets are tested
// first. It clears this window's side only; the engine has its own FechaDocumento.
void TfrmPrincipalGerador::FechaDocumento()
{
    m_selecionados.clear();
    m_copiados.clear();
    m_selecionado = nullptr;
    // The canvas items are built on the document's components, so they go before the tree is
    // released below. m_raiz is a QPointer and turns null by itself.
    delete m_raiz.data();
    ModeloFormato.reset();
    if (Painel[1]) Painel[1]->clear();
    m_documento.DataSets.clear();
    m_documento.Raiz.reset();
    m_documento.Controles.clear();
    setWindowTitle(TGenerator::Titulo());
    if (lblNomeDocumento) lblNomeDocumento->clear();
    // Comes last so the commands are judged against the emptied state.
    AtualizaAcoes();
}

// Returns a new chart on each call, which the caller must own or hand to a QChartView. Without a
// loaded chart document the result is an empty chart, not null.
QChart* TfrmPrincipalGerador::MontaGrafico()
{
    auto* grafico = new QChart;
    if (!m_documento.Raiz || !m_documento.EhGrafico()) return grafico;
    const TComponenteGerador& raiz = *m_documento.Raiz;
    grafico->setTitle(raiz.Linhas(QStringLiteral("Title.Text.Strings")).join(QLatin1Char(' ')));
    // Three-dimensional settings are kept in the document and drawn flat.
    QStringList categorias;
    QBarCategoryAxis* eixoX = nullptr;
    QValueAxis* eixoY = nullptr;
    for (const auto& s : raiz.Filhos) {
        if (!s->Booleano(QStringLiteral("Active"), true)) continue;   // a series switched off is not drawn
        const TDadosGerador* d = m_gerador.Dados(s->Texto(QStringLiteral("DataSource")));
        // PieValues is only the fallback, used when the series has no YValues source.
        const QString campoY = s->Texto(QStringLiteral("YValues.ValueSource"), s->Texto(QStringLiteral("PieValues.ValueSource")));
        const QString campoX = s->Texto(QStringLiteral("XLabelsSource"));
        QVector<double> ys;
        QStringList xs;
        const int porPagina = int(raiz.Numero(QStringLiteral("MaxPointsPerPage")));
        if (d) {
            // k counts visible rows and vis[k] turns that into a row of the dataset. With 10
            // points per page, page 2 of 25 visible rows runs from 20 to 25, giving five points; a
            // series with only 12 rows gets none on that page. A page size of zero or less draws
            // everything.
            const QVector<int> vis = d->Visiveis();
            const int de = porPagina > 0 ? m_pagina * porPagina : 0;
            const int ate = porPagina > 0 ? qMin<int>(int(vis.size()), de + porPagina) : int(vis.size());
            for (int k = de; k < ate; ++k) {
                ys << d->Valor(vis[k], campoY).toDouble();
                xs << TReportFormat::autoText(d->Valor(vis[k], campoX));
            }
        }
        // The first series that has labels sets the categories for the whole chart.
        if (categorias.isEmpty()) categorias = xs;
        const QString classe = s->Classe.toUpper();
        const QString titulo = s->Texto(QStringLiteral("Title"), s->Nome);
        if (classe == QLatin1String("TPIESERIES")) {
            auto* pizza = new QPieSeries;
            pizza->setName(titulo);
            for (int i = 0; i < ys.size(); ++i) pizza->append(xs.value(i), ys[i]);
            grafico->addSeries(pizza);
            // A pie has no axes, so it skips the axis code below.
            continue;
        }
        QAbstractSeries* serie = nullptr;
        if (classe == QLatin1String("TBARSERIES")) {
            auto* barras = new QBarSeries;
            auto* conj = new QBarSet(titulo);
            for (double y : ys) *conj << y;
            barras->append(conj);
            serie = barras;
        } else {
            auto* linha = new QLineSeries;
            // The x value is the point's index, which is where the category axis centres the label
            // of the same index.
            for (int i = 0; i < ys.size(); ++i) linha->append(i, ys[i]);
            if (classe == QLatin1String("TAREASERIES")) {
                auto* area = new QAreaSeries(linha);
                serie = area;
            } else {
                // Any class other than pie, bar or area is drawn as a line.
                serie = linha;
            }
        }
        serie->setName(titulo);
        // The series has to be in the chart before an axis can be attached to it.
        grafico->addSeries(serie);
        // The first series that isn't a pie creates both axes, and later ones share them.
        if (!eixoX) {
            eixoX = new QBarCategoryAxis;
            eixoX->append(categorias);
            grafico->addAxis(eixoX, Qt::AlignBottom);
            eixoY = new QValueAxis;
            grafico->addAxis(eixoY, Qt::AlignLeft);
        }
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        if (eixoY) {
            // Starts from the current maximum so the shared axis only grows to fit the tallest
            // series. A maximum of zero becomes 1 to keep the range from collapsing.
            double max = eixoY->max();
            for (double y : ys) max = qMax(max, y);
            eixoY->setRange(0, max > 0 ? max : 1);
        }
    }
    return grafico;
}

// Captures the viewer's chart when it is open, so the printout shows the page on screen; otherwise
// a temporary view is built and released on return.
void TfrmPrincipalGerador::ImprimeGrafico()
{
    // The chart as a picture on a page of its own.
    std::unique_ptr<QChartView> propria;
    QChartView* vista = vistaGrafico;
    if (!vista) {
        propria = std::make_unique<QChartView>(MontaGrafico());
        propria->resize(800, 500);
        vista = propria.get();
    }
    const QImage imagem = vista->grab().toImage();
    TReport r;
    r.Caption = m_gerador.NomeDocumento;
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = r.Page.contentWidth();
    // Scales the height to the page width: an 800 x 500 picture on a content width of 240 gets
    // 150. A null picture falls back to 100.
    const qreal altura = imagem.isNull() ? 100 : largura * imagem.height() / qMax(1, imagem.width());
    r.TitleBand(altura).AddPicture(0, 0, largura, altura, imagem).fit(TPictureFit::KeepAspect);
    TReportOutput::Print(r.Render(), m_visualizador ? static_cast<QWidget*>(m_visualizador) : this);
}

QString TfrmPrincipalGerador::ArquivoIni() { return QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")); }

// Each chart has its own section, named after the document. A missing or lower interval becomes 1
// minute, and Active accepts "1" or "true" in any case.
void TfrmPrincipalGerador::LeConfiguracaoGrafico()
{
    TIniFile ini(ArquivoIni());
    m_minutos = qMax(1, ini.ReadInteger(m_gerador.NomeDocumento, QStringLiteral("Interval"), 1));
    const QString ativo = ini.ReadString(m_gerador.NomeDocumento, QStringLiteral("Active"), QStringLiteral("0"));
    m_ativo = ativo == QLatin1String("1") || ativo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The longest dataset decides, rounded up: 25 rows at 10 per page give (25 + 9) / 10 = 3. The
// result is never below 1, which MudaPagina needs for its bounds.
int TfrmPrincipalGerador::Paginas() const
{
    if (!m_documento.Raiz) return 1;
    const int porPagina = int(m_documento.Raiz->Numero(QStringLiteral("MaxPointsPerPage")));
    if (porPagina <= 0) return 1;
    int maior = 0;
    for (const auto& s : m_documento.Raiz->Filhos)
        if (const TDadosGerador* d = m_gerador.Dados(s->Texto(QStringLiteral("DataSource"))))
            maior = qMax<int>(maior, int(d->Visiveis().size()));
    return qMax(1, (maior + porPagina - 1) / porPagina);
}

void TfrmPrincipalGerador::MudaPagina(int pagina)
{
    // Also pulls the page back when a refresh brought fewer rows: page 4 with 3 pages left becomes
    // 2, as pages count from 0.
    m_pagina = qBound(0, pagina, Paginas() - 1);
    if (vistaGrafico) {
        // setChart leaves the previous chart to the caller, so it is deleted here, after the view
        // has let go of it.
        QChart* antigo = vistaGrafico->chart();
        vistaGrafico->setChart(MontaGrafico());
        delete antigo;
    }
    if (m_vistaDesenho) {
        QChart* antigo = m_vistaDesenho->chart();
        m_vistaDesenho->setChart(MontaGrafico());
        delete antigo;
    }
    if (btnAnterior) btnAnterior->setEnabled(m_pagina > 0);
    if (btnProximo) btnProximo->setEnabled(m_pagina < Paginas() - 1);
}

void TfrmPrincipalGerador::AtualizaGrafico()
{
    // A dataset that fails to open ends the refresh, and the chart already drawn stays.
    for (const QString& nome : m_gerador.ListaDataSets())
        if (!m_gerador.AbreDataSet(nome)) return;
    MudaPagina(m_pagina);
}

void TfrmPrincipalGerador::MostraGrafico()
{
    LeConfiguracaoGrafico();
    m_pagina = 0;
    // The viewer lives on the stack and owns the controls created below, so the member pointers to
    // them are valid only during this call.
    QDialog visualizador(this);
    m_visualizador = &visualizador;
    visualizador.setObjectName(QStringLiteral("frmVisualizaGrafico"));
    visualizador.setWindowTitle(QStringLiteral("Visualização do gráfico ") + m_gerador.NomeDocumento);
    btnAnterior = new QPushButton(QStringLiteral("Prior"), &visualizador);
    btnProximo = new QPushButton(QStringLiteral("Next"), &visualizador);
    btnImprimeGrafico = new QPushButton(QStringLiteral("Imprimir gráfico"), &visualizador);
    chkAtualizacao = new QCheckBox(QStringLiteral("Atualizaçao automática"), &visualizador);
    rspMinutos = new QSpinBox(&visualizador);
    rspMinutos->setObjectName(QStringLiteral("rspMinutos"));
    rspMinutos->setRange(1, 1440);
    rspMinutos->setValue(m_minutos);
    TimerChart = new QTimer(&visualizador);
    TimerChart->setInterval(5000);
    if (m_ativo) TimerChart->setInterval(m_minutos * 60000);
    // Set before toggled is connected, so the timer has to be started explicitly when refresh is
    // on.
    chkAtualizacao->setChecked(m_ativo);
    if (m_ativo) TimerChart->start();
    vistaGrafico = new QChartView(MontaGrafico(), &visualizador);
    vistaGrafico->setRenderHint(QPainter::Antialiasing);
    auto* barra = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnAnterior, btnProximo, btnImprimeGrafico, chkAtualizacao, rspMinutos})
        barra->addWidget(w);
    barra->addStretch();
    auto* v = new QVBoxLayout(&visualizador);
    v->addLayout(barra);
    v->addWidget(vistaGrafico);
    visualizador.resize(800, 560);
    connect(btnAnterior, &QPushButton::clicked, this, [this] { MudaPagina(m_pagina - 1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { MudaPagina(m_pagina + 1); });
    connect(chkAtualizacao, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado)
            TimerChart->start();
        else
            TimerChart->stop();
    });
    connect(TimerChart, &QTimer::timeout, this, &TfrmPrincipalGerador::AtualizaGrafico);
    connect(btnImprimeGrafico, &QPushButton::clicked, this, &TfrmPrincipalGerador::ImprimeGrafico);
    // Sets the enabled state of the page buttons, which the constructor calls above leave
    // untouched.
    MudaPagina(0);
    visualizador.exec();
    // The refresh settings of this chart stay for the next time.
    TIniFile ini(ArquivoIni());
    // Saved while the controls still exist and before the document is closed, since its name is
    // the section.
    ini.WriteString(m_gerador.NomeDocumento, QStringLiteral("Interval"), QString::number(rspMinutos->value()));
    ini.WriteString(m_gerador.NomeDocumento, QStringLiteral("Active"), chkAtualizacao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The dialog is destroyed on return. MudaPagina and ImprimeGrafico test these pointers, so one
    // left set would lead them to a deleted control.
    vistaGrafico = nullptr;
    btnAnterior = btnProximo = btnImprimeGrafico = nullptr;
    chkAtualizacao = nullptr;
    rspMinutos = nullptr;
    TimerChart = nullptr;
    m_visualizador = nullptr;
    m_gerador.FechaDocumento();
}
