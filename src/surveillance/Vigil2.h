// "Cadastro de Denuncias": citizens' complaints against a person or an
// establishment, the actions taken on each, its receipt and its photos.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Forward declarations are enough here because the class only holds pointers to these types; code
// that calls into one of them has to include its real header.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmDenuncia : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmDenuncia(QWidget* parent = nullptr);

    // None of the pointers from here to popupComprov has an initial value, so each is
    // indeterminate until constructor code assigns it. A new one has to be assigned before a
    // handler or the event filter can run. The class declares no destructor either, so the objects
    // need a QObject parent to be freed with the form.
    TClientDataSet* cdsDenuncia;
    TClientDataSet* cdsProvidencia;

    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtAno;
    QLineEdit* dbedtData;
    QLineEdit* edtDiaSemana;
    QComboBox* cboNatureza;
    QComboBox* cboReclamacao;
    QComboBox* cboHorario;
    QLineEdit* dbedtReclamante;
    QToolButton* spbtnPesqReclamante;
    QToolButton* spbtnCriaReclamante;
    QLineEdit* edtNomeReclamante;
    QLineEdit* dbedtReclamado;
    QToolButton* spbtnPesqReclamado;
    QToolButton* spbtnCriaReclamado;
    QLineEdit* edtNomeReclamado;
    QLineEdit* dbedtEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* dbedtFuncionario;
    QToolButton* spbtnPesqFuncionario;
    QToolButton* spbtnCriaFuncionario;
    QLineEdit* edtNomeFuncionario;
    QLineEdit* dbedtEndereco;
    QLineEdit* dbedtReferencia;
    QPlainTextEdit* dbmemReclamacao;
    QCheckBox* chkConcluida;
    QLineEdit* dbedtOrgao1;
    QLineEdit* dbedtData1;
    QLineEdit* dbedtOrgao2;
    QLineEdit* dbedtData2;
    QLineEdit* dbedtOrgao3;
    QLineEdit* dbedtData3;
    QLineEdit* edtDataProv;
    QLineEdit* edtProvidencia;
    QLineEdit* edtPrazo;
    QPushButton* btnMaisItem;
    QPushButton* btnMenosItem;
    QTableView* dbgrdProvidencia;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    QPushButton* btnComprov;
    QPushButton* btnFotos;
    QMenu* popupComprov;

    // Both flags start false and are public, so code that holds the form can read or set them
    // directly.
    bool SomenteLeitura = false;
    bool Alterado = false;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    // These handlers are ordinary public methods and not declared slots. They can be connected by
    // member pointer or through a lambda, while a string-based SLOT() connection would not find
    // them.
    void NovaDenuncia();
    void AposMover();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnComprovClick();
    void popupComprovPopup();
    void btnFotosClick();
    void btnMaisItemClick();
    void btnMenosItemClick();
    void spbtnPesqCodClick();
    void spbtnPesqReclamanteClick();
    void spbtnPesqReclamadoClick();
    void spbtnPesqEstabClick();
    void spbtnPesqFuncionarioClick();
    void dbedtDataExit();
    // The box is passed in, so one handler can serve several date boxes; a connection has to
    // supply it, for instance through a lambda.
    void dbedtDataOrgaoExit(QLineEdit* edit);
    void dbedtReclamanteExit();
    void dbedtReclamadoExit();
    void dbedtEstabExit();
    void dbedtFuncionarioExit();
    void cboNaturezaChange();
    void cboReclamacaoChange();
    void chkConcluidaClick();
    // Completion of a name typed in the complainant's or respondent's name box.
    void CompletaNome(QLineEdit* edit);
    // Leaving a name box: the patient of that name, created when none exists.
    void edtNomePessoaExit(QLineEdit* edit);
    // The patient whose name is exactly nome, created with only a code and
    // that name when none exists; -1 when the creation failed.
    static qint64 PacientePorNome(const QString& nome);

protected:
    // Qt calls this only for objects on which the form was installed as event filter, before the
    // object itself sees the event. Returning true swallows the event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void carregaListas();
    void abreProvidencias();
    void mostraNomes();
    void emEdicao();
    void navega(const QString& letra);
    bool aplica();
    QString campoDaPessoa(const QLineEdit* nome) const;
    QDate hoje() const;
    bool m_conflitoChave = false;
    bool m_movendo = false;
    // Null until a model is assigned, so code that can run earlier has to test it.
    TDataSetModel* m_modeloProv = nullptr;
};
