// Count reports of the individual registration, home-care eligibility and
// food-consumption marker sheets: grouping with a count closing each group,
// the filters (lists, shifts, sex, place, age bands on the day of printing),
// the checks before the query and the statement kept with the caption.
#include "TestDb.h"

#include "PreviaRelatorio.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UPesq_Generica.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"
#include "UfrmRelAvalElegibilidadeAdmissao.h"
#include "UfrmRelCadastroIndividual.h"
#include "UfrmRelAtivColetivas.h"
#include "UfrmRelMarcadoresConsumoAlimentar.h"
#include "UfrmRelVisitaDomiciliar.h"
#include "UfrmSelRelQuantFichasEsus.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Fills a test database with a few sheets, opens the report windows, clicks their print button and
// reads the text of the document that comes out. SetUp writes the registers the sheets refer to;
// individuais, elegibilidades and marcadores add the sheets themselves. abre opens a window with a
// period, and imprime followed by quantidades turns a print into a list of group counts. Tests
// with many filter cases pass small adjustments to confere or recusa, which open a fresh window
// for each. The window lives in the fixture's form, so abre has to run before imprime, and a later
// abre destroys the earlier window.
QString S(const char* t) { return QString::fromUtf8(t); }

using Ajuste = std::function<void(TfrmRelContagemEsus&)>;

