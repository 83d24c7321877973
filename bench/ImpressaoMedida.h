#pragma once

// One print of a report through its window into a recording output: how
// long it took, the pages of the last preview and the peak memory the print
// took above what the process held before it (VmHWM - VmRSS).

#include "BenchUtil.h"
#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QElapsedTimer>

#include <functional>

namespace bench {

struct TImpressaoMedida {
    double ms = 0;
    double picoMb = 0;
    int paginas = 0;
};

inline TImpressaoMedida medeImpressao(const std::function<void()>& imprime)
{
    TImpressaoMedida m;
    zeraPico();
    const double antes = memoria("VmRSS:");
    {
        RecordingReportOutput saida;
        QElapsedTimer t;
        t.start();
        imprime();
        m.ms = ms(t);
        m.paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
    }
    m.picoMb = memoria("VmHWM:") - antes;
    return m;
}

} // namespace bench
