// Storing a booking of the specialist centre: the balance row made on the
// first booking, the guarded spending of the current and the next period,
// the refusal that stores nothing, and the code the insert gave.
#include "TestDb.h"

#include "UCMIGravaAgenda.h"
#include "UDMConexao.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The tests call TCMIGravaAgenda directly on the database, with no window. They share one key,
// unit 3 with speciality 10, which the helpers below have built in.
class CMIGravaAgendaTest : public DbTest {
protected:
    // The defaults describe a booking of 25/11, before the renewal on 30/11. With proxima the date
    // moves to 02/12, past the renewal, and the flag is set too, so date and period agree.
    TCMINovoAgendamento agendamento(bool proxima = false)
    {
        TCMINovoAgendamento a;
        a.medico = 5;
        a.paciente = 1;
        a.especialidade = 10;
        a.unidade = 3;
        a.unidadeCmi = 9;
        a.data = proxima ? QDate(2026, 12, 2) : QDate(2026, 11, 25);
        a.hora = QTime(8, 30);
        a.observacao = S("retorno");
        a.usuario = 7;
        a.dataRegistro = QDate(2026, 11, 20);
        a.proximaCompetencia = proxima;
        a.renovacao = QDate(2026, 11, 30);
        a.totalEspecialidade = 4;
        return a;
    }
    // Gives {quant, qtdprox}, or an empty list when there is no row. A missing balance can thus be
    // told from a balance of {0, 0}.
    QVariantList saldo()
    {
        const auto r = db.select(S("select quant, qtdprox from cmisaldocota where unid_cod = 3 and espec_cod = 10"));
        return r.isEmpty() ? QVariantList{} : QVariantList{r[0][0].toInt(), r[0][1].toInt()};
    }
    // Counts the whole table, so rows a test inserts by hand are included.
    int agendamentos() { return db.selectValue(S("select count(*) from cmiagenda")).toInt(); }
    void cota(const char* data, int mensal)
    {
        db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, ?, 0, ?)"),
                   {mensal, S(data)});
    }
};

} // namespace

TEST_F(CMIGravaAgendaTest, TheFirstBookingMakesTheBalanceAtTheTotalAndSpendsOne)
{
    EXPECT_EQ(TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 0, 7), 0);   // no quota: no row
    EXPECT_TRUE(saldo().isEmpty());
    const qint64 saldoCod = TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 4, 7);
    ASSERT_GT(saldoCod, 0);
    // The 9 passed here is ignored because the row exists. The balance of 3 checked after the
    // booking confirms it: 4 less 1, not 9 less 1.
    EXPECT_EQ(TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 9, 7), saldoCod);   // the stored row is used
    const qint64 cod = TCMIGravaAgenda::Grava(db, agendamento());
    ASSERT_GT(cod, 0);
    // A booking of the current period takes one from quant and leaves qtdprox alone.
    EXPECT_EQ(saldo(), (QVariantList{3, 0}));
    const auto r = db.select(S("select med_cod, pac_cod, espec_cod, unid_cod, tipo, data, hora, sit, obsv, dtreg, "
                               "usuario_cod, cod_unidade_cmi, consorig_cod from cmiagenda where cod = ?"),
                             {cod});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toLongLong(), 5);
    EXPECT_EQ(r[0][3].toInt(), 3);
    EXPECT_EQ(r[0][5].toDate(), QDate(2026, 11, 25));
    EXPECT_EQ(r[0][6].toTime(), QTime(8, 30));
    EXPECT_EQ(r[0][7].toInt(), 1);
    EXPECT_EQ(r[0][8].toString(), S("retorno"));
    EXPECT_EQ(r[0][9].toDate(), QDate(2026, 11, 20));
    EXPECT_EQ(r[0][11].toInt(), 9);
    EXPECT_TRUE(r[0][12].isNull());
    // The code is the generator's: the next booking takes the next one.
    EXPECT_EQ(TCMIGravaAgenda::Grava(db, agendamento()), cod + 1);
}

