/*
 * Copies an establishment from the main database into the tax database over ODBC and leaves those
 * writes in an open transaction until the register knows how its own save ended. IntegraGravacao
 * chooses between insert and overwrite from the state of the dataset; both write through the
 * connection object the register owns. An insert also puts the new unit number in ECONOMICO before
 * the establishment is saved, and the connection object remembers the old and new numbers. Conclui
 * has to follow the save: it confirms the tax rows, or undoes them and puts the former number
 * back.
 */
#include "UTributos_Insere.h"

#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

const QString TTributos::UsuarioTributos = QStringLiteral("externo");
const QString TTributos::MsgSemLogin = QStringLiteral("Usuário e senha inválidos para conexão com tributos, contate o suporte.");
const QString TTributos::MsgEconomicoInvalido = QStringLiteral("Numero do cadastro do econômico inválido");

namespace {

const QString kErroAcesso =
    QStringLiteral("Ocorreu um erro na tentativa de acessar o banco de dados, informe o seguinte texto ao suporte: ");

// Dereferences dmConexao without a test, so the data module must exist before anything here runs.
DbConnection& conexao() { return dmConexao->SQLConexao; }

// An empty value means the link is not configured: both writers and Conecta then stop with
// MsgSemLogin.
QString senha() { return TConfigLocal::Value(QStringLiteral("senha_tributos")); }

// The connection mode: 1 reads and writes, anything else only reads.
bool escreve()
{
    // Compared as trimmed text, so a numeric 1 and a padded "1 " both count; a null reads as empty
    // text and means read only.
    return conexao().selectValue(QStringLiteral("select tpintegra from config")).toString().trimmed() == QLatin1String("1");
}

// A column of the establishment as text ('' when null or absent).
QString texto(TClientDataSet* ds, const char* coluna)
{
    TField* f = ds->FindField(QLatin1String(coluna));
    return f ? f->AsString().trimmed() : QString();
}

// Empty or non-numeric text converts to 0, so an absent column, a null and a zero look the same to
// the callers.
qlonglong inteiro(TClientDataSet* ds, const char* coluna) { return texto(ds, coluna).toLongLong(); }

// A name of the main database by its code ('' when none).
QString nome(const char* sql, const QString& codigo)
{
    bool ok = false;
    // An empty or non-numeric code fails the conversion and no query is run.
    const qlonglong c = codigo.toLongLong(&ok);
    return ok ? conexao().selectValue(QLatin1String(sql), {c}).toString() : QString();
}

// The stored secondary activities of the establishment (code, description), in the order read.
QVector<QVariantList> secundarias(qlonglong estab)
{
    // The join drops an activity whose code has no row in atiestab. The fixed order matters
    // because the callers number the rows as they come.
    return conexao().select(QStringLiteral("select s.codati, e.descr from atisec s, atiestab e "
                                           "where e.codigo = s.codati and s.codestab = ? order by s.codati"),
                            {estab});
}

void erro(const QString& mensagem)
{
    // Masks the password here, so callers can pass the raw exception text.
    Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), TTributos::SemSenha(mensagem));
}

// A new row is in dsInsert while it is typed, but after a post it is only recognisable by
// usInserted until it is applied. Without the second test such a row would take the overwrite
// path.
bool novo(TClientDataSet* estab)
{
    return estab->State() == TDataSetState::dsInsert || estab->UpdateStatus() == TUpdateStatus::usInserted;
}

} // namespace

QString TTributos::SemSenha(const QString& texto)
{
    const QString s = senha();
    QString t = texto;
    // The test is needed because QString::replace with an empty search text would put the
    // asterisks around every character of the message.
    if (!s.isEmpty()) t.replace(s, QStringLiteral("***"));
    return t;
}

bool TTributos::Integrado()
{
    try {
        return conexao().selectValue(QStringLiteral("select integratrib from config")).toString().trimmed() == QLatin1String("1");
    } catch (const DbError&) {
        // A setting that cannot be read counts as switched off, so the register's save goes on
        // without the tax step.
        return false;
    }
}

bool TTributos::Conecta(TOdbcConexao& c)
{
    const QString s = senha();
    // Both writers test the password before they call this and therefore ignore the result; a
    // caller that does not must check for false.
    if (s.isEmpty()) {
        TFuncaoGeral::Mensagem(MsgSemLogin);
        return false;
    }
    const QString fonte = conexao().selectValue(QStringLiteral("select conexao from config")).toString().trimmed();
    // An open connection is kept while source and user are the same; a changed config.conexao
    // makes the next call connect again.
    if (c.Conectado() && c.Fonte() == fonte && c.Usuario() == UsuarioTributos) return true;
    c.Conecta(fonte, UsuarioTributos, s);
    return true;
}

