// Register base: one table, one integer code, one name, browsed one record
// at a time and saved with one button. The descendant registers its table
// (TFuncaoConfig::RegistraFormulario), binds the code and name edits and
// gives cdsCadastro its SELECT in cdsCadastroBeforeOpen.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Applies the window's datasets (TFuncaoConfig::GravaTodos). When another
// workstation saved a row under the key this one proposed, the record takes
// the next key (ProximoCodigo) and is applied again; aoTrocar moves the
// key into the rows that point at it. conflito is set by the reconcile
// handler of ds (see ChaveOcupada).
bool GravaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                        const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar = {});
// True when the insert of delta was refused because its key is already in the table.
bool ChaveOcupada(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta,
                  const QString& tabela, const QString& campoChave);

class TfrmBase_Cad : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBase_Cad(QWidget* parent = nullptr);

    // Components (sqldsCadastro, dspCadastro and dscCadastro are played by cdsCadastro).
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
    TClientDataSet* cdsCadastro;
    QPushButton* btnFechar;

    bool SomenteLeitura = false;
    QString CodigoAnterior;
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;

    bool SalvaPendencias(bool Pergunta) override;
    virtual void NovoRegistro();

    // Handlers.
    void FormShow(QObject* Sender) override;
    virtual void cdsCadastroAfterScroll(TClientDataSet& DataSet);
    virtual void cdsCadastroBeforeOpen(TClientDataSet& DataSet);
    void dbedtCodigoKeyPress(QChar& Key);
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void dbedtCodigoKeyDown(int& Key);
    virtual void spbtnPesqCodClick();
    virtual void btnCancelarClick();
    virtual void btnGravarClick();
    virtual void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void dspCadastroBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta);
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Registry entry of the current form: 2 table, 3 key, 4 name, 5 user field.
    static QString Info(int item);

private:
    void montaTela();
    void conecta();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    bool m_conflitoChave = false;
};
