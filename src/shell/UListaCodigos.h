// Edits where the user types a list of codes and code ranges ("1,3-5,8"), as
// the report and selection windows have. Typing takes only the characters of
// a list, and so does whatever else the user puts in (a paste, a drop): the
// other characters are left out as a key press would leave them. A list that
// is still no list (set by a program, or "1--2") is refused with a word when
// the run reads it.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace ListaCodigos {

// Key filter of a list edit: digits, comma and hyphen (and the blank when
// asked), for typed and pasted text alike; any validator the edit had is
// taken away.
void Prepara(QLineEdit* edit, bool espacos = false);

// The characters of texto a list edit takes: digits, comma, hyphen (and the blank).
QString Filtra(const QString& texto, bool espacos = false);

// Text the user changes in the edit by other means than one key (pasting,
// dropping) goes through filtro, as the key filter would have taken it; the
// cursor stays after what was kept. Text set by the program is left alone.
void FiltraEdicao(QLineEdit* edit, std::function<QString(const QString&)> filtro);

// FiltraEdicao with Filtra: for an edit whose keys are filtered by its window.
void FiltraColagem(QLineEdit* edit, bool espacos = false);

// An edit whose window lets any text in by the keys: its paste is left whole too.
void LiberaTexto(QLineEdit* edit);

// True when every item of the text is a whole code or a range of two codes
// joined by "-" (blanks around them allowed; an empty text is no list).
bool Valida(const QString& lista);

// The edit's list as the run is about to read it: valid, or the message
// naming the field, the focus on it and false. The name is the caption whose
// buddy the edit is, else its accessible name.
bool Confere(const QLineEdit* edit, const QString& nomeCampo = QString());

// Confere, and a silent abort (EAbort) when the list is refused: the run
// that reads it stops.
void Exige(const QLineEdit* edit, const QString& nomeCampo = QString());

// The refusal itself, for a list read elsewhere (a filter control).
void Recusa(const QString& nomeCampo, const QString& item, QWidget* foco);

// The first item of the text that is neither a code nor a range, or empty.
QString ItemInvalido(const QString& lista);

// The name a field is called by in messages.
QString NomeDoCampo(const QLineEdit* edit);

} // namespace ListaCodigos
