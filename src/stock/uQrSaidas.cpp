/*
 * Lays out and renders the voucher of a stock exit. The constructor does the whole layout at once:
 * page header, title band with the exit's data and column heads, one detail line per item, and a
 * summary with the signature. The label texts are used there and not kept, while the item dataset
 * is held as a plain pointer and read when Gera runs, so it must still exist then. Visualiza calls
 * Gera and passes the finished document to the preview.
 */
#include "uQrSaidas.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"

TqrSaida::TqrSaida(const QString& titulo, TClientDataSet* itens, const TRotulos& rotulos) : m_itens(itens)
{
    TReport& r = Relatorio;
    r.Caption = titulo;
    r.Page.Size = QSizeF(176, 250);   // B5
    r.Page.setMargins(8);
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 9;
    // The right-hand positions below are worked out from w, so the date and page labels and the
    // quantity column follow a change of page size or margins.
    const qreal w = r.Page.contentWidth();

    // Page header: coat of arms, municipality and motto, title, date and page.
    TReportBand& cab = r.PageHeader(26);
    // The names bind by position to the fields of TBrasaoSessao. The first two are both strings,
    // so swapping them in the struct would swap name and motto here with no compile error.
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    // Without a picture the texts still start at 20, so the heading keeps its shape.
    if (!brasao.isNull()) cab.AddPicture(0, 0, 18, 18, brasao).fit(TPictureFit::KeepAspect);
    cab.AddLabel(20, 0, w - 60, 6, municipio).bold().size(11);
    cab.AddLabel(20, 6, w - 60, 5, dizer);
    cab.AddLabel(w - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    cab.AddLabel(w - 40, 6, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    cab.AddLabel(0, 19, w, 6, titulo).bold().size(11).center();

    // Title band: the exit's header and the column heads.
    TReportBand& tit = r.Data().Header(34);
    const auto rotulo = [&](qreal x, qreal y, qreal l, const QString& t) { tit.AddLabel(x, y, l, 5, t).bold(); };
    const auto valor = [&](qreal x, qreal y, qreal l, const QString& t) { tit.AddLabel(x, y, l, 5, t); };
    rotulo(0, 0, 16, QStringLiteral("Código:"));
    valor(16, 0, 30, rotulos.Codigo);
    rotulo(50, 0, 12, QStringLiteral("Data:"));
    valor(62, 0, 30, rotulos.Data);
    rotulo(0, 6, 26, QStringLiteral("Almoxarifado:"));
    valor(26, 6, w - 26, rotulos.Almoxarifado + QStringLiteral(" - ") + rotulos.NomeAlmoxarifado);
    rotulo(0, 12, 36, QStringLiteral("Orgão Requisitante:"));
    valor(36, 12, w - 36, rotulos.Orgao + QStringLiteral(" - ") + rotulos.NomeOrgao);
    rotulo(0, 18, 26, QStringLiteral("Observações:"));
    valor(26, 18, w - 26, rotulos.Observacoes);
    rotulo(0, 27, 16, QStringLiteral("Código"));
    rotulo(18, 27, 70, QStringLiteral("Descrição"));
    rotulo(90, 27, 22, QStringLiteral("Validade"));
    rotulo(114, 27, 22, QStringLiteral("Lote"));
    rotulo(138, 27, w - 138, QStringLiteral("Quantidade"));
    tit.AddHLine(33);

    // One line per item of the window's list.
    TReportBand& det = r.Detail(5);
    det.AddField(0, 0, 16, 5, QStringLiteral("CODPECA")).center();
    det.AddField(18, 0, 70, 5, QStringLiteral("NOME"));
    det.AddField(90, 0, 22, 5, QStringLiteral("VALID")).center().format(TReportFormat::Date());
    det.AddField(114, 0, 22, 5, QStringLiteral("LOTE")).center();
    det.AddField(138, 0, w - 138, 5, QStringLiteral("QUANT")).center();

    // Summary: the requesting body signs; the user who printed.
    TReportBand& sum = r.Summary(30);
    sum.AddLabel(0, 12, w, 5, QStringLiteral("___________________________________________")).center();
    sum.AddLabel(0, 17, w, 5, rotulos.NomeOrgao).center();
    sum.AddLabel(0, 24, 16, 5, QStringLiteral("Usuário:")).bold();
    sum.AddLabel(16, 24, w - 16, 5, rotulos.Usuario);
}

std::shared_ptr<TReportDocument> TqrSaida::Gera()
{
    // With no open dataset the layout is rendered without a row source instead of failing.
    if (!m_itens || !m_itens->Active()) return Relatorio.Render();
    // The row source is a local wrapper over the window's dataset and lives only for this call;
    // the caller gets just the document.
    TDataSetReportSource linhas(*m_itens);
    return Relatorio.Render(linhas);
}

void TqrSaida::Visualiza() { TReportOutput::Preview(Gera(), nullptr); }
