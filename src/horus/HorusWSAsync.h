// Client of the HORUS batch web service (SOAP 1.1, document/literal): the
// request and response messages of the four batch operations and of the two
// consultations of a protocol, the endpoint of each environment, the Basic
// authorization of the call and the copies of every request and response.
//
// Installation settings (TConfigLocal): horus_host_producao and
// horus_host_homologacao (scheme, host and port, e.g. https://host:8443),
// horus_namespace (namespace root of the service's types), horus_caminho
// (path of the plain endpoint) and horus_tempo_limite (seconds a call may
// take, default 120).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVector>

#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

// Any failure of a call: transport, HTTP, certificate, time-out, SOAP fault or
// an unreadable reply. The message is the transport's or the fault's text.
class HorusErro : public std::runtime_error {
public:
    explicit HorusErro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The clerk's text of a call that failed in the transport or with an HTTP
// error: Portuguese, by the kind of failure; the transport's own (English)
// diagnostic goes to the error record with the operation's name.
QString TextoFalhaTransporte(int erroRede, int statusHttp, const QString& diagnostico, const QString& operacao);

// Common parts.
struct THorusIdentificacao {
    QString idOrigem = QStringLiteral("M");
    qint64 coIBGE = 0;
};

struct THorusEstabelecimento {          // EstabelecimentoType
    std::optional<QString> coCNES;
    std::optional<QString> coTipoEstabelecimento;
};

struct THorusEstabelecimentoCNESCNPJ {  // EstabelecimentoCNESCNPJType
    QString idIdentificacao = QStringLiteral("CNES");
    std::optional<QString> coCNES;
    std::optional<QString> nuCNPJ;
};

// ProdutoType and its variants: the base eight elements, then those of the
// kind of the batch (entries, other exits, dispensing; none for the stock).
struct THorusProduto {
    std::optional<QString> coRegistroOrigem;
    QString nuProduto, nuLote, dtValidade;
    qint64 qtProduto = 0;
    QString dtRegistro;
    std::optional<QString> sgProgramaSaude, coIUM;
    std::optional<QString> nuCNPJFabricante, noFabricanteInternacional;   // entries and other exits
    QString nuNotaFiscal, nuValorUnitario, nuCNPJDistribuidor, tpEntradaEstoque;   // entries
    QString tpSaida;                                                   // other exits
    std::optional<QString> dtCompetencia;                              // dispensing
};

struct THorusPaciente {
    QString nuCNS;
    std::optional<QString> peso;   // decimal text with a point
    std::optional<qint64> altura;  // centimetres
    std::optional<QString> cid10;
};

struct THorusPrescritor {
    std::optional<QString> coCNES;
    std::optional<qint64> nuCRM;
    std::optional<QString> ufCRM;
};

struct THorusRegistro {
    THorusEstabelecimento estabelecimento;             // entries, other exits, stock position
    THorusEstabelecimentoCNESCNPJ estabelecimentoDisp; // dispensing
    THorusProduto produto;
    THorusEstabelecimentoCNESCNPJ estabelecimentoDestino;   // other exits
    THorusPaciente paciente;                           // dispensing
    std::optional<THorusPrescritor> prescritor;        // dispensing
};

// One batch request; the kind chooses the operation and the elements written.
struct THorusLote {
    enum Tipo { Entrada = 1, Dispensacao = 2, Saida = 3, PosicaoEstoque = 4 };
    Tipo tipo = Entrada;
    THorusIdentificacao identificacao;
    QVector<THorusRegistro> registros;
};

// The protocol of an accepted batch, and the request of both consultations.
struct THorusProtocolo {
    QString nuProtocoloEntrada;
    QString dtRecebimento;
};

struct THorusResultadoRegistro {
    bool temProduto = false;
    QString coRegistroOrigem;
    QString coRegistro;   // decimal digits as received
    QString situacao;
};

struct THorusResultado {   // respostaProcessamentoLote
    QString situacaoProcessamento;
    QVector<THorusResultadoRegistro> registros;
};

struct THorusInconsistencia {   // one inconsistencias element
    bool temProduto = false;
    QString coRegistroOrigem;   // of produto
    QString coRegistro;         // of produto
    QString codigo, mensagem, campo, valor;
};

// An element of a reply read by its local name, with its text and children.
struct THorusNo {
    QString nome;
    QString texto;
    QVector<THorusNo> filhos;
    const THorusNo* Filho(const QString& n) const;
    QString Texto(const QString& n) const { const THorusNo* f = Filho(n); return f ? f->texto.trimmed() : QString(); }
};

// Reads a reply into a tree of local names; false when it is no XML.
bool LeArvoreHorus(const QByteArray& texto, THorusNo& raiz);

struct THorusCredencial {
    QString usuario;
    QString senha;
};

class HorusWSAsync {
public:
    HorusWSAsync(QNetworkAccessManager* transporte, const QUrl& endpoint);
    ~HorusWSAsync();
    HorusWSAsync(const HorusWSAsync&) = delete;
    HorusWSAsync& operator=(const HorusWSAsync&) = delete;

