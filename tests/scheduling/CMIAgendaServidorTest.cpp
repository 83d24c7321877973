// Two workstations on a Firebird server on loopback book the last
// consultation of a balance at the same moment, round after round: one is
// stored, the other refused; the balance never goes below zero nor the next
// period above its quota, and each code, receipt and audit copy names its
// own booking.
#include "EstacaoServidor.h"

#include "ReportDocument.h"
#include "UCMIComprovante.h"
#include "UCMIGravaAgenda.h"

#include <latch>
#include <thread>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

class CMIAgendaServidorTest : public EstacaoServidorTest {};

TEST_F(CMIAgendaServidorTest, TwoWorkstationsNeverSpendMoreThanTheQuota)
{
    DbConnection a, b, leitura;
    a.open(servidor->params(principal));
    b.open(servidor->params(principal));
    leitura.open(servidor->params(principal));
    leitura.execute(S("insert into ups (cod, nfan) values (9, 'CMI CENTRAL')"));
    leitura.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 3, 0, '2026-01-01')"));
    // Both make the balance row at once: one row, used by both.
    qint64 saldoA = 0, saldoB = 0;
    {
        std::latch largada(2);
        std::thread ta([&] { largada.arrive_and_wait(); saldoA = TCMIGravaAgenda::GaranteSaldo(a, 3, 10, 3, 1); });
        std::thread tb([&] { largada.arrive_and_wait(); saldoB = TCMIGravaAgenda::GaranteSaldo(b, 3, 10, 3, 2); });
        ta.join();
        tb.join();
    }
    EXPECT_EQ(saldoA, saldoB);
    EXPECT_EQ(leitura.selectValue(S("select count(*) from cmisaldocota")).toInt(), 1);

    for (int rodada = 0; rodada < 12; ++rodada) {
        const bool proxima = rodada % 2 == 1;
        // One consultation left in the period, or one below the quota in the next.
        leitura.execute(S("update cmisaldocota set quant = ?, qtdprox = ?"), {proxima ? 0 : 1, proxima ? 2 : 0});
        qint64 codigos[2] = {0, 0};
        QString erros[2];
        std::latch largada(2);
        const auto reserva = [&](int i, DbConnection& c) {
            TCMINovoAgendamento ag;
            ag.medico = 5 + i;
            ag.paciente = 100 * (rodada + 1) + i;
            ag.especialidade = 10;
            ag.unidade = 3;
            ag.data = proxima ? QDate(2026, 12, 2) : QDate(2026, 11, 25);
            ag.hora = QTime(8, 0);
            ag.usuario = i + 1;
            ag.proximaCompetencia = proxima;
            ag.renovacao = QDate(2026, 11, 30);
            ag.totalEspecialidade = 3;
            largada.arrive_and_wait();
            try {
                codigos[i] = TCMIGravaAgenda::Grava(c, ag);
                // Each workstation keeps the copy of the receipt it prints at once.
                if (codigos[i]) TfrmCMIComprovante::GravaAuditoria(c, codigos[i], ag.usuario);
            } catch (const DbError& e) {
                erros[i] = e.message();
            }
        };
        std::thread ta(reserva, 0, std::ref(a));
        std::thread tb(reserva, 1, std::ref(b));
        ta.join();
        tb.join();
        ASSERT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << erros[0].toStdString() << erros[1].toStdString();
        EXPECT_EQ((codigos[0] > 0) + (codigos[1] > 0), 1) << "round " << rodada;
        const auto s = leitura.select(S("select quant, qtdprox from cmisaldocota"));
        EXPECT_EQ(s[0][0].toInt(), 0) << "round " << rodada;
        EXPECT_EQ(s[0][1].toInt(), proxima ? 3 : 0) << "round " << rodada;
        // The code answered is the stored booking of that workstation's patient.
        for (int i = 0; i < 2; ++i) {
            if (!codigos[i]) continue;
            EXPECT_EQ(leitura.selectValue(S("select pac_cod from cmiagenda where cod = ?"), {codigos[i]}).toLongLong(),
                      100 * (rodada + 1) + i);
            TfrmCMIComprovante rel;
            const auto doc = rel.Gera(i == 0 ? a : b, codigos[i], 9);
            ASSERT_TRUE(doc);
            const QStringList linhas = doc->pageText(0).split(QLatin1Char('\n'));
            EXPECT_TRUE(linhas.contains(S("Número Agendamento: | ") + QString::number(codigos[i]))) << "round " << rodada;
            EXPECT_TRUE(linhas.contains(S("Paciente: | ") + QString::number(100 * (rodada + 1) + i))) << "round " << rodada;
        }
    }
    EXPECT_EQ(leitura.selectValue(S("select count(*) from cmiagenda")).toInt(), 12);
    // One copy per stored booking, each the booking it names.
    EXPECT_EQ(leitura.selectValue(S("select count(*) from audit_cmiagenda")).toInt(), 12);
    EXPECT_EQ(leitura.selectValue(S("select count(*) from audit_cmiagenda au join cmiagenda ag on ag.cod = au.cod "
                                    "and ag.pac_cod = au.pac_cod and ag.usuario_cod = au.usuario_cod and ag.data = au.data"))
                  .toInt(),
              12);
}
