// A small unixODBC client: the data sources of the user and one connection
// that runs statements and reads values and rows, every value a bound
// parameter, inside a transaction when asked. Used to reach the municipal
// tax system's database.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

class OdbcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// Rows read by a query: values by column name (case-insensitive).
struct TOdbcLinhas {
    QStringList colunas;   // upper case
    QList<QVariantList> linhas;
    int Quantidade() const { return int(linhas.size()); }
    bool Vazio() const { return linhas.isEmpty(); }
    // Null for a missing row or column.
    QVariant Valor(int linha, const QString& coluna) const;
};

class TOdbcConexao {
public:
    TOdbcConexao();
    ~TOdbcConexao();
    TOdbcConexao(const TOdbcConexao&) = delete;
    TOdbcConexao& operator=(const TOdbcConexao&) = delete;

    // Names of the data sources the current user can use (user then system).
    static QStringList FontesDeDados();

    void Conecta(const QString& fonte, const QString& usuario, const QString& senha);   // raises OdbcError
    void Desconecta();
    bool Conectado() const;
    // First column of the first row (null when no row). Integer parameters
    // go as SQL integers, every other value as text. Raises OdbcError.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});
    // Every row of a query; integer columns come as qlonglong, the others as text.
    TOdbcLinhas Consulta(const QString& sql, const QVariantList& parametros = {});
    // A statement without rows; the number of rows it touched.
    int Executa(const QString& sql, const QVariantList& parametros = {});

    // One transaction of the connection: from IniciaTransacao the statements
    // wait for Confirma or Desfaz (both end it and return to autocommit).
    void IniciaTransacao();
    void Confirma();
    void Desfaz();   // never raises
    bool EmTransacao() const { return m_transacao; }

    // The data source and the user of the open connection (empty when closed).
    QString Fonte() const { return m_conectado ? m_fonte : QString(); }
    QString Usuario() const { return m_conectado ? m_usuario : QString(); }

private:
    void terminaTransacao(bool confirma);
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_conectado = false;
    bool m_transacao = false;
    QString m_fonte, m_usuario;
};
