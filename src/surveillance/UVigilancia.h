// What the surveillance windows share: the small edits of their windows.
#pragma once

#include <QString>

class QLineEdit;

namespace Vigilancia {
// An edit that takes only digits, at most maxDigitos of them.
void SoDigitos(QLineEdit* edit, int maxDigitos);
// An edit that takes a number with up to two decimals.
void SoDecimal(QLineEdit* edit);
} // namespace Vigilancia
