// "Cadastro de Estados": the federal units (UEFE) and their abbreviations.
#pragma once

#include "UCadEndereco.h"

class TfrmEstado : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmEstado(QWidget* parent = nullptr);

    QLineEdit* dbedtUF;
    // Alias of the base window's dataset, set in the constructor.
    TClientDataSet* cdsUF;

    void IniciaRegistro() override;

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;

private:
    // Raised by the reconcile handler when the code is taken, and handed by Aplica to
    // AplicaComChaveLivre.
    bool m_conflitoChave = false;
};
