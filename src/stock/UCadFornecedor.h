// Suppliers of three kinds in one table: pharmacy (distributors and
// manufacturers), transport and service. The caller chooses the kind in
// TdmConexao::TipoFornecedor before opening the window.
#pragma once

#include "UCadFarmacia.h"

class QCheckBox;
class QToolButton;

class TfrmCadFornecedor : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmCadFornecedor(QWidget* parent = nullptr);

    QLineEdit* dbedtFantasia;
    QLineEdit* dbedtCNPJ;
    QLabel* lblCNPJ;
    QCheckBox* dbchkDistribuidor;
    QCheckBox* dbchkFabricante;
    QCheckBox* dbchkInternacional;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtRamal;
    QLineEdit* dbedtFax;
    QLineEdit* dbedtFaxRamal;
    QLineEdit* dbedtMail;
    QLineEdit* dbedtContato;
    QLineEdit* dbedtInternet;
    QLineEdit* dbedtIE;
    QLineEdit* dbedtIM;
    // Address: code edit, name beside it, search and create buttons.
    struct Endereco {
        QLineEdit* Codigo;
        QLineEdit* Nome;
        QToolButton* Pesquisa;
        QToolButton* Cria;
        QString Campo, Tabela, CampoChave, CampoNome, Janela;
    };
    Endereco Pais, Estado, Municipio, Bairro, Logradouro;
    QLineEdit* dbedtNumero;
    QLineEdit* dbedtComplemento;
    QLineEdit* dbedtCEP;

    // "Farmacia", "Transporte" or "Serviço"; empty while no kind was chosen.
    QString TipoTexto;

    void FormShow(QObject* Sender) override;
    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnExcluirClick() override;
    void dbedtFantasiaEnter();
    void dbedtCNPJKeyPress(QChar& Key);
    bool dbedtCNPJExit();
    // Name of the address code beside its edit.
    void MostraNome(Endereco& e);
    void PesquisaEndereco(Endereco& e, QLineEdit* proximo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The kind chosen by the caller; false (and the window closes) when none.
    bool LeTipo();
    Endereco criaEndereco(const char* nome, const QString& campo, const QString& tabela, const QString& chave,
                          const QString& campoNome, const QString& janela);
    QList<Endereco*> enderecos();
};