// Fixture for windows that derive from TfrmRelContagemEsus. One form pointer and one set of
// helpers serve the three count reports, and the template argument of abre, confere or recusa
// picks the report under test.
class RelContagemFichasTest : public ShellTest {
protected:
    // Code order and name order differ in these rows: team 10 is ZETA and 11 is ALFA, place 901 is
    // UBS CENTRAL and 902 is DOMICILIO DO CIDADAO. A report that sorted its groups by code would
    // therefore give another result than one that sorts them by name, and the grouping tests can
    // tell the two apart.
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed start ends SetUp here, and GoogleTest then skips the test body, so no test goes
        // on without its modules.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Turns a dialog reported as unscripted into a test failure that carries the dialog's
        // text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Read before the patients are written, because the birth date of patient 2 is counted
        // back from it.
        hoje = TFuncaoGeral::DataHoraServidor().date();
        const QStringList comandos = {
            QStringLiteral("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"),
            QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS A', 'UNIDADE A', '1000001')"),
            QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (2, 'UBS B', 'UNIDADE B', '1000002')"),
            QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')"),
            QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'ANA AGENTE', 'S')"),
            QStringLiteral("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, ATIVO) VALUES (10, 'EQUIPE ZETA', 1, 'S')"),
            QStringLiteral("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, ATIVO) VALUES (11, 'EQUIPE ALFA', 2, 'S')"),
            QStringLiteral("INSERT INTO LOCAL_ATENDIMENTO (COD, DESCRICAO) VALUES (901, 'UBS CENTRAL')"),
            QStringLiteral("INSERT INTO LOCAL_ATENDIMENTO (COD, DESCRICAO) VALUES (902, 'DOMICILIO DO CIDADAO')"),
            QStringLiteral("INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (7, 'MICRO 7')"),
            QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA')"),
            QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (1, 3)"),
            QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_MICROAREA) VALUES (1, '2019-02-10', 1, 7)"),
            QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 1, 1)"),
        };
        // Patient 3 is the only one tied to micro-area 7: FAMILIA2 puts her in family 1,
        // DOMICILIO_FAMILIA puts family 1 in household 1, and that household carries COD_MICROAREA
        // 7. The micro-area cases rely on this chain and expect a single sheet.
        for (const QString& c : comandos) db.execute(c);
        // Patient 2 is a boy of a year, patient 3 a girl born in June 2019.
        const QVariantList pacientes[] = {{1, QStringLiteral("F"), QDate(1980, 1, 1)},
                                          {2, QStringLiteral("M"), hoje.addMonths(-12)},
                                          {3, QStringLiteral("F"), QDate(2019, 6, 2)}};
        // The birth date of patient 2 moves with the day of the run, so he is twelve months old,
        // and in the band of 6 to 23 months, whenever the tests run. The other two dates are
        // fixed.
        for (const QVariantList& p : pacientes)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, "
                                      "NASC_PACIENTES, ATIVO) VALUES (?, ?, ?, ?, 'S')"),
                       {p[0], QStringLiteral("PACIENTE %1").arg(p[0].toInt()), p[1], p[2]});
    }
    // Fixture members are destroyed only after TearDown, so without the reset the window would
    // outlive the base class's own teardown.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Puts a new T into form, shows it and sets the period, by default the whole of September
    // 2019. The previous window is destroyed by the assignment, so a reference returned by an
    // earlier call must not be used any more. T has to derive from TfrmRelContagemEsus for the
    // assignment and the cast to compile.
    template <class T>
    T& abre(const QDate& ini = QDate(2019, 9, 1), const QDate& fim = QDate(2019, 9, 30))
    {
        form = std::make_unique<T>();
        form->show();
        form->dteDataInicial->SetDateValue(ini);
        form->dteDataFinal->SetDateValue(fim);
        return static_cast<T&>(*form);
    }
    // Prints the current window and returns the text of the last document, or an empty string when
    // the click produced none; recusa takes that empty string as a refused print. The Previa
    // exists before the click and is local, so documents of earlier prints are not seen here.
    QString imprime()
    {
        Previa previa;
        form->btnImprimir->click();
        return previa.docs.isEmpty() ? QString() : previa.docs.back()->text();
    }
    // Collects the numbers after "Quantidade: " in the order they are printed, one for each group
    // footer. A report with groups of one, one and two sheets gives {1, 1, 2}, so comparing the
    // list checks the sizes and the order of the groups together.
    static QList<int> quantidades(const QString& texto)
    {
        QList<int> q;
        static const QRegularExpression re(QStringLiteral("Quantidade: (\\d+)"));
        for (auto it = re.globalMatch(texto); it.hasNext();) q << it.next().captured(1).toInt();
        return q;
    }
    // Ticks the filter's box and fills its edit. The click toggles, so the box has to be unticked
    // on entry. QLineEdit::setText cuts a text at the edit's maximum length, which is why the
    // content is read back.
    static void lista(RelCadastro::TFiltroLista* f, const QString& texto)
    {
        f->check->click();
        f->edit->setText(texto);
        EXPECT_EQ(f->edit->text(), texto);   // however long
    }
    // One row of a table for confere: the name shown in the failure trace, the change made to a
    // fresh window, and the counts expected from its print. Since ajusta takes the base class, an
    // "auto&" lambda stored in it sees a TfrmRelContagemEsus& and needs a cast to reach members of
    // a derived window.
    struct Caso {
        const char* nome;
        Ajuste ajusta;
        QList<int> esperado;
    };
    // Each case gets its own window, so a filter set by one case can't reach the next. EXPECT_EQ
    // lets the remaining cases run after a mismatch, and the trace names the case that failed.
    template <class T>
    void confere(const std::vector<Caso>& casos)
    {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            c.ajusta(abre<T>());
            EXPECT_EQ(quantidades(imprime()), c.esperado);
        }
    }
    // The message of the first dialog of a print that shows nothing.
    template <class T>
    void recusa(const char* nome, const Ajuste& ajusta, const QString& mensagem)
    {
        SCOPED_TRACE(nome);
        ajusta(abre<T>());
        // Cleared after the adjustment, so that front() below is the first dialog raised by the
        // print itself.
        dialogs->clear();
        EXPECT_TRUE(imprime().isEmpty());
        // Guards front() against an empty list. The assertion leaves only this helper; the calling
        // test goes on with its next refusal.
        ASSERT_FALSE(dialogs->shown.isEmpty());
        EXPECT_EQ(dialogs->shown.front().text, mensagem);
    }
    // Adds six sheets, of which 1 to 4 count in the default period: 1 and 2 in unit 1, 3 and 4 in
    // unit 2. Sheet 4 lies on the first day of the period and sheet 3 on the last, so both ends
    // must be included. Sheet 4 has no team.
    void individuais()
    {
        // cod, professional, unit, team, date, name, sex; 5 is out of the
        // period, 6 has no professional of the register.
        const QVariantList fichas[] = {
            {1, 50, 1, 10, QDate(2019, 9, 2), QStringLiteral("MARIA"), QStringLiteral("F")},
            {2, 50, 1, 10, QDate(2019, 9, 3), QStringLiteral("JOSE"), QStringLiteral("M")},
            {3, 51, 2, 11, QDate(2019, 9, 30), QStringLiteral("ANA CLARA"), QStringLiteral("F")},
            {4, 51, 2, QVariant(), QDate(2019, 9, 1), QStringLiteral("BRUNO"), QStringLiteral("M")},
            {5, 50, 1, 10, QDate(2019, 10, 1), QStringLiteral("CARLA"), QStringLiteral("F")},
            {6, 52, 1, 10, QDate(2019, 9, 5), QStringLiteral("DANIEL"), QStringLiteral("M")},
        };
        for (const QVariantList& f : fichas)
            db.execute(QStringLiteral("INSERT INTO CADASTRO_INDIVIDUAL (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, "
                                      "DATA_FICHA, NOME_COMPLETO, SEXO_CIDADAO, DATA_NASCIMENTO) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, '1990-05-17')"),
                       f);
    }
    // Adds four sheets, all inside the default period, one for each shift and one with neither
    // shift nor team. Patient 1 has two of them, sheets 1 and 4.
    void elegibilidades()
    {
        // cod, professional, unit, team, patient, date, shift, sex
        const QVariantList fichas[] = {
            {1, 50, 1, 10, 1, QDate(2019, 9, 2), QStringLiteral("M"), QStringLiteral("F")},
            {2, 50, 1, 11, 2, QDate(2019, 9, 3), QStringLiteral("T"), QStringLiteral("M")},
            {3, 51, 2, 10, 3, QDate(2019, 9, 4), QStringLiteral("N"), QStringLiteral("F")},
            {4, 51, 2, QVariant(), 1, QDate(2019, 9, 5), QVariant(), QStringLiteral("F")},
        };
        // The statement has nine placeholders and a row has eight values. The patient code f[4] is
        // appended as the ninth, so a sheet of patient 3 gets the name "PACIENTE 3".
        for (const QVariantList& f : fichas)
            db.execute(QStringLiteral("INSERT INTO AVALIAC_ELEGIBIL_ADMISSAO (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, "
                                      "COD_PACIENTE, DATA_FICHA, TURNO, SEXO_CIDADAO, NOME_COMPLETO) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'PACIENTE ' || ?)"),
                       f + QVariantList{f[4]});
    }
    // Adds one sheet for each age band plus one without a place. Sheet 2 disagrees with the
    // register in name and sex, so a print shows which of the two sources its columns come from.
    void marcadores()
    {
        // cod, professional, unit, team, place, patient, typed name, birth, sex, date.
        // 1: typed citizen of 3 months today; 2: patient 2 (a year old today,
        // the sheet says "F"); 3: patient 3, 3 months old on the sheet's day,
        // years now; 4: no place of care.
        const QVariantList fichas[] = {
            {1, 50, 1, 10, 901, QVariant(), QStringLiteral("JOAO SEM CADASTRO"), hoje.addMonths(-3), QStringLiteral("M"),
             QDate(2019, 9, 2)},
            {2, 51, 2, 11, 902, 2, QStringLiteral("OUTRO NOME"), hoje.addMonths(-12), QStringLiteral("F"), QDate(2019, 9, 3)},
            {3, 50, 1, 10, 901, 3, QStringLiteral("PACIENTE 3"), QDate(2019, 6, 2), QStringLiteral("F"), QDate(2019, 9, 4)},
            {4, 50, 1, 10, QVariant(), QVariant(), QStringLiteral("SEM LOCAL"), QDate(1990, 1, 1), QStringLiteral("M"),
             QDate(2019, 9, 5)},
        };
        for (const QVariantList& f : fichas)
            db.execute(QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, "
                                      "COD_LOCAL_ATENDIMENTO, COD_PACIENTE, NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, "
                                      "DATA_FICHA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       f);
    }
    // Today according to the server. Ages and future dates in the tests are counted from it.
    QDate hoje;
    // Owns the window under test; empty until abre is called, so imprime must not come first.
    std::unique_ptr<TfrmRelContagemEsus> form;
};

