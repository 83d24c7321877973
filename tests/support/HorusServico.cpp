/*
 * Serves loopback HTTP or HTTPS, collecting bytes per socket until a request is whole, then
 * parsing, checking, recording and answering it. The request path picks one of two checkers, which
 * fill a Recebido: one tests the body element against a single cached schema, the other tests a
 * login token and a Base64 file against a schema picked by the file's namespace. The reply
 * builders then read that record together with the public script fields, so a test sets those
 * before the request arrives or from the aoReceber callback. Everything runs from socket signals,
 * so the owner's event loop must be turning.
 */
#include "HorusServico.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

namespace {

// Parses the schema once, on the first call, and keeps it for the life of the process, so callers
// must not free it. It is null when the file can't be opened or parsed, and that null is cached
// too.
xmlSchemaPtr esquema()
{
    static xmlSchemaPtr lido = [] {
        QFile f(QStringLiteral(MORVEXA_SOURCE_DIR "/tests/support/horus/horus-lote.xsd"));
        if (!f.open(QIODevice::ReadOnly)) return xmlSchemaPtr(nullptr);
        const QByteArray texto = f.readAll();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(texto.constData(), int(texto.size()));
        xmlSchemaPtr s = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        return s;
    }();
    return lido;
}

// Takes the printf-style messages of libxml2 and appends them to the QString behind dados. One
// message is cut at 1023 bytes, the buffer less its terminator. It serves errors and warnings
// alike, so the text alone does not mean that the validation failed.
void anota(void* dados, const char* fmt, ...)
{
    char linha[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(linha, sizeof linha, fmt, ap);
    va_end(ap);
    *static_cast<QString*>(dados) += QString::fromUtf8(linha);
}

// Skips the whitespace text and comments that a formatted document has between its elements. Null
// in gives null out, so lookups can be chained without a test at each step.
xmlNodePtr primeiroElemento(xmlNodePtr n)
{
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// Validates the body element of the envelope against our schema.
void valida(HorusServico::Recebido& r)
{
    // corpo holds the request line and headers as well, so the XML starts four bytes after the
    // start of the blank-line mark. leitura calls this only once that mark has arrived.
    const int ini = r.corpo.indexOf("\r\n\r\n");
    const QByteArray xml = r.corpo.mid(ini + 4);
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "pedido.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        r.falhaValidacao = QStringLiteral("XML ilegível");
        return;
    }
    xmlNodePtr env = xmlDocGetRootElement(doc);
    xmlNodePtr body = nullptr;
    // Compares local names only, so whichever prefix the client gives the SOAP namespace is
    // accepted.
    for (xmlNodePtr c = env ? env->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "Body")) body = c;
    xmlNodePtr el = primeiroElemento(body);
    if (!el) {
        r.falhaValidacao = QStringLiteral("sem corpo");
    } else {
        // The name belongs to doc, so it is copied into a QString before the document is freed.
        r.elemento = QString::fromUtf8(reinterpret_cast<const char*>(el->name));
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema());
        xmlSchemaSetValidErrors(v, anota, anota, &r.falhaValidacao);
        // Zero means valid; positive codes and -1 both count as failure. Without a loaded schema
        // valido stays false, so such a run can't pass as valid.
        r.valido = esquema() && xmlSchemaValidateOneElement(v, el) == 0;
        xmlSchemaFreeValidCtxt(v);
    }
    xmlFreeDoc(doc);
}

// Scripted text may hold <, & or quotes; escaping them keeps the reply well-formed.
QByteArray esc(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

// xmlNodeGetContent returns a fresh string that the caller owns, hence the xmlFree after the copy.
// A null node gives an empty QString.
QString textoDe(xmlNodePtr n)
{
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return t;
}

// Depth-first search by local name over n, its descendants and also its following siblings with
// theirs. The first match in document order wins, and a null n gives null.
xmlNodePtr procura(xmlNodePtr n, const char* nome)
{
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) return c;
        if (xmlNodePtr r = procura(c->children, nome)) return r;
    }
    return nullptr;
}