bool TTributos::ConsultaTributos(TOdbcConexao& c, const QString& sql, const QVariantList& parametros, TOdbcLinhas& linhas)
{
    // linhas is replaced even when nothing is found, so one variable can serve several queries,
    // but each result has to be read before the next one.
    linhas = c.Consulta(sql, parametros);
    return !linhas.Vazio();
}

qlonglong TTributos::proximo(TOdbcConexao& c, const QString& coluna, const QString& tabela)
{
    // The names are pasted into the SQL, so pass constants only. A null maximum converts to 0 and
    // gives 1. The number is not reserved: insert its row before asking again for the same table.
    // With a maximum of 41, the responsible person takes 42 and the establishment 43.
    return c.Valor(QStringLiteral("select max(%1) from bethadba.%2").arg(coluna, tabela)).toLongLong() + 1;
}

// Matches by description, not by the main database's code. The insert passes maiuscula true and
// compares the upper-case text with the column as stored; the overwrite passes false and compares
// the text as given with the trimmed column. A new activity is stored in the form just searched
// for.
qlonglong TTributos::atividade(TOdbcConexao& c, const QString& descricao, bool maiuscula)
{
    const QString d = maiuscula ? descricao.toUpper() : descricao;
    TOdbcLinhas l;
    if (ConsultaTributos(c,
                         maiuscula ? QStringLiteral("select i_atividades from bethadba.ramos_atividades where descricao = ?")
                                   : QStringLiteral("select i_atividades from bethadba.ramos_atividades where trim(descricao) = ?"),
                         {d}, l))
        return l.Valor(0, QStringLiteral("i_atividades")).toLongLong();
    const qlonglong a = proximo(c, QStringLiteral("i_atividades"), QStringLiteral("ramos_atividades"));
    // Runs in the caller's transaction, so a new activity disappears with the other rows when the
    // save is undone.
    c.Executa(QStringLiteral("insert into bethadba.ramos_atividades (i_atividades, mascara, descricao, tipo, subst_trib) "
                             "values (?, ?, ?, ?, ?)"),
              {a, QString::number(a), d, QStringLiteral("A"), QStringLiteral("N")});
    return a;
}

bool TTributos::IntegraGravacao(TClientDataSet* estab, TConexaoTributos& c)
{
    // Cleared before any exit, so that Conclui cannot act on the numbers of an earlier save.
    c.m_inseriu = false;
    if (!Integrado()) return true;
    if (novo(estab)) {
        InsereEstabTributos(estab, c);
        // True even if the insert failed: that was already reported, and the establishment is
        // saved without a new tax number.
        return true;
    }
    return AtualizaEstabTributos(estab, c);
}

