// Two workstations on a Firebird server on loopback at the same moment:
// distributing quotas (the distributed count takes both), receiving one
// appointment (one FAA), paying one doctor (each appointment paid once) and
// cancelling one appointment (one cancellation, one quota back).
#include "EstacaoServidor.h"

#include "UCMICancelam.h"
#include "UCMIHistCotas.h"
#include "UCMIRecepcao.h"
#include "UCMIValorPago.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <latch>
#include <thread>

namespace {

// Reads the literal as UTF-8, so the SQL and the expected texts keep any accented letters whatever
// the platform's own encoding.
QString S(const char* t) { return QString::fromUtf8(t); }

// Runs both at once; a refusal by the database counts as "nothing written".
template <class F>
void aoMesmoTempo(DbConnection& a, DbConnection& b, F f, QString erros[2])
{
    // Starts at 2 and each thread counts it down once, so neither calls f until both are running.
    // A latch cannot be rearmed, hence a fresh one for every call.
    std::latch largada(2);
    const auto corre = [&](int i, DbConnection& c) {
        largada.arrive_and_wait();
        // The exception has to be caught inside the thread: one that leaves a std::thread function
        // ends the whole process instead of failing the test.
        try {
            f(i, c);
        } catch (const DbError& e) {
            // Thread i writes only slot i, so the two need no lock between them. A slot left empty
            // means that station was not refused by the database.
            erros[i] = e.message();
        }
    };
    // std::thread copies its arguments, and a copy would not bind to the DbConnection& parameter;
    // std::ref hands over the caller's own connection.
    std::thread ta(corre, 0, std::ref(a));
    std::thread tb(corre, 1, std::ref(b));
    // Both joins must come before the return: the threads hold references to largada, f and erros.
    // They also make the results written by f visible to the caller, which reads them without
    // further synchronisation.
    ta.join();
    tb.join();
}

} // namespace

// Adds nothing to the base fixture. The tests open several connections with the same parameters,
// and each connection plays one workstation.
class CMIServidorTest : public EstacaoServidorTest {};

TEST_F(CMIServidorTest, TwoStationsAtOnce)
{
    // a and b belong to one thread each during a race. leitura prepares the data and checks the
    // outcome, and is used only while no thread is running.
    DbConnection a, b, leitura;
    a.open(servidor->params(principal));
    b.open(servidor->params(principal));
    leitura.open(servidor->params(principal));
    // The distributed count starts at 10 and the rounds below bring it to 45, well under the total
    // of 100.
    leitura.execute(S("update config set cmitotal = 100, cmidistr = 10"));
    leitura.execute(S("insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')"));
    leitura.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')"));
    leitura.execute(S("insert into cmivalcons (espec_cod, vlrconsulta, vlrrecons) values (10, 50, 30)"));

    // Two units distribute at once: the count takes both.
    for (int rodada = 0; rodada < 5; ++rodada) {
        // Declared inside the loop, so a refusal in one round cannot show up in the next.
        QString erros[2];
        // The speciality changes with the round, 10 to 14, while the quantity depends on the
        // station: station 0 distributes 3 and station 1 distributes 4. The two calls therefore
        // meet only in the shared count in config.
        aoMesmoTempo(a, b, [&](int i, DbConnection& c) {
            TfrmCMIHistCotas::TCota cota;
            cota.Espec = 10 + rodada;
            cota.Mensal = 3 + i;
            cota.Data = QDate(2027, 1, 1);
            cota.Status = S("Ins");
            TfrmCMIHistCotas::GravaCotas(c, 3 + i, {cota}, {}, 3 + i, 1);
        }, erros);
        // Here neither station may be refused, unlike the later races where one of them has to
        // lose. The sum checked after the loop holds only if all ten calls were stored.
        ASSERT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << erros[0].toStdString() << erros[1].toStdString();
    }
    // Every round adds 3 + 4 = 7, so five rounds give 10 + 35 = 45. One lost update would show as
    // 42 when station 0's 3 is overwritten, or as 41 when station 1's 4 is.
    EXPECT_EQ(leitura.selectValue(S("select cmidistr from config")).toInt(), 10 + 5 * (3 + 4));

    // Both receive one appointment at once: one FAA.
    for (int rodada = 0; rodada < 5; ++rodada) {
        // The lambda runs at once and keeps the transaction local to the insertion. The commit
        // must come before the race, because the other two connections cannot see an uncommitted
        // row.
        const qint64 cod = [&] {
            auto tr = leitura.startTransaction();
            // Each round books its own day, 10 to 14 January, so the count by date further down
            // finds this round's FAA alone.
            const qint64 c = tr->selectValue(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit) "
                                               " values (5, 1, 10, 3, ?, '09:00', 1) returning cod"),
                                             {QDate(2027, 1, 10 + rodada)})
                                 .toLongLong();
            tr->commit();
            return c;
        }();
        // A station whose call throws never reaches the assignment, so its entry stays 0 and
        // counts as not having received the appointment.
        qint64 faas[2] = {0, 0};
        QString erros[2];
        aoMesmoTempo(a, b, [&](int i, DbConnection& c) {
            faas[i] = TfrmCMIRecepcao::Recebe(c, cod, 9, 9, i + 1, QDate(2027, 1, 20)).Faa;
        }, erros);
        // Two comparisons are added as 0 or 1: a sum of 2 means both received the appointment, a
        // sum of 0 that nobody did. The database messages are printed to tell which.
        EXPECT_EQ((faas[0] > 0) + (faas[1] > 0), 1) << "round " << rodada << erros[0].toStdString() << erros[1].toStdString();
        // Looks at the table itself, so a second FAA is caught even if its station reported none.
        // The FAA carries the appointment's date, not the 20 January handed to Recebe.
        EXPECT_EQ(leitura.selectValue(S("select count(*) from atendnovo where data = ?"), {QDate(2027, 1, 10 + rodada)}).toInt(), 1);
    }

    // Both pay the doctor's attended appointments at once: each paid once.
    QList<qint64> agendas;
    // The five appointments received above are the ones in state 2. Both stations then get the
    // same full list, so the two payments overlap completely.
    for (const auto& r : leitura.select(S("select cod from cmiagenda where sit = 2 order by cod"))) agendas << r[0].toLongLong();
    ASSERT_EQ(agendas.size(), 5);
    qint64 pagos[2] = {0, 0};
    QString erros[2];
    aoMesmoTempo(a, b, [&](int i, DbConnection& c) {
        pagos[i] = TfrmCMIValorPago::GravaPagamento(c, 5, QDate(2027, 1, 20), agendas, i + 1);
    }, erros);
    // The losing station may return 0 or throw; either way its entry stays 0.
    EXPECT_EQ((pagos[0] > 0) + (pagos[1] > 0), 1) << erros[0].toStdString() << erros[1].toStdString();
    EXPECT_EQ(leitura.selectValue(S("select count(*) from cmivalpago")).toInt(), 1);
    // Five appointments at 50 give 250. They were inserted without a tipo and are paid as
    // consultations, not at the 30 of a reconsultation.
    EXPECT_EQ(leitura.selectValue(S("select sum(vlrconsulta) from cmivalpago")).toDouble(), 250.0);
    // count(distinct) skips nulls, so 1 means that no appointment carries the code of a second
    // payment.
    EXPECT_EQ(leitura.selectValue(S("select count(distinct pagto_cod) from cmiagenda where sit = 2")).toInt(), 1);
}

