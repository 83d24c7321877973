// "Tipos de Visita": the visit types of the earlier visit register.
#pragma once

#include "UCadEndereco.h"

// Edits visit types as a code and a description, carrying the proposed code from IniciaRegistro
// through to the save in Aplica.
class TfrmTipoVisita : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmTipoVisita(QWidget* parent = nullptr);
    TClientDataSet* cdsTipo;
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
    // Stays -1 until IniciaRegistro has proposed a code.
    qint64 m_codigoProposto = -1;
};
