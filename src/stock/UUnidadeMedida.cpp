/*
 * Edits the units of measure (code, description and abbreviation) on top of the generic
 * TfrmCadFarmacia register. The constructor passes the table and its key and name columns to the
 * base, then adds the one field the base does not have. Actions that would leave the current
 * record go through SalvaPendencias or cancel it first, and a delete runs only after the code is
 * found unused in medicines and materials.
 */
#include "UUnidadeMedida.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmUnidadeMedida);

TfrmUnidadeMedida::TfrmUnidadeMedida(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("UNIDADESDEMEDIDA"), QStringLiteral("CODI_UNIDADES"),
                      QStringLiteral("NOME_UNIDADES"), QStringLiteral("USU"), parent)
{
    setObjectName(QStringLiteral("frmUnidadeMedida"));
    setWindowTitle(QStringLiteral("Unidades de Medida"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(50);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_UNIDADES"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_UNIDADES"));
    // Unlike the code and description edits, which already exist when this body runs, this edit is
    // created here, so it has to come before its binding and before AdicionaLinha places it.
    dbedtSigla = componente<QLineEdit>(this, "dbedtSigla");
    dbedtSigla->setMaxLength(10);
    DataBinding::bindEdit(dbedtSigla, cdsCadastro, QStringLiteral("SIGLA"));
    AdicionaLinha(QStringLiteral("Sigla:"), {dbedtSigla});
}

void TfrmUnidadeMedida::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // The base handler runs first and the command text is set after it, so this query, ordered by
    // code, is the one that opens.
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    DataSet.CommandText = QStringLiteral("Select * from UnidadesDeMedida order by Codi_Unidades");
}

// Returns true when the caller may move on: nothing was pending, the user chose to discard, or the
// save succeeded. With Pergunta false it saves without asking. An EAbort from GravaRegistro
// becomes false, while other exceptions still reach the caller.
bool TfrmUnidadeMedida::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1. A new unit with an empty description is discarded.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        btnCancelarClick();
        return true;
    }
    // 3.
    try {
        return GravaRegistro(false);
    } catch (const EAbort&) {
        return false;
    }
}

void TfrmUnidadeMedida::spbtnPesqCodClick()
{
    Ativa();
    // A false result keeps the user on the unsaved record, and the search is not opened.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 280);
    // The aliases Cod and Nome in the query must match the column names added above and the two
    // names passed here.
    LocalizaOuNovo(p->Pesquisa(QStringLiteral("Grupo"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("Select Codi_Unidades as Cod, Nome_Unidades as Nome "
                                              "from UnidadesDeMedida order by Nome_Unidades"),
                               false));
}

void TfrmUnidadeMedida::btnCancelarClick()
{
    Ativa();
    cdsCadastro->Cancel();
    NovoRegistro();
}

void TfrmUnidadeMedida::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    // A unit still being inserted has no stored row to remove, so it is left alone.
    if (codigo.isEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
    const QString emUso = QStringLiteral("Unidade de medida cadastrada em medicamentos/materiais. Não será excluída");
    // The use check comes before the confirmation, so the user is not asked about a unit that
    // cannot go.
    if (CodigoEmUso({{QStringLiteral("MEDIC"), QStringLiteral("UMED"), emUso},
                     {QStringLiteral("MATERIAL"), QStringLiteral("UNMEDIDA"), emUso}},
                    codigo.toLongLong()))
        return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    ExcluiRegistro();
}
