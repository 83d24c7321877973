/*
 * Produces the receipt of a transfer between warehouses from a parameterised query and a set of
 * label texts, both supplied by the caller. The constructor fixes caption, margins and font; the
 * bands wait until the first Gera, because they contain the caller's texts. Gera then binds the
 * values, opens the query and renders its rows, and Visualiza previews the result.
 */
#include "URel_TransferComprov.h"

#include "DataSet.h"
#include "LayoutRegistry.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"

REGISTRA_LAYOUT(TfrmRel_TransferComprov);

namespace {
// Decodes the literals as UTF-8, which the accented titles need.
QString S(const char* t) { return QString::fromUtf8(t); }
}

TfrmRel_TransferComprov::TfrmRel_TransferComprov()
{
    QuickRep1.Caption = S("Relatório de Transferência");
    QuickRep1.Page.setMargins(10);
    QuickRep1.Font.Family = S("Arial");
    QuickRep1.Font.Size = 9;
}

void TfrmRel_TransferComprov::monta()
{
    TReport& r = QuickRep1;
    const qreal w = r.Page.contentWidth();

    // Page header: coat of arms, municipality, motto, title, date and page.
    TReportBand& cab = r.PageHeader(26);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    if (!brasao.isNull()) cab.AddPicture(0, 0, 18, 18, brasao).fit(TPictureFit::KeepAspect);
    // The texts start at 20 to clear the 18 wide coat of arms. Their width of w - 60 ends them at
    // w - 40, where the date and page labels begin.
    cab.AddLabel(20, 0, w - 60, 6, municipio).bold().size(12);
    cab.AddLabel(20, 6, w - 60, 5, dizer);
    cab.AddLabel(20, 13, w - 60, 6, r.Caption).bold().size(11);
    cab.AddLabel(w - 40, 0, 40, 5, S("Data : [DATE]")).right();
    cab.AddLabel(w - 40, 6, 40, 5, S("Página : [PAGE]")).right();
    cab.AddHLine(24);

    // The transfer and the column titles.
    TReportBand& col = r.ColumnHeader(24);
    col.AddLabel(0, 1, 15, 5, S("Código:")).bold();
    col.AddLabel(16, 1, 30, 5, qrlblCodigo);
    col.AddLabel(60, 1, 12, 5, S("Data:")).bold();
    col.AddLabel(73, 1, 30, 5, qrlblData);
    col.AddLabel(0, 7, 38, 5, S("Almoxarifado Origem:")).bold();
    col.AddLabel(39, 7, w - 39, 5, qrlblAlmoxOrig);
    col.AddLabel(0, 12, 38, 5, S("Almoxarifado Destino:")).bold();
    col.AddLabel(39, 12, w - 39, 5, qrlblAlmoxDest);
    // These titles share their x positions with the detail fields below, so a column has to be
    // moved in both bands.
    col.AddLabel(0, 18, 20, 5, S("Código")).bold();
    col.AddLabel(22, 18, 90, 5, S("Descrição")).bold();
    col.AddLabel(114, 18, 22, 5, S("Quantidade")).bold().right();
    col.AddLabel(140, 18, 22, 5, S("Validade")).bold();
    col.AddLabel(164, 18, w - 164, 5, S("Número Lote")).bold();
    // The rule lies just inside the band's height of 24, under the titles that end at 23.
    col.AddHLine(23.5);

    TReportBand& det = r.Detail(5);
    det.AddField(0, 0, 20, 5, S("ITEM"));
    det.AddField(22, 0, 90, 5, S("NOMEABR"));
    det.AddField(114, 0, 22, 5, S("QUANT")).right();
    det.AddField(140, 0, 22, 5, S("VALID")).format(TReportFormat::Date());
    det.AddField(164, 0, w - 164, 5, S("LOTE"));

    // The user over a signature line.
    TReportBand& sum = r.Summary(26);
    sum.AddLabel(60, 12, 80, 5, S("______________________________________")).center();
    sum.AddLabel(60, 17, 80, 5, QrpLblUsuario).center();
}

std::shared_ptr<TReportDocument> TfrmRel_TransferComprov::Gera(DbConnection& conexao)
{
    // The layout is built once per object, so the label texts have to be in place before the first
    // call. The statement and its values are read on each call.
    if (!m_montado) monta();
    m_montado = true;
    TClientDataSet sdsImpressao(nullptr, S("sdsImpressao"));
    sdsImpressao.SetConnection(&conexao);
    sdsImpressao.CommandText = sdsImpressaoCommandText;
    // The values are bound before Open, which runs the statement.
    sdsImpressao.SetParams(sdsImpressaoParams);
    sdsImpressao.Open();
    // The source reads from a dataset that is local to this method, so Render has to take the rows
    // before the method returns.
    TDataSetReportSource linhas(sdsImpressao);
    return QuickRep1.Render(linhas);
}

void TfrmRel_TransferComprov::Visualiza(DbConnection& conexao) { TReportOutput::Preview(Gera(conexao), nullptr); }
