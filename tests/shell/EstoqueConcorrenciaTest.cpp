// Several workstations moving the same lot through a Firebird server on
// loopback: no movement is lost and no balance goes below zero.
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoLocal.h"
#include "ULogar.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// One expiry date for every ESTMED row, document line and procedure call in these tests, so that
// each movement describes the same lot as the row it has to find.
const QDate Validade(2031, 6, 30);

// Fixture behind two styles of test. In the stepped ones a transaction is left open on purpose and
// bEsperaPorA runs the rival movement against it; in the crowded ones each thread opens its own
// DbConnection and saves freely. Both then compare the committed balance with the dialogs shown,
// and where it matters with the rows in the audit table. Documento drives the balance step alone,
// Saida a complete save.
class EstoqueConcorrenciaTest : public EstacaoServidorTest {
protected:
    // The workstation reaches both databases through the server only: no
    // embedded attachment to these files here.
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use dmGeral and dmConexao. A
        // fatal assertion only leaves the function it is in, so its result has to be checked here
        // before going on.
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("7");
        ASSERT_NE(dmConexao->SQLConexao.params().database.indexOf(QStringLiteral("127.0.0.1/")), -1);

        auto& c = dmConexao->SQLConexao;
        // Warehouse 1 and item 5 are the codes written into the helpers and the SQL below. No
        // ESTMED row is created here: each test inserts the balance it needs, and the
        // first-entries test depends on there being none.
        c.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        c.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'Dipirona 500mg', 'DIPIRONA')"));
    }
    DbConnectParams params() const { return servidor->params(principal); }
    int saldo(const QString& lote = QStringLiteral("L1"))
    {
        // A new connection for each reading stands outside the workstations' transactions, so the
        // tests see only what was committed, never a balance still pending in one of them.
        DbConnection c;
        c.open(params());
        return c.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = 5 AND LOTE = ? AND ALMO = 1"), {lote}).toInt();
    }

    // A dispensing of one line, as the movement window holds it before saving.
    struct Documento {
        TClientDataSet cabecalho{nullptr, QStringLiteral("cdsDistrib")};
        TClientDataSet itens{nullptr, QStringLiteral("cdsItens")};
        TCopiaDelta copia;
        // Builds the document purely in memory, with no connection behind the datasets.
        // Documento(2, 5) is header COD 2 in warehouse 1 with one line of 5 units of item 5, lot
        // L1. The fields have to be defined before CreateDataSet, and the rows come after it.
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
        // Runs just the balance step inside the caller's transaction and leaves commit or rollback
        // to the caller, which is what lets a test hold the row locked. Type "S" takes units out
        // and "E" brings them in. The column names are arguments because the layouts differ:
        // CODMED and QTD here, CODPECA and QUANT in Saida.
        void movimenta(const QString& tipo, DbTransaction& tr)
        {
            TFuncaoLocal::AtualizaSaldoEstoque(&copia, &cabecalho, &itens, tipo, QStringLiteral("ESTMED"),
                                               QStringLiteral("DISTRIB2"), QStringLiteral("CODMED"), QStringLiteral("QTD"),
                                               QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), tr);
        }
    };

    // An exit as an exit window holds it before saving: the header (SAIDAS)
    // and its lines (SAIDAS2) read through the workstation's connection.
    struct Saida {
        TClientDataSet cabecalho{nullptr, QStringLiteral("cdsSaida")};
        TClientDataSet itens{nullptr, QStringLiteral("cdsItens")};
        // Lives as long as the datasets, so when GravaMovimento runs its callback again the second
        // attempt receives this same object and not a fresh one.
        TCopiaDelta copia;
        // With the default -1 both queries are expected to match nothing, and the datasets open
        // empty but with their columns in place, ready for novo and linha. A real code loads that
        // exit for editing. The connection is kept by pointer, so it must outlive this object.
        explicit Saida(DbConnection& c, qint64 cod = -1)
        {
            cabecalho.SetConnection(&c);
            cabecalho.CommandText = QStringLiteral("SELECT COD, DATA, ALMO, TIPOMAT, USU FROM SAIDAS WHERE COD = ?");
            cabecalho.SetParams({cod});
            cabecalho.Open();
            itens.SetConnection(&c);
            itens.CommandText = QStringLiteral("SELECT COD_SAIDA2, CODSAI, CODPECA, LOTE, VALID, QUANT FROM SAIDAS2 "
                                               "WHERE CODSAI = ? ORDER BY COD_SAIDA2");
            itens.SetParams({cod});
            // linha never fills COD_SAIDA2; the key comes from this server generator, so
            // workstations adding lines at the same time do not pick the same number.
            itens.SetKeyGenerator(QStringLiteral("COD_SAIDA2"), QStringLiteral("GEN_SAIDAS2"));
            itens.Open();
        }
        // Touches only the dataset in memory; nothing reaches the server before grava. Call it
        // before linha, which copies COD from the current header row.
        void novo(qint64 cod)
        {
            cabecalho.Append();
            cabecalho.SetValue(QStringLiteral("COD"), cod);
            cabecalho.SetValue(QStringLiteral("DATA"), QDate(2026, 3, 2));
            cabecalho.SetValue(QStringLiteral("ALMO"), 1);
            cabecalho.SetValue(QStringLiteral("TIPOMAT"), QStringLiteral("Medicamento"));
            cabecalho.Post();
        }
        // Adds one line per call, to a header made by novo or to one loaded by the constructor.
        // Lines keep the order of the calls, which the test with two lots uses to list them in
        // opposite orders.
        void linha(int quant, const QString& lote = QStringLiteral("L1"))
        {
            itens.Append();
            itens.SetValue(QStringLiteral("CODSAI"), cabecalho.Value(QStringLiteral("COD")));
            itens.SetValue(QStringLiteral("CODPECA"), 5);
            itens.SetValue(QStringLiteral("LOTE"), lote);
            itens.SetValue(QStringLiteral("VALID"), Validade);
            itens.SetValue(QStringLiteral("QUANT"), quant);
            itens.Post();
        }
        // The movement windows' save: header, balance, lines.
        bool grava(DbConnection& c)
        {
            // The callback may run more than once for a single save, so it works only through the
            // transaction it is given and on datasets that survive an undone attempt. Besides
            // returning a bool, grava can leave by EAbort, as it does when the lock wait runs out,
            // so callers need to handle both.
            return TFuncaoLocal::GravaMovimento(
                c,
                [this](DbTransaction& tr, TPendingApply& aplicados) {
                    // With the header first, a clash over it shows up before any balance row is
                    // touched. Going through aplicados ties the datasets to the outcome of the
                    // save: after a successful one neither has pending changes, even if the first
                    // attempt was undone.
                    aplicados.Apply(tr, {&cabecalho});
                    // The balance is moved while the lines are still unapplied changes of the
                    // dataset. The empty argument stands where Documento passes NOMEABR, since the
                    // query on SAIDAS2 brings no such column.
                    TFuncaoLocal::AtualizaSaldoEstoque(&copia, &cabecalho, &itens, QStringLiteral("S"), QStringLiteral("ESTMED"),
                                                       QStringLiteral("SAIDAS2"), QStringLiteral("CODPECA"),
                                                       QStringLiteral("QUANT"), QString(), QStringLiteral("ALMO"),
                                                       QStringLiteral("COD"), tr);
                    aplicados.Apply(tr, {&itens});
                },
                MensagemBloqueio);
        }
    };
    // The workstations start saving together (one that failed while typing
    // still arrives).
    class Largada {
    public:
        explicit Largada(int total) : m_total(total) {}
        // Counts the caller in, then spins until all m_total have arrived. Each thread must call
        // it exactly once, after a failure too, or the others would spin forever. The count is
        // never reset, so one object serves one start.
        void chega()
        {
            ++m_chegadas;
            while (m_chegadas.load() < m_total) std::this_thread::yield();
        }

    private:
        std::atomic<int> m_chegadas{0};
        const int m_total;
    };
    // Handed to each GravaMovimento call and compared character by character with the dialog in
    // the lock timeout test, line breaks included.
    static inline const QString MensagemBloqueio = QStringLiteral(
        "Não foi possível gravar a saída de medicamentos. \r\nDois usuários tentaram atualizar o saldo do mesmo medicamento.\r\n"
        "Tente gravar novamente.");
    // Counts audit rows by table and operation, "I" being the one recorded for inserted lines. It
    // reads through SQLConnLog, not through the connection that holds the movements.
    int contaLog(const QString& tabela, const QString& operacao)
    {
        return dmConexao->SQLConnLog.selectValue(QStringLiteral("select count(*) from logar where tabela = ? and operacao = ?"),
                                                 {tabela, operacao})
            .toInt();
    }

    // Workstation B moves the lot while workstation A still holds it: a
    // watcher sees B's statement waiting on the server, then A commits.
    // Returns whether B was seen waiting.
    bool bEsperaPorA(DbConnection& estacaoB, DbTransaction& trA, const std::function<void()>& movimentoB,
                     const QString& tabela = QStringLiteral("ESTMED"))
    {
        // Taken before B blocks, because afterwards its connection is busy inside the movement.
        // The number lets the watcher pick B's statements out from those of the other attachments.
        const qint64 idB = estacaoB.selectValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        std::atomic<bool> viuEspera{false};
        // The movement blocks the calling thread, so A's commit has to come from another one. From
        // here the watcher owns the end of trA and the caller must not finish it; B's transaction
        // stays with the caller.
        std::thread vigia([&] {
            try {
                DbConnection monitor;
                monitor.open(params());
                // Well within B's lock timeout.
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(8);
                while (std::chrono::steady_clock::now() < limite) {
                    // State 1 is a statement in execution, and one stopped at a lock stays in it.
                    // The monitor's own query runs under another attachment and so is not counted.
                    // CONTAINING matches any part of the text, so "SAIDAS" would also match a
                    // statement on SAIDAS2.
                    const QVariant n = monitor.selectValue(
                        QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND MON$STATE = 1 "
                                       "AND MON$SQL_TEXT CONTAINING ?"),
                        {idB, tabela});
                    if (n.toInt() > 0) {
                        viuEspera = true;
                        break;
                    }
                    QThread::msleep(20);
                }
            } catch (const DbError&) {
            }
            // Reached whether the wait was seen, the time ran out or the monitor failed with a
            // DbError. Without the commit B would stay blocked until its own lock timeout; in the
            // last two cases viuEspera stays false and the caller's expectation reports it.
            trA.commit();
        });
        // The exception is kept until the watcher has been joined: destroying a thread that is
        // still joinable ends the whole program through std::terminate.
        std::exception_ptr erro;
        try {
            movimentoB();
        } catch (...) {
            erro = std::current_exception();
        }
        // After the join A's transaction has been through its commit and viuEspera no longer
        // changes, so the caller can read balances at once.
        vigia.join();
        if (erro) std::rethrow_exception(erro);
        return viuEspera;
    }
};

} // namespace

