// What the exam registers share: small edits, the typed money values and the
// name look-ups of their code fields.
#pragma once

#include <QString>
#include <QVariant>

class QLineEdit;

namespace ExamesCad {
// An edit that takes only digits.
void SoDigitos(QLineEdit* edit, int maxDigitos = 9);
// An edit that takes digits, comma, minus (money typed as "1234,50").
void SoValor(QLineEdit* edit);
// The number of a typed money value ("1.234,50", "12,5", "12.5"); ok false
// when it is not one.
double Valor(const QString& texto, bool* ok);
// The first column of a one-row statement for a typed code (bound); empty
// when the text is not a whole number or nothing is found.
QString Nome(const QString& sql, const QString& codigo);
} // namespace ExamesCad
