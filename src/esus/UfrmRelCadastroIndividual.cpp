/*
 * Describes the counting report on individual registration sheets through a constant definition
 * that the constructor passes to TfrmRelContagemEsus. The statement, its field names, the filter
 * columns, the groupings and the printed columns all sit in kDef and refer to one another by field
 * name or by position, so they have to be changed together.
 */
#include "UfrmRelCadastroIndividual.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRelCadastroIndividual);

namespace {

// The entries are positional: each nullptr among the filter columns holds the place of one this
// report does not supply, and removing it would shift those after it. The Paciente grouping has no
// code field, unlike Unidade, because the statement selects no patient code. Sheets without a team
// stay in through the left join; those whose professional or unit is not found drop out. The
// printed columns end at 190, as Profissional starts at 146 and is 44 wide.
const TDefContagem kDef{
    "frmRelCadastroIndividual",
    "Quantidade de Cadastros Individuais",
    "Relatório de Cadastros Individuais",
    "  Período  ",
    {"COD", "NOME_COMPLETO", "SEXO_CIDADAO", "DATA_NASCIMENTO", "NOME_PROFISSIONAL", "COD_CBO", "DATA_FICHA",
     "COD_UNIDADE", "NOME_UNIDADE", "UUID_FICHA", "COD_EQUIPE", "NOME_EQUIPE", "COD_PROFISSIONAL"},
    "select ci.cod, ci.nome_completo, ci.sexo_cidadao, ci.data_nascimento, f.nome as nome_profissional, ci.cod_cbo, "
    "ci.data_ficha, ci.cod_unidade, u.razao as nome_unidade, ci.uuid_ficha, ci.cod_equipe, e.descricao as nome_equipe, "
    "ci.cod_profissional "
    "from cadastro_individual ci "
    "inner join funcionarios f on f.cod = ci.cod_profissional "
    "inner join ups u on u.cod = ci.cod_unidade "
    "left join equipe e on e.cod = ci.cod_equipe "
    "where ci.data_ficha between cast(? as date) and cast(? as date) ",
    "ci.cod_unidade",
    "ci.cod_profissional",
    nullptr,
    "ci.cod_equipe",
    nullptr,
    nullptr,
    nullptr,
    "ci.sexo_cidadao",
    "A data inicial e/ou final informada não pode ser posterior a data atual",
    false,
    false,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data da Ficha", "DATA_FICHA", "Data da Ficha: ", nullptr, "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_COMPLETO", "Paciente: ", nullptr, "NOME_COMPLETO"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"}},
    {{"Data da Ficha", "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_COMPLETO"},
     {"Equipe", "NOME_EQUIPE"}},
    {{"Código", 0, 16, "COD", TColunaContagem::Direita},
     {"Data", 18, 20, "DATA_FICHA", TColunaContagem::Data},
     {"Unid.", 39, 12, "COD_UNIDADE", TColunaContagem::Direita},
     {"Paciente", 53, 60, "NOME_COMPLETO"},
     {"Sexo", 114, 10, "SEXO_CIDADAO"},
     {"Nascimento", 125, 20, "DATA_NASCIMENTO", TColunaContagem::Data},
     {"Profissional", 146, 44, "NOME_PROFISSIONAL"}},
};

} // namespace

TfrmRelCadastroIndividual::TfrmRelCadastroIndividual(QWidget* parent) : TfrmRelContagemEsus(kDef, parent) {}
