// The FAA print: the sheet of each model read page by page, the model taken
// from the configuration, the refusals, the odontology choice, the IPE sheet
// and the hooks of the reception and the consultation.
#include "RecepcaoFixture.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UConsultaMedica.h"
#include "UFichasFAA.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UImprimeFAA.h"
#include "UPerguntaFicha.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Recepcao;

namespace {

// Prints FAA 700 of patient 10 in unit 1 through ImprimeFAA and reads back what reached the
// preview or the default printer. saida lives as long as the fixture, so outputs of several prints
// in one test pile up unless the test clears them.
class ImprimeFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(startModules());
        sessao();
        // Must come before the UPDATE statements below: on rows that do not exist yet they would
        // change nothing and report no error.
        cria(db);
        const auto x = [&](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        // The city is required for printing at all, since the FAA query joins it with an inner
        // join and a patient without one yields no sheet. Street and number appear in the address
        // checks.
        x("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE) VALUES ('4300001', 'VILA NOVA', 'RS')");
        x("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DAS FLORES')");
        x("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (1, 'CENTRO', '4300001')");
        x("UPDATE PACIENTES SET CODI_CIDADES = '4300001', CODI_RUAS = 1, CODI_BAIRROS = 1, NUME_PACIENTES = '45', "
          "UF = 'RS', FONE2 = '55999990000'");
        x("UPDATE UPS SET CODSIA = '1234567', LOGRAD = 1, NUM = '10' WHERE COD = 1");
        // Dentist 24: specialities 30 and 40; nurse 25 with speciality 30 only.
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE) VALUES ('223208', 'CIRURGIAO DENTISTA', 1, 'N')");
        x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (24, 'DRA DENTISTA', 'S')");
        x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (25, 'ENF BUCAL', 'S')");
        // The dentist has two specialities in different units, and the higher one is inserted
        // first, so the lowest is not simply the first row.
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 40, 1, '223208', 'S')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 30, 2, '223208', 'S')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (25, 30, 1, '223505', 'S')");
    }
    void TearDown() override
    {
        // The hook is static and the tests store lambdas that refer to their local variables. Left
        // in place, it would be called in a later test after those variables are gone.
        TfrmPerguntaFicha::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // FAA 700 of patient 10 with doctor 20, nurse 21 and n procedure lines.
    qint64 faa(int procedimentos, qint64 medico = 20)
    {
        // The number is fixed at 700, so a test calls this once. Other FAAs, such as the earlier
        // ones for the histories, are inserted by the tests themselves with their own numbers.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, ENFERM, PRESSAO1, PRESSAO2, PESO) "
                     "VALUES (700, 10, CURRENT_DATE, '0930', 1, 1, 'DOR DE CABECA', ?, 21, 120, 80, 70.5)"),
                   {medico});
        // Each line gets its own code, padded to two digits: i = 1 gives 0301010001 and i = 14
        // gives 0301010014. The tests can then count which lines were printed. With 0 the FAA has
        // no procedure lines.
        for (int i = 1; i <= procedimentos; ++i)
            db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (700, ?, '225125', 20)"),
                       {QStringLiteral("03010100%1").arg(i, 2, 10, QLatin1Char('0'))});
        return 700;
    }
    // The defaults are doctor 20, nurse 21, preview and no agreement. An empty modelo leaves the
    // choice of the model to the configuration, and visualiza = false sends the sheet to the
    // default printer.
    void imprime(const QString& modelo, const QString& medico = S("20"), const QString& enfermeiro = S("21"),
                 bool visualiza = true, const QString& convenio = QString())
    {
        ImprimeFAA(S("700"), medico, enfermeiro, S("10"), S("1"), modelo, convenio, visualiza);
    }
    // Text of the latest preview, or empty if there is none. It can be the sheet of an earlier
    // call when the last one printed nothing, which is why several tests clear saida.previewed
    // first.
    QString texto() { return saida.previewed.empty() ? QString() : saida.previewed.back()->text(); }
    RecordingReportOutput saida;
};

} // namespace

TEST(FormataNumeroFAATest, ZeroFillsToFourteenAndSplitsAfterSeven)
{
    // Three digits become 00000000000123, which splits into 0000000 and 0000123.
    EXPECT_EQ(FormataNumeroFAA(S("123")), S("0000000-0000123"));
    EXPECT_EQ(FormataNumeroFAA(S("12345678901234")), S("1234567-8901234"));
    // Longer numbers are not cut: the first seven digits stay in front and the remaining nine
    // follow the dash.
    EXPECT_EQ(FormataNumeroFAA(S("1234567890123456")), S("1234567-890123456"));
}

