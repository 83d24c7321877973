#include "UfrmRelSindrNeurologZikaMicro.h"

#include "ClassRegistry.h"
#include "UDateEdit.h"

REGISTRA_CLASSE(TfrmRelSindrNeurologica);

namespace {

const TfrmContagemEsus::TModelo kModelo = {
    "frmRelSindrNeurologica",
    "Quantidade de Fichas de Síndrome Neurológica por Zika / Microcefalia",
    "Relatório de Síndromes Neurológicas por Zika / Microcefalia",
    "  Período de Atendimento ",
    {"COD_SINDROME", "DATA_FICHA", "COD_UNIDADE", "NOME_UNIDADE", "COD_PROFISSIONAL", "NOME_PACIENTE", "NOME_PROF", "TURNO",
     "COD_EQUIPE", "NOME_EQUIPE"},
    {{"Cód. Ficha", "COD_SINDROME", 0, 18, true},
     {"Data da Ficha", "DATA_FICHA", 20, 22},
     {"Unidade", "COD_UNIDADE", 44, 14, true},
     {"Profissional Responsável pela Atividade", "NOME_PROF", 60, 62},
     {"Turno", "TURNO", 124, 14},
     {"Paciente", "NOME_PACIENTE", 140, 50}},
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data do Atend.", "DATA_FICHA", "Data Ficha: ", nullptr, "DATA_FICHA"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROF", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROF"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"}},
    {{"Data do Atend.", "DATA_FICHA"}, {"Unidade", "NOME_UNIDADE"}, {"Profissional", "NOME_PROF"}, {"Equipe", "NOME_EQUIPE"}},
    "A data inicial e/ou final informada não podem ser posteriores a data atual",
    true,
    false,
    true,
    true,
};

} // namespace

TfrmRelSindrNeurologica::TfrmRelSindrNeurologica(QWidget* parent) : TfrmContagemEsus(kModelo, parent)
{
    unidade = NovoFiltro(fUnidade);
    profissional = NovoFiltro(fProfissional);
    paciente = NovoFiltro(fParticipante);
    equipe = NovoFiltro(fEquipe);
    microarea = NovoFiltro(fMicroarea);
}

bool TfrmRelSindrNeurologica::MontaConsulta(QString& sql, QVariantList& params)
{
    sql = QString::fromUtf8(
        "select fs.cod as cod_sindrome, fs.data_ficha, fs.cod_unidade, u.razao as nome_unidade, fs.cod_profissional, "
        "fs.nome_paciente, f.nome as nome_prof, "
        "cast(case fs.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end "
        "as varchar(10)) as turno, fs.cod_equipe, e.descricao as nome_equipe "
        "from ficha_sindrome_neurologica fs "
        "inner join funcionarios f on f.cod = fs.cod_profissional "
        "left join ups u on u.cod = fs.cod_unidade "
        "left join equipe e on e.cod = fs.cod_equipe "
        "where fs.data_ficha between cast(? as date) and cast(? as date)");
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    if (!Listas(sql, params,
                {{unidade, "Unidade", "fs.cod_unidade"},
                 {profissional, "Profissional", "fs.cod_profissional"},
                 {paciente, "Paciente", "fs.cod_paciente"},
                 {equipe, "Equipe", "fs.cod_equipe"},
                 {microarea, "Microárea", "fs.cod_paciente", true}}))
        return false;
    sql += CondicaoTurnos(QStringLiteral("fs.turno"), params);
    return true;
}
