/*
 * Runs the database layer against a live Firebird database and compares what comes back with what
 * was sent: bound values, generated keys, error details, lock waits and isolation. Each fixture
 * test creates the tables it needs through the inherited db, whose one-call execute and select
 * serve where transaction limits do not matter. Where they do, the test holds a transaction object
 * and ends it itself. The concurrency tests open a second connection on mainFile, so two
 * attachments meet on the same rows. Location parsing is checked with no database at all.
 */
#include "TestDb.h"

#include <QThread>

#include <ctime>
#include <limits>

#include <future>

// Values of every type the schema uses go in and come back unchanged.
TEST_F(DbTest, BindsAndReadsEveryColumnType)
{
    // The values inserted below are positional, and so are the r indexes, so the column order here
    // must stay in step with both.
    db.execute(QStringLiteral(
        "CREATE TABLE T_TIPOS (I INTEGER, S SMALLINT, B BIGINT, N2 NUMERIC(15,2), N4 DECIMAL(18,4), "
        "D DOUBLE PRECISION, C CHAR(3), V VARCHAR(20), DT DATE, TM TIME, TS TIMESTAMP, "
        "TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY)"));
    // The length is given because the data holds a zero byte: built from the literal alone, the
    // array would stop at the first byte's end. The hex escape ends at FF because z is not a hex
    // digit.
    const QByteArray bin("\x00\x01\xFFzz", 5);
    // Longer than the 65535 bytes one blob segment can hold, so the text cannot travel in a single
    // segment. The accented tail shows that the end arrived and was decoded properly.
    const QString longText = QString(70000, QLatin1Char('x')) + QStringLiteral("ção");
    // 1234.565 goes in as text, so its decimal digits decide the rounding to 1234.57 rather than
    // the nearest binary double.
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
    // CHAR(3) is padded with a blank when stored; the value read must come back without it.
    EXPECT_EQ(r[6].toString(), QStringLiteral("SN"));
    EXPECT_EQ(r[7].toString(), QStringLiteral("Ação ç"));
    EXPECT_EQ(r[8].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r[9].toTime(), QTime(13, 45, 10, 250));
    EXPECT_EQ(r[10].toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(r[11].toString(), longText);
    EXPECT_EQ(r[12].toByteArray(), bin);

    // Nulls, named parameters and a text longer than its column.
    db.execute(QStringLiteral("INSERT INTO T_TIPOS (I, V) VALUES (?, ?)"), {QVariant(), QVariant()});
    // A statement works inside a transaction, and tr is declared before st so that it is destroyed
    // after it.
    auto tr = db.startReadTransaction();
    // The ':x' in quotes is plain text, not a parameter, so the one name to bind is :nome, and
    // binding it as NOME shows that case does not matter. With 'a' bound, ':x' <> 'a' is true and
    // the count is 1, the row of nulls just inserted.
    DbStatement st(*tr, QStringLiteral("SELECT COUNT(*) FROM T_TIPOS WHERE I IS NULL AND V IS NULL AND ':x' <> :nome"));
    st.bind(QStringLiteral("NOME"), QStringLiteral("a"));
    st.open();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toInt(), 1);
    // Four characters do not fit CHAR(3): the insert must fail, not store a shortened text.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T_TIPOS (C) VALUES (?)"), {QStringLiteral("ABCD")}), DbError);
}

TEST_F(DbTest, GeneratorsAndReturning)
{
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_T_X"));
    // The first call takes the default step of 1 and gives 1; the next passes a step of 5 and
    // gives 1 + 5 = 6.
    EXPECT_EQ(db.nextGeneratorValue(QStringLiteral("GEN_T_X")), 1);
    EXPECT_EQ(db.nextGeneratorValue(QStringLiteral("GEN_T_X"), 5), 6);
    EXPECT_THROW(db.nextGeneratorValue(QStringLiteral("GEN_T_X; DROP TABLE CONFIG")), DbError);
    auto tr = db.startTransaction();
    // INSERT with RETURNING yields a value, so it goes through selectValue although it writes, and
    // it needs the commit below to last. This test creates neither LOGAR nor GEN_LOGAR: the
    // fixture's database must already have them.
    const QVariant cod = tr->selectValue(
        QStringLiteral("INSERT INTO LOGAR (COD, ESTADO, NOMETABELA, DATA, HORA) VALUES "
                       "(GEN_ID(GEN_LOGAR, 1), 'A', 'X', CURRENT_DATE, CURRENT_TIME) RETURNING COD"));
    tr->commit();
    EXPECT_GT(cod.toLongLong(), 0);
}

