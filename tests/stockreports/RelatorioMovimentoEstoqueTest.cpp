// Stock movement report: the item list in values and quantities, prices of
// the last entry and their warnings, the average price, the summaries per
// warehouse and class, and the list broken by warehouse or class.
#include "RelEstoqueFixture.h"

#include "UFiltrosRelMovEst.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>

// Lists print one line each in a failure.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n" << l.join(QLatin1Char('\n')).toStdString(); }

namespace {

class RelatorioMovimentoEstoqueTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        // Register prices (1,00, 3,00 and 2,40) differ from the entry prices of DIPIRONA and
        // AMOXICILINA, so an expected value tells which price method produced it. The last
        // argument is the class: 1 for DIPIRONA and PARACETAMOL, 2 for AMOXICILINA.
        medic(1, "DIPIRONA", 1, 1.0, 1);
        medic(2, "AMOXICILINA", 1, 3.0, 2);
        medic(3, "PARACETAMOL", 1, 2.4, 1);
        // DIPIRONA: 10 at 2,00 before the period, 5 at 2,50 in it.
        entrada(1, "2019-02-10", 1, 1, 10, 2.0);
        entrada(2, "2019-03-05", 1, 1, 5, 2.5);
        saldo(1, 1, 15);
        // AMOXICILINA: its only entry after the period.
        entrada(3, "2019-04-10", 1, 2, 7, 4.0);
        saldo(2, 1, 7);
        // PARACETAMOL: 3 implanted in warehouse 1, 2 of them sent to 2.
        db.execute(S("insert into impl (cod, data, almo, tipop) values (1, '2019-01-05', 1, 'Medicamento')"));
        db.execute(S("insert into impl2 (codimpl, codpeca, lote, valid, quant, valor) values (1, 3, 'L1', '2030-01-31', 3, 2.4)"));
        db.execute(S("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-03-10', 1, 2, 'Medicamento')"));
        db.execute(S("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 3, 'L1', '2030-01-31', 2)"));
        // The 3 implanted less the 2 sent leave 1 here; the next line holds the 2 that arrived.
        saldo(3, 1, 1);
        saldo(3, 2, 2);
    }
    // Writes an entry header and its single line, with valor as the unit price. The balance is not
    // touched here, so each caller adds a matching saldo, such as 10 + 5 = 15 for DIPIRONA.
    void entrada(int cod, const char* data, int almo, int peca, int quant, double valor)
    {
        db.execute(S("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (?, ?, ?, 'Medicamento')"),
                   {cod, S(data), almo});
        db.execute(S("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (?, ?, 'L1', '2030-01-31', ?, ?)"),
                   {cod, peca, quant, valor});
    }
    void saldo(int cod, int almo, int qt)
    {
        db.execute(S("insert into estmed (cod, lote, valid, almo, qt) values (?, 'L1', '2030-01-31', ?, ?)"), {cod, almo, qt});
    }
    // The window over March 2019.
    static void prepara(TFiltrosRelMovEst& f)
    {
        f.FormShow(&f);
        periodo(f, "01/03/2019", "31/03/2019");
    }
    // Keeps the lines that begin with one of the given prefixes, in document order. A row missing
    // from the prefixes goes unchecked, so a test that expects an item to be left out must still
    // ask for its code.
    static QStringList corpo(const TReportDocument& doc, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const QString& i : inicios)
                if (s.startsWith(i)) {
                    r << s;
                    // Adds a line once even when two prefixes match it.
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelatorioMovimentoEstoqueTest, ValuesAtLastEntryKeepClosingEqualOpeningPlusMovementsAndVariation)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    // Button 1 of rgTipoPreco is the last entry, 0 the register price and 2 the average price.
    f.rgTipoPreco->button(1)->click();
    // Unticked so that AMOXICILINA, with no movement in March, is printed too.
    f.ChkSemMovimentacao->setChecked(false);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // DIPIRONA opens with 10 x 2,00 = 20,00 and closes with 15 x 2,50 = 37,50. The variation is
    // the 10 old units repriced, 10 x 0,50 = 5,00, so 20,00 + 5,00 + 12,50 - 0,00 = 37,50. The
    // asterisk marks a price taken without an entry up to the end of the period: AMOXICILINA shows
    // its register price 3,00, not the 4,00 of April.
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("2 |"), S("3 |"), S("Quantidade Total")}),
              (QStringList{S("2 | AMOXICILINA | R$ 3,0000* | 0,00 | 0,00 | 0,00 | 0,00 | 0,00"),
                           S("1 | DIPIRONA | R$ 2,5000 | 20,00 | 5,00 | 12,50 | 0,00 | 37,50"),
                           S("3 | PARACETAMOL | R$ 2,4000* | 7,20 | 0,00 | 4,80 | 4,80 | 7,20"),
                           S("Quantidade Total de Medicamentos: 3 | Total Geral: | 27,20 | 5,00 | 17,30 | 4,80 | 44,70")}))
        << doc->text().toStdString();
    // One warning for each price with an asterisk, in the order of the rows. An implantation does
    // not count as an entry, hence PARACETAMOL.
    EXPECT_EQ(f.memPreco->toPlainText().split(QLatin1Char('\n')),
              (QStringList{S("Entrada não encontrada --> AMOXICILINA"), S("Entrada não encontrada --> PARACETAMOL")}));
    EXPECT_TRUE(doc->text().contains(S("Estoque de Medicamentos em Valores de 01/03/2019 a 31/03/2019")));
}

