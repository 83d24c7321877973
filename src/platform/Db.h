// Thin database layer on the Firebird client's OO API.
//
// One DbConnection is one attachment. Transactions are started with explicit
// parameters (read committed, record version, wait with a lock timeout; read
// only for reading; a snapshot on request). Statements take bound parameters ("?" or ":name") and
// give rows as QVariant values. Errors keep Firebird's codes.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
class IStatus;
}

// Error raised by the database layer. Keeps the Firebird error codes, the
// SQLCODE, the full message and, when the engine names them, the violated
// constraint and the raised exception.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int sqlCode = 0, QVector<long> gdsCodes = {});

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    const QVector<long>& gdsCodes() const { return m_gdsCodes; }
    bool hasCode(long gds) const { return m_gdsCodes.contains(gds); }

    QString constraintName;   // unique, primary, foreign key or check constraint
    QString relationName;     // table named with the constraint
    QString exceptionName;    // named exception raised by PSQL
    QString exceptionText;    // its message text

    bool isDeadlock() const;        // lock conflict of any kind
    bool isLockTimeout() const;     // waited for a lock and gave up
    bool isUpdateConflict() const;  // row changed by a concurrent transaction
    // The row a read committed statement was about to change went from under
    // it while other transactions changed it ("no current record for fetch
    // operation"); nothing of the statement was written.
    bool isRecordLost() const;
    bool isUniqueViolation() const; // primary or unique key
    bool isForeignKeyViolation() const;
    bool isCheckViolation() const;
    bool isUserException() const;
    bool isNetworkError() const;    // connection lost or host unreachable
    // Data definition of an object (table, column, index, sequence,
    // procedure, trigger ...) that is already in the database.
    bool isObjectExists() const;

private:
    QString m_message;
    int m_sqlCode;
    QVector<long> m_gdsCodes;
};

enum class DbType {
    Unknown, SmallInt, Integer, BigInt, Numeric, Float, Double, Char, Varchar,
    Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean
};

struct DbColumn {
    QString name;       // field name (alias when given)
    QString relation;   // table the column comes from, empty for expressions
    QString column;     // column name in that table
    DbType type = DbType::Unknown;
    int length = 0;     // characters for text types, bytes otherwise
    int scale = 0;      // digits after the point for scaled numbers
    bool nullable = true;
};

struct DbConnectParams {
    QString database;          // path, host:path or host/port:path
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    // Sets the database's forced writes on attach or creation: 1 on, 0 off,
    // -1 leaves them as the database has them.
    int forcedWrites = -1;
};

struct DbTxOptions {
    // ReadCommitted sees what others commit while it runs (record version);
    // Snapshot sees the database as it stood when the transaction started,
    // so several queries of one report agree with each other.
    enum class Isolation { ReadCommitted, Snapshot };
    bool readOnly = false;
    int lockTimeout = 10;      // seconds; <0 waits for ever, 0 does not wait
    Isolation isolation = Isolation::ReadCommitted;
    static DbTxOptions reading() { DbTxOptions o; o.readOnly = true; return o; }
    // Read only, one view of the database for the whole transaction.
    static DbTxOptions snapshotReading()
    {
        DbTxOptions o = reading();
        o.isolation = Isolation::Snapshot;
        return o;
    }
};

// One column of a statement's current row as it came from the engine, for
// readers that turn many rows into text themselves without a QVariant per
// value. The text stays valid until the next fetch.
struct DbRawValue {
    enum Kind { Null, Integer, Real, Text, Octets, Date, Time, Timestamp, Boolean, Other };
    Kind kind = Null;
    qint64 integer = 0;        // Integer: the stored number (scaled by the column's scale); Boolean: 0 or 1
    double real = 0;           // Real
    const char* text = nullptr;   // Text (UTF-8; CHAR without its trailing blanks) and Octets
    int size = 0;
    int year = 0, month = 0, day = 0;                      // Date, Timestamp
    int hour = 0, minute = 0, second = 0, fraction = 0;    // Time, Timestamp (fraction in 1/10000 s)
};

class DbTransaction;

