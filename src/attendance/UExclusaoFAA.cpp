/*
 * Deletes an FAA together with its dependent rows. Exclui chooses the transaction and turns
 * database errors into a message, ExcluiLinhas issues the deletes, and Tabelas fixes their order.
 * The day limit and the confirmation question are only texts returned to the caller: Exclui
 * consults neither, so both checks belong before it is called.
 */
#include "UExclusaoFAA.h"
#include "UGravacaoConsulta.h"

#include "Db.h"
#include "UFuncaoGeral.h"

namespace TExclusaoFAA {

// ATENDNOVO stays last because the other entries refer to its number, and a foreign key would
// refuse the delete while such rows remain. A new dependent table goes above it.
const QList<QPair<QString, QString>>& Tabelas()
{
    static const QList<QPair<QString, QString>> tabelas = {
        {QStringLiteral("EXAME_PREVENTIVO"), QStringLiteral("FAA_COD")},
        {QStringLiteral("CONSULTANOVO"), QStringLiteral("CODREP")},
        {QStringLiteral("BPAINDIV2"), QStringLiteral("ATENDNOVO")},
        {QStringLiteral("FAA_DISTRIBMAT"), QStringLiteral("ATEND_COD")},
        {QStringLiteral("ATENDNOVO_CONDUTA_ATEND"), QStringLiteral("COD_ATEND")},
        {QStringLiteral("ATENDNOVO_CONDICAO_AVALIADA"), QStringLiteral("COD_ATEND")},
        {QStringLiteral("ATENDNOVO_CONDUTA_ATEND_ODONTO"), QStringLiteral("COD_ATEND")},
        {QStringLiteral("FAA_DISTRIB"), QStringLiteral("ATEND_COD")},
        {QStringLiteral("ATENDNOVO_VIGILANC_SAUDE_BUCAL"), QStringLiteral("COD_ATEND")},
        {QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODAT")},
        {QStringLiteral("ATENDNOVO"), QStringLiteral("COD")},
    };
    return tabelas;
}

void ExcluiLinhas(DbTransaction& tr, qint64 cod)
{
    // The rows hanging on the FAA's consultation go first, then the FAA's
    // own tables. Table and column names are this list's own; the number is bound.
    TExclusaoConsulta::ExcluiFilhos(tr, cod);
    // The second entry, for example, becomes DELETE FROM CONSULTANOVO WHERE CODREP = ?, with cod
    // bound to the mark.
    for (const auto& [tabela, coluna] : Tabelas())
        tr.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela, coluna), {cod});
}

bool Exclui(DbConnection& conexao, DbTransaction* transacaoDoChamador, qint64 cod)
{
    // Non-null only when the transaction was opened here, which is what permits the commit and
    // rollback below. Declared outside the try so that the catch can still reach it.
    std::unique_ptr<DbTransaction> propria;
    try {
        DbTransaction* tr = transacaoDoChamador;
        // A caller's transaction that is no longer active counts as none, and the deletion then
        // commits on its own.
        if (!tr || !tr->isActive()) {
            propria = conexao.startTransaction();
            tr = propria.get();
        }
        ExcluiLinhas(*tr, cod);
        if (propria && propria->isActive()) propria->commit();
    } catch (const DbError&) {
        // On a caller's transaction, deletes made before the error are still pending when false is
        // returned, so the caller has to roll back.
        if (propria && propria->isActive()) propria->rollback();
        TFuncaoGeral::Mensagem(QStringLiteral("Exclusão não permitida. Registro Vinculado a Outros Registro"));
        return false;
    }
    return true;
}

QString MensagemLimiteDias(const QDate& dataFAA, const QDate& dataSessao, int dias)
{
    // The limit day itself is refused: with dias = 3 and a session on the 20th, an FAA of the 18th
    // passes and one of the 17th does not. An invalid dataFAA is refused too.
    if (dataFAA.isValid() && dataFAA > dataSessao.addDays(-dias)) return QString();
    return QStringLiteral("A recepção só pode ser excluída até [") + QString::number(dias)
           + QStringLiteral("] dias após ter sido feita");
}

QString PerguntaExclusao()
{
    return QStringLiteral("Ao excluir esta FAA, será excluído também:\n"
                          "  - Todos os procedimentos vinculados a esta FAA\n"
                          "  - Prontuário desta FAA\n"
                          " Tem certeza que deseja excluí-lo ?");
}

} // namespace TExclusaoFAA
