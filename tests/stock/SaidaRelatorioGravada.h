// A report output that records the previewed and printed documents instead of
// showing them; it puts itself in place while it lives.
#pragma once

#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QStringList>
#include <QVector>

struct SaidaGravada : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~SaidaGravada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override { docs << doc; return true; }
    // The rows of every page of every document, one line a row.
    QString texto() const
    {
        QStringList t;
        for (const auto& d : docs)
            for (int p = 0; p < d->pageCount(); ++p)
                for (const QStringList& l : d->pageRows(p)) t << l.join(QLatin1Char(' '));
        return t.join(QLatin1Char('\n'));
    }
};
