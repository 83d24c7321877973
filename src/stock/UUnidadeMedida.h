// Units of measure in which medicines and materials are counted.
#pragma once

#include "UCadFarmacia.h"

class TfrmUnidadeMedida : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmUnidadeMedida(QWidget* parent = nullptr);

    QLineEdit* dbedtSigla;

    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
};
