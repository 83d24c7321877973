/*
 * Wraps the Firebird client interfaces in connection, transaction and statement classes that take
 * and return Qt values and throw DbError. A statement is prepared in a transaction; its bound
 * values are encoded into an input message laid out by the metadata, and fetch refills an output
 * message that value, row and raw decode. Client failures arrive as FbException and become a
 * DbError carrying the engine's codes and names. Since a statement works through its transaction's
 * handle, that transaction must still be active while the statement executes, fetches or reads
 * blobs. The one-shot calls of the connection open and commit a transaction of their own.
 */
#include "Db.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace {

IMaster* master() { return fb_get_master_interface(); }

// Status wrapper disposed with its scope.
struct Status {
    // Must stay declared before st: members are initialized in declaration order and the wrapper
    // is built on this pointer.
    IStatus* raw = master()->getStatus();
    ThrowStatusWrapper st{raw};
    ~Status() { raw->dispose(); }
    // Overloaded so that a call written with &st passes the throwing wrapper the interfaces
    // expect, not the address of this struct.
    ThrowStatusWrapper* operator&() { return &st; }
};

// Has the client format a status vector as readable text. A status of its own is filled from the
// vector, so the caller's is left alone; text beyond the 4096-byte buffer is cut.
QString interpret(const intptr_t* vector)
{
    QString text;
    IUtil* util = master()->getUtilInterface();
    IStatus* s = master()->getStatus();
    s->setErrors(vector);
    char buf[4096];
    util->formatStatus(buf, sizeof buf, s);
    s->dispose();
    text = QString::fromUtf8(buf).trimmed();
    return text;
}

// Turns a client exception into a DbError in two passes: the status vector is split into codes and
// their arguments, then the arguments of known codes are picked out as constraint, relation or
// exception names.
DbError toDbError(const FbException& e)
{
    const intptr_t* v = e.getStatus()->getErrors();
    QVector<long> codes;
    QStringList strings;      // string arguments in order
    QVector<int> stringOwner; // index in codes of the code that owns each string
    // The vector is a run of tag and value pairs closed by isc_arg_end. Both parts must be
    // consumed for whatever tag comes, or the next value would be read as a tag.
    for (const intptr_t* p = v; *p != isc_arg_end;) {
        const intptr_t tag = *p++;
        switch (tag) {
        case isc_arg_gds:
            codes.push_back(static_cast<long>(*p++));
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            strings << QString::fromUtf8(reinterpret_cast<const char*>(*p++));
            // The argument belongs to the code read last. With codes {A, B} read so far the owner
            // is 1; an argument ahead of any code gets -1.
            stringOwner << int(codes.size()) - 1;
            break;
        // The one kind that takes three entries: tag, length, pointer. The text is not counted on
        // to end in a zero, so the length is passed on.
        case isc_arg_cstring: {
            const auto len = static_cast<int>(*p++);
            strings << QString::fromUtf8(reinterpret_cast<const char*>(*p++), len);
            stringOwner << int(codes.size()) - 1;
            break;
        }
        case isc_arg_number:
            strings << QString::number(static_cast<long>(*p++));
            stringOwner << int(codes.size()) - 1;
            break;
        default:
            ++p;
            break;
        }
    }
    const int sqlcode = static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v)));
    DbError err(interpret(v), sqlcode, codes);
    // Arguments that followed the first occurrence of a code, in order; empty when the code is
    // absent.
    auto argsOf = [&](long code) {
        QStringList out;
        const int idx = int(codes.indexOf(code));
        if (idx < 0) return out;
        for (int i = 0; i < strings.size(); ++i)
            if (stringOwner[i] == idx) out << strings[i];
        return out;
    };
    // These messages name the constraint first and the table second. A unique violation with
    // arguments "PK_X", "T" gives constraintName "PK_X" and relationName "T"; value() leaves an
    // empty string where an argument is missing.
    for (long c : {long(isc_unique_key_violation), long(isc_foreign_key), long(isc_check_constraint)}) {
        const QStringList a = argsOf(c);
        if (!a.isEmpty()) {
            err.constraintName = a.value(0);
            err.relationName = a.value(1);
        }
    }
    if (err.isUserException()) {
        // isc_except carries the number; the name and the text follow as
        // two isc_random entries.
        QStringList randoms;
        // The owner is tested for -1 before it is used as an index into codes.
        for (int i = 0; i < strings.size(); ++i)
            if (stringOwner[i] >= 0 && codes[stringOwner[i]] == isc_random) randoms << strings[i];
        err.exceptionName = randoms.value(0);
        err.exceptionText = randoms.value(1);
    }
    return err;
}

// Marked noreturn so that functions with a result may end their catch block with it.
[[noreturn]] void rethrow(const FbException& e) { throw toDbError(e); }

// Builds the parameter block for attaching or, with creating set, for creating a database.
// pageSize is read only in the second case.
QByteArray dpbFor(const DbConnectParams& p, int pageSize, bool creating)
{
    Status st;
    IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    // User, password and role are sent only when given; an empty one is left out of the block
    // rather than sent as an empty string.
    if (!p.user.isEmpty()) dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
    if (!p.password.isEmpty()) dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    if (!p.role.isEmpty()) dpb->insertString(&st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.toUtf8().constData());
    // A negative value leaves the database's forced writes setting as it is; 0 and 1 change it.
    if (p.forcedWrites >= 0) dpb->insertInt(&st, isc_dpb_force_write, p.forcedWrites);
    if (creating) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    // Copied out before dispose, because the buffer belongs to the builder.
    QByteArray out(reinterpret_cast<const char*>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
    dpb->dispose();
    return out;
}

QString typeIsReadable(unsigned t) { return QString::number(t); }

} // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, int sqlCode, QVector<long> gdsCodes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode),
      m_gdsCodes(std::move(gdsCodes))
{
}

