// Referral centre's average waiting time: the duration texts, the average
// per place and speciality of items and queue requests, the place's mean.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelMediaEspera.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The seeded waits are small whole numbers of days, so that the averages and means expected in the
// tests can be worked out by hand. Tests may change rows after SetUp, as long as they do so before
// printing.
class CentralRelMediaEsperaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // The period selects by referral date, DATAENC, and not by the appointment. Booking 4,
        // referred on 01/02, counts with its 45 days although it is marked for 17/03. Request 5,
        // referred on 10/01, must stay out: its 70 days would turn the 21 of ORTOPEDIA at A into
        // (21 + 70) / 2 = 45.5.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (2, 'CLINICA B')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'ORTOPEDIA', 0)",
                 // item bookings (no type of their own): 10 days at A, 45 at B
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, STATUS) VALUES (1, 7, '2024-02-01', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (1, 1, 1, 1, '2024-02-11')",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, STATUS) VALUES (4, 7, '2024-02-01', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (2, 4, 1, 2, '2024-03-17')",
                 // queue requests: 21 days at A; none marked yet at B
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (2, 7, 2, 1, '2024-02-01', '2024-02-22', 2)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, STATUS) VALUES (3, 7, 1, 2, '2024-02-05', 1)",
                 // referred before the period
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (5, 7, 2, 1, '2024-01-10', '2024-03-20', 2)",
             })
            db.execute(S(sql));
    }
    void TearDown() override
    {
        // Reset here, as the member itself would be destroyed only after the base's TearDown has
        // run.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmCentralRlMediaEspera* abre()
    {
        auto* f = new TfrmCentralRlMediaEspera;
        // Ownership passes to the fixture at once, so a test that stops at an ASSERT still has its
        // window destroyed in TearDown.
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

// A plain TEST without the fixture: the text is worked out by a static method from the number
// alone, with no database or window.
TEST(CentralMediaEsperaTexto, DurationInYearsMonthsAndDays)
{
    // A year counts 365 days and a month 30, so 400 = 365 + 30 + 5 and 364 is still 12 months and
    // 4 days. Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. Zero and negative numbers
    // give an empty text. The comparison is exact, so the blank after "mês", "meses", "Ano" and
    // "Anos" is part of the expected result.
    const struct {
        double dias;
        const char* texto;
    } casos[] = {{1, "1 dia"},        {10, "10 dias"},           {29, "29 dias"},  {30, "1 mês "},
                 {45, "1 mês e 15 dias"}, {60, "2 meses "},      {364, "12 meses e 4 dias"},
                 {365, "1 Ano "},      {400, "1 Ano , 1 mês e 5 dias"}, {730, "2 Anos "},
                 {0, ""},              {-3, ""},                  {2.5, "2 dias"},  {3.5, "4 dias"},
                 {15.5, "16 dias"},     {366, "1 Ano e 1 dia"}};
    for (const auto& c : casos)
        EXPECT_EQ(TqrCentralMediaEspera::DiasPorExtenso(c.dias), S(c.texto)) << c.dias;
}

TEST_F(CentralRelMediaEsperaTest, AveragesPerPlaceAndSpecialityWithThePlaceMean)
{
    auto* f = abre();
    // Nothing was typed: the window itself proposes the first and last day of the session date's
    // month, 29/02 in this leap year.
    EXPECT_EQ(f->mskDataInicial->text(), S("01/02/2024"));
    EXPECT_EQ(f->mskDataFinal->text(), S("29/02/2024"));
    RecordingReportOutput saida;
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Média de Espera por Local - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    // A: CARDIOLOGIA 10 (item), ORTOPEDIA 21 (request): 15.5 to the even neighbour
    EXPECT_TRUE(t.contains(S("10 dias")));
    EXPECT_TRUE(t.contains(S("21 dias")));
    // The place's mean is (10 + 21) / 2 = 15.5.
    EXPECT_TRUE(t.contains(S("16 dias"))) << t.toStdString();
    // B: CARDIOLOGIA twice, 45 from the item and none from the unmarked request (0): 22.5
    EXPECT_EQ(t.count(S("CARDIOLOGIA")), 3);
    EXPECT_TRUE(t.contains(S("1 mês e 15 dias")));
    // Here the half goes down, while A's 15.5 went up to 16. Rounding halves upwards would print
    // 23 days.
    EXPECT_TRUE(t.contains(S("22 dias")));
    // One mean per place, and none for the whole report.
    EXPECT_EQ(t.count(S("Média Geral")), 2);
    EXPECT_LT(t.indexOf(S("CLINICA A")), t.indexOf(S("CLINICA B")));
    // A form feed in the text marks a page break. Without the option both places share a page.
    EXPECT_FALSE(t.contains(S("\f")));
    // the statement and the caption are in the ring
    const auto ring = db.select(S("SELECT SQL FROM COMANDOSQL WHERE FORM = ?"), {S("Relatório da Média de Espera")});
    // One print so far, so one recorded statement. The ASSERT keeps ring[0] from being read when
    // there is none.
    ASSERT_EQ(ring.size(), 1);
    EXPECT_TRUE(ring[0][0].toString().contains(S("CENTRALAGENDA2")));

    // every place on its own page
    f->ckQuebraLocal->setChecked(true);
    f->btnImprimir->click();
    // Two places need one break between them; a break after the last would count 2.
    EXPECT_EQ(saida.lastPreviewed()->text().count(S("\f")), 1);

    // the place list
    f->ckLocal->setChecked(true);
    // The list takes ranges as well as single codes. No place 3 is seeded, and that is no error:
    // the report shows what exists, CLINICA B.
    f->edtLocal->setText(S("2-3"));
    f->btnImprimir->click();
    const QString b = saida.lastPreviewed()->text();
    EXPECT_FALSE(b.contains(S("CLINICA A")));
    EXPECT_TRUE(b.contains(S("CLINICA B")));
    // and the type list
    f->ckTipo->setChecked(true);
    // The place list still applies, and what is seeded at place 2 is all of type 1, so nothing is
    // left.
    f->edtTipo->setText(S("2"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    // The plain print, the paged one and the one by place were previewed; the empty one was not.
    EXPECT_EQ(saida.previewed.size(), 3u);
}

TEST_F(CentralRelMediaEsperaTest, TwoPlacesOfOneNameAreTwoGroupsEachWithItsMean)
{
    // With equal names, the groups can be told apart only by the place's code. Grouping by name
    // would give a single mean of (10 + 21 + 45 + 0) / 4 = 19 days and no page break.
    db.execute(S("UPDATE CENTRALLOCAL SET NOME = 'CLINICA A' WHERE COD = 2"));
    auto* f = abre();
    f->ckQuebraLocal->setChecked(true);
    RecordingReportOutput saida;
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = saida.lastPreviewed()->text();
    EXPECT_EQ(t.count(S("Média Geral")), 2) << t.toStdString();
    EXPECT_EQ(t.count(S("\f")), 1);
    // place 1 (10 and 21 days: 16) on its page, then place 2 (45 and 0: 22)
    const int pagina = int(t.indexOf(S("\f")));
    EXPECT_TRUE(t.left(pagina).contains(S("16 dias"))) << t.toStdString();
    // The 45 days belong to place 2. Finding them before the break would mean that the groups had
    // been mixed.
    EXPECT_FALSE(t.left(pagina).contains(S("1 mês e 15 dias")));
    EXPECT_TRUE(t.mid(pagina).contains(S("22 dias")));
    EXPECT_TRUE(t.mid(pagina).contains(S("1 mês e 15 dias")));
}

TEST_F(CentralRelMediaEsperaTest, RefusesAListWithTextAndAWrongPeriodBeforeAnythingRuns)
{
    auto* f = abre();
    RecordingReportOutput saida;
    f->ckLocal->setChecked(true);
    f->edtLocal->setText(S("1;DROP"));   // pasted: the key filter never saw it
    f->btnImprimir->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]"))) << dialogs->lastText().toStdString();
    // The bad text stays in the field but is ignored once the box is unchecked, so the next click
    // gets as far as the period.
    f->ckLocal->setChecked(false);
    // The final date is still the proposed 29/02/2024, one day before this one.
    f->mskDataInicial->setText(S("01/03/2024"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Data Inicial 01/03/2024 deve ser Menor que a Data Final 29/02/2024"));
    EXPECT_TRUE(saida.previewed.empty());
    // Both refusals come before the statement is recorded, so no trace of either click remains.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM COMANDOSQL WHERE FORM = ?"), {S("Relatório da Média de Espera")}).toInt(), 0);
}
