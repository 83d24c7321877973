/*
 * Turns a batch or a protocol into a SOAP request, posts it, waits for the answer and turns the
 * reply into plain structures. Corpo and CorpoProtocolo write the XML body, Chama wraps, copies
 * and sends it, and LeArvoreHorus reads the reply into a tree of THorusNo from which EnviaLote and
 * the two consultations pick their fields by name. The functions at the end choose the endpoint
 * from an address or from the local settings. Failures surface as HorusErro. The credential has to
 * be set with DefineCredencial before the first call, because neither the constructor nor those
 * functions set it.
 */
#include "HorusWSAsync.h"

#include "LocalSettings.h"
#include "fCustomBase.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const char* const SoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

void elemento(QXmlStreamWriter& w, const char* nome, const QString& valor) { w.writeTextElement(QLatin1String(nome), valor); }

// An absent value writes no element at all, while a present but empty text writes an empty
// element.
void opcional(QXmlStreamWriter& w, const char* nome, const std::optional<QString>& valor)
{
    if (valor) elemento(w, nome, *valor);
}

void opcional(QXmlStreamWriter& w, const char* nome, const std::optional<qint64>& valor)
{
    if (valor) elemento(w, nome, QString::number(*valor));
}

void escreveEstabelecimento(QXmlStreamWriter& w, const char* nome, const THorusEstabelecimento& e)
{
    w.writeStartElement(QLatin1String(nome));
    opcional(w, "coCNES", e.coCNES);
    opcional(w, "coTipoEstabelecimento", e.coTipoEstabelecimento);
    w.writeEndElement();
}

// Chosen by the argument's type. Unlike the overload above, it writes idIdentificacao in every
// case, and that field defaults to "CNES".
void escreveEstabelecimento(QXmlStreamWriter& w, const char* nome, const THorusEstabelecimentoCNESCNPJ& e)
{
    w.writeStartElement(QLatin1String(nome));
    elemento(w, "idIdentificacao", e.idIdentificacao);
    opcional(w, "coCNES", e.coCNES);
    opcional(w, "nuCNPJ", e.nuCNPJ);
    w.writeEndElement();
}

void escreveProduto(QXmlStreamWriter& w, THorusLote::Tipo tipo, const THorusProduto& p)
{
    w.writeStartElement(QStringLiteral("produto"));
    opcional(w, "coRegistroOrigem", p.coRegistroOrigem);
    elemento(w, "nuProduto", p.nuProduto);
    elemento(w, "nuLote", p.nuLote);
    elemento(w, "dtValidade", p.dtValidade);
    elemento(w, "qtProduto", QString::number(p.qtProduto));
    elemento(w, "dtRegistro", p.dtRegistro);
    opcional(w, "sgProgramaSaude", p.sgProgramaSaude);
    opcional(w, "coIUM", p.coIUM);
    // The manufacturer is written for entries and other exits only. A stock position matches none
    // of the branches from here on and ends with the common elements, whatever else the structure
    // holds.
    if (tipo == THorusLote::Entrada || tipo == THorusLote::Saida) {
        opcional(w, "nuCNPJFabricante", p.nuCNPJFabricante);
        opcional(w, "noFabricanteInternacional", p.noFabricanteInternacional);
    }
    if (tipo == THorusLote::Entrada) {
        // These four are plain texts, so an unset one still produces an empty element.
        elemento(w, "nuNotaFiscal", p.nuNotaFiscal);
        elemento(w, "nuValorUnitario", p.nuValorUnitario);
        elemento(w, "nuCNPJDistribuidor", p.nuCNPJDistribuidor);
        elemento(w, "tpEntradaEstoque", p.tpEntradaEstoque);
    } else if (tipo == THorusLote::Saida) {
        elemento(w, "tpSaida", p.tpSaida);
    } else if (tipo == THorusLote::Dispensacao) {
        opcional(w, "dtCompetencia", p.dtCompetencia);
    }
    w.writeEndElement();
}

