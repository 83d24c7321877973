/*
 * Builds the main and log databases from the SQL scripts once per state of those scripts, then
 * hands each test its own copy. A request for a template goes through ensureTemplates, which finds
 * the cache folder by digest and builds both files under a lock if the ready marker is absent.
 * DbTest copies the templates into a temporary folder and attaches to the main one. ShellTest adds
 * the program folder and Morvexa.ini on top, and leaves starting the data modules to the test
 * through startModules.
 */
#include "TestDb.h"
#include "UPesq_Generica.h"

#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>

namespace {

// The digest covers the bytes and path of each script found plus MORVEXA_VERSION, so an edited,
// added or renamed script leads to a new folder and a fresh build. The first 16 hex digits, 64
// bits of it, name the folder.
QString cacheFolder()
{
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files = ScriptEngine::findScripts(scripts, QStringLiteral("MORVEXA"));
    files += ScriptEngine::findScripts(scripts + QStringLiteral("/log"), QStringLiteral("LOG"));
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
        h.addData(f.toUtf8());
    }
    h.addData(QByteArrayLiteral(MORVEXA_VERSION));
    const QString base = qEnvironmentVariable("MORVEXA_TEST_CACHE", QStringLiteral(MORVEXA_FB_ROOT "/../testdb-cache"));
    return QDir(base).filePath(QString::fromLatin1(h.result().toHex().left(16)));
}

// A failing script throws out of here and of ensureTemplates before the ready marker is written,
// so the next request removes the partial files and builds again.
void build(const QString& file, const QString& folder, const QString& prefix)
{
    DbConnection c;
    DbConnectParams p = TestDb::params(file);
    p.forcedWrites = 0;   // throwaway copies: no disk wait at every commit
    c.create(p);
    ScriptEngine e(c);
    for (const auto& r : e.runFolder(folder, prefix, QStringLiteral(MORVEXA_VERSION)))
        if (!r.ok) throw DbError(QStringLiteral("Script %1: %2").arg(r.name, r.error));
    if (prefix == QLatin1String("MORVEXA"))
        c.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?"), {QStringLiteral(MORVEXA_VERSION)});
    c.close();
}

void ensureTemplates()
{
    const QString folder = cacheFolder();
    QDir().mkpath(folder);
    QLockFile lock(folder + QStringLiteral("/build.lock"));
    // By default QLockFile takes a lock older than 30 seconds as stale, and a second test program
    // could then break into a long build.
    lock.setStaleLockTime(0);
    lock.lock();
    // Checked only with the lock held: a program that waited for another's build finds the marker
    // here and returns. Without the marker, database files in the folder are leftovers and are
    // removed.
    if (QFile::exists(folder + QStringLiteral("/ready"))) return;
    QFile::remove(folder + QStringLiteral("/MAIN.FDB"));
    QFile::remove(folder + QStringLiteral("/QuorinLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    build(folder + QStringLiteral("/MAIN.FDB"), scripts, QStringLiteral("MORVEXA"));
    build(folder + QStringLiteral("/QuorinLOG.FDB"), scripts + QStringLiteral("/log"), QStringLiteral("LOG"));
    // Written last, since its existence alone declares both databases complete.
    QFile ready(folder + QStringLiteral("/ready"));
    ready.open(QIODevice::WriteOnly);
}

} // namespace

namespace TestDb {

DbConnectParams params(const QString& file)
{
    DbConnectParams p;
    p.database = file;
    p.user = QStringLiteral("MASTER");
    return p;
}

QString templateMain()
{
    ensureTemplates();
    return cacheFolder() + QStringLiteral("/MAIN.FDB");
}

QString templateLog()
{
    ensureTemplates();
    return cacheFolder() + QStringLiteral("/QuorinLOG.FDB");
}

// The folder must not hold these two files yet, because QFile::copy does not overwrite an existing
// target.
QPair<QString, QString> copyInto(const QString& folder)
{
    const QString m = folder + QStringLiteral("/MORVEXA.FDB");
    const QString l = folder + QStringLiteral("/QuorinLOG.FDB");
    QFile::copy(templateMain(), m);
    QFile::copy(templateLog(), l);
    // QFile::copy carries the template's permissions over, so the copies are set to owner read and
    // write whatever the template has.
    QFile::setPermissions(m, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(l, QFile::ReadOwner | QFile::WriteOwner);
    return {m, l};
}

} // namespace TestDb

bool TestDb::ListasGenericasVazias = false;

QDateTime TestDb::horaDoDisco(const QString& folder)
{
    const QString sonda = QDir(folder).filePath(QStringLiteral(".hora_do_disco"));
    QFile f(sonda);
    if (!f.open(QIODevice::WriteOnly)) return QDateTime::currentDateTime();
    f.write("x");
    // Closing flushes the byte to the file before its modification time is read.
    f.close();
    const QDateTime hora = QFileInfo(sonda).lastModified();
    QFile::remove(sonda);
    return hora;
}

void DbTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // Local settings of this test only: test programs run side by side.
    qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
    const auto files = TestDb::copyInto(dir->path());
    mainFile = files.first;
    logFile = files.second;
    db.open(TestDb::params(mainFile));
    if (TestDb::ListasGenericasVazias) {
        db.execute(QStringLiteral("DELETE FROM TAB_NOME"));
        db.execute(QStringLiteral("DELETE FROM TAB_TIPO"));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_NOME RESTART WITH 0"));
    }
    dialogs = std::make_unique<ScriptedDialogs>();
    dialogs->onUnscripted = [](const TDialogRequest& r) {
        ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
    };
}

// The database is closed here, while its file still exists: the temporary folder goes later, when
// the fixture itself is destroyed.
void DbTest::TearDown()
{
    dialogs.reset();
    db.close();
}

void ShellTest::SetUp()
{
    DbTest::SetUp();
    programFolder = dir->path() + QStringLiteral("/programa");
    QDir().mkpath(programFolder);
    qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
    TdmConexao::SetPastaPrograma(programFolder);
    writeIni({QStringLiteral("database=") + mainFile, QStringLiteral("databLOG=") + logFile,
              QStringLiteral("database_port=3050")});
}

void ShellTest::TearDown()
{
    // The shell's lookup window lives until deleted: the next test must not
    // find the one this test left (a lookup answers from the first window of
    // that name).
    delete frmPesq_Generica;
    // The modules go before the base class drops the scripted dialogs and closes the test's own
    // connection.
    stopModules();
    DbTest::TearDown();
}

// Replaces the whole file, so a test that changes one setting must pass the database lines again
// as well.
void ShellTest::writeIni(const QStringList& lines)
{
    QFile f(programFolder + QStringLiteral("/Morvexa.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&f);
    out << "[TBODbxFirebird]\n";
    for (const QString& l : lines) out << l << "\n";
}

bool ShellTest::startModules()
{
    stopModules();
    new TdmGeral;
    // The pointer is not kept: the module is reached through the global dmConexao on the next
    // line, and stopModules deletes both through their globals.
    new TdmConexao;
    return dmConexao->DataModuleCreate();
}

void ShellTest::stopModules()
{
    delete dmConexao;
    delete dmGeral;
}