TEST_F(EstoqueConcorrenciaTest, TwoWorkstationsTakeTheLastUnitAndOnlyOneGetsIt)
{
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, 1, 1)"),
                                  {Validade});
    // B needs an attachment of its own, both to hold a separate transaction and to have a
    // CURRENT_CONNECTION the watcher can tell from A's.
    auto estacaoB = dmConexao->NovaConexaoPrincipal();

    // A takes the unit; its save is not committed yet.
    Documento docA(1, 1), docB(2, 1);
    auto trA = dmConexao->SQLConexao.startTransaction();
    docA.movimenta(QStringLiteral("S"), *trA);
    // Checked before B starts, so the single message expected at the end can only come from B.
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // B asks for the same unit and waits for A.
    auto trB = estacaoB->startTransaction();
    bool bAbortou = false;
    const bool esperou = bEsperaPorA(*estacaoB, *trA, [&] {
        // Caught inside the movement so that bEsperaPorA does not rethrow it and the test can go
        // on to roll B back and check the result.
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
    // The key joins document and item: document 1, item 5. An entry from B would have begun with
    // 2.
    EXPECT_EQ(log[0][0].toString(), QStringLiteral("1, 5"));
}

TEST_F(EstoqueConcorrenciaTest, TwoFirstEntriesOfANewLotKeepBothQuantities)
{
    // No ESTMED row exists yet, so both movements see a lot without a balance. B has to wait for
    // A's uncommitted row and then add to it: 10 + 5 = 15. Losing either entry would leave 5 or
    // 10.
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
    // The text of a one-unit exit is built once and only read by the threads, so what they compete
    // for is the balance row alone.
    const QString saida = TFuncaoLocal::SQLAtualizaSaldo(QStringLiteral("ESTMED"), QStringLiteral("L1"), QStringLiteral("S"),
                                                         5, 1, 7, 1, Validade);

    // 1000 units and 6 surplus requests make 1006. fetch_sub returns the value before subtracting,
    // so exactly the values 1006 down to 1 pass the loop's test, however the threads interleave;
    // the counter itself ends below zero.
    std::atomic<int> pedidos{Lote + Excedentes};
    std::atomic<int> feitas{0}, recusadas{0}, repetidas{0};
    std::mutex mx;
    QStringList falhas;
    // One deadline shared by all threads and looked at before each attempt, so repeated conflicts
    // cannot keep the test running without end.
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
                // Every attempt gets a new transaction; the one that met an error is rolled back
                // and not used again.
                auto tr = c.startTransaction();
                try {
                    TFuncaoLocal::AplicaMovimentoSaldo(*tr, saida);
                    tr->commit();
                    ++feitas;
                    break;
                } catch (const DbError& e) {
                    tr->rollback();
                    // A refusal by the check constraint is a final answer: the lot is empty, and
                    // the request counts as served. A deadlock or update conflict says nothing
                    // about the balance, so the same request is tried again without taking another
                    // from the counter.
                    if (e.isCheckViolation()) {
                        ++recusadas;
                        break;
                    }
                    if (e.isDeadlock() || e.isUpdateConflict()) {
                        ++repetidas;
                        continue;
                    }
                    // Any other error is noted and uses up the request, while the workstation goes
                    // on with the next. The final counts would then also fall short.
                    std::lock_guard<std::mutex> g(mx);
                    falhas << e.message();
                    break;
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < Estacoes; ++i) threads.emplace_back(estacao);
    // With all threads joined, falhas can be read below without the mutex.
    for (auto& t : threads) t.join();

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(feitas.load(), Lote);
    EXPECT_EQ(recusadas.load(), Excedentes);
    EXPECT_EQ(saldo(), 0);
    // Recorded and not asserted, because the number of conflicts depends on how the threads happen
    // to meet.
    RecordProperty("repetidas", repetidas.load());
}

TEST_F(EstoqueConcorrenciaTest, SixteenWorkstationsSavingExitsOfOneLotAllCommitWithoutAMessage)
{
    constexpr int Estacoes = 16;
    constexpr int SaidasPorEstacao = 40;
    // 16 workstations with 40 exits of one unit make 640, exactly the size of the lot. A lost
    // movement would leave a balance and a doubled one would cause a refusal.
    constexpr int Lote = Estacoes * SaidasPorEstacao;
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, ?, 1)"),
                                  {Validade, Lote});
    std::atomic<int> gravadas{0};
    std::mutex mx;
    QStringList falhas;
    Largada largada(Estacoes);
    auto estacao = [&] {
        // Declared before saidas so that it is destroyed after them: each Saida keeps a pointer to
        // this connection.
        DbConnection c;
        std::vector<std::unique_ptr<Saida>> saidas;
        const auto falha = [&](const QString& texto) {
            std::lock_guard<std::mutex> g(mx);
            falhas << texto;
        };
        // Every exit typed first, then all saved at once.
        try {
            c.open(params());
            // New connections take the lock timeout of the workstation's main connection, so the
            // threads wait as long as it would.
            c.setDefaultLockTimeout(dmConexao->SQLConexao.defaultLockTimeout());
            for (int i = 0; i < SaidasPorEstacao; ++i) {
                saidas.push_back(std::make_unique<Saida>(c));
                // The code comes from the server's generator, so exits typed in parallel by
                // different threads do not share a COD.
                saidas.back()->novo(c.nextGeneratorValue(QStringLiteral("GEN_SAIDAS")));
                saidas.back()->linha(1);
            }
        } catch (const std::exception& e) {
            falha(QString::fromUtf8(e.what()));
            // The failure is already noted; emptying the list keeps a half-typed exit from being
            // saved, and the thread still reaches the start so the others are not held.
            saidas.clear();
        }
        largada.chega();
        try {
            for (auto& saida : saidas) {
                if (saida->grava(c)) ++gravadas;
                else falha(QStringLiteral("registro recusado"));
            }
        } catch (const EAbort&) {
            falha(QStringLiteral("abortada"));
        } catch (const std::exception& e) {
            falha(QString::fromUtf8(e.what()));
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < Estacoes; ++i) threads.emplace_back(estacao);
    for (auto& t : threads) t.join();

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(gravadas.load(), Lote);
    EXPECT_EQ(saldo(), 0);
    DbConnection c;
    c.open(params());
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS")).toInt(), Lote);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT SUM(QUANT) FROM SAIDAS2")).toInt(), Lote);
    // Every line audited once, however many times its save was written again.
    EXPECT_EQ(contaLog(QStringLiteral("SAIDAS2"), QStringLiteral("I")), Lote);
}

