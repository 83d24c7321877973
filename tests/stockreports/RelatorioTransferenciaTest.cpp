// Transfer reports: per-transfer totals that can be hidden while the grand
// totals still count every line, the summary per destination, the breaks.
#include "RelEstoqueFixture.h"

#include "U_relatorio_transferencia.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Builds the transfer report against a small set of transfers and compares the printed text line
// by line. SetUp stores four transfers through the fixture's database; each test then fills a
// form, prints it and splits the resulting document into lines. The expected lists are exact and
// ordered, so an extra, absent or misplaced line fails as surely as a wrong number. The expected
// totals follow from the quantities in SetUp, so changing one there means recalculating them in
// the tests.
class RelatorioTransferenciaTest : public RelEstoqueTest {
protected:
    // The base set-up has to run first, because the inserts below go through the db it provides.
    // Transfer 3 goes to warehouse 99 and transfer 4 carries material, so each drops out of some
    // reports and stays in others.
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        medic(1, "DIPIRONA", 1, 1.0);
        medic(2, "AMOXICILINA", 2, 1.0);
        material(1, "SERINGA DESCARTAVEL 5ML", "SERINGA", 1.0);
        transf(1, "2019-03-01", 1, 2, "Medicamento", {{1, 5}, {2, 3}});
        transf(2, "2019-03-02", 2, 1, "Medicamento", {{1, 4}});
        transf(3, "2019-03-03", 1, 99, "Medicamento", {{2, 7}});
        transf(4, "2019-03-04", 1, 2, "Material", {{1, 2}});
    }
    // Writes the transfer and then one row per pair of item and quantity, tied to it by cod. Each
    // line gets the same batch X9 and validity 2030-06-30, which is why the detail lines expected
    // below end in the same way apart from the quantity.
    void transf(int cod, const char* data, int remet, int destin, const char* tipo, std::initializer_list<std::pair<int, int>> itens)
    {
        db.execute(S("insert into transfer (cod, data, remet, destin, tipoitens) values (?, ?, ?, ?, ?)"),
                   {cod, S(data), remet, destin, S(tipo)});
        for (const auto& [item, quant] : itens)
            db.execute(S("insert into transfer2 (codtransfer, item, quant, lote, valid) values (?, ?, ?, 'X9', '2030-06-30')"),
                       {cod, item, quant});
    }
};

// The lines of the group headers and of the totals, in their order.
void cabecalhosETotais(const QStringList& linhas, QStringList* cab, QStringList* tot)
{
    // Both lists are appended to, not cleared, so callers pass fresh ones. The prefixes are tested
    // at the start of the line: "Almoxarifado de Destino: " in the summary is not taken for a
    // destination header, while the summary's own title, starting with "Total", would land in tot.
    for (const QString& s : linhas) {
        if (s.startsWith(S("Código: ")) || s.startsWith(S("Origem: ")) || s.startsWith(S("Destino: "))) *cab << s;
        if (s.startsWith(S("Total")) || s.startsWith(S("Subtotal"))) *tot << s;
    }
}

} // namespace

// Runs the same report with the switch on and off. Only the totals per transfer may differ between
// the two passes; the headers, the grand total and the summary are held to the same values in
// both.
TEST_F(RelatorioTransferenciaTest, TotalsPerTransferCanBeHiddenWhileTheGrandTotalsCountEveryLine)
{
    for (bool totaliza : {true, false}) {
        SCOPED_TRACE(totaliza);
        Tfrm_relatorio_transferencia f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkTotalizar->setChecked(totaliza);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        const QString texto = l.join(S("\n"));
        EXPECT_EQ(doc->caption(), S("Transferência de Medicamentos"));
        EXPECT_EQ(comecandoPor(l, S("Código: ")),
                  (QStringList{S("Código: 1 | Data: 01/03/2019 | Origem: CENTRAL | Destino: FARMACIA NORTE"),
                               S("Código: 2 | Data: 02/03/2019 | Origem: FARMACIA NORTE | Destino: CENTRAL")}))
            << texto.toStdString();   // transfer 3 goes to a warehouse not registered
        EXPECT_TRUE(l.contains(S("2 | AMOXICILINA | FRASCO | 30/06/2030 | X9 | 3")));
        // The bar right after the colon tells these lines from the summary's "Total de
        // Medicamentos: 1 | ...", which has a number there and is printed in both passes.
        const QStringList porTransf = comecandoPor(l, S("Total de Medicamentos: |"));
        // Transfer 1 has two lines, 5 + 3 = 8, and transfer 2 has one line of 4. With the switch
        // off the list must be empty.
        const QStringList esperado = totaliza ? QStringList{S("Total de Medicamentos: | 2 | Quantidade Total: | 8"),
                                                            S("Total de Medicamentos: | 1 | Quantidade Total: | 4")}
                                              : QStringList();
        EXPECT_EQ(porTransf, esperado)
            << texto.toStdString();
        // Three lines and 5 + 3 + 4 = 12. The 7 units of transfer 3 are not counted, in keeping
        // with its absence from the headers.
        EXPECT_TRUE(l.contains(S("Total Geral: 3 | Total Geral Quantidade: 12"))) << texto.toStdString();
        // Summary per destination, origin and item.
        const int resumo = int(l.indexOf(S("Total Geral das Transferências - Medicamentos")));
        // A title not found gives -1, and mid(resumo + 1) would then compare the whole document
        // with the summary, so the test stops here.
        ASSERT_GE(resumo, 0);
        // Takes everything after the title to the end, so nothing may follow the last grand total.
        // The first column is the origin's code. Within FARMACIA NORTE, item 2 comes before item
        // 1, so the order there is not by item code.
        EXPECT_EQ(l.mid(resumo + 1),
                  (QStringList{S("Almox Remetente | Codigo | Medicamento | Quant."), S("Almoxarifado de Destino: CENTRAL"),
                               S("2 | 1 | DIPIRONA | 4"), S("Total de Medicamentos: 1 | Quantidade Total: 4"),
                               S("Almoxarifado de Destino: FARMACIA NORTE"), S("1 | 2 | AMOXICILINA | 3"), S("1 | 1 | DIPIRONA | 5"),
                               S("Total de Medicamentos: 2 | Quantidade Total: 8"),
                               S("Total Geral de Medicamentos: 3 | Total Geral Quantidade: 12")}))
            << texto.toStdString();
    }
}

