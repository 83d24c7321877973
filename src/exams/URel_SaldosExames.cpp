/*
 * Lays out the balance report on the bands inherited from TfrmCustomRel;
 * TfrmSaldos::btnImprimirClick then sets the title and unit texts and renders it over its balance
 * rows.
 */
#include "URel_SaldosExames.h"

TfrmRel_SaldosExames::TfrmRel_SaldosExames(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_SaldosExames"));
    qrlTituloRel->Text = QStringLiteral("Relatório de Saldos de Exames");
    // The label starts at the band's current bottom, and only afterwards does the band grow by 6,
    // so its height of 5 lands in the new strip. Growing first would push it outside the band.
    qrlUnidade = &PageHeaderBand1->AddLabel(0, PageHeaderBand1->Height, 190, 5, QStringLiteral("Nome da UPS")).named(QStringLiteral("qrlUnidade"));
    PageHeaderBand1->Height += 6;
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 7;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 70, 5, QString::fromUtf8("Descrição do Local"));
    ch.AddLabel(72, 1, 38, 5, QStringLiteral("Reservado (Total)"));
    ch.AddLabel(112, 1, 38, 5, QStringLiteral("Usado (Valor, Qtdd)"));
    ch.AddLabel(152, 1, 38, 5, QStringLiteral("Saldo (Valor, Qtdd)"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 70, 4.5, QStringLiteral("NOME"));
    const qreal x[] = {72, 112, 152};
    const char* valores[] = {"VAL_TOTAL", "VAL_USADO", "VAL_SALDO"};
    const char* quantidades[] = {"QTD_TOTAL", "QTD_USADO", "QTD_SALDO"};
    for (int i = 0; i < 3; ++i) {
        // Money and count share one title: for x = 72 they span 72 to 96 and 98 to 110.
        d.AddField(x[i], 0.5, 24, 4.5, QLatin1String(valores[i])).format(TReportFormat::Mask(QStringLiteral("#,##0.00"))).right();
        d.AddField(x[i] + 26, 0.5, 12, 4.5, QLatin1String(quantidades[i])).right();
    }
    QRExprTotal->Visible = false;
}
