/*
 * Runs the generic search window against two small tables and checks what it shows and what it
 * hands back. Pesquisa() and ExecutaPesquisa() do not return until the window is finished, so each
 * test declares its columns, installs an action through the static AoExibir hook and then starts
 * the search; the action types, clicks and checks inside the open window. The results are read
 * afterwards from the return value, ChaveRetorno or the cdsPesqGen dataset. One form serves
 * several searches in a row, but declared columns and bound values belong to a single search and
 * have to be given again.
 */
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Fixed rows of the filter cases, and a table of numbered rows.
void criaTabelas(DbConnection& db, int numeradas)
{
    // Creates both tables before the transaction that fills them is started. PESQ_T has one column
    // for each kind of value the filters and formats treat differently.
    db.execute(QStringLiteral("CREATE TABLE PESQ_T (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                              "NASC DATE, VALOR DOUBLE PRECISION, MARCA CHAR(1), MUNIC VARCHAR(40))"));
    db.execute(QStringLiteral("CREATE TABLE PESQ_N (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"));
    // Each row is there for a case: 1 and 3 share a date, 3 is in lower case and has no mark, 5
    // contains a quote, 6 has an accent, and 7 has no name, date or value. The tests refer to them
    // by code.
    const QList<QVariantList> linhas = {
        {1, QStringLiteral("ANA MARIA"), QDate(2000, 2, 1), 1234.5, QStringLiteral("N"), QStringLiteral("LAGES")},
        {2, QStringLiteral("ANTONIO CARLOS"), QDate(1990, 5, 3), 10.0, QStringLiteral("S"), QStringLiteral("URUBICI")},
        {3, QStringLiteral("maria antonia"), QDate(2000, 2, 1), 0.5, QVariant(), QStringLiteral("LAGES")},
        {4, QStringLiteral("JOSE DA SILVA"), QDate(1985, 1, 9), 7.0, QStringLiteral("N"), QString()},
        {5, QStringLiteral("D'AVILA SOUZA"), QDate(1970, 12, 31), 3.0, QStringLiteral("N"), QString()},
        {6, QStringLiteral("JOÃO ANTUNES"), QDate(1999, 7, 7), 2.0, QStringLiteral("N"), QString()},
        {7, QVariant(), QVariant(), QVariant(), QStringLiteral("N"), QString()},
    };
    auto tr = db.startTransaction();
    for (const QVariantList& l : linhas)
        tr->execute(QStringLiteral("INSERT INTO PESQ_T (COD, NOME, NASC, VALOR, MARCA, MUNIC) VALUES (?, ?, ?, ?, ?, ?)"), l);
    // Names in the reverse order of the codes.
    DbStatement st(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PESQ_N VALUES (:I, 'NOME ' || LPAD(%1 - :I, 4, '0')); I = I + 1; "
                                       "END END").arg(numeradas),
                   false);
    // With 30 rows, code 1 gets "NOME 0029" and code 30 gets "NOME 0000". Sorting by name
    // therefore gives the opposite order of sorting by code, and a test can tell which one was
    // applied.
    st.execute();
    tr->commit();
}

// The texts of one column, as the grid shows them.
QStringList coluna(TfrmPesq_Generica& w, int c)
{
    // Row i is the position on screen after filtering and sorting, not the position in the
    // dataset; Origem() converts from the first to the second.
    QStringList r;
    for (int i = 0; i < w.dscPesqGen->rowCount(); ++i) r << w.dscPesqGen->index(i, c).data().toString();
    return r;
}

// Sends a press and a release straight to the widget given, even if another one has the focus.
void tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// Typed character by character, accented letters too.
void digita(QWidget* w, const QString& texto)
{
    // QTest's own typing helper is limited to ASCII. Here the key code stays unknown and the
    // letter travels in the event's text, which is what a line edit inserts.
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The rest of the rows is read from the event loop, so waiting means processing events. It gives
// up silently after 60 seconds; callers have to check the outcome themselves.
void aguardaCarga(TfrmPesq_Generica& w)
{
    const QDeadlineTimer limite(60000);
    while (!w.CargaCompleta() && !limite.hasExpired()) QCoreApplication::processEvents();
}

// The position comes from the row's rectangle, so the row has to be scrolled into view. Mouse
// events go to the viewport, since that is the widget which receives them in an item view.
void clicaLinha(TfrmPesq_Generica& w, int linha, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    const QRect r = w.grdPesquisa->visualRect(w.dscPesqGen->index(linha, 0));
    QTest::mouseClick(w.grdPesquisa->viewport(), Qt::LeftButton, m, r.center());
}

// Ordered by code, so in query order row n holds COD n + 1. Tests that keep the query order count
// on this.
const QString kSqlT = QStringLiteral("SELECT COD, NOME, NASC, VALOR, MARCA, MUNIC FROM PESQ_T ORDER BY COD");

} // namespace

// Fixture that owns one search form, reused within a test, and the two tables it searches.
class PesqGenericaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        criaTabelas(db, 30);
        // Created once the modules are started and the tables exist. The form has no parent, so
        // TearDown deletes it.
        form = new TfrmPesq_Generica;
    }
    void TearDown() override
    {
        // The hook is static and its closure holds a pointer to this fixture; left in place, it
        // would be called by a later test with that pointer dangling.
        TfrmPesq_Generica::AoExibir = nullptr;
        delete form;
        ShellTest::TearDown();
    }

    // Runs acao inside the shown window; fails when the window never showed.
    void aoExibir(std::function<void(TfrmPesq_Generica&)> acao)
    {
        // Cleared when the action is installed, so a true value afterwards proves that the window
        // of a search started since then was shown.
        exibiu = false;
        // The action is captured by copy because it runs later, inside the search. It need not
        // close the window: the search comes back after it all the same, with no key chosen.
        TfrmPesq_Generica::AoExibir = [this, acao](TfrmPesq_Generica& w) {
            exibiu = true;
            w.activateWindow();
            // Focus checks are meaningful only in the active window, and activation is
            // asynchronous, so it is waited for before the action starts.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            acao(w);
        };
    }
    void colunasNomes()
    {
        // The arguments are field, title, alignment and width. The columns count for the next
        // search only, so this is called again before each one.
        form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        form->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    }

    TfrmPesq_Generica* form = nullptr;
    bool exibiu = false;
};

