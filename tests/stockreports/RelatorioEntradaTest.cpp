// Entries reports: totals as printed, unit value formats, supplier names,
// breaks and page options, the kind switch, the bound entry kind, the short
// list and the warehouse rule.
#include "RelEstoqueFixture.h"

#include "U_relatorio_entrada.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRegularExpression>

namespace {

// Prints the stock entries report from four seeded entries and compares lines, totals, group
// headers and messages with fixed texts. SetUp stores two medicine entries and one material entry
// in March 2019 and a medicine entry in April that the March period must leave out. The tests
// choose kind, break and filters on a form and read the document that imprime returns, or the
// recorded messages when it returns null. Two item values are picked so that adding printed totals
// and adding raw ones give different sums; changing them would take away that distinction.
class RelatorioEntradaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        db.execute(S("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (1, 'LAB ALFA')"));
        medic(1, "MED 1", 1, 0, 1);
        medic(2, "MED 2", 2, 0, 2);
        material(1, "GAZE ESTERIL", "GAZE", 0, 1);
        // Raw totals 10,006 and 20,016: printed 10,01 and 20,02.
        entrada(10, "2019-03-05", "Medicamento", 1, 1, "Compra", "NF1");
        // Entry 10 comes to 2 x 1,5 + 7,006 = 10,006 and entry 11 to 2 x 10,008 = 20,016, so both
        // round upwards.
        item(10, 1, 2, 1.5);
        item(10, 2, 1, 7.006);
        // The byte array is a temporary that lives until the end of this statement, so the pointer
        // stays valid for the whole call. The empty QVariant leaves the entry without a supplier.
        entrada(11, "2019-03-06", "Medicamento", 2, QVariant(), S("Doação").toUtf8().constData(), "NF2");
        item(11, 2, 2, 10.008);
        entrada(12, "2019-03-07", "Material", 1, 1, S("Transferência").toUtf8().constData(), "NF3");
        item(12, 1, 3, 0.5);
        // The only entry in April; its invoice NF4 must not appear in a March report.
        entrada(13, "2019-04-10", "Medicamento", 1, 1, "Compra", "NF4");
        item(13, 1, 100, 1.0);
    }
    // forn is a QVariant so that a null can be bound for an entry without supplier. The entry's
    // code is chosen by the caller and used again in item.
    void entrada(qint64 cod, const char* data, const char* tipomat, int almox, QVariant forn, const char* tipo,
                 const char* nf)
    {
        db.execute(S("insert into entradas (codi_entrada, data, tipomat, codi_almoxarifado, codi_forn, tipo, notaf) "
                     "values (?, ?, ?, ?, ?, ?, ?)"),
                   {cod, S(data), S(tipomat), almox, forn, S(tipo), S(nf)});
    }
    // The key is one above the highest present, and 1 on an empty table, so tests can add items
    // without tracking numbers. A null valor is stored as null, which the test of items without
    // value relies on.
    void item(qint64 entrada, int peca, int quant, QVariant valor)
    {
        db.execute(S("insert into entradas2 (codentr2, codentr, codpeca, quant, valor, lote, valid) "
                     "values ((select coalesce(max(codentr2), 0) + 1 from entradas2), ?, ?, ?, ?, 'L1', '2030-01-31')"),
                   {entrada, peca, quant, valor});
    }
    // Clicks the button as a user would, so the form's reactions to the click run too. The id must
    // exist in the group: button returns null for an unknown one.
    static void escolhe(QButtonGroup* g, int id) { g->button(id)->click(); }
};

} // namespace