class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    void open(const DbConnectParams& params);
    void close();
    bool isOpen() const { return m_att != nullptr; }
    const DbConnectParams& params() const { return m_params; }

    // Creates a new database file (UTF8, dialect 3) and stays attached to it.
    void create(const DbConnectParams& params, int pageSize = 16384);

    // Default options of transactions started without explicit ones.
    void setDefaultLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int defaultLockTimeout() const { return m_lockTimeout; }

    std::unique_ptr<DbTransaction> startTransaction(const DbTxOptions& opts);
    std::unique_ptr<DbTransaction> startTransaction();       // read/write, default timeout
    std::unique_ptr<DbTransaction> startReadTransaction();   // read only

    // Runs after every successful open; used to set session context variables.
    void setOnAttach(std::function<void(DbConnection&)> hook) { m_onAttach = std::move(hook); }

    // Convenience: one statement in its own transaction, committed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Convenience: all rows of a query in a read-only transaction.
    QVector<QVariantList> select(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant selectValue(const QString& sql, const QVariantList& params = {});
    // Next value of a generator (its own committed transaction).
    qint64 nextGeneratorValue(const QString& generator, int step = 1);

    Firebird::IAttachment* attachment() const { return m_att; }

private:
    Firebird::IAttachment* m_att = nullptr;
    DbConnectParams m_params;
    int m_lockTimeout = 10;
    std::function<void(DbConnection&)> m_onAttach;
};

class DbTransaction {
public:
    DbTransaction(DbConnection& conn, Firebird::ITransaction* tra) : m_conn(conn), m_tra(tra) {}
    ~DbTransaction();    // rolls back when still active
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void commit();
    void commitRetaining();
    void rollback();
    bool isActive() const { return m_tra != nullptr; }
    DbConnection& connection() { return m_conn; }
    Firebird::ITransaction* handle() const { return m_tra; }

    int execute(const QString& sql, const QVariantList& params = {});
    QVector<QVariantList> select(const QString& sql, const QVariantList& params = {});
    QVariant selectValue(const QString& sql, const QVariantList& params = {});
    qint64 nextGeneratorValue(const QString& generator, int step = 1);

private:
    DbConnection& m_conn;
    Firebird::ITransaction* m_tra;
};

// A prepared statement. Parameters are bound by position (0-based) or, when
// the text used ":name" markers, by name. A select is read row by row with
// fetch(); other statements run with execute().
class DbStatement {
public:
    // translateNames: turn ":name" markers into "?" (off for PSQL bodies).
    DbStatement(DbTransaction& tra, const QString& sql, bool translateNames = true);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    int paramCount() const;
    QStringList paramNames() const { return m_paramNames; }
    // Runs from now on in another transaction of the same connection (a
    // statement prepared once and opened again later); its cursor is closed.
    void setTransaction(DbTransaction& tra);
    void bind(int index, const QVariant& value);
    void bind(const QString& name, const QVariant& value);
    void bindAll(const QVariantList& values);

    bool isSelect() const { return m_isSelect; }
    // The engine's plan of the prepared statement ("PLAN SORT (...)" when it
    // sorts before giving the first row); empty when it has none.
    QString plan() const;
    // Runs a non-select (or a singleton select); returns affected rows.
    int execute();
    // The same, for a statement whose count of rows nobody reads (asking the
    // engine for it is a call of its own, dear when rows go one by one).
    void executeOnly();
    // Opens the cursor of a select (or re-opens it).
    void open();
    bool fetch();
    void closeCursor();

    const QVector<DbColumn>& columns() const { return m_columns; }
    int columnIndex(const QString& name) const;   // -1 when missing
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    QVariantList row() const;
    // The column as it came (blobs are Other: read them with value()).
    DbRawValue raw(int column) const;

    // Parses ":name" markers outside quotes and comments.
    static QString translateNamedParams(const QString& sql, QStringList* names);

private:
    void readOutputMetadata();
    QVariant decode(int index) const;
    // Where each column or parameter sits in its message, read once at prepare.
    struct Slot {
        unsigned offset = 0, nullOffset = 0, type = 0, length = 0, charSet = 0;
        int scale = 0;   // digits after the decimal point (parameters)
    };
    QVector<Slot> m_slots;        // output columns
    QVector<Slot> m_paramSlots;   // input parameters
    Firebird::IStatus* m_fetchStatus = nullptr;   // reused by every call (status())
    Firebird::IStatus* status();
    void encodeParams();

    DbTransaction* m_tra;
    DbConnection* m_conn;   // the transaction's (it outlives a transaction that ended)
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IResultSet* m_rs = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr;
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    QByteArray m_inBuf, m_outBuf;
    QVariantList m_params;
    QStringList m_paramNames;
    QVector<DbColumn> m_columns;
    bool m_isSelect = false;
    bool m_hasOutput = false;
    bool m_pendingSingleton = false;
};

// Splits "host/port:path" style names. A plain path gives an empty host.
struct DbLocation {
    QString host;
    QString port;
    QString path;
    static DbLocation parse(const QString& database);
    QString toString() const;
};

// Ends every attachment of this process at once, rolling back the open
// transactions (the program is ending); waits at most timeoutMs. The
// DbConnection objects are left unusable.
void dbShutdown(unsigned timeoutMs = 5000);

// The Firebird root folder of ours (see README); sets FIREBIRD when unset so
// that the embedded engine reads our firebird.conf.
void dbPrepareEnvironment(const QString& appDir = QString());
