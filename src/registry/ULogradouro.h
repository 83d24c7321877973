// "Cadastro de Logradouros": the streets (RUAS) with their type (RUAS_TIPOS).
#pragma once

#include "UCadEndereco.h"

class QToolButton;

class TfrmLogradouro : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmLogradouro(QWidget* parent = nullptr);

    QLineEdit* dbedtTipo;
    QToolButton* spbtnPesqMun;   // street-type search
    QLineEdit* edtNomeTipo;
    // Points to the base's cdsCadastro; it is not a dataset of its own.
    TClientDataSet* cdsLograd;

    void IniciaRegistro() override;
    void dbedtTipoExit();
    void spbtnPesqMunClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;

private:
    // Set by the reconcile handler during ApplyUpdates and read by Aplica right after it. Aplica
    // clears it before each attempt, so it speaks for the latest attempt alone.
    bool m_conflitoChave = false;
};
