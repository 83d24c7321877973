// Home visit count report: groups close with their count, the shift and
// outcome boxes, the list filters (any length; anything but codes refused
// naming the filter), the checks before the query.
#include "TestDb.h"

#include "PreviaRelatorio.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"
#include "UfrmRelVisitaDomiciliar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RelVisitaDomiciliarTest : public ShellTest {
protected:
    // The base SetUp runs first because the inserts and the form need the database and modules it
    // leads to. An ASSERT that fails in here ends SetUp, and googletest then skips the test body.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Whenever this hook is called the test fails with the dialog's text; ADD_FAILURE does not
        // stop the test, so later checks still report.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS A', 'UNIDADE A', '1000001')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (2, 'UBS B', 'UNIDADE B', '1000002')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'ANA AGENTE', 'S')"));
        // Patient 2 is the one man, with visits 2 and 5; the sex filter test counts on that.
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, ATIVO) "
                                      "VALUES (?, ?, ?, 'S')"),
                       {p, QStringLiteral("PACIENTE %1").arg(p), p == 2 ? QStringLiteral("M") : QStringLiteral("F")});
        // cod, professional, unit, patient, date, shift, outcome
        const QVariantList visitas[] = {
            {1, 50, 1, 1, QDate(2019, 9, 2), QStringLiteral("M"), 1}, {2, 50, 1, 2, QDate(2019, 9, 3), QStringLiteral("T"), 2},
            {3, 51, 2, 3, QDate(2019, 9, 4), QStringLiteral("N"), 3}, {4, 51, 2, 1, QDate(2019, 9, 30), QVariant(), QVariant()},
            {5, 50, 2, 2, QDate(2019, 9, 1), QStringLiteral("M"), 1}, {6, 50, 1, 1, QDate(2019, 10, 1), QStringLiteral("M"), 1},
        };
        // Visits 5 and 4 sit on the first and last day of September, so a count of 5 also proves
        // that both ends of the period are included. Visit 6 falls one day after the end. Visit 4
        // has neither shift nor outcome, which shows what happens to nulls when a box is unticked.
        // Adding a visit here changes the counts expected by nearly all the tests below.
        for (const QVariantList& v : visitas)
            db.execute(QStringLiteral("INSERT INTO VISITA_DOMICILIAR (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_PACIENTE, "
                                      "DATA_VISITA, TURNO, DESFECHO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       v);
        form = std::make_unique<TfrmRelVisitaDomiciliar>();
        form->show();
        // The default period covers visits 1 to 5; tests that need another one overwrite these
        // dates.
        form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        form->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
    }
    void TearDown() override
    {
        // The form is destroyed before the base class tears down the environment it was built in.
        form.reset();
        ShellTest::TearDown();
    }
    // Prints through the button and gives the text of the last document, or an empty string when a
    // check stopped the print. The Previa lives just for this one click, so documents of an
    // earlier print cannot be mistaken for this one's.
    QString imprime()
    {
        Previa previa;
        form->btnImprimir->click();
        return previa.docs.isEmpty() ? QString() : previa.docs.back()->text();
    }
    // Gives the footer counts in the order they stand in the text, so the list shows both how many
    // groups there are and the size of each. A text with "Quantidade: 2" and later "Quantidade: 3"
    // gives {2, 3}; a text without footers gives an empty list.
    static QList<int> quantidades(const QString& texto)
    {
        QList<int> q;
        static const QRegularExpression re(QStringLiteral("Quantidade: (\\d+)"));
        for (auto it = re.globalMatch(texto); it.hasNext();) q << it.next().captured(1).toInt();
        return q;
    }
    std::unique_ptr<TfrmRelVisitaDomiciliar> form;
};

TEST_F(RelVisitaDomiciliarTest, GroupedByProfessionalEachGroupEndsWithItsCount)
{
    form->rgAgrupar->button(3)->click();   // "Profissional"
    const QString t = imprime();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(S("Relatório de Visitas Domiciliares")));
    EXPECT_TRUE(t.contains(S("Período: 01/09/2019 até 30/09/2019")));
    const int ana = int(t.indexOf(S("Profissional: 51 - ANA AGENTE"))), paula = int(t.indexOf(S("Profissional: 50 - PAULA AGENTE")));
    // indexOf gives -1 for a missing heading, so this must hold before the two positions are
    // compared.
    ASSERT_GE(ana, 0);
    ASSERT_GT(paula, ana);   // groups follow the name
    // ANA (51) has visits 3 and 4, PAULA (50) has 1, 2 and 5. ANA comes first although her code is
    // higher.
    EXPECT_EQ(quantidades(t), (QList<int>{2, 3}));
    EXPECT_FALSE(t.contains(QStringLiteral("01/10/2019")));
}

