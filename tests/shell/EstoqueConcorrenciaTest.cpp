// Several workstations moving the same lot through a Firebird server on
// loopback: no movement is lost and no balance goes below zero.
#include "FbServer.h"
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoLocal.h"
#include "ULogar.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace {

const QDate Validade(2031, 6, 30);

class EstoqueConcorrenciaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        // Only the server opens these files: no embedded attachment here.
        const auto arquivos = TestDb::copyInto(dir->path());
        principal = arquivos.first;
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
        // The workstation reaches both databases through the server.
        const QString programa = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
        TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
        TdmConexao::SetPastaPrograma(programa);
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\n"
            << "database=" << servidor->endereco(arquivos.first) << "\n"
            << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
            << "database_port=" << servidor->porta() << "\n";
        ini.close();
        new TdmGeral;
        new TdmConexao;
        ASSERT_TRUE(dmConexao->DataModuleCreate());
        dmGeral->CodigoUsuario = QStringLiteral("7");
        ASSERT_NE(dmConexao->SQLConexao.params().database.indexOf(QStringLiteral("127.0.0.1/")), -1);

        auto& c = dmConexao->SQLConexao;
        c.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        c.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'Dipirona 500mg', 'DIPIRONA')"));
    }
    void TearDown() override
    {
        delete dmConexao;
        delete dmGeral;
        dialogs.reset();
        dir.reset();
    }

    DbConnectParams params() const { return servidor->params(principal); }
    int saldo()
    {
        DbConnection c;
        c.open(params());
        return c.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = 5 AND LOTE = 'L1' AND ALMO = 1")).toInt();
    }

    // A dispensing of one line, as the movement window holds it before saving.
    struct Documento {
        TClientDataSet cabecalho{nullptr, QStringLiteral("cdsDistrib")};
        TClientDataSet itens{nullptr, QStringLiteral("cdsItens")};
        TCopiaDelta copia;
        Documento(int cod, int qtd)
        {
            cabecalho.AddField(QStringLiteral("COD"), DbType::Integer);
            cabecalho.AddField(QStringLiteral("ALMO"), DbType::Integer);
            cabecalho.CreateDataSet();
            cabecalho.Append();
            cabecalho.SetValue(QStringLiteral("COD"), cod);
            cabecalho.SetValue(QStringLiteral("ALMO"), 1);
            cabecalho.Post();
            itens.AddField(QStringLiteral("CODMED"), DbType::Integer);
            itens.AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100);
            itens.AddField(QStringLiteral("LOTE"), DbType::Varchar, 10);
            itens.AddField(QStringLiteral("VALID"), DbType::Date);
            itens.AddField(QStringLiteral("QTD"), DbType::Integer);
            itens.CreateDataSet();
            itens.Append();
            itens.SetValue(QStringLiteral("CODMED"), 5);
            itens.SetValue(QStringLiteral("NOMEABR"), QStringLiteral("DIPIRONA"));
            itens.SetValue(QStringLiteral("LOTE"), QStringLiteral("L1"));
            itens.SetValue(QStringLiteral("VALID"), Validade);
            itens.SetValue(QStringLiteral("QTD"), qtd);
            itens.Post();
        }
        void movimenta(const QString& tipo, DbTransaction& tr)
        {
            TFuncaoLocal::AtualizaSaldoEstoque(&copia, &cabecalho, &itens, tipo, QStringLiteral("ESTMED"),
                                               QStringLiteral("DISTRIB2"), QStringLiteral("CODMED"), QStringLiteral("QTD"),
                                               QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), tr);
        }
    };

    // Workstation B moves the lot while workstation A still holds it: a
    // watcher sees B's statement waiting on the server, then A commits.
    // Returns whether B was seen waiting.
    bool bEsperaPorA(DbConnection& estacaoB, DbTransaction& trA, const std::function<void()>& movimentoB)
    {
        const qint64 idB = estacaoB.selectValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        std::atomic<bool> viuEspera{false};
        std::thread vigia([&] {
            try {
                DbConnection monitor;
                monitor.open(params());
                // Well within B's lock timeout.
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(8);
                while (std::chrono::steady_clock::now() < limite) {
                    const QVariant n = monitor.selectValue(
                        QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND MON$STATE = 1 "
                                       "AND MON$SQL_TEXT CONTAINING 'ESTMED'"),
                        {idB});
                    if (n.toInt() > 0) {
                        viuEspera = true;
                        break;
                    }
                    QThread::msleep(20);
                }
            } catch (const DbError&) {
            }
            trA.commit();
        });
        std::exception_ptr erro;
        try {
            movimentoB();
        } catch (...) {
            erro = std::current_exception();
        }
        vigia.join();
        if (erro) std::rethrow_exception(erro);
        return viuEspera;
    }

    static FbServer* servidor;
    static QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    QString principal;
};