TEST_F(RelContagemFichasTest, IndividualGroupedByUnitEachGroupEndsWithItsCountAndTheStatementIsKept)
{
    individuais();
    auto& f = abre<TfrmRelCadastroIndividual>();
    EXPECT_EQ(f.objectName(), QStringLiteral("frmRelCadastroIndividual"));
    EXPECT_EQ(f.windowTitle(), S("Quantidade de Cadastros Individuais"));
    // Filters that a report doesn't offer are null pointers in the base class. Code that handles
    // any count report has to test them before use.
    EXPECT_FALSE(f.paciente || f.microarea || f.chkTurnoManha);   // only unit, professional and team
    f.rgAgrupar->button(2)->click();   // "Unidade"
    f.rgOrdem->button(3)->click();     // "Paciente"
    const QString t = imprime();
    EXPECT_TRUE(t.contains(S("Relatório de Cadastros Individuais")));
    EXPECT_TRUE(t.contains(S("Período: 01/09/2019 até 30/09/2019")));
    const int a = int(t.indexOf(S("Unidade: 1 - UNIDADE A"))), b = int(t.indexOf(S("Unidade: 2 - UNIDADE B")));
    // indexOf gives -1 for a missing text. Once a is known to be 0 or more, b > a also proves that
    // the second heading was found.
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(quantidades(t), (QList<int>{2, 2}));
    // MARIA has the lower code and the earlier date, so JOSE can come first only through the order
    // by name. In the other unit BRUNO has the earlier date and still follows ANA CLARA.
    EXPECT_LT(t.indexOf(QStringLiteral("JOSE")), t.indexOf(QStringLiteral("MARIA")));   // by name inside the group
    EXPECT_LT(t.indexOf(QStringLiteral("ANA CLARA")), t.indexOf(QStringLiteral("BRUNO")));
    EXPECT_TRUE(t.contains(QStringLiteral("17/05/1990")));
    EXPECT_FALSE(t.contains(QStringLiteral("CARLA")));    // the day after the period
    EXPECT_FALSE(t.contains(QStringLiteral("DANIEL")));   // no professional of the register
    // The statement is looked up by the window's caption, so changing the caption changes the key
    // in COMANDOSQL. One print must leave exactly one row.
    const auto log = db.select(QStringLiteral("select SQL from COMANDOSQL where FORM = ?"),
                               {S("Quantidade de Cadastros Individuais")});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0][0].toString().contains(QStringLiteral("cadastro_individual")));
}