TEST_F(RelVisitaDomiciliarTest, WithoutGroupingOneFooterCountsEveryRow)
{
    const QString t = imprime();
    // With all boxes left as the form opens, visit 4 counts too, although its shift and outcome
    // are null.
    EXPECT_EQ(quantidades(t), QList<int>{5});
    EXPECT_FALSE(t.contains(S("Profissional: ")));
}

TEST_F(RelVisitaDomiciliarTest, ShiftsOutcomesSexAndListsFilter)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmRelVisitaDomiciliar&)> ajusta;
        int esperado;
    };
    // Each count starts from the five September visits. Without night, 3 and the null shift of 4
    // go, leaving 1, 2 and 5. Without refused, one visit goes for its outcome and 4 for its null.
    // Men leave 2 and 5, unit 2 leaves 3, 4 and 5.
    const Caso casos[] = {
        {"night unticked drops night and null shifts", [](auto& f) { f.chkTurnoNoite->setChecked(false); }, 3},
        {"refused unticked drops refused and null outcome", [](auto& f) { f.chkDesfechoRecusada->setChecked(false); }, 3},
        {"male only", [](auto& f) { f.rgSexo->button(2)->click(); }, 2},
        {"unit 2", [](auto& f) {
             f.unidade->check->click();
             f.unidade->edit->setText(QStringLiteral("2"));
         }, 3},
        {"ticked box with empty edit filters nothing", [](auto& f) { f.unidade->check->click(); }, 5},
        {"long list with a range", [](auto& f) {
             f.paciente->check->click();
             QString lista;
             // Thirty codes of three digits with their commas make 120 characters. No patient has
             // these codes, so whatever is found comes from the range at the end.
             for (int i = 100; i < 130; ++i) lista += QString::number(i) + QLatin1Char(',');
             // setText cuts at the maximum length, and the range "2-3" is the last thing in the
             // list, so it would be the first to be lost.
             f.paciente->edit->setMaxLength(1000);
             // The range stands for patients 2 and 3, who have visits 2, 5 and 3.
             f.paciente->edit->setText(lista + QStringLiteral("2-3"));
         }, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case keeps one case's filters from adding to the next one's.
        form = std::make_unique<TfrmRelVisitaDomiciliar>();
        form->show();
        form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        form->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
        c.ajusta(*form);
        EXPECT_EQ(quantidades(imprime()), QList<int>{c.esperado});
    }
}

TEST_F(RelVisitaDomiciliarTest, ListHoldingLettersIsRefusedNamingTheFilter)
{
    form->equipe->check->click();
    // With the validator gone, the refusal has to come from the check behind the print button and
    // not from the field.
    form->equipe->edit->setValidator(nullptr);
    form->equipe->edit->setText(QStringLiteral("1,A"));
    Previa previa;
    form->btnImprimir->click();
    // The refusal must come instead of the report, not along with it.
    EXPECT_TRUE(previa.docs.isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("O filtro \"Equipe\" aceita apenas códigos")));
}

