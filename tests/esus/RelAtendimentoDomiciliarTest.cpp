// Home-care attendance and Zika sheet count reports: groups close with their
// count, the shift, sex, place and micro-area filters, the sheet without a
// patient, the statement logged with the caption, the checks before the query.
#include <QRegularExpression>
#include "ContagemEsusFixture.h"

#include "ClassRegistry.h"
#include "UContagemEsus.h"
#include "UMenuPrincipal.h"
#include "UfrmRelAtendimentoDomiciliar.h"
#include "UfrmRelSindrNeurologZikaMicro.h"

#include <QScopeGuard>

namespace {

using namespace contagem;

// Prints two count reports from known sheets and reads the group counts back from the text, then
// checks the sorting they rest on. The fixtures insert the sheets and open the window; a test may
// open it again with an adjustment that changes its filters, and imprime returns the printed text,
// empty when the report was refused. Expected counts follow from the rows in SetUp, so a row added
// there changes the numbers in several tests. The last two tests compare sorting in short runs and
// OrdenaEAgrupa with one plain stable sort.
class RelAtendimentoDomiciliarTest : public ContagemTest<TfrmRelAtendimentoDomiciliar> {
protected:
    // Sheets 1 to 5 make up the default count of 5. Sheet 6 falls a day after the period, and
    // sheets 7 and 8 are left out because their unit or place has no row. Sheet 3 has no patient
    // and carries its own identification; sheet 4 has no shift.
    void SetUp() override
    {
        // This override replaces the base's SetUp, so it has to be called here, before the
        // database is used.
        ContagemTest::SetUp();
        // cod, professional, unit, patient, date, shift, place, sheet's CNS, sex and birth
        const QVariantList fichas[] = {
            {1, 50, 1, 1, QDate(2019, 9, 2), S("M"), 1, QVariant(), S("F"), QVariant()},
            {2, 50, 1, 2, QDate(2019, 9, 3), S("T"), 4, QVariant(), S("M"), QVariant()},
            {3, 51, 2, QVariant(), QDate(2019, 9, 4), S("N"), 4, S("700000000000005"), S("M"), QDate(2019, 1, 10)},
            {4, 51, 2, 1, QDate(2019, 9, 30), QVariant(), 1, QVariant(), S("F"), QVariant()},
            {5, 50, 1, 2, QDate(2019, 9, 1), S("M"), 1, QVariant(), S("M"), QVariant()},
            {6, 50, 1, 1, QDate(2019, 10, 1), S("M"), 1, QVariant(), S("F"), QVariant()},   // after the period
            {7, 50, 9, 1, QDate(2019, 9, 5), S("M"), 1, QVariant(), S("F"), QVariant()},    // unit missing
            {8, 50, 1, 1, QDate(2019, 9, 5), S("M"), 99, QVariant(), S("F"), QVariant()},   // place missing
        };
        // The values bind by position, so the order inside each row above must stay that of the
        // column list.
        for (const QVariantList& f : fichas)
            db.execute(S("INSERT INTO ATEND_DOMICILIAR (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_PACIENTE, DATA_FICHA, TURNO, "
                         "COD_LOCAL_ATENDIMENTO, CNS_CIDADAO, SEXO_CIDADAO, DATA_NASCIMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       f);
        abre();
    }
};

TEST_F(RelAtendimentoDomiciliarTest, GroupedByProfessionalEachGroupEndsWithItsCountAndTheStatementIsLogged)
{
    form->rgAgrupar->button(3)->click();   // "Profissional"
    const QString t = imprime();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(S("Relatório de Atendimento Domiciliar")));
    // Groups follow the professional's name, not the code: ANA with 51 comes before PAULA with 50.
    const int ana = int(t.indexOf(S("Profissional: 51 - ANA AGENTE"))), paula = int(t.indexOf(S("Profissional: 50 - PAULA AGENTE")));
    ASSERT_GE(ana, 0);
    ASSERT_GT(paula, ana);
    // ANA has sheets 3 and 4, PAULA has 1, 2 and 5.
    EXPECT_EQ(quantidades(t), (QList<int>{2, 3}));
    // The sheet without a patient shows its CNS, birth date and sex.
    EXPECT_TRUE(t.contains(S("700000000000005")));
    EXPECT_TRUE(t.contains(S("10/01/2019")));
    EXPECT_TRUE(t.contains(S("Masculino")));
    EXPECT_TRUE(t.contains(S("51 - ANA AGENTE")));
    // The newest statement comes first, so the row read is that of the print just made. Its form
    // column holds the window's caption, which differs from the title printed on the report.
    const auto log = db.select(S("select form from comandosql where sql containing 'atend_domiciliar' order by dtalt desc"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.front().value(0).toString(), S("Quantidade de Atendimento Domiciliar"));
}

TEST_F(RelAtendimentoDomiciliarTest, FiltersKeepTheirSheets)
{
    // Each adjustment is applied to a newly opened window, so the filters of one case do not add
    // to those of the next.
    const std::pair<const char*, Ajuste> casos[] = {
        {"all", {}},
        {"night unticked drops night and null shifts", [](auto& f) { f.chkTurnoNoite->setChecked(false); }},
        {"male on the sheet", [](auto& f) { f.rgSexo->button(2)->click(); }},
        {"place 4", [](auto& f) { lista(f.localAtend, S("4")); }},
        {"micro-area of the patient's household", [](auto& f) { lista(f.microarea, S("5")); }},
        {"patients 1 and 3 as a range", [](auto& f) { lista(f.paciente, S("1-1, 3")); }},
        {"ticked box with an empty edit filters nothing", [](auto& f) { f.equipe->check->click(); }},
        {"a list far beyond 60 characters", [](auto& f) {
             // Sixty codes of five characters each, separators included, make 300 characters
             // before the final 1. Patient 1 is the one in the list with sheets, so a list cut
             // short would lose the code at its end and count nothing.
             QString codigos;
             for (int i = 100; i < 160; ++i) codigos += QString::number(i) + QStringLiteral(", ");
             lista(f.paciente, codigos + QStringLiteral("1"));
         }},
    };
    // In the order of the cases. Without the night shift, sheets 3 and 4 go and 3 remain; the
    // males are 2, 3 and 5; place 4 has 2 and 3. The range "1-1, 3" finds sheets 1 and 4, as
    // patient 3 has none here.
    const QList<int> esperado[] = {{5}, {3}, {3}, {2}, {2}, {2}, {5}, {2}};
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].first);
        abre(casos[i].second);
        EXPECT_EQ(quantidades(imprime()), esperado[i]);
    }
}