TEST_F(RelatorioMovimentoEstoqueTest, QuantitiesCountATransferAsEntryAndExitWithoutWarehouseFilter)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    // Button 1 of rgTipoRelat asks for quantities instead of values.
    f.rgTipoRelat->button(1)->click();
    f.rgTipoPreco->button(0)->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Only rows with movement; the minimum quantity in the second column.
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("2 |"), S("3 |")}),
              (QStringList{S("1 | DIPIRONA | R$ 1,0000 | 0 | 10 | 5 | 0 | 15"),
                           S("3 | PARACETAMOL | R$ 2,4000 | 0 | 3 | 2 | 2 | 3")}))
        << doc->text().toStdString();

    // With the warehouse filter on 2 the transfer is an entry only.
    f.almox.ck->setChecked(true);
    f.almox.edt->setText(S("2"));
    const auto doc2 = imprime(f);
    ASSERT_NE(doc2, nullptr) << mensagens().join(S("; ")).toStdString();
    // Warehouse 2 held nothing before March, so it opens at 0 and closes with the 2 received,
    // where the unfiltered row read 3, 2, 2 and 3.
    EXPECT_EQ(corpo(*doc2, {S("3 |")}), QStringList{S("3 | PARACETAMOL | R$ 2,4000 | 0 | 0 | 2 | 0 | 2")})
        << doc2->text().toStdString();
}

TEST_F(RelatorioMovimentoEstoqueTest, StockWithAveragePriceIsRefused)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    f.rgTipoPreco->button(2)->click();
    f.rgTipoRelat->button(1)->click();
    // The refusal comes at print time, not when the options are clicked. No document is made, and
    // this must be the only message.
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Relatório por Preço Médio emite apenas para Contábil")});
}

TEST_F(RelatorioMovimentoEstoqueTest, AveragePriceList)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    f.rgTipoPreco->button(2)->click();
    // Even with this box off, the 3 units implanted in January still form PARACETAMOL's opening, 3
    // x 2,40 = 7,20.
    f.chkImplantacao->setChecked(false);
    // This list has no variation column, because at the average price the closing is just opening
    // plus entries less exits. DIPIRONA ends at 20,00 + 12,50 = 32,50, against 37,50 at the last
    // entry price.
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // DIPIRONA: 10 at 2,00, then 5 at 2,50; PARACETAMOL moves only between
    // warehouses (both directions at the average 2,40).
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("3 |"), S("Total Geral")}),
              (QStringList{S("1 | DIPIRONA | 20,00 | 12,50 | 0,00 | 32,50"),
                           S("3 | PARACETAMOL | 7,20 | 4,80 | 4,80 | 7,20"),
                           S("Total Geral: | 27,20 | 17,30 | 4,80 | 39,70")}))
        << doc->text().toStdString();
}