// Errors keep what a caller needs to tell them apart.
TEST_F(DbTest, ErrorsKeepCodesConstraintsAndExceptions)
{
    // The constraints are named explicitly because the cases below compare those names with the
    // ones carried by the error.
    db.execute(QStringLiteral("CREATE TABLE T_PAI (ID INTEGER NOT NULL, QT INTEGER, CONSTRAINT PK_T_PAI PRIMARY KEY (ID), "
                              "CONSTRAINT CK_T_PAI_QT CHECK (QT >= 0))"));
    db.execute(QStringLiteral("CREATE TABLE T_FILHO (ID INTEGER, CONSTRAINT FK_T_FILHO FOREIGN KEY (ID) REFERENCES T_PAI (ID))"));
    db.execute(QStringLiteral("CREATE EXCEPTION E_SALDO 'Saldo insuficiente'"));
    db.execute(QStringLiteral("INSERT INTO T_PAI VALUES (1, 0)"));

    struct Case { const char* sql; std::function<bool(const DbError&)> kind; const char* name; };
    // Each statement breaks exactly one rule: ID 1 is already stored, -1 fails QT >= 0, and 9 has
    // no parent row in T_PAI.
    const Case cases[] = {
        {"INSERT INTO T_PAI VALUES (1, 0)", [](const DbError& e) { return e.isUniqueViolation(); }, "PK_T_PAI"},
        {"INSERT INTO T_PAI VALUES (2, -1)", [](const DbError& e) { return e.isCheckViolation(); }, "CK_T_PAI_QT"},
        {"INSERT INTO T_FILHO VALUES (9)", [](const DbError& e) { return e.isForeignKeyViolation(); }, "FK_T_FILHO"},
    };
    for (const Case& c : cases) {
        try {
            db.execute(QString::fromUtf8(c.sql));
            // Reached when the statement did not throw; without it, an accepted insert would pass
            // unnoticed.
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(c.kind(e)) << e.message().toStdString();
            EXPECT_EQ(e.constraintName, QString::fromUtf8(c.name)) << e.message().toStdString();
        }
    }
    try {
        // The text given at the raise differs from the one in CREATE EXCEPTION, so exceptionText
        // must hold the message actually raised, ending in "do lote 7".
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
    // Two seconds is longer than the 500 ms the first transaction holds the row, so the first half
    // ends in a conflict, and short enough for the second half to reach the timeout quickly.
    other.setDefaultLockTimeout(2);

    // First holds the row and commits after a moment: the second waited and
    // gets an update conflict, never a silent overwrite.
    auto first = db.startTransaction();
    first->execute(QStringLiteral("UPDATE T_SALDO SET QT = QT - 1 WHERE ID = 1"));
    // The second update blocks until the first transaction ends, so it needs its own thread: on
    // this one, the commit that releases it would never be reached. The lambda uses other by
    // reference, and fut.get() must return before this thread uses that connection again.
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
    // Gives the thread time to start its transaction and reach the locked row. Its timer starts
    // inside the thread, so the check for 300 ms below leaves about 200 ms for a late start.
    QThread::msleep(500);
    first->commit();
    auto res = fut.get();
    EXPECT_EQ(res.first, QStringLiteral("conflict"));
    EXPECT_GE(res.second, 300);
    // 10 - 1 = 9: only the first update counted. Had both been applied, 8 would be stored.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM T_SALDO")).toInt(), 9);

    // First never commits within the timeout: the second gives up.
    first = db.startTransaction();
    first->execute(QStringLiteral("UPDATE T_SALDO SET QT = 0 WHERE ID = 1"));
    // No thread is needed here, since the lock timeout ends the wait while the first transaction
    // stays open.
    auto second = other.startTransaction();
    QElapsedTimer t;
    t.start();
    try {
        second->execute(QStringLiteral("UPDATE T_SALDO SET QT = 5 WHERE ID = 1"));
        ADD_FAILURE() << "second writer did not wait";
    } catch (const DbError& e) {
        // Either kind is accepted as the end of the wait; the elapsed time below shows that it did
        // not fail at once.
        EXPECT_TRUE(e.isLockTimeout() || e.isDeadlock()) << e.message().toStdString();
    }
    EXPECT_GE(t.elapsed(), 900);   // it waited for the lock
    EXPECT_LT(t.elapsed(), 10000);
    // The failed update leaves its transaction open, so both are ended explicitly.
    second->rollback();
    first->rollback();
}

TEST(DbLocationTest, ParsesPathsHostsAndPorts)
{
    struct Case { const char* in; const char* host; const char* port; const char* path; };
    // A colon after a single drive letter belongs to the path, while one after a longer name ends
    // the host. In "srv:C:\\Dados\\BASE.FDB" only the first colon splits, and in "srv/3051:" the
    // slash separates the port.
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
        // Parsing and writing back must give the input exactly, with no port or host added where
        // none was given.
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
    // The other connection adds a row with QT 5 beside the one with 10. The snapshot still counts
    // 1 row with sum 10; read committed counts 2 with sum 10 + 5 = 15.
    const Caso casos[] = {
        {"snapshot", DbTxOptions::snapshotReading(), 0, 1, 10},
        {"read committed", DbTxOptions::reading(), 1, 2, 15},
    };
    // Kept outside the loop so each case inserts a new key, 2 and then 3.
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the row left by the previous case before the new transaction starts, so each
        // case begins with one row.
        db.execute(QStringLiteral("DELETE FROM T_MOV WHERE ID > 1"));
        auto leitura = db.startTransaction(c.opcoes);
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT COUNT(*) FROM T_MOV")).toInt(), 1);
        // mon$isolation_mode: 0 consistency, 1 concurrency (snapshot), 2/3 read committed
        const int modo = leitura->selectValue(QStringLiteral(
            "SELECT MON$ISOLATION_MODE FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION")).toInt();
        // Modes 2 and above count as read committed, anything lower as 0.
        EXPECT_EQ(modo >= 2 ? 1 : 0, c.isolamento) << modo;
        // Both option sets are read only, so the insert is refused, and the transaction must
        // remain usable for the reads that follow.
        EXPECT_THROW(leitura->execute(QStringLiteral("INSERT INTO T_MOV VALUES (99, 1)")), DbError);
        other.execute(QStringLiteral("INSERT INTO T_MOV VALUES (?, 5)"), {++id});
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT COUNT(*) FROM T_MOV")).toInt(), c.contaDepois);
        EXPECT_EQ(leitura->selectValue(QStringLiteral("SELECT SUM(QT) FROM T_MOV")).toLongLong(), c.somaDepois);
        leitura->commit();
    }
    // Writing with the snapshot choice works too (not only reading).
    DbTxOptions escrita;
    // Only the isolation is changed; the remaining defaults allow writing, as the affected row
    // count of 1 shows.
    escrita.isolation = DbTxOptions::Isolation::Snapshot;
    auto tr = db.startTransaction(escrita);
    EXPECT_EQ(tr->execute(QStringLiteral("UPDATE T_MOV SET QT = 11 WHERE ID = 1")), 1);
    tr->commit();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM T_MOV WHERE ID = 1")).toInt(), 11);
}