TEST_F(RelAtendimentoDomiciliarTest, UntickingAFilterEmptiesItsEdit)
{
    // Calls the show handler directly, to start from the state in which the filters' edits and
    // buttons are disabled.
    form->FormShow(form.get());
    EXPECT_FALSE(form->unidade->edit->isEnabled());
    EXPECT_FALSE(form->unidade->botao->isEnabled());
    lista(form->unidade, S("2"));
    EXPECT_TRUE(form->unidade->edit->isEnabled());
    EXPECT_TRUE(form->unidade->botao->isEnabled());
    // Unticking has to clear the text as well as disable the edit, or the code would stay behind
    // in a disabled field.
    form->unidade->check->click();
    EXPECT_TRUE(form->unidade->edit->text().isEmpty());
    EXPECT_FALSE(form->unidade->edit->isEnabled());
    EXPECT_FALSE(form->unidade->botao->isEnabled());
}

TEST_F(RelAtendimentoDomiciliarTest, ChecksInOrderAndRefusedLists)
{
    // The limit is the server's date, so the tests take today from the same source as the window.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    const std::pair<Ajuste, const char*> casos[] = {
        {[](auto& f) { f.dteDataInicial->SetDateValue(QDate()); }, "Informe o período"},
        {[hoje](auto& f) { f.dteDataFinal->SetDateValue(hoje.addDays(1)); },
         "A data inicial e/ou final informada não podem ser posteriores a data atual"},
        {[](auto& f) { f.dteDataInicial->SetDateValue(QDate(2019, 10, 1)); },
         "A data inicial não pode ser posterior a data final"},
        {[](auto& f) { lista(f.localAtend, S("1;4")); }, "O filtro \"Local Atend.\" aceita apenas códigos"},
        {[](auto& f) {
             // The dates and lists are in order here, but with no shift ticked no sheet is left,
             // not even sheet 4, whose shift is null.
             f.chkTurnoManha->setChecked(false);
             f.chkTurnoTarde->setChecked(false);
             f.chkTurnoNoite->setChecked(false);
         }, "Nada para imprimir no período selecionado"},
    };
    for (const auto& [ajuste, mensagem] : casos) {
        SCOPED_TRACE(mensagem);
        abre(ajuste);
        // Drops the messages of earlier cases, so that the first one shown belongs to this print.
        dialogs->clear();
        EXPECT_TRUE(imprime().isEmpty());
        ASSERT_FALSE(dialogs->shown.isEmpty());
        EXPECT_TRUE(dialogs->shown.front().text.startsWith(S(mensagem))) << dialogs->shown.front().text.toStdString();
    }
    // Today itself is accepted as the final date. The longer period takes in sheet 6 of 1 October,
    // giving 6; sheets 7 and 8 stay out for their missing rows.
    abre([hoje](auto& f) { f.dteDataFinal->SetDateValue(hoje); });
    EXPECT_EQ(quantidades(imprime()), QList<int>{6});
}

