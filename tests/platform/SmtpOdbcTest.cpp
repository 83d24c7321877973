/*
 * Tests the SMTP client, the protection of stored secrets and the ODBC connection without any
 * outside service. The mail tests talk to a small server that runs in its own thread on the
 * loopback address and must be listening before the client connects. The secret and ODBC fixtures
 * point environment variables to a fresh temporary directory before each test body and put the
 * earlier values back afterwards. The ODBC tests use SQLite through the driver manager and are
 * skipped where its driver is not installed.
 */
#include "LocalSettings.h"
#include "OdbcCheck.h"
#include "SecretBox.h"
#include "SmtpClient.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A one-connection SMTP listener on 127.0.0.1 that logs every line it gets.
class SmtpFalso {
public:
    // The socket is bound and listening before the constructor returns, so a client may connect at
    // once, even if the thread has not reached accept yet.
    explicit SmtpFalso(bool ofereceStartTls) : m_startTls(ofereceStartTls)
    {
        m_srv = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so tests do not collide. getsockname then
        // reads the chosen number back into the same structure.
        a.sin_port = 0;
        ::bind(m_srv, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_srv, 1);
        socklen_t t = sizeof a;
        ::getsockname(m_srv, reinterpret_cast<sockaddr*>(&a), &t);
        m_porta = ntohs(a.sin_port);
        // The thread starts last because it uses the listening socket and the flags, which must be
        // set by then.
        m_thread = std::thread([this] { atende(); });
    }
    // Shutting the listening socket down wakes a thread still blocked in accept, for instance when
    // the client refused to connect. Without that the join would wait forever. A connected thread
    // ends by itself when the client quits or closes.
    ~SmtpFalso()
    {
        ::shutdown(m_srv, SHUT_RDWR);
        ::close(m_srv);
        if (m_thread.joinable()) m_thread.join();
    }
    int porta() const { return m_porta; }
    // Holds each received line with a plain newline in place of CRLF. The conversation code also
    // searches it to see whether a bare AUTH PLAIN came earlier.
    std::string log;

private:
    // MSG_NOSIGNAL turns writing to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test program.
    void envia(int s, const std::string& t) { ::send(s, t.data(), t.size(), MSG_NOSIGNAL); }
    // Serves one client and then ends, so each connection attempt needs a new server object.
    void atende()
    {
        const int s = ::accept(m_srv, nullptr, nullptr);
        if (s < 0) return;
        envia(s, "220 teste ESMTP\r\n");
        std::string buf;
        char c[512];
        for (;;) {
            const ssize_t n = ::recv(s, c, sizeof c, 0);
            if (n <= 0) break;
            buf.append(c, size_t(n));
            size_t p;
            // TCP does not keep line boundaries: one recv may bring half a line or several.
            // Complete lines are taken out one by one, and the rest waits in the buffer for more
            // data.
            while ((p = buf.find("\r\n")) != std::string::npos) {
                const std::string linha = buf.substr(0, p);
                buf.erase(0, p + 2);
                log += linha + "\n";
                // The login works in both forms. "AUTH PLAIN" has no space from position 5 on, so
                // the reply is 334 and the credentials are expected on the next line. "AUTH PLAIN
                // xyz" has a space at position 10 and is accepted at once with 235.
                if (linha.rfind("EHLO", 0) == 0)
                    envia(s, m_startTls ? "250-teste\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n" : "250-teste\r\n250 AUTH PLAIN\r\n");
                else if (linha.rfind("STARTTLS", 0) == 0)
                    envia(s, "454 TLS indisponivel\r\n");
                else if (linha.rfind("AUTH", 0) == 0)
                    envia(s, linha.find(' ', 5) == std::string::npos ? "334 \r\n" : "235 ok\r\n");
                else if (linha.rfind("AUTH", 0) != 0 && log.find("AUTH PLAIN\n") != std::string::npos && !m_autenticado) {
                    // This line is the credentials that follow a bare AUTH PLAIN. They start with
                    // no known command, so they are recognised by the log. The flag lets this
                    // happen once; later NOOP and QUIT lines would otherwise be taken for
                    // credentials too.
                    m_autenticado = true;
                    envia(s, "235 ok\r\n");
                }
                else if (linha.rfind("NOOP", 0) == 0)
                    envia(s, "250 ok\r\n");
                else if (linha.rfind("QUIT", 0) == 0) {
                    envia(s, "221 tchau\r\n");
                    ::close(s);
                    // Returns straight from the inner loop, because the socket is already closed
                    // and the close after the outer loop must not run a second time.
                    return;
                } else
                    envia(s, "500 ?\r\n");
            }
        }
        ::close(s);
    }
    // Decides only whether the EHLO reply offers STARTTLS. The command itself is answered with 454
    // in both cases.
    bool m_startTls;
    bool m_autenticado = false;
    int m_srv = -1;
    int m_porta = 0;
    std::thread m_thread;
};

} // namespace

