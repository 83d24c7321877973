/*
 * Feeds report rows one at a time from a database cursor or a client dataset. The cursor source
 * fetches on the caller's thread at first; if it owns its statement, the 512th row starts a worker
 * that queues batches for next() to take. The mutex guards the queue, the spare buffers, the flags
 * and the error. From the worker's start until it is joined, only the worker may fetch.
 */
#include "ReportSource.h"

#include "DataSet.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
constexpr qint64 kReadAheadAfter = 512;   // rows read here before the thread starts
constexpr size_t kBatchRows = 128;
constexpr size_t kBatches = 4;            // batches waiting at most
}

// The rows past the first ones, read by a thread of their own from the
// statement this source owns (nothing else uses it meanwhile).
struct TDbReportSource::ReadAhead {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<QVariant>> batches;
    std::vector<std::vector<QVariant>> spare;
    bool done = false, stop = false;
    std::exception_ptr error;
    std::thread thread;

    void run(DbStatement* st, int columns)
    {
        std::vector<QVariant> batch;
        try {
            for (;;) {
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (!spare.empty()) {
                        batch = std::move(spare.back());
                        spare.pop_back();
                    }
                }
                batch.clear();
                batch.reserve(kBatchRows * size_t(columns));
                bool end = false;
                for (size_t r = 0; r < kBatchRows; ++r) {
                    if (!st->fetch()) {
                        end = true;
                        break;
                    }
                    for (int c = 0; c < columns; ++c) batch.push_back(st->value(c));
                }
                std::unique_lock<std::mutex> lock(mutex);
                // The last batch may be short: 300 remaining rows arrive as 128, 128 and 44. Rows
                // that end exactly on a batch boundary leave an empty batch, which is not queued
                // because next() expects at least one row in each.
                if (!batch.empty()) batches.push_back(std::move(batch));
                batch = {};
                if (end) done = true;
                changed.notify_all();
                if (end) return;
                // stop is looked at only here, so a stop request lets the batch in progress finish
                // first.
                changed.wait(lock, [&] { return stop || batches.size() < kBatches; });
                if (stop) return;
            }
        } catch (...) {
            // The whole rows read before the failure come first.
            std::lock_guard<std::mutex> lock(mutex);
            // A failure between two columns leaves part of a row: with 3 columns and 7 values, 6
            // are kept. next() steps by whole rows and relies on this.
            batch.resize(batch.size() - batch.size() % size_t(columns));
            if (!batch.empty()) batches.push_back(std::move(batch));
            error = std::current_exception();
            done = true;
            changed.notify_all();
        }
    }
};

TDbReportSource::TDbReportSource(DbStatement& statement) : m_st(&statement) {}

TDbReportSource::TDbReportSource(DbConnection& db, const QString& sql, const QVariantList& params)
{
    m_ownTr = db.startReadTransaction();
    m_ownSt = std::make_unique<DbStatement>(*m_ownTr, sql);
    m_ownSt->bindAll(params);
    m_st = m_ownSt.get();
}

TDbReportSource::~TDbReportSource()
{
    // The order matters: the worker uses the statement, and the statement runs in the transaction.
    stopReadAhead();
    m_ownSt.reset();
    if (m_ownTr && m_ownTr->isActive()) {
        try {
            m_ownTr->commit();
        } catch (...) {
        }
    }
}

QStringList TDbReportSource::fieldNames() const
{
    QStringList names;
    for (const DbColumn& c : m_st->columns()) names << c.name;
    return names;
}

void TDbReportSource::stopReadAhead()
{
    if (!m_ahead) return;
    {
        // Set under the mutex, or the worker could test its condition, miss the change and sleep
        // through the notification, leaving join() waiting.
        std::lock_guard<std::mutex> lock(m_ahead->mutex);
        m_ahead->stop = true;
    }
    m_ahead->changed.notify_all();
    if (m_ahead->thread.joinable()) m_ahead->thread.join();
}

bool TDbReportSource::next()
{
    if (!m_opened) {
        m_st->open();
        m_opened = true;
    }
    if (!m_ahead) {
        if (!m_st->fetch()) return false;
        ++m_read;
        // A statement lent by the caller is never read ahead. The equality makes this a single
        // attempt: if no thread starts, m_read moves on to 513 and fetching stays on this thread.
        if (m_ownSt && m_read == kReadAheadAfter) {
            // The current row stays readable here; the thread reads from the next one.
            m_columns = int(m_st->columns().size());
            m_batch.clear();
            for (int c = 0; c < m_columns; ++c) m_batch.push_back(m_st->value(c));
            m_at = 0;
            m_ahead = std::make_unique<ReadAhead>();
            ReadAhead* a = m_ahead.get();
            DbStatement* st = m_st;
            const int columns = m_columns;
            try {
                a->thread = std::thread([a, st, columns] { a->run(st, columns); });
            } catch (const std::system_error&) {
                m_ahead.reset();   // no thread to be had: the rows keep coming from here
                m_batch.clear();
            }
        }
        return true;
    }
    // Right after the hand-over the batch holds one row, so m_at reaches its size at once and the
    // queue is consulted.
    m_at += size_t(m_columns);
    if (m_at < m_batch.size()) {
        ++m_read;
        return true;
    }
    std::unique_lock<std::mutex> lock(m_ahead->mutex);
    m_ahead->changed.wait(lock, [&] { return !m_ahead->batches.empty() || m_ahead->done; });
    // Queued rows are given out before done or error counts. The error is cleared before it is
    // thrown, so later calls return false.
    if (m_ahead->batches.empty()) {
        m_batch.clear();
        m_at = 0;
        if (m_ahead->error) {
            std::exception_ptr e = m_ahead->error;
            m_ahead->error = nullptr;
            std::rethrow_exception(e);
        }
        return false;
    }
    if (m_ahead->spare.size() < kBatches) m_ahead->spare.push_back(std::move(m_batch));
    m_batch = std::move(m_ahead->batches.front());
    m_ahead->batches.pop_front();
    m_at = 0;
    lock.unlock();
    m_ahead->changed.notify_all();
    ++m_read;
    return true;
}

QVariant TDbReportSource::value(int column) const
{
    if (m_ahead) {
        if (column < 0 || column >= m_columns || m_at + size_t(column) >= m_batch.size()) return m_st->value(column);
        return m_batch[m_at + size_t(column)];
    }
    return m_st->value(column);
}

QStringList TDataSetReportSource::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_ds.Fields()) names << f->FieldName;
    return names;
}

bool TDataSetReportSource::next()
{
    // m_row stops at RecordCount(), so calls after the end keep returning false.
    if (m_row < m_ds.RecordCount()) ++m_row;
    return m_row < m_ds.RecordCount();
}

QVariant TDataSetReportSource::value(int column) const
{
    return m_ds.RowValue(m_row, column);
}
