// "Cadastro de Classes": the classes of the transport expense items.
#pragma once

#include "UCadCatalogoTr.h"

class TfrmCadClasses : public TfrmCadCatalogoTr {
    Q_OBJECT
public:
    explicit TfrmCadClasses(QWidget* parent = nullptr);

    TClientDataSet* cdsClasses;
    QPushButton* BtnCancelar;

protected:
    bool ValidaGravacao() override;
    QString PesquisaCodigo() override;
};
