/*
 * Looks for a reason to refuse a patient's deletion by searching a constant list of table and
 * column pairs for his code. The function walks that list in order and hands back the message of
 * the first pair that holds the code, or a null string when none does. It deletes nothing itself,
 * so the answer only counts if the caller asks before deleting.
 */
#include "UPacienteExclusao.h"

#include "Db.h"
#include "UFuncaoGeral.h"

namespace {

// Guards of the deletion: a row of the patient in any of these tables keeps him.
struct TGuarda {
    const char* tabela;
    // Column compared with the patient's code; a table that refers to him through two columns
    // needs two rows, as denuncia does with reclamante and reclamado.
    const char* campo;
    const char* mensagem;
};

// Order decides which message wins: a patient found in both atendnovo and agenda_exame gets the
// FAA / Atendimento text.
const TGuarda kGuardas[] = {
    {"as_Paciente", "Cod", "Esse paciente consta em Cadastro da Assistencia Social."},
    {"atendnovo", "pac", "Esse paciente possui FAA / Atendimento."},
    {"distrib", "codpa", "Existe Distribuição de Medicamentos para este paciente, impossivel excluir."},
    {"distribmat", "codpa", "Existe Distribuição de Material para este paciente."},
    {"centralagenda", "pac", "Esse paciente esta cadastrado na Central de Marcação"},
    {"familia2", "codpessoa", "Esse paciente está cadastrada em uma família."},
    {"agenda_consulta", "pac", "Existe Agendamento Médico para este paciente."},
    {"agenda_exame", "paciente", "Existe Agendamento de Exame para este paciente."},
    {"lista_espera", "pac", "Paciente em Lista de Espera para Agendamento Médico."},
    {"lista_exame", "pac", "Paciente em Lista de Espera para Agendamento de Exame."},
    {"resxpac", "codpac", "Existe Reserva de Transporte para este paciente."},
    {"SemReserva", "CodPac", "Esse paciente consta em Lista de Reserva do Transporte."},
    {"vacina_his", "codpac", "Existe Histórico de Vacinação deste paciente."},
    {"BpaIndiv1", "pac", "Existe Agendamento de BPA Individual deste paciente."},
    {"laudointhosp", "paciente", "Esse paciente consta em um Laudo AIH."},
    {"autorr", "codpa", "Existe Autorização de Retirada para este paciente."},
    {"denuncia", "reclamante", "Existe Registro em Denuncias da Vigilância Sanitária para este paciente."},
    {"denuncia", "reclamado", "Existe Registro em Denuncias da Vigilância Sanitária para este paciente."},
    {"empequip", "codpa", "Existe Empréstimo de Equipamento para este paciente"},
    {"as_Familia2", "Pessoa_Cod", "Esse paciente consta em Domicilio da Assistencia Social."},
    {"PacXGrup", "Paciente_Cod", "Esse paciente consta em Grupo Social."},
    {"as_Paciente_Parecer", "Paciente_Cod", "Esse paciente consta em Parecer da Assistencia Social."},
    {"as_Producao2", "Paciente_Cod", "Esse paciente consta em Produção da Assistencia Social."},
};

} // namespace

QString MotivoBloqueioExclusaoPaciente(const QString& codigo)
{
    for (const TGuarda& g : kGuardas) {
        try {
            // Names go through Latin-1 and must stay plain ASCII, while the message is decoded as
            // UTF-8 to keep its accents.
            if (TFuncaoGeral::ExisteValor(QLatin1String(g.tabela), QLatin1String(g.campo), codigo))
                return QString::fromUtf8(g.mensagem);
        } catch (const DbError& e) {
            // Only -204 moves on to the next guard; any other database error reaches the caller,
            // so a failed lookup is not mistaken for "no rows".
            if (e.sqlCode() != -204) throw;   // table unknown: nothing of this patient there
        }
    }
    return QString();
}
