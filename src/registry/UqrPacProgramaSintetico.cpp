/*
 * Builds three report layouts on the bands inherited from TfrmCustomRel. Each constructor first
 * calls cabecalho for the common page heading, then adds its groups from the outermost inwards and
 * ties fields to query columns by name. The groups break on codes, so rows with equal codes have
 * to arrive next to each other, sorted by unit first. No query is run here. The synthetic layout
 * also prints totals held in its own members, which have to be filled before printing because its
 * lambdas read them only when called.
 */
#include "UqrPacProgramaSintetico.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TfrmPacProgramaSintetico);
REGISTRA_CLASSE(TfrmPacProgramaAnalitico);
REGISTRA_CLASSE(TqrPacProgramaResumo);

namespace {

// A missing or invalid birth date gives an empty string, so the age prints blank instead of as a
// wrong number.
QVariant idade(const TReportRow& r, const QString& campo)
{
    const QDate nasc = r.date(campo);
    // Both arms are wrapped in QVariant to give the conditional a single type.
    return nasc.isValid() ? QVariant(TFuncaoGeral::Idade(nasc)) : QVariant(QString());
}

// The changes to rel come after RelCadastro::Cabecalho so that they have the last word. The column
// header band is hidden because column titles, where a layout has them, are labels in its group
// headers.
void cabecalho(TfrmCustomRel& rel, const QString& titulo)
{
    RelCadastro::Cabecalho(rel, titulo, QStringLiteral("Página.: "));
    rel.qrsData->Text = QStringLiteral("Data.: [DATE]");
    rel.ColumnHeaderBand1->Visible = false;
    rel.QRExprTotal->Visible = false;
}

} // namespace

// porPrograma swaps the roles of the two entities: the one that is not the group fills the detail
// lines. Both modes read the same columns but need a different sort after the unit, by program or
// by patient.
TfrmPacProgramaSintetico::TfrmPacProgramaSintetico(bool porPrograma, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmPacProgramaSintetico"));
    cabecalho(*this, QStringLiteral("Relatório de Paciente por Programa"));
    // Units, programs and patients break by their codes: two of one name
    // are two groups.
    grpUnidade = &qrpPrincipal.AddGroup(QStringLiteral("UNIDCOD"));
    TReportBand& hu = grpUnidade->Header(7);
    hu.Font.Bold = true;
    hu.AddLabel(0, 1, 20, 5, QStringLiteral("Unidade.: "));
    hu.AddField(20, 1, 14, 5, QStringLiteral("UNIDCOD")).right();
    hu.AddField(36, 1, 150, 5, QStringLiteral("NOMEUNID"));
    // The key is the code as text, so TotaisUnidade must be filled with exactly the same text: "7"
    // and "07" would be two units.
    auto chaveUnidade = [](const TReportRow& r) { return r.str(QStringLiteral("UNIDCOD")); };
    TReportBand& fu = grpUnidade->Footer(7);
    fu.Font.Bold = true;
    // The totals are looked up, not counted from rows, since a patient in two programs takes two
    // rows but is one patient. A pair of 12 and 3 prints "Total Pacientes 12.   Total Programas
    // 3."; a unit absent from the hash prints zeros, as value() returns a default pair.
    fu.AddCalc(0, 1, 190, 5, [this, chaveUnidade](const TReportRow& r) {
        const auto t = TotaisUnidade.value(chaveUnidade(r));
        return QVariant(QStringLiteral("Total Pacientes %1.   Total Programas %2.").arg(t.first).arg(t.second));
    });
    // Grouped by patient, someone enrolled in three programs gets one header and three detail
    // lines.
    grpPrincipal = &qrpPrincipal.AddGroup(porPrograma ? QStringLiteral("CODI_PROGRAMA") : QStringLiteral("CODI_PACIENTES"));
    TReportBand& h = grpPrincipal->Header(12);
    h.Font.Bold = true;
    h.AddLabel(4, 1, 20, 5, porPrograma ? QStringLiteral("Programa") : QStringLiteral("Paciente"));
    h.AddField(24, 1, 16, 5, porPrograma ? QStringLiteral("CODI_PROGRAMA") : QStringLiteral("CODI_PACIENTES")).right();
    h.AddField(42, 1, 120, 5, porPrograma ? QStringLiteral("NOMEPROG") : QStringLiteral("NOMEPAC"));
    // Age belongs to the patient, so it fits in the header only here; grouped by program it varies
    // by row and moves to the detail line.
    if (!porPrograma) {
        h.AddLabel(164, 1, 12, 5, QStringLiteral("Idade"));
        h.AddCalc(176, 1, 14, 5, [](const TReportRow& r) { return idade(r, QStringLiteral("NASC_PACIENTES")); });
    }
    // Titles the detail lines, so it names the opposite of the group. Starting at 7 with a height
    // of 5, it uses up the band's 12.
    h.AddLabel(24, 7, 100, 5, porPrograma ? QStringLiteral("Nome do Paciente") : QStringLiteral("Descrição do Programa"))
        .underline();
    DetailBand1->Height = 5;
    if (porPrograma) {
        DetailBand1->AddField(24, 0.5, 16, 4.5, QStringLiteral("CODI_PACIENTES")).right();
        DetailBand1->AddCalc(42, 0.5, 148, 4.5, [](const TReportRow& r) {
            return QVariant(r.str(QStringLiteral("NOMEPAC")) + QStringLiteral("    Idade ")
                            + idade(r, QStringLiteral("NASC_PACIENTES")).toString());
        });
    } else {
        DetailBand1->AddField(24, 0.5, 16, 4.5, QStringLiteral("CODI_PROGRAMA")).right();
        DetailBand1->AddField(42, 0.5, 148, 4.5, QStringLiteral("NOMEPROG"));
    }
    SummaryBand1->Height = 7;
    // These are sums over units: 12 and 5 patients give 17, and a patient present in both units
    // counts twice.
    SummaryBand1->AddCalc(0, 1, 190, 5, [this](const TReportRow&) {
        return QVariant(QStringLiteral("Total Geral Pacientes %1.   Total Geral Programas %2.")
                            .arg(TotalPacientes).arg(TotalProgramas));
    }).bold();
}

