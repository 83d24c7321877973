/*
 * Drives the date and number edits with real keystrokes and focus changes, and checks the static
 * date-text helpers directly. The widget tests place an edit in a window beside a plain line edit,
 * enter it with entra and leave it with sai, because leaving is when typed text is completed,
 * refused or range-checked. A refused exit shows up as the edit still holding the focus. The
 * database tests bind the date edit to a dataset over three rows, so a value goes from keys to
 * control, field, Post, ApplyUpdates and finally a separate query. Helper tests pass in a fixed
 * today, while widget tests take the expected year from the clock.
 */
#include "TestDb.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "UDateEdit.h"
#include "UNumEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown, active window with the edit under test and another control to leave to.
struct Janela {
    QWidget w;
    QLineEdit* outro;
    explicit Janela(QWidget* edit)
    {
        auto* l = new QVBoxLayout(&w);
        // The layout makes w the parent of the edit, so destroying the Janela deletes it. That is
        // why the tests create edits with new and never delete them, and why an edit must not be
        // used after its window is gone.
        l->addWidget(edit);
        outro = new QLineEdit(&w);
        l->addWidget(outro);
        w.show();
        w.activateWindow();
        // activateWindow is only a request to the window system; this also tells Qt itself which
        // window is active, so that focus changes take effect. The result of the wait is dropped
        // because entra asserts the active state.
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
    }
};

// Enters the edit as the Tab key would. A failed ASSERT here returns from this helper only, so the
// calling test still runs on.
void entra(QWidget* edit)
{
    ASSERT_TRUE(edit->window()->isActiveWindow());
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
}

// Only asks for the exit: an edit that refuses its text takes the focus back, so tests check
// hasFocus() afterwards.
void sai(Janela& j) { j.outro->setFocus(Qt::TabFocusReason); }

QString s(const char* t) { return QString::fromUtf8(t); }

// A fixed today keeps the filled-in years independent of the day the tests run.
const QDate kHoje(2019, 6, 15);

} // namespace

// ---------------------------------------------------------------- date helpers

