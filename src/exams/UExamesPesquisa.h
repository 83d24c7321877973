// Lookups the exam windows share: a code's name, the generic search over a
// code and a name column, and the patient search.
#pragma once

#include <QString>

class QWidget;

namespace ExamesPesquisa {
// The first column of sql (one bound code) as text; empty for an empty or
// unknown code.
QString Nome(const QString& sql, const QString& codigo);
// The generic search over the columns COD and NOME of sql; the chosen code
// or empty.
QString Escolhe(const QString& titulo, const QString& sql, const QString& tituloNome, int larguraNome);
// The patient search, with an extra condition of the program's own.
QString Paciente(QWidget* parent, const QString& filtroAdicional = QString());
// Professionals that hold an activity under a physician occupation.
extern const char* const kSqlMedicos;
} // namespace ExamesPesquisa

class QLineEdit;
class QToolButton;
class QObject;

// The fields the exam windows lay out alike.
namespace ExamesCampos {
// A code edit: digits only; filtro (the window) sees its keys, for F2.
QLineEdit* Codigo(QWidget* pai, const char* nome, QObject* filtro = nullptr);
QLineEdit* Leitura(QWidget* pai, const char* nome);
QLineEdit* Data(QWidget* pai, const char* nome);
// A list of codes and code ranges ("1,3-5"), off until its box is ticked.
QLineEdit* Lista(QWidget* pai, const char* nome, QObject* filtro);
// A search button beside a field; it never takes the focus.
QToolButton* BotaoPesquisa(QWidget* pai, const char* nome, const QString& dica);
// A caption as spoken: no "&", no trailing colon ("Exame:" -> "Exame").
QString Falado(const QString& legenda);
// The name of the list of codes a check box turns on: "Local (códigos)".
QString NomeDaLista(const QString& legenda);
// A row's "..." / "+" button announced by what it does: "Pesquisar local".
void NomeiaBotao(QToolButton* botao, const QString& legenda);
} // namespace ExamesCampos
