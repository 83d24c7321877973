// "Autorização de Internação Hospitalar": the municipality's consent that a
// patient is sent to an institution (hospital) for the services requested,
// with the cause, an observation and the person responsible for the patient
// (ENCAMI_MEDICO); printed in the full or the simplified layout, or through
// a document of the report generator.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmEncaminhamento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEncaminhamento(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtData;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QLineEdit* edtNomePac;
    QLineEdit* dbedtCodResp;
    QToolButton* spbtnPesqResp;
    QToolButton* spbtnCriaResp;
    QLineEdit* edtNomeResp;
    QLineEdit* dbedtCodParent;
    QToolButton* spbtnPesqParent;
    QToolButton* spbtnCriaParent;
    QLineEdit* edtNomeParent;
    QLineEdit* dbedtCodConv;
    QToolButton* spbtnPesqConv;
    QToolButton* spbtnCriaConv;
    QLineEdit* edtNomeConv;
    QPlainTextEdit* dbmmCausa;
    QPlainTextEdit* dbmmServico;
    QPlainTextEdit* dbmmObs;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnImprime;
    QPushButton* btnFechar;
    QPushButton* btnCancelar;
    QPushButton* btnComprov;
    QMenu* popupComprov;
    TClientDataSet* cdsEncaminhamento;

    bool SomenteLeitura = false;

    void NovaAutorizacao();
    bool SalvaPendencias(bool Pergunta) override;
    // Prints the stored authorisation of that code.
    void Imprime(qint64 codigo);

    void FormShow(QObject* Sender) override;
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    bool dbedtDataExit();
    void dbedtCodPacExit();
    void dbedtCodRespExit();
    void dbedtCodParentExit();
    void dbedtCodConvExit();
    void spbtnPesqPacClick();
    void spbtnPesqRespClick();
    void spbtnPesqParentClick();
    void spbtnPesqConvClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimeClick();
    void btnComprovClick();
    void popupComprovPopup();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraNomes();
    void localiza(const QString& codigo);
    void escreve(const char* campo, const QVariant& valor);
    qint64 codigoAtual() const;

    bool m_conflitoChave = false;
    TDataSetState m_estadoEntrada = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
