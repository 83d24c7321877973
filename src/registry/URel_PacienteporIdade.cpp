/*
 * Builds a portrait age report once, in the constructor, and leaves its dataset without a query.
 * The caller sets CommandText and parameters on sdsPrincipal, opens it and puts its own text in
 * qrlTitulo before showing qrpPrincipal. The detail fields are bound by column name, so the
 * caller's query must return exactly those names or aliases.
 */
#include "URel_PacienteporIdade.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"

REGISTRA_CLASSE(TfrmRel_PacienteporIdade);

TfrmRel_PacienteporIdade::TfrmRel_PacienteporIdade(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRel_PacienteporIdade"));
    setVisible(false);
    TReport& r = qrpPrincipal;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    r.Caption = QStringLiteral("Relação de Pacientes por Idade");
    const qreal largura = r.Page.contentWidth();
    TReportBand& ph = r.PageHeader(14).named(QStringLiteral("PageHeaderBand1"));
    qrlTitulo = &ph.AddLabel(0, 0, largura - 45, 6, r.Caption).named(QStringLiteral("qrlTitulo")).bold().size(11);
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("[TIME]")).right();
    ph.AddLabel(largura - 40, 6, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    TReportBand& ch = r.ColumnHeader(6).bold();
    // These x positions and widths are repeated in the detail band below. A column moved in one
    // band has to be moved in the other, or headings and values no longer line up.
    ch.AddLabel(0, 0, 22, 5, QStringLiteral("Data Nascto"));
    ch.AddLabel(23, 0, 12, 5, QStringLiteral("Idade")).right();
    ch.AddLabel(38, 0, 80, 5, QStringLiteral("Nome do Paciente"));
    ch.AddLabel(120, 0, 55, 5, QStringLiteral("Bairro"));
    ch.AddLabel(177, 0, largura - 177, 5, QStringLiteral("Sexo"));
    ch.AddHLine(5.5);
    TReportBand& d = r.Detail(5).named(QStringLiteral("DetailBand1"));
    d.AddField(0, 0, 22, 5, QStringLiteral("NASC_PACIENTES"));
    d.AddField(23, 0, 12, 5, QStringLiteral("IDADE")).right();
    d.AddField(38, 0, 80, 5, QStringLiteral("NOME"));
    d.AddField(120, 0, 55, 5, QStringLiteral("NOME_BAIRROS"));
    d.AddField(177, 0, largura - 177, 5, QStringLiteral("SEXO_PACIENTES"));
    TReportBand& s = r.Summary(7).named(QStringLiteral("SummaryBand1"));
    s.AddHLine(0.5);
    s.AddCount(0, 1.5, 60, 5).suffix(QStringLiteral(" Pacientes emitidos")).bold();
    sdsPrincipal = new TClientDataSet(this, QStringLiteral("sdsPrincipal"));
    // Without dmConexao the layout is still built, only with no connection set here.
    if (dmConexao) sdsPrincipal->SetConnection(&dmConexao->SQLConexao);
}
