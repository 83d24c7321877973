// Material stock position: the balance rows of f_posicao_estoque_materiais
// valued at the register price or the last entry's, the zero switch, the
// filters, the analytic and summary layouts and the window's rules.
#include "RelEstoqueFixture.h"

#include "USelRelEstMaterial.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace {

// Fixture for the material position window. SetUp seeds three materials whose balances and entries
// each exercise one rule, imprimeCom fills the window and prints it, and corpo cuts the printed
// document down to the lines the tests compare. The expected figures are worked out from this
// seed, so a changed quantity, price or date here shifts rows and totals in several cases at once.
class RelatorioEstMaterialTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: the inserts below go through db and lean on rows not
        // seeded here, such as class 1, which prints as CURATIVOS.
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into class_material (codred, nome, tipo) values (2, 'DESCARTAVEIS', 0)");
        material(1, "GAZE ESTERIL", "GAZE", 2.0, 1);
        material(2, "LUVA DE PROCEDIMENTO", "LUVA", 0.5, 2);
        material(3, "MASCARA", "MASCARA", 1.0, 2);
        // This minimum is the 5 printed between batch and balance on the gauze rows. The expected
        // rows of the other materials go straight from batch to balance.
        x("update material set qtmin = 5 where cod = 1");
        x("update material set ativo = 0 where cod = 3");
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 1, 10)");
        // A batch with balance 0 in the second warehouse, so its row shows up only when the zero
        // switch is on.
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'B', '2031-01-31', 2, 0)");
        x("insert into estmat (cod, lote, valid, almo, qt) values (2, 'C', '2030-06-30', 1, 4)");
        // The balance of the inactive material: 8 at 1.00 adds 8 to quantity and value once
        // inactive materials are let in.
        x("insert into estmat (cod, lote, valid, almo, qt) values (3, 'D', '2030-06-30', 2, 8)");
        // Gauze came in at 3.00, then last of all free of charge; a
        // transfer of it carries no price. Gloves never came in.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (1, '2026-01-05', 1, 'Material')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 1, '2030-01-31', 'A', 6, 3)");
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (2, '2026-02-01', 1, 'Material')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (2, 1, '2030-01-31', 'A', 4, 0)");
        // A medicine entry that shares code 1 with the gauze and is later than both material
        // entries. If the price were looked up by code alone, the gauze would be valued at 99
        // each, 990,00 instead of 30,00.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (3, '2026-03-01', 1, 'Medicamento')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (3, 1, '2030-01-31', 'A', 1, 99)");
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2026-03-05', 1, 2, 'Material')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 1)");
    }
    // Keeps the data rows, group headings, group counts and totals, recognised by how the line
    // starts, and drops titles and column headings. A material with a code other than 1, 2 or 3,
    // or a group with a new name, needs its prefix added here or its lines are silently left out.
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const char* i : {"1 |", "2 |", "3 |", "CENTRAL", "FARMACIA", "CURATIVOS", "DESCARTAVEIS", "Total de", "Quantidade de",
                                  "Totais"})
                if (s.startsWith(S(i))) {
                    // One copy per printed line: the break stops a line from being added again by
                    // a later prefix.
                    r << s;
                    break;
                }
        return r;
    }
    // Prints with one case's settings on a fresh window, so no choice leaks from case to case. The
    // window is gone on return, while the shared pointer keeps the document for the caller.
    std::shared_ptr<const TReportDocument> imprimeCom(const std::function<void(TfrmSelRelEstMaterial&)>& ajusta)
    {
        TfrmSelRelEstMaterial f;
        f.FormShow(&f);
        // FormShow can tick the warehouse filter with the current warehouse's code. It is cleared
        // before ajusta runs, so that both warehouses print unless a case ticks it again.
        f.Almox.ck->setChecked(false);
        ajusta(f);
        return imprime(f);
    }
};

} // namespace