// Checks the UsernameToken and the decoded file of a basic-service call
// against our schema of the file's namespace.
void validaBasico(HorusServico::Recebido& r, const QString& usuario, const QString& senha)
{
    const int ini = r.corpo.indexOf("\r\n\r\n");
    const QByteArray xml = r.corpo.mid(ini + 4);
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "pedido.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        r.falhaValidacao = QStringLiteral("XML ilegível");
        return;
    }
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    if (xmlNodePtr u = procura(raiz, "Username")) r.usuarioToken = textoDe(u);
    if (xmlNodePtr p = procura(raiz, "Password")) r.senhaToken = textoDe(p);
    // The token may carry the password as typed or as lowercase hex of its SHA-256; uppercase hex
    // does not match.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(senha.toLatin1(), QCryptographicHash::Sha256).toHex());
    // The login result is kept apart from valido, so a wrong password and a rejected file can be
    // told apart in the record and get different faults.
    r.tokenValido = r.usuarioToken == usuario && (r.senhaToken == senha || r.senhaToken == hash);
    xmlNodePtr body = procura(raiz, "Body");
    xmlNodePtr op = primeiroElemento(body);
    if (op) r.elemento = QString::fromUtf8(reinterpret_cast<const char*>(op->name));
    if (xmlNodePtr fonte = procura(op, "source")) {
        r.fonteBase64 = textoDe(fonte).toLatin1();
        r.fonte = QByteArray::fromBase64(r.fonteBase64);
        // The null encoding leaves the choice to the decoded file's own XML declaration, while the
        // envelope above is always read as UTF-8.
        xmlDocPtr arq = xmlReadMemory(r.fonte.constData(), int(r.fonte.size()), "arquivo.xml", nullptr, XML_PARSE_NONET);
        xmlNodePtr a = arq ? xmlDocGetRootElement(arq) : nullptr;
        const QString ns = a && a->ns ? QString::fromUtf8(reinterpret_cast<const char*>(a->ns->href)) : QString();
        // The last segment of the namespace names the schema file: a namespace ending in "/a/b"
        // loads b.xsd. The root is tested before the file is opened, so a foreign namespace is
        // refused even if its last segment matches a schema.
        QFile f(QStringLiteral(MORVEXA_SOURCE_DIR "/tests/support/horus/") + ns.section(QLatin1Char('/'), -1) + QStringLiteral(".xsd"));
        if (!a) r.falhaValidacao = QStringLiteral("arquivo ilegível");
        else if (!ns.startsWith(HorusServico::RaizNamespace()) || !f.open(QIODevice::ReadOnly)) r.falhaValidacao = QStringLiteral("namespace desconhecido: ") + ns;
        else {
            const QByteArray texto = f.readAll();
            xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(texto.constData(), int(texto.size()));
            // Unlike the batch schema, this one is parsed for each request and freed below, after
            // the validation context that uses it.
            xmlSchemaPtr s = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
            xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
            xmlSchemaSetValidErrors(v, anota, anota, &r.falhaValidacao);
            r.valido = s && xmlSchemaValidateDoc(v, arq) == 0;
            xmlSchemaFreeValidCtxt(v);
            xmlSchemaFree(s);
        }
        if (arq) xmlFreeDoc(arq);
    } else if (op) {
        // A call with no source element is valid only as this one query, and only if it names a
        // protocol. Here falhaValidacao stays empty, so the fault text of a refusal ends after its
        // fixed prefix.
        r.valido = xmlStrEqual(op->name, BAD_CAST "consultarAllDadosPorMunicipio") && procura(op, "numeroProtocolo");
    }
    xmlFreeDoc(doc);
}

// corpo goes in as it is, so callers must already have escaped the text inside it.
QByteArray envelope(const QByteArray& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" +
           corpo + "</S:Body></S:Envelope>";
}

// Hands out encrypted sockets through the same pending queue as a plain QTcpServer, so the rest of
// the class treats both kinds alike. config must be filled before listen.
class ServidorTls : public QTcpServer {
public:
    QSslConfiguration config;

protected:
    void incomingConnection(qintptr descritor) override
    {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(descritor);
        // The key and certificate must be on the socket before the handshake starts. Queueing it
        // first lets conexao connect its slots before any decrypted data can arrive.
        s->setSslConfiguration(config);
        addPendingConnection(s);
        s->startServerEncryption();
    }
};

} // namespace

HorusServico::HorusServico(bool tls, QObject* parent) : QObject(parent), m_tls(tls)
{
    if (tls) {
        auto servidor = std::make_unique<ServidorTls>();
        // The folder and both files vanish at the end of this block, so key and certificate are
        // read into config here.
        QTemporaryDir dir;
        const QString chave = dir.filePath(QStringLiteral("k.pem")), cert = dir.filePath(QStringLiteral("c.pem"));
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                           QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert,
                           QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        openssl.waitForFinished(60000);
        QFile fk(chave), fc(cert);
        if (fk.open(QIODevice::ReadOnly) && fc.open(QIODevice::ReadOnly)) {
            servidor->config = QSslConfiguration::defaultConfiguration();
            servidor->config.setPrivateKey(QSslKey(fk.readAll(), QSsl::Rsa));
            servidor->config.setLocalCertificate(QSslCertificate(fc.readAll()));
            // No certificate is asked of the client; whether the client accepts this one is its
            // own decision.
            servidor->config.setPeerVerifyMode(QSslSocket::VerifyNone);
        }
        m_servidor = std::move(servidor);
    } else {
        m_servidor = std::make_unique<QTcpServer>();
    }
    // Connected before listening, so no connection goes unnoticed. Port 0 lets the system pick a
    // free port, which Porta() then reports.
    connect(m_servidor.get(), &QTcpServer::pendingConnectionAvailable, this, &HorusServico::conexao);
    m_servidor->listen(QHostAddress::LocalHost, 0);
}

