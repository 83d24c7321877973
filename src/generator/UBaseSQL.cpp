/*
 * Decides from a statement's first word whether to execute it or open it as a query, and keeps the
 * last query's rows.
 */
#include "UBaseSQL.h"

#include "Db.h"

#include <QRegularExpression>

bool TBaseSQL::Escreve(const QString& sql)
{
    // The first word after blanks, comments and opening brackets.
    static const QRegularExpression inicio(QStringLiteral("^(?:\\s|--[^\\n]*\\n|/\\*.*?\\*/|\\()*([A-Za-z]+)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString palavra = inicio.match(sql).captured(1).toUpper();
    static const QStringList escrita = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                        QStringLiteral("MERGE"), QStringLiteral("EXECUTE")};
    return escrita.contains(palavra);
}

QVector<QVariantList> TBaseSQL::Executa(DbTransaction& tx, const QString& sql, const QVariantList& parametros)
{
    // Cleared before running, so after a writing statement or an error Linhas is empty instead of
    // showing the previous query's rows.
    m_linhas.clear();
    if (Escreve(sql))
        tx.execute(sql, parametros);
    else
        m_linhas = tx.select(sql, parametros);
    return m_linhas;
}
