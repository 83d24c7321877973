#include "UPrincipalGerador.h"

#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UGenerator.h"

#include <QRegularExpression>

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
    FechaDocumento();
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
        FechaDocumento();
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