void escreveRegistro(QXmlStreamWriter& w, THorusLote::Tipo tipo, const THorusRegistro& r)
{
    w.writeStartElement(QStringLiteral("registro"));
    // The two establishment fields have different types and only the one of the batch kind is
    // read; filling the other has no effect on the message.
    if (tipo == THorusLote::Dispensacao) escreveEstabelecimento(w, "estabelecimento", r.estabelecimentoDisp);
    else escreveEstabelecimento(w, "estabelecimento", r.estabelecimento);
    escreveProduto(w, tipo, r.produto);
    if (tipo == THorusLote::Saida) escreveEstabelecimento(w, "estabelecimento-destino", r.estabelecimentoDestino);
    if (tipo == THorusLote::Dispensacao) {
        w.writeStartElement(QStringLiteral("paciente"));
        elemento(w, "nuCNS", r.paciente.nuCNS);
        opcional(w, "peso", r.paciente.peso);
        opcional(w, "altura", r.paciente.altura);
        opcional(w, "cid-10", r.paciente.cid10);
        w.writeEndElement();
        // A prescriber that is present but has no field set still writes an empty prescritor
        // element.
        if (r.prescritor) {
            w.writeStartElement(QStringLiteral("prescritor"));
            opcional(w, "coCNES", r.prescritor->coCNES);
            opcional(w, "nuCRM", r.prescritor->nuCRM);
            opcional(w, "ufCRM", r.prescritor->ufCRM);
            w.writeEndElement();
        }
    }
    w.writeEndElement();
}

// The reply as a tree of local names. Text of mixed content is joined.
bool leNo(QXmlStreamReader& r, THorusNo& no)
{
    // The reader must stand on the start tag of this element. Each recursive call consumes its
    // child up to the matching end tag, so the next end tag seen here closes this element. For
    // <a>x<b>1</b>y</a> the node a gets the text "xy" and one child b with the text "1".
    no.nome = r.name().toString();
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            THorusNo filho;
            if (!leNo(r, filho)) return false;
            no.filhos.push_back(std::move(filho));
        } else if (r.isCharacters()) {
            no.texto += r.text();
        } else if (r.isEndElement()) {
            return true;
        }
    }
    // The input ended or broke before the end tag; the reader also reports its end after a syntax
    // error.
    return false;
}

