// Procedures per professional by month: the month columns ending with the
// chosen competence, summary and analytic lines and their totals.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UConsultasporProfissional.h"
#include "UDMGeral.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

// Seeds one small set of professionals and production lines, prints the report from the form and
// compares the text of the previewed document. Each test sets the form's fields, goes through the
// fixture's print helper and gets a null document when nothing was previewed, in which case the
// last dialog's text explains the failure. The quantities are the row numbers 1 to 8 of the
// production table, which helps to see from a wrong total which line was counted or lost. The
// expected figures of all the tests rest on that one table, so a row added, removed or moved
// shifts them together.
QString S(const char* t) { return QString::fromUtf8(t); }

class ConsultasporProfissionalTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into cbo (codigo, descricao, medico) values ('225125', 'MEDICO CLINICO', 1)");
        x("insert into cbo (codigo, descricao, medico) values ('322205', 'TECNICO ENFERMAGEM', 0)");
        x("insert into funcionarios (cod, nome, ativo) values (40, 'ANA MEDICA', 'S')");
        x("insert into funcionarios (cod, nome, ativo) values (41, 'BRUNO TECNICO', 'S')");
        // Carla has no production line at all. The summary still prints her with a 0, while the
        // analytic layout leaves her out.
        x("insert into funcionarios (cod, nome, ativo) values (42, 'CARLA SEM PRODUCAO', 'S')");
        // Dario is inactive, with a date earlier than his only production line of 2018-12-14. That
        // line falls inside the three months, yet no test expects him: were his 8 counted,
        // December would total 10 instead of 2.
        x("insert into funcionarios (cod, nome, ativo, data) values (43, 'DARIO INATIVO', 'N', '2018-12-10')");
        // The occupation registered here is not the one on every production line. Ana is
        // registered under 225125 but has a February line under 322205, and Bruno is registered
        // under 322205 but has a January line under 225125, so the results show which of the two
        // the report filters on.
        x("insert into funcesp (codfunc, codesp, unid, cbo) values (40, 1, 1, '225125')");
        x("insert into funcesp (codfunc, codesp, unid, cbo) values (41, 1, 1, '322205')");
        x("insert into funcesp (codfunc, codesp, unid, cbo) values (42, 1, 1, '225125')");
        x("insert into funcesp (codfunc, codesp, unid, cbo) values (43, 1, 1, '225125')");
        x("insert into procednovo (codigo, nome) values ('0301010064', 'CONSULTA MEDICA')");
        x("insert into procednovo (codigo, nome) values ('0301100039', 'AFERICAO DE PRESSAO')");
        x("insert into procednovo (codigo, nome) values ('0101010010', 'ATIVIDADE COLETIVA')");
        x("insert into procedregistro (procednovo, registro) values ('0301010064', '02')");
        x("insert into procedregistro (procednovo, registro) values ('0301100039', '01')");
        // The register '03' makes the two layouts differ: Bruno's 7 of this procedure count in the
        // summary, but the analytic lines and totals leave them out.
        x("insert into procedregistro (procednovo, registro) values ('0101010010', '03')");
        // typed production: Nov/2018 is outside three months to 02/2019
        const char* linhas[][5] = {
            {"2018-11-20", "201811", "225125", "40", "0301010064"},
            {"2018-12-03", "201812", "225125", "40", "0301010064"},
            {"2019-01-07", "201901", "225125", "40", "0301010064"},
            {"2019-01-08", "201901", "225125", "40", "0301100039"},
            {"2019-02-11", "201902", "322205", "40", "0301100039"},
            {"2019-02-12", "201902", "322205", "41", "0301100039"},
            {"2019-01-12", "201901", "225125", "41", "0101010010"},
            {"2018-12-14", "201812", "225125", "43", "0301010064"},
        };
        int qtd = 1;
        for (const auto& l : linhas)
            db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                         "values (1, ?, ?, ?, ?, ?, 30, ?, 0)"),
                       {S(l[0]), S(l[1]), S(l[2]), S(l[3]), S(l[4]), qtd++});
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    std::shared_ptr<const TReportDocument> imprime(TfrmConsultasporProfissional& form)
    {
        // The recorder has to exist before the click to catch the preview. The returned shared
        // pointer keeps the document alive after the recorder is gone.
        RecordingReportOutput saida;
        form.btnImprimirClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // The text of the line holding the marker.
    static QString linha(const QString& texto, const QString& marca)
    {
        // The first match wins, so a marker must not occur on an earlier line. Runs of spaces are
        // collapsed, and a marker that is not found gives an empty string, which is how the
        // absence of a name is checked.
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.contains(marca)) return l.simplified();
        return QString();
    }
};

} // namespace

