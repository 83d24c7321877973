/*
 * Register screen for equipment: the base form gets the EQUIPA table with its key and name
 * columns, and this class adds brand and quantity. All handlers work on the one dataset
 * cdsCadastro and call Ativa first. Searching passes through SalvaPendencias, which decides
 * whether the current record is saved, dropped or kept on screen.
 */
#include "UEquipamento.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmEquipamento);

TfrmEquipamento::TfrmEquipamento(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("EQUIPA"), QStringLiteral("COD"), QStringLiteral("NOME"), QString(), parent)
{
    setObjectName(QStringLiteral("frmEquipamento"));
    setWindowTitle(QStringLiteral("Cadastro Equipamentos"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    dbedtNome->setMaxLength(40);
    btnGravar->setText(QStringLiteral("Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    // Each field bound here must appear in the select set by cdsCadastroBeforeOpen.
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    dbedtMarca = componente<QLineEdit>(this, "dbedtMarca");
    dbedtMarca->setMaxLength(40);
    DataBinding::bindEdit(dbedtMarca, cdsCadastro, QStringLiteral("MARCA"));
    dbedtQuant = componente<QLineEdit>(this, "dbedtQuant");
    dbedtQuant->setMaxLength(9);
    TFuncaoGeral::SomenteNumeros(dbedtQuant, true);
    DataBinding::bindEdit(dbedtQuant, cdsCadastro, QStringLiteral("QUANT"));
    AdicionaLinha(QStringLiteral("Marca:"), {dbedtMarca});
    AdicionaLinha(QStringLiteral("Quantidade:"), {dbedtQuant});
}

// The base handler runs first, so the select assigned here is the one that stays.
void TfrmEquipamento::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    DataSet.CommandText = QStringLiteral("Select COD, NOME, MARCA, QUANT from EQUIPA order by COD");
}

// Returns true when the caller may leave the record: nothing changed, the user declined to save,
// or the save worked. An empty name returns false and keeps the record on screen. With Pergunta
// false the question is skipped and saving is attempted at once.
bool TfrmEquipamento::SalvaPendencias(bool Pergunta)
{
    Ativa();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Any answer but yes discards the changes, which also counts as settled.
        btnCancelarClick();
        return true;
    }
    if (cdsCadastro->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do equipamento não pode ser nulo"), dbedtNome);
        return false;
    }
    // A code another workstation took meanwhile moves to the next one, and the user is told.
    return GravaRegistro(false);
}

void TfrmEquipamento::spbtnPesqCodClick()
{
    Ativa();
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Equipamento"), QStringLiteral("E"), 300);
    LocalizaOuNovo(p->Pesquisa(QStringLiteral("Equipamento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("Select Cod, Nome from EQUIPA order by Nome"), false));
}

// Cancel drops the edit in progress and CancelUpdates the changes still held in the client
// dataset; both are needed before a new record starts.
void TfrmEquipamento::btnCancelarClick()
{
    Ativa();
    cdsCadastro->Cancel();
    cdsCadastro->CancelUpdates();
    NovoRegistro();
}

void TfrmEquipamento::btnExcluirClick()
{
    Ativa();
    // A record still being inserted is not in the table yet, so there is nothing to delete.
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty() || cdsCadastro->State() == TDataSetState::dsInsert)
        return;
    // Equipment referred to by a row in EMPEQUIP cannot be deleted. This is tested before the user
    // is asked to confirm.
    if (CodigoEmUso({{QStringLiteral("EMPEQUIP"), QStringLiteral("CODEQUIP"),
                      QStringLiteral("Existe um emprestimo efetuado para este equipamento, impossivel excluir.")}},
                    cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt()))
        return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    ExcluiRegistro();
}
