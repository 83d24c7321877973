// Controlled medicines movement: which medicines count, the previous balance
// line, entries before exits on one date, and filters reaching only the
// dispensings (ages as completed years).
#include "RelEstoqueFixture.h"

#include "USel_MedControlado.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Seeds three medicines of different types and movements before and during March 2019. MED 1 has
// an earlier balance of 100 - 10 = 90, MED 2 has none, and MED 3 has an entry that must not show
// because its type is not a controlled one. Helpers write one header and one line per movement.
class RelatorioControladosTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // The first two types differ in letter case alone and both must count as controlled; the
        // third must not. The rows are selected from rdb$database, Firebird's one-row table, so
        // that an existing tab_tipo code can be fetched in the same statement.
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, ordem, valor, usuario_cod) "
          "select 701, 901, 'Controlados', (select first 1 cod from tab_tipo), 'S', 1, 0, 1 from rdb$database");
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, ordem, valor, usuario_cod) "
          "select 702, 902, 'CONTROLADOS', (select first 1 cod from tab_tipo), 'S', 2, 0, 1 from rdb$database");
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, ordem, valor, usuario_cod) "
          "select 703, 903, 'COMUNS', (select first 1 cod from tab_tipo), 'S', 3, 0, 1 from rdb$database");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (1, 'LAB ALFA')");
        medic(1, "MED 1", 1, 0);
        medic(2, "MED 2", 1, 0);
        medic(3, "MED 3", 1, 0);
        // Gives medicines 1, 2 and 3 the types 701, 702 and 703. These are values of seq in
        // tab_nome, not of its cod column, which holds 901 to 903.
        x("update medic set cod_tipo_medicamento = 700 + cod");
        // ANA turned 21 on 11/03/2019; BIA is one day short of 21 on 31/03/2019.
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) values (10, 'ANA', '1998-03-11', 'F')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) values (11, 'BIA', '1998-04-01', 'F')");
        entrada(40, "2019-02-01", 1, 100);
        distrib(4, "2019-02-10", 10, 1, 10);
        // This entry and the next dispensing share a date on purpose: the report must place the
        // entry first, reaching 110 before it falls to 107.
        entrada(50, "2019-03-10", 1, 20);
        distrib(5, "2019-03-10", 10, 1, 3);
        distrib(6, "2019-03-12", 11, 1, 2);
        // The first movement of MED 2, so its previous balance is expected as a line with 0.
        entrada(51, "2019-03-15", 2, 7);
        entrada(52, "2019-03-15", 3, 9);
    }
    // The same number keys the header and its line, so each call needs a cod not used by another
    // entry. Supplier 1 must exist, as its name is printed in the movement's text.
    void entrada(qint64 cod, const char* data, int med, int quant)
    {
        db.execute(S("insert into entradas (codi_entrada, data, tipomat, codi_almoxarifado, codi_forn, tipo) values (?, ?, 'Medicamento', 1, 1, 'Compra')"),
                   {cod, S(data)});
        db.execute(S("insert into entradas2 (codentr2, codentr, codpeca, quant, valor) values (?, ?, ?, ?, 1)"),
                   {cod, cod, med, quant});
    }
    // As with entries, one number serves header and line. The warehouse is fixed at 1, the one
    // entrada uses.
    void distrib(qint64 cod, const char* data, int pac, int med, int qtd)
    {
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, ?, ?, 1)"), {cod, pac, S(data)});
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', 'L1', ?)"),
                   {cod, cod, med, qtd});
    }
};

} // namespace

