// Simplified patient register: the data a reception desk needs at once
// (name, mother, address, telephones, birth date, CPF, identity, card, sex,
// race and ethnicity, active flag), written to PACIENTES only. Opened on its
// own or for another window, to which it hands the saved patient back.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// These classes are only declared, which is enough for the pointers below. A source file that
// calls their members or creates them must include the matching Qt or date edit header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

// Q_OBJECT brings in the meta-object data that Q_PROPERTY and Q_INVOKABLE rely on, so the header
// has to go through moc. A caller can then drive the window as a plain QObject, by name.
class TfrmCadPac_Simpl : public TfrmCustomBase {
    Q_OBJECT
    // The patient hand-back (TRet_Pac) reaches the register through these.
    Q_PROPERTY(int Origem MEMBER Origem)
    Q_PROPERTY(QString CodigoRetorno MEMBER CodigoRetorno)
public:
    explicit TfrmCadPac_Simpl(QWidget* parent = nullptr);

    // --- window fields
    QString CPFObrigatorio, SUSObrigatorio, FoneObrigatorio, RGObrigatorio;
    bool SomenteLeitura = false;
    // Exposed as a MEMBER property together with Origem, so it can be read and written by its name
    // as text. Renaming it breaks such callers at run time, with no compile error.
    QString CodigoRetorno;
    int Origem = 0;
    QString CodigoBrasil = QStringLiteral("1");

    // --- datasets
    TClientDataSet* cdsNavega;
    TClientDataSet* cdsPaciente;
    TClientDataSet* cdsEtnia;

    // --- components
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* dbedtNomePac;
    QLineEdit* dbedtNomeMae;
    QLineEdit* dbedtCodCidade;
    QToolButton* spbtnPesqCidade;
    QToolButton* spbtnCriaCidade;
    QLineEdit* dbedtNomeCidade;
    QLineEdit* dbedtCodBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* dbedtNomeBairro;
    QLineEdit* dbedtCodRua;
    QToolButton* spbtnPesqRua;
    QToolButton* spbtnCriaRua;
    QLineEdit* dbedtNomeRua;
    QLineEdit* dbedtNumero;
    QLineEdit* dbedtCEP;
    QLineEdit* dbedtFoneFixo;
    QLineEdit* dbedtFoneCell;
    QLineEdit* dbedtCPF;
    QLineEdit* dbedtIdent;
    TDBDateEdit* dbedtDtNasc;
    QLineEdit* edtIdade;
    QLineEdit* dbedtCartao;
    QComboBox* dbcbbSexo;
    QComboBox* cboxRaca;
    QComboBox* dblookupEtnia;
    QCheckBox* dbchkAtivo;
    QLabel* lblCPF;
    QLabel* lblCartao;
    QLabel* lblFone;
    QLabel* lblIdent;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    // --- operations
    void PreparaTela();
    void NovoPaciente();
    void CarregaDados();
    int ProximoCodigo();
    bool ConfereCPFDigitado();
    // Invokable by name through the meta-object, without including this header. Its name and its
    // empty parameter list are therefore part of the contract with callers.
    Q_INVOKABLE void CarregaPaciente();
    bool SalvaPendencias(bool Pergunta) override;

    // --- handlers
    void FormShow(QObject* Sender) override;
    // Action is passed by reference, so what the handler leaves in it goes back to the code that
    // is closing the window.
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void dbedtCodPacExit();
    // Key is a reference too: a change made here is seen by the caller once the handler returns.
    void dbedtCodPacKeyDown(int& Key);
    void spbtnPesqPacClick();
    void dbedtCodCidadeExit();
    void dbedtCodBairroExit();
    void dbedtCodRuaExit();
    void spbtnPesqCidadeClick();
    void spbtnPesqBairroClick();
    void spbtnPesqRuaClick();
    void dbedtCPFExit();
    void dbedtDtNascExit();
    void cboxRacaClick();
    void cboxRacaExit();
    void dblookupEtniaExit();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();

protected:
    // Qt calls this before a watched object gets its event. Returning true stops the event there,
    // and false lets it go on to the object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void liga();
    void editaPaciente();
    bool falha(const QString& mensagem, QWidget* foco);
    bool grava();
    // The code is 64 bits wide here, while ProximoCodigo returns an int and localiza takes text,
    // so watch the conversions when passing a code between them.
    void trocaCodigo(qint64 codigo);
    void mostraNome(QLineEdit* codigo, const char* campoNome, const QString& sql);
    void localiza(const QString& codigo);
    void navega(const QString& letra);
    void habilitaEtnia();
    QString textoRaca() const;
    bool m_carregando = false;
};
