// Medicine withdrawals for the audit court: the balance right after each
// withdrawal, the expiry mark, the page breaks and the empty period.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "USel_RetiradaMedicam.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <algorithm>

namespace {

class RelatorioRetiradaTCTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "DIPIRONA", 1, 2.5);
        medic(2, "AMOXICILINA", 2, 1.0);
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOSE')");
        // Stock of the validity in two warehouses; another validity apart.
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 1, 30)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'B', '2030-01-31', 2, 20)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'C', '2031-01-31', 1, 99)");
        dispensa(12, "2019-03-04", 10, 1, 4);
        dispensa(10, "2019-03-05", 10, 1, 5);
        dispensa(11, "2019-03-05", 11, 1, 3);   // same day, higher code
        dispensa(9, "2019-03-06", 11, 1, 2);    // later day, lower code
        // After every withdrawal: an entry, an exit, an inclusion and an exclusion.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (1, '2019-03-07', 1, 'Medicamento')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant) values (1, 1, '2030-01-31', 'A', 20)");
        saida(1, "2019-03-08", "Medicamento", 1, 1);
        linha(1, 1, 1, "A", "2030-01-31");
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (1, '2019-03-09', 1, 1, 1)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 6)");
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (2, '2019-03-10', 1, 1, 0)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (2, 1, 'A', '2030-01-31', 7)");
        // Movements of material stock or of another validity take no part.
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (3, '2019-03-10', 1, 2, 0)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (3, 1, 'A', '2030-01-31', 500)");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant) values (1, 1, '2031-01-31', 'C', 300)");
    }
    void dispensa(qint64 cod, const char* data, int paciente, int medicamento, int qtd, const char* valid = "2030-01-31",
                  int almo = 1)
    {
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, ?, ?, ?)"), {cod, paciente, S(data), almo});
        db.execute(S("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (?, ?, ?, 'A', ?)"),
                   {cod, medicamento, S(valid), qtd});
    }
};

} // namespace

TEST_F(RelatorioRetiradaTCTest, BalanceRightAfterEachWithdrawal)
{
    // Present stock 50; after the withdrawals came in 20 + 6 and went out 1 + 7.
    // A row adds back the dispensings of a later date and of its own date with
    // a higher code; not an earlier-dated one of higher code, nor its own.
    TfrmSel_RetiradaMedicam f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.RadioGroup2->button(1)->click();   // by date
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_EQ(comecandoPor(linhas(*doc), S("MARIA")) + comecandoPor(linhas(*doc), S("JOSE")),
              (QStringList{S("MARIA | DIPIRONA | 4 | COMPRIMIDO | 04/03/2019 | 31/01/2030 | 2,50 | 42,00"),
                           S("MARIA | DIPIRONA | 5 | COMPRIMIDO | 05/03/2019 | 31/01/2030 | 2,50 | 37,00"),
                           S("JOSE | DIPIRONA | 3 | COMPRIMIDO | 05/03/2019 | 31/01/2030 | 2,50 | 34,00"),
                           S("JOSE | DIPIRONA | 2 | COMPRIMIDO | 06/03/2019 | 31/01/2030 | 2,50 | 32,00")}))
        << doc->text().toStdString();
    EXPECT_TRUE(doc->text().contains(S("Saldo (Entrada - Saida)")));

    // The warehouse filter narrows the rows, never the balance.
    f.chkAlmox->setChecked(true);
    f.edt_Almox->setText(S("1"));
    const auto so1 = imprime(f);
    ASSERT_NE(so1, nullptr);
    EXPECT_EQ(comecandoPor(linhas(*so1), S("JOSE | DIPIRONA | 2")),
              QStringList{S("JOSE | DIPIRONA | 2 | COMPRIMIDO | 06/03/2019 | 31/01/2030 | 2,50 | 32,00")});
}