// A transaction that does not wait reports a lock conflict where a waiting one may report a
// deadlock, so both codes count here.
bool DbError::isDeadlock() const { return hasCode(isc_deadlock) || hasCode(isc_lock_conflict); }
bool DbError::isLockTimeout() const { return hasCode(isc_lock_timeout); }
bool DbError::isUpdateConflict() const { return hasCode(isc_update_conflict); }
bool DbError::isRecordLost() const { return hasCode(isc_no_cur_rec); }
// Two codes, as a duplicate in a unique index without a constraint is reported differently from a
// violated primary or unique key.
bool DbError::isUniqueViolation() const { return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup); }
bool DbError::isForeignKeyViolation() const { return hasCode(isc_foreign_key); }
bool DbError::isCheckViolation() const { return hasCode(isc_check_constraint); }
bool DbError::isUserException() const { return hasCode(isc_except) || hasCode(isc_except2); }
bool DbError::isNetworkError() const
{
    // Every code of the client's network layer, and the attachment closed
    // under us by the server going down.
    static const long codes[] = {
        isc_network_error,      isc_net_lookup_err,          isc_net_init_error,
        isc_net_connect_err,    isc_net_connect_listen_err,  isc_net_event_connect_err,
        isc_net_event_listen_err, isc_net_event_connect_timeout, isc_net_read_err,
        isc_net_write_err,      isc_net_server_shutdown,     isc_conn_lost,
        isc_lost_db_connection, isc_att_shutdown,
    };
    for (long c : codes)
        if (hasCode(c)) return true;
    return false;
}

bool DbError::isObjectExists() const
{
    // Wraps failed DDL, so an ordinary duplicate row in a user table stops here and is not taken
    // for an existing object.
    if (!hasCode(isc_no_meta_update)) return false;
    // The engine's "already exists" codes; the ones this client's header
    // lacks are given by number (procedure, exception, sequence, function).
    static const long codes[] = {isc_dyn_dup_table, isc_dyn_dup_index, isc_dyn_dup_sql_role,
                                 336068743L, 336068861L, 336068862L, 336068876L};
    for (long c : codes)
        if (hasCode(c)) return true;
    // Domains, triggers and columns: the row of their system table is taken.
    return isUniqueViolation() && relationName.startsWith(QLatin1String("RDB$"));
}

// ---------------------------------------------------------------- DbLocation

DbLocation DbLocation::parse(const QString& database)
{
    // Splits "host/port:path". "server/3051:/data/a.fdb" gives host "server", port "3051" and path
    // "/data/a.fdb"; "C:\data\a.fdb" has its colon at index 1 followed by a backslash and stays
    // whole as the path.
    DbLocation loc;
    const QString s = database.trimmed();
    const int colon = int(s.indexOf(QLatin1Char(':')));
    // "C:\..." style drive letters and plain paths have no host part.
    if (colon <= 0 || (colon == 1 && s.size() > 2 && (s[2] == QLatin1Char('\\') || s[2] == QLatin1Char('/')))) {
        loc.path = s;
        return loc;
    }
    QString host = s.left(colon);
    loc.path = s.mid(colon + 1);
    const int slash = int(host.indexOf(QLatin1Char('/')));
    // The port is cut off before host is shortened, since both come from the same string. Without
    // a slash the port stays empty.
    if (slash >= 0) {
        loc.port = host.mid(slash + 1);
        host = host.left(slash);
    }
    loc.host = host;
    return loc;
}

QString DbLocation::toString() const
{
    // With no host the port is left out as well, because it has no place in a plain path.
    if (host.isEmpty()) return path;
    return host + (port.isEmpty() ? QString() : QLatin1Char('/') + port) + QLatin1Char(':') + path;
}

void dbPrepareEnvironment(const QString& appDir)
{
    // A value set from outside wins over the folders tried below.
    if (qEnvironmentVariableIsSet("FIREBIRD")) return;
    QStringList candidates;
    if (!appDir.isEmpty()) {
        candidates << appDir + QStringLiteral("/firebird") << appDir + QStringLiteral("/../firebird");
    }
    // Order matters: the folder inside the application's, then the one beside it, then the root
    // fixed at build time. The first that holds a firebird.conf is taken.
    candidates << QStringLiteral(MORVEXA_FB_ROOT);
    for (const QString& c : candidates) {
        if (QFileInfo::exists(c + QStringLiteral("/firebird.conf"))) {
            // Set for this process, and useful only if done before the client library first looks
            // for its root. When no candidate fits, the variable stays unset.
            qputenv("FIREBIRD", QDir(c).absolutePath().toUtf8());
            return;
        }
    }
}

// Shuts the client library down at the end of the program. Connections should be closed before
// this, as the provider serves no further work afterwards.
void dbShutdown(unsigned timeoutMs)
{
    IProvider* prov = master()->getDispatcher();
    try {
        Status st;
        prov->shutdown(&st, timeoutMs, fb_shutrsn_app_stopped);
    } catch (const FbException&) {
        // Ending anyway: what did not close is dropped with the process.
    }
    prov->release();
}

// ---------------------------------------------------------------- DbConnection

DbConnection::DbConnection() = default;

DbConnection::~DbConnection()
{
    // An exception leaving a destructor would end the program, so an error from closing is dropped
    // here.
    try {
        close();
    } catch (...) {
    }
}

void DbConnection::open(const DbConnectParams& params)
{
    // A connection object holds at most one attachment; reopening gives up the previous one first,
    // even if the new attach then fails.
    close();
    m_params = params;
    try {
        Status st;
        const QByteArray dpb = dpbFor(params, 0, false);
        IProvider* prov = master()->getDispatcher();
        m_att = prov->attachDatabase(&st, params.database.toUtf8().constData(), dpb.size(),
                                     reinterpret_cast<const unsigned char*>(dpb.constData()));
        prov->release();
    } catch (const FbException& e) {
        // Leaves the object plainly closed, so that close does nothing and startTransaction
        // reports that there is no connection.
        m_att = nullptr;
        rethrow(e);
    }
    // Runs once m_att is set, so the hook can already use this connection. It runs again after
    // each later open or create.
    if (m_onAttach) m_onAttach(*this);
}

// Same path as open, but the database is created from params and the new attachment is kept, so no
// open is needed afterwards.
void DbConnection::create(const DbConnectParams& params, int pageSize)
{
    close();
    m_params = params;
    try {
        Status st;
        const QByteArray dpb = dpbFor(params, pageSize, true);
        IProvider* prov = master()->getDispatcher();
        m_att = prov->createDatabase(&st, params.database.toUtf8().constData(), dpb.size(),
                                     reinterpret_cast<const unsigned char*>(dpb.constData()));
        prov->release();
    } catch (const FbException& e) {
        m_att = nullptr;
        rethrow(e);
    }
    if (m_onAttach) m_onAttach(*this);
}

void DbConnection::close()
{
    if (!m_att) return;
    IAttachment* att = m_att;
    // Cleared before detaching, so that the connection counts as closed whether or not the detach
    // succeeds and a second close has nothing to do.
    m_att = nullptr;
    try {
        Status st;
        // A successful detach also gives up the interface; only the failing path has to release it
        // by hand.
        att->detach(&st);
    } catch (const FbException&) {
        // A lost connection cannot be detached cleanly; drop the handle.
        att->release();
    }
}

