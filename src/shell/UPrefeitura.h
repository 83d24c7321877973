// Municipality record (PREFEITURA, one row): names printed by reports and
// prescriptions, and the signature image of the sanitary licences.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmPrefeitura : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPrefeitura(QWidget* parent = nullptr);

    // Components.
    QLabel* lblNome;
    QLineEdit* dbedtNome;
    QLabel* lblEndereco;
    QLineEdit* dbedtEndereco;
    QLabel* lblCidade;
    QLineEdit* dbedtCodCidade;
    QToolButton* spbtnPesqMunic;
    QLineEdit* dbedtNomeCidade;
    QLabel* lblUF;
    QLineEdit* dbedtUF;
    QLabel* lblCNPJ;
    QLineEdit* dbedtCNPJ;
    QLabel* lblCEP;
    QLineEdit* dbedtCEP;
    QGroupBox* gbSecretaria;
    QLabel* lblSecret;
    QLineEdit* dbedtSecret;
    QLabel* lblDiretor1;
    QLineEdit* dbedtDiretor1;
    QLabel* lblDiretor2;
    QLineEdit* dbedtDiretor2;
    QGroupBox* gbAssinatura;
    QLabel* imgAssinatura;
    QPushButton* btnBuscar;
    QPushButton* btnExcluir;
    QPushButton* btnGravar;
    QPushButton* btnFechar;
    TClientDataSet* cdsPrincipal;

    // The user may only read the record (read-only permission row).
    bool SomenteLeitura = false;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void edt_cod_cidadeKeyPress(QChar& Key);
    void dbedtCodCidadeExit();
    void dbedtCodCidadeKeyDown(int& Key);
    void spbtnPesqMunicClick();
    void btnGravarClick();
    void dbedtCNPJExit();
    void dbedtCNPJKeyPress(QChar& Key);
    void btnExcluirClick();
    void btnBuscarClick();
    void cdsPrincipalReconcileError(TClientDataSet& DataSet, const DbError& E, TUpdateKind UpdateKind,
                                    const TDeltaRecord& Delta);
    void dspPrincipalBeforeUpdateRecord();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void mostraRegistro();
    void mostraCNPJ();
    void mostraAssinatura();
    void garanteEdicao();
    QString m_erroGravacao;
};
