#include "TestDb.h"

#include <QThread>

#include <future>

// Values of every type the schema uses go in and come back unchanged.
TEST_F(DbTest, BindsAndReadsEveryColumnType)
{
    db.execute(QStringLiteral(
        "CREATE TABLE T_TIPOS (I INTEGER, S SMALLINT, B BIGINT, N2 NUMERIC(15,2), N4 DECIMAL(18,4), "
        "D DOUBLE PRECISION, C CHAR(3), V VARCHAR(20), DT DATE, TM TIME, TS TIMESTAMP, "
        "TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY)"));
    const QByteArray bin("\x00\x01\xFFzz", 5);
    const QString longText = QString(70000, QLatin1Char('x')) + QStringLiteral("ção");
    db.execute(QStringLiteral("INSERT INTO T_TIPOS VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {42, -7, Q_INT64_C(9000000000), QStringLiteral("1234.565"), 0.1234, 2.5, QStringLiteral("SN"),
                QStringLiteral("Ação ç"), QDate(2024, 2, 29), QTime(13, 45, 10, 250),
                QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), longText, bin});
    const auto rows = db.select(QStringLiteral("SELECT * FROM T_TIPOS"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& r = rows[0];
    EXPECT_EQ(r[0].toInt(), 42);
    EXPECT_EQ(r[1].toInt(), -7);
    EXPECT_EQ(r[2].toLongLong(), Q_INT64_C(9000000000));
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 1234.57);   // text rounded half up to the scale
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 0.1234);
    EXPECT_DOUBLE_EQ(r[5].toDouble(), 2.5);
    EXPECT_EQ(r[6].toString(), QStringLiteral("SN"));
    EXPECT_EQ(r[7].toString(), QStringLiteral("Ação ç"));
    EXPECT_EQ(r[8].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r[9].toTime(), QTime(13, 45, 10, 250));
    EXPECT_EQ(r[10].toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(r[11].toString(), longText);
    EXPECT_EQ(r[12].toByteArray(), bin);

    // Nulls, named parameters and a text longer than its column.
    db.execute(QStringLiteral("INSERT INTO T_TIPOS (I, V) VALUES (?, ?)"), {QVariant(), QVariant()});
    auto tr = db.startReadTransaction();
    DbStatement st(*tr, QStringLiteral("SELECT COUNT(*) FROM T_TIPOS WHERE I IS NULL AND V IS NULL AND ':x' <> :nome"));
    st.bind(QStringLiteral("NOME"), QStringLiteral("a"));
    st.open();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toInt(), 1);
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T_TIPOS (C) VALUES (?)"), {QStringLiteral("ABCD")}), DbError);
}

TEST_F(DbTest, GeneratorsAndReturning)
{
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_T_X"));
    EXPECT_EQ(db.nextGeneratorValue(QStringLiteral("GEN_T_X")), 1);
    EXPECT_EQ(db.nextGeneratorValue(QStringLiteral("GEN_T_X"), 5), 6);
    EXPECT_THROW(db.nextGeneratorValue(QStringLiteral("GEN_T_X; DROP TABLE CONFIG")), DbError);
    auto tr = db.startTransaction();
    const QVariant cod = tr->selectValue(
        QStringLiteral("INSERT INTO LOGAR (COD, ESTADO, NOMETABELA, DATA, HORA) VALUES "
                       "(GEN_ID(GEN_LOGAR, 1), 'A', 'X', CURRENT_DATE, CURRENT_TIME) RETURNING COD"));
    tr->commit();
    EXPECT_GT(cod.toLongLong(), 0);
}

// Errors keep what a caller needs to tell them apart.
TEST_F(DbTest, ErrorsKeepCodesConstraintsAndExceptions)
{
    db.execute(QStringLiteral("CREATE TABLE T_PAI (ID INTEGER NOT NULL, QT INTEGER, CONSTRAINT PK_T_PAI PRIMARY KEY (ID), "
                              "CONSTRAINT CK_T_PAI_QT CHECK (QT >= 0))"));
    db.execute(QStringLiteral("CREATE TABLE T_FILHO (ID INTEGER, CONSTRAINT FK_T_FILHO FOREIGN KEY (ID) REFERENCES T_PAI (ID))"));
    db.execute(QStringLiteral("CREATE EXCEPTION E_SALDO 'Saldo insuficiente'"));
    db.execute(QStringLiteral("INSERT INTO T_PAI VALUES (1, 0)"));

    struct Case { const char* sql; std::function<bool(const DbError&)> kind; const char* name; };
    const Case cases[] = {
        {"INSERT INTO T_PAI VALUES (1, 0)", [](const DbError& e) { return e.isUniqueViolation(); }, "PK_T_PAI"},
        {"INSERT INTO T_PAI VALUES (2, -1)", [](const DbError& e) { return e.isCheckViolation(); }, "CK_T_PAI_QT"},
        {"INSERT INTO T_FILHO VALUES (9)", [](const DbError& e) { return e.isForeignKeyViolation(); }, "FK_T_FILHO"},
    };
    for (const Case& c : cases) {
        try {
            db.execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(c.kind(e)) << e.message().toStdString();
            EXPECT_EQ(e.constraintName, QString::fromUtf8(c.name)) << e.message().toStdString();
        }
    }
    try {
        db.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_SALDO 'Saldo insuficiente do lote 7'; END"));
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUserException());
        EXPECT_EQ(e.exceptionName, QStringLiteral("E_SALDO"));
        EXPECT_EQ(e.exceptionText, QStringLiteral("Saldo insuficiente do lote 7"));
    }
}

