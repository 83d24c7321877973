// What a booking window does when it saves or deletes a request, with the
// messages and questions the user sees: the common refusals, the save in one
// transaction of its own (TGravacaoAgenda), the conflict warning, and the
// deletion's refusals. Each window runs its own checks first.
#pragma once

#include "UGravacaoAgenda.h"

class QWidget;

class TSolicitacaoAgenda : public TGravacaoAgenda {
public:
    enum class Salvamento {
        NadaAGravar,        // no pending change: counts as saved
        Recusado,           // a refusal or No: nothing written
        Gravado,
        Conflito,           // a slot taken meanwhile: warned, nothing written
        EsperaAgendada,     // a waiting-list entry taken meanwhile: warned, nothing written
    };
    enum class Exclusao { Recusada, Desistiu, Excluida };

    bool TemPendencias() const { return !Novas.isEmpty() || !Removidas.isEmpty(); }

    // The save hook's common part: with pergunta the question "Deseja salvar
    // o registro?"; a request date after the server's moment is refused
    // (focus on campoData). avisoConflito is the window's conflict warning.
    Salvamento Salva(DbConnection& conexao, bool pergunta, QWidget* campoData, const QString& avisoConflito);

    // Deletion of the current request: refused when it was never saved,
    // holds no booking (reservas: its stored bookings) or the session user
    // lacks the switch Agenda_Comparec; then the window's question; an
    // attended booking refuses the deletion as a whole.
    Exclusao Exclui(DbConnection& conexao, bool gravada, int reservas, const QString& pergunta);

    // "S" of the session user's switch Agenda_Comparec.
    static bool PodeExcluir();
    // A warning: application title, warning icon, the second button default.
    static int Aviso(const QString& texto, int botoes = 1);
    // A question: Yes/No, No the default.
    static bool Pergunta(const QString& texto, const QString& titulo);
};
