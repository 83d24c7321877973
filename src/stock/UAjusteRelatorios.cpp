/*
 * Turns a TListaRelatorio into a report definition and previews it at once. The bands are set up
 * first: page header, column titles, an optional group on the first column, the detail line and an
 * optional signature block. Fields and data meet through generated names, C0, C1 and so on, given
 * to the bands and to the row source in the same column order.
 */
#include "UAjusteRelatorios.h"

#include "ReportEngine.h"
#include "ReportPreview.h"
#include "UAjusteComum.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QImage>

void TAjusteRelatorios::Visualiza(const TListaRelatorio& lista)
{
    TReport r;
    r.Page.Orientation = lista.Paisagem ? TPageOrientation::Landscape : TPageOrientation::Portrait;
    r.Page.setMargins(10);
    const qreal largura = r.Page.contentWidth();
    // The title ends at 25 mm and the extra lines start at 26, 5 mm each: two lines give a 36 mm
    // band, with the lines at 26 and 31.
    const qreal alturaCabecalho = 26 + 5 * lista.Cabecalho.size();
    TReportBand& ph = r.PageHeader(alturaCabecalho);
    TReportItem* brasao = &ph.AddPicture(0, 0, 18, 18, QImage());
    TReportItem* nome = &ph.AddLabel(20, 0, largura - 65, 6, QString()).bold().size(12);
    TReportItem* dizer = &ph.AddLabel(20, 7, largura - 65, 5, QString());
    TfrmCustomRel::PreencheCabecalho(brasao, nome, dizer);
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data : [DATE]")).right();
    ph.AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página : [PAGE]")).right();
    ph.AddLabel(0, 19, largura, 6, lista.Titulo).center().bold().size(11);
    for (int i = 0; i < lista.Cabecalho.size(); ++i) ph.AddLabel(0, 26 + 5 * i, largura, 5, lista.Cabecalho.at(i));

    QStringList nomes;
    for (int i = 0; i < lista.Colunas.size(); ++i) nomes << QStringLiteral("C%1").arg(i);
    TReportBand& ch = r.ColumnHeader(6).bold();
    TReportBand* detalhe = nullptr;
    int primeira = 0;
    // Grouping takes the first column out of the detail line and prints it in the group header, so
    // a grouped list needs at least one column.
    if (!lista.Grupo.isEmpty()) {
        TReportGroup& g = r.AddGroup(nomes.first());
        g.Header(6).AddField(0, 0, largura, 5, nomes.first()).prefix(lista.Grupo).bold();
        if (!lista.RodapeGrupo.isEmpty()) g.Footer(6).AddCount(0, 0, 60, 5).prefix(lista.RodapeGrupo);
        primeira = 1;
    }
    detalhe = &r.Detail(5);
    if (lista.Zebrado) detalhe->Zebra = TZebra::OddLines;
    qreal x = 0;
    for (int i = primeira; i < lista.Colunas.size(); ++i) {
        const TColunaRelatorio& c = lista.Colunas.at(i);
        TReportItem& t = ch.AddLabel(x, 0, c.Largura, 5, c.Titulo);
        TReportItem& f = detalhe->AddField(x, 0, c.Largura, 5, nomes.at(i));
        if (c.Direita) {
            t.right();
            f.right();
        }
        // One millimetre separates the columns: widths 20 and 30 start at 0 and 21.
        x += c.Largura + 1;
    }
    ch.AddHLine(5.5);
    if (lista.Assinatura) {
        TReportBand& s = r.Summary(40);
        s.AddLabel(0, 10, largura, 5, TAjusteComum::LocalEData()).center();
        s.AddLine(largura / 2 - 40, 28, largura / 2 + 40, 28);
        s.AddLabel(0, 29, largura, 5, TAjusteComum::LoginUsuario()).center();
    }
    TListReportSource linhas(nomes, lista.Linhas);
    TReportOutput::Preview(r.Render(linhas), QApplication::activeWindow());
}
