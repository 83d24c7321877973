// Small rules the patient registers share.
#pragma once

#include <QString>

// Upper case of the letters a to z only: accented letters stay as typed, so
// "Indígena" becomes "INDíGENA", the text the race tests look for.
inline QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

// The race text names the indigenous race.
inline bool RacaIndigena(const QString& raca) { return MaiusculasAZ(raca).contains(QStringLiteral("INDíGENA")); }

class TClientDataSet;

// Audit rows of every pending change of a patient's child list, each row under
// its own key: its code column, " - ", then the patient's key.
void AuditaListaPaciente(TClientDataSet* ds, const QString& tabela, const QString& campo, const QString& chave);