TEST_F(EstoqueConcorrenciaTest, ASaveThatMetAnotherWorkstationsHeaderIsWrittenAgainFromTheStart)
{
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, 10, 1)"),
                                  {Validade});
    auto& a = dmConexao->SQLConexao;
    {
        // Leaves a committed exit 70 with one line of 4 units, so the balance goes from 10 to 6.
        // The block ends this object, and the exit is loaded again further down as a window would
        // do it.
        Saida nova(a);
        nova.novo(70);
        nova.linha(4);
        ASSERT_TRUE(nova.grava(a));
    }
    ASSERT_EQ(saldo(), 6);
    ASSERT_EQ(contaLog(QStringLiteral("SAIDAS2"), QStringLiteral("I")), 1);

    // Workstation B changes the exit's header and has not committed yet.
    auto estacaoB = dmConexao->NovaConexaoPrincipal();
    auto trB = estacaoB->startTransaction();
    // B changes USU while A will change DATA, so the final row can show whether both changes
    // survived.
    trB->execute(QStringLiteral("UPDATE SAIDAS SET USU = 9 WHERE COD = 70"));

    // A adds a line and changes the header: its header waits for B, then
    // meets B's committed change, and the whole save is written again.
    Saida saida(a, 70);
    ASSERT_EQ(saida.cabecalho.RecordCount(), 1);
    saida.cabecalho.Edit();
    saida.cabecalho.SetValue(QStringLiteral("DATA"), QDate(2026, 3, 3));
    saida.cabecalho.Post();
    saida.linha(3);
    int tentativas = 0;
    bool gravou = false;
    // The roles are turned round: the waiting connection is a, and the watcher commits B's
    // transaction. The table is SAIDAS because A stops at the header, before reaching any ESTMED
    // row.
    const bool esperou = bEsperaPorA(a, *trB, [&] {
        gravou = TFuncaoLocal::GravaMovimento(
            a,
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // The callback is written out here instead of calling grava so that attempts can
                // be counted. The first is stopped by B's committed header, the second goes
                // through, hence 2.
                ++tentativas;
                aplicados.Apply(tr, {&saida.cabecalho});
                TFuncaoLocal::AtualizaSaldoEstoque(&saida.copia, &saida.cabecalho, &saida.itens, QStringLiteral("S"),
                                                   QStringLiteral("ESTMED"), QStringLiteral("SAIDAS2"), QStringLiteral("CODPECA"),
                                                   QStringLiteral("QUANT"), QString(), QStringLiteral("ALMO"),
                                                   QStringLiteral("COD"), tr);
                aplicados.Apply(tr, {&saida.itens});
            },
            MensagemBloqueio);
    }, QStringLiteral("SAIDAS"));
    EXPECT_TRUE(esperou) << "A did not wait for B's header";
    EXPECT_TRUE(gravou);
    EXPECT_EQ(tentativas, 2);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(saida.itens.ChangeCount(), 0);
    EXPECT_EQ(saida.cabecalho.ChangeCount(), 0);
    // 10 - 4 - 3 = 3. Had the undone attempt also moved the balance, it would be 0.
    EXPECT_EQ(saldo(), 3);
    const auto cab = a.select(QStringLiteral("SELECT DATA, USU FROM SAIDAS WHERE COD = 70"));
    ASSERT_EQ(cab.size(), 1);
    EXPECT_EQ(cab[0][0].toDate(), QDate(2026, 3, 3));
    // B's value is still there beside A's new date, so the second attempt did not write an old USU
    // over it.
    EXPECT_EQ(cab[0][1].toInt(), 9);
    EXPECT_EQ(a.selectValue(QStringLiteral("SELECT SUM(QUANT) FROM SAIDAS2 WHERE CODSAI = 70")).toInt(), 7);
    // The first, rolled back attempt left no audit behind.
    EXPECT_EQ(contaLog(QStringLiteral("SAIDAS2"), QStringLiteral("I")), 2);
}

