// "Cadastro de Doenças": the diseases that a patient's record and a
// consultation attach to a patient.
#pragma once

#include "UCadEndereco.h"

class TfrmDoencas : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmDoencas(QWidget* parent = nullptr);

    TClientDataSet* cdsDoenca;

    void IniciaRegistro() override;

protected:
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;

private:
    bool m_conflitoChave = false;
};
