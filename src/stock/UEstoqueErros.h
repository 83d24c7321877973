// Errors of the stock saves and deletions, told apart by the codes the
// database layer keeps (named exception, update conflict, lock timeout,
// check) and shown with the movement windows' texts. Shared by every stock
// window that saves or deletes a movement.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class DbConnection;
class DbTransaction;

enum class TErroEstoque {
    SaldoInsuficiente,   // EXCEPT_SALDO_INSUFICIENTE of the stock procedures
    Concorrencia,        // another workstation held or changed the balance row (TFuncaoLocalEstoque::ConflitoDeSaldo)
    Saldo,               // CHECK of a balance: QT would fall below zero
    Outro
};

class TEstoqueErros {
public:
    TEstoqueErros() = delete;

    static TErroEstoque Classifica(const std::exception& erro);
    // The error's text (the database message of a DbError).
    static QString Texto(const std::exception& erro);
    // The stock procedures' sentence: from "O medicamento" (or "o material",
    // any case) up to just before "At procedure"; the whole text when it has
    // neither.
    static QString FraseSaldoInsuficiente(const QString& texto);

    // A failed save: the insufficient-balance sentence (caption "Saldo
    // insuficiente", warning), the two-users text (caption "Informação"), or
    // falhaGravacao followed by the error text (caption "Erro ao Gravar").
    static TErroEstoque MostraErroGravacao(const std::exception& erro, const QString& doisUsuarios,
                                           const QString& falhaGravacao);
    // A failed deletion: the same first two; anything else goes to the
    // shell's error reporter with the window's caption (which aborts).
    static TErroEstoque MostraErroExclusao(const std::exception& erro, const QString& doisUsuarios,
                                           const QString& tituloJanela);
    // A document's deletion, written as a movement is saved: a balance
    // another workstation holds is waited for and the deletion written again;
    // once the wait is spent, doisUsuarios. Any other failure is told by
    // MostraErroExclusao (which may abort). True when committed.
    static bool Exclui(DbConnection& conexao, const std::function<void(DbTransaction&)>& exclusao,
                       const QString& doisUsuarios, const QString& tituloJanela);
};
