/*
 * Converts text to and from Windows-1252 one character at a time; both directions share the table
 * below, where position i stands for byte 0x80 + i.
 */
#include "Codificacao.h"

namespace {
// 0x80-0x9F; 0 marks the five unused bytes.
constexpr char16_t kEspeciais[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

QByteArray Codificacao::ParaWindows1252(const QString& texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            saida.append(char(u));
            continue;
        }
        // Stays "?" unless the table has the character: U+20AC at position 0 becomes 0x80. A
        // character stored as a surrogate pair gives two "?".
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kEspeciais[i] && kEspeciais[i] == u) b = char(0x80 + i);
        saida.append(b);
    }
    return saida;
}

QString Codificacao::DeWindows1252(const QByteArray& bytes)
{
    QString saida;
    saida.reserve(bytes.size());
    for (char b : bytes) {
        const unsigned char u = static_cast<unsigned char>(b);
        // An unused byte does not survive a round trip: 0x81 is read as U+FFFD, which is written
        // as "?".
        if (u >= 0x80 && u <= 0x9F)
            saida.append(kEspeciais[u - 0x80] ? QChar(kEspeciais[u - 0x80]) : QChar(0xFFFD));
        else
            saida.append(QChar(u));
    }
    return saida;
}