TEST_F(EstoqueConcorrenciaTest, ExitsListingTwoLotsInOppositeOrdersNeverWaitForEachOther)
{
    // Half the workstations list L1 then L2, the other half L2 then L1. Were
    // the rows taken in the lines' order, two saves could each hold one lot
    // and wait for the other until the lock timeout.
    constexpr int Estacoes = 4;
    constexpr int SaidasPorEstacao = 20;
    constexpr int Lote = Estacoes * SaidasPorEstacao;
    // Every exit takes one unit from each lot, so each lot starts with 4 * 20 = 80 and both must
    // end empty.
    for (const char* lote : {"L1", "L2"})
        dmConexao->SQLConexao.execute(
            QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, ?, ?, 1, ?, 1)"),
            {QString::fromLatin1(lote), Validade, Lote});
    std::atomic<int> gravadas{0};
    std::mutex mx;
    QStringList falhas;
    Largada largada(Estacoes);
    auto estacao = [&](bool invertida) {
        DbConnection c;
        std::vector<std::unique_ptr<Saida>> saidas;
        const auto falha = [&](const QString& texto) {
            std::lock_guard<std::mutex> g(mx);
            falhas << texto;
        };
        try {
            c.open(params());
            c.setDefaultLockTimeout(dmConexao->SQLConexao.defaultLockTimeout());
            for (int i = 0; i < SaidasPorEstacao; ++i) {
                saidas.push_back(std::make_unique<Saida>(c));
                saidas.back()->novo(c.nextGeneratorValue(QStringLiteral("GEN_SAIDAS")));
                saidas.back()->linha(1, invertida ? QStringLiteral("L2") : QStringLiteral("L1"));
                saidas.back()->linha(1, invertida ? QStringLiteral("L1") : QStringLiteral("L2"));
            }
        } catch (const std::exception& e) {
            falha(QString::fromUtf8(e.what()));
            saidas.clear();
        }
        largada.chega();
        try {
            for (auto& saida : saidas) {
                if (saida->grava(c)) ++gravadas;
                else falha(QStringLiteral("registro recusado"));
            }
        } catch (const EAbort&) {
            falha(QStringLiteral("abortada"));
        } catch (const std::exception& e) {
            falha(QString::fromUtf8(e.what()));
        }
    };
    std::vector<std::thread> threads;
    // Workstations 1 and 3 list L2 first, 0 and 2 list L1 first.
    for (int i = 0; i < Estacoes; ++i) threads.emplace_back(estacao, i % 2 == 1);
    for (auto& t : threads) t.join();

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(gravadas.load(), Lote);
    EXPECT_EQ(saldo(QStringLiteral("L1")), 0);
    EXPECT_EQ(saldo(QStringLiteral("L2")), 0);
    // Two lines for each of the 80 exits: 160 audit rows.
    EXPECT_EQ(contaLog(QStringLiteral("SAIDAS2"), QStringLiteral("I")), 2 * Lote);
}

