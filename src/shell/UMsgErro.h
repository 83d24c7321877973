// Errors nobody caught: the application's handler and the notification
// window, from which the user may send a report of the error to the
// support site.
#pragma once

#include "fCustomBase.h"

#include <QDateTime>
#include <QIcon>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;

class TfrmMsgErro : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmMsgErro(QWidget* parent = nullptr);
    ~TfrmMsgErro() override;

    // Filled by the handler before showing.
    QString Cliente, Usuario, Unidade, Tela, Objeto, Mensagem, VersaoSistema, Sistema;
    QDateTime DataHora;
    // Kept by the window.
    bool DetalhesFechados = true;
    int Contagem = 5;

    QLabel* imgLogo;
    QTextEdit* rtxMensagemPadrao;
    QLabel* lblDescreva;
    QTextEdit* rtxMensagemCliente;
    QLabel* lblMensagem;
    QPushButton* btnDetalhes;
    QPushButton* btnSair;
    QPushButton* btnEnviarRelatorio;
    QPlainTextEdit* memDetalhes;
    QNetworkAccessManager* WebBrowser;   // sends the report (GET)
    QIcon GlyphFechado, GlyphAberto;      // the two glyphs of "Detalhes"
    QTimer* Timer;

    // The workstation has a network connection (tests replace it).
    std::function<bool()> ConectadoInternet;

    void FormShow(QObject* Sender) override;
    void btnDetalhesClick();
    void btnEnviarRelatorioClick();
    void btnSairClick();
    void TimerTimer();
    // Version of the database engine of the main connection; empty when unknown.
    QString VersaoFirebird();

    // Address of the report: the configured https address of the support
    // site, its path and every field encoded on its own. Raises
    // std::runtime_error with the message for the user when no usable
    // address is configured.
    QUrl EnderecoRelatorio();
    // A report on its way (the window waits for the server's answer).
    bool Enviando() const { return m_resposta != nullptr; }

    static constexpr int AlturaFechada = 282;
    static constexpr int AlturaAberta = 472;

private:
    void respostaRecebida();
    QNetworkReply* m_resposta = nullptr;
    QString m_versaoFirebird;
    bool m_versaoLida = false;
};

// The window created at start and reused for every error; created here
// when the start-up did not.
extern TfrmMsgErro* frmMsgErro;
TfrmMsgErro* MsgErro();

// The application's exception handler: ignores the input errors of empty
// date fields, ends the program when the connection to the server was
// lost, and shows every other error in the notification window.
void TrataExcecao(QObject* Sender, const std::exception& E);

// Ends the program at once (network loss). Tests replace it; the
// previous function is returned.
using TEncerraPrograma = std::function<void()>;
TEncerraPrograma DefineEncerraPrograma(TEncerraPrograma funcao);
void EncerraPrograma();
