// "Cadastro de Local de Exames": the exam places with their address and
// daily patient quotas, and the monthly quota of each health unit there.
#pragma once

#include "UCadEndereco.h"

// Forward declarations are enough here because the header only holds pointers to these types; code
// that creates or calls them needs the full Qt headers.
class QCheckBox;
class QTableView;
class TDataSetModel;

// Specialises the address form through virtual hooks. Because each is marked override, changing a
// signature in the base class stops this one from compiling instead of silently detaching the
// hook.
class TfrmExame_Local : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmExame_Local(QWidget* parent = nullptr);

    // None of the public pointers from here on has an initialiser, so each must be assigned during
    // construction before anything reads it.
    TClientDataSet* cdsLocal;
    TClientDataSet* cdsValorex;
    QLineEdit* dbedtEndereco;
    QLineEdit* edtNomeEndereco;
    QToolButton* spbtnPesqLograd;
    QToolButton* spbtnCriaLograd;
    QLineEdit* dbedtNumero;
    QLineEdit* dbedtBairro;
    QLineEdit* edtNomeBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* dbedtCidade;
    QLineEdit* edtNomeCidade;
    QToolButton* spbtnPesqMunic;
    QToolButton* spbtnCriaMunic;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtNormal;
    QLineEdit* dbedtEmerg;
    QLineEdit* edtUnidade;
    QLineEdit* edtNomeUnidade;
    QToolButton* spbtnPesqUnidade;
    QLineEdit* mskCompetencia;
    QLineEdit* edtValor;
    QLineEdit* edtQtde;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdCotas;
    QCheckBox* chkCompetAtual;

    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    void dbedtEnderecoExit();
    void dbedtBairroExit();
    void dbedtCidadeExit();
    void edtUnidadeExit();
    void mskCompetenciaEnter();
    // Unlike the other Exit handlers this one returns a bool, so its caller can act on the
    // outcome.
    bool mskCompetenciaExit();
    void spbtnPesqUnidadeClick();
    void spbtnPesqLogradClick();
    void spbtnPesqBairroClick();
    void spbtnPesqMunicClick();
    void chkCompetAtualClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnCancelarLocalClick();
    void btnExcluirLocalClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    // Fixed answer to a base class hook, the same for every record.
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override;

private:
    void cancelaTudo();
    void limpaCota();
    void aplicaFiltro();
    void abreCadastro(const QString& nome);

    // These three start as null or false, so they can be tested before anything has set them.
    TDataSetModel* m_modeloCotas = nullptr;
    bool m_conflitoChave = false;
    bool m_excluindo = false;
};
