/*
 * Saves a consultation with its child rows in one transaction, and deletes one together with its
 * FAA. Grava inserts or updates the consultation, then queues the audit of the child datasets'
 * pending changes, applies them, and writes the professionals, certificates and exam requests. The
 * audit is collected during the work and written only after the commit; an error rolls back and
 * discards it. PreparaListasPaciente sets the insert handlers for the allergy and disease lists
 * that Grava applies. TExclusaoConsulta follows the same pattern in its own transaction, but
 * passes errors on, where Grava shows a message and returns false.
 */
#include "UGravacaoConsulta.h"

#include "DataSet.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UExclusaoFAA.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULogar.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A null dataset counts as closed, so a list the caller did not set is simply left out of the
// save.
bool aberto(TClientDataSet* ds) { return ds && ds->Active(); }

bool logAtivo() { return dmConexao && dmConexao->LogAtivo; }

// Sets the field of every row to the value (rows in the change log follow).
void propaga(TClientDataSet* ds, const QString& campo, qint64 valor)
{
    if (!aberto(ds)) return;
    // An edit still open is ended first, since the loop moves through the rows. Rows that already
    // hold the value are skipped and so do not enter the change log.
    ds->CheckBrowseMode();
    const int registro = ds->RecNo();
    for (int i = 0; i < ds->RecordCount(); ++i) {
        ds->SetRecNo(i + 1);
        if (ds->Value(campo).toLongLong() == valor) continue;
        ds->Edit();
        ds->SetValue(campo, valor);
        ds->Post();
    }
    if (ds->RecordCount() > 0) ds->SetRecNo(qMax(1, registro));
}

// Queues the audit of a dataset's pending changes (mode "D": inserted and
// deleted rows from the change copy, changed rows from the dataset).
void auditaDelta(TClientDataSet* ds, const QString& tabela, const QString& chave)
{
    if (!aberto(ds) || ds->ChangeCount() == 0) return;
    // The pending changes are read from a separate copy, and the dataset's position is restored
    // afterwards because the audit may move it. This has to run before the changes are applied and
    // confirmed, while they still count as pending.
    TCopiaDelta copia;
    copia.CopiaDe(*ds);
    const int registro = ds->RecNo();
    LogarDelta(tabela, chave, QStringLiteral("D"), ds, &copia);
    copia.Esvazia();
    if (ds->RecordCount() > 0) ds->SetRecNo(qMax(1, registro));
}

// Gives the key of the current row, or an empty text when no row is left, for instance after the
// user deleted them all.
QString chaveAtual(TClientDataSet* ds, const QString& campo)
{
    if (!aberto(ds) || ds->IsEmpty()) return QString();
    return ds->FieldByName(campo)->AsString();
}

} // namespace

// --- record texts

