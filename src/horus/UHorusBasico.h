// The earlier HORUS exporter's engine: the consultations of the rows still
// to send, the XML data file of one send, its schema check, the SOAP
// envelope with the WS-Security UsernameToken, the two calls of the basic
// service (RecebeDadosWS) and the record of each send.
//
// Installation settings (TConfigLocal), shared with the batch client:
// horus_host_producao / horus_host_homologacao (scheme, host and port),
// horus_namespace (namespace root of the HORUS schemas), horus_tempo_limite
// (seconds a call may take). Files go to the per-user folder of the copies
// (HorusWSAsync::PastaCopias()), the schema files to its "Schema" folder.
#pragma once

#include "HorusConfig.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DbConnection;
class QNetworkAccessManager;

// One consulted row, by the column names of the consultation (upper case).
using THorusLinha = QVariantMap;

class THorusBasico {
public:
    enum Tipo { Nenhum = 0, Entrada = 1, Dispensacao = 2, Saida = 3 };

    // Texts of the kinds as the "Tipo de Envio" list and the history show them.
    static QString TextoTipo(int tipo);
    static int TipoDoTexto(const QString& texto);
    static QString TpXml(int tipo);          // "E", "DP", "S"
    static QString ElementoTipo(int tipo);   // "registro" or "dispensacao"
    static QString SchemaTipo(int tipo);     // file name of the kind's schema
    static QString RaizNamespace();
    static QString NamespaceTipo(int tipo);
    static QString NamespaceServico();
    // The three schema file names that may be written.
    static QStringList SchemasConhecidos();

    static QString TipoMovimentacaoEntrada(const QString& tipoEntrada);
    // The municipality's IBGE code cut to its first six digits.
    static QString CodigoMunicipio(const QVariant& cidade);
    static QString LimpaCatmat(const QString& codigo);

    // The consultation of a kind for a competence; a null limit lists all.
    static QString SqlConsulta(int tipo, const QVariant& limite, QVariantList& params, int mes, int ano);
    static QVector<THorusLinha> Consulta(DbConnection& db, int tipo, int mes, int ano, const QVariant& limite);

    // The document of a send, CR LF line ends, UTF-8.
    // progresso runs after each row with its number and CATMAT code.
    using TProgresso = std::function<void(int linha, const QString& catmat)>;
    static QByteArray DocumentoXml(int tipo, const QString& municipio, qint64 unidade, const QString& usuario,
                                   const QVector<THorusLinha>& linhas, const TProgresso& progresso = {});

    // Folder of the send files and of the schema files.
    static QString Pasta();
    static QString PastaSchema();
    static QString Carimbo();   // "yyyyMMddhhmmzzz" of now

    // Writes every HORUS_WS_SCHEMA row under one of the three known names;
    // a row whose key is no bare file name is skipped and said.
    static QStringList GravaSchemasHorus(DbConnection& db);
    // Checks the data file against the kind's schema file; on a failure the
    // message box text is in erro.
    static bool ValidaXMLHorus(int tipo, const QString& arquivo, QString& erro);
    // The reason of a schema refusal (the validator's English words) in
    // Portuguese: the element and what its value broke.
    static QString MotivoEsquema(const QString& motivo);

    static QString SenhaSHA256(const QString& senha);
    static QByteArray CodificaBase64(const QByteArray& dados);
    static QByteArray Windows1252(const QString& texto);

    // How a situation reply moves a history row.
    struct TSituacao {
        int status = 0;
        bool trocaTexto = false;   // XML_INCONS_ARQ gets texto
        QString texto;
    };
    static TSituacao AvaliaSituacao(qint64 sucessos, qint64 insucessos, const QDateTime& dtEnvio, const QDateTime& agora,
                                    const QString& inconsistencias);
    static QString TextoCincoDias();

    // The CATMAT codes of the items of an inconsistency text whose reason is
    // "inexistente", joined by ","; an unusable text is said and gives "".
    static QString ListaItensNaoProcessados(const QString& texto);

    // A database error told to the clerk: the message, then a named
    // exception's own words; the engine's whole text goes to the error file.
    static QString TextoErroBanco(const QString& mensagem, const std::exception& erro);

    // --- one exchange ----------------------------------------------------
    THorusBasico(DbConnection& db, QNetworkAccessManager* rede);
    ~THorusBasico();

    THorusParametros parametros;   // the CONFIG settings of the window
    QString ambiente;              // text of the environment chosen
    QString municipio;
    qint64 unidade = 0;
    QString usuario;               // the logged user's name

    // The send's files; empty while no data file was built.
    QString arquivoDados, arquivoNoCript, arquivoCript;
    qint64 ultimoProtocolo = 0;

    // Writes the data file of the rows; false on an error, said.
    bool GeraXMLHorus(int tipo, const QVector<THorusLinha>& linhas, QString* texto = nullptr, const TProgresso& progresso = {});
    // Head (parte 1) or tail (parte 2) of the envelope; mascara writes a
    // placeholder in place of the password.
    QByteArray MontaEnvelopeSOAP(int parte, const QString& operacao, bool mascara = false) const;
    // Validates and sends the current data file for these rows; the rows
    // are claimed before the call and marked with the history row once the
    // service confirmed it. The true outcome is said.
    bool EnviaArquivoHorus(int tipo, const QVector<THorusLinha>& linhas, int mes, int ano);
    // Situation of the history row with this key.
    bool GeraArquivoConsulta(qint64 numProtocolo, QString* texto = nullptr);
    bool ConsultaProtocolo(qint64 codRetorno);

    // Keys of the row in its item table (the update table of its kind).
    static QString TabelaTipo(int tipo);
    static QString CondicaoChave(int tipo);
    static QVariantList Chave(int tipo, const THorusLinha& l);

private:
    struct TResposta;
    TResposta Chama(const QString& operacao, const QByteArray& corpo, const QString& copiaNoCript, const QString& copiaCript);
    void arrumaArquivosEnvio(qint64 protocolo);
    DbConnection& m_db;
    QNetworkAccessManager* m_rede;
    QString m_arquivoConsulta, m_consultaNoCript;
};