// Two units of the same name (other CNES) are two groups, each with its own
// rows and "Quantidade:".
TEST_F(RelContagemFichasTest, UnitsOfTheSameNameAreGroupedByTheirCode)
{
    // Both units are now called UNIDADE A, so only the code tells them apart. Grouping by name
    // alone would give one group of four instead of {2, 2}.
    db.execute(QStringLiteral("UPDATE UPS SET RAZAO = 'UNIDADE A' WHERE COD = 2"));
    individuais();
    auto& f = abre<TfrmRelCadastroIndividual>();
    f.rgAgrupar->button(2)->click();   // "Unidade"
    const QString t = imprime();
    // A heading that occurs once also shows that the unit's rows are contiguous: if rows of the
    // two units were mixed, a heading would have to return.
    EXPECT_EQ(t.count(S("Unidade: 1 - UNIDADE A")), 1) << t.toStdString();
    EXPECT_EQ(t.count(S("Unidade: 2 - UNIDADE A")), 1) << t.toStdString();
    EXPECT_EQ(quantidades(t), (QList<int>{2, 2}));
    // Each unit's rows under its own heading.
    const int a = int(t.indexOf(S("Unidade: 1 - UNIDADE A"))), b = int(t.indexOf(S("Unidade: 2 - UNIDADE A")));
    ASSERT_LT(a, b);
    // JOSE and MARIA belong to unit 1, so their rows must lie between the two headings.
    for (const char* nome : {"JOSE", "MARIA"}) {
        const int i = int(t.indexOf(QLatin1String(nome)));
        EXPECT_TRUE(i > a && i < b) << nome;
    }
}

