/*
 * Builds the withdrawal authorisation report from the choices in one window. Imprime picks the
 * layout from ck_listagem and rgQuebra, builds the query that goes with it and passes both to
 * Emite. A layout finds its values by upper-case field name, so a column renamed in a query has to
 * be renamed in the layout too. The grouped report takes its SELECT, printed field, break key and
 * label from one row of kQuebras, which keeps query and layout in step.
 */
#include "U_rel_autorizacao_retirada.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesquisaPacientes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_autorizacao_retirada);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// The group's name is printed; the group changes, sums and sorts with its
// code after the name, so that two of one name stay apart.
struct TQuebraAutorizacao {
    // Ends in an open AND, so a condition must follow it; SQLMedicamentoGrupo appends the period
    // there.
    const char* select;
    const char* campo;     // the group's printed field
    const char* codigo;    // its code, as grouped and ordered
    const char* chave;     // the code's field
    const char* rotulo;
};
// Rows follow the rgQuebra buttons 1 to 3, so button id 2 (Médico) is row 1. The prescriber's code
// is renamed to cod_medico because m.cod already comes back as COD, and the group has to break on
// the person and not on the medicine.
const TQuebraAutorizacao kQuebras[] = {
    {"SELECT p.nome_pacientes, p.codi_pacientes, m.cod, m.nomeabr, SUM(aa.qt) as soma, m.umed "
     " FROM autorr a, autorr2 aa, medic m, pacientes p WHERE a.cod = aa.codaut "
     " AND aa.codmed = m.cod AND a.codpa = p.codi_pacientes AND ",
     "nome_pacientes", "p.codi_pacientes", "CODI_PACIENTES", "Paciente:"},
    {"SELECT f.nome, f.cod as cod_medico, m.cod, m.nomeabr, SUM(aa.qt) as soma, m.umed "
     " FROM autorr a, autorr2 aa, medic m, funcionarios f WHERE a.cod = aa.codaut"
     " AND aa.codmed = m.cod AND a.codmed = f.cod AND ",
     "nome", "f.cod", "COD_MEDICO", "Medico:"},
    {"SELECT p.nome_programa, p.codi_programa, m.cod, m.nomeabr, SUM(aa.qt) as soma, m.umed "
     " FROM autorr a, autorr2 aa, medic m, programas p WHERE a.cod = aa.codaut"
     " AND aa.codmed = m.cod AND a.codpro = p.codi_programa AND ",
     "nome_programa", "p.codi_programa", "CODI_PROGRAMA", "Programa:"},
};
// Table alias of each row's campo, in the same order as kQuebras. campo stays unqualified because
// it also names the report field, but in SQL a bare "nome" would be ambiguous: medic has a column
// of that name as well as funcionarios.
const char* const kPrefixoGrupo[] = {"p.", "f.", "p."};
} // namespace

// ---------------------------------------------------------------- layouts

