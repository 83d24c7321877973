/*
 * Describes a counting report on home-care eligibility sheets as one constant definition: the
 * statement, the columns that filters apply to, and the groupings, orders and printed columns
 * offered. The class adds no behaviour of its own here; its constructor hands the definition to
 * TfrmRelContagemEsus, which works from it. A change to the report is therefore a change to kDef.
 */
#include "UfrmRelAvalElegibilidadeAdmissao.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRelAvalElegibilidadeAdmissao);

namespace {

// The field names stand in the order of the select list, so a new column goes into both at the
// same place. The inner joins leave out a sheet whose professional or unit has no record, while
// the left join keeps a sheet without a team, with a null NOME_EQUIPE. A shift other than M, T or
// N, or none, reads as an empty text. Printed columns must not overlap: Paciente starts at 53 and
// is 70 wide, ending at 123, and Profissional starts at 124.
const TDefContagem kDef{
    "frmRelAvalElegibilidadeAdmissao",
    "Quantidade de Fichas de Avaliação de Elegibilidade e Admissão",
    "Relatório de Fichas de Avaliação de Elegibilidade e Admissão",
    "  Período de Atendimento ",
    {"COD", "UUID_FICHA", "COD_PACIENTE", "COD_PROFISSIONAL", "NOME_PROFISSIONAL", "COD_UNIDADE", "NOME_UNIDADE",
     "TURNO", "TURNO_DESCR", "DATA_FICHA", "CNS_CIDADAO", "DATA_NASCIMENTO", "SEXO_CIDADAO", "NOME_COMPLETO",
     "NOME_SOCIAL", "NUM_NIS_PIS_PASEP", "COD_EQUIPE", "NOME_EQUIPE"},
    "select a.cod, a.uuid_ficha, a.cod_paciente, a.cod_profissional, f.nome as nome_profissional, a.cod_unidade, "
    "u.razao as nome_unidade, a.turno, cast(case a.turno when 'M' then 'Manhã' when 'T' then 'Tarde' "
    "when 'N' then 'Noite' else '' end as varchar(10)) as turno_descr, a.data_ficha, a.cns_cidadao, "
    "a.data_nascimento, a.sexo_cidadao, a.nome_completo, a.nome_social, a.num_nis_pis_pasep, a.cod_equipe, "
    "e.descricao as nome_equipe "
    "from avaliac_elegibil_admissao a "
    "inner join funcionarios f on f.cod = a.cod_profissional "
    "inner join ups u on u.cod = a.cod_unidade "
    "left join equipe e on e.cod = a.cod_equipe "
    "where a.data_ficha between cast(? as date) and cast(? as date) ",
    "a.cod_unidade",
    "a.cod_profissional",
    "a.cod_paciente",
    "a.cod_equipe",
    "a.cod_paciente",
    nullptr,
    "a.turno",
    "a.sexo_cidadao",
    "A data inicial e/ou final informada não pode ser posterior a data atual",
    false,
    false,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data do Atendimento", "DATA_FICHA", "Data do Atendimento: ", nullptr, "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_COMPLETO", "Paciente: ", "COD_PACIENTE", "NOME_COMPLETO"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"}},
    {{"Data de Atendimento", "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_COMPLETO"},
     {"Equipe", "NOME_EQUIPE"}},
    {{"Ficha", 0, 16, "COD", TColunaContagem::Direita},
     {"Data", 18, 20, "DATA_FICHA", TColunaContagem::Data},
     {"Unid.", 39, 12, "COD_UNIDADE", TColunaContagem::Direita},
     {"Paciente", 53, 70, "COD_PACIENTE", TColunaContagem::CodigoENome, "NOME_COMPLETO"},
     {"Profissional", 124, 50, "NOME_PROFISSIONAL"},
     {"Turno", 175, 15, "TURNO_DESCR"}},
};

} // namespace

TfrmRelAvalElegibilidadeAdmissao::TfrmRelAvalElegibilidadeAdmissao(QWidget* parent) : TfrmRelContagemEsus(kDef, parent) {}