// The medicine filter narrows the rows and the movements read for the
// balances alike: a code, a range, and a code no row has.
TEST_F(RelatorioRetiradaTCTest, MedicineFilterPrintsWithTheSameBalances)
{
    dispensa(30, "2019-03-06", 10, 2, 1, "2032-01-31");
    struct Caso {
        const char* lista;
        int dipirona;
        int amoxicilina;
    };
    for (const Caso& c : {Caso{"1", 4, 0}, Caso{"1-2", 4, 1}, Caso{"2", 0, 1}}) {
        SCOPED_TRACE(c.lista);
        TfrmSel_RetiradaMedicam f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.RadioGroup2->button(1)->click();
        f.chkMedic->setChecked(true);
        f.edt_Medicam->setText(S(c.lista));
        dialogs->clear();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        EXPECT_EQ(int(std::count_if(l.begin(), l.end(), [](const QString& x) { return x.contains(S("| DIPIRONA |")); })), c.dipirona);
        EXPECT_EQ(int(std::count_if(l.begin(), l.end(), [](const QString& x) { return x.contains(S("| AMOXICILINA |")); })),
                  c.amoxicilina);
        if (c.dipirona)
            EXPECT_EQ(comecandoPor(l, S("JOSE | DIPIRONA | 2")),
                      QStringList{S("JOSE | DIPIRONA | 2 | COMPRIMIDO | 06/03/2019 | 31/01/2030 | 2,50 | 32,00")});
    }
}

TEST_F(RelatorioRetiradaTCTest, ExpiryMarkBreaksAndEmptyPeriod)
{
    const QDate hoje = QDate::currentDate();
    dispensa(20, "2019-04-02", 10, 2, 1, qPrintable(hoje.toString(Qt::ISODate)));
    dispensa(21, "2019-04-03", 11, 2, 1, qPrintable(hoje.addDays(1).toString(Qt::ISODate)));
    dispensa(22, "2019-04-04", 10, 2, 1, qPrintable(hoje.addDays(-30).toString(Qt::ISODate)));
    {
        TfrmSel_RetiradaMedicam f;
        periodo(f, "01/04/2019", "30/04/2019");
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        const QStringList l = comecandoPor(linhas(*doc), S("MARIA")) + comecandoPor(linhas(*doc), S("JOSE"));
        ASSERT_EQ(l.size(), 3);
        for (const QString& s : l) {
            const bool vencido = !s.contains(hoje.addDays(1).toString(S("dd/MM/yyyy")));
            EXPECT_EQ(s.endsWith(S(" | Sim")), vencido) << s.toStdString();
        }
    }
    struct Caso {
        int quebra;
        int paginas;
    };
    // By date the April rows run MARIA, JOSE, MARIA, all of one medicine:
    // "Paciente" starts a page at every change of patient.
    for (const Caso& c : {Caso{0, 1}, Caso{1, 1}, Caso{2, 3}, Caso{3, 3}}) {
        SCOPED_TRACE(c.quebra);
        TfrmSel_RetiradaMedicam f;
        periodo(f, "01/04/2019", "30/04/2019");
        f.rgQuebra->button(c.quebra)->click();
        f.RadioGroup2->button(1)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->pageCount(), c.paginas);
    }
    TfrmSel_RetiradaMedicam f;
    periodo(f, "01/05/2019", "31/05/2019");
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmSel_RetiradaMedicam")));
}

// Two medicines and two patients of one name: the page break by medicine
// or by patient starts a page for each, and namesake medicines come one
// after the other.
TEST_F(RelatorioRetiradaTCTest, NamesakesStartTheirOwnPages)
{
    medic(3, "DIPIRONA", 1, 2.5);
    db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (20, 'MARIA DA SILVA')"));
    db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (21, 'MARIA DA SILVA')"));
    dispensa(30, "2019-04-02", 20, 1, 7);
    dispensa(31, "2019-04-03", 21, 3, 8);
    dispensa(32, "2019-04-04", 20, 1, 9);
    struct Caso {
        int quebra, ordem;
        QList<QStringList> paginas;   // the quantities of each page's lines
    };
    const Caso casos[] = {
        {1, 0, {{S("7"), S("9")}, {S("8")}}},
        {3, 1, {{S("7")}, {S("8")}, {S("9")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        TfrmSel_RetiradaMedicam f;
        periodo(f, "01/04/2019", "30/04/2019");
        f.rgQuebra->button(c.quebra)->click();
        f.RadioGroup2->button(c.ordem)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QList<QStringList> paginas;
        for (int p = 0; p < doc->pageCount(); ++p) {
            QStringList qtds;
            for (const QString& s : doc->pageLines(p))
                if (s.simplified().startsWith(S("MARIA DA SILVA |"))) qtds << s.simplified().split(S(" | ")).value(2);
            qtds.sort();   // rows of one medicine come in no fixed order
            paginas << qtds;
        }
        EXPECT_EQ(paginas, c.paginas) << doc->text().toStdString();
    }
}
