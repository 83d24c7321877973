// A small unixODBC client: the data sources of the user and one connection
// that reads single values with bound parameters. Used to reach the
// municipal tax system's database.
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

private:
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_conectado = false;
};
