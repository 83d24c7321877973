// Expiry reports: balances by validity summed over the warehouses or per
// warehouse, the zero switch, the page option and the material kind.
#include "RelEstoqueFixture.h"

#include "U_relatorio_vencimento.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Drives the expiry report window against seeded stock rows and compares the lines it prints with
// the expected ones. SetUp adds medicine lots to estmed and one material lot to estmat. The tests
// set the window's controls first, print through imprime, which gives the document or null, and
// pass a document through corpo to keep the lines worth comparing. When a print is refused,
// mensagens holds the reason.
class RelatorioVencimentoTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        medic(1, "DIPIRONA", 1, 1.0);
        medic(2, "AMOXICILINA", 2, 1.0);
        // Lot L5 has 5 units in warehouse 1 and a zero row in warehouse 2. Summed it is one line
        // of 5; per warehouse the zero row becomes a second line, printed with the zero switch on.
        saldo("estmed", 1, "L5", "2019-03-20", 1, 5);
        saldo("estmed", 1, "L5", "2019-03-20", 2, 0);
        // Z has no balance anywhere, so its line appears only when zero balances are asked for.
        saldo("estmed", 2, "Z", "2019-03-25", 1, 0);
        // L6 expires in May, outside the March period of the tests, and is there for the empty
        // period matched by the session date.
        saldo("estmed", 1, "L6", "2019-05-01", 1, 9);
        db.execute(S("insert into material (cod, nome, nomeabr, unmedida) values (1, 'LUVA DE PROCEDIMENTO', 'LUVA', 2)"));
        saldo("estmat", 1, "M1", "2019-03-02", 2, 40);
    }
    void saldo(const char* tabela, int cod, const char* lote, const char* valid, int almo, int qt)
    {
        // A table name cannot be a bound parameter, so it is concatenated from the caller's
        // literal; the values are bound.
        db.execute(S("insert into ") + S(tabela) + S(" (cod, lote, valid, almo, qt) values (?, ?, ?, ?, ?)"),
                   {cod, S(lote), S(valid), almo, qt});
    }
    static QStringList corpo(const TReportDocument& doc)
    {
        // Keeps warehouse headers, lines of codes 1 and 2, and totals. A seeded item with another
        // code would be dropped unnoticed unless its prefix is added here.
        QStringList r;
        for (const QString& s : linhas(doc))
            if (s.startsWith(S("Almoxarifado: ")) || s.startsWith(S("1 |")) || s.startsWith(S("2 |")) || s.startsWith(S("Sub-Total"))
                || s.startsWith(S("Total Geral")))
                r << s;
        return r;
    }
};

} // namespace

TEST_F(RelatorioVencimentoTest, ZeroSwitchAndWarehouseBreak)
{
    const QString l5 = S("1 | DIPIRONA | COMPRIMIDO | 20/03/2019 | L5 | ");
    const QString z = S("2 | AMOXICILINA | FRASCO | 25/03/2019 | Z | 0");
    struct Caso {
        bool quebra, zerados;
        QStringList corpo;
    };
    // The totals count printed lines, not units or distinct medicines: with both switches on, 2
    // lines in CENTRAL and 1 in FARMACIA NORTE give 3, although DIPIRONA appears twice.
    const Caso casos[] = {
        {false, false, {l5 + S("5"), S("Total Geral de Medicamentos.: 1")}},
        {true, false, {S("Almoxarifado: CENTRAL"), l5 + S("5"), S("Sub-Total de Medicamentos.: 1"), S("Total Geral de Medicamentos.: 1")}},
        {false, true, {l5 + S("5"), z, S("Total Geral de Medicamentos.: 2")}},
        {true, true,
         {S("Almoxarifado: CENTRAL"), l5 + S("5"), z, S("Sub-Total de Medicamentos.: 2"), S("Almoxarifado: FARMACIA NORTE"),
          l5 + S("0"), S("Sub-Total de Medicamentos.: 1"), S("Total Geral de Medicamentos.: 3")}},
    };
    for (const Caso& c : casos) {
        // Break is the tens digit and zero switch the units, so a failure under 10 means break on,
        // zeros off.
        SCOPED_TRACE(c.quebra * 10 + c.zerados);
        Tfrm_relatorio_vencimento f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkQuebra->setChecked(c.quebra);
        f.chkZerado->setChecked(c.zerados);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo) << doc->text().toStdString();
        EXPECT_EQ(doc->caption(), c.quebra ? S("Vencimento de Medicamentos por Grupo") : S("Vencimento de Medicamentos"));
    }
}

