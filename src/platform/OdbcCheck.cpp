#include "OdbcCheck.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace {

QString diagnostico(SQLSMALLINT tipo, SQLHANDLE h)
{
    QStringList partes;
    SQLCHAR estado[6] = {0};
    SQLCHAR texto[1024] = {0};
    SQLINTEGER nativo = 0;
    SQLSMALLINT tam = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(tipo, h, i, estado, &nativo, texto, sizeof texto, &tam) == SQL_SUCCESS; ++i)
        partes << QString::fromUtf8(reinterpret_cast<const char*>(texto)).trimmed();
    return partes.isEmpty() ? QStringLiteral("Falha no ODBC") : partes.join(QLatin1Char(' '));
}

bool ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

} // namespace

TOdbcConexao::TOdbcConexao()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) throw OdbcError("Falha ao iniciar o ODBC");
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    m_env = env;
}

TOdbcConexao::~TOdbcConexao()
{
    Desconecta();
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
}

QStringList TOdbcConexao::FontesDeDados()
{
    QStringList nomes;
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return nomes;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR nome[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR descricao[512];
    SQLSMALLINT tamNome = 0, tamDesc = 0;
    SQLUSMALLINT direcao = SQL_FETCH_FIRST;
    while (ok(SQLDataSources(env, direcao, nome, sizeof nome, &tamNome, descricao, sizeof descricao, &tamDesc))) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(nome));
        if (!nomes.contains(n)) nomes << n;
        direcao = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return nomes;
}

void TOdbcConexao::Conecta(const QString& fonte, const QString& usuario, const QString& senha)
{
    Desconecta();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, static_cast<SQLHENV>(m_env), &dbc)))
        throw OdbcError(diagnostico(SQL_HANDLE_ENV, m_env).toStdString());
    m_dbc = dbc;
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    QByteArray f = fonte.toUtf8(), u = usuario.toUtf8(), s = senha.toUtf8();
    const SQLRETURN r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(f.data()), SQL_NTS, reinterpret_cast<SQLCHAR*>(u.data()),
                                   SQL_NTS, reinterpret_cast<SQLCHAR*>(s.data()), SQL_NTS);
    if (!ok(r)) {
        const QString m = diagnostico(SQL_HANDLE_DBC, dbc);
        Desconecta();
        throw OdbcError(m.toStdString());
    }
    m_conectado = true;
}

void TOdbcConexao::Desconecta()
{
    if (!m_dbc) return;
    if (m_conectado) SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
    m_dbc = nullptr;
    m_conectado = false;
}

bool TOdbcConexao::Conectado() const { return m_conectado; }

QVariant TOdbcConexao::Valor(const QString& sql, const QVariantList& parametros)
{
    if (!m_conectado) throw OdbcError("Sem conexão ODBC");
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(m_dbc), &st)))
        throw OdbcError(diagnostico(SQL_HANDLE_DBC, m_dbc).toStdString());
    struct Libera {
        SQLHSTMT h;
        ~Libera() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    } libera{st};
    auto erro = [&] { throw OdbcError(diagnostico(SQL_HANDLE_STMT, st).toStdString()); };

    QByteArray texto = sql.toUtf8();
    if (!ok(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS))) erro();
    // Buffers must live until the execution.
    std::vector<SQLBIGINT> inteiros(parametros.size());
    std::vector<QByteArray> textos(parametros.size());
    std::vector<SQLLEN> tamanhos(parametros.size());
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant& v = parametros.at(i);
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN r;
        const int tipo = v.typeId();
        if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt || tipo == QMetaType::ULongLong) {
            inteiros[i] = v.toLongLong();
            tamanhos[i] = 0;
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &inteiros[i], 0, &tamanhos[i]);
        } else if (v.isNull()) {
            tamanhos[i] = SQL_NULL_DATA;
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &tamanhos[i]);
        } else {
            textos[i] = v.toString().toUtf8();
            tamanhos[i] = textos[i].size();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, std::max<SQLULEN>(1, textos[i].size()), 0,
                                 textos[i].data(), textos[i].size(), &tamanhos[i]);
        }
        if (!ok(r)) erro();
    }
    const SQLRETURN rx = SQLExecute(st);
    if (!ok(rx) && rx != SQL_NO_DATA) erro();
    SQLSMALLINT colunas = 0;
    if (!ok(SQLNumResultCols(st, &colunas))) erro();
    if (colunas == 0) return QVariant();   // a statement without rows
    const SQLRETURN rf = SQLFetch(st);
    if (rf == SQL_NO_DATA) return QVariant();
    if (!ok(rf)) erro();
    char buf[4096];
    SQLLEN ind = 0;
    if (!ok(SQLGetData(st, 1, SQL_C_CHAR, buf, sizeof buf, &ind))) erro();
    if (ind == SQL_NULL_DATA) return QVariant();
    return QString::fromUtf8(buf);
}
