// Saving a new record whose key was proposed before the save: when another
// workstation saved a row under the same key meanwhile, the record takes the
// next free key and is applied again, and the user is told the key it got.
#pragma once

#include "DataSet.h"

#include <functional>

class DbError;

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
// next key is TFuncaoConfig::ProximoCodigo with increment. A refused save
// aborts silently.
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