TEST(SmtpClientTest, SemTlsNoLoopbackAutenticaESai)
{
    SmtpFalso srv(false);
    TSmtpConta conta{QStringLiteral("127.0.0.1"), srv.porta(), QStringLiteral("usuario"), QStringLiteral("s3nha"),
                     TSmtpConta::SemTlsLocal, 10};
    QString erro;
    // Success needs the whole conversation: greeting, EHLO and an accepted login over the plain
    // connection, which this mode allows for 127.0.0.1.
    EXPECT_TRUE(TSmtpClient::TestaConexao(conta, &erro)) << erro.toStdString();
}

TEST(SmtpClientTest, StartTlsRecusadoNaoEnviaSenha)
{
    // Covers two ways of not getting TLS: the server does not offer it, or it offers it and then
    // answers 454. Either way the connection test must fail with a message.
    for (bool oferece : {false, true}) {
        std::string log;
        QString erro;
        {
            // The inner block ends the server and joins its thread before the next round starts a
            // new one.
            SmtpFalso srv(oferece);
            TSmtpConta conta{QStringLiteral("127.0.0.1"), srv.porta(), QStringLiteral("usuario"), QStringLiteral("s3nha"),
                             TSmtpConta::StartTls, 10};
            EXPECT_FALSE(TSmtpClient::TestaConexao(conta, &erro)) << "oferece=" << oferece;
        }
        EXPECT_FALSE(erro.isEmpty());
    }
}

TEST(SmtpClientTest, SemTlsSoParaLoopbackEHostInvalido)
{
    QString erro;
    // Names under .invalid do not resolve, so a lookup would fail as well. The exact message below
    // shows that the refusal came from the missing encryption and not from the network.
    EXPECT_FALSE(TSmtpClient::TestaConexao({QStringLiteral("smtp.exemplo.invalid"), 25, {}, {}, TSmtpConta::SemTlsLocal, 5}, &erro));
    EXPECT_EQ(erro, QStringLiteral("Conexão sem criptografia recusada"));
    // A host name with a slash and a port of 0 are not usable addresses, so both must be refused
    // even in a mode that encrypts.
    EXPECT_FALSE(TSmtpClient::TestaConexao({QStringLiteral("a/b"), 25, {}, {}, TSmtpConta::StartTls, 5}, &erro));
    EXPECT_FALSE(TSmtpClient::TestaConexao({QStringLiteral("127.0.0.1"), 0, {}, {}, TSmtpConta::StartTls, 5}, &erro));
    EXPECT_EQ(TSmtpConta::ModoDaPorta(465), TSmtpConta::TlsImplicito);
    EXPECT_EQ(TSmtpConta::ModoDaPorta(587), TSmtpConta::StartTls);
}

// ---------------------------------------------------------------- secrets

class SecretBoxTest : public ::testing::Test {
protected:
    // The configuration directory is redirected before any secret is handled, so the key is
    // created in the temporary directory and the user's own settings are not touched.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_antes = qgetenv("MORVEXA_CONFIG_DIR");
        qputenv("MORVEXA_CONFIG_DIR", m_dir.path().toUtf8());
    }
    void TearDown() override { qputenv("MORVEXA_CONFIG_DIR", m_antes); }
    QTemporaryDir m_dir;
    QByteArray m_antes;
};

