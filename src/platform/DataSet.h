// Client dataset: rows of a query held in memory with a change log, edited
// in browse/edit/insert states and applied to the database in one
// transaction (insert, update by key, delete by key).
#pragma once

#include "Db.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TClientDataSet;
class TPendingApply;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

class TField {
public:
    QString FieldName;
    QString DisplayLabel;     // caption; empty means FieldName
    DbType DataType = DbType::Varchar;
    int Size = 0;             // characters of text fields
    int Scale = 0;            // decimals of scaled numbers
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    int Tag = 0;
    QString DisplayFormat;
    QString EditMask;
    // The mask every date field has, typed as dd/mm/aaaa.
    inline static const QString MascaraData = QStringLiteral("99/99/9999;1;_");
    // Provider flags.
    bool InKey = false;       // part of the key used to update and delete
    bool InUpdate = true;     // written by insert and update
    QString Origin;           // table column the field comes from ("" = not a table column)
    QString OriginTable;

    TClientDataSet* DataSet() const { return m_ds; }
    int Index() const { return m_index; }
    QString Label() const { return DisplayLabel.isEmpty() ? FieldName : DisplayLabel; }

    QVariant Value() const;
    void SetValue(const QVariant& v);
    QVariant OldValue() const;    // value before the pending change (null for inserted rows)
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;      // "S"/"T"/1 are true
    void SetAsString(const QString& s);

    bool IsNumeric() const;
    bool IsBlob() const { return DataType == DbType::TextBlob || DataType == DbType::BinaryBlob; }

private:
    friend class TClientDataSet;
    TClientDataSet* m_ds = nullptr;
    int m_index = 0;
};

// One record of the change log, as the provider applies it.
struct TDeltaRecord {
    TUpdateKind Kind = TUpdateKind::ukModify;
    QVector<QVariant> NewValues;   // current values (inserted, modified)
    QVector<QVariant> OldValues;   // values as read (modified, deleted)
    QVector<bool> Changed;         // per field: the value differs from the old one
    int RowIndex = -1;             // row in the dataset (-1 for deleted rows)
};

class TClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* parent = nullptr, const QString& name = QString());
    ~TClientDataSet() override;

    QString Name;
    int Tag = 0;

    // --- definition
    void SetConnection(DbConnection* c) { m_conn = c; }
    DbConnection* Connection() const { return m_conn; }
    QString CommandText;
    void SetParam(const QString& name, const QVariant& v) { m_params[name.toUpper()] = v; }
    QVariant Param(const QString& name) const;
    void SetParams(const QVariantList& positional) { m_positional = positional; }
    void ClearParams() { m_params.clear(); m_positional.clear(); }
    // Table that applies write to; default: the word after the first FROM.
    QString UpdateTableName;
    // New rows whose field is empty take the next value of the generator.
    void SetKeyGenerator(const QString& field, const QString& generator);
    // Key fields (default: the table's primary key columns).
    void SetKeyFields(const QStringList& fields);

    // In-memory datasets: define fields, then CreateDataSet.
    TField* AddField(const QString& name, DbType type, int size = 0, int scale = 0);
    void CreateDataSet();

    // Rows read per packet. -1 (the default) reads every row at Open; n > 0
    // reads n rows at Open and keeps the cursor, in its read-only
    // transaction, for the rest: GetNextPacket reads the next n, Next past the
    // last row read reads on, Last, SortBy and FetchAll read to the end and
    // Locate as far as it must. Close ends the cursor. RecordCount counts
    // the rows read so far.
    int PacketRecords = -1;
    int GetNextPacket();             // rows added (0 when none remained)
    void FetchAll();
    bool PacketsPending() const { return m_cursor != nullptr; }

    // Navigation by key, for a register of one table too large to hold:
    // the dataset holds the record shown (and rows with changes still to
    // apply); Open shows the first record by key, First, Last, Next and
    // Prior read the neighbour by a keyed statement, Locate on the key reads
    // that record, Delete moves to the following one. Sets CommandText.
    void SetKeyedNavigation(const QString& table, const QString& keyField);
    bool KeyedNavigation() const { return !m_keyedTable.isEmpty(); }
    // Position of the current record and the number of records, for "n de
    // total": by key in the table when navigating by key (counted when first
    // asked after an opening, a search, a delete or an apply, then followed
    // by the moves), else RecNo and RecordCount.
    int Position() const;
    int TotalRecords() const;

    // --- life cycle
    void Open();
    // Opens inside the caller's transaction (several lists read together):
    // every row is read at once, nothing of the transaction is kept.
    void OpenIn(DbTransaction& tr);
    // Keeps the prepared statement from one open to the next of the same
    // text on the same connection (a list reopened at every move).
    bool KeepPrepared = false;
    void Close();
    void Refresh();       // close and open again, keeping the position when possible
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    TDataSetState State() const { return m_state; }

    // --- navigation
    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty() && m_state != TDataSetState::dsInsert; }
    int RecNo() const { return m_cur + 1; }
    void SetRecNo(int n);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool Locate(const QString& field, const QVariant& value, bool caseInsensitive = true);
    // Sorts the rows by the given fields (";" separated, " DESC" allowed).
    void SortBy(const QString& fields);

    // --- fields
    const std::vector<std::unique_ptr<TField>>& Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;   // throws when missing
    QVariant Value(const QString& name) const { return FieldByName(name)->Value(); }
    void SetValue(const QString& name, const QVariant& v) { FieldByName(name)->SetValue(v); }

    // --- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();    // posts a pending edit

    int ChangeCount() const;
    TUpdateStatus UpdateStatus() const;
    bool Modified() const { return m_bufModified; }
    // Applies the change log in one transaction. Returns the number of
    // errors (0 on success); a failed apply keeps every change pending.
    int ApplyUpdates(int maxErrors = 0);
    // Applies the change logs of several datasets of one connection in one
    // transaction, in the order given: every dataset is written or none is
    // (the failing one's reconcile handler is told). Returns the number of
    // errors, as ApplyUpdates.
    static int ApplyUpdates(const QList<TClientDataSet*>& dataSets);
    void CancelUpdates();
    void MergeChangeLog();
    QVector<TDeltaRecord> Delta() const;
    void EmptyDataSet();

    // Values of a row by index (for grids), without moving.
    QVariant RowValue(int row, int field) const;
    TUpdateStatus RowStatus(int row) const;

    // --- events (Delphi-like)
    std::function<void(TClientDataSet&)> BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    std::function<void(TClientDataSet&)> BeforeInsert, AfterInsert, OnNewRecord;
    std::function<void(TClientDataSet&)> BeforeEdit, AfterEdit;
    std::function<void(TClientDataSet&)> BeforePost, AfterPost, BeforeCancel, AfterCancel;
    std::function<void(TClientDataSet&)> BeforeDelete, AfterDelete, AfterScroll;
    // Provider hooks, inside the apply transaction.
    std::function<void(TClientDataSet&, DbTransaction&, const TDeltaRecord&, bool& applied)> BeforeUpdateRecord;
    std::function<void(TClientDataSet&, DbTransaction&, const TDeltaRecord&)> AfterUpdateRecord;
    std::function<void(TClientDataSet&, const DbError&, TUpdateKind, const TDeltaRecord&)> OnReconcileError;

    // Table of the command text (upper case word after the first FROM).
    static QString TableOfSql(const QString& sql);

