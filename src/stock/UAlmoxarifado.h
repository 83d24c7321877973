// Warehouses: every balance, movement document and requisition names one.
#pragma once

#include "UCadFarmacia.h"

class QCheckBox;
class QPushButton;

class TfrmAlmoxarifado : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmAlmoxarifado(QWidget* parent = nullptr);

    TGrupoOpcoes* rgTipo;
    TGrupoOpcoes* rgTipoEstab;
    QCheckBox* dbchkAtivo;
    QPushButton* btnCor;

    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnCorClick();

private:
    // Called through the dataset's OnReconcileError, not directly by the window's buttons.
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    // Set by erroGravacao when the key is occupied and passed to AplicaComChaveLivre by
    // SalvaPendencias, so both must use this same member.
    bool m_conflito = false;
};
