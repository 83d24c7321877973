// Expense report: the lines of a period grouped by vehicle or supplier and
// by entry, the totals of entry, group and report, and the typed lists.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "URelDespesas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RelDespesasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Plates carry the code padded to four digits, such as AAA0003 and AAA0010, so no plate is
        // a part of another and a plain text search for one is exact.
        for (int v : {3, 7, 8, 9, 10})
            db.execute(S("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (?, 'T', ?, ?, 'S')"),
                       {v, QStringLiteral("AAA%1").arg(v, 4, 10, QLatin1Char('0')), QStringLiteral("VEICULO %1").arg(v)});
        // The entries of June are worth 24,50 (vehicle 3), 30,00 (7), 1,00 (8), 2,00 (9) and 4,00
        // (10), together 61,50. Entries 1 and 4 name supplier 7, the other three none. The totals
        // expected in all the tests below derive from these amounts.
        for (const char* sql :
             {"INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (7, 'POSTO CENTRAL', 'Transporte')",
              "INSERT INTO TRITENS (COD, DESCRICAO) VALUES (1, 'DIESEL')",
              "INSERT INTO TRITENS (COD, DESCRICAO) VALUES (2, 'FILTRO')",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, FORNECEDORES, DOCUMENTO, RESERVA) VALUES (1, '2030-06-04', 3, 7, 'NF 10', 50)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (1, 1, 10, 2, 1)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (1, 2, 5.5, 1)",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (2, '2030-06-05', 7)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (2, 1, 30, 1)",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (3, '2030-06-06', 8)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (3, 1, 1, 1)",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, FORNECEDORES) VALUES (4, '2030-06-07', 9, 7)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (4, 2, 2, 1)",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (5, '2030-06-08', 10)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (5, 2, 4, 1)",
              // Outside the period, and an entry without lines.
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (6, '2030-07-01', 3)",
              "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (6, 1, 100, 1)",
              "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (7, '2030-06-09', 3)"})
            db.execute(QLatin1String(sql));
    }
    std::shared_ptr<const TReportDocument> imprime(const QString& veiculos, bool porFornecedor = false)
    {
        TfrmRelDespesas f;
        f.MaskEdit1->setText(S("01/06/2030"));
        f.MaskEdit2->setText(S("30/06/2030"));
        // An empty list leaves the filter off and brings in every vehicle.
        f.chk_Veiculo->setChecked(!veiculos.isEmpty());
        f.edt_Veiculo->setText(veiculos);
        (porFornecedor ? f.rbFornecedor : f.rbVeiculo)->setChecked(true);
        // Created before the button is pressed so that it catches the preview, and read before it
        // goes out of scope.
        RecordingReportOutput saida;
        dialogs->clear();
        f.Button1Click();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // Collects every line that holds the marker at any position, in the order of the report.
    // Comparing with a list of one element therefore also proves that the line is not repeated.
    static QStringList linhas(const QString& texto, const QString& marca)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.contains(marca)) r << l.simplified();
        return r;
    }
};

} // namespace

TEST_F(RelDespesasTest, AnEntrysLinesAndItsTotals)
{
    const auto doc = imprime(S("3"));
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Relatório de Despesas - 01/06/2030 a 30/06/2030")));
    EXPECT_EQ(linhas(texto, S("Veiculo:")), QStringList{S("Veiculo: | AAA0003 | VEICULO 3")});
    // Vehicle 3 has three entries, yet a single one is listed: entry 6 lies in July and entry 7
    // has no lines.
    EXPECT_EQ(linhas(texto, S("Lançamento:")), QStringList{S("Lançamento: | 1 | Data: | 04/06/2030 | Documento: | NF 10 | Reserva: | 50")});
    EXPECT_EQ(linhas(texto, S("Fornecedor:")), QStringList{S("Fornecedor: | 7 | POSTO CENTRAL")});
    // The discount is taken once from the line and not per unit: 2 x 10,00 - 1,00 = 19,00.
    EXPECT_EQ(linhas(texto, S("DIESEL")), QStringList{S("1 | DIESEL | 2 | 10,00 | 1,00 | 19,00")});
    // A null discount leaves its cell empty and takes nothing off, so the row has one value fewer
    // than the one above.
    EXPECT_EQ(linhas(texto, S("FILTRO")), QStringList{S("2 | FILTRO | 1 | 5,50 | 5,50")});
    // 19,00 + 5,50 = 24,50. With one entry and one vehicle, the totals of entry, group and report
    // are the same amount.
    EXPECT_EQ(linhas(texto, S("Subtotal:")), QStringList{S("Subtotal: | 24,50")});
    EXPECT_EQ(linhas(texto, S("Total Veículo:")), QStringList{S("Total Veículo: | 24,50")});
    EXPECT_EQ(linhas(texto, S("Total Geral:")), QStringList{S("Total Geral: | 24,50")});
}

