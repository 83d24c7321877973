// Registers of the address tables kept one record at a time on a dataset of
// the whole table (countries, states, streets): the working record, the code
// exit and search, the save with its question, the guarded delete and the
// navigation. Each window gives its table, checks, guards and search.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCadEndereco : public TfrmCustomBase {
    Q_OBJECT
public:
    TfrmCadEndereco(QWidget* parent, const QString& nomeDataSet, const QString& campoChave, const QString& campoNome);

    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLabel* lblNome;
    QLineEdit* dbedtNome;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsCadastro;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    // Starts the window's working record.
    virtual void IniciaRegistro() = 0;

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void dbedtCodigoKeyDown(int& Key);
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
    // The window's checks before a save; false keeps the record in edit.
    virtual bool ValidaGravacao() { return true; }
    // Posts nothing: applies the posted record; false when refused.
    virtual bool Aplica();
    // Message of the first use of the code that forbids its delete; empty when none.
    virtual QString MotivoBloqueio(const QString& codigo) = 0;
    // True when the user confirms the delete.
    virtual bool ConfirmaExclusao();
    // The code the user chose in the window's search; empty for none.
    virtual QString PesquisaCodigo() = 0;
    // The logged user goes into USU at every save (false: only the creator's, set when the record starts).
    virtual bool UsuarioAoGravar() const { return true; }
    // Called after every move of the dataset.
    virtual void AposMover() {}
    void localiza(const QString& codigo);
    // Caption of the question that offers to save the working record.
    virtual QString TituloPerguntaSalvar() const { return QStringLiteral("Salvar"); }

    QGridLayout* gradeCampos;   // rows below code and name for the window's own fields
    QString m_campoChave;
    QString m_campoNome;

private:
    void montaTela();
    void conecta();

    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
};

// Message of the first (table, column, message) guard that finds the value;
// a table this database does not have (its subsystem not installed) finds nothing.
struct TGuardaEndereco {
    const char* tabela;
    const char* campo;
    const char* mensagem;
};
QString PrimeiraGuarda(std::initializer_list<TGuardaEndereco> guardas, const QVariant& valor);
