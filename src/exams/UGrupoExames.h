// "Cadastro de Grupos de Exames": the groups the exam types are reported by.
#pragma once

#include "UCadEndereco.h"

class TfrmGrupoExames : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmGrupoExames(QWidget* parent = nullptr);

    TClientDataSet* cdsGrupo;
    QLineEdit* dbedtQuant;

    void IniciaRegistro() override;

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    bool m_conflitoChave = false;
};