// Each way of leaving the window is tried on the same form, which also shows that one search
// leaves nothing behind for the next.
TEST_F(PesqGenericaTest, ClosingWithoutAChoiceReturnsNothingAndAChoiceReturnsTheKey)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmPesq_Generica&)> fecha;
        QString esperado;
    };
    // The rows are sorted by name and the empty name of COD 7 comes first. Row 1 is therefore COD
    // 1 and row 2 is COD 2, the keys expected from the two ways of choosing.
    const Caso casos[] = {
        {"Esc in the filter edit", [](TfrmPesq_Generica& w) { tecla(w.edtPesquisa, Qt::Key_Escape); }, QString()},
        {"Esc in the grid", [](TfrmPesq_Generica& w) { tecla(w.grdPesquisa, Qt::Key_Escape); }, QString()},
        {"close button", [](TfrmPesq_Generica& w) { w.close(); }, QString()},
        {"OK on the second row", [](TfrmPesq_Generica& w) { w.DefineLinhaAtual(1); w.btnOK->click(); }, QStringLiteral("1")},
        {"double click", [](TfrmPesq_Generica& w) {
             // A double click reaches a widget as press, release, double click, release. The whole
             // sequence is sent so that the first click makes the row current, as it would with a
             // real mouse.
             const QPoint p = w.grdPesquisa->visualRect(w.dscPesqGen->index(2, 0)).center();
             QTest::mousePress(w.grdPesquisa->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseRelease(w.grdPesquisa->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(w.grdPesquisa->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseRelease(w.grdPesquisa->viewport(), Qt::LeftButton, {}, p);
         }, QStringLiteral("2")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        colunasNomes();
        aoExibir(c.fecha);
        // Sorted by name: (empty), ANA MARIA, ANTONIO CARLOS, D'AVILA SOUZA ...
        const QString r = form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), kSqlT, false);
        EXPECT_TRUE(exibiu);
        EXPECT_EQ(r, c.esperado);
        // The same key can be fetched in three ways, as the result, the member and the Qt
        // property, and they have to agree after a cancelled search too.
        EXPECT_EQ(form->ChaveRetorno, c.esperado);
        EXPECT_EQ(form->property("ChaveRetorno").toString(), c.esperado);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Pesquisa de Pacientes"));
    }
}

// Checks the text filter in both modes within one open window.
TEST_F(PesqGenericaTest, TypedTextFiltersByInitialsOrContainedText)
{
    struct Caso {
        QString texto;
        bool iniciais;
        QStringList nomes;   // in the order shown (sorted by name)
    };
    // A single letter does not filter yet, so "a" keeps all seven rows. From two letters on, case
    // is ignored, a percent sign stands for any text in between, and the quote is an ordinary
    // character. The order is by character code: lower case comes after upper case and "Ã" after
    // "S".
    const QList<Caso> casos = {
        {QStringLiteral("a"), true, {QString(), QStringLiteral("ANA MARIA"), QStringLiteral("ANTONIO CARLOS"),
                                     QStringLiteral("D'AVILA SOUZA"), QStringLiteral("JOSE DA SILVA"),
                                     QStringLiteral("JOÃO ANTUNES"), QStringLiteral("maria antonia")}},
        {QStringLiteral("an"), true, {QStringLiteral("ANA MARIA"), QStringLiteral("ANTONIO CARLOS")}},
        {QStringLiteral("An"), false, {QStringLiteral("ANA MARIA"), QStringLiteral("ANTONIO CARLOS"),
                                       QStringLiteral("JOÃO ANTUNES"), QStringLiteral("maria antonia")}},
        {QStringLiteral("MA"), true, {QStringLiteral("maria antonia")}},
        {QStringLiteral("d'a"), true, {QStringLiteral("D'AVILA SOUZA")}},
        {QStringLiteral("jo%silva"), true, {QStringLiteral("JOSE DA SILVA")}},
        {QStringLiteral("ão"), false, {QStringLiteral("JOÃO ANTUNES")}},
        {QStringLiteral("xyz"), false, {}},
    };
    colunasNomes();
    aoExibir([&](TfrmPesq_Generica& w) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            // Emptied before the mode is changed, so each case starts from the full list and not
            // from the previous text.
            w.edtPesquisa->clear();
            w.chkIniciais->setChecked(c.iniciais);
            digita(w.edtPesquisa, c.texto);
            EXPECT_EQ(coluna(w, 1), c.nomes);
            // The count shown beside the grid has to follow the filter, down to 0 for the text
            // that matches nothing.
            EXPECT_EQ(w.edtReg->text(), QString::number(c.nomes.size()));
        }
        // F6 switches to any part of the name and filters again.
        w.edtPesquisa->clear();
        w.chkIniciais->setChecked(true);
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("an"));
        ASSERT_EQ(w.dscPesqGen->rowCount(), 2);
        // The text stays "an" while the mode changes: two names begin with it and two more contain
        // it, so the list grows from 2 to 4.
        tecla(w.edtPesquisa, Qt::Key_F6);
        EXPECT_FALSE(w.chkIniciais->isChecked());
        EXPECT_EQ(w.dscPesqGen->rowCount(), 4);
        // An emptied box shows every row again.
        w.edtPesquisa->selectAll();
        // Deletes the selection with a key, so the change comes through the edit's own key
        // handling and not through clear().
        tecla(w.edtPesquisa, Qt::Key_Delete);
        EXPECT_EQ(w.edtPesquisa->text(), QString());
        EXPECT_EQ(w.dscPesqGen->rowCount(), 7);
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("7"));
    });
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), kSqlT, false);
    EXPECT_TRUE(exibiu);
}

// Checks that a search can be done from the keyboard alone, with the focus moving between the
// filter and the grid.
TEST_F(PesqGenericaTest, KeysChooseMoveAndTypeIntoTheFilter)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmPesq_Generica&)> teclas;
        QString chave;
    };
    const Caso casos[] = {
        {"Enter on the first match", [](TfrmPesq_Generica& w) {
             // "jo" leaves COD 4 and COD 6, in that order, because the plain S sorts before the
             // accented letter. Enter takes the current row, the first one.
             QTest::keyClicks(w.edtPesquisa, QStringLiteral("jo"));
             tecla(w.edtPesquisa, Qt::Key_Return);
         }, QStringLiteral("4")},
        {"Down, then Enter in the grid", [](TfrmPesq_Generica& w) {
             QTest::keyClicks(w.edtPesquisa, QStringLiteral("jo"));
             // Down does two things at once: it moves to the second match, COD 6, and gives the
             // grid the focus.
             tecla(w.edtPesquisa, Qt::Key_Down);
             EXPECT_EQ(QApplication::focusWidget(), w.grdPesquisa);
             tecla(w.grdPesquisa, Qt::Key_Return);
         }, QStringLiteral("6")},
        {"Up on the first row stays", [](TfrmPesq_Generica& w) {
             // Row 0 is the one with the empty name, so staying there gives key 7.
             tecla(w.edtPesquisa, Qt::Key_Up);
             tecla(w.grdPesquisa, Qt::Key_Return);
         }, QStringLiteral("7")},
        {"a letter in the grid goes to the filter", [](TfrmPesq_Generica& w) {
             w.grdPesquisa->setFocus();
             QTest::keyClicks(w.grdPesquisa, QStringLiteral("m"));
             EXPECT_EQ(w.edtPesquisa->text(), QStringLiteral("m"));
             // The cursor has to stand after the letter passed on from the grid; with the text
             // selected or the cursor in front, the next letter would not make "ma".
             EXPECT_EQ(w.edtPesquisa->cursorPosition(), 1);
             EXPECT_EQ(QApplication::focusWidget(), w.edtPesquisa);
             QTest::keyClicks(w.edtPesquisa, QStringLiteral("a"));
             // "ma" is matched at the start of the name by default and leaves COD 3 alone. Matched
             // anywhere, it would also keep COD 1, which sorts first. The keypad Enter is used
             // here, Return in the other cases.
             tecla(w.edtPesquisa, Qt::Key_Enter);
         }, QStringLiteral("3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        colunasNomes();
        aoExibir(c.teclas);
        EXPECT_EQ(form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), kSqlT, false),
                  c.chave);
        EXPECT_TRUE(exibiu);
    }
}