TEST_F(RelatorioControladosTest, EachControlledMedicineStartsWithThePreviousBalanceAndEntriesComeFirst)
{
    TfrmSel_MedControlado f;
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(S("\n"));
    EXPECT_TRUE(texto.contains(S("Medicamentos Controlados - 01/03/2019 a 31/03/2019"))) << texto.toStdString();
    // The empty prefix keeps everything and the case-sensitive filter "MED " then picks the
    // movement lines, passing over words such as "MEDIC.". The previous balance is dated the day
    // before the period. For MED 1 the last cell runs 90, + 20 = 110, - 3 = 107, - 2 = 105.
    EXPECT_EQ(comecandoPor(l, S("")).filter(S("MED ")),
              (QStringList{S("28/02/2019 | MED 1 | ENTRADA - SALDO ANT. => Saldo Anterior | 0 | 0 | 90"),
                           S("10/03/2019 | MED 1 | ENTRADA - REC. MEDIC. => LAB ALFA | 20 | 0 | 110"),
                           S("10/03/2019 | MED 1 | SAÍDA - DISPENSAÇÃO P/ PACIENTE => ANA | 0 | 3 | 107"),
                           S("12/03/2019 | MED 1 | SAÍDA - DISPENSAÇÃO P/ PACIENTE => BIA | 0 | 2 | 105"),
                           S("28/02/2019 | MED 2 | ENTRADA - SALDO ANT. => Saldo Anterior | 0 | 0 | 0"),
                           S("15/03/2019 | MED 2 | ENTRADA - REC. MEDIC. => LAB ALFA | 7 | 0 | 7")}))
        << texto.toStdString();
}

TEST_F(RelatorioControladosTest, PatientAndAgeFiltersReduceOnlyTheDispensings)
{
    // A null pointer means that filter is not used; each case sets either the patient or both
    // ages.
    struct Caso {
        const char* paciente;
        const char* idadeIni;
        const char* idadeFim;
        QStringList saidas;
        const char* ultimoSaldo;
    };
    // With ANA alone the balance ends at 90 + 20 - 3 = 107, with BIA alone at 90 + 20 - 2 = 108.
    // ANA received hers on 10/03/2019, a day before turning 21, yet is expected in the range 21 to
    // 30, so the age is not the one on the dispensing date.
    const Caso casos[] = {
        {"10", nullptr, nullptr, {S("ANA")}, "107"},
        {nullptr, "10", "20", {S("BIA")}, "108"},
        {nullptr, "21", "30", {S("ANA")}, "107"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idadeIni ? c.idadeIni : c.paciente);
        TfrmSel_MedControlado f;
        periodo(f, "01/03/2019", "31/03/2019");
        // Limits the report to MED 1, so that the last line read below is that medicine's closing
        // balance.
        f.ck_Medic->setChecked(true);
        f.edt_Medicam->setText(S("1"));
        if (c.paciente) {
            f.ck_paciente->setChecked(true);
            f.edt_paciente->setText(S(c.paciente));
        } else {
            f.ChkBoxIdade->setChecked(true);
            f.EdtIdadInic->setText(S(c.idadeIni));
            f.EdtIdadFim->setText(S(c.idadeFim));
        }
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc).filter(S("MED 1"));
        QStringList saidas;
        // Takes the text after the arrow up to the next cell: "... => ANA | 0 | 3 | 107" becomes
        // "ANA".
        for (const QString& s : l.filter(S("DISPENSAÇÃO"))) saidas << s.section(S(" => "), 1).section(S(" | "), 0, 0);
        EXPECT_EQ(saidas, c.saidas) << l.join(S("\n")).toStdString();
        // Needed before first and last, which may not be called on an empty list.
        ASSERT_FALSE(l.isEmpty());
        // The previous balance ignores the filters: the February dispensing of 10 went to ANA, and
        // it stays deducted in the case that keeps BIA alone, where the balance would otherwise
        // open at 100.
        EXPECT_TRUE(l.first().endsWith(S("Saldo Anterior | 0 | 0 | 90")));
        EXPECT_TRUE(l.last().endsWith(S(c.ultimoSaldo))) << l.join(S("\n")).toStdString();
    }
}

TEST_F(RelatorioControladosTest, NoMovementInThePeriodPrintsNothing)
{
    TfrmSel_MedControlado f;
    // The period precedes every seeded movement. Previous balance lines of zero are not enough for
    // a report, so the message appears and nothing is previewed.
    periodo(f, "01/01/2018", "31/01/2018");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}
