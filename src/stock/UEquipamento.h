// "Cadastro Equipamentos": the kinds of equipment the health service lends
// to patients, with the number of units it owns.
#pragma once

#include "UCadFarmacia.h"

class TfrmEquipamento : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmEquipamento(QWidget* parent = nullptr);

    QLineEdit* dbedtMarca;
    QLineEdit* dbedtQuant;

    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
};
