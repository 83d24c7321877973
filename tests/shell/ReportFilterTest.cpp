// The report filter control: the condition it builds from a typed list,
// the lists it refuses, its key filter, the exit of its edit, and its look.
#include "TestDb.h"

#include "Abort.h"
#include "UReportFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Gives each test a fresh set of scripted dialogs, so a refusal can be checked by the message
// shown. It derives from the plain gtest fixture, so no database is opened: the tests set up a
// TReportFilter, call it and compare the text it returns or the state of its child widgets.
class ReportFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        // A dialog reported as unscripted becomes a test failure that carries its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted: " << r.text.toStdString(); };
    }
    std::unique_ptr<ScriptedDialogs> dialogs;
};

} // namespace

TEST_F(ReportFilterTest, ListaViraACondicaoDoCampoChave)
{
    // In "1,3-5,8" the single codes become "=" and the pair becomes BETWEEN, joined by OR. The
    // leading " AND (" lets the text be appended to an existing WHERE, and the parentheses keep
    // the ORs from loosening the conditions before it.
    struct Caso {
        QString texto;
        QString campo;
        bool aspas;
        bool somenteNumeros;
        QString esperado;
    } casos[] = {
        {"1,3-5,8", "ESTAB", false, true, " AND (ESTAB = 1 OR ESTAB BETWEEN 3 AND 5 OR ESTAB = 8)"},
        {"101,105-110", "PROCEDNOVO", true, true,
         " AND (PROCEDNOVO = '101' OR PROCEDNOVO BETWEEN '105' AND '110')"},
        {"7", "ESTAB", false, true, " AND (ESTAB = 7)"},
        {"3-5", "ESTAB", false, true, " AND (ESTAB BETWEEN 3 AND 5)"},
        // a range in the first place is quoted like one in any later place
        {"105-110,3-4", "PROCEDNOVO", true, true,
         " AND (PROCEDNOVO BETWEEN '105' AND '110' OR PROCEDNOVO BETWEEN '3' AND '4')"},
        // blanks around values and bounds, empty items
        {" 1 , 3 - 5 ,, 8 ,", "u.codigo", false, true, " AND (u.codigo = 1 OR u.codigo BETWEEN 3 AND 5 OR u.codigo = 8)"},
        // leading zeros of quoted codes are kept
        {"0301010072", "PROCEDNOVO", true, true, " AND (PROCEDNOVO = '0301010072')"},
        // free quoted text: inner quotes doubled
        {"A00-A09,O'Neil", "CID", true, false, " AND (CID BETWEEN 'A00' AND 'A09' OR CID = 'O''Neil')"},
        // nothing but separators gives no condition
        {",", "ESTAB", false, true, ""},
    };
    for (const Caso& c : casos) {
        // A new control for each case, so no text or option carries over from the one before.
        TReportFilter f;
        f.KeyField = c.campo;
        f.UseQuotedChar = c.aspas;
        f.NumbersOnly = c.somenteNumeros;
        f.SetChecked(true);
        f.SetText(c.texto);
        EXPECT_EQ(f.GetFilter(), c.esperado) << c.texto.toStdString();
    }
    // Checked once after the loop: none of the accepted lists may have raised a message.
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(ReportFilterTest, CaixaDesmarcadaOuEditVazioNaoFiltram)
{
    // The two conditions are tried apart: first text with the box unchecked, then a checked box
    // with empty text.
    TReportFilter f;
    f.KeyField = QStringLiteral("ESTAB");
    f.SetText(QStringLiteral("1,2"));
    EXPECT_EQ(f.GetFilter(), QString());
    f.SetChecked(true);
    f.SetText(QString());
    EXPECT_EQ(f.GetFilter(), QString());
}

TEST_F(ReportFilterTest, ItemQueNaoECodigoNemFaixaERecusado)
{
    // NumbersOnly keeps its default of true, so the quoted case is held to digits too. The last
    // case is digits only, but its twenty nines exceed what a 64-bit integer can hold.
    struct Caso {
        QString texto;
        bool aspas;
        QString item;   // named in the message
    } casos[] = {
        {"1;DROP", false, "1;DROP"},
        {"1,2 OR 1=1", false, "2 OR 1=1"},
        {"1,a", false, "a"},
        {"3-", false, "3-"},
        {"1-2-3", false, "1-2-3"},
        {"-4", false, "-4"},
        {"1,2')--", true, "2')--"},   // quoted, but only codes may be typed
        {"99999999999999999999", false, "99999999999999999999"},
    };
    for (const Caso& c : casos) {
        // Drops the messages of the previous case, so the count of one below belongs to this case.
        dialogs->clear();
        TReportFilter f;
        // The object name differs from the caption, which shows that the message names the filter
        // by its caption.
        f.setObjectName(QStringLiteral("rfEstab"));
        f.SetCaption(QStringLiteral("Estabelecimento"));
        f.KeyField = QStringLiteral("ESTAB");
        f.UseQuotedChar = c.aspas;
        f.SetChecked(true);
        f.SetText(c.texto);
        EXPECT_THROW(f.GetFilter(), EAbort) << c.texto.toStdString();
        // Stops here if nothing was shown, since lastText would have no message of this case to
        // read.
        ASSERT_EQ(dialogs->shown.size(), 1) << c.texto.toStdString();
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O filtro \"Estabelecimento\" tem um item inválido: [")
                                                   + c.item + QStringLiteral("]")))
            << dialogs->lastText().toStdString();
    }
}