TEST(DateEditHelpers, NormalizeFillsTwoDigitPartsAndTheYearFromToday)
{
    // Day and month keep their last two digits and are padded with zeros, so "123" gives 23 and
    // "5" gives 05. A short year borrows its leading digits from today: with 2019, "5" becomes
    // 2015, "98" becomes 2098 and not 1998, and "201" becomes 2201. A part with no digits stays
    // zero; normalizing does not complete it.
    const struct { const char* texto; QDate hoje; const char* esperado; } casos[] = {
        {"5/3", kHoje, "05/03/0000"},
        {"05/03/19", kHoje, "05/03/2019"},
        {"5/3/98", kHoje, "05/03/2098"},
        {"5/3/5", kHoje, "05/03/2015"},     // missing digits from the current year
        {"5/3/5", QDate(2025, 1, 1), "05/03/2025"},
        {"5/3/201", kHoje, "05/03/2201"},
        {"", kHoje, "00/00/0000"},
        {"//", kHoje, "00/00/0000"},
        {"123/4/2019", kHoje, "23/04/2019"},
        {"ab05/x03/2019", kHoje, "05/03/2019"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TDateEdit::NormalizeText(s(c.texto), c.hoje), s(c.esperado)) << c.texto;
}

TEST(DateEditHelpers, CompleteTakesTodayForMissingPartsAndCutsTheDay)
{
    // Zero parts come from today, a month above 12 becomes 12, and the day is cut to the length of
    // the month. So 00/02/2019 takes day 15 from today, and 31/02/2019 ends as 28/02. 1900 is no
    // leap year, being divisible by 100 but not by 400, while 2000 is one. The flag tells whether
    // the year has four digits or two.
    const struct { const char* texto; bool century; const char* esperado; } casos[] = {
        {"05/03/0000", true, "05/03/2019"},
        {"31/02/2019", true, "28/02/2019"},
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/1900", true, "28/02/1900"},
        {"31/04/2019", true, "30/04/2019"},
        {"10/13/2019", true, "10/12/2019"},
        {"00/00/0000", true, "15/06/2019"},
        {"00/02/2019", true, "15/02/2019"},
        {"05/03/19", false, "05/03/19"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TDateEdit::CompleteDate(s(c.texto), c.century, kHoje), s(c.esperado)) << c.texto;
}

TEST(DateEditHelpers, ValidEmptyAndDateOfATextFollowTheCalendar)
{
    // Not valid does not mean empty: "05/03/0000" is neither, as it holds a day and month but no
    // full date. TextToDate gives a null date for both kinds and does not repair anything, so
    // 31/02/2019 is not cut to the 28th here.
    const struct { const char* texto; bool valida; bool vazia; QDate data; } casos[] = {
        {"29/02/2000", true, false, QDate(2000, 2, 29)},
        {"29/02/2024", true, false, QDate(2024, 2, 29)},
        {"29/02/1900", false, false, QDate()},
        {"31/02/2019", false, false, QDate()},
        {"00/03/2019", false, false, QDate()},
        {"05/13/2019", false, false, QDate()},
        {"05/03/0000", false, false, QDate()},
        {"00/00/0000", false, true, QDate()},
        {"", false, true, QDate()},
        {"05/03/2019", true, false, QDate(2019, 3, 5)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TDateEdit::IsValidDate(s(c.texto)), c.valida) << c.texto;
        EXPECT_EQ(TDateEdit::IsEmptyDate(s(c.texto)), c.vazia) << c.texto;
        EXPECT_EQ(TDateEdit::TextToDate(s(c.texto), kHoje), c.data) << c.texto;
    }
    EXPECT_EQ(TDateEdit::DaysInMonth(2, 2000), 29);
    EXPECT_EQ(TDateEdit::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(TDateEdit::DaysInMonth(12, 2019), 31);
    EXPECT_EQ(TDateEdit::DateMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(TDateEdit::DateMask(false, QLatin1Char('#')), QStringLiteral("!99/99/99;1;#"));
    EXPECT_EQ(TDateEdit::DateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(TDateEdit::FormatDate(QDate()), QStringLiteral("00/00/0000"));
}

// ---------------------------------------------------------------- TDateEdit

TEST(DateEditWidget, TypedPartsAreCompletedOnLeaving)
{
    // The widget is given no date of its own to count from, so the expected year must come from
    // the clock and not from kHoje.
    const int ano = QDate::currentDate().year();
    const struct { const char* teclas; QDate esperado; } casos[] = {
        {"5/3", QDate(ano, 3, 5)},
        {"05.03", QDate(ano, 3, 5)},             // "." is the date separator
        {"31022019", QDate(2019, 2, 28)},
        {"29021900", QDate(1900, 2, 28)},
        {"29022000", QDate(2000, 2, 29)},
        {"10132019", QDate(2019, 12, 10)},
    };
    for (const auto& c : casos) {
        auto* edit = new TDateEdit;
        Janela j(edit);
        entra(edit);
        // Digits without separators fill the parts by position: "10132019" reads as 10/13/2019,
        // and month 13 then becomes 12 on leaving.
        QTest::keyClicks(edit, s(c.teclas));
        sai(j);
        EXPECT_FALSE(edit->hasFocus()) << c.teclas;
        EXPECT_EQ(edit->DateValue(), c.esperado) << c.teclas;
        EXPECT_EQ(edit->text(), TDateEdit::FormatDate(c.esperado)) << c.teclas;
    }
}

TEST(DateEditWidget, ImpossibleDateWithoutAssumeDefaultKeepsTheFocus)
{
    auto* edit = new TDateEdit;
    Janela j(edit);
    // A known earlier value, to show below that a refused text does not replace it.
    edit->SetDateValue(QDate(2018, 1, 10));
    // With this off, 31/02 is no longer cut to 28/02; the error callback runs and the exit is
    // refused.
    edit->AssumeDefault = false;
    int erros = 0;
    edit->OnDateError = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++erros;
    };
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("31022019"));
    sai(j);
    EXPECT_EQ(erros, 1);
    EXPECT_TRUE(edit->hasFocus());
    // The refused text stays selected, so the next keys replace it whole instead of being added to
    // it.
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(edit->DateValue(), QDate(2018, 1, 10));

    // Mended, the exit goes on.
    QTest::keyClicks(edit, QStringLiteral("28022019"));
    sai(j);
    EXPECT_EQ(erros, 1);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->DateValue(), QDate(2019, 2, 28));
}

// Day and month alone are no impossible date: the year is today's either way.
TEST(DateEditWidget, DayAndMonthWithoutAssumeDefaultTakeTheCurrentYear)
{
    const int ano = QDate::currentDate().year();
    for (const char* teclas : {"0503", "5/3", "05/03/"}) {
        auto* edit = new TDateEdit;
        Janela j(edit);
        edit->AssumeDefault = false;
        int erros = 0;
        edit->OnDateError = [&](QObject*) { ++erros; };
        entra(edit);
        QTest::keyClicks(edit, s(teclas));
        sai(j);
        EXPECT_EQ(erros, 0) << teclas;
        EXPECT_FALSE(edit->hasFocus()) << teclas;
        EXPECT_EQ(edit->DateValue(), QDate(ano, 3, 5)) << teclas;
    }
}

// Text put in while the control is not being edited, as an accessibility
// client does: a date is taken, anything else is refused.
TEST(DateEditWidget, TextFromOutsideIsTakenAsADateOrRefused)
{
    auto* edit = new TDateEdit;
    Janela j(edit);
    edit->SetDateValue(QDate(2026, 12, 18));
    int erros = 0;
    edit->OnDateError = [&](QObject*) { ++erros; };
    // The accessibility interface changes the text without key events, which is a different path
    // from keyClicks.
    QAccessibleEditableTextInterface* texto = QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    ASSERT_NE(texto, nullptr);
    // The first two texts contain the very date already shown. Dropping the stray characters would
    // give the same value and text, so only the error count below tells a refusal from quiet
    // filtering.
    for (const char* ruim : {"18/12/2026Z", "18/12/2026' or 1=1", "amanhã"}) {
        // Puts the focus outside before each text, whatever the previous refusal did with it; with
        // the focus inside, the text would count as typed.
        sai(j);
        texto->replaceText(0, int(edit->text().size()), s(ruim));
        EXPECT_EQ(edit->DateValue(), QDate(2026, 12, 18)) << ruim;
        EXPECT_EQ(edit->text(), QStringLiteral("18/12/2026")) << ruim;
    }
    EXPECT_EQ(erros, 3);
    sai(j);
    texto->replaceText(0, int(edit->text().size()), QStringLiteral("20/12/2026"));
    EXPECT_EQ(edit->DateValue(), QDate(2026, 12, 20));
    EXPECT_EQ(edit->text(), QStringLiteral("20/12/2026"));
    // An empty text is accepted as clearing the date and is no error, so the count is still 3 at
    // the end.
    texto->replaceText(0, int(edit->text().size()), QString());
    EXPECT_FALSE(edit->DateValue().isValid());
    // While it is being edited the text counts as typed.
    entra(edit);
    texto->replaceText(0, int(edit->text().size()), QStringLiteral("21/12/2026"));
    sai(j);
    EXPECT_EQ(edit->DateValue(), QDate(2026, 12, 21));
    EXPECT_EQ(erros, 3);
}

TEST(DateEditWidget, EmptyDateIsNoDateAndShowsBlank)
{
    auto* edit = new TDateEdit;
    Janela j(edit);
    edit->SetDateValue(QDate(2019, 3, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2019"));
    entra(edit);
    QTest::keyClick(edit, Qt::Key_Delete);     // the whole text is selected on entering
    sai(j);
    EXPECT_FALSE(edit->DateValue().isValid());
    // An empty date reads differently by accessor: DateValue() is null, DateText() is all zeros
    // and displayText() is blank. The zeros are taken back as no date by SetDateText below.
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(edit->displayText(), QString());   // no mask placeholders without the focus

    edit->SetDateText(QStringLiteral("00/00/0000"));
    EXPECT_FALSE(edit->DateValue().isValid());
    edit->SetDateText(QStringLiteral("5/3/2019"));
    EXPECT_EQ(edit->DateValue(), QDate(2019, 3, 5));
}

TEST(DateEditWidget, TwoDigitYearWithoutCenturyTakesTheCurrentCentury)
{
    auto* edit = new TDateEdit;
    edit->SetCentury(false);
    Janela j(edit);
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("050319"));
    sai(j);
    // Integer division drops the last two digits: 2024 / 100 * 100 is 2000, so "19" means 2019.
    const int seculo = QDate::currentDate().year() / 100 * 100;
    EXPECT_EQ(edit->DateValue(), QDate(seculo + 19, 3, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/19"));

    // Passing through a date of another century does not move it.
    edit->SetDateValue(QDate(1990, 3, 5));
    entra(edit);
    sai(j);
    // The control shows only 05/03/90, which read again would become 2090 in this century. An exit
    // without typing must therefore keep the stored value and not parse the text.
    EXPECT_EQ(edit->DateValue(), QDate(1990, 3, 5));
}

TEST(DateEditWidget, PastedTextKeepsOnlyWhatTheMaskTakes)
{
    auto* edit = new TDateEdit;
    Janela j(edit);
    entra(edit);
    // The letters are dropped and the digits that remain, 05032019, fill the mask by position.
    QApplication::clipboard()->setText(QStringLiteral("ab05x03y2019"));
    edit->paste();
    sai(j);
    EXPECT_EQ(edit->DateValue(), QDate(2019, 3, 5));
}

// ---------------------------------------------------------------- TDBDateEdit

class DBDateEditTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The rows stand for a plain date, a null and a date of another century. The tests reach
        // them by position with First, Next and Last, so they depend on the ORDER BY COD below.
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA) VALUES (1, 'A', '2019-03-05')"));
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA) VALUES (2, 'B', NULL)"));
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA) VALUES (3, 'C', '1990-03-05')"));
        ds.SetConnection(&db);
        ds.CommandText = QStringLiteral("SELECT COD, ASSUNTO, DATA FROM MENSAGEM ORDER BY COD");
        ds.Open();
        edit = new TDBDateEdit;
        edit->SetDataSource(&ds);
        edit->SetDataField(QStringLiteral("DATA"));
        janela = std::make_unique<Janela>(edit);
        // Showing the window can give the focus to its first control. Each test must start with
        // the edit left and the dataset browsing.
        sai(*janela);
    }
    void TearDown() override
    {
        // The window goes first, and the bound edit with it, while the dataset and the database
        // are still there. The raw edit pointer is dangling from here on.
        janela.reset();
        DbTest::TearDown();
    }
    // Asks the table and not the dataset, so a change that was never applied does not pass for a
    // stored one.
    QVariant dataNoBanco(int cod)
    {
        return db.selectValue(QStringLiteral("SELECT DATA FROM MENSAGEM WHERE COD = ?"), {cod});
    }
    // Post finishes the record being edited, and ApplyUpdates then sends it to the table;
    // dataNoBanco sees the new value only after both.
    void grava()
    {
        ds.Post();
        ASSERT_EQ(ds.ApplyUpdates(0), 0);
    }
    TClientDataSet ds{nullptr, QStringLiteral("cdsMensagem")};
    TDBDateEdit* edit = nullptr;
    std::unique_ptr<Janela> janela;
};

