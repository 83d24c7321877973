// "Atualizar dados do servidor": a workstation working on a local copy of the
// database (the origin) sends the rows changed there since the last
// synchronisation to the server database. Registers are matched on the
// server by name, movements and records are added under the server's own
// codes, the references between the copied rows follow those codes, the
// server's stock balances optionally move with the copied movements, and
// the whole run is one server transaction: all of it or nothing.
#pragma once

#include "Db.h"
#include "UMapaDisco.h"
#include "fCustomBase.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>

class QLineEdit;
class QPushButton;

// The run itself, on two open connections.
class TSincronizacao {
public:
    TSincronizacao(DbConnection& origem, DbConnection& servidor);
    ~TSincronizacao();

    QString Usuario;                 // the logged user's code, written in USU of registers
    bool MoveEstoque = false;        // Estoque_Sincroniz "S"
    // Progress: maximum (0 for a configuring text) and the text.
    std::function<void(int maximo, const QString& mensagem)> Progresso;
    // Information shown during the run (duplicate patient names).
    std::function<void(const QString& mensagem)> Aviso;
    // Called after the rows are written, before the commit (tests stop a run here).
    std::function<void(DbTransaction& servidor)> AntesDoCommit;

    // Raises each server generator that lags behind its table's highest key.
    void AjustaGeradores();
    // The run: true when committed; otherwise everything was rolled back and
    // erro names the table and the error.
    bool Executa(QString* erro);

    // Rows written per table by the last run.
    QMap<QString, int> Gravados;

    // Next value of the server generator GEN_<tabela>.
    qint64 ProximoCodigo(const QString& tabela);
    // The server patient of an origin patient, "-1" when none.
    QString CodigoPacienteServidor(const QVariant& codigoOrigem);

private:
    struct Operacao {
        bool Atualiza = false;
        QStringList Chaves;       // update: key columns
        QVariantList ValoresChave;
        QStringList Colunas;
        QVariantList Valores;
    };
    struct Linha {
        QStringList Colunas;
        QVariantList Valores;
        QVariant valor(const QString& c) const;
        void define(const QString& c, const QVariant& v);
        void remove(const QString& c);
    };
    using Mapa = QHash<QString, QVariant>;   // name -> server code

    void copia();
    void aplica();
    void encerraRodada();
    struct Fila;
    int contaOrigem(const QString& tabela);
    void percorreOrigem(const QString& tabela, const QString& ordem, const std::function<void(const Linha&)>& faz);
    void guarda(const QString& tabela, const Operacao& op);
    QSet<QString> colunasServidor(const QString& tabela);
    Linha filtraColunas(const QString& tabela, const Linha& l, bool ignoraAusentes);
    void novo(const QString& tabela, const Linha& l);
    void atualiza(const QString& tabela, const QStringList& chaves, const QVariantList& valores, const Linha& l);
    QVariant nomeOrigem(const QString& tabela, const QString& chave, const QString& nome, const QVariant& codigo);
    Mapa carregaMapa(const QString& tabela, const QString& chave, const QString& nome, bool maiusculas);
    QVariant traduz(const QString& tabela, const QString& chave, const QString& nome, const QVariant& codigo,
                    const Mapa& mapa, bool vazioSeAusente = false);
    QVariant traduzMedicamento(const QVariant& codigo);
    QVariant traduzMaterial(const QVariant& codigo);
    QVariant traduzRua(const QVariant& codigo);
    QVariant traduzBairro(const QVariant& codigo);
    QVariant traduzCidade(const QVariant& codigo);
    QVariant traduzCalendario(const QVariant& codigo);
    void registra(const QString& tabela, const QString& colunaNome,
                  const QString& colunaCodigo, const QStringList& colunasEscritas,
                  const std::function<void(Linha&)>& ajusta);
    void passoPares(const QString& tabela, const QStringList& par,
                    const std::function<bool(Linha&)>& traduzLinha, bool atualizaExistente);
    void movimento(const QString& cab, const QString& chave, const QString& itens, const QString& ligacao,
                   const QString& chaveItem, const std::function<void(Linha&)>& ajustaCab,
                   const std::function<void(const Linha& cab, Linha&)>& ajustaItem,
                   const std::function<void(const Linha& cab, const QVector<Linha>& itens)>& estoque,
                   TMapaDisco* novosCodigos = nullptr);
    void simples(const QString& tabela, const QString& chave, const std::function<void(Linha&)>& ajusta = {});
    void moveSaldo(const QString& tipo, const QString& tabela, const Linha& cab, const QVector<Linha>& itens,
                   const QString& campoCodigo, const QString& campoQuantidade, const QString& campoNome,
                   const QString& campoAlmoxarifado);
    void progresso(int maximo, const QString& texto);
    QString chavePaciente(const QVariant& nome, const QVariant& mae) const;
    QString pacienteServidor(const QVariant& nome, const QVariant& mae, const QVariant& codigoOrigem);

    DbConnection& m_origem;
    DbConnection& m_servidor;
    std::unique_ptr<DbTransaction> m_trOrigem;
    std::unique_ptr<DbTransaction> m_trServidor;
    QString m_filtro;            // " WHERE DTALT > ?" or empty
    QVariantList m_parametroFiltro;
    QString m_tabelaAtual;
    QHash<QString, QSet<QString>> m_colunas;
    std::unordered_map<QString, std::unique_ptr<Fila>> m_pendentes;   // table -> its spool
    QHash<QString, QHash<QString, QVariant>> m_nomesOrigem;   // "TABELA" -> code -> name
    Mapa m_ruas, m_ruasMai, m_cidades, m_cidadesMai, m_bairros, m_bairrosMai, m_doencas, m_doencasMai, m_medic,
        m_medicMai, m_material, m_familia, m_familiaMai, m_calendario;
    // What the run learns of patients and attendances grows with the rows it
    // sends, so it is kept on disk (a first synchronisation sends every row).
    TMapaDisco m_pacientes;        // upper name + mother -> first server code
    TMapaDisco m_nomesNovos;       // code of a patient this run added -> its name
    TMapaDisco m_atendimentos;     // origin ATENDNOVO.COD -> new code
    // Asked once or more per row that names a patient.
    std::unique_ptr<DbStatement> m_nomesPaciente, m_nomeServidor;
    QHash<QString, std::shared_ptr<DbStatement>> m_geradores;   // drawn within the run's attachment
    QHash<QString, bool> m_temGerador;
    QHash<QString, qint64> m_proximos;          // tables numbered by their highest key
};

class TfrmSincronizarDados : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSincronizarDados(QWidget* parent = nullptr);

    QLineEdit *edtOrigem, *edtDestino;
    QPushButton *btnAtualizar, *btnFechar;

    void FormShow(QObject* Sender) override;
    void btnAtualizarClick();
    void btnFecharClick();

    // Called after the rows are written, before the commit (tests).
    static inline std::function<void(DbTransaction&)> AntesDoCommit;
};