TEST_F(RelVisitaDomiciliarTest, ChecksInOrder)
{
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    struct Caso {
        const char* nome;
        std::function<void(TfrmRelVisitaDomiciliar&)> ajusta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no shift", [](auto& f) {
             f.chkTurnoManha->setChecked(false);
             f.chkTurnoTarde->setChecked(false);
             f.chkTurnoNoite->setChecked(false);
             // The end date is emptied as well, so two checks would fail; getting the shift
             // message first proves that the shifts are checked before the period.
             f.dteDataFinal->SetDateValue(QDate());
         }, "Selecione ao menos um turno como filtro"},
        {"no outcome", [](auto& f) {
             f.chkDesfechoRealizada->setChecked(false);
             f.chkDesfechoRecusada->setChecked(false);
             f.chkDesfechoAusente->setChecked(false);
             // The same pairing as above: the outcome message must win over the missing end date.
             f.dteDataFinal->SetDateValue(QDate());
         }, "Selecione ao menos um desfecho como filtro"},
        {"no end date", [](auto& f) { f.dteDataFinal->SetDateValue(QDate()); }, "Informe o período"},
        {"tomorrow", [hoje](auto& f) { f.dteDataFinal->SetDateValue(hoje.addDays(1)); },
         "A data inicial e/ou final informada não pode ser posterior a data atual"},
        {"end before start", [](auto& f) { f.dteDataInicial->SetDateValue(QDate(2019, 10, 1)); },
         "A data inicial não pode ser posterior a data final"},
        {"single day with nothing", [](auto& f) {
             // Equal dates pass the date checks, and no visit was inserted in August, so the print
             // gets as far as finding nothing.
             f.dteDataInicial->SetDateValue(QDate(2019, 8, 1));
             f.dteDataFinal->SetDateValue(QDate(2019, 8, 1));
         }, "Nada para imprimir no período selecionado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        form = std::make_unique<TfrmRelVisitaDomiciliar>();
        form->show();
        form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        form->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
        // The adjustment comes after the default dates because several cases overwrite them.
        c.ajusta(*form);
        dialogs->clear();
        EXPECT_TRUE(imprime().isEmpty());
        ASSERT_FALSE(dialogs->shown.isEmpty());
        // The first dialog shown since clear() is compared, which is what makes the order of the
        // checks visible.
        EXPECT_EQ(dialogs->shown.front().text, S(c.mensagem));
    }
    // A period ending today passes.
    form = std::make_unique<TfrmRelVisitaDomiciliar>();
    form->show();
    form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
    form->dteDataFinal->SetDateValue(hoje);
    // The five September visits and the one of 1 October 2019.
    EXPECT_EQ(quantidades(imprime()), QList<int>{6});
}

// A ticked selection box enables its edit and search button, an unticked one disables both.
TEST_F(RelVisitaDomiciliarTest, SelectionBoxesEnableTheirEditAndSearchButton)
{
    form->FormShow(form.get());
    // The five filters share one type, so the same loop covers them all.
    for (RelCadastro::TFiltroLista* f : {form->unidade, form->profissional, form->paciente, form->equipe, form->microarea}) {
        SCOPED_TRACE(f->check->objectName().toStdString());
        EXPECT_FALSE(f->botao->isEnabled());
        f->check->click();
        EXPECT_TRUE(f->edit->isEnabled());
        EXPECT_TRUE(f->botao->isEnabled());
        f->check->click();
        EXPECT_FALSE(f->botao->isEnabled());
    }
}

} // namespace

// Dates typed into the period count at once: the print needs no exit of the
// field (a shortcut or an accessibility client presses the button).
TEST_F(RelVisitaDomiciliarTest, TypedDatesCountBeforeTheFieldIsLeft)
{
    // SetUp filled in this very period; without emptying the fields the test would pass even if
    // the typing counted for nothing.
    form->dteDataInicial->SetDateValue(QDate());
    form->dteDataFinal->SetDateValue(QDate());
    // A widget has the focus only inside the active window, so without this the hasFocus checks
    // would fail.
    QApplication::setActiveWindow(form.get());
    // The start date is typed last and keeps the focus, so it is the field whose value must count
    // before it is left.
    for (TDateEdit* e : {form->dteDataFinal, form->dteDataInicial}) {
        e->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, e == form->dteDataInicial ? QStringLiteral("01092019") : QStringLiteral("30092019"));
    }
    ASSERT_TRUE(form->dteDataInicial->hasFocus());
    EXPECT_EQ(form->dteDataInicial->DateValue(), QDate(2019, 9, 1));
    Previa previa;
    // Calling the print routine directly leaves the focus in the start date.
    form->pImprimir();
    EXPECT_FALSE(dialogs->wasShown(S("Informe o período"))) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(previa.docs.isEmpty());
    // value(0) gives 0 for an empty list, so a report without a footer fails here instead of
    // reading out of range.
    EXPECT_EQ(quantidades(previa.docs.back()->text()).value(0) > 0, true);
}
