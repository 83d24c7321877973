// Dispensings of one lot from several workstations through a Firebird server
// on loopback: the lot never goes below zero, a document is saved with its
// stock movement or not at all.
#include "EstacaoServidor.h"
#include "DistribuicaoFixture.h"

#include "Abort.h"
#include "UEstoqueErros.h"


#include <atomic>
#include <mutex>
#include <thread>

using namespace Farmacia;

namespace {

// Six months ahead of the day of the run, so the lot is never expired. The worker threads only
// read it.
const QDate Validade = QDate::currentDate().addMonths(6);

// Adds the session and the dispensing data to a database on the test server. The first test uses
// two windows in one thread, the second uses threads without windows, each with a connection of
// its own.
class DistribConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base set-up only returns from there, so it is checked before the
        // connection is used.
        if (HasFatalFailure()) return;
        sessao();
        cria(dmConexao->SQLConexao);
    }
    // The parameters of the one test database; each thread opens its own connection with them.
    DbConnectParams params() const { return servidor->params(principal); }
};

// A workstation's dispensing window, on a connection of its own.
struct Estacao {
    // Declared before the window so that it is destroyed after it: the window holds only a plain
    // pointer to this connection.
    std::shared_ptr<DbConnection> conexao;
    std::unique_ptr<TfrmDistribMedic> janela;
    Estacao()
    {
        conexao = dmConexao->NovaConexaoPrincipal();
        janela = std::make_unique<TfrmDistribMedic>();
        // Set before the window is shown, so it works on its own connection from the start and not
        // on the session's.
        janela->ConexaoDistrib = conexao.get();
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
    }
};

} // namespace

TEST_F(DistribConcorrenciaTest, TwoWorkstationsDispenseTheLastUnitOfALotAndOnlyOneIsSaved)
{
    auto& c = dmConexao->SQLConexao;
    // One unit in the lot, and two windows that will each ask for it.
    lote(c, 5, QStringLiteral("L1"), Validade, 1);
    Estacao a, b;
    // Both documents are filled before either is saved, so each window accepts its line while the
    // unit is still in stock. The conflict can then be seen only at the save.
    for (Estacao* e : {&a, &b}) {
        QApplication::setActiveWindow(e->janela.get());
        preenche(e->janela.get(), QStringLiteral("10"));
        item(e->janela.get(), QStringLiteral("5"), QStringLiteral("1"));
        ASSERT_EQ(e->janela->cdsItens->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    }
    // Clears what the typing may have shown, so that the counts below concern the two saves alone.
    dialogs->clear();
    a.janela->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    b.janela->btnGravarClick();
    // An ASSERT, because the next lines read element 0 and must not run on an empty list.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Saldo insuficiente"));
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("O medicamento 5 - DIPIRONA, lote L1")));
    // B's document is still on screen, unsaved.
    EXPECT_EQ(b.janela->cdsItens->RecordCount(), 1);
    // Still marked as inserted, so the refused save did not take the header for a stored record.
    EXPECT_EQ(b.janela->cdsDistrMedic->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(b.janela->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    // 1 - 1 = 0: the lot was drawn once, and the counts below find one document and one unit
    // dispensed.
    EXPECT_EQ(saldo(c, 5, QStringLiteral("L1")), 0);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB")).toInt(), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT SUM(QTD) FROM DISTRIB2")).toInt(), 1);
}

