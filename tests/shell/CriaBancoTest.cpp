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
    // Every script runs; a machine busy with other tests can take minutes.
    if (!p.waitForFinished(280000)) return -1;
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
    // A throwaway file, made as the test copies are: without a disk wait at
    // every commit, which the run over it keeps (a database that exists is
    // opened as it is) and which on a busy disk made the run take minutes.
    DbConnectParams p = TestDb::params(arquivo);
    p.forcedWrites = 0;
    c.create(p);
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
    const auto unidades = c.select(QStringLiteral("SELECT COD, NFAN, ATIVO, RAZAO FROM UPS"));
    ASSERT_EQ(unidades.size(), 1);
    EXPECT_EQ(unidades[0].value(0).toInt(), 1);
    EXPECT_EQ(unidades[0].value(1).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(unidades[0].value(2).toString(), QStringLiteral("S"));
    // The unit register lists units by their legal name: the first one has it too.
    EXPECT_EQ(unidades[0].value(3).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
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
}

// Databases half made under their own names (an earlier run, an update
// stopped midway): their scripts are completed.
TEST(CriaBancoTest, HalfMadeDatabasesAreCompletedWhenRunAgain)
{
    QTemporaryDir dir;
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

// The city hall row of a new installation: its municipality (and the
// municipality's state, told by the IBGE code) registered with it, so new
// patients take them and residents are told from patients of elsewhere.
TEST(CriaBancoTest, NewDatabaseGetsTheCityHallWithItsMunicipalityOnlyOnce)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("MORVEXA.FDB"));
    const QString log = dir.filePath(QStringLiteral("LOG.FDB"));
    const QStringList base{QStringLiteral("--banco"), banco, QStringLiteral("--log"), log};
    // Refused before anything is made.
    struct Recusa {
        const char* prefeitura;
        const char* municipio;
    };
    for (const Recusa& r : {Recusa{"VALE VERDE", nullptr}, Recusa{nullptr, "4106902;CURITIBA"},
                            Recusa{"VALE VERDE", "410690;CURITIBA"}, Recusa{"VALE VERDE", "9906902;CURITIBA"},
                            Recusa{"VALE VERDE", "4106902;"}, Recusa{"VALE VERDE", "4106902"},
                            Recusa{"VALE VERDE", "4106902;CURITIBA;8001"}}) {
        SCOPED_TRACE(std::string(r.prefeitura ? r.prefeitura : "-") + " / " + (r.municipio ? r.municipio : "-"));
        QStringList args = base;
        if (r.prefeitura) args << QStringLiteral("--prefeitura") << QString::fromUtf8(r.prefeitura);
        if (r.municipio) args << QStringLiteral("--municipio") << QString::fromUtf8(r.municipio);
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-criabanco"), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_FALSE(p.readAllStandardError().trimmed().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(banco));
    }

    ASSERT_EQ(criaBanco(base + QStringList{QStringLiteral("--prefeitura"), QStringLiteral("Prefeitura de Vale Verde"),
                                           QStringLiteral("--municipio"), QStringLiteral("4106902;Vale Verde;80.010-000")}),
              0);
    // A later run neither adds nor changes it.
    ASSERT_EQ(criaBanco(base + QStringList{QStringLiteral("--prefeitura"), QStringLiteral("OUTRA"),
                                           QStringLiteral("--municipio"), QStringLiteral("3550308;SAO PAULO")}),
              0);
    DbConnection c;
    c.open(TestDb::params(banco));
    const auto pref = c.select(QStringLiteral("SELECT NOME, CIDADE, UF, CEP FROM PREFEITURA"));
    ASSERT_EQ(pref.size(), 1);
    EXPECT_EQ(pref[0][0].toString(), QStringLiteral("PREFEITURA DE VALE VERDE"));
    EXPECT_EQ(pref[0][1].toInt(), 4106902);
    EXPECT_EQ(pref[0][2].toString(), QStringLiteral("PR"));
    EXPECT_EQ(pref[0][3].toString(), QStringLiteral("80010000"));
    const auto cid = c.select(QStringLiteral("SELECT c.NOME_CIDADES, c.SIGLA_UEFE, c.CEP_MUNICIPIO, u.NOME_UEFE, u.SIGL_UEFE "
                                             "FROM CIDADES c JOIN UEFE u ON u.CODI_UEFE = c.CODI_UEFE"));
    ASSERT_EQ(cid.size(), 1);
    EXPECT_EQ(cid[0][0].toString(), QStringLiteral("VALE VERDE"));
    EXPECT_EQ(cid[0][1].toString(), QStringLiteral("PR"));
    EXPECT_EQ(cid[0][2].toString(), QStringLiteral("80010000"));
    EXPECT_EQ(cid[0][3].toString(), QStringLiteral("PARANÁ"));
    EXPECT_EQ(cid[0][4].toString(), QStringLiteral("PR"));
}
