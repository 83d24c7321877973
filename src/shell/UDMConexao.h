// Connection data module: the main and the log connections and most of the
// session's state. One for the whole run.
#pragma once

#include "Db.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class TdmConexao : public QObject {
    Q_OBJECT
public:
    explicit TdmConexao(QObject* parent = nullptr);
    ~TdmConexao() override;

    DbConnection SQLConexao;   // main database
    DbConnection SQLConnLog;   // audit-log database
    // The synchronisation with the server: the workstation's local copy and
    // the server database, set up, opened and closed by it alone.
    DbConnection ConexaoOrigem;
    DbConnection ConexaoServer;

    // Start-up of the module; false means the program must end, and
    // MotivoFalha says why (the messages shown give the engine's words).
    bool DataModuleCreate();
    QString MotivoFalha;
    void DataModuleDestroy();

    // Folder of the program: its INI file and local files live there.
    static QString PastaPrograma();
    static void SetPastaPrograma(const QString& pasta);   // tests and tools

    // Opens another attachment of the main database that carries the
    // session's context variables (used by windows that need their own).
    std::shared_ptr<DbConnection> NovaConexaoPrincipal();
    void DefineContextoSessao();
    QDateTime GetDataBanco();
    void GravaLogExcecao(const QString& operacao, const QString& mensagem);
    bool fVerificaCBOPermitidoFichaEsus(const QString& cbo, const QString& ficha);
    static QString SimNao(bool flag) { return flag ? QStringLiteral("S") : QStringLiteral("N"); }
    void AbreCboEsus();

    // Self-update: true when a new program was started and this one must end.
    bool AtualizaExecutavel(const QString& executavel);

    // Published properties.
    bool ATLZAtivo = false;
    QString PathATLZ;

    // Session state.
    QString VersaoExecutavel;
    QString VersaoBanco;
    QString CaminhoFirebird;
    QString NomeUsuario, CodigoUnidade, NomeUnidade, CNESUnidade, CodigoAlmoxarifado, NomeAlmoxarifado;
    QString UnidadesPermitidas, AlmoxarifadosPermitidos, ProfissionaisPermitidos, ClassesPermitidas;
    QString PrefeituraNome, PrefeituraCidade, NomeCidade, PrefeituraCEP, PrefeituraUF, PrefeituraEndereco;
    QString Dizer, UpsAtiva, SQLTabNome;
    bool LogAtivo = true;
    int LetraMaiuscula = 0;
    bool BloqueiaCompetenciaFarmacia = false;
    QString TeclasNumero, TeclasNumeroSinal, TeclasLetra, TeclasDecimal, TeclasAlfanumerico;
    QString TipoFornecedor;
    QString TipoVeiculo;
    qint64 CodigoAcompanhante = 0;   // companion the companion register shows first
    QStringList MenuCaptions, MenuNomes, MenuHints, MenuNumeros;
    // Form registry: one entry is the same index in the five lists.
    QStringList FormClasses, FormTabelas, FormChaves, FormCamposNome, FormCamposUsuario;
    int CodigoFamilia = 0;
    QString ChaveHistorico;
    double QtdEntradaAnterior = 0, QtdEntradaPeriodo = 0, QtdSaidaAnterior = 0, QtdSaidaPeriodo = 0;
    double ValorAnterior = 0, ValorEntradas = 0, ValorSaidas = 0;

    // Location read from the INI file (kept for the tools that reconnect).
    QString Database, DatabaseLog, DatabasePorta;

private:
    void aplicaContexto(DbConnection& c);
    QVector<QPair<QString, QString>> m_cboEsus;   // (CBO, FICHA_ESUS), upper case
    bool m_cboLido = false;
    std::vector<std::weak_ptr<DbConnection>> m_outras;   // further attachments of the main database
};

extern TdmConexao* dmConexao;
