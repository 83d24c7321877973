// "Grupo de Pacientes": the patient groups, each with a name, an address and
// an active flag. The patient register puts patients into them; the group
// attendance adds a whole group at once.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmPac_Grupo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPac_Grupo(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqPac;
    QLineEdit* dbedtNome;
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
    QLineEdit* dbedtCEP;
    QCheckBox* dbchkAtivo;
    QPlainTextEdit* dbmemObsv;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;
    // Rows of the group list with the joined address names. It is only read; the changes are
    // written by SalvaPendencias and btnExcluirClick with their own statements.
    TClientDataSet* cdsGrupo;

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqPacClick();
    void dbedtCodCidadeExit();
    void dbedtCodBairroExit();
    void dbedtCodRuaExit();
    void spbtnPesqCidadeClick();
    void spbtnCriaCidadeClick();
    void spbtnPesqBairroClick();
    void spbtnCriaBairroClick();
    void spbtnPesqRuaClick();
    void spbtnCriaRuaClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    // Returns whether the caller may leave the current group. Pergunta true asks the user before
    // saving; false saves at once.
    bool SalvaPendencias(bool Pergunta) override;
    void NovoGrupo();

    // Zero while the group on screen has not been stored.
    qint64 CodigoGravado() const { return m_cod; }
    // Set in FormShow from the user's permission; until then the form counts as writable.
    bool SomenteLeitura = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The editable values as text, as they stand in the controls. The default comparison covers
    // every field, so a field added here also takes part in the detection of changes.
    struct TValores {
        QString nome, cidade, bairro, rua, numero, cep, obsv, ativo;
        bool operator==(const TValores&) const = default;
    };
    TValores valoresTela() const;
    void mostraGrupo();
    void abreLista(qint64 posicionaEm = 0);
    void avanca(const QString& letra);
    bool pendente() const;
    void nomeEndereco(QLineEdit* codigo, QLineEdit* nome, const char* sql);

    qint64 m_cod = 0;
    // What the screen held right after the group was shown, compared with the current values to
    // find changes.
    TValores m_gravado;
    // Code in the box when it got the focus or was last filled by the form; a different one on
    // leaving means the user wants another group.
    QString m_codigoEntrada;
    // True only during btnFecharClick, to silence the exit handling of the fields.
    bool m_fechando = false;
};
