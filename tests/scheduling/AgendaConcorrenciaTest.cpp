// Two workstations through a Firebird server on loopback save requests that
// book the same slot at once: one request is stored whole, the other rolls
// back whole and is told; never two bookings of one slot. The same for two
// bookings taken from one waiting-list entry.
#include "EstacaoServidor.h"

#include "UGravacaoAgenda.h"

#include <atomic>
#include <thread>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Holds two connections, a and b, to the same database on the server; each plays one workstation.
// A test builds two requests, juntos() saves them at the same moment, and the table is then read
// through a.
class AgendaConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion in the base leaves only the base's SetUp, so this one has to stop by
        // itself before it uses servidor.
        if (HasFatalFailure()) return;
        a.open(servidor->params(principal));
        b.open(servidor->params(principal));
    }
    // The connections are closed before the base takes its own part down.
    void TearDown() override
    {
        b.close();
        a.close();
        EstacaoServidorTest::TearDown();
    }
    // Builds a booking on schedule 1. The hour is 08:00 whatever ordem is, because the tests tell
    // slots apart by day, ordem and schedule. espera 0, the default, means that no waiting-list
    // entry is behind the booking.
    static TReservaAgenda vaga(const QDate& dia, int ordem, qint64 pac, qint64 espera = 0)
    {
        TReservaAgenda r;
        r.Data = dia;
        r.Ordem = ordem;
        r.Horario = 1;
        r.Paciente = pac;
        r.Hora = QTime(8, 0);
        r.ListaEspera = espera;
        return r;
    }
    // Both saves start together, each on its own workstation.
    std::pair<TGravacaoAgenda::Resultado, TGravacaoAgenda::Resultado> juntos(TGravacaoAgenda& ga, TGravacaoAgenda& gb)
    {
        // A starting gate: each thread adds itself and spins until the count is 2, so neither save
        // begins while the other thread is still being created.
        std::atomic<int> prontos{0};
        TGravacaoAgenda::Resultado ra{}, rb{};
        std::string erroA, erroB;
        auto corre = [&](TGravacaoAgenda& g, DbConnection& c, TGravacaoAgenda::Resultado& r, std::string& erro) {
            ++prontos;
            while (prontos.load() < 2) std::this_thread::yield();
            // An exception that left a thread's function would end the whole process. The message
            // is kept as text instead and checked after the join, in the main thread.
            try {
                r = g.Grava(c);
            } catch (const DbError& e) {
                erro = e.message().toStdString();
            }
        };
        // std::thread copies its arguments, so std::ref is needed for the results to arrive here.
        // Each thread writes to its own result and error text, and they are read after both joins,
        // so no lock is needed.
        std::thread ta(corre, std::ref(ga), std::ref(a), std::ref(ra), std::ref(erroA));
        std::thread tb(corre, std::ref(gb), std::ref(b), std::ref(rb), std::ref(erroB));
        ta.join();
        tb.join();
        EXPECT_EQ(erroA, "");
        EXPECT_EQ(erroB, "");
        return {ra, rb};
    }
    DbConnection a, b;
};

} // namespace

