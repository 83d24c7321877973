/*
 * Checks how SQL script text is split into statements and how script files are applied to a real
 * test database. The parser tests work on strings alone; the engine tests write files into a
 * scripts folder, or pass text directly, and then query the tables the scripts touched. The
 * SCRIPTS table links the runs: a script that succeeds is recorded there and skipped next time,
 * and one that fails leaves no record. A script therefore has to be repeatable after an
 * interruption, which the last test covers.
 */
#include "ScriptEngine.h"
#include "TestDb.h"

#include <QDir>
#include <QFile>

TEST(ScriptParserTest, SplitsOnTerminatorWithSetTermQuotesAndComments)
{
    // The text starts with ^ as terminator, changes to a semicolon and changes back. Each SET TERM
    // is ended by the terminator still in force, and the ^ marks inside quotes and comments must
    // not split anything.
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
    // The two SET TERM lines and the directive are used up by the parser and are not returned,
    // which leaves five statements.
    ASSERT_EQ(st.size(), 5);
    EXPECT_EQ(st[0].text, QStringLiteral("CREATE TABLE A (X VARCHAR(10))"));
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].text, QStringLiteral("INSERT INTO A VALUES ('a^b''c')"));
    EXPECT_EQ(st[2].text, QStringLiteral("INSERT INTO A VALUES ('d')"));
    EXPECT_EQ(st[3].text, QStringLiteral("INSERT INTO A VALUES ('e')"));
    // The semicolon inside the procedure body stays in the text because the terminator is ^ again
    // by then.
    EXPECT_EQ(st[4].text, QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('f'); END"));

    // A terminator of another length: nothing around it is lost.
    const auto longo = ScriptParser::split(
        QStringLiteral("SET TERM !! ^SELECT 1 FROM RDB$DATABASE!!SET TERM ^ !!SELECT 2 FROM RDB$DATABASE^"));
    ASSERT_EQ(longo.size(), 2);
    EXPECT_EQ(longo[0].text, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(longo[1].text, QStringLiteral("SELECT 2 FROM RDB$DATABASE"));

    // A directive on the second line is not one: it stays in the statement.
    const auto second = ScriptParser::split(QStringLiteral("SELECT 1 FROM RDB$DATABASE^\n{RECONNECT}\nX^"), &d);
    // The variable still holds Reconnect from the first split, so this also shows that the parser
    // resets it.
    EXPECT_EQ(d, ScriptDirective::None);
    EXPECT_TRUE(second[1].text.contains(QLatin1String("{RECONNECT}")));
}

class ScriptEngineTest : public DbTest {
protected:
    // Puts a UTF-8 script under the scripts folder of the test directory, creating subfolders
    // named in the relative path, and returns the full path.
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
    // The files are written out of order, in different folders and with mixed case. The script
    // 0800 creates T_S, so the other two succeed only if it runs first.
    write(QStringLiteral("b/MORVEXA_0900_b.sql"), QStringLiteral("INSERT INTO T_S VALUES (2)^"));
    write(QStringLiteral("a/morvexa_0800_a.SQL"),
          QStringLiteral("CREATE TABLE T_S (I INTEGER)^\nINSERT INTO T_S VALUES (1)^\n"));
    // The prefix does not match, so this file must be left out. Its contents are not valid SQL and
    // would fail if they were run.
    write(QStringLiteral("OUTRO_0001.sql"), QStringLiteral("garbage^"));
    // A name longer than the 30 characters SCRIPTS keeps.
    write(QStringLiteral("MORVEXA_0950_um_nome_bem_mais_longo.sql"), QStringLiteral("INSERT INTO T_S VALUES (3)^"));
    ScriptEngine e(db);
    const auto r = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1.0.0.9"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].name, QStringLiteral("morvexa_0800_a.SQL"));
    EXPECT_TRUE(r[0].ok && r[1].ok && r[2].ok) << r[0].error.toStdString() << r[1].error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_S")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE VERSAO = '1.0.0.9' AND DATA = CURRENT_DATE")), 3);

    // A second run applies nothing again.
    const auto again = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1.0.0.9"));
    // Skipped scripts still appear in the result, so the size stays 3 while the table keeps its
    // three rows. The script with the long name must also be recognised from its shortened record.
    ASSERT_EQ(again.size(), 3);
    EXPECT_TRUE(again[0].skipped && again[1].skipped && again[2].skipped);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_S")), 3);
}

