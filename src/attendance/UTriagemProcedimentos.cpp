// The triage window's procedure entry: professional, CBO, procedure,
// service, classification and CID with their lookups, and the procedure list.
#include "UTriagem.h"

#include "Abort.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"
#include "URecepcaoRegras.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A flag of CONFIG_AUX; a missing one takes its default.
QString flag(const char* nome, const char* padrao)
{
    // A value made only of blanks counts as missing too: "  " with the default "N" gives "N".
    const QString v = TFuncaoConfig::LeConfigAux(QLatin1String(nome), QStringLiteral("F")).trimmed();
    return v.isEmpty() ? QLatin1String(padrao) : v;
}

// "(1,2)" as the login keeps the lists, as plain numbers for SQL text.
QString numeros(const QString& lista)
{
    QStringList r;
    // Each code passes through an integer, so only numbers and commas reach the SQL text: "(1,2)"
    // becomes "1,2". An empty list gives an empty text, which the caller must test before building
    // an "in (...)".
    for (const qint64 n : TRecepcaoRegras::CodigosUnidades(lista)) r << QString::number(n);
    return r.join(QLatin1Char(','));
}

// Runs a lookup; the chosen key, or empty.
QString pesquisa(const QString& titulo, const QString& chave, const QString& filtro, const QString& sql,
                 std::initializer_list<std::tuple<const char*, const char*, const char*, int>> colunas,
                 const QString& descricao = QString())
{
    TfrmPesq_Generica p;
    // Each tuple holds field, caption, alignment and width, in that order. The captions have
    // accents, hence the conversion from UTF-8.
    for (const auto& [campo, rotulo, alinhamento, largura] : colunas)
        p.AdicionaColuna(QString::fromUtf8(campo), QString::fromUtf8(rotulo), QString::fromUtf8(alinhamento), largura);
    p.CampoDescricao = descricao;
    return p.Pesquisa(titulo, chave, filtro, sql, false);
}

} // namespace

void TfrmTriagem::LimpaProcedimento(bool comProfissional)
{
    for (QLineEdit* e : {edtCodProced, edtNomeProced, edtCodServico, edtDescServico, edtCodClassificacao,
                         edtDescClassificacao, edtCodCID, edtDescCID})
        e->clear();
    // edtCodServ is not cleared in either case: edtCodServExit calls this with true and then
    // validates the code still in that box. btnMaisClick passes false, so the next procedure keeps
    // the same professional and CBO.
    if (comProfissional)
        for (QLineEdit* e : {edtNomeServ, edtCodCBO, edtDescCBO}) e->clear();
}

// ---------------------------------------------------------------- professional

