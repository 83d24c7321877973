// Sheet quantities per unit and month: every unit in every month of the
// period (whole months, zeros included), a sheet counted once however many
// rows its routine returns, the micro-area test of each kind, the group and
// report sums, and the months in calendar order across a year.
#include "TestDb.h"

#include "PreviaRelatorio.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "URelCadastro.h"
#include "UfrmSelRelQuantFichasEsus.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the window that counts sheets for each unit and month, mostly on the rows returned by
// Linhas and for the sums on the printed text. SetUp writes a small set of households, visits and
// one group activity from January to March 2019 and opens a window whose period starts and ends in
// mid-month. Tests then set filters on that window, or call novaJanela for another period, and
// look rows up through porChave by unit and month. The column constants must follow the order of
// the values in a row of Linhas.
QString S(const char* t) { return QString::fromUtf8(t); }

// Column indexes of the rows (see the window): unit, name, CNES, competence,
// first day, the eleven counts, the total.
constexpr int kCompetencia = 3, kCadDom = 6, kAtivCol = 9, kVisita = 11, kTotal = 16;

// Fixture with one window already open on the data of SetUp. Tests change that window directly,
// and since it is built anew for each test no filter is carried over.
class RelQuantFichasEsusTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        // Units 1 to 3 get the CNES numbers 1000001 to 1000003, and the printed unit headings
        // begin with these. Unit 3 gets no sheets and serves as the row of zeros.
        for (int u = 1; u <= 3; ++u)
            db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (?, ?, 'UNIDADE', ?)"),
                       {u, QStringLiteral("UBS %1").arg(u), QString::number(1000000 + u)});
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')"));
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (?, ?, 'S')"),
                       {p, QStringLiteral("PACIENTE %1").arg(p)});
        // Patient 3 lives in micro-area 7.
        db.execute(QStringLiteral("INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (7, 'MICRO 7')"));
        db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA')"));
        db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (1, 3)"));
        // Two households in February, both in unit 1 and only the first in micro-area 7: the
        // household count is 2 without the filter and 1 with it.
        db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_MICROAREA) VALUES (1, '2019-02-10', 1, 7)"));
        db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE) VALUES (2, '2019-02-11', 1)"));
        db.execute(QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 1, 1)"));
        // Visits of unit 1: two in January (patients 1 and 3), one on 31/03.
        const QVariantList visitas[] = {{1, 1, QDate(2019, 1, 2)}, {2, 3, QDate(2019, 1, 20)}, {3, 1, QDate(2019, 3, 31)}};
        for (const QVariantList& v : visitas)
            db.execute(QStringLiteral("INSERT INTO VISITA_DOMICILIAR (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_PACIENTE, "
                                      "DATA_VISITA) VALUES (?, 50, 1, ?, ?)"),
                       v);
        // An activity of unit 2 in February with three participants.
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE) VALUES (1, '2019-02-05', 2)"));
        // Three participants for a single activity. A count of joined rows would give 3 where the
        // activity must count once.
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PARTICIPANTE (COD_ATIV_COLETIVA_PARTICIPANTE, "
                                      "COD_ATIV_COLETIVA, COD_PACIENTE) VALUES (?, 1, ?)"),
                       {p, p});
        // The period runs from 15 January to 10 March, while visits lie on 2 January and 31 March.
        // Both count only if the period is widened to whole months.
        novaJanela(QDate(2019, 1, 15), QDate(2019, 3, 10));
    }
    void TearDown() override
    {
        // Destroys the window before the base class tears down its part; the member itself would
        // live longer.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces the window with a new one for the given period. Filters set on the old window are
    // lost, so they have to be set after this call.
    void novaJanela(const QDate& ini, const QDate& fim)
    {
        form = std::make_unique<TfrmSelRelQuantidadeFichas>();
        form->show();
        form->dteDataInicial->SetDateValue(ini);
        form->dteDataFinal->SetDateValue(fim);
    }
    // "unit/competence" -> the row
    QMap<QString, QVariantList> porChave()
    {
        // Keys look like "1/01/2019": unit code, slash, competence. The map sorts by this text, so
        // the order of the rows is lost and a test of the order has to read Linhas itself.
        QMap<QString, QVariantList> m;
        for (const QVariantList& l : form->Linhas()) m[l.value(0).toString() + QLatin1Char('/') + l.value(kCompetencia).toString()] = l;
        return m;
    }
    // The window under test, filled by novaJanela at the end of SetUp.
    std::unique_ptr<TfrmSelRelQuantidadeFichas> form;
};

