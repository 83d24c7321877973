// "Importação de dados SUS": loads the national tables into the system. The
// option "Arquivos BPA Magnético" imports a SIGTAP folder of dBASE tables:
// procedures, their register types, services, classifications and the
// procedure x service x classification relation, and on request the
// procedure x CBO and procedure x CID relations. Every change of the
// procedures is written to a change log. The options "CadSUS Centralizador",
// "Atualiza Cartão do SUS" and "Funcionários CNES" read outside Firebird
// databases (only reading statements, in read-only transactions) and bring
// their citizens, health cards and professionals into the registry.
#pragma once

#include "fCustomBase.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class DbConnection;
class DbError;
class DbStatement;
class DbTransaction;
class TClientDataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmImportacaoSUS : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmImportacaoSUS(QWidget* parent = nullptr);
    ~TfrmImportacaoSUS() override;

    enum { opCadSUS = 0, opCartaoSUS = 1, opBPAMagnetico = 2, opFuncionariosCNES = 3 };

    QComboBox* cboxImportacao;             // "Dados a importar"
    QLineEdit* edtCaminho;
    QToolButton* spbtnPesqCaminho;
    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QCheckBox* chkProcedimentos;           // "Procedimentos"
    QCheckBox* chkCruzamentoCBO;           // "Cruzam. CBO"
    QCheckBox* chkCruzamentoCID;           // "Cruzam. CID"
    QPlainTextEdit* memInfo;
    QProgressBar* prgbarImporta;
    QLineEdit* edtQtd;
    QPushButton* btnCalcular;
    QPushButton* btnImporta;               // "Iniciar"
    QPushButton* btnFecha;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void cboxImportacaoChange();
    void edtDataExit();
    void spbtnPesqCaminhoClick();
    void btnCalcularClick();
    void btnImportaClick();

    // Option "Arquivos BPA Magnético".
    bool AbreTabelasSIGTAP();
    void ImportaTabelasSIGTAP();
    void ImportaProcedimentos();
    void ImportaCBO();
    void ImportaCID();
    void ImportaProcedRegistro();
    void ImportaServicos();
    void ImportaClassificacoes();
    void ImportaProcedServClas();

    // Options "CadSUS Centralizador", "Atualiza Cartão do SUS" and "Funcionários CNES".
    bool AbreBaseCadSUS();
    void ImportaCadSUS();
    bool AbreBaseCartaoSUS();
    void AtualizaCartaoSUS();
    bool AbreBaseCNES();
    void ImportaFuncionariosCNES();

    // A document row of a CadSUS citizen.
    struct TDocumentoCadSUS {
        QString tipo, numero, complemento, orgaoEmissor, uf, zona, secao, cartorio, termo, folha, livro, termoNovo,
            dvNovo, folhaNovo, livroNovo;
        QVariant emissao;   // date
    };
    // PACIENTES columns (upper case) and values a document row fills, in order.
    static QVector<QPair<QString, QVariant>> ColunasDocumento(const TDocumentoCadSUS& documento);
    // co_raca kept when it begins with 1 to 5, else null.
    static QVariant RacaCadSUS(const QString& raca);
    // A file that is no database Firebird 3 opens (older on-disk format).
    static bool FormatoNaoSuportado(const DbError& erro);
    // Installation settings ([Instalacao]) with the login of the outside databases.
    static QString ChaveUsuarioBases() { return QStringLiteral("usuario_bases_sus"); }
    static QString ChaveSenhaBases() { return QStringLiteral("senha_bases_sus"); }
    int CartoesAtualizados() const { return m_cartoesAtualizados; }

    QString Competencia() const { return m_competencia; }
    bool PodeFechar() const { return m_podeFechar; }
    // Change log of the competence: "BPA Proced<yyyymm>.txt" in Exp, else in BPA.
    QString ArquivoLog() const;
    // Folder of the register-type backups.
    static QString PastaBackup();

    static QString TipoFinanciamento(int codigo);
    static QString Complexidade(int codigo);
    // pa_tpreg cut into consecutive two-character codes; an odd last character is left out.
    static QStringList CodigosRegistro(const QString& tipos);
    // cd_descr in upper case without its first word, at most 200 characters.
    static QString DescricaoCID(const QString& descricao);
    // restrsexo 1 "M", 3 "F", anything else null.
    static QVariant SexoCID(const QString& restricao);
    // Database text of an outside database file: "\\host\path" gives "host:\path";
    // any other path is opened locally through the embedded engine, unchanged.
    static QString BancoDoCaminho(const QString& caminho);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of s_pa.
    struct TLinhaPa {
        QString id, dv, dc, ctf, idadeMin, idadeMax, sexo, idebpa, total, exigeCbo, cpx, cmp;
    };

    void info(const QString& texto);        // memo line after the local time
    void infoFim();                          // the "------------- " closing a step
    void registra(const QString& linha);    // one line of the change log
    void inicioProgresso(int total);
    void avanca(int feitos);
    void fechaTabelas();
    void gravaBackupRegistro();
    // Rows of s_pa of the competence, as (pa_id, pa_dv), by pa_id.
    QMultiHash<QString, QString> procedimentosDaCompetencia() const;
    // Pairs pa_id + pa_dv, related code of a relation file whose rows are
    // (procedure, related code, competence), both of the table's competence.
    QVector<QPair<QString, QString>> paresDaCompetencia(const QString& arquivo, const QStringList& campos);

    // Outside database of the CadSUS and CNES options.
    struct TCidadao;
    struct TEndereco;
    struct TLeituraCadSUS;
    bool abreBase(bool mensagemPropria);
    bool abreContagem(const QString& contagem);
    bool importaCidades();
    // One citizen in one transaction; false ends the run.
    bool gravaCidadao(TLeituraCadSUS& leitura, const TCidadao& c, qint64 paciente, bool novo, int linha);
    void AtualizaDadosGerais(TLeituraCadSUS& leitura, const TCidadao& c, const TEndereco& e,
                             QVector<QPair<QString, QVariant>>& colunas);
    void AtualizaDocumentos(TLeituraCadSUS& leitura, const TCidadao& c, QVector<QPair<QString, QVariant>>& colunas,
                            QString& cartao);
    QVariant DefineRua(TLeituraCadSUS& leitura, const QString& rua);
    QVariant defineBairro(TLeituraCadSUS& leitura, const TEndereco& e);
    bool GravaCartaoSUS(qint64 paciente, const QString& cartao, const QString& nome);
    void falhaCadSUS(const QString& etapa, const QString& erro, int linha, const QString& nome);

    std::unique_ptr<DbConnection> m_base;
    QString m_consultaBase;                  // rows of the option, opened by "Calcular"
    QVariantList m_parametrosBase;
    int m_linhasBase = 0;
    int m_avisosCartao = 0;
    int m_cartoesAtualizados = 0;
    qint64 m_proxPaciente = 0, m_proxBairro = 0, m_proxFuncionario = 0;
    bool m_conflitoPaciente = false, m_conflitoBairro = false, m_conflitoFuncionario = false;
    TClientDataSet* cdsChavePaciente = nullptr;
    TClientDataSet* cdsChaveBairro = nullptr;
    TClientDataSet* cdsChaveFuncionario = nullptr;

    QVector<TLinhaPa> m_linhasPa;            // every s_pa row
    QVector<int> m_procedimentos;           // rows of the competence with a financing code
    QString m_competencia;
    QString m_pasta;
    bool m_aberto = false;
    bool m_podeFechar = true;
    QFile m_log;
};