void TfrmTriagem::edtCodServEnter()
{
    // The proposal is made once: the flag is dropped after a fill and raised again by
    // btnGravarClick.
    if (!PreencheProfissional) return;
    const auto l = Conexao()->select(QStringLiteral("select u.funcionario, f.nome from usuariosfunc u "
                                                    "join funcionarios f on f.cod = u.funcionario where u.usuario = ?"),
                                     {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0});
    // Only a user tied to exactly one professional gets a proposal. With none or several the box
    // is left as it is and the flag stays up.
    if (l.size() != 1) return;
    edtCodServ->setText(l[0][0].toString());
    edtNomeServ->setText(l[0][1].toString());
    // Dropped before the focus moves, so that coming back to this box does not overwrite what the
    // user has typed in the meantime.
    PreencheProfissional = false;
    edtCodCBO->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::edtCodServExit()
{
    // CBO, procedure, service, classification and CID were entered for the former professional, so
    // they all go first, even when the code turns out to be blank.
    LimpaProcedimento(true);
    if (edtCodServ->text().trimmed().isEmpty()) return;
    // Runs before the session's permitted lists are read, here and in spbtnPesqProfClick; keep
    // that order.
    TRecepcaoRegras::AtualizaProfissionaisSessao();
    const bool ok = TFuncaoLocal::ValidaProfissional(edtCodServ, edtNomeServ, edtCodCBO,
                                                     dmConexao ? dmConexao->UnidadesPermitidas : QString(), unidadeFAA(),
                                                     true);
    if (ok) {
        // Looks up the description of the CBO that the box holds after the validation; without a
        // description btnMaisClick refuses the procedure.
        edtCodCBOExit();
        edtCodCBO->setFocus(Qt::OtherFocusReason);
    } else {
        // Clears again because the validation had the name and CBO boxes in hand. A name left
        // there would let btnMaisClick go past its first test with a refused professional.
        LimpaProcedimento(true);
    }
}

void TfrmTriagem::spbtnPesqProfClick()
{
    TRecepcaoRegras::AtualizaProfissionaisSessao();
    const QString profissionais = dmConexao ? numeros(dmConexao->ProfissionaisPermitidos) : QString();
    const QString unidades = dmConexao ? numeros(dmConexao->UnidadesPermitidas) : QString();
    // Either list left empty would put "in ()" in the select, which is not valid SQL.
    if (profissionais.isEmpty() || unidades.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum servidor ou unidade cadastrado para o usuário."));
        return;
    }
    // The distinct covers the whole row, so a professional with two CBOs is listed twice, and both
    // rows return the same Cod. The CBO is therefore not taken from the chosen row but settled
    // afterwards by edtCodServExit.
    const QString escolhido = pesquisa(
        QStringLiteral("Servidor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.Cod, f.Nome, e.Codesp, e.CBO, a.Nome as Atividade from funcionarios f "
                       "join funcesp e on e.codfunc = f.cod left join atividadesp a on a.cod = e.codesp "
                       "where f.ativo = 'S' and e.ativo = 'S' and e.unid in (%1) and f.cod in (%2) order by f.Nome")
            .arg(unidades, profissionais),
        {{"Cod", "Código", "C", 50}, {"Nome", "Nome do Servidor", "E", 230}, {"Codesp", "Ativid.", "C", 45},
         {"CBO", "CBO", "E", 50}},
        QStringLiteral("Atividade"));
    if (escolhido.isEmpty()) return;
    edtCodServ->setText(escolhido);
    // Filling the box by code does not count as leaving it, so the exit handler is called to
    // validate the choice. The other lookups of this window do the same.
    edtCodServExit();
}

// ---------------------------------------------------------------- CBO

void TfrmTriagem::edtCodCBOEnter()
{
    const QString prof = edtCodServ->text().trimmed();
    if (prof.isEmpty()) return;
    // Each entry with a professional present empties the box, even if a CBO was already there; it
    // is filled again only from the select below.
    edtCodCBO->clear();
    edtDescCBO->clear();
    const auto l = Conexao()->select(
        QStringLiteral("select cbo from funcesp where codfunc = ? and unid = ? and ativo = 'S'"),
        {prof.toLongLong(), unidadeFAA().toLongLong()});
    // One active link in the FAA's unit fills the CBO and moves on to the procedure. With two
    // links, say, the box stays empty and the user types a code or uses the lookup.
    if (l.size() != 1) return;
    edtCodCBO->setText(l[0][0].toString());
    edtCodCBOExit();
    edtCodProced->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::edtCodCBOExit()
{
    const QString cbo = edtCodCBO->text().trimmed();
    // The description also serves as proof of the code, since btnMaisClick tests it and not the
    // code. Any new path that fills edtCodCBO must call this method as well.
    edtDescCBO->setText(cbo.isEmpty() ? QString()
                                      : Conexao()->selectValue(QStringLiteral("select descricao from cbo where codigo = ?"),
                                                               {cbo})
                                            .toString());
}

void TfrmTriagem::spbtnPesqCBOClick()
{
    // The name is tested rather than the code, because edtCodServExit empties the name when it
    // refuses a code that is still in its box.
    if (edtNomeServ->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor não selecionado."));
        return;
    }
    // The lookup takes finished SQL text without parameters, so the values go through InteiroSQL.
    // A blank unit becomes 0, which keeps the select valid.
    const QString escolhido = pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select distinct c.Codigo, c.Descricao from funcesp e join cbo c on c.codigo = e.cbo "
                       "where e.codfunc = %1 and e.unid = %2 and e.ativo = 'S' order by c.Descricao")
            .arg(TFuncaoGeral::InteiroSQL(edtCodServ->text().trimmed()),
                 TFuncaoGeral::InteiroSQL(unidadeFAA().isEmpty() ? QStringLiteral("0") : unidadeFAA())),
        {{"Codigo", "Código", "C", 60}, {"Descricao", "Descrição do CBO", "E", 280}});
    if (escolhido.isEmpty()) return;
    edtCodCBO->setText(escolhido);
    edtCodCBOExit();
    edtCodProced->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- procedure

void TfrmTriagem::edtCodProcedEnter()
{
    const QString prof = edtCodServ->text().trimmed(), cbo = edtCodCBO->text().trimmed();
    if (!prof.isEmpty() && !cbo.isEmpty()) {
        // The former procedure is dropped only when professional and CBO are both present;
        // otherwise the box keeps its code and just the competence below is renewed.
        edtCodProced->clear();
        edtNomeProced->clear();
        const auto l = Conexao()->select(QStringLiteral("select proced from funcproced where med = ? and unid = ?"),
                                         {prof.toLongLong(), dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0});
        // A procedure is proposed only when funcproced holds exactly one for this professional and
        // unit; with several the choice is left to the user.
        if (l.size() == 1) {
            edtCodProced->setText(l[0][0].toString());
            // The proposal is selected: a code typed over it replaces it instead of being appended.
            QMetaObject::invokeMethod(edtCodProced, [e = QPointer<QLineEdit>(edtCodProced)] { if (e && e->hasFocus()) e->selectAll(); },
                                      Qt::QueuedConnection);
            // Selected now and once more from the event queue, because a mouse click that gives
            // the focus can place the cursor afterwards and undo the selection. The queued call
            // holds a QPointer, as the box may be gone by then, and tests the focus so as not to
            // select a box already left.
            edtCodProced->selectAll();
        }
    }
    // The competence of the services: the FAA's month when the table holds it.
    const QDate data = cdsTriagem->Active() && !cdsTriagem->IsEmpty()
                           ? cdsTriagem->FieldByName(QStringLiteral("DATA"))->AsDate()
                           : QDate();
    // The competence is year and month as one number: an FAA of 15 March 2024 gives "202403",
    // compared in the table as 202403.
    const QString mes = data.isValid() ? data.toString(QStringLiteral("yyyyMM")) : QString();
    // The last competence stands unless the table has rows for the FAA's month. For an FAA of a
    // month not loaded yet, services and classifications are thus looked up in the last one. This
    // is set on each entry into the box, with or without a proposal.
    CompetenciaServico = UltimaCompetencia;
    if (!mes.isEmpty()
        && Conexao()
                   ->selectValue(QStringLiteral("select count(*) from procednovo_serv_clas where competencia = ?"),
                                 {mes.toInt()})
                   .toInt()
               > 0)
        CompetenciaServico = mes;
}

// The one rule of the procedures the triage takes, for the entry and for the add: active, of
// individual registration. The procedure's name, empty when it is not taken.
QString TfrmTriagem::NomeProcedimentoIndividual(const QString& proced) const
{
    if (proced.trimmed().isEmpty()) return QString();
    // SQLInstrumentoRegistro returns text that must sit between the "from" and the "where". "first
    // 1" is enough, as only the name is wanted and the added text could repeat the row.
    const auto l = Conexao()->select(QStringLiteral("select first 1 p.nome from procednovo p ")
                                         + TFuncaoLocal::SQLInstrumentoRegistro(QStringLiteral("p.codigo"), true, true)
                                         + QStringLiteral(" where p.codigo = ? and p.ativo = 'S'"),
                                     {proced.trimmed()});
    return l.isEmpty() ? QString() : l[0][0].toString();
}

bool TfrmTriagem::edtCodProcedExit()
{
    const QString proced = edtCodProced->text().trimmed();
    // Emptied before any test, so that a blank code, a missing CBO or a refused registration does
    // not leave the former procedure's name, which btnMaisClick would take as valid.
    edtNomeProced->clear();
    // A missing CBO ends the check without a message: ValidaCBOProcedimento below needs one to
    // compare with.
    if (proced.isEmpty() || edtCodCBO->text().trimmed().isEmpty()) return false;
    const QString nome = NomeProcedimentoIndividual(proced);
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Esse procedimento é de registro consolidado ou está inativo."),
                               edtCodProced);
        return false;
    }
    edtNomeProced->setText(nome);
    if (!TFuncaoLocal::ValidaCBOProcedimento(edtCodCBO->text().trimmed(), proced, QString(), false)) {
        edtCodProced->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The focus goes on to the service only after both the registration and the CBO have been
    // accepted.
    edtCodServico->setFocus(Qt::OtherFocusReason);
    return true;
}

