// Users register: identity, login, password and administrator mark, the
// units, warehouses, professionals, medicine classes and other users each
// user may reach, and the per-user switches of USUARIOSCONF.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TDataSetModel;
class TFieldDataLink;

class TfrmUsuarios : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUsuarios(QWidget* parent = nullptr);

    // The five link boxes.
    enum TLigacao { lgUPS, lgAlmox, lgFunc, lgClasse, lgUsu };

    bool SomenteLeitura = false;

    // --- components
    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QCheckBox* dbchkAtivo;
    QCheckBox* dbchkNivel;
    QLabel* lblNome;
    QLineEdit* dbedtNome;
    QLabel* lblUsername;
    QLineEdit* dbedtUsername;
    QLabel* lblSenha;
    QLineEdit* dbedtSenha;              // not bound: the stored value is never shown
    QLabel* lblRG;
    QLineEdit* dbedtRG;
    QLabel* lblOrgaoEm;
    QLineEdit* dbedtOrgaoEm;
    QLabel* lblCPF;
    QLineEdit* dbedtCPF;
    QLabel* lblRegFunc;
    QLineEdit* dbedtRegFunc;
    QLabel* lblPacCod;
    QLineEdit* dbedtPacCod;
    QGroupBox* dbrgTipoAlmox;
    QRadioButton* rbAlmoxMedicamentos;
    QRadioButton* rbAlmoxMateriais;
    QRadioButton* rbAlmoxAmbos;
    QGroupBox* grpImpressora;           // receipt printer of the dispensing, hidden here
    QComboBox* dbcboImpModelo;
    QComboBox* dbcboImpPorta;
    QCheckBox* dbchkImpVias;
    QTabWidget* pgcUsuario;
    QWidget* tsUPSAlmox;
    QWidget* tsServidor;
    QWidget* tsClasse;
    QGroupBox* grpConfig;
    QTableView* grdConfig;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    // One link box: code, name shown, search, "Item &+", "Item &-",
    // "Todos" (units, warehouses, professionals) and the list.
    struct TCaixaLigacao {
        QGroupBox* grp = nullptr;
        QLabel* lblCod = nullptr;
        QLineEdit* edtCod = nullptr;
        QToolButton* spbtnPesq = nullptr;
        QLineEdit* edtNome = nullptr;
        QPushButton* btnInc = nullptr;
        QPushButton* btnExc = nullptr;
        QPushButton* btnTodos = nullptr;   // null where the box has none
        QPushButton* btnCria = nullptr;    // class register, classes only
        QTableView* grd = nullptr;
        TDataSetModel* modelo = nullptr;
        TClientDataSet* cds = nullptr;
    };
    std::array<TCaixaLigacao, 5> Caixas;
    TCaixaLigacao& Caixa(TLigacao lg) { return Caixas[size_t(lg)]; }

    TClientDataSet* cdsUsuarios;
    TClientDataSet* cdsUsuariosUPS;
    TClientDataSet* cdsUsuariosAlmo;
    TClientDataSet* cdsUsuariosFunc;
    TClientDataSet* cdsUsuariosClasse;
    TClientDataSet* cdsUsuariosUsu;
    TClientDataSet* cdsConfig;          // the switches, Tag 3

    // --- operations
    bool incluiLigacoesDigitadas();
    bool SalvaPendencias(bool Pergunta) override;
    void NovoUsuario();
    // The switches of the user (flag "S" rows of USUARIOSCONF).
    void CarregaChaves(const QString& codigo);
    // Eighteen switch rows, all off.
    void MontaListaChaves();
    void AtualizaListasSessao();

    // --- handlers
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void cdsUsuariosAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtCPFExit();
    void dbedtPacCodExit();
    void dbedtPacCodPesquisa();
    void dbedtSenhaChange(const QString& texto);
    void CodigoLigacaoExit(TLigacao lg);
    void PesquisaLigacaoClick(TLigacao lg);
    void ItemIncluiClick(TLigacao lg);
    void ItemExcluiClick(TLigacao lg);
    void TodosClick(TLigacao lg);
    void CriaClasseClick();
    void grdConfigDblClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TDefLigacao;
    static const TDefLigacao& Definicao(TLigacao lg);

    void montaTela();
    QWidget* montaCaixa(TLigacao lg, const QString& titulo, bool todos, bool cria, const QString& dica);
    void conecta();
    void abreLigacoes(const QString& codigo);
    void atualizaControles();
    void mostraCPF();
    void mostraTipoAlmox();
    void cancelaAlteracoes();
    bool chavesAlteradas() const;
    bool pendente() const;
    bool administrador() const;
    QString codigoAtual() const;
    void aplicaUsuario();
    void repassaCodigo(qint64 anterior, qint64 novo);
    void gravaChaves();
    void erroUsuario(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    void navega(const QString& letra);
    TLigacao ligacaoDoEdit(const QObject* edit, bool* achou) const;

    TFieldDataLink* m_linkUsername = nullptr;
    TFieldDataLink* m_linkNivel = nullptr;
    TFieldDataLink* m_linkCPF = nullptr;
    TFieldDataLink* m_linkTipoAlmox = nullptr;
    QButtonGroup* m_tipoAlmox = nullptr;
    TDataSetModel* m_modeloConfig = nullptr;
    QString m_senhaDigitada;            // password typed for this user, not yet stored
    QString m_codigoAnterior;           // code edit entered: its text and the state
    TDataSetState m_estadoAnterior = TDataSetState::dsBrowse;
    TDataSetState m_estadoCancelado = TDataSetState::dsBrowse;
    qint64 m_codigoAutomatico = -1;     // code NovoUsuario gave the row being inserted
    bool m_conflitoCodigo = false;      // that code was taken by another workstation meanwhile
    bool m_fechando = false;
    bool m_verificandoSaida = false;    // an exit check is running
    bool m_mostrado = false;            // the data was set up at the first showing
};
