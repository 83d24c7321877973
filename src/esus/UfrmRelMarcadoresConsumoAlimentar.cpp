/*
 * Builds the printed list of food-consumption marker sheets on top of TfrmRelContagemEsus, which
 * receives the query, columns, grouping and sorting choices as one constant, kDef. This class adds
 * three boxes that choose the child or adult age bands, a check that at least one is ticked, and
 * the SQL that applies them. The boxes are created once in the constructor and read again by
 * ValidaProprios and CondicoesProprias. The text and the bound values from CondicoesProprias must
 * keep the same order, since the placeholders are matched by position.
 */
#include "UfrmRelMarcadoresConsumoAlimentar.h"

#include "ClassRegistry.h"
#include "UContagemEsus.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelMarcadoresConsumoAlimentar);

namespace {

using ContagemEsus::Marcada;
using ContagemEsus::S;

// A sheet without a patient of the register shows what was typed on it.
const TDefContagem kDef{
    "frmRelMarcadoresConsumoAlimentar",
    "Quantidade de Marcadores de Consumo Alimentar",
    "Relatório de Marcadores de Consumo Alimentar",
    "  Período  ",
    {"COD", "DATA_FICHA", "CODI_PACIENTES", "NOME_PACIENTES", "COD_PROFISSIONAL", "NOME_PROFISSIONAL",
     "COD_LOCAL_ATEND", "LOCAL_ATEND", "DATA_NASC", "SEXO", "COD_EQUIPE", "NOME_EQUIPE"},
    "select m.cod, m.data_ficha, p.codi_pacientes, "
    "case when p.codi_pacientes is null then m.nome_completo "
    "else p.codi_pacientes || ' - ' || p.nome_pacientes end as nome_pacientes, "
    "m.cod_profissional, f.nome as nome_profissional, m.cod_local_atendimento as cod_local_atend, "
    "l.descricao as local_atend, "
    "case when p.codi_pacientes is null then m.data_nascimento else p.nasc_pacientes end as data_nasc, "
    "cast(case case when p.codi_pacientes is null then m.sexo_cidadao else p.sexo_pacientes end "
    "when 'M' then 'Masculino' when 'F' then 'Feminino' else '' end as varchar(9)) as sexo, "
    "m.cod_equipe, e.descricao as nome_equipe "
    "from marcadores_consumo_aliment m "
    "inner join local_atendimento l on l.cod = m.cod_local_atendimento "
    "left join pacientes p on p.codi_pacientes = m.cod_paciente "
    "inner join funcionarios f on f.cod = m.cod_profissional "
    "inner join ups u on u.cod = m.cod_unidade "
    "left join equipe e on e.cod = m.cod_equipe "
    "where m.data_ficha between cast(? as date) and cast(? as date) ",
    "m.cod_unidade",
    "m.cod_profissional",
    "m.cod_paciente",
    "m.cod_equipe",
    "m.cod_paciente",
    "m.cod_local_atendimento",
    nullptr,
    nullptr,
    "A data inicial e/ou final informada não podem ser posteriores a data atual",
    true,
    true,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data Atendimento", "DATA_FICHA", "Data de Atendimento: ", nullptr, "DATA_FICHA"},
     {"Paciente", "NOME_PACIENTES", "Paciente: ", "CODI_PACIENTES", "NOME_PACIENTES"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"},
     {"Local Atendimento", "LOCAL_ATEND", "Local de Atendimento: ", "COD_LOCAL_ATEND", "LOCAL_ATEND"}},
    {{"Data Atendimento", "DATA_FICHA"},
     {"Paciente", "NOME_PACIENTES"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE"},
     {"Local Atendimento", "LOCAL_ATEND"}},
    {{"Código", 0, 14, "COD", TColunaContagem::Direita},
     {"Data Atend.", 15, 19, "DATA_FICHA", TColunaContagem::Data},
     {"Paciente", 35, 50, "NOME_PACIENTES"},
     {"Sexo", 86, 16, "SEXO"},
     {"Profissional", 103, 44, "COD_PROFISSIONAL", TColunaContagem::CodigoTracoNome, "NOME_PROFISSIONAL"},
     {"Local Atend.", 148, 23, "LOCAL_ATEND"},
     {"Data Nasc.", 172, 18, "DATA_NASC", TColunaContagem::Data}},
};

} // namespace

// The base constructor runs first with kDef, so linhaCaixas already exists when the body adds this
// report's own box to it. The three check boxes are assigned here and nowhere else, and both
// overrides use them without a null test.
TfrmRelMarcadoresConsumoAlimentar::TfrmRelMarcadoresConsumoAlimentar(QWidget* parent) : TfrmRelContagemEsus(kDef, parent)
{
    auto* cx = new QGroupBox(QStringLiteral(" Tipo de Ficha"), this);
    auto* l = new QVBoxLayout(cx);
    chkCriancasMenores6Meses = Marcada(cx, l, S("Crianças Menores de 6 meses"), "chkCriancasMenores6Meses");
    chkCriancas6A23Meses = Marcada(cx, l, S("Crianças de 6 à 23 meses"), "chkCriancas6A23Meses");
    chkAdolescentesAdultos = Marcada(cx, l, S("Crianças com 2 anos ou mais, adolescentes, adultos, gestantes e idosos"),
                                     "chkAdolescentesAdultos");
    // The group box has the form as its parent, so Qt deletes it and its check boxes along with
    // the form.
    linhaCaixas->addWidget(cx);
}

// Accepts the form as soon as one age band is ticked. With all three off, CondicoesProprias would
// exclude each band in turn and leave nothing to list, so the user gets a message here instead of
// an empty result.
bool TfrmRelMarcadoresConsumoAlimentar::ValidaProprios()
{
    if (chkCriancasMenores6Meses->isChecked() || chkCriancas6A23Meses->isChecked() || chkAdolescentesAdultos->isChecked())
        return true;
    ContagemEsus::Aviso(QStringLiteral("Selecione ao menos um tipo de ficha como filtro"));
    return false;
}

// The age in whole months on the database's current date.
void TfrmRelMarcadoresConsumoAlimentar::CondicoesProprias(QString& sql, QVariantList& params)
{
    // Each clause removes one age band unless its box sends 'S', so a ticked box makes its clause
    // true for the whole table. With only the first box ticked the values are S, N, N: a child at
    // 10 months fails the second clause and is dropped, while one at 3 months passes all three.
    // The limits meet without a gap: below 6, from 6 to 23, above 23.
    sql += QStringLiteral(
        " and (cast(? as char(1)) = 'S' or datediff(month from m.data_nascimento to current_date) >= 6)"
        " and (cast(? as char(1)) = 'S' or datediff(month from coalesce(p.nasc_pacientes, m.data_nascimento) "
        "to current_date) not between 6 and 23)"
        " and (cast(? as char(1)) = 'S' or datediff(month from m.data_nascimento to current_date) <= 23)");
    using ContagemEsus::SimNao;
    // One value per clause, in the order the clauses stand above. Swapping two of them would still
    // run, but would filter by the wrong band.
    params << SimNao(chkCriancasMenores6Meses) << SimNao(chkCriancas6A23Meses) << SimNao(chkAdolescentesAdultos);
}