TEST_F(DBDateEditTest, ShowsTheFieldAndFollowsTheRecord)
{
    EXPECT_EQ(DataBinding::linkOf(edit), edit->DataLink());
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2019"));
    // The read-only flag follows the dataset's state here and is no ban on typing: the first key
    // opens the edit, as the next test shows.
    EXPECT_TRUE(edit->isReadOnly());            // browsing
    ds.Next();
    EXPECT_EQ(edit->displayText(), QString());  // null: blank, no placeholders
    ds.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/1990"));
}

TEST_F(DBDateEditTest, TypedDatesReachTheDatabaseCompleted)
{
    const int ano = QDate::currentDate().year();
    const struct { const char* teclas; QVariant esperado; } casos[] = {
        {"10042020", QDate(2020, 4, 10)},
        {"5/3", QDate(ano, 3, 5)},
        {"31022019", QDate(2019, 2, 28)},
        {"00000000", QVariant()},                 // "00/00/0000" is no date
    };
    // Every case writes to row 1 again, so each starts from what the one before stored. The last
    // leaves it null.
    for (const auto& c : casos) {
        ds.First();
        entra(edit);
        QTest::keyClicks(edit, s(c.teclas));
        // Checked before leaving: typing alone must have taken the dataset out of browsing.
        EXPECT_EQ(ds.State(), TDataSetState::dsEdit) << c.teclas;
        sai(*janela);
        EXPECT_FALSE(edit->hasFocus()) << c.teclas;
        grava();
        EXPECT_EQ(dataNoBanco(1), c.esperado) << c.teclas;
    }
    // Deleting the text stores null.
    db.execute(QStringLiteral("UPDATE MENSAGEM SET DATA = '2019-03-05' WHERE COD = 1"));
    // The row was null after the loop and the UPDATE went straight to the table. Without reading
    // it again the edit would have no date for Delete to remove.
    ds.Refresh();
    ds.First();
    entra(edit);
    QTest::keyClick(edit, Qt::Key_Delete);
    sai(*janela);
    grava();
    EXPECT_TRUE(dataNoBanco(1).isNull());
}

