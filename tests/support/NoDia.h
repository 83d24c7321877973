// A test that needs the clock itself at a given moment (the windows and the
// embedded engine read the server's date, which no session value replaces)
// runs its body again in a child process of the same test program whose clock
// starts at that moment (libfaketime) and then runs on:
//
//     TEST_F(Suite, Name) {
//         if (!NoDia(QDateTime(QDate(2027, 1, 31), QTime(23, 59, 58)))) return;
//         ... the body, under the faked clock ...
//     }
//
// In the parent NoDia runs the child, reports its failures as this test's
// own and returns false; in the child it returns true.
#pragma once

#include <QDateTime>

bool NoDia(const QDateTime& quando);
// Waits (events processed) until the clock reads day `dia`: a body that
// starts before midnight and must go on after it.
bool EsperaDia(const QDate& dia, int maxMs = 30000);