TEST_F(ReportFilterTest, ItemMaiorQueOLiteralDoBancoERecusadoAntesDoBanco)
{
    // The database takes a literal of up to 65535 bytes: the edit's 32767
    // characters pass that in accented or other wide letters.
    const QString largo(30000, QChar(0x20AC));              // 3 bytes each
    // One byte per character, so the longest text used here stays far below the limit.
    const QString noLimite = QString(32767, QLatin1Char('x'));
    const QString aspas = QString(32767, QLatin1Char('\''));   // doubled: 65534 bytes
    // The wide text takes 30000 * 3 = 90000 bytes. It stands once as a later item and once as the
    // lower bound of a range, so both kinds of literal are measured. The quotes come to 2 * 32767
    // = 65534 bytes, one below the limit, and must pass.
    struct Caso {
        QString texto;
        bool recusa;
    } casos[] = {
        {QStringLiteral("A00,") + largo, true},
        {largo + QStringLiteral("-B"), true},
        {noLimite, false},
        {aspas, false},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        TReportFilter f;
        f.SetCaption(QStringLiteral("Procedimento"));
        f.KeyField = QStringLiteral("PROCEDNOVO");
        f.UseQuotedChar = true;
        f.NumbersOnly = false;
        f.SetChecked(true);
        f.SetText(c.texto);
        // Proves that the edit kept the whole text; a silent cut would shorten the item and make
        // the case meaningless.
        ASSERT_EQ(f.Text(), c.texto);
        if (!c.recusa) {
            const QString filtro = f.GetFilter();
            EXPECT_TRUE(dialogs->shown.isEmpty());
            EXPECT_GT(filtro.size(), c.texto.size());
            continue;
        }
        EXPECT_THROW(f.GetFilter(), EAbort);
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O filtro \"Procedimento\" tem um item longo demais: [")))
            << dialogs->lastText().left(80).toStdString();
        EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("Cada item pode ter até 65535 bytes.")));
    }
}

TEST_F(ReportFilterTest, FiltroDeTeclasESaidaDoEdit)
{
    TReportFilter f;
    // An unchecked filter leaves its edit read-only, and the key clicks below would then type
    // nothing.
    f.SetChecked(true);
    QLineEdit* e = f.Edit();
    // In "1,,2--3,-4" the second comma, the second hyphen and the hyphen after a comma are dropped
    // as they are typed, which leaves "1,2-3,4".
    struct Caso {
        bool somenteNumeros;
        QString digitado;
        QString resultado;
    } casos[] = {
        {true, ",-1", "1"},                  // no separator in an empty edit
        {true, "1,,2--3,-4", "1,2-3,4"},     // no two separators in a row
        {true, "1a;b 2x", "12"},             // digits, comma and hyphen only
        {false, "A0,B1-B9", "A0,B1-B9"},
    };
    for (const Caso& c : casos) {
        f.NumbersOnly = c.somenteNumeros;
        e->clear();
        QTest::keyClicks(e, c.digitado);
        EXPECT_EQ(e->text(), c.resultado) << c.digitado.toStdString();
    }
    // Editing keys must pass the key filter: the text left by the last case loses its final 9.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("A0,B1-B"));

    // Separators at the end are removed until a code is reached, so "1,2,-" loses two characters.
    // setText is used because typing could not produce that ending.
    for (const QString& texto : {QStringLiteral("1,2,-"), QStringLiteral("1,2-"), QStringLiteral("1,2")}) {
        e->setText(texto);
        f.EditExit();
        EXPECT_EQ(e->text(), QStringLiteral("1,2"));
    }
}

