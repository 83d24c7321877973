// The quota rules of exam booking over real rows: months in their two forms,
// which rows count, the prices in force, pooling of the municipality's money
// and the days of the daily quotas.
#include "ExamesFixture.h"

#include "UCotasExame.h"

namespace {

// The tests call the static TCotasExame functions straight on the database, with no form open, so
// each expected figure can be worked out by hand from the rows inserted here.
class CotasExameTest : public ExamesTest {
protected:
    // A fatal assertion in the base SetUp ends only that function, so the failure has to be tested
    // before any row is inserted.
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        // Type 1 costs 10 at place 1, while type 2 is priced only at place 2. In March, units 1
        // and 2 have 500 and 300 of money, the second with no quantity. The April row of 900 would
        // show in any sum that lost its month condition.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'ANA')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (8, 'BETO')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 1, 10, 30)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 2, 40, 0)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 1, 500, 4)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 2, 300, NULL)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202404, 1, 900, 9)",
                 "UPDATE LOCAL_EXAME SET QTDIARIA_NORMAL = 3, QTDIARIA_EMERG = 0 WHERE CODIGO = 1",
             })
            db.execute(S(sql));
    }
    // One booked exam of March 2024 (type 2 has no price at place 1).
    void agenda(int pac, int ups, int local, int tipo, const char* data, const char* solic, const char* emerg,
                const char* cancelado, const char* comp = "03/2024")
    {
        // Empty strings for the exam date, the emergency mark and the cancellation become NULL.
        // The month is not derived from the date, so a booking outside March must pass both.
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, DATA, SOLICITACAO, EMERGENCIA, "
                     "CANCELADO, COMP, EXC) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {pac, ups, local, tipo, *data ? QVariant(QDate::fromString(S(data), Qt::ISODate)) : QVariant(),
                    QDate::fromString(S(solic), Qt::ISODate), *emerg ? QVariant(S(emerg)) : QVariant(),
                    *cancelado ? QVariant(S(cancelado)) : QVariant(), S(comp)});
    }
    DbConnection& con() { return dmConexao->SQLConexao; }
};

} // namespace

TEST_F(CotasExameTest, MonthsMeetInTheirTwoForms)
{
    EXPECT_EQ(TCotasExame::CompAgenda(QDate(2024, 3, 31)), S("03/2024"));
    EXPECT_EQ(TCotasExame::CompQuota(QDate(2024, 3, 1)), 202403);
    // Text that is not a two-digit month from 01 to 12 with its year gives 0 instead of a number:
    // 13 is out of range and "3/2024" lacks the leading zero.
    const std::pair<const char*, int> textos[] = {{"03/2024", 202403}, {"12/1999", 199912}, {"13/2024", 0}, {"3/2024", 0}, {"", 0}};
    for (const auto& [t, n] : textos) EXPECT_EQ(TCotasExame::CompQuota(S(t)), n) << t;
    EXPECT_EQ(TCotasExame::CompAgenda(202403), S("03/2024"));
}