TEST_F(RelatorioTransferenciaTest, AdvancePagePutsTheSummaryOnANewPage)
{
    Tfrm_relatorio_transferencia f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.ck_avancar->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // Has to be an assertion that stops the test, because page 1 is read below. Pages count from
    // 0.
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(doc->pageText(0).contains(S("Código: 2")));
    EXPECT_TRUE(doc->pageText(1).contains(S("Total Geral das Transferências")));
    // No transfer header may spill over to the summary page. The summary's column title "Codigo"
    // has no accent and no colon, so it does not match this text.
    EXPECT_FALSE(doc->pageText(1).contains(S("Código: ")));
}

// Checks headers and totals for combinations of product kind and break. The field used for the
// break moves out of the transfer's header into a line of its own, and each transfer then closes
// with a subtotal.
TEST_F(RelatorioTransferenciaTest, BreaksAndMaterials)
{
    struct Caso {
        bool material;
        // Position of the button in rgQuebra: 0 heads each transfer on its own, 1 groups by origin
        // and 2 by destination.
        int quebra;
        QStringList cabecalhos;
        QStringList totais;
    };
    // Transfer 3 shows the difference between the breaks. By origin it is kept with the
    // destination "Não Informado", so CENTRAL has 2 + 1 = 3 lines and the grand total is 4. By
    // destination it is left out, and the grand total is 1 + 2 = 3. The totals here count lines,
    // not quantities.
    const Caso casos[] = {
        {false, 2,
         {S("Destino: CENTRAL"), S("Código: 2 | Data: 02/03/2019 | Origem: FARMACIA NORTE"), S("Destino: FARMACIA NORTE"),
          S("Código: 1 | Data: 01/03/2019 | Origem: CENTRAL")},
         {S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 1"), S("Subtotal de Medicamentos: 2"),
          S("Total de Medicamentos: 2"), S("Total Geral: 3")}},
        {false, 1,
         {S("Origem: CENTRAL"), S("Código: 1 | Data: 01/03/2019 | Destino: FARMACIA NORTE"),
          S("Código: 3 | Data: 03/03/2019 | Destino: Não Informado"), S("Origem: FARMACIA NORTE"),
          S("Código: 2 | Data: 02/03/2019 | Destino: CENTRAL")},
         {S("Subtotal de Medicamentos: 2"), S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 3"),
          S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 1"), S("Total Geral: 4")}},
        {true, 0, {S("Código: 4 | Data: 04/03/2019 | Origem: CENTRAL | Destino: FARMACIA NORTE")},
         {S("Total de Materiais: 1"), S("Total Geral: 1")}},
        {true, 1, {S("Origem: CENTRAL"), S("Código: 4 | Data: 04/03/2019 | Destino: FARMACIA NORTE")}, {S("Total de Materiais: 1")}},
    };
    for (const Caso& c : casos) {
        // Gives each case its own number in a failure message: 10 is materials without a break, 11
        // materials by origin, 2 medicines by destination.
        SCOPED_TRACE(c.material * 10 + c.quebra);
        Tfrm_relatorio_transferencia f;
        periodo(f, "01/03/2019", "31/03/2019");
        // Medicines are what the form starts with, so only the material cases press a button.
        if (c.material) f.rgTipo->button(1)->click();
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        const QStringList l = linhas(*doc);
        QStringList cab, tot;
        cabecalhosETotais(l, &cab, &tot);
        EXPECT_EQ(cab, c.cabecalhos) << l.join(S("\n")).toStdString();
        // The exact comparison also shows that the summary is not printed in these cases, since
        // its title starts with "Total" and would be collected.
        EXPECT_EQ(tot, c.totais) << l.join(S("\n")).toStdString();
        if (c.material) EXPECT_TRUE(l.contains(S("1 | SERINGA DESCARTAVEL 5ML | SERINGA | 2")));
    }
}

// Two warehouses of one name: each origin or destination its own group and
// totals, the summary per destination too.
TEST_F(RelatorioTransferenciaTest, WarehousesOfOneNameGroupByTheirCodes)
{
    // From here on the two warehouses differ only by code. Grouping by name would merge them into
    // one block with a quantity of 12.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    {
        Tfrm_relatorio_transferencia f;
        periodo(f, "01/03/2019", "31/03/2019");
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        const int resumo = int(l.indexOf(S("Total Geral das Transferências - Medicamentos")));
        ASSERT_GE(resumo, 0) << l.join(S("\n")).toStdString();
        // Two blocks with the same heading are expected: the first is destination 1, with 4 units,
        // the second destination 2, with 3 + 5 = 8. Only the origin's code in the first column
        // tells their lines apart.
        EXPECT_EQ(l.mid(resumo + 1),
                  (QStringList{S("Almox Remetente | Codigo | Medicamento | Quant."), S("Almoxarifado de Destino: CENTRAL"),
                               S("2 | 1 | DIPIRONA | 4"), S("Total de Medicamentos: 1 | Quantidade Total: 4"),
                               S("Almoxarifado de Destino: CENTRAL"), S("1 | 2 | AMOXICILINA | 3"), S("1 | 1 | DIPIRONA | 5"),
                               S("Total de Medicamentos: 2 | Quantidade Total: 8"),
                               S("Total Geral de Medicamentos: 3 | Total Geral Quantidade: 12")}))
            << l.join(S("\n")).toStdString();
    }
    struct Caso {
        int quebra;
        QStringList cabecalhos;
        QStringList totais;
    };
    // The totals are the same as for differently named warehouses. A merged origin group would
    // give one total of 4 in place of 3 and 1, and a merged destination group one total of 3 in
    // place of 1 and 2.
    const Caso casos[] = {
        {1,
         {S("Origem: CENTRAL"), S("Código: 1 | Data: 01/03/2019 | Destino: CENTRAL"),
          S("Código: 3 | Data: 03/03/2019 | Destino: Não Informado"), S("Origem: CENTRAL"),
          S("Código: 2 | Data: 02/03/2019 | Destino: CENTRAL")},
         {S("Subtotal de Medicamentos: 2"), S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 3"),
          S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 1"), S("Total Geral: 4")}},
        {2,
         {S("Destino: CENTRAL"), S("Código: 2 | Data: 02/03/2019 | Origem: CENTRAL"), S("Destino: CENTRAL"),
          S("Código: 1 | Data: 01/03/2019 | Origem: CENTRAL")},
         {S("Subtotal de Medicamentos: 1"), S("Total de Medicamentos: 1"), S("Subtotal de Medicamentos: 2"),
          S("Total de Medicamentos: 2"), S("Total Geral: 3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_transferencia f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        const QStringList l = linhas(*doc);
        QStringList cab, tot;
        cabecalhosETotais(l, &cab, &tot);
        EXPECT_EQ(cab, c.cabecalhos) << l.join(S("\n")).toStdString();
        EXPECT_EQ(tot, c.totais) << l.join(S("\n")).toStdString();
    }
}

// One form goes through two refusals and then a successful print, so each step depends on the
// state left by the one before.
TEST_F(RelatorioTransferenciaTest, BothWarehouseFiltersFollowTheRule)
{
    usuarioRestrito();
    Tfrm_relatorio_transferencia f;
    // Called directly because the window is not shown; the two edits are then expected to hold the
    // restricted user's warehouses.
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    EXPECT_EQ(f.edt_origem->text(), S("1,2"));
    EXPECT_EQ(f.edt_destino->text(), S("1,2"));
    // Warehouse 2 is allowed and 9 is not. One code outside the user's list refuses the whole
    // print, and the message names that code alone.
    f.edt_destino->setText(S("2,9"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
    // Messages pile up in dialogs, and the comparisons expect exactly one, so the list is emptied
    // before the next attempt.
    dialogs->clear();
    // The destination still holds the refused 9, yet only the message about an empty selection is
    // expected: the origin is checked first and ends the print.
    f.ck_origem->setChecked(false);
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Nenhum almoxarifado foi selecionado")});
    dialogs->clear();
    f.ck_origem->setChecked(true);
    f.edt_destino->setText(S("2"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // Transfer 2 goes to warehouse 1, outside the destination filter now set to 2.
    EXPECT_FALSE(doc->text().contains(S("Código: 2 ")));
}
