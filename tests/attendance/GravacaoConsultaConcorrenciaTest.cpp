// Two workstations saving consultations through a Firebird server on loopback.
#include "EstacaoServidor.h"

#include "TelaConsultaFixture.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace consulta_teste;

// Plays two workstations in one process: screen a saves through the application's connection and
// screen b through segunda, so the server settles their conflicts as it would between two
// machines. A third connection, banco, prepares the rows and checks what was stored. Each test
// fills both screens, saves them in a chosen order and then looks at the tables.
class GravacaoConsultaConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on without a working server.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        banco.open(servidor->params(principal));
        banco.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        faa(banco, 100);
        faa(banco, 101);
        // Puts the generator at a known point below codes 10 and 11, which the tests expect.
        banco.execute(QStringLiteral("ALTER SEQUENCE GEN_CONSULTANOVO RESTART WITH 9"));
        segunda.open(servidor->params(principal));
        a.abre(dmConexao->SQLConexao, -1);
        b.abre(segunda, -1);
    }
    void TearDown() override
    {
        // The screens work on these connections, so they are replaced by empty ones before the
        // connections close. The base fixture is torn down last.
        a = Tela();
        b = Tela();
        segunda.close();
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    // Reads through banco, so rows written by either workstation count only once committed.
    int conta(const QString& sql) { return banco.selectValue(sql).toInt(); }
    // The patient's allergy and disease lists of one workstation, read from
    // its connection, with allergy 7 and disease 3 added on its screen.
    static void listas(DbConnection& c, std::unique_ptr<TClientDataSet>& ale, std::unique_ptr<TClientDataSet>& doe)
    {
        ale = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsAlergia"));
        ale->SetConnection(&c);
        ale->CommandText = QStringLiteral("select x.pac, x.med, x.exc, m.nomeabr from pacxale x left join medic m on m.cod = x.med "
                                          "where x.pac = 1");
        // The select joins medic for the name, so the table that receives the changes is named
        // explicitly.
        ale->UpdateTableName = QStringLiteral("PACXALE");
        doe = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsDoenca"));
        doe->SetConnection(&c);
        doe->CommandText = QStringLiteral("select x.doenca, x.pac, x.exc from pacxdoe x where x.pac = 1");
        doe->UpdateTableName = QStringLiteral("PACXDOE");
        TGravacaoConsulta::PreparaListasPaciente(ale.get(), doe.get());
        ale->Open();
        doe->Open();
        // Posting only leaves the row as a pending change in the list. The insert reaches the
        // server when Grava runs, so two workstations can both hold the same new row.
        ale->Append();
        ale->SetValue(QStringLiteral("PAC"), 1);
        ale->SetValue(QStringLiteral("MED"), 7);
        ale->SetValue(QStringLiteral("EXC"), 0);
        ale->Post();
        doe->Append();
        doe->SetValue(QStringLiteral("PAC"), 1);
        doe->SetValue(QStringLiteral("DOENCA"), 3);
        doe->SetValue(QStringLiteral("EXC"), 0);
        doe->Post();
    }
    DbConnection banco, segunda;   // the test's own look, and the second workstation
    Tela a, b;
    // Attempt counters handed to gravacao by pointer. They start at 1, and a save that has to move
    // to the next code leaves 2.
    int tentativaA = 1, tentativaB = 1;
};

} // namespace

TEST_F(GravacaoConsultaConcorrenciaTest, SecondConsultationForTheSameFAAIsRefused)
{
    // Both started a consultation for FAA 100, under the same provisional code.
    a.nova(10, 100, 500);
    b.nova(10, 100, 600);
    // Fatal, since the refusal below depends on this consultation being stored.
    ASSERT_TRUE(a.gravacao(&tentativaA).Grava(dmConexao->SQLConexao));
    // The second proposes code 10 (taken): it retries under 11 and then meets
    // the FAA's consultation.
    TGravacaoConsulta g = b.gravacao(&tentativaB);
    EXPECT_FALSE(g.Grava(segunda));
    EXPECT_TRUE(dialogs->wasShown(TGravacaoConsulta::MensagemRecusaFAA));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 1);
    // The refused save leaves nothing behind: prescription 600 is absent, and the other tables
    // hold only the first workstation's row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE COD = 600")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO")), 1);
    // What the second typed is still on its screen.
    EXPECT_EQ(b.consulta->State(), TDataSetState::dsInsert);
    EXPECT_EQ(b.receita->ChangeCount(), 1);
}

TEST_F(GravacaoConsultaConcorrenciaTest, SameProvisionalCodeForDifferentFAAsStoresTheSecondUnderTheNextCode)
{
    a.nova(10, 100, 500);
    b.nova(10, 101, 600);
    ASSERT_TRUE(a.gravacao(&tentativaA).Grava(dmConexao->SQLConexao));
    TGravacaoConsulta g = b.gravacao(&tentativaB);
    qint64 mostrado = 0;
    // Receives the replacement code during the save, so the test can compare it with the message
    // and CodigoFinal.
    g.CodigoAlterado = [&](qint64 cod) { mostrado = cod; };
    ASSERT_TRUE(g.Grava(segunda)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Atencao. Esta Consulta será gravada com o código 11")));
    EXPECT_EQ(g.CodigoFinal, 11);
    EXPECT_EQ(mostrado, 11);
    EXPECT_EQ(tentativaB, 2);
    // The dependent rows must follow the consultation from 10 to 11; one still pointing at 10
    // would attach to the first workstation's consultation.
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT CODREP FROM CONSULTANOVO WHERE COD = 11")).toLongLong(), 101);
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT CONSULTA_COD FROM RECEITAMED WHERE COD = 600")).toLongLong(), 11);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME WHERE COD_CONSULTA = 11")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO WHERE RECEITAMED_COD = 600")), 1);
    // The first's rows are untouched; the generator stands past both codes.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME WHERE COD_CONSULTA = 10")), 1);
    // A step of 0 reads the generator without advancing it.
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT GEN_ID(GEN_CONSULTANOVO, 0) FROM RDB$DATABASE")).toLongLong(), 11);
}