// An establishment that already carries a number above zero is inserted only after a confirmation;
// one without goes in unasked. On success the transaction is left open and ECONOMICO is changed
// only in the dataset, so the register must still save the row and then call Conclui.
void TTributos::InsereEstabTributos(TClientDataSet* estab, TConexaoTributos& conexaoTrib)
{
    // 1.
    if (!escreve()) return;
    // 2.
    if (inteiro(estab, "ECONOMICO") > 0
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Inserir"), QStringLiteral("Deseja inserir este cadastro no tributos ?"),
                            mbYes | mbNo)
               != mbYes)
        return;
    // 3.
    if (senha().isEmpty()) {
        TFuncaoGeral::Mensagem(MsgSemLogin);
        return;
    }
    TOdbcConexao& c = conexaoTrib.Odbc;
    // The lookups in the main database are inside the try as well: if one fails halfway, the tax
    // rows written so far are undone too.
    try {
        // 4.
        Conecta(c);
        c.Desfaz();   // what a save never concluded left behind
        c.IniciaTransacao();
        // 5. The responsible person.
        qlonglong r = 0;
        // With no name in RTEC, r stays 0 and goes as such into responsavel; the overwrite reads
        // that 0 as "no responsible person".
        const QString rtec = texto(estab, "RTEC");
        if (!rtec.isEmpty()) {
            r = proximo(c, QStringLiteral("i_pessoas"), QStringLiteral("pessoas"));
            c.Executa(QStringLiteral("insert into bethadba.pessoas (i_pessoas, nome, tipo_pessoa) values (?, ?, ?)"),
                      {r, rtec, QStringLiteral("F")});
            const QString cpf = texto(estab, "CPFRES");
            // An invalid CPF does not stop the insert; the column is left out and the other
            // documents are still written. The same holds for the establishment's own CPF and CNPJ
            // below.
            if (TCheckCPF::IsValid(cpf))
                c.Executa(QStringLiteral("insert into bethadba.pessoas_fisicas (rg, orgao_emis_rg, cpf, i_pessoas) values (?, ?, ?, ?)"),
                          {texto(estab, "REG"), texto(estab, "OEXP"), cpf, r});
            else
                c.Executa(QStringLiteral("insert into bethadba.pessoas_fisicas (rg, orgao_emis_rg, i_pessoas) values (?, ?, ?)"),
                          {texto(estab, "REG"), texto(estab, "OEXP"), r});
        }
        // 6. The establishment as a person.
        const qlonglong p = proximo(c, QStringLiteral("i_pessoas"), QStringLiteral("pessoas"));
        // Only whether CNPJ is filled decides the kind of person: an invalid CNPJ still makes a
        // legal person, just without its number.
        const QString cnpj = texto(estab, "CNPJ");
        c.Executa(QStringLiteral("insert into bethadba.pessoas (nome, nome_fantasia, tipo_pessoa, i_pessoas) values (?, ?, ?, ?)"),
                  {texto(estab, "RAZAO"), texto(estab, "NFANTASIA"), cnpj.isEmpty() ? QStringLiteral("F") : QStringLiteral("J"), p});
        // 7. Its documents.
        if (!cnpj.isEmpty()) {
            if (TCheckCGC::IsValid(cnpj))
                c.Executa(QStringLiteral("insert into bethadba.pessoas_juridicas (responsavel, cnpj, inscricao_estadual, i_pessoas) "
                                         "values (?, ?, ?, ?)"),
                          {r, cnpj, texto(estab, "IE"), p});
            else
                c.Executa(QStringLiteral("insert into bethadba.pessoas_juridicas (responsavel, inscricao_estadual, i_pessoas) "
                                         "values (?, ?, ?)"),
                          {r, texto(estab, "IE"), p});
        } else {
            const QString cpf = texto(estab, "CPF");
            if (TCheckCPF::IsValid(cpf))
                c.Executa(QStringLiteral("insert into bethadba.pessoas_fisicas (rg, cpf, i_pessoas) values (?, ?, ?)"),
                          {texto(estab, "RG"), cpf, p});
            else
                c.Executa(QStringLiteral("insert into bethadba.pessoas_fisicas (rg, i_pessoas) values (?, ?)"), {texto(estab, "RG"), p});
        }
        // 8.
        c.Executa(QStringLiteral("insert into bethadba.contribuintes (i_pessoas, desativado) values (?, ?)"), {p, QStringLiteral("N")});
        // 9. The unit itself, so that its activities point to a row.
        const qlonglong e = proximo(c, QStringLiteral("i_economicos"), QStringLiteral("economicos"));
        // The tax row holds street, neighbourhood and city as names, so the establishment's codes
        // are first looked up in the main database.
        c.Executa(QStringLiteral("insert into bethadba.economicos (i_economicos, i_pessoas, nome_rua, nome_bairro, nome_cidade, numero, "
                                 "complemento, cep, uf, end_carne, tipo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {e, p, nome("select nome_ruas from ruas where codi_ruas = ?", texto(estab, "LOGRAD")),
                   nome("select nome_bairros from bairros where codi_bairros = ?", texto(estab, "BAIRRO")),
                   nome("select nome_cidades from cidades where codi_cidades = ?", texto(estab, "CIDADE")), texto(estab, "NUM"),
                   texto(estab, "SALA"), texto(estab, "CEP"), texto(estab, "UF"), QStringLiteral("E"), QStringLiteral("F")});
        const QString sqlAtividade = QStringLiteral("insert into bethadba.economicos_atividades "
                                                    "(i_seq, i_atividades, i_economicos, principal, descricao_atividade) values (?, ?, ?, ?, ?)");
        // 10. The principal activity.
        const qlonglong atip = inteiro(estab, "ATIP");
        // The principal activity takes sequence 1 and the secondary ones start at 2 through ++k,
        // even when there is no principal. Two secondary activities are thus numbered 2 and 3 in
        // both cases.
        if (atip > 0) {
            const QString d = conexao().selectValue(QStringLiteral("select descr from atiestab where codigo = ?"), {atip}).toString();
            c.Executa(sqlAtividade, {qlonglong(1), atividade(c, d, true), e, QStringLiteral("S"), d});
        }
        // 11. The secondary activities already stored.
        qlonglong k = 1;
        for (const QVariantList& s : secundarias(inteiro(estab, "COD"))) {
            const QString d = s.value(1).toString();
            // The unit's row keeps the description as written in the main database; only the
            // search in ramos_atividades uses upper case.
            c.Executa(sqlAtividade, {++k, atividade(c, d, true), e, QStringLiteral("N"), d});
        }
        // 12. The number goes with the establishment's save.
        conexaoTrib.m_economicoAnterior = estab->FieldByName(QStringLiteral("ECONOMICO"))->Value();
        // Set only after all the tax writes succeeded. Conclui needs the new number to recognise
        // the row and the former one to restore it.
        conexaoTrib.m_economicoNovo = e;
        conexaoTrib.m_inseriu = true;
        // A posted row has to return to edit before its field can change; a row still in insert or
        // edit is used as it is. No post is done here, that is left to the register's save.
        if (estab->State() == TDataSetState::dsBrowse) estab->Edit();
        estab->SetValue(QStringLiteral("ECONOMICO"), e);
    } catch (const std::exception& ex) {
        // Undone before the message, so the tax database is not kept in a transaction while the
        // dialog waits. With the flag cleared, Conclui leaves ECONOMICO alone.
        c.Desfaz();
        conexaoTrib.m_inseriu = false;
        TFuncaoGeral::Mensagem(kErroAcesso + QLatin1Char('\n') + SemSenha(QString::fromUtf8(ex.what())));
    }
}

