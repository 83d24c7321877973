// "Cadastro de Instituição / Convênio": the institutions and agreements
// (CONVENIOS) the health service works with and, for the outside pharmacies
// of the private network, the medicines each supplies (CONVENIOS_MEDIC).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// These names are only declared ahead because the class holds pointers to them; a source file that
// calls a member of one of these widgets has to include that widget's own header.
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

// TDataSetState, TClientDataSet and the base form must be complete types here, which is why their
// headers are included while the widgets are merely declared ahead.
class TfrmInstituicao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmInstituicao(QWidget* parent = nullptr);

    // The widget and dataset pointers have no initialisers, so none may be read before the
    // constructor has given it a value.
    QTabWidget* pgcPrincipal;
    QWidget* tbsCadastro;
    QWidget* tbsMedicamentos;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtNome;
    QCheckBox* dbchkTipo;
    QLineEdit* dbedtCodCidade;
    QToolButton* spbtnPesqCidade;
    QToolButton* spbtnCriaCidade;
    QLineEdit* edtNomeCidade;
    QLineEdit* dbedtCodBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* dbedtCodRua;
    QToolButton* spbtnPesqRua;
    QToolButton* spbtnCriaRua;
    QLineEdit* edtNomeRua;
    QLineEdit* dbedtNumero;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtFax;
    QLineEdit* dbedtContato;
    QLineEdit* edtCodMedic;
    QToolButton* spbtnPesquisaMedicamentos;
    QLineEdit* edtNomeMedic;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgMedicamentos;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsConvenio;
    TClientDataSet* cdsMedicamentos;

    bool SomenteLeitura = false;
    // Kept as a pair with CodigoAnterior: a dataset state and a code remembered together. It
    // starts as dsBrowse, so a read before the first store finds a defined state.
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaInstituicao();
    // Static, so the name of a medicine can be asked for without creating the form.
    static QString NomeMedicamento(const QString& codigo);

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtCodCidadeExit();
    void dbedtCodBairroExit();
    void dbedtCodRuaExit();
    void spbtnPesqCidadeClick();
    void spbtnPesqBairroClick();
    void spbtnPesqRuaClick();
    void cdsConvenioAfterScroll();
    void cdsMedicamentosBeforeOpen();
    void edtCodMedicExit();
    void spbtnPesquisaMedicamentosClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();

protected:
    // By Qt's rule a true result stops the event before it reaches the watched widget; false lets
    // the widget handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void localiza(const QString& codigo);
    void recarregaMedicamentos();
    // The caller passes the code field, the name field and the SQL text, so one helper can serve
    // several code and name pairs.
    void mostraNome(QLineEdit* codigo, QLineEdit* nome, const QString& sql);
    QString codigoInstituicao() const;
};