// A number typed into an integer filter is compared as a value, whatever its length.
TEST_F(PesqGenericaTest, IntegerFilterTakesDigitsOnlyAndALongNumberFindsNothing)
{
    colunasNomes();
    aoExibir([](TfrmPesq_Generica& w) {
        // The letter is dropped as it is typed and the digits around it join up, giving 12.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("1a2"));
        EXPECT_EQ(w.edtPesquisa->text(), QStringLiteral("12"));
        EXPECT_EQ(coluna(w, 0), QStringList{QStringLiteral("12")});
        w.edtPesquisa->clear();
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("5"));
        // One digit does not filter yet, as with names, so all 30 rows stay.
        EXPECT_EQ(w.dscPesqGen->rowCount(), 30);
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("00000000"));
        EXPECT_EQ(w.dscPesqGen->rowCount(), 0);   // 500000000
        // Past nine digits the filter stays on: no code is that long.
        for (int digitos = 10; digitos <= 20; ++digitos) {
            // The number grows from 5,000,000,000, which no longer fits in 32 bits, to 20 digits,
            // which do not fit in 64. At each length the list must stay empty instead of falling
            // back to all the rows or to a wrapped value.
            QTest::keyClicks(w.edtPesquisa, QStringLiteral("0"));
            EXPECT_EQ(w.edtPesquisa->text().size(), digitos);
            EXPECT_EQ(w.dscPesqGen->rowCount(), 0) << digitos;
            EXPECT_EQ(w.edtReg->text(), QStringLiteral("0"));
        }
        // Back to a code that exists.
        w.edtPesquisa->setText(QStringLiteral("0000000012"));
        // Ten characters, but the value is 12: the leading zeros do not count, so length alone
        // must not rule a number out.
        EXPECT_EQ(coluna(w, 0), QStringList{QStringLiteral("12")});
    });
    form->Pesquisa(QStringLiteral("Códigos"), QStringLiteral("COD"), QStringLiteral("COD"),
                   QStringLiteral("SELECT COD, NOME FROM PESQ_N ORDER BY NOME"), false);
    EXPECT_TRUE(exibiu);
}

// A date filter waits until the edit is left, because a half-typed date is not a value to compare
// with.
TEST_F(PesqGenericaTest, DateFilterAppliesWhenTheEditIsLeft)
{
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    form->AdicionaColuna(QStringLiteral("NASC"), QStringLiteral("Nascimento"), QStringLiteral("C"), 90);
    aoExibir([](TfrmPesq_Generica& w) {
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("01/02/2000"));
        EXPECT_EQ(w.dscPesqGen->rowCount(), 7);   // dates filter on leaving the edit
        // The handler gets the widget that is about to receive the focus. It is called directly
        // here, with the OK button as the destination.
        w.edtPesquisaExit(w.btnOK);
        // 01/02/2000 is read as day and month, the first of February, which is the date shared by
        // codes 1 and 3.
        EXPECT_EQ(coluna(w, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("2"));
        // After filtering, the focus is placed in the grid, ready for choosing a row.
        EXPECT_EQ(QApplication::focusWidget(), w.grdPesquisa);
        w.edtPesquisa->clear();
        // Emptying the box needs no leaving: the rows come back at once.
        EXPECT_EQ(w.dscPesqGen->rowCount(), 7);
        // Leaving the edit for real; towards chkIniciais the focus stays there.
        w.edtPesquisa->setFocus();
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("09/01/1985"));
        // This time the handler is reached through a real focus change. The check box keeps the
        // focus; were it sent to the grid, as above, the box could not be used right after typing
        // a date.
        w.chkIniciais->setFocus();
        EXPECT_EQ(coluna(w, 0), QStringList{QStringLiteral("4")});
        EXPECT_EQ(QApplication::focusWidget(), w.chkIniciais);
    });
    form->Pesquisa(QStringLiteral("Datas"), QStringLiteral("COD"), QStringLiteral("NASC"), kSqlT, false);
    EXPECT_TRUE(exibiu);
}

// Checks that a text which is no date is reported by the column's title and changes nothing in the
// window.
TEST_F(PesqGenericaTest, FreeTextInADateFilterIsRefusedNamingTheField)
{
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    form->AdicionaColuna(QStringLiteral("NASC"), QStringLiteral("Nascimento"), QStringLiteral("C"), 90);
    aoExibir([this](TfrmPesq_Generica& w) {
        // A valid filter is applied first, leaving COD 4 alone, so that a refused text which
        // wrongly cleared or emptied the list would show.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("09/01/1985"));
        w.btnOK->setFocus();
        ASSERT_EQ(coluna(w, 0), QStringList{QStringLiteral("4")});
        // Typed after a date, alone, short, or a day that does not exist.
        for (const QString& texto : {QStringLiteral("09/01/1985x"), QStringLiteral("ontem"), QStringLiteral("x"),
                                     QStringLiteral("31/02/2000"), QString(300, QLatin1Char('9'))}) {
            // The last text is 300 characters long, so the label for a failure is cut to 20.
            SCOPED_TRACE(texto.left(20).toStdString());
            dialogs->clear();
            // The edit must have the focus before the text is set, because the check runs when it
            // loses it.
            w.edtPesquisa->setFocus();
            w.edtPesquisa->setText(texto);
            w.btnOK->setFocus();
            // Exactly one message: sending the focus back to the edit must not set off the check
            // again.
            ASSERT_EQ(dialogs->shown.size(), 1);
            // Just the beginning and the end of the message are compared, so the assertion does
            // not depend on how a long text is shown in between.
            EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O filtro de \"Nascimento\" aceita somente datas: \"")
                                                       + texto.left(20)))
                << dialogs->lastText().left(200).toStdString();
            EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("Informe a data como dd/mm/aaaa.")));
            // The text stays to be mended, the rows as they were.
            EXPECT_EQ(QApplication::focusWidget(), w.edtPesquisa);
            // The refused text is still there in full, including the one of 300 characters.
            EXPECT_EQ(w.edtPesquisa->text(), texto);
            EXPECT_EQ(coluna(w, 0), QStringList{QStringLiteral("4")});
        }
        // A blank box and a real date pass without a word.
        dialogs->clear();
        w.edtPesquisa->setText(QStringLiteral("01/02/2000"));
        w.btnOK->setFocus();
        // A valid date right after the refusals filters normally, so they left no state behind.
        EXPECT_EQ(coluna(w, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        w.edtPesquisa->setFocus();
        // Three blanks count as an empty box, not as a wrong date.
        w.edtPesquisa->setText(QStringLiteral("   "));
        w.btnOK->setFocus();
        EXPECT_TRUE(dialogs->shown.isEmpty());
    });
    form->Pesquisa(QStringLiteral("Datas"), QStringLiteral("COD"), QStringLiteral("NASC"), kSqlT, false);
    EXPECT_TRUE(exibiu);
}

