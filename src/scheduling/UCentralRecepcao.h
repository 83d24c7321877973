// "Central de Marcação - Recepção / Solicitação": the referral centre's
// intake of a request in the queue, with the patient's address and contact
// data completed on the way.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Forward declarations are enough here, since the window holds these types through pointers only.
// DataSet.h is included in full because m_estadoCodigo takes its starting value from
// TDataSetState, and fCustomBase.h because a base class must be complete.
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

// Plugs into TfrmCustomBase by overriding its show, pending-changes and event-filter hooks.
// Widgets and datasets are public, so code outside the class can use them by name and a rename
// here can break it.
class TfrmCentralRecepcao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRecepcao(QWidget* parent = nullptr);

    // Neither these pointers nor the widget pointers below have an initialiser, so they hold no
    // usable value until the constructor assigns them.
    TClientDataSet* cdsRecepcao;
    TClientDataSet* cdsPaciente;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqRecep;
    TDBDateEdit* dbedtData;
    TDBDateEdit* dbedtDataEnc;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QLineEdit* dbedtCodPac;
    QToolButton *spbtnPesqPac, *spbtnCriaPac;
    QLineEdit* dbedtNomePac;
    QLineEdit* dbedtMae;
    QLineEdit* dbedtCodLograd;
    QToolButton *spbtnPesqRua, *spbtnCriaRua;
    QLineEdit* edtNomeLograd;
    QLineEdit* dbedtCodBairro;
    QToolButton *spbtnPesqBairro, *spbtnCriaBairro;
    QLineEdit* edtNomeBairro;
    TDBDateEdit* dbedtNasc;
    QLineEdit* edtIdade;
    QLineEdit *dbedtFone, *dbedtCelular, *dbedtCPF, *dbedtCNS, *dbedtNumero, *dbedtCompl;
    QLineEdit* dbedtMedSolic;
    QToolButton *spbtnPesqMed, *spbtnCriaMedico;
    QLineEdit* edtNomeMed;
    QLineEdit* dbedtCodConv;
    QToolButton *spbtnPesqConv, *spbtnCriaConvenio;
    QLineEdit* edtNomeConv;
    QLineEdit* dbedtCodTipo;
    QToolButton *spbtnPesqTipo, *spbtnCriaTipo;
    QLineEdit* edtNomeTipo;
    QComboBox* cbxClassifRisco;
    QLabel* pnlSituacao;
    QPlainTextEdit* dbmmObsv;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnImprimir, *btnComprovante, *btnFechar;
    QMenu* popupComprov;

    // A plain public flag without a setter: changing it does not by itself refresh the window.
    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void NovaSolicitacao();
    // True when a check failed (its message already shown).
    bool ValidaSolicitacao();
    void MostraSituacao();
    void cdsRecepcaoAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqRecepClick();
    void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void dbedtMedSolicExit();
    void spbtnPesqMedClick();
    void edtNomeMedEnter();
    void dbedtCodConvExit();
    void spbtnPesqConvClick();
    void dbedtCodTipoExit();
    void spbtnPesqTipoClick();
    void dbedtCodLogradExit();
    void dbedtCodBairroExit();
    void dbedtDataEncEnter();
    void dbedtDataEncExit();
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    // The referral and counter-referral document of the request shown.
    void btnImprimirClick();
    void popupComprovPopup();
    void btnComprovanteClick();

protected:
    // Qt calls this for objects on which the window was installed as a filter. Returning true
    // stops the event there, so whatever is not handled has to be passed on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abrePaciente(const QVariant& codigo, bool editar);
    bool aplica();
    QDate hoje() const;
    // Given a starting value so that it can be read before any handler has set it; m_codigoEntrada
    // needs none, because a QString starts out empty.
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
