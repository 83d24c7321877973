/*
 * Runs a private Firebird 3 server for tests on a loopback port. inicia builds a temporary root
 * with links to the installed engine, writes the configuration, sets a random SYSDBA password
 * through isql, starts the process and waits until a real connection works. The root, port,
 * password and process are kept in the object and are what endereco, params and registro draw on.
 * para stops the process and is also called by the destructor and at the start of inicia.
 */
#include "FbServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Installed Firebird 3 root with the engine plugin.
QString raizDoSistema()
{
    for (const char* c : {"/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                          "/usr/lib/firebird/3.0"}) {
        const QString raiz = QString::fromLatin1(c);
        if (QFile::exists(raiz + QStringLiteral("/plugins/libEngine12.so"))) return raiz;
    }
    // The build's own root links to it.
    const QFileInfo plugins(QStringLiteral(MORVEXA_FB_ROOT "/plugins"));
    // The root is the folder that holds the link's target; an empty result means that no
    // installation was found.
    return plugins.isSymLink() ? QFileInfo(plugins.symLinkTarget()).absolutePath() : QString();
}

QString isql()
{
    // The distribution's own name is tried first, because a plain isql can also be the unixODBC
    // tool.
    for (const char* nome : {"isql-fb", "isql"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty()) return p;
    }
    return QString();
}

// Listening on port 0 lets the system choose a free port. It is released again before the server
// takes it, so another process can get in between; inicia retries for that reason. Gives 0 when
// listening fails.
int portaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    const int p = s.serverPort();
    s.close();
    return p;
}

QString senhaAleatoria()
{
    // Letters and digits only, so the password can stand inside the quoted SQL literal without
    // escaping.
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 20; ++i)
        s += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof(letras) - 1))]);
    return s;
}

// Runs isql on the embedded engine of the root with the statements on its
// input (never on the command line). -b stops at the first error.
bool rodaIsql(const QString& raiz, const QStringList& args, const QString& comandos, QString* saida)
{
    const QString programa = isql();
    if (programa.isEmpty()) {
        *saida = QStringLiteral("isql-fb não encontrado");
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points isql at the private root, so that it loads the engine and settings found there.
    env.insert(QStringLiteral("FIREBIRD"), raiz);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, QStringList{QStringLiteral("-q"), QStringLiteral("-b")} + args);
    if (!p.waitForStarted(10000)) {
        *saida = p.errorString();
        return false;
    }
    p.write(comandos.toUtf8());
    // End of input lets isql finish even when the statements have no quit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        *saida = QStringLiteral("isql não terminou");
        return false;
    }
    *saida = QString::fromUtf8(p.readAll());
    // The exit code alone isn't relied on: an SQLSTATE anywhere in the merged output also counts
    // as a failure.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && !saida->contains(QLatin1String("SQLSTATE"));
}

} // namespace

FbServer::FbServer() = default;

FbServer::~FbServer() { para(); }

QString FbServer::programa() { return QStringLiteral("/usr/sbin/firebird"); }

bool FbServer::disponivel() { return QFileInfo(programa()).isExecutable() && !isql().isEmpty(); }

QString FbServer::raiz() const { return m_dir ? m_dir->path() : QString(); }

QString FbServer::endereco(const QString& arquivo) const
{
    return QStringLiteral("127.0.0.1/") + QString::number(m_porta) + QLatin1Char(':') + arquivo;
}

DbConnectParams FbServer::params(const QString& arquivo) const
{
    DbConnectParams p;
    p.database = endereco(arquivo);
    p.user = usuario();
    p.password = m_senha;
    return p;
}

bool FbServer::ativo() const { return m_processo && m_processo->state() != QProcess::NotRunning; }

bool FbServer::preparaRaiz(QString* erro)
{
    // Replacing the pointer removes the folder of an earlier start, which is why inicia stops the
    // old server first.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        *erro = QStringLiteral("pasta temporária indisponível");
        return false;
    }
    const QString sistema = raizDoSistema();
    if (sistema.isEmpty()) {
        *erro = QStringLiteral("Firebird 3 não encontrado");
        return false;
    }
    // Linked rather than copied; items this installation lacks are skipped. The configuration and
    // the security database are not linked, so the server has its own.
    for (const char* item : {"plugins", "intl", "UDF", "firebird.msg", "lib", "plugins.conf"}) {
        const QString origem = sistema + QLatin1Char('/') + QLatin1String(item);
        if (QFileInfo::exists(origem)) QFile::link(origem, raiz() + QLatin1Char('/') + QLatin1String(item));
    }
    return true;
}