// The window has two heights, chosen by the number of rows, plus an addition for the description
// line.
TEST_F(PesqGenericaTest, HeightFollowsTheRowCountAndTheDescriptionLine)
{
    struct Caso {
        int linhas;
        bool descricao;
        int altura;
    };
    // The step lies between 19 and 20 rows: 334 becomes 566. The description line adds 25 in both
    // cases, giving 359 and 591.
    const Caso casos[] = {{19, false, 334}, {19, true, 359}, {20, false, 566}, {20, true, 591}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 rows, description %2").arg(c.linhas).arg(c.descricao).toStdString());
        colunasNomes();
        int altura = 0, topo = 0;
        bool linhaVisivel = false;
        aoExibir([&](TfrmPesq_Generica& w) {
            altura = w.height();
            topo = w.y();
            linhaVisivel = w.dbedtDescr->isVisible();
            if (c.linhas >= 20) {
                // F5 switches between the two heights without losing the addition: with a
                // description, 591 goes to 359 and back to 591.
                tecla(w.grdPesquisa, Qt::Key_F5);
                EXPECT_EQ(w.height(), w.AlturaExtra + 334);
                tecla(w.grdPesquisa, Qt::Key_F5);
                EXPECT_EQ(w.height(), w.AlturaExtra + 566);
            }
        });
        const QString sql = QStringLiteral("SELECT FIRST %1 COD, NOME FROM PESQ_N ORDER BY COD").arg(c.linhas);
        // The description field and the mark field are the last two arguments; an empty name turns
        // the feature off.
        form->ExecutaPesquisa(QStringLiteral("Nomes"), QStringLiteral("COD"), QStringLiteral("NOME"), sql,
                              c.descricao ? QStringLiteral("NOME") : QString(), QString());
        EXPECT_TRUE(exibiu);
        EXPECT_EQ(altura, c.altura);
        EXPECT_EQ(linhaVisivel, c.descricao);
        // The top position is checked for the low window only.
        if (c.linhas < 20) EXPECT_EQ(topo, 150);
    }
}

// The width is picked from four fixed sizes according to the space the columns need.
TEST_F(PesqGenericaTest, WidthFollowsTheDeclaredColumns)
{
    // Total = 20 + (width + 5) per column shown.
    struct Caso {
        QList<int> larguras;
        int largura;
    };
    // The totals sit on both sides of each step: 574 gives 599 and fits in 600, while 575 gives
    // 600 and moves on to 800; 799 stays at 800 and 800 goes to 950; 929 stays at 950 and 930 goes
    // to 1200. The last case adds up to 1005 over four columns.
    const QList<Caso> casos = {{{60, 300}, 600},  {{574}, 600},  {{575}, 800}, {{300, 469}, 800}, {{300, 470}, 950},
                               {{775}, 950},      {{825}, 950},  {{904}, 950}, {{905}, 1200}, {{60, 270, 35, 600}, 1200}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.larguras.size());
        const QStringList campos = {QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("NASC"), QStringLiteral("VALOR")};
        for (int i = 0; i < c.larguras.size(); ++i) form->AdicionaColuna(campos[i], campos[i], QStringLiteral("E"), c.larguras[i]);
        // The query has no such field. Its 500 must not count either: added to the first case, 390
        // would become 895 and the window 950 wide.
        form->AdicionaColuna(QStringLiteral("NAO_EXISTE"), QStringLiteral("x"), QStringLiteral("E"), 500);   // skipped
        int largura = 0, colunas = 0;
        aoExibir([&](TfrmPesq_Generica& w) {
            largura = w.width();
            colunas = w.dscPesqGen->columnCount();
        });
        form->Pesquisa(QStringLiteral("Larguras"), QStringLiteral("COD"), QStringLiteral("NOME"), kSqlT, false);
        EXPECT_EQ(largura, c.largura);
        // One column for each declared width, so the unknown field was not shown as an empty one.
        EXPECT_EQ(colunas, c.larguras.size());
    }
}

