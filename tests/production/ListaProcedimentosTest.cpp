// The procedure listing: its selection refusals and the printed text over
// a small procedure table.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UListaProcedimentos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// Runs the procedure listing window against a test database and reads the text it would print.
// SetUp() starts the modules and stores five procedures that differ in financing, age range,
// register types and occupations. A test then fills the window's fields and prints through
// imprime(), which hands back the previewed text, or an empty string when nothing was previewed.
// The expected totals are worked out from the rows stored here, so a row added or changed in
// SetUp() moves the numbers in the tests.
QString S(const char* t) { return QString::fromUtf8(t); }

class ListaProcedimentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The modules must be up before dmGeral is used. A failed start leaves SetUp() here, and
        // googletest then skips the test body, so no test runs on half a fixture.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto proc = [&](const char* codigo, const char* nome, const char* financ, int min, int max) {
            db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, TPFINANC, IDADE_MIN, IDADE_MAX, VALIDA_IDADE, ATIVO) "
                         "VALUES (?, ?, ?, ?, ?, 'S', 'S')"),
                       {S(codigo), S(nome), S(financ), min, max});
        };
        // Procedures four and five exist to be left out: 0401010040 gets a register type but no
        // occupation, 0501010050 an occupation but no register type. The other three have both,
        // which gives two procedures under each occupation and a grand total of 4.
        proc("0101010010", "CONSULTA AMBULATORIAL", "PAB", 0, 110);
        proc("0201010020", "BIOPSIA", "MAC", 18, 90);
        proc("0301010030", "CURATIVO", "PAB", 5, 60);
        proc("0401010040", "SEM OCUPACAO", "PAB", 0, 110);
        proc("0501010050", "SEM REGISTRO", "PAB", 0, 110);
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        for (const char* c : {"0101010010", "0201010020", "0301010030", "0401010040"})
            db.execute(S("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES (?, '01')"), {S(c)});
        // A second register type for one procedure: a listing with one line per register row would
        // print it 4 times over its two occupations instead of 2.
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0101010010', '02')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO, IMPORTADO_SIA) VALUES ('225125', 'MEDICO CLINICO', 'S', 'S')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO, IMPORTADO_SIA) VALUES ('223505', 'ENFERMEIRO', 'S', 'S')");
        // Each text is occupation/procedure, cut at the slash below.
        for (const char* par : {"225125/0101010010", "223505/0101010010", "225125/0201010020", "223505/0301010030",
                                "225125/0501010050"}) {
            const QStringList p = S(par).split(QLatin1Char('/'));
            db.execute(S("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES (?, ?, 'S')"), {p[0], p[1]});
        }
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    QString imprime(TfrmListaProcedimentos& form)
    {
        // The recorder has to exist before the click to catch the preview. It is local, so back()
        // is the last preview of this print and not of an earlier one.
        RecordingReportOutput saida;
        form.btnImprimirClick();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
};

} // namespace

TEST_F(ListaProcedimentosTest, RefusedSelectionsPrintNothing)
{
    TfrmListaProcedimentos form;
    form.FormShow(&form);
    struct Caso {
        const char* min;
        const char* max;
        const char* procedimentos;
        const char* mensagem;
    };
    // The first four selections are incomplete, reversed or malformed; the fifth is well formed
    // but finds no rows, so it ends in a message too.
    for (const Caso& c : {Caso{"10", "", "", "Idade Máxima não especifícada."},
                          Caso{"", "60", "", "Idade Mínima não especifícada."},
                          Caso{"50", "20", "", "Intervalo de Idade Inválido."},
                          Caso{"", "", "1;DROP", "O valor [1;DROP] do campo \"Procedimento\" não é um número válido."},
                          Caso{"", "", "", "Sem dados a exibir."}}) {
        SCOPED_TRACE(c.mensagem);
        form.edtIdadeMin->setText(S(c.min));
        form.edtIdadeMax->setText(S(c.max));
        form.edtProcedimento->setText(S(c.procedimentos));
        // Applies to the second and the last case. The field is not emptied between cases, so from
        // the second on the occupation is 999999, which is not in the table; the last case depends
        // on it to find nothing.
        if (!*c.min && !*c.procedimentos) form.edtCBO->setText(S("999999"));
        // Without this, lastText() could still hold the message of the case before and hide a
        // print that said nothing.
        dialogs->clear();
        EXPECT_TRUE(imprime(form).isEmpty());
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
    }
    // A paste keeps what typing would; a list the program put there is still
    // checked by the run and refused.
    form.edtProcedimento->clear();
    form.edtProcedimento->insert(S("1;DROP"));
    EXPECT_EQ(form.edtProcedimento->text(), S("1"));
    form.edtProcedimento->setText(S("1;DROP"));
    dialogs->clear();
    EXPECT_TRUE(imprime(form).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("O valor [1;DROP] do campo \"Procedimento\" não é um número válido."));
}

