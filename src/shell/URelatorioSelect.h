// List reports laid out over the rows of their select as they are read: no
// dataset holds them, so a report of any length needs the memory of a few
// rows and pages. The first row is read before anything is laid out, so a
// select that brings none can say so instead of showing an empty preview.
#pragma once

#include "ReportSource.h"

#include <QString>
#include <QVariantList>

#include <functional>

class DbConnection;
class TClientDataSet;
class TReport;
class TfrmCustomRel;

// The rows of a select in a read-only transaction of its own, the first one
// read ahead by TemLinhas().
class TFonteSelect : public TReportSource {
public:
    TFonteSelect(DbConnection& db, const QString& sql, const QVariantList& params = {});
    // Reads the first row (once); false when the select brings none.
    bool TemLinhas();
    QStringList fieldNames() const override { return m_fonte.fieldNames(); }
    bool next() override;
    QVariant value(int column) const override { return m_fonte.value(column); }

private:
    TDbReportSource m_fonte;
    enum { Nada, Primeira, Lendo, Fim } m_estado = Nada;
};

namespace RelatorioSelect {

// The values of the ":name" markers of sql as the dataset holds them (its
// SetParam), in marker order; empty when sql has none.
QVariantList ParametrosDoDataSet(const QString& sql, const TClientDataSet& dataSet);

// Logs the statement (when registra), reads its first row under a wait
// cursor and, when a row came or semDados is empty, runs antes, lays the
// report out over the rows and previews it; otherwise shows semDados. True
// when the select brought a row.
bool Emite(TReport& relatorio, DbConnection* db, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados, bool registra, const std::function<void()>& antes = {});
// The same for a list report over its cdsPrincipal's connection, its
// BeforePrint run before the layout.
bool Emite(TfrmCustomRel& relatorio, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados, bool registra = true);

} // namespace RelatorioSelect