TEST_F(ConsultasporProfissionalTest, ThreeMonthsToFebruaryFillTheLastThreeColumns)
{
    TfrmConsultasporProfissional f;
    f.edtCompet->setText(S("02/2019"));
    f.edtMeses->setValue(3);
    // Unchecking this selects the summary. The other tests leave it as the new form has it and
    // expect the analytic title.
    f.chkAnalitico->setChecked(false);
    f.chkMedicina->setChecked(false);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    // Heading: "Servidor", nine blank columns, Dez/2018 Jan/2019 Fev/2019, Total.
    EXPECT_EQ(linha(texto, S("Dez/2018")), S("Servidor | Dez/2018 | Jan/2019 | Fev/2019 | Total")) << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("Nov/2018")));
    // Ana: Dec 2, Jan 3+4, Feb 5 (the November line is outside the period).
    EXPECT_EQ(linha(texto, S("ANA MEDICA")), S("40 | ANA MEDICA | 2 | 7 | 5 | 14"));
    // Bruno has nothing in December and the text drops the empty cell, so his first figure is
    // January's 7 and the second February's 6.
    EXPECT_EQ(linha(texto, S("BRUNO")), S("41 | BRUNO TECNICO | 7 | 6 | 13"));
    EXPECT_EQ(linha(texto, S("CARLA")), S("42 | CARLA SEM PRODUCAO | 0"));
    EXPECT_EQ(linha(texto, S("DARIO")), QString());
    // January is 3 + 4 + 7 and February 5 + 6; with December's 2 that makes 27.
    EXPECT_EQ(linha(texto, S("Total Geral")), S("Total Geral | 2 | 14 | 11 | 27"));
}

TEST_F(ConsultasporProfissionalTest, AnalyticTakesTheOccupationOfEachProductionLine)
{
    struct Caso {
        const char* nome;
        bool medicina;
        QStringList linhas;
        QStringList ausentes;
    };
    // With the medicine filter on, Ana's February 5 drops out because that line carries 322205,
    // leaving 2 + 3 + 4 = 9. Bruno's line under 225125 has the '03' procedure, so he disappears.
    // Without the filter the total is 14 + 6 = 20, which is the summary's 27 less those 7.
    const std::vector<Caso> casos = {
        {"exerce medicina pelo cbo da linha", true,
         {S("0301010064 | CONSULTA MEDICA | 2 | 3 | 5"), S("0301100039 | AFERICAO DE PRESSAO | 4 | 4"),
          S("Totais do Servidor  | 2 | 7 | 9"), S("Total Geral | 2 | 7 | 9")},
         {S("BRUNO"), S("DARIO"), S("ATIVIDADE COLETIVA"), S("CARLA")}},
        {"todas as ocupacoes", false,
         {S("0301100039 | AFERICAO DE PRESSAO | 4 | 5 | 9"), S("Totais do Servidor  | 2 | 7 | 5 | 14"), S("41 | BRUNO TECNICO\n0301100039 | AFERICAO DE PRESSAO | 6 | 6\nTotais do Servidor  | 6 | 6"),
          S("Total Geral | 2 | 7 | 11 | 20")},
         {S("DARIO"), S("ATIVIDADE COLETIVA"), S("CARLA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmConsultasporProfissional f;
        f.edtCompet->setText(S("02/2019"));
        f.edtMeses->setValue(3);
        f.chkMedicina->setChecked(c.medicina);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        const QString texto = doc->text();
        EXPECT_TRUE(texto.contains(S("Relatório Analítico de Procedimentos por Profissional até 02/2019")));
        // The raw text is searched here, not a simplified line, so the double space before the bar
        // counts. The line breaks in Bruno's block also prove that his heading, line and total
        // follow each other directly.
        for (const QString& l : c.linhas) EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
    }
}

// Two professionals of one name: each its own group, with its own totals.
TEST_F(ConsultasporProfissionalTest, AnalyticBreaksProfessionalsOfOneNameByTheirCodes)
{
    // If the groups broke on the name alone, both would merge into one with 2, 7, 11 and 20.
    db.execute(S("update funcionarios set nome = 'ANA MEDICA' where cod = 41"));
    TfrmConsultasporProfissional f;
    f.edtCompet->setText(S("02/2019"));
    f.edtMeses->setValue(3);
    // With the filter on, code 41 would have no line left and there would be only one group to
    // see.
    f.chkMedicina->setChecked(false);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_EQ(texto.count(S("40 | ANA MEDICA")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(S("41 | ANA MEDICA")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(S("Totais do Servidor ")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Totais do Servidor  | 2 | 7 | 5 | 14"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Totais do Servidor  | 6 | 6"))) << texto.toStdString();
}
