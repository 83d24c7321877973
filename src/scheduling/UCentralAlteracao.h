// "Central de Marcação - Alteração de Dados": free correction of a recent
// request of the referral centre's queue (its state set by hand), its
// deletion and the reprint of its receipt.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

class TfrmCentralAlteracao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralAlteracao(QWidget* parent = nullptr);

    TClientDataSet* cdsAlteracao;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit *dbedtCodPac, *edtNomePac;
    QToolButton *spbtnPesqPac, *spbtnCriaPac;
    QLineEdit *dbedtMedSolic, *edtNomeMed;
    QToolButton *spbtnPesqMed, *spbtnCriaMed;
    TDBDateEdit *dbedtData, *dbedtDataEnc, *dbedtDtMarcacao, *dbedtDtConsulta;
    QLineEdit *dbedtCodTipo, *edtNomeTipo;
    QToolButton *spbtnPesqTipo, *spbtnCriaTipo;
    QLineEdit *dbedtStatus, *edtNomeStatus;
    QToolButton *spbtnPesqStatus, *spbtnCriaStatus;
    QLineEdit *dbedtCodConv, *edtNomeConv;
    QToolButton *spbtnPesqConv, *spbtnCriaConv;
    QLineEdit *dbedtHora, *dbedtNumAgend, *dbedtMedicoAt, *dbedtSala, *dbedtSequencia;
    QLineEdit *dbedtLocal, *edtNomeLocal, *edtCidade;
    QToolButton *spbtnPesqLocal, *spbtnCriaLocal;
    QPlainTextEdit* dbmmObsv;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnFechar, *btnComprov1, *btnComprov2;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QMenu* popupComprov;

    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    // Every name beside a code, from the current request.
    void MostraNomes();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void spbtnPesqStatusClick();
    void spbtnPesqPacClick();
    void spbtnPesqMedClick();
    void spbtnPesqConvClick();
    void spbtnPesqTipoClick();
    void spbtnPesqLocalClick();
    void dbedtDataEncExit();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnComprov1Click();
    void btnComprov2Click();
    void popupComprovPopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate hoje() const;
    QDate inicioPeriodo() const;
    void abreLista();
    // The chosen code into the request's field, in edit, then the focus on.
    void tomaCodigo(const QString& campo, const QString& codigo, QWidget* proximo);
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
