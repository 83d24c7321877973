/*
 * Wraps the saving and deleting of a booking request in the questions and refusals the user sees.
 * Salva and Exclui run their checks first and write last, through Grava and ExcluiSolicitacao, and
 * return an enum that tells the window how the attempt ended. Both depend on the pending lists
 * Novas and Removidas.
 */
#include "UAgendaSolicitacao.h"

#include "Dialogs.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

int TSolicitacaoAgenda::Aviso(const QString& texto, int botoes)
{
    // The default button is the one that changes nothing: No for a Yes/No pair, Cancel for
    // OK/Cancel, and 0 when the buttons form neither pair.
    const int segundo = (botoes & mbYes) && (botoes & mbNo) ? mbNo : (botoes & mbOK) && (botoes & mbCancel) ? mbCancel : 0;
    return Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), texto, botoes, segundo);
}

bool TSolicitacaoAgenda::Pergunta(const QString& texto, const QString& titulo)
{
    return Dialogs::message(TMsgIcon::Question, titulo, texto, mbYes | mbNo, mbNo) == mbYes;
}

bool TSolicitacaoAgenda::PodeExcluir()
{
    // Anything but an upper-case "S" after trimming denies the deletion.
    return TFuncaoConfig::LeConfigUsuario(QString(), S("Agenda_Comparec"), S("F")).trimmed() == QLatin1String("S");
}

TSolicitacaoAgenda::Salvamento TSolicitacaoAgenda::Salva(DbConnection& conexao, bool pergunta, QWidget* campoData,
                                                         const QString& avisoConflito)
{
    if (!TemPendencias()) return Salvamento::NadaAGravar;
    if (pergunta
        && Dialogs::message(TMsgIcon::Warning, S("Salvar"), S("Deseja salvar o registro?"), mbYes | mbNo, mbNo) != mbYes)
        return Salvamento::Recusado;
    const QDateTime agora = TFuncaoGeral::DataHoraServidor();
    // The date counts from midnight, so today passes at any hour: with the server at 10/03 08:30,
    // a request of 10/03 is accepted and one of 11/03 refused. Without a valid server time only
    // the date's own validity is checked.
    if (!DataSolicitacao.isValid() || (agora.isValid() && QDateTime(DataSolicitacao, QTime(0, 0)) > agora)) {
        TFuncaoGeral::Mensagem(S("Data de solicitação não pode ser posterior a data atual"), campoData);
        return Salvamento::Recusado;
    }
    switch (Grava(conexao)) {
    case Resultado::Gravado:
        return Salvamento::Gravado;
    case Resultado::Conflito:
        Aviso(avisoConflito);
        return Salvamento::Conflito;
    case Resultado::EsperaAgendada:
        Aviso(S("Um paciente da lista de espera desta solicitação já foi agendado em outra estação.\r\n"
                "Verifique-o e corrija o agendamento."));
        return Salvamento::EsperaAgendada;
    }
    return Salvamento::Recusado;
}

TSolicitacaoAgenda::Exclusao TSolicitacaoAgenda::Exclui(DbConnection& conexao, bool gravada, int reservas,
                                                        const QString& pergunta)
{
    if (!gravada || Nova) {
        Aviso(S("Não é possível excluir agendamento que ainda não foi gravado "));
        return Exclusao::Recusada;
    }
    if (reservas <= 0) {
        Aviso(S("Não há horário a excluir."));
        return Exclusao::Recusada;
    }
    if (!PodeExcluir()) {
        TFuncaoGeral::Mensagem(S("Este usuário não tem permissão para excluir agendamento de paciente"));
        return Exclusao::Recusada;
    }
    if (!Pergunta(pergunta, TdmGeral::TituloSistema())) return Exclusao::Desistiu;
    if (ExcluiSolicitacao(conexao, Tipo, Solicitacao) == ResultadoExclusao::Comparecida) {
        Aviso(S("Não pode ser excluido agendamento marcado como comparecido."));
        return Exclusao::Recusada;
    }
    // Emptied so that TemPendencias turns false and a later save does not write bookings of the
    // deleted request.
    Novas.clear();
    Removidas.clear();
    return Exclusao::Excluida;
}
