/*
 * Builds the page of the flow report in its constructor: heading labels in the column band,
 * matching data fields in the detail band, and the right-hand items placed from the page width.
 */
#include "URelFluxoAtendimento.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRelFluxoAtendimento);

TfrmRelFluxoAtendimento::TfrmRelFluxoAtendimento(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRelFluxoAtendimento"));
    TReport& r = qrpPrincipal;
    r.Page.Orientation = TPageOrientation::Landscape;
    // The orientation is set before this width is read, since every right-aligned position below
    // is worked out from it.
    const qreal largura = r.Page.contentWidth();
    qrsData->X = largura - 40;
    expPagina->X = largura - 40;
    qrlTituloRel->W = largura;

    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 7;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 30, 5, QStringLiteral("Cód. FAA"));
    ch.AddLabel(31, 1, 65, 5, QStringLiteral("Nome do Paciente"));
    ch.AddLabel(97, 1, 60, 5, QStringLiteral("Motivo da Consulta"));
    ch.AddLabel(158, 1, 35, 5, QStringLiteral("Tipo de Atendimento"));
    ch.AddLabel(194, 1, 45, 5, QStringLiteral("Funcionário"));
    ch.AddLabel(240, 1, largura - 240, 5, QStringLiteral("Data e Hora Atendimento"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    // Each field repeats the x and width of its heading, so move both together. The last column
    // takes what remains after 240.
    d.AddField(0, 0.5, 30, 4.5, QStringLiteral("FAACOD"));
    d.AddField(31, 0.5, 65, 4.5, QStringLiteral("NOMEPAC"));
    d.AddField(97, 0.5, 60, 4.5, QStringLiteral("MOTIVOCONSULTA"));
    d.AddField(158, 0.5, 35, 4.5, QStringLiteral("TIPO_ATEND"));
    d.AddField(194, 0.5, 45, 4.5, QStringLiteral("NOMEFUNC"));
    d.AddField(240, 0.5, largura - 240, 4.5, QStringLiteral("DATAHORAFAA")).format(TReportFormat::DateTime());
    QRExprTotal->X = largura - 40;
}
