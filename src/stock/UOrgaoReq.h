// Requesting bodies: the departments and units that ask the pharmacy for
// materials and medicines, and request water analyses.
#pragma once

#include "UCadFarmacia.h"

class TfrmOrgaoReq : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmOrgaoReq(QWidget* parent = nullptr);

    QLineEdit* dbedtRespons;
    QLineEdit* dbedtCNPJ;
    QLineEdit* dbedtCNES;

    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
};