class RelSindrNeurologicaTest : public ContagemTest<TfrmRelSindrNeurologica> {
protected:
    // Sheets 1 to 4 count; sheet 5, of 31 August, falls a day before the period. Two of the
    // counted sheets are of the morning, 1 and 4, and patient 2 has two, 2 and 4.
    void SetUp() override
    {
        ContagemTest::SetUp();
        // cod, professional, unit, patient, date, shift
        const QVariantList fichas[] = {
            {1, 50, 1, 1, QDate(2019, 9, 2), S("M")}, {2, 50, 1, 2, QDate(2019, 9, 3), S("T")},
            {3, 51, 9, 3, QDate(2019, 9, 4), S("N")},   // unit row missing: still counted
            {4, 51, 2, 2, QDate(2019, 9, 30), S("M")}, {5, 50, 2, 1, QDate(2019, 8, 31), S("M")},
        };
        for (const QVariantList& f : fichas)
            db.execute(S("INSERT INTO FICHA_SINDROME_NEUROLOGICA (COD, UUID_FICHA, COD_PROFISSIONAL, COD_CBO, COD_UNIDADE, "
                         "COD_PACIENTE, NOME_PACIENTE, DATA_FICHA, TURNO, CNS_PACIENTE) "
                         "VALUES (?, 'U' || ?, ?, '225125', ?, ?, 'CRIANCA ' || ?, ?, ?, '700000000000005')"),
                       {f[0], f[0], f[1], f[2], f[3], f[3], f[4], f[5]});
        abre();
    }
};

// Here a sheet whose unit has no row is still counted, under a heading with the code and an empty
// name. The home-care report leaves such a sheet out.
TEST_F(RelSindrNeurologicaTest, GroupedByUnitWithTheSheetsOfAMissingUnit)
{
    form->rgAgrupar->button(2)->click();   // "Unidade"
    const QString t = imprime();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(S("Relatório de Síndromes Neurológicas por Zika / Microcefalia")));
    const int a = int(t.indexOf(S("Unidade: 1 - UNIDADE A"))), b = int(t.indexOf(S("Unidade: 2 - UNIDADE B")));
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_TRUE(t.contains(S("Unidade: 9 - ")));
    EXPECT_LT(int(t.indexOf(S("Unidade: 9 - "))), a);   // no name sorts first
    // Unit 9 has sheet 3, unit 1 has sheets 1 and 2, and unit 2 has sheet 4.
    EXPECT_EQ(quantidades(t), (QList<int>{1, 2, 1}));
    EXPECT_TRUE(t.contains(S("CRIANCA 3")));
}