Tfrm_rel_autorizacao_retirada::Tfrm_rel_autorizacao_retirada(TModelo modelo, bool avancaPagina, const QString& rotuloGrupo,
                                                             const QString& campoGrupo, const QString& chaveGrupo)
{
    TReport& r = QuickRep1;
    // The caption is also the source of the printed title: Imprime passes it to TituloPeriodo
    // after construction.
    r.Caption = modelo == Listagem   ? S("Listagem Autorização de Retirada")
                : modelo == Grupo    ? S("Autorizações de Retirada Medicamento por Grupo")
                                     : S("Autorizações de Retirada Medicamento");
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    if (modelo == Listagem) {
        ch.AddLabel(0, 0.5, 16, 5, S("Código"));
        ch.AddLabel(18, 0.5, 22, 5, S("Data"));
        ch.AddLabel(42, 0.5, 100, 5, S("Nome do Paciente"));
        ch.AddLabel(144, 0.5, Largura - 144, 5, S("Tipo de Receita"));
        d.AddField(0, 0, 16, 5, S("COD")).right();
        d.AddField(18, 0, 22, 5, S("DATA")).format(TReportFormat::Date());
        d.AddField(42, 0, 100, 5, S("NOME_PACIENTES"));
        d.AddField(144, 0, Largura - 144, 5, S("TPR"));
    } else {
        ch.AddLabel(0, 0.5, 16, 5, S("Código"));
        ch.AddLabel(18, 0.5, 100, 5, S("Nome Medicamento"));
        ch.AddLabel(120, 0.5, 45, 5, S("Unidade de Medida"));
        ch.AddLabel(167, 0.5, Largura - 167, 5, S("Quantidade")).right();
        d.AddField(0, 0, 16, 5, S("COD")).right();
        d.AddField(18, 0, 100, 5, S("NOMEABR"));
        // UMED is turned into the unit's name row by row. The function captures this, so the
        // layout object has to stay alive until Emite has used it; Imprime keeps it in a local
        // variable across that call.
        d.AddCalc(120, 0, 45, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(S("UMED"))); })
            .named(S("unidade"));
        d.AddField(167, 0, Largura - 167, 5, S("SOMA")).right();
    }
    ch.AddHLine(5.8);
    if (modelo == Grupo) {
        TReportGroup& g = r.AddGroup(chaveGrupo);
        g.Name = S("qrgrpQuebra");
        TReportBand& gh = g.Header(6);
        // When grouped, the page advance belongs to the group header, so a new group starts a page
        // and its medicines stay together. The two ungrouped layouts set it on the detail band
        // instead, which applies it line by line.
        gh.ForceNewPage = avancaPagina;
        gh.AddLabel(0, 0.5, 20, 5, rotuloGrupo).bold().named(S("qrlblQuebra"));
        gh.AddField(21, 0.5, Largura - 21, 5, campoGrupo).bold().named(S("qrdbQuebra"));
        TReportBand& gf = g.Footer(7);
        gf.AddHLine(0.5);
        // The grouped layout has its count here, in the group footer, and no summary band.
        gf.AddCount(0, 1, 80, 5).prefix(S("Total de Medicamentos: ")).bold();
    } else {
        d.ForceNewPage = avancaPagina;
        TReportBand& fim = r.Summary(7);
        fim.AddHLine(0.5);
        fim.AddCount(0, 1, 90, 5)
            .prefix(modelo == Listagem ? S("Total de Autorizações de Retirada: ") : S("Total de Medicamentos: "))
            .bold();
    }
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_autorizacao_retirada::Tfrm_relatorio_autorizacao_retirada(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_autorizacao_retirada"));
    setWindowTitle(S("Relatório de Autorização de Retirada"));
    CriaPeriodo();
    // The callback reads the member medicamento when the button is pressed, not when it is
    // created, so it sees the finished filter even though CriaFiltro has not returned yet at this
    // point.
    medicamento = CriaFiltro("chkMedic", "edt_medicamento", "spbtnPesqMedic", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    paciente = CriaFiltro("chkPaciente", "edt_paciente", "spbtnPesqPac", S("Paciente:"), [this] {
        // The search opens only for a ticked filter, and a search that returns no code leaves the
        // edit as it was.
        if (!paciente.ck->isChecked()) return;
        TfrmPesquisaPacientes pesquisa(this);
        QString codigo;
        pesquisa.Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    // Distinct is needed because the joins give a professional one row per matching funcesp entry;
    // someone with two medical occupations would otherwise be listed twice. Inactive staff and
    // occupations not marked medico are left out.
    profissional = CriaFiltro("chkProfiss", "edt_Profiss", "spbtnPesqProfiss", S("Profissional:"), [this] {
        PesquisaLista(profissional,
                      S("Select distinct f.cod, f.nome from funcionarios f inner join funcesp e on e.codfunc = f.cod ")
                          + S(" inner join cbo c     on e.cbo = c.codigo  where f.ativo = 'S' and c.medico = 1 order by f.nome"),
                      S("Servidor"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Profissional"), S("E"), 300}});
    });
    programa = CriaFiltro("chkPrograma", "edt_programa", "spbtnPesqPrograma", S("Programa:"), [this] {
        PesquisaLista(programa,
                      S("Select Codi_Programa as Cod, nome_programa as Nome from programas Order by Nome_Programa"),
                      S("Programas"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Programa"), S("E"), 270}});
    });
    // These pointers are second names for the widgets inside the four filters, not further
    // controls; a change through either name shows in the other.
    chkMedic = medicamento.ck;
    edt_medicamento = medicamento.edt;
    chkPaciente = paciente.ck;
    edt_paciente = paciente.edt;
    chkProfiss = profissional.ck;
    edt_Profiss = profissional.edt;
    chkPrograma = programa.ck;
    edt_programa = programa.edt;
    ck_listagem = CriaOpcao("ck_listagem", QString(), S("Modelo Listagem"));
    ck_avancar = CriaOpcao("ck_avancar", QString(), S("Av. Página"));
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar por "), {S("Código"), S("Nome")}, 1);
    // The button position is the id used later: 0 is no break, and 1 to 3 select a row of
    // kQuebras. Reordering the captions means reordering that table and kPrefixoGrupo.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "), {S("Sem Quebra"), S("Paciente"), S("Médico"), S("Programa")}, 0);
    gbQuebra = qobject_cast<QGroupBox*>(rgQuebra->parent());
    bt_ok = btnImprimir;
    bt_ok->setObjectName(S("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(S("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    // Connected last, when the check boxes and the group box that the handler touches have been
    // created.
    connect(ck_listagem, &QCheckBox::toggled, this, [this] { ck_listagemClick(); });
}

void Tfrm_relatorio_autorizacao_retirada::ck_listagemClick()
{
    const bool listagem = ck_listagem->isChecked();
    // The listing filters by patient alone, so the other three filters are unticked and locked.
    // Leaving the listing unlocks them but does not bring the old ticks back.
    for (QCheckBox* c : {chkMedic, chkProfiss, chkPrograma}) {
        if (listagem) c->setChecked(false);
        c->setEnabled(!listagem);
    }
    // The chosen break stays selected while disabled; Imprime tests ck_listagem first, so it has
    // no effect on the listing.
    gbQuebra->setEnabled(!listagem);
}

bool Tfrm_relatorio_autorizacao_retirada::PorNome() const
{
    // With no button checked the id is -1, which also counts as ordering by name.
    return rgOrdem->checkedId() != 0;
}

QString Tfrm_relatorio_autorizacao_retirada::Filtros(bool soPaciente) const
{
    if (soPaciente) return FiltroMarcado(paciente, S("a.codpa"));
    // Two different columns are called codmed: on the lines (aa) it is the medicine, on the
    // authorisation (a) it is the prescriber. Swapping the aliases would still be valid SQL but
    // filter by the wrong thing.
    return FiltroMarcado(medicamento, S("aa.codmed")) + FiltroMarcado(paciente, S("a.codpa"))
        + FiltroMarcado(profissional, S("a.codmed")) + FiltroMarcado(programa, S("a.codpro"));
}

QString Tfrm_relatorio_autorizacao_retirada::SQLListagem() const
{
    return S("SELECT a.cod, a.data, a.tpr, p.nome_pacientes FROM autorr a, pacientes p WHERE a.codpa = p.codi_pacientes AND ")
        + PeriodoSQL(S("a.data")) + Filtros(true) + (PorNome() ? S(" ORDER BY p.nome_pacientes") : S(" ORDER BY a.cod"));
}

QString Tfrm_relatorio_autorizacao_retirada::SQLMedicamento() const
{
    // The lines come in the order of the grouping, written out.
    return S("SELECT m.cod, m.nomeabr, SUM(aa.qt) as soma, m.umed FROM autorr a, autorr2 aa, medic m WHERE a.cod = aa.codaut ")
        + S("AND aa.codmed = m.cod AND ") + PeriodoSQL(S("a.data")) + Filtros(false)
        + (PorNome() ? S("GROUP BY m.nomeabr, m.cod, m.umed ORDER BY m.nomeabr, m.cod")
                     : S("GROUP BY m.cod, m.nomeabr, m.umed ORDER BY m.cod"));
}

QString Tfrm_relatorio_autorizacao_retirada::SQLMedicamentoGrupo() const
{
    // Clamps the id to 1..3 before making it an index, so 0 or -1 falls on the patient row and
    // cannot read outside the tables.
    const int q = qBound(1, rgQuebra->checkedId(), 3) - 1;
    const QString campo = S(kPrefixoGrupo[q]) + S(kQuebras[q].campo) + S(", ") + S(kQuebras[q].codigo);
    // The groups' rows ordered by the group, then as the grouping.
    return S(kQuebras[q].select) + PeriodoSQL(S("a.data")) + Filtros(false)
        + (PorNome() ? S(" GROUP BY %1, m.nomeabr, m.cod, m.umed ORDER BY %1, m.nomeabr, m.cod")
                     : S(" GROUP BY %1, m.cod, m.nomeabr, m.umed ORDER BY %1, m.cod"))
              .arg(campo);
}

void Tfrm_relatorio_autorizacao_retirada::Imprime()
{
    ExecutaComTrataErro([this] {
        const bool avanca = ck_avancar->isChecked();
        const auto titula = [this](Tfrm_rel_autorizacao_retirada& rel) {
            rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
        };
        if (ck_listagem->isChecked()) {
            Tfrm_rel_autorizacao_retirada rel(Tfrm_rel_autorizacao_retirada::Listagem, avanca);
            titula(rel);
            Emite(rel, SQLListagem(), QString());
        } else if (rgQuebra->checkedId() > 0) {
            // Uses the same clamp as SQLMedicamentoGrupo, so the layout's label and key come from
            // the row that supplied the query. campo is upper-cased to match the field names of
            // the layouts: nome_programa is printed as NOME_PROGRAMA.
            const auto& q = kQuebras[qBound(1, rgQuebra->checkedId(), 3) - 1];
            Tfrm_rel_autorizacao_retirada rel(Tfrm_rel_autorizacao_retirada::Grupo, avanca, S(q.rotulo), S(q.campo).toUpper(),
                                              S(q.chave));
            titula(rel);
            Emite(rel, SQLMedicamentoGrupo(), QString());
        } else {
            Tfrm_rel_autorizacao_retirada rel(Tfrm_rel_autorizacao_retirada::Medicamento, avanca);
            titula(rel);
            Emite(rel, SQLMedicamento(), QString());
        }
    });
}