QString TGravacaoConsulta::Carimbo(const QDateTime& agora)
{
    return agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The first text is stored bare; later ones are added below a dashed line and a stamp. "A" with
// the memo "B" at 14:30:00 on 05/03/2024 becomes "A", the dashes, "05/03/2024 14:30:00  as
// 14:30:00" and "B", each on its own line. An empty memo changes nothing.
QString TGravacaoConsulta::ComposicaoProntuario(const QString& pront, const QString& memo, const QDateTime& agora)
{
    if (memo.isEmpty()) return pront;
    if (pront.isEmpty()) return memo;
    return pront + CRLF + QStringLiteral("--------------") + CRLF + Carimbo(agora) + QStringLiteral("  as  ")
           + agora.toString(QStringLiteral("HH:mm:ss")) + CRLF + memo + CRLF;
}

// An empty memo returns the stored text unchanged, which lets Grava see that the column needs no
// update. For Queixa with nothing stored, "dor" becomes "Queixa: dor" and a blank line; a later
// memo is added after a stamp, without the section name.
QString TGravacaoConsulta::TextoSecaoProntuario(const QString& secao, const QString& armazenado, const QString& memo,
                                                const QDateTime& agora)
{
    if (memo.isEmpty()) return armazenado;
    if (armazenado.isEmpty()) return secao + QStringLiteral(": ") + memo + CRLF + CRLF;
    return armazenado + QStringLiteral("  ") + Carimbo(agora) + CRLF + QStringLiteral("  ") + memo + CRLF + CRLF;
}

// An empty memo gives NULL, so the new row does not hold a bare prefix such as "Queixa: ".
QVariant TGravacaoConsulta::TextoSecaoInsercao(const QString& prefixo, const QString& memo)
{
    if (memo.isEmpty()) return QVariant();
    return prefixo + memo;
}

// --- the save

void TGravacaoConsulta::insereConsulta(DbTransaction& tr)
{
    TClientDataSet* c = Consulta;
    auto valor = [&](const QString& campo) -> QVariant {
        const QVariant v = c->Value(campo);
        return v.toString().trimmed().isEmpty() ? QVariant() : v;
    };
    // The parameters below follow this column list by position, thirteen of each; a change to one
    // needs the same change in the other.
    static const QString sql = QStringLiteral(
        "insert into consultanovo (cod, codrep, pront, subjetivo, objetivo, exame, queixa, conduta, internacao, "
        "cid, cidsec, dados_clinicos, inicio) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A reference to the caller's counter, so it keeps counting over repeated saves when the
    // caller supplies it; Grava makes sure that it is not null. An insert that succeeds with the
    // counter at 1 steps the generator: at 41 the provisional code is 42, and the step moves the
    // generator there too. After a collision the code came from the generator itself and no
    // further step is needed.
    int& tentativa = *Tentativa;
    TFuncaoConfig::AguardaConcorrencia();
    for (;;) {
        const qint64 cod = c->Value(QStringLiteral("COD")).toLongLong();
        try {
            tr.execute(sql, {cod, c->Value(QStringLiteral("CODREP")),
                             Prontuario.isEmpty() ? QVariant() : QVariant(Prontuario),
                             TextoSecaoInsercao(QStringLiteral("Subjetivo: "), Secoes.Subjetivo),
                             TextoSecaoInsercao(QStringLiteral("Objetivo: "), Secoes.Objetivo),
                             TextoSecaoInsercao(QStringLiteral("Exame: "), Secoes.Exame),
                             TextoSecaoInsercao(QStringLiteral("Queixa: "), Secoes.Queixa),
                             TextoSecaoInsercao(QStringLiteral("Conduta: "), Secoes.Conduta),
                             TextoSecaoInsercao(QStringLiteral("Internação: "), Secoes.Internacao),
                             valor(QStringLiteral("CID")), valor(QStringLiteral("CIDSEC")),
                             valor(QStringLiteral("DADOS_CLINICOS")), Agora});
        } catch (const DbError& e) {
            // A failed statement leaves the transaction usable: the next
            // attempt runs in it.
            const bool colisao = e.isUniqueViolation()
                                 && e.constraintName.compare(QStringLiteral("PK_CONSULTANOVO"), Qt::CaseInsensitive) == 0;
            // Only a clash on the primary key is tried again. Counting from 1, the failures at 1
            // to 5 each get a new code and the sixth is thrown. Another error, such as a second
            // consultation for the same FAA, goes straight to Grava.
            if (tentativa > 5 || !colisao) throw;
            const qint64 novo = tr.nextGeneratorValue(QStringLiteral("GEN_CONSULTANOVO"));
            c->SetValue(QStringLiteral("COD"), novo);
            TFuncaoGeral::Mensagem(QStringLiteral("Atencao. Esta Consulta será gravada com o código ")
                                   + QString::number(novo));
            // Prescriptions and exam requests already carry the old code, so they must follow
            // before Grava applies them, or they would point to another consultation.
            propaga(Receitas, QStringLiteral("CONSULTA_COD"), novo);
            propaga(Exames, QStringLiteral("COD_CONSULTA"), novo);
            if (CodigoAlterado) CodigoAlterado(novo);
            ++tentativa;
            TFuncaoConfig::AguardaConcorrencia();
            continue;
        }
        // The provisional code was the generator's value plus one.
        if (tentativa == 1) tr.nextGeneratorValue(QStringLiteral("GEN_CONSULTANOVO"));
        CodigoFinal = cod;
        return;
    }
}

void TGravacaoConsulta::gravaAtestados(DbTransaction& tr, qint64 consulta)
{
    for (const TAtestadoConsulta& a : Atestados) {
        if (!a.Modificado) continue;
        // A certificate with a code exists already and only its body is updated; one without is
        // inserted with its model and the consultation's code.
        if (!a.Codigo.isNull()) {
            tr.execute(QStringLiteral("update atestado set corpo = ? where cod = ?"), {a.Texto, a.Codigo});
            if (logAtivo())
                if (TAuditoriaAdiada* adiada = TAuditoriaAdiada::Atual())
                    adiada->Acrescenta({QStringLiteral("Atestado"), a.Codigo.toString(), QStringLiteral("A"),
                                        {{QStringLiteral("Corpo"), a.Texto}}});
            continue;
        }
        tr.execute(QStringLiteral("insert into atestado (consulta_cod, modelo, corpo) values (?, ?, ?)"),
                   {consulta, a.Modelo, a.Texto});
        if (logAtivo())
            if (TAuditoriaAdiada* adiada = TAuditoriaAdiada::Atual())
                adiada->Acrescenta({QStringLiteral("Atestado"), QString::number(consulta), QStringLiteral("I"),
                                    {{QStringLiteral("Consulta_Cod"), QString::number(consulta)},
                                     {QStringLiteral("Modelo"), a.Modelo},
                                     {QStringLiteral("Corpo"), a.Texto}}});
    }
}

bool TGravacaoConsulta::Grava(DbConnection& conexao)
{
    TClientDataSet* c = Consulta;
    // Taken from the dataset's state. A new row is written by insereConsulta's own statement and
    // not through the pending changes, so it is neither posted nor added to conjuntos here.
    const bool nova = c->State() == TDataSetState::dsInsert;
    const qint64 codMostrado = c->Value(QStringLiteral("COD")).toLongLong();
    static const QStringList colunasTexto = {QStringLiteral("PRONT"),    QStringLiteral("SUBJETIVO"),
                                             QStringLiteral("OBJETIVO"), QStringLiteral("EXAME"),
                                             QStringLiteral("QUEIXA"),   QStringLiteral("CONDUTA"),
                                             QStringLiteral("INTERNACAO")};
    QVariantList textosAntes;   // restored when the save fails
    int local = 1;
    // A caller without a counter gets a local one for this save. The pointer must be cleared again
    // on both ways out, as local ends with the method.
    if (!Tentativa) Tentativa = &local;

    TAuditoriaAdiada auditoria;
    // Both are confirmed only after the database commit; on an error neither Commit is reached.
    TPendingApply pendentes, exames;
    std::unique_ptr<DbTransaction> tr;
    CodigoFinal = 0;
    bool inserindo = false;
    try {
        tr = conexao.startTransaction();
        QList<TClientDataSet*> conjuntos;
        if (nova) {
            inserindo = true;
            insereConsulta(*tr);
            inserindo = false;
            LogarInclusao(QString::number(CodigoFinal) + QStringLiteral(" - ") + c->FieldByName(QStringLiteral("CODREP"))->AsString(),
                          QStringLiteral("ConsultaNovo"), c);
        } else {
            CodigoFinal = codMostrado;
            // A row in browse state is put in edit only when something was typed; a save without
            // new text thus makes no change of its own. Changes posted earlier are still found by
            // the ChangeCount test below.
            if (c->State() == TDataSetState::dsBrowse && (!Prontuario.isEmpty() || !Secoes.Subjetivo.isEmpty()
                                                          || !Secoes.Objetivo.isEmpty() || !Secoes.Exame.isEmpty()
                                                          || !Secoes.Queixa.isEmpty() || !Secoes.Conduta.isEmpty()
                                                          || !Secoes.Internacao.isEmpty()))
                c->Edit();
            if (c->State() == TDataSetState::dsEdit) {
                for (const QString& col : colunasTexto) textosAntes << c->Value(col);
                c->SetValue(QStringLiteral("PRONT"),
                            ComposicaoProntuario(c->Value(QStringLiteral("PRONT")).toString(), Prontuario, Agora));
                const QList<QPair<QString, const QString*>> secoes = {
                    {QStringLiteral("Subjetivo"), &Secoes.Subjetivo}, {QStringLiteral("Objetivo"), &Secoes.Objetivo},
                    {QStringLiteral("Exame"), &Secoes.Exame},         {QStringLiteral("Queixa"), &Secoes.Queixa},
                    {QStringLiteral("Conduta"), &Secoes.Conduta},     {QStringLiteral("Internacao"), &Secoes.Internacao}};
                for (const auto& [secao, memo] : secoes) {
                    const QString col = secao.toUpper();
                    const QString novo = TextoSecaoProntuario(secao, c->Value(col).toString(), *memo, Agora);
                    if (novo != c->Value(col).toString()) c->SetValue(col, novo);
                }
                c->Post();
            }
            if (c->ChangeCount() > 0) {
                LogarAlteracao(QString::number(codMostrado), QStringLiteral("ConsultaNovo"), c);
                conjuntos << c;
            }
        }
        // Child rows, each audited with its table name and key.
        auditaDelta(Procedimentos, QStringLiteral("AtProcedNovo"), chaveAtual(Procedimentos, QStringLiteral("CODAT")));
        // Checked for rows here, because joining two empty keys would give " - " in place of an
        // empty key. PAC 15 with MED 8 gives "15 - 8".
        if (aberto(Alergias))
            auditaDelta(Alergias, QStringLiteral("PacXAle"),
                        Alergias->IsEmpty() ? QString()
                                            : chaveAtual(Alergias, QStringLiteral("PAC")) + QStringLiteral(" - ")
                                                  + chaveAtual(Alergias, QStringLiteral("MED")));
        if (aberto(Doencas))
            auditaDelta(Doencas, QStringLiteral("PacXDoe"),
                        Doencas->IsEmpty() ? QString()
                                           : chaveAtual(Doencas, QStringLiteral("PAC")) + QStringLiteral(" - ")
                                                 + chaveAtual(Doencas, QStringLiteral("DOENCA")));
        auditaDelta(Receitas, QStringLiteral("ReceitaMed"), chaveAtual(Receitas, QStringLiteral("COD")));
        auditaDelta(Medicamentos, QStringLiteral("AtMedicNovo"), chaveAtual(Medicamentos, QStringLiteral("RECEITAMED_COD")));
        if (aberto(Recepcao)) {
            // Ends an edit still open, so that its values count among the pending changes tested
            // by auditaDelta.
            Recepcao->CheckBrowseMode();
            auditaDelta(Recepcao, QStringLiteral("atendnovo"), chaveAtual(Recepcao, QStringLiteral("COD")));
        }
        // Receitas stands before Medicamentos, whose rows refer to a prescription through
        // RECEITAMED_COD.
        for (TClientDataSet* ds : {Procedimentos, Alergias, Doencas, Receitas, Medicamentos})
            if (aberto(ds)) conjuntos << ds;
        for (TClientDataSet* ds : ListasEsus)
            if (aberto(ds)) conjuntos << ds;
        if (aberto(Recepcao)) conjuntos << Recepcao;
        pendentes.Apply(*tr, conjuntos);

        // The FAA's professionals.
        const QVariant faa = c->Value(QStringLiteral("CODREP"));
        // Comes after the reception dataset was applied, so for these four columns the values here
        // have the last word. A blank Cbo, shared professional or shared CBO is stored as NULL.
        tr->execute(QStringLiteral("update atendnovo set med = ?, med_cbo = ?, cod_prof_compartilhado = ?, "
                                   "prof_compart_cbo = ? where cod = ?"),
                    {Profissional, Cbo.isEmpty() ? QVariant() : QVariant(Cbo),
                     ProfCompartilhado.toString().trimmed().isEmpty() ? QVariant() : ProfCompartilhado,
                     CboCompartilhado.trimmed().isEmpty() ? QVariant() : QVariant(CboCompartilhado), faa});
        gravaAtestados(*tr, CodigoFinal);
        // The exam requests last, in the same transaction.
        if (aberto(Exames)) exames.Apply(*tr, {Exames});
        tr->commit();
    } catch (const std::exception& erro) {
        if (tr && tr->isActive()) tr->rollback();
        auditoria.Descarta();
        if (!nova && !textosAntes.isEmpty()) {
            // The row keeps what it held; the memos keep what was typed.
            if (c->State() == TDataSetState::dsBrowse) c->Edit();
            // The values were read in the order of colunasTexto, so index i matches. Without this
            // a second save would add the same memos to texts that already contain them.
            for (int i = 0; i < colunasTexto.size(); ++i) c->SetValue(colunasTexto[i], textosAntes[i]);
            c->Post();
        }
        // The database error's constraint name tells a second consultation for the same FAA from
        // other failures. The "não será gravada" text is for an insert that has used up its
        // attempts.
        const DbError* db = dynamic_cast<const DbError*>(&erro);
        const QString texto = db ? db->message() : QString::fromUtf8(erro.what());
        if (nova && db && db->isUniqueViolation()
            && db->constraintName.compare(QStringLiteral("UNQ_CONSULTANOVO_CODREP"), Qt::CaseInsensitive) == 0)
            TFuncaoGeral::Mensagem(MensagemRecusaFAA);
        else if (inserindo && *Tentativa > 5)
            TFuncaoGeral::Mensagem(QStringLiteral("Consulta não será gravada\r\n") + texto);
        else
            TFuncaoGeral::Mensagem(QStringLiteral("Erro durante a gravação.: ") + texto);
        if (Tentativa == &local) Tentativa = nullptr;
        CodigoFinal = 0;
        return false;
    }
    // From here the data is in the database: the datasets are confirmed first, then the collected
    // audit is written.
    pendentes.Commit();
    exames.Commit();
    auditoria.Grava();
    if (Tentativa == &local) Tentativa = nullptr;
    return true;
}

// --- the patient's lists

namespace {

void insereSeAusente(TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& r, bool& aplicado, const QString& sql,
                     const char* item, const QString& restricao)
{
    // Updates and deletions leave aplicado as it was, and so are not handled here.
    if (r.Kind != TUpdateKind::ukInsert) return;
    const auto v = [&](const char* campo) { return r.NewValues[ds.FieldByName(QLatin1String(campo))->Index()]; };
    try {
        tr.execute(sql, {v("PAC"), v(item), v("EXC").isNull() ? QVariant(0) : v("EXC")});
    } catch (const DbError& e) {
        // Firebird undid only the failed statement: the save goes on.
        if (!e.isUniqueViolation() || e.constraintName.compare(restricao, Qt::CaseInsensitive) != 0) throw;
    }
    // Set also after a duplicate: the row is already in the table, so the insert counts as done
    // and must not be tried again.
    aplicado = true;
}

} // namespace

void TGravacaoConsulta::PreparaListasPaciente(TClientDataSet* alergias, TClientDataSet* doencas)
{
    if (alergias)
        alergias->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& r, bool& aplicado) {
            insereSeAusente(ds, tr, r, aplicado, QStringLiteral("insert into pacxale (pac, med, exc) values (?, ?, ?)"),
                            "MED", QStringLiteral("PK_PACXALE"));
        };
    if (doencas)
        doencas->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& r, bool& aplicado) {
            insereSeAusente(ds, tr, r, aplicado, QStringLiteral("insert into pacxdoe (pac, doenca, exc) values (?, ?, ?)"),
                            "DOENCA", QStringLiteral("PK_PACXDOE"));
        };
}

