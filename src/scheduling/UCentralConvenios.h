// "Central de Marcação - Convênios": the agreements under which the centre
// books consultations and exams, with their monthly limits.
#pragma once

#include "UCadEndereco.h"

class TfrmCentralConvenios : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCentralConvenios(QWidget* parent = nullptr);

    TClientDataSet* cdsConvenios;
    QLineEdit* dbedtQuant;
    QLineEdit* dbedtLimite;

    void IniciaRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    bool m_conflitoChave = false;
};
