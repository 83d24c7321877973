// Deleting a referral centre booking: its items go, its waiting entry comes
// back, all or nothing.
#include "TestDb.h"

#include "UCentralExclusao.h"

namespace {

// Calls CentralExcluiAgendamento straight on a test database, without a window, and compares the
// booking, its items and the waiting entry afterwards. Every test starts from booking 20 with
// three items, one item of booking 21 that must survive, and entry 5 marked for booking 20. The
// helper espera shows that entry as mark/booking/date with a dash for null, so S/20/2024-02-15 is
// untouched and N/-/- is waiting again.
class CentralExclusaoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) VALUES (20, 1, 2, '2024-02-15', '2024-02-15')"));
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, QUANT) VALUES (?, 20, 3, 1)"), {i});
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, QUANT) VALUES (9, 21, 3, 1)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO, AGENDA_COD, DTMARC) "
                                  "VALUES (5, 1, 3, 'S', 20, '2024-02-15')"));
    }
    QString espera(int cod)
    {
        return db.selectValue(QStringLiteral("SELECT COALESCE(MARCADO, '-') || '/' || COALESCE(AGENDA_COD, '-') || '/' || COALESCE(DTMARC, '-') "
                                             "FROM CENTRALESPERA WHERE COD = ?"),
                              {cod})
            .toString();
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
};

} // namespace

// The entry stays marked in just one case: another entry with the same patient, the same type and
// still waiting. Changing any one of the three conditions lets it return.
TEST_F(CentralExclusaoTest, TheEntryGoesBackOnlyWhenThePatientHasNoOtherWaitingEntryOfTheType)
{
    struct Caso {
        const char* outra;   // another entry of the patient, or none
        bool retornou;
        const char* entrada;
    } casos[] = {
        {nullptr, true, "N/-/-"},
        {"INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO) VALUES (6, 1, 3, 'N')", false, "S/-/-"},
        {"INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO) VALUES (6, 1, 4, 'N')", true, "N/-/-"},   // other type
        {"INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO) VALUES (6, 2, 3, 'N')", true, "N/-/-"},   // other patient
        {"INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO) VALUES (6, 1, 3, 'S')", true, "N/-/-"},   // already marked
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outra ? c.outra : "none");
        // Rebuilds the database for each case by hand. The framework's own SetUp came before and
        // its TearDown follows, so the calls stay paired.
        TearDown();
        SetUp();
        if (c.outra) db.execute(QString::fromUtf8(c.outra));
        // The result tells whether the entry went back to the list, not whether the delete worked;
        // the booking is gone in all five cases.
        EXPECT_EQ(CentralExcluiAgendamento(db, 20), c.retornou);
        EXPECT_EQ(espera(5), QString::fromLatin1(c.entrada));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 20")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA2 WHERE CENTRALAGENDA_COD = 20")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA2")), 1);   // another booking's item stays
    }
}

TEST_F(CentralExclusaoTest, ABookingWithoutAWaitingEntryIsDeletedAndReportsNoReturn)
{
    // Points the entry at another booking, so the delete finds none of its own. The entry must
    // stay exactly as it is, and false is a normal outcome here.
    db.execute(QStringLiteral("UPDATE CENTRALESPERA SET AGENDA_COD = 99"));
    EXPECT_FALSE(CentralExcluiAgendamento(db, 20));
    EXPECT_EQ(espera(5), QStringLiteral("S/99/2024-02-15"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA2")), 1);
}

TEST_F(CentralExclusaoTest, AFailureAfterTheReleaseLeavesEverythingAsBefore)
{
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // Refusing the booking's own row makes the error come late, when the entry is already
    // released, so there is work to undo.
    db.execute(QStringLiteral("CREATE TRIGGER TR_TESTE FOR CENTRALAGENDA BEFORE DELETE AS BEGIN EXCEPTION EX_TESTE; END"));
    try {
        CentralExcluiAgendamento(db, 20);
        // Reached only if no exception was thrown; without it a delete that reported success would
        // pass this block.
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha injetada"))) << e.message().toStdString();
    }
    // Mark, booking code and date are all back, and so are the three items.
    EXPECT_EQ(espera(5), QStringLiteral("S/20/2024-02-15"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA2 WHERE CENTRALAGENDA_COD = 20")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 20")), 1);
}
