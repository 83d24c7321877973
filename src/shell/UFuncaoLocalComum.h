// What the domain helper families read the same way: parameter flags and
// scratch queries whose failure counts as "no row".
#pragma once

#include "Db.h"
#include "UFuncaoConfig.h"

#include <QString>
#include <QVariantList>

namespace FuncaoLocal {

using AbreSQL = int (*)(const QString&, const QVariantList&);

// Flag of a CONFIG_AUX parameter.
inline QString flag(const char* nome)
{
    return TFuncaoConfig::LeConfigAux(QString::fromLatin1(nome), QStringLiteral("F"));
}

// Runs a scratch query; a failed read answers 0 rows.
inline int consulta(AbreSQL abre, const QString& sql, const QVariantList& params)
{
    try {
        return abre(sql, params);
    } catch (const DbError&) {
        return 0;
    }
}

} // namespace FuncaoLocal