TEST_F(RelatorioEstMaterialTest, BalanceRowsAtTheChosenPrice)
{
    // Columns are code, short name, class, batch, minimum, balance and value. The value is left
    // off because it is what changes with the chosen price: 10 at 2.00 gives 20,00 and 10 at 3.00
    // gives 30,00.
    const QString gaze = S("1 | GAZE | CURATIVOS | A | 5 | 10 | ");
    const QString luva = S("2 | LUVA | DESCARTAVEIS | C | 4 | ");
    struct Caso {
        const char* nome;
        std::function<void(TfrmSelRelEstMaterial&)> ajusta;
        QStringList corpo;
    };
    const Caso casos[] = {
        // The register price; the empty row and the inactive material go.
        {"cadastro", [](auto&) {},
         {gaze + S("20,00"), luva + S("2,00"), S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 22,00")}},
        // The last entry with a value; none gives 0.
        {"ultima entrada sem zerados",
         [](auto& f) {
             // The radio button goes first because it enables the zero-value check box, and
             // click() on a disabled button does nothing. The box starts ticked, so this one click
             // unticks it.
             f.rdbUltimaEntrada->click();
             f.chkConsiderarEntrComValorZerado->click();
         },
         {gaze + S("30,00"), luva + S("0,00"), S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 30,00")}},
        // The free entry is the last one when zero values count.
        {"ultima entrada com zerados", [](auto& f) { f.rdbUltimaEntrada->click(); },
         {gaze + S("0,00"), luva + S("0,00"), S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 0,00")}},
        {"saldo zerado e inativos",
         [](auto& f) {
             // With both switches opened the total counts rows, not materials: the gauze has two
             // batches, hence 4 rows for 3 materials. The balance is 10 + 0 + 4 + 8 = 22 and the
             // value 20 + 0 + 2 + 8 = 30.
             f.chkZerado->setChecked(true);
             f.chkAtivos->setChecked(false);
             f.rgOrdem->button(0)->click();
         },
         // (the two batches of one code in either order)
         {gaze + S("20,00"), S("1 | GAZE | CURATIVOS | B | 5 | 0 | 0,00"), luva + S("2,00"),
          S("3 | MASCARA | DESCARTAVEIS | D | 8 | 8,00"), S("Quantidade de Materiais: 4 | Totais.: | 22,00 | 30,00")}},
        {"filtros",
         [](auto& f) {
             f.Classe.ck->setChecked(true);
             // The class filter 2-3 takes in class 2 and drops the gauze of class 1. What remains
             // is the gloves, 4 at 0.50.
             f.Classe.edt->setText(S("2-3"));
             f.Almox.ck->setChecked(true);
             f.Almox.edt->setText(S("1"));
         },
         {luva + S("2,00"), S("Quantidade de Materiais: 1 | Totais.: | 4,00 | 2,00")}},
        // By class: the group's value heads it, its count closes it.
        {"por classe", [](auto& f) { f.rgQuebra->button(2)->click(); },
         {S("CURATIVOS"), gaze + S("20,00"), S("Total de Materiais agrupados: 1"), S("DESCARTAVEIS"), luva + S("2,00"),
          S("Total de Materiais agrupados: 1"), S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 22,00")}},
        // The summary lists the same rows without class, batch and minimum.
        {"sintetico", [](auto& f) { f.chkAnalitico->setChecked(false); },
         {S("1 | GAZE | 10 | 20,00"), S("2 | LUVA | 4 | 2,00"), S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 22,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that the text shown on a failed print belongs to that case.
        dialogs->clear();
        const auto doc = imprimeCom(c.ajusta);
        // Stops the test when printing was refused, since the document is dereferenced right
        // after.
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QStringList obtido = corpo(*doc);
        // The order by name leaves the two gauze batches tied. If B came first the pair is
        // swapped, so the comparison holds for either order.
        if (obtido.size() > 1 && obtido[0].contains(S("| B |"))) obtido.swapItemsAt(0, 1);
        EXPECT_EQ(obtido, c.corpo) << doc->text().toStdString();
        // Wrapped in std::string to compare the text; two const char pointers would compare
        // addresses.
        const bool analitico = std::string(c.nome) != "sintetico";
        EXPECT_EQ(linhas(*doc).contains(S("Relatório de Estoque de Materiais - Analítico")), analitico);
        EXPECT_EQ(linhas(*doc).contains(S("Relatório de Estoque de Materiais - Sintético")), !analitico);
    }
    // Nothing left: the message, no preview.
    dialogs->clear();
    // No material has code 99. The message list is compared whole, so the dialogs have to be
    // emptied before this print.
    EXPECT_EQ(imprimeCom([](auto& f) {
                  f.Material.ck->setChecked(true);
                  f.Material.edt->setText(S("99"));
              }),
              nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Nenhum registro para exibir!.")});
}

// Two warehouses (classes) of one name: each its own group and count.
TEST_F(RelatorioEstMaterialTest, GroupsOfOneNameBreakByTheirCodes)
{
    // From here on the names no longer tell the groups apart. A break that compared names would
    // merge warehouses 1 and 2 into one group of 4 rows, and the two classes into one of 2.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    db.execute(S("update class_material set nome = 'CURATIVOS' where codred = 2"));
    const QString gaze = S("1 | GAZE | CURATIVOS | A | 5 | 10 | 20,00"), luva = S("2 | LUVA | CURATIVOS | C | 4 | 2,00");
    struct Caso {
        int quebra;
        QStringList corpo;
    };
    // quebra is the button of the grouping choice: 1 groups by warehouse, 2 by class. By warehouse
    // each CENTRAL closes with its own 2 rows; by class each CURATIVOS closes with 1.
    const Caso casos[] = {
        {1,
         {S("CENTRAL"), gaze, luva, S("Total de Materiais agrupados: 2"), S("CENTRAL"), S("1 | GAZE | CURATIVOS | B | 5 | 0 | 0,00"),
          S("3 | MASCARA | CURATIVOS | D | 8 | 8,00"), S("Total de Materiais agrupados: 2"),
          S("Quantidade de Materiais: 4 | Totais.: | 22,00 | 30,00")}},
        {2,
         {S("CURATIVOS"), gaze, S("Total de Materiais agrupados: 1"), S("CURATIVOS"), luva, S("Total de Materiais agrupados: 1"),
          S("Quantidade de Materiais: 2 | Totais.: | 14,00 | 22,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        const auto doc = imprimeCom([&](TfrmSelRelEstMaterial& f) {
            f.rgQuebra->button(c.quebra)->click();
            // By warehouse also the empty row and the inactive material.
            if (c.quebra == 1) {
                // Without these two switches warehouse 2 would have no row at all, as it holds
                // just the empty gauze batch and the inactive mask, and there would be no second
                // group to check.
                f.chkAtivos->setChecked(false);
                f.chkZerado->setChecked(true);
            }
        });
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo) << doc->text().toStdString();
    }
}

TEST_F(RelatorioEstMaterialTest, PriceAndGroupingRules)
{
    // Set before FormShow, which reads it to tick the warehouse filter and fill in the code.
    dmConexao->CodigoAlmoxarifado = S("2");
    TfrmSelRelEstMaterial f;
    f.FormShow(&f);
    EXPECT_TRUE(f.Almox.ck->isChecked());
    EXPECT_EQ(f.Almox.edt->text(), S("2"));
    EXPECT_TRUE(f.chkAtivos->isChecked());
    EXPECT_TRUE(f.rdbPrecoCadastro->isChecked());
    EXPECT_FALSE(f.chkConsiderarEntrComValorZerado->isEnabled());
    // isVisibleTo asks whether the label would show along with the form, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    // The first argument tells whether the last entry's price is used, the second whether entries
    // of value zero count. The register price with the box still ticked gives 'N', 'S'.
    EXPECT_TRUE(f.SQLPosicao().contains(S("f_posicao_estoque_materiais('N', 'S')")));
    // Last entry with zero values left out: the alert and 'S', 'N'.
    f.rdbUltimaEntrada->click();
    EXPECT_TRUE(f.chkConsiderarEntrComValorZerado->isEnabled());
    EXPECT_FALSE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    f.chkConsiderarEntrComValorZerado->click();
    EXPECT_TRUE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    EXPECT_TRUE(f.SQLPosicao().contains(S("f_posicao_estoque_materiais('S', 'N')")));
    // Going back to the register price hides the alert, although the zero-value box was left
    // unticked.
    f.rdbPrecoCadastro->click();
    EXPECT_FALSE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    // The new page needs a grouping and never stays ticked without one.
    EXPECT_FALSE(f.chkNovaPagina->isEnabled());
    f.rgQuebra->button(1)->click();
    EXPECT_TRUE(f.chkNovaPagina->isEnabled());
    f.chkNovaPagina->setChecked(true);
    // The warehouse code follows the name in the order, which keeps the rows of two warehouses of
    // one name together instead of mixing them by material.
    EXPECT_TRUE(f.SQLPosicao().endsWith(S(" order by NOME_ALMOXARIFADO,ALMO,NOMEABR")));
    // Button 0 is no grouping: it disables the new page box and also clears the tick made above.
    f.rgQuebra->button(0)->click();
    EXPECT_FALSE(f.chkNovaPagina->isEnabled());
    EXPECT_FALSE(f.chkNovaPagina->isChecked());
    EXPECT_TRUE(f.SQLPosicao().endsWith(S(" order by NOMEABR")));
    // The warehouse filter of a restricted user is checked at print.
    usuarioRestrito();
    // The restricted user asks for warehouse 9. Printing returns no document and leaves a message,
    // whose wording is not pinned here.
    f.Almox.edt->setText(S("9"));
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_FALSE(mensagens().isEmpty());
}
