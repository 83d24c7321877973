// The mail server settings of the installation (CONFIG) and the sending of
// one booking e-mail through them, shared by the confirmation dialog and the
// e-mail log. The stored password is decrypted only to send, never shown.
#pragma once

#include "SmtpClient.h"

#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

struct TConfigEmail {
    bool Existe = false;        // the CONFIG row was found
    QString Conta;              // sender address
    QString NomeExibicao;
    QString Usuario;
    QString SenhaGuardada;      // as CONFIG keeps it (protected)
    QString Host;
    QString Porta;
    bool Copia = false;         // the account receives a copy

    // Every setting filled and the port not below zero.
    bool Completa() const;
    int PortaNumero() const { return Porta.trimmed().toInt(); }
};

struct TResultadoEmail {
    TSmtpClient::TResultado Resultado = TSmtpClient::FalhaEnvio;
    QString Erro;
    bool Enviado() const { return Resultado == TSmtpClient::Enviado; }
};

namespace EnvioEmail {
// The settings of the installation's CONFIG row.
TConfigEmail LeConfig();
// Sends subject and body to the addresses. An address the shell's validator
// refuses is not sent to (a failure before connecting).
TResultadoEmail Envia(const TConfigEmail& config, const QStringList& destinatarios, const QString& assunto,
                      const QString& corpo);
// The server's account as the settings give it (TLS by the port).
TSmtpConta Conta(const TConfigEmail& config);
// The exam booking requests, one row per request, with the fields the
// templates' tags name; with filtro only the request of the patient,
// professional, unit and request date given as its four parameters, else the
// first request of all (the template window's sample).
QString SqlAgendamentoExame(bool filtro);
// The template labels of the fields (SOLICITACAO is DATA_SOLIC ...), once open.
void RotulosAgendamentoExame(TClientDataSet& ds);
// Lets tests reach a listener on the loopback address without TLS.
inline std::function<void(TSmtpConta&)> AjusteConta;
} // namespace EnvioEmail
