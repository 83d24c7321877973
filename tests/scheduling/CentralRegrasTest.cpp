// Booking rules of the referral centre's item mode, against saved rows.
#include "TestDb.h"

#include "UCentralRegras.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

using namespace CentralRegras;

namespace {

// Checks the referral centre's booking rules by calling them directly on rows saved in the test
// database. SetUp saves one patient, speciality 3, insurance 4 with a limit of 1000, and a monthly
// quantity of 10 for that pair; the tests then add bookings of their own, mostly through item().
// Rows are written through db while most rules read through the connection con() returns, so what
// db saves has to be visible there. Dates are passed in as fixed values, so those results do not
// depend on the day the tests run.
class CentralRegrasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME, LIMITE) VALUES (4, 'SUS ESTADUAL', 1000)"));
        // Ties speciality 3 to insurance 4. The 10 in QUANT is what QuantidadeMensal returns for
        // the pair in the monthly quantity test.
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, QUANT, VALOR, DATA) VALUES (4, 3, 10, 50, '2024-01-01')"));
    }
    // One booking marked on dia with one item.
    void item(int cod, const QDate& dia, int quant, double valor, int local = 7, int tipo = 3)
    {
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) VALUES (?, 1, 2, ?, ?)"),
                   {cod, dia, dia});
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, DATAMARC, QUANT, VALOR) "
                                  "VALUES (?, ?, 4, ?, ?, ?, ?, ?)"),
                   {cod, cod, tipo, local, dia, quant, valor});
    }
    DbConnection& con() { return dmConexao->SQLConexao; }
};

} // namespace

// The window runs from dias days before hoje up to yesterday. With hoje on 15/02 and 10 days, a
// missed consultation of 05/02 still blocks, while one of 04/02 does not. One of today itself does
// not count, and a window of -1 blocks nothing.
TEST_F(CentralRegrasTest, NoShowBlocksWithinTheDaysBeforeTodayOnly)
{
    const QDate hoje(2024, 2, 15);
    struct Caso {
        int diasAtras;
        int dias;
        bool bloqueia;
    } casos[] = {{10, 10, true}, {11, 10, false}, {0, 10, false}, {1, 30, true}, {5, -1, false}};
    for (const Caso& c : casos) {
        // Each case saves its booking under COD 1 again, so the one of the case before has to go
        // first.
        db.execute(QStringLiteral("DELETE FROM CENTRALAGENDA"));
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, DATA) VALUES (1, 1, 3, 4, ?)"),
                   {hoje.addDays(-c.diasAtras)});
        const QString m = BloqueioNaoComparecimento(con(), 1, hoje, c.dias);
        EXPECT_EQ(!m.isEmpty(), c.bloqueia) << c.diasAtras << " dias atrás, janela " << c.dias;
        // Of the blocking cases, just the first has a window of 10, and the expected text is
        // written for it: 15/02 less 10 days is the 05/02/2024 it names.
        if (c.bloqueia && c.dias == 10)
            EXPECT_EQ(m, QStringLiteral("Não é permitido realizar o agendamento para um paciente que não compareceu em uma consulta"
                                        " agendada nos últimos 10 dias (No dia 05/02/2024)   Especialidade.: CARDIOLOGIA"));
    }
}

// A saved 0 is read as the default of 30 days, not as "no window"; -1 comes back unchanged, and
// the no-show rule above treats it as switched off.
TEST_F(CentralRegrasTest, ProxConsultaZeroMeansThirtyAndNegativeSwitchesOff)
{
    struct Caso {
        int gravado;
        int esperado;
    } casos[] = {{0, 30}, {12, 12}, {-1, -1}};
    for (const Caso& c : casos) {
        // The old setting is removed first so that DiasNaoComparecimento finds a single
        // Prox_Consulta row, the one of the current case.
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Prox_Consulta'"));
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) "
                                  "VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), 'Prox_Consulta', 'D', ?)"),
                   {c.gravado});
        EXPECT_EQ(DiasNaoComparecimento(), c.esperado) << c.gravado;
    }
}