TEST_F(EstoqueConcorrenciaTest, ASaveWaitingOnAHeldBalanceGivesUpWithinTheLockTimeout)
{
    // The setting bounds the whole wait of a save, its attempts included.
    constexpr int Espera = 2;
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, 10, 1)"),
                                  {Validade});
    auto& a = dmConexao->SQLConexao;
    // Kept so that the connection gets its usual timeout back. It is restored before the
    // expectations, whatever the save's result.
    const int antes = a.defaultLockTimeout();
    a.setDefaultLockTimeout(Espera);
    // Workstation B moves the lot and keeps its transaction open.
    auto estacaoB = dmConexao->NovaConexaoPrincipal();
    auto trB = estacaoB->startTransaction();
    // This transaction stays open through the whole save, so nothing but the timeout can end A's
    // wait. That is why the save runs directly here and not through bEsperaPorA, which would
    // commit B.
    trB->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE COD = 5 AND LOTE = 'L1' AND ALMO = 1"));

    Saida saida(a);
    saida.novo(a.nextGeneratorValue(QStringLiteral("GEN_SAIDAS")));
    saida.linha(2);
    QElapsedTimer relogio;
    relogio.start();
    bool abortou = false;
    try {
        saida.grava(a);
    } catch (const EAbort&) {
        abortou = true;
    }
    const qint64 esperou = relogio.elapsed();
    a.setDefaultLockTimeout(antes);
    trB->rollback();

    EXPECT_TRUE(abortou);
    EXPECT_EQ(dialogs->texts(), QStringList{MensagemBloqueio});
    // With 2 seconds set, the accepted range is from 1750 ms up to, but not including, 3000 ms.
    // The lower limit allows some slack in the timing; the upper one excludes a second attempt
    // that waits its full time again, which would take about 4000 ms.
    EXPECT_GE(esperou, qint64(Espera) * 1000 - 250) << "gave up before the lock timeout";
    EXPECT_LT(esperou, qint64(Espera) * 1500) << "waited " << esperou << " ms with a lock timeout of " << Espera << " s";
    // Nothing of the refused save stays.
    EXPECT_EQ(saldo(), 10);
    // The header is applied before the balance step where the wait happens, so a count of zero
    // shows that it was undone with the rest.
    EXPECT_EQ(a.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS")).toInt(), 0);
}

