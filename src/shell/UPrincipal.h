// Main MDI window: start, post-login set-up, logoff and close; the menu walk
// with permissions, the opener by hint and the shortcut bar (UMenuWalk.cpp);
// the handlers of single menu items.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;
class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenuBar;
class QToolButton;
class QUrl;
class QWidget;

// What the main window uses of later subsystems. Each entry stays empty, and
// its call does nothing, until its subsystem sets it at start.
struct TServicosPrincipal {
    // Stock notices (pharmacy stock): the window shows itself when a switch is on.
    std::function<void(bool vencidos, bool qtdMinima)> AvisosEstoque;
    // Report generator: created after the first login, freed at close.
    std::function<void(DbConnection& conexao)> CriaGerador;
    std::function<void()> LiberaGerador;
    // Print with every argument empty: the generator's current document.
    std::function<void()> ImprimeGerador;
    // Print of a document by its name, with no control, parameter or value.
    std::function<void(const QString& nome)> ImprimeDocumento;
    std::function<void()> AbreGerador;
    // Automatic backup: Firebird folder, database path, backup folder.
    std::function<void(const QString& caminhoFirebird, const QString& banco, const QString& pastaBackup)> EfetuarBackup;
    // Code renumbering of the pharmacy movement tables.
    std::function<void()> RenumeraMovimentos;
};
extern TServicosPrincipal ServicosPrincipal;

class TF_Halvero : public QMainWindow {
    Q_OBJECT
    // Written by the login after it registered the session.
    Q_PROPERTY(QString CodigoConexao MEMBER CodigoConexao)
public:
    explicit TF_Halvero(QWidget* splash = nullptr, QWidget* parent = nullptr);
    ~TF_Halvero() override;
    QMdiArea* MDIArea() const { return m_mdi; }

    // The login: runs the login window modally; true when a user logged in
    // (the login itself fills the session and calls ConfiguraSessao), false
    // when it was left without logging in. Without it the window has no
    // session set-up at all (windows under test).
    static inline std::function<bool(TF_Halvero* principal)> ExecutaLogin;
    // Outside world, replaced by tests: the desktop's "open" of an address or
    // file, and the start of a program (no arguments, not waited for).
    static inline std::function<bool(const QUrl& url)> AbreUrl;
    static inline std::function<bool(const QString& programa)> IniciaPrograma;

    // Components.
    QMenuBar* mmMenuPrincipal = nullptr;
    QLabel* ImgFundo = nullptr;
    QLabel* imgLogoQuorin = nullptr;
    QLabel* lblTitulo1 = nullptr;
    QLabel* lblTitulo2 = nullptr;
    QLabel* lblLogin_BemVindo = nullptr;
    QLabel* lblLogin_Data = nullptr;
    QLabel* lblLogin_Usuario = nullptr;
    QLabel* lblLogin_UPS = nullptr;
    QLabel* lblLogin_Versao = nullptr;
    QLabel* lblLogin_Almox = nullptr;
    QFrame* flwpnlAtalho = nullptr;
    QToolButton* btnBarContrai = nullptr;
    QToolButton* btnBarExpande = nullptr;

    // This session's CONECTA code (set by the login).
    QString CodigoConexao;
    // The program must end (login left without logging in).
    bool Encerrado() const { return m_encerrado; }

    void FormCreate(QWidget* splash);
    void FormShow();
    // Step of the login: status labels, menu walk, shortcut bar.
    Q_INVOKABLE void ConfiguraSessao();
    void MostraAvisos();
    void AlertaPreventivo(bool pergunta);
    void MostraMensagens();
    void RemoveConexao();
    void ControleAtivoMudou();
    // Items hidden whatever the permissions (configuration and parameters).
    void OcultaItensConfiguracao();
    // Close: false when it was stopped (a window refused, a failed delete).
    bool FormClose();

    // Menu walk (UMenuWalk.cpp).
    bool PercorreMenu(QAction* item, const QString& numero);
    bool AplicaPermissaoItem(QAction* item);
    bool ItemPermitido(QAction* item);
    void AbreFormularioMenu(QAction* item);
    void AbreDocumentoPSIAB(const QString& nome);
    void AtalhoClick(QToolButton* botao);
    void AtalhoGeradorClick(QToolButton* botao);
    // Buttons of the shortcut bar, in bar order.
    QList<QToolButton*> BotoesAtalho() const;

public Q_SLOTS:
    // Called by the permission editor after saving, and at every login.
    void AplicaPermissoes();
    void MontaAtalhos();

    void btnBarContraiClick();
    void btnBarExpandeClick();
    void lblLogin_VersaoClick();
    void ImgFundoDblClick();
    void ComandosSQL1Click();
    void frmSincronizarDados1Click();   // the synchronisation with the server; bound to no control   // the SQL log, for the administrator only; bound to no control
    void imgLogoQuorinClick();

    // Menu items with a handler of their own.
    void EfetuarLogof1Click();
    void Sair1Click();
    void mniTrocaAlmoxarifado1Click();
    void Fornecedores1Click();
    void Fornecedore1Click();
    void Veculo1Click();
    void Exportador1Click();
    void RazoMedicamentos1Click();
    void AlertaPreventivo1Click();
    void ListadeEspera2Click();
    void Estabelecimentos1Click();
    void Visitas1Click();
    void iposdeVisita1Click();
    void Irregularidades1Click();
    void ProcessoEvolutivo1Click();
    void GerarRelatrio1Click();
    void AbrirGerador1Click();
    void mniExportaoEsusClick();
    void HistricoAtendimentos1Click();
    void mniAvisosClick();
    void SuporteClick();
    void Atualizadores1Click();
    void DBFsdoSIA1Click();
    void SIGTAPClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaComponentes();
    // The available area of the window's screen (desktop less its panels).
    void ocupaTela();
    void conectaHandlers();
    void encerraPrograma();
    void fechaJanelasFilhas();
    void liberaAtalhos();
    void abreEnderecoParametro(const QString& parametro);
    bool abreUrl(const QUrl& url);
    int alturaBarra() const;

    QMdiArea* m_mdi = nullptr;
    QWidget* m_pnlFundo = nullptr;
    bool m_formShowFeito = false;
    bool m_encerrado = false;
    bool m_geradorCriado = false;
    bool m_focoConectado = false;
    // Items with a handler of their own, and the generic opener bound by the walk.
    QSet<QAction*> m_proprios;
    QHash<QAction*, QMetaObject::Connection> m_abreGenerico;
    // Blocking MenUsu names of the user, read once per walk.
    QSet<QString> m_bloqueados;
    bool m_bloqueadosLidos = false;
};

extern TF_Halvero* F_Halvero;
