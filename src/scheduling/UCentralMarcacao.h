// "Central de Marcação - Marcar Consulta/Exame": the appointment obtained
// for a waiting request of the queue, optionally with a transport request.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

class TfrmCentralMarcacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralMarcacao(QWidget* parent = nullptr);

    TClientDataSet* cdsAgenda;
    QComboBox* cboxConvenio;
    QComboBox* cboxEspec;
    QLineEdit* dbedtCodAgend;
    QToolButton* spbtnPesqAgenda;
    TDBDateEdit* dbedtDtMarcacao;
    QComboBox* cbxClassifRisco;
    QLineEdit *edtNome, *edtMae, *edtEndereco, *edtNasc, *edtCNS, *edtCPF, *edtIdade, *edtBairro;
    TDBDateEdit* dbedtDtConsulta;
    QLineEdit *dbedtHora, *dbedtNumero, *dbedtMedico, *dbedtSala, *dbedtSequencia, *dbedtLocal, *edtNomeLocal;
    QToolButton *spbtnPesqLocal, *spbtnCriaLocal;
    QPlainTextEdit* dbmmObsv;
    QCheckBox* chkReservar;
    QPushButton *btnGravar, *btnExcluir, *btnFirst, *btnPrior, *btnNext, *btnLast, *btnComprov1, *btnComprov2, *btnFechar;
    QMenu* popupComprov;
    QList<qint64> CodigosConvenio, CodigosTipo;
    qint64 CodigoGravado = -1;   // the request last saved, for the receipt
    bool Gravou = false;         // the last save wrote the marking

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void cboxConvenioCloseUp();
    void cboxEspecCloseUp();
    void dbedtCodAgendExit();
    void spbtnPesqAgendaClick();
    void btnGravarClick();
    void btnComprov1Click();
    void btnComprov2Click();
    void popupComprovPopup();
    void btnExcluirClick();
    void dbedtDtConsultaEnter();
    void dbedtDtConsultaExit();
    void dbedtDtMarcacaoEnter();
    void dbedtLocalExit();
    void spbtnPesqLocalClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One try of the write: transport request and STATUS 2 together; false
    // with erro set when the database refused.
    bool grava(QString& recusa);
    void limpaPaciente();
    QDate hoje() const;
};
