// "Cadastro Irregularidades": the irregularities the earlier visits charge,
// each with its default value.
#pragma once

#include "UCadEndereco.h"

// Declares a register form that plugs into the TfrmCadEndereco base by overriding its hooks for
// showing, starting, checking, applying, deleting and searching records, and keeps its own flag
// for a key conflict and the code it proposed.
class TfrmIrregularidade : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmIrregularidade(QWidget* parent = nullptr);

    TClientDataSet* cdsIrreg;
    QLineEdit* dbedtValor;

    void FormShow(QObject* Sender) override;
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
    qint64 m_codigoProposto = -1;
};