QString pastaCriada()
{
    const QString pasta = HorusWSAsync::PastaCopias();
    QDir().mkpath(pasta);
    // Set on every copy, so a folder that already existed is narrowed to its owner too.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

void guardaCopia(const QString& nome, const QByteArray& texto)
{
    QFile f(QDir(pastaCriada()).filePath(nome + QLatin1Char('_') +
                                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmzzz")) +
                                         QStringLiteral(".xml")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw HorusErro(S("Não foi possível gravar a cópia da mensagem em ") + f.fileName() + QStringLiteral(": ") + f.errorString());
    // The rights are narrowed before the first byte is written, so the message never lies in the
    // file under wider default rights.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(texto) != texto.size())
        throw HorusErro(S("Não foi possível gravar a cópia da mensagem em ") + f.fileName() + QStringLiteral(": ") + f.errorString());
}

QString hostDoAmbiente(int ambiente)
{
    // Every value other than 1 selects homologation here; ObtemServicoHorusAsync rejects values
    // outside 0 and 1 beforehand.
    const QString chave = ambiente == 1 ? QStringLiteral("horus_host_producao") : QStringLiteral("horus_host_homologacao");
    const QString host = TConfigLocal::Value(chave).trimmed();
    if (host.isEmpty()) throw HorusErro(S("Hórus: endereço do serviço não configurado (") + chave + QLatin1Char(')'));
    return host;
}

QUrl endpointDe(const QString& host)
{
    QString caminho = TConfigLocal::Value(QStringLiteral("horus_caminho"), HorusWSAsync::CaminhoEndpoint()).trimmed();
    // Host and path are joined with a single slash: "host/" and "a/b" give "host/a/b", and so do
    // "host" and "/a/b".
    if (!caminho.startsWith(QLatin1Char('/'))) caminho.prepend(QLatin1Char('/'));
    QUrl url(host.endsWith(QLatin1Char('/')) ? host.chopped(1) + caminho : host + caminho);
    // The scheme is mandatory; a host name alone is refused with the same message as a malformed
    // address.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        throw HorusErro(S("Hórus: endereço do serviço inválido: ") + host);
    return url;
}

} // namespace

// The root is appended to and not cleared, so pass a fresh node. After a false result it may hold
// the part read so far.
bool LeArvoreHorus(const QByteArray& texto, THorusNo& raiz)
{
    if (texto.isEmpty()) return false;
    QXmlStreamReader r(texto);
    while (!r.atEnd() && !r.isStartElement()) r.readNext();
    // The error check covers syntax errors met inside the root; what follows its end tag is not
    // read.
    return r.isStartElement() && leNo(r, raiz) && !r.hasError();
}

// Looks at direct children only and returns the first of that name. The pointer goes into filhos,
// so it is valid only while the tree exists and is not changed.
const THorusNo* THorusNo::Filho(const QString& n) const
{
    for (const THorusNo& f : filhos)
        if (f.nome == n) return &f;
    return nullptr;
}

HorusWSAsync::HorusWSAsync(QNetworkAccessManager* transporte, const QUrl& endpoint)
    : m_transporte(transporte), m_endpoint(endpoint),
      m_tempoLimite(TConfigLocal::Value(QStringLiteral("horus_tempo_limite"), QStringLiteral("120")).toInt())
{
    // A transport passed in stays the caller's and must outlive this client; only the one created
    // here is held by m_proprio.
    if (!m_transporte) {
        m_proprio = std::make_unique<QNetworkAccessManager>();
        m_transporte = m_proprio.get();
    }
    // A setting that is not a number converts to 0 and so ends up at 120 as well.
    if (m_tempoLimite <= 0) m_tempoLimite = 120;
}

// Defined here because the header only declares QNetworkAccessManager, and destroying m_proprio
// needs the complete type.
HorusWSAsync::~HorusWSAsync() = default;

QString HorusWSAsync::NamespaceTipos()
{
    // Trailing slashes are removed so that the fixed suffix, which starts with one, does not
    // double them.
    QString raiz = TConfigLocal::Value(QStringLiteral("horus_namespace")).trimmed();
    while (raiz.endsWith(QLatin1Char('/'))) raiz.chop(1);
    return raiz + QStringLiteral("/horus-ws/schemas/v1/HorusTypes");
}

QString HorusWSAsync::PastaCopias() { return QDir(TConfigLocal::DataFolder()).filePath(QStringLiteral("Horus")); }

// The name serves twice, as root element of the body and in the SOAPAction header, so both agree
// for a batch.
QString HorusWSAsync::Operacao(THorusLote::Tipo tipo)
{
    switch (tipo) {
    case THorusLote::Entrada: return QStringLiteral("informarEntradaMedicamentoEmLote");
    case THorusLote::Dispensacao: return QStringLiteral("informarDispensacaoMedicamentoEmLote");
    case THorusLote::Saida: return QStringLiteral("informarSaidaMedicamentoEmLote");
    case THorusLote::PosicaoEstoque: return QStringLiteral("informarPosicaoEstoqueEmLote");
    }
    return {};
}

QByteArray HorusWSAsync::Corpo(const THorusLote& lote)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    // Declared before the first start tag, the namespace lands on the root with the prefix "hor".
    // The elements inside are written without a namespace and carry no prefix. No XML declaration
    // is written, as Chama places this text inside an envelope that has its own.
    w.writeNamespace(NamespaceTipos(), QStringLiteral("hor"));
    w.writeStartElement(NamespaceTipos(), Operacao(lote.tipo));
    w.writeStartElement(QStringLiteral("identificacao"));
    elemento(w, "idOrigem", lote.identificacao.idOrigem);
    elemento(w, "coIBGE", QString::number(lote.identificacao.coIBGE));
    w.writeEndElement();
    for (const THorusRegistro& r : lote.registros) escreveRegistro(w, lote.tipo, r);
    w.writeEndElement();
    return saida;
}

// Both consultations send this same body; only the SOAPAction tells them apart.
QByteArray HorusWSAsync::CorpoProtocolo(const THorusProtocolo& p)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeNamespace(NamespaceTipos(), QStringLiteral("hor"));
    w.writeStartElement(NamespaceTipos(), QStringLiteral("protocolo"));
    elemento(w, "nuProtocoloEntrada", p.nuProtocoloEntrada);
    elemento(w, "dtRecebimento", p.dtRecebimento);
    w.writeEndElement();
    return saida;
}

