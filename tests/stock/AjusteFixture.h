// A small pharmacy for the inventory tools: warehouses 1 (Central) and 2
// (Posto), medicines 5 DIPIRONA and 6 CLONAZEPAM, material 50 GAZE, and
// helpers that set balances and read them back.
#pragma once

#include "DistribuicaoFixture.h"

#include "ReportPreview.h"

namespace Inventario {

using Farmacia::hoje;

inline void cria(DbConnection& db)
{
    Farmacia::cria(db);
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')"));
    db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (50, 'Gaze esteril', 'GAZE', 1)"));
    db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (51, 'Seringa 5ml', 'SERINGA', 1)"));
}

// A balance row without a movement document behind it.
inline void saldo(DbConnection& db, const QString& tabela, int item, const QString& lote, const QDate& validade, int qt,
                  int almo = 1)
{
    db.execute(QStringLiteral("UPDATE OR INSERT INTO ") + tabela
                   + QStringLiteral(" (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, ?, ?, 1) MATCHING (COD, LOTE, VALID, ALMO)"),
               {item, lote, validade, almo, qt});
}

inline QVariant qt(DbConnection& db, const QString& tabela, int item, const QString& lote, int almo = 1)
{
    return db.selectValue(QStringLiteral("SELECT QT FROM ") + tabela + QStringLiteral(" WHERE COD = ? AND LOTE = ? AND ALMO = ?"),
                          {item, lote, almo});
}

inline int conta(DbConnection& db, const QString& sql, const QVariantList& p = {})
{
    return db.selectValue(sql, p).toInt();
}

inline QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace Inventario
