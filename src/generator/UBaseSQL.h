// The generator's statement runner: a statement that writes (told by its
// first word) is executed, anything else is opened as a query whose rows stay
// readable. Errors of both kinds reach the caller.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

class DbTransaction;

class TBaseSQL {
public:
    // True when the statement's first word writes (INSERT, UPDATE, DELETE,
    // MERGE, UPDATE OR INSERT, EXECUTE ...); a column named UPDATED does not count.
    static bool Escreve(const QString& sql);
    // Runs the statement in the transaction; returns the rows of a query.
    QVector<QVariantList> Executa(DbTransaction& tx, const QString& sql, const QVariantList& parametros = {});
    const QVector<QVariantList>& Linhas() const { return m_linhas; }

private:
    QVector<QVariantList> m_linhas;
};
