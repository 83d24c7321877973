// A HORUS batch service of our own on loopback for the tests: checks every
// request body against our schema of the requests, answers with scripted
// protocols, results, inconsistencies and faults, can stall, answer an HTTP
// error or run over TLS with a certificate nobody can verify, and records
// what it received.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

class HorusServico : public QObject {
    Q_OBJECT
public:
    // Namespace root the tests give the client (horus_namespace).
    static QString RaizNamespace() { return QStringLiteral("http://horus.teste.local"); }

    struct Recebido {
        QString operacao;        // from SOAPAction "hor:<operation>"
        QByteArray soapAction;
        QByteArray authorization;
        QByteArray contentType;
        QByteArray corpo;        // the whole request text
        QString elemento;        // local name of the body element
        bool valido = false;     // body element valid against our schema
        QString falhaValidacao;
        // The basic service (path /horus-ws-basico/...): the UsernameToken,
        // the Base64 text of the source and the file it decodes to.
        QString caminho;
        QString usuarioToken, senhaToken;
        QByteArray fonteBase64, fonte;
        bool tokenValido = false;
    };
    struct InconsistenciaArquivo {
        QString campo, motivo, tipoXml, valor;
    };
    struct Inconsistencia {
        QString coRegistroOrigem;
        QString coRegistro = QStringLiteral("0");
        QString campo, valor, mensagem;
    };
    enum Modo { Responde, Atrasa, ErroHttp, FalhaSoap, Ilegivel };

    // tls: serves HTTPS with a self-signed certificate made for the test.
    explicit HorusServico(bool tls = false, QObject* parent = nullptr);
    ~HorusServico() override;

    bool Escutando() const;
    quint16 Porta() const;
    QString Endereco() const;    // scheme://127.0.0.1:port
    void Fecha();                // stops listening: the next call is refused

    Modo modo = Responde;
    QString textoFalha = QStringLiteral("Lote recusado pelo servidor");
    QString dtRecebimento = QStringLiteral("15-03-2024 10:20:30");
    QString situacao = QStringLiteral("FINALIZADO");
    QVector<QPair<QString, QString>> resultados;   // coRegistroOrigem, coRegistro
    QVector<Inconsistencia> inconsistencias;
    QVector<Recebido> recebidos;
    // Runs when a request has arrived, before it is answered.
    std::function<void(const Recebido&)> aoReceber;
    int protocolosDados = 0;

    // The basic service: the user and password it takes (the password as
    // typed or its SHA-256 in lowercase hex), the message of a send, the
    // next protocol it gives, the counts of a situation reply and the
    // inconsistencies of both replies. A file our schema of its kind
    // rejects is answered with a fault.
    QString usuarioBasico = QStringLiteral("usuario-hom");
    QString senhaBasico = QStringLiteral("senha-hom");
    QString mensagemBasica = QStringLiteral("Dados recebidos com sucesso");
    qint64 protocoloBasico = 1000;
    qint64 sucessos = 0, insucessos = 0;
    QVector<InconsistenciaArquivo> inconsistenciasArquivo;

    // Sent protocols are "PROT" + a sequence number.
    QString UltimoProtocolo() const { return QStringLiteral("PROT%1").arg(protocolosDados); }
    bool TodosValidos() const;

private:
    void conexao();
    void leitura(QTcpSocket* s);
    QByteArray resposta(Recebido& r, int& status);
    QByteArray respostaBasica(Recebido& r, int& status);

    std::unique_ptr<QTcpServer> m_servidor;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    bool m_tls;
};