TEST_F(DistribConcorrenciaTest, ManyConcurrentOneUnitDispensingsNeverTakeMoreThanTheLot)
{
    constexpr int Lote = 200;
    // 8 stations times 30 requests make 240, so 200 must be saved and 40 refused.
    constexpr int Estacoes = 8;
    constexpr int PorEstacao = 30;   // 240 asked for a lot of 200
    auto& c = dmConexao->SQLConexao;
    lote(c, 5, QStringLiteral("L1"), Validade, Lote);
    // Saves are written again while another workstation holds the lot, for as
    // long as the lock timeout allows: long enough here that a loaded machine
    // never turns a wait into the two-users message.
    const int espera = 120;

    // Changed by all the threads without a lock, hence atomic. The list of failures is not atomic
    // and is written only under mx.
    std::atomic<int> gravadas{0}, recusadas{0};
    std::mutex mx;
    QStringList falhas;
    std::atomic<int> chegadas{0};
    // The body of one station. It captures the locals of the test by reference, which holds
    // because every thread is joined before the test ends.
    auto estacao = [&] {
        // Threads note their problems here and the main thread checks the list after the joins.
        const auto falha = [&](const QString& t) {
            std::lock_guard<std::mutex> g(mx);
            falhas << t;
        };
        DbConnection conexao;
        try {
            conexao.open(params());
            conexao.setDefaultLockTimeout(espera);
        } catch (const std::exception& e) {
            falha(QString::fromUtf8(e.what()));
        }
        // Counted even when the connection failed. Otherwise the other stations would wait here
        // for ever for one that never arrives.
        ++chegadas;
        while (chegadas.load() < Estacoes) std::this_thread::yield();
        // A station without a connection leaves only after the barrier; its failure is already in
        // the list.
        if (!conexao.isOpen()) return;
        for (int i = 0; i < PorEstacao; ++i) {
            // New datasets in each round, so the pending rows of a refused document are not sent
            // again with the next one.
            TClientDataSet cab(nullptr, QStringLiteral("cdsDistrMedic"));
            TClientDataSet itens(nullptr, QStringLiteral("cdsItens"));
            try {
                cab.SetConnection(&conexao);
                // No row is meant to match code -1: the query brings the fields and an empty set
                // to append to.
                cab.CommandText = QStringLiteral("select COD, CODPA, DATA, ALMO, TPRECEITA, EXC, USU from DISTRIB where COD = -1");
                cab.Open();
                itens.SetConnection(&conexao);
                itens.CommandText = QStringLiteral("select CODDISTR, CODMED, LOTE, VALID, QTD, DIAS, EXC, USU, ALMO "
                                                   "from DISTRIB2 where CODDISTR = -1");
                itens.Open();
                itens.SetKeyFields({QStringLiteral("CODDISTR"), QStringLiteral("CODMED"), QStringLiteral("LOTE"),
                                    QStringLiteral("VALID"), QStringLiteral("EXC")});
                // A Firebird generator gives each caller a different number, outside transaction
                // control. The codes do not clash between stations, and a refused save leaves a
                // gap, so the checks below count rows and not codes.
                const qint64 cod = conexao.nextGeneratorValue(QStringLiteral("GEN_DISTRIB"));
                cab.Append();
                cab.SetValue(QStringLiteral("COD"), cod);
                cab.SetValue(QStringLiteral("CODPA"), 10);
                cab.SetValue(QStringLiteral("DATA"), hoje());
                cab.SetValue(QStringLiteral("ALMO"), 1);
                cab.SetValue(QStringLiteral("EXC"), 0);
                // Post keeps the row in the dataset as a pending change; it is Grava that writes
                // header and items to the database.
                cab.Post();
                itens.Append();
                itens.SetValue(QStringLiteral("CODDISTR"), cod);
                itens.SetValue(QStringLiteral("CODMED"), 5);
                itens.SetValue(QStringLiteral("LOTE"), QStringLiteral("L1"));
                itens.SetValue(QStringLiteral("VALID"), Validade);
                itens.SetValue(QStringLiteral("QTD"), 1);
                itens.SetValue(QStringLiteral("EXC"), 0);
                itens.Post();
                // A false result is not an accepted outcome here: a shortage must arrive as an
                // exception, so false goes to the failures.
                if (TGravaDistribuicao::Grava(conexao, &cab, &itens, nullptr, true)) ++gravadas;
                else falha(QStringLiteral("registro recusado"));
            } catch (const EAbort&) {
                // Caught ahead of the general handler so that an abort is reported under its own
                // word and never counted as a refusal for lack of stock.
                falha(QStringLiteral("bloqueio"));
            } catch (const std::exception& e) {
                // Lack of balance is the one error expected in this test. Any other, such as a
                // lock conflict, is recorded as a failure.
                if (TEstoqueErros::Classifica(e) == TErroEstoque::SaldoInsuficiente) {
                    ++recusadas;
                    // The failed save left its document pending, whole.
                    if (cab.ChangeCount() != 1 || itens.ChangeCount() != 1) falha(QStringLiteral("documento perdido"));
                } else {
                    falha(TEstoqueErros::Texto(e));
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < Estacoes; ++i) threads.emplace_back(estacao);
    // After the joins no thread writes any more, so the list and the counters can be read without
    // the lock.
    for (auto& t : threads) t.join();

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    // Exactly 200 and not merely at most: with 240 requests, a smaller number would mean a save
    // refused while units were left.
    EXPECT_EQ(gravadas.load(), Lote);
    EXPECT_EQ(recusadas.load(), Estacoes * PorEstacao - Lote);
    // A new connection, opened after all stations have finished, sees what was really committed.
    DbConnection v;
    v.open(params());
    const int qt = saldo(v, 5, QStringLiteral("L1"));
    const int saida = v.selectValue(QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM DISTRIB2")).toInt();
    EXPECT_EQ(qt, 0);
    // What is left plus what went out must equal the 200 at the start, so no unit is lost or
    // counted twice.
    EXPECT_EQ(qt + saida, Lote);
    // A header without items, and in the next query items without a header, would each be a
    // document saved by halves. Both counts must be 0.
    EXPECT_EQ(v.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB d WHERE NOT EXISTS "
                                           "(SELECT 1 FROM DISTRIB2 i WHERE i.CODDISTR = d.COD)")).toInt(), 0);
    EXPECT_EQ(v.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2 i WHERE NOT EXISTS "
                                           "(SELECT 1 FROM DISTRIB d WHERE d.COD = i.CODDISTR)")).toInt(), 0);
    // Each document takes one unit, so 200 units mean 200 headers, and the 40 refused ones left
    // none behind.
    EXPECT_EQ(v.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB")).toInt(), Lote);
}