std::unique_ptr<DbTransaction> DbConnection::startTransaction(const DbTxOptions& opts)
{
    if (!m_att) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    try {
        Status st;
        IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        // The block is built in three choices: read or write, isolation, then what to do when a
        // lock is held by another transaction.
        tpb->insertTag(&st, opts.readOnly ? isc_tpb_read : isc_tpb_write);
        if (opts.isolation == DbTxOptions::Isolation::Snapshot) {
            // Snapshot: the transaction keeps seeing the data as committed when it started.
            tpb->insertTag(&st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            // With record versions a reader gets the last committed version of a row being changed
            // elsewhere, without waiting for that change to end.
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        // Three cases: 0 fails at once on a conflict, a positive value waits at most that many
        // seconds, a negative one waits with no limit.
        if (opts.lockTimeout == 0) {
            tpb->insertTag(&st, isc_tpb_nowait);
        } else {
            tpb->insertTag(&st, isc_tpb_wait);
            if (opts.lockTimeout > 0) tpb->insertInt(&st, isc_tpb_lock_timeout, opts.lockTimeout);
        }
        ITransaction* tra = m_att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return std::make_unique<DbTransaction>(*this, tra);
    } catch (const FbException& e) {
        rethrow(e);
    }
}

std::unique_ptr<DbTransaction> DbConnection::startTransaction()
{
    // Default options apart from the lock timeout, which is the connection's own.
    DbTxOptions o;
    o.lockTimeout = m_lockTimeout;
    return startTransaction(o);
}

std::unique_ptr<DbTransaction> DbConnection::startReadTransaction()
{
    DbTxOptions o = DbTxOptions::reading();
    o.lockTimeout = m_lockTimeout;
    return startTransaction(o);
}

int DbConnection::execute(const QString& sql, const QVariantList& params)
{
    // If the statement throws, commit is not reached and the destructor of tr rolls the work back.
    // The same holds for the other one-shot calls below.
    auto tr = startTransaction();
    const int n = tr->execute(sql, params);
    tr->commit();
    return n;
}

QVector<QVariantList> DbConnection::select(const QString& sql, const QVariantList& params)
{
    auto tr = startReadTransaction();
    // All rows, blobs included, are decoded into values before the commit, so the result does not
    // depend on the transaction.
    auto rows = tr->select(sql, params);
    tr->commit();
    return rows;
}

QVariant DbConnection::selectValue(const QString& sql, const QVariantList& params)
{
    auto tr = startReadTransaction();
    QVariant v = tr->selectValue(sql, params);
    tr->commit();
    return v;
}

qint64 DbConnection::nextGeneratorValue(const QString& generator, int step)
{
    // The step taken is not undone by a rollback: generators work outside transaction control, so
    // numbers may be skipped but are not handed out twice.
    auto tr = startTransaction();
    const qint64 v = tr->nextGeneratorValue(generator, step);
    tr->commit();
    return v;
}

// ---------------------------------------------------------------- DbTransaction

DbTransaction::~DbTransaction()
{
    // Still set when neither commit nor rollback has ended the transaction, for instance when an
    // exception unwinds the caller. Going out of scope therefore means rollback.
    if (m_tra) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void DbTransaction::commit()
{
    // Ending a transaction that has already ended is a no-op, here as in rollback.
    if (!m_tra) return;
    try {
        Status st;
        m_tra->commit(&st);
        // Cleared only after the commit succeeded. After a failed commit the handle is still
        // there, so the caller or the destructor can roll back.
        m_tra = nullptr;
    } catch (const FbException& e) {
        rethrow(e);
    }
}

void DbTransaction::commitRetaining()
{
    // Makes the changes permanent but keeps the handle, so the transaction goes on and m_tra is
    // left set.
    if (!m_tra) return;
    try {
        Status st;
        m_tra->commitRetaining(&st);
    } catch (const FbException& e) {
        rethrow(e);
    }
}

void DbTransaction::rollback()
{
    if (!m_tra) return;
    ITransaction* t = m_tra;
    // Cleared first, unlike in commit: a rollback that fails is not tried again by the destructor.
    // The catch block then releases the handle through the local copy.
    m_tra = nullptr;
    try {
        Status st;
        t->rollback(&st);
    } catch (const FbException& e) {
        t->release();
        rethrow(e);
    }
}

int DbTransaction::execute(const QString& sql, const QVariantList& params)
{
    // Prepares anew at each call. To run one text many times, keep a DbStatement and bind it
    // again.
    DbStatement s(*this, sql);
    s.bindAll(params);
    return s.execute();
}

QVector<QVariantList> DbTransaction::select(const QString& sql, const QVariantList& params)
{
    DbStatement s(*this, sql);
    s.bindAll(params);
    QVector<QVariantList> rows;
    s.open();
    while (s.fetch()) rows.push_back(s.row());
    return rows;
}

QVariant DbTransaction::selectValue(const QString& sql, const QVariantList& params)
{
    DbStatement s(*this, sql);
    s.bindAll(params);
    s.open();
    // An invalid QVariant stands both for no row and for a first column that is NULL; callers who
    // must tell them apart need select.
    if (!s.fetch()) return {};
    return s.value(0);
}

qint64 DbTransaction::nextGeneratorValue(const QString& generator, int step)
{
    // The name becomes part of the SQL text, where a parameter cannot stand, so it must look like
    // a plain identifier: a letter, then letters, digits, _ or $.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!ident.match(generator).hasMatch())
        throw DbError(QStringLiteral("Nome de generator inválido: %1").arg(generator));
    // RDB$DATABASE has exactly one row, so GEN_ID is evaluated once. A step of 0 reads the current
    // value without advancing it.
    return selectValue(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step))
        .toLongLong();
}

// ---------------------------------------------------------------- DbStatement

QString DbStatement::translateNamedParams(const QString& sql, QStringList* names)
{
    // Single pass that copies the text and replaces names by markers. "A = :x AND B = ':y'"
    // becomes "A = ? AND B = ':y'" with names {"X"}; quoted text and comments are copied as they
    // stand.
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i;
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote is a quote inside the literal, not its end: in 'd''agua'
                    // both are skipped and the scan goes on.
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            // i rests on the closing quote, which the +1 includes. For an unclosed literal i
            // equals n and mid simply stops at the end of the text.
            out += sql.mid(start, i - start + 1);
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int start = i;
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            out += sql.mid(start, i - start + 1);
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // Searched from i + 2 so that the star of the opening mark cannot also close the
            // comment. An unclosed comment runs to the end of the text.
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // A letter or underscore must follow, so a colon before a digit, as in an unquoted 10:30,
        // is copied unchanged.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            // One entry per occurrence, repeats included, so that position i in names matches
            // marker i. ":a + :b + :a" gives {"A", "B", "A"}.
            if (names) names->push_back(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            // Steps back by one because the loop's own ++i moves on to the character after the
            // name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

DbStatement::DbStatement(DbTransaction& tra, const QString& sql, bool translateNames) : m_tra(&tra), m_conn(&tra.connection())
{
    // Checked ahead of prepare, which needs a live transaction handle.
    if (!tra.isActive()) throw DbError(QStringLiteral("Transação não está ativa."));
    QString text = sql;
    static const QRegularExpression psql(
        QStringLiteral("^\\s*(EXECUTE\\s+BLOCK|CREATE|ALTER|RECREATE|SET\\s+TERM)"),
        QRegularExpression::CaseInsensitiveOption);
    // In procedure bodies and blocks a colon marks a PSQL variable, so such texts go to the engine
    // untouched. They get no parameter names, and bind by name throws for them.
    if (translateNames && !psql.match(sql).hasMatch()) text = translateNamedParams(sql, &m_paramNames);
    try {
        Status st;
        IAttachment* att = tra.connection().attachment();
        m_stmt = att->prepare(&st, tra.handle(), 0, text.toUtf8().constData(), SQL_DIALECT_V6,
                              IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned type = m_stmt->getType(&st);
        // Decides between the two ways of running: selects go through a cursor in open, other
        // statements are executed directly.
        m_isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        m_inMeta = m_stmt->getInputMetadata(&st);
        m_outMeta = m_stmt->getOutputMetadata(&st);
        // Sized from the metadata once; encodeParams then writes at the offsets recorded below.
        // The buffers must not be resized while those offsets are in use.
        m_inBuf.fill('\0', int(m_inMeta->getMessageLength(&st)));
        const unsigned entradas = m_inMeta->getCount(&st);
        // The layout is copied here so that encoding does not have to ask the metadata again at
        // each execution.
        m_paramSlots.resize(int(entradas));
        for (unsigned i = 0; i < entradas; ++i) {
            Slot& ps = m_paramSlots[int(i)];
            // The lowest bit of an SQL type only says that NULL is allowed. It is masked off so
            // that the value compares equal to the SQL_ constants.
            ps.type = m_inMeta->getType(&st, i) & ~1u;
            ps.length = m_inMeta->getLength(&st, i);
            // The engine gives decimals as a negative power: NUMERIC(9,2) reports -2 and is stored
            // here as 2.
            ps.scale = -m_inMeta->getScale(&st, i);
            ps.nullOffset = m_inMeta->getNullOffset(&st, i);
            ps.offset = m_inMeta->getOffset(&st, i);
        }
        m_hasOutput = m_outMeta->getCount(&st) > 0;
        m_outBuf.fill('\0', int(m_outMeta->getMessageLength(&st)));
        readOutputMetadata();
    } catch (const FbException& e) {
        // The destructor does not run for an object whose constructor throws, so what was obtained
        // up to the failure is released here.
        if (m_inMeta) m_inMeta->release();
        if (m_outMeta) m_outMeta->release();
        if (m_stmt) m_stmt->release();
        m_inMeta = m_outMeta = nullptr;
        m_stmt = nullptr;
        rethrow(e);
    }
    const int pc = paramCount();
    // One null value per marker, so a parameter that is never bound is sent as NULL.
    for (int i = 0; i < pc; ++i) m_params.push_back(QVariant());
}

DbStatement::~DbStatement()
{
    try {
        // Comes before m_fetchStatus is disposed, because closing a cursor uses that status.
        closeCursor();
    } catch (...) {
    }
    if (m_fetchStatus) m_fetchStatus->dispose();
    if (m_inMeta) m_inMeta->release();
    if (m_outMeta) m_outMeta->release();
    if (m_stmt) {
        try {
            Status st;
            // A successful free drops the statement on the server and gives up the interface too;
            // release is needed only when free fails.
            m_stmt->free(&st);
        } catch (...) {
            m_stmt->release();
        }
    }
}

// Asks for the short form of the plan. It is a diagnostic aid, so a failure yields an empty string
// instead of an exception.
QString DbStatement::plan() const
{
    try {
        Status st;
        const char* p = m_stmt->getPlan(&st, false);
        return p ? QString::fromUtf8(p).trimmed() : QString();
    } catch (const FbException&) {
        return QString();
    }
}

int DbStatement::paramCount() const
{
    Status st;
    return int(m_inMeta->getCount(&st));
}

void DbStatement::bind(int index, const QVariant& value)
{
    if (index < 0 || index >= m_params.size())
        throw DbError(QStringLiteral("Parâmetro %1 inexistente.").arg(index));
    // Only stored here; type and range are checked by encodeParams when the statement runs, so a
    // bad value is reported there.
    m_params[index] = value;
}

void DbStatement::bind(const QString& name, const QVariant& value)
{
    const QString up = name.toUpper();
    bool found = false;
    // No stop at the first hit: a name used twice in the text has two markers, and both must take
    // the value.
    for (int i = 0; i < m_paramNames.size(); ++i) {
        if (m_paramNames[i] == up) {
            m_params[i] = value;
            found = true;
        }
    }
    if (!found) throw DbError(QStringLiteral("Parâmetro %1 inexistente.").arg(name));
}

void DbStatement::bindAll(const QVariantList& values)
{
    // Values go in by position, so the count must match the markers, a repeated name counting once
    // per occurrence.
    if (values.size() != m_params.size())
        throw DbError(QStringLiteral("Número de parâmetros incorreto: esperados %1, recebidos %2.")
                          .arg(m_params.size())
                          .arg(values.size()));
    for (int i = 0; i < values.size(); ++i) m_params[i] = values[i];
}

// Fills two parallel lists with the same index: m_slots, the memory layout that decode reads by,
// and m_columns, the description callers see.
void DbStatement::readOutputMetadata()
{
    Status st;
    const unsigned n = m_outMeta->getCount(&st);
    m_columns.clear();
    m_slots.clear();
    for (unsigned i = 0; i < n; ++i) {
        Slot slot;
        slot.offset = m_outMeta->getOffset(&st, i);
        slot.nullOffset = m_outMeta->getNullOffset(&st, i);
        slot.type = m_outMeta->getType(&st, i) & ~1u;
        slot.length = m_outMeta->getLength(&st, i);
        slot.charSet = m_outMeta->getCharSet(&st, i);
        m_slots.push_back(slot);
        DbColumn c;
        c.name = QString::fromUtf8(m_outMeta->getAlias(&st, i)).trimmed();
        // An expression may come without an alias, and then the field name serves as the column's
        // name.
        if (c.name.isEmpty()) c.name = QString::fromUtf8(m_outMeta->getField(&st, i)).trimmed();
        c.column = QString::fromUtf8(m_outMeta->getField(&st, i)).trimmed();
        c.relation = QString::fromUtf8(m_outMeta->getRelation(&st, i)).trimmed();
        c.nullable = m_outMeta->isNullable(&st, i);
        const unsigned t = m_outMeta->getType(&st, i) & ~1u;
        const int scale = m_outMeta->getScale(&st, i);
        const unsigned len = m_outMeta->getLength(&st, i);
        const unsigned cs = m_outMeta->getCharSet(&st, i);
        // Lengths arrive in bytes at the widest character of the set: a VARCHAR(30) in UTF8
        // reports 120, and 120 / 4 gives the 30 characters declared.
        const int bytesPerChar = (cs == 4 /*UTF8*/ || cs == 3 /*UNICODE_FSS*/) ? (cs == 4 ? 4 : 3) : 1;
        // Sign turned as for parameters, so c.scale is the count of decimals.
        c.scale = -scale;
        switch (t) {
        // Whole numbers and scaled ones share the storage types; a nonzero scale is what makes the
        // column Numeric.
        case SQL_SHORT: c.type = scale ? DbType::Numeric : DbType::SmallInt; c.length = 2; break;
        case SQL_LONG: c.type = scale ? DbType::Numeric : DbType::Integer; c.length = 4; break;
        case SQL_INT64: c.type = scale ? DbType::Numeric : DbType::BigInt; c.length = 8; break;
        case SQL_FLOAT: c.type = DbType::Float; c.length = 4; break;
        case SQL_DOUBLE: c.type = DbType::Double; c.length = 8; break;
        case SQL_TEXT: c.type = DbType::Char; c.length = int(len) / (cs == 1 ? 1 : bytesPerChar); break;
        case SQL_VARYING: c.type = DbType::Varchar; c.length = int(len) / (cs == 1 ? 1 : bytesPerChar); break;
        case SQL_TYPE_DATE: c.type = DbType::Date; break;
        case SQL_TYPE_TIME: c.type = DbType::Time; break;
        case SQL_TIMESTAMP: c.type = DbType::Timestamp; break;
        // Subtype 1 is text. decode relies on this choice to return a string or raw bytes.
        case SQL_BLOB: c.type = m_outMeta->getSubType(&st, i) == 1 ? DbType::TextBlob : DbType::BinaryBlob; break;
        case SQL_BOOLEAN: c.type = DbType::Boolean; break;
        default: c.type = DbType::Unknown; break;
        }
        if (c.type == DbType::Char || c.type == DbType::Varchar) {
            if (cs == 1) c.length = int(len);   // OCTETS
        }
        m_columns.push_back(c);
    }
    Q_UNUSED(typeIsReadable);
}

int DbStatement::columnIndex(const QString& name) const
{
    // Ignores case and returns the first match, so when two columns share a name the second is
    // reachable by index only.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Exact scaled integer from a value; strings keep their digits.
qint64 toScaled(const QVariant& v, int scale)
{
    // Text is scaled digit by digit, without passing through a double. "12,345" at scale 2 splits
    // into "12" and "345"; the third decimal rounds up, so 12 * 100 + 34 + 1 = 1235.
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        // The sign is taken off first and put back at the end. Otherwise "-0,5" would lose it, as
        // its whole part reads as 0; at scale 2 it gives -50. Rounding thus goes away from zero on
        // both sides.
        bool neg = s.startsWith(QLatin1Char('-'));
        if (neg || s.startsWith(QLatin1Char('+'))) s = s.mid(1);
        const int dot = int(s.indexOf(QLatin1Char('.')));
        QString ip = dot < 0 ? s : s.left(dot);
        QString fp = dot < 0 ? QString() : s.mid(dot + 1);
        // Looks at the first decimal that will be dropped, so it has to come before fp is cut to
        // scale digits.
        bool roundUp = fp.size() > scale && fp[scale] >= QLatin1Char('5');
        // Short fractions are filled with zeros on the right: "5" at scale 2 is "50", not 5.
        fp = fp.left(scale).leftJustified(scale, QLatin1Char('0'));
        bool ok1 = true, ok2 = true;
        qint64 r = (ip.isEmpty() ? 0 : ip.toLongLong(&ok1)) * pow10(scale) + (fp.isEmpty() ? 0 : fp.toLongLong(&ok2));
        if (!ok1 || !ok2) throw DbError(QStringLiteral("Valor numérico inválido: %1").arg(v.toString()));
        if (roundUp) ++r;
        return neg ? -r : r;
    }
    bool ok = true;
    const double d = v.toDouble(&ok);
    if (!ok) throw DbError(QStringLiteral("Valor numérico inválido: %1").arg(v.toString()));
    // Rounded rather than truncated: 0.29 * 100 is slightly under 29 as a double, and a plain cast
    // would store 28.
    return static_cast<qint64>(std::llround(d * double(pow10(scale))));
}

} // namespace

// One status for every call of the statement (a new one per call costs more
// than the fetch of a short row); an error copies it into its exception.
IStatus* DbStatement::status()
{
    if (!m_fetchStatus) m_fetchStatus = master()->getStatus();
    // Clears what the previous call left. The object is shared, so a result still needed from it
    // must be read before the next call of status().
    m_fetchStatus->init();
    return m_fetchStatus;
}

namespace {
// The engine's day number: days since 17 November 1858.
ISC_DATE diaDoBanco(const QDate& d) { return ISC_DATE(d.toJulianDay() - 2400001); }
// Its clock reading: tenths of a millisecond since midnight.
ISC_TIME horaDoBanco(const QTime& t)
{
    // 01:02:03.004 is 3723 seconds, so 3723 * 10000 + 4 * 10 = 37230040.
    return ISC_TIME(((t.hour() * 60 + t.minute()) * 60 + t.second()) * 10000 + t.msec() * 10);
}
} // namespace

// Writes m_params into the input message at the recorded offsets, converting each value to the
// type the engine expects for its marker. Runs before every execution, so values bound since the
// last one take effect; a value that does not fit throws before the statement is run.
void DbStatement::encodeParams()
{
    const unsigned n = unsigned(m_paramSlots.size());
    unsigned char* buf = reinterpret_cast<unsigned char*>(m_inBuf.data());
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = m_params[int(i)];
        const Slot& ps = m_paramSlots[int(i)];
        const unsigned type = ps.type;
        const unsigned len = ps.length;
        const int scale = ps.scale;
        auto* isNull = reinterpret_cast<short*>(buf + ps.nullOffset);
        unsigned char* p = buf + ps.offset;
        const int vt = v.typeId();
        // An empty date or timestamp (Qt 6 no longer reports it as a null
        // variant) is SQL NULL. A date is looked at as a date: as a local
        // midnight it would be no moment at all on a day whose midnight the
        // zone skips.
        if (!v.isValid() || v.isNull() || (vt == QMetaType::QDate && !v.toDate().isValid())
            || (vt == QMetaType::QDateTime && !v.toDateTime().isValid())) {
            *isNull = -1;
            // The value's bytes keep whatever an earlier execution wrote; with the flag at -1 the
            // engine does not look at them.
            continue;
        }
        *isNull = 0;
        auto badType = [&]() {
            return DbError(QStringLiteral("Valor \"%1\" não convertível para o parâmetro %2.").arg(v.toString()).arg(i + 1));
        };
        switch (type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 x;
            if (scale > 0) {
                // The column holds a scaled integer: 12.5 for a NUMERIC(9,2) is sent as 1250.
                x = toScaled(v, scale);
            } else {
                bool ok = true;
                if (vt == QMetaType::Int || vt == QMetaType::LongLong || vt == QMetaType::Short
                    || vt == QMetaType::UShort || vt == QMetaType::UInt || vt == QMetaType::Long) {
                    x = v.toLongLong();
                } else if (vt == QMetaType::ULongLong || vt == QMetaType::ULong) {
                    const qulonglong u = v.toULongLong();
                    // Unsigned values above the signed maximum would turn negative in the
                    // conversion to qint64.
                    if (u > qulonglong(std::numeric_limits<qint64>::max()))
                        throw DbError(QStringLiteral("Valor fora da faixa: %1").arg(u));
                    x = qint64(u);
                } else if (vt == QMetaType::Double) {
                    x = std::llround(v.toDouble());
                } else if (vt == QMetaType::Bool) {
                    x = v.toBool() ? 1 : 0;
                } else {
                    x = v.toString().trimmed().toLongLong(&ok);
                    if (!ok) {
                        // Second chance for text that is no plain integer: "12,7" reads as 12.7
                        // and is stored as 13. Text that is no number at all leaves ok false and
                        // throws below.
                        const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                        x = std::llround(d);
                    }
                }
                if (!ok) throw badType();
            }
            // The range is tested on the 64-bit value before narrowing, because the cast would
            // silently wrap: 40000 as a 16-bit number is -25536.
            if (type == SQL_SHORT) {
                if (x < -32768 || x > 32767) throw DbError(QStringLiteral("Valor fora da faixa: %1").arg(x));
                *reinterpret_cast<qint16*>(p) = qint16(x);
            } else if (type == SQL_LONG) {
                if (x < INT32_MIN || x > INT32_MAX) throw DbError(QStringLiteral("Valor fora da faixa: %1").arg(x));
                *reinterpret_cast<qint32*>(p) = qint32(x);
            } else {
                *reinterpret_cast<qint64*>(p) = x;
            }
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE: {
            bool ok = true;
            // Decimal commas are accepted in text, as for the integer types.
            double d = v.typeId() == QMetaType::QString
                ? v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                : v.toDouble(&ok);
            if (!ok) throw badType();
            if (type == SQL_FLOAT) *reinterpret_cast<float*>(p) = float(d);
            else *reinterpret_cast<double*>(p) = d;
            break;
        }
        case SQL_BOOLEAN:
            *reinterpret_cast<unsigned char*>(p) = v.toBool() ? 1 : 0;
            break;
        case SQL_TEXT:
        case SQL_VARYING: {
            // Dates go out in ISO form, which the engine reads without regard to locale, and
            // doubles with 15 significant digits, so that 0.1 + 0.2 is written as 0.3.
            QByteArray bytes;
            if (v.typeId() == QMetaType::QByteArray) bytes = v.toByteArray();
            else if (v.typeId() == QMetaType::QDate) bytes = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            else if (v.typeId() == QMetaType::QDateTime) bytes = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
            else if (v.typeId() == QMetaType::Double) bytes = QByteArray::number(v.toDouble(), 'g', 15);
            else bytes = v.toString().toUtf8();
            // Compared in bytes, as len is: "ação" has 4 characters but takes 6 bytes in UTF-8.
            // The error carries the engine's own truncation codes, so callers can test for it with
            // hasCode.
            if (unsigned(bytes.size()) > len)
                throw DbError(QStringLiteral("Texto longo demais para o campo (%1 bytes, máximo %2): %3")
                                  .arg(bytes.size()).arg(len).arg(v.toString().left(40)),
                              -802, {isc_arith_except, isc_string_truncation});
            if (type == SQL_VARYING) {
                *reinterpret_cast<quint16*>(p) = quint16(bytes.size());
                // A varying value starts with its length in two bytes, and the text follows them.
                std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            } else {
                // A fixed-length field has no length of its own, so the rest is filled with
                // spaces; otherwise bytes of an earlier, longer value would remain.
                std::memset(p, ' ', len);
                std::memcpy(p, bytes.constData(), size_t(bytes.size()));
            }
            break;
        }
        case SQL_TYPE_DATE: {
            QDate d = vt == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (vt == QMetaType::QString) {
                // Day first, then ISO: "05/03/2024" is 5 March, and "2024-03-05" fails the first
                // pattern and is read by the second.
                d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid()) d = QDate::fromString(v.toString(), Qt::ISODate);
            }
            if (!d.isValid()) throw badType();
            *reinterpret_cast<ISC_DATE*>(p) = diaDoBanco(d);
            break;
        }
        case SQL_TYPE_TIME: {
            QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
            if (v.typeId() == QMetaType::QString) t = QTime::fromString(v.toString(), Qt::ISODate);
            if (!t.isValid()) throw badType();
            *reinterpret_cast<ISC_TIME*>(p) = horaDoBanco(t);
            break;
        }
        case SQL_TIMESTAMP: {
            // The date and the clock reading as the value names them; a date
            // is its first instant.
            QDate d;
            QTime t(0, 0);
            if (vt == QMetaType::QDate) {
                d = v.toDate();
            } else {
                const QDateTime dt = vt == QMetaType::QString ? QDateTime::fromString(v.toString(), Qt::ISODate) : v.toDateTime();
                if (!dt.isValid()) throw badType();
                d = dt.date();
                t = dt.time();
            }
            if (!d.isValid() || !t.isValid()) throw badType();
            auto* ts = reinterpret_cast<ISC_TIMESTAMP*>(p);
            ts->timestamp_date = diaDoBanco(d);
            ts->timestamp_time = horaDoBanco(t);
            break;
        }
        case SQL_BLOB: {
            // An empty but non-null value creates a blob of length zero, which is not the same as
            // NULL.
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            Status st;
            IAttachment* att = m_tra->connection().attachment();
            auto* quad = reinterpret_cast<ISC_QUAD*>(p);
            // Writes the new blob's id straight into the message through quad; the statement
            // receives that id, not the content. The blob belongs to the current transaction, so
            // it is created anew at each execution.
            IBlob* blob = att->createBlob(&st, m_tra->handle(), quad, 0, nullptr);
            int pos = 0;
            while (pos < bytes.size()) {
                // Written in pieces because a segment's length is limited to 16 bits: 70000 bytes
                // go as 32768, 32768 and 4464.
                const int chunk = std::min(32768, int(bytes.size()) - pos);
                blob->putSegment(&st, unsigned(chunk), bytes.constData() + pos);
                pos += chunk;
            }
            blob->close(&st);
            break;
        }
        // The marker of "? IS NULL": the engine needs just the null flag, so no value is written.
        case SQL_NULL:
            *isNull = 0;
            break;
        default:
            throw DbError(QStringLiteral("Tipo de parâmetro não suportado: %1").arg(type));
        }
    }
}

int DbStatement::execute()
{
    // Runs the statement, then asks for the number of rows it affected; callers with no use for
    // the count can call executeOnly directly.
    executeOnly();
    try {
        ThrowStatusWrapper st(status());
        return int(m_stmt->getAffectedRecords(&st));
    } catch (const FbException& e) {
        rethrow(e);
    }
}

void DbStatement::executeOnly()
{
    // A statement with an open cursor cannot be executed again, so one left from an earlier open
    // is closed first.
    closeCursor();
    try {
        encodeParams();
        ThrowStatusWrapper st(status());
        // Output arguments are passed only when the statement returns something; the single row of
        // a RETURNING or a procedure lands in m_outBuf during this call.
        m_stmt->execute(&st, m_tra->handle(), m_inMeta, m_inBuf.data(), m_hasOutput ? m_outMeta : nullptr,
                        m_hasOutput ? m_outBuf.data() : nullptr);
    } catch (const FbException& e) {
        rethrow(e);
    }
}

void DbStatement::open()
{
    closeCursor();
    if (!m_isSelect) {
        execute();
        // The row is already in m_outBuf; this flag lets the next fetch report it, so that callers
        // can loop over INSERT ... RETURNING as over a select.
        m_pendingSingleton = m_hasOutput;
        return;
    }
    try {
        encodeParams();
        ThrowStatusWrapper st(status());
        m_rs = m_stmt->openCursor(&st, m_tra->handle(), m_inMeta, m_inBuf.data(), m_outMeta, 0);
    } catch (const FbException& e) {
        rethrow(e);
    }
}

bool DbStatement::fetch()
{
    if (!m_rs) {
        // A non-select with output (RETURNING, procedure) yields one row.
        const bool one = m_pendingSingleton;
        // Cleared after being read, so the first fetch returns true and the second false.
        m_pendingSingleton = false;
        return one;
    }
    try {
        ThrowStatusWrapper st(status());
        const int r = m_rs->fetchNext(&st, m_outBuf.data());
        if (r == IStatus::RESULT_OK) return true;
        // Closed as soon as the rows run out. Later fetches find no cursor and return false again,
        // without calling the engine.
        closeCursor();
        return false;
    } catch (const FbException& e) {
        rethrow(e);
    }
}

void DbStatement::setTransaction(DbTransaction& tra)
{
    // A prepared statement belongs to the connection, not to the transaction it was prepared in,
    // so it may move to another one of the same connection. m_conn is compared because the
    // previous transaction object may be gone by now.
    if (&tra.connection() != m_conn) throw DbError(QStringLiteral("Transação de outra conexão."));
    // The cursor lives in the old transaction and cannot be carried over. Bound values stay as
    // they are.
    closeCursor();
    m_tra = &tra;
}

void DbStatement::closeCursor()
{
    if (!m_rs) return;
    IResultSet* rs = m_rs;
    // Cleared before the close call, so that a failure does not leave a cursor that would be
    // closed twice.
    m_rs = nullptr;
    try {
        ThrowStatusWrapper st(status());
        rs->close(&st);
    } catch (const FbException&) {
        rs->release();
    }
}

QVariant DbStatement::value(int column) const
{
    if (column < 0 || column >= m_columns.size())
        throw DbError(QStringLiteral("Coluna %1 inexistente.").arg(column));
    return decode(column);
}

QVariant DbStatement::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Campo %1 não encontrado.").arg(name));
    return decode(i);
}

QVariantList DbStatement::row() const
{
    QVariantList r;
    r.reserve(m_columns.size());
    // Decodes the whole current row, reading the contents of its blobs as well.
    for (int i = 0; i < m_columns.size(); ++i) r.push_back(decode(i));
    return r;
}

// Converts one column of the current row to a QVariant. It reads m_outBuf, so it is meaningful
// only after a fetch that returned true, and the caller must have checked the index.
QVariant DbStatement::decode(int i) const
{
    IUtil* util = master()->getUtilInterface();
    const Slot& slot = m_slots[i];
    const unsigned char* buf = reinterpret_cast<const unsigned char*>(m_outBuf.constData());
    // Any nonzero flag means NULL, which becomes an invalid QVariant whatever the column's type.
    if (*reinterpret_cast<const short*>(buf + slot.nullOffset)) return QVariant();
    const unsigned char* p = buf + slot.offset;
    const DbColumn& c = m_columns[i];
    const unsigned type = slot.type;
    auto scaled = [&](qint64 x) -> QVariant {
        if (c.scale == 0) return QVariant(x);
        // 12345 at scale 2 becomes 123.45. The result is a double; raw gives the stored integer
        // instead.
        return QVariant(double(x) / double(pow10(c.scale)));
    };
    switch (type) {
    case SQL_SHORT: {
        const qint16 x = *reinterpret_cast<const qint16*>(p);
        return c.scale ? scaled(x) : QVariant(int(x));
    }
    case SQL_LONG: {
        const qint32 x = *reinterpret_cast<const qint32*>(p);
        return c.scale ? scaled(x) : QVariant(int(x));
    }
    case SQL_INT64: return scaled(*reinterpret_cast<const qint64*>(p));
    case SQL_FLOAT: return QVariant(double(*reinterpret_cast<const float*>(p)));
    case SQL_DOUBLE: return QVariant(*reinterpret_cast<const double*>(p));
    case SQL_BOOLEAN: return QVariant(*p != 0);
    case SQL_TEXT: {
        const unsigned len = slot.length;
        // Character set 1 is OCTETS: the bytes are returned in full, as a trailing space may be
        // part of the data.
        if (slot.charSet == 1) return QByteArray(reinterpret_cast<const char*>(p), int(len));
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(p), int(len));
        // Fixed-length text comes padded, so trailing spaces are dropped; spaces stored on purpose
        // at the end go with them.
        int e = int(s.size());
        while (e > 0 && s[e - 1] == QLatin1Char(' ')) --e;
        return s.left(e);
    }
    case SQL_VARYING: {
        const quint16 len = *reinterpret_cast<const quint16*>(p);
        if (slot.charSet == 1) return QByteArray(reinterpret_cast<const char*>(p + 2), len);
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_TYPE_DATE: {
        unsigned y, m, d;
        util->decodeDate(*reinterpret_cast<const ISC_DATE*>(p), &y, &m, &d);
        return QDate(int(y), int(m), int(d));
    }
    case SQL_TYPE_TIME: {
        unsigned h, mi, s, f;
        util->decodeTime(*reinterpret_cast<const ISC_TIME*>(p), &h, &mi, &s, &f);
        // The fraction counts tenths of a millisecond: 1234 becomes 123 ms, and the last digit is
        // lost.
        return QTime(int(h), int(mi), int(s), int(f / 10));
    }
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
        unsigned y, m, d, h, mi, s, f;
        util->decodeDate(ts->timestamp_date, &y, &m, &d);
        util->decodeTime(ts->timestamp_time, &h, &mi, &s, &f);
        return QDateTime(QDate(int(y), int(m), int(d)), QTime(int(h), int(mi), int(s), int(f / 10)));
    }
    case SQL_BLOB: {
        try {
            Status st;
            IAttachment* att = m_tra->connection().attachment();
            ISC_QUAD quad = *reinterpret_cast<const ISC_QUAD*>(p);
            // The row holds just the blob's id. Reading the content goes back to the server in the
            // statement's transaction, which must still be active.
            IBlob* blob = att->openBlob(&st, m_tra->handle(), &quad, 0, nullptr);
            QByteArray data;
            char chunk[32768];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
                // Other results mean that more may follow, including a segment larger than the
                // chunk that came in part; got says how many bytes to append.
                if (r == IStatus::RESULT_NO_DATA) break;
                data.append(chunk, int(got));
            }
            blob->close(&st);
            if (c.type == DbType::TextBlob) return QString::fromUtf8(data);
            return data;
        } catch (const FbException& e) {
            rethrow(e);
        }
    }
    default:
        return QVariant();
    }
}

