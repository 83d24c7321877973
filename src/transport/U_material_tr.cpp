/*
 * Sets up the material register on top of the shared catalogue form, which supplies the dataset,
 * the grid, the code and name edits and the buttons. The constructor gives the dataset its query,
 * reuses the name edit for the description and adds a bound edit for the unit value. Saving runs
 * through SalvaPendencias: it looks for changes, may ask the user, calls ValidaGravacao and only
 * then Aplica.
 */
#include "U_material_tr.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTransporteCad.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_material_tr);

Tfrm_material_tr::Tfrm_material_tr(QWidget* parent)
    : TfrmCadCatalogoTr(parent, QStringLiteral("cdsMatTransp"),
                        {"MATERIAL_TRANSPORTE", {"CUSTO2", "MATERIAL", "Não pode ser excluído, possue vínculo!"}, false, true, true})
{
    setObjectName(QStringLiteral("frm_material_tr"));
    setWindowTitle(QStringLiteral("Cadastro de Material do Transporte"));
    // A second name for the dataset of the base form, not another dataset.
    cdsMatTransp = cdsCadastro;
    cdsMatTransp->CommandText = QStringLiteral("select COD, DESCRICAO, VALOR from MATERIAL_TRANSPORTE order by COD");
    dbedtCodigo->setToolTip(QStringLiteral("Código do Material"));
    TransporteCad::SoDigitos(dbedtCodigo, 9);
    // The description is the name edit of the base form under a new object name, so both pointers
    // lead to one widget.
    dbedtDescricao = dbedtNome;
    dbedtDescricao->setObjectName(QStringLiteral("dbedtDescricao"));
    dbedtDescricao->setToolTip(QStringLiteral("Descrição do Material"));
    dbedtDescricao->setMaxLength(80);
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    dbedtValor->setToolTip(QStringLiteral("Valor Unitário do Material"));
    dbedtValor->setMaximumWidth(110);
    TransporteCad::SoDecimal(dbedtValor);
    // The value comes before the description.
    gradeCampos->removeWidget(lblNome);
    // Taking a widget out of a layout neither hides nor deletes it, so label and edit can be
    // placed again in row 2.
    gradeCampos->removeWidget(dbedtNome);
    gradeCampos->addWidget(rotulo(QStringLiteral("Valor Unit.:"), dbedtValor, this, QStringLiteral("lblValor")), 1, 0);
    gradeCampos->addWidget(dbedtValor, 1, 1);
    gradeCampos->addWidget(lblNome, 2, 0);
    gradeCampos->addWidget(dbedtNome, 2, 1);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    setTabOrder(dbedtCodigo, dbedtValor);
    setTabOrder(dbedtValor, dbedtDescricao);
    setTabOrder(dbedtDescricao, btnGravar);
    DataBinding::bindEdit(dbedtValor, cdsMatTransp, QStringLiteral("VALOR"));
}

QWidget* Tfrm_material_tr::PrimeiroCampo() const { return dbedtValor; }

// Answering No to the question gives up the changes and starts a new material.
bool Tfrm_material_tr::SalvaPendencias(bool Pergunta)
{
    // Nothing changed counts as success, so the caller can move on.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsMatTransp, QStringLiteral("DESCRICAO"), metaObject()->className(), SomenteLeitura))
        return true;
    // With Pergunta false the question is skipped and the record goes straight to validation.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo) != mbYes) {
        btnCancelarClick();
        return true;
    }
    // False keeps the user on the record, with the changes still pending.
    if (!ValidaGravacao()) return false;
    cdsMatTransp->CheckBrowseMode();
    return Aplica();
}

bool Tfrm_material_tr::ValidaGravacao()
{
    // Trimmed first, so a description made of blanks is refused too.
    if (cdsMatTransp->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), dbedtDescricao);
        return false;
    }
    // Tests for null, not for zero: a material priced 0 passes.
    if (cdsMatTransp->FieldByName(QStringLiteral("VALOR"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Valor Unitário Vazio!"), dbedtValor);
        return false;
    }
    return true;
}

QString Tfrm_material_tr::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Material"), QStringLiteral("E"), 280);
    // The aliases Cod and Nome in the query must match the column names added above.
    return p->Pesquisa(QStringLiteral("Material"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select COD as Cod, DESCRICAO as Nome from MATERIAL_TRANSPORTE order by DESCRICAO"), false);
}
