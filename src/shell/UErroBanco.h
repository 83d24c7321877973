// What a clerk is told when the database refuses a statement: the words of
// a named exception that the database's own rules raise, or else the kind
// of refusal in Portuguese. The engine's text (codes, triggers, the
// statement) goes to the error log, never to the screen.
#pragma once

#include <QString>

#include <exception>

namespace ErroBanco {
// Logs the failure under the context given (the window, the statement) and
// returns the text to show.
QString Mensagem(const std::exception& erro, const QString& contexto);
// The text to show, without logging.
QString Descricao(const std::exception& erro);
// The words of a named exception the database's rules raised; empty for
// any other failure.
QString PalavrasDaRegra(const std::exception& erro);
// A statement the database refused: logs it with the engine's text and
// returns "Ocorreu uma falha ao executar o comando." with the text to show.
QString Comando(const std::exception& erro, const QString& sql);
}
