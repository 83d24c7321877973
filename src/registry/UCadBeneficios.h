// "Cadastro de Benefícios": the benefits (BENEFICIOS) a grant draws its items
// from, each of one class and with its default value.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Qt delivers key and focus events through the eventFilter override only for widgets on which this
// form is installed as filter. Returning true there ends the event before the widget sees it.
class TFrmCadBeneficios : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmCadBeneficios(QWidget* parent = nullptr);

    // These pointers have no initializer, so they hold no usable value until the constructor's
    // work has assigned them. Nothing may read them earlier.
    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLabel* lblTipoBen;
    QComboBox* dblcbTipoBen;
    QLabel* lblDescricao;
    QLineEdit* dbedtDescricao;
    QLabel* lblValor;
    QLineEdit* dbedtValor;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsBeneficios;
    TClientDataSet* cdsTipoBeneficios;

    bool SomenteLeitura = false;
    // EstadoAnterior starts as browse and CodigoAnterior as a null string, so a read before the
    // first assignment finds no insert or edit state.
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;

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
    void carregaClasses();
    void localiza(const QString& codigo);
    bool aplica();

    // Starts false, with m_erroGravacao empty beside it, so a new form carries no conflict and no
    // error text.
    bool m_conflitoChave = false;
    QString m_erroGravacao;
};
