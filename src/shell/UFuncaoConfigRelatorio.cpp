// Report preview helpers of TFuncaoConfig.
#include "UFuncaoConfig.h"

#include "ReportPreview.h"
#include "UFuncaoGeral.h"
#include "fCustomRel.h"

#include <QApplication>

namespace {

// Logs the statement and reopens the dataset with it; false (after the
// message) when it brings no row.
bool abreDados(const QString& sql, const QString& titulo, TClientDataSet* dataSet)
{
    TFuncaoConfig::GravaComandoSQL(sql, titulo);
    dataSet->Close();
    dataSet->CommandText = sql;
    dataSet->Open();
    if (!dataSet->IsEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
    return false;
}

} // namespace

void TFuncaoConfig::EmiteRelatorio(const QString& sql, const QString& titulo, TReport& relatorio,
                                   TClientDataSet* dataSet)
{
    if (abreDados(sql, titulo, dataSet)) VisualizaRelatorio(relatorio, dataSet);
}

void TFuncaoConfig::EmiteRelatorio(const QString& sql, const QString& titulo, TfrmCustomRel& relatorio)
{
    if (abreDados(sql, titulo, relatorio.cdsPrincipal)) VisualizaRelatorio(relatorio);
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
