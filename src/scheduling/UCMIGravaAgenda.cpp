/*
 * Keeps the specialist centre's bookings in step with the balance that pays for them, using
 * guarded SQL updates instead of reading a balance and writing it back. GaranteSaldo commits the
 * balance row in a transaction of its own, and that row has to exist before Grava, which only
 * updates it and answers 0 without one. Both expect to lose races: GaranteSaldo reads the winner's
 * row, Grava runs its transaction again.
 */
#include "UCMIGravaAgenda.h"

#include "ChaveGenerator.h"

#include "Db.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

constexpr int kTentativas = 8;

bool concorrencia(const DbError& e) { return e.isUpdateConflict() || e.isDeadlock() || e.isLockTimeout(); }

// A code of 0 stands for no user and goes to the table as a typed NULL.
QVariant nulo(qint64 v) { return v ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); }

} // namespace

const QString TCMIGravaAgenda::MensagemCotaAtingida = QString::fromUtf8("Cotas desta competência JÁ foram atingidas");

qint64 TCMIGravaAgenda::GaranteSaldo(DbConnection& conexao, int unidade, int especialidade, int total, qint64 usuario)
{
    const QString busca = S("select cod from cmisaldocota where unid_cod = ? and espec_cod = ?");
    const QVariant existente = conexao.selectValue(busca, {unidade, especialidade});
    if (!existente.isNull()) return existente.toLongLong();
    if (total == 0) return 0;
    try {
        auto tr = conexao.startTransaction();
        const qint64 cod = ProximaChaveLivre(*tr, S("GEN_CMISALDOCOTA"), S("CMISALDOCOTA"), S("COD"));
        tr->execute(S("insert into cmisaldocota (cod, unid_cod, espec_cod, quant, qtdprox, usuario_cod) "
                      "values (?, ?, ?, ?, 0, ?)"),
                    {cod, unidade, especialidade, total, nulo(usuario)});
        tr->commit();
        return cod;
    } catch (const DbError& e) {
        // Made by another workstation meanwhile: that row is the balance.
        if (!e.isUniqueViolation() && !concorrencia(e)) throw;
    }
    // Read again outside the failed transaction; if a lock or deadlock left no row behind, the
    // null value becomes 0.
    return conexao.selectValue(busca, {unidade, especialidade}).toLongLong();
}

qint64 TCMIGravaAgenda::Grava(DbConnection& conexao, const TCMINovoAgendamento& a)
{
    // Each turn opens a fresh transaction. An error of startTransaction itself falls outside the
    // try and is not retried.
    for (int tentativa = 1;; ++tentativa) {
        auto tr = conexao.startTransaction();
        try {
            int alteradas = 0;
            if (a.proximaCompetencia) {
                // With a quota of 10, QTDPROX goes from 9 to 10 and the next booking changes no
                // row. Without a quota row up to the renewal date the subquery is NULL, the
                // comparison is not true, and the booking is refused too.
                alteradas = tr->execute(
                    S("update cmisaldocota sl set sl.qtdprox = coalesce(sl.qtdprox, 0) + 1, sl.usuario_cod = ? "
                      " where sl.unid_cod = ? and sl.espec_cod = ? and coalesce(sl.qtdprox, 0) < "
                      " (select first 1 coalesce(hi.qtdmensal, 0) from cmihistcota hi "
                      "   where hi.unid_cod = sl.unid_cod and hi.espec_cod = sl.espec_cod and hi.data <= ? "
                      "   order by hi.data desc)"),
                    {nulo(a.usuario), a.unidade, a.especialidade, a.renovacao});
            } else {
                alteradas = tr->execute(S("update cmisaldocota set quant = quant - 1, usuario_cod = ? "
                                          " where unid_cod = ? and espec_cod = ? and quant > 0"),
                                        {nulo(a.usuario), a.unidade, a.especialidade});
            }
            if (alteradas == 0) {
                tr->rollback();
                return 0;
            }
            // Comes after the balance update, so a failing insert gives the spent consultation
            // back through the rollback.
            const QVariant cod = tr->selectValue(
                S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, tipo, data, hora, sit, obsv, "
                  " dtreg, usuario_cod, cod_unidade_cmi) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?) returning cod"),
                {a.medico, a.paciente, a.especialidade, a.unidade, a.tipo, a.data, a.hora,
                 a.observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(a.observacao),
                 a.dataRegistro, nulo(a.usuario),
                 a.unidadeCmi.isNull() || a.unidadeCmi.toString().trimmed().isEmpty()
                     ? QVariant(QMetaType(QMetaType::Int))
                     : QVariant(a.unidadeCmi.toInt())});
            tr->commit();
            return cod.toLongLong();
        } catch (const DbError& e) {
            if (tr->isActive()) tr->rollback();
            // The eighth conflict in a row is thrown on.
            if (!concorrencia(e) || tentativa >= kTentativas) throw;
        }
    }
}