TEST_F(EstoqueConcorrenciaTest, TheBalanceProcedureWaitsForAnotherWorkstationsMoveAndActsOnWhatItLeft)
{
    // Workstation A moves the lot and has not committed; B's move through the
    // balance procedure waits for A and then works on the balance A left: a
    // refusal that names it, or the move, never a conflict for B.
    struct Caso {
        // One round of the test. The movements are signed, negative for units going out; bGrava
        // tells whether B's move is accepted, and saldoFinal is the balance after both
        // transactions have ended.
        const char* nome;
        int inicial, movA, movB;
        bool bGrava;
        int saldoFinal;
    };
    // Traced: 1 - 1 = 0 leaves nothing for B; 1 + 2 - 3 = 0 works only if B sees A's entry; 5 - 1
    // - 4 = 0 takes exactly what A left.
    const Caso casos[] = {
        {"A takes the last unit, B is refused", 1, -1, -1, false, 0},
        {"A brings units in, B takes them", 1, 2, -3, true, 0},
        {"A takes one, B takes what is left", 5, -1, -4, true, 0},
    };
    auto estacaoB = dmConexao->NovaConexaoPrincipal();
    auto& a = dmConexao->SQLConexao;
    const QString move = QStringLiteral("EXECUTE PROCEDURE PR_ESTOQUE_MOVE_LOTE(1, 5, 1, 'L1', ?, ?, 1)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round starts from a single row with its own opening balance, whatever the round
        // before left.
        a.execute(QStringLiteral("DELETE FROM ESTMED"));
        a.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 1, ?, 1)"),
                  {Validade, c.inicial});
        auto trA = a.startTransaction();
        trA->execute(move, {Validade, c.movA});
        auto trB = estacaoB->startTransaction();
        QString erroB;
        const bool esperou = bEsperaPorA(*estacaoB, *trA, [&] {
            try {
                trB->execute(move, {Validade, c.movB});
            } catch (const DbError& e) {
                // Caught within the movement so that the text can be compared below and B's
                // transaction ended according to the case.
                erroB = e.message();
            }
        }, QStringLiteral("PR_ESTOQUE_MOVE_LOTE"));
        EXPECT_TRUE(esperou) << "B did not wait for A";
        if (c.bGrava) {
            EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
            trB->commit();
        } else {
            EXPECT_TRUE(erroB.contains(QStringLiteral("EXCEPT_SALDO_INSUFICIENTE"))) << erroB.toStdString();
            // The balance quoted is 0, the one A left, and not the 1 that was there when the round
            // began. The quantity appears without its sign.
            EXPECT_TRUE(erroB.contains(QStringLiteral("não possui saldo suficiente no almoxarifado 1 (saldo 0, quantidade 1).")))
                << erroB.toStdString();
            trB->rollback();
        }
        EXPECT_EQ(saldo(), c.saldoFinal);
    }
}

