/*
 * Builds the SQL test for the vaccines a patient's card shows and reads the in-use flag, a null
 * flag counting as not in use.
 */
#include "UVacinaEmUso.h"

#include <QVariant>

QString TVacinaEmUso::Condicao(const QString& paciente)
{
    return QStringLiteral("m.vacina = 1 and (m.ativo = 1 or exists (select 1 from vacina_his h join vacina_cal d "
                          "on d.cod = h.coddose where d.codvacina = m.cod and h.codpac = %1))")
        .arg(paciente);
}

bool TVacinaEmUso::Ativa(const QVariant& ativo) { return !ativo.isNull() && ativo.toInt() == 1; }
