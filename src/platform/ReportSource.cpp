#include "ReportSource.h"

#include "DataSet.h"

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

bool TDbReportSource::next()
{
    if (!m_opened) {
        m_st->open();
        m_opened = true;
    }
    return m_st->fetch();
}

QVariant TDbReportSource::value(int column) const
{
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
    if (m_row < m_ds.RecordCount()) ++m_row;
    return m_row < m_ds.RecordCount();
}

QVariant TDataSetReportSource::value(int column) const
{
    return m_ds.RowValue(m_row, column);
}
