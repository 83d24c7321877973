// "Cadastro de Material do Transporte": priced material of the older cost
// records of trips.
#pragma once

#include "UCadCatalogoTr.h"

class Tfrm_material_tr : public TfrmCadCatalogoTr {
    Q_OBJECT
public:
    explicit Tfrm_material_tr(QWidget* parent = nullptr);

    TClientDataSet* cdsMatTransp;
    QLineEdit* dbedtValor;
    QLineEdit* dbedtDescricao;

    bool SalvaPendencias(bool Pergunta) override;

protected:
    bool ValidaGravacao() override;
    QString PesquisaCodigo() override;
    QWidget* PrimeiroCampo() const override;
};
