// "Medicamento Judicial": supplies of extra medicines that a court ordered
// for a patient, with their purchase documents, batch and dates. No stock
// balance moves.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The pointer members have no initialiser, so none of them may be read before it is assigned. The
// flags start as false, m_estadoCodigo starts as dsBrowse and m_codigoEntrada starts empty.
class TfrmMedic_Judicial : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmMedic_Judicial(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtDataEntr;
    QLineEdit* dbedtAlmox;
    QLineEdit* edtNomeAlmox;
    QToolButton* spbtnPesqAlmox;
    QLineEdit* dbedtEmpenho;
    QLineEdit* dbedtNotaFisc;
    QLineEdit* dbedtFornec;
    QLineEdit* edtNomeFornec;
    QToolButton* spbtnPesqFornec;
    QToolButton* spbtnCriaFornec;
    QLineEdit* dbedtCodPac;
    QLineEdit* edtNomePac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QToolButton* spbtnCriaPacSimpl;
    QLineEdit* dbedtProcesso;
    QLineEdit* dbedtMedic;
    QLineEdit* edtNomeMedic;
    QToolButton* spbtnPesqMedic;
    QToolButton* spbtnCriaMedic;
    QLineEdit* dbedtQuant;
    QLineEdit* dbedtLote;
    QLineEdit* dbedtValidade;
    QLineEdit* dbedtValor;
    QLineEdit* dbedtDataRetir;
    QPlainTextEdit* dbmmObsv;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    TClientDataSet* cdsJudicial;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();

    // These handlers stand in a plain public section, not in a slots section, so they have to be
    // connected by member pointer or lambda. A SLOT() string would not find them at run time.
    void FormShow(QObject* Sender) override;
    void cdsJudicialAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtAlmoxExit();
    void spbtnPesqAlmoxClick();
    void dbedtFornecExit();
    void spbtnPesqFornecClick();
    void spbtnCriaFornecClick();
    void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void dbedtMedicExit();
    void spbtnPesqMedicClick();
    void dbedtValidadeExit();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnFecharClick();

protected:
    // Qt calls this before the watched object handles the event. Returning true stops the event
    // there, returning false lets the object receive it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void insereVazio();
    // Warehouse, supplier, patient and medicine names of the codes shown.
    void mostraNomes();
    // The parameters match those of the OnReconcileError handler that TfrmMedicamento::conecta
    // installs: the dataset, the database error, the kind of update and the delta record. A
    // handler of that kind can therefore pass its arguments straight on.
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    bool m_conflitoChave = false;
    bool m_mostrando = false;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
