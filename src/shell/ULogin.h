// Login window: identifies the user, checks the password, offers the units
// (UPS) and warehouses the user may work in, fills the session and runs the
// steps of every login (parameter seeding, shortcut pictures, the main
// window's set-up, printer migration, the CONECTA row, session context).
#pragma once

#include "fCustomBase.h"

#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLogin : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // Shows a new login window modally (owner: the main window) and frees it.
    // True when a user logged in; false when it was left ("Fechar", Esc).
    static bool Executa(QWidget* owner = nullptr);

    QLabel* imgCadeado;
    QLabel* lblEfetuarLogin;
    QLabel* lblUsuario;
    QLineEdit* edtUsuario;
    QLabel* lblSenha;
    QLineEdit* edtSenha;
    QLabel* lblUPS;
    QComboBox* cboxUPS;      // item data: the unit's code
    QLabel* lblAlmox;
    QComboBox* cboxAlmox;    // item data: the warehouse's code ("Nenhum": none)
    QPushButton* btnEntrar;
    QPushButton* btnFechar;
    TClientDataSet* cdsConecta;
    TClientDataSet* cdsAtalho;
    QLabel* dbimgAtalho;     // hidden picture of ATALHO.ICONE

    // Stored password value of the user looked up (hash, or an old clear one).
    QString SenhaUsuario;
    // The window was left without logging in.
    bool Cancelado = true;
    // CONECTA code of this session; empty when none was written.
    QString CodigoConexao;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void edtSenhaKeyDown(int& Key);
    void edtUsuarioEnter();
    void edtUsuarioExit();
    void btnEntrarClick();
    void btnFecharClick();
    void dspConectaBeforeUpdateRecord(TClientDataSet& DataSet, DbTransaction& Transacao, const TDeltaRecord& Delta,
                                      bool& Aplicado);

    // Statement and values of step 6 of "Entrar": the unit and warehouse
    // chosen become the user's default (an empty warehouse keeps the stored one).
    using TComando = QPair<QString, QVariantList>;
    static TComando ComandoPadraoUsuario(const QString& Usuario, const QString& Unidade, const QString& Almoxarifado);

    void CarregaIconesAtalho();
    void CarregaIcone(const QString& NomeMenu, const QString& NomeImagem);
    void MigraImpressora();
    void RegistraConexao();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void limpaListas();
    void esqueceUsuario();
    bool senhaConfere();
    void atualizaDataPrograma();

    bool m_logado = false;
    bool m_saindo = false;
    QString m_usuarioConferido;   // user name the last complete look-up was for
    QString m_usuarioVisto;       // user name the last look-up ran for, refused or not
    QString m_unidadePadrao, m_almoxPadrao, m_tipoAlmox;
    std::unique_ptr<DbError> m_erroConecta;   // error of the last apply of cdsConecta
    std::unique_ptr<DbError> m_erroAtalho;    // ... and of cdsAtalho
};
