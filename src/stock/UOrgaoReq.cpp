/*
 * Keeps the register of requesting bodies: it binds the fields, checks a record before saving it
 * and guards its deletion. Saving passes through SalvaPendencias, which settles unsaved changes,
 * runs its checks in order and stops at the first that fails, with a message and the field
 * concerned. The search calls it first and goes on only if it returns true. Cancelling drops the
 * edit and starts a new record, and answering No to the save question takes that same path.
 */
#include "UOrgaoReq.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UCheckDocumento.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmOrgaoReq);

TfrmOrgaoReq::TfrmOrgaoReq(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("ORGAOREQ"), QStringLiteral("COD"), QStringLiteral("NOME"),
                      QStringLiteral("USUARIO_COD"), parent)
{
    setObjectName(QStringLiteral("frmOrgaoReq"));
    setWindowTitle(QStringLiteral("Orgão Requisitante"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome Orgão:"));
    dbedtNome->setMaxLength(60);
    btnGravar->setText(QStringLiteral("Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    dbedtRespons = componente<QLineEdit>(this, "dbedtRespons");
    dbedtRespons->setMaxLength(50);
    DataBinding::bindEdit(dbedtRespons, cdsCadastro, QStringLiteral("RESP"));
    dbedtCNPJ = componente<QLineEdit>(this, "dbedtCNPJ");
    dbedtCNPJ->setMaxLength(14);
    DataBinding::bindEdit(dbedtCNPJ, cdsCadastro, QStringLiteral("CNPJ"));
    // Shown with its punctuation, stored as the 14 digits.
    DataBinding::setEditMask(dbedtCNPJ, QStringLiteral("99.999.999\\/9999\\-99;0;_"));
    dbedtCNES = componente<QLineEdit>(this, "dbedtCNES");
    // Equal to the length the save demands, so only a CNES that is too short can be typed wrong in
    // size.
    dbedtCNES->setMaxLength(7);
    DataBinding::bindEdit(dbedtCNES, cdsCadastro, QStringLiteral("CNES"));
    AdicionaLinha(QStringLiteral("Responsável:"), {dbedtRespons});
    AdicionaLinha(QStringLiteral("CNPJ:"), {dbedtCNPJ});
    AdicionaLinha(QStringLiteral("CNES:"), {dbedtCNES});
}

void TfrmOrgaoReq::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // The base handler runs first so that the command set below is the one that stays.
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    // The list must keep each column that the constructor binds and DATA, which NovoRegistro
    // fills; a column dropped here would no longer be found by name.
    DataSet.CommandText = QStringLiteral("Select Cod, Nome, Resp, Data, Usuario_Cod, CNPJ, CNES from OrgaoReq order by Cod");
}

void TfrmOrgaoReq::NovoRegistro()
{
    // A read-only or closed register gets no new record, so callers can call this without testing
    // first.
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    TfrmCadFarmacia::NovoRegistro();
    // The base may not have started an insert. Testing the state keeps the date of an existing
    // record from being overwritten. The session date is preferred, and the computer's date serves
    // when there is no valid one.
    if (cdsCadastro->State() == TDataSetState::dsInsert)
        cdsCadastro->FieldByName(QStringLiteral("DATA"))->SetValue(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

// True means the caller may leave the record: nothing was pending, the user discarded it, or it
// was saved. False means it must stay on screen. With Pergunta false the question is skipped and
// the checks start at once.
bool TfrmOrgaoReq::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Discarding counts as settled, hence true: the edit is gone and a new record has been
        // started.
        btnCancelarClick();
        return true;
    }
    // 3.
    const QString nome = cdsCadastro->FieldByName(m_campoNome)->AsString();
    // A name made only of spaces is refused as empty. The trim serves this test alone; the name is
    // compared below as typed.
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do orgão deve ser informado"), dbedtNome);
        return false;
    }
    // 4. The name goes as a bound parameter.
    if (cdsCadastro->State() == TDataSetState::dsInsert
        && TFuncaoGeral::AbreSQL2(QStringLiteral("Select first 1 1 from OrgaoReq where Nome = ?"), {nome}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Orgao já cadastrado"), dbedtNome);
        return false;
    }
    const QString cnpj = cdsCadastro->FieldByName(QStringLiteral("CNPJ"))->AsString().trimmed();
    const QString cnes = cdsCadastro->FieldByName(QStringLiteral("CNES"))->AsString().trimmed();
    // 5.
    if (cnpj.isEmpty() && cnes.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("É obrigatório informar o CNPJ ou o CNES do órgão requisitante"), dbedtCNPJ);
        return false;
    }
    // 6.
    if (!TCheckCGC::IsValid(cnpj)) {
        TFuncaoGeral::Mensagem(QStringLiteral("O CNPJ informado é inválido"), dbedtCNPJ);
        return false;
    }
    // 7.
    if (!cnes.isEmpty() && cnes.length() != 7) {
        TFuncaoGeral::Mensagem(QStringLiteral("O CNES informado é inválido"), dbedtCNES);
        return false;
    }
    // 8.
    return GravaRegistro(false);
}

void TfrmOrgaoReq::spbtnPesqCodClick()
{
    Ativa();
    // Choosing another record would replace the one being edited, so pending changes are settled
    // before the search opens.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Orgão"), QStringLiteral("E"), 280);
    LocalizaOuNovo(p->Pesquisa(QStringLiteral("Orgão Requisitante"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("Select Cod, Nome from OrgaoReq order by Nome"), false));
}

void TfrmOrgaoReq::btnCancelarClick()
{
    // The edit must be cancelled before the new record is started, or the pending values would
    // still be there when the insert begins. In a read-only register NovoRegistro returns at once
    // and only the cancel takes effect.
    Ativa();
    cdsCadastro->Cancel();
    NovoRegistro();
}

void TfrmOrgaoReq::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    // A record still being inserted has no row in the table yet, so there is nothing to delete.
    if (codigo.isEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
    // Each entry gives a table, its column holding this body's code and the message shown when a
    // row is found. A new table that refers to requesting bodies needs an entry here; the column
    // name can differ, as REQUISITANTE does in ANALISE.
    const QList<TGuardaExclusao> guardas = {
        {QStringLiteral("REQMAT"), QStringLiteral("ORGAO"),
         QStringLiteral("Há requisição de material para este orgão, impossivel excluir")},
        {QStringLiteral("REQMED"), QStringLiteral("ORGAO"),
         QStringLiteral("Há requisição de medicamento para este orgão, impossivel excluir")},
        {QStringLiteral("SAIDAS"), QStringLiteral("ORGAO"), QStringLiteral("Há saida para este orgão, impossivel excluir")},
        {QStringLiteral("ANALISE"), QStringLiteral("REQUISITANTE"),
         QStringLiteral("Há Análise de Água para este Orgão, impossivel excluir")},
    };
    // The guards run before the question, so the user is not asked to confirm a deletion that
    // would then be refused.
    if (CodigoEmUso(guardas, codigo.toLongLong())) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    ExcluiRegistro();
}
