#include "SmtpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace {

bool enderecoLocal(const QString& host)
{
    const QString h = host.trimmed().toLower();
    return h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost") || h == QLatin1String("::1");
}

size_t descarta(char*, size_t tam, size_t n, void*) { return tam * n; }

} // namespace

bool TSmtpClient::TestaConexao(const TSmtpConta& conta, QString* erro)
{
    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    const QString host = conta.Host.trimmed();
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@'))
        || host.contains(QLatin1Char(' ')))
        return falha(QStringLiteral("Host inválido"));
    if (conta.Porta <= 0 || conta.Porta > 65535) return falha(QStringLiteral("Porta inválida"));
    if (conta.Modo == TSmtpConta::SemTlsLocal && !enderecoLocal(host))
        return falha(QStringLiteral("Conexão sem criptografia recusada"));

    CURL* c = curl_easy_init();
    if (!c) return falha(QStringLiteral("Falha ao iniciar o cliente SMTP"));
    const QString esquema = conta.Modo == TSmtpConta::TlsImplicito ? QStringLiteral("smtps://") : QStringLiteral("smtp://");
    const QString hostUrl = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const QByteArray url = (esquema + hostUrl + QLatin1Char(':') + QString::number(conta.Porta)).toUtf8();
    const QByteArray usuario = conta.Usuario.toUtf8();
    const QByteArray senha = conta.Senha.toUtf8();
    char msgErro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, msgErro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conta.TempoLimite));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(conta.TempoLimite));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (conta.Modo == TSmtpConta::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    // No recipient: the command below is sent after the login, no mail goes out.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, descarta);
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) {
        QString m = QString::fromUtf8(msgErro).trimmed();
        if (m.isEmpty()) m = QString::fromUtf8(curl_easy_strerror(rc));
        return falha(m);
    }
    if (erro) erro->clear();
    return true;
}