TEST_F(RelatorioMovimentoEstoqueTest, SummariesPerWarehouseAndClass)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    f.chkboxSintetico->click();
    EXPECT_EQ(f.grpQuebra->title(), S(" Imprimir "));
    EXPECT_FALSE(f.item.ck->isEnabled());
    // Button 0 orders by code: by name, 9 DEPOSITO SUL would come before 2 FARMACIA NORTE.
    f.rgOrdem->button(0)->click();
    const auto doc = imprime(f);
    // One print makes two documents, the warehouses first and the classes second. The size is
    // asserted because both are indexed below.
    ASSERT_EQ(f.Documentos.size(), 2) << mensagens().join(S("; ")).toStdString();
    // At register prices: the transfer (2 x 2,40) leaves 1 and reaches 2.
    EXPECT_EQ(corpo(*f.Documentos[0], {S("1 |"), S("2 |"), S("9 |"), S("Total Geral")}),
              (QStringList{S("1 | CENTRAL | 17,20 | 5,00 | 4,80 | 17,40"), S("2 | FARMACIA NORTE | 0,00 | 4,80 | 0,00 | 4,80"),
                           S("9 | DEPOSITO SUL | 0,00 | 0,00 | 0,00 | 0,00"), S("Total Geral: | 17,20 | 9,80 | 4,80 | 22,20")}))
        << f.Documentos[0]->text().toStdString();
    // The same movements grouped by class, so the totals must equal those of the warehouses.
    // Opening: 10 x 1,00 + 3 x 2,40 = 17,20. ANTIBIOTICOS is printed with zeros, since the only
    // entry of AMOXICILINA is in April.
    EXPECT_EQ(corpo(*f.Documentos[1], {S("1 |"), S("2 |"), S("Total Geral")}),
              (QStringList{S("1 | ANALGESICOS | 17,20 | 9,80 | 4,80 | 22,20"), S("2 | ANTIBIOTICOS | 0,00 | 0,00 | 0,00 | 0,00"),
                           S("Total Geral: | 17,20 | 9,80 | 4,80 | 22,20")}))
        << f.Documentos[1]->text().toStdString();
    EXPECT_TRUE(f.Documentos[1]->text().contains(S("Resumo de Medicamento por Classe de  01/03/2019 a 31/03/2019")));
}

TEST_F(RelatorioMovimentoEstoqueTest, BreakByWarehouseAndByClass)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    f.rgTipoPreco->button(0)->click();
    // Button 1 of RdgQuebra breaks by warehouse, 2 by class and 0 gives the plain item list. In a
    // broken list the minimum quantity stands before the price.
    f.RdgQuebra->button(1)->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Each warehouse with its own movements; the values keep their cents.
    EXPECT_EQ(corpo(*doc, {S("Almoxarifado.:"), S("1 |"), S("3 |"), S("Totais"), S("Quantidade")}),
              (QStringList{S("Almoxarifado.: 1 | CENTRAL"), S("1 | DIPIRONA | 0 | R$ 1,00 | 10,00 | 5,00 | 0,00 | 15,00"),
                           S("3 | PARACETAMOL | 0 | R$ 2,40 | 7,20 | 0,00 | 4,80 | 2,40"),
                           S("Totais por Almoxarifado.: | 17,20 | 5,00 | 4,80 | 17,40"), S("Quantidade de Medicamentos.: 2"),
                           S("Almoxarifado.: 2 | FARMACIA NORTE"),
                           S("3 | PARACETAMOL | 0 | R$ 2,40 | 0,00 | 4,80 | 0,00 | 4,80"),
                           S("Totais por Almoxarifado.: | 0,00 | 4,80 | 0,00 | 4,80"), S("Quantidade de Medicamentos.: 1"),
                           S("Quantidade Total de Medicamentos: 3 | Total Geral: | 17,20 | 9,80 | 4,80 | 22,20")}))
        << doc->text().toStdString();

    // The same window is printed again, so the register price chosen above still holds.
    f.RdgQuebra->button(2)->click();
    f.rgTipoRelat->button(1)->click();
    const auto doc2 = imprime(f);
    ASSERT_NE(doc2, nullptr) << mensagens().join(S("; ")).toStdString();
    // A class joins the warehouses again: PARACETAMOL becomes one row with 3, 2, 2 and 3, where
    // the warehouse break had a row in each.
    EXPECT_EQ(corpo(*doc2, {S("Classe.:"), S("1 |"), S("3 |")}),
              (QStringList{S("Classe.: 1 | ANALGESICOS"), S("1 | DIPIRONA | 0 | R$ 1,00 | 10 | 5 | 0 | 15"),
                           S("3 | PARACETAMOL | 0 | R$ 2,40 | 3 | 2 | 2 | 3")}))
        << doc2->text().toStdString();
}

