/*
 * Holds a query's rows in memory, lets callers walk and edit them, and later writes the
 * differences to the database. Rows come through a cursor, whole or in packets, or one record at a
 * time when navigating by key. A record being edited lives in m_buf until Post puts it in m_rows,
 * where a status and the original values mark the change. Fields hold no data: they reach the
 * buffer or the current row by index, so field order and row values must line up. Delta turns the
 * marked rows into records, TPendingApply writes them inside a transaction, and its Commit, called
 * once that transaction is committed, clears the marks.
 */
#include "DataSet.h"

#include "ChaveGenerator.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Null equals null and differs from any value, so clearing a filled field counts as a change and
// clearing an empty one does not.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // An invalid QVariant also reports itself as null, so a value never set and a typed null are
    // the same here.
    if (a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    return a == b;
}

// An inner quote is doubled: A"B becomes "A""B". Quoted names are case-sensitive in SQL, so the
// name must have the case the database stores.
QString quoteIdent(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

} // namespace

// ---------------------------------------------------------------- TField

QVariant TField::Value() const { return m_ds->fieldValue(m_index); }
// Throws unless the dataset is in edit or insert. The value is converted to the field's type
// before it reaches the buffer.
void TField::SetValue(const QVariant& v) { m_ds->setFieldValue(m_index, v); }
QVariant TField::OldValue() const { return m_ds->fieldOldValue(m_index); }
bool TField::IsNull() const
{
    const QVariant v = Value();
    return v.isNull() || !v.isValid();
}

// Text for display, with the day first and a decimal comma. For dates and numbers coerce reads
// these forms back, so the text can go through SetAsString again.
QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    switch (DataType) {
    case DbType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case DbType::Timestamp: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case DbType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    // With scale 2, 1234.5 gives "1234,50"; no thousands separator is added.
    case DbType::Numeric:
    case DbType::Double:
    // A number with a scale shows its decimals; a floating one the digits
    // it has ("5", "5,25"), fifteen significant ones at most.
    case DbType::Float: return QString::number(v.toDouble(), Scale > 0 ? 'f' : 'g', Scale > 0 ? Scale : 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default: return v.toString();
    }
}

int TField::AsInteger() const { return Value().toInt(); }
qint64 TField::AsLargeInt() const { return Value().toLongLong(); }
double TField::AsFloat() const { return Value().toDouble(); }
// A timestamp loses its time here; in AsDateTime a plain date gains midnight.
QDate TField::AsDate() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}
// S, T, 1 and TRUE count as true in any case and with spaces around; anything else, null included,
// is false.
bool TField::AsBoolean() const
{
    const QString s = Value().toString().trimmed().toUpper();
    return s == QLatin1String("S") || s == QLatin1String("T") || s == QLatin1String("1") || s == QLatin1String("TRUE");
}
// Empty text becomes null except in Char and Varchar fields, which keep it as an empty string. A
// text blob therefore becomes null as well.
void TField::SetAsString(const QString& s) { SetValue(s.isEmpty() && DataType != DbType::Varchar && DataType != DbType::Char ? QVariant() : QVariant(s)); }

