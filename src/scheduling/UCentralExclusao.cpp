/*
 * Frees every waiting-list row that points at the booking before it deletes the booking, items
 * ahead of their parent row, and commits once at the end.
 */
#include "UCentralExclusao.h"

#include "Db.h"

#define S QStringLiteral

bool CentralExcluiAgendamento(DbConnection& db, qint64 codigo)
{
    auto tr = db.startTransaction();
    bool retornou = false;
    const auto entradas = tr->select(S("select COD, PAC_COD, TIPO_COD from CENTRALESPERA where AGENDA_COD = ?"), {codigo});
    for (const auto& e : entradas) {
        // Here e[0] is COD, e[1] PAC_COD and e[2] TIPO_COD. COD <> ? leaves the row itself out, so
        // only a different open entry keeps this one from becoming 'N'.
        const bool outraEspera =
            tr->selectValue(S("select first 1 1 from CENTRALESPERA where PAC_COD = ? and TIPO_COD = ? and MARCADO = 'N' and COD <> ?"),
                            {e[1], e[2], e[0]})
                .isValid();
        if (outraEspera) {
            tr->execute(S("update CENTRALESPERA set AGENDA_COD = null, DTMARC = null where COD = ?"), {e[0]});
        } else {
            tr->execute(S("update CENTRALESPERA set AGENDA_COD = null, DTMARC = null, MARCADO = 'N' where COD = ?"), {e[0]});
            retornou = true;
        }
    }
    tr->execute(S("delete from CENTRALAGENDA2 where CENTRALAGENDA_COD = ?"), {codigo});
    tr->execute(S("delete from CENTRALAGENDA where COD = ?"), {codigo});
    tr->commit();
    return retornou;
}
