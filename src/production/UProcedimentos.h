// "Procedimentos": browser of the national procedure table, filtered by
// financing, register type, age range, status, name, code, occupation and
// diagnosis, with the occupations and diagnoses the current procedure
// accepts. The change dialog edits the current procedure through this
// window's procedure list; nothing is created or deleted here.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmProcedimentos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmProcedimentos(QWidget* parent = nullptr);

    QComboBox* cboxTipoFinanc;
    QRadioButton* rbRegTodos;
    QRadioButton* rbRegConsolIndiv;
    QRadioButton* rbRegConsolidado;
    QRadioButton* rbRegIndividualizado;
    QSpinBox* edtIdadeMin;
    QSpinBox* edtIdadeMax;
    QRadioButton* rbStatusTodos;
    QRadioButton* rbStatusAtivos;
    QRadioButton* rbStatusInativos;
    QLineEdit* edtPesq;
    QLineEdit* edtProced;
    QLineEdit* edtNomeProced;
    QToolButton* spbtnProced;
    QLineEdit* edtCBO;
    QLineEdit* edtNomeCBO;
    QToolButton* spbtnCBO;
    QLineEdit* edtCID;
    QLineEdit* edtNomeCID;
    QToolButton* spbtnCID;
    QRadioButton* rbOrdemCodigo;
    QRadioButton* rbOrdemDescricao;
    QRadioButton* rbOrdemFinanc;
    QTableView* grdProcedimentos;
    QLineEdit* edtQtdeProced;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtExigeCBO;
    QLineEdit* dbedtValidaIdade;
    QLineEdit* dbedtSexo;
    QLineEdit* dbedtComplex;
    QLineEdit* dbedtExigeCID;
    QLineEdit* dbedtPacto;
    QTableView* grdCBO;
    QLineEdit* edtQtdeCBO;
    QTableView* grdCID;
    QLineEdit* edtQtdeCID;
    QPushButton* btnAltera;
    QPushButton* btnImprime;
    QPushButton* btnFecha;

    TClientDataSet* cdsProcedimentos;
    TClientDataSet* cdsCBO;
    TClientDataSet* cdsCID;

    void FormShow(QObject* Sender) override;
    // Rebuilds the procedure query from the filters and reads it again.
    void AbreProcedimentos();
    void cdsProcedimentosAfterScroll();
    void OrdemClick();
    void edtProcedExit();
    void edtCBOExit();
    void edtCIDExit();
    void spbtnProcedClick();
    void spbtnCBOClick();
    void spbtnCIDClick();
    void grdProcedimentosCellClick();
    void btnAlteraClick();
    void btnImprimeClick();
    void btnFechaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreDetalhe(TClientDataSet* ds, const QString& sql, const QString& valor);

    TDataSetModel* m_modeloProcedimentos = nullptr;
    TDataSetModel* m_modeloCBO = nullptr;
    TDataSetModel* m_modeloCID = nullptr;
    QString m_cboFiltro;
    QString m_cidFiltro;
    bool m_abrindo = false;
};

// "Alteração de Procedimentos": the abbreviated name and the flags of the
// register's current procedure, edited on the register's own list.
class TfrmProced_Altera : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmProced_Altera(QWidget* parent = nullptr);

    QLineEdit* dbedtAbrev;
    QLineEdit* dbedtNome;
    QCheckBox* dbchkExigeCBO;
    QCheckBox* dbchkExigeCID;
    QCheckBox* dbchkPacto;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    // The register whose current procedure is edited (found by its name
    // when the dialog is opened by name).
    void Liga(TfrmProcedimentos* cadastro);

    void FormShow(QObject* Sender) override;
    void dbedtAbrevEnter();
    void btnGravarClick();
    void btnCancelarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmProcedimentos* m_cadastro = nullptr;
};