TEST_F(RelContagemFichasTest, IndividualFiltersAndGroupings)
{
    individuais();
    // With no filter the four sheets of the period count. Female leaves sheets 1 and 3, unit 2
    // leaves 3 and 4, and professional 50 leaves 1 and 2. By team the order is no team (sheet 4),
    // EQUIPE ALFA (sheet 3) and EQUIPE ZETA (sheets 1 and 2), hence {1, 1, 2}. The four sheets
    // have four different dates, hence four groups of one.
    confere<TfrmRelCadastroIndividual>({
        {"no break: one footer with every row, no header", [](auto&) {}, {4}},
        {"female", [](auto& f) { f.rgSexo->button(1)->click(); }, {2}},
        {"unit 2", [](auto& f) { lista(f.unidade, QStringLiteral("2")); }, {2}},
        {"professional 50", [](auto& f) { lista(f.profissional, QStringLiteral("50")); }, {2}},
        {"teams in a long list with a range", [](auto& f) {
             QString l;
             // Forty codes of three digits with their commas make 160 characters, and the trailing
             // comma lets the range follow directly. Teams 100 to 139 don't exist; 9-11 takes in
             // teams 10 and 11, which gives sheets 1, 2 and 3. Sheet 4 has no team and drops out.
             for (int i = 100; i < 140; ++i) l += QString::number(i) + QLatin1Char(',');
             lista(f.equipe, l + QStringLiteral("9-11"));
         }, {3}},
        {"ticked box with an empty edit", [](auto& f) { f.unidade->check->click(); }, {4}},
        {"unticked box ignores its text", [](auto& f) {
             lista(f.unidade, QStringLiteral("2"));
             // The second click unticks the box that lista ticked, so the count goes back to four.
             f.unidade->check->click();
         }, {4}},
        {"by team: the team name orders the groups, no team first", [](auto& f) { f.rgAgrupar->button(5)->click(); },
         {1, 1, 2}},
        {"by sheet date", [](auto& f) { f.rgAgrupar->button(1)->click(); }, {1, 1, 1, 1}},
        {"a single day, the period's last", [](auto& f) { f.dteDataInicial->SetDateValue(QDate(2019, 9, 30)); }, {1}},
    });
    abre<TfrmRelCadastroIndividual>();
    const QString t = imprime();
    // The text searched for ends in a colon and a space, so the column caption "Unid." can't match
    // it.
    EXPECT_FALSE(t.contains(S("Unidade: ")));
    abre<TfrmRelCadastroIndividual>().rgAgrupar->button(5)->click();
    const QString e = imprime();
    EXPECT_LT(e.indexOf(S("Equipe: 11 - EQUIPE ALFA")), e.indexOf(S("Equipe: 10 - EQUIPE ZETA")));
}

// A report of several pages: the column captions head every page and the
// counts of the groups add up to the sheets.
TEST_F(RelContagemFichasTest, ManyPagesCaptionsOnEveryPageAndCountsAddUp)
{
    // Writes 150 sheets in one statement. Even numbers go to professional 50 and unit 1, odd ones
    // to 51 and unit 2, 75 each. MOD(I, 30) adds 0 to 29 days to 1 September, so each date stays
    // inside the default period.
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 150) DO BEGIN "
                              "INSERT INTO CADASTRO_INDIVIDUAL (COD, COD_PROFISSIONAL, COD_UNIDADE, DATA_FICHA, NOME_COMPLETO) "
                              "VALUES (:I, 50 + MOD(:I, 2), 1 + MOD(:I, 2), DATEADD(MOD(:I, 30) DAY TO DATE '2019-09-01'), "
                              "'CIDADAO ' || :I); I = I + 1; END END"));
    abre<TfrmRelCadastroIndividual>().rgAgrupar->button(3)->click();   // "Profissional"
    // The pages are needed one by one, so the test keeps its own Previa instead of calling
    // imprime. It must stay alive as long as doc, which refers to a document it holds.
    Previa previa;
    form->btnImprimir->click();
    ASSERT_EQ(previa.docs.size(), 1);
    const TReportDocument& doc = *previa.docs.front();
    // With a single page the check of the repeated captions would prove nothing.
    ASSERT_GT(doc.pageCount(), 1);
    QList<int> contagens;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QString t = doc.pageText(p);
        EXPECT_TRUE(t.contains(S("Código | Data | Unid. | Paciente | Sexo | Nascimento | Profissional")));
        // Footers are collected over the pages in order. A count that restarted on a new page, or
        // a footer printed again there, would give something other than two numbers of 75.
        contagens << quantidades(t);
    }
    EXPECT_EQ(contagens, (QList<int>{75, 75}));
}

// Every count report keeps the statement of its print under its caption,
// also when nothing is found.
TEST_F(RelContagemFichasTest, EachPrintKeepsItsStatementUnderTheCaption)
{
    // Prints without data may raise dialogs, and here they are no failure.
    dialogs->onUnscripted = nullptr;
    // Prints a window for September 2019 and returns its caption. The parameter is generic because
    // it needs only the two date edits, the print button and a title, so windows of other classes
    // than those abre accepts can pass through. The lambda owns the window, hence the caption is
    // returned by value.
    const auto imprimeVazio = [this](auto janela) {
        janela->show();
        janela->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        janela->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
        Previa previa;
        janela->btnImprimir->click();
        return janela->windowTitle();
    };
    const QString titulos[] = {
        imprimeVazio(std::make_unique<TfrmRelCadastroIndividual>()),
        imprimeVazio(std::make_unique<TfrmRelAvalElegibilidadeAdmissao>()),
        imprimeVazio(std::make_unique<TfrmRelMarcadoresConsumoAlimentar>()),
        imprimeVazio(std::make_unique<TfrmRelVisitaDomiciliar>()),
        imprimeVazio(std::make_unique<TfrmRelAtivColetivas>()),
        imprimeVazio(std::make_unique<TfrmSelRelQuantidadeFichas>()),
    };
    // The captions must differ between the reports as well: two windows with the same caption
    // would both log under it and the count would be 2.
    for (const QString& t : titulos) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from COMANDOSQL where FORM = ?"), {t}).toInt(), 1);
    }
}

