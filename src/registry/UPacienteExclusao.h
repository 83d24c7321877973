// What keeps a patient from being deleted: the records of other subsystems
// that name him. Shared by the full and the simplified patient registers.
#pragma once

#include <QString>

// The message of the first guard that holds the patient, in the registers'
// order; empty when nothing does. A guard whose table this database does not
// have (its subsystem not installed) holds nobody.
QString MotivoBloqueioExclusaoPaciente(const QString& codigo);
