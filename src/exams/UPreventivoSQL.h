// The statements of the cervical preventive exams that the record, its alert,
// its reports and the benchmark share.
#pragma once

#include <QString>

namespace PreventivoSQL {
// An exam ep (reached through its FAA an) is overdue when no exam of the same
// patient, through its own FAA, was taken after ep's due date.
QString CondicaoAtraso();
// The overdue exams due up to the bound date (one parameter), with the
// patient's address and the days of delay; by due date and name.
QString Alerta();
// The patient's completed years today (the shell's count: a birthday on the
// 29th of February is reached on the 28th in other years), for the patient
// alias pa.
QString Idade();
} // namespace PreventivoSQL