TEST_F(RelContagemFichasTest, SearchAppendsTheChosenCodeToAListOfAnyLength)
{
    individuais();
    // Only professional 51 gets a row in FUNCESP; 50 has none.
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (51, 1, 2, '515105', 'S')"));
    auto& f = abre<TfrmRelCadastroIndividual>();
    f.profissional->check->click();
    // This local variable hides the fixture's lista method for the rest of the test.
    QString lista;
    for (int i = 100; i < 120; ++i) lista += QString::number(i) + QLatin1Char(',');
    lista.chop(1);
    f.profissional->edit->setText(lista);   // 79 characters
    QStringList oferecidos;
    // Stands in for the user in the search window: it loads the rows, notes the code of each, and
    // on reaching 51 selects that line and confirms. Origem turns a displayed line into the source
    // row that ValorCampo expects, while DefineLinhaAtual takes the displayed line.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        for (int linha = 0; linha < p.dscPesqGen->rowCount(); ++linha) {
            oferecidos << p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(linha), 0).toString().trimmed();
            if (oferecidos.back() == QLatin1String("51")) {
                p.DefineLinhaAtual(linha);
                p.btnOKClick();
                return;
            }
        }
    };
    f.profissional->botao->click();
    // The hook is static and its lambda holds references to locals of this test, so it must be
    // cleared before they go out of scope.
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("51")});   // only staff with a speciality
    EXPECT_EQ(f.profissional->edit->text(), lista + QStringLiteral(", 51"));
    // Codes 100 to 119 match no sheet, so the two counted are sheets 3 and 4 of professional 51.
    // The space in ", 51" is accepted by the filter.
    EXPECT_EQ(quantidades(imprime()), QList<int>{2});
}

TEST_F(RelContagemFichasTest, ChecksBeforeTheQuery)
{
    individuais();
    elegibilidades();
    marcadores();
    const QDate amanha = hoje.addDays(1);
    // A null QDate stands for a period left open at its end.
    const Ajuste semFim = [](auto& f) { f.dteDataFinal->SetDateValue(QDate()); };
    const Ajuste amanhaFim = [amanha](auto& f) { f.dteDataFinal->SetDateValue(amanha); };
    // Only the start is moved, to 1 October, one day past the default end of 30 September.
    const Ajuste invertido = [](auto& f) { f.dteDataInicial->SetDateValue(QDate(2019, 10, 1)); };
    // No helper writes a sheet for 1 August 2019, so the period is valid but empty.
    const Ajuste vazio = [](auto& f) {
        f.dteDataInicial->SetDateValue(QDate(2019, 8, 1));
        f.dteDataFinal->SetDateValue(QDate(2019, 8, 1));
    };
    const QString futuro = S("A data inicial e/ou final informada não pode ser posterior a data atual");
    const QString nada = S("Nada para imprimir no período selecionado");
    recusa<TfrmRelCadastroIndividual>("individual: no end date", semFim, S("Informe o período"));
    recusa<TfrmRelCadastroIndividual>("individual: tomorrow", amanhaFim, futuro);
    recusa<TfrmRelCadastroIndividual>("individual: end before start", invertido,
                                      S("A data inicial não pode ser posterior a data final"));
    recusa<TfrmRelCadastroIndividual>("individual: a day with nothing", vazio, nada);
    // Two conditions are broken at once, the shifts and the end date. The expected text is that of
    // the shifts, which fixes the order of the checks; the age bands below are tested in the same
    // way.
    recusa<TfrmRelAvalElegibilidadeAdmissao>("eligibility: no shift before the period", [](auto& f) {
        f.chkTurnoManha->setChecked(false);
        f.chkTurnoTarde->setChecked(false);
        f.chkTurnoNoite->setChecked(false);
        f.dteDataFinal->SetDateValue(QDate());
    }, S("Selecione ao menos um turno como filtro"));
    recusa<TfrmRelAvalElegibilidadeAdmissao>("eligibility: tomorrow", amanhaFim, futuro);
    recusa<TfrmRelMarcadoresConsumoAlimentar>("food markers: no age band before the period", [](auto& f) {
        auto& m = static_cast<TfrmRelMarcadoresConsumoAlimentar&>(f);
        m.chkCriancasMenores6Meses->setChecked(false);
        m.chkCriancas6A23Meses->setChecked(false);
        m.chkAdolescentesAdultos->setChecked(false);
        m.dteDataFinal->SetDateValue(QDate());
    }, S("Selecione ao menos um tipo de ficha como filtro"));
    // This report words the message in the plural, so the shared futuro text doesn't apply.
    recusa<TfrmRelMarcadoresConsumoAlimentar>("food markers: tomorrow", amanhaFim,
                                              S("A data inicial e/ou final informada não podem ser posteriores a data atual"));
    recusa<TfrmRelMarcadoresConsumoAlimentar>("food markers: a day with nothing", vazio, nada);
    // A period ending today passes, in every report.
    abre<TfrmRelCadastroIndividual>(QDate(2019, 9, 1), hoje);
    // Sheets 1 to 5: the one of 1 October now falls inside the period, while sheet 6 stays out for
    // its unknown professional.
    EXPECT_EQ(quantidades(imprime()), QList<int>{5});
    abre<TfrmRelAvalElegibilidadeAdmissao>(QDate(2019, 9, 2), hoje);
    EXPECT_EQ(quantidades(imprime()), QList<int>{4});
    abre<TfrmRelMarcadoresConsumoAlimentar>(QDate(2019, 9, 4), hoje);
    // From 4 September on there are sheets 3 and 4, and sheet 4 has no place of care.
    EXPECT_EQ(quantidades(imprime()), QList<int>{1});
}