void TfrmTriagem::spbtnPesqProcedClick()
{
    // Uses the same registration and active conditions as NomeProcedimentoIndividual, plus the
    // filter of the CBO typed. Change them together, or the list will offer procedures that the
    // entry then refuses.
    const QString escolhido = pesquisa(
        QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select distinct p.Codigo, p.Nome from procednovo p ")
            + TFuncaoLocal::SQLInstrumentoRegistro(QStringLiteral("p.codigo"), true, true)
            + QStringLiteral(" where p.ativo = 'S'") + TFuncaoLocal::SQLFiltroCBO(edtCodCBO->text())
            + QStringLiteral(" order by p.Nome"),
        {{"Codigo", "Código", "E", 80}, {"Nome", "Descrição do Procedimento", "E", 600}});
    if (escolhido.isEmpty()) return;
    edtCodProced->setText(escolhido);
    edtCodProcedExit();
}

// ---------------------------------------------------------------- service and classification

void TfrmTriagem::edtCodServicoEnter()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) return;
    // The classification is cleared with the service because its code has meaning only inside that
    // service.
    for (QLineEdit* e : {edtCodServico, edtDescServico, edtCodClassificacao, edtDescClassificacao}) e->clear();
    // The table has a row per service and classification, so distinct is needed: one service with
    // three classifications would give three rows and fail the test for a single one, and no
    // service would be proposed.
    const auto l = Conexao()->select(
        QStringLiteral("select distinct ps.id_servico from procednovo_serv_clas ps join servico s on s.id = ps.id_servico "
                       "where ps.id_procednovo = ? and ps.competencia = ? and s.ativo = 'S'"),
        {proced, CompetenciaServico.toInt()});
    if (l.size() != 1) return;
    edtCodServico->setText(l[0][0].toString());
    // Called so that the description matches the proposed code before the focus moves on to the
    // classification.
    edtCodServicoExit();
    edtCodClassificacao->setFocus(Qt::OtherFocusReason);
}

