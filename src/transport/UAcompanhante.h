// "Cadastro de Acompanhantes": the people who travel with transported
// patients. A passenger window hands the companion to show first through
// TdmConexao::CodigoAcompanhante.
#pragma once

#include "UCadEndereco.h"

class TfrmAcompanhante : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmAcompanhante(QWidget* parent = nullptr);

    TClientDataSet* cdsAcomp;
    QLineEdit* dbedtIdade;
    QLineEdit* dbedtIdentidade;
    QToolButton* spbtnAcomp_Tab;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void spbtnAcomp_TabClick();
    // The companion's data from a patient of the register.
    void TomaPaciente(qint64 paciente);

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    bool m_conflitoChave = false;
};