TEST_F(RelContagemFichasTest, EligibilityShiftsListsMicroAreaSexAndTeamGrouping)
{
    elegibilidades();
    // With the three shifts ticked a sheet without a shift counts too. Once one is unticked only
    // the named shifts pass: without night, sheets 1 and 2 remain; without morning, sheets 2 and
    // 3. By patient the groups are patient 1 with two sheets, then 2 and 3 with one each.
    confere<TfrmRelAvalElegibilidadeAdmissao>({
        {"every shift ticked keeps the sheet without shift", [](auto&) {}, {4}},
        {"night unticked drops night and no shift", [](auto& f) { f.chkTurnoNoite->setChecked(false); }, {2}},
        {"morning unticked", [](auto& f) { f.chkTurnoManha->setChecked(false); }, {2}},
        {"patient 1", [](auto& f) { lista(f.paciente, QStringLiteral("1")); }, {2}},
        {"micro-area 7", [](auto& f) { lista(f.microarea, QStringLiteral("7")); }, {1}},
        {"male", [](auto& f) { f.rgSexo->button(2)->click(); }, {1}},
        {"by team", [](auto& f) { f.rgAgrupar->button(5)->click(); }, {1, 1, 2}},
        {"by patient", [](auto& f) { f.rgAgrupar->button(4)->click(); }, {2, 1, 1}},
    });
    auto& f = abre<TfrmRelAvalElegibilidadeAdmissao>();
    f.rgAgrupar->button(5)->click();
    f.rgOrdem->button(4)->click();   // "Equipe"
    const QString t = imprime();
    EXPECT_TRUE(t.contains(S("Relatório de Fichas de Avaliação de Elegibilidade e Admissão")));
    EXPECT_LT(t.indexOf(S("Equipe: 11 - EQUIPE ALFA")), t.indexOf(S("Equipe: 10 - EQUIPE ZETA")));
    EXPECT_TRUE(t.contains(S("Manhã")));
    // Letters typed into a list edit have no effect.
    auto& g = abre<TfrmRelAvalElegibilidadeAdmissao>();
    g.paciente->check->click();
    // Key events pass through the edit's input check, which setText would bypass. Of "1a,b3" the
    // digits and the comma remain, and patients 1 and 3 have three sheets together.
    QTest::keyClicks(g.paciente->edit, QStringLiteral("1a,b3"));
    EXPECT_EQ(g.paciente->edit->text(), QStringLiteral("1,3"));
    EXPECT_EQ(quantidades(imprime()), QList<int>{3});
}