// Two attachments change one row: the second waits, then reports the
// conflict (first committed) or the lock timeout (first still open).
TEST_F(DbTest, SecondWriterWaitsThenReportsConflictOrTimeout)
{
    db.execute(QStringLiteral("CREATE TABLE T_SALDO (ID INTEGER NOT NULL PRIMARY KEY, QT INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T_SALDO VALUES (1, 10)"));

    DbConnection other;
    other.open(TestDb::params(mainFile));
    other.setDefaultLockTimeout(2);

    // First holds the row and commits after a moment: the second waited and
    // gets an update conflict, never a silent overwrite.
    auto first = db.startTransaction();
    first->execute(QStringLiteral("UPDATE T_SALDO SET QT = QT - 1 WHERE ID = 1"));
    auto fut = std::async(std::launch::async, [&] {
        auto second = other.startTransaction();
        QElapsedTimer t;
        t.start();
        try {
            second->execute(QStringLiteral("UPDATE T_SALDO SET QT = QT - 1 WHERE ID = 1"));
            second->commit();
            return std::make_pair(QStringLiteral("ok"), t.elapsed());
        } catch (const DbError& e) {
            return std::make_pair(e.isUpdateConflict() ? QStringLiteral("conflict")
                                      : e.isLockTimeout() ? QStringLiteral("timeout") : e.message(),
                                  t.elapsed());
        }
    });
    QThread::msleep(500);
    first->commit();
    auto res = fut.get();
    EXPECT_EQ(res.first, QStringLiteral("conflict"));
    EXPECT_GE(res.second, 300);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM T_SALDO")).toInt(), 9);

    // First never commits within the timeout: the second gives up.
    first = db.startTransaction();
    first->execute(QStringLiteral("UPDATE T_SALDO SET QT = 0 WHERE ID = 1"));
    auto second = other.startTransaction();
    QElapsedTimer t;
    t.start();
    try {
        second->execute(QStringLiteral("UPDATE T_SALDO SET QT = 5 WHERE ID = 1"));
        ADD_FAILURE() << "second writer did not wait";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockTimeout() || e.isDeadlock()) << e.message().toStdString();
    }
    EXPECT_GE(t.elapsed(), 900);   // it waited for the lock
    EXPECT_LT(t.elapsed(), 10000);
    second->rollback();
    first->rollback();
}

TEST(DbLocationTest, ParsesPathsHostsAndPorts)
{
    struct Case { const char* in; const char* host; const char* port; const char* path; };
    const Case cases[] = {
        {"/dados/BASE.FDB", "", "", "/dados/BASE.FDB"},
        {"C:\\Dados\\BASE.FDB", "", "", "C:\\Dados\\BASE.FDB"},
        {"srv:C:\\Dados\\BASE.FDB", "srv", "", "C:\\Dados\\BASE.FDB"},
        {"srv/3051:/dados/base.fdb", "srv", "3051", "/dados/base.fdb"},
        {"127.0.0.1:/x.fdb", "127.0.0.1", "", "/x.fdb"},
    };
    for (const Case& c : cases) {
        const DbLocation l = DbLocation::parse(QString::fromUtf8(c.in));
        EXPECT_EQ(l.host, QString::fromUtf8(c.host)) << c.in;
        EXPECT_EQ(l.port, QString::fromUtf8(c.port)) << c.in;
        EXPECT_EQ(l.path, QString::fromUtf8(c.path)) << c.in;
        EXPECT_EQ(l.toString(), QString::fromUtf8(c.in));
    }
}

// A snapshot transaction keeps reading the rows as they stood when it began
// while another attachment commits; read committed sees the new rows at once.
TEST_F(DbTest, SnapshotReadsOneViewWhileOthersCommit)
{
    db.execute(QStringLiteral("CREATE TABLE T_MOV (ID INTEGER NOT NULL PRIMARY KEY, QT INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T_MOV VALUES (1, 10)"));

    DbConnection other;
    other.open(TestDb::params(mainFile));

    struct Caso { const char* nome; DbTxOptions opcoes; int isolamento; int contaDepois; qint64 somaDepois; };
    const Caso casos[] = {
        {"snapshot", DbTxOptions::snapshotReading(), 0, 1, 10},
        {"read committed", DbTxOptions::reading(), 1, 2, 15},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.execute(QStringLiteral("DELETE FROM T_MOV WHERE ID > 1"));
        auto leitura = db.startTransaction(c.opcoes);
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT COUNT(*) FROM T_MOV")).toInt(), 1);
        // mon$isolation_mode: 0 consistency, 1 concurrency (snapshot), 2/3 read committed
        const int modo = leitura->selectValue(QStringLiteral(
            "SELECT MON$ISOLATION_MODE FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION")).toInt();
        EXPECT_EQ(modo >= 2 ? 1 : 0, c.isolamento) << modo;
        EXPECT_THROW(leitura->execute(QStringLiteral("INSERT INTO T_MOV VALUES (99, 1)")), DbError);
        other.execute(QStringLiteral("INSERT INTO T_MOV VALUES (?, 5)"), {++id});
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT COUNT(*) FROM T_MOV")).toInt(), c.contaDepois);
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT SUM(QT) FROM T_MOV")).toLongLong(), c.somaDepois);
        leitura->commit();
    }
    // Writing with the snapshot choice works too (not only reading).
    DbTxOptions escrita;
    escrita.isolation = DbTxOptions::Isolation::Snapshot;
    auto tr = db.startTransaction(escrita);
    EXPECT_EQ(tr->execute(QStringLiteral("UPDATE T_MOV SET QT = 11 WHERE ID = 1")), 1);
    tr->commit();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM T_MOV WHERE ID = 1")).toInt(), 11);
}
