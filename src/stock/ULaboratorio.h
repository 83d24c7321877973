// Laboratories that analyse samples (water quality, cytopathology).
#pragma once

#include "UCadFarmacia.h"

class TfrmLaboratorio : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmLaboratorio(QWidget* parent = nullptr);

    QLineEdit* dbedtFone;
    QLineEdit* dbedtRamal;
    QLineEdit* dbedtFax;
    QLineEdit* dbedtFaxRamal;
    QLineEdit* dbedtCNPJ;
    QLineEdit* dbedtContato;

    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    // False when the CNPJ typed fails its check digits (focus back to it).
    bool dbedtCNPJExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
