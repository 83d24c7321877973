// "Atividade Econômica": the catalogue of economic activities, each with the
// licence fee it carries and its code in the outside classification.
#pragma once

#include "UCadEndereco.h"

class TfrmAtividadeEconomica : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmAtividadeEconomica(QWidget* parent = nullptr);

    TClientDataSet* cdsAtividade;
    QLineEdit* dbedtDescr;
    QLineEdit* dbedtTxAlv;
    QLineEdit* dbedtCodAtividade;

    void IniciaRegistro() override;

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    bool m_conflitoChave = false;
};