THorusNo HorusWSAsync::Chama(const QString& operacao, const QByteArray& corpo)
{
    // The body is inserted as it is, so it must already be well-formed and escaped, which the
    // stream writer takes care of.
    const QByteArray envelope = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                           "<soapenv:Envelope xmlns:soapenv=\"") + SoapEnvelope +
                                QByteArray("\"><soapenv:Header/><soapenv:Body>") + corpo +
                                QByteArray("</soapenv:Body></soapenv:Envelope>");
    // The copy is made before sending: if it cannot be written, the exception leaves before
    // anything reaches the service. The Authorization header is not part of it.
    guardaCopia(operacao, envelope);

    QNetworkRequest req(m_endpoint);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", "\"hor:" + operacao.toUtf8() + '"');
    req.setRawHeader("Authorization",
                     "Basic " + (m_credencial.usuario + QLatin1Char(':') + m_credencial.senha).toUtf8().toBase64());
    // Redirects are not followed, so the message and the Authorization header go to the configured
    // endpoint only. A 302 comes back as a reply and fails the status check below.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // The deleter runs on every way out, exceptions included, and leaves the deletion to the event
    // loop because the reply may still have events pending.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> resposta(m_transporte->post(req, envelope),
                                                                      [](QNetworkReply* r) { r->deleteLater(); });
    QEventLoop espera;
    QTimer relogio;
    relogio.setSingleShot(true);
    bool esgotado = false;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QObject::connect(&relogio, &QTimer::timeout, &espera, [&] {
        // Set before abort, which itself finishes the reply and ends the waiting loop; the flag
        // then tells a time-out from any other cancellation.
        esgotado = true;
        resposta->abort();
    });
    relogio.start(m_tempoLimite * 1000);
    // A reply that has already finished would not signal again, so the loop is entered only while
    // it is running. Clicks and keys are held back meanwhile, which keeps the user from starting a
    // second call from inside this one; timers and network events go on.
    if (!resposta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();
    if (esgotado)
        throw HorusErro(S("Hórus: o serviço não respondeu em %1 segundos").arg(m_tempoLimite));

    const QByteArray texto = resposta->readAll();
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError erro = resposta->error();
    const QString erroTexto = resposta->errorString();
    // Copied before it is parsed, so an unreadable reply is kept too.
    if (!texto.isEmpty()) guardaCopia(QStringLiteral("retorno_") + operacao, texto);

    THorusNo raiz;
    const bool lido = LeArvoreHorus(texto, raiz);
    const THorusNo* corpoResp = lido && raiz.nome == QLatin1String("Envelope") ? raiz.Filho(QStringLiteral("Body")) : nullptr;
    const THorusNo* primeiro = corpoResp && !corpoResp->filhos.isEmpty() ? &corpoResp->filhos.first() : nullptr;
    // Checked before the transport error, because SOAP 1.1 sends a fault with HTTP 500, which Qt
    // reports as an error; in the other order the service's own text would be lost.
    if (primeiro && primeiro->nome == QLatin1String("Fault")) {
        QString msg = primeiro->Texto(QStringLiteral("faultstring"));
        if (msg.isEmpty()) msg = S("Hórus: falha do serviço sem descrição");
        throw HorusErro(msg);
    }
    if (erro != QNetworkReply::NoError) throw HorusErro(TextoFalhaTransporte(erro, status, erroTexto, operacao));
    // Catches answers Qt does not count as errors, such as 202 or a redirect.
    if (status != 200) throw HorusErro(S("Hórus: resposta HTTP %1 inesperada").arg(status));
    // Reached with status 200 when the text is no XML, the root is not Envelope, or Body is
    // missing or empty.
    if (!primeiro) throw HorusErro(S("Hórus: resposta ilegível do serviço"));
    return *primeiro;
}

QString TextoFalhaTransporte(int erroRede, int statusHttp, const QString& diagnostico, const QString& operacao)
{
    try {
        // The diagnostic is recorded before the short text is chosen, since the returned text does
        // not contain it.
        TfrmCustomBase::RegistraErro(S("Hórus: falha na chamada ") + operacao + S(" (erro de rede %1, HTTP %2): ").arg(erroRede).arg(statusHttp)
                                     + diagnostico);
    } catch (const std::exception&) {
        // No error record can be written: the clerk is still told.
    }
    // An HTTP status means that the service did answer, so it takes precedence over the network
    // error code; the cases below apply when no status arrived.
    if (statusHttp > 0) return S("Hórus: o serviço respondeu com erro (HTTP %1).").arg(statusHttp);
    switch (erroRede) {
    case QNetworkReply::ConnectionRefusedError: return S("Hórus: conexão recusada pelo serviço.");
    case QNetworkReply::RemoteHostClosedError: return S("Hórus: o serviço encerrou a conexão antes de responder.");
    case QNetworkReply::HostNotFoundError: return S("Hórus: servidor do serviço não encontrado.");
    case QNetworkReply::TimeoutError: return S("Hórus: o serviço não respondeu a tempo.");
    case QNetworkReply::OperationCanceledError: return S("Hórus: a comunicação com o serviço foi interrompida.");
    case QNetworkReply::SslHandshakeFailedError:
        return S("Hórus: o certificado de segurança do serviço não pôde ser verificado.");
    default: return S("Hórus: falha de comunicação com o serviço.");
    }
}

