/*
 * Keeps the dose kinds as a fixed table and turns a kind's code into a caption. The two name
 * lookups go through one range-checked helper, so a code outside the table ends as "Não Informado"
 * instead of a bad read. The selection list is built from the same table behind a blank item,
 * which lets callers use the chosen index directly as the code.
 */
#include "UTipoDose.h"

#include <array>

namespace {

// Entry order is part of the contract: the kind with code n sits at index n - 1, and the list box
// relies on the same order. A new kind goes at the end, with the array size and Ultimo raised
// together.
constexpr std::array<TTipoDose, 38> kTipos{{
    {1, "1ª Dose", "1ª Dose"},
    {2, "2ª Dose", "2ª Dose"},
    {3, "3ª Dose", "3ª Dose"},
    {4, "4ª Dose", "4ª Dose"},
    {5, "5ª Dose", "5ª Dose"},
    {6, "1º Reforço", "1º Reforço"},
    {7, "2º Reforço", "2º Reforço"},
    {8, "Dose", "Dose"},
    {9, "Única", "Única"},
    {10, "Revacinação", "Revacinação"},
    {11, "Tratamento com uma dose", "Tratamento com 1 dose"},
    {12, "Tratamento com duas doses", "Tratamento com 2 doses"},
    {13, "Tratamento com três doses", "Tratamento com 3 doses"},
    {14, "Tratamento com quatro doses", "Tratamento com 4 doses"},
    {15, "Tratamento com cinco doses", "Tratamento com 5 doses"},
    {16, "Tratamento com seis doses", "Tratamento com 6 doses"},
    {17, "Tratamento com sete doses", "Tratamento com 7 doses"},
    {18, "Tratamento com oito doses", "Tratamento com 8 doses"},
    {19, "Tratamento com nove doses", "Tratamento com 9 doses"},
    {20, "Tratamento com dez doses", "Tratamento com 10 doses"},
    {21, "Tratamento com onze doses", "Tratamento com 11 doses"},
    {22, "Tratamento com doze doses", "Tratamento com 12 doses"},
    {23, "Tratamento com treze doses", "Tratamento com 13 doses"},
    {24, "Tratamento com quatorze doses", "Tratamento com 14 doses"},
    {25, "Tratamento com quinze doses", "Tratamento com 15 doses"},
    {26, "Tratamento com dezesseis doses", "Tratamento com 16 doses"},
    {27, "Tratamento com dezessete doses", "Tratamento com 17 doses"},
    {28, "Tratamento com dezoito doses", "Tratamento com 18 doses"},
    {29, "Tratamento com dezenove doses", "Tratamento com 19 doses"},
    {30, "Tratamento com vinte doses", "Tratamento com 20 doses"},
    // there is no kind for twenty-one to twenty-three doses
    {31, "Tratamento com vinte quatro doses", "Tratamento com 24 doses"},
    {32, "1ª Dose Revacinação", "1ª Dose Revacinação"},
    {33, "2ª Dose Revacinação", "2ª Dose Revacinação"},
    {34, "3ª Dose Revacinação", "3ª Dose Revacinação"},
    {35, "4ª Dose Revacinação", "4ª Dose Revacinação"},
    {36, "Dose Inicial", "Dose Inicial"},
    {37, "Dose Adicional", "Dose Adicional"},
    {38, "Reforço", "Reforço"},
}};

// Finds a kind by position, not by searching: code 31 gives index 30, "Tratamento com 24 doses".
// The pointer refers to static data, so callers do not free it.
const TTipoDose* tipo(int codigo)
{
    // The test comes before the subtraction because code 0 would become -1 and then a huge
    // unsigned index.
    if (codigo < TTiposDose::Primeiro || codigo > TTiposDose::Ultimo) return nullptr;
    return &kTipos[std::size_t(codigo - 1)];
}

} // namespace

QString TTiposDose::Nome(int codigo)
{
    const TTipoDose* t = tipo(codigo);
    return t ? QString::fromUtf8(t->Nome) : QStringLiteral("Não Informado");
}

QString TTiposDose::NomeDigitos(int codigo)
{
    const TTipoDose* t = tipo(codigo);
    return t ? QString::fromUtf8(t->NomeDigitos) : QStringLiteral("Não Informado");
}

QStringList TTiposDose::ItensSelecao()
{
    // The blank item takes index 0, so "1ª Dose" lands on index 1, its code.
    QStringList itens{QString()};
    for (const TTipoDose& t : kTipos) itens << QString::fromUtf8(t.NomeDigitos);
    return itens;
}