// --- deletion

namespace TExclusaoConsulta {

// Each statement finds its rows through consultanovo, so this must run before the consultations
// are deleted, which is left to the caller. Likewise atmedicnovo is emptied before receitamed,
// because its subquery reads that table.
void ExcluiFilhos(DbTransaction& tr, qint64 faa)
{
    static const QString consultas = QStringLiteral("(select c.cod from consultanovo c where c.codrep = ?)");
    tr.execute(QStringLiteral("delete from atmedicnovo where receitamed_cod in "
                              "(select r.cod from receitamed r where r.consulta_cod in %1)").arg(consultas), {faa});
    tr.execute(QStringLiteral("delete from receitamed where consulta_cod in %1").arg(consultas), {faa});
    tr.execute(QStringLiteral("delete from atestado where consulta_cod in %1").arg(consultas), {faa});
    tr.execute(QStringLiteral("delete from requisicao_exame where cod_consulta in %1").arg(consultas), {faa});
    tr.execute(QStringLiteral("delete from atreceitanovo where cod in %1").arg(consultas), {faa});
}

namespace {

// Queues the audit of the rows the query gives, one LOGAR header each.
void auditaExclusao(DbConnection& conexao, const QString& tabela, const QString& sql, const QVariantList& params,
                    const std::function<QString(TClientDataSet&)>& chave, bool somentePrimeira = false)
{
    if (!logAtivo()) return;
    TClientDataSet ds;
    ds.SetConnection(&conexao);
    ds.CommandText = sql;
    ds.SetParams(params);
    ds.Open();
    if (ds.IsEmpty()) return;
    if (somentePrimeira) {
        LogarExclusao(chave(ds), tabela, &ds);
        return;
    }
    for (ds.First(); !ds.Eof(); ds.Next()) LogarExclusao(chave(ds), tabela, &ds);
}

} // namespace

// The audit queries run before the first delete, because the rows cannot be read afterwards. Their
// entries wait in auditoria until the commit.
void Exclui(DbConnection& conexao, qint64 consulta, qint64 faa)
{
    TAuditoriaAdiada auditoria;
    auditaExclusao(conexao, QStringLiteral("AtProcedNovo"), QStringLiteral("select * from atprocednovo where codat = ?"),
                   {faa}, [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("CODIGO"))->AsString(); });
    auditaExclusao(conexao, QStringLiteral("AtReceitaNovo"), QStringLiteral("select * from atreceitanovo where cod = ?"),
                   {consulta}, [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("COD"))->AsString(); }, true);
    auditaExclusao(conexao, QStringLiteral("AtMedicNovo"), QStringLiteral("select * from atmedicnovo where codat = ?"),
                   {faa}, [](TClientDataSet& d) {
                       return d.FieldByName(QStringLiteral("CODAT"))->AsString() + QLatin1Char(',')
                              + d.FieldByName(QStringLiteral("MED"))->AsString();
                   });
    auditaExclusao(conexao, QStringLiteral("AtendNovo"), QStringLiteral("select * from atendnovo where cod = ?"), {faa},
                   [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("COD"))->AsString(); });
    auditaExclusao(conexao, QStringLiteral("ConsultaNovo"), QStringLiteral("select * from consultanovo where cod = ?"),
                   {consulta}, [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("COD"))->AsString(); });
    std::unique_ptr<DbTransaction> tr = conexao.startTransaction();
    try {
        // Catches rows that carry the FAA's code but hang on no prescription of its consultations,
        // which ExcluiFilhos would not find.
        tr->execute(QStringLiteral("delete from atmedicnovo where codat = ?"), {faa});
        ExcluiFilhos(*tr, faa);
        // A consultation whose FAA is another one (a stray code) goes too.
        tr->execute(QStringLiteral("delete from consultanovo where cod = ?"), {consulta});
        TExclusaoFAA::ExcluiLinhas(*tr, faa);
        tr->commit();
    } catch (...) {
        // Nothing is reported here; after the rollback the queued audit is dropped and the error
        // goes on to the caller.
        if (tr->isActive()) tr->rollback();
        auditoria.Descarta();
        throw;
    }
    auditoria.Grava();
}

} // namespace TExclusaoConsulta
