// The list of hospital admission authorisations of a period: its period
// checks, its patient and institution lists (bound) and its lines.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "URelAutoAIH.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

namespace {

// Literals here carry accented text such as "Relatório" in UTF-8. Reading them as Latin-1 would
// turn each accented letter into two characters, and the comparisons with the printed text would
// fail.
QString S(const char* t) { return QString::fromUtf8(t); }

// Seeds seven authorisations, codes 10 to 16, around March 2026. The test fills a form, clicks
// print and reads the result from the recorded preview or from the last dialog text, so expected
// codes below depend directly on these rows.
class RelAutoAIHTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed start returns from SetUp at once, and GoogleTest then skips the test body, so
        // nothing runs on modules that did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // Makes a call to this hook a test failure that shows the dialog's text. The refusal
        // messages expected below are read through lastText instead.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'MARIA SOUZA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (3, 'ANA LIMA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (4, 'PEDRO ALVES')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (7, 'JOSE CRUZ')");
        x("insert into convenios (cod, nome) values (1, 'HOSPITAL SANTA CASA')");
        x("insert into convenios (cod, nome) values (2, 'HOSPITAL EVANGELICO')");
        // The dates frame the month: 12 falls on 31 March and must be listed, so the final date is
        // inclusive, while 14, with a valid patient and institution, is left out by its date of 1
        // April alone.
        x("insert into encami_medico (cod, data, paciente, conveniado) values (10, '2026-03-02', 1, 1)");
        x("insert into encami_medico (cod, data, paciente, conveniado) values (11, '2026-03-15', 3, 2)");
        x("insert into encami_medico (cod, data, paciente, conveniado) values (12, '2026-03-31', 4, 1)");
        x("insert into encami_medico (cod, data, paciente, conveniado) values (13, '2026-03-20', 7, 2)");
        x("insert into encami_medico (cod, data, paciente, conveniado) values (14, '2026-04-01', 1, 1)");
        // without its patient or institution: never listed
        x("insert into encami_medico (cod, data, paciente, conveniado) values (15, '2026-03-10', 99, 1)");
        // Code 15 lacks a matching patient and 16 a matching institution. Both are dated inside
        // March, so only the unmatched key 99 can keep them out.
        x("insert into encami_medico (cod, data, paciente, conveniado) values (16, '2026-03-10', 1, 99)");
    }
};

} // namespace

// The table covers period checks, list filters and the empty result; a last print of a single day
// then checks titles and cell contents.
TEST_F(RelAutoAIHTest, ListsTheAuthorizationsOfThePeriodAndTheChosenPatientsAndInstitutions)
{
    struct Caso {
        const char* nome;
        const char* inicial;
        const char* final;
        // Runs on the case's own form after the dates are set; an empty lambda leaves both filters
        // untouched.
        std::function<void(TfrmRelAutoAIH&)> selecao;
        QStringList codigos;    // listed; empty: the message
        // Null means that a report is expected; otherwise nothing may be previewed and this must
        // be the last dialog text.
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"periodo", "01/03/2026", "31/03/2026", [](auto&) {}, {S("10"), S("11"), S("12"), S("13")}, nullptr},
        {"sem data", "", "31/03/2026", [](auto&) {}, {}, "Ambas Datas devem ser preenchidas"},
        {"inicial invalida", "32/03/2026", "31/03/2026", [](auto&) {}, {}, "Data Inicial inválida"},
        {"final invalida", "01/03/2026", "31/02/2026", [](auto&) {}, {}, "Data Final inválida"},
        {"invertido", "31/03/2026", "01/03/2026", [](auto&) {}, {},
         "Data Inicial 31/03/2026 deve ser Menor que a Data Final 01/03/2026"},
        {"pacientes e faixa", "01/03/2026", "31/03/2026",
         [](auto& f) {
             // A list may mix single codes and ranges: "1,3-4" takes patients 1, 3 and 4, giving
             // 10, 11 and 12, and drops 13, which belongs to patient 7.
             f.chkPaciente->setChecked(true);
             f.edtPaciente->setText(S("1,3-4"));
         },
         {S("10"), S("11"), S("12")}, nullptr},
        {"lista sem marca nao filtra", "01/03/2026", "31/03/2026", [](auto& f) { f.edtPaciente->setText(S("7")); },
         {S("10"), S("11"), S("12"), S("13")}, nullptr},
        {"conveniado", "01/03/2026", "31/03/2026",
         [](auto& f) {
             f.chkConveniado->setChecked(true);
             f.edtConveniado->setText(S("2"));
         },
         {S("11"), S("13")}, nullptr},
        {"paciente e conveniado", "01/03/2026", "31/03/2026",
         [](auto& f) {
             // Both filters must hold together: patients 1 to 4 leave 10, 11 and 12, and
             // institution 1 then removes 11.
             f.chkPaciente->setChecked(true);
             f.edtPaciente->setText(S("1-4"));
             f.chkConveniado->setChecked(true);
             f.edtConveniado->setText(S("1"));
         },
         {S("10"), S("12")}, nullptr},
        {"lista com texto", "01/03/2026", "31/03/2026",
         [](auto& f) {
             // An entry that is not a number stops the print, and the message quotes the whole
             // entry together with the field's caption.
             f.chkPaciente->setChecked(true);
             f.edtPaciente->setText(S("1 or 1=1"));
         },
         {}, "O valor [1 or 1=1] do campo \"Paciente\" não é um número válido."},
        {"nada", "01/01/2025", "31/01/2025", [](auto&) {}, {}, "Sem dados para emitir."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmRelAutoAIH f;
        // The list field starts disabled until its box is ticked. setText still works on a
        // disabled field, which lets one case fill the list without ticking the box.
        EXPECT_FALSE(f.edtPaciente->isEnabled());
        f.mskDataInicial->setText(QLatin1String(c.inicial));
        f.mskDataFinal->setText(QLatin1String(c.final));
        c.selecao(f);
        // Without this, lastText could still hold the message of the previous case.
        dialogs->clear();
        RecordingReportOutput saida;
        f.btnImprimirClick();
        if (c.mensagem) {
            EXPECT_TRUE(saida.previewed.empty());
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
            continue;
        }
        // Must be fatal: back() on an empty container is undefined. The dialog text is added to
        // show why nothing was printed.
        ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
        const auto& doc = saida.previewed.back();
        QStringList listados;
        doc->forEachDetailRow([&](const QStringList& l) { listados << l.value(0); });
        // Row order is not under test, so the codes are sorted to match the expected lists, which
        // are written in ascending order.
        listados.sort();
        EXPECT_EQ(listados, c.codigos);
        const QString texto = doc->text();
        EXPECT_TRUE(texto.contains(S("Relatório Autorização AIH - 01/03/2026 a 31/03/2026"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("Quantidade: %1").arg(c.codigos.size()))) << texto.toStdString();
    }

    // One line: code, date, patient and institution.
    TfrmRelAutoAIH f;
    // The same day at both ends is a valid period, and only code 11 is dated 15 March.
    f.mskDataInicial->setText(S("15/03/2026"));
    f.mskDataFinal->setText(S("15/03/2026"));
    RecordingReportOutput saida;
    f.btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(saida.previewed.back()->columnTitles(), (QStringList{S("Código"), S("Data:"), S("Paciente"), S("Conveniado")}));
    // Four titles but six cells: patient and institution each print a code and a name.
    EXPECT_EQ(saida.previewed.back()->detailRows().value(0),
              (QStringList{S("11"), S("15/03/2026"), S("3"), S("ANA LIMA"), S("2"), S("HOSPITAL EVANGELICO")}));
}
