/*
 * Describes the report of neurological syndrome sheets as one constant, kDef, and hands it to
 * TfrmRelContagemEsus, which does the rest. Apart from that the class only changes the title of
 * the patient filter.
 */
#include "UfrmRelSindrNeurologZikaMicro.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TfrmRelSindrNeurologica);

namespace {

// The query returns its ten columns in the same order as the names listed before it. Sheets
// without a matching professional drop out through the inner join, while a missing unit or team
// leaves only an empty name. The patient's name is read from the sheet itself, so no patient
// record is needed for it. A shift letter other than M, T or N prints as empty text.
const TDefContagem kDef{
    "frmRelSindrNeurologica",
    "Quantidade de Fichas de Síndrome Neurológica por Zika / Microcefalia",
    "Relatório de Síndromes Neurológicas por Zika / Microcefalia",
    "  Período de Atendimento ",
    {"COD_SINDROME", "DATA_FICHA", "COD_UNIDADE", "NOME_UNIDADE", "COD_PROFISSIONAL", "NOME_PACIENTE", "NOME_PROF", "TURNO",
     "COD_EQUIPE", "NOME_EQUIPE"},
    "select fs.cod as cod_sindrome, fs.data_ficha, fs.cod_unidade, u.razao as nome_unidade, fs.cod_profissional, "
    "fs.nome_paciente, f.nome as nome_prof, "
    "cast(case fs.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end "
    "as varchar(10)) as turno, fs.cod_equipe, e.descricao as nome_equipe "
    "from ficha_sindrome_neurologica fs "
    "inner join funcionarios f on f.cod = fs.cod_profissional "
    "left join ups u on u.cod = fs.cod_unidade "
    "left join equipe e on e.cod = fs.cod_equipe "
    "where fs.data_ficha between cast(? as date) and cast(? as date)",
    "fs.cod_unidade",
    "fs.cod_profissional",
    "fs.cod_paciente",
    "fs.cod_equipe",
    "fs.cod_paciente",
    nullptr,
    "fs.turno",
    nullptr,
    "A data inicial e/ou final informada não podem ser posteriores a data atual",
    false,
    true,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data do Atend.", "DATA_FICHA", "Data Ficha: ", nullptr, "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROF", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROF"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"}},
    {{"Data do Atend.", "DATA_FICHA"}, {"Unidade", "NOME_UNIDADE"}, {"Profissional", "NOME_PROF"}, {"Equipe", "NOME_EQUIPE"}},
    {{"Cód. Ficha", 0, 18, "COD_SINDROME", TColunaContagem::Direita},
     {"Data da Ficha", 20, 22, "DATA_FICHA", TColunaContagem::Data},
     {"Unidade", 44, 14, "COD_UNIDADE", TColunaContagem::Direita},
     {"Profissional Responsável pela Atividade", 60, 62, "NOME_PROF"},
     {"Turno", 124, 14, "TURNO"},
     {"Paciente", 140, 50, "NOME_PACIENTE"}},
    nullptr,
    nullptr,
    true,
    true,
};

} // namespace

TfrmRelSindrNeurologica::TfrmRelSindrNeurologica(QWidget* parent) : TfrmRelContagemEsus(kDef, parent)
{
    // Set after the base constructor, which is what makes the paciente filter available to be
    // retitled.
    paciente->titulo = QStringLiteral("Participantes");
}
