// "Cadastro de CBO's": the occupations (CBO) with the procedures each one
// may perform. Occupations come from the occupation file and the national
// procedure table; here they are browsed, and the ones the procedure table
// brought get their description and role flags completed. Nothing is
// created or deleted here.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TFrmCadastroCBO : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmCadastroCBO(QWidget* parent = nullptr);

    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLabel* lblDescricao;
    QPlainTextEdit* dbmemDescricao;
    QCheckBox* dbchkMedico;
    QCheckBox* dbchkOdonto;
    QCheckBox* dbchkAgente;
    QCheckBox* dbchkDistrib;
    QCheckBox* dbchkAtivo;
    QTableView* grdProcedimentos;
    QLabel* lblFinanciamento;
    QLineEdit* dbedtFinanciamento;
    QLabel* lblValidaIdade;
    QLineEdit* dbedtValidaIdade;
    QLabel* lblRegistro;
    QLineEdit* dbedtRegistro;
    QLabel* lblObservacao;
    QLabel* lblSemTabelaSIA;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;   // on the layout, never shown
    QPushButton* btnFechar;
    TClientDataSet* cdsCBO;
    TClientDataSet* cdsProcedimentos;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;

    void FormShow(QObject* Sender) override;
    void cdsCBOAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void localiza(const QString& codigo);
    void vaiParaUltimo();

    TDataSetModel* m_modeloProcedimentos = nullptr;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