bool TField::IsNumeric() const
{
    switch (DataType) {
    case DbType::SmallInt: case DbType::Integer: case DbType::BigInt:
    case DbType::Numeric: case DbType::Float: case DbType::Double: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- TClientDataSet

TClientDataSet::TClientDataSet(QObject* parent, const QString& name) : QObject(parent), Name(name)
{
    if (!name.isEmpty()) setObjectName(name);
}

// The cursor of a dataset read in packets: its statement inside its own
// read-only transaction (the statement goes first).
// The statement is the cursor's own or the dataset's kept one (KeepPrepared);
// the transaction is null when the caller's (OpenIn).
struct TClientDataSet::Cursor {
    // Declared before the statement because members are destroyed in reverse order: the statement
    // must go while its transaction still exists.
    std::unique_ptr<DbTransaction> tr;
    std::unique_ptr<DbStatement> own;
    // The statement being read, whoever owns it. It is null once closed, which lets fecha run more
    // than once.
    DbStatement* st = nullptr;
    ~Cursor() { fecha(); }
    // Errors are swallowed because the destructor calls this, and an exception leaving a
    // destructor ends the program.
    void fecha()
    {
        if (st) {
            try {
                st->closeCursor();
            } catch (...) {
            }
        }
        st = nullptr;
        // Has no effect on a kept statement: that one belongs to m_prepared and stays ready for
        // the next opening.
        own.reset();
    }
    void end()
    {
        fecha();
        // A caller's transaction is not held in tr, so it is never committed from here.
        if (tr && tr->isActive()) tr->commit();
    }
};

TClientDataSet::~TClientDataSet()
{
    m_cursor.reset();   // before the kept statement it may be reading
}

// Names are looked up in upper case. An unknown one gives null, and openWith then binds null for
// it.
QVariant TClientDataSet::Param(const QString& name) const
{
    auto it = m_params.find(name.toUpper());
    return it == m_params.end() ? QVariant() : it->second;
}

// The generator is used when an inserted record is applied with this field still null; until then
// Post lets the field stay empty even if it is required.
void TClientDataSet::SetKeyGenerator(const QString& field, const QString& generator)
{
    m_generators[field.toUpper()] = generator;
}

// May be called before the fields exist: the names are remembered and openWith calls this again
// once it has defined them. While the list is empty, openWith marks the table's primary key
// instead.
void TClientDataSet::SetKeyFields(const QStringList& fields)
{
    const QStringList wanted = fields;   // may be m_keyFields itself
    m_keyFields.clear();
    for (const QString& f : wanted) m_keyFields << f.toUpper();
    for (auto& f : m_fields) f->InKey = m_keyFields.contains(f->FieldName.toUpper());
}

// The index given here is also the position in m_buf and in the row values, so fields are appended
// and not reordered. The pointer returned stays valid until m_fields is cleared, since the vector
// holds owners and not the fields themselves.
TField* TClientDataSet::AddField(const QString& name, DbType type, int size, int scale)
{
    auto f = std::make_unique<TField>();
    f->FieldName = name;
    f->DataType = type;
    f->Size = size;
    f->Scale = scale;
    f->m_ds = this;
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

// Opens the dataset with no rows and no database behind it. From then on openWith comes back here,
// so opening it again after a Close starts empty.
void TClientDataSet::CreateDataSet()
{
    m_inMemory = true;
    m_cursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    setState(TDataSetState::dsBrowse);
    Q_EMIT layoutChanged();
}

// Takes the name after the first FROM in the text. A quoted name keeps its case and loses the
// quotes; a plain one goes to upper case: "from clientes" gives CLIENTES. A select list with a
// FROM of its own needs UpdateTableName set.
QString TClientDataSet::TableOfSql(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return QString();
    QString t = m.captured(1);
    if (t.startsWith(QLatin1Char('"'))) return t.mid(1, t.size() - 2);
    return t.toUpper();
}

// Empty when no name was set and the SQL has no FROM; applyRecord refuses to write in that case.
QString TClientDataSet::tableName() const
{
    return UpdateTableName.isEmpty() ? TableOfSql(CommandText) : UpdateTableName.toUpper();
}

// Reads up to max rows into out, or all the rest when max is negative. True means the cursor is
// exhausted, false that the limit was reached first. With 50 rows and a limit of 50 the answer is
// false, and the next call returns true without adding a row.
bool TClientDataSet::readRows(Cursor& c, int max, std::vector<Row>& out)
{
    const int n = int(m_fields.size());
    for (int lidas = 0; max < 0 || lidas < max; ++lidas) {
        if (!c.st->fetch()) return true;
        Row r;
        r.values.reserve(n);
        for (int i = 0; i < n; ++i) r.values.push_back(c.st->value(i));
        out.push_back(std::move(r));
    }
    return false;
}

void TClientDataSet::Open() { openWith(nullptr); }

// Reads inside the caller's transaction, so it sees that transaction's uncommitted changes.
// PacketRecords is ignored here: all rows are read at once, and no cursor is left depending on a
// transaction the caller may end.
void TClientDataSet::OpenIn(DbTransaction& tr) { openWith(&tr); }

// Gives the statement to run and says in reaproveitada whether it was prepared by an earlier
// opening. The caller needs that to tell a stale statement, worth preparing again, from a real
// error.
DbStatement* TClientDataSet::statementFor(Cursor& c, DbTransaction& tr, bool& reaproveitada)
{
    reaproveitada = false;
    if (!KeepPrepared) {
        // Drops a statement left from when KeepPrepared was on.
        m_prepared.reset();
        c.own = std::make_unique<DbStatement>(tr, CommandText);
        return c.own.get();
    }
    // A prepared statement belongs to the attachment it was made on, so the same text is not
    // enough to reuse it.
    if (m_prepared && m_preparedSql == CommandText && m_preparedAtt == m_conn->attachment()) {
        try {
            m_prepared->setTransaction(tr);
            reaproveitada = true;
            return m_prepared.get();
        } catch (const DbError&) {
        }
    }
    // Also reached when the kept statement refused the new transaction; it is then prepared from
    // scratch.
    m_prepared.reset();
    m_prepared = std::make_unique<DbStatement>(tr, CommandText);
    m_preparedSql = CommandText;
    m_preparedAtt = m_conn->attachment();
    return m_prepared.get();
}

// Without externa the dataset reads in a read transaction of its own. Fields are defined before
// rows are read, because readRows takes as many values as there are fields.
void TClientDataSet::openWith(DbTransaction* externa)
{
    if (Active()) return;
    // No BeforeOpen or AfterOpen runs for an in-memory dataset.
    if (m_inMemory) {
        CreateDataSet();
        return;
    }
    if (!m_conn || !m_conn->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // Runs before the SQL and the parameters are read, so a handler can still change both.
    if (BeforeOpen) BeforeOpen(*this);
    auto cursor = std::make_unique<Cursor>();
    if (!externa) cursor->tr = m_conn->startReadTransaction();
    DbTransaction& tr = externa ? *externa : *cursor->tr;
    bool reaproveitada = false;
    // A lambda because it may run twice: the second time when a kept statement turns out to be
    // stale and its replacement needs the same parameters bound.
    auto prepara = [&]() -> DbStatement& {
        cursor->st = statementFor(*cursor, tr, reaproveitada);
        DbStatement& st = *cursor->st;
        // Named parameters win over positional values; with neither, all parameters are bound to
        // null.
        if (!st.paramNames().isEmpty()) {
            for (const QString& n : st.paramNames()) st.bind(n, Param(n));
        } else if (!m_positional.isEmpty()) {
            // A kept statement still holds the values of its last run. With three parameters and
            // one value given, the second and third are set to null here.
            if (KeepPrepared)
                for (int i = int(m_positional.size()); i < st.paramCount(); ++i) st.bind(i, QVariant());
            st.bindAll(m_positional);
        } else {
            for (int i = 0; i < st.paramCount(); ++i) st.bind(i, QVariant());   // a kept statement's last values
        }
        return st;
    };
    DbStatement* st = &prepara();
    // Field definitions come from the statement; kept (with their labels,
    // tags and formats) when the same text is opened again.
    if (!m_fields.empty() && m_fieldsSql != CommandText) m_fields.clear();
    // False when the fields survive from an earlier opening; a failure below then leaves them in
    // place.
    const bool define = m_fields.empty();
    if (define) m_fieldsSql = CommandText;
    if (define) {
        for (const DbColumn& c : st->columns()) {
            TField* f = AddField(c.name, c.type, c.length, c.scale);
            // An expression is never required, even when the server calls it not nullable: the
            // user has no column to fill.
            f->Required = !c.nullable && !c.relation.isEmpty();
            // An expression (COALESCE, CASE, arithmetic, a constant) has no table:
            // the server still names it ("COALESCE", "CASE"...), which is no column
            // to write back.
            if (!c.relation.isEmpty()) {
                f->Origin = c.column;
                f->OriginTable = c.relation;
            }
        }
    }
    m_rows.clear();
    m_deleted.clear();
    try {
        // The inner try retries a stale kept statement once; the outer one cleans up after any
        // failure.
        try {
            st->open();
        } catch (const DbError&) {
            if (!reaproveitada) throw;
            // A kept statement the connection no longer knows (opened again).
            cursor->st = nullptr;
            // The cursor's pointer is cleared before this, or fecha could later use the destroyed
            // statement. With m_prepared empty, statementFor has to prepare a new one.
            m_prepared.reset();
            st = &prepara();
            st->open();
        }
        // When all rows are in, the cursor ends and its transaction is committed at once.
        // Otherwise both stay open in m_cursor: with packets of 100 and 250 rows, 100 are read
        // here, and GetNextPacket later brings 100 and then 50.
        if (readRows(*cursor, PacketRecords > 0 && !externa ? PacketRecords : -1, m_rows)) cursor->end();
        else m_cursor = std::move(cursor);
    } catch (...) {
        // A failed open leaves the dataset closed and without the fields it
        // made (and prepares its statement anew the next time).
        cursor.reset();
        // Must follow the reset of the cursor, which may still be closing this same statement.
        if (KeepPrepared) m_prepared.reset();
        m_rows.clear();
        if (define) m_fields.clear();
        throw;
    }
    // Keys set by the caller win; only without them is the primary key looked up.
    if (define) {
        if (m_keyFields.isEmpty()) loadKeyFields();
        else SetKeyFields(m_keyFields);
    }
    // Assigned directly and not through setState, so that stateChanged goes out below, once the
    // first record is in place.
    m_state = TDataSetState::dsBrowse;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    // The statement of SetKeyedNavigation is opened with a null key and brings just the field
    // definitions, so the first record is loaded here. A total of -1 means not counted yet.
    if (KeyedNavigation()) {
        m_keyedTotal = -1;
        keyedLoad(QString(), QStringLiteral("asc"), {});
        m_keyedPos = m_rows.empty() ? -1 : 1;
    }
    Q_EMIT stateChanged();
    Q_EMIT layoutChanged();
    if (AfterOpen) AfterOpen(*this);
    scrolled();
}

// Appends the next rows and returns how many came, 0 when there are none left. The current record
// does not move.
int TClientDataSet::GetNextPacket()
{
    if (!m_cursor) return 0;
    std::vector<Row> novas;
    try {
        // The cursor is dropped before the rows are announced, so whoever listens to the signals
        // below already finds the dataset fully read.
        if (readRows(*m_cursor, PacketRecords > 0 ? PacketRecords : -1, novas)) {
            m_cursor->end();
            m_cursor.reset();
        }
    } catch (...) {
        // A failed read ends the packets; the rows read stay.
        m_cursor.reset();
        throw;
    }
    // Happens when the previous packet ended exactly on the last row; no signal is sent for an
    // empty range.
    if (novas.empty()) return 0;
    const int primeira = int(m_rows.size());
    const int ultima = primeira + int(novas.size()) - 1;
    // The range is inclusive and announced before the rows exist, as a Qt model needs to begin an
    // insertion. With 100 rows held and 50 new ones it is 100 to 149.
    Q_EMIT rowsAboutToBeAppended(primeira, ultima);
    for (Row& r : novas) m_rows.push_back(std::move(r));
    Q_EMIT rowsAppended(primeira, ultima);
    return int(novas.size());
}

// Ends because GetNextPacket drops the cursor at the last packet, or leaves by exception on a
// failed read.
void TClientDataSet::FetchAll()
{
    while (m_cursor) GetNextPacket();
}

// Marks as key the fields that come from the primary key of the table to be written. The system
// tables are compared by exact name, so tableName must give the stored case.
void TClientDataSet::loadKeyFields()
{
    const QString table = tableName();
    if (table.isEmpty() || !m_conn) return;
    const auto rows = m_conn->select(QStringLiteral(
        "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY s.RDB$FIELD_POSITION"),
        {table});
    QStringList keys;
    for (const auto& r : rows) keys << r.value(0).toString();
    for (auto& f : m_fields) {
        // Matching uses the source column and its table, so a renamed column is still recognized,
        // and a column of the same name from a joined table is not marked.
        f->InKey = !f->Origin.isEmpty() && f->OriginTable.compare(table, Qt::CaseInsensitive) == 0
            && keys.contains(f->Origin, Qt::CaseInsensitive);
    }
}

// Discards a record being edited and all changes not yet applied. The field definitions stay, so
// TField pointers survive closing and opening the same SQL.
void TClientDataSet::Close()
{
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    m_cursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_buf.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_state = TDataSetState::dsInactive;
    Q_EMIT stateChanged();
    Q_EMIT layoutChanged();
    if (AfterClose) AfterClose(*this);
}

// Reads everything again and tries to return to the same record, by key or else by row number.
// Closing first means that unapplied changes are lost.
void TClientDataSet::Refresh()
{
    if (KeyedNavigation()) {
        const QVariant k = keyedCurrent();
        Close();
        Open();
        if (!k.isNull()) Locate(m_keyedField, k);
        return;
    }
    const int pos = m_cur;
    Close();
    Open();
    // Works on the rows already read: with packets, a position past the first packet leaves the
    // dataset on its first row.
    if (pos >= 0 && pos < int(m_rows.size())) SetRecNo(pos + 1);
}

void TClientDataSet::setState(TDataSetState s)
{
    if (m_state == s) return;
    m_state = s;
    Q_EMIT stateChanged();
}

void TClientDataSet::scrolled()
{
    Q_EMIT recordChanged();
    if (AfterScroll) AfterScroll(*this);
}

// Counts from 1 and clamps: with ten rows, 0 goes to the first and 99 to the last. A pending edit
// is posted before the limits are taken, since posting may add a row.
void TClientDataSet::SetRecNo(int n)
{
    CheckBrowseMode();
    if (m_rows.empty()) return;
    m_cur = std::clamp(n - 1, 0, int(m_rows.size()) - 1);
    m_eof = m_bof = false;
    scrolled();
}

// Both flags are set on an empty dataset, so a loop that tests for the end never starts.
void TClientDataSet::First()
{
    CheckBrowseMode();
    if (KeyedNavigation()) {
        keyedLoad(QString(), QStringLiteral("asc"), {});
        m_keyedPos = m_rows.empty() ? -1 : 1;
        m_bof = true;
        m_eof = m_rows.empty();
        scrolled();
        return;
    }
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void TClientDataSet::Last()
{
    CheckBrowseMode();
    if (KeyedNavigation()) {
        keyedLoad(QString(), QStringLiteral("desc"), {});
        // The last record's position equals the total. If the total is still -1, the position
        // stays unknown too and Position counts it when asked.
        m_keyedPos = m_keyedTotal;
        m_eof = true;
        m_bof = m_rows.empty();
        scrolled();
        return;
    }
    // The last row is known only after the remaining packets are read.
    FetchAll();
    m_cur = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

// The end flag is set by a failed move and not by reaching the last row. With three rows, from the
// first, two calls reach the third and the next call sets m_eof while staying there; a loop over
// the dataset thus handles the last row too.
void TClientDataSet::Next()
{
    CheckBrowseMode();
    if (KeyedNavigation()) {
        const QVariant k = keyedCurrent();
        if (!k.isNull() && keyedLoad(QStringLiteral(">"), QStringLiteral("asc"), {k})) {
            // An unknown position stays -1, since adding to it would give a false number.
            if (m_keyedPos > 0) ++m_keyedPos;
            m_bof = false;
            scrolled();
        } else {
            m_eof = true;
        }
        return;
    }
    // Another packet is read only when stepping past the last row held.
    if (m_cur + 1 >= int(m_rows.size()) && m_cursor) GetNextPacket();
    if (m_cur + 1 < int(m_rows.size())) {
        ++m_cur;
        m_bof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

void TClientDataSet::Prior()
{
    CheckBrowseMode();
    if (KeyedNavigation()) {
        const QVariant k = keyedCurrent();
        if (!k.isNull() && keyedLoad(QStringLiteral("<"), QStringLiteral("desc"), {k})) {
            // A record found before position 1 means that the number was out of date, so it is
            // forgotten and counted again on demand.
            if (m_keyedPos > 1) --m_keyedPos;
            else m_keyedPos = -1;
            m_eof = false;
            scrolled();
        } else {
            m_bof = true;
        }
        return;
    }
    if (m_cur > 0) {
        --m_cur;
        m_eof = false;
        scrolled();
    } else {
        m_bof = true;
    }
}

// Searches from the first row, wherever the dataset stands, and moves only on a match. Packets
// read along the way stay even when nothing is found.
bool TClientDataSet::Locate(const QString& field, const QVariant& value, bool caseInsensitive)
{
    CheckBrowseMode();
    const TField* f = FieldByName(field);
    // Declared outside the loop so that, after another packet, the search goes on at its first new
    // row.
    int i = 0;
    for (;;) {
        for (; i < int(m_rows.size()); ++i) {
            const QVariant& v = m_rows[size_t(i)].values[f->Index()];
            // Ignoring case, the whole text must match, not a part of it. Otherwise a numeric
            // field also matches by amount, so the text "5" finds the number 5.
            bool eq;
            if (caseInsensitive && (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString))
                eq = v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0;
            else
                eq = v == value || (f->IsNumeric() && !v.isNull() && !value.isNull() && v.toDouble() == value.toDouble());
            if (eq) {
                m_cur = i;
                m_eof = m_bof = false;
                scrolled();
                return true;
            }
        }
        // Not among the rows read: on through the packets still to come,
        // or, navigating by key, the record read by its key.
        if (KeyedNavigation() && f->FieldName.compare(m_keyedField, Qt::CaseInsensitive) == 0) {
            if (value.isNull() || !value.isValid() || !keyedLoad(QStringLiteral("="), QStringLiteral("asc"), {value}))
                return false;
            // The key may lie anywhere in the table, so position and total are counted again when
            // next asked for.
            m_keyedPos = m_keyedTotal = -1;
            m_eof = m_bof = false;
            scrolled();
            return true;
        }
        if (!m_cursor || GetNextPacket() == 0) return false;
    }
}

// Takes effect at the next opening. Both names go into the SQL unquoted, so they must be plain
// identifiers, and the key must be an integer because maiorChave halves its range.
void TClientDataSet::SetKeyedNavigation(const QString& table, const QString& keyField)
{
    m_keyedTable = table;
    m_keyedField = keyField;
    CommandText = QStringLiteral("select * from ") + table + QStringLiteral(" where ") + keyField + QStringLiteral(" = ?");
    m_positional = {QVariant()};   // opened on no row: the fields are defined, the record read by key
}

// Reads the stored row and not the edit buffer, so a key being typed does not disturb navigation.
// Null when there is no current row or no such field.
QVariant TClientDataSet::keyedCurrent() const
{
    if (m_cur < 0 || m_cur >= int(m_rows.size())) return QVariant();
    const TField* f = FindField(m_keyedField);
    return f ? m_rows[size_t(m_cur)].values.value(f->Index()) : QVariant();
}

// The greatest key below limite (without one, the greatest of all, below
// teto, past the key's type); none when there is none. Found by probes that walk the key's ascending index
// forward (an ascending index gives no last key without reading them all):
// the least key from a value on, halving the range at each probe.
static QVariant maiorChave(DbConnection& conn, const QString& tabela, const QString& campo, const QVariant& limite, qint64 teto)
{
    const bool comLimite = limite.isValid() && !limite.isNull();
    auto tr = conn.startReadTransaction();
    const QString cond = comLimite ? QStringLiteral(" and ") + campo + QStringLiteral(" < ?") : QString();
    DbStatement sonda(*tr, QStringLiteral("select first 1 ") + campo + QStringLiteral(" from ") + tabela + QStringLiteral(" where ")
                               + campo + QStringLiteral(" >= ?") + cond + QStringLiteral(" order by ") + campo);
    // Gives the least key at or above desde, still below limite when there is one, or an invalid
    // value. The cursor is closed after each probe so that the same prepared statement can run
    // again.
    auto menorDesde = [&](const QVariant& desde) -> QVariant {
        QVariantList v{desde};
        if (comLimite) v << limite;
        sonda.bindAll(v);
        sonda.open();
        const QVariant r = sonda.fetch() ? sonda.value(0) : QVariant();
        sonda.closeCursor();
        return r;
    };
    // Shows whether any key qualifies at all, and gives the search a lower end that is a real key.
    DbStatement inicio(*tr, QStringLiteral("select first 1 ") + campo + QStringLiteral(" from ") + tabela
                                + (comLimite ? QStringLiteral(" where ") + campo + QStringLiteral(" < ?") : QString())
                                + QStringLiteral(" order by ") + campo);
    if (comLimite) inicio.bindAll({limite});
    inicio.open();
    const QVariant primeira = inicio.fetch() ? inicio.value(0) : QVariant();
    inicio.closeCursor();
    if (!primeira.isValid() || primeira.isNull()) {
        tr->commit();
        return QVariant();
    }
    qint64 lo = primeira.toLongLong();   // a key, the answer's lower bound
    qint64 hi = comLimite ? limite.toLongLong() : teto;   // above the answer
    // lo is always an existing key and none is found from hi up to the limit, so lo is the answer
    // once they are neighbours. With keys 3, 7, 10 and limit 20: nothing from 11 on sets hi to 11,
    // the probe at 7 sets lo to 7, the probe at 9 finds 10, and the loop stops.
    while (hi - lo > 1) {
        const qint64 meio = lo + (hi - lo) / 2;
        const QVariant r = menorDesde(meio);
        // lo jumps to the key found, not just to the middle, which skips gaps in the numbering.
        if (r.isValid() && !r.isNull()) lo = r.toLongLong();
        else hi = meio;
    }
    tr->commit();
    return lo;
}

// Brings one record by key and makes it current. where is a comparison operator, or empty for the
// whole table. Rows with unapplied changes are kept, and the unmodified ones give way to the new
// record. When a comparison finds nothing, the rows and the current record stay as they are.
bool TClientDataSet::keyedLoad(const QString& where, const QString& order, const QVariantList& params)
{
    if (!m_conn) return false;
    // Backwards by key: the key found by forward probes, then its record.
    if (order == QLatin1String("desc")) {
        // The ceiling must lie above any key: 32768 for SmallInt, 2^31 for Integer, and 2^62 for
        // other types, whose keys have to stay below it.
        const TField* f = FindField(m_keyedField);
        const qint64 teto = f && f->DataType == DbType::SmallInt ? (qint64(1) << 15)
            : f && f->DataType == DbType::Integer                ? (qint64(1) << 31)
                                                                 : (qint64(1) << 62);
        const QVariant k = maiorChave(*m_conn, m_keyedTable, m_keyedField, params.value(0), teto);
        if (!k.isValid() || k.isNull()) {
            // Only this case needs the second call: it drops the unmodified row left from a table
            // that is now empty. With a comparison, the current record stays.
            if (where.isEmpty()) keyedLoad(QString(), QStringLiteral("asc"), {});   // the table is empty
            return false;
        }
        // Can still fail if the record disappears between the two reads, since they run
        // separately.
        return keyedLoad(QStringLiteral("="), QStringLiteral("asc"), {k});
    }
    QString sql = QStringLiteral("select first 1 * from ") + m_keyedTable;
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + m_keyedField + QLatin1Char(' ') + where + QStringLiteral(" ?");
    sql += QStringLiteral(" order by ") + m_keyedField + QLatin1Char(' ') + order;
    const auto linhas = m_conn->select(sql, params);
    if (linhas.isEmpty()) {
        if (where.isEmpty()) {   // the table is empty
            // Changed rows are kept even now, because Delta still has to find them.
            std::vector<Row> kept;
            for (Row& r : m_rows)
                if (r.status != TUpdateStatus::usUnmodified) kept.push_back(std::move(r));
            m_rows = std::move(kept);
            m_cur = m_rows.empty() ? -1 : 0;
            Q_EMIT layoutChanged();
        }
        return false;
    }
    Row novo;
    novo.values = QVector<QVariant>(linhas.first().begin(), linhas.first().end());
    // Row values are read by field index, so the row must have exactly as many values as there are
    // fields.
    novo.values.resize(int(m_fields.size()));
    std::vector<Row> kept;
    for (Row& r : m_rows)
        if (r.status != TUpdateStatus::usUnmodified) kept.push_back(std::move(r));
    // Placed after the changed rows, which is why the current index becomes the last one.
    kept.push_back(std::move(novo));
    m_rows = std::move(kept);
    m_cur = int(m_rows.size()) - 1;
    Q_EMIT layoutChanged();
    return true;
}

// By key, the position is the count of keys up to the current one: on 7 among 3, 7 and 10 it is 2.
// The count is kept in m_keyedPos until something makes it unknown, so repeated calls do not query
// again.
int TClientDataSet::Position() const
{
    if (!KeyedNavigation()) return RecNo();
    const QVariant k = keyedCurrent();
    if (!m_conn || k.isNull()) return RecNo();
    if (m_keyedPos < 0)
        m_keyedPos = m_conn->selectValue(QStringLiteral("select count(*) from ") + m_keyedTable + QStringLiteral(" where ")
                                             + m_keyedField + QStringLiteral(" <= ?"),
                                         {k})
                         .toInt();
    return m_keyedPos;
}

// Counted in the database once and remembered until an opening, a search by key or an apply resets
// it.
int TClientDataSet::TotalRecords() const
{
    if (!KeyedNavigation() || !m_conn) return RecordCount();
    if (m_keyedTotal < 0) m_keyedTotal = m_conn->selectValue(QStringLiteral("select count(*) from ") + m_keyedTable).toInt();
    return m_keyedTotal;
}

// Takes names separated by semicolons, each ascending unless followed by DESC, as in "NOME;DATA
// DESC". All packets are read first, or later rows would arrive unsorted. An unknown field throws
// before any row moves.
void TClientDataSet::SortBy(const QString& spec)
{
    CheckBrowseMode();
    FetchAll();
    QVector<QPair<int, bool>> keys;
    for (QString part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        if (desc) part.chop(5);
        keys.push_back({FieldByName(part.trimmed())->Index(), desc});
    }
    // Stable, so rows equal on all the keys keep their previous order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        for (const auto& k : keys) {
            const QVariant& x = a.values[k.first];
            const QVariant& y = b.values[k.first];
            // Nulls come first in ascending order and last in descending order.
            if (x.isNull() != y.isNull()) return k.second ? y.isNull() : x.isNull();
            const auto c = QVariant::compare(x, y);
            if (c == QPartialOrdering::Less) return !k.second;
            if (c == QPartialOrdering::Greater) return k.second;
        }
        return false;
    });
    Q_EMIT layoutChanged();
    First();
}

TField* TClientDataSet::FindField(const QString& name) const
{
    for (const auto& f : m_fields)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

// Never returns null, which is why callers here use the result without a test; FindField is the
// one to call when the field may be absent.
TField* TClientDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) throw DbError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name, name));
    return f;
}

// While editing or inserting, the buffer answers, including for a new record that has no row yet.
QVariant TClientDataSet::fieldValue(int idx) const
{
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return m_buf[idx];
    if (m_cur < 0 || m_cur >= int(m_rows.size())) return QVariant();
    return m_rows[size_t(m_cur)].values[idx];
}

// The value as last read or applied. An inserted record has none, a modified one answers from its
// saved originals, and a first edit still in the buffer has not touched the row.
QVariant TClientDataSet::fieldOldValue(int idx) const
{
    if (m_cur < 0 || m_cur >= int(m_rows.size()) || m_state == TDataSetState::dsInsert) return QVariant();
    const Row& r = m_rows[size_t(m_cur)];
    if (r.status == TUpdateStatus::usInserted) return QVariant();
    if (r.status == TUpdateStatus::usModified) return r.orig[idx];
    return r.values[idx];
}

// Converts a value to the type its field stores. Blank text means null for numbers and dates, and
// text that cannot be read as one throws, before the buffer has been changed.
QVariant TClientDataSet::coerce(const TField& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (f.DataType) {
    case DbType::SmallInt:
    case DbType::Integer: {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
        bool ok = false;
        // Text too large for the type, such as "3000000000", fails like text that is no number,
        // and does not wrap around.
        const int x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toInt(&ok) : v.toInt(&ok);
        if (!ok) throw DbError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2").arg(v.toString(), f.FieldName));
        return x;
    }
    case DbType::BigInt: {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
        bool ok = false;
        const qint64 x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        if (!ok) throw DbError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2").arg(v.toString(), f.FieldName));
        return x;
    }
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: {
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            // With a comma present, dots are thousands separators: "1.234,56" becomes "1234.56".
            s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            // Without a comma, the dot is the decimal point, so "1234.56" is taken as it stands
            // and "1.234" means a little over one.
            if (!v.toString().contains(QLatin1Char(','))) s = v.toString().trimmed();
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok) throw DbError(QStringLiteral("'%1' não é um valor numérico válido para o campo %2").arg(v.toString(), f.FieldName));
            return d;
        }
        return v.toDouble();
    }
    case DbType::Date:
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // A date mask left blank arrives as its separators and spaces, which trimming reduces
            // to the second form; it counts as no date.
            if (s.isEmpty() || s == QLatin1String("00/00/0000") || s == QLatin1String("/  /")) return QVariant();
            // The day-first form is tried before the ISO one, and text that fits neither throws.
            QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) d = QDate::fromString(s, Qt::ISODate);
            if (!d.isValid()) throw DbError(QStringLiteral("'%1' não é uma data válida").arg(s));
            return d;
        }
        return v.toDate();
    case DbType::Timestamp:
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    case DbType::Char:
    case DbType::Varchar:
    case DbType::TextBlob: {
        const QString s = v.toString();
        // Longer text is cut without an error: size 3 turns "ABCD" into "ABC". Blobs and fields
        // without a size are not cut.
        if (f.Size > 0 && (f.DataType != DbType::TextBlob) && s.size() > f.Size) return s.left(f.Size);
        return s;
    }
    default:
        return v;
    }
}