TEST_F(GravacaoConsultaConcorrenciaTest, TheSameAllergyAddedByTwoWorkstationsIsStoredOnce)
{
    banco.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, VACINA) VALUES (7, 'DIPIRONA', 'DIPIRONA', 0)"));
    banco.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (3, 'DIABETES')"));
    // Each workstation's lists of the patient, read before either saved.
    std::unique_ptr<TClientDataSet> aleA, doeA, aleB, doeB;
    // Both lists are read while the tables have no such rows, so each workstation believes its
    // allergy and disease are new.
    listas(dmConexao->SQLConexao, aleA, doeA);
    listas(segunda, aleB, doeB);
    a.nova(10, 100, 500);
    // Code and FAA both differ from the first screen's, so only the patient's lists can collide.
    b.nova(11, 101, 600);
    TGravacaoConsulta ga = a.gravacao(&tentativaA);
    ga.Alergias = aleA.get();
    ga.Doencas = doeA.get();
    ASSERT_TRUE(ga.Grava(dmConexao->SQLConexao));
    TGravacaoConsulta gb = b.gravacao(&tentativaB);
    gb.Alergias = aleB.get();
    gb.Doencas = doeB.get();
    ASSERT_TRUE(gb.Grava(segunda)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXALE WHERE PAC = 1 AND MED = 7")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXDOE WHERE PAC = 1 AND DOENCA = 3")), 1);
    // The row was already there from the first save, yet the pending change is cleared, so a later
    // save won't send it again.
    EXPECT_EQ(aleB->ChangeCount(), 0);
}

// The other workstation's save is still open (its allergy row written, not
// committed) when this one saves the same allergy: this save waits for it
// and, whether the other commits or rolls back, stores its consultation,
// the patient holding the row once.
TEST_F(GravacaoConsultaConcorrenciaTest, SameAllergyWhileTheOtherSaveIsStillOpen)
{
    banco.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, VACINA) VALUES (7, 'DIPIRONA', 'DIPIRONA', 0)"));
    banco.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (3, 'DIABETES')"));
    // A connection of its own, since banco holds the open transaction and segunda is busy in the
    // other thread while the wait is watched.
    DbConnection monitor;
    monitor.open(servidor->params(principal));
    // Each round has its own consultation and FAA, because the first round's consultation stays
    // stored; only the allergy and disease rows are deleted between rounds.
    const struct {
        bool confirma;
        qint64 consulta, faa;
    } casos[] = {{true, 20, 120}, {false, 21, 121}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.confirma ? "the other commits" : "the other rolls back");
        banco.execute(QStringLiteral("DELETE FROM PACXALE"));
        banco.execute(QStringLiteral("DELETE FROM PACXDOE"));
        faa(banco, c.faa);
        std::unique_ptr<TClientDataSet> ale, doe;
        listas(segunda, ale, doe);
        b.abre(segunda, -1);
        b.nova(c.consulta, c.faa, 700 + c.consulta);
        tentativaB = 1;
        TGravacaoConsulta gb = b.gravacao(&tentativaB);
        gb.Alergias = ale.get();
        gb.Doencas = doe.get();

        // Stands in for the other workstation: its row is written but stays uncommitted until the
        // save below is seen waiting.
        auto outra = banco.startTransaction();
        outra->execute(QStringLiteral("INSERT INTO PACXALE (PAC, MED, EXC) VALUES (1, 7, 0)"));
        // Atomic because this thread polls it while the other one sets it. The plain gravou is
        // read only after join, which makes its value visible here.
        std::atomic<bool> terminou{false};
        bool gravou = false;
        // Grava blocks until the other transaction ends, so on this thread it would never return:
        // the commit or rollback comes further down.
        std::thread estacao([&] {
            gravou = gb.Grava(segunda);
            terminou = true;
        });
        // Until this save's insert of the allergy waits on the other's row.
        bool esperando = false;
        while (!terminou && !esperando) {
            // State 1 is a running statement. The monitor's own query contains the text it
            // searches for, so its attachment is excluded; otherwise it would find itself and
            // report a wait at once.
            esperando = monitor.selectValue(QStringLiteral("select count(*) from mon$statements where mon$state = 1 "
                                                           "and mon$attachment_id <> current_connection "
                                                           "and mon$sql_text containing 'into pacxale'"))
                            .toInt()
                        > 0;
            if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // These don't stop the test on failure: the transaction must still end and the thread be
        // joined, as destroying a joinable std::thread terminates the program.
        EXPECT_TRUE(esperando);
        EXPECT_FALSE(terminou);
        if (c.confirma) outra->commit();
        else outra->rollback();
        estacao.join();
        EXPECT_TRUE(gravou) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT CODREP FROM CONSULTANOVO WHERE COD = ?"), {c.consulta}).toLongLong(),
                  c.faa);
        // After a commit the single row is the other's; after a rollback it is the one this save
        // inserted. The disease was never contested, so it comes from this save in both rounds.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXALE WHERE PAC = 1 AND MED = 7")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXDOE WHERE PAC = 1 AND DOENCA = 3")), 1);
    }
}