// Defined here because the header only forward-declares QTcpServer, and unique_ptr needs the full
// type to delete it.
HorusServico::~HorusServico() = default;

bool HorusServico::Escutando() const { return m_servidor->isListening(); }
quint16 HorusServico::Porta() const { return m_servidor->serverPort(); }

QString HorusServico::Endereco() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(Porta());
}

// Sockets already accepted stay open. Porta() is 0 once closed, so a test that needs the address
// afterwards must take it before this call.
void HorusServico::Fecha() { m_servidor->close(); }

// False when nothing was received, so a test whose client never called can't pass by accident.
bool HorusServico::TodosValidos() const
{
    for (const Recebido& r : recebidos)
        if (!r.valido) return false;
    return !recebidos.isEmpty();
}

void HorusServico::conexao()
{
    // Drains the queue, as several connections may be waiting. Each socket moves from the server
    // to this object as parent.
    while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { leitura(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // Drops any half-received request. deleteLater is needed because the socket is still
            // emitting this signal.
            m_buffers.remove(s);
            s->deleteLater();
        });
    }
}

void HorusServico::leitura(QTcpSocket* s)
{
    // A request may come in several pieces, so each call appends and returns until the whole is
    // there. b refers to the map entry that the disconnected slot removes, so it must not be used
    // after the reply is sent.
    QByteArray& b = m_buffers[s];
    b += s->readAll();
    const int fim = b.indexOf("\r\n\r\n");
    if (fim < 0) return;
    Recebido r;
    qint64 tamanho = 0;
    // "POST /x HTTP/1.1" gives "/x"; a line without a second word gives an empty path.
    r.caminho = QString::fromLatin1(b.left(b.indexOf('\n')).split(' ').value(1));
    for (const QByteArray& linha : b.left(fim).split('\n')) {
        const int dp = linha.indexOf(':');
        if (dp < 0) continue;
        // Header names are case-insensitive, hence toLower; trimmed also removes the \r left by
        // splitting at \n.
        const QByteArray nome = linha.left(dp).trimmed().toLower(), valor = linha.mid(dp + 1).trimmed();
        if (nome == "content-length") tamanho = valor.toLongLong();
        else if (nome == "soapaction") r.soapAction = valor;
        else if (nome == "authorization") r.authorization = valor;
        else if (nome == "content-type") r.contentType = valor;
    }
    // With the blank line at byte 100 and a Content-Length of 10, 114 bytes are needed. Without
    // that header the body counts as empty.
    if (b.size() < fim + 4 + tamanho) return;
    r.corpo = b.left(fim + 4 + tamanho);
    b.remove(0, fim + 4 + tamanho);
    QByteArray acao = r.soapAction;
    // Clients may quote the action: "hor:consultarInconsistencias" in quotes becomes
    // consultarInconsistencias.
    acao.replace('"', "");
    r.operacao = QString::fromUtf8(acao.startsWith("hor:") ? acao.mid(4) : acao);
    if (r.caminho.startsWith(QLatin1String("/horus-ws-basico/"))) validaBasico(r, usuarioBasico, senhaBasico);
    else valida(r);
    // Runs before r joins recebidos and before modo is read, so the callback can still change how
    // this very request is answered.
    if (aoReceber) aoReceber(r);
    if (modo == Atrasa) {
        recebidos.push_back(r);
        return;   // never answers
    }
    int status = 200;
    const QByteArray corpo = resposta(r, status);
    recebidos.push_back(r);
    const QByteArray motivo = status == 200 ? "OK" : "Internal Server Error";
    s->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + motivo + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
    s->flush();
    // Closes only after the pending bytes are written, matching the Connection: close header.
    s->disconnectFromHost();
}