TEST_F(RelQuantFichasEsusTest, EveryUnitInEveryWholeMonthZerosIncluded)
{
    const auto m = porChave();
    // Three units in three months make nine rows, though only units 1 and 2 have sheets.
    EXPECT_EQ(m.size(), 9);
    for (int u = 1; u <= 3; ++u)
        for (const char* c : {"01/2019", "02/2019", "03/2019"})
            EXPECT_TRUE(m.contains(QString::number(u) + QLatin1Char('/') + QString::fromLatin1(c))) << u << c;
    // Counts the visits of 2 and 20 January; the first lies before the period's starting day.
    EXPECT_EQ(m.value(QStringLiteral("1/01/2019")).value(kVisita).toInt(), 2);
    EXPECT_EQ(m.value(QStringLiteral("1/03/2019")).value(kVisita).toInt(), 1);   // 31/03, past the final day
    EXPECT_EQ(m.value(QStringLiteral("1/02/2019")).value(kCadDom).toInt(), 2);
    EXPECT_EQ(m.value(QStringLiteral("2/02/2019")).value(kAtivCol).toInt(), 1);   // three participants, once
    // The activity is the only sheet of unit 2 in that month, so the total equals its one column.
    EXPECT_EQ(m.value(QStringLiteral("2/02/2019")).value(kTotal).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("3/01/2019")).value(kTotal).toInt(), 0);
}

TEST_F(RelQuantFichasEsusTest, MicroareaFilterTestsEachKindItsOwnWay)
{
    // Area 7 is reached differently by each kind: a household through its own COD_MICROAREA, a
    // visit through its patient, an activity through its participants. Patient 3 is the only
    // patient living there, so one of the two January visits remains and the March visit of
    // patient 1 drops out.
    form->microarea->check->click();
    form->microarea->edit->setText(QStringLiteral("7"));
    const auto m = porChave();
    EXPECT_EQ(m.value(QStringLiteral("1/01/2019")).value(kVisita).toInt(), 1);   // patient 3 only
    EXPECT_EQ(m.value(QStringLiteral("1/03/2019")).value(kVisita).toInt(), 0);
    EXPECT_EQ(m.value(QStringLiteral("1/02/2019")).value(kCadDom).toInt(), 1);   // the household in area 7
    EXPECT_EQ(m.value(QStringLiteral("2/02/2019")).value(kAtivCol).toInt(), 1);   // one participant lives there
}

TEST_F(RelQuantFichasEsusTest, UnitFilterAndRefusedList)
{
    form->unidade->check->click();
    form->unidade->edit->setText(QStringLiteral("2-3"));
    // The range 2-3 keeps two units, each with its three months.
    EXPECT_EQ(porChave().size(), 6);
    // With the validator gone nothing on the edit itself objects to the semicolon, and Linhas has
    // to refuse the list.
    form->unidade->edit->setValidator(nullptr);
    form->unidade->edit->setText(QStringLiteral("2;3"));
    // An empty result alone can mean no rows or a refused list; the flag tells the two apart.
    bool recusado = false;
    EXPECT_TRUE(form->Linhas(&recusado).isEmpty());
    EXPECT_TRUE(recusado);
    EXPECT_TRUE(dialogs->wasShown(S("O filtro \"Unidade\" aceita apenas códigos")));
    // A well-formed list that names no existing unit: the print ends with the message for no data
    // and not with a refusal.
    form->unidade->edit->setText(QStringLiteral("99"));
    dialogs->clear();
    form->btnImprimir->click();
    EXPECT_TRUE(dialogs->wasShown(S("Nada para imprimir no período selecionado")));
}