TEST_F(ReportFilterTest, MarcarLiberaOEditEDesmarcarBloqueia)
{
    TReportFilter f;
    f.SetColorChecked(Qt::white);
    f.SetColorUnChecked(Qt::lightGray);
    QLineEdit* e = f.Edit();
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::lightGray));
    // Goes through the check box as a user would, while the change back below uses the setter;
    // both ways must update the edit.
    f.CheckBox()->click();
    EXPECT_TRUE(f.Checked());
    EXPECT_FALSE(e->isReadOnly());
    EXPECT_EQ(e->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::white));
    f.SetChecked(false);
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_EQ(e->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::lightGray));
}

TEST_F(ReportFilterTest, NomeDaCaptionELeiauteDosFilhos)
{
    TReportFilter f;
    EXPECT_EQ(f.height(), 21);
    EXPECT_EQ(f.CheckSize(), 75);
    EXPECT_TRUE(f.NumbersOnly);
    EXPECT_FALSE(f.UseQuotedChar);
    EXPECT_TRUE(f.Flat());
    EXPECT_TRUE(f.ShowButton());
    // QRect::right() is left + width - 1, hence the 2 for a margin of one pixel.
    EXPECT_EQ(f.width(), f.Button()->geometry().right() + 2);   // button's right edge + 1

    // The caption follows the object name only until it is set explicitly; the later rename must
    // not touch it.
    f.setObjectName(QStringLiteral("rfUnidade"));
    EXPECT_EQ(f.Caption(), QStringLiteral("rfUnidade"));
    f.SetCaption(QStringLiteral("Unidade"));
    f.setObjectName(QStringLiteral("rfOutro"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Unidade"));

    f.resize(300, 21);
    // Qt holds back the resize event of a hidden widget until it is shown, so the children are
    // measured after this call.
    f.show();
    EXPECT_EQ(f.Button()->geometry(), QRect(300 - 21 - 1, 0, 21, 21));
    // The edit starts one pixel after the check box and is 202 wide, so it ends at 278, where the
    // button begins.
    EXPECT_EQ(f.Edit()->geometry(), QRect(76, 0, 300 - 75 - 21 - 2, 21));
    f.SetShowButton(false);
    EXPECT_FALSE(f.Button()->isVisibleTo(&f));
    // Without the button the edit takes its room: 76 + 223 = 299, still one pixel short of the
    // right edge.
    EXPECT_EQ(f.Edit()->geometry(), QRect(76, 0, 300 - 75 - 2, 21));
    f.SetCheckSize(100);
    EXPECT_EQ(f.Edit()->geometry(), QRect(101, 0, 300 - 100 - 2, 21));

    int cliques = 0;
    // The handler receives the filter itself as sender, not the inner button.
    f.OnClick = [&](QObject* s) {
        EXPECT_EQ(s, &f);
        ++cliques;
    };
    f.SetShowButton(true);
    f.Button()->click();
    EXPECT_EQ(cliques, 1);
}

TEST_F(ReportFilterTest, NumeroDeFigurasDoGlyph)
{
    // The count is width divided by height when that is a whole number in range: 64 / 16 gives 4.
    // A ratio of 5, a broken one such as 40 / 16 and a null pixmap fall back to 1.
    struct Caso {
        QSize tamanho;
        int figuras;
    } casos[] = {{QSize(), 1}, {QSize(16, 16), 1}, {QSize(32, 16), 2}, {QSize(64, 16), 4},
                 {QSize(80, 16), 1}, {QSize(40, 16), 1}};
    TReportFilter f;
    for (const Caso& c : casos) {
        QPixmap p;
        if (c.tamanho.isValid()) {
            p = QPixmap(c.tamanho);
            // A new pixmap of a given size has undefined contents until it is filled.
            p.fill(Qt::green);
        }
        f.SetGlyph(p);
        EXPECT_EQ(f.NumGlyphs(), c.figuras) << c.tamanho.width();
    }
}
