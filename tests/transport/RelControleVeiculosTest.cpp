// Vehicle control report: the kilometres of the legs of a period beside the
// fuel and other expenses, the yields, the sums, and the vehicles chosen by
// a typed list.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "URelControleVeiculos.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Decodes the literal as UTF-8, which the accented texts such as "Relatório" need; read as
// Latin-1, each accented letter would turn into two characters. The unnamed namespace keeps this
// helper private to its source file, so another test file can define its own S without a clash at
// link time.
QString S(const char* t) { return QString::fromUtf8(t); }

class RelControleVeiculosTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the modules, dmGeral and db are used right
        // after it. A failed assertion in SetUp makes GoogleTest skip the test body, so no test
        // runs on half-started modules.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The expense entry of vehicle 5 gives 30 x 5 = 150,00 for the item marked as fuel and 20
        // x 2 + 10 x 1 = 50,00 for the rest. Item 3 leaves COMBUSTIVEL null and still belongs to
        // the other expenses. The statements are plain ASCII, so QLatin1String is enough for them.
        for (const char* sql : {
                 "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (5, 'T', 'AAA0005', 'AMBULANCIA', 'S')",
                 "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (6, 'T', 'AAA0006', 'BUS', 'S')",
                 "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (7, 'V', 'AAA0007', 'CAMINHAO', 'S')",
                 "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (9, 'T', 'AAA0009', 'DUSTER', 'N')",
                 "INSERT INTO TRITENS (COD, DESCRICAO, COMBUSTIVEL) VALUES (1, 'DIESEL', 1)",
                 "INSERT INTO TRITENS (COD, DESCRICAO, COMBUSTIVEL) VALUES (2, 'FILTRO', 0)",
                 "INSERT INTO TRITENS (COD, DESCRICAO) VALUES (3, 'LAVAGEM')",
                 // Vehicle 5: 100 to 400 in June, 300 km; a May leg does not count.
                 "INSERT INTO VIAGEM (COD, VEICULO) VALUES (1, 5)",
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, DATASAIDA, KMSAIDA, KMCHEGADA) VALUES (1, 1, '2030-06-03', 100, 250)",
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, DATASAIDA, KMSAIDA, KMCHEGADA) VALUES (2, 1, '2030-06-20', 250, 400)",
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, DATASAIDA, KMSAIDA, KMCHEGADA) VALUES (3, 1, '2030-05-20', 10, 100)",
                 // Vehicle 6: only an open leg.
                 "INSERT INTO VIAGEM (COD, VEICULO) VALUES (2, 6)",
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, DATASAIDA, KMSAIDA) VALUES (4, 2, '2030-06-10', 800)",
                 // Vehicle 5: 30 l for 150,00, and 50,00 of other items; a July entry does not count.
                 "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (1, '2030-06-04', 5)",
                 "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (1, 1, 5, 30)",
                 "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (1, 2, 20, 2)",
                 "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (1, 3, 10, 1)",
                 "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS) VALUES (2, '2030-07-01', 5)",
                 "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (2, 1, 5, 100)"})
            db.execute(QLatin1String(sql));
    }
    // The report of June 2030 for the list (checked when not empty).
    std::shared_ptr<const TReportDocument> imprime(const QString& lista, const QString& inicial = S("01/06/2030"))
    {
        // A new form for each call, so no field or tick carries over from an earlier run. The
        // steps follow a user: show the form, fill it in, press the button.
        TfrmRelControleVeiculos f;
        f.FormShow(&f);
        f.MaskEdit1->setText(inicial);
        f.MaskEdit2->setText(S("30/06/2030"));
        // An empty list leaves the box unticked, which is how a caller asks for the report of all
        // vehicles.
        f.chk_Veiculo->setChecked(!lista.isEmpty());
        f.edt_Veiculo->setText(lista);
        // The recorder is not handed to the form, so it must already exist when the button handler
        // runs and stay alive until its previews have been read.
        RecordingReportOutput saida;
        // Forgets the messages of earlier runs, so that lastText() afterwards speaks of this run
        // alone.
        dialogs->clear();
        f.Button1Click();
        // Read back while the form still exists, because the handler may rewrite the list, as the
        // test of the typed list checks.
        ultimaLista = f.edt_Veiculo->text();
        // Null means that nothing was previewed; the refusal checks rely on it. The shared pointer
        // lets the document outlive the recorder.
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    static QString linha(const QString& texto, const QString& marca)
    {
        // Returns the first line holding the marker, with runs of blanks reduced to one, so column
        // padding does not matter. Without a match the result is a null string, which differs from
        // any expected row.
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.contains(marca)) return l.simplified();
        return QString();
    }
    QString ultimaLista;
};

} // namespace