TEST_F(CMIServidorTest, TwoStationsCancelOneAppointment)
{
    DbConnection a, b, leitura;
    a.open(servidor->params(principal));
    b.open(servidor->params(principal));
    leitura.open(servidor->params(principal));
    leitura.execute(S("insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')"));
    leitura.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')"));
    // The balance starts at 4 and each of the six rounds must give one quota back, which makes the
    // 10 expected at the end.
    leitura.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 4, 0)"));

    // A received appointment (with its FAA and procedure) and a booked one,
    // each cancelled by both stations at the same moment, with different reasons.
    for (int rodada = 0; rodada < 6; ++rodada) {
        // Rounds 0, 2 and 4 cancel a received appointment, rounds 1, 3 and 5 a booked one.
        const bool recebida = rodada % 2 == 0;
        const QDate dia(2027, 1, 10 + rodada);
        const qint64 cod = [&] {
            auto tr = leitura.startTransaction();
            // Stays null in the booked rounds and is then stored as a null faa_cod.
            QVariant faa;
            if (recebida) {
                // The codes 1000, 1002 and 1004 differ from round to round, so they can also serve
                // as the key of the procedure row.
                faa = 1000 + rodada;
                tr->execute(S("insert into atendnovo (cod, pac, data, unid, med) values (?, 1, ?, 3, 5)"), {faa, dia});
                tr->execute(S("insert into atprocednovo (codigo, codat, codproced, codcbo) values (?, ?, '0301010072', '225125')"),
                            {faa, faa});
            }
            const qint64 c = tr->selectValue(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, faa_cod, dtrecep) "
                                               " values (5, 1, 10, 3, ?, '09:00', ?, ?, ?) returning cod"),
                                             {dia, recebida ? 2 : 1, faa, recebida ? QVariant(dia) : QVariant()})
                                 .toLongLong();
            tr->commit();
            return c;
        }();
        // Both stations pass the state the appointment was stored with, as if both had read it
        // before either cancelled. For the loser that state is out of date.
        const int lida = recebida ? 2 : 1;
        const int antes = leitura.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 10")).toInt();
        bool feitos[2] = {false, false};
        QString erros[2];
        aoMesmoTempo(a, b, [&](int i, DbConnection& c) {
            // Station 0 cancels with reason 5 as user 1, station 1 with reason 6 as user 2. The
            // pairs share no value, so a row put together from both calls can be told apart.
            feitos[i] = TfrmCMICancelam::Cancela(c, cod, lida, 5 + i, i + 1);
        }, erros);
        EXPECT_EQ(feitos[0] + feitos[1], 1) << "round " << rodada << erros[0].toStdString() << erros[1].toStdString();
        const auto ag = leitura.select(S("select sit, usuario_cod, faa_cod, dtrecep from cmiagenda where cod = ?"), {cod});
        ASSERT_EQ(ag.size(), 1);
        // The winner's reason and user, never a mix of both.
        const int vencedor = feitos[0] ? 0 : 1;
        EXPECT_EQ(ag[0][0].toInt(), 5 + vencedor);
        EXPECT_EQ(ag[0][1].toInt(), vencedor + 1);
        // A cancelled appointment keeps neither its FAA nor its reception date; in the booked
        // rounds both were null from the start.
        EXPECT_TRUE(ag[0][2].isNull());
        EXPECT_TRUE(ag[0][3].isNull());
        // One quota back, once.
        EXPECT_EQ(leitura.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 10")).toInt(), antes + 1);
        EXPECT_EQ(leitura.selectValue(S("select count(*) from atendnovo where data = ?"), {dia}).toInt(), 0);
    }
    // Checked once after the loop: the procedures of the three received rounds must have gone
    // together with their FAAs.
    EXPECT_EQ(leitura.selectValue(S("select count(*) from atprocednovo")).toInt(), 0);
    EXPECT_EQ(leitura.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 10")).toInt(), 10);
}

