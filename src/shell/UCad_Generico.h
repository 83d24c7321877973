// Register of the items of one generic code list (TAB_TIPO / TAB_NOME).
// The window is created for one list, named by its TAB_TIPO NOME; a list
// that does not exist yet is created on the spot.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The name a list is shown by: its description, or its key name when the
// list has none (lists created on the spot).
QString NomeExibicaoLista(const QString& descricao, const QString& nome);

class TfrmCad_Generico : public TfrmCustomBase {
    Q_OBJECT
public:
    // The bare window (registry); CreateTipo gives it its list.
    explicit TfrmCad_Generico(QWidget* parent = nullptr);
    // CreateTipo(owner, extra fields, list name).
    TfrmCad_Generico(QWidget* owner, bool camposExtras, const QString& tipoNome);

    Q_INVOKABLE void CreateTipo(bool camposExtras, const QString& tipoNome);

    QString TipoNome;
    int TipoCod = 0;
    QString TipoDescr;
    bool SomenteLeitura = false;

    // Components.
    QLabel* lblCodigo;
    QLineEdit* dbeCod;
    QToolButton* btnPesqCodigo;
    QCheckBox* dbchkAtivo;
    QLabel* lblDescricao;
    QLineEdit* dbeNome;
    QLabel* lblSigla;
    QLineEdit* dbedtSigla;
    QLabel* lblTipo;
    QLineEdit* dbedtTipo;
    QLabel* lblOrdem;
    QLineEdit* dbedtOrdem;
    QLabel* lblValor;
    QLineEdit* dbedtValor;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    TClientDataSet* cdsPrincipal;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoItem();

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void dbeCodKeyPress(QChar& Key);
    void dbeCodExit();
    void dbeCodKeyDown(int& Key);
    void btnPesqCodigoClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnImprimirClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navega(const QString& letra);
    void montaTela();
    void conecta();
    void aplicaCamposExtras(bool visivel);
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    qint64 proximoCodigo();

    QWidget* m_linhaExtra = nullptr;
    qint64 m_codigoAutomatico = -1;   // code NovoItem gave the row being inserted
    bool m_conflitoCodigo = false;    // that code was taken by another workstation meanwhile
};
