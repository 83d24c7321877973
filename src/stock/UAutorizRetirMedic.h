// "Autorização Retirada Medicamentos": a patient may collect the listed
// medicines at the municipal pharmacy under a health program (internal) or at
// an agreement pharmacy (external, with an authorised value per medicine).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TNumEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TfrmRelAutorizacaoRetirada;

// The handlers sit in ordinary public sections without a slots keyword, so they can be connected
// by member pointer but are not found by the string form SLOT(). Q_OBJECT means the header has to
// pass through moc.
class TfrmAutorizRetirMedic : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAutorizRetirMedic(QWidget* parent = nullptr);
    // Declared here and defined elsewhere because TfrmRelAutorizacaoRetirada is only
    // forward-declared above. Destroying Impressos deletes those layouts, which needs the complete
    // type, so a body or "= default" in this header would not compile. The unit that defines it
    // must include the layout's own header.
    ~TfrmAutorizRetirMedic() override;

    // These public pointers, down to cdsItens, have no initialiser. Until the constructor has
    // assigned them they hold indeterminate values, so no handler that reads them may run before
    // that.
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtData;
    QComboBox* dblcTpReceita;
    QLineEdit* dbedtCodPac;
    QLineEdit* edtNomePac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QLineEdit* dbedtCodMed;
    QLineEdit* edtNomeMed;
    QToolButton* spbtnPesqMed;
    QToolButton* spbtnCriaMed;
    QLabel* lblPrograma;
    QLineEdit* dbedtCodPro;
    QLineEdit* edtNomePro;
    QToolButton* spbtnPesqPro;
    QToolButton* spbtnCriaPro;
    QCheckBox* dbchkExterna;
    QToolButton* btnContinuos;
    QLineEdit* edtCodMedic;
    QLineEdit* edtNomeMedic;
    QToolButton* spbtnPesqMedic;
    QToolButton* spbtnCriaMedic;
    QLineEdit* edtQuant;
    QLineEdit* edtUnidade;
    TNumEdit* edtValor;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdItens;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    TClientDataSet* cdsAutorr;
    TClientDataSet* cdsItens;

    bool SomenteLeitura = false;
    // Layouts printed by this window, freed with it.
    std::vector<std::unique_ptr<TfrmRelAutorizacaoRetirada>> Impressos;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();
    // "I" internal, "E" external.
    QString Tipo() const;
    void AplicaModo();
    // One printed item line: name padded so that the quantity ends past column 60.
    static QString LinhaItem(const QString& nome, const QString& quantidade, const QString& unidade);

    void FormShow(QObject* Sender) override;
    void cdsAutorrAfterScroll();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void spbtnCriaPacClick();
    void dbedtCodMedExit();
    void spbtnPesqMedClick();
    void dbedtCodProExit();
    void spbtnPesqProClick();
    void spbtnCriaProClick();
    void dbchkExternaClick();
    void btnContinuosClick();
    void edtCodMedicExit();
    void spbtnPesqMedicClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnFecharClick();

protected:
    // Qt calls this only for objects on which this window was installed as an event filter.
    // Returning true swallows the event; false lets the watched object handle it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreItens();
    QString campoPrograma() const;
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    bool gravaJunto();

    // Unlike the public pointers, this one starts as null, so code that runs before the model
    // exists can test for it.
    TDataSetModel* m_modelo = nullptr;
    bool m_conflitoChave = false;
    bool m_mostrando = false;
};