TEST_F(ImprimeFAATest, EachModelPrintsItsNumberOfProcedureLines)
{
    faa(14);
    // The FAA has 14 lines, more than any model here prints, so impressos is the limit of each
    // layout. boxesVazios is the number of empty box rows on the page; model 0 has none.
    const struct {
        const char* modelo;
        int impressos, boxesVazios;
    } casos[] = {{"0", 10, 0}, {"1", 12, 1}, {"2", 13, 1}, {"3", 12, 1}, {"7", 12, 1},
                 {"8", 11, 1}, {"9", 12, 1}, {"10", 12, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        imprime(S(c.modelo));
        ASSERT_FALSE(saida.previewed.empty());
        const QString pagina = saida.previewed.back()->pageText(0);
        int n = 0;
        // contains() adds 1 or 0 per code, so a code printed twice still counts once. Only the
        // first page is read.
        for (int i = 1; i <= 14; ++i) n += pagina.contains(QStringLiteral("03010100%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(n, c.impressos);
        EXPECT_EQ(int(pagina.count(S("|_|_|_|_|_|_|_|_|_|_|"))), c.boxesVazios);
        // Model 8 passes this check with or without the formatted number.
        EXPECT_TRUE(pagina.contains(S("0000000-0000700")) || QLatin1String(c.modelo) == QLatin1String("8"));
        // Makes the ASSERT at the top of the loop speak for the next model and not for this one.
        saida.previewed.clear();
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ImprimeFAATest, AnEmptyModelTakesTheConfigurationAndModelThreeAddsItsHistories)
{
    faa(1);
    // The empty argument below has to pick this model up, and the history heading shows that it
    // did. The later prints pass "1" and get no history, so an explicit model wins over the
    // configured one.
    db.execute(S("UPDATE CONFIG SET FICHA = '3'"));
    imprime(QString());
    const QString t3 = texto();
    EXPECT_TRUE(t3.contains(S("Histórico de Consultas"))) << t3.toStdString();
    EXPECT_TRUE(t3.contains(S("Histórico de Medicamentos")) == false);   // no dispensing: the section stays out
    EXPECT_TRUE(t3.contains(S("DOR DE CABECA")));
    EXPECT_TRUE(t3.contains(S("SIA/SUS-")));
    imprime(S("1"));
    EXPECT_FALSE(texto().contains(S("Histórico de Consultas")));
    // The direct print goes to the default printer without a dialog.
    imprime(S("1"), S("20"), S("21"), false);
    // The two earlier prints were previews and do not count here. printed stays empty because that
    // is the list for prints that go through the dialog.
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.printed.empty());
}

TEST_F(ImprimeFAATest, AModelThatIsNotANumberIsRefusedAndOneOutOfRangePrintsNothing)
{
    faa(1);
    db.execute(S("UPDATE CONFIG SET FICHA = NULL"));
    // The empty argument falls back to the configuration, which is NULL here, and is refused; "x1"
    // is refused on its own account.
    for (const char* m : {"", "x1"}) {
        dialogs->clear();
        imprime(S(m));
        EXPECT_TRUE(dialogs->wasShown(S("Modelo de FAA inválido"))) << m;
    }
    // A configured model that is not a number, reached through an empty argument.
    db.execute(S("UPDATE CONFIG SET FICHA = 'A'"));
    dialogs->clear();
    imprime(QString());
    EXPECT_TRUE(dialogs->wasShown(S("Modelo de FAA inválido")));
    EXPECT_TRUE(saida.previewed.empty());
    dialogs->clear();
    // A valid number without a layout: unlike the texts above, it ends without a message and
    // without output.
    imprime(S("11"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(saida.printedDefault.empty());
}

TEST_F(ImprimeFAATest, IncompleteDataIsReportedByTheModelsThatSaySo)
{
    faa(1);
    db.execute(S("UPDATE PACIENTES SET CODI_CIDADES = NULL WHERE CODI_PACIENTES = 10"));   // inner join drops the FAA
    // Model 1 names the FAA in a message, while model 0 below stays silent. previewed is not
    // cleared between the two, so the check at the end covers both.
    imprime(S("1"));
    EXPECT_TRUE(dialogs->wasShown(S("Atenção, dados incompletos para emitir FAA 700")));
    dialogs->clear();
    imprime(S("0"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(ImprimeFAATest, TheOdontologyQuestionFollowsTheModelsRules)
{
    int perguntas = 0;
    // The hook receives the dialog when it is shown. Returning without pressing a button counts as
    // closing it, which selects the odontology sheet.
    TfrmPerguntaFicha::AoExibir = [&](TfrmPerguntaFicha& f) {
        ++perguntas;
        EXPECT_EQ(f.windowTitle(), S("Escolha a ficha"));
        // Closed without a button: the odontology sheet.
    };
    faa(1, 24);
    Recepcao::parametro(db, S("FAA_Odonto"), S("N"));
    // Model 2 asks although FAA_Odonto is off; for model 1 below the same dentist raises no
    // question while the switch is off, so the counter stays at 1.
    imprime(S("2"), S("24"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(texto().contains(S("FICHA DE ATENDIMENTO ODONTOLÓGICO")));
    EXPECT_FALSE(texto().contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
    saida.previewed.clear();
    imprime(S("1"), S("24"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(texto().contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
    // Model 9 with only a nurse of speciality 30 prints the FAA without asking.
    Recepcao::parametro(db, S("FAA_Odonto"), S("S"));
    // The doctor is empty and the switch is on, yet nothing is asked, because model 9 looks at the
    // doctor only and ignores the nurse.
    imprime(S("9"), QString(), S("25"));
    EXPECT_EQ(perguntas, 1);
    // Model 1 with the switch on asks; the answer "FAA" prints the FAA.
    TfrmPerguntaFicha::AoExibir = [&](TfrmPerguntaFicha& f) {
        ++perguntas;
        // Calls the button's handler directly, without a click; the modal loop has its own test at
        // the end.
        f.Button2Click();
    };
    // Without this, a sheet left from an earlier print could satisfy the check on texto() even if
    // this call printed nothing.
    saida.previewed.clear();
    imprime(S("1"), QString(), S("25"));
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(texto().contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
}

TEST_F(ImprimeFAATest, TheIpeAgreementPrintsItsOwnSheetOnlyWhenSwitchedOn)
{
    faa(1);
    db.execute(S("INSERT INTO CONVENIOS (COD, NOME) VALUES (1, 'IPERGS')"));
    db.execute(S("INSERT INTO PACIENTE_CONVENIO (COD, PACIENTE_COD, CONVENIO_COD, MATRICULA, COD_HONORARIO) "
                 "VALUES (1, 10, 1, '998877', 77)"));
    // The calls below pass no model, so this one supplies the ordinary sheet while the agreement
    // switch is off.
    db.execute(S("UPDATE CONFIG SET FICHA = '7'"));
    Recepcao::parametro(db, S("Impr_Convenio_FAA"), S("N"));
    imprime(QString(), S("20"), S("21"), true, S("IPERGS"));
    EXPECT_TRUE(texto().contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
    Recepcao::parametro(db, S("Impr_Convenio_FAA"), S("S"));
    // Same arguments as before; only the switch differs, so the IPE sheet comes from the switch
    // and the agreement name together.
    imprime(QString(), S("20"), S("21"), true, S("IPERGS"));
    const QString t = texto();
    EXPECT_TRUE(t.contains(S("Serviço de Emergência do Ipê")));
    EXPECT_TRUE(t.contains(S("998877")));
    // The hour is stored as '0930' and printed with a colon.
    EXPECT_TRUE(t.contains(S("09:30")));
    EXPECT_FALSE(t.contains(S("GASTOS: MEDICAMENTOS")));   // nothing dispensed on the FAA
}

TEST_F(ImprimeFAATest, TheReceptionAndTheConsultationPrintThroughIt)
{
    faa(1);
    // The test assigns neither hook itself, so both must already be in place after SetUp. The
    // ASSERT keeps an unset one from being called.
    ASSERT_TRUE(static_cast<bool>(TfrmRecepcao::ImprimeFAA));
    ASSERT_TRUE(static_cast<bool>(TfrmConsultaMedica::ImprimeFAA));
    // The false in fourth place asks for the direct print, so this sheet lands in printedDefault.
    // The consultation's hook takes no such choice and previews, which leaves exactly one entry in
    // previewed.
    TfrmRecepcao::ImprimeFAA({S("700"), S("20"), S("21"), false, QString(), S("7"), S("1"), S("10")});
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.printedDefault.back()->text().contains(S("DR JOSE")));
    TfrmConsultaMedica::ImprimeFAA(700, 20, 21, 1, 10);
    ASSERT_EQ(saida.previewed.size(), 1u);
}

// Every model against the odontology rule: which professional is looked at
// (the doctor only, or the doctor and else the nurse), whether FAA_Odonto
// must be on, and the models and the IPE sheet that never ask. Closing the
// dialog prints the odontology sheet in place of the FAA; the mother's name
// reaches it only from the models whose query carries it.
TEST_F(ImprimeFAATest, TheOdontologyQuestionOfEveryModel)
{
    int perguntas = 0;
    TfrmPerguntaFicha::AoExibir = [&](TfrmPerguntaFicha&) { ++perguntas; };   // closed: odontology
    faa(1);
    // A name that can be traced in the text, to tell which models hand it on to the odontology
    // sheet.
    db.execute(S("UPDATE PACIENTES SET NMAE_PACIENTES = 'ROSA DA SILVA' WHERE CODI_PACIENTES = 10"));
    db.execute(S("INSERT INTO CONVENIOS (COD, NOME) VALUES (1, 'IPE')"));
    db.execute(S("INSERT INTO PACIENTE_CONVENIO (COD, PACIENTE_COD, CONVENIO_COD, MATRICULA, COD_HONORARIO) "
                 "VALUES (1, 10, 1, '998877', 77)"));
    // 24: a dentist (lowest speciality 30); 25: a nurse of speciality 30;
    // 20: a doctor of speciality 1.
    const struct {
        // How the rows read: model 2 without a doctor asks because of nurse 25, even with the
        // switch off. Model 5 with doctor 20 does not, since a given doctor keeps the nurse from
        // being looked at. Model 0 without a doctor does not ask, because it never looks at the
        // nurse. The last row would ask without its agreement, but the IPE sheet comes first.
        const char *modelo, *medico, *enfermeiro, *odonto, *convenio;
        bool pergunta;
    } casos[] = {
        {"0", "24", "21", "N", "", true},   {"0", "", "25", "S", "", false},  {"0", "20", "25", "S", "", false},
        {"4", "24", "21", "N", "", true},   {"4", "", "25", "S", "", false},
        {"9", "24", "21", "N", "", false},  {"9", "24", "21", "S", "", true}, {"9", "", "25", "S", "", false},
        {"1", "", "25", "N", "", false},    {"1", "", "25", "S", "", true},   {"1", "24", "21", "S", "", true},
        {"3", "", "25", "S", "", true},     {"3", "24", "21", "N", "", false},
        {"10", "", "25", "S", "", true},    {"10", "24", "21", "N", "", false},
        {"2", "", "25", "N", "", true},     {"5", "", "25", "N", "", true},   {"7", "", "25", "N", "", true},
        {"5", "20", "25", "N", "", false},  {"7", "", "21", "S", "", false},
        {"6", "24", "25", "S", "", false},  {"8", "24", "25", "S", "", false},
        {"1", "24", "25", "S", "IPE", false},
    };
    // On for the whole table; it matters only in the last row, the one with an agreement.
    Recepcao::parametro(db, S("Impr_Convenio_FAA"), S("S"));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("modelo ") + c.modelo + " medico " + c.medico + " enfermeiro " + c.enfermeiro
                     + " FAA_Odonto " + c.odonto + " convenio " + c.convenio);
        Recepcao::parametro(db, S("FAA_Odonto"), S(c.odonto));
        // Counter, previews and messages start afresh for each row, so a row cannot pass on the
        // result of the one before.
        perguntas = 0;
        saida.previewed.clear();
        dialogs->clear();
        imprime(S(c.modelo), S(c.medico), S(c.enfermeiro), true, S(c.convenio));
        EXPECT_EQ(perguntas, c.pergunta ? 1 : 0);
        // Closing the dialog is a choice and not a cancellation: every row prints exactly one
        // sheet, asked or not.
        ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        const QString t = texto();
        // Checked in both directions: the odontology sheet must appear when the question was asked
        // and must be missing when it was not.
        EXPECT_EQ(t.contains(S("FICHA DE ATENDIMENTO ODONTOLÓGICO")), c.pergunta) << t.toStdString();
        if (!c.pergunta) continue;
        EXPECT_FALSE(t.contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
        EXPECT_TRUE(t.contains(S("0000000-0000700")));
        const QString m = S(c.modelo);
        // Of the models that ask, only 1, 3 and 10 carry the mother's name; for 0, 2, 4, 5, 7 and
        // 9 it must be missing.
        const bool comMae = m == QLatin1String("1") || m == QLatin1String("3") || m == QLatin1String("10");
        EXPECT_EQ(t.contains(S("ROSA DA SILVA")), comMae);
    }
}

// The sheet as a reader gets it from the PDF: model 3 with its consultation
// and medicine histories after the sheet, model 1 of the same FAA without
// either, twelve of fourteen procedure lines and the attendance number.
TEST_F(ImprimeFAATest, ModelThreeAndModelOneReadFromThePdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(S("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    faa(14);
    // An earlier consultation of the same patient, tied to its record text through CODREP = 690.
    // It gives model 3 something to print in its history.
    db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, USU, MOT, MED) "
                 "VALUES (690, 10, CURRENT_DATE - 20, 1, 1, 'FEBRE', 20)"));
    db.execute(S("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (1, 690, 'GRIPE, REPOUSO E HIDRATACAO')"));
    // The history is expected to print the short name, "DIPIRONA 500".
    db.execute(S("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (9, 'DIPIRONA SODICA 500MG', 'DIPIRONA 500')"));
    db.execute(S("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (77, 10, CURRENT_DATE - 19, 1)"));
    db.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 77, 9, '2030-01-01', 'L1', 20)"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Prints one model, exports it and returns the text of each page. The lambda returns a value,
    // so it cannot use ASSERT, which expands to a plain return. That is why the empty list is
    // tested separately before back() is called.
    const auto lePdf = [&](const QString& modelo) {
        saida.previewed.clear();
        imprime(modelo);
        EXPECT_EQ(saida.previewed.size(), 1u);
        if (saida.previewed.empty()) return QStringList();
        const QString pdf = dir.filePath(S("faa") + modelo + S(".pdf"));
        QString erro;
        EXPECT_TRUE(TReportExport::Pdf(*saida.previewed.back(), pdf, &erro)) << erro.toStdString();
        QProcess p;
        // -layout keeps the arrangement of the page, and "-" sends the text to standard output,
        // where it is read below.
        p.start(pdftotext, {S("-layout"), pdf, S("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page. The loop below drops such pieces, as they are not pages.
        QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        while (!paginas.isEmpty() && paginas.back().trimmed().isEmpty()) paginas.removeLast();
        // The layout output fills gaps with runs of spaces; reducing them to one lets texts of
        // several words be found.
        for (QString& pg : paginas) pg = pg.simplified();
        return paginas;
    };
    const QStringList m3 = lePdf(S("3"));
    ASSERT_FALSE(m3.isEmpty());
    const QString folha = m3[0];
    EXPECT_TRUE(folha.contains(S("FICHA DE ATENDIMENTO AMBULATORIAL"))) << folha.toStdString();
    EXPECT_TRUE(folha.contains(S("16. NÚMERO DO ATENDIMENTO")));
    EXPECT_TRUE(folha.contains(S("0000000-0000700")));
    EXPECT_TRUE(folha.contains(S("MARIA DA SILVA")));
    int linhas = 0;
    for (int i = 1; i <= 14; ++i) linhas += folha.contains(QStringLiteral("03010100%1").arg(i, 2, 10, QLatin1Char('0')));
    // The same limit of 12 that the preview test expects for model 3, here counted on the first
    // page of the PDF.
    EXPECT_EQ(linhas, 12);
    const QString tudo = m3.join(QLatin1Char('\n'));
    for (const char* t : {"Histórico de Consultas", "GRIPE, REPOUSO E HIDRATACAO", "FEBRE", "Histórico de Medicamentos",
                          "DIPIRONA 500"})
        EXPECT_TRUE(tudo.contains(S(t))) << t << "\n" << tudo.toStdString();
    // indexOf gives -1 for a missing text, which would make this pass wrongly; the checks above
    // have already looked for both texts.
    EXPECT_LT(tudo.indexOf(S("16. NÚMERO DO ATENDIMENTO")), tudo.indexOf(S("Histórico de Consultas")));
    // The history rows are still in the database, so their absence comes from the model and not
    // from missing data.
    const QString m1 = lePdf(S("1")).join(QLatin1Char('\n'));
    EXPECT_TRUE(m1.contains(S("0000000-0000700"))) << m1.toStdString();
    for (const char* t : {"Histórico de Consultas", "GRIPE, REPOUSO", "Histórico de Medicamentos", "DIPIRONA 500"})
        EXPECT_FALSE(m1.contains(S(t))) << t;
}

// Model 0 read from the PDF: after the sheet, "Histórico:" with its column
// captions and the patient's earlier FAA (date, number, reason, pressures and
// record text); an earlier FAA without procedure lines stays out.
TEST_F(ImprimeFAATest, ModelZeroPrintsTheEarlierFaaInItsHistoryOnThePdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(S("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    faa(2);
    db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, USU, MOT, MED, PRESSAO1, PRESSAO2) "
                 "VALUES (690, 10, CURRENT_DATE - 20, 1, 1, 'FEBRE ALTA', 20, 130, 85)"));
    db.execute(S("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (1, 690, 'GRIPE, REPOUSO E HIDRATACAO')"));
    // This line lets FAA 690 into the history. FAA 680 gets a record text but no procedure, so its
    // text must not appear.
    db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (690, '0301010064', '225125', 20)"));
    db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, USU, MOT, MED) "
                 "VALUES (680, 10, CURRENT_DATE - 30, 1, 1, 'SEM PROCEDIMENTO', 20)"));
    db.execute(S("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (2, 680, 'NAO VAI AO HISTORICO')"));
    // Read back from the database because its own CURRENT_DATE set the day; working it out here
    // could differ around midnight.
    const QDate anterior = db.selectValue(S("SELECT DATA FROM ATENDNOVO WHERE COD = 690")).toDate();
    imprime(S("0"));
    ASSERT_EQ(saida.previewed.size(), 1u);
    // The history is part of the sheet: one page for the FAA.
    EXPECT_EQ(saida.previewed.back()->pageCount(), 1);
    EXPECT_TRUE(saida.previewed.back()->pageText(0).contains(S("GRIPE, REPOUSO E HIDRATACAO")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(S("faa0.pdf"));
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(*saida.previewed.back(), pdf, &erro)) << erro.toStdString();
    QProcess p;
    p.start(pdftotext, {S("-layout"), pdf, S("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString tudo = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(tudo.contains(S("FICHA DE ATENDIMENTO AMBULATORIAL"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(S("0000000-0000700")));
    // "130X85" joins PRESSAO1 = 130 and PRESSAO2 = 85 of the earlier FAA.
    for (const char* t : {"Histórico:", "Num. FAA", "Motivo", "Pressão", "Prontuário", "FEBRE ALTA", "130X85",
                          "GRIPE, REPOUSO E HIDRATACAO"})
        EXPECT_TRUE(tudo.contains(S(t))) << t << "\n" << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(anterior.toString(S("dd/MM/yyyy")))) << tudo.toStdString();
    // The spaces on both sides keep a longer number containing 690 from matching; simplified() has
    // made sure that a gap is a single space.
    EXPECT_TRUE(tudo.contains(S(" 690 "))) << tudo.toStdString();
    EXPECT_FALSE(tudo.contains(S("NAO VAI AO HISTORICO")));
    EXPECT_LT(tudo.indexOf(S("Ficha de Atendimento:")), tudo.indexOf(S("GRIPE, REPOUSO")));
}

// Texts the layouts compute from the FAA query and the parameters: the
// patient's address with the phones, the user and the attendance type under
// their switches, model 8's shortened age and character box, model 6's
// date, allergy and sex marks, model 9's controlled-medicine mark and model 4's
// empty histories.
TEST_F(ImprimeFAATest, TextsTheSheetsComputeFromTheQueryAndTheSwitches)
{
    // No procedure lines are needed here, as the texts under test come from the patient, the
    // attendance, the medicines and the parameters.
    faa(0);
    db.execute(S("UPDATE ATENDNOVO SET TIPOATEND_COD = 903 WHERE COD = 700"));
    db.execute(S("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (9, 'DIPIRONA SODICA 500MG', 'DIPIRONA 500')"));
    // One hundred days old, so the age has no full years and takes the other branch of model 8's
    // shortening.
    const QDate nascBebe = QDate::currentDate().addDays(-100);
    const QString idadeBebe = TFuncaoGeral::IdadeExtenso(nascBebe, QDate::currentDate());
    const QString idadeAdulto = TFuncaoGeral::IdadeExtenso(QDate(1980, 5, 1), QDate::currentDate());
    // Cuts the adult's age right after "anos", where 4 is the length of that word: in a text
    // beginning "45 anos" the word starts at 3, so 7 characters remain.
    const QString adultoAteAnos = idadeAdulto.left(int(idadeAdulto.indexOf(S("anos"))) + 4);
    const auto sql = [this](const char* t, const QVariantList& p = {}) { db.execute(S(t), p); };
    // The cases run from top to bottom on the same database, and what one changes stays for the
    // next. Moving or removing a case can change the outcome of those after it. In the expected
    // texts " | " separates neighbouring items of the recorded page.
    const struct Caso {
        const char* nome;
        const char* modelo;
        std::function<void()> prepara;
        QStringList presentes, ausentes;
    } casos[] = {
        {"só o celular, FAA_FonePac S", "1",
         [&] {
             // With no landline only FONE2 from SetUp is left, so the address shows "Celular.:"
             // and no "Fone.:".
             sql("UPDATE PACIENTES SET FONE_PACIENTES = NULL WHERE CODI_PACIENTES = 10");
             Recepcao::parametro(db, S("FAA_FonePac"), S("S"));
         },
         {S("RUA DAS FLORES, 45   Celular.: 55999990000")},
         {S("Fone.:")}},
        {"os dois telefones, FAA_FonePac S", "10",
         [&] {
             sql("UPDATE PACIENTES SET FONE_PACIENTES = '3333-4444' WHERE CODI_PACIENTES = 10");
             Recepcao::parametro(db, S("FAA_FonePac"), S("S"));
         },
         {S("RUA DAS FLORES, 45   Fone.: 3333-4444   Celular.: 55999990000")},
         {}},
        {"FAA_FonePac N", "9",
         [&] {
             // Both numbers are on file here, so their absence is due to the switch alone.
             sql("UPDATE PACIENTES SET FONE_PACIENTES = '3333-4444' WHERE CODI_PACIENTES = 10");
             Recepcao::parametro(db, S("FAA_FonePac"), S("N"));
         },
         {S("RUA DAS FLORES, 45")},
         {S("Fone.:"), S("Celular.:")}},
        {"usuário e tipo ligados", "3",
         [&] {
             Recepcao::parametro(db, S("FAA_Usuario"), S("S"));
             Recepcao::parametro(db, S("FAA_TIPO_ATENDIMENTO"), S("S"));
         },
         {S("MASTER"), S("Tipo de Atendimento: | CONSULTA")},
         {}},
        {"usuário e tipo desligados", "1",
         [&] {
             // Both switches stay off for the next case, which prepares nothing: model 7 must show
             // the user and the type regardless.
             Recepcao::parametro(db, S("FAA_Usuario"), S("N"));
             Recepcao::parametro(db, S("FAA_TIPO_ATENDIMENTO"), S("N"));
         },
         {},
         {S("MASTER"), S("Tipo de Atendimento:")}},
        {"modelo 7 sempre com usuário e tipo", "7", [] {}, {S("MASTER"), S("Tipo de Atendimento: | CONSULTA")}, {}},
        // The character prints as "0" and its code in place of the box, on the line of a box row.
        {"modelo 8, adulto com caráter", "8", [] {},
         {S("IDADE: | ") + adultoAteAnos + S(" | CNS:"), S("|_|_|_|_|_|_|_|_|_|_| | 01")},
         {S("|_|_|_|_|_|_|_|_|_|_| | |_|_|")}},
        {"modelo 8, bebê sem caráter", "8",
         [&] {
             // Takes the patient from adult to baby and removes the character set before the loop.
             // Model 8 then shows the first three characters of the age, never the full text, and
             // the empty box in place of "01".
             sql("UPDATE PACIENTES SET NASC_PACIENTES = ? WHERE CODI_PACIENTES = 10", {nascBebe});
             sql("UPDATE ATENDNOVO SET CARATER_COD = NULL WHERE COD = 700");
         },
         {S("IDADE: | ") + idadeBebe.left(3) + S(" | CNS:"), S("|_|_|_|_|_|_|_|_|_|_| | |_|_|")},
         {idadeBebe}},
        {"modelo 6 com alergia", "6",
         [&] {
             // Restores the adult's birth date, which the baby case changed.
             sql("UPDATE PACIENTES SET NASC_PACIENTES = '1980-05-01' WHERE CODI_PACIENTES = 10");
             sql("INSERT INTO PACXALE (PAC, MED) VALUES (10, 9)");
         },
         {S("(  X  ) Sim  (     ) Não"), S("DIPIRONA SODICA 500MG"), S("(  X  ) F   (     ) M"),
          S("Data: | ") + QDate::currentDate().toString(S("dd/MM/yyyy"))},
         {S("(     ) Sim  (  X  ) Não")}},
        {"modelo 6 sem alergia", "6", [&] { sql("DELETE FROM PACXALE"); },
         {S("(     ) Sim  (  X  ) Não")},
         {S("DIPIRONA SODICA 500MG")}},
        {"modelo 9, medicamento comum", "9",
         [&] {
             // The medicine has no type yet, so the mark reads "Não". The next case reuses this
             // dispensing and changes only the type, which turns the mark to "Sim".
             sql("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (77, 10, CURRENT_DATE - 19, 1)");
             sql("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) "
                 "VALUES (1, 77, 9, '2030-01-01', 'L1', 20)");
         },
         {S("ÚLTIMOS MEDICAMENTOS LEVADOS PELO PACIENTE: | Med.Cont.: | Não"), S("DIPIRONA 500")},
         {}},
        {"modelo 9, medicamento controlado", "9",
         [&] {
             // Takes the next free code: one above the highest, or 1 when the table is empty.
             sql("INSERT INTO TAB_TIPO (COD, NOME) SELECT COALESCE(MAX(COD), 0) + 1, 'TIPO_MEDICAMENTO' FROM TAB_TIPO");
             // Entry 950 hangs on the type just added, which is found by its name because its code
             // was worked out by the database.
             sql("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 950, 1, 'Controlados', "
                 "COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_MEDICAMENTO'");
             sql("UPDATE MEDIC SET COD_TIPO_MEDICAMENTO = 950 WHERE COD = 9");
         },
         {S("ÚLTIMOS MEDICAMENTOS LEVADOS PELO PACIENTE: | Med.Cont.: | Sim")},
         {}},
        {"modelo 4 sem históricos", "4", [&] { sql("DELETE FROM DISTRIB2"); },
         {S("Não consta o Histórico de Consultas"), S("Não consta o Histórico de Medicamentos")},
         {}},
    };
    // Runs before any of the prepara functions, which are only stored in the table and called
    // inside the loop. The first model 8 case needs this value for its "01".
    sql("UPDATE ATENDNOVO SET CARATER_COD = 1 WHERE COD = 700");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Preparation comes before the print, since the sheet reads the database and the
        // parameters at that moment.
        c.prepara();
        saida.previewed.clear();
        dialogs->clear();
        imprime(S(c.modelo));
        ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        const QString t = texto();
        for (const QString& p : c.presentes) EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(t.contains(a)) << a.toStdString();
    }
}

// The dialog itself, through its modal loop: each button gives its choice,
// the close box and Escape the odontology sheet.
TEST(PerguntaFichaTest, ButtonsCloseBoxAndEscapeThroughTheModalLoop)
{
    // The expected result is 0 for the odontology sheet and 1 for the FAA; closing the window and
    // Escape both give 0, like the first button.
    const struct {
        const char* nome;
        std::function<void(TfrmPerguntaFicha*)> acao;
        int esperado;
    } casos[] = {
        {"odontológica", [](TfrmPerguntaFicha* d) { d->Button1->click(); }, 0},
        {"ambulatorial", [](TfrmPerguntaFicha* d) { d->Button2->click(); }, 1},
        {"fechada", [](TfrmPerguntaFicha* d) { d->close(); }, 0},
        {"Esc", [](TfrmPerguntaFicha* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool visto = false;
        // Must be queued before PerguntaFicha(), which does not return until the dialog ends. The
        // timer then fires inside the dialog's own loop, while the variables it refers to still
        // exist.
        QTimer::singleShot(0, [&] {
            TfrmPerguntaFicha* d = nullptr;
            // PerguntaFicha() creates the dialog itself and returns only the choice, so the window
            // has to be found among the visible top-level ones.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TfrmPerguntaFicha*>(w); p && p->isVisible()) d = p;
            if (!d) return;
            // Noted before the action, because the action ends the dialog and it would no longer
            // be the active modal window.
            visto = QApplication::activeModalWidget() == d && d->windowTitle() == S("Escolha a ficha");
            c.acao(d);
        });
        EXPECT_EQ(PerguntaFicha(), c.esperado);
        // Three of the four cases expect 0, so the result alone would not show that the dialog was
        // really open and modal.
        EXPECT_TRUE(visto);
    }
}
