// What the referral centre's windows share: the request states, the
// priority of a new request within its type and small field helpers.
#pragma once

#include <QString>

class DbConnection;
class QLineEdit;

namespace Central {

// CENTRALAGENDA.STATUS; the names are the users' list "CENTRAL_STATUS".
enum TStatus { stAguardando = 1, stMarcada = 2, stSubstituida = 3, stNaoCompareceu = 4 };

// The code edit takes digits only (at most maxDigitos).
void SoDigitos(QLineEdit* edit, int maxDigitos = 12);
// Decimal edit with two places, the comma as separator.
void SoDecimal(QLineEdit* edit);
// First column of sql for the code typed; empty when the code is not a number or not found.
QString NomeDoCodigo(const QString& sql, const QString& codigo);
// Next priority of a type: the largest ORDEM of all its requests, whatever
// their state, plus 1; 1 for a type without requests.
int ProximaOrdem(DbConnection& conexao, const QVariant& tipo);

} // namespace Central
