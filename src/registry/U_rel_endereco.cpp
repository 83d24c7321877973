/*
 * Builds the printed list of addresses once, in the constructor, and keeps pointers to its bands
 * and items so that other code can adjust them by member. The detail band prints COD and NOME from
 * the rows the report is given, and the summary counts them. The dataset gets a connection here
 * but no statement. UmRegistroPorPagina is an optional step afterwards, working from the heights
 * set by then.
 */
#include "U_rel_endereco.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(Tfrm_rel_endereco);

Tfrm_rel_endereco::Tfrm_rel_endereco(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_rel_endereco"));
    setVisible(false);
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Read after the orientation and margins are set, since the right-hand positions below derive
    // from it: a content width of 190 puts the date at 150, ending at the edge.
    const qreal largura = r.Page.contentWidth();

    PageHeaderBand1 = &r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    qriBrasao = &PageHeaderBand1->AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    qrlPrefeitura = &PageHeaderBand1->AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    qrlDizer = &PageHeaderBand1->AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    qrlData = &PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).named(QStringLiteral("qrlData")).right();
    qrlPagina = &PageHeaderBand1->AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]"))
                     .named(QStringLiteral("qrlPagina")).right();
    qrlTitulo = &PageHeaderBand1->AddLabel(0, 19, largura, 6, QStringLiteral("Cadastro de Endereço"))
                     .named(QStringLiteral("qrlTitulo")).center().bold().size(11);
    TfrmCustomRel::PreencheCabecalho(qriBrasao, qrlPrefeitura, qrlDizer);

    // The titles share their x and width with the fields of the detail band, 0 to 20 and from 25
    // on; move both together.
    ColumnHeaderBand1 = &r.ColumnHeader(6).named(QStringLiteral("ColumnHeaderBand1")).bold();
    ColumnHeaderBand1->AddLabel(0, 0, 20, 5, QStringLiteral("Código")).right();
    ColumnHeaderBand1->AddLabel(25, 0, largura - 25, 5, QStringLiteral("Descrição"));
    ColumnHeaderBand1->AddHLine(5.5);

    DetailBand1 = &r.Detail(5).named(QStringLiteral("DetailBand1"));
    DetailBand1->AddField(0, 0, 20, 5, QStringLiteral("COD")).right();
    DetailBand1->AddField(25, 0, largura - 25, 5, QStringLiteral("NOME"));

    SummaryBand1 = &r.Summary(7).named(QStringLiteral("SummaryBand1"));
    SummaryBand1->AddHLine(0.5);
    SummaryBand1->AddLabel(0, 1.5, 35, 5, QStringLiteral("Total de Cadastro:")).bold();
    SummaryBand1->AddCount(36, 1.5, 20, 5).bold();

    sds1 = new TClientDataSet(this, QStringLiteral("sds1"));
    // Without the data module the dataset simply has no connection, and the layout is still built.
    if (dmConexao) sds1->SetConnection(&dmConexao->SQLConexao);
}

// The line of a row fills its page, so the next row starts a new page and the
// total still fits under the last one.
void Tfrm_rel_endereco::UmRegistroPorPagina()
{
    // Computed once from the current heights, so a later change of page or bands needs a new call.
    // With a content height of 277 the detail gets 277 - 26 - 6 - 7 = 238.
    DetailBand1->Height = qrpRelatorio.Page.contentHeight() - PageHeaderBand1->Height - ColumnHeaderBand1->Height
        - SummaryBand1->Height;
}