// Replaces the unit's activities and updates the other rows in place. Of the address only state,
// neighbourhood and postal code are sent; street, number, complement and city keep what the tax
// system holds. The early exits return true because nothing was written and the save may go on.
bool TTributos::AtualizaEstabTributos(TClientDataSet* estab, TConexaoTributos& conexaoTrib)
{
    // 1.
    const QString numero = texto(estab, "ECONOMICO");
    if (!escreve() || numero.isEmpty() || numero == QLatin1String("0")) return true;
    // 2.
    if (senha().isEmpty()) {
        TFuncaoGeral::Mensagem(MsgSemLogin);
        return true;
    }
    // 3.
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Inserir"), QStringLiteral("Deseja sobrescrever os dados do tributos ?"),
                         mbYes | mbNo)
        != mbYes)
        return true;
    TOdbcConexao& c = conexaoTrib.Odbc;
    try {
        Conecta(c);
        // 4.
        const qlonglong e = numero.toLongLong();
        TOdbcLinhas unidade;
        if (e <= 0 || !ConsultaTributos(c, QStringLiteral("select i_pessoas from bethadba.economicos where i_economicos = ?"), {e}, unidade)) {
            TFuncaoGeral::Mensagem(MsgEconomicoInvalido);
            return true;
        }
        // The establishment stores only the unit's number, so the person whose rows are updated
        // below has to come from the tax database.
        const qlonglong p = unidade.Valor(0, QStringLiteral("i_pessoas")).toLongLong();
        c.Desfaz();   // what a save never concluded left behind
        c.IniciaTransacao();
        // 5.
        c.Executa(QStringLiteral("delete from bethadba.economicos_atividades where i_economicos = ?"), {e});
        const QString sqlAtividade = QStringLiteral("insert into bethadba.economicos_atividades "
                                                    "(i_seq, i_atividades, i_economicos, principal, descricao_atividade) values (?, ?, ?, ?, ?)");
        // 6. The stored secondary activities.
        qlonglong k = 1;
        // Starts at 2 again, leaving sequence 1 for the principal activity written afterwards.
        for (const QVariantList& s : secundarias(inteiro(estab, "COD"))) {
            const QString d = s.value(1).toString();
            c.Executa(sqlAtividade, {++k, atividade(c, d, false), e, QStringLiteral("N"), d});
        }
        // 7. The principal activity.
        const qlonglong atip = inteiro(estab, "ATIP");
        const QVariant d = conexao().selectValue(QStringLiteral("select descr from atiestab where codigo = ?"), {atip});
        // An invalid value means there is no description to send: no principal row is written and
        // sequence 1 stays unused.
        if (d.isValid()) c.Executa(sqlAtividade, {qlonglong(1), atividade(c, d.toString(), false), e, QStringLiteral("S"), d.toString()});
        // 8. The unit, with the name of the establishment's neighbourhood.
        c.Executa(QStringLiteral("update bethadba.economicos set uf = ?, nome_bairro = ?, cep = ?, end_carne = ?, tipo = ? "
                                 "where i_economicos = ?"),
                  {texto(estab, "UF"), nome("select nome_bairros from bairros where codi_bairros = ?", texto(estab, "BAIRRO")),
                   texto(estab, "CEP"), QStringLiteral("E"), QStringLiteral("F"), e});
        // 9.
        TOdbcLinhas l;
        // Here the rows present in the tax database decide which documents are updated, not
        // whether CNPJ is filled as on insert. No missing row is created.
        if (ConsultaTributos(c, QStringLiteral("select i_pessoas from bethadba.pessoas_fisicas where i_pessoas = ?"), {p}, l)) {
            const QString cpf = texto(estab, "CPF");
            // An invalid CPF leaves the number stored there untouched while the other columns are
            // still overwritten.
            if (TCheckCPF::IsValid(cpf))
                c.Executa(QStringLiteral("update bethadba.pessoas_fisicas set cpf = ?, rg = ?, orgao_emis_rg = ? where i_pessoas = ?"),
                          {cpf, texto(estab, "RG"), texto(estab, "OEXP"), p});
            else
                c.Executa(QStringLiteral("update bethadba.pessoas_fisicas set rg = ?, orgao_emis_rg = ? where i_pessoas = ?"),
                          {texto(estab, "RG"), texto(estab, "OEXP"), p});
        }
        // 10. The legal person and its responsible, named from RTEC as the insert and the import do.
        if (ConsultaTributos(c, QStringLiteral("select responsavel from bethadba.pessoas_juridicas where i_pessoas = ?"), {p}, l)) {
            const QString cnpj = texto(estab, "CNPJ");
            if (TCheckCGC::IsValid(cnpj))
                c.Executa(QStringLiteral("update bethadba.pessoas_juridicas set cnpj = ?, inscricao_estadual = ? where i_pessoas = ?"),
                          {cnpj, texto(estab, "IE"), p});
            else
                c.Executa(QStringLiteral("update bethadba.pessoas_juridicas set inscricao_estadual = ? where i_pessoas = ?"),
                          {texto(estab, "IE"), p});
            // l still holds the row of the query above, because the updates in between do not
            // write to it.
            const qlonglong r = l.Valor(0, QStringLiteral("responsavel")).toLongLong();
            if (r > 0) c.Executa(QStringLiteral("update bethadba.pessoas set nome = ? where i_pessoas = ?"), {texto(estab, "RTEC"), r});
        }
        // 11.
        c.Executa(QStringLiteral("update bethadba.pessoas set nome = ?, nome_fantasia = ? where i_pessoas = ?"),
                  {texto(estab, "RAZAO"), texto(estab, "NFANTASIA"), p});
        return true;
    } catch (const std::exception& ex) {
        c.Desfaz();
        erro(kErroAcesso + QLatin1Char('\n') + QString::fromUtf8(ex.what()));
        // False stops the register's save, so the establishment is not stored with data the tax
        // system did not take.
        return false;
    }
}

