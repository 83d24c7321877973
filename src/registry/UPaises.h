// "Cadastro de Paises": browses, searches and deletes the countries.
#pragma once

#include "UCadEndereco.h"

class TfrmPaises : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmPaises(QWidget* parent = nullptr);

    QLineEdit* dbedtSigla;
    TClientDataSet* cdsPais;

    void IniciaRegistro() override;

protected:
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
};
