/*
 * Builds a plain-text mail and hands it to libcurl's SMTP client, or only tries the login. Envia
 * and TestaConexao both open a TSessaoSmtp, whose inicia() checks the account and sets the options
 * they share; each then adds its own options, performs the transfer and takes the reason of a
 * failure from erro(). What curl holds by pointer (error buffer, recipient list, message reader,
 * login flag) must stay alive until the transfer returns.
 */
#include "SmtpClient.h"

#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

bool enderecoLocal(const QString& host)
{
    const QString h = host.trimmed().toLower();
    return h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost") || h == QLatin1String("::1");
}

// Drops the server's reply text, which curl would otherwise write to standard output. The full
// size must be returned: curl takes a different count as a write error.
size_t descarta(char*, size_t tam, size_t n, void*) { return tam * n; }

// The server's line, checked and set up; the caller performs and cleans up.
struct TSessaoSmtp {
    CURL* c = nullptr;
    QByteArray url, usuario, senha;
    // curl keeps a pointer to this buffer until the handle is cleaned up, so a session must not be
    // copied or moved after inicia(). A copy would also clean up the same handle twice.
    char msgErro[CURL_ERROR_SIZE] = {0};

    ~TSessaoSmtp()
    {
        if (c) curl_easy_cleanup(c);
        // The password's copy does not outlive the session.
        if (!senha.isEmpty()) std::memset(senha.data(), 0, size_t(senha.size()));
    }

    // Returns an empty text when the handle is ready, otherwise the reason. The account is checked
    // before the handle is made, so a refused one leaves c null.
    QString inicia(const TSmtpConta& conta)
    {
        static std::once_flag inicio;
        // curl's global set-up must come before the first handle; call_once keeps two threads from
        // running it together.
        std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        const QString host = conta.Host.trimmed();
        // These characters would change how the URL is read, so that the host would no longer be
        // the whole typed text.
        if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@'))
            || host.contains(QLatin1Char(' ')))
            return QStringLiteral("Host inválido");
        if (conta.Porta <= 0 || conta.Porta > 65535) return QStringLiteral("Porta inválida");
        if (conta.Modo == TSmtpConta::SemTlsLocal && !enderecoLocal(host))
            return QStringLiteral("Conexão sem criptografia recusada");
        c = curl_easy_init();
        if (!c) return QStringLiteral("Falha ao iniciar o cliente SMTP");
        const QString esquema = conta.Modo == TSmtpConta::TlsImplicito ? QStringLiteral("smtps://") : QStringLiteral("smtp://");
        // An IPv6 address needs brackets, or its colons would be taken for the port separator:
        // "::1" becomes "[::1]" before ":2525" is added.
        const QString hostUrl = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
        url = (esquema + hostUrl + QLatin1Char(':') + QString::number(conta.Porta)).toUtf8();
        usuario = conta.Usuario.toUtf8();
        senha = conta.Senha.toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, msgErro);
        // Keeps curl from using signals for its timeouts, which do not go together with threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conta.TempoLimite));
        curl_easy_setopt(c, CURLOPT_TIMEOUT, long(conta.TempoLimite));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // CURLUSESSL_ALL ends the session when the server does not offer STARTTLS or it fails; the
        // "try" level would go on in clear text.
        if (conta.Modo == TSmtpConta::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!usuario.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
        }
        return QString();
    }

    QString erro(CURLcode rc) const
    {
        // The buffer holds the detailed reason, but curl may leave it empty; then the general text
        // of the code is used.
        QString m = QString::fromUtf8(msgErro).trimmed();
        if (m.isEmpty()) m = QString::fromUtf8(curl_easy_strerror(rc));
        return m;
    }
};

// Header text on one line.
QString umaLinha(const QString& texto)
{
    QString t = texto;
    for (QChar& ch : t)
        if (ch.unicode() < 32 || ch.unicode() == 127) ch = QLatin1Char(' ');
    return t.trimmed();
}

// Control characters need no test here: the callers pass text that umaLinha() has already cleaned.
bool ascii(const QString& t)
{
    for (QChar ch : t)
        if (ch.unicode() > 126) return false;
    return true;
}