TEST_F(RelContagemFichasTest, FoodMarkersPatientColumnsAgeBandsOnTheDayOfPrintingAndPlace)
{
    marcadores();
    using M = TfrmRelMarcadoresConsumoAlimentar;
    // Sheet 4 has no place and is missing from each case, so three sheets are the most that count.
    // Unticking a band removes one: sheet 1 (3 months), sheet 2 (12 months) or sheet 3. Place 902
    // and patient 2 both lead to sheet 2, micro-area 7 to sheet 3. By place, DOMICILIO DO CIDADAO
    // with one sheet comes before UBS CENTRAL with two.
    confere<M>({
        {"all bands; a sheet without place of care is not counted", [](auto&) {}, {3}},
        {"under 6 months unticked", [](auto& f) { static_cast<M&>(f).chkCriancasMenores6Meses->setChecked(false); }, {2}},
        {"6 to 23 months unticked", [](auto& f) { static_cast<M&>(f).chkCriancas6A23Meses->setChecked(false); }, {2}},
        // Sheet 3 was typed for a child of 3 months; today she is years old.
        {"2 years or more unticked", [](auto& f) { static_cast<M&>(f).chkAdolescentesAdultos->setChecked(false); }, {2}},
        {"place 902", [](auto& f) { lista(f.local, QStringLiteral("902")); }, {1}},
        {"micro-area 7", [](auto& f) { lista(f.microarea, QStringLiteral("7")); }, {1}},
        {"patient 2", [](auto& f) { lista(f.paciente, QStringLiteral("2")); }, {1}},
        {"by place of care, named in order", [](auto& f) { f.rgAgrupar->button(5)->click(); }, {1, 2}},
    });
    abre<M>().rgAgrupar->button(5)->click();
    const QString t = imprime();
    EXPECT_TRUE(t.contains(S("Relatório de Marcadores de Consumo Alimentar")));
    EXPECT_LT(t.indexOf(S("Local de Atendimento: 902 - DOMICILIO DO CIDADAO")), t.indexOf(S("Local de Atendimento: 901 - UBS CENTRAL")));
    // Without a patient: the typed name, birth date and sex of the sheet;
    // with one: code and name, birth date and sex of the register.
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    // The dot doesn't match a line break by default, so name, sex and birth date must stand on the
    // same printed line. The date is escaped because it is joined into a pattern.
    const QRegularExpression semPaciente(QStringLiteral("JOAO SEM CADASTRO \\| Masculino.*")
                                         + QRegularExpression::escape(hoje.addMonths(-3).toString(fmt)));
    EXPECT_TRUE(semPaciente.match(t).hasMatch());
    // Sheet 2 says "F" and the register says "M", so "Masculino" here can only come from the
    // register.
    const QRegularExpression comPaciente(QStringLiteral("2 - PACIENTE 2 \\| Masculino.*")
                                         + QRegularExpression::escape(hoje.addMonths(-12).toString(fmt)));
    EXPECT_TRUE(comPaciente.match(t).hasMatch());
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRO NOME")));
    EXPECT_TRUE(t.contains(QStringLiteral("50 - PAULA AGENTE")));
}

TEST_F(RelContagemFichasTest, FoodMarkersListEditTakesLettersAndTheListIsRefusedNamingTheFilter)
{
    marcadores();
    auto& f = abre<TfrmRelMarcadoresConsumoAlimentar>();
    f.local->check->click();
    // Unlike the eligibility window, this one lets the letter into the edit; the list is tested
    // when printing instead.
    QTest::keyClicks(f.local->edit, QStringLiteral("901a"));
    EXPECT_EQ(f.local->edit->text(), QStringLiteral("901a"));
    dialogs->clear();
    EXPECT_TRUE(imprime().isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("O filtro \"Local Atend.\" aceita apenas códigos")));
    // No statement was logged, so the list is refused before the query is run.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from COMANDOSQL where FORM = ?"),
                             {S("Quantidade de Marcadores de Consumo Alimentar")})
                  .toInt(),
              0);
    // Unticking empties the edit; the list is then ignored.
    f.local->check->click();
    EXPECT_TRUE(f.local->edit->text().isEmpty());
    // The same window prints after the refusal, with no filter left: the three sheets that have a
    // place.
    EXPECT_EQ(quantidades(imprime()), QList<int>{3});
}

} // namespace

namespace {

// The main menu opens the reports by these names.
TEST(RelContagemFichas, TheReportsAreRegisteredUnderTheNamesTheMenuOpens)
{
    // Runs as a plain TEST, without the fixture's database or modules. The names are strings, so
    // renaming a class without its registration is noticed here and not by the compiler.
    for (const char* nome : {"TfrmRelCadastroIndividual", "TfrmRelAvalElegibilidadeAdmissao", "TfrmRelMarcadoresConsumoAlimentar"})
        EXPECT_TRUE(TClassRegistry::Existe(QLatin1String(nome))) << nome;
}

} // namespace
