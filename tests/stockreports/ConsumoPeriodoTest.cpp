// Consumption by period: six months ending with the competence, totals,
// averages with or without the empty months, stock and purchase, prices
// of the register or of the last entry, and the window checks.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "uConsumoporPeriodo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

namespace {

// The data surrounds the competence 02/2019, whose six months run from 01/09/2018 to 28/02/2019.
// Dispensings fall on month edges (01/09, 31/10, 01/01) and an exit falls on the last day, so a
// month limit that is off by one moves a quantity to another column or drops it.
class ConsumoPeriodoTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "AAS", 1, 2.0);
        medic(2, "BUSCOPAN", 1, 1.0);
        medic(3, "CAPTOPRIL", 1, 1.0);
        medic(4, "DIAZEPAM", 1, 9.0);
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')");
        dispensa(1, "2019-02-10", 1, 10);
        dispensa(1, "2018-09-01", 1, 6);
        dispensa(2, "2018-10-31", 1, 30);
        dispensa(2, "2019-01-01", 2, 30);
        dispensa(3, "2018-12-15", 1, 60);
        dispensa(4, "2018-11-20", 1, 4);
        dispensa(1, "2019-03-01", 1, 50);   // after the competence
        // This exit adds to the dispensing of 10/02, so AAS shows 10 + 5 = 15 in February.
        saida(1, "2019-02-28", "Medicamento", 1, 1);
        linha(1, 1, 5);
        // These 7 units count as consumption when chkTransfer is ticked; otherwise February of AAS
        // stays at 15.
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-02-05', 1, 2, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'L1', '2030-01-31', 7)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L1', '2030-01-31', 1, 100)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (2, 'L1', '2030-01-31', 1, 12)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (3, 'L1', '2030-01-31', 1, 40)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (4, 'L1', '2030-01-31', 1, 8)");
        // DIAZEPAM's last entry with a value: 2,50 (the later one has none).
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (1, 'LAB')");
        // Both entries are older than the six months printed, so the search for the last price
        // must not be bounded by that period.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn) values (1, '2018-05-01', 1, 'Medicamento', 1)");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 4, '2030-01-31', 'L1', 10, 2.5)");
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn) values (2, '2018-06-01', 1, 'Medicamento', 1)");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (2, 4, '2030-01-31', 'L1', 10, 0)");
    }
    // Number of the last dispensing written. Google Test builds a new fixture object for each
    // test, so the count starts again from 0.
    int m_distrib = 0;
    // Writes a dispensing to patient 10 with a single item. One number serves as the key of both
    // rows and as the link between them.
    void dispensa(int med, const char* data, int almo, int qtd)
    {
        ++m_distrib;
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, 10, ?, ?)"), {m_distrib, S(data), almo});
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', 'L1', ?)"),
                   {m_distrib, m_distrib, med, qtd});
    }
    // Takes the detail rows alone, without titles or totals, and collapses runs of spaces so that
    // padding in a cell cannot break a comparison.
    static QStringList linhasDe(const TReportDocument& d)
    {
        QStringList l;
        for (const QStringList& r : d.detailRows()) l << r.join(S(" | ")).simplified();
        return l;
    }
    // The button is clicked rather than set, so whatever the window ties to a click runs too. With
    // zerados true the averages leave out the months without movement.
    static void prepara(TfrmConsumoPorPeriodo& f, const char* compet, bool quantidade, bool zerados)
    {
        f.mskCompet->setText(S(compet));
        f.rgTipo->button(quantidade ? 0 : 1)->click();
        f.chkZerados->setChecked(zerados);
    }
};

} // namespace

