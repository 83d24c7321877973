/*
 * Lists medicines supplied by court order, chosen by period, patient, medicine and delivery state.
 * The window only collects settings: SQLJudicial turns them into one statement, and Imprime hands
 * it with a fresh layout object to Emite. The layout picks its values by column name, so the
 * select's column names and the detail band's field names have to change together.
 */
#include "USel_MedicJudicial.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesquisaPacientes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmSel_MedicJudicial);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

TfrmRel_MedicJudicial::TfrmRel_MedicJudicial()
{
    TReport& r = QuickRep1;
    r.Caption = S("Medicamentos Judiciais");
    TReportBand& ch = r.ColumnHeader(7);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 22, 5, S("Data"));
    ch.AddLabel(24, 0.5, 16, 5, S("Código")).right();
    ch.AddLabel(44, 0.5, 24, 5, S("Nota Fiscal"));
    ch.AddLabel(70, 0.5, 65, 5, S("Nome do Paciente"));
    // Takes the width left to the right of 137, as the detail field below does, so title and value
    // stay aligned.
    ch.AddLabel(137, 0.5, Largura - 137, 5, S("Medicamento"));
    ch.AddHLine(6);
    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, 22, 4, S("DATA_ENTR")).format(TReportFormat::Date());
    d.AddField(24, 0, 16, 4, S("COD")).right();
    d.AddField(44, 0, 24, 4, S("NOTAFISC"));
    d.AddField(70, 0, 65, 4, S("NOMEPAC"));
    d.AddField(137, 0, Largura - 137, 4, S("NOMEMEDIC"));
}

TfrmSel_MedicJudicial::TfrmSel_MedicJudicial(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmSel_MedicJudicial"));
    setWindowTitle(S("Medicicamento Judicial"));
    CriaPeriodo(S("Data Inicial:"), S("Data Final:"));
    mk_data_inicial->setObjectName(S("edtDtInic"));
    mk_data_final->setObjectName(S("edtDtTerm"));
    Paciente = CriaFiltro("chkPaciente", "edtPaciente", "spbtnPaciente", S("Paciente:"), [this] {
        // The search opens only while the filter is ticked; an empty code afterwards leaves the
        // list as it was.
        if (!Paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(Paciente.edt, codigo);
    });
    Medicam = CriaFiltro("chkMedicam", "edtMedicam", "spbtnMedicam", S("Medicam:"), [this] {
        PesquisaLista(Medicam, S("Select Cod, Nome from Medic_Extra  order by Nome"), S("Medicamentos"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Medicamento"), S("E"), 280}});
    });
    for (const TFiltroLista* f : {&Paciente, &Medicam}) {
        // The lambda keeps its own copy of the edit's pointer, because f does not outlive the loop
        // and the signal arrives much later.
        QLineEdit* e = f->edt;
        connect(e, &QLineEdit::editingFinished, this, [e] { TFuncaoGeral::AjustaVirgulas(e); });
    }
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar  "), {S("Data"), S("Paciente"), S("Medicam.")}, 0);
    rgEntrega = CriaRadio("rgEntrega", S("  Ordenar  "), {S("Todos"), S("Entregue"), S("Retido")}, 0);
}

QString TfrmSel_MedicJudicial::SQLJudicial() const
{
    const int entrega = Indice(rgEntrega);
    // The inner joins drop a supply whose patient or medicine record does not exist.
    QString sql = S("Select fj.cod, fj.pac_cod, fj.medic_cod, fj.data_entr, fj.notafisc,  pa.nome_pacientes as NomePac, "
                    "me.nome as NomeMedic from farm_judicial fj "
                    "inner join pacientes pa on pa.codi_pacientes = fj.pac_cod "
                    "inner join medic_extra me on me.cod = fj.medic_cod Where ");
    sql += entrega == 2 ? S("fj.data_entr is null ") : PeriodoSQL(S("fj.data_entr"));
    // Both fragments follow a finished condition, so each has to bring its own "and" or be empty.
    sql += FiltroMarcado(Paciente, S("fj.pac_cod")) + FiltroMarcado(Medicam, S("fj.medic_cod"));
    if (entrega == 1) sql += S(" and fj.data_entr is not null ");
    // The supply code breaks ties, so rows of one date or name keep a fixed order. For retained
    // supplies every date is null and the code alone decides. The index is clamped below: anything
    // under 0 sorts by date, anything over 2 by medicine.
    static const char* const ordens[] = {" order by fj.data_entr, fj.cod", " order by NomePac, fj.cod",
                                         " order by NomeMedic, fj.cod"};
    return sql + QLatin1String(ordens[qBound(0, Indice(rgOrdem), 2)]);
}

void TfrmSel_MedicJudicial::Imprime()
{
    ExecutaComTrataErro([&] {
        TfrmRel_MedicJudicial rel;
        rel.qrlTitulo->Text = S("Medicamentos Judiciais - ") + TextoData(mk_data_inicial) + S(" a ") + TextoData(mk_data_final);
        Emite(rel, SQLJudicial(), QString());
    });
}