// RFC 2047 words of UTF-8 text, never splitting a character, folded lines.
QByteArray palavrasCodificadas(const QString& texto)
{
    const QByteArray u = texto.toUtf8();
    QByteArrayList palavras;
    int i = 0;
    while (i < u.size()) {
        // With the marks around it a word has at most 64 characters, under the 75 that RFC 2047
        // allows. If the cut falls inside a character it moves back to that character's first
        // byte: an "é" at offsets 38 and 39 goes whole into the next word, and this one takes 38
        // bytes.
        int fim = std::min<int>(i + 39, int(u.size()));   // 52 base64 characters a word
        while (fim < u.size() && (static_cast<unsigned char>(u[fim]) & 0xC0) == 0x80) --fim;
        palavras << "=?UTF-8?B?" + u.mid(i, fim - i).toBase64() + "?=";
        i = fim;
    }
    return palavras.join("\r\n ");
}

QByteArray cabecalho(const QString& texto)
{
    const QString t = umaLinha(texto);
    return ascii(t) ? t.toLatin1() : palavrasCodificadas(t);
}

struct TLeitura {
    QByteArray dados;
    qsizetype pos = 0;
};

// Read callback: copies what fits and moves pos on. Returning 0 tells curl that the message has
// ended. With 100 bytes left and room for 64, successive calls return 64, 36 and 0.
size_t le(char* destino, size_t tam, size_t n, void* p)
{
    auto* l = static_cast<TLeitura*>(p);
    const size_t resta = size_t(l->dados.size() - l->pos);
    const size_t k = std::min(resta, tam * n);
    std::memcpy(destino, l->dados.constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

// Marks the moment the dialogue passed the login: the sender is announced.
int observa(CURL*, curl_infotype tipo, char* dados, size_t tam, void* p)
{
    // dados is not zero-terminated, so tam is tested before the ten characters are compared.
    if (tipo == CURLINFO_HEADER_OUT && tam >= 10 && std::strncmp(dados, "MAIL FROM:", 10) == 0)
        *static_cast<bool*>(p) = true;
    return 0;
}

} // namespace

bool TSmtpClient::EnderecoAceito(const QString& endereco)
{
    const int arroba = int(endereco.lastIndexOf(QLatin1Char('@')));
    if (arroba <= 0 || arroba == endereco.size() - 1) return false;
    for (QChar ch : endereco) {
        const ushort u = ch.unicode();
        // Angle brackets and commas delimit addresses in the commands and headers, so an address
        // holding one would be read as something else.
        if (u <= 32 || u == 127 || u == '<' || u == '>' || u == ',') return false;
    }
    return true;
}

QByteArray TSmtpClient::MontaMensagem(const TEmailMensagem& m, const QDateTime& data)
{
    QByteArray r;
    // The C locale gives the English day and month names a mail date needs, whatever the system
    // language.
    const QLocale c = QLocale::c();
    // Minutes from UTC, split by absolute value so that the sign appears once: -210 gives "-0330".
    const int desvio = data.offsetFromUtc() / 60;
    const QString zona = QString::asprintf("%c%02d%02d", desvio < 0 ? '-' : '+', std::abs(desvio) / 60, std::abs(desvio) % 60);
    r += "Date: " + c.toString(data, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zona.toLatin1() + "\r\n";
    const QString remetente = umaLinha(m.Remetente);
    const QString nome = umaLinha(m.NomeRemetente);
    QByteArray de;
    if (!nome.isEmpty()) {
        if (ascii(nome)) {
            QString citado = nome;
            // Backslashes are doubled first; the other way round, those added before the quotes
            // would be doubled too.
            citado.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
            de = '"' + citado.toLatin1() + "\" ";
        } else {
            de = palavrasCodificadas(nome) + ' ';
        }
    }
    r += "From: " + de + '<' + remetente.toUtf8() + ">\r\n";
    QByteArrayList para;
    for (const QString& d : m.Destinatarios) para << umaLinha(d).toUtf8();
    r += "To: " + para.join(", ") + "\r\n";
    r += "Subject: " + cabecalho(m.Assunto) + "\r\n";
    const int arroba = int(remetente.lastIndexOf(QLatin1Char('@')));
    const QString dominio = arroba >= 0 ? remetente.mid(arroba + 1) : QStringLiteral("localhost");
    r += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + dominio.toUtf8() + ">\r\n";
    r += "MIME-Version: 1.0\r\n";
    r += "Content-Type: text/plain; charset=UTF-8\r\n";
    r += "Content-Transfer-Encoding: base64\r\n\r\n";
    QString corpo = m.Corpo;
    // Every kind of line break becomes a single LF and then CR LF. The CR LF pairs go first, or
    // the lone-CR step would turn each into two breaks.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    corpo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray b64 = corpo.toUtf8().toBase64();
    // MIME allows at most 76 characters in a base64 line.
    for (qsizetype i = 0; i < b64.size(); i += 76) r += b64.mid(i, 76) + "\r\n";
    return r;
}

bool TSmtpClient::TestaConexao(const TSmtpConta& conta, QString* erro)
{
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    TSessaoSmtp s;
    const QString recusa = s.inicia(conta);
    if (!recusa.isEmpty()) return falha(recusa);
    // No recipient: the command below is sent after the login, no mail goes out.
    curl_easy_setopt(s.c, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(s.c, CURLOPT_WRITEFUNCTION, descarta);
    const CURLcode rc = curl_easy_perform(s.c);
    if (rc != CURLE_OK) return falha(s.erro(rc));
    if (erro) erro->clear();
    return true;
}

TSmtpClient::TResultado TSmtpClient::Envia(const TSmtpConta& conta, const TEmailMensagem& mensagem, QString* erro)
{
    auto falha = [&](TResultado r, const QString& m) {
        if (erro) *erro = m;
        return r;
    };
    const QString remetente = umaLinha(mensagem.Remetente);
    // Addresses are checked before any connection is made, and a refused one counts as FalhaEnvio.
    if (!EnderecoAceito(remetente)) return falha(FalhaEnvio, QStringLiteral("Endereço do remetente inválido: ") + remetente);
    if (mensagem.Destinatarios.isEmpty()) return falha(FalhaEnvio, QStringLiteral("Nenhum destinatário"));
    for (const QString& d : mensagem.Destinatarios)
        if (!EnderecoAceito(umaLinha(d))) return falha(FalhaEnvio, QStringLiteral("Endereço de destino inválido: ") + umaLinha(d));
    TSessaoSmtp s;
    const QString recusa = s.inicia(conta);
    if (!recusa.isEmpty()) return falha(FalhaConexao, recusa);

    const QByteArray de = '<' + remetente.toUtf8() + '>';
    curl_slist* para = nullptr;
    // curl_slist_append copies the text, so the temporary may go. curl_easy_setopt does not copy
    // the list itself, which is why it is freed only after the transfer.
    for (const QString& d : mensagem.Destinatarios)
        para = curl_slist_append(para, ('<' + umaLinha(d).toUtf8() + '>').constData());
    TLeitura leitura{MontaMensagem(mensagem, QDateTime::currentDateTime()), 0};
    bool passouLogin = false;
    curl_easy_setopt(s.c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(s.c, CURLOPT_MAIL_RCPT, para);
    curl_easy_setopt(s.c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.c, CURLOPT_READFUNCTION, le);
    curl_easy_setopt(s.c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(s.c, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));
    curl_easy_setopt(s.c, CURLOPT_WRITEFUNCTION, descarta);
    // Only the command's first word is looked at; nothing of the dialogue is kept.
    curl_easy_setopt(s.c, CURLOPT_DEBUGFUNCTION, observa);
    curl_easy_setopt(s.c, CURLOPT_DEBUGDATA, &passouLogin);
    // curl calls the debug function only in verbose mode; without this passouLogin would stay
    // false and every failed transfer would be reported as FalhaConexao.
    curl_easy_setopt(s.c, CURLOPT_VERBOSE, 1L);
    const CURLcode rc = curl_easy_perform(s.c);
    curl_slist_free_all(para);
    if (rc != CURLE_OK) return falha(passouLogin ? FalhaEnvio : FalhaConexao, s.erro(rc));
    if (erro) erro->clear();
    return Enviado;
}
