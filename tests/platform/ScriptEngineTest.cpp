#include "ScriptEngine.h"
#include "TestDb.h"

#include <QDir>
#include <QFile>

TEST(ScriptParserTest, SplitsOnTerminatorWithSetTermQuotesAndComments)
{
    const QString text = QStringLiteral(
        "{RECONNECT}\n"
        "CREATE TABLE A (X VARCHAR(10))^\n"
        "-- a comment with ^ inside\n"
        "INSERT INTO A VALUES ('a^b''c')^\n"
        "/* block ^ comment */ INSERT INTO A VALUES ('d')^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('e');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('f'); END^\n");
    ScriptDirective d;
    const auto st = ScriptParser::split(text, &d);
    EXPECT_EQ(d, ScriptDirective::Reconnect);
    ASSERT_EQ(st.size(), 5);
    EXPECT_EQ(st[0].text, QStringLiteral("CREATE TABLE A (X VARCHAR(10))"));
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].text, QStringLiteral("INSERT INTO A VALUES ('a^b''c')"));
    EXPECT_EQ(st[2].text, QStringLiteral("INSERT INTO A VALUES ('d')"));
    EXPECT_EQ(st[3].text, QStringLiteral("INSERT INTO A VALUES ('e')"));
    EXPECT_EQ(st[4].text, QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('f'); END"));

    // A directive on the second line is not one: it stays in the statement.
    const auto second = ScriptParser::split(QStringLiteral("SELECT 1 FROM RDB$DATABASE^\n{RECONNECT}\nX^"), &d);
    EXPECT_EQ(d, ScriptDirective::None);
    EXPECT_TRUE(second[1].text.contains(QLatin1String("{RECONNECT}")));
}

class ScriptEngineTest : public DbTest {
protected:
    QString write(const QString& rel, const QString& text)
    {
        const QString path = dir->path() + QStringLiteral("/scripts/") + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return path;
    }
    int count(const QString& sql) { return db.selectValue(sql).toInt(); }
};

TEST_F(ScriptEngineTest, AppliesInNameOrderRecordsAndSkipsApplied)
{
    write(QStringLiteral("b/MORVEXA_0900_b.sql"), QStringLiteral("INSERT INTO T_S VALUES (2)^"));
    write(QStringLiteral("a/morvexa_0800_a.SQL"),
          QStringLiteral("CREATE TABLE T_S (I INTEGER)^\nINSERT INTO T_S VALUES (1)^\n"));
    write(QStringLiteral("OUTRO_0001.sql"), QStringLiteral("garbage^"));
    ScriptEngine e(db);
    const auto r = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1.0.0.9"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].name, QStringLiteral("morvexa_0800_a.SQL"));
    EXPECT_TRUE(r[0].ok && r[1].ok) << r[0].error.toStdString() << r[1].error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_S")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE VERSAO = '1.0.0.9' AND DATA = CURRENT_DATE")), 2);

    // A second run applies nothing again.
    const auto again = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1.0.0.9"));
    ASSERT_EQ(again.size(), 2);
    EXPECT_TRUE(again[0].skipped && again[1].skipped);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_S")), 2);
}

TEST_F(ScriptEngineTest, FailingStatementLeavesNoRecordAndIsReported)
{
    db.execute(QStringLiteral("CREATE TABLE T_F (I INTEGER)"));
    QStringList log;
    ScriptEngine e(db);
    e.setLog([&](const QString& k, int, const QString& t) { log << k + QLatin1Char(' ') + t; });
    write(QStringLiteral("MORVEXA_9001_x.sql"),
          QStringLiteral("INSERT INTO T_F VALUES (1)^\nINSERT INTO NAO_EXISTE VALUES (2)^\nINSERT INTO T_F VALUES (3)^\n"));
    write(QStringLiteral("MORVEXA_9002_y.sql"), QStringLiteral("INSERT INTO T_F VALUES (4)^"));
    const auto r = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1"));
    ASSERT_EQ(r.size(), 1);   // the run stops at the failure
    EXPECT_FALSE(r[0].ok);
    EXPECT_EQ(r[0].line, 2);
    EXPECT_TRUE(r[0].error.contains(QLatin1String("NAO_EXISTE"))) << r[0].error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_F")), 0);   // its first statement rolled back
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME STARTING 'MORVEXA_900'")), 0);
    EXPECT_TRUE(log.last().startsWith(QLatin1String("ERRO")));

    // Empty and missing files fail with their messages.
    EXPECT_EQ(e.runText(QStringLiteral("MORVEXA_0003.sql"), QStringLiteral("  \n"), QStringLiteral("1")).error,
              QStringLiteral("Arquivo de script está vazio"));
    EXPECT_EQ(e.runScript(dir->path() + QStringLiteral("/nada.sql"), QStringLiteral("1")).error,
              QStringLiteral("Arquivo de script não localizado ou não acessível"));
}