void TClientDataSet::setFieldValue(int idx, const QVariant& v)
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw DbError(QStringLiteral("%1: Dataset não está em modo de edição ou inserção").arg(Name));
    TField& f = *m_fields[size_t(idx)];
    const QVariant nv = coerce(f, v);
    // Compared after conversion, so typing "5" over the number 5 is no change: the buffer stays
    // unmodified and no signal goes out.
    if (sameValue(m_buf[idx], nv)) return;
    m_buf[idx] = nv;
    m_bufModified = true;
    Q_EMIT fieldChanged(&f);
}

// Copies the current row into the buffer, leaving the row itself untouched until Post. Calling it
// while already editing or inserting does nothing.
void TClientDataSet::Edit()
{
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return;
    if (!Active()) throw DbError(QStringLiteral("%1: Dataset fechado").arg(Name));
    // With no row to edit, a new record is started, so typing into an empty dataset works.
    if (m_rows.empty()) {
        Append();
        return;
    }
    if (BeforeEdit) BeforeEdit(*this);
    m_buf = m_rows[size_t(m_cur)].values;
    m_bufModified = false;
    setState(TDataSetState::dsEdit);
    if (AfterEdit) AfterEdit(*this);
}

// Starts an empty record in the buffer; no row exists before Post. m_cur stays where it was, so a
// Cancel returns to the same record.
void TClientDataSet::Insert()
{
    if (!Active()) throw DbError(QStringLiteral("%1: Dataset fechado").arg(Name));
    CheckBrowseMode();
    if (BeforeInsert) BeforeInsert(*this);
    // The new row goes before the current one, or first in an empty dataset.
    m_insertPos = m_cur < 0 ? 0 : m_cur;
    m_buf = QVector<QVariant>(int(m_fields.size()));
    m_bufModified = false;
    setState(TDataSetState::dsInsert);
    // The state is already dsInsert here, because a handler filling default values would otherwise
    // be refused by setFieldValue.
    if (OnNewRecord) OnNewRecord(*this);
    Q_EMIT recordChanged();
    if (AfterInsert) AfterInsert(*this);
}