TEST_F(CMIGravaAgendaTest, ASpentBalanceRefusesAndStoresNothing)
{
    // The balance row must exist before the loop, because the cases only update it.
    TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 4, 7);
    struct Caso {
        const char* nome;
        int quant, qtdprox;
        bool proxima;
        const char* cotaData;   // quota row in force (none when empty)
        int cotaMensal;
        bool grava;
        int quantDepois, qtdproxDepois;
    };
    // Current bookings need quant above zero: 1 goes to 0, while 0 and -2 are refused unchanged.
    // Next-period bookings ignore quant and need qtdprox below the monthly quota in force at the
    // renewal, 30/11. With a quota of 2, 1 goes to 2, but 2 is refused. A quota dated 01/12 is too
    // late and counts as none, so even qtdprox 0 is refused.
    const Caso casos[] = {
        {"last of the period", 1, 0, false, "", 0, true, 0, 0},
        {"period spent", 0, 0, false, "", 0, false, 0, 0},
        {"below zero left alone", -2, 0, false, "", 0, false, -2, 0},
        {"next period below the quota", 0, 1, true, "2026-11-01", 2, true, 0, 2},
        {"next period at the quota", 5, 2, true, "2026-11-01", 2, false, 5, 2},
        {"quota after the renewal date does not hold", 5, 0, true, "2026-12-01", 2, false, 5, 0},
        {"the latest quota at the renewal date holds", 5, 2, true, "2026-11-15", 3, true, 5, 3},
    };
    for (const Caso& c : casos) {
        // Quotas are cleared so that one case cannot lend its quota to the next. Bookings stay,
        // which is why the count is compared with the one taken just before the call.
        db.execute(S("delete from cmihistcota"));
        if (*c.cotaData) cota(c.cotaData, c.cotaMensal);
        // This case needs two quotas, 2 from October and 3 from 15/11. With qtdprox at 2, only the
        // later one lets the booking through. The case is picked by its name, so this text and the
        // one in the table must stay equal.
        if (QLatin1String(c.nome) == QLatin1String("the latest quota at the renewal date holds")) cota("2026-10-01", 2);
        // No where clause is needed, since the row made above is the only balance in the table.
        db.execute(S("update cmisaldocota set quant = ?, qtdprox = ?"), {c.quant, c.qtdprox});
        const int antes = agendamentos();
        const qint64 cod = TCMIGravaAgenda::Grava(db, agendamento(c.proxima));
        EXPECT_EQ(cod > 0, c.grava) << c.nome;
        EXPECT_EQ(agendamentos(), antes + (c.grava ? 1 : 0)) << c.nome;
        EXPECT_EQ(saldo(), (QVariantList{c.quantDepois, c.qtdproxDepois})) << c.nome;
    }
    EXPECT_EQ(TCMIGravaAgenda::MensagemCotaAtingida, S("Cotas desta competência JÁ foram atingidas"));
}

TEST_F(CMIGravaAgendaTest, AFailedInsertUndoesTheSpending)
{
    TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 4, 7);
    TCMINovoAgendamento a = agendamento();
    a.observacao = QString(70000, QLatin1Char('x'));   // fits the memo: stored
    EXPECT_GT(TCMIGravaAgenda::Grava(db, a), 0);
    EXPECT_EQ(saldo(), (QVariantList{3, 0}));
    // A booking the database refuses (a code taken ahead of the generator).
    const qint64 proximo = db.selectValue(S("select gen_id(gen_cmiagenda, 0) + 1 from rdb$database")).toLongLong();
    db.execute(S("insert into cmiagenda (cod, sit) values (?, 6)"), {proximo});
    // The spending and the insert must succeed or fail together. If the spending outlived the
    // failed insert, the balance would read 2 instead of 3.
    EXPECT_THROW(TCMIGravaAgenda::Grava(db, agendamento()), DbError);
    EXPECT_EQ(saldo(), (QVariantList{3, 0}));
    // The two rows are the booking with the long note and the one inserted by hand.
    EXPECT_EQ(agendamentos(), 2);
}

// Balance rows stored above their generator (a database restored or merged):
// the first booking of a speciality still makes its balance row.
TEST_F(CMIGravaAgendaTest, ABalanceGeneratorBehindTheTableStillMakesTheRow)
{
    // Rows stored above the generator's value, without it.
    const qint64 proximo = db.selectValue(S("select gen_id(gen_cmisaldocota, 0) + 1 from rdb$database")).toLongLong();
    // These two rows take the next two codes. Each shares only half of the key, speciality 20 for
    // unit 3 and then unit 4 for speciality 10, so neither may be mistaken for the balance of unit
    // 3 and speciality 10.
    db.execute(S("insert into cmisaldocota (cod, unid_cod, espec_cod, quant, qtdprox) values (?, 3, 20, 2, 0)"), {proximo});
    db.execute(S("insert into cmisaldocota (cod, unid_cod, espec_cod, quant, qtdprox) values (?, 4, 10, 2, 0)"), {proximo + 1});
    const qint64 saldoCod = TCMIGravaAgenda::GaranteSaldo(db, 3, 10, 4, 7);
    // Both taken codes are passed over and the first free one is used. With the generator at 0,
    // codes 1 and 2 would be taken and the new row would get 3.
    EXPECT_EQ(saldoCod, proximo + 2);
    EXPECT_EQ(saldo(), (QVariantList{4, 0}));
    EXPECT_GT(TCMIGravaAgenda::Grava(db, agendamento()), 0);
    EXPECT_EQ(saldo(), (QVariantList{3, 0}));
}
