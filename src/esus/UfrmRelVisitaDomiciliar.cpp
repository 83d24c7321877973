#include "UfrmRelVisitaDomiciliar.h"

#include "ClassRegistry.h"
#include "UContagemEsus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

REGISTRA_CLASSE(TfrmRelVisitaDomiciliar);

namespace {

using namespace ContagemEsus;

const TDefContagem kDef{
    "frmRelVisitaDomiciliar",
    "Quantidade de Visitas Domiciliares",
    "Relatório de Visitas Domiciliares",
    "  Período  ",
    {"COD", "COD_PACIENTE", "NOME_PACIENTE", "COD_PROFISSIONAL", "NOME_PROFISSIONAL", "CBO_PROFISSIONAL", "DATA_VISITA",
     "COD_UNIDADE", "NOME_UNIDADE", "TURNO", "TURNO_DESCR", "COMPARTILHADA_OUTROS_PROF", "DESFECHO", "DESFECHO_DESCR",
     "UUID_FICHA", "COD_EQUIPE", "NOME_EQUIPE"},
    "select vd.cod, vd.cod_paciente, p.nome_pacientes as nome_paciente, vd.cod_profissional, "
    "f.nome as nome_profissional, vd.cbo_profissional, vd.data_visita, vd.cod_unidade, u.razao as nome_unidade, "
    "vd.turno, cast(case vd.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end "
    "as varchar(10)) as turno_descr, vd.compartilhada_outros_prof, vd.desfecho, "
    "cast(case vd.desfecho when 1 then 'Realizada' when 2 then 'Recusada' when 3 then 'Ausente' else '' end "
    "as varchar(20)) as desfecho_descr, vd.uuid_ficha, vd.cod_equipe, e.descricao as nome_equipe "
    "from visita_domiciliar vd "
    "inner join pacientes p on p.codi_pacientes = vd.cod_paciente "
    "inner join funcionarios f on f.cod = vd.cod_profissional "
    "inner join ups u on u.cod = vd.cod_unidade "
    "left join equipe e on e.cod = vd.cod_equipe "
    "where vd.data_visita between cast(? as date) and cast(? as date) ",
    "vd.cod_unidade",
    "vd.cod_profissional",
    "vd.cod_paciente",
    "vd.cod_equipe",
    "vd.cod_paciente",
    nullptr,
    "vd.turno",
    "p.sexo_pacientes",
    "A data inicial e/ou final informada não pode ser posterior a data atual",
    false,
    false,
    {{"Sem Quebra", nullptr, "", nullptr, nullptr},
     {"Data da Visita", "DATA_VISITA", "Data da Visita: ", nullptr, "DATA_VISITA"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_PACIENTE", "Paciente: ", "COD_PACIENTE", "NOME_PACIENTE"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"},
     {"Desfecho", "DESFECHO_DESCR", "Desfecho: ", nullptr, "DESFECHO_DESCR"}},
    {{"Data da Visita", "DATA_VISITA"},
     {"Unidade", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Paciente", "NOME_PACIENTE"},
     {"Equipe", "NOME_EQUIPE"}},
    {{"Visita", 0, 16, "COD", TColunaContagem::Direita},
     {"Data", 18, 20, "DATA_VISITA", TColunaContagem::Data},
     {"Unid.", 39, 12, "COD_UNIDADE", TColunaContagem::Direita},
     {"Paciente", 53, 60, "COD_PACIENTE", TColunaContagem::CodigoENome, "NOME_PACIENTE"},
     {"Profissional", 114, 44, "NOME_PROFISSIONAL"},
     {"Turno", 159, 14, "TURNO_DESCR"},
     {"Desfecho", 174, 16, "DESFECHO_DESCR"}},
};

} // namespace

TfrmRelVisitaDomiciliar::TfrmRelVisitaDomiciliar(QWidget* parent) : TfrmRelContagemEsus(kDef, parent)
{
    auto* cx = new QGroupBox(QStringLiteral(" Desfecho da Visita"), this);
    auto* l = new QHBoxLayout(cx);
    chkDesfechoRealizada = Marcada(cx, l, QStringLiteral("Realizada"), "chkDesfechoRealizada");
    chkDesfechoRecusada = Marcada(cx, l, QStringLiteral("Recusada"), "chkDesfechoRecusada");
    chkDesfechoAusente = Marcada(cx, l, QStringLiteral("Ausente"), "chkDesfechoAusente");
    linhaCaixas->addWidget(cx);
}

bool TfrmRelVisitaDomiciliar::ValidaProprios()
{
    if (chkDesfechoRealizada->isChecked() || chkDesfechoRecusada->isChecked() || chkDesfechoAusente->isChecked())
        return true;
    Aviso(QStringLiteral("Selecione ao menos um desfecho como filtro"));
    return false;
}

void TfrmRelVisitaDomiciliar::CondicoesProprias(QString& sql, QVariantList& params)
{
    sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or vd.desfecho <> 1)"
                          " and (cast(? as char(1)) = 'S' or vd.desfecho <> 2)"
                          " and (cast(? as char(1)) = 'S' or vd.desfecho <> 3)");
    params << SimNao(chkDesfechoRealizada) << SimNao(chkDesfechoRecusada) << SimNao(chkDesfechoAusente);
}