// The place is changed after Insert and its handlers have run, which is enough because Post is
// what reads it.
void TClientDataSet::Append()
{
    Insert();
    m_insertPos = int(m_rows.size());
}

// Moves the buffer into the rows in memory; the database is written only by an apply. If a handler
// or the check below throws, the state and the buffer are kept and the user can go on editing.
void TClientDataSet::Post()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) return;
    if (BeforePost) BeforePost(*this);
    // A required field with a generator may be empty at this point, since its value is given when
    // the record is applied.
    for (const auto& f : m_fields) {
        if (f->Required && !f->ReadOnly && (m_buf[f->Index()].isNull() || !m_buf[f->Index()].isValid())
            && !m_generators.count(f->FieldName.toUpper()))
            throw DbError(QStringLiteral("Campo '%1' deve ter um valor").arg(f->Label()));
    }
    if (m_state == TDataSetState::dsInsert) {
        Row r;
        r.values = m_buf;
        r.status = TUpdateStatus::usInserted;
        const int pos = std::clamp(m_insertPos, 0, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + pos, std::move(r));
        m_cur = pos;
        Q_EMIT layoutChanged();
    } else if (m_bufModified) {
        Row& r = m_rows[size_t(m_cur)];
        // The originals are saved at the first change only, so after several posts the row is
        // still compared with what the database gave. An inserted row keeps its status.
        if (r.status == TUpdateStatus::usUnmodified) {
            r.orig = r.values;
            r.status = TUpdateStatus::usModified;
        }
        r.values = m_buf;
        // A change undone by hand is no change.
        if (r.status == TUpdateStatus::usModified) {
            // Take 5 changed to 7 and posted, then set back to 5 and posted: the row becomes
            // unmodified and Delta leaves it out.
            bool any = false;
            for (int i = 0; i < r.values.size(); ++i) any = any || !sameValue(r.values[i], r.orig[i]);
            if (!any) {
                r.status = TUpdateStatus::usUnmodified;
                r.orig.clear();
            }
        }
    }
    m_buf.clear();
    m_bufModified = false;
    m_eof = m_bof = false;
    // Comes after the row has its new values, because from this moment fields are read from m_rows
    // again.
    setState(TDataSetState::dsBrowse);
    Q_EMIT recordChanged();
    if (AfterPost) AfterPost(*this);
}