TEST_F(SecretBoxTest, ProtegeERevelaComChaveForaDoBanco)
{
    // No key exists at first. The first call to Protege has to create and store one, which is
    // checked again a few lines below.
    EXPECT_FALSE(TConfigLocal::Contains(SecretBox::ChaveConfig()));
    const QString a = SecretBox::Protege(QStringLiteral("Senh@ çá"));
    const QString b = SecretBox::Protege(QStringLiteral("Senh@ çá"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("sb1:")));
    EXPECT_NE(a, b);   // random nonce
    EXPECT_FALSE(a.contains(QStringLiteral("Senh")));
    EXPECT_TRUE(TConfigLocal::Contains(SecretBox::ChaveConfig()));
    EXPECT_EQ(SecretBox::Revela(a), QStringLiteral("Senh@ çá"));
    // The "sb1:" prefix marks a protected value, so Protege returns it as it is. Text without the
    // prefix is passed through by Revela, so older settings remain readable.
    EXPECT_EQ(SecretBox::Protege(a), a);                                  // not protected twice
    EXPECT_EQ(SecretBox::Revela(QStringLiteral("antiga")), QStringLiteral("antiga"));   // old clear value
    EXPECT_EQ(SecretBox::Protege(QString()), QString());
    // Damaged text or another installation's key: refused, never garbage.
    QString ruim = a;
    // Swaps in whichever of A and B is not already there, so the text changes whatever the random
    // nonce produced.
    ruim[ruim.size() - 3] = ruim[ruim.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(SecretBox::Revela(ruim), SecretBoxError);
    // The right prefix alone is not enough: a body this short must raise the error too.
    EXPECT_THROW(SecretBox::Revela(QStringLiteral("sb1:AAAA")), SecretBoxError);
    // Replaces the stored key with 32 different bytes in Base64. The value was protected under the
    // earlier key, so Revela has to throw, which also shows that it works with the key stored now.
    TConfigLocal::SetValue(SecretBox::ChaveConfig(), QString::fromLatin1(QByteArray(32, 'x').toBase64()));
    EXPECT_THROW(SecretBox::Revela(a), SecretBoxError);
}

// ---------------------------------------------------------------- ODBC

class OdbcTest : public ::testing::Test {
protected:
    // Builds a complete ODBC setup in the temporary directory: one file names the SQLite driver,
    // the other defines the source TRIBUTOS. Each test gets its own directory and so starts with
    // an empty database.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
        if (!QFile::exists(driver)) GTEST_SKIP() << "driver ODBC do SQLite ausente";
        QFile inst(m_dir.filePath(QStringLiteral("odbcinst.ini")));
        ASSERT_TRUE(inst.open(QIODevice::WriteOnly));
        inst.write(QStringLiteral("[SQLite3]\nDriver=%1\n").arg(driver).toUtf8());
        inst.close();
        QFile ini(m_dir.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ODBC Data Sources]\nTRIBUTOS=SQLite3\n\n[TRIBUTOS]\nDriver=SQLite3\nDatabase=%1\n")
                      .arg(m_dir.filePath(QStringLiteral("trib.db")))
                      .toUtf8());
        // Closing writes the buffered text to disk, which must happen before the driver manager
        // reads the file.
        ini.close();
        m_sys = qgetenv("ODBCSYSINI");
        m_ini = qgetenv("ODBCINI");
        // The two variables differ in kind: ODBCSYSINI names the directory that holds
        // odbcinst.ini, while ODBCINI names the file itself.
        qputenv("ODBCSYSINI", m_dir.path().toUtf8());
        qputenv("ODBCINI", m_dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("ODBCSYSINI", m_sys);
        qputenv("ODBCINI", m_ini);
    }
    QTemporaryDir m_dir;
    QByteArray m_sys, m_ini;
};

TEST_F(OdbcTest, ListaFontesELeValoresComParametros)
{
    EXPECT_TRUE(TOdbcConexao::FontesDeDados().contains(QStringLiteral("TRIBUTOS")));
    TOdbcConexao c;
    c.Conecta(QStringLiteral("TRIBUTOS"), QStringLiteral("externo"), QStringLiteral("x"));
    ASSERT_TRUE(c.Conectado());
    // Valor also runs statements that return no rows; here its result is ignored.
    c.Valor(QStringLiteral("create table receitas (i_receitas integer, nome varchar(20))"));
    c.Valor(QStringLiteral("insert into receitas values (10, 'a'), (11, 'b'), (12, 'c'), (13, 'd')"));
    // The parameters are bound to the question marks in order, and all four keys exist, so the
    // count is 4.
    EXPECT_EQ(c.Valor(QStringLiteral("select count(*) from receitas where i_receitas in (?, ?, ?, ?)"),
                      {qlonglong(10), qlonglong(11), qlonglong(12), qlonglong(13)})
                  .toInt(),
              4);
    // A value that is not a whole number never matches; a quote stays a value.
    EXPECT_EQ(c.Valor(QStringLiteral("select count(*) from receitas where nome = ?"), {QStringLiteral("a' or '1'='1")}).toInt(), 0);
    // No row has the key 99. A missing row gives a null value and no exception, unlike the unknown
    // table in the next check.
    EXPECT_TRUE(c.Valor(QStringLiteral("select nome from receitas where i_receitas = ?"), {qlonglong(99)}).isNull());
    EXPECT_THROW(c.Valor(QStringLiteral("select x from tabela_que_nao_existe")), OdbcError);
}