TEST_F(EstoqueConcorrenciaTest, ASaveWhoseBalanceRowWentFromUnderItIsWrittenAgain)
{
    // What the engine says when another workstation's change took the row
    // from under a statement, or the balance procedure could not hold it:
    // the first attempt is undone and the save written again, without a word.
    constexpr long RegistroPerdido = 335544348L;   // isc_no_cur_rec
    // The errors are built by hand and thrown from the callback, so the repeat is tested without
    // depending on the timing of two connections. One carries the engine's code for a lost row,
    // the other the name of a database exception.
    DbError perdido(QStringLiteral("no current record for fetch operation"), -508, {RegistroPerdido});
    DbError ocupado(QStringLiteral("exception\n-EXCEPT_SALDO_OCUPADO"), -836, {335544517L});
    ocupado.exceptionName = QStringLiteral("EXCEPT_SALDO_OCUPADO");
    auto& a = dmConexao->SQLConexao;
    for (const DbError* erro : {&perdido, &ocupado}) {
        SCOPED_TRACE(erro->message().toStdString());
        // Clears the row the previous round saved, since both rounds insert the same codes and the
        // final list must show this round alone.
        a.execute(QStringLiteral("DELETE FROM SAIDAS"));
        int tentativas = 0;
        const bool gravou = TFuncaoLocal::GravaMovimento(
            a,
            [&](DbTransaction& tr, TPendingApply&) {
                ++tentativas;
                // The attempt number serves as the code. Attempt 1 inserts row 1 and then fails,
                // attempt 2 inserts row 2, so a final list of just "2" proves that the first
                // insert was undone and the second kept.
                tr.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (?, ?, 1, 'Medicamento')"),
                           {tentativas, QDate(2026, 3, 2)});
                if (tentativas == 1) throw *erro;
            },
            MensagemBloqueio);
        EXPECT_TRUE(gravou);
        EXPECT_EQ(tentativas, 2);
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(a.selectValue(QStringLiteral("SELECT LIST(COD) FROM SAIDAS")).toString(), QStringLiteral("2"));
    }
}
