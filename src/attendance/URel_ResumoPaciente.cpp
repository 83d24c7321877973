/*
 * Lays out a two-level report: each main row prints an area title, and a nested section prints
 * that area's patients. The nested rows come from LinhasArea, a callback that the owner of the
 * layout sets before rendering.
 */
#include "URel_ResumoPaciente.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TfrmRel_ResumoPaciente);

namespace {
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }
}

TfrmRel_ResumoPaciente::TfrmRel_ResumoPaciente(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ResumoPaciente"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Resumo de Atendimentos por Paciente"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(18, 1, 70, 5, QStringLiteral("Nome"));
    ch.AddLabel(89, 1, 14, 5, QStringLiteral("Quant.")).right();
    ch.AddLabel(105, 1, 20, 5, QStringLiteral("Data Nasc."));
    ch.AddLabel(127, 1, 50, 5, QStringLiteral("Bairro"));
    ch.AddLabel(178, 1, 12, 5, QStringLiteral("Idade")).right();
    ch.AddHLine(6.5);
    // Each area: its title band, then its detail band under it.
    DetailBand1->Height = px(30);
    DetailBand1->AddField(0, 2, 190, 5, QStringLiteral("TITULO")).bold().size(9);
    // Runs for a main row while rendering and passes on its AREA. LinhasArea is read through this
    // at that moment, so it may be assigned after construction; if it is unset, an empty pointer
    // is returned.
    qrsubdet = &qrpPrincipal.Data().AddSubDetail([this](const TReportRow& area) {
        return LinhasArea ? LinhasArea(area.str(QStringLiteral("AREA"))) : std::unique_ptr<TReportSource>();
    });
    TReportBand& d = qrsubdet->Detail(px(20));
    d.AddField(0, 0.5, 16, 4.5, QStringLiteral("CODI_PACIENTES")).right();
    d.AddField(18, 0.5, 70, 4.5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(89, 0.5, 14, 4.5, QStringLiteral("QUANT")).right();
    d.AddField(105, 0.5, 20, 4.5, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    d.AddField(127, 0.5, 50, 4.5, QStringLiteral("NOME_BAIRROS"));
    d.AddField(178, 0.5, 12, 4.5, QStringLiteral("IDADE")).right();
    SummaryBand1->Visible = false;
}