// Clicking a title sorts by that column and also makes it the one the typed text is compared with.
TEST_F(PesqGenericaTest, TitleClicksSortAscendingThenReverse)
{
    colunasNomes();
    aoExibir([](TfrmPesq_Generica& w) {
        // The filter field's column starts sorted and highlighted.
        EXPECT_EQ(coluna(w, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                             QStringLiteral("7")}));
        // Bold type marks the column being searched.
        EXPECT_TRUE(w.dscPesqGen->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        const QStringList crescente = {QString(), QStringLiteral("ANA MARIA"), QStringLiteral("ANTONIO CARLOS"),
                                       QStringLiteral("D'AVILA SOUZA"), QStringLiteral("JOSE DA SILVA"),
                                       QStringLiteral("JOÃO ANTUNES"), QStringLiteral("maria antonia")};
        QStringList decrescente = crescente;
        std::reverse(decrescente.begin(), decrescente.end());
        // A real click on the second title.
        QHeaderView* h = w.grdPesquisa->horizontalHeader();
        // The click lands a little inside the section, because a press near its edge would be
        // taken by the header as the start of a resize.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
        EXPECT_EQ(coluna(w, 1), crescente);
        // Sorting and filtering move together: the search began on COD and now works on NOME, and
        // the hint of the edit says so.
        EXPECT_EQ(w.CampoFiltro, QStringLiteral("NOME"));
        EXPECT_EQ(w.ColunaOrdenada, 1);
        EXPECT_FALSE(w.OrdemDecrescente);
        EXPECT_TRUE(w.edtPesquisa->toolTip().endsWith(QStringLiteral("Pesquisando por Nome")));
        EXPECT_TRUE(w.dscPesqGen->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(w.dscPesqGen->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        // A second click on the same title reverses the order, and a third one restores it.
        w.grdPesquisaTitleClick(1);
        EXPECT_EQ(coluna(w, 1), decrescente);
        EXPECT_TRUE(w.OrdemDecrescente);
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
        w.grdPesquisaTitleClick(1);
        EXPECT_EQ(coluna(w, 1), crescente);
        // Back to a column sorted before: its order as it was, then reversed.
        w.grdPesquisaTitleClick(0);
        // A column returned to does not flip on the first click, even though it had been sorted
        // before; the click after that reverses it.
        EXPECT_EQ(coluna(w, 0).first(), QStringLiteral("1"));
        w.grdPesquisaTitleClick(0);
        EXPECT_EQ(coluna(w, 0).first(), QStringLiteral("7"));
        // The current record follows a sort.
        w.DefineLinhaAtual(0);
        w.grdPesquisaTitleClick(1);
        // Row 0 in descending code order is COD 7. The query sorts by name downwards, so the empty
        // name was read last, at index 6. After the new sort the current row must still be that
        // record, wherever it now stands.
        EXPECT_EQ(w.dscPesqGen->Origem(w.LinhaAtual()), 6);
    });
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("COD"),
                   QStringLiteral("SELECT COD, NOME FROM PESQ_T ORDER BY NOME DESC"), false);
    EXPECT_TRUE(exibiu);
}

// A semicolon after the filter field means: search by this field, but leave the rows as the query
// delivered them.
TEST_F(PesqGenericaTest, FilterFieldWithSemicolonKeepsTheQueryOrder)
{
    colunasNomes();
    aoExibir([](TfrmPesq_Generica& w) {
        EXPECT_EQ(coluna(w, 0).mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // The column is marked as the searched one although it is not sorted, so no sort arrow may
        // appear.
        EXPECT_TRUE(w.dscPesqGen->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(w.CampoFiltro, QStringLiteral("NOME"));
        EXPECT_EQ(w.ManterOrdem, 0);
        EXPECT_FALSE(w.grdPesquisa->horizontalHeader()->isSortIndicatorShown());
        // The next click on it sorts.
        w.grdPesquisaTitleClick(1);
        // Position 0 is taken by the empty name, so the first real name stands at 1.
        EXPECT_EQ(coluna(w, 1).at(1), QStringLiteral("ANA MARIA"));
    });
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME;"), kSqlT, false);
    EXPECT_TRUE(exibiu);
}

// With several choices allowed, the keys come back separated by commas in the order of the clicks,
// not in the order of the rows.
TEST_F(PesqGenericaTest, MultiSelectionReturnsTheKeysInTheOrderChosen)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmPesq_Generica&)> acao;
        QString esperado;
    };
    const Caso casos[] = {
        {"nothing selected, a row current", [](TfrmPesq_Generica& w) {
             // A current row is not a selected one. In this mode OK returns nothing for it, unlike
             // the single-choice search at the end of the test.
             w.DefineLinhaAtual(3);
             w.btnOK->click();
         }, QString()},
        {"third row, then first", [](TfrmPesq_Generica& w) {
             // Row 2 is COD 3 and row 0 is COD 1, clicked in that order, hence "3,1". Control adds
             // to the selection where a plain click would replace it.
             clicaLinha(w, 2);
             clicaLinha(w, 0, Qt::ControlModifier);
             w.btnOK->click();
         }, QStringLiteral("3,1")},
        {"a selection kept across a filter", [](TfrmPesq_Generica& w) {
             clicaLinha(w, 4);
             // The filter hides COD 5, which is already selected, and shows codes 1 and 2.
             // Control-clicking row 1 adds COD 2, and both must be there once the filter is
             // cleared.
             QTest::keyClicks(w.edtPesquisa, QStringLiteral("an"));
             ASSERT_EQ(w.dscPesqGen->rowCount(), 2);
             clicaLinha(w, 1, Qt::ControlModifier);
             w.edtPesquisa->clear();
             w.btnOK->click();
         }, QStringLiteral("5,2")},
        {"selected, then Esc", [](TfrmPesq_Generica& w) {
             clicaLinha(w, 1);
             // Esc discards the selection as well as closing the window.
             tecla(w.grdPesquisa, Qt::Key_Escape);
         }, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        form->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
        aoExibir(c.acao);
        // The last argument allows several choices. The semicolon keeps the code order that the
        // row numbers above depend on.
        EXPECT_EQ(form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME;"), kSqlT, true),
                  c.esperado);
        EXPECT_TRUE(exibiu);
    }
    // A single-choice search after it selects one row again.
    colunasNomes();
    aoExibir([](TfrmPesq_Generica& w) {
        // The form had been switched to multiple selection by the searches before, so the mode has
        // to be set back for each search.
        EXPECT_EQ(w.grdPesquisa->selectionMode(), QAbstractItemView::SingleSelection);
        w.btnOK->click();
    });
    // Nothing was clicked: the first row is current on opening, and in this mode that is enough
    // for OK.
    EXPECT_EQ(form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("COD"), kSqlT, false),
              QStringLiteral("1"));
}

