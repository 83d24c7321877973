// "Cadastro de Classificação de Benefício": the classes (TIPOBENEFICIOS)
// under which benefits are registered.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmCadClassBeneficio : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmCadClassBeneficio(QWidget* parent = nullptr);

    // None of these pointers has an initializer. The constructor sets them through montaTela and
    // creates the dataset before conecta uses them.
    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLabel* lblDescricao;
    QLineEdit* dbedtDescricao;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsTipoBeneficio;

    // Set by FormShow from the result of RegistroBase::Abre. While true, NovoRegistro and
    // btnExcluirClick return without doing anything.
    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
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
    // Both callers cancel an empty new record first, because in insert state a code that is not
    // found leaves the current record in place.
    void localiza(const QString& codigo);

    // State and code taken when the code field gains focus and used when it loses it. They mean
    // nothing outside that pair of events.
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};
