#include "ChaveGenerator.h"

#include "Db.h"

#include <QRegularExpression>

qint64 ProximaChaveLivre(DbTransaction& tr, const QString& generator, const QString& table, const QString& column,
                         qint64* firstDrawn)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!ident.match(table).hasMatch() || !ident.match(column).hasMatch())
        throw DbError(QStringLiteral("Nome de tabela ou campo inválido: %1.%2").arg(table, column));
    const QString existe = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column);
    qint64 v = tr.nextGeneratorValue(generator);   // checks the generator's name
    if (firstDrawn) *firstDrawn = v;
    // A few rounds: rows stored with keys of their own may sit above the highest one read.
    for (int volta = 0; volta < 5 && tr.selectValue(existe, {v}).isValid(); ++volta) {
        const qint64 maior = tr.selectValue(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toLongLong();
        const qint64 passo = maior >= v ? maior - v + 1 : 1;
        // Moved by at least what it lacks; others drawing meanwhile only push it further.
        v = tr.selectValue(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(passo))
                .toLongLong();
    }
    return v;
}

qint64 ProximaChaveLivre(DbConnection& conexao, const QString& generator, const QString& table,
                         const QString& column, qint64* firstDrawn)
{
    auto tr = conexao.startTransaction();
    const qint64 v = ProximaChaveLivre(*tr, generator, table, column, firstDrawn);
    tr->commit();
    return v;
}