TEST_F(RelSindrNeurologicaTest, FiltersAndPrefixedMessages)
{
    const std::pair<const char*, Ajuste> casos[] = {
        {"morning unticked", [](auto& f) { f.chkTurnoManha->setChecked(false); }},
        {"micro-area", [](auto& f) { lista(f.microarea, S("5")); }},
        {"blanks around the list", [](auto& f) { lista(f.unidade, S(" 2 ")); }},
    };
    // Without the morning, sheets 2 and 3 remain. The blanks around the unit code are ignored,
    // leaving sheet 4 for unit 2.
    const int esperado[] = {2, 2, 1};
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].first);
        abre(casos[i].second);
        EXPECT_EQ(quantidades(imprime()), QList<int>{esperado[i]});
    }
    // This window puts the same opening text before its messages, so they are compared whole,
    // prefix included.
    const QString prefixo = S("Verifique as informações abaixo: \r\n\r\n- ");
    abre([](auto& f) { f.dteDataInicial->SetDateValue(QDate(2019, 10, 1)); });
    dialogs->clear();
    EXPECT_TRUE(imprime().isEmpty());
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.front().text, prefixo + S("A data inicial não pode ser posterior a data final"));
    // A refused date also takes the focus. When a widget has a focus proxy, Qt gives the focus to
    // the proxy, so that is the widget to expect.
    EXPECT_EQ(QApplication::focusWidget(), form->dteDataInicial->focusProxy() ? form->dteDataInicial->focusProxy()
                                                                              : static_cast<QWidget*>(form->dteDataInicial));
    // No sheet belongs to patient 77: the filter is well formed and the result is empty.
    abre([](auto& f) { lista(f.paciente, S("77")); });
    dialogs->clear();
    EXPECT_TRUE(imprime().isEmpty());
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.front().text, prefixo + S("Nada para imprimir no período selecionado"));
}

// The main menu opens the three count windows by these names.
TEST(ContagensEsus, TheMenuOpensTheCountWindowsByTheirRegisteredNames)
{
    // The menu entry carries the class name without its leading T, and the registry needs it with
    // the T: frmRelSindrNeurologica opens TfrmRelSindrNeurologica. Renaming a window on one side
    // alone breaks the match.
    for (const char* hint : {"frmRelAtendimentoDomiciliar", "frmRelSindrNeurologica", "frmRelCadastrosDomiciliares"}) {
        SCOPED_TRACE(hint);
        // Kept in a variable so that the iterator and the end it is compared with belong to the
        // same list.
        const auto itens = ItensMenuPrincipal();
        const auto it = std::find_if(itens.begin(), itens.end(), [&](const TItemMenu& i) { return qstrcmp(i.Hint, hint) == 0; });
        ASSERT_NE(it, itens.end());
        EXPECT_EQ(it->Tag, 1);
        EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("T") + QLatin1String(hint)));
    }
}

} // namespace

// The sheets reach the report sorted in runs of a bounded size merged as it
// reads: for every group and order, with runs of two sheets (many sheets
// tying on their keys), the text is the one of one sort over every sheet.
TEST_F(RelAtendimentoDomiciliarTest, ShortSortedRunsPrintTheTextOfOneSort)
{
    // Adds 60 sheets to the fixture's five, all inside the period. The remainders leave few
    // distinct values: two professionals, two units, two patients and four dates. Division is
    // between integers, so 1 + MOD(I, 3) / 2 gives units 1, 1, 2 in turn. The many equal keys make
    // any loss of reading order show in the text.
    db.execute(S("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 160) DO BEGIN "
                 "INSERT INTO ATEND_DOMICILIAR (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_PACIENTE, DATA_FICHA, TURNO, "
                 "COD_LOCAL_ATENDIMENTO, SEXO_CIDADAO) VALUES (:I, 50 + MOD(:I, 2), 1 + MOD(:I, 3) / 2, 1 + MOD(:I, 5) / 3, "
                 "DATEADD(MOD(:I, 4) DAY TO DATE '2019-09-10'), 'M', IIF(MOD(:I, 2) = 0, 1, 4), IIF(MOD(:I, 3) = 0, 'M', 'F')); "
                 "I = I + 1; END END"));
    const int antes = ContagemEsus::TLinhasContagem::LinhasPorTrecho;
    // The run size is static and shared by later tests. The guard puts it back even when an ASSERT
    // leaves the test early.
    const auto restaura = qScopeGuard([antes] { ContagemEsus::TLinhasContagem::LinhasPorTrecho = antes; });
    abre();
    for (QAbstractButton* grupo : form->rgAgrupar->buttons())
        for (QAbstractButton* ordem : form->rgOrdem->buttons()) {
            SCOPED_TRACE(testing::Message() << grupo->text().toStdString() << " / " << ordem->text().toStdString());
            grupo->click();
            ordem->click();
            // Far more than the 65 sheets, so this print sorts them in a single run and serves as
            // the reference.
            ContagemEsus::TLinhasContagem::LinhasPorTrecho = 1000000;
            // The footer's print time ("Emitido em … hh:mm:ss") may pass a
            // second between the two prints: it is left out of the comparison.
            static const QRegularExpression emitido(QStringLiteral("Emitido em [0-9/]+ [0-9:]+"));
            const QString umaVez = imprime().replace(emitido, QString());
            // The same sheets now go through runs of two, so nearly every row's place depends on
            // the merge, and ties across runs must still come out in reading order.
            ContagemEsus::TLinhasContagem::LinhasPorTrecho = 2;
            const QString emTrechos = imprime().replace(emitido, QString());
            ASSERT_FALSE(umaVez.isEmpty());
            EXPECT_TRUE(emTrechos == umaVez) << emTrechos.toStdString() << "\n----\n" << umaVez.toStdString();
        }
}