namespace {

// The process's local zone set for the scope of a test, put back after it.
class ZonaLocal {
public:
    explicit ZonaLocal(const char* zona)
    {
        // Recorded separately because qgetenv returns an empty array both for an unset variable
        // and for an empty one, and the destructor must restore the right one of the two.
        m_tinha = qEnvironmentVariableIsSet("TZ");
        m_antes = qgetenv("TZ");
        qputenv("TZ", zona);
        // The C library keeps the zone it last read, so it must be told to read TZ again after
        // each change. The setting is process-wide and reaches other threads too.
        tzset();
    }
    ~ZonaLocal()
    {
        if (m_tinha) qputenv("TZ", m_antes);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool m_tinha = false;
    QByteArray m_antes;
};

} // namespace

// Whole numbers of every kind the callers hold reach each integer and scaled
// column unchanged, up to the column's limits; past them the value is refused.
TEST_F(DbTest, WholeNumbersKeepTheirValueUpToEachColumnsLimits)
{
    db.execute(QStringLiteral("CREATE TABLE T_INT (K INTEGER, S SMALLINT, I INTEGER, B BIGINT, N NUMERIC(15,2), N4 NUMERIC(18,4))"));
    struct Caso {
        QVariant valor;
        const char* coluna;
        const char* lido;   // the stored value as the database writes it
    };
    // Fractions round half away from zero at the column's scale: "2,5" becomes 3, -2.5 becomes -3
    // and "-0,125" becomes -0.13. Within one column the stored results must differ, because the
    // lookup by value expects the key of its own row.
    const Caso casos[] = {
        {QVariant(int(-32768)), "S", "-32768"},
        {QVariant(int(32767)), "S", "32767"},
        {QVariant::fromValue(qint16(-5)), "S", "-5"},
        {QVariant::fromValue(quint16(65)), "S", "65"},
        {QVariant(true), "S", "1"},
        {QVariant(false), "S", "0"},
        {QVariant(int(INT32_MIN)), "I", "-2147483648"},
        {QVariant(int(INT32_MAX)), "I", "2147483647"},
        {QVariant(qint64(-1)), "I", "-1"},
        {QVariant(uint(4000000)), "I", "4000000"},
        {QVariant(QStringLiteral(" 17 ")), "I", "17"},
        {QVariant(QStringLiteral("2,5")), "I", "3"},
        {QVariant(3.5), "I", "4"},
        {QVariant(-2.5), "I", "-3"},
        {QVariant(std::numeric_limits<qint64>::min()), "B", "-9223372036854775808"},
        {QVariant(std::numeric_limits<qint64>::max()), "B", "9223372036854775807"},
        {QVariant(quint64(9000000000ULL)), "B", "9000000000"},
        {QVariant(QStringLiteral("-9223372036854775807")), "B", "-9223372036854775807"},
        {QVariant(int(-7)), "N", "-7.00"},
        {QVariant(qint64(123456789012)), "N", "123456789012.00"},
        {QVariant(QStringLiteral("-0,125")), "N", "-0.13"},
        {QVariant(1.005), "N4", "1.0050"},
        {QVariant(int(-3)), "N4", "-3.0000"},
    };
    int k = 0;
    for (const Caso& c : casos) {
        ++k;
        SCOPED_TRACE(QStringLiteral("%1 = %2 (%3)").arg(QLatin1String(c.coluna), c.valor.toString(), QLatin1String(c.valor.typeName())).toStdString());
        db.execute(QStringLiteral("INSERT INTO T_INT (K, %1) VALUES (?, ?)").arg(QLatin1String(c.coluna)), {k, c.valor});
        // The cast makes the database write the number out, so the check sees the stored digits
        // and scale rather than the client's own conversion on reading.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM T_INT WHERE K = ?").arg(QLatin1String(c.coluna)), {k})
                      .toString(),
                  QLatin1String(c.lido));
        // The same value finds its row again as a parameter of a query.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT K FROM T_INT WHERE %1 = ?").arg(QLatin1String(c.coluna)), {c.valor}).toInt(), k);
    }
    // The limits are passed by one where possible. A value that wrapped would be stored as another
    // number: 3000000000 in 32 bits would become -1294967296.
    const Caso foraDaFaixa[] = {
        {QVariant(int(32768)), "S", ""},
        {QVariant(int(-32769)), "S", ""},
        {QVariant(qint64(INT32_MAX) + 1), "I", ""},
        {QVariant(qint64(INT32_MIN) - 1), "I", ""},
        {QVariant(uint(3000000000u)), "I", ""},
        {QVariant(quint64(std::numeric_limits<quint64>::max())), "B", ""},
        {QVariant(QStringLiteral("doze")), "I", ""},
    };
    for (const Caso& c : foraDaFaixa) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QLatin1String(c.coluna), c.valor.toString()).toStdString());
        EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T_INT (K, %1) VALUES (0, ?)").arg(QLatin1String(c.coluna)), {c.valor}), DbError);
    }
    // Every refused insert used K = 0, which the accepted rows never use as they start at 1, so a
    // single count covers them all.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM T_INT WHERE K = 0")).toInt(), 0);
}