TEST_F(DBDateEditTest, SaveWithoutLeavingTakesWhatTheControlShows)
{
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("01122021"));
    // No exit has handed the text to the field yet, so saving has to fetch it from the control;
    // otherwise the old 05/03/2019 would be stored.
    grava();                                    // F4 with the focus still in the control
    EXPECT_EQ(dataNoBanco(1), QVariant(QDate(2021, 12, 1)));
}

TEST_F(DBDateEditTest, ImpossibleDateWithoutAssumeDefaultIsRefused)
{
    edit->AssumeDefault = false;
    int erros = 0;
    edit->OnDateError = [&](QObject*) { ++erros; };
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("31022019"));
    sai(*janela);
    EXPECT_EQ(erros, 1);
    EXPECT_TRUE(edit->hasFocus());
    // The refused text must not reach the field, even though typing has already begun an edit of
    // the record.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2019, 3, 5));
}

TEST_F(DBDateEditTest, DayAndMonthWithoutAssumeDefaultTakeTheCurrentYear)
{
    edit->AssumeDefault = false;
    int erros = 0;
    edit->OnDateError = [&](QObject*) { ++erros; };
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("0503"));
    sai(*janela);
    EXPECT_EQ(erros, 0);
    EXPECT_FALSE(edit->hasFocus());
    grava();
    EXPECT_EQ(dataNoBanco(1), QVariant(QDate(QDate::currentDate().year(), 3, 5)));
}

