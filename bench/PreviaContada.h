// The report preview of a benchmark: the number of pages of the last
// document shown or printed while an object lives.
#pragma once

#include "ReportDocument.h"
#include "ReportPreview.h"

namespace bench {

struct PreviaContada : IReportOutput {
    int paginas = 0;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaContada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { paginas = doc->pageCount(); }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        paginas = doc->pageCount();
        return true;
    }
};

} // namespace bench
