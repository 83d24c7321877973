/*
 * Builds five layouts of one report family, entirely inside constructors: they place bands, groups
 * and callbacks, and run no query. The callbacks read named columns from the current row while the
 * report is rendered. Row counts come from the report engine, but distinct FAA totals are looked
 * up in FaasServidor, FaasUnidade and TotalFaas, which the constructors leave empty or zero, so
 * they have to be filled between construction and rendering. In the two layouts that mix both
 * kinds of attendance, the text of CONSULTA decides which columns and totals show.
 */
#include "URel_Recepcao.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TfrmRel_RecepcaoComAtend);
REGISTRA_CLASSE(TFrmRelRecepcaoAgrupaServidordosProcedimentos);
REGISTRA_CLASSE(TFrmRelRecepcoesSemProcedimentos);
REGISTRA_CLASSE(TFrmRelAnaliticoRecepcaoTodos);
REGISTRA_CLASSE(TFrmRelatorioComTodosAtendimentos);

// With 14 characters the first seven are dropped: "12345678901234" prints as "8901234". Any other
// length, 13 and 15 included, passes through unchanged.
QString CodigoFAARelatorio(const QString& codigo)
{
    return codigo.size() == 14 ? codigo.mid(7) : codigo;
}

namespace {

// Converts pixels at 96 to the inch into millimetres, so that 96 gives 25.4. The result goes into
// the same arguments as the plain numbers used for the other widths.
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }

// Shortens the code for printing only; the COD column in the row stays whole.
QVariant faa(const TReportRow& r) { return CodigoFAARelatorio(r.str(QStringLiteral("COD"))); }

// Has to equal the CONSULTA text of the rows character for character, prefix included. Any other
// value, even an empty one, is treated as the kind with procedures.
const QString kSemLinhas = QStringLiteral("1 - Sem Procedimentos");

bool semLinhas(const TReportRow& r) { return r.str(QStringLiteral("CONSULTA")) == kSemLinhas; }
// Defined as the exact opposite, so for a given row one of the two holds and never both. That lets
// two fields share one position, each with its own condition.
bool comLinhas(const TReportRow& r) { return !semLinhas(r); }

// All five constructors start here. The header's standard total is switched off because these
// layouts place their own totals in footers and summary.
void cabecalho(TfrmCustomRel& rel, const QString& titulo)
{
    RelCadastro::Cabecalho(rel, titulo);
    rel.QRExprTotal->Visible = false;
}

// The unit breaks by its code (two units of one name are two groups).
TReportGroup& grupoUnidade(TfrmCustomRel& rel, const QString& rotulo, bool nomeAntes)
{
    // The break follows changes of UNID, so the rows must arrive with each unit's rows together; a
    // unit split in two places would get two headers and two partial footers. nomeAntes only
    // changes the order and widths of the printed name and code.
    TReportGroup& g = rel.qrpPrincipal.AddGroup(QStringLiteral("UNID"));
    TReportBand& h = g.Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 32, 5, rotulo);
    if (nomeAntes) {
        h.AddField(33, 1, 110, 5, QStringLiteral("NFAN"));
        h.AddField(145, 1, 20, 5, QStringLiteral("UNID"));
    } else {
        h.AddField(33, 1, 16, 5, QStringLiteral("UNID"));
        h.AddField(51, 1, 120, 5, QStringLiteral("NFAN"));
    }
    return g;
}

// The kind of attendance (with or without procedures), each on a new page.
TReportGroup& grupoTipo(TfrmCustomRel& rel)
{
    // Callers add this group before the unit group, which puts the units inside the kind. The rows
    // must therefore be sorted by CONSULTA first and by unit after it.
    TReportGroup& g = rel.qrpPrincipal.AddGroup(QStringLiteral("CONSULTA"));
    TReportBand& h = g.Header(7);
    h.ForceNewPage = true;
    h.Font.Bold = true;
    h.AddLabel(0, 1, 75, 5, QStringLiteral("Informações relacionada ao Atendimento "));
    h.AddField(76, 1, 100, 5, QStringLiteral("CONSULTA"));
    return g;
}

} // namespace

