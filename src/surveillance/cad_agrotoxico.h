// "Cadastro de Agrotóxico": the pesticides the water results name.
#pragma once

#include "UCadEndereco.h"

// Pesticide form built on the generic code-and-name form; the overrides fill in its steps for new
// records, checking, writing, guarding deletes and searching.
class Tfrm_agrotoxico : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_agrotoxico(QWidget* parent = nullptr);

    TClientDataSet* cdsAgrotoxico;

    void IniciaRegistro() override;

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    // Raised by OnReconcileError, read while Aplica runs.
    bool m_conflitoChave = false;
};