// Two warehouses of one name: each its own group and totals, in either order.
TEST_F(RelatorioMovimentoEstoqueTest, BreakByTwoWarehousesOfOneNameGivesTwoGroups)
{
    // With equal names only the code tells the warehouses apart. Grouping by name would join the
    // two PARACETAMOL rows and leave one total instead of 17,40 and 4,80.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    // Both sort orders must keep the rows of a warehouse together and give the same list.
    for (int ordem : {0, 1}) {
        SCOPED_TRACE(ordem);
        TFrmFiltrosRelMovEstMed f;
        prepara(f);
        f.rgTipoPreco->button(0)->click();
        f.RdgQuebra->button(1)->click();
        f.rgOrdem->button(ordem)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc, {S("Almoxarifado.:"), S("1 |"), S("3 |"), S("Totais"), S("Quantidade")}),
                  (QStringList{S("Almoxarifado.: 1 | CENTRAL"), S("1 | DIPIRONA | 0 | R$ 1,00 | 10,00 | 5,00 | 0,00 | 15,00"),
                               S("3 | PARACETAMOL | 0 | R$ 2,40 | 7,20 | 0,00 | 4,80 | 2,40"),
                               S("Totais por Almoxarifado.: | 17,20 | 5,00 | 4,80 | 17,40"), S("Quantidade de Medicamentos.: 2"),
                               S("Almoxarifado.: 2 | CENTRAL"), S("3 | PARACETAMOL | 0 | R$ 2,40 | 0,00 | 4,80 | 0,00 | 4,80"),
                               S("Totais por Almoxarifado.: | 0,00 | 4,80 | 0,00 | 4,80"), S("Quantidade de Medicamentos.: 1"),
                               S("Quantidade Total de Medicamentos: 3 | Total Geral: | 17,20 | 9,80 | 4,80 | 22,20")}))
            << doc->text().toStdString();
    }
}

// "Última Entrada" prices the list broken by warehouse as the item list: the
// opening figure at the last entry before the period, the others at the last
// one up to its end; both lists end on the same closing total.
TEST_F(RelatorioMovimentoEstoqueTest, BreakByWarehouseAtLastEntryPricesAsTheItemList)
{
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    f.rgTipoPreco->button(1)->click();
    f.RdgQuebra->button(1)->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // The broken list has no variation column, so its rows need not add up across. In warehouse 1,
    // 27,20 + 12,50 - 4,80 = 34,90, and the missing 5,00 up to 39,90 is DIPIRONA's 10 opening
    // units going from 2,00 to 2,50.
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("3 |"), S("Totais"), S("Quantidade Total")}),
              (QStringList{S("1 | DIPIRONA | 0 | R$ 2,50 | 20,00 | 12,50 | 0,00 | 37,50"),
                           S("3 | PARACETAMOL | 0 | R$ 2,40 | 7,20 | 0,00 | 4,80 | 2,40"),
                           S("Totais por Almoxarifado.: | 27,20 | 12,50 | 4,80 | 39,90"),
                           S("3 | PARACETAMOL | 0 | R$ 2,40 | 0,00 | 4,80 | 0,00 | 4,80"),
                           S("Totais por Almoxarifado.: | 0,00 | 4,80 | 0,00 | 4,80"),
                           S("Quantidade Total de Medicamentos: 3 | Total Geral: | 27,20 | 17,30 | 4,80 | 44,70")}))
        << doc->text().toStdString();
    f.RdgQuebra->button(0)->click();
    const auto itens = imprime(f);
    ASSERT_NE(itens, nullptr);
    // Here the 5,00 has its own column and the closing is again 44,70. The count is 2 and not 3,
    // because the broken list adds up the counts of its groups and so counts PARACETAMOL once in
    // each warehouse.
    EXPECT_EQ(corpo(*itens, {S("1 |"), S("Quantidade Total")}),
              (QStringList{S("1 | DIPIRONA | R$ 2,5000 | 20,00 | 5,00 | 12,50 | 0,00 | 37,50"),
                           S("Quantidade Total de Medicamentos: 2 | Total Geral: | 27,20 | 5,00 | 17,30 | 4,80 | 44,70")}))
        << itens->text().toStdString();
}

