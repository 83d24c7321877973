// Small text checks shared by the helper families and the windows.
#pragma once

#include <QString>

// One of the digits 0 to 9 (no other script's digits).
inline bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True when s is not empty and has only the digits 0 to 9.
inline bool SoDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!EhDigito(c)) return false;
    return true;
}

// The digits of texto, in order (masks, dots and dashes dropped).
inline QString ApenasDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}