TfrmRel_RecepcaoComAtend::TfrmRel_RecepcaoComAtend(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_RecepcaoComAtend"));
    cabecalho(*this, QStringLiteral("Relatório de Atendimentos com Procedimentos"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    // Each title has the same x and width as its field in the detail band below, for example 122
    // and 14 for the FAA code. Move or resize both together.
    ch.AddLabel(0, 1, 17, 5, QStringLiteral("Data"));
    ch.AddLabel(18, 1, 35, 5, QStringLiteral("Prof.Consulta"));
    ch.AddLabel(54, 1, 38, 5, QStringLiteral("Paciente"));
    ch.AddLabel(93, 1, 28, 5, QStringLiteral("Motivo"));
    ch.AddLabel(122, 1, 14, 5, QStringLiteral("Cód. Faa"));
    ch.AddLabel(137, 1, 17, 5, QStringLiteral("Procedim."));
    ch.AddLabel(155, 1, 27, 5, QStringLiteral("Prof.Enfermagem"));
    ch.AddLabel(183, 1, 7, 5, QStringLiteral("Usu"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 4.5;
    d.AddField(0, 0.2, 17, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(18, 0.2, 35, 4, QStringLiteral("PROFCONS"));
    d.AddField(54, 0.2, 38, 4, QStringLiteral("NOME_PACIENTES"));
    d.AddField(93, 0.2, 28, 4, QStringLiteral("MOT"));
    d.AddCalc(122, 0.2, 14, 4, faa);
    d.AddField(137, 0.2, 17, 4, QStringLiteral("CODPROCED"));
    d.AddField(155, 0.2, 27, 4, QStringLiteral("PROFENF"));
    d.AddField(183, 0.2, 7, 4, QStringLiteral("USU"));
    grpUnidade = &grupoUnidade(*this, QStringLiteral("Unidade de Saúde:"), true);
    TReportBand& f = grpUnidade->Footer(7);
    f.Font.Bold = true;
    // Counts the rows of the unit, and a row here is a procedure, not an attendance. One FAA with
    // three procedures adds 3 to this count but 1 to the total beside it.
    f.AddCount(0, 1, 70, 5).prefix(QStringLiteral("Quantidade de Procedimentos: "));
    // Captures this and looks the unit up when the footer prints, so the hash may be filled after
    // construction. Its keys must be the same text as UNID in the rows; a unit missing from it
    // prints 0, the default that QHash::value returns.
    f.AddCalc(80, 1, 80, 5, [this](const TReportRow& r) {
        return QVariant(QStringLiteral("Total Atendimentos: %1").arg(FaasUnidade.value(r.str(QStringLiteral("UNID")))));
    });
    SummaryBand1->Height = 7;
    SummaryBand1->Font.Bold = true;
    // Printed as given: nothing here checks that it agrees with the sum of the unit figures.
    SummaryBand1->AddCalc(0, 1, 90, 5, [this](const TReportRow&) {
        return QVariant(QStringLiteral("Total de Atendimentos Geral: %1").arg(TotalFaas));
    });
    SummaryBand1->AddCount(100, 1, 90, 5).prefix(QStringLiteral("Quant. de Procedimentos Geral: "));
}

TFrmRelRecepcaoAgrupaServidordosProcedimentos::TFrmRelRecepcaoAgrupaServidordosProcedimentos(QWidget* parent)
    : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRecepcaoAgrupaServidordosProcedimentos"));
    cabecalho(*this, QStringLiteral("Relatório de Atendimentos Agrupados pelo Servidor"));
    // The column titles are in the professional's header instead, and so are repeated for each
    // group.
    ColumnHeaderBand1->Visible = false;
    grpUnidade = &grupoUnidade(*this, QStringLiteral("Unidade: "), false);
    // Groups nest in the order they are added: unit, professional, patient. The rows have to be
    // sorted by UNID, FUNC and PAC in that same order.
    grpServidor = &qrpPrincipal.AddGroup(QStringLiteral("FUNC"));
    TReportBand& hs = grpServidor->Header(12);
    hs.Font.Bold = true;
    hs.AddLabel(4, 1, 18, 5, QStringLiteral("Servidor:"));
    hs.AddField(22, 1, 120, 5, QStringLiteral("PROFCONS"));
    hs.AddField(144, 1, 20, 5, QStringLiteral("FUNC"));
    hs.AddLabel(8, 6.5, 16, 5, QStringLiteral("Num. Faa"));
    hs.AddLabel(26, 6.5, 18, 5, QStringLiteral("Data"));
    hs.AddLabel(46, 6.5, 80, 5, QStringLiteral("Motivo da Recepção"));
    hs.AddLabel(128, 6.5, 24, 5, QStringLiteral("Procedimento"));
    hs.AddLabel(154, 6.5, 16, 5, QStringLiteral("CBO"));
    grpPaciente = &qrpPrincipal.AddGroup(QStringLiteral("PAC"));
    TReportBand& hp = grpPaciente->Header(5);
    hp.AddLabel(8, 0.5, 32, 4.5, QStringLiteral("Nome do Paciente: "));
    hp.AddField(40, 0.5, 130, 4.5, QStringLiteral("NOME_PACIENTES"));
    TReportBand& d = *DetailBand1;
    d.Height = 4.5;
    d.AddCalc(8, 0.2, 16, 4, faa);
    d.AddField(26, 0.2, 18, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(46, 0.2, 80, 4, QStringLiteral("MOT"));
    d.AddField(128, 0.2, 24, 4, QStringLiteral("CODPROCED"));
    d.AddField(154, 0.2, 16, 4, QStringLiteral("CODCBO"));
    // One professional may serve in several units, so FUNC alone would mix their totals. Unit 3
    // and professional 27 give "3|27"; the bar keeps "1" with "23" apart from "12" with "3".
    // Whoever fills FaasServidor has to build the key in the same way.
    auto chave = [](const TReportRow& r) { return r.str(QStringLiteral("UNID")) + QLatin1Char('|') + r.str(QStringLiteral("FUNC")); };
    TReportBand& fs = grpServidor->Footer(6);
    fs.AddCalc(4, 0.5, 80, 5, [this, chave](const TReportRow& r) {
        return QVariant(QStringLiteral("Atendimentos pelo Servidor: %1").arg(FaasServidor.value(chave(r))));
    });
    fs.AddCount(90, 0.5, 80, 5).prefix(QStringLiteral("Quantidade de Procedimentos: "));
    TReportBand& fu = grpUnidade->Footer(7);
    fu.Font.Bold = true;
    fu.AddCalc(0, 1, 90, 5, [this](const TReportRow& r) {
        return QVariant(QStringLiteral("Total de Atendimentos por Unidade: %1").arg(FaasUnidade.value(r.str(QStringLiteral("UNID")))));
    });
    // The same row count as in the professional's footer, but taken over the whole unit.
    fu.AddCount(95, 1, 90, 5).prefix(QStringLiteral("Quant. de procedimentos por Unidade: "));
    SummaryBand1->Height = 7;
    SummaryBand1->Font.Bold = true;
    SummaryBand1->AddCalc(0, 1, 90, 5, [this](const TReportRow&) {
        return QVariant(QStringLiteral("Total Geral de Atendimentos: %1").arg(TotalFaas));
    });
    SummaryBand1->AddCount(95, 1, 90, 5).prefix(QStringLiteral("Quant. de procedimentos Geral: "));
}

TFrmRelRecepcoesSemProcedimentos::TFrmRelRecepcoesSemProcedimentos(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRecepcoesSemProcedimentos"));
    cabecalho(*this, QStringLiteral("Relatório de Atendimentos sem Procedimentos"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 17, 5, QStringLiteral("Data"));
    ch.AddLabel(18, 1, 38, 5, QStringLiteral("Prof.Consulta"));
    ch.AddLabel(57, 1, 22, 5, QStringLiteral("Código"));
    ch.AddLabel(80, 1, 42, 5, QStringLiteral("Paciente"));
    ch.AddLabel(123, 1, 35, 5, QStringLiteral("Motivo"));
    ch.AddLabel(159, 1, 31, 5, QStringLiteral("Prof.Enferm."));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 4.5;
    d.AddField(0, 0.2, 17, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(18, 0.2, 38, 4, QStringLiteral("PROFCONS"));
    // Prints the code whole, whereas the layouts that list procedures shorten it through faa.
    d.AddField(57, 0.2, 22, 4, QStringLiteral("COD"));
    d.AddField(80, 0.2, 42, 4, QStringLiteral("NOME_PACIENTES"));
    d.AddField(123, 0.2, 35, 4, QStringLiteral("MOT"));
    d.AddField(159, 0.2, 31, 4, QStringLiteral("PROFENF"));
    grpUnidade = &grupoUnidade(*this, QStringLiteral("Unidade de Saúde:"), true);
    // There are no procedure lines to multiply the rows, so a plain row count gives the
    // attendances and no FAA hash is needed. This holds as long as the rows bring each FAA once.
    grpUnidade->Footer(7).AddCount(0, 1, 90, 5).prefix(QStringLiteral("Sub-Total de Atendimentos: ")).bold();
    SummaryBand1->Height = 7;
    SummaryBand1->AddCount(0, 1, 90, 5).prefix(QStringLiteral("Total de Atendimentos: ")).bold();
}

TFrmRelAnaliticoRecepcaoTodos::TFrmRelAnaliticoRecepcaoTodos(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelAnaliticoRecepcaoTodos"));
    cabecalho(*this, QStringLiteral("Relat. Analítico de Atendimentos COM e SEM Procedimentos"));
    ColumnHeaderBand1->Visible = false;
    grpTipo = &grupoTipo(*this);
    // This layout's rows name the unit column COD_UNIDADE, not UNID, so grupoUnidade does not fit
    // here. Inside the kind, a unit having both kinds appears once under each.
    grpUnidade = &qrpPrincipal.AddGroup(QStringLiteral("COD_UNIDADE"));
    TReportBand& hu = grpUnidade->Header(12);
    hu.Font.Bold = true;
    hu.AddLabel(0, 1, 16, 5, QStringLiteral("Unidade: "));
    hu.AddField(16, 1, 16, 5, QStringLiteral("COD_UNIDADE"));
    hu.AddField(34, 1, 140, 5, QStringLiteral("NFAN"));
    hu.AddLabel(4, 6.5, 100, 5, QStringLiteral("Servidor"));
    hu.AddLabel(110, 6.5, 30, 5, QStringLiteral("Quant. de FAA")).right();
    // The title and its column share the condition, so both vanish on the pages of the kind
    // without procedures.
    hu.AddLabel(145, 6.5, 40, 5, QStringLiteral("Quant. de Procedimentos")).right().printIf(comLinhas);
    TReportBand& d = *DetailBand1;
    d.Height = 4.5;
    d.AddField(4, 0.2, 100, 4, QStringLiteral("CODIGO_E_MEDICO"));
    d.AddField(110, 0.2, 30, 4, QStringLiteral("QUANTIDADE_DE_FAA")).right();
    d.AddField(145, 0.2, 40, 4, QStringLiteral("QUANTIDADE_DE_PROCEDIMENTOS")).right().printIf(comLinhas);
    auto somas = [](TReportBand& b, const QString& rotulo) {
        b.Font.Bold = true;
        b.AddLabel(4, 1, 100, 5, rotulo);
        // Each row already carries a professional's totals, so they are summed and not counted:
        // rows of 10 and 5 FAAs give 15, where a row count would give 2.
        b.AddSum(110, 1, 30, 5, QStringLiteral("QUANTIDADE_DE_FAA")).right();
        b.AddSum(145, 1, 40, 5, QStringLiteral("QUANTIDADE_DE_PROCEDIMENTOS")).right().printIf(comLinhas);
    };
    somas(grpUnidade->Footer(7), QStringLiteral("Sub-Total por Unidade: "));
    somas(grpTipo->Footer(7), QStringLiteral("Total: "));
    SummaryBand1->Height = 7;
    SummaryBand1->Font.Bold = true;
    SummaryBand1->AddLabel(4, 1, 100, 5, QStringLiteral("Total Geral: "));
    SummaryBand1->AddSum(110, 1, 30, 5, QStringLiteral("QUANTIDADE_DE_FAA")).right();
    // Carries no condition, unlike the group footers, because the grand total spans both kinds and
    // does not depend on the kind of a single row.
    SummaryBand1->AddSum(145, 1, 40, 5, QStringLiteral("QUANTIDADE_DE_PROCEDIMENTOS")).right();
}

TFrmRelatorioComTodosAtendimentos::TFrmRelatorioComTodosAtendimentos(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelatorioComTodosAtendimentos"));
    cabecalho(*this, QStringLiteral("Relatório de Atendimentos COM e SEM Procedimentos"));
    ColumnHeaderBand1->Visible = false;
    grpTipo = &grupoTipo(*this);
    // Lies inside the kind, so the footer below always closes rows of one kind and can choose its
    // figures by comLinhas or semLinhas.
    grpUnidade = &qrpPrincipal.AddGroup(QStringLiteral("UNID"));
    TReportBand& hu = grpUnidade->Header(12);
    hu.Font.Bold = true;
    hu.AddLabel(0, 1, 16, 5, QStringLiteral("Unidade: "));
    hu.AddField(16, 1, 16, 5, QStringLiteral("UNID"));
    hu.AddField(34, 1, 140, 5, QStringLiteral("NFAN"));
    hu.AddLabel(0, 6.5, 16, 5, QStringLiteral("Código FAA"));
    hu.AddLabel(17, 6.5, 17, 5, QStringLiteral("Data"));
    hu.AddLabel(35, 6.5, 35, 5, QStringLiteral("Consulta"));
    hu.AddLabel(71, 6.5, 60, 5, QStringLiteral("Paciente"));
    hu.AddLabel(132, 6.5, 12, 5, QStringLiteral("CBO")).printIf(comLinhas);
    hu.AddLabel(145, 6.5, 17, 5, QStringLiteral("Procedim.")).printIf(comLinhas);
    hu.AddLabel(163, 6.5, 27, 5, QStringLiteral("Enfermagem"));
    TReportBand& d = *DetailBand1;
    d.Height = 4.5;
    d.AddCalc(0, 0.2, 16, 4, faa);
    d.AddField(17, 0.2, 17, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(35, 0.2, 35, 4, QStringLiteral("PROFCONS"));
    // The patient takes the room of the procedure columns in the kind without them.
    d.AddField(71, 0.2, px(253), 4, QStringLiteral("NOME_PACIENTES")).printIf(comLinhas);
    // Begins at the same x as the field above, about 107 mm wide against 67. The opposite
    // conditions let just one of them print for a row.
    d.AddField(71, 0.2, px(406), 4, QStringLiteral("NOME_PACIENTES")).printIf(semLinhas);
    d.AddField(132, 0.2, 12, 4, QStringLiteral("CODCBO")).printIf(comLinhas);
    d.AddField(145, 0.2, 17, 4, QStringLiteral("CODPROCED")).printIf(comLinhas);
    d.AddField(163, 0.2, 27, 4, QStringLiteral("PROFENF"));
    TReportBand& fu = grpUnidade->Footer(11);
    fu.Font.Bold = true;
    // Two totals share this spot. Without procedures a row is an attendance, so counting works;
    // with them the distinct figure comes from FaasUnidade. Four rows from two FAAs print 2 here
    // and 4 on the line below.
    fu.AddCount(0, 1, 90, 5).prefix(QStringLiteral("Total de Atendimentos por Unidade: ")).printIf(semLinhas);
    fu.AddCalc(0, 1, 90, 5, [this](const TReportRow& r) {
         return QVariant(QStringLiteral("Total de Atendimentos por Unidade: %1").arg(FaasUnidade.value(r.str(QStringLiteral("UNID")))));
     }).printIf(comLinhas);
    fu.AddCount(0, 6, 90, 5).prefix(QStringLiteral("Quant. de procedimentos por Unidade: ")).printIf(comLinhas);
    TReportBand& ft = grpTipo->Footer(11);
    ft.Font.Bold = true;
    ft.AddCount(0, 1, 90, 5).prefix(QStringLiteral("Total Geral de Atendimentos: ")).printIf(semLinhas);
    // TotalFaas shows only under the kind with procedures, so it must count that kind alone; the
    // other kind's total is the row count above.
    ft.AddCalc(0, 1, 90, 5, [this](const TReportRow&) {
         return QVariant(QStringLiteral("Total Geral de Atendimentos: %1").arg(TotalFaas));
     }).printIf(comLinhas);
    ft.AddCount(0, 6, 90, 5).prefix(QStringLiteral("Quant. Geral de procedimentos: ")).printIf(comLinhas);
    // The totals close with each kind, in the footer of grpTipo, and no figure joining both kinds
    // is printed.
    SummaryBand1->Visible = false;
}