FbServer* EstoqueConcorrenciaTest::servidor = nullptr;
QString EstoqueConcorrenciaTest::erroServidor;

} // namespace

TEST_F(EstoqueConcorrenciaTest, TwoWorkstationsTakeTheLastUnitAndOnlyOneGetsIt)
{
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, 1, 1)"),
                                  {Validade});
    auto estacaoB = dmConexao->NovaConexaoPrincipal();

    // A takes the unit; its save is not committed yet.
    Documento docA(1, 1), docB(2, 1);
    auto trA = dmConexao->SQLConexao.startTransaction();
    docA.movimenta(QStringLiteral("S"), *trA);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // B asks for the same unit and waits for A.
    auto trB = estacaoB->startTransaction();
    bool bAbortou = false;
    const bool esperou = bEsperaPorA(*estacaoB, *trA, [&] {
        try {
            docB.movimenta(QStringLiteral("S"), *trB);
        } catch (const EAbort&) {
            bAbortou = true;
        }
    });
    EXPECT_TRUE(esperou) << "B did not wait for A's lock";
    trB->rollback();

    EXPECT_TRUE(bAbortou);
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O item DIPIRONA, lote L1 não possui saldo suficiente.")});
    EXPECT_EQ(saldo(), 0);
    // Only A's movement is in the audit.
    const auto log = dmConexao->SQLConnLog.select(QStringLiteral("select Chave, Operacao from logar"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toString(), QStringLiteral("1, 5"));
}

TEST_F(EstoqueConcorrenciaTest, TwoFirstEntriesOfANewLotKeepBothQuantities)
{
    auto estacaoB = dmConexao->NovaConexaoPrincipal();
    Documento docA(1, 10), docB(2, 5);
    auto trA = dmConexao->SQLConexao.startTransaction();
    docA.movimenta(QStringLiteral("E"), *trA);   // creates the row, not committed
    auto trB = estacaoB->startTransaction();
    const bool esperou = bEsperaPorA(*estacaoB, *trA, [&] { docB.movimenta(QStringLiteral("E"), *trB); });
    EXPECT_TRUE(esperou) << "B did not wait for A's new row";
    trB->commit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(saldo(), 15);
}

TEST_F(EstoqueConcorrenciaTest, AThousandConcurrentExitsEmptyTheLotExactly)
{
    constexpr int Lote = 1000;
    constexpr int Estacoes = 6;
    constexpr int Excedentes = Estacoes;   // one more exit per workstation than the lot holds
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, ?, 1)"),
                                  {Validade, Lote});
    const QString saida = TFuncaoLocal::SQLAtualizaSaldo(QStringLiteral("ESTMED"), QStringLiteral("L1"), QStringLiteral("S"),
                                                         5, 1, 7, 1, Validade);

    std::atomic<int> pedidos{Lote + Excedentes};
    std::atomic<int> feitas{0}, recusadas{0}, repetidas{0};
    std::mutex mx;
    QStringList falhas;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    auto estacao = [&] {
        DbConnection c;
        try {
            c.open(params());
        } catch (const DbError& e) {
            std::lock_guard<std::mutex> g(mx);
            falhas << e.message();
            return;
        }
        while (pedidos.fetch_sub(1) > 0) {
            // Each exit is one save; a conflict is reported to the user, who
            // repeats it, as many times as needed within the limit.
            for (;;) {
                if (std::chrono::steady_clock::now() > limite) {
                    std::lock_guard<std::mutex> g(mx);
                    falhas << QStringLiteral("tempo esgotado");
                    return;
                }
                auto tr = c.startTransaction();
                try {
                    TFuncaoLocal::AplicaMovimentoSaldo(*tr, saida);
                    tr->commit();
                    ++feitas;
                    break;
                } catch (const DbError& e) {
                    tr->rollback();
                    if (e.isCheckViolation()) {
                        ++recusadas;
                        break;
                    }
                    if (e.isDeadlock() || e.isUpdateConflict()) {
                        ++repetidas;
                        continue;
                    }
                    std::lock_guard<std::mutex> g(mx);
                    falhas << e.message();
                    break;
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < Estacoes; ++i) threads.emplace_back(estacao);
    for (auto& t : threads) t.join();

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(feitas.load(), Lote);
    EXPECT_EQ(recusadas.load(), Excedentes);
    EXPECT_EQ(saldo(), 0);
    RecordProperty("repetidas", repetidas.load());
}