TEST_F(ScriptEngineTest, FailingStatementLeavesNoRecordAndIsReported)
{
    // The table is created outside the script, so it is still there to be counted after the script
    // is rolled back.
    db.execute(QStringLiteral("CREATE TABLE T_F (I INTEGER)"));
    QStringList log;
    ScriptEngine e(db);
    // The log keeps the kind and the text of each entry and drops the number between them, so the
    // last entry can be tested by its leading word.
    e.setLog([&](const QString& k, int, const QString& t) { log << k + QLatin1Char(' ') + t; });
    write(QStringLiteral("MORVEXA_9001_x.sql"),
          QStringLiteral("INSERT INTO T_F VALUES (1)^\nINSERT INTO NAO_EXISTE VALUES (2)^\nINSERT INTO T_F VALUES (3)^\n"));
    write(QStringLiteral("MORVEXA_9002_y.sql"), QStringLiteral("INSERT INTO T_F VALUES (4)^"));
    const auto r = e.runFolder(dir->path() + QStringLiteral("/scripts"), QStringLiteral("MORVEXA"), QStringLiteral("1"));
    ASSERT_EQ(r.size(), 1);   // the run stops at the failure
    EXPECT_FALSE(r[0].ok);
    // The failing INSERT is the second statement and stands on the second line of the file.
    EXPECT_EQ(r[0].line, 2);
    EXPECT_TRUE(r[0].error.contains(QLatin1String("NAO_EXISTE"))) << r[0].error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_F")), 0);   // its first statement rolled back
    // STARTING compares the underscore literally, where LIKE would treat it as a wildcard. The
    // prefix covers both 9001, which failed, and 9002, which was not reached.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME STARTING 'MORVEXA_900'")), 0);
    EXPECT_TRUE(log.last().startsWith(QLatin1String("ERRO")));

    // Empty and missing files fail with their messages.
    EXPECT_EQ(e.runText(QStringLiteral("MORVEXA_0003.sql"), QStringLiteral("  \n"), QStringLiteral("1")).error,
              QStringLiteral("Arquivo de script está vazio"));
    EXPECT_EQ(e.runScript(dir->path() + QStringLiteral("/nada.sql"), QStringLiteral("1")).error,
              QStringLiteral("Arquivo de script não localizado ou não acessível"));
}

// An interrupted run left the objects of a script's first statements and no
// record: running it again completes it. Past the first new object, one that
// exists is an error again.
TEST_F(ScriptEngineTest, InterruptedScriptIsCompletedWhenRunAgain)
{
    const QString texto = QStringLiteral(
        "CREATE GENERATOR GEN_R^\n"
        "CREATE DOMAIN D_R AS INTEGER^\n"
        "CREATE TABLE T_R (I D_R, CONSTRAINT PK_T_R PRIMARY KEY (I))^\n"
        "ALTER TABLE T_R ADD J INTEGER^\n"
        "ALTER TABLE T_R ADD CONSTRAINT UQ_T_R UNIQUE (J)^\n"
        "CREATE INDEX IX_R ON T_R (J)^\n"
        "CREATE EXCEPTION E_R 'r'^\n"
        "SET TERM !! ^\n"
        "CREATE PROCEDURE P_R AS BEGIN END!!\n"
        "CREATE TRIGGER T_R_BI FOR T_R BEFORE INSERT AS BEGIN NEW.I = NEXT VALUE FOR GEN_R; END!!\n"
        "SET TERM ^ !!\n"
        "GRANT SELECT ON T_R TO PUBLIC^\n"
        "CREATE VIEW V_R AS SELECT I FROM T_R^\n"
        "INSERT INTO T_R (J) VALUES (5)^\n");
    const auto stmts = ScriptParser::split(texto);
    // The two SET TERM lines do not count, so the grant is at index 9, the view at 10 and the
    // insert at 11.
    ASSERT_EQ(stmts.size(), 12);
    // Running the statements directly on the database creates the objects without a SCRIPTS
    // record, which is the state an interrupted run leaves.
    for (int i = 0; i < 10; ++i) db.execute(stmts[i].text);   // up to the grant

    QStringList log;
    ScriptEngine e(db);
    e.setLog([&](const QString& k, int, const QString& t) { log << k + QLatin1Char(' ') + t; });
    const auto r = e.runText(QStringLiteral("MORVEXA_0100_r.sql"), texto, QStringLiteral("1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_R")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME = 'MORVEXA_0100_r.sql'")), 1);
    // Ten statements are repeated but nine are logged as existing. They create or add something,
    // whereas repeating the grant raises no error.
    EXPECT_EQ(log.filter(QStringLiteral("objeto já existente")).size(), 9) << log.join(QLatin1Char('\n')).toStdString();

    // A new object first: the existing one after it is a real clash.
    const auto conflito = e.runText(QStringLiteral("MORVEXA_0101_s.sql"),
                                    QStringLiteral("CREATE TABLE T_S2 (I INTEGER)^\nCREATE TABLE T_R (I INTEGER)^\n"),
                                    QStringLiteral("1"));
    EXPECT_FALSE(conflito.ok);
    EXPECT_EQ(conflito.line, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME = 'MORVEXA_0101_s.sql'")), 0);
}