// Its column names differ from the synthetic layout's (UNIDADE, not UNIDCOD), so the two cannot
// share a query without aliases.
TfrmPacProgramaAnalitico::TfrmPacProgramaAnalitico(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmPacProgramaAnalitico"));
    cabecalho(*this, QStringLiteral("Relatório de Medicamentos do Paciente por Programa"));
    grpUnidade = &qrpPrincipal.AddGroup(QStringLiteral("UNIDADE"));
    TReportBand& hu = grpUnidade->Header(13);
    hu.Font.Bold = true;
    hu.AddLabel(0, 1, 20, 5, QStringLiteral("Unidade.: "));
    hu.AddField(20, 1, 14, 5, QStringLiteral("UNIDADE")).right();
    hu.AddField(36, 1, 150, 5, QStringLiteral("NOMEUNID"));
    // These titles stand over the detail fields at 30, 140 and 164; move both together.
    hu.AddLabel(30, 7, 100, 5, QStringLiteral("Descrição do Medicamento"));
    hu.AddLabel(140, 7, 20, 5, QStringLiteral("Quant.")).right();
    hu.AddLabel(164, 7, 20, 5, QStringLiteral("Dias")).right();
    grpPrograma = &qrpPrincipal.AddGroup(QStringLiteral("PROGRAMA"));
    TReportBand& hp = grpPrograma->Header(6);
    hp.Font.Bold = true;
    hp.AddLabel(4, 0.5, 20, 5, QStringLiteral("Programa.:"));
    hp.AddField(24, 0.5, 14, 5, QStringLiteral("PROGRAMA")).right();
    hp.AddField(40, 0.5, 140, 5, QStringLiteral("NOMEPROG"));
    grpPaciente = &qrpPrincipal.AddGroup(QStringLiteral("PACIENTE"));
    TReportBand& hc = grpPaciente->Header(6);
    hc.AddLabel(8, 0.5, 20, 5, QStringLiteral("Paciente.:"));
    hc.AddField(28, 0.5, 14, 5, QStringLiteral("PACIENTE")).right();
    hc.AddField(44, 0.5, 110, 5, QStringLiteral("NOMEPAC"));
    hc.AddLabel(156, 0.5, 12, 5, QStringLiteral("Idade"));
    hc.AddCalc(168, 0.5, 14, 5, [](const TReportRow& r) { return idade(r, QStringLiteral("NASC_PACIENTES")); });
    DetailBand1->Height = 5;
    DetailBand1->AddField(12, 0.5, 16, 4.5, QStringLiteral("MEDICAM")).right();
    DetailBand1->AddField(30, 0.5, 108, 4.5, QStringLiteral("NOMEMEDIC"));
    DetailBand1->AddField(140, 0.5, 20, 4.5, QStringLiteral("QUANT")).right();
    DetailBand1->AddField(164, 0.5, 20, 4.5, QStringLiteral("VEZESDIA")).right();
    // The footers are built last because their patient counts dereference grpPaciente, which must
    // exist by then.
    TReportBand& fp = grpPrograma->Footer(6);
    fp.AddGroupCount(4, 0.5, 20, 5, *grpPaciente).right();
    fp.AddLabel(25, 0.5, 25, 5, QStringLiteral(" pacientes com "));
    // Counts rows, not distinct medicines: two patients with 2 and 3 rows read as 2 patients with
    // 5 medicines.
    fp.AddCount(50, 0.5, 14, 5).right();
    fp.AddLabel(65, 0.5, 80, 5, QStringLiteral(" medicamentos neste programa"));
    TReportBand& fu = grpUnidade->Footer(7);
    fu.Font.Bold = true;
    fu.AddGroupCount(4, 0.5, 20, 5, *grpPaciente).right();
    fu.AddLabel(25, 0.5, 25, 5, QStringLiteral(" pacientes com "));
    fu.AddCount(50, 0.5, 14, 5).right();
    fu.AddLabel(65, 0.5, 80, 5, QStringLiteral(" medicamentos nesta unidade"));
    SummaryBand1->Visible = false;
}

// Has no groups and adds nothing up: SOMA must arrive already summed, one row per medicine.
TqrPacProgramaResumo::TqrPacProgramaResumo(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrPacProgramaResumo"));
    cabecalho(*this, QStringLiteral("Resumo de Medicamentos"));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0.5, 16, 4.5, QStringLiteral("MEDICAM")).right();
    DetailBand1->AddField(20, 0.5, 140, 4.5, QStringLiteral("NOMEMEDIC"));
    DetailBand1->AddField(164, 0.5, 26, 4.5, QStringLiteral("SOMA")).right();
    SummaryBand1->Visible = false;
}
