// Movement base: a master record with code and name, browsed and saved as
// in the register base, plus a detail group whose items are picked by code,
// added, removed and listed in a grid. The detail rows are saved with the
// master in one transaction: cdsMestre, the balance (MovimentaEstoque), then
// the window's other datasets, written again from the start while another
// workstation holds a row (TFuncaoLocal::GravaMovimento).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmBase_Mov : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBase_Mov(QWidget* parent = nullptr);

    // Components (the SQL dataset, provider and data source of each chain
    // are played by its client dataset).
    QLabel* lblCodigo;
    QLabel* lblNome;
    QToolButton* spbtnPesqCod;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtNome;
    QPushButton* btnFechar;
    TClientDataSet* cdsMestre;
    QGroupBox* gboxDetalhe;
    QLabel* lblCodItem;
    QToolButton* spbtnPesqItem;
    QToolButton* spbtnCriaItem;
    QLineEdit* edtCodItem;
    QLineEdit* edtNomeItem;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdDetalhe;
    TClientDataSet* cdsDetalhe;
    TDataSetModel* dscDetalhe;

    bool SomenteLeitura = false;
    QString CodigoAnterior;
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    // Field of cdsDetalhe holding the master's key (empty: the field of the
    // master key's name). When another workstation took the proposed key,
    // the rows move with the master to the next key.
    QString CampoLigacaoDetalhe;

    bool SalvaPendencias(bool Pergunta) override;
    virtual void NovoRegistro();

    // Handlers.
    void FormShow(QObject* Sender) override;
    virtual void cdsMestreAfterScroll(TClientDataSet& DataSet);
    virtual void cdsMestreBeforeOpen(TClientDataSet& DataSet);
    void dbedtCodigoKeyPress(QChar& Key);
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void dbedtCodigoKeyDown(int& Key);
    virtual void spbtnPesqCodClick();
    virtual void spbtnPesqItemClick();
    void edtCodItemKeyDown(int& Key);
    void edtCodItemKeyPress(QChar& Key);
    virtual void btnCancelarClick();
    virtual void btnGravarClick();
    virtual void btnExcluirClick();
    virtual void btnMenosClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void dspMestreBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta);
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    static QString Info(int item);
    // Moves the balance of the pending item lines inside the save's
    // transaction, after the master and before the items are written
    // (TFuncaoLocal::AtualizaSaldoEstoque). The base moves nothing.
    virtual void MovimentaEstoque(DbTransaction& Transacao);
    // Shown when other workstations held the rows for longer than the lock
    // timeout allows.
    virtual QString MensagemBloqueio() const;
    // The save of the window's datasets and balance; false when a record was
    // refused (already reported).
    bool GravaMovimento();

private:
    void navega(const QString& letra);
    void montaTela();
    void conecta();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    bool moveDetalhes(const QVariant& anterior, const QVariant& nova);

    bool m_conflitoChave = false;
};