// Does nothing when no tax transaction is open, for instance when the link is off. Otherwise it
// must run after the register's save has ended, because gravou decides between confirming and
// undoing.
void TConexaoTributos::Conclui(TClientDataSet* estab, bool gravou)
{
    const bool inseriu = m_inseriu;
    // Cleared before any work, so a second call or an exception cannot leave an insert marked as
    // pending.
    m_inseriu = false;
    if (!Odbc.EmTransacao()) return;
    if (!gravou) {
        Odbc.Desfaz();
        // The establishment stays pending without the number that was not written.
        TField* f = estab->Active() ? estab->FindField(QStringLiteral("ECONOMICO")) : nullptr;
        // Restores the number only if the current row still carries the one just undone; another
        // row, or a number changed since, is left as it is.
        if (inseriu && f && !f->IsNull() && f->Value().toLongLong() == m_economicoNovo.toLongLong()) {
            if (estab->State() == TDataSetState::dsBrowse) estab->Edit();
            estab->SetValue(QStringLiteral("ECONOMICO"), m_economicoAnterior);
            estab->Post();
        }
        return;
    }
    try {
        // The establishment is already committed at this point and cannot be rolled back, so a
        // failure is made good by a separate update. Its condition on the new number keeps it from
        // overwriting a number changed in the meantime.
        Odbc.Confirma();
    } catch (const std::exception& ex) {
        // The tax rows are gone: the establishment loses the number they would have had.
        if (inseriu)
            dmConexao->SQLConexao.execute(QStringLiteral("update estab set economico = ? where cod = ? and economico = ?"),
                                          {m_economicoAnterior, estab->FieldByName(QStringLiteral("COD"))->Value(), m_economicoNovo});
        erro(kErroAcesso + QLatin1Char('\n') + QString::fromUtf8(ex.what()));
    }
}
