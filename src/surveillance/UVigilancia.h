// What the surveillance windows share: the small edits of their windows and
// the names shown beside their code boxes.
#pragma once

#include <QString>
#include <QVariant>

#include <exception>
#include <initializer_list>

class DbError;
class DbTransaction;
class QLineEdit;
class QObject;
class TClientDataSet;
enum class TUpdateKind;
class QToolButton;
class QWidget;

namespace Vigilancia {
// An edit that takes only digits, at most maxDigitos of them.
void SoDigitos(QLineEdit* edit, int maxDigitos);
// An edit that takes a number with up to two decimals.
void SoDecimal(QLineEdit* edit);
// An edit that takes a number with up to decimais decimals ("0,7").
void SoDecimal(QLineEdit* edit, int decimais);
// First column of the statement run with the code bound to its parameter;
// empty when the code is empty or not a number, when no row comes back or
// on an error.
QString NomeDoCodigo(const QString& sql, const QString& codigo);
// The decimal typed with a comma ("0,7") as a number; null when empty.
QVariant Decimal(const QString& texto);
// A stored number shown with a comma and without trailing zeros.
QString TextoDecimal(const QVariant& valor);
// The F2 / F3 keys of a code box: press the search or the register button.
// True when the key was one of them.
bool TeclaBotoes(int tecla, QWidget* pesquisa, QWidget* cadastro);
// The small "..." / "+" button beside a code box; it never takes the focus,
// so a click does not run the exit of the edit being typed in first.
QToolButton* BotaoPesquisa(QWidget* parent, const char* nome, const QString& texto);
// A caption as spoken: no "&", no trailing colon ("Tipo Local:" -> "Tipo Local").
QString Falado(const QString& legenda);
// The small buttons of a row whose text says nothing ("...", "+") are
// announced by what they do to the row's caption: "Pesquisar bairro".
void NomeiaBotoes(const QString& legenda, std::initializer_list<QWidget*> ws);
// An establishment deleted takes along, in the same transaction, what only
// it holds: its vehicles with their licences, certificates, contacts and
// secondary activities.
void ExcluiDependentesEstab(DbTransaction& tr, const QVariant& estab);
// "Excluir o registro ?" with Yes / No; true when the clerk says yes.
bool ConfirmaExcluirRegistro();
// A save the database refused: the clerk reads the system's message, the
// engine's own text (codes, triggers, procedures) goes to the error record
// with the object that was being saved.
void ErroAoGravar(const std::exception& erro, const QString& objeto,
                  const QString& mensagem = QStringLiteral("Ocorreu um erro ao tentar salvar os dados."));
// The apply error of a window's dataset: the record in the error file
// (object, event, the engine's text) and the shell's message; of the
// engine's text only a named exception's own words reach the box.
void ErroAoAplicar(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo);
// Every dataset of the window without an apply-error handler of its own
// reports its apply errors by ErroAoAplicar.
void ErrosDeAplicacao(QObject* janela);
// The box text of a save the database refused: the message, then a named
// exception's own words when there are some.
QString TextoDoErro(const QString& mensagem, const std::exception& erro);
} // namespace Vigilancia