// Does the same as leaving the box, so the description follows the code as it changes. Each call
// with text in the box costs one select.
void TfrmTriagem::edtCodServicoChange() { edtCodServicoExit(); }

void TfrmTriagem::edtCodServicoExit()
{
    const QString s = edtCodServico->text().trimmed();
    edtDescServico->setText(
        s.isEmpty() ? QString()
                    : Conexao()->selectValue(QStringLiteral("select descricao from servico where id = ?"), {s}).toString());
}

void TfrmTriagem::spbtnPesqServicoClick()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não selecionado."));
        return;
    }
    // A blank CompetenciaServico falls back on UltimaCompetencia, so the lookup still has a month
    // to filter by. Services that are inactive are left out, as in edtCodServicoEnter.
    const QString escolhido = pesquisa(
        QStringLiteral("Serviços"), QStringLiteral("ID_SERVICO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct ps.ID_SERVICO, s.DESCRICAO from procednovo_serv_clas ps "
                       "join servico s on s.id = ps.id_servico where ps.id_procednovo = %1 and ps.competencia = %2 "
                       "and s.ativo = 'S'")
            .arg(TFuncaoGeral::TextoSQL(proced), TFuncaoGeral::InteiroSQL(CompetenciaServico.isEmpty()
                                                                              ? UltimaCompetencia
                                                                              : CompetenciaServico)),
        {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}});
    if (escolhido.isEmpty()) return;
    edtCodServico->setText(escolhido);
    edtCodServicoExit();
    edtCodClassificacao->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::edtCodClassificacaoEnter()
{
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty()) return;
    edtCodClassificacao->clear();
    edtDescClassificacao->clear();
    // Only classifications tied to this procedure, service and competence count, and the join
    // drops those that servico_classificacao does not describe. A single one is filled in and the
    // focus goes to the CID.
    const auto l = Conexao()->select(
        QStringLiteral("select distinct ps.id_classificacao from procednovo_serv_clas ps "
                       "join servico_classificacao sc on sc.id_servico = ps.id_servico "
                       "and sc.id_classificacao = ps.id_classificacao "
                       "where ps.id_procednovo = ? and ps.id_servico = ? and ps.competencia = ?"),
        {edtCodProced->text().trimmed(), servico, CompetenciaServico.toInt()});
    if (l.size() != 1) return;
    edtCodClassificacao->setText(l[0][0].toString());
    edtCodClassificacaoExit();
    edtCodCID->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::edtCodClassificacaoExit()
{
    const QString s = edtCodServico->text().trimmed(), c = edtCodClassificacao->text().trimmed();
    // Both codes are needed for the description: the same classification code under two services
    // is two different rows of servico_classificacao.
    edtDescClassificacao->setText(
        s.isEmpty() || c.isEmpty()
            ? QString()
            : Conexao()
                  ->selectValue(QStringLiteral("select descricao from servico_classificacao where id_servico = ? and "
                                               "id_classificacao = ?"),
                                {s, c})
                  .toString());
}

