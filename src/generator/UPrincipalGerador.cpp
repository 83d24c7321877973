#include "UPrincipalGerador.h"

#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UGenerator.h"

#include <QAreaSeries>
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

TfrmPrincipalGerador::TfrmPrincipalGerador(TGenerator& gerador, QWidget* parent) : QWidget(parent), m_gerador(gerador)
{
    setObjectName(TDocumentoGerador::NomeJanela());
    setWindowTitle(TGenerator::Titulo());
}

TfrmPrincipalGerador::~TfrmPrincipalGerador() = default;

bool TfrmPrincipalGerador::AbreDocumento(const QString& nome)
{
    const auto linhas = m_gerador.SQLConnection().select(
        QStringLiteral("SELECT G.TIPO, G.COD, G.NOME, C.COD, C.NOME FROM GERADOR G "
                       "LEFT JOIN CATEGORIA C ON C.COD = G.CATEGORIA_COD WHERE G.NOME = ? ORDER BY G.COD"),
        {nome});
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("Nome do Relatorio foi alterado [") + nome + QLatin1Char(']'));
        return false;
    }
    m_gerador.FechaDocumento();
    const QVariantList& l = linhas.first();
    m_gerador.TipoDocumento = l[0].toInt() == 2 ? 2 : 1;
    m_gerador.CodigoDocumento = l[1].toLongLong();
    m_gerador.NomeDocumento = l[2].toString();
    m_gerador.Categoria.Codigo = l[3].toLongLong();
    m_gerador.Categoria.Nome = l[4].toString();
    return CarregaDocumento();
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
    for (const QVariantList& l : linhas)
        rows.append({l[0].toString().trimmed(), l[1].toString().trimmed(), l[2].toInt(), l[3].toString()});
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
    return true;
}

DbConnection* TfrmPrincipalGerador::ConexaoDoDataSet(const QString& texto) const
{
    const QString marca = QStringLiteral("SQLConnection = DMConexao.");
    const int i = texto.indexOf(marca);
    if (i < 0) return &m_gerador.SQLConnection();
    QString nome = texto.mid(i + marca.size(), 20);
    const int quebra = nome.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (quebra >= 0) nome = nome.left(quebra);
    nome = nome.trimmed();
    if (!dmConexao) return nullptr;
    if (nome.compare(QLatin1String("SQLConexao"), Qt::CaseInsensitive) == 0) return &dmConexao->SQLConexao;
    if (nome.compare(QLatin1String("SQLConnLog"), Qt::CaseInsensitive) == 0) return &dmConexao->SQLConnLog;
    return nullptr;
}

void TfrmPrincipalGerador::FechaDocumento()
{
    m_documento.DataSets.clear();
    m_documento.Raiz.reset();
    m_documento.Controles.clear();
    setWindowTitle(TGenerator::Titulo());
}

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
        const TDadosGerador* d = m_gerador.Dados(s->Texto(QStringLiteral("DataSource")));
        const QString campoY = s->Texto(QStringLiteral("YValues.ValueSource"), s->Texto(QStringLiteral("PieValues.ValueSource")));
        const QString campoX = s->Texto(QStringLiteral("XLabelsSource"));
        QVector<double> ys;
        QStringList xs;
        if (d)
            for (int i : d->Visiveis()) {
                ys << d->Valor(i, campoY).toDouble();
                xs << TReportFormat::autoText(d->Valor(i, campoX));
            }
        if (categorias.isEmpty()) categorias = xs;
        const QString classe = s->Classe.toUpper();
        const QString titulo = s->Texto(QStringLiteral("Title"), s->Nome);
        if (classe == QLatin1String("TPIESERIES")) {
            auto* pizza = new QPieSeries;
            pizza->setName(titulo);
            for (int i = 0; i < ys.size(); ++i) pizza->append(xs.value(i), ys[i]);
            grafico->addSeries(pizza);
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
            for (int i = 0; i < ys.size(); ++i) linha->append(i, ys[i]);
            if (classe == QLatin1String("TAREASERIES")) {
                auto* area = new QAreaSeries(linha);
                serie = area;
            } else {
                serie = linha;
            }
        }
        serie->setName(titulo);
        grafico->addSeries(serie);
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
            double max = eixoY->max();
            for (double y : ys) max = qMax(max, y);
            eixoY->setRange(0, max > 0 ? max : 1);
        }
    }
    return grafico;
}

void TfrmPrincipalGerador::MostraGrafico()
{
    QDialog visualizador(this);
    visualizador.setObjectName(QStringLiteral("frmVisualizaGrafico"));
    visualizador.setWindowTitle(QStringLiteral("Visualização do gráfico ") + m_gerador.NomeDocumento);
    auto* vista = new QChartView(MontaGrafico(), &visualizador);
    vista->setRenderHint(QPainter::Antialiasing);
    auto* v = new QVBoxLayout(&visualizador);
    v->addWidget(vista);
    visualizador.resize(800, 560);
    visualizador.exec();
    m_gerador.FechaDocumento();
}