THorusProtocolo HorusWSAsync::EnviaLote(const THorusLote& lote)
{
    const THorusNo r = Chama(Operacao(lote.tipo), Corpo(lote));
    THorusProtocolo p;
    p.nuProtocoloEntrada = r.Texto(QStringLiteral("nuProtocoloEntrada"));
    p.dtRecebimento = r.Texto(QStringLiteral("dtRecebimento"));
    // The protocol number is required because the consultations are made with it; an empty
    // dtRecebimento is let through.
    if (r.nome != QLatin1String("protocolo") || p.nuProtocoloEntrada.isEmpty())
        throw HorusErro(S("Hórus: resposta sem protocolo"));
    return p;
}

THorusResultado HorusWSAsync::consultarResultadoProcessamento(const THorusProtocolo& p)
{
    const THorusNo r = Chama(QStringLiteral("consultarResultadoProcessamento"), CorpoProtocolo(p));
    if (r.nome != QLatin1String("respostaProcessamentoLote")) throw HorusErro(S("Hórus: resposta ilegível do serviço"));
    THorusResultado res;
    res.situacaoProcessamento = r.Texto(QStringLiteral("situacaoProcessamento"));
    for (const THorusNo& f : r.filhos) {
        // Other children, such as situacaoProcessamento, are passed over; without any registro the
        // list stays empty.
        if (f.nome != QLatin1String("registro")) continue;
        THorusResultadoRegistro reg;
        // Without a produto the record is still listed, with temProduto false and both codes
        // empty.
        if (const THorusNo* prod = f.Filho(QStringLiteral("produto"))) {
            reg.temProduto = true;
            reg.coRegistroOrigem = prod->Texto(QStringLiteral("coRegistroOrigem"));
            reg.coRegistro = prod->Texto(QStringLiteral("coRegistro"));
        }
        reg.situacao = f.Texto(QStringLiteral("situacao"));
        res.registros.push_back(reg);
    }
    return res;
}

QVector<THorusInconsistencia> HorusWSAsync::consultarInconsistencias(const THorusProtocolo& p)
{
    const THorusNo r = Chama(QStringLiteral("consultarInconsistencias"), CorpoProtocolo(p));
    if (r.nome != QLatin1String("respostaInconsistencias")) throw HorusErro(S("Hórus: resposta ilegível do serviço"));
    QVector<THorusInconsistencia> lista;
    for (const THorusNo& f : r.filhos) {
        if (f.nome != QLatin1String("inconsistencias")) continue;
        THorusInconsistencia i;
        if (const THorusNo* prod = f.Filho(QStringLiteral("produto"))) {
            i.temProduto = true;
            i.coRegistroOrigem = prod->Texto(QStringLiteral("coRegistroOrigem"));
            i.coRegistro = prod->Texto(QStringLiteral("coRegistro"));
        }
        // Filho returns the first match, so one entry is made for each inconsistencias element,
        // and its four texts stay empty if the inner element is absent.
        if (const THorusNo* inc = f.Filho(QStringLiteral("inconsistencia"))) {
            i.codigo = inc->Texto(QStringLiteral("codigo"));
            i.mensagem = inc->Texto(QStringLiteral("mensagem"));
            i.campo = inc->Texto(QStringLiteral("campo"));
            i.valor = inc->Texto(QStringLiteral("valor"));
        }
        lista.push_back(i);
    }
    return lista;
}

std::unique_ptr<HorusWSAsync> GetHorusWSAsync(bool usaDescricao, const QString& endereco, QNetworkAccessManager* transporte)
{
    Q_UNUSED(usaDescricao);
    QString host = endereco.trimmed();
    if (host.isEmpty()) return std::make_unique<HorusWSAsync>(transporte, endpointDe(hostDoAmbiente(0)));
    // An address with a path is taken as the endpoint itself; a bare host
    // gets the plain endpoint path.
    const QUrl url(host);
    // A query rules the address out as endpoint: the one of CaminhoDescricao ends in "?wsdl", so
    // it falls through, loses path and query, and gets the plain path on the same scheme, host and
    // port.
    if (url.isValid() && !url.path().isEmpty() && url.path() != QLatin1String("/") && !url.hasQuery())
        return std::make_unique<HorusWSAsync>(transporte, url);
    return std::make_unique<HorusWSAsync>(transporte, endpointDe(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString()));
}

std::unique_ptr<HorusWSAsync> ObtemServicoHorusAsync(QNetworkAccessManager* transporte, int ambiente)
{
    // Checked first because hostDoAmbiente would take a 2 for homologation.
    if (ambiente != 0 && ambiente != 1) throw HorusErro(S("Hórus: Ambiente indefinido"));
    // The configured host follows the rules for any address, so one that includes a path is used
    // as the endpoint and horus_caminho is not consulted.
    return GetHorusWSAsync(false, hostDoAmbiente(ambiente), transporte);
}
