// "Cadastro de Veículos": the one list of vehicles, transport ("T") or of
// establishments ("V"); the kind is the one the opener wrote into
// TdmConexao::TipoVeiculo, read when the window shows.
#pragma once

#include "UCadEndereco.h"

class QCheckBox;
class QComboBox;

class Tfrm_veiculo_tr : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_veiculo_tr(QWidget* parent = nullptr);

    TClientDataSet* cdsVeiculos;
    QLineEdit* DbePlaca;
    QLineEdit* DbeDescricao;
    QLineEdit* dbedtCodMarca;
    QLineEdit* EdtNomeMarca;
    QToolButton* spbtnPesqMarca;
    QToolButton* spbtnCriaMarca;
    QLineEdit* DbeChassi;
    QCheckBox* dbchkAtivo;
    QLineEdit* DbeCor;
    QLineEdit* DbeNumeroPass;
    QLineEdit* DbePatrimonio;
    QLineEdit* DbeAno;
    QComboBox* cboxCombustivel;
    QLineEdit* DbeTanque;
    QLineEdit* DbeNumeroRecefi;
    QLineEdit* DbeMtur;
    QLineEdit* DbeConsumoMin;
    QLineEdit* DbeConsumoMax;

    // The kind of vehicle this window edits, read at show.
    QString Modo() const { return m_modo; }

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void DbePlacaEnter();
    bool DbePlacaExit();
    void dbedtCodMarcaExit();
    void spbtnPesqMarcaClick();
    void spbtnCriaMarcaClick();
    void cboxCombustivelEnter();
    void cboxCombustivelExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override;

private:
    bool placaEmUso(const QString& placa) const;

    QString m_modo;
    QString m_placaEntrada;
    int m_combustivelEntrada = -1;
    bool m_conflitoChave = false;
};