TEST_F(RelDespesasTest, TheTypedListsChooseAndAPastedItemIsRefused)
{
    // A single code and a range in one list. Vehicle 10 lies just past the end of the range and
    // must be missing.
    const auto doc = imprime(S("3,7-9"));
    ASSERT_NE(doc, nullptr);
    for (int v : {3, 7, 8, 9, 10})
        EXPECT_EQ(doc->text().contains(QStringLiteral("AAA%1").arg(v, 4, 10, QLatin1Char('0'))), v != 10) << v;
    // 24,50 + 30,00 + 1,00 + 2,00 = 57,50, the sum of the period less the 4,00 of vehicle 10.
    EXPECT_EQ(linhas(doc->text(), S("Total Geral:")), QStringList{S("Total Geral: | 57,50")});
    struct Recusa {
        const char* lista;
        const char* mensagem;
    };
    // A letter is refused and named in the message; 99 is a proper code without a vehicle and
    // leads to an empty report.
    for (const Recusa& r : {Recusa{"3,a", "Código inválido na lista: [a]"}, Recusa{"99", "Sem dados para emitir."}}) {
        SCOPED_TRACE(r.lista);
        EXPECT_EQ(imprime(S(r.lista)), nullptr);
        EXPECT_TRUE(dialogs->lastText().startsWith(S(r.mensagem))) << dialogs->lastText().toStdString();
    }
}

TEST_F(RelDespesasTest, BySupplierEntriesWithoutOneMakeOneGroup)
{
    const auto doc = imprime(QString(), true);
    ASSERT_NE(doc, nullptr);
    const QString texto = doc->text();
    // Group headers: the nameless group first, then the station's.
    const QStringList fornecedores = linhas(texto, S("Fornecedor:"));
    // After the blanks are reduced, the header of the group without a supplier is the bare label.
    // Counting it once shows that entries 2, 3 and 5 share one group, although they belong to
    // three vehicles.
    EXPECT_EQ(fornecedores.count(S("Fornecedor:")), 1) << fornecedores.join(S("\n")).toStdString();
    EXPECT_EQ(fornecedores.count(S("Fornecedor: | 7 | POSTO CENTRAL")), 1);
    // The group total keeps the label "Total Veículo:" in the supplier layout too. Without a
    // supplier: 30,00 + 1,00 + 4,00 = 35,00; supplier 7: 24,50 + 2,00 = 26,50.
    EXPECT_EQ(linhas(texto, S("Total Veículo:")), (QStringList{S("Total Veículo: | 35,00"), S("Total Veículo: | 26,50")}));
    EXPECT_EQ(linhas(texto, S("Total Geral:")), QStringList{S("Total Geral: | 61,50")});
}

TEST_F(RelDespesasTest, AReportOfSeveralPagesSumsEveryGroup)
{
    // Sixty more entries of 1,00 each, odd codes for vehicle 8 and even ones for vehicle 9. The
    // codes start at 100 to stay clear of the seven entries of the fixture.
    for (int e = 100; e < 160; ++e) {
        db.execute(S("INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (?, '2030-06-10', ?)"), {e, e % 2 ? 8 : 9});
        db.execute(S("INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (?, 1, 1, 1)"), {e});
    }
    const auto doc = imprime(QString());
    ASSERT_NE(doc, nullptr);
    // Makes sure the report really runs over at least three pages; on a shorter one the sum below
    // would say nothing about page changes.
    ASSERT_GT(doc->pageCount(), 2);
    // Pages are counted from zero, so the last one has the index pageCount() - 1.
    const QString ultima = doc->pageText(doc->pageCount() - 1);
    // 61,50 from the fixture plus 60 x 1,00 = 121,50.
    EXPECT_EQ(linhas(ultima, S("Total Geral:")), QStringList{S("Total Geral: | 121,50")});
}

// Two suppliers of one name: each its own group, by code, with its own
// entries and total.
TEST_F(RelDespesasTest, BySupplierTwoOfOneNameAreGroupsApart)
{
    db.execute(S("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (8, 'POSTO CENTRAL', 'Transporte')"));
    // Entry 2 moves from the group without a supplier to the new one, taking its 30,00 along.
    db.execute(S("UPDATE TRDESPESAS SET FORNECEDORES = 8 WHERE COD = 2"));
    const auto doc = imprime(QString(), true);
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_EQ(linhas(texto, S("Fornecedor:")),
              (QStringList{S("Fornecedor:"), S("Fornecedor: | 7 | POSTO CENTRAL"), S("Fornecedor: | 8 | POSTO CENTRAL")}));
    // 7: entries 1 and 4; 8: entry 2
    EXPECT_EQ(linhas(texto, S("Total Veículo:")),
              (QStringList{S("Total Veículo: | 5,00"), S("Total Veículo: | 26,50"), S("Total Veículo: | 30,00")}));
    // Cuts out the part of supplier 7: the text after its header, up to the next "Fornecedor:",
    // which is the header of supplier 8.
    const QString sete = texto.section(S("Fornecedor: | 7 |"), 1, 1).section(S("Fornecedor:"), 0, 0);
    EXPECT_EQ(linhas(sete, S("Lançamento:")).size(), 2) << sete.toStdString();
    // Moving an entry between groups leaves the sum of the report as it was: 5,00 + 26,50 + 30,00
    // = 61,50.
    EXPECT_EQ(linhas(texto, S("Total Geral:")), QStringList{S("Total Geral: | 61,50")});
}
