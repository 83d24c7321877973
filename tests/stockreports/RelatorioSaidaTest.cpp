// Exit reports: filters in both queries, totals at every level, the breaks,
// the page options, the summary's column header and the warehouse rule.
#include "RelEstoqueFixture.h"

#include "U_relatorio_saida.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Builds a small set of exits with prices chosen so that totals can be worked out by hand, then
// prints them through the report window and checks the text, pages and messages. Exits 100 and 101
// fall in March, 103 in April, and 102 is the material exit. Most tests set the period, click the
// options and print, while others send focus and key events to the edits. Two tests change the
// stored names or drop a table to see how the breaks and the error path react.
class RelatorioSaidaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        medic(1, "MED 1", 1, 2.5, 1);
        // Medicine i costs i, and odd codes take class 1, even codes class 2, so the class changes
        // between neighbouring lines. The temporary behind constData() lives until the end of the
        // full call, so the pointer stays valid inside medic().
        for (int i = 2; i <= 9; ++i) medic(i, QStringLiteral("MED %1").arg(i).toUtf8().constData(), 2, i, i % 2 ? 1 : 2);
        // Exit 100 totals 3 x 2.50 + 1 x 2 + 2 x 3 = 15.50 for a quantity of 6.
        saida(100, "2019-03-05", "Medicamento", 1, 1);
        linha(100, 1, 3);
        linha(100, 2, 1);
        linha(100, 3, 2);
        // No receiving body, at warehouse 2. The lines total 4 x 2.50 + 5 + 2 x 8 + 5 x 9 = 76.00
        // for a quantity of 12.
        saida(101, "2019-03-06", "Medicamento", QVariant(), 2);
        linha(101, 1, 4);
        linha(101, 5, 1);
        linha(101, 8, 2);
        linha(101, 9, 5);
        // Outside March, with a quantity of 100 so that a leak into the period would show up in
        // the lines and totals.
        saida(103, "2019-04-10", "Medicamento", 1, 1);
        linha(103, 1, 100);
        // Five decimals test the rounding: 3 x 0.12345 = 0.37035, printed as 0,37.
        material(1, "GAZE ESTERIL 7,5CM", "GAZE", 0.12345, 1);
        saida(102, "2019-03-07", "Material", 2, 1);
        linha(102, 1, 3);
    }
    // Clicks the button so that the clicked signals fire, which checking it from code would not
    // do.
    static void escolhe(QButtonGroup* g, int id)
    {
        g->button(id)->click();
    }
};

// Sends the focus-out event straight to the widget, so the checks made on leaving an edit run at
// once and do not depend on which window holds the keyboard focus.
void sai(QWidget* w)
{
    QFocusEvent fo(QEvent::FocusOut);
    QApplication::sendEvent(w, &fo);
}

} // namespace

