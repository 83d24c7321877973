/*
 * Lays out a code and name list on the bands inherited from TfrmCustomRel, closing with the total.
 */
#include "URel_Generico.h"

TfrmRel_Generico::TfrmRel_Generico(QWidget* owner) : TfrmCustomRel(owner)
{
    setObjectName(QStringLiteral("frmRel_Generico"));
    const qreal largura = qrpPrincipal.Page.contentWidth();

    ColumnHeaderBand1->Font.Bold = true;
    qrlCodigo = &ColumnHeaderBand1->AddLabel(0, 1, 20, 5, QStringLiteral("Código")).named(QStringLiteral("qrlCodigo")).center();
    qrlNome = &ColumnHeaderBand1->AddLabel(24, 1, largura - 24, 5, QStringLiteral("Nome")).named(QStringLiteral("qrlNome"));
    ColumnHeaderBand1->AddHLine(6.5);

    // Each field repeats the position and width of its heading, so move both together. The rows
    // must supply COD and NOME.
    qrdbCodigo = &DetailBand1->AddField(0, 1, 20, 5, QStringLiteral("COD")).named(QStringLiteral("qrdbCodigo")).center();
    qrdbNome = &DetailBand1->AddField(24, 1, largura - 24, 5, QStringLiteral("NOME")).named(QStringLiteral("qrdbNome"));

    SummaryBand1->AddHLine(0.3);
    // Keeps the total against the right edge: a content width of 190 gives X 110.
    QRExprTotal->X = largura - 80;
    QRExprTotal->W = 80;
    QRExprTotal->Y = 0.8;
    QRExprTotal->suffix(QStringLiteral(" registro(s) listado(s)"));
}