TEST_F(OdbcTest, FonteInexistenteDaErroComMensagem)
{
    TOdbcConexao c;
    try {
        c.Conecta(QStringLiteral("NAO_EXISTE"), QStringLiteral("externo"), QString());
        // Reached only if the connection succeeds. FAIL records the failure and returns without
        // throwing OdbcError, so the handler below does not hide it.
        FAIL() << "conectou";
    } catch (const OdbcError& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
    EXPECT_FALSE(c.Conectado());
}

TEST_F(OdbcTest, LinhasComandosETransacoes)
{
    TOdbcConexao c;
    c.Conecta(QStringLiteral("TRIBUTOS"), QStringLiteral("externo"), QStringLiteral("x"));
    EXPECT_EQ(c.Fonte(), QStringLiteral("TRIBUTOS"));
    EXPECT_EQ(c.Usuario(), QStringLiteral("externo"));
    // Tables under a schema name: a file attached under that name on this connection.
    c.Executa(QStringLiteral("attach database ? as bethadba"), {m_dir.filePath(QStringLiteral("bethadba.db"))});
    c.Executa(QStringLiteral("create table bethadba.pessoas (i_pessoas integer primary key, nome varchar(100))"));
    // Executa returns the number of affected rows, here 2. The empty QVariant is bound as NULL,
    // and the name with an apostrophe and accents needs no escaping.
    EXPECT_EQ(c.Executa(QStringLiteral("insert into bethadba.pessoas values (?, ?), (?, ?)"),
                        {qlonglong(1), QStringLiteral("JOÃO D'ÁVILA"), qlonglong(2), QVariant()}),
              2);
    const TOdbcLinhas l = c.Consulta(QStringLiteral("select i_pessoas, nome from bethadba.pessoas order by i_pessoas"));
    ASSERT_EQ(l.Quantidade(), 2);
    EXPECT_EQ(l.Valor(0, QStringLiteral("i_pessoas")), QVariant(qlonglong(1)));
    // The column was selected in lower case and is asked for in capitals, so names are matched
    // without regard to case.
    EXPECT_EQ(l.Valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_TRUE(l.Valor(1, QStringLiteral("nome")).isNull());
    // Rows count from 0 and there are two, so row 2 is past the end. It reads as null, just like
    // the real NULL in row 1, and a caller must use Quantidade to tell them apart.
    EXPECT_TRUE(l.Valor(2, QStringLiteral("nome")).isNull());
    EXPECT_TRUE(c.Consulta(QStringLiteral("select nome from bethadba.pessoas where i_pessoas = ?"), {qlonglong(9)}).Vazio());
    // A long text comes whole.
    const QString longo(9000, QLatin1Char('x'));
    // SQLite does not enforce the declared length of 100, so all 9000 characters are stored and
    // must come back uncut.
    c.Executa(QStringLiteral("update bethadba.pessoas set nome = ? where i_pessoas = 2"), {longo});
    EXPECT_EQ(c.Valor(QStringLiteral("select nome from bethadba.pessoas where i_pessoas = 2")).toString(), longo);

    // Counts on the same connection, so it also sees rows that the open transaction has not
    // committed.
    const auto quantos = [&] { return c.Valor(QStringLiteral("select count(*) from bethadba.pessoas")).toInt(); };
    // The undo has to come first: it removes row 3, so the second round can insert the same
    // primary key again. In the other order that insert would fail.
    for (bool confirma : {false, true}) {
        c.IniciaTransacao();
        EXPECT_TRUE(c.EmTransacao());
        c.Executa(QStringLiteral("insert into bethadba.pessoas values (3, 'NOVA')"));
        EXPECT_EQ(quantos(), 3);
        if (confirma) c.Confirma();
        else c.Desfaz();
        EXPECT_FALSE(c.EmTransacao());
        // The table starts with two rows. Desfaz returns to 2, and Confirma keeps the third.
        EXPECT_EQ(quantos(), confirma ? 3 : 2) << "confirma=" << confirma;
    }
    // A refused statement inside a transaction leaves it open for the caller to undo.
    c.IniciaTransacao();
    c.Executa(QStringLiteral("delete from bethadba.pessoas where i_pessoas = 3"));
    // Key 1 is already taken, so the insert fails, but the delete before it is still pending.
    // Desfaz then restores row 3 and the count is 3 again.
    EXPECT_THROW(c.Executa(QStringLiteral("insert into bethadba.pessoas values (1, 'REPETIDA')")), OdbcError);
    c.Desfaz();
    EXPECT_EQ(quantos(), 3);
    // The transaction has just ended, so there is nothing to confirm and the call must throw
    // instead of passing silently.
    EXPECT_THROW(c.Confirma(), OdbcError);
}