TEST_F(DBDateEditTest, TextFromOutsideIsTakenAsADateOrRefused)
{
    int erros = 0;
    edit->OnDateError = [&](QObject*) { ++erros; };
    // No key is typed to open the edit, so the record is put in edit state by hand.
    ds.Edit();
    QAccessibleEditableTextInterface* texto = QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    ASSERT_NE(texto, nullptr);
    for (const char* ruim : {"18/12/2026Z", "18/12/2026' or 1=1"}) {
        sai(*janela);
        texto->replaceText(0, int(edit->text().size()), s(ruim));
        // After a refusal the control shows the field's value again.
        EXPECT_EQ(edit->text(), QStringLiteral("05/03/2019")) << ruim;
    }
    EXPECT_EQ(erros, 2);
    sai(*janela);
    texto->replaceText(0, int(edit->text().size()), QStringLiteral("20/12/2026"));
    EXPECT_EQ(edit->text(), QStringLiteral("20/12/2026"));
    grava();
    EXPECT_EQ(dataNoBanco(1), QVariant(QDate(2026, 12, 20)));
    // While it has the focus the text counts as typed.
    entra(edit);
    texto->replaceText(0, int(edit->text().size()), QStringLiteral("21/12/2026"));
    sai(*janela);
    grava();
    EXPECT_EQ(dataNoBanco(1), QVariant(QDate(2026, 12, 21)));
    EXPECT_EQ(erros, 2);
}

