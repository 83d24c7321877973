// Medicine register (MEDIC): the record with its looked-up codes, the
// special-control book, the checks and the save of the medicine with its
// programs and active components in one transaction; the stock panel, the
// two lists and the deletion guard; the price fill from entries (F5).
#pragma once

#include "UBase_Cad.h"

// These names are declared without their headers, which is enough while the class only holds
// pointers to them. A source file that calls into one of them has to include its header itself.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;
class TDataSetModel;
class TPainelSaldos;

// Operations and handlers are public, so code outside the window can call them directly. The
// helpers that build the screen, refuse input or write the record are private. Members marked
// override replace behaviour of the base register, so their signatures must follow it or the
// compiler rejects them.
class TfrmMedicamento : public TfrmBase_Cad {
    Q_OBJECT
public:
    // The public pointers have no initial value here, unlike the private models below. Each must
    // be assigned before any handler reads it, and events that fire while the window is being
    // built count too.
    explicit TfrmMedicamento(QWidget* parent = nullptr);

    // --- components (cdsMedicam is cdsCadastro)
    TClientDataSet* cdsMedicam;
    TClientDataSet* cdsCompAtivo;
    TClientDataSet* cdsPrograma;
    QCheckBox* chkAtivo;
    QTabWidget* pgcMedicamento;
    QWidget* tabCadastro;
    QWidget* tabAdicionais;
    QLineEdit* dbedtNomeAbr;
    QLineEdit* DbeCodigoBarras;
    QLineEdit* dbedtClasse;
    QLineEdit* edtNomeClasse;
    QToolButton* spbtnPesqClasse;
    QToolButton* spbtnCriaClasse;
    QLabel* lblClasse;
    QLineEdit* dbedtFabricante;
    QLineEdit* edtNomeFabricante;
    QToolButton* spbtnPesqFabricante;
    QToolButton* spbtnCriaFabricante;
    QLineEdit* dbedtLocalFisico;
    QLineEdit* edtNomeLocalFisico;
    QToolButton* spbtnPesqLocalFisico;
    QToolButton* spbtnCriaLocalFisico;
    QLineEdit* dbedtUnidade;
    QLineEdit* edtNomeUnidade;
    QToolButton* spbtnPesqUnidade;
    QToolButton* spbtnCriaUnidade;
    QLineEdit* dbedtQtMin;
    QLineEdit* DbePreco;
    QComboBox* cbxTipoMedicamento;
    QComboBox* cbxFormaUso;
    QCheckBox* chkInsulina;
    QComboBox* cbxTpSubstancia;
    QComboBox* cbxLivroSubstancia;
    QLabel* lblLivroRegra;      // says what fills the book
    QCheckBox* chkMIP;
    QGroupBox* grpHorus;
    QCheckBox* chkEnviarHorus;
    QLabel* lblCatmat;
    QLineEdit* dbedtCatmat;
    QLabel* lblTipoProduto;
    QComboBox* cbxTipoProduto;
    // The panel does not follow the record by itself. It shows the rows of the last code and price
    // handed to its Carrega, so a change of medicine or of price needs a new call. Built for
    // ESTMED it adds the DIAS column and paints expired batches.
    TPainelSaldos* pnlSaldos;
    // Dados Adicionais
    QLineEdit* edtCodPrograma;
    QLineEdit* edtNomePrograma;
    QToolButton* spbtnPesqPrograma;
    QToolButton* spbtnCriaPrograma;
    QPushButton* btnMaisProgr;
    QPushButton* btnMenosProgr;
    QTableView* grdProgramas;
    QLineEdit* edtCodCompon;
    QLineEdit* edtNomeCompon;
    QCheckBox* chkControladoCompon;   // hidden: CONTROLADO of the component typed
    QToolButton* spbtnPesqCompon;
    QToolButton* spbtnCriaCompon;
    QLineEdit* edtQtdDose;
    QLineEdit* edtQtdEmbal;
    QPushButton* btnMaisCompon;
    QPushButton* btnMenosCompon;
    QTableView* grdCompAtivos;
    QCheckBox* chkVacina;
    QLineEdit* dbedtImunobiologico;
    QLineEdit* edtNomeImunobiologico;
    QToolButton* spbtnPesqImunobiologico;

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    // False after its message (the save stops silently).
    bool ValidaMedicamento();
    void DefineLivroSubstancia();
    // Static: the answer depends on the text passed in and not on the state of a window, so it can
    // be called without one.
    static bool EhAntimicrobiano(const QString& texto);
    void DestacaCamposHorus();
    // Price fill from entries: the number of medicines priced.
    int PreenchePrecos();
    // Entry items of medicines without a price, newest first.
    static QString SQLPrecoEntradas();

    // --- handlers
    void FormShow(QObject* Sender) override;
    // Key comes by reference, so a change made here is seen by the caller after the handler
    // returns.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void cdsMedicamNewRecord(TClientDataSet& DataSet);
    void cdsMedicamBeforePost(TClientDataSet& DataSet);
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void DbeCodigoBarrasExit();
    // As in FormKeyDown, the reference lets the handler change the key that its caller goes on
    // with.
    void DbePrecoKeyDown(int& Key);
    void dbedtNomeExit();
    void dbedtNomeAbrEnter();
    void dbedtClasseExit();
    void dbedtFabricanteExit();
    void dbedtLocalFisicoExit();
    void dbedtUnidadeExit();
    void dbedtImunobiologicoExit();
    void spbtnPesqClasseClick();
    void spbtnPesqFabricanteClick();
    void spbtnPesqLocalFisicoClick();
    void spbtnPesqUnidadeClick();
    void spbtnPesqImunobiologicoClick();
    void spbtnCriaClasseClick();
    void spbtnCriaFabricanteClick();
    void spbtnCriaLocalFisicoClick();
    void spbtnCriaUnidadeClick();
    void cbxTipoMedicamentoClick();
    void cbxTpSubstanciaChange();
    void chkEnviarHorusClick();
    void chkInsulinaClick();
    void edtCodComponExit();
    void edtCodProgramaExit();
    void spbtnPesqComponClick();
    void spbtnPesqProgramaClick();
    void btnMaisComponClick();
    void btnMenosComponClick();
    void btnMaisProgrClick();
    void btnMenosProgrClick();

    // Static, so it can run before any window of this class exists.
    static void Registra();

protected:
    // Qt calls this only for objects on which this window was installed as event filter. Returning
    // true ends the event there; returning false lets the watched widget receive it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void atualizaNomes();
    void carregaListas();
    // segundo is an optional second result. Callers that want only the name leave it out, so it is
    // null by default and may be written only after a null test.
    QString nomeDe(const QString& sql, const QString& codigo, QVariant* segundo = nullptr) const;
    QString codigoMostrado() const;
    // seleciona is false unless the caller asks for it, so a plain refusal needs just the text and
    // the widget.
    void recusa(const QString& texto, QWidget* foco, bool seleciona = false);
    void emEdicao();
    bool removeItem(TClientDataSet* lista);
    bool guardaExclusao();
    bool gravaMedicamento();
    void erroMedicamento(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    void pesquisa(const QString& nome, const QStringList& colunas, const QString& sql, QLineEdit* campo, QWidget* proximo);

    // Starts false with each new window, so it describes this instance alone and is not shared
    // between two open registers.
    bool m_chaveOcupada = false;
    QString m_codigoProposto;   // the code a new record showed when it was started
    // Both models are null until assigned, so code that may run during construction has to allow
    // for that.
    TDataSetModel* m_modeloCompAtivo = nullptr;
    TDataSetModel* m_modeloPrograma = nullptr;
};