void TfrmTriagem::spbtnPesqClassificacaoClick()
{
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Serviço não selecionado."));
        return;
    }
    const QString escolhido = pesquisa(
        QStringLiteral("Classificação"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct ps.ID_CLASSIFICACAO, sc.DESCRICAO from procednovo_serv_clas ps "
                       "join servico_classificacao sc on sc.id_servico = ps.id_servico "
                       "and sc.id_classificacao = ps.id_classificacao "
                       "where ps.id_procednovo = %1 and ps.id_servico = %2 and ps.competencia = %3")
            .arg(TFuncaoGeral::TextoSQL(edtCodProced->text().trimmed()), TFuncaoGeral::TextoSQL(servico),
                 TFuncaoGeral::InteiroSQL(CompetenciaServico.isEmpty() ? UltimaCompetencia : CompetenciaServico)),
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}});
    if (escolhido.isEmpty()) return;
    edtCodClassificacao->setText(escolhido);
    edtCodClassificacaoExit();
    edtCodCID->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- CID

void TfrmTriagem::edtCodCIDExit()
{
    const QString cid = edtCodCID->text().trimmed();
    // The CID may stay blank: that only empties the description here, and btnMaisClick then stores
    // null for it.
    edtDescCID->setText(
        cid.isEmpty() ? QString()
                      : Conexao()->selectValue(QStringLiteral("select descr from cid10 where cod = ?"), {cid}).toString());
}

void TfrmTriagem::spbtnPesqCID2Click()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do procedimento inválido"));
        return;
    }
    // With the flag at "N", or missing, the list holds only the CIDs tied to the procedure in
    // procednovo_cid; any other value lists all of cid10. The "exists" keeps a CID from showing
    // twice, which a join could cause.
    const QString sql =
        flag("CruzaBPA_CID", "N") == QLatin1String("N")
            ? QStringLiteral("select c.Cod, c.Descr from cid10 c where exists (select 1 from procednovo_cid pc "
                             "where pc.proced_cod = %1 and pc.cod_cid = c.cod) order by c.Descr")
                  .arg(TFuncaoGeral::TextoSQL(proced))
            : QStringLiteral("select c.Cod, c.Descr from cid10 c order by c.Descr");
    const QString escolhido = pesquisa(QStringLiteral("CID"), QStringLiteral("Cod"), QStringLiteral("Descr"), sql,
                                       {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 280}});
    if (escolhido.isEmpty()) return;
    edtCodCID->setText(escolhido);
    edtCodCIDExit();
    btnMais->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the list

