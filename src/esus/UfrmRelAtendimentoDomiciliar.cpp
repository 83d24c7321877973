/*
 * Describes one count report entirely as data and leaves the work to TfrmRelContagemEsus. The
 * constant holds the titles, the column names, the query, the filter fields, the groupings, the
 * sort orders and the printed columns, and the constructor hands it to the base form. The names in
 * the groupings, orders and printed columns have to exist in the column list, which follows the
 * order of the select. Patient and team are left joined, so a sheet without them still counts,
 * while a sheet whose place of care, unit or professional finds no match drops out.
 */
#include "UfrmRelAtendimentoDomiciliar.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRelAtendimentoDomiciliar);

namespace {

// Without a patient row the sheet's own CNS, birth date and sex are shown.
const TDefContagem kDef{
    "frmRelAtendimentoDomiciliar",
    "Quantidade de Atendimento Domiciliar",
    "Relatório de Atendimento Domiciliar",
    "  Período  ",
    {"COD", "DATA_FICHA", "CODI_PACIENTES", "NOME_PACIENTES", "COD_PROFISSIONAL", "NOME_PROFISSIONAL", "COD_LOCAL_ATEND",
     "LOCAL_ATEND", "DATA_NASC", "SEXO", "COD_EQUIPE", "NOME_EQUIPE", "TURNO"},
    "select ad.cod, ad.data_ficha, p.codi_pacientes, "
    "cast(case when p.codi_pacientes is null then ad.cns_cidadao "
    "else p.codi_pacientes || ' - ' || p.nome_pacientes end as varchar(150)) as nome_pacientes, "
    "ad.cod_profissional, f.nome as nome_profissional, ad.cod_local_atendimento as cod_local_atend, "
    "la.descricao as local_atend, "
    "case when p.codi_pacientes is null then ad.data_nascimento else p.nasc_pacientes end as data_nasc, "
    "cast(case coalesce(case when p.codi_pacientes is null then ad.sexo_cidadao else p.sexo_pacientes end, '') "
    "when 'M' then 'Masculino' when 'F' then 'Feminino' else '' end as varchar(10)) as sexo, "
    "ad.cod_equipe, e.descricao as nome_equipe, "
    "cast(case ad.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end "
    "as varchar(10)) as turno "
    "from atend_domiciliar ad "
    "inner join local_atendimento la on la.cod = ad.cod_local_atendimento "
    "left join pacientes p on p.codi_pacientes = ad.cod_paciente "
    "inner join ups u on u.cod = ad.cod_unidade "
    "inner join funcionarios f on f.cod = ad.cod_profissional "
    "left join equipe e on e.cod = ad.cod_equipe "
    "where ad.data_ficha between cast(? as date) and cast(? as date)",
    "ad.cod_unidade",
    "ad.cod_profissional",
    "ad.cod_paciente",
    "ad.cod_equipe",
    "ad.cod_paciente",
    "ad.cod_local_atendimento",
    "ad.turno",
    "ad.sexo_cidadao",
    "A data inicial e/ou final informada não podem ser posteriores a data atual",
    false,
    true,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data do Atend.", "DATA_FICHA", "Data Atendimento: ", nullptr, "DATA_FICHA"},
     {"Paciente", "NOME_PACIENTES", "Paciente: ", "CODI_PACIENTES", "NOME_PACIENTES"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"},
     {"Local Atend.", "LOCAL_ATEND", "Local de Atendimento: ", "COD_LOCAL_ATEND", "LOCAL_ATEND"}},
    {{"Data do Atend.", "DATA_FICHA"},
     {"Paciente", "NOME_PACIENTES"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE"},
     {"Local Atend.", "LOCAL_ATEND"}},
    {{"Código", 0, 16, "COD", TColunaContagem::Direita},
     {"Data Atend.", 18, 20, "DATA_FICHA", TColunaContagem::Data},
     {"Paciente", 40, 52, "NOME_PACIENTES"},
     {"Sexo", 94, 16, "SEXO"},
     {"Profissional", 112, 40, "COD_PROFISSIONAL", TColunaContagem::CodigoTracoNome, "NOME_PROFISSIONAL"},
     {"Local Atend.", 154, 18, "LOCAL_ATEND"},
     {"Data Nasc.", 174, 16, "DATA_NASC", TColunaContagem::Data}},
    nullptr,
    nullptr,
    true,
};

} // namespace

// The base constructor runs before localAtend is initialised, so local has to be set by the time
// it returns: the pointer is copied once here and does not follow a later change. Both names then
// refer to the same filter. kDef has static storage and outlives every form, however the base
// holds on to it.
TfrmRelAtendimentoDomiciliar::TfrmRelAtendimentoDomiciliar(QWidget* parent)
    : TfrmRelContagemEsus(kDef, parent), localAtend(local)
{
}
