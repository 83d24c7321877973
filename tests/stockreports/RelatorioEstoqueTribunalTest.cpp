// Medicine stock for the audit court: entry lines of a period with the
// balance of the medicine's validity on the entry day, the register price
// option and the page break.
#include "RelEstoqueFixture.h"

#include "U_relatorio_medic_est_Trib.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>

namespace {

// Fixture for the audit court report. It seeds one medicine with three entries, two of its
// validities in stock, and exits of several kinds placed around the entry days, so that the
// balance worked back to each entry day comes out different. The helpers entrada and item write
// the entry header and its lines; entrada has to come first for a code that item refers to.
class RelatorioEstoqueTribunalTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "DIPIRONA", 1, 2.0);
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (1, 'DROGARIA ALFA')");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (2, 'LAB BETA')");
        entrada(5, "2019-03-05", 1, "100");
        // Batches A and B agree in all that the report prints, so they share a line that shows 10,
        // not the sum of 20.
        item(5, "A", 10, 1.5);
        item(5, "B", 10, 1.5);   // same medicine, validity, quantity and value: one line
        entrada(7, "2019-03-10", 2, "200");
        item(7, "A", 20, 0);
        entrada(3, "2019-03-15", 1, "300");   // later, but of smaller code
        item(3, "A", 4, 2.5);
        // The balance is taken per validity over batches and warehouses: 30 of A and 4 of B give
        // 34 for 2030-01-31. The 50 of batch C expire a year later and stay out of it.
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 1, 30)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'B', '2030-01-31', 2, 4)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'C', '2031-01-31', 1, 50)");
        // The exits of the first entry's day come back; the day before's do not.
        saida(1, "2019-03-05", "Medicamento", 1, 1);
        linha(1, 1, 2, "A", "2030-01-31");
        saida(2, "2019-03-04", "Medicamento", 1, 1);
        linha(2, 1, 1, "A", "2030-01-31");
        // A stock movement of 1 on the first entry's day, which is added back for that entry just
        // like the exit of 2.
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (1, '2019-03-05', 1, 1, 0)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 1)");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')");
        // Dispensed between the second and the third entry: these 3 come back for the entries of
        // 05/03 and 10/03 but not for the one of 15/03.
        x("insert into distrib (cod, codpa, data, almo) values (1, 10, '2019-03-12', 1)");
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (1, 1, 1, '2030-01-31', 'A', 3)");
    }
    // Warehouse 1 and the medicine type are fixed, so the entries differ only in code, day,
    // supplier and invoice number.
    void entrada(int cod, const char* data, int forn, const char* nf)
    {
        db.execute(S("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn, notaf) "
                     "values (?, ?, 1, 'Medicamento', ?, ?)"),
                   {cod, S(data), forn, S(nf)});
    }
    // Medicine 1 and one validity are fixed, so that all the lines written here draw on the same
    // balance of 34.
    void item(int entrada, const char* lote, int quant, double valor)
    {
        db.execute(S("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (?, 1, '2030-01-31', ?, ?, ?)"),
                   {entrada, S(lote), quant, valor});
    }
};

} // namespace