TEST_F(ListaProcedimentosTest, PrintsProceduresByOccupationOrByFinancing)
{
    TfrmListaProcedimentos form;
    form.FormShow(&form);
    EXPECT_EQ(form.cboxFinanciamento->itemText(0), S("Todos Tipos de Financiamentos"));
    // The entry for all types plus the two stored ones, MAC and PAB.
    EXPECT_EQ(form.cboxFinanciamento->count(), 3);

    // By occupation: each procedure once under every occupation; those
    // without an occupation or a register type never.
    QString texto = imprime(form);
    EXPECT_TRUE(texto.contains(S("Listagem de Procedimentos - Todos"))) << texto.toStdString();
    EXPECT_EQ(texto.count(S("CONSULTA AMBULATORIAL")), 2) << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("SEM OCUPACAO")));
    EXPECT_FALSE(texto.contains(S("SEM REGISTRO")));
    EXPECT_TRUE(texto.contains(S("0 a 110 (S)")));
    EXPECT_TRUE(texto.contains(S("Total Geral de Procedimentos: 4"))) << texto.toStdString();
    // Takes the text from the nurse's heading up to the next doctor's heading, or to the end if
    // none follows. What is checked next therefore belongs to the nurse's group: CONSULTA
    // AMBULATORIAL and CURATIVO, 2 in its total.
    const QString enfermeiro = texto.section(S("ENFERMEIRO"), 1).section(S("MEDICO CLINICO"), 0, 0);
    EXPECT_TRUE(enfermeiro.contains(S("CURATIVO")));
    EXPECT_TRUE(enfermeiro.contains(S("Total de Procedimentos: 2"))) << enfermeiro.toStdString();

    struct Caso {
        const char* nome;
        std::function<void(TfrmListaProcedimentos&)> selecao;
        QStringList impressos;
        QStringList ausentes;
        const char* total;
    };
    // The totals count printed lines, so a procedure under two occupations counts twice. The list
    // with PAB keeps only 0101010010, total 2; the code range takes one line each of BIOPSIA and
    // CURATIVO, also 2; individual BPA keeps the procedure with register '02', again under two
    // occupations.
    const std::vector<Caso> casos = {
        {"lista de dois com financiamento",
         [](auto& f) {
             f.edtProcedimento->setText(S("0101010010, 0201010020"));
             f.cboxFinanciamento->setCurrentText(S("PAB"));
         },
         {S("CONSULTA AMBULATORIAL")}, {S("BIOPSIA"), S("CURATIVO")}, "2"},
        {"faixa de codigos", [](auto& f) { f.edtProcedimento->setText(S("0200000000-0399999999")); },
         {S("BIOPSIA"), S("CURATIVO")}, {S("CONSULTA AMBULATORIAL")}, "2"},
        {"cbo e idade",
         [](auto& f) {
             // The procedure's own range must lie inside the one typed: 18 to 90 fits in 10 to
             // 100, while 0 to 110 does not, although the two overlap.
             f.edtCBO->setText(S("225125"));
             f.edtIdadeMin->setText(S("10"));
             f.edtIdadeMax->setText(S("100"));
         },
         {S("BIOPSIA")}, {S("CONSULTA AMBULATORIAL"), S("CURATIVO")}, "1"},
        {"bpa individual", [](auto& f) { f.rbRegIndividual->setChecked(true); },
         {S("Listagem de Procedimentos - BPA Individual"), S("CONSULTA AMBULATORIAL")}, {S("BIOPSIA")}, "2"},
        {"por financiamento", [](auto& f) { f.rbQuebraFinanc->setChecked(true); },
         {S("Tipo Financiamento"), S("MAC"), S("PAB")}, {}, "4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that no selection is carried into the next.
        TfrmListaProcedimentos f;
        f.FormShow(&f);
        c.selecao(f);
        texto = imprime(f);
        for (const QString& t : c.impressos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        EXPECT_TRUE(texto.contains(S("Total Geral de Procedimentos: ") + S(c.total))) << texto.toStdString();
    }
}

// Two occupations of one description: each its own group, by code, with its
// own procedures and count.
TEST_F(ListaProcedimentosTest, OccupationsOfOneDescriptionAreGroupsApart)
{
    // Same description as 225125 under another code: grouping by description would merge the two
    // and print one heading.
    db.execute(S("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO, IMPORTADO_SIA) VALUES ('225142', 'MEDICO CLINICO', 'S', 'S')"));
    for (const char* p : {"0201010020", "0301010030"})
        db.execute(S("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('225142', ?, 'S')"), {S(p)});
    TfrmListaProcedimentos form;
    form.FormShow(&form);
    const QString texto = imprime(form);
    EXPECT_EQ(texto.count(S("MEDICO CLINICO")), 2) << texto.toStdString();
    // Cuts out one group: what follows its full heading, up to the next "CBO |". A missing heading
    // gives an empty text, and the checks for its procedures fail.
    const QString um = texto.section(S("CBO | 225125 | MEDICO CLINICO"), 1, 1).section(S("CBO |"), 0, 0);
    const QString dois = texto.section(S("CBO | 225142 | MEDICO CLINICO"), 1, 1).section(S("CBO |"), 0, 0);
    EXPECT_TRUE(um.contains(S("CONSULTA AMBULATORIAL")) && um.contains(S("BIOPSIA")) && !um.contains(S("CURATIVO")))
        << texto.toStdString();
    EXPECT_TRUE(um.contains(S("Total de Procedimentos: 2")));
    EXPECT_TRUE(dois.contains(S("BIOPSIA")) && dois.contains(S("CURATIVO")) && !dois.contains(S("CONSULTA")))
        << texto.toStdString();
    EXPECT_TRUE(dois.contains(S("Total de Procedimentos: 2")));
    // The 4 lines of the basic fixture plus the 2 of occupation 225142.
    EXPECT_TRUE(texto.contains(S("Total Geral de Procedimentos: 6"))) << texto.toStdString();
}
