/*
 * Builds the SQL text that finds overdue preventive exams and counts a patient's age. Alerta
 * embeds CondicaoAtraso, while Idade is an expression for use inside another statement.
 */
#include "UPreventivoSQL.h"

namespace PreventivoSQL {

QString CondicaoAtraso()
{
    // The outer statement must name its tables ep and an, as Alerta does.
    return QStringLiteral("not exists (select 1 from EXAME_PREVENTIVO p2 join ATENDNOVO a2 on a2.COD = p2.FAA_COD "
                          "where a2.PAC = an.PAC and p2.DTEXAME > ep.DTPROX)");
}

QString Alerta()
{
    return QStringLiteral("select ep.COD, ep.DTEXAME, ep.DTPROX, ep.FAA_COD, an.PAC, pa.NOME_PACIENTES as NOMEPAC, ru.NOME_RUAS, "
                          "ba.NOME_BAIRROS, pa.FONE_PACIENTES, pa.NUME_PACIENTES, cast(current_date - ep.DTPROX as integer) as DIFER "
                          "from EXAME_PREVENTIVO ep join ATENDNOVO an on an.COD = ep.FAA_COD "
                          "join PACIENTES pa on pa.CODI_PACIENTES = an.PAC "
                          "left join BAIRROS ba on ba.CODI_BAIRROS = pa.CODI_BAIRROS left join RUAS ru on ru.CODI_RUAS = pa.CODI_RUAS "
                          "where ep.DTPROX <= ? and ")
           + CondicaoAtraso() + QStringLiteral(" order by ep.DTPROX, pa.NOME_PACIENTES");
}

QString Idade()
{
    // The year difference ignores the day, so 1 is taken off before the birthday: born 20/10/2000,
    // on 15/03/2024 the difference is 24, the birthday falls on 20/10/2024, and the result is 23.
    return QStringLiteral("(datediff(year from pa.NASC_PACIENTES to current_date) - "
                          "iif(dateadd(datediff(year from pa.NASC_PACIENTES to current_date) year to pa.NASC_PACIENTES) > current_date, 1, 0))");
}

} // namespace PreventivoSQL