TEST_F(RelatorioEstoqueTribunalTest, BalanceOnTheEntryDayAndPrices)
{
    struct Caso {
        bool precoCadastro;
        QStringList linhas;
    };
    // The last column is the balance on the entry day, worked back from 34. For 15/03 nothing
    // comes back: 34. For 10/03 the 3 dispensed come back: 37. For 05/03 the 3, the exit of 2 and
    // the movement of 1 come back and the 20 of entry 7 are taken off: 20. The 4 of entry 3, later
    // but of smaller code, are not taken off.
    const Caso casos[] = {
        {false,
         {S("DIPIRONA | 5 | 10 | 05/03/2019 | 100 | 1,50 | DROGARIA ALFA | 31/01/2030 | 20"),
          S("DIPIRONA | 7 | 20 | 10/03/2019 | 200 | 0,00 | LAB BETA | 31/01/2030 | 37"),
          S("DIPIRONA | 3 | 4 | 15/03/2019 | 300 | 2,50 | DROGARIA ALFA | 31/01/2030 | 34")}},
        // The register's price, except where the entry value is 0.
        {true,
         {S("DIPIRONA | 5 | 10 | 05/03/2019 | 100 | 2,00 | DROGARIA ALFA | 31/01/2030 | 20"),
          S("DIPIRONA | 7 | 20 | 10/03/2019 | 200 | 0,00 | LAB BETA | 31/01/2030 | 37"),
          S("DIPIRONA | 3 | 4 | 15/03/2019 | 300 | 2,00 | DROGARIA ALFA | 31/01/2030 | 34")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.precoCadastro);
        TfrmRelEstoqueMed f;
        periodo(f, "01/03/2019", "31/03/2019");
        // Button 1 orders by date, which puts entry 3 last although its code is the smallest.
        f.RadioGroup2->button(1)->click();
        f.chkPreco->setChecked(c.precoCadastro);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(comecandoPor(linhas(*doc), S("DIPIRONA")), c.linhas) << doc->text().toStdString();
        // The page break was not asked for, so the three lines share one page.
        EXPECT_EQ(doc->pageCount(), 1);
    }
}

// Two suppliers (medicines) of one name: the page breaks where the code changes.
TEST_F(RelatorioEstoqueTribunalTest, PageBreakOfOneNameFollowsTheCode)
{
    db.execute(S("update fornecedores set nome_fornecedores = 'DROGARIA ALFA' where codi_fornecedores = 2"));
    medic(2, "DIPIRONA", 1, 2.0);
    // A second line on entry 7, for the namesake medicine. Supplier 2 now has two lines in a row,
    // which must not cause a break between them.
    db.execute(S("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (7, 2, '2030-01-31', 'A', 6, 1)"));
    struct Caso {
        int quebra, ordem, paginas;
    };
    // quebra is the button of the break choice, 0 for medicine and 2 for supplier; ordem is the
    // button of the order, 0 by name and 1 by date. Comparing names would give one page in both
    // cases.
    const Caso casos[] = {
        {2, 1, 3},   // by date: suppliers 1, 2, 1
        {0, 0, 2},   // by name: medicine 1's three lines, then medicine 2's
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        TfrmRelEstoqueMed f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.RadioGroup2->button(c.ordem)->click();
        f.chkAvanca->setChecked(true);
        f.RadioGroup1->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(doc->pageCount(), c.paginas) << doc->text().toStdString();
        // Three lines of medicine 1 and one of medicine 2: the breaks move lines to other pages
        // without losing or repeating any.
        EXPECT_EQ(comecandoPor(linhas(*doc), S("DIPIRONA")).size(), 4);
    }
}

TEST_F(RelatorioEstoqueTribunalTest, PageBreakFiltersAndRefusals)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmRelEstoqueMed&)> ajusta;
        int paginas;
        int linhas;
    };
    // The break needs both the tick and a choice of field: the tick alone, or a choice whose tick
    // was removed afterwards, leaves one page. Three entry days give three pages by date.
    const Caso casos[] = {
        {"por data", [](auto& f) {
             f.chkAvanca->setChecked(true);
             f.RadioGroup1->button(1)->click();
         }, 3, 3},
        {"por fornecedor", [](auto& f) {
             f.chkAvanca->setChecked(true);
             f.RadioGroup1->button(2)->click();
         }, 3, 3},   // by date order the supplier changes twice
        {"sem valor escolhido", [](auto& f) { f.chkAvanca->setChecked(true); }, 1, 3},
        {"desmarcado depois", [](auto& f) {
             f.chkAvanca->setChecked(true);
             f.RadioGroup1->button(1)->click();
             f.chkAvanca->setChecked(false);
         }, 1, 3},
        {"fornecedor 2", [](auto& f) {
             f.chkFornec->setChecked(true);
             // Only entry 7 is from supplier 2, so one of the three lines is left.
             f.edtFornec->setText(S("2-3"));
         }, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmRelEstoqueMed f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.RadioGroup2->button(1)->click();
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(doc->pageCount(), c.paginas);
        EXPECT_EQ(comecandoPor(linhas(*doc), S("DIPIRONA")).size(), c.linhas);
    }
    // April has no entry, and a fresh window keeps the filters of the cases above out of this
    // check.
    TfrmRelEstoqueMed f;
    periodo(f, "01/04/2019", "30/04/2019");
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}
