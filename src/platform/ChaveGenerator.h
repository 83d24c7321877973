// Keys drawn from a generator that may lag behind its table (a database
// restored, merged or fed by another installation).
#pragma once

#include <QString>

class DbConnection;
class DbTransaction;

// Next value of the generator that is not yet a key of table.column: a
// generator behind its table is moved past the table's highest key, so no
// save fails for ever on a key the table already holds. firstDrawn gets the
// generator's first answer (what any other workstation would have been given
// first). Table and column are plain identifiers.
qint64 ProximaChaveLivre(DbTransaction& tr, const QString& generator, const QString& table, const QString& column,
                         qint64* firstDrawn = nullptr);
// The same in a transaction of its own.
qint64 ProximaChaveLivre(DbConnection& conexao, const QString& generator, const QString& table,
                         const QString& column, qint64* firstDrawn = nullptr);