TEST_F(RelControleVeiculosTest, KilometresBesideExpensesWithTheYieldsAndTheirSums)
{
    const auto doc = imprime(QString());
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Relatório Controle de Veículos - 01/06/2030 a 30/06/2030"))) << texto.toStdString();
    // The two legs give 150 + 150 = 300 km and the expenses 150,00 + 50,00 = 200,00. The yields
    // are 300 / 30 = 10 km per litre and 300 / 200 = 1,50 km per unit of money spent in total.
    EXPECT_EQ(linha(texto, S("AAA0005")), S("AAA0005 | AMBULANCIA | 300 | 30,00 | 150,00 | 50,00 | 200,00 | 10 | 1,50"));
    // Only open legs: no kilometres.
    EXPECT_EQ(linha(texto, S("AAA0006")), S("AAA0006 | BUS | 0 | 0,00 | 0,00 | 0,00 | 0,00 | 0 | 0,00"));
    // Vehicles of both kinds, inactive too.
    EXPECT_EQ(linha(texto, S("AAA0007")), S("AAA0007 | CAMINHAO | 0 | 0,00 | 0,00 | 0,00 | 0,00 | 0 | 0,00"));
    // A vehicle without kilometres or expenses still has its row, and its yields print as zero
    // although both divisors are zero.
    EXPECT_EQ(linha(texto, S("AAA0009")), S("AAA0009 | DUSTER | 0 | 0,00 | 0,00 | 0,00 | 0,00 | 0 | 0,00"));
    // The other three vehicles add nothing, so the totals and both yields equal those of vehicle
    // 5. A change to the fixture that gives another vehicle kilometres or expenses changes this
    // row too.
    EXPECT_EQ(linha(texto, S("Total:")), S("Total: | 300 | 30,00 | 150,00 | 50,00 | 200,00 | 10 | 1,50"));
}

TEST_F(RelControleVeiculosTest, TheTypedListChoosesTheVehicles)
{
    struct Caso {
        const char* lista;
        QStringList placas;
    };
    // Commas at either end of the list are ignored. The range 6-9 includes both ends, and code 8,
    // which no vehicle has, is passed over without a message.
    const Caso casos[] = {
        {",5,7,", {S("AAA0005"), S("AAA0007")}},
        {"6-9", {S("AAA0006"), S("AAA0007"), S("AAA0009")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        const auto doc = imprime(S(c.lista));
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        // Compares presence with expectation for all four plates, so a vehicle that should have
        // been left out fails the check just as a missing one does.
        for (const char* p : {"AAA0005", "AAA0006", "AAA0007", "AAA0009"})
            EXPECT_EQ(doc->text().contains(S(p)), c.placas.contains(S(p))) << p;
    }
    // Run again for its effect on the edit field: after the button the list stands there without
    // its outer commas.
    imprime(S(",5,7,"));
    EXPECT_EQ(ultimaLista, S("5,7"));

    // Refused before any query: an item that is not a code; no vehicle; a bad period.
    struct Recusa {
        const char* lista;
        const char* inicial;
        const char* mensagem;
    };
    // The code 99 is well formed but belongs to no vehicle, so it ends in the message for an empty
    // report and not in the one for a bad list. June has 30 days, which makes 31/06/2030 an
    // impossible date.
    for (const Recusa& r : {Recusa{"5,x", "01/06/2030", "Código inválido na lista: [x]"},
                            Recusa{"99", "01/06/2030", "Sem dados para emitir."},
                            Recusa{"", "31/06/2030", "Data Inicial inválida"}}) {
        SCOPED_TRACE(r.lista);
        EXPECT_EQ(imprime(S(r.lista), S(r.inicial)), nullptr);
        // Compares the beginning of the message, so text may follow the part given here.
        EXPECT_TRUE(dialogs->lastText().startsWith(S(r.mensagem))) << dialogs->lastText().toStdString();
    }
}