// Follows one item list through detail, subtotals, grand total, summary and the SQL text, because
// detail and summary come from separate statements that must filter alike.
TEST_F(RelatorioSaidaTest, ItemListFiltersDetailAndSummaryAndTotalsAddUp)
{
    Tfrm_relatorio_saida f;
    periodo(f, "01/03/2019", "31/03/2019");
    escolhe(f.RGOrdem, 0);
    f.ck_med_mat->setChecked(true);
    // Mixes single codes with a range. Of the items on the March exits it keeps 1, 3, 5 and 8, and
    // drops 2 and 9.
    f.edt_medi_mat->setText(S("1,3,5-8"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(S("\n"));
    EXPECT_EQ(doc->caption(), S("Visualização de Impressão"));
    EXPECT_TRUE(texto.contains(S("Saída de Medicamentos - 01/03/2019 a 31/03/2019"))) << texto.toStdString();
    EXPECT_EQ(comecandoPor(l, S("Código: ")),
              (QStringList{S("Código: 100 | Orgão: POSTO CENTRO | Almoxarifado: CENTRAL | Data: 05/03/2019"),
                           S("Código: 101 | Orgão: Não Informado | Almoxarifado: FARMACIA NORTE | Data: 06/03/2019")}));
    // Detail lines: only the listed items, the line total is quantity x price.
    EXPECT_TRUE(l.contains(S("1 | MED 1 | COMPRIMIDO | 31/01/2030 | L1 | 3 | 2,5000 | 7,50"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("8 | MED 8 | FRASCO | 31/01/2030 | L1 | 2 | 8,0000 | 16,00")));
    EXPECT_FALSE(texto.contains(S("MED 2"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("MED 9")));
    // The bars on both sides match a quantity column of 100 and not the header of exit 100, which
    // reads "Código: 100 |".
    EXPECT_FALSE(texto.contains(S("| 100 |")));   // the April exit is outside the period
    // Exit 100 keeps 7.50 + 6.00 = 13.50, and exit 101 keeps 10.00 + 5.00 + 16.00 = 31.00.
    EXPECT_EQ(comecandoPor(l, S("Subtotal de Medicamentos:")),
              (QStringList{S("Subtotal de Medicamentos: 2 | SubTotal Quantidade: 5 | Subtotal Preço: 13,50"),
                           S("Subtotal de Medicamentos: 3 | SubTotal Quantidade: 7 | Subtotal Preço: 31,00")}));
    // Counts detail lines, so medicine 1 counts twice and gives 5. The summary below counts
    // distinct items and gives 4, with the same 44.50 and 12.
    EXPECT_TRUE(l.contains(S("Total Medicamentos: 5 | Total Quantidade: 12 | Total Preço: 44,50"))) << texto.toStdString();
    // Summary: one line per item, register price x summed quantity.
    EXPECT_TRUE(l.contains(S("1 | MED 1 | COMPRIMIDO | 2,5000 | 17,50 | 7"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("3 | MED 3 | FRASCO | 3,0000 | 6,00 | 2")));
    EXPECT_TRUE(l.contains(S("Total Geral de Med.: 4 | Total Geral de Preço: 44,50 | Total Geral da Quantidade : 12")))
        << texto.toStdString();

    // The detail statement went to the log with the window's caption.
    const auto log = db.select(S("select sql, form from comandosql where sql containing 'saidas2' order by dtalt desc"));
    // Stops here when nothing was logged, since the next lines index the newest row.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0][1].toString(), S("Relatório de Saídas"));
    // Single codes become equalities and the range a BETWEEN, joined by OR behind an opening
    // parenthesis that holds them together beside the other conditions.
    EXPECT_TRUE(log[0][0].toString().contains(S("(ss.codpeca = 1 OR ss.codpeca = 3 OR ss.codpeca BETWEEN 5 AND 8")))
        << log[0][0].toString().toStdString();
    // The log check covers the detail statement, so the window is asked for both texts and the
    // second, the summary, is checked here.
    QString det, res;
    f.MontaRelMedicamento(det, res);
    EXPECT_TRUE(res.contains(S("(ss.codpeca = 1 OR ss.codpeca = 3 OR ss.codpeca BETWEEN 5 AND 8"))) << res.toStdString();
}

TEST_F(RelatorioSaidaTest, NothingFoundShowsAMessageAndNoPreview)
{
    Tfrm_relatorio_saida f;
    periodo(f, "01/01/2018", "31/01/2018");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}

// Counts the section headers on each page, with and without the page advance, for exits and for
// warehouse groups.
TEST_F(RelatorioSaidaTest, AdvancePageStartsEachExitOrGroupOnAPage)
{
    struct Caso {
        int quebra;
        bool avanca;
        QVector<int> secoesPorPagina;   // exit headers (or group headers) per page
        const char* marca;
    };
    const Caso casos[] = {
        {0, false, {2}, "Código: "},
        {0, true, {1, 1}, "Código: "},
        {1, true, {1, 1}, "Almoxarifado: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra * 10 + c.avanca);
        Tfrm_relatorio_saida f;
        periodo(f, "01/03/2019", "31/03/2019");
        escolhe(f.rgQuebra, c.quebra);
        f.ck_avancar->setChecked(c.avanca);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        QVector<int> porPagina;
        for (int p = 0; p < doc->pageCount(); ++p) {
            // Page lines keep their column spacing, so runs of blanks are reduced to one before
            // the prefix is compared.
            const int n = int(comecandoPor(doc->pageLines(p).replaceInStrings(QRegularExpression(S("\\s+")), S(" ")),
                                           S(c.marca)).size());
            // Pages without a header, such as one holding nothing but totals, are left out of the
            // count.
            if (n) porPagina << n;
        }
        EXPECT_EQ(porPagina, c.secoesPorPagina) << doc->text().toStdString();
    }
}

TEST_F(RelatorioSaidaTest, BreaksGroupTheExitsAndLeaveOutWhatTheyCannotJoin)
{
    struct Caso {
        bool material;
        int quebra;
        QStringList grupos;     // group headers in order
        QStringList rodapes;    // group footers in order
        const char* ausente;    // a text that must not print
    };
    // In the class break, exit 100 runs through classes 1, 2, 1 and exit 101 through 1, 1, 2, 1.
    // Exit 101 continues the open section, so five headers print and not six.
    const Caso casos[] = {
        {false, 1, {S("Almoxarifado: CENTRAL"), S("Almoxarifado: FARMACIA NORTE")},
         {S("Total de Medicamentos: 3 | Total da Quantidade: 6 | Total Soma: 15,50"),
          S("Total de Medicamentos: 4 | Total da Quantidade: 12 | Total Soma: 76,00")},
         "Almoxarifado: Não"},
        // the exit without a receiving body is left out
        {false, 2, {S("Orgão: POSTO CENTRO")}, {S("Total de Medicamentos: 3 | Total da Quantidade: 6 | Total Soma: 15,50")},
         "MED 9"},
        // one exit split over class sections as the class changes from line to
        // line; the next exit goes on under the class of the last line
        {false, 3, {S("Classificação: ANALGESICOS"), S("Classificação: ANTIBIOTICOS"), S("Classificação: ANALGESICOS"),
                    S("Classificação: ANTIBIOTICOS"), S("Classificação: ANALGESICOS")},
         {}, "Classificação: Não"},
        {true, 3, {S("Classificação: CURATIVOS")}, {S("Total de Materiais: 1 | Total da Quantidade: 3 | Total Soma: 0,37")},
         "GAZE ESTERIL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.material).arg(c.quebra).toStdString());
        Tfrm_relatorio_saida f;
        periodo(f, "01/03/2019", "31/03/2019");
        escolhe(f.RGOrdem, 0);
        if (c.material) escolhe(f.rgTipo, 1);
        escolhe(f.rgQuebra, c.quebra);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        QStringList grupos;
        // A group header stands alone on its line. The bar test rejects exit headers and other
        // lines that have several columns.
        for (const QString& s : l)
            if (!s.contains(S(" | ")) && (s.startsWith(S("Almoxarifado: ")) || s.startsWith(S("Orgão: ")) || s.startsWith(S("Classificação: "))))
                grupos << s;
        EXPECT_EQ(grupos, c.grupos) << l.join(S("\n")).toStdString();
        // An empty list means that the footers are not checked for this case, not that none may
        // print.
        if (!c.rodapes.isEmpty()) EXPECT_EQ(comecandoPor(l, S("Total de ")), c.rodapes) << l.join(S("\n")).toStdString();
        EXPECT_FALSE(l.join(S("\n")).contains(S(c.ausente))) << l.join(S("\n")).toStdString();
        EXPECT_TRUE(doc->caption().endsWith(S("Classificado por Grupo")));
    }
}

// Two warehouses (bodies, classes) of one name: a new section wherever the
// code changes, each with its own totals.
TEST_F(RelatorioSaidaTest, BreaksOfOneNameChangeSectionWithTheCode)
{
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    db.execute(S("update orgaoreq set nome = 'POSTO CENTRO' where cod = 2"));
    db.execute(S("update class_med set nome = 'ANALGESICOS' where codred = 2"));
    // Returns to warehouse 1 after exit 101 used warehouse 2, and adds 1 x 4.00 in class 2 for
    // body 2.
    saida(104, "2019-03-08", "Medicamento", 2, 1);
    linha(104, 4, 1);
    struct Caso {
        int quebra;
        const char* grupo;
        int grupos;
        QStringList rodapes;
    };
    // Sections follow the exits in their order and are not gathered by code: warehouse 1 opens
    // twice, around warehouse 2, so three headers print. By body, exit 101 drops out and two
    // remain.
    const Caso casos[] = {
        // exits 100 (warehouse 1), 101 (2), 104 (1)
        {1, "Almoxarifado: CENTRAL", 3,
         {S("Total de Medicamentos: 3 | Total da Quantidade: 6 | Total Soma: 15,50"),
          S("Total de Medicamentos: 4 | Total da Quantidade: 12 | Total Soma: 76,00"),
          S("Total de Medicamentos: 1 | Total da Quantidade: 1 | Total Soma: 4,00")}},
        // exits 100 (body 1), 104 (2)
        {2, "Orgão: POSTO CENTRO", 2,
         {S("Total de Medicamentos: 3 | Total da Quantidade: 6 | Total Soma: 15,50"),
          S("Total de Medicamentos: 1 | Total da Quantidade: 1 | Total Soma: 4,00")}},
        // lines by class 1, 2, 1 (100) 1, 1, 2, 1 (101), 2 (104)
        {3, "Classificação: ANALGESICOS", 6, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_saida f;
        periodo(f, "01/03/2019", "31/03/2019");
        escolhe(f.RGOrdem, 0);
        escolhe(f.rgQuebra, c.quebra);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        // The headers read the same, so they are counted. Comparing names instead of codes would
        // merge them into one.
        EXPECT_EQ(l.count(S(c.grupo)), c.grupos) << l.join(S("\n")).toStdString();
        if (!c.rodapes.isEmpty()) EXPECT_EQ(comecandoPor(l, S("Total de ")), c.rodapes) << l.join(S("\n")).toStdString();
    }
}

TEST_F(RelatorioSaidaTest, LongSummaryShowsItsCaptionsInTheColumnHeaderFromItsSecondPage)
{
    // One exit with 140 items makes both the detail and the summary long enough to run over a
    // page. Its date is used by no other exit, so a one-day period isolates it.
    saida(200, "2019-03-20", "Medicamento", 2, 1);
    for (int i = 10; i < 150; ++i) {
        medic(i, QStringLiteral("ITEM %1").arg(i).toUtf8().constData(), 1, 1.0);
        linha(200, i, 1);
    }
    Tfrm_relatorio_saida f;
    periodo(f, "20/03/2019", "20/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // Finds the first page that carries the summary's title; -1 means not found.
    int inicio = -1;
    for (int p = 0; p < doc->pageCount() && inicio < 0; ++p)
        if (doc->pageText(p).contains(S("Total Geral de Medicamentos"))) inicio = p;
    // Also catches the -1. The detail must fill at least one page before the summary, and the next
    // check needs a page after the one where it starts.
    ASSERT_GE(inicio, 1);
    ASSERT_GT(doc->pageCount(), inicio + 1);
    // Returns the first caption line of a page, which is the column header at the top even if more
    // captions follow further down.
    auto cabecalho = [&](int p) {
        for (const QString& s : doc->pageLines(p))
            if (s.simplified().startsWith(S("Código |"))) return s.simplified();
        return QString();
    };
    const QString detalhe = S("Código | Medicamento | Unid. de Medida | Validade | Lote | Quant. | Preço | Total");
    const QString resumo = S("Código | Medicamento | Unid. de Medida | Preço | Total | Quantidade");
    EXPECT_EQ(cabecalho(0).toStdString(), detalhe.toStdString());
    // The summary starts below detail lines on this page, so the column header still belongs to
    // the detail.
    EXPECT_EQ(cabecalho(inicio).toStdString(), detalhe.toStdString());
    for (int p = inicio + 1; p < doc->pageCount(); ++p) EXPECT_EQ(cabecalho(p).toStdString(), resumo.toStdString()) << p;
}

// Runs the same refusals twice, on leaving the edit and on printing, so a list that stays in the
// edit after the warning still cannot be printed.
TEST_F(RelatorioSaidaTest, WarehouseRuleTicksTheUsersWarehousesAndRefusesOthersAlsoWhenPrinting)
{
    usuarioRestrito();
    Tfrm_relatorio_saida f;
    f.FormShow(&f);
    EXPECT_TRUE(f.ck_almoxarifado->isChecked());
    EXPECT_EQ(f.edt_almoxarifado->text(), S("1,2"));
    // Showing the window fills in its own dates, so the test period must be set after FormShow.
    periodo(f, "01/03/2019", "31/03/2019");

    struct Caso {
        const char* lista;
        const char* aviso;
    };
    // In the range 1-9, warehouses 1 and 2 are allowed, so the warning names 3, the first one
    // refused.
    const Caso casos[] = {{"9", "Almoxarifado [9] não autorizado"}, {"1-9", "Almoxarifado [3] não autorizado"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        dialogs->clear();
        f.edt_almoxarifado->setText(S(c.lista));
        sai(f.edt_almoxarifado);
        EXPECT_EQ(mensagens(), QStringList{S(c.aviso)});
        EXPECT_EQ(f.edt_almoxarifado->text(), S(c.lista));   // stays in the edit
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S(c.aviso)});
    }
    dialogs->clear();
    // For a restricted user, removing the tick must not widen the report to all warehouses: the
    // print is refused.
    f.ck_almoxarifado->setChecked(false);
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Nenhum almoxarifado foi selecionado")});

    dialogs->clear();
    f.ck_almoxarifado->setChecked(true);
    f.edt_almoxarifado->setText(S("1"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_FALSE(doc->text().contains(S("FARMACIA NORTE")));
}

// Here a change of kind clears the item filter, unlike the requisition report, which keeps the
// tick. Going back to medicines enables the type filter again but does not tick it.
TEST_F(RelatorioSaidaTest, KindSwitchAndCodeEdits)
{
    Tfrm_relatorio_saida f;
    f.ck_med_mat->setChecked(true);
    f.ck_TpMedic->setChecked(true);
    f.rgTipo->button(1)->click();
    EXPECT_FALSE(f.ck_med_mat->isChecked());
    EXPECT_FALSE(f.edt_medi_mat->isEnabled());
    EXPECT_EQ(f.ck_med_mat->text(), S("Material:"));
    EXPECT_FALSE(f.ck_TpMedic->isChecked());
    EXPECT_FALSE(f.ck_TpMedic->isEnabled());
    f.rgTipo->button(0)->click();
    EXPECT_EQ(f.ck_med_mat->text(), S("Medicamento:"));
    EXPECT_TRUE(f.ck_TpMedic->isEnabled());
    EXPECT_FALSE(f.ck_TpMedic->isChecked());

    // Code edits take digits, commas, hyphens and blanks, typed or pasted; the
    // print refuses a list still malformed, naming the field.
    f.ck_orgao->setChecked(true);
    f.edt_orgao->insert(S("1, 3-5"));
    f.edt_orgao->insert(S("x;7"));
    // The x and the semicolon are dropped and the 7 lands right behind the 5, so the range now
    // ends at 57.
    EXPECT_EQ(f.edt_orgao->text(), S("1, 3-57"));
    f.ck_med_mat->setChecked(true);
    f.edt_medi_mat->insert(S("100) OR (1=1"));
    // The digits and the two blanks around OR are what remains, hence the double blank.
    EXPECT_EQ(f.edt_medi_mat->text(), S("100  11"));
    // Takes the item list out of the print, so the message expected below concerns the body field.
    f.ck_med_mat->setChecked(false);
    // setText() gets past the filter on typed text, which leaves a malformed entry for the print
    // to find. The list is split at commas, so the message quotes 3-5x;7 and not the valid 1.
    f.edt_orgao->setText(S("1, 3-5x;7"));
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_TRUE(mensagens().join(S("|")).contains(S("Código inválido na lista: [3-5x;7] do campo"))) << mensagens().join(S("|")).toStdString();
}

// Removes a table that the class break reads, then checks that the error gives one general message
// and that the same window prints again.
TEST_F(RelatorioSaidaTest, AFailureIsReportedAndTheWindowStaysUsable)
{
    Tfrm_relatorio_saida f;
    periodo(f, "01/03/2019", "31/03/2019");
    escolhe(f.rgQuebra, 3);
    // The stock position's procedure reads the classes too.
    db.execute(S("drop procedure pr_rel_estoque"));
    db.execute(S("drop table class_med"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Ocorreu um erro, contatar o Suporte Técnico")});
    // The button must be enabled again on the error path too, or the user could not retry.
    EXPECT_TRUE(f.btnImprime->isEnabled());
    dialogs->clear();
    // Without a break the report does not need the dropped table, so success here shows that the
    // failed print left nothing behind that blocks the next one.
    escolhe(f.rgQuebra, 0);
    EXPECT_NE(imprime(f), nullptr);
}

TEST_F(RelatorioSaidaTest, PeriodEditsTakeTheSessionDateWithF2AndRefuseADateThatDoesNotExist)
{
    // Set before FormShow, which works out the default period from it.
    dmGeral->DataSessao = QDate(2019, 3, 8);
    Tfrm_relatorio_saida f;
    f.FormShow(&f);
    // Before the tenth, the period is the previous month.
    EXPECT_EQ(f.mk_data_inicial->text(), S("01/02/2019"));
    EXPECT_EQ(f.mk_data_final->text(), S("28/02/2019"));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f.mk_data_final, &f2);
    EXPECT_EQ(f.mk_data_final->text(), S("08/03/2019"));
    struct Caso {
        const char* inicial;
        const char* aviso;
        const char* finalDepois;
    };
    // The order matters: the invalid date must leave the final date at 08/03/2019, and the second
    // case needs that value so that 20/03/2019 falls after it.
    const Caso casos[] = {
        {"31/02/2019", "Data Inválida!", "08/03/2019"},
        {"20/03/2019", nullptr, "20/03/2019"},   // after the final date: copied into it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial);
        dialogs->clear();
        f.mk_data_inicial->setText(S(c.inicial));
        sai(f.mk_data_inicial);
        EXPECT_EQ(mensagens(), c.aviso ? QStringList{S(c.aviso)} : QStringList());
        EXPECT_EQ(f.mk_data_final->text(), S(c.finalDepois));
    }
}