// Dates and timestamps are stored as the clock reading they name, in any local
// zone: a day whose midnight the zone skips (summer time starting at 0:00),
// the hours around a change, days before 1970 and at the ends of the calendar.
// An empty date or timestamp is NULL.
TEST_F(DbTest, DatesAndTimestampsStoredAsTheirClockReadingInAnyZone)
{
    db.execute(QStringLiteral("CREATE TABLE T_DATAS (K INTEGER, D DATE, TS TIMESTAMP)"));
    // Set before the cases are built, because the QDateTime values without an explicit zone are
    // read in the local one.
    const ZonaLocal zona("America/Sao_Paulo");
    struct Caso {
        QVariant valor;
        const char* data;        // D as stored
        const char* momento;     // TS as stored
    };
    // The 01:30 UTC value must stay 01:30 on 4 November; converted to local time it would fall on
    // the 3rd. A null momento leaves TS out, and text such as "04/11/2018" is read day first.
    const Caso casos[] = {
        {QVariant(QDate(2018, 11, 4)), "2018-11-04", "2018-11-04 00:00:00.0000"},      // midnight skipped
        {QVariant(QDate(1999, 10, 3)), "1999-10-03", "1999-10-03 00:00:00.0000"},      // midnight skipped
        {QVariant(QDate(2019, 2, 17)), "2019-02-17", "2019-02-17 00:00:00.0000"},      // end of summer time
        {QVariant(QDate(1969, 12, 31)), "1969-12-31", "1969-12-31 00:00:00.0000"},
        {QVariant(QDate(1900, 1, 1)), "1900-01-01", "1900-01-01 00:00:00.0000"},
        {QVariant(QDate(1, 1, 1)), "0001-01-01", "0001-01-01 00:00:00.0000"},
        {QVariant(QDate(9999, 12, 31)), "9999-12-31", "9999-12-31 00:00:00.0000"},
        {QVariant(QDateTime(QDate(2018, 11, 4), QTime(1, 30), Qt::UTC)), "2018-11-04", "2018-11-04 01:30:00.0000"},
        {QVariant(QDateTime(QDate(2019, 2, 16), QTime(23, 30, 15, 120))), "2019-02-16", "2019-02-16 23:30:15.1200"},
        {QVariant(QDateTime(QDate(1950, 6, 30), QTime(12, 0, 1, 5))), "1950-06-30", "1950-06-30 12:00:01.0050"},
        {QVariant(QDateTime(QDate(2024, 3, 10), QTime(2, 30), Qt::OffsetFromUTC, -5 * 3600)), "2024-03-10", "2024-03-10 02:30:00.0000"},
        {QVariant(QStringLiteral("04/11/2018")), "2018-11-04", nullptr},
        {QVariant(QStringLiteral("2018-11-04")), "2018-11-04", nullptr},
    };
    int k = 0;
    for (const Caso& c : casos) {
        ++k;
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(c.valor.toString(), QLatin1String(c.valor.typeName())).toStdString());
        if (c.momento)
            db.execute(QStringLiteral("INSERT INTO T_DATAS (K, D, TS) VALUES (?, ?, ?)"), {k, c.valor, c.valor});
        else
            db.execute(QStringLiteral("INSERT INTO T_DATAS (K, D) VALUES (?, ?)"), {k, c.valor});
        const auto r = db.select(QStringLiteral("SELECT CAST(D AS VARCHAR(30)), CAST(TS AS VARCHAR(30)) FROM T_DATAS WHERE K = ?"), {k});
        // Stops the test here if the row is absent, since r[0] is read next.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toString(), QLatin1String(c.data));
        if (c.momento) EXPECT_EQ(r[0][1].toString(), QLatin1String(c.momento));
        // The value finds its row again as a parameter of a query.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT K FROM T_DATAS WHERE D = ? AND K = ?"), {c.valor, k}).toInt(), k);
    }
    // The dates read back are the dates stored.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT D FROM T_DATAS WHERE K = 1")).toDate(), QDate(2018, 11, 4));

    // Covers a variant without a type, an invalid date, an invalid timestamp and a null typed as
    // int, which must not be stored as zero. The keys continue from the rows above.
    for (const QVariant& vazio : {QVariant(), QVariant(QDate()), QVariant(QDateTime()), QVariant(QMetaType::fromType<int>())}) {
        ++k;
        db.execute(QStringLiteral("INSERT INTO T_DATAS (K, D, TS) VALUES (?, ?, ?)"), {k, vazio, vazio});
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM T_DATAS WHERE K = ? AND D IS NULL AND TS IS NULL"), {k}).toInt(), 1)
            << vazio.typeName();
    }
    // February has no day 31: the text is refused, not carried over into March.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T_DATAS (K, D) VALUES (0, ?)"), {QStringLiteral("31/02/2020")}), DbError);
}