// The detailed medicine report without a break: title, entry headers, suppliers, item lines, the
// footer of each entry, the general total and the logged query.
TEST_F(RelatorioEntradaTest, MedicineEntriesListItemsSubtotalsAndTheGeneralTotalAsPrinted)
{
    Tfrm_relatorio_entrada f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(S("\n"));
    EXPECT_TRUE(texto.contains(S("Relatório de Entrada de Medicamentos - 01/03/2019 a 31/03/2019"))) << texto.toStdString();
    // Exact list comparison, so the order of the entries and the absence of a third one are
    // checked together.
    EXPECT_EQ(comecandoPor(l, S("Código: ")),
              (QStringList{S("Código: 10 | Data: 05/03/2019 | Almoxarifado: 1 - CENTRAL | Tipo: Compra | Nota Fiscal: NF1"),
                           S("Código: 11 | Data: 06/03/2019 | Almoxarifado: 2 - FARMACIA NORTE | Tipo: Doação | Nota Fiscal: NF2")}))
        << texto.toStdString();
    // An entry with a null supplier still prints its supplier line, with a fixed text in place of
    // code and name.
    EXPECT_EQ(comecandoPor(l, S("Fornecedor: ")),
              (QStringList{S("Fornecedor: 1 - LAB ALFA"), S("Fornecedor: Não Informado")}));
    EXPECT_TRUE(l.contains(S("1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 2 | 1,5000 | 3,00"))) << texto.toStdString();
    // The unit value keeps four decimals while the line total is rounded to two: 7,0060 becomes
    // 7,01.
    EXPECT_TRUE(l.contains(S("2 | MED 2 | FRASCO | 31/01/2030 | L1 | 1 | 7,0060 | 7,01")));
    // The first footer covers two items, 3,00 and 7,006, and rounds their sum.
    EXPECT_EQ(comecandoPor(l, S("Total de Medicamentos:")),
              (QStringList{S("Total de Medicamentos: 2 | Valor Total: 10,01"),
                           S("Total de Medicamentos: 1 | Valor Total: 20,02")}));
    // 10,01 + 20,02, not the raw 30,022.
    EXPECT_TRUE(l.contains(S("Valor Total Geral: 30,03"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("NF4")));   // outside the period
    EXPECT_FALSE(texto.contains(S("GAZE")));  // materials stay out
    // Printing also records its query in comandosql under the report's name. Sorting by dtalt
    // downwards puts the latest matching query first.
    const auto log = db.select(S("select form from comandosql where sql containing 'entradas2' order by dtalt desc"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0][0].toString(), S("Relatório de Entradas"));
}

// Runs both kinds with and without a break. The number of decimals in the unit value depends on
// the layout, and an item whose value is null must print as zero and leave the totals alone.
TEST_F(RelatorioEntradaTest, UnitValueFormatFollowsTheLayoutAndAnItemWithoutValueCountsZero)
{
    // A third item in entry 10, for the same medicine as the first but with quantity 5 and no
    // value, so the two lines can be told apart.
    item(10, 1, 5, QVariant());
    struct Caso {
        bool material;
        int quebra;
        const char* linha;
        const char* titulo;
    };
    // Medicines show four decimals without a break and two with one; materials show two in both
    // layouts. Breaks 1 and 2 share the title that ends in "Classificado por Grupo".
    const Caso casos[] = {
        {false, 0, "1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 2 | 1,5000 | 3,00", "Relatório de Entrada de Medicamentos"},
        {false, 1, "1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 2 | 1,50 | 3,00", "Entrada de Medicamentos Classificado por Grupo"},
        {true, 0, "1 | GAZE | 3 | 0,50 | 1,50", "Relatório de Entrada de Materiais"},
        {true, 2, "1 | GAZE | 3 | 0,50 | 1,50", "Entrada de Materiais Classificado por Grupo"},
    };
    for (const Caso& c : casos) {
        // Packs both choices into one number for the failure output: materials with break 2 show
        // as 12.
        SCOPED_TRACE(c.material * 10 + c.quebra);
        Tfrm_relatorio_entrada f;
        periodo(f, "01/03/2019", "31/03/2019");
        if (c.material) escolhe(f.rgTipo, 1);
        escolhe(f.rgQuebra, c.quebra);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        EXPECT_TRUE(l.contains(S(c.linha))) << l.join(S("\n")).toStdString();
        EXPECT_TRUE(l.join(S("\n")).contains(S(c.titulo)));
        if (!c.material) {
            // Quantity 5 with a null value gives a line total of 0,00. Only the unit value follows
            // the layout's decimals.
            EXPECT_TRUE(l.contains(S(c.quebra ? "1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 5 | 0,00 | 0,00"
                                              : "1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 5 | 0,0000 | 0,00")))
                << l.join(S("\n")).toStdString();
            // Still 10,01 + 20,02, although entry 10 now has the additional item.
            EXPECT_TRUE(l.contains(S("Valor Total Geral: 30,03")));
        } else {
            EXPECT_TRUE(l.contains(S("Total de Materiais: 1 | Valor Total: 1,50"))) << l.join(S("\n")).toStdString();
            // Only the material layout with a break puts its title in the caption; without a break
            // the caption is the general preview text.
            EXPECT_EQ(doc->caption(), c.quebra ? S(c.titulo) : S("Visualização de Impressão"));
            // The material layout with a break prints no entry code.
            EXPECT_EQ(l.join(S("\n")).contains(S("Código: 12")), c.quebra == 0);
        }
    }
}

// Checks the group headers of each break and, with ck_avancar, that each group starts on a page of
// its own.
TEST_F(RelatorioEntradaTest, BreaksHeadTheirGroupsAndAdvancePageStartsEachOnANewPage)
{
    struct Caso {
        int quebra;
        bool avanca;
        const char* marca;
        QVector<int> porPagina;
        QStringList grupos;
    };
    // porPagina holds the number of marker lines on each page that has one: {2} is both groups on
    // one page, {1, 1} one on each of two pages. Without a break the entries themselves play the
    // part of the groups.
    const Caso casos[] = {
        {0, false, "Código: ", {2}, {}},
        {0, true, "Código: ", {1, 1}, {}},
        {2, false, "Tipo: ", {2}, {S("Tipo: Compra"), S("Tipo: Doação")}},
        {2, true, "Tipo: ", {1, 1}, {S("Tipo: Compra"), S("Tipo: Doação")}},
        {1, false, "Almoxarifado: ", {2}, {S("Almoxarifado: 1 - CENTRAL"), S("Almoxarifado: 2 - FARMACIA NORTE")}},
        {3, false, "Classificação: ", {3}, {S("Classificação: 1 ANALGESICOS"), S("Classificação: 2 ANTIBIOTICOS")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra * 10 + c.avanca);
        Tfrm_relatorio_entrada f;
        periodo(f, "01/03/2019", "31/03/2019");
        escolhe(f.rgQuebra, c.quebra);
        f.ck_avancar->setChecked(c.avanca);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QVector<int> porPagina;
        QStringList grupos;
        for (int p = 0; p < doc->pageCount(); ++p) {
            // Runs of blanks are reduced to one, because the marker and the expected headers are
            // written with single spaces.
            const QStringList pl = doc->pageLines(p).replaceInStrings(QRegularExpression(S("\\s+")), S(" "));
            const QStringList g = comecandoPor(pl, S(c.marca));
            // Pages without a marker line add nothing, so the list tells how the groups are
            // spread, not how many pages there are.
            if (!g.isEmpty()) porPagina << int(g.size());
            for (const QString& s : g)
                if (!s.contains(S(" | "))) grupos << s;
        }
        if (c.quebra != 3) EXPECT_EQ(porPagina, c.porPagina) << doc->text().toStdString();
        if (!c.grupos.isEmpty()) {
            // A header can come up more than once, so repeats are dropped; the first occurrences
            // keep their order, which is then compared.
            grupos.removeDuplicates();
            EXPECT_EQ(grupos, c.grupos) << doc->text().toStdString();
        }
        // The break's own value leaves the entry header.
        if (c.quebra == 2) EXPECT_FALSE(doc->text().contains(S("| Tipo: Compra")));
    }
}

// Two warehouses (classes) of one name: each its own group with its own
// entries, never interleaved.
TEST_F(RelatorioEntradaTest, BreaksOfOneNameGroupByTheirCodes)
{
    // The second warehouse and the second medicine class take the name of the first, and a second
    // material class named CURATIVOS is added, so only the codes tell them apart.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    db.execute(S("update class_med set nome = 'ANALGESICOS' where codred = 2"));
    db.execute(S("insert into class_material (codred, nome, tipo) values (2, 'CURATIVOS', 0)"));
    material(2, "ATADURA", "ATADURA", 0, 2);
    // Dated after entry 11 but in warehouse 1. Grouped by name, the invoices would run NF1, NF2,
    // NF5 by date; by code NF5 has to come before the second header.
    entrada(14, "2019-03-08", "Medicamento", 1, 1, "Compra", "NF5");
    item(14, 1, 1, 2.0);
    entrada(15, "2019-03-08", "Material", 1, 1, "Compra", "NF6");
    item(15, 2, 1, 2.0);
    struct Caso {
        bool material;
        int quebra;
        const char* marca;
        QStringList grupos;
    };
    // Each group header followed by its entries' invoices.
    const Caso casos[] = {
        {false, 1, "Almoxarifado: ", {S("Almoxarifado: 1 - CENTRAL"), S("NF1"), S("NF5"), S("Almoxarifado: 2 - CENTRAL"), S("NF2")}},
        {false, 3, "Classificação: ",
         {S("Classificação: 1 ANALGESICOS"), S("NF1"), S("NF5"), S("Classificação: 2 ANALGESICOS"), S("NF1"), S("NF2")}},
        {true, 3, "Classificação: ", {S("Classificação: CURATIVOS"), S("NF3"), S("Classificação: CURATIVOS"), S("NF6")}},
    };
    // Captures the invoice number up to the next blank.
    const QRegularExpression nota(S("Nota Fiscal: (\\S+)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material * 10 + c.quebra);
        Tfrm_relatorio_entrada f;
        periodo(f, "01/03/2019", "31/03/2019");
        if (c.material) escolhe(f.rgTipo, 1);
        escolhe(f.rgQuebra, c.quebra);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        // Headers and invoices go into one list in printed order, so the comparison shows which
        // entries stand under which header and not merely that they were printed.
        QStringList grupos;
        for (const QString& s : linhas(*doc)) {
            // Group headers have no " | "; the test keeps out entry lines that happen to begin
            // with the same word.
            if (s.startsWith(S(c.marca)) && !s.contains(S(" | "))) grupos << s;
            const QRegularExpressionMatch m = nota.match(s);
            if (m.hasMatch()) grupos << m.captured(1);
        }
        EXPECT_EQ(grupos, c.grupos) << doc->text().toStdString();
    }
}

// Switching between medicines and materials has to reset what belongs to the other kind. The
// second half follows the chosen entry kind into the query and the printed result.
TEST_F(RelatorioEntradaTest, KindSwitchEmptiesTheTypeFilterRebuildsTheKindListAndTheKindIsBound)
{
    Tfrm_relatorio_entrada f;
    f.FormShow(&f);
    EXPECT_EQ(f.cmb_tipo_entrada->count(), 12);
    EXPECT_EQ(f.cmb_tipo_entrada->currentIndex(), -1);
    // Filled in before the switch so that the box and the text have something to lose.
    f.ck_TpMedic->setChecked(true);
    f.Edt_TpMedic->setText(S("1,2"));
    escolhe(f.rgTipo, 1);
    EXPECT_FALSE(f.ck_TpMedic->isChecked());
    EXPECT_FALSE(f.ck_TpMedic->isEnabled());
    EXPECT_TRUE(f.Edt_TpMedic->text().isEmpty());
    EXPECT_EQ(f.ck_med_mat->text(), S("Material:"));
    QStringList itens;
    for (int i = 0; i < f.cmb_tipo_entrada->count(); ++i) itens << f.cmb_tipo_entrada->itemText(i);
    // TiposEntrada(true) gives the list for materials; the comparison covers its order as well.
    EXPECT_EQ(itens, Tfrm_relatorio_entrada::TiposEntrada(true));
    // Going back enables the type filter again and restores the twelve medicine kinds.
    escolhe(f.rgTipo, 0);
    EXPECT_TRUE(f.ck_TpMedic->isEnabled());
    EXPECT_EQ(f.cmb_tipo_entrada->count(), 12);

    // The chosen kind reaches the query as a bound value.
    periodo(f, "01/03/2019", "31/03/2019");
    f.ck_tipo_entrada->setChecked(true);
    // Set only after the last switch, since a switch rebuilds the list and would lose the choice.
    f.cmb_tipo_entrada->setCurrentText(S("Doação"));
    QVariantList p;
    // MontaSQL returns the text and puts the values for its placeholders in p. The kind is the
    // only value there, so it stands in the query as a question mark and not as text.
    const QString sql = f.MontaSQL(p);
    EXPECT_TRUE(sql.contains(S("AND e.tipo = ?"))) << sql.toStdString();
    EXPECT_EQ(p, QVariantList{S("Doação")});
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Of the two medicine entries in March only entry 11 has this kind.
    EXPECT_EQ(comecandoPor(linhas(*doc), S("Código: ")).size(), 1);
    EXPECT_TRUE(doc->text().contains(S("NF2")));
}

TEST_F(RelatorioEntradaTest, FiltersOnItemsSuppliersAndClasses)
{
    // Pointers to members name the box and its edit without a form, so that each case can apply
    // them to a new one.
    struct Caso {
        QCheckBox* Tfrm_relatorio_entrada::*ck;
        QLineEdit* Tfrm_relatorio_entrada::*edt;
        const char* lista;
        QStringList entradas;
    };
    // Supplier 1 excludes entry 11, which has none. Medicine 2 is in both entries, while class 1
    // is only in entry 10. The warehouse text "2-9" takes in warehouse 2, where entry 11 is, and
    // leaves out warehouse 1.
    const Caso casos[] = {
        {&Tfrm_relatorio_entrada::ck_fornecedor, &Tfrm_relatorio_entrada::edt_fornecedor, "1", {S("Código: 10")}},
        {&Tfrm_relatorio_entrada::ck_med_mat, &Tfrm_relatorio_entrada::edt_medi_mat, "2", {S("Código: 10"), S("Código: 11")}},
        {&Tfrm_relatorio_entrada::ck_classe, &Tfrm_relatorio_entrada::edt_classe, "1", {S("Código: 10")}},
        {&Tfrm_relatorio_entrada::ck_almoxarifado, &Tfrm_relatorio_entrada::edt_almoxarifado, "2-9", {S("Código: 11")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        Tfrm_relatorio_entrada f;
        periodo(f, "01/03/2019", "31/03/2019");
        (f.*c.ck)->setChecked(true);
        (f.*c.edt)->setText(S(c.lista));
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QStringList cods;
        // Keeps the part before the first separator, so the other cells of the header do not
        // matter here.
        for (const QString& s : comecandoPor(linhas(*doc), S("Código: "))) cods << s.section(S(" | "), 0, 0);
        EXPECT_EQ(cods, c.entradas);
    }
}

// The short list replaces the item lines by one line per entry with its number of items and its
// total, and closes with a summary line.
TEST_F(RelatorioEntradaTest, ShortListGivesOneLinePerEntryAndItsSummary)
{
    Tfrm_relatorio_entrada f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.ck_sintetico->setChecked(true);
    // Filters other than the warehouse do not apply to the short list.
    f.ck_fornecedor->setChecked(true);
    // No seeded entry has supplier 5, so the report would be empty if this filter were applied.
    f.edt_fornecedor->setText(S("5"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(S("\n"));
    EXPECT_TRUE(texto.contains(S("Entrada de Medicamento (Sintético) - 01/03/2019 a 31/03/2019"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("10 | 05/03/2019 | NF1 | LAB ALFA | CENTRAL | Compra | 2 | 10,01"))) << texto.toStdString();
    // Entry 11 has no supplier, and its line goes straight from the invoice to the warehouse.
    EXPECT_TRUE(l.contains(S("11 | 06/03/2019 | NF2 | FARMACIA NORTE | Doação | 1 | 20,02"))) << texto.toStdString();
    // The summary adds the raw totals, 10,006 + 20,016 = 30,022, and so prints 30,02, where the
    // detailed report adds the rounded ones and prints 30,03.
    EXPECT_TRUE(l.contains(S("2 entrada(s) totalizando 30,02"))) << texto.toStdString();
}

// First a period without entries, then a user limited to certain warehouses.
TEST_F(RelatorioEntradaTest, NothingFoundAndARestrictedUsersWarehouses)
{
    {
        Tfrm_relatorio_entrada f;
        periodo(f, "01/01/2018", "31/01/2018");
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
    }
    // Called before the second form is built and FormShow runs, so that form starts with the
    // restricted user.
    usuarioRestrito();
    Tfrm_relatorio_entrada f;
    f.FormShow(&f);
    EXPECT_TRUE(f.ck_almoxarifado->isChecked());
    // FormShow ticks the warehouse filter and fills in the user's own warehouses, so the report
    // starts out limited to them.
    EXPECT_EQ(f.edt_almoxarifado->text(), S("1,2"));
    periodo(f, "01/03/2019", "31/03/2019");
    // The field can still be given another warehouse, so the rule has to hold at print time too:
    // warehouse 9 is not among the user's, nothing is printed and the message names it.
    f.edt_almoxarifado->setText(S("9"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_TRUE(mensagens().join(S(";")).contains(S("Almoxarifado [9] não autorizado"))) << mensagens().join(S(";")).toStdString();
}
