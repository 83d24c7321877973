// Dose kinds of the vaccination calendars (VACINA_CAL.TIPO, VACINA_CAL2.TIPO):
// the one list every vaccination window and report names them through.
#pragma once

#include <QString>
#include <QStringList>

struct TTipoDose {
    int Codigo;
    const char* Nome;          // in words: captions and calendar lists
    const char* NomeDigitos;   // in digits: selection lists and the card's rows
};

class TTiposDose {
public:
    TTiposDose() = delete;
    static constexpr int Primeiro = 1;
    static constexpr int Ultimo = 38;
    // Name in words; "Não Informado" for 0 and any code outside 1-38.
    static QString Nome(int codigo);
    // Name in digits; "Não Informado" likewise.
    static QString NomeDigitos(int codigo);
    // Items of a selection list: an empty item 0, then 1-38 in digits, so
    // that the item index is the code.
    static QStringList ItensSelecao();
};