// Dropping the buffer is enough, as the row never received the typed values. Changes posted
// earlier remain; CancelUpdates undoes those.
void TClientDataSet::Cancel()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    m_buf.clear();
    m_bufModified = false;
    setState(TDataSetState::dsBrowse);
    Q_EMIT recordChanged();
    if (AfterCancel) AfterCancel(*this);
}

// Called before each move, so leaving a record posts it. If Post throws, the move does not happen.
void TClientDataSet::CheckBrowseMode()
{
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Post();
}

// Removes the row from memory and notes it for the next apply. A record still being inserted is
// just cancelled, and an edit in progress is dropped first.
void TClientDataSet::Delete()
{
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (m_state == TDataSetState::dsEdit) Cancel();
    if (m_cur < 0 || m_cur >= int(m_rows.size())) throw DbError(QStringLiteral("%1: Nenhum registro para excluir").arg(Name));
    if (BeforeDelete) BeforeDelete(*this);
    // Taken before the row goes, because its neighbours are looked up by it below.
    const QVariant chave = keyedCurrent();
    Row r = std::move(m_rows[size_t(m_cur)]);
    m_rows.erase(m_rows.begin() + m_cur);
    // A row the database never had leaves no trace. A modified one gets its originals back, so
    // that the delete looks for the key actually stored.
    if (r.status != TUpdateStatus::usInserted) {
        if (r.status == TUpdateStatus::usModified) r.values = r.orig;
        r.status = TUpdateStatus::usDeleted;
        m_deleted.push_back(std::move(r));
    }
    // By key, the following record (else the one before) takes its place,
    // as the next row does in a dataset of every row.
    if (KeyedNavigation()) {
        m_keyedPos = -1;
        if (!chave.isNull() && chave.isValid()
            && (keyedLoad(QStringLiteral(">"), QStringLiteral("asc"), {chave})
                || keyedLoad(QStringLiteral("<"), QStringLiteral("desc"), {chave})))
            m_cur = int(m_rows.size()) - 1;
    }
    // After deleting the last row the one before it becomes current; with none left this gives -1.
    if (m_cur >= int(m_rows.size())) m_cur = int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    Q_EMIT layoutChanged();
    if (AfterDelete) AfterDelete(*this);
    scrolled();
}

