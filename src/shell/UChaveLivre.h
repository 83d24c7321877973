// Saving a new record whose key was proposed before the save: when another
// workstation saved a row under the same key meanwhile, the record takes the
// next free key and is applied again, and the user is told the key it got.
#pragma once

#include "DataSet.h"

#include <functional>

class DbConnection;
class DbError;

// The code of a new record drawn from its generator at the save, where the
// window showed the generator's next value. The draw skips codes the table
// already holds (a generator left behind by a restore or a merge); the code
// drawn at a save that failed stays this window's own, so the next save uses
// it again instead of drawing another (and blames nobody for it).
class TCodigoNaGravacao {
public:
    TCodigoNaGravacao(const QString& generator, const QString& tabela, const QString& campo);
    // The code to save the record showing mostrado under. outroUsuario: the
    // code shown was taken by another workstation (drawn or stored), to be told.
    qint64 Toma(qint64 mostrado, bool& outroUsuario);
    // The next free code, for a retry after the code was found taken at the write.
    qint64 Proximo();
    DbConnection* Conexao = nullptr;   // default: the main connection

private:
    DbConnection& conexao() const;
    QString m_generator, m_tabela, m_campo;
    qint64 m_tomado = 0;
};

// Applies ds through aplica (answers the number of refused rows, as
// ApplyUpdates does). While the reconcile handler of ds reports, by setting
// conflito, that the insert's key was already taken, the record gets
// proxima() as its key, aoTrocar (when given) moves the key into the rows that
// point at it, and ds is applied again (at most 10 times). False when the save
// was refused (the refusal was already reported); a changed key is told.
bool AplicaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                         const std::function<int()>& aplica, const std::function<qint64()>& proxima,
                         const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar = {});

// The register bases: the window's datasets go through grava (default
// TFuncaoConfig::GravaTodos; false or a silent abort when refused) and the
// next key is the register's generator's next value past the codes its table
// holds (TFuncaoConfig::ProximoCodigo's max + 1 without a generator). A
// refused save aborts silently.
bool GravaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                        const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar = {},
                        const std::function<bool()>& grava = {});

// True when the insert of delta was refused because its key is already in the table.
bool ChaveOcupada(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta,
                  const QString& tabela, const QString& campoChave);

// True when the insert of delta was refused as a duplicate and carries the
// code this window proposed by itself (codigoAutomatico, -1 when the user typed it).
bool CodigoAutomaticoOcupado(const TClientDataSet& ds, const DbError& erro, TUpdateKind tipo,
                             const TDeltaRecord& delta, const QString& campoChave, qint64 codigoAutomatico);