// Marks are stored in the dataset itself, so they survive both a filter and the closing of the
// window.
TEST_F(PesqGenericaTest, ClickingARowTogglesItsMarkAndTheMarksStayAfterClosing)
{
    form->AdicionaColuna(QStringLiteral("MARCA"), QStringLiteral("X"), QStringLiteral("C"), 30);
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    form->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    aoExibir([](TfrmPesq_Generica& w) {
        EXPECT_EQ(w.dscPesqGen->index(0, 0).data().toString(), QString());   // painted, not written
        clicaLinha(w, 0);          // COD 1: N -> S
        // The click is on the code column, so a row is toggled from any of its cells and not just
        // from the mark.
        w.grdPesquisaCellClick(w.dscPesqGen->index(1, 1));   // COD 2: S -> N
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("ma"));
        ASSERT_EQ(w.dscPesqGen->rowCount(), 1);
        // A missing value becomes N, not S: only N turns into S. The same click also clears the
        // filter text, ready for the next search.
        clicaLinha(w, 0);          // COD 3: empty -> N, and the filter goes
        EXPECT_EQ(w.edtPesquisa->text(), QString());
        EXPECT_EQ(w.dscPesqGen->rowCount(), 7);
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("7"));
        // All the rows are back and the clicked record, at dataset index 2, is still the current
        // one although its position on screen changed.
        EXPECT_EQ(w.dscPesqGen->Origem(w.LinhaAtual()), 2);
        // Linha() is the reverse of Origem(): it gives the screen row of dataset record 3, which
        // is COD 4.
        w.grdPesquisaCellClick(w.dscPesqGen->index(w.dscPesqGen->Linha(3), 1));   // COD 4: N -> S
        // Leaving with Esc cancels the choice of a row but not the marks already set.
        tecla(w.edtPesquisa, Qt::Key_Escape);
    });
    // The last argument names the field that holds the marks.
    form->ExecutaPesquisa(QStringLiteral("Marcas"), QStringLiteral("COD"), QStringLiteral("NOME;"), kSqlT, QString(),
                          QStringLiteral("MARCA"));
    EXPECT_TRUE(exibiu);
    TClientDataSet* ds = form->cdsPesqGen;
    // The dataset stays open with its rows after the search, because the caller still has to
    // collect the marks.
    ASSERT_TRUE(ds && ds->Active());
    QStringList marcas;
    for (int i = 0; i < ds->RecordCount(); ++i) marcas << ds->RowValue(i, ds->FieldByName(QStringLiteral("MARCA"))->Index()).toString();
    // Codes 1 and 4 went from N to S, 2 from S to N, and 3 from empty to N; the other three were
    // not clicked.
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"),
                                   QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")}));
    QLineEdit lista;
    // Appends the codes of the rows marked S to the edit, reading them from the search that has
    // just ended.
    TFuncaoConfig::AcrescentaMarcadosPesquisa(&lista, QStringLiteral("MARCA"), QStringLiteral("COD"));
    EXPECT_EQ(lista.text(), QStringLiteral("1, 4"));
}

// A long result is shown after its first block and read to the end while the window is open. The
// test looks at it before, during and after, then at a window closed too early.
TEST_F(PesqGenericaTest, RowsShowBeforeTheWholeResultIsReadAndTheResultEndsWhole)
{
    // The 30 rows are replaced by 2500, numbered the same way: code 1 is "NOME 2499" and code 2500
    // is "NOME 0000".
    db.execute(QStringLiteral("DELETE FROM PESQ_N"));
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2500) DO BEGIN "
                              "INSERT INTO PESQ_N VALUES (:I, 'NOME ' || LPAD(2500 - :I, 4, '0')); I = I + 1; END END"));
    const QString sql = QStringLiteral("SELECT COD, NOME FROM PESQ_N ORDER BY COD");
    colunasNomes();
    // Looked at as soon as the window shows, before any further event.
    int lidasAoExibir = 0, linhasAoExibir = 0;
    // The hook is set directly, not through aoExibir(), because that helper waits for the window
    // to become active. Waiting processes events, and the remaining rows would be read meanwhile.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        exibiu = true;
        lidasAoExibir = w.LinhasLidas();
        linhasAoExibir = w.dscPesqGen->rowCount();
        // The names of the last codes come last from the database.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("nome 00"));
        // The names from 0000 to 0099 belong to codes 2401 to 2500, and none of those has been
        // read yet.
        EXPECT_EQ(w.dscPesqGen->rowCount(), 0);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        aguardaCarga(w);
        // Waiting ends after a time limit too, so completion has to be asserted before the counts
        // mean anything.
        ASSERT_TRUE(w.CargaCompleta());
        EXPECT_EQ(w.LinhasLidas(), 2500);
        // The rows that arrived later went through the filter already typed: the 100 names
        // beginning with "NOME 00" are there, without typing again.
        EXPECT_EQ(w.dscPesqGen->rowCount(), 100);
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("100"));
        const QStringList nomes = coluna(w, 1);
        QStringList ordenados = nomes;
        ordenados.sort();
        // They were read in the reverse order of their names, so this shows that late rows are put
        // in their sorted place and not just appended.
        EXPECT_EQ(nomes, ordenados);
        EXPECT_EQ(nomes.first(), QStringLiteral("NOME 0000"));
        w.edtPesquisa->clear();
        EXPECT_EQ(coluna(w, 1).first(), QStringLiteral("NOME 0000"));
        EXPECT_EQ(coluna(w, 1).last(), QStringLiteral("NOME 2499"));
        w.DefineLinhaAtual(0);
        tecla(w.grdPesquisa, Qt::Key_Return);
    };
    EXPECT_EQ(form->Pesquisa(QStringLiteral("Nomes"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, false),
              QStringLiteral("2500"));
    EXPECT_TRUE(exibiu);
    // Some rows, but not all, had been read when the window appeared, which is the point of
    // reading in blocks.
    EXPECT_GT(linhasAoExibir, 0);
    EXPECT_LT(lidasAoExibir, 2500);
    EXPECT_EQ(form->cdsPesqGen->FieldByName(QStringLiteral("COD"))->AsInteger(), 2500);   // the chosen record

    // Closed at once: the reading stops and the caller gets the current row.
    colunasNomes();
    // Starts as true so that the check below fails if the hook never runs.
    bool completaAoFechar = true;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        completaAoFechar = w.CargaCompleta();
        w.close();
    };
    form->Pesquisa(QStringLiteral("Nomes"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);
    EXPECT_FALSE(completaAoFechar);
    // Closing ends the reading for good: the search counts as complete although most of the rows
    // were never fetched.
    EXPECT_TRUE(form->CargaCompleta());
    // Of the rows read, just the current one is handed over.
    EXPECT_EQ(form->cdsPesqGen->RecordCount(), 1);
    // The block holds codes 1 to 100, named from 2499 down to 2400, and sorting by name puts 2400
    // on top.
    EXPECT_EQ(form->cdsPesqGen->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("NOME 2400"));   // first of the 100 read
    // Reducing the dataset to one record must not look like edits waiting to be saved.
    EXPECT_EQ(form->cdsPesqGen->ChangeCount(), 0);
}