// Two warehouses of one name: each its own group and sub-total.
TEST_F(RelatorioVencimentoTest, WarehouseBreakOfOneNameGroupsByTheCode)
{
    // With equal names, grouping by name would merge the warehouses into one block of three lines.
    // The expected sub-totals of 2 and 1 show the code separates them.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    const QString l5 = S("1 | DIPIRONA | COMPRIMIDO | 20/03/2019 | L5 | ");
    Tfrm_relatorio_vencimento f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.chkQuebra->setChecked(true);
    f.chkZerado->setChecked(true);
    f.rgOrdem->button(0)->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_EQ(corpo(*doc), (QStringList{S("Almoxarifado: CENTRAL"), l5 + S("5"), S("2 | AMOXICILINA | FRASCO | 25/03/2019 | Z | 0"),
                                        S("Sub-Total de Medicamentos.: 2"), S("Almoxarifado: CENTRAL"), l5 + S("0"),
                                        S("Sub-Total de Medicamentos.: 1"), S("Total Geral de Medicamentos.: 3")}))
        << doc->text().toStdString();
}

TEST_F(RelatorioVencimentoTest, OrderAdvancePageAndMaterials)
{
    Tfrm_relatorio_vencimento f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    f.chkZerado->setChecked(true);
    // Each of the two medicines has one line in March, so breaking the page between them gives
    // exactly two pages.
    f.chkAvancar->setChecked(true);
    f.rgOrdem->button(1)->click();   // by name: AMOXICILINA first
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(doc->pageText(0).contains(S("AMOXICILINA")));
    EXPECT_TRUE(doc->pageText(1).contains(S("DIPIRONA")));

    // Ticked first, so that switching to materials has something to clear as well as disable.
    f.ck_TpMedic->setChecked(true);
    f.rgTipo->button(1)->click();
    EXPECT_FALSE(f.ck_TpMedic->isChecked());
    EXPECT_FALSE(f.ck_TpMedic->isEnabled());
    EXPECT_EQ(f.ck_medicamento->text(), S("Material:"));
    EXPECT_TRUE(f.MontaSQL(false).contains(S("m.unmedida")));
    f.chkAvancar->setChecked(false);
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // The M1 lot lies in warehouse 2 and is printed with the material's short name, LUVA, not its
    // full one.
    EXPECT_EQ(corpo(*doc), (QStringList{S("1 | LUVA | FRASCO | 02/03/2019 | M1 | 40"), S("Total Geral de Materiais.: 1")}));
}

TEST_F(RelatorioVencimentoTest, WarehouseRuleAndEmptyPeriod)
{
    usuarioRestrito();
    Tfrm_relatorio_vencimento f;
    f.FormShow(&f);
    EXPECT_EQ(f.edt_almoxarifado->text(), S("1,2"));
    periodo(f, "01/03/2019", "31/03/2019");
    // One code outside the user's warehouses refuses the whole print, even beside the allowed 2,
    // and the message names just the 9.
    f.edt_almoxarifado->setText(S("2,9"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
    // Both dates empty: the lots whose validity is the session date.
    dialogs->clear();
    f.edt_almoxarifado->setText(S("1"));
    // With both dates cleared, 1 May matches L6 alone; the March lots must not appear.
    dmGeral->DataSessao = QDate(2019, 5, 1);
    f.mk_data_inicial->clear();
    f.mk_data_final->clear();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_EQ(corpo(*doc), (QStringList{S("1 | DIPIRONA | COMPRIMIDO | 01/05/2019 | L6 | 9"), S("Total Geral de Medicamentos.: 1")}));
}