    static QString CaminhoEndpoint() { return QStringLiteral("/horus-ws-service/HorusWSService/HorusWSAsync"); }
    static QString CaminhoDescricao() { return QStringLiteral("/horus-ws-service/HorusWSService/HorusWS?wsdl"); }
    // Namespace of the request and response elements.
    static QString NamespaceTipos();
    // Folder of the request and response copies, readable by its owner only.
    static QString PastaCopias();

    QUrl Endpoint() const { return m_endpoint; }
    // User and password of the Authorization header of every call.
    void DefineCredencial(const THorusCredencial& c) { m_credencial = c; }
    void DefineTempoLimite(int segundos) { m_tempoLimite = segundos; }

    // The operation of a batch kind and its request body.
    static QString Operacao(THorusLote::Tipo tipo);
    static QByteArray Corpo(const THorusLote& lote);
    static QByteArray CorpoProtocolo(const THorusProtocolo& p);

    THorusProtocolo informarEntradaMedicamentoEmLote(const THorusLote& lote) { return EnviaLote(lote); }
    THorusProtocolo informarDispensacaoMedicamentoEmLote(const THorusLote& lote) { return EnviaLote(lote); }
    THorusProtocolo informarSaidaMedicamentoEmLote(const THorusLote& lote) { return EnviaLote(lote); }
    THorusProtocolo informarPosicaoEstoqueEmLote(const THorusLote& lote) { return EnviaLote(lote); }
    THorusProtocolo EnviaLote(const THorusLote& lote);
    THorusResultado consultarResultadoProcessamento(const THorusProtocolo& p);
    QVector<THorusInconsistencia> consultarInconsistencias(const THorusProtocolo& p);

    // Posts the body in a SOAP envelope with SOAPAction "hor:" + operation and
    // returns the reply's body element; raises HorusErro.
    THorusNo Chama(const QString& operacao, const QByteArray& corpo);

private:
    QNetworkAccessManager* m_transporte;
    std::unique_ptr<QNetworkAccessManager> m_proprio;
    QUrl m_endpoint;
    THorusCredencial m_credencial;
    int m_tempoLimite;
};

// The client of an environment: 1 production, 0 homologation; any other value
// raises "Hórus: Ambiente indefinido". The transport stays the caller's.
std::unique_ptr<HorusWSAsync> ObtemServicoHorusAsync(QNetworkAccessManager* transporte, int ambiente);
// The client bound to an address (empty: the homologation host with the plain
// endpoint path). The service description is not read: with usaDescricao set
// the endpoint is still the plain one of the address's host. A null transport
// is created and owned by the client.
std::unique_ptr<HorusWSAsync> GetHorusWSAsync(bool usaDescricao, const QString& endereco, QNetworkAccessManager* transporte);