void TfrmTriagem::btnMaisClick()
{
    // The procedure list must be open to take a row; LimpaCampos closes it, so nothing can be
    // added to a screen that has just been cleared.
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty() || !cdsProced->Active()) return;
    // 1.
    if (edtNomeServ->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor inválido"), edtCodServ);
        return;
    }
    // The description is tested, not the code, so a code typed without a match in the CBO table is
    // refused too.
    if (edtDescCBO->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("CBO inválido"), edtCodCBO);
        return;
    }
    if (edtNomeProced->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento inválido"), edtCodProced);
        return;
    }
    const QString proced = edtCodProced->text().trimmed();
    // The code added is checked by the entry's own rule, whatever the name box still shows.
    const QString nome = NomeProcedimentoIndividual(proced);
    if (nome.isEmpty()) {
        // The name goes with the refusal, so another click stops at the earlier test until a valid
        // code is entered.
        edtNomeProced->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Esse procedimento é de registro consolidado ou está inativo."),
                               edtCodProced);
        return;
    }
    edtNomeProced->setText(nome);
    // 2.
    bool repetido = false;
    const int codProced = cdsProced->FieldByName(QStringLiteral("CODPROCED"))->Index();
    // The whole list is compared by procedure code alone, without blanks at the ends. The same
    // procedure done by another professional therefore counts as repeated too.
    for (int i = 0; i < cdsProced->RecordCount(); ++i)
        if (cdsProced->RowValue(i, codProced).toString().trimmed() == proced) repetido = true;
    if (repetido) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento ja incluido nesta triagem"));
        // The notice appears in both cases. With the flag at "N", or missing, the add stops here;
        // any other value lets the repeated procedure go on to the checks below.
        if (flag("Triag_Proced", "N") == QLatin1String("N")) {
            edtCodProced->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // 3.
    const QString cid = edtCodCID->text().trimmed();
    const QDate data = cdsTriagem->FieldByName(QStringLiteral("DATA"))->AsDate();
    // The last check, made with patient, professional, date, CBO and CID together. It stands
    // before the Append so that a refusal leaves no half-filled row in the list and the typed
    // boxes stay as they are.
    if (!TFuncaoLocal::ValidaProcedimento(valor("PAC"), TFuncaoGeral::FormataData(NascimentoPaciente), SexoPaciente,
                                          edtCodServ->text().trimmed(), TFuncaoGeral::FormataData(data), proced,
                                          edtCodCBO->text().trimmed(), cid))
        return;
    // 4.
    const QString servico = edtCodServico->text().trimmed(), classificacao = edtCodClassificacao->text().trimmed();
    cdsProced->Append();
    // The key is taken when the row is created, not at the save, so a row dropped before saving
    // leaves a gap in the numbers.
    cdsProced->SetValue(QStringLiteral("CODIGO"), TFuncaoGeral::ValorGenerator(QStringLiteral("ATPROCEDNOVO"), true));
    cdsProced->SetValue(QStringLiteral("FUNC"), edtCodServ->text().trimmed().toLongLong());
    cdsProced->SetValue(QStringLiteral("CODCBO"), edtCodCBO->text().trimmed());
    cdsProced->SetValue(QStringLiteral("CODPROCED"), proced);
    cdsProced->SetValue(QStringLiteral("NOME"), edtNomeProced->text());
    // Ties the procedure to the FAA shown; both are later written in the same transaction by
    // gravaTudo.
    cdsProced->SetValue(QStringLiteral("CODAT"), valor("COD").toLongLong());
    cdsProced->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Blank boxes are stored as null and not as an empty text, here and for the classification and
    // the CID.
    cdsProced->SetValue(QStringLiteral("ID_SERVICO"), servico.isEmpty() ? QVariant() : QVariant(servico));
    cdsProced->SetValue(QStringLiteral("ID_CLASSIFICACAO"), classificacao.isEmpty() ? QVariant() : QVariant(classificacao));
    cdsProced->SetValue(QStringLiteral("CID10"), cid.isEmpty() ? QVariant() : QVariant(cid));
    // Nothing reaches the database yet. The row joins the pending changes, which alteracaoPendente
    // counts and gravaTudo writes.
    cdsProced->Post();
    // Professional and CBO stay, so several procedures of the same person can be entered one after
    // another.
    LimpaProcedimento(false);
    edtCodProced->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::btnMenosClick()
{
    if (!cdsProced->Active() || cdsProced->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Deseja realmente excluir o registro?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Removes the row from the list only; the database follows at the next save. If the screen is
    // cleared first, the list closes and the deletion is lost with it.
    cdsProced->Delete();
}

void TfrmTriagem::cdsProcedAfterPost()
{
    // FindField is used with a test for null, so a list without this field just empties the box.
    const TField* f = cdsProced->FindField(QStringLiteral("NOME"));
    edtNomeProcedGrade->setText(f ? f->AsString() : QString());
}

void TfrmTriagem::cdsProcedReconcileError(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo,
                                          const TDeltaRecord& delta)
{
    Q_UNUSED(ds);
    Q_UNUSED(tipo);
    Q_UNUSED(delta);
    // Only shows the database's message and changes no row. gravaTudo has already rolled back
    // before it calls Reconcile, so there is nothing to undo here.
    TFuncaoGeral::Mensagem(QString::fromUtf8(erro.what()));
}
