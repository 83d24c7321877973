/*
 * Opens one ODBC connection, runs statements with bound parameters on it and turns the results
 * into Qt values. Conecta has to succeed before Valor, Consulta, Executa or IniciaTransacao, which
 * throw otherwise. The three statement calls build a local Comando, whose constructor prepares,
 * binds and executes, and read its results before it goes out of scope. They share the connection
 * handle and its flags with the transaction calls, so a transaction stays open across statements
 * until Confirma, Desfaz or Desconecta ends it.
 */
#include "OdbcCheck.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace {

// Records are numbered from 1 and their messages joined with blanks; a fixed text stands in when
// there is none. Call it before any other ODBC call on the same handle, which would replace the
// records.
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

// One executed statement with its bound parameters; freed when it goes.
class Comando {
public:
    // A Comando that exists has already been executed, so its results can be read at once.
    // Parameters bind by position: list entry 0 goes to marker 1.
    Comando(void* dbc, const QString& sql, const QVariantList& parametros)
    {
        // Without a statement handle the message has to come from the connection handle.
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc), &m_st)))
            throw OdbcError(diagnostico(SQL_HANDLE_DBC, dbc).toStdString());
        QByteArray texto = sql.toUtf8();
        if (!ok(SQLPrepare(m_st, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS))) erro();
        // Buffers must live until the execution.
        std::vector<SQLBIGINT> inteiros(parametros.size());
        // The three vectors get their full size before the loop, because SQLBindParameter keeps
        // the addresses of their elements and growing them would move the buffers.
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
                r = SQLBindParameter(m_st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &inteiros[i], 0, &tamanhos[i]);
            } else if (v.isNull()) {
                // The indicator alone marks the null, so no buffer is passed. The column size is 1
                // because drivers can refuse a VARCHAR of size 0; empty text below gets the same
                // minimum.
                tamanhos[i] = SQL_NULL_DATA;
                r = SQLBindParameter(m_st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &tamanhos[i]);
            } else {
                // The remaining types travel as the UTF-8 form of toString(): the double 1.5 goes
                // as the three characters "1.5".
                textos[i] = v.toString().toUtf8();
                tamanhos[i] = textos[i].size();
                r = SQLBindParameter(m_st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, std::max<SQLULEN>(1, textos[i].size()), 0,
                                     textos[i].data(), textos[i].size(), &tamanhos[i]);
            }
            if (!ok(r)) erro();
        }
        const SQLRETURN rx = SQLExecute(m_st);
        // SQL_NO_DATA here means an update or delete that matched no row, which is a result and
        // not an error.
        if (!ok(rx) && rx != SQL_NO_DATA) erro();
    }
    ~Comando() { SQLFreeHandle(SQL_HANDLE_STMT, m_st); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    [[noreturn]] void erro() { throw OdbcError(diagnostico(SQL_HANDLE_STMT, m_st).toStdString()); }

    // Zero for a statement that gives no result set; Valor and Consulta test this before they
    // fetch.
    int Colunas()
    {
        SQLSMALLINT n = 0;
        if (!ok(SQLNumResultCols(m_st, &n))) erro();
        return n;
    }
    int Afetadas()
    {
        SQLLEN n = 0;
        if (!ok(SQLRowCount(m_st, &n))) erro();
        return int(n);
    }
    // Name and whether the column holds whole numbers.
    QString Coluna(int i, bool& inteiro)
    {
        SQLCHAR nome[256] = {0};
        SQLSMALLINT tam = 0, tipo = 0, casas = 0, nulo = 0;
        SQLULEN tamanho = 0;
        if (!ok(SQLDescribeCol(m_st, SQLUSMALLINT(i + 1), nome, sizeof nome, &tam, &tipo, &tamanho, &casas, &nulo))) erro();
        // A decimal type counts as whole only with scale 0: NUMERIC(10,0) does, while
        // NUMERIC(10,2) stays text and keeps its decimals exact.
        inteiro = tipo == SQL_INTEGER || tipo == SQL_SMALLINT || tipo == SQL_BIGINT || tipo == SQL_TINYINT
            || ((tipo == SQL_NUMERIC || tipo == SQL_DECIMAL) && casas == 0);
        return QString::fromUtf8(reinterpret_cast<const char*>(nome)).toUpper();
    }
    // The cursor starts before the first row, so this has to return true once before Texto can be
    // called.
    bool Proxima()
    {
        const SQLRETURN r = SQLFetch(m_st);
        if (r == SQL_NO_DATA) return false;
        if (!ok(r)) erro();
        return true;
    }
    // A value of the current row as text, read in chunks (null when null).
    QVariant Texto(int i)
    {
        QByteArray tudo;
        char buf[4096];
        // Repeated SQLGetData calls on one column continue where the last one stopped. The buffer
        // holds 4095 bytes and a terminating zero, so a value of 10000 bytes arrives as 4095, 4095
        // and 1810.
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN r = SQLGetData(m_st, SQLUSMALLINT(i + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
            if (r == SQL_NO_DATA) break;
            if (!ok(r)) erro();
            if (ind == SQL_NULL_DATA) return QVariant();
            if (r == SQL_SUCCESS) {
                tudo.append(buf, int(qstrnlen(buf, sizeof buf)));
                break;
            }
            tudo.append(buf, int(sizeof buf - 1));   // truncated chunk: the rest follows
        }
        // Decoding waits for the whole value because a chunk may end inside a multi-byte
        // character.
        return QString::fromUtf8(tudo);
    }

private:
    SQLHSTMT m_st = SQL_NULL_HSTMT;
};

} // namespace