// "Mostrar apenas com Movimentação" leaves out an item with stock but no
// entry or exit in the period from every list: the item list, the list at
// the average price and the list broken by warehouse; unticked, all print it.
TEST_F(RelatorioMovimentoEstoqueTest, OnlyWithMovementHoldsForEveryList)
{
    // CAPTOPRIL has 4 in stock from a February entry and nothing in March, which is the case the
    // box is about.
    medic(4, "CAPTOPRIL", 1, 1.5, 1);
    entrada(4, "2019-02-01", 1, 4, 4, 1.5);
    saldo(4, 1, 4);
    // preco and quebra are the button numbers in rgTipoPreco and RdgQuebra.
    struct Caso {
        const char* nome;
        int preco;
        int quebra;
    };
    for (const Caso& c : {Caso{"itens", 1, 0}, Caso{"medio", 2, 0}, Caso{"almoxarifado", 1, 1}, Caso{"classe", 0, 2}}) {
        SCOPED_TRACE(c.nome);
        for (bool so : {true, false}) {
            // A new window for each run, so no option is carried over from the run before.
            TFrmFiltrosRelMovEstMed f;
            prepara(f);
            f.rgTipoPreco->button(c.preco)->click();
            f.chkImplantacao->setChecked(false);
            f.RdgQuebra->button(c.quebra)->click();
            f.ChkSemMovimentacao->setChecked(so);
            dialogs->clear();
            const auto doc = imprime(f);
            ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
            // Exactly one row when unticked, also in the warehouse break, because all the stock of
            // CAPTOPRIL is in warehouse 1.
            EXPECT_EQ(corpo(*doc, {S("4 |")}).size(), so ? 0 : 1) << so << doc->text().toStdString();
            // DIPIRONA moved in March and must appear either way, so a list that lost all its rows
            // cannot pass as a correctly filtered one.
            EXPECT_EQ(corpo(*doc, {S("1 |")}).size(), 1) << so;
        }
    }
}

TEST_F(RelatorioMovimentoEstoqueTest, MaterialWindowListsAtRegisterPrice)
{
    material(1, "LUVA DE PROCEDIMENTO", "LUVA", 0.5);
    // Code 1 is also DIPIRONA's. The tipomat of the header tells the two apart, and the expected
    // 40 units hold only if the medicine entries stay out.
    db.execute(S("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (9, '2019-03-02', 1, 'Material')"));
    db.execute(S("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (9, 1, 'M', '2030-01-31', 40, 0.75)"));
    db.execute(S("insert into estmat (cod, lote, valid, almo, qt) values (1, 'M', '2030-01-31', 1, 40)"));
    TFrmFiltrosRelMovEstMat f;
    prepara(f);
    // After this click the list uses the register price: 40 x 0,50 = 20,00, where the entry price
    // 0,75 would give 30,00.
    f.chkboxPreco->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("Quantidade Total")}),
              (QStringList{S("1 | LUVA | R$ 0,5000 | 0,00 | 0,00 | 20,00 | 0,00 | 20,00"),
                           S("Quantidade Total de Materiais: 1 | Total Geral: | 0,00 | 0,00 | 20,00 | 0,00 | 20,00")}))
        << doc->text().toStdString();

    // An empty item list.
    f.item.ck->setChecked(true);
    // No material has code 5, so the filter leaves no row, and the print is refused instead of
    // giving an empty page.
    f.item.edt->setText(S("5"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens().last(), S("Sem Dados para emitir!"));
}

TEST_F(RelatorioMovimentoEstoqueTest, RestrictedUserIsCheckedAtPrintWhateverWasTyped)
{
    // The user is restricted before the window is built, and the window then opens with its
    // warehouse filter already ticked.
    usuarioRestrito();
    TFrmFiltrosRelMovEstMed f;
    prepara(f);
    EXPECT_TRUE(f.almox.ck->isChecked());
    // A range pasted past the warehouses he may see.
    f.almox.edt->setText(S("1-9"));
    EXPECT_EQ(imprime(f), nullptr);
    // The typed range is expanded and checked by number, and the message names the first one
    // refused: 1 and 2 pass, 3 does not. last() is enough here, since only the newest message
    // matters.
    EXPECT_EQ(mensagens().last(), S("Almoxarifado [3] não autorizado"));
}
