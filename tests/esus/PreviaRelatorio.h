// The report preview of a test: every document the windows would show or
// print is kept, in order, while an object lives.
#pragma once

#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QVector>

struct Previa : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~Previa() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        docs << doc;
        return true;
    }
};
