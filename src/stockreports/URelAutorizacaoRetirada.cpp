/*
 * Builds the authorisation as a report of page-high bands and hands it to the preview. The caller
 * fills QRRichText1 and QRRichText2 first; Gera then cuts both lists into slices of LinhasPorArea
 * lines, makes one report row per page out of them and renders the single band once for each row.
 * Visualiza runs Gera and shows the result.
 */
#include "URelAutorizacaoRetirada.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <algorithm>

namespace {

const QString Titulo = QStringLiteral("Autorização para Retirada de Medicamento");

// The lines of one page's text area.
QString area(const QStringList& linhas, int pagina)
{
    // Past the end of the list mid yields an empty list, so the shorter copy gets a blank area on
    // the further pages.
    return linhas.mid(pagina * TfrmRelAutorizacaoRetirada::LinhasPorArea, TfrmRelAutorizacaoRetirada::LinhasPorArea)
        .join(QLatin1Char('\n'));
}

int paginas(const QStringList& linhas)
{
    const int n = int(linhas.size());
    // Rounds up: 22 lines give (22 + 21) / 22 = 1 page, 23 lines give 2, and an empty list gives
    // 0.
    return (n + TfrmRelAutorizacaoRetirada::LinhasPorArea - 1) / TfrmRelAutorizacaoRetirada::LinhasPorArea;
}

} // namespace

TfrmRelAutorizacaoRetirada::TfrmRelAutorizacaoRetirada()
{
    QuickRep1.Caption = Titulo;
    QuickRep1.Page.setMargins(10);
    QuickRep1.Font.Family = QStringLiteral("Arial");
    QuickRep1.Font.Size = 10;
}

std::shared_ptr<TReportDocument> TfrmRelAutorizacaoRetirada::Gera()
{
    // One band covers the page: heading, upper copy, the framed strip, lower
    // copy; a further page for each further area of lines.
    TReportBand& b = QuickRep1.Detail(270);
    b.ForceNewPage = true;
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    const auto copia = [&](qreal y, const QString& campo) {
        if (!brasao.isNull()) b.AddPicture(0, y, 18, 18, brasao).fit(TPictureFit::KeepAspect);
        b.AddLabel(20, y, 150, 6, municipio).bold().size(12).center();
        b.AddLabel(20, y + 6, 150, 5, dizer).center();
        b.AddLabel(0, y + 14, 190, 6, Titulo).bold().size(12).center();
        b.AddField(5, y + 22, 180, 100, campo).memo(false).family(QStringLiteral("Courier New")).size(9);
    };
    copia(0, QStringLiteral("TEXTO1"));
    b.AddRect(0, 130, 190, 6);
    copia(140, QStringLiteral("TEXTO2"));
    QVector<QVariantList> linhas;
    // The 1 in the maximum makes two empty lists still print one page with its headings.
    const int n = std::max({1, paginas(QRRichText1), paginas(QRRichText2)});
    for (int p = 0; p < n; ++p) linhas << QVariantList{area(QRRichText1, p), area(QRRichText2, p)};
    TListReportSource fonte({QStringLiteral("TEXTO1"), QStringLiteral("TEXTO2")}, linhas);
    return QuickRep1.Render(fonte);
}

void TfrmRelAutorizacaoRetirada::Visualiza(QWidget* parent) { TReportOutput::Preview(Gera(), parent); }