TEST_F(ConsumoPeriodoTest, SixMonthsAveragesStockAndPurchase)
{
    struct Caso {
        const char* nome;
        bool zerados;
        QStringList linhas;
    };
    // The last three cells are average, stock and purchase, where purchase is average x 3 - stock
    // and stops at zero. BUSCOPAN over six months: 60 / 6 = 10, then 10 x 3 - 12 = 18. Over its
    // two months with movement: 60 / 2 = 30, then 30 x 3 - 12 = 78. CAPTOPRIL in the first case
    // gives 10 x 3 - 40, which is negative and prints as 0,00.
    const Caso casos[] = {
        {"média dos seis meses", false,
         {S("1 | AAS | 6 | 0 | 0 | 0 | 0 | 15 | 21 | 3,50 | 100,00 | 0,00"),
          S("2 | BUSCOPAN | 0 | 30 | 0 | 0 | 30 | 0 | 60 | 10,00 | 12,00 | 18,00"),
          S("3 | CAPTOPRIL | 0 | 0 | 0 | 60 | 0 | 0 | 60 | 10,00 | 40,00 | 0,00"),
          S("4 | DIAZEPAM | 0 | 0 | 4 | 0 | 0 | 0 | 4 | 0,67 | 8,00 | 0,00")}},
        {"média sem os zerados", true,
         {S("1 | AAS | 6 | 0 | 0 | 0 | 0 | 15 | 21 | 10,50 | 100,00 | 0,00"),
          S("2 | BUSCOPAN | 0 | 30 | 0 | 0 | 30 | 0 | 60 | 30,00 | 12,00 | 78,00"),
          S("3 | CAPTOPRIL | 0 | 0 | 0 | 60 | 0 | 0 | 60 | 60,00 | 40,00 | 140,00"),
          S("4 | DIAZEPAM | 0 | 0 | 4 | 0 | 0 | 0 | 4 | 4,00 | 8,00 | 4,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmConsumoMedporPeriodo f;
        prepara(f, "02/2019", true, c.zerados);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(linhasDe(*doc), c.linhas) << doc->text().toStdString();
        const QStringList titulos = doc->columnTitles();
        const QStringList meses = {S("Set/2018"), S("Out/2018"), S("Nov/2018"), S("Dez/2018"), S("Jan/2019"), S("Fev/2019")};
        // Column 0 is the item, so month i sits at 1 + i, oldest first. value() yields an empty
        // string past the end, so a short list of titles fails the comparison without an invalid
        // access.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(titulos.value(1 + i), meses[i]) << titulos.join(S(" | ")).toStdString();
        EXPECT_EQ(titulos.value(7), S("Qtd.Total"));
        // edtMeses is left untouched, so the 3 months come from the window's default.
        EXPECT_TRUE(doc->text().contains(S("Consumo de Medicamentos por Periodo (Quantidade) - Compras para 3 meses")));
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(S("; ")).toStdString();
    }
}

TEST_F(ConsumoPeriodoTest, ValuesByLastEntryTransfersAndFilters)
{
    {
        // The last entry's price values the month, the total and the stock,
        // though the item did not move in the last month.
        TfrmConsumoMedporPeriodo f;
        // The window is never shown in the test, so its show handler is called by hand.
        f.FormShow(&f);
        prepara(f, "02/2019", false, true);
        f.rgPrecoParaCalculo->button(1)->click();
        // isVisible() would be false in a window that is not shown; isVisibleTo asks whether the
        // label would appear together with it.
        EXPECT_TRUE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
        f.ChkMedicam->setChecked(true);
        f.edtMedicam->setText(S("4"));
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        // November is 4 x 2,50 = 10,00, which is also the average over its one month. Stock is 8 x
        // 2,50 = 20,00 and purchase 10 x 3 - 20 = 10,00. The register price of 9,00 would give
        // 36,00 for the month, and taking the later entry without a value would give zero.
        EXPECT_EQ(linhasDe(*doc),
                  QStringList{S("4 | DIAZEPAM | 0,00 | 0,00 | 10,00 | 0,00 | 0,00 | 0,00 | 10,00 | 10,00 | 20,00 | 10,00")})
            << doc->text().toStdString();
        EXPECT_TRUE(doc->text().contains(S("Consumo de Medicamentos por Periodo (Contábil R$)")));
    }
    {
        // Register price; transfers counted with the warning; a code range.
        TfrmConsumoMedporPeriodo f;
        f.FormShow(&f);
        prepara(f, "02/2019", false, true);
        f.chkTransfer->setChecked(true);
        f.ChkMedicam->setChecked(true);
        f.edtMedicam->setText(S("1-2"));
        // Cleared after the boxes are ticked, so the warning compared below is one raised while
        // printing.
        dialogs->clear();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(mensagens(), QStringList{S("Este relatório soma Distribuições e Saídas como sendo Consumo.\r\n"
                                             "Ao considerar as Transferências, pode ter consumo duplicado.")});
        // February of AAS is now 10 + 5 + 7 = 22 units, at 2,00 each 44,00. With September's 12,00
        // that makes 56,00, or 28,00 over two months. The stock of 200,00 exceeds 3 x 28,00, so
        // there is nothing to buy.
        EXPECT_EQ(linhasDe(*doc),
                  (QStringList{S("1 | AAS | 12,00 | 0,00 | 0,00 | 0,00 | 0,00 | 44,00 | 56,00 | 28,00 | 200,00 | 0,00"),
                               S("2 | BUSCOPAN | 0,00 | 30,00 | 0,00 | 0,00 | 30,00 | 0,00 | 60,00 | 30,00 | 12,00 | 78,00")}))
            << doc->text().toStdString();
    }
    {
        // The warehouse filter: BUSCOPAN's January went out of warehouse 2.
        TfrmConsumoMedporPeriodo f;
        prepara(f, "02/2019", true, false);
        f.ChkAlmoxarif->setChecked(true);
        f.EdtAlmoxarif->setText(S("1"));
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        // Without January's 30 the average is 30 / 6 = 5 and the purchase 5 x 3 - 12 = 3. The
        // stock stays at 12 because it lies in warehouse 1.
        EXPECT_TRUE(linhasDe(*doc).contains(S("2 | BUSCOPAN | 0 | 30 | 0 | 0 | 0 | 0 | 30 | 5,00 | 12,00 | 3,00")))
            << doc->text().toStdString();
    }
}

TEST_F(ConsumoPeriodoTest, MaterialsByRegisterPriceAndWarehouseRange)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    material(1, "GAZE ESTERIL", "GAZE", 0.5);
    material(2, "ATADURA CREPE", "ATADURA", 1.0);
    x("insert into distribmat (cod, data, almo) values (1, '2019-02-10', 1)");
    x("insert into distribmat2 (coddistr, codmat, qtd) values (1, 1, 10)");
    x("insert into distribmat (cod, data, almo) values (2, '2019-01-10', 2)");
    x("insert into distribmat2 (coddistr, codmat, qtd) values (2, 2, 3)");
    // Warehouse 9 is outside the range 1-2 typed below; counting it would add 100,00 to ATADURA.
    x("insert into distribmat (cod, data, almo) values (3, '2019-01-10', 9)");
    x("insert into distribmat2 (coddistr, codmat, qtd) values (3, 2, 100)");
    saida(5, "2019-02-11", "Material", 1, 1);
    linha(5, 1, 4);
    saida(6, "2019-02-11", "Medicamento", 1, 1);   // a medicine of the same code
    linha(6, 1, 50);
    x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'L1', '2030-01-31', 1, 10)");
    TfrmConsumoMatporPeriodo f;
    prepara(f, "02/2019", false, true);
    f.ChkAlmoxarifado->setChecked(true);
    f.EdtAlmoxarifado->setText(S("1-2"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // GAZE has 10 dispensed and 4 in the exit, so 14 x 0,50 = 7,00; its stock is 10 x 0,50 = 5,00
    // and its purchase 7 x 3 - 5 = 16,00. ATADURA has no stock row, which prints as 0,00 and
    // leaves a purchase of 3 x 3 = 9,00. The lines follow the short name, not the code.
    EXPECT_EQ(linhasDe(*doc),
              (QStringList{S("2 | ATADURA | 0,00 | 0,00 | 0,00 | 0,00 | 3,00 | 0,00 | 3,00 | 3,00 | 0,00 | 9,00"),
                           S("1 | GAZE | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 7,00 | 7,00 | 7,00 | 5,00 | 16,00")}))
        << doc->text().toStdString();
    EXPECT_TRUE(doc->text().contains(S("Consumo de Materiais por Periodo (Contábil R$) - Compras para 3 meses")));
    EXPECT_EQ(doc->columnTitles().value(7), S("Total R$"));
    // One layout serves both windows and keeps its single caption for the first column.
    EXPECT_EQ(doc->columnTitles().value(0), S("Descrição do Medicamento"));
}

TEST_F(ConsumoPeriodoTest, NoMovementAndRefusals)
{
    {
        TfrmConsumoMedporPeriodo f;
        prepara(f, "02/2015", true, true);
        auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        // A period without movement is not a refusal: a document still comes back, here with one
        // row and its totals. Ticking chkSemMov in the same window removes that row but still
        // yields a document.
        ASSERT_EQ(doc->detailRows().size(), 1);
        EXPECT_EQ(doc->detailRows()[0].value(0), S("0"));
        EXPECT_TRUE(doc->text().contains(S("Totais")));
        f.chkSemMov->setChecked(true);
        doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->detailRows().isEmpty());
    }
    struct Caso {
        const char* meses;
        const char* compet;
        const char* mensagem;
    };
    // Printing refuses an empty number of months just as it does 0 and 19, and needs a competence
    // with a real month. Each case leaves one message and no document.
    const Caso casos[] = {
        {"", "02/2019", "Número de periodos incorreto"},
        {"0", "02/2019", "Número de periodos incorreto"},
        {"19", "02/2019", "Número de periodos incorreto"},
        {"3", "13/2019", "Competência inválida"},
        {"3", "", "Competência inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.meses) + " " + c.compet);
        TfrmConsumoMatporPeriodo f;
        f.edtMeses->setText(S(c.meses));
        f.mskCompet->setText(S(c.compet));
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S(c.mensagem)});
    }
    TfrmConsumoMedporPeriodo f;
    // Leaving the field is more lenient than printing: an empty number passes here in silence,
    // though the cases above show it refused later. 18 is the highest number accepted, since 19
    // fails below.
    for (const char* m : {"18", ""}) {
        f.edtMeses->setText(S(m));
        dialogs->clear();
        EXPECT_TRUE(f.edtMesesExit()) << m;
        EXPECT_TRUE(mensagens().isEmpty());
    }
    f.edtMeses->setText(S("19"));
    EXPECT_FALSE(f.edtMesesExit());
    // A competence of January reaches back into the previous year.
    QDate i[6], fim[6];
    // i receives the first days and fim the last days, oldest month first, so element 5 is the
    // competence itself. Counting six months back from 01/2019 gives August to January.
    ASSERT_TRUE(TfrmConsumoPorPeriodo::Meses(S("01/2019"), i, fim));
    EXPECT_EQ(i[0], QDate(2018, 8, 1));
    EXPECT_EQ(fim[5], QDate(2019, 1, 31));
    for (const char* nome : {"frmConsumoMatporPeriodo", "frmConsumoMedporPeriodo"}) {
        const TFabricaForm fabrica = TClassRegistry::Acha(S("T") + S(nome));
        ASSERT_TRUE(static_cast<bool>(fabrica)) << nome;
        // The factory hands over a raw widget; the pointer takes ownership and destroys it at the
        // end of each pass.
        std::unique_ptr<QWidget> w(fabrica());
        EXPECT_EQ(w->objectName(), S(nome));
    }
}