// The rows' order is the one of a stable sort by Compara on the group's key,
// its code and the order's key: texts as the locale orders them (mixed
// case, accents, empty and null texts), values missing first, numbers and
// dates as such, ties in reading order.
TEST(OrdenaEAgrupa, SortsAsAStableSortByComparaDoes)
{
    const QVariant nulo;
    const auto t = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    // The last column is the reading position, used afterwards to tell equal rows apart. Rows 4
    // and 8 are identical up to it, as are 1 and 15, so 4 must stay before 8 and 1 before 15.
    const QVector<QVariantList> linhas{
        {t("b"), 2, t("Zé"), 1},       {t("B"), 1, t("ana"), 2},  {nulo, 3, t("Ana"), 3},   {t("Álvaro"), 1, t("ana"), 4},
        {t("b"), 2, t("ze"), 5},       {t("a"), 1, nulo, 6},      {t("b"), 1, t("Zé"), 7},  {t("Álvaro"), 1, t("ana"), 8},
        {QVariant(QString()), 4, t("é"), 9}, {t("B"), 1, QVariant(QDate(2020, 1, 2)), 10}, {t("B"), 1, QVariant(QDate(2019, 5, 1)), 11},
        {t("a"), 1, t("Ana"), 12},     {nulo, 3, t("ana"), 13},   {t(""), 2, t("e"), 14},   {t("b"), 2, t("Zé"), 15},
    };
    // The cases cover no grouping, a group by name, by name and then code, and by code alone. A
    // negative index means that the key is absent.
    const struct {
        ContagemEsus::TGrupoContagem grupo;
        int ordem;
    } casos[] = {
        {{"Sem Agrupamento", -1, "", -1, -1}, 2},
        {{"Nome", 0, "Nome: ", -1, 0}, 2},
        {{"Nome e código", 0, "Nome: ", 1, 0}, 2},
        {{"Código", 1, "Código: ", -1, 1}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo.item);
        QVector<QVariantList> esperado = linhas;
        // The reference applies the keys one by one: the first that differs decides, and a row
        // with all keys equal keeps its place through the stable sort. Without a group, the
        // order's key alone counts.
        std::stable_sort(esperado.begin(), esperado.end(), [&](const QVariantList& a, const QVariantList& b) {
            if (c.grupo.chave >= 0) {
                if (const int d = ContagemEsus::Compara(a[c.grupo.chave], b[c.grupo.chave])) return d < 0;
                if (c.grupo.codigo >= 0)
                    if (const int d = ContagemEsus::Compara(a[c.grupo.codigo], b[c.grupo.codigo])) return d < 0;
            }
            return ContagemEsus::Compara(a[c.ordem], b[c.ordem]) < 0;
        });
        // Starts again from the unsorted rows, since OrdenaEAgrupa sorts in place.
        QVector<QVariantList> ordenado = linhas;
        ContagemEsus::OrdenaEAgrupa(ordenado, c.grupo, c.ordem);
        // Comparing positions instead of whole rows catches two tied rows that changed places, and
        // a failure shows short lists of numbers.
        QList<int> obtidos, esperados;
        for (const QVariantList& l : ordenado) obtidos << l.at(3).toInt();
        for (const QVariantList& l : esperado) esperados << l.at(3).toInt();
        EXPECT_EQ(obtidos, esperados);
    }
}
