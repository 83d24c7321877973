// Report preview helpers of TFuncaoConfig.
#include "UFuncaoConfig.h"

#include "ReportPreview.h"
#include "UFuncaoGeral.h"
#include "URelatorioSelect.h"
#include "fCustomRel.h"

#include <QApplication>

// The rows stream from the select into the layout (URelatorioSelect.h): no
// dataset of every row, so a long report takes no more memory than a short
// one. The dataset lends its connection and its bound values.
void TFuncaoConfig::EmiteRelatorio(const QString& sql, const QString& titulo, TReport& relatorio,
                                   TClientDataSet* dataSet)
{
    RelatorioSelect::Emite(relatorio, dataSet->Connection(), sql, RelatorioSelect::ParametrosDoDataSet(sql, *dataSet), titulo,
                           QStringLiteral("Sem dados para emitir."), true);
}

void TFuncaoConfig::EmiteRelatorio(const QString& sql, const QString& titulo, TfrmCustomRel& relatorio)
{
    RelatorioSelect::Emite(relatorio, sql, {}, titulo, QStringLiteral("Sem dados para emitir."));
}

void TFuncaoConfig::VisualizaRelatorio(TReport& relatorio, TClientDataSet* dataSet)
{
    std::shared_ptr<TReportDocument> documento;
    if (dataSet && dataSet->Active()) {
        TDataSetReportSource linhas(*dataSet);
        documento = relatorio.Render(linhas);
    } else {
        documento = relatorio.Render();
    }
    TReportOutput::Preview(documento, QApplication::activeWindow());
}

void TFuncaoConfig::VisualizaRelatorio(TfrmCustomRel& relatorio)
{
    relatorio.qrpPrincipalBeforePrint();
    VisualizaRelatorio(relatorio.qrpPrincipal, relatorio.cdsPrincipal);
}
