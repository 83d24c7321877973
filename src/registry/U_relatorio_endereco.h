// "Relatório de Endereço": one of the five address code lists (streets,
// neighbourhoods, municipalities, states, countries) as codes and names,
// optionally restricted to a list of codes and ranges.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_relatorio_endereco : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_endereco(QWidget* parent = nullptr);

    QGroupBox* gbSelecao;
    QRadioButton* rd_logradouro;
    QRadioButton* rd_bairro;
    QRadioButton* rd_municipio;
    QRadioButton* rd_estado;
    QRadioButton* rd_pais;
    QLineEdit* edt_logradouro;
    QLineEdit* edt_bairro;
    QLineEdit* edt_municipio;
    QLineEdit* edt_estado;
    QLineEdit* edt_pais;
    QToolButton* spbtnPesqLogr;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnPesqCidade;
    QToolButton* spbtnPesqEstado;
    QToolButton* spbtnPesqPais;
    QGroupBox* gbOpcoes;
    QCheckBox* ck_avancar;
    QGroupBox* rgOrdem;            // 0 "Código", 1 "Nome"
    QButtonGroup* rgOrdemItens;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    // Tag of the radio button chosen (1 streets .. 5 countries).
    int TagEscolhida() const;

    void rd_logradouroClick(QRadioButton* Sender);
    void edt_logradouroKeyPress(QChar& Key);
    void edt_logradouroKeyDown(int& Key);
    void edt_bairroKeyDown(int& Key);
    void edt_municipioKeyDown(int& Key);
    void edt_estadoKeyDown(int& Key);
    void edt_paisKeyDown(int& Key);
    void spbtnPesqLogrClick();
    void spbtnPesqBairroClick();
    void spbtnPesqCidadeClick();
    void spbtnPesqEstadoClick();
    void spbtnPesqPaisClick();
    void bt_okClick();
    void bt_fecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QRadioButton*> radios() const;
    QList<QLineEdit*> edits() const;
    void pesquisaGenerica(QLineEdit* edit, const QString& titulo, const QString& coluna, const QString& sql);
    void pesquisaPadrao(const QString& tipo, const QString& botao, QLineEdit* edit);
};
