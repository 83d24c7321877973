// Rows for a report, read once from first to last. The engine keeps only
// the current row and the one before it (group footers print the last
// row's values), so a report of any size streams from its query.
#pragma once

#include "Db.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class TClientDataSet;

class TReportSource {
public:
    virtual ~TReportSource() = default;
    // Column names, in column order (matched without regard to case).
    virtual QStringList fieldNames() const = 0;
    // Moves to the next row (the first on the first call); false at the end.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
};

// A select read row by row with fetch(). Either over a statement that the
// caller prepared and bound (the cursor is opened on the first row), or
// owning its statement in a read-only transaction of its own. A source that
// owns its statement and has given a few hundred rows reads the rest ahead
// on a thread of its own, a few batches at most, while the report lays the
// rows out.
class TDbReportSource : public TReportSource {
public:
    explicit TDbReportSource(DbStatement& statement);
    TDbReportSource(DbConnection& db, const QString& sql, const QVariantList& params = {});
    ~TDbReportSource() override;

    QStringList fieldNames() const override;
    bool next() override;
    QVariant value(int column) const override;

private:
    struct ReadAhead;
    void stopReadAhead();

    std::unique_ptr<DbTransaction> m_ownTr;
    std::unique_ptr<DbStatement> m_ownSt;
    DbStatement* m_st = nullptr;
    bool m_opened = false;
    qint64 m_read = 0;                     // rows given
    std::unique_ptr<ReadAhead> m_ahead;
    std::vector<QVariant> m_batch;         // rows read ahead, row after row
    size_t m_at = 0;                       // the current row's first value in m_batch
    int m_columns = 0;
};

// The rows of an open client dataset, read without moving its cursor.
class TDataSetReportSource : public TReportSource {
public:
    explicit TDataSetReportSource(const TClientDataSet& ds) : m_ds(ds) {}
    QStringList fieldNames() const override;
    bool next() override;
    QVariant value(int column) const override;

private:
    const TClientDataSet& m_ds;
    int m_row = -1;
};

// Rows given as values (small sub-details, computed lists).
class TListReportSource : public TReportSource {
public:
    TListReportSource(QStringList names, QVector<QVariantList> rows)
        : m_names(std::move(names)), m_rows(std::move(rows)) {}
    QStringList fieldNames() const override { return m_names; }
    bool next() override { return ++m_row < m_rows.size(); }
    QVariant value(int column) const override { return m_rows[m_row].value(column); }

private:
    QStringList m_names;
    QVector<QVariantList> m_rows;
    int m_row = -1;
};
