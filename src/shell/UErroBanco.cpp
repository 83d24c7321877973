/*
 * Turns a caught exception into Portuguese text by testing it from the most specific case to the
 * most general. Comando wraps Mensagem, which logs first and then returns Descricao's text;
 * Descricao asks PalavrasDaRegra for a rule's own words before it classifies the failure. No state
 * is kept between calls.
 */
#include "UErroBanco.h"

#include "Db.h"
#include "fCustomBase.h"

namespace ErroBanco {

QString PalavrasDaRegra(const std::exception& erro)
{
    const auto* db = dynamic_cast<const DbError*>(&erro);
    // Blank exception text trims to empty, which Descricao takes as no rule text and goes on to
    // its generic sentences.
    return db && db->isUserException() ? db->exceptionText.trimmed() : QString();
}

QString Descricao(const std::exception& erro)
{
    const auto* db = dynamic_cast<const DbError*>(&erro);
    if (!db) return QStringLiteral("Ocorreu um erro inesperado ao gravar os dados.");
    // Raised by the program itself, without the engine's codes: its own words.
    if (db->gdsCodes().isEmpty() && db->sqlCode() == 0 && !db->message().trimmed().isEmpty()) return db->message();
    // Must stay ahead of the kind tests below, or a generic sentence could replace the rule's own
    // words.
    if (const QString palavras = PalavrasDaRegra(erro); !palavras.isEmpty()) return palavras;
    if (db->isLockTimeout() || db->isDeadlock() || db->isUpdateConflict())
        return QStringLiteral("O registro está sendo alterado em outra estação. Tente novamente.");
    if (db->isUniqueViolation()) return QStringLiteral("Já existe um registro com esta chave.");
    if (db->isForeignKeyViolation())
        return QStringLiteral("O registro faz referência a um cadastro inexistente ou é usado por outro cadastro.");
    if (db->isCheckViolation()) return QStringLiteral("Um valor informado não é aceito pelo banco de dados.");
    if (db->isNetworkError()) return QStringLiteral("A conexão com o banco de dados foi perdida.");
    return QStringLiteral("O banco de dados não aceitou a operação.");
}

QString Mensagem(const std::exception& erro, const QString& contexto)
{
    try {
        TfrmCustomBase::RegistraErro(contexto, &erro);
    } catch (const std::exception&) {
        // No error log can be written: the clerk is still told.
    }
    return Descricao(erro);
}

QString Comando(const std::exception& erro, const QString& sql)
{
    // The SQL is passed only as log context; the returned text gets just the fixed heading and
    // Descricao's sentence.
    return QStringLiteral("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: ")
        + Mensagem(erro, QStringLiteral("Comando: ") + sql);
}

} // namespace ErroBanco
