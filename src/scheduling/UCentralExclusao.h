// Deleting a referral centre booking with its items, the waiting-list entry
// it took going back to the list.
#pragma once

#include <QtGlobal>

class DbConnection;

// In one transaction: the CENTRALESPERA entry linked to the booking loses
// its link and marking date (and is marked 'N' again when the patient has no
// other waiting entry of the same type), the booking's CENTRALAGENDA2 items
// and then the CENTRALAGENDA row are deleted. True when an entry went back
// to the waiting list. A database error is thrown with nothing changed.
bool CentralExcluiAgendamento(DbConnection& db, qint64 codigo);
