// A specialist centre save that another workstation's save of the same rows
// made fail (update conflict, deadlock, lock timeout) runs again: its
// transaction was rolled back, and the new attempt reads the rows as the
// other left them.
#pragma once

#include "Db.h"

#include <QThread>

template <class F>
auto RepeteEmConcorrencia(F&& salva)
{
    constexpr int kTentativas = 8;
    for (int tentativa = 1;; ++tentativa) {
        try {
            return salva();
        } catch (const DbError& e) {
            const bool concorrencia = e.isUpdateConflict() || e.isDeadlock() || e.isLockTimeout();
            if (!concorrencia || tentativa >= kTentativas) throw;
            QThread::msleep(10 * tentativa);
        }
    }
}