QByteArray HorusServico::resposta(Recebido& r, int& status)
{
    if (modo == ErroHttp) {
        status = 500;
        return "<html><body>erro interno</body></html>";
    }
    if (modo == Ilegivel) return "isto nao e XML";
    if (modo == FalhaSoap) {
        status = 500;
        return envelope("<S:Fault><faultcode>S:Server</faultcode><faultstring>" + esc(textoFalha) +
                        "</faultstring></S:Fault>");
    }
    if (r.caminho.startsWith(QLatin1String("/horus-ws-basico/"))) return respostaBasica(r, status);
    const QByteArray ns = (RaizNamespace() + QStringLiteral("/horus-ws/schemas/v1/HorusTypes")).toUtf8();
    if (r.operacao == QLatin1String("consultarResultadoProcessamento")) {
        QByteArray regs;
        for (const auto& [origem, codigo] : resultados)
            regs += "<registro><produto><coRegistroOrigem>" + esc(origem) + "</coRegistroOrigem><qtProduto>1</qtProduto><coRegistro>" +
                    esc(codigo) + "</coRegistro></produto><situacao>S</situacao></registro>";
        return envelope("<ns2:respostaProcessamentoLote xmlns:ns2=\"" + ns +
                        "\"><identificacao><idOrigem>M</idOrigem><coIBGE>1</coIBGE></identificacao><situacaoProcessamento>" +
                        esc(situacao) + "</situacaoProcessamento>" + regs + "</ns2:respostaProcessamentoLote>");
    }
    if (r.operacao == QLatin1String("consultarInconsistencias")) {
        QByteArray incs;
        for (const Inconsistencia& i : inconsistencias)
            incs += "<inconsistencias><produto><coRegistroOrigem>" + esc(i.coRegistroOrigem) + "</coRegistroOrigem><coRegistro>" +
                    esc(i.coRegistro) + "</coRegistro></produto><inconsistencia><idOrigem>M</idOrigem><coIBGE>1</coIBGE><coRegistro>" +
                    esc(i.coRegistro) + "</coRegistro><mensagem>" + esc(i.mensagem) + "</mensagem><campo>" + esc(i.campo) +
                    "</campo><valor>" + esc(i.valor) + "</valor></inconsistencia></inconsistencias>";
        return envelope("<ns2:respostaInconsistencias xmlns:ns2=\"" + ns +
                        "\"><identificacao><idOrigem>M</idOrigem><coIBGE>1</coIBGE></identificacao>" + incs +
                        "</ns2:respostaInconsistencias>");
    }
    // Any other operation counts as a send. The counter rises before the reply is built, so the
    // first protocol is PROT1 and UltimoProtocolo() goes on returning it until the next send.
    ++protocolosDados;
    return envelope("<ns2:protocolo xmlns:ns2=\"" + ns + "\"><nuProtocoloEntrada>" + esc(UltimoProtocolo()) +
                    "</nuProtocoloEntrada><dtRecebimento>" + esc(dtRecebimento) + "</dtRecebimento></ns2:protocolo>");
}

// Refuses a bad login first, then an invalid request. Only the outer response element is in the
// ns2 namespace; the inner ones have none.
QByteArray HorusServico::respostaBasica(Recebido& r, int& status)
{
    auto falha = [&](const QString& texto) {
        status = 500;
        return envelope("<S:Fault><faultcode>S:Server</faultcode><faultstring>" + esc(texto) + "</faultstring></S:Fault>");
    };
    if (!r.tokenValido) return falha(QStringLiteral("Usuario ou senha invalidos"));
    if (!r.valido) return falha(QStringLiteral("Arquivo recusado: ") + r.falhaValidacao);
    QByteArray incs;
    for (const InconsistenciaArquivo& i : inconsistenciasArquivo)
        incs += "<inconsistencia-arquivo><dsCampo>" + esc(i.campo) + "</dsCampo><dsMotivo>" + esc(i.motivo) + "</dsMotivo><tipoXml>" +
                esc(i.tipoXml) + "</tipoXml><valorInconsistente>" + esc(i.valor) + "</valorInconsistente></inconsistencia-arquivo>";
    const QByteArray ns = (RaizNamespace() + QStringLiteral("/horus-ws-basico")).toUtf8();
    QByteArray corpo = "<horus-ws-inconsistencia-arquivo>" + incs + "</horus-ws-inconsistencia-arquivo><horus-ws-consulta-dados/>";
    if (r.elemento == QLatin1String("recebeDados")) {
        // The number is given before it is raised: the first send gets 1000 and the field then
        // holds 1001.
        corpo += "<horus-ws-mensagem><mensagem-global>" + esc(mensagemBasica) + "</mensagem-global><status>OK</status></horus-ws-mensagem>" +
                 "<horus-ws-numero-protocolo>" + QByteArray::number(protocoloBasico++) + "</horus-ws-numero-protocolo>";
    } else {
        corpo += "<horus-ws-mensagem><mensagem-global>Consulta realizada</mensagem-global><status>OK</status></horus-ws-mensagem>"
                 "<horus-ws-quantidade-sucessos>" + QByteArray::number(sucessos) + "</horus-ws-quantidade-sucessos>"
                 "<horus-ws-quantidade-insucessos>" + QByteArray::number(insucessos) + "</horus-ws-quantidade-insucessos>";
    }
    // The reply element repeats the request's name, so recebeDados is answered by
    // recebeDadosResponse.
    return envelope("<ns2:" + r.elemento.toUtf8() + "Response xmlns:ns2=\"" + ns + "\"><horus-ws-resposta>" + corpo +
                    "</horus-ws-resposta></ns2:" + r.elemento.toUtf8() + "Response>");
}