Q_SIGNALS:
    void stateChanged();
    void recordChanged();            // scrolled or record replaced
    void fieldChanged(TField* field);
    void layoutChanged();            // opened, closed, sorted, rows added or removed
    // A packet read after Open: rows first..last are about to be, then were,
    // added at the end.
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);

private:
    friend class TField;
    friend class TPendingApply;
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> orig;
        TUpdateStatus status = TUpdateStatus::usUnmodified;
    };
    struct Cursor;
    // Reads up to max rows of the cursor into out; true when it ended.
    bool readRows(Cursor& c, int max, std::vector<Row>& out);
    std::unique_ptr<Cursor> m_cursor;   // open while packets remain
    void openWith(DbTransaction* externa);
    DbStatement* statementFor(Cursor& c, DbTransaction& tr, bool& reaproveitada);
    std::unique_ptr<DbStatement> m_prepared;   // KeepPrepared
    QString m_preparedSql;
    const void* m_preparedAtt = nullptr;
    QVariant fieldValue(int idx) const;
    void setFieldValue(int idx, const QVariant& v);
    QVariant fieldOldValue(int idx) const;
    void setState(TDataSetState s);
    void scrolled();
    void loadKeyFields();
    void applyRecord(DbTransaction& tr, TDeltaRecord& rec);
    QString tableName() const;
    static QVariant coerce(const TField& f, const QVariant& v);
    // Navigation by key: the record the statement finds (with the key, if
    // any, as its parameter) replaces the unchanged rows; false when none.
    bool keyedLoad(const QString& where, const QString& order, const QVariantList& params);
    QVariant keyedCurrent() const;
    QString m_keyedTable, m_keyedField;
    mutable int m_keyedPos = -1, m_keyedTotal = -1;   // -1: to be counted

    DbConnection* m_conn = nullptr;
    std::map<QString, QVariant> m_params;
    QVariantList m_positional;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    std::map<QString, QString> m_generators;   // field (upper) -> generator
    QStringList m_keyFields;
    TDataSetState m_state = TDataSetState::dsInactive;
    int m_cur = -1;
    bool m_eof = true, m_bof = true;
    QVector<QVariant> m_buf;      // edit buffer
    bool m_bufModified = false;
    int m_insertPos = -1;
    bool m_inMemory = false;
    QString m_fieldsSql;          // text the fields were defined from
};

// Change logs written inside a transaction of the caller's, possibly among
// other statements: Apply writes them (nothing is committed and the changes
// stay pending), Commit merges them once that transaction committed. A
// failing record throws its DbError without calling the reconcile handler;
// Reconcile hands it to the failing dataset's handler afterwards.
class TPendingApply {
public:
    // The datasets in order; each must be on the transaction's connection.
    void Apply(DbTransaction& tr, const QList<TClientDataSet*>& dataSets);
    bool IsEmpty() const { return m_dataSets.isEmpty(); }
    // After the commit: keys taken from generators go back into the rows and
    // the change logs are merged.
    void Commit();
    // The failing dataset's reconcile handler told of the error; false when
    // no record failed or its dataset has no handler.
    bool Reconcile(const DbError& error) const;

private:
    QList<TClientDataSet*> m_dataSets;
    std::vector<QVector<TDeltaRecord>> m_deltas;
    int m_failedSet = -1;
    int m_failedRecord = -1;
};
