/*
 * Maintains the warehouse register on top of TfrmCadFarmacia, which supplies the dataset, the code
 * and name fields and the basic record handling. The constructor adds the warehouse's own fields
 * and routes save errors to erroGravacao. A new record shows a provisional code, and
 * SalvaPendencias replaces it with a generator value when it saves. A key found occupied is
 * signalled from erroGravacao to SalvaPendencias through m_conflito. Deletion first looks for rows
 * in the stock and movement tables that name the warehouse.
 */
#include "UAlmoxarifado.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmAlmoxarifado);

TfrmAlmoxarifado::TfrmAlmoxarifado(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("ALMOXARIFADOS"), QStringLiteral("CODI_ALMOXARIFADO"),
                      QStringLiteral("NOME_ALMOXARIFADO"), QStringLiteral("USU"), parent)
{
    setObjectName(QStringLiteral("frmAlmoxarifado"));
    setWindowTitle(QStringLiteral("Cadastro de Almoxarifado"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    dbedtNome->setMaxLength(50);
    btnGravar->setText(QStringLiteral("Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_ALMOXARIFADO"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_ALMOXARIFADO"));

    // Each option pairs its caption with the letter used in the field TIPO, such as Vacinas with
    // V.
    rgTipo = new TGrupoOpcoes(this, QStringLiteral("rgTipo"), QStringLiteral(" Tipo de Almoxarifado "),
                              {{QStringLiteral("Medicam."), QStringLiteral("D")},
                               {QStringLiteral("Material"), QStringLiteral("T")},
                               {QStringLiteral("Ambos Alm."), QStringLiteral("A")},
                               {QStringLiteral("Vacinas"), QStringLiteral("V")}},
                              cdsCadastro, QStringLiteral("TIPO"));
    dbchkAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    dbchkAtivo->setObjectName(QStringLiteral("dbchkAtivo"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsCadastro, QStringLiteral("ATIVO"));
    btnCor = new QPushButton(QStringLiteral("Cor na tela (Preto mantem cor padrão)"), this);
    btnCor->setObjectName(QStringLiteral("btnCor"));
    rgTipoEstab = new TGrupoOpcoes(this, QStringLiteral("rgTipoEstab"), QStringLiteral(" Tipo de Estabelecimento "),
                                   {{QStringLiteral("Almoxarifado central"), QStringLiteral("A")},
                                    {QStringLiteral("Almoxarifado regional"), QStringLiteral("R")},
                                    {QStringLiteral("Farmácia/ Unidade de saúde"), QStringLiteral("F")}},
                                   cdsCadastro, QStringLiteral("TIPO_ESTABELECIMENTO"));
    AdicionaLinha(QString(), {rgTipo->Caixa, dbchkAtivo});
    AdicionaLinha(QString(), {btnCor});
    AdicionaLinha(QString(), {rgTipoEstab->Caixa});

    connect(btnCor, &QPushButton::clicked, this, &TfrmAlmoxarifado::btnCorClick);
    // The lambda hands the dataset's errors to the private method, which needs m_tabela, m_chave
    // and m_conflito of this window.
    cdsCadastro->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
}

void TfrmAlmoxarifado::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // The base runs first, so the CommandText set afterwards is the one that stands when the
    // dataset opens.
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    DataSet.CommandText = QStringLiteral("Select * from Almoxarifados");
}

void TfrmAlmoxarifado::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    Ativa();
    // An edit still open is dropped, not saved. Callers that want to keep it must go through
    // SalvaPendencias before coming here.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    // The code shown is the generator's next value, read without advancing it.
    TfrmCadFarmacia::NovoRegistro();
    cdsCadastro->FieldByName(QStringLiteral("ATIVO"))->SetValue(QStringLiteral("S"));
    FocaControle(dbedtNome);
}

// Runs while the changes are being applied. An occupied key raises only the flag, with no message,
// because SalvaPendencias can still save under another code; other errors go to ErroReconciliacao.
void TfrmAlmoxarifado::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (ChaveOcupada(ds, erro, tipo, delta, m_tabela, m_chave)) {
        m_conflito = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// True means the caller may leave the record, whether it was unchanged, discarded or saved; false
// means a required name is blank and the record stays open. A save that fails ends in Abort
// instead of a return value, so code after the call does not run.
bool TfrmAlmoxarifado::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Any answer other than Yes discards the edit, and the caller still goes on.
        cdsCadastro->Cancel();
        return true;
    }
    // 3.
    if (cdsCadastro->FieldByName(m_campoNome)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome não foi preenchido"), dbedtNome);
        return false;
    }
    // 4.
    if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
    // 5. A new warehouse takes its key from the generator now, so that two
    // workstations that showed the same code save under different keys.
    TField* chave = cdsCadastro->FieldByName(m_chave);
    // The code seen by the user is kept before the key changes, to tell afterwards whether the
    // record was saved under another one.
    const QVariant mostrado = chave->Value();
    const bool novo = cdsCadastro->State() == TDataSetState::dsInsert;
    // Only an insert takes a new key. A stored warehouse keeps its code, since other tables refer
    // to it.
    if (novo) chave->SetValue(TFuncaoGeral::ValorGenerator(m_tabela, true));
    // 6.
    cdsCadastro->FieldByName(QStringLiteral("USU"))->SetValue(dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Translates the outcome for AplicaComChaveLivre: 0 when GravaTodos returns, 1 when it ends in
    // EAbort. Other exceptions pass through.
    const auto aplica = [] {
        try {
            TFuncaoConfig::GravaTodos();
            return 0;
        } catch (const EAbort&) {
            return 1;
        }
    };
    // A key stored meanwhile by other means: the next value of the generator.
    if (!AplicaComChaveLivre(cdsCadastro, m_chave, m_conflito, aplica,
                             [this] { return TFuncaoGeral::ValorGenerator(m_tabela, true); }))
        Abort();
    // If the screen showed 12 and the record went in as 13, the user is told both numbers. When
    // the two agree, nothing is said.
    if (novo && chave->Value().toLongLong() != mostrado.toLongLong())
        TFuncaoGeral::Mensagem(QStringLiteral("O código ") + mostrado.toString()
                               + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                               + chave->AsString() + QLatin1Char('.'));
    return true;
}

// The pending record is settled before the search, since choosing another warehouse leaves it. The
// column names Cod and Nome must match the aliases in the query.
void TfrmAlmoxarifado::spbtnPesqCodClick()
{
    Ativa();
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QStringLiteral("E"), 300);
    const QString chave = p->Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                      QStringLiteral("Select Codi_Almoxarifado as Cod, Nome_Almoxarifado as Nome "
                                                     "from Almoxarifados order by Nome_Almoxarifado"),
                                      false);
    LocalizaOuNovo(chave);
}

void TfrmAlmoxarifado::btnCancelarClick()
{
    Ativa();
    cdsCadastro->Cancel();
    NovoRegistro();
}

void TfrmAlmoxarifado::btnCorClick()
{
    if (cdsCadastro->Active() && !SomenteLeitura && !TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
}

void TfrmAlmoxarifado::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    // The code comes from the field on screen, and a blank one stops here, before the lookups in
    // the other tables.
    const QString codigo = dbedtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    const QString estoque = QStringLiteral("Existe Medicamento ou Material em Estoque neste Almoxarifado, Impossivel Excluir");
    const QString transf = QStringLiteral("Existe Transferência para este Almoxarifado, Impossivel Excluir");
    // Each entry names a table, its column that holds the warehouse and the message for a match.
    // TRANSFER appears twice because a warehouse can be the sender or the destination. A new table
    // that refers to warehouses needs an entry here, or its rows will not hold back the deletion.
    const QList<TGuardaExclusao> guardas = {
        {QStringLiteral("ESTMED"), QStringLiteral("ALMO"), estoque},
        {QStringLiteral("ESTMAT"), QStringLiteral("ALMO"), estoque},
        {QStringLiteral("DISTRIB"), QStringLiteral("ALMO"),
         QStringLiteral("Existe Distribuição de Medicamento neste Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("DISTRIBMAT"), QStringLiteral("ALMO"),
         QStringLiteral("Existe Distribuição de Material neste Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("ENTRADAS"), QStringLiteral("CODI_ALMOXARIFADO"),
         QStringLiteral("Existe Entrada para este Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("IMPL"), QStringLiteral("ALMO"),
         QStringLiteral("Existe Implantação para este Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("REQMAT"), QStringLiteral("ALMOX"),
         QStringLiteral("Existe Requisição de Material para este Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("REQMED"), QStringLiteral("ALMOX"),
         QStringLiteral("Existe Requisição de Medicamento para este Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("SAIDAS"), QStringLiteral("ALMO"),
         QStringLiteral("Existe Saídas para este Almoxarifado, Impossivel Excluir")},
        {QStringLiteral("TRANSFER"), QStringLiteral("REMET"), transf},
        {QStringLiteral("TRANSFER"), QStringLiteral("DESTIN"), transf},
    };
    // The check comes before the confirmation, so the user is not asked about a warehouse that
    // cannot be deleted.
    if (CodigoEmUso(guardas, codigo.toLongLong())) return;
    if (Dialogs::message(TMsgIcon::Information, QStringLiteral("Excluir"), QStringLiteral("Excluir este almoxarifado ?"),
                         mbYes | mbNo)
        == mbNo)
        return;
    ExcluiRegistro();
}