// Needs m_porta and the root to be set, and must run again whenever the port changes, since the
// server reads its port from here. The stream is destroyed before the file and so flushes into it
// while it is still open.
bool FbServer::escreveConf()
{
    QFile f(raiz() + QStringLiteral("/firebird.conf"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&f);
    out << "RemoteServicePort = " << m_porta << "\n"
        << "RemoteBindAddress = 127.0.0.1\n"
        << "ServerMode = Super\n"
        << "SecurityDatabase = " << raiz() << "/security3.fdb\n";
    return true;
}

bool FbServer::defineSenha(QString* erro)
{
    const QString seguranca = raiz() + QStringLiteral("/security3.fdb");
    const QString doSistema = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
    QString saida;
    if (!QFile::copy(doSistema, seguranca)) {
        // No readable system copy: an empty database serves as security database.
        if (!rodaIsql(raiz(), {}, QStringLiteral("create database '%1' user 'SYSDBA';\nquit;\n").arg(seguranca), &saida)) {
            *erro = QStringLiteral("banco de segurança: ") + saida;
            return false;
        }
    }
    // The copy takes over the permissions of its source; the owner must be able to write for the
    // password to be stored.
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    m_senha = senhaAleatoria();
    // No server is running yet, so isql opens the file with the embedded engine and needs no
    // password. "create or alter" covers both a copied database that already has SYSDBA and a new
    // one.
    if (!rodaIsql(raiz(), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
                  QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\nquit;\n").arg(m_senha),
                  &saida)) {
        *erro = QStringLiteral("senha do SYSDBA: ") + saida;
        return false;
    }
    return true;
}

bool FbServer::aguardaPorta(QString* erro)
{
    // Up to 200 tries, each waiting at most 250 ms for the connection and then 50 ms, so about a
    // minute at worst. A refused connection returns at once, which makes it nearer ten seconds.
    for (int i = 0; i < 200; ++i) {
        // Checked before each try, so a server that has died ends the wait immediately.
        if (!ativo()) {
            *erro = QStringLiteral("o servidor terminou ao iniciar");
            return false;
        }
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_porta));
        if (s.waitForConnected(250)) {
            s.disconnectFromHost();
            return true;
        }
        QThread::msleep(50);
    }
    *erro = QStringLiteral("o servidor não abriu a porta %1").arg(m_porta);
    return false;
}

bool FbServer::aguardaConexao(QString* erro)
{
    // An open port is not yet an engine that attaches (a loaded machine may
    // take a while): a real attachment to the server's own security database,
    // repeated until it works or a minute has passed.
    const auto seguranca = raiz() + QStringLiteral("/security3.fdb");
    // Keeps the last refusal, so the message after the deadline says why the attachments failed.
    QString ultimo;
    for (QDeadlineTimer prazo(60000); !prazo.hasExpired();) {
        if (!ativo()) {
            *erro = QStringLiteral("o servidor terminou ao iniciar");
            return false;
        }
        try {
            DbConnection c;
            c.open(params(seguranca));
            c.selectValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
            return true;
        } catch (const DbError& e) {
            ultimo = e.message();
        }
        QThread::msleep(100);
    }
    *erro = QStringLiteral("o servidor na porta %1 não aceitou conexões: ").arg(m_porta) + ultimo;
    return false;
}

QString FbServer::registro() const
{
    QFile f(raiz() + QStringLiteral("/servidor.txt"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Only the last 2000 bytes, enough to put into a failure message.
    return QString::fromUtf8(f.readAll().right(2000));
}

bool FbServer::inicia(QString* erro, int porta)
{
    QString e;
    // Callers may pass null; from here on the helpers can write to erro without checking it.
    if (!erro) erro = &e;
    para();
    if (!disponivel()) {
        *erro = programa() + QStringLiteral(" ou isql-fb não instalado (pacotes firebird3.0-server e firebird3.0-utils)");
        return false;
    }
    if (!preparaRaiz(erro)) return false;
    // The security database is prepared before the server owns it.
    m_porta = porta > 0 ? porta : portaLivre();
    if (!escreveConf() || !defineSenha(erro)) return false;
    // A port taken between the choice and the start: another one (unless it was asked for).
    for (int tentativa = 0; tentativa < (porta > 0 ? 1 : 3); ++tentativa) {
        // A requested port gets one attempt, a chosen one up to three. The retries keep the root
        // and the password and change only the port, so only the configuration is written again.
        if (tentativa > 0) {
            m_porta = portaLivre();
            if (!escreveConf()) break;
        }
        m_processo = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), raiz());
        m_processo->setProcessEnvironment(env);
        m_processo->setWorkingDirectory(raiz());
        // Append keeps the output of an earlier attempt, and lets both channels share one file
        // without truncating each other.
        m_processo->setStandardOutputFile(raiz() + QStringLiteral("/servidor.txt"), QIODevice::Append);
        m_processo->setStandardErrorFile(raiz() + QStringLiteral("/servidor.txt"), QIODevice::Append);
        // A test process that dies without stopping it takes the server along.
        m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // Linux ties the death signal to the thread that starts the child, not to the whole
        // process, so inicia must be called from a thread that outlives the server.
        m_processo->start(programa(), {});
        if (!m_processo->waitForStarted(10000)) {
            *erro = m_processo->errorString();
            m_processo.reset();
            continue;
        }
        if (aguardaPorta(erro) && aguardaConexao(erro)) return true;
        // The log is added to the reason already in erro before the process is stopped for the
        // next attempt.
        const QString log = registro();
        if (!log.isEmpty()) *erro += QStringLiteral("\n") + log;
        para();
    }
    return false;
}

// Does nothing when no process was started, so it can be called repeatedly. The server gets 10
// seconds to end in order before it is killed; the root folder stays, so registro can still be
// read afterwards.
void FbServer::para()
{
    if (!m_processo) return;
    if (m_processo->state() != QProcess::NotRunning) {
        m_processo->terminate();
        if (!m_processo->waitForFinished(10000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
    m_processo.reset();
}
