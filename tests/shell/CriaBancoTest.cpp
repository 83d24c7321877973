#include "TestDb.h"

#include "PasswordHash.h"
#include "ScriptEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

int criaBanco(const QStringList& args, const QByteArray& entrada = {})
{
    const QString ferramenta = QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-criabanco");
    QProcess p;
    p.start(ferramenta, args);
    if (!p.waitForStarted(30000)) return -1;
    if (!entrada.isEmpty()) p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(180000)) return -1;
    if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return p.exitCode();
}

const QString kScripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");

// Every script of the folder is recorded in the database.
void esperaCompleto(const QString& arquivo, const QString& pasta, const QString& prefixo)
{
    DbConnection c;
    c.open(TestDb::params(arquivo));
    QStringList esperados;
    for (const QString& f : ScriptEngine::findScripts(pasta, prefixo)) esperados << QFileInfo(f).fileName().toUpper();
    ScriptEngine e(c);
    EXPECT_EQ(e.appliedScripts(), esperados) << arquivo.toStdString();
}

// The first statements of a script, run as an interrupted run leaves them.
void aplicaInicio(const QString& arquivo, const QString& script, int quantos)
{
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto comandos = ScriptParser::split(QString::fromUtf8(f.readAll()));
    ASSERT_GT(comandos.size(), quantos);
    DbConnection c;
    c.create(TestDb::params(arquivo));
    for (int i = 0; i < quantos; ++i) {
        auto tr = c.startTransaction();
        DbStatement st(*tr, comandos[i].text, false);
        st.execute();
        tr->commit();
    }
}

} // namespace

// A new installation: MASTER gets the typed password and the database its
// first unit, so that the administrator can log in; later runs keep the units.
TEST(CriaBancoTest, NewDatabaseGetsTheMasterPasswordAndItsFirstUnitOnlyOnce)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("MORVEXA.FDB"));
    const QString log = dir.filePath(QStringLiteral("LOG.FDB"));
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco, QStringLiteral("--log"), log, QStringLiteral("--senha-master-stdin"),
                         QStringLiteral("--unidade"), QStringLiteral("Secretaria de Saúde")},
                        "segredo\n"),
              0);
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco, QStringLiteral("--log"), log, QStringLiteral("--unidade"),
                         QStringLiteral("OUTRA")}),
              0);
    DbConnection c;
    c.open(TestDb::params(banco));
    const auto unidades = c.select(QStringLiteral("SELECT COD, NFAN, ATIVO FROM UPS"));
    ASSERT_EQ(unidades.size(), 1);
    EXPECT_EQ(unidades[0].value(0).toInt(), 1);
    EXPECT_EQ(unidades[0].value(1).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(unidades[0].value(2).toString(), QStringLiteral("S"));
    const QString pwd = c.selectValue(QStringLiteral("SELECT PWD FROM USUARIOS WHERE CODIGO = 1")).toString();
    EXPECT_TRUE(PasswordHash::verify(pwd, QStringLiteral("segredo")));
}

// A creation stopped midway: what the tool left is finished by the next run.
TEST(CriaBancoTest, InterruptedCreationIsCompletedWhenRunAgain)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("MORVEXA.FDB"));
    const QString log = dir.filePath(QStringLiteral("LOG.FDB"));
    // A new database is made under a temporary name: the interrupted one is
    // discarded and the creation done again, password included.
    aplicaInicio(banco + QStringLiteral(".criando"), kScripts + QStringLiteral("/MORVEXA_0001_shell.sql"), 5);
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco, QStringLiteral("--log"), log, QStringLiteral("--senha-master-stdin")},
                        "segredo\n"),
              0);
    EXPECT_FALSE(QFileInfo::exists(banco + QStringLiteral(".criando")));
    esperaCompleto(banco, kScripts, QStringLiteral("MORVEXA"));
    esperaCompleto(log, kScripts + QStringLiteral("/log"), QStringLiteral("LOG"));
    {
        DbConnection c;
        c.open(TestDb::params(banco));
        EXPECT_TRUE(PasswordHash::verify(c.selectValue(QStringLiteral("SELECT PWD FROM USUARIOS WHERE CODIGO = 1")).toString(),
                                         QStringLiteral("segredo")));
        // Made quickly, but in use it waits for the disk at every commit.
        EXPECT_EQ(c.selectValue(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
    }

    // Databases half made under their own names (an earlier run, an update
    // stopped midway): their scripts are completed.
    const QString banco2 = dir.filePath(QStringLiteral("OUTRO.FDB"));
    const QString log2 = dir.filePath(QStringLiteral("OUTROLOG.FDB"));
    aplicaInicio(banco2, kScripts + QStringLiteral("/MORVEXA_0001_shell.sql"), 20);
    aplicaInicio(log2, kScripts + QStringLiteral("/log/LOG_0001_audit.sql"), 1);
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco2, QStringLiteral("--log"), log2}), 0);
    esperaCompleto(banco2, kScripts, QStringLiteral("MORVEXA"));
    esperaCompleto(log2, kScripts + QStringLiteral("/log"), QStringLiteral("LOG"));
    DbConnection c;
    c.open(TestDb::params(banco2));
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE VERSAO = ?"), {QStringLiteral(MORVEXA_VERSION)}).toInt(), 1);
}