// Plays 3 pairings of request types 8 times, 24 rounds in all, and checks after each who won, what
// was stored and what the loser still holds. Which side wins is left open.
TEST_F(AgendaConcorrenciaTest, TheSameSlotFromTwoWorkstationsIsBookedOnceAndTheOtherRequestRollsBackWhole)
{
    using R = TGravacaoAgenda::Resultado;
    const TTipoSolicitacao P = TTipoSolicitacao::PorPaciente, D = TTipoSolicitacao::PorData;
    const std::pair<TTipoSolicitacao, TTipoSolicitacao> tipos[] = {{P, P}, {D, D}, {P, D}};
    const QDate inicio(2026, 11, 23);
    int rodada = 0;
    for (const auto& [ta, tb] : tipos) {
        // rodada runs on across the pairings, so each round has a day of its own, from 23 November
        // to 16 December 2026, and earlier winners do not get in the way.
        for (int i = 0; i < 8; ++i, ++rodada) {
            SCOPED_TRACE(rodada);
            const QDate dia = inicio.addDays(rodada);
            // Each request holds the shared slot 1 and a slot of its own.
            TGravacaoAgenda ga, gb;
            ga.Tipo = ta;
            gb.Tipo = tb;
            ga.DataSolicitacao = gb.DataSolicitacao = QDate(2026, 11, 20);
            // The own slot is listed before the shared one. If the rows are written in that order,
            // a refusal over slot 1 comes with one row already written, and the later count of 0
            // shows that it was undone.
            ga.Novas = {vaga(dia, 2, 100), vaga(dia, 1, 100)};
            gb.Novas = {vaga(dia, 3, 200), vaga(dia, 1, 200)};
            const auto [ra, rb] = juntos(ga, gb);
            // The two comparisons differ when exactly one side was stored. It is fatal, because
            // the lines below take the winner's patient and slots from it.
            ASSERT_TRUE((ra == R::Gravado) != (rb == R::Gravado)) << int(ra) << " " << int(rb);
            EXPECT_EQ(ra == R::Gravado ? rb : ra, R::Conflito);
            const qint64 vencedor = ra == R::Gravado ? 100 : 200;
            const int propria = ra == R::Gravado ? 2 : 3;
            const int perdida = ra == R::Gravado ? 3 : 2;
            // The window function puts the number of matching rows beside the patient, so one
            // query tells who has the slot and that nobody shares it.
            const QVariantList slot =
                a.select(S("select PAC, count(*) over () from AGENDA_CONSULTA where DATA = ? and ORDEM = 1 and COMP = 1"),
                         {dia})
                    .value(0);
            // value(0) gives an empty list when no row matched; this stops before slot[0] is read
            // from it.
            ASSERT_EQ(slot.size(), 2);
            EXPECT_EQ(slot[0].toLongLong(), vencedor);
            EXPECT_EQ(slot[1].toInt(), 1);
            EXPECT_EQ(a.selectValue(S("select count(*) from AGENDA_CONSULTA where DATA = ? and ORDEM = ?"), {dia, propria})
                          .toInt(),
                      1);
            EXPECT_EQ(a.selectValue(S("select count(*) from AGENDA_CONSULTA where DATA = ? and ORDEM = ?"), {dia, perdida})
                          .toInt(),
                      0);
            // The refused request keeps its pending bookings for the correction.
            const TGravacaoAgenda& perdedor = ra == R::Gravado ? gb : ga;
            EXPECT_TRUE(perdedor.Nova);
            EXPECT_EQ(perdedor.Novas.size(), 2);
        }
    }
    // Looks over all the days at once: grouping by day, slot and schedule must leave no group with
    // two bookings.
    EXPECT_EQ(a.selectValue(S("select count(*) from (select DATA, ORDEM, COMP from AGENDA_CONSULTA "
                              "group by DATA, ORDEM, COMP having count(*) > 1)"))
                  .toInt(),
              0);
    // Each round adds the winner's two rows and nothing from the loser: 2 * 24 = 48.
    EXPECT_EQ(a.selectValue(S("select count(*) from AGENDA_CONSULTA")).toInt(), 2 * rodada);
}

// The two requests take different slots, 1 and 2, so the slots cannot clash. What they share is
// the waiting-list entry, and it alone must decide that one of them is refused.
TEST_F(AgendaConcorrenciaTest, OneWaitingListEntryBookedFromTwoWorkstationsGivesOneBooking)
{
    using R = TGravacaoAgenda::Resultado;
    const QDate dia(2026, 11, 23);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Codes run from 1, as 0 is what vaga() uses for a booking without an entry.
        a.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, AGENDADO) values (?, 100, 1, 10, 'NÃO')"),
                  {i + 1});
        TGravacaoAgenda ga, gb;
        ga.Tipo = TTipoSolicitacao::PorPaciente;
        gb.Tipo = TTipoSolicitacao::PorData;
        ga.DataSolicitacao = gb.DataSolicitacao = QDate(2026, 11, 20);
        ga.Novas = {vaga(dia.addDays(i), 1, 100, i + 1)};
        gb.Novas = {vaga(dia.addDays(i), 2, 100, i + 1)};
        const auto [ra, rb] = juntos(ga, gb);
        ASSERT_TRUE((ra == R::Gravado) != (rb == R::Gravado)) << int(ra) << " " << int(rb);
        // The loser gets a result of its own, not Conflito, so the two reasons for a refusal can
        // be told apart.
        EXPECT_EQ(ra == R::Gravado ? rb : ra, R::EsperaAgendada);
        EXPECT_EQ(a.selectValue(S("select count(*) from AGENDA_CONSULTA where LISTA_ESPERA_COD = ?"), {i + 1}).toInt(), 1);
        EXPECT_EQ(a.selectValue(S("select count(*) from AGENDA_CONSULTA where DATA = ?"), {dia.addDays(i)}).toInt(), 1);
        EXPECT_EQ(a.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = ?"), {i + 1}).toString(), S("SIM"));
    }
}