TEST_F(RelQuantFichasEsusTest, CompetenceOrderIsChronologicalAcrossTheYear)
{
    // The period crosses the year because the competence is month first: sorted as text, 01/2019
    // would come before 11/2018.
    novaJanela(QDate(2018, 11, 1), QDate(2019, 2, 1));
    form->unidade->check->click();
    form->unidade->edit->setText(QStringLiteral("1"));
    QStringList meses;
    for (const QVariantList& l : form->Linhas()) meses << l.value(kCompetencia).toString();
    EXPECT_EQ(meses, (QStringList{QStringLiteral("11/2018"), QStringLiteral("12/2018"), QStringLiteral("01/2019"),
                                  QStringLiteral("02/2019")}));
}

TEST_F(RelQuantFichasEsusTest, GroupSumsAndReportTotal)
{
    form->rgAgrupar->button(2)->click();   // "Unidade"
    // Kept for both prints of this test, so its list grows from one document to two and back() is
    // the newer one.
    Previa previa;
    form->btnImprimir->click();
    ASSERT_EQ(previa.docs.size(), 1);
    const QString t = previa.docs.front()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Quantidade de Fichas e-SUS")));
    EXPECT_TRUE(t.contains(S("Unidade: 1000001 - UBS 1")));
    // "Quantidade total:" doesn't contain "Quantidade:", so the report sum isn't counted among the
    // three group sums.
    EXPECT_EQ(t.count(QStringLiteral("Quantidade:")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade total:")));

    form->rgAgrupar->button(0)->click();   // "Sem Agrupamento"
    form->btnImprimir->click();
    ASSERT_EQ(previa.docs.size(), 2);
    const QString t2 = previa.docs.back()->text();
    // Without grouping the group sums disappear and only the report total remains.
    EXPECT_FALSE(t2.contains(QStringLiteral("Quantidade:")));
    EXPECT_TRUE(t2.contains(QStringLiteral("Quantidade total:")));
}

// The column captions print below the title, whole; two units of the same
// name (other CNES) are two groups with their own "Quantidade:".
TEST_F(RelQuantFichasEsusTest, CaptionsBelowTheTitleAndUnitsOfTheSameNameApart)
{
    // The window has been open since SetUp, and the new name still has to show, because the rows
    // are read when printing. Only the CNES now separates units 1 and 2.
    db.execute(QStringLiteral("UPDATE UPS SET NFAN = 'UBS 1' WHERE COD = 2"));
    form->rgAgrupar->button(2)->click();   // "Unidade"
    Previa previa;
    form->btnImprimir->click();
    ASSERT_EQ(previa.docs.size(), 1);
    const QString t = previa.docs.front()->pageText(0);
    const int titulo = int(t.indexOf(S("Relatório de Quantidade de Fichas e-SUS")));
    // With the title known to be found, the comparison below also fails for a missing caption,
    // whose index is -1.
    ASSERT_GE(titulo, 0);
    // The captions are searched letter for letter, so these texts must stay equal to the printed
    // ones. A caption cut off in its column wouldn't be found.
    for (const char* c : {"Competência", "CNES", "Total", "Elegiliabilidade", "Odontólogico", "Neurológica"}) {
        const int i = int(t.indexOf(S(c)));
        EXPECT_GT(i, titulo) << c << "\n" << t.toStdString();
    }
    EXPECT_EQ(t.count(S("Unidade: 1000001 - UBS 1")), 1) << t.toStdString();
    EXPECT_EQ(t.count(S("Unidade: 1000002 - UBS 1")), 1) << t.toStdString();
    // Three units, three groups: their counts apart.
    EXPECT_EQ(t.count(QStringLiteral("Quantidade:")), 3);
}

} // namespace