// February already holds 5 + 3 = 8 of the 10 allowed, the item of the 29th included. Two more make
// exactly 10 and pass; three more make 11 and are refused. Were January's 4 counted as well, even
// the first check would fail.
TEST_F(CentralRegrasTest, MonthlyQuantityCountsOnlySavedItemsOfTheMonth)
{
    item(1, QDate(2024, 2, 3), 5, 50);
    item(2, QDate(2024, 2, 29), 3, 50);
    item(3, QDate(2024, 1, 31), 4, 50);   // another month
    const QDate marc(2024, 2, 15);
    QString m;
    EXPECT_EQ(QuantidadeMensal(con(), 4, 3), 10);
    EXPECT_TRUE(VerificaQuantidadeMensal(con(), true, 4, 3, 10, 2, marc, m));
    EXPECT_FALSE(VerificaQuantidadeMensal(con(), true, 4, 3, 10, 3, marc, m));
    EXPECT_EQ(m, QStringLiteral("Quantidade Mensal do Convênio [10] foi atingida"));
    // The same request for 3 that was just refused passes once the flag is false: the flag turns
    // the limit off.
    EXPECT_TRUE(VerificaQuantidadeMensal(con(), false, 4, 3, 10, 3, marc, m));
    // A monthly quantity of 0 does not mean unlimited: the request is refused, with a message of
    // its own.
    EXPECT_FALSE(VerificaQuantidadeMensal(con(), true, 4, 3, 0, 1, marc, m));
    EXPECT_EQ(m, QStringLiteral("Quantidade Mensal do Convênio não definida"));
    // Without an insurance the answer is still a refusal, but with no text. m held the message of
    // the previous call, so this also shows that the rule clears it.
    EXPECT_FALSE(VerificaQuantidadeMensal(con(), true, QVariant(), 3, 10, 1, marc, m));
    EXPECT_TRUE(m.isEmpty());
}

TEST_F(CentralRegrasTest, ReBookingWarningTexts)
{
    item(1, QDate(2024, 2, 15), 1, 50);
    // The saved item is marked on 15/02/2024 and the distance to it counts in both directions: a
    // marking on 05/02, before it, also gives 10 days. From 15/02 to 26/03 there are 40 days,
    // outside a window of 30 but inside one of 40, so the last day of the window still warns.
    struct Caso {
        QDate marcacao;
        int dias;
        const char* texto;
    } casos[] = {{QDate(2024, 2, 15), 30, "Este paciente já agendou esta especialidade hoje."},
                 {QDate(2024, 2, 16), 30, "Este paciente já agendou esta especialidade ontem."},
                 {QDate(2024, 2, 5), 30, "Este paciente já agendou esta especialidade a 10 dias atrás."},
                 {QDate(2024, 3, 26), 30, ""},
                 {QDate(2024, 3, 26), 40, "Este paciente já agendou esta especialidade a 40 dias atrás."}};
    for (const Caso& c : casos)
        EXPECT_EQ(AvisoReagendamento(con(), 1, 3, c.marcacao, c.dias), QString::fromUtf8(c.texto)) << c.marcacao.toString().toStdString();
    // The patient has no booking of speciality 9, so the one of speciality 3 on the same day gives
    // no warning.
    EXPECT_TRUE(AvisoReagendamento(con(), 1, 9, QDate(2024, 2, 15), 30).isEmpty());
}

// The three totals differ in what they add up. Place 7 has 2 x 100.5 = 201; insurance and
// speciality also take the 900 booked at place 8, which makes 1101. The items of 01/02 and 29/02
// both count, so both ends of the period belong to it, and the one of 01/03 stays out.
TEST_F(CentralRegrasTest, SummaryOfTheMonthOfTheBooking)
{
    const TPeriodo p = PeriodoDoMes(QDate(2024, 2, 15));
    EXPECT_EQ(TextoPeriodo(p), QStringLiteral("01/02/2024 a 29/02/2024"));
    // With no item saved yet the totals have to come back as zero.
    TResumo vazio = Resumo(con(), 7, 4, 3, p);
    EXPECT_DOUBLE_EQ(vazio.local + vazio.convenio + vazio.tipo, 0.0);
    item(1, QDate(2024, 2, 1), 2, 100.5);
    item(2, QDate(2024, 2, 29), 1, 900, 8);
    item(3, QDate(2024, 3, 1), 1, 77);
    const TResumo r = Resumo(con(), 7, 4, 3, p);
    EXPECT_DOUBLE_EQ(r.local, 201.0);
    EXPECT_DOUBLE_EQ(r.convenio, 1101.0);
    EXPECT_DOUBLE_EQ(r.tipo, 1101.0);
    EXPECT_EQ(r.nomeConvenio, QStringLiteral("SUS ESTADUAL"));
    EXPECT_EQ(r.nomeTipo, QStringLiteral("CARDIOLOGIA"));
    // The balance may go below zero: 1000 - 1101 = -101, printed with its sign and a decimal
    // comma.
    EXPECT_EQ(FormataValor(r.limite) + QStringLiteral(" [") + FormataValor(r.saldo()) + QStringLiteral("]"),
              QStringLiteral("1.000,00 [-101,00]"));
}
