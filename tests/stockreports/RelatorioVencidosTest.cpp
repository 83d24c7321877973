// Expired medicines and materials: the quantity of the batches whose
// validity falls in the period, the write-off after the validity, the zero
// switch, the product kind, the lists and the groupings.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDateEdit.h"
#include "USelRelVencidos.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Prints the report of expired batches from a handful of stock movements and checks its lines, its
// refusals and the limits on a restricted user. SetUp writes entries, distributions and one
// write-off whose balances are easy to work out by hand, and corpo reduces a printed document to
// its groups, batches and totals. The tests create a form, call FormShow, set the period and only
// then adjust the filters, so that each adjustment works on the state the form has after being
// shown. Refused prints are recognised by a null document and the messages collected in dialogs.
class RelatorioVencidosTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        // The base provides db and has to run before the inserts. Parent rows are written before
        // their item rows, which refer to them by number.
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // Adds a row only when the table is empty, so that one already present is not doubled.
        if (db.selectValue(S("select count(*) from prefeitura")).toInt() == 0)
            x("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')");
        medic(1, "DIPIRONA", 1, 1.0);
        material(1, "GAZE ESTERIL", "GAZE", 1.0);
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')");
        // L1 (warehouse 1) expires on 31/03: 15 in at two prices, 3 out,
        // and the 12 left written off on 10/04, after the validity.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (1, '2026-01-10', 1, 'Medicamento')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 1, '2026-03-31', 'L1', 10, 2.5)");
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (2, '2026-01-15', 1, 'Medicamento')");
        // The two entries of L1 differ in price, 2.5 and 3. The report is expected to show one
        // line for the batch at 3,00, not one line per entry or an average.
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (2, 1, '2026-03-31', 'L1', 5, 3)");
        x("insert into distrib (cod, codpa, data, almo) values (1, 10, '2026-02-01', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (1, 1, '2026-03-31', 'L1', 3, 1)");
        x("insert into mvestoque (cod, data, tipoest, tipoop, almo) values (1, '2026-04-10', 1, 0, 1)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (1, 1, 'L1', '2026-03-31', 12)");
        // L2 (warehouse 2) expires on 31/05 with more out than in.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (3, '2026-02-01', 2, 'Medicamento')");
        // 4 in and 6 out leave -2. The batch keeps a negative balance on purpose, to show that it
        // is printed and summed unless the zero switch removes it.
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (3, 1, '2026-05-31', 'L2', 4, 1)");
        x("insert into distrib (cod, codpa, data, almo) values (2, 10, '2026-02-05', 2)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (2, 1, '2026-05-31', 'L2', 6, 2)");
        // Out of the period, and a material of the same code.
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (3, 1, '2027-01-31', 'L3', 9, 1)");
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (4, '2026-01-20', 1, 'Material')");
        // Shares code 1 with DIPIRONA and expires within the period, so a report that ignored the
        // product kind would mix the two.
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (4, 1, '2026-03-15', 'M1', 7, 4)");
    }
    // Keeps the lines starting with one of the prefixes, in printed order, and leaves out titles
    // and column headings. The bar in "1 |" and "2 |" limits the batch lines to those two
    // warehouse codes; a line from another warehouse would not be seen here.
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const char* i : {"Almoxarifado:", "Medicamentos:", "Materiais:", "1 |", "2 |", "Quantidade Total"})
                if (s.startsWith(S(i))) {
                    r << s;
                    // Stops at the first matching prefix, so a line is added once at the most.
                    break;
                }
        return r;
    }
    // Types the dates as text in day/month/year form, as a user would. The tests call it after
    // FormShow and before the case's own adjustment, which may clear a date again.
    static void periodo(TfrmSelRelVencidos& f, const char* ini, const char* fim)
    {
        f.edtDtInicial->setText(S(ini));
        f.edtdtFinal->setText(S(fim));
    }
};

} // namespace