QVariant TOdbcLinhas::Valor(int linha, const QString& coluna) const
{
    const int c = colunas.indexOf(coluna.toUpper());
    if (c < 0 || linha < 0 || linha >= linhas.size()) return QVariant();
    return linhas.at(linha).value(c);
}

TOdbcConexao::TOdbcConexao()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) throw OdbcError("Falha ao iniciar o ODBC");
    // The version must be set before a connection handle is allocated from this environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    m_env = env;
}

TOdbcConexao::~TOdbcConexao()
{
    // The connection has to be freed before the environment it was allocated from.
    Desconecta();
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
}

// Needs no open connection: it uses an environment of its own and returns an empty list when that
// cannot be allocated.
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
    // Stored before connecting so that Desconecta can free the handle after a failure; m_conectado
    // is still false then, which skips SQLDisconnect.
    m_dbc = dbc;
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    QByteArray f = fonte.toUtf8(), u = usuario.toUtf8(), s = senha.toUtf8();
    const SQLRETURN r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(f.data()), SQL_NTS, reinterpret_cast<SQLCHAR*>(u.data()),
                                   SQL_NTS, reinterpret_cast<SQLCHAR*>(s.data()), SQL_NTS);
    if (!ok(r)) {
        // Read first, because Desconecta frees the handle that holds the message.
        const QString m = diagnostico(SQL_HANDLE_DBC, dbc);
        Desconecta();
        throw OdbcError(m.toStdString());
    }
    m_conectado = true;
    m_transacao = false;
    m_fonte = fonte;
    m_usuario = usuario;
}

void TOdbcConexao::Desconecta()
{
    if (!m_dbc) return;
    // A pending transaction is rolled back first, since SQLDisconnect refuses a connection that
    // still has one.
    if (m_transacao) Desfaz();
    if (m_conectado) SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
    m_dbc = nullptr;
    m_conectado = false;
}

bool TOdbcConexao::Conectado() const { return m_conectado; }

QVariant TOdbcConexao::Valor(const QString& sql, const QVariantList& parametros)
{
    if (!m_conectado) throw OdbcError("Sem conexão ODBC");
    Comando c(m_dbc, sql, parametros);
    if (c.Colunas() == 0 || !c.Proxima()) return QVariant();   // a statement without rows, or no row
    return c.Texto(0);
}

TOdbcLinhas TOdbcConexao::Consulta(const QString& sql, const QVariantList& parametros)
{
    if (!m_conectado) throw OdbcError("Sem conexão ODBC");
    Comando c(m_dbc, sql, parametros);
    TOdbcLinhas r;
    const int n = c.Colunas();
    QList<bool> inteiros;
    for (int i = 0; i < n; ++i) {
        bool inteiro = false;
        r.colunas << c.Coluna(i, inteiro);
        inteiros << inteiro;
    }
    while (n > 0 && c.Proxima()) {
        QVariantList linha;
        for (int i = 0; i < n; ++i) {
            QVariant v = c.Texto(i);
            bool conv = false;
            // Text that does not parse as a qlonglong is left as it is, so a caller may still meet
            // a string in an integer column.
            if (inteiros.at(i) && !v.isNull()) {
                const qlonglong x = v.toString().trimmed().toLongLong(&conv);
                if (conv) v = x;
            }
            linha << v;
        }
        r.linhas << linha;
    }
    return r;
}

int TOdbcConexao::Executa(const QString& sql, const QVariantList& parametros)
{
    if (!m_conectado) throw OdbcError("Sem conexão ODBC");
    Comando c(m_dbc, sql, parametros);
    return c.Afetadas();
}

void TOdbcConexao::IniciaTransacao()
{
    if (!m_conectado) throw OdbcError("Sem conexão ODBC");
    if (m_transacao) throw OdbcError("Transação ODBC já iniciada");
    if (!ok(SQLSetConnectAttr(static_cast<SQLHDBC>(m_dbc), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw OdbcError(diagnostico(SQL_HANDLE_DBC, m_dbc).toStdString());
    m_transacao = true;
}

void TOdbcConexao::terminaTransacao(bool confirma)
{
    SQLHDBC dbc = static_cast<SQLHDBC>(m_dbc);
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc, confirma ? SQL_COMMIT : SQL_ROLLBACK);
    // Taken at once, because the calls below replace the diagnostics of this handle.
    const QString erro = ok(r) ? QString() : diagnostico(SQL_HANDLE_DBC, dbc);
    if (!ok(r) && confirma) SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);   // a refused commit leaves nothing behind
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_transacao = false;
    // The throw comes last, after autocommit is requested again and the flag is cleared. A failed
    // rollback stays silent, as the destructor reaches this through Desconecta and Desfaz.
    if (!erro.isEmpty() && confirma) throw OdbcError(erro.toStdString());
}

void TOdbcConexao::Confirma()
{
    if (!m_transacao) throw OdbcError("Nenhuma transação ODBC iniciada");
    terminaTransacao(true);
}

void TOdbcConexao::Desfaz()
{
    if (m_transacao) terminaTransacao(false);
}