// The other station holds the appointment's quota while this one cancels it
// in the window: the cancellation fails, is told, and nothing is written;
// once the other lets go, "Fechar" closes the window and still cancels nothing.
TEST_F(CMIServidorTest, ACancellationThatFailedOnALockWritesNothingAfterwards)
{
    // Plays the other station. The window under test works on dmConexao's connection, so the two
    // have separate transactions.
    DbConnection outra;
    outra.open(servidor->params(principal));
    for (const char* sql : {"update config set cmicodups = 9, cmidtrenov = '2027-01-31'",
                            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
                            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
                            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
                            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
                            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 2, 1)",
                            "insert into atendnovo (cod, pac, data) values (987, 1, '2027-01-10')",
                            "insert into atprocednovo (codigo, codat) values (1, 987)"})
        outra.execute(S(sql));
    const qint64 cod = [&] {
        auto tr = outra.startTransaction();
        const qint64 c = tr->selectValue(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, faa_cod, dtrecep) "
                                           " values (5, 1, 10, 3, '2027-01-10', '09:00', 2, 987, '2027-01-10') returning cod"))
                             .toLongLong();
        tr->commit();
        return c;
    }();
    // Reads the appointment, the quota row and the counts of the FAA and its procedures as one
    // row. Comparing it whole with an earlier reading reveals a partial write in any of them.
    const auto estado = [&] {
        return outra.select(S("select a.sit, a.faa_cod, a.dtrecep, a.usuario_cod, s.quant, s.qtdprox, "
                              " (select count(*) from atendnovo where cod = 987), (select count(*) from atprocednovo where codat = 987) "
                              " from cmiagenda a cross join cmisaldocota s where a.cod = ?"),
                            {cod});
    };
    const auto antes = estado();
    // The cross join gives one row per quota row, and only one was inserted.
    ASSERT_EQ(antes.size(), 1);
    dmGeral->DataSessao = QDate(2027, 1, 20);
    dmGeral->CodigoUsuario = S("7");
    // Everything runs on one thread, and the lock is released only after the click on btnGravar
    // returns. A cancellation that waited for the lock would hang the test, hence the zero
    // timeout.
    dmConexao->SQLConexao.setDefaultLockTimeout(0);

    auto* f = new TfrmCMICancelam;
    // Frees the window at the end, also when an ASSERT leaves early. The object has to outlive its
    // closing, since isVisible is asked after "Fechar".
    std::unique_ptr<TfrmCMICancelam> dono(f);
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::processEvents();
    f->dbedtCod->setText(QString::number(cod));
    f->dbedtCodExit();
    // The patient's name shows that leaving the code field loaded the appointment; without it the
    // later refusal would prove nothing.
    ASSERT_EQ(f->edtNomePac->text(), S("ANA"));
    f->rbSecretaria->setChecked(true);

    auto tr = outra.startTransaction();
    // Sets quant to its own value: no data changes, but Firebird holds the row for this
    // transaction until it ends, so the window's own update of the quota conflicts.
    tr->execute(S("update cmisaldocota set quant = quant where unid_cod = 3"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Houve um erro ao gravar o registro. Contate o suporte.")});
    // Frees the quota row and leaves its value as it was, so a difference from antes could only
    // come from the window.
    tr->rollback();
    EXPECT_EQ(estado(), antes);

    dialogs->clear();
    // With the lock gone, a change still pending in the window could now be stored. Closing must
    // neither ask about it nor write it.
    f->btnFechar->click();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado(), antes);
}