// A failing query must leave the form ready for another search.
TEST_F(PesqGenericaTest, AQueryErrorReachesTheCallerAndLeavesNothingForTheNextSearch)
{
    colunasNomes();
    aoExibir([](TfrmPesq_Generica&) {});
    EXPECT_THROW(form->Pesquisa(QStringLiteral("Erro"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                QStringLiteral("SELECT COD, NOME FROM TABELA_QUE_NAO_EXISTE"), false),
                 DbError);
    // The error came before anything was shown, so the hook did not run.
    EXPECT_FALSE(exibiu);
    EXPECT_FALSE(form->isVisible());
    // A waiting cursor set for the query would stay over the whole application if the exception
    // skipped its removal.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form->AdicionaColuna(QStringLiteral("NASC"), QStringLiteral("Nascimento"), QStringLiteral("C"), 90);
    int colunas = 0;
    aoExibir([&](TfrmPesq_Generica& w) { colunas = w.dscPesqGen->columnCount(); });
    form->Pesquisa(QStringLiteral("Datas"), QStringLiteral("COD"), QStringLiteral("NASC"), kSqlT, false);
    EXPECT_TRUE(exibiu);
    // The two columns of the failed search are gone. Both fields exist in this query, so if they
    // had been kept there would be three columns.
    EXPECT_EQ(colunas, 1);
}

// The switch is read for each search: the same form is plain in the first round and striped in the
// second, once the row is stored for user 1.
TEST_F(PesqGenericaTest, StripedRowsFollowTheUsersSwitch)
{
    for (const bool zebrado : {false, true}) {
        SCOPED_TRACE(zebrado);
        if (zebrado)
            db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (900, 1, 'Pesquisa_Zebrado', 'S')"));
        colunasNomes();
        QVariant par, impar;
        aoExibir([&](TfrmPesq_Generica& w) {
            par = w.dscPesqGen->index(0, 1).data(Qt::BackgroundRole);
            impar = w.dscPesqGen->index(1, 1).data(Qt::BackgroundRole);
        });
        form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), kSqlT, false);
        EXPECT_EQ(form->Zebrado, zebrado ? QStringLiteral("S") : QStringLiteral("N"));
        // Without stripes the model gives no background at all, which leaves the colour to the
        // grid.
        EXPECT_EQ(par.isValid(), zebrado);
        if (zebrado) EXPECT_NE(par.value<QBrush>().color(), impar.value<QBrush>().color());
    }
}

// The description line shows a field of the current row that need not be one of the columns.
TEST_F(PesqGenericaTest, DescriptionLineShowsTheCurrentRowAndDecimalsAreFormatted)
{
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    form->AdicionaColuna(QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("D"), 90);
    aoExibir([](TfrmPesq_Generica& w) {
        // This is the same 25 by which the description line makes the window taller.
        EXPECT_EQ(w.AlturaExtra, 25);
        EXPECT_EQ(w.dbedtDescr->text(), QStringLiteral("LAGES"));
        w.DefineLinhaAtual(1);
        // The text follows the current row without a click.
        EXPECT_EQ(w.dbedtDescr->text(), QStringLiteral("URUBICI"));
        // The stored 1234.5 is shown with a point for thousands, a comma and two decimals.
        EXPECT_EQ(w.dscPesqGen->index(0, 1).data().toString(), QStringLiteral("1.234,50"));
        // The role may carry a vertical alignment too, so it is masked out before comparing.
        EXPECT_EQ(w.dscPesqGen->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  int(Qt::AlignRight));
        EXPECT_EQ(w.cdsPesqGen->FieldByName(QStringLiteral("VALOR"))->DisplayLabel, QStringLiteral("Valor"));
        w.btnOK->click();
    });
    form->ExecutaPesquisa(QStringLiteral("Valores"), QStringLiteral("COD"), QStringLiteral("COD"), kSqlT,
                          QStringLiteral("MUNIC"), QString());
    EXPECT_EQ(form->ChaveRetorno, QStringLiteral("2"));
    // The form outlives the search, so the line is hidden again once the window has closed.
    EXPECT_FALSE(form->dbedtDescr->isVisible());
}

// Checks that sorting, filtering and the returned record go by the real type of each value, not by
// the text used to show or keep it.
TEST_F(PesqGenericaTest, RowsKeptAsTextSortFilterAndComeBackTyped)
{
    // The added columns cover a whole number beyond 32 bits, a fixed decimal, and times with
    // milliseconds. GRANDE and HORA are not declared as grid columns but have to come back as
    // well.
    const QString sql = QStringLiteral(
        "SELECT COD, NOME, NASC, VALOR, MARCA, CAST(COD AS BIGINT) * 10000000000 AS GRANDE, "
        "CAST(VALOR AS NUMERIC(15, 2)) AS DEC2, CAST('2024-03-15 14:30:05.123' AS TIMESTAMP) AS TS, "
        "CAST('12:34:56.789' AS TIME) AS HORA FROM PESQ_T ORDER BY COD");
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    form->AdicionaColuna(QStringLiteral("NASC"), QStringLiteral("Nascimento"), QStringLiteral("C"), 90);
    form->AdicionaColuna(QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("D"), 90);
    form->AdicionaColuna(QStringLiteral("DEC2"), QStringLiteral("Decimal"), QStringLiteral("D"), 90);
    form->AdicionaColuna(QStringLiteral("TS"), QStringLiteral("Momento"), QStringLiteral("C"), 130);
    aoExibir([](TfrmPesq_Generica& w) {
        // Sorted by value, not by text: "10" after "7", "1990" before "2000".
        const QStringList porValor = {"7", "3", "6", "5", "4", "2", "1"};
        const QStringList porData = {"7", "5", "4", "2", "6", "1", "3"};
        // Column 2 is VALOR and column 3 is DEC2. They hold the same numbers in different database
        // types, so both must give the same order.
        w.grdPesquisaTitleClick(2);
        EXPECT_EQ(coluna(w, 0), porValor);
        w.grdPesquisaTitleClick(3);
        EXPECT_EQ(coluna(w, 0), porValor);
        w.grdPesquisaTitleClick(1);
        EXPECT_EQ(coluna(w, 0), porData);
        w.grdPesquisaTitleClick(1);
        // Not a plain mirror of the ascending list: codes 1 and 3 share a date and stay in that
        // order both ways.
        EXPECT_EQ(coluna(w, 0), (QStringList{"1", "3", "6", "2", "4", "5", "7"}));   // equal dates keep their order
        // Shown as before.
        w.grdPesquisaTitleClick(0);
        EXPECT_EQ(coluna(w, 2).first(), QStringLiteral("1.234,50"));
        EXPECT_EQ(coluna(w, 3).first(), QStringLiteral("1.234,50"));
        // The milliseconds are left out on screen only; the value returned below still has its
        // 123.
        EXPECT_EQ(coluna(w, 4).first(), QStringLiteral("15/03/2024 14:30:05"));
        EXPECT_EQ(coluna(w, 1).last(), QString());
        // A decimal filter compares values.
        w.grdPesquisaTitleClick(2);
        // "10" finds the value 10 and not the other numbers, and "0,5" finds 0.5 although it is
        // shown with two decimals. A number of eleven digits matches nothing and raises no error.
        for (const auto& [texto, cods] : std::vector<std::pair<QString, QStringList>>{
                 {"10", {"2"}}, {"0,5", {"3"}}, {"1234,50", {"1"}}, {"12345678901", {}}}) {
            w.edtPesquisa->setText(texto);
            EXPECT_EQ(coluna(w, 0), cods) << texto.toStdString();
        }
        w.edtPesquisa->setText(QStringLiteral("10"));
        // The filter has left a single row, COD 2, so OK returns it without a click.
        w.btnOK->click();
    });
    EXPECT_EQ(form->Pesquisa(QStringLiteral("Tipos"), QStringLiteral("COD"), QStringLiteral("COD"), sql, false),
              QStringLiteral("2"));
    EXPECT_TRUE(exibiu);

    // The chosen row comes back with its values typed as the database gave them.
    TClientDataSet* ds = form->cdsPesqGen;
    ASSERT_EQ(ds->RecordCount(), 1);
    // Reads a field of the only record left, as the variant the dataset holds.
    auto valor = [ds](const char* campo) { return ds->FieldByName(QString::fromLatin1(campo))->Value(); };
    EXPECT_EQ(valor("COD"), QVariant(2));
    EXPECT_EQ(valor("NOME"), QVariant(QStringLiteral("ANTONIO CARLOS")));
    EXPECT_EQ(valor("NASC"), QVariant(QDate(1990, 5, 3)));
    // The comparison after this converts to double by itself, so the stored type is checked
    // separately.
    EXPECT_EQ(valor("VALOR").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(valor("VALOR").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(valor("DEC2").toDouble(), 10.0);
    EXPECT_EQ(valor("MARCA"), QVariant(QStringLiteral("S")));
    // 2 times 10,000,000,000 does not fit in 32 bits, so a value cut to an int on the way would
    // show here.
    EXPECT_EQ(valor("GRANDE").toLongLong(), 20000000000LL);
    EXPECT_EQ(valor("TS").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5, 123)));
    EXPECT_EQ(valor("HORA").toTime(), QTime(12, 34, 56, 789));

    // An empty value stays empty, not a blank text or a zero.
    form->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    aoExibir([](TfrmPesq_Generica& w) {
        // The semicolon in the filter field keeps the code order, so row 6 is COD 7, the row
        // without name, date or value.
        w.DefineLinhaAtual(6);
        w.btnOK->click();
    });
    EXPECT_EQ(form->Pesquisa(QStringLiteral("Tipos"), QStringLiteral("COD"), QStringLiteral("COD;"), sql, false),
              QStringLiteral("7"));
    ds = form->cdsPesqGen;
    for (const char* campo : {"NOME", "NASC", "VALOR", "DEC2"}) {
        SCOPED_TRACE(campo);
        // IsNull() tells a missing value from an empty text or a zero, which AsString() would not.
        EXPECT_TRUE(ds->FieldByName(QString::fromLatin1(campo))->IsNull());
    }
    EXPECT_EQ(ds->FieldByName(QStringLiteral("MARCA"))->AsString(), QStringLiteral("N"));
}