TEST_F(RelatorioVencidosTest, BatchesOfThePeriodWithTheirWriteOff)
{
    // The columns are warehouse, kind, code, name, batch, validity, quantity and unit value. For
    // L1, 10 + 5 in, 3 out and 12 written off give 0.
    const QString l1zero = S("1 | Medicamento | 1 | DIPIRONA | L1 | 31/03/2026 | 0 | 3,00");
    const QString l2 = S("2 | Medicamento | 1 | DIPIRONA | L2 | 31/05/2026 | -2 | 1,00");
    // The same batch with the write-off ignored: 15 - 3 = 12, worth 12 x 3,00 = 36,00 in the
    // group's total.
    const QString l1baixa = S("1 | Medicamento | 1 | DIPIRONA | L1 | 31/03/2026 | 12 | 3,00");
    struct Caso {
        const char* nome;
        std::function<void(TfrmSelRelVencidos&)> ajusta;
        // An empty list means that nothing is to be printed, and the loop then expects the message
        // instead of a document.
        QStringList corpo;
    };
    // The cases share the data and the period and differ only in the filter they set. Grouped by
    // product, both warehouses fall under one heading and the total is 0 + (-2) = -2.
    const Caso casos[] = {
        // The write-off after the validity takes the batch to 0.
        {"padrao", [](auto&) {},
         {S("Almoxarifado: 1"), l1zero, S("Quantidade Total: 0 | Valor Total: 0,00"), S("Almoxarifado: 2"), l2,
          S("Quantidade Total: -2 | Valor Total: -2,00")}},
        // Without it, the quantity that was written off.
        {"desconsidera baixa", [](auto& f) { f.chkSemVencidos->setChecked(true); },
         {S("Almoxarifado: 1"), l1baixa, S("Quantidade Total: 12 | Valor Total: 36,00"), S("Almoxarifado: 2"), l2,
          S("Quantidade Total: -2 | Valor Total: -2,00")}},
        // Batches summing to 0 or less go.
        {"sem saldo zero",
         [](auto& f) {
             // With the write-off ignored L1 stands at 12 and stays. L2, at -2, goes, and the
             // heading and total of warehouse 2 go with it.
             f.chkSemVencidos->setChecked(true);
             f.chk_zero->setChecked(true);
         },
         {S("Almoxarifado: 1"), l1baixa, S("Quantidade Total: 12 | Valor Total: 36,00")}},
        {"por produto", [](auto& f) { f.rdbAgroupProduto->setChecked(true); },
         {S("Medicamentos: 1 - DIPIRONA"), l1zero, l2, S("Quantidade Total: -2 | Valor Total: -2,00")}},
        {"almoxarifado",
         [](auto& f) {
             f.Almox.ck->setChecked(true);
             // A range is accepted as well as single codes. Only warehouse 2 has batches within
             // it, so one group is left.
             f.Almox.edt->setText(S("2-3"));
         },
         {S("Almoxarifado: 2"), l2, S("Quantidade Total: -2 | Valor Total: -2,00")}},
        {"materiais", [](auto& f) { f.rgTipoProduto->button(0)->click(); },
         {S("Almoxarifado: 1"), S("1 | Material | 1 | GAZE ESTERIL | M1 | 15/03/2026 | 7 | 4,00"),
          S("Quantidade Total: 7 | Valor Total: 28,00")}},
        {"lista de materiais",
         [](auto& f) {
             // The order matters: the material filter is disabled while medicines are chosen, and
             // click() does nothing on a disabled button. The kind has to be switched first.
             f.rgTipoProduto->button(0)->click();
             f.chkMateria->click();
             // No material has code 2, so the filter itself is valid but finds nothing.
             f.Material.edt->setText(S("2"));
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages of earlier cases would otherwise break the exact comparison below.
        dialogs->clear();
        TfrmSelRelVencidos f;
        f.FormShow(&f);
        periodo(f, "01/03/2026", "30/06/2026");
        c.ajusta(f);
        const auto doc = imprime(f);
        if (c.corpo.isEmpty()) {
            EXPECT_EQ(doc, nullptr);
            // An empty result still runs its statement, which is why the count of logged
            // statements after the loop includes this case.
            EXPECT_EQ(mensagens(), QStringList{S("Nada para imprimir no período selecionado")});
            continue;
        }
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo) << doc->text().toStdString();
        // The conversion to std::string makes this compare the text and not two pointers. The
        // other material case has already left the loop, so one name is enough.
        const QString titulo = c.nome == std::string("materiais") ? S("Relatório Quantidade de Materiais Vencidos")
                                                                   : S("Relatório Quantidade de Medicamentos Vencidos");
        EXPECT_TRUE(linhas(*doc).contains(titulo)) << doc->text().toStdString();
        // The form is still alive here, so the query must have been closed by the print itself and
        // not by the form's destruction.
        EXPECT_FALSE(f.qryPosicaoEstoque->Active());
    }
    // Each print logged its statement with the window's caption.
    EXPECT_EQ(db.selectValue(S("select count(*) from comandosql where sql containing 'vw_movimentacao_estoque' and form = ?"),
                             {S("Quantidade de Medicamento e Material Vencido")})
                  .toInt(),
              int(std::size(casos)));
}

// First follows the filters of one form as the product kind changes, then tries settings that must
// each be refused with a single message.
TEST_F(RelatorioVencidosTest, RefusalsAndProductRules)
{
    TfrmSelRelVencidos f;
    f.FormShow(&f);
    // Either an empty text or a null date counts as no starting date.
    EXPECT_TRUE(f.edtDtInicial->text().trimmed().isEmpty() || f.edtDtInicial->DateValue().isNull());
    // Medicines chosen at show: the material filter is off.
    EXPECT_FALSE(f.chkMateria->isEnabled());
    EXPECT_TRUE(f.chkMedicamento->isEnabled());
    f.chkMedicamento->click();
    f.Medicamento.edt->setText(S("1"));
    // Ticking one unticks the other and clears its edit.
    f.rgTipoProduto->button(0)->click();
    // Switching the kind has three effects on the other filter: it is unticked, disabled and
    // emptied. A code typed for medicines therefore cannot carry over to materials.
    EXPECT_FALSE(f.chkMedicamento->isChecked());
    EXPECT_FALSE(f.chkMedicamento->isEnabled());
    EXPECT_TRUE(f.Medicamento.edt->text().isEmpty());
    EXPECT_TRUE(f.chkMateria->isEnabled());
    f.chkMateria->click();
    f.Material.edt->setText(S("1"));
    // The second click unticks the filter, and that alone must empty its edit, without a change of
    // kind.
    f.chkMateria->click();
    EXPECT_TRUE(f.Material.edt->text().isEmpty());

    struct Caso {
        const char* nome;
        std::function<void(TfrmSelRelVencidos&)> ajusta;
        QString mensagem;
    };
    // A blank date gives the same message as a period without batches, while a ticked filter with
    // no codes has a message of its own.
    const Caso casos[] = {
        {"sem data inicial", [](auto& f) { f.edtDtInicial->clear(); }, S("Nada para imprimir no período selecionado")},
        {"sem data final", [](auto& f) { f.edtdtFinal->clear(); }, S("Nada para imprimir no período selecionado")},
        {"medicamento vazio", [](auto& f) { f.chkMedicamento->click(); }, S("Informe o Medicamento")},
        // The expanded list must fit the procedure's argument.
        {"lista extensa",
         [](auto& f) {
             f.chkMedicamento->click();
             // The range stands for 5000 codes. Written out they take 9 + 180 + 2700 + 16004 =
             // 18893 digits, before any separators.
             f.Medicamento.edt->setText(S("1-5000"));
         },
         S("A lista de códigos informada é extensa demais; informe faixas menores.")},
        // Only reachable when the state was changed otherwise.
        {"mistura",
         [](auto& f) {
             // setChecked does not emit clicked, unlike click(), so the medicine filter can still
             // be ticked and filled in with materials chosen. The print has to catch the
             // contradiction by itself.
             f.rgTipoProduto->button(0)->setChecked(true);
             f.chkMedicamento->setChecked(true);
             f.Medicamento.edt->setText(S("1"));
         },
         S("Foi Selecinado Materiais e informado Códigos de medicamentos")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs->clear();
        // A new form for each case, so neither the ticks made on f above nor those of an earlier
        // case take part.
        TfrmSelRelVencidos g;
        g.FormShow(&g);
        periodo(g, "01/03/2026", "30/06/2026");
        c.ajusta(g);
        EXPECT_EQ(imprime(g), nullptr);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
}

TEST_F(RelatorioVencidosTest, RestrictedUserPrintsOnlyHisWarehouses)
{
    usuarioRestrito();
    TfrmSelRelVencidos f;
    f.FormShow(&f);
    // For a restricted user the warehouse filter is already ticked once the form has been shown.
    EXPECT_TRUE(f.Almox.ck->isChecked());
    periodo(f, "01/03/2026", "30/06/2026");
    f.Almox.edt->setText(S("9"));
    EXPECT_EQ(imprime(f), nullptr);
    // Only requires that the refusal is explained, whatever the wording.
    EXPECT_FALSE(mensagens().isEmpty());
    // Opened by name from the menu.
    for (const char* nome : {"frmSelRelVencidos", "frmSelRelEstMaterial", "frmRelMedicControleEspecial"}) {
        // The registry is searched by class name, which is the form's name with a T in front.
        const TFabricaForm fabrica = TClassRegistry::Acha(S("T") + S(nome));
        // Stops the test before an empty factory is called.
        ASSERT_TRUE(static_cast<bool>(fabrica)) << nome;
        // The unique_ptr takes over the new form and deletes it at the end of each pass.
        std::unique_ptr<QWidget> w(fabrica());
        EXPECT_EQ(w->objectName(), S(nome));
    }
}
