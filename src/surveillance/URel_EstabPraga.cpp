/*
 * Lays out a portrait list, one detail line per row that the caller loads into the inherited
 * dataset. The query has to supply COD, RAZAO, DTEMISS, DTVALID, EMPR and NOME_BAIRROS, since the
 * detail fields look them up by these names.
 */
#include "URel_EstabPraga.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_EstabPraga);

TfrmRel_EstabPraga::TfrmRel_EstabPraga(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_EstabPraga"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Portrait;
    qrpPrincipal.Page.setMargins(10);
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    // This heading covers two columns at once: the code at 0 to 12 and the name at 14 to 78.
    ColumnHeaderBand1->AddLabel(0, 0, 78, 5, QStringLiteral("Descrição do Estabelecimeto"));
    ColumnHeaderBand1->AddLabel(80, 0, 20, 5, QStringLiteral("Dt.Emissão"));
    ColumnHeaderBand1->AddLabel(101, 0, 20, 5, QStringLiteral("Dt.Validade"));
    ColumnHeaderBand1->AddLabel(122, 0, 38, 5, QStringLiteral("Empresa"));
    ColumnHeaderBand1->AddLabel(161, 0, 29, 5, QStringLiteral("Localidade"));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 12, 5, QStringLiteral("COD")).right();
    DetailBand1->AddField(14, 0, 64, 5, QStringLiteral("RAZAO"));
    DetailBand1->AddField(80, 0, 20, 5, QStringLiteral("DTEMISS"));
    DetailBand1->AddField(101, 0, 20, 5, QStringLiteral("DTVALID"));
    DetailBand1->AddField(122, 0, 38, 5, QStringLiteral("EMPR"));
    DetailBand1->AddField(161, 0, 29, 5, QStringLiteral("NOME_BAIRROS"));
    // The inherited total moves to the left edge, wide enough for its number and the suffix.
    QRExprTotal->X = 0;
    QRExprTotal->W = 90;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->suffix(QStringLiteral(" Estabelecimentos emitidos"));
}
