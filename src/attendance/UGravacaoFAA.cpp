/*
 * Saves an FAA through one DbTransaction opened in Grava. Control runs from the reason and the
 * patient's record number to the FAA's own number, which renumera copies into the e-SUS lists;
 * then the datasets' pending rows go out through TPendingApply and gravaProcedimentos brings
 * ATPROCEDNOVO in line with the ticks. The caller's callback gets the last word before the commit.
 * The lambda desfaz is the shared way back: it rolls back, drops the queued audit and gives the
 * datasets their former number. TPendingApply and the audit are settled after the commit.
 */
#include "UGravacaoFAA.h"

#include "DataSet.h"
#include "Db.h"
#include "ULogar.h"

namespace {

void gravaProcedimentos(DbTransaction& tr, qint64 faa, qint64 usuario, const TGravacaoFAA& g)
{
    // Both kinds of delete come before the inserts, so a procedure that is removed here and also
    // ticked in Procedimentos ends up stored.
    for (qint64 func : g.ProfissionaisSubstituidos)
        tr.execute(QStringLiteral("DELETE FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = ?"), {faa, func});
    for (const TProcedimentoFAA& p : g.ProcedimentosDesmarcados)
        tr.execute(QStringLiteral("DELETE FROM ATPROCEDNOVO WHERE CODAT = ? AND CODPROCED = ? AND FUNC = ?"),
                   {faa, p.Procedimento, p.Profissional});
    for (const TProcedimentoFAA& p : g.Procedimentos) {
        // The count runs inside the same transaction, so it sees the deletes above and earlier
        // inserts of this loop. A procedure listed twice for one professional is therefore stored
        // once, and a row already stored keeps its values.
        const bool existe = tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO "
                                                          "WHERE CODAT = ? AND CODPROCED = ? AND FUNC = ?"),
                                           {faa, p.Procedimento, p.Profissional})
                                .toInt()
                            > 0;
        if (existe) continue;
        tr.execute(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODPROCED, CODCBO, EXC, FUNC, CODAT, USUARIO_COD, "
                                  "ID_SERVICO, ID_CLASSIFICACAO) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
                   {p.Procedimento, p.Cbo, p.Profissional, faa, usuario,
                    p.Servico.isEmpty() ? QVariant() : QVariant(p.Servico),
                    p.Classificacao.isEmpty() ? QVariant() : QVariant(p.Classificacao)});
    }
}

// Sets COD_ATEND of the list's rows that belong to the FAA shown as antes.
void renumera(TClientDataSet* lista, const QVariant& antes, qint64 cod)
{
    if (!lista->Active()) return;
    lista->CheckBrowseMode();
    for (int i = 0; i < lista->RecordCount(); ++i) {
        lista->SetRecNo(i + 1);
        const QVariant atual = lista->Value(QStringLiteral("COD_ATEND"));
        // A null COD_ATEND counts as belonging to this FAA. With 0 shown and 512 drawn, rows
        // holding null or 0 become 512, while a row holding 300 is left alone.
        if (atual.isNull() || atual.toLongLong() == antes.toLongLong()) {
            if (atual.toLongLong() == cod) continue;
            lista->Edit();
            lista->SetValue(QStringLiteral("COD_ATEND"), cod);
            lista->Post();
        }
    }
}

} // namespace

QString TGravacaoFAA::ChaveAuditoria(TClientDataSet* atendimento)
{
    return atendimento->FieldByName(QStringLiteral("COD"))->AsString() + QStringLiteral(" - ")
           + atendimento->FieldByName(QStringLiteral("DATA"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool TGravacaoFAA::Grava(DbConnection& conexao)
{
    TClientDataSet* at = Atendimento;
    // A new row may already have been posted locally and be back in browse state, so the state
    // alone would miss it; UpdateStatus still reports it as inserted.
    const bool nova = at->State() == TDataSetState::dsInsert || at->UpdateStatus() == TUpdateStatus::usInserted;
    const QVariant codMostrado = at->Value(QStringLiteral("COD"));
    qint64 cod = codMostrado.toLongLong();
    TAuditoriaAdiada auditoria;
    TPendingApply pendentes;
    std::unique_ptr<DbTransaction> tr;
    const auto desfaz = [&] {
        if (tr && tr->isActive()) tr->rollback();
        auditoria.Descarta();
        // What was typed stays pending, under the number the FAA showed.
        if (nova && cod != codMostrado.toLongLong()) {
            // Grava may already have posted the row with the drawn number, so it has to return to
            // edit before COD can be restored.
            if (at->State() == TDataSetState::dsBrowse) at->Edit();
            at->SetValue(QStringLiteral("COD"), codMostrado);
            at->CheckBrowseMode();
            for (TClientDataSet* l : ListasEsus) renumera(l, cod, codMostrado.toLongLong());
        }
    };
    try {
        tr = conexao.startTransaction();
        const QString motivo = Motivo.trimmed().left(200);
        if (!motivo.isEmpty()
            && tr->selectValue(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS WHERE DESCR = ?"), {motivo}).toInt() == 0)
            tr->execute(QStringLiteral("INSERT INTO MOTIVOS (DESCR) VALUES (?)"), {motivo});
        tr->execute(QStringLiteral("UPDATE PACIENTES SET MATRIC = ? WHERE CODI_PACIENTES = ?"),
                    {Matricula.toString().trimmed().isEmpty() ? QVariant() : Matricula, Paciente});
        if (nova) {
            cod = tr->nextGeneratorValue(QStringLiteral("GEN_ATENDNOVO"));
            if (at->State() == TDataSetState::dsBrowse) at->Edit();
            at->SetValue(QStringLiteral("COD"), cod);
        }
        for (TClientDataSet* l : ListasEsus) renumera(l, codMostrado, cod);
        at->CheckBrowseMode();
        // The audit rows are queued now and written only after the commit.
        TCopiaDelta copia;
        copia.CopiaDe(*at);
        LogarDelta(TabelaAuditoria, ChaveAuditoria(at), QStringLiteral("M"), at, &copia);
        copia.Esvazia();
        QList<TClientDataSet*> conjuntos{at};
        for (TClientDataSet* l : ListasEsus)
            if (l->Active()) conjuntos << l;
        pendentes.Apply(*tr, conjuntos);
        gravaProcedimentos(*tr, cod, Usuario, *this);
        // Runs after the FAA and procedure rows are written, so the callback's own statements can
        // refer to them.
        if (NaMesmaTransacao && !NaMesmaTransacao(*tr, cod)) {
            desfaz();
            return false;
        }
        tr->commit();
    } catch (const DbError& erro) {
        desfaz();
        // The rollback is done before the error is reported, so no transaction stays open while a
        // handler deals with it.
        if (!pendentes.Reconcile(erro)) throw;
        return false;
    }
    pendentes.Commit();
    auditoria.Grava();
    return true;
}