// Values placed in Parametros replace the question marks of the next search and are used up by it.
TEST_F(PesqGenericaTest, TypedValuesAreBoundToTheSearchAndTakenByIt)
{
    // A typed name with a quote and SQL in it is a value, never part of the statement.
    colunasNomes();
    QStringList nomes;
    // This action stays installed for the three searches below, and each one overwrites the list.
    aoExibir([&](TfrmPesq_Generica& w) { nomes = coluna(w, 1); });
    // Pasted into the statement, this text would close the quote and make the condition true for
    // every row. Bound as a value, it is just a name that nobody has.
    form->Parametros = {QStringLiteral("D'AVILA SOUZA' OR '1'='1")};
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"),
                   QStringLiteral("SELECT COD, NOME FROM PESQ_T WHERE NOME = ?"), false);
    EXPECT_TRUE(exibiu);
    EXPECT_TRUE(nomes.isEmpty());
    // The list is emptied by the search itself, not by the caller.
    EXPECT_TRUE(form->Parametros.isEmpty());

    colunasNomes();
    form->Parametros = {QStringLiteral("D'AVILA SOUZA")};
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"),
                   QStringLiteral("SELECT COD, NOME FROM PESQ_T WHERE NOME = ?"), false);
    // The quote is part of the name and needs no doubling, since the value is bound.
    EXPECT_EQ(nomes, QStringList{QStringLiteral("D'AVILA SOUZA")});

    // Taken by that search: the next one without values binds nothing (a null matches no name).
    colunasNomes();
    form->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"),
                   QStringLiteral("SELECT COD, NOME FROM PESQ_T WHERE NOME = ?"), false);
    // The action has overwritten the list again: had the earlier value been kept, COD 5 would be
    // in it once more.
    EXPECT_TRUE(nomes.isEmpty());
}

// When the database has to sort before giving the first row, the window opens first and says that
// it is waiting.
TEST_F(PesqGenericaTest, AnOrderTheEngineSortsShowsTheWindowSayingSoBeforeTheRows)
{
    struct Caso {
        QString sql;
        bool ordena;
    };
    // The two statements differ just in their order. The window sorts by name in either case, so
    // the rows end up the same and only the notice differs.
    const Caso casos[] = {
        {QStringLiteral("SELECT COD, NOME FROM PESQ_N ORDER BY NOME"), true},    // no index on NOME
        {QStringLiteral("SELECT COD, NOME FROM PESQ_N ORDER BY COD"), false},    // the key's index
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        bool visivel = false;
        QString contagem;
        // The first event once the window is up, before anything is read.
        QTimer::singleShot(0, form, [&] {
            // The timer is armed before the search starts and fires at the first chance inside it.
            // The variables it writes to are locals of this round, which the search does not
            // outlast.
            visivel = form->isVisible();
            contagem = form->edtReg->text();
        });
        colunasNomes();
        QStringList nomes;
        aoExibir([&](TfrmPesq_Generica& w) {
            // The rows may still be on their way when the window shows, so the reading has to end
            // before the names are copied.
            aguardaCarga(w);
            nomes = coluna(w, 1);
        });
        form->Pesquisa(QStringLiteral("Nomes"), QStringLiteral("COD"), QStringLiteral("NOME"), c.sql, false);
        EXPECT_TRUE(visivel);
        // Both sides are true or both false: the notice has to appear for the first statement and
        // must not appear for the second.
        EXPECT_EQ(contagem == QStringLiteral("Ordenando ..."), c.ordena) << contagem.toStdString();
        // The size is asserted first, because first() and last() need a list that is not empty.
        ASSERT_EQ(nomes.size(), 30);
        EXPECT_EQ(nomes.first(), QStringLiteral("NOME 0000"));
        EXPECT_EQ(nomes.last(), QStringLiteral("NOME 0029"));
    }
}
