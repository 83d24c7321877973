// General data module: scratch datasets, the CONFIG row, the municipality
// record and the values that identify the session. One for the whole run.
#pragma once

#include "DataSet.h"
#include "UCheckDocumento.h"

#include <QDate>
#include <QObject>
#include <QString>

class TdmGeral : public QObject {
    Q_OBJECT
public:
    explicit TdmGeral(QObject* parent = nullptr);
    ~TdmGeral() override;

    // Scratch datasets of the helper routines.
    TClientDataSet* SDS1;
    TClientDataSet* SDS2;
    TClientDataSet* SDS3;
    TClientDataSet* SDS4;
    TClientDataSet* sdsProxCod;
    TClientDataSet* config;           // "select * from config", open for the whole run
    TClientDataSet* cdsPrefeitura;
    TClientDataSet* sdsBrasao;
    TClientDataSet* sdsQuorinLOG;     // on the log connection
    TClientDataSet* cdsLog;
    TClientDataSet* cdsLogItem;
    TClientDataSet* cdsUEFE;
    // Document validators of the register windows.
    TCheckCPF* Valida_CPF;
    TCheckCGC* Valida_CNPJ;

    // Session values.
    QString CodigoUsuario;
    bool Administrador = false;
    bool MaquinaDesenvolvedor = false;
    int CodigoProduto = 33;
    QDate DataSessao;
    QString FormularioAtual;

    static QString TituloSistema();
    void SetTituloSistema(const QString& t) { m_titulo = t; }

    void DataModuleCreate();
    // Opens one connection to database (path or host:path) on port; tries
    // the server administrator login when that setting exists.
    bool ConectaBanco(DbConnection& conexao, const QString& database, const QString& porta);
    static QString CaminhoComServidor(const QString& caminho);
    static QString ServidorDoCaminho(const QString& nome, bool servidor);
    bool CriaUsuarioBanco(const QString& database, const QString& porta);
    void ConectaDataSets();
    // Session start: key filters, configuration, municipality, server date.
    void IniciaSessao();

private:
    QString m_titulo = QStringLiteral("Morvexa");
};

extern TdmGeral* dmGeral;
