// Deletion of an FAA with every row that hangs on it, in one transaction:
// the reception's own, or a caller's that the caller then commits or rolls
// back (the day agenda reverting an attendance).
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class DbConnection;
class DbTransaction;

namespace TExclusaoFAA {

// (table, column holding the FAA number), in the order the rows are deleted.
const QList<QPair<QString, QString>>& Tabelas();

// Deletes the rows of FAA cod from every table, in that order; throws the
// database's error.
void ExcluiLinhas(DbTransaction& tr, qint64 cod);

// The whole deletion. With a caller's transaction it runs there and neither
// commits nor rolls back; otherwise it opens, commits (or rolls back) its own
// on conexao. A database error shows "Exclusão não permitida. Registro
// Vinculado a Outros Registro" and returns false.
bool Exclui(DbConnection& conexao, DbTransaction* transacaoDoChamador, qint64 cod);

// The day-limit refusal for an FAA dated dataFAA, empty when it may be
// deleted: only FAAs dated after the session date minus dias days.
QString MensagemLimiteDias(const QDate& dataFAA, const QDate& dataSessao, int dias);

// The question asked before deleting.
QString PerguntaExclusao();

} // namespace TExclusaoFAA