TEST_F(DBDateEditTest, EscapeBringsBackTheFieldsValue)
{
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("01122021"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2019"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Escape has to discard the pending text and not just redraw it, or this exit would write
    // 01/12/2021 to the field.
    sai(*janela);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2019, 3, 5));
}

TEST_F(DBDateEditTest, ReadOnlyLinkAndUntouchedTextChangeNothing)
{
    edit->SetReadOnly(true);
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("01122021"));
    sai(*janela);
    // With the link read-only, the keys neither change the text nor start an edit of the record.
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2019"));

    // A date of another century shown with a two-digit year stays as it is.
    edit->SetReadOnly(false);
    edit->SetCentury(false);
    ds.Last();
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/90"));
    entra(edit);
    sai(*janela);
    // Still browsing means the exit wrote nothing. Parsing 05/03/90 again would have given 2090
    // and marked the record as changed.
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(1990, 3, 5));
}

// ---------------------------------------------------------------- TNumEdit

TEST(NumEditWidget, TypedNumberKeepsItsTextAndShowsTheProgramsFormat)
{
    auto* edit = new TNumEdit;
    Janela j(edit);
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("12.5"));
    // The typed point is entered as the decimal comma.
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 12.5);
    sai(j);
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
    EXPECT_EQ(edit->TextoExibido(), QStringLiteral("12,50"));
    EXPECT_FALSE(edit->grab().isNull());        // painted by the control itself
    edit->SetValue(1234.5);
    // text() has no thousands separators, so it stays in the form a user can type; grouping
    // appears in TextoExibido() only. A value set by the program is padded to two decimals, unlike
    // the typed "12,5" above.
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->TextoExibido(), QStringLiteral("1.234,50"));
    edit->SetValue(-1234567.891);
    EXPECT_EQ(edit->TextoExibido(), QStringLiteral("-1.234.567,89"));
    edit->SetDecimals(0);
    // Fewer decimals round the number and do not cut it: 1234567,891 goes up to 1234568.
    EXPECT_EQ(edit->text(), QStringLiteral("-1234568"));
}

