// The FAA print: the sheet of each model read page by page, the model taken
// from the configuration, the refusals, the odontology choice, the IPE sheet
// and the hooks of the reception and the consultation.
#include "RecepcaoFixture.h"

#include "ReportPreview.h"
#include "UConsultaMedica.h"
#include "UFichasFAA.h"
#include "UImprimeFAA.h"
#include "UPerguntaFicha.h"

using namespace Recepcao;

namespace {

class ImprimeFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        const auto x = [&](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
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
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 40, 1, '223208', 'S')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 30, 2, '223208', 'S')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (25, 30, 1, '223505', 'S')");
    }
    void TearDown() override
    {
        TfrmPerguntaFicha::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // FAA 700 of patient 10 with doctor 20, nurse 21 and n procedure lines.
    qint64 faa(int procedimentos, qint64 medico = 20)
    {
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, ENFERM, PRESSAO1, PRESSAO2, PESO) "
                     "VALUES (700, 10, CURRENT_DATE, '0930', 1, 1, 'DOR DE CABECA', ?, 21, 120, 80, 70.5)"),
                   {medico});
        for (int i = 1; i <= procedimentos; ++i)
            db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (700, ?, '225125', 20)"),
                       {QStringLiteral("03010100%1").arg(i, 2, 10, QLatin1Char('0'))});
        return 700;
    }
    void imprime(const QString& modelo, const QString& medico = S("20"), const QString& enfermeiro = S("21"),
                 bool visualiza = true, const QString& convenio = QString())
    {
        ImprimeFAA(S("700"), medico, enfermeiro, S("10"), S("1"), modelo, convenio, visualiza);
    }
    QString texto() { return saida.previewed.empty() ? QString() : saida.previewed.back()->text(); }
    RecordingReportOutput saida;
};

} // namespace

TEST(FormataNumeroFAATest, ZeroFillsToFourteenAndSplitsAfterSeven)
{
    EXPECT_EQ(FormataNumeroFAA(S("123")), S("0000000-0000123"));
    EXPECT_EQ(FormataNumeroFAA(S("12345678901234")), S("1234567-8901234"));
    EXPECT_EQ(FormataNumeroFAA(S("1234567890123456")), S("1234567-890123456"));
}

TEST_F(ImprimeFAATest, EachModelPrintsItsNumberOfProcedureLines)
{
    faa(14);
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
        for (int i = 1; i <= 14; ++i) n += pagina.contains(QStringLiteral("03010100%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(n, c.impressos);
        EXPECT_EQ(int(pagina.count(S("|_|_|_|_|_|_|_|_|_|_|"))), c.boxesVazios);
        EXPECT_TRUE(pagina.contains(S("0000000-0000700")) || QLatin1String(c.modelo) == QLatin1String("8"));
        saida.previewed.clear();
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ImprimeFAATest, AnEmptyModelTakesTheConfigurationAndModelThreeAddsItsHistories)
{
    faa(1);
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
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.printed.empty());
}

TEST_F(ImprimeFAATest, AModelThatIsNotANumberIsRefusedAndOneOutOfRangePrintsNothing)
{
    faa(1);
    db.execute(S("UPDATE CONFIG SET FICHA = NULL"));
    for (const char* m : {"", "x1"}) {
        dialogs->clear();
        imprime(S(m));
        EXPECT_TRUE(dialogs->wasShown(S("Modelo de FAA inválido"))) << m;
    }
    dialogs->clear();
    imprime(S("11"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(saida.printedDefault.empty());
}

TEST_F(ImprimeFAATest, IncompleteDataIsReportedByTheModelsThatSaySo)
{
    faa(1);
    db.execute(S("UPDATE PACIENTES SET CODI_CIDADES = NULL WHERE CODI_PACIENTES = 10"));   // inner join drops the FAA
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
    TfrmPerguntaFicha::AoExibir = [&](TfrmPerguntaFicha& f) {
        ++perguntas;
        EXPECT_EQ(f.windowTitle(), S("Escolha a ficha"));
        // Closed without a button: the odontology sheet.
    };
    faa(1, 24);
    Recepcao::parametro(db, S("FAA_Odonto"), S("N"));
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
    imprime(S("9"), QString(), S("25"));
    EXPECT_EQ(perguntas, 1);
    // Model 1 with the switch on asks; the answer "FAA" prints the FAA.
    TfrmPerguntaFicha::AoExibir = [&](TfrmPerguntaFicha& f) {
        ++perguntas;
        f.Button2Click();
    };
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
    db.execute(S("UPDATE CONFIG SET FICHA = '7'"));
    Recepcao::parametro(db, S("Impr_Convenio_FAA"), S("N"));
    imprime(QString(), S("20"), S("21"), true, S("IPERGS"));
    EXPECT_TRUE(texto().contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
    Recepcao::parametro(db, S("Impr_Convenio_FAA"), S("S"));
    imprime(QString(), S("20"), S("21"), true, S("IPERGS"));
    const QString t = texto();
    EXPECT_TRUE(t.contains(S("Serviço de Emergência do Ipê")));
    EXPECT_TRUE(t.contains(S("998877")));
    EXPECT_TRUE(t.contains(S("09:30")));
    EXPECT_FALSE(t.contains(S("GASTOS: MEDICAMENTOS")));   // nothing dispensed on the FAA
}

TEST_F(ImprimeFAATest, TheReceptionAndTheConsultationPrintThroughIt)
{
    faa(1);
    ASSERT_TRUE(static_cast<bool>(TfrmRecepcao::ImprimeFAA));
    ASSERT_TRUE(static_cast<bool>(TfrmConsultaMedica::ImprimeFAA));
    TfrmRecepcao::ImprimeFAA({S("700"), S("20"), S("21"), false, QString(), S("7"), S("1"), S("10")});
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.printedDefault.back()->text().contains(S("DR JOSE")));
    TfrmConsultaMedica::ImprimeFAA(700, 20, 21, 1, 10);
    ASSERT_EQ(saida.previewed.size(), 1u);
}