// Counterpart of decode without QVariants or text conversion. Integers stay unscaled, times keep
// the full fraction, and blobs come back as kind Other without being read.
DbRawValue DbStatement::raw(int i) const
{
    DbRawValue r;
    if (i < 0 || i >= m_slots.size()) throw DbError(QStringLiteral("Coluna %1 inexistente.").arg(i));
    const Slot& slot = m_slots[i];
    const unsigned char* buf = reinterpret_cast<const unsigned char*>(m_outBuf.constData());
    // r is returned as constructed, with no kind set here, which is how NULL is told.
    if (*reinterpret_cast<const short*>(buf + slot.nullOffset)) return r;
    const unsigned char* p = buf + slot.offset;
    IUtil* util = master()->getUtilInterface();
    switch (slot.type) {
    case SQL_SHORT: r.kind = DbRawValue::Integer; r.integer = *reinterpret_cast<const qint16*>(p); break;
    case SQL_LONG: r.kind = DbRawValue::Integer; r.integer = *reinterpret_cast<const qint32*>(p); break;
    case SQL_INT64: r.kind = DbRawValue::Integer; r.integer = *reinterpret_cast<const qint64*>(p); break;
    case SQL_FLOAT: r.kind = DbRawValue::Real; r.real = double(*reinterpret_cast<const float*>(p)); break;
    case SQL_DOUBLE: r.kind = DbRawValue::Real; r.real = *reinterpret_cast<const double*>(p); break;
    case SQL_BOOLEAN: r.kind = DbRawValue::Boolean; r.integer = *p != 0; break;
    case SQL_TEXT: {
        r.kind = slot.charSet == 1 ? DbRawValue::Octets : DbRawValue::Text;
        // Points into m_outBuf without copying: the text is valid until the next fetch or
        // execution, or the end of the statement, and has no closing zero, so size must be used.
        r.text = reinterpret_cast<const char*>(p);
        int n = int(slot.length);
        // Padding is trimmed on bytes, which works for UTF-8 because a space byte never occurs
        // inside a longer character. Octets keep their full length.
        if (r.kind == DbRawValue::Text)
            while (n > 0 && r.text[n - 1] == ' ') --n;
        r.size = n;
        break;
    }
    case SQL_VARYING:
        r.kind = slot.charSet == 1 ? DbRawValue::Octets : DbRawValue::Text;
        r.size = *reinterpret_cast<const quint16*>(p);
        r.text = reinterpret_cast<const char*>(p + 2);
        break;
    case SQL_TYPE_DATE: {
        unsigned y, m, d;
        util->decodeDate(*reinterpret_cast<const ISC_DATE*>(p), &y, &m, &d);
        r.kind = DbRawValue::Date;
        r.year = int(y), r.month = int(m), r.day = int(d);
        break;
    }
    case SQL_TYPE_TIME: {
        unsigned h, mi, s, f;
        util->decodeTime(*reinterpret_cast<const ISC_TIME*>(p), &h, &mi, &s, &f);
        r.kind = DbRawValue::Time;
        // Kept in tenths of a millisecond, as the engine gives it, where decode cuts it to
        // milliseconds.
        r.hour = int(h), r.minute = int(mi), r.second = int(s), r.fraction = int(f);
        break;
    }
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
        unsigned y, m, d, h, mi, s, f;
        util->decodeDate(ts->timestamp_date, &y, &m, &d);
        util->decodeTime(ts->timestamp_time, &h, &mi, &s, &f);
        r.kind = DbRawValue::Timestamp;
        r.year = int(y), r.month = int(m), r.day = int(d);
        r.hour = int(h), r.minute = int(mi), r.second = int(s), r.fraction = int(f);
        break;
    }
    default: r.kind = DbRawValue::Other; break;
    }
    return r;
}