TEST_F(CotasExameTest, CountedRowsPricesAndPooling)
{
    agenda(7, 1, 1, 1, "2024-03-14", "2024-03-12", "N", "");
    agenda(8, 1, 1, 1, "2024-03-14", "2024-03-12", "N", "N");
    agenda(8, 1, 1, 1, "2024-03-15", "2024-03-12", "N", "S");   // cancelled
    agenda(7, 2, 1, 1, "2024-03-20", "2024-03-12", "E", "");
    agenda(7, 1, 1, 2, "2024-03-20", "2024-03-12", "N", "");    // no price at this place
    agenda(7, 1, 1, 1, "2024-04-02", "2024-03-12", "N", "", "04/2024");
    struct Caso {
        const char* regra;
        double obtido, esperado;
    };
    // Unit 1 uses 2 x 10 = 20: its cancelled row and its type 2 row add no money, and the April
    // row is another month. Unit 2 adds 10, so -1, meaning every unit, gives 30. The unpriced row
    // still counts as quantity, hence 3, and type 1 reaches 4 because its count keeps the
    // cancelled row.
    const Caso casos[] = {
        {"unit's money quota of March", TCotasExame::CotaValorUnidade(con(), 1, 202403, 1), 500},
        {"municipality's money pooled over units", TCotasExame::CotaValorPrefeitura(con(), 1, 202403, 1, false), 800},
        {"municipality's money of the unit alone", TCotasExame::CotaValorPrefeitura(con(), 1, 202403, 1, true), 500},
        {"money of a unit without quota row", TCotasExame::CotaValorUnidade(con(), 1, 202403, 3), 0},
        {"money used by unit 1 (cancelled and unpriced add nothing)", TCotasExame::ValorUsado(con(), 1, S("03/2024"), 1), 20},
        {"money used by every unit", TCotasExame::ValorUsado(con(), 1, S("03/2024"), -1), 30},
        {"unit 1 quantity quota", double(TCotasExame::QtdeCotaUnidade(con(), 1, 202403, 1)), 4},
        {"unit 2 quantity quota left empty", double(TCotasExame::QtdeCotaUnidade(con(), 1, 202403, 2)), 0},
        {"unit 1 rows counted (cancelled left out)", double(TCotasExame::QtdeUsadaUnidade(con(), 1, S("03/2024"), 1)), 3},
        {"type quantity at the place", double(TCotasExame::QtdeCotaTipo(con(), 1, 1)), 30},
        {"type without price row", double(TCotasExame::QtdeCotaTipo(con(), 1, 2)), 0},
        {"type rows of every unit, cancelled included", double(TCotasExame::QtdeUsadaTipo(con(), 1, S("03/2024"), 1)), 4},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(c.obtido, c.esperado) << c.regra;
    // A price raised after booking raises the money used of every earlier row.
    db.execute(S("UPDATE TIPOXLOCAL SET VALOR = 25 WHERE TIPO = 1 AND LOCAL = 1"));
    // Bookings hold no price of their own, so the two counted rows now give 2 x 25 = 50.
    EXPECT_DOUBLE_EQ(TCotasExame::ValorUsado(con(), 1, S("03/2024"), 1), 50);
}

TEST_F(CotasExameTest, DailyUseCountsRowsOnTheirDayAndTheLookupCountsPatients)
{
    agenda(7, 1, 1, 1, "2024-03-14", "2024-03-12", "N", "");
    agenda(7, 2, 1, 2, "2024-03-14", "2024-03-12", "N", "");    // the same patient again, another unit
    agenda(8, 1, 1, 1, "", "2024-03-14", "N", "");              // no exam date: its request day
    agenda(8, 1, 1, 1, "2024-03-14", "2024-03-10", "E", "");
    agenda(8, 1, 1, 1, "2024-03-14", "2024-03-10", "", "");     // no mark: a normal row for booking
    agenda(7, 1, 1, 1, "2024-03-14", "2024-03-10", "N", "S");   // cancelled
    agenda(7, 1, 1, 1, "2024-03-15", "2024-03-14", "N", "");    // another day
    const QDate dia(2024, 3, 14);
    // Rows count here, not patients: the two of patient 7, the undated one requested on the 14th
    // and the unmarked one make 4. The E row goes to the emergency count, and the cancelled row
    // and that of the 15th go to neither.
    EXPECT_EQ(TCotasExame::UsoDiario(con(), 1, dia, false), 4);
    EXPECT_EQ(TCotasExame::UsoDiario(con(), 1, dia, true), 1);
    // Patient 7 has two normal rows that day but counts once, so with patient 8 the result is 2
    // where the row count gave 4.
    EXPECT_EQ(TCotasExame::PacientesDia(con(), 1, dia, false), 2);
    EXPECT_EQ(TCotasExame::PacientesDia(con(), 1, dia, true), 1);
    const TCotasExame::TCotaDiaria c = TCotasExame::CotaDiaria(con(), 1);
    EXPECT_EQ(c.normal, 3);
    EXPECT_EQ(c.emergencia, 0);
    // A normal quota of 3 is enough for the place to be controlled, even with an emergency quota
    // of 0. Place 2 gets no daily quota in SetUp and is not.
    EXPECT_TRUE(c.controlada());
    EXPECT_FALSE(TCotasExame::CotaDiaria(con(), 2).controlada());
}
