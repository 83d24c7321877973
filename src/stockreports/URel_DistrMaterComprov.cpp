/*
 * Produces the receipt for dispensed materials from a query supplied by the caller. Gera lays out
 * the bands on its first call, then opens the query and renders one detail line per row. Imprime
 * and Visualiza both go through Gera and differ only in where the document goes.
 */
#include "URel_DistrMaterComprov.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <algorithm>

TfrmRel_DistrMaterComprov::TfrmRel_DistrMaterComprov() = default;

void TfrmRel_DistrMaterComprov::monta()
{
    TReport& r = m_relatorio;
    r.Caption = qrlblTitulo;
    r.Page.setMargins(10);
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 10;
    // The last column takes whatever width remains after 150, so it follows the page and its
    // margins. A content width of 190 leaves it 40.
    const qreal w = r.Page.contentWidth();

    // Page header: coat of arms, municipality, motto, title and patient, centred.
    TReportBand& cab = r.PageHeader(40);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    if (!brasao.isNull()) cab.AddPicture(0, 0, 18, 18, brasao).fit(TPictureFit::KeepAspect);
    cab.AddLabel(0, 0, w, 6, municipio).bold().size(12).center();
    cab.AddLabel(0, 7, w, 5, dizer).center();
    cab.AddLabel(0, 16, w, 6, qrlblTitulo).bold().size(11).center();
    cab.AddLabel(0, 24, w, 6, qrlblPaciente).center();
    cab.AddLabel(0, 33, 25, 5, QStringLiteral("Codigo")).bold();
    cab.AddLabel(27, 33, 120, 5, QStringLiteral("Material")).bold();
    cab.AddLabel(150, 33, w - 150, 5, QStringLiteral("Quantidade")).bold().center();
    cab.AddHLine(39);

    TReportBand& det = r.Detail(5);
    // The x positions and widths repeat those of the column titles in the page header; move both
    // together.
    det.AddField(0, 0, 25, 5, QStringLiteral("CODMAT"));
    det.AddField(27, 0, 120, 5, QStringLiteral("NOME"));
    det.AddField(150, 0, w - 150, 5, QStringLiteral("QTD")).center();

    // Summary: the patient signs on the left; the dispensing user on the right.
    TReportBand& sum = r.Summary(34);
    sum.AddLabel(0, 18, 90, 5, QStringLiteral("_____________________________________"));
    sum.AddLabel(0, 23, 90, 5, QStringLiteral("Assinatura do Paciente"));
    sum.AddLabel(110, 13, w - 110, 5, QStringLiteral("Distribuidor:")).bold();
    sum.AddLabel(110, 18, w - 110, 5, QRLabel8);
    sum.AddLabel(110, 23, w - 110, 5, QRLabel9);
}

std::shared_ptr<TReportDocument> TfrmRel_DistrMaterComprov::Gera(DbConnection& conexao)
{
    // The bands are added once per object. The title, patient and user texts therefore have to be
    // set before the first call, while the command text is read again on each call.
    if (!m_montado) monta();
    m_montado = true;
    TClientDataSet sdsRetMat(nullptr, QStringLiteral("sdsRetMat"));
    sdsRetMat.SetConnection(&conexao);
    sdsRetMat.CommandText = sdsRetMatCommandText;
    sdsRetMat.Open();
    // The dataset and this source end with the method, but the document is returned, so the rows
    // have to be read while Render runs.
    TDataSetReportSource linhas(sdsRetMat);
    return m_relatorio.Render(linhas);
}

void TfrmRel_DistrMaterComprov::Imprime(DbConnection& conexao)
{
    const auto doc = Gera(conexao);
    // One document serves all copies, so the query runs once. A Copias of 0 or less still prints
    // one copy, and a print that returns false drops the remaining ones.
    for (int i = 0; i < std::max(1, Copias); ++i)
        if (!TReportOutput::Print(doc, nullptr)) break;
}

void TfrmRel_DistrMaterComprov::Visualiza(DbConnection& conexao) { TReportOutput::Preview(Gera(conexao), nullptr); }
