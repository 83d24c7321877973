// SMTP through libcurl: implicit TLS (smtps) or STARTTLS that must succeed,
// the server's certificate always verified. A connection without TLS is
// allowed only to the loopback address (used by tests).
#pragma once

#include <QString>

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

class TSmtpClient {
public:
    // Connects, greets, secures the line, authenticates and leaves (NOOP,
    // QUIT). False with the reason in erro when any step fails.
    static bool TestaConexao(const TSmtpConta& conta, QString* erro);
};