// Counts a record still in the buffer too: an insertion always, an edit only when a value has
// changed.
int TClientDataSet::ChangeCount() const
{
    int n = int(m_deleted.size());
    for (const Row& r : m_rows) n += r.status != TUpdateStatus::usUnmodified;
    if (m_state == TDataSetState::dsInsert || (m_state == TDataSetState::dsEdit && m_bufModified)) ++n;
    return n;
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    if (m_state == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
    if (m_cur < 0 || m_cur >= int(m_rows.size())) return TUpdateStatus::usUnmodified;
    return m_rows[size_t(m_cur)].status;
}

// The row being edited answers from the buffer, so a grid shows values as they are typed. A record
// being inserted appears only after Post.
QVariant TClientDataSet::RowValue(int row, int field) const
{
    if (row < 0 || row >= int(m_rows.size())) return QVariant();
    if (row == m_cur && (m_state == TDataSetState::dsEdit)) return m_buf[field];
    return m_rows[size_t(row)].values[field];
}

TUpdateStatus TClientDataSet::RowStatus(int row) const
{
    if (row < 0 || row >= int(m_rows.size())) return TUpdateStatus::usUnmodified;
    return m_rows[size_t(row)].status;
}

// Deletions come before the other changes, so a key freed by a delete can be inserted again in the
// same apply.
QVector<TDeltaRecord> TClientDataSet::Delta() const
{
    QVector<TDeltaRecord> out;
    const int n = int(m_fields.size());
    for (const Row& r : m_deleted) {
        TDeltaRecord d;
        d.Kind = TUpdateKind::ukDelete;
        d.OldValues = r.values;
        d.NewValues = QVector<QVariant>(n);
        d.Changed = QVector<bool>(n, false);
        out.push_back(d);
    }
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& r = m_rows[size_t(i)];
        if (r.status == TUpdateStatus::usUnmodified) continue;
        TDeltaRecord d;
        // Lets TPendingApply::Commit find the row again; it is valid only while no row is added,
        // removed or sorted.
        d.RowIndex = i;
        d.NewValues = r.values;
        if (r.status == TUpdateStatus::usInserted) {
            d.Kind = TUpdateKind::ukInsert;
            d.OldValues = QVector<QVariant>(n);
            d.Changed = QVector<bool>(n);
            // For an insertion, having a value counts as changed.
            for (int k = 0; k < n; ++k) d.Changed[k] = !r.values[k].isNull();
        } else {
            d.Kind = TUpdateKind::ukModify;
            d.OldValues = r.orig;
            d.Changed = QVector<bool>(n);
            for (int k = 0; k < n; ++k) d.Changed[k] = !sameValue(r.values[k], r.orig[k]);
        }
        out.push_back(d);
    }
    return out;
}

