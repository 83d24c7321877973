// SMTP through libcurl: implicit TLS (smtps) or STARTTLS that must succeed,
// the server's certificate always verified. A connection without TLS is
// allowed only to the loopback address (used by tests).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TSmtpConta {
    enum Seguranca { TlsImplicito, StartTls, SemTlsLocal };
    QString Host;
    int Porta = 0;
    QString Usuario;
    QString Senha;
    Seguranca Modo = StartTls;
    int TempoLimite = 20;   // seconds to connect and for the whole dialogue

    // Port 465 is implicit TLS, any other STARTTLS.
    static Seguranca ModoDaPorta(int porta) { return porta == 465 ? TlsImplicito : StartTls; }
};

// One plain-text message. Header texts never carry line breaks: they are
// made blanks when the message is written.
struct TEmailMensagem {
    QString Remetente;          // sender address
    QString NomeRemetente;      // sender's display name
    QStringList Destinatarios;  // addresses
    QString Assunto;
    QString Corpo;
};

class TSmtpClient {
public:
    enum TResultado {
        Enviado,
        FalhaConexao,   // no connection, no secure line or the login refused
        FalhaEnvio      // logged in, but the server refused or lost the message
    };
    // Sends the message (UTF-8 text, subject and name encoded). The reason of
    // a failure goes into erro; the password never appears in it.
    static TResultado Envia(const TSmtpConta& conta, const TEmailMensagem& mensagem, QString* erro);
    // The message as it goes to the server (headers and base64 body).
    static QByteArray MontaMensagem(const TEmailMensagem& mensagem, const QDateTime& data);
    // An address the client accepts: no blank, control character, angle
    // bracket or comma, one "@" with text on both sides.
    static bool EnderecoAceito(const QString& endereco);

    // Connects, greets, secures the line, authenticates and leaves (NOOP,
    // QUIT). False with the reason in erro when any step fails.
    static bool TestaConexao(const TSmtpConta& conta, QString* erro);
};
