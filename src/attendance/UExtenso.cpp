/*
 * Spells an integer in Portuguese words. NumeroPorExtenso cuts the number into billions, millions,
 * thousands and units, has ate999 spell each non-zero group from the three word tables, and joins
 * the results.
 */
#include "UExtenso.h"

#include <QStringList>

namespace {

const char* const UNIDADES[] = {"zero",  "um",    "dois",     "três",      "quatro",   "cinco",    "seis",
                                "sete",  "oito",  "nove",     "dez",       "onze",     "doze",     "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// The first two entries are never read, since remainders below 20 come whole from UNIDADES.
const char* const DEZENAS[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                               "noventa"};
const char* const CENTENAS[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString ate999(int n)
{
    // Exactly 100 is "cem"; "cento" needs a remainder, as in 115, "cento e quinze". Zero would
    // give an empty string, so callers skip it.
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(CENTENAS[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(DEZENAS[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(UNIDADES[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(UNIDADES[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

} // namespace

QString NumeroPorExtenso(qint64 n)
{
    if (n < 0) return QStringLiteral("menos ") + NumeroPorExtenso(-n);
    // Without this return every group would be skipped and grupos would be empty at takeLast().
    if (n == 0) return QStringLiteral("zero");
    struct Classe {
        qint64 valor;
        const char *singular, *plural;
    };
    static const Classe classes[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"}, {1LL, "", ""}};
    QStringList grupos;
    int ultimo = 0;   // the last group's value (0 to 999)
    qint64 resto = n;
    for (const Classe& c : classes) {
        const int g = int(resto / c.valor);
        resto %= c.valor;
        if (g == 0) continue;
        QString texto;
        // 1000 is "mil", without "um", while 2000 takes the general branch and gives "dois mil".
        if (c.valor == 1000 && g == 1) texto = QStringLiteral("mil");
        else if (c.valor == 1) texto = ate999(g);
        else texto = ate999(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? c.singular : c.plural);
        grupos << texto;
        ultimo = g;
    }
    if (grupos.size() == 1) return grupos.front();
    // "e" before the last group when it is below one hundred or whole hundreds.
    const QString ultimoTexto = grupos.takeLast();
    // 1200 gives "mil e duzentos", but 1234 gives "mil duzentos e trinta e quatro".
    const bool comE = ultimo < 100 || ultimo % 100 == 0;
    return grupos.join(QLatin1Char(' ')) + (comE ? QStringLiteral(" e ") : QStringLiteral(" ")) + ultimoTexto;
}