// Writes one record with one statement. BeforeUpdateRecord may do the writing itself and set
// applied, in which case the SQL here is skipped and AfterUpdateRecord still runs.
void TClientDataSet::applyRecord(DbTransaction& tr, TDeltaRecord& rec)
{
    bool applied = false;
    if (BeforeUpdateRecord) BeforeUpdateRecord(*this, tr, rec, applied);
    if (!applied) {
        const QString table = tableName();
        if (table.isEmpty()) throw DbError(QStringLiteral("%1: Tabela para gravação não definida").arg(Name));
        // In a join, only the columns of the table being written take part; expressions have no
        // source column and stay out.
        auto belongs = [&](const TField& f) {
            return !f.Origin.isEmpty() && (f.OriginTable.isEmpty() || f.OriginTable.compare(table, Qt::CaseInsensitive) == 0);
        };
        QStringList where;
        QVariantList whereVals;
        for (const auto& f : m_fields) {
            if (!f->InKey || !belongs(*f)) continue;
            // Changed and deleted records are found by their old key, since the database still has
            // that one even if the user has typed another.
            const QVariant& k = rec.Kind == TUpdateKind::ukModify || rec.Kind == TUpdateKind::ukDelete ? rec.OldValues[f->Index()] : rec.NewValues[f->Index()];
            // A key column read as null is found by IS NULL: "= ?" with a null never matches.
            if (k.isNull()) {
                where << quoteIdent(f->Origin) + QStringLiteral(" IS NULL");
                continue;
            }
            where << quoteIdent(f->Origin) + QStringLiteral(" = ?");
            whereVals << k;
        }
        // Without a key the condition would be empty, and no single record could be picked out.
        if (rec.Kind != TUpdateKind::ukInsert && where.isEmpty())
            throw DbError(QStringLiteral("%1: Não há campos chave para gravação na tabela %2").arg(Name, table));
        QString sql;
        QVariantList vals;
        if (rec.Kind == TUpdateKind::ukInsert) {
            for (const auto& f : m_fields) {
                // A key the user has filled in is kept; the generator serves just the null ones.
                auto g = m_generators.find(f->FieldName.toUpper());
                if (g != m_generators.end() && rec.NewValues[f->Index()].isNull()) {
                    // A generator behind its table skips the keys already stored.
                    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
                    const QString coluna = f->Origin.isEmpty() ? f->FieldName : f->Origin;
                    // Only plain names take the search for a free key; names needing quotes use
                    // the generator's next value directly.
                    rec.NewValues[f->Index()] = nome.match(table).hasMatch() && nome.match(coluna).hasMatch()
                        ? ProximaChaveLivre(tr, g->second, table, coluna)
                        : tr.nextGeneratorValue(g->second);
                    rec.Changed[f->Index()] = true;
                }
            }
            QStringList cols, marks;
            for (const auto& f : m_fields) {
                // Null columns are left out of the INSERT, so the table's own defaults can apply
                // to them.
                if (!belongs(*f) || !f->InUpdate || rec.NewValues[f->Index()].isNull()) continue;
                cols << quoteIdent(f->Origin);
                marks << QStringLiteral("?");
                vals << rec.NewValues[f->Index()];
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        } else if (rec.Kind == TUpdateKind::ukModify) {
            QStringList sets;
            for (const auto& f : m_fields) {
                // Setting just the changed columns keeps what another user may have written in the
                // others.
                if (!belongs(*f) || !f->InUpdate || !rec.Changed[f->Index()]) continue;
                sets << quoteIdent(f->Origin) + QStringLiteral(" = ?");
                vals << rec.NewValues[f->Index()];
            }
            // Nothing of this table has changed, for instance when only a joined column was
            // edited. AfterUpdateRecord does not run in this case.
            if (sets.isEmpty()) return;
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
            // Same order as the question marks in the SQL: first the new values, then the key.
            vals << whereVals;
        } else {
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(table), where.join(QStringLiteral(" AND ")));
            vals = whereVals;
        }
        const int n = tr.execute(sql, vals);
        // No row touched means that the key is no longer there; throwing makes the caller undo the
        // whole apply.
        if (rec.Kind != TUpdateKind::ukInsert && n == 0)
            throw DbError(QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    }
    if (AfterUpdateRecord) AfterUpdateRecord(*this, tr, rec);
}

int TClientDataSet::ApplyUpdates(int maxErrors)
{
    Q_UNUSED(maxErrors);   // every apply is all or nothing
    return ApplyUpdates(QList<TClientDataSet*>{this});
}

// Writes several datasets in one transaction, in list order, so a master should come before
// details that refer to it. Returns 0 when all went in, 1 when a failure was handed to
// OnReconcileError, and throws otherwise.
int TClientDataSet::ApplyUpdates(const QList<TClientDataSet*>& dataSets)
{
    QList<TClientDataSet*> comMudancas;
    for (TClientDataSet* ds : dataSets) {
        ds->CheckBrowseMode();
        if (ds->ChangeCount() > 0) comMudancas << ds;
    }
    if (comMudancas.isEmpty()) return 0;
    // The first dataset's connection serves for all; Apply throws if another one uses a different
    // connection.
    DbConnection* conn = comMudancas.first()->m_conn;
    if (!conn || !conn->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    auto tr = conn->startTransaction();
    TPendingApply aplicacao;
    try {
        aplicacao.Apply(*tr, comMudancas);
        tr->commit();
    } catch (const DbError& e) {
        // A failing rollback is ignored so that the caller gets the error that caused it.
        try {
            tr->rollback();
        } catch (...) {
        }
        // The rows keep their change marks after a failure, so the data can be corrected and
        // applied again.
        if (aplicacao.Reconcile(e)) return 1;
        throw;
    }
    // Must come after the database commit: clearing the marks earlier would lose the changes if
    // that commit failed.
    aplicacao.Commit();
    return 0;
}

// ---------------------------------------------------------------- TPendingApply

void TPendingApply::Apply(DbTransaction& tr, const QList<TClientDataSet*>& dataSets)
{
    // All datasets are posted and checked in this first pass, so a wrong connection is found
    // before this call writes any record.
    QList<TClientDataSet*> comMudancas;
    for (TClientDataSet* ds : dataSets) {
        ds->CheckBrowseMode();
        if (ds->ChangeCount() == 0) continue;
        if (!ds->m_conn || !ds->m_conn->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
        if (ds->m_conn != &tr.connection())
            throw DbError(QStringLiteral("%1: gravação conjunta em outra conexão").arg(ds->Name));
        comMudancas << ds;
    }
    for (TClientDataSet* ds : comMudancas) {
        m_dataSets << ds;
        // A copy of the changes: generated keys go into it, and the dataset's rows get them only
        // in Commit.
        m_deltas.push_back(ds->Delta());
        m_failedSet = int(m_dataSets.size()) - 1;
        QVector<TDeltaRecord>& delta = m_deltas.back();
        // The counter is a member, so when applyRecord throws it still points at the record that
        // failed, which Reconcile then reports.
        for (m_failedRecord = 0; m_failedRecord < delta.size(); ++m_failedRecord) ds->applyRecord(tr, delta[m_failedRecord]);
    }
    // Everything was written, so a later error, such as one from the commit, is not blamed on a
    // record.
    m_failedSet = m_failedRecord = -1;
}

// To be called after the transaction is committed and before the rows change, since inserted rows
// are found by the index saved in the delta. It copies back their generated keys.
void TPendingApply::Commit()
{
    for (int i = 0; i < m_dataSets.size(); ++i) {
        TClientDataSet* ds = m_dataSets[i];
        for (const TDeltaRecord& d : m_deltas[size_t(i)])
            if (d.Kind == TUpdateKind::ukInsert && d.RowIndex >= 0) ds->m_rows[size_t(d.RowIndex)].values = d.NewValues;
        ds->MergeChangeLog();
    }
    m_dataSets.clear();
    m_deltas.clear();
}

// False when no particular record failed or the dataset has no handler; the caller then has to
// report the error itself.
bool TPendingApply::Reconcile(const DbError& error) const
{
    if (m_failedSet < 0 || m_failedRecord < 0) return false;
    TClientDataSet* ds = m_dataSets[m_failedSet];
    if (!ds->OnReconcileError) return false;
    const TDeltaRecord& rec = m_deltas[size_t(m_failedSet)][m_failedRecord];
    ds->OnReconcileError(*ds, error, rec.Kind, rec);
    return true;
}

// Takes the current values as the new starting point, as if just read. Nothing is written here.
void TClientDataSet::MergeChangeLog()
{
    m_keyedPos = m_keyedTotal = -1;   // what was applied may have moved them
    m_deleted.clear();
    for (Row& r : m_rows) {
        r.status = TUpdateStatus::usUnmodified;
        r.orig.clear();
    }
    Q_EMIT recordChanged();
}

// Returns the rows to what was last read or applied: insertions vanish, changes take their
// originals and deletions come back.
void TClientDataSet::CancelUpdates()
{
    Cancel();
    std::vector<Row> kept;
    for (Row& r : m_rows) {
        if (r.status == TUpdateStatus::usInserted) continue;
        if (r.status == TUpdateStatus::usModified) r.values = r.orig;
        r.status = TUpdateStatus::usUnmodified;
        r.orig.clear();
        kept.push_back(std::move(r));
    }
    // Delete had already restored the original values. These rows return at the end, not at their
    // former place.
    for (Row& r : m_deleted) {
        r.status = TUpdateStatus::usUnmodified;
        kept.push_back(std::move(r));
    }
    m_rows = std::move(kept);
    m_deleted.clear();
    // Keeps the same row number where it still fits, else the last row.
    m_cur = m_rows.empty() ? -1 : std::min(std::max(m_cur, 0), int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    Q_EMIT layoutChanged();
    scrolled();
}

// Drops the rows and the unapplied changes without deleting anything in the database. The fields
// stay, and the state is left as it is once an edit has been cancelled.
void TClientDataSet::EmptyDataSet()
{
    Cancel();
    m_cursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    Q_EMIT layoutChanged();
    scrolled();
}