// Minus is a switch for the sign, wherever the caret stands: "5" becomes "-5", a second one brings
// "5" back, and zero takes no sign.
TEST(NumEditWidget, KeyFilterKeepsTheNumberWellFormed)
{
    // initial text, caret (-1: end), keys, decimals, resulting text
    const struct { const char* inicial; int caret; const char* teclas; int decimais; const char* esperado; } casos[] = {
        {"", -1, "1a2b", 2, "12"},
        {"12,5", -1, ",", 2, "12,5"},          // a second separator only moves the caret
        {"12,5", 1, ",7", 2, "12,75"},
        {"1,23", -1, "4", 2, "1,23"},           // every decimal typed, caret at the end
        {"1,23", 3, "9", 2, "1,29"},            // the new digit overwrites
        {"12345", 1, ",", 2, "1,23"},          // at most Decimals digits after the separator
        {"12", -1, ",", 0, "12"},              // no separator without decimals
        {"0", -1, "-", 2, "0"},
        {"5", -1, "-", 2, "-5"},
        {"-5", -1, "-", 2, "5"},
        {"-5", 0, "3", 2, "-5"},               // nothing in front of the sign
        {"12,3", -1, "--", 2, "12,3"},
    };
    // Decimal digits are inserted while there is room and overwrite once the places are full. In
    // "12,5" the comma moves the caret past the separator and 7 goes in before the 5, giving
    // "12,75"; in "1,23" the 9 replaces the 3. At the end of a full text there is nothing to
    // overwrite, so the key is ignored. A comma typed into "12345" after the 1 would leave four
    // decimals, and the last two are cut.
    for (const auto& c : casos) {
        auto* edit = new TNumEdit;
        edit->SetDecimals(c.decimais);
        Janela j(edit);
        entra(edit);
        // Set after entering, because entering selects everything and the first key would then
        // replace the text under test. The caret is placed next, since -1 needs the new text's
        // length.
        edit->setText(s(c.inicial));
        edit->setCursorPosition(c.caret < 0 ? int(edit->text().size()) : c.caret);
        QTest::keyClicks(edit, s(c.teclas));
        EXPECT_EQ(edit->text(), s(c.esperado)) << c.inicial << " + " << c.teclas;
    }
}

TEST(NumEditWidget, MinusOverTheWholeTextReplacesIt)
{
    auto* edit = new TNumEdit;
    Janela j(edit);
    edit->SetValue(5);
    entra(edit);                                // entering selects the whole text
    // With everything selected, minus starts a new number. Acting as a sign switch it would first
    // turn the old 5 into -5.
    QTest::keyClicks(edit, QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(edit->Value(), -3);
}

TEST(NumEditWidget, PastingCannotBringInWhatTypingRefuses)
{
    auto* edit = new TNumEdit;
    Janela j(edit);
    entra(edit);
    // Drops the selection made on entering, so that a paste would add to the present text and not
    // replace it.
    QTest::keyClick(edit, Qt::Key_End);
    const QString antes = edit->text();
    // An unfit paste is refused whole: "12abc" is not reduced to 12, unlike the date edit, which
    // filters pasted text.
    for (const char* colado : {"12abc", "1.234,56", "7,123"}) {
        QApplication::clipboard()->setText(s(colado));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        edit->paste();                          // the context menu's way
        EXPECT_EQ(edit->text(), antes) << colado;
    }
    // The paste now replaces everything, so the pasted number is judged by itself.
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-45,6"));
    edit->paste();
    EXPECT_DOUBLE_EQ(edit->Value(), -45.6);
}

TEST(NumEditWidget, OutOfRangeKeepsTheFocus)
{
    auto* edit = new TNumEdit;
    // Both limits are inclusive: 100 leaves without a warning and 100,01 does not. The check waits
    // for the exit, so a number out of range can still be typed in full.
    edit->MinValue = 0;
    edit->MaxValue = 100;
    int avisos = 0;
    edit->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++avisos;
    };
    Janela j(edit);
    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("100"));
    sai(j);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(avisos, 0);

    entra(edit);
    QTest::keyClicks(edit, QStringLiteral("100,01"));
    sai(j);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(edit->selectedText(), edit->text());

    // The refused text is selected, so these keys replace it and give -1, this time below the
    // minimum. Each refused exit warns once.
    QTest::keyClicks(edit, QStringLiteral("-1"));
    sai(j);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(avisos, 2);
}
