// Fields driven as an assistive tool drives them (through the accessibility
// interface) and as a keyboard user does: a text set, inserted or replaced
// reaches the bound field and counts as typed; a box or an option ticked is
// clicked; Tab leaves every memo, Ctrl+Tab puts a tab into it.
#include "TestDb.h"

#include "DataBinding.h"
#include "UAcessibilidade.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// Shows one window with a line of fields, of which only assunto and memo are bound to the dataset,
// and leaves the tests to drive them by accessibility calls or by keys.
class LeitorETecladoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, TEXTO) VALUES (1, 'A', 'B')"));
        ds.SetConnection(&db);
        ds.CommandText = QStringLiteral("SELECT COD, ASSUNTO, TEXTO FROM MENSAGEM ORDER BY COD");
        // The dataset is open on its single row before the fields are bound, so they start with
        // 'A' and 'B'.
        ds.Open();
        janela = std::make_unique<QWidget>();
        auto* v = new QVBoxLayout(janela.get());
        // The fields are created without a parent and adopted by the window here. The order of
        // this list is also their Tab order, on which the memo test depends.
        for (QWidget* w : std::initializer_list<QWidget*>{antes, assunto, memo, rico, somenteLeitura, marca, opcao, depois}) v->addWidget(w);
        somenteLeitura->setReadOnly(true);
        DataBinding::bindEdit(assunto, &ds, QStringLiteral("ASSUNTO"));
        DataBinding::bindMemo(memo, &ds, QStringLiteral("TEXTO"));
        janela->show();
        QApplication::setActiveWindow(janela.get());
    }
    void TearDown() override
    {
        // Deletes the adopted fields with their window while the dataset they are bound to still
        // exists; the field pointers must not be used afterwards.
        janela.reset();
        DbTest::TearDown();
    }
    static QAccessibleInterface* leitor(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    TClientDataSet ds{nullptr, QStringLiteral("cdsMensagem")};
    QLineEdit* antes = new QLineEdit;
    QLineEdit* assunto = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QTextEdit* rico = new QTextEdit;
    QPlainTextEdit* somenteLeitura = new QPlainTextEdit;
    QCheckBox* marca = new QCheckBox(QStringLiteral("&Concluida"));
    QRadioButton* opcao = new QRadioButton(QStringLiteral("Urgente"));
    QLineEdit* depois = new QLineEdit;
    std::unique_ptr<QWidget> janela;
};

} // namespace

// Follows a text from the accessibility interface through the edit and the dataset to the
// database, checking at each stage that it is treated as typing.
TEST_F(LeitorETecladoTest, TextSetThroughTheReaderIsTyped)
{
    QSignalSpy editado(assunto, &QLineEdit::textEdited);
    QAccessibleInterface* i = leitor(assunto);
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->role(), QAccessible::EditableText);
    i->setText(QAccessible::Value, QStringLiteral("BARULHO"));
    EXPECT_EQ(assunto->text(), QStringLiteral("BARULHO"));
    // QLineEdit::setText clears the modified mark and emits no textEdited. The mark being set and
    // the signal counted once show that the text came in as an edit.
    EXPECT_TRUE(assunto->isModified());
    EXPECT_EQ(editado.count(), 1);
    // The dataset was only browsing, so the text must also have put the record into edit.
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds.Value(QStringLiteral("ASSUNTO")).toString(), QStringLiteral("BARULHO"));
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("BARULHO"));
    // Inserted, replaced and deleted as an editing tool does.
    QAccessibleEditableTextInterface* e = i->editableTextInterface();
    ASSERT_NE(e, nullptr);
    // Positions count from 0 and the end is exclusive. BARULHO has 7 characters, so inserting at 7
    // appends; replacing 0 to 7 swaps just that word and gives "SOM NA RUA", 10 characters long;
    // deleting 3 to 10 leaves "SOM".
    e->insertText(7, QStringLiteral(" NA RUA"));
    EXPECT_EQ(ds.Value(QStringLiteral("ASSUNTO")).toString(), QStringLiteral("BARULHO NA RUA"));
    e->replaceText(0, 7, QStringLiteral("SOM"));
    EXPECT_EQ(ds.Value(QStringLiteral("ASSUNTO")).toString(), QStringLiteral("SOM NA RUA"));
    e->deleteText(3, 10);
    EXPECT_EQ(ds.Value(QStringLiteral("ASSUNTO")).toString(), QStringLiteral("SOM"));
    ASSERT_NE(i->textInterface(), nullptr);
    EXPECT_EQ(i->textInterface()->characterCount(), 3);
    EXPECT_EQ(i->textInterface()->text(0, 2), QStringLiteral("SO"));
    // A memo's text set so is the record's too; a read-only edit takes nothing.
    leitor(memo)->setText(QAccessible::Value, QStringLiteral("DITADO"));
    EXPECT_EQ(ds.Value(QStringLiteral("TEXTO")).toString(), QStringLiteral("DITADO"));
    // Post closes the edit in the dataset and ApplyUpdates sends it on, 0 being the expected count
    // of errors. The select that follows reads the stored row and not the dataset.
    ds.Post();
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ASSUNTO || ':' || TEXTO FROM MENSAGEM WHERE COD = 1")).toString(),
              QStringLiteral("SOM:DITADO"));
    depois->setReadOnly(true);
    leitor(depois)->setText(QAccessible::Value, QStringLiteral("X"));
    EXPECT_TRUE(depois->text().isEmpty());
}

// Runs the same checks on a check box and a radio button, both starting unticked.
TEST_F(LeitorETecladoTest, BoxesTickedThroughTheReaderAreClicked)
{
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{marca, opcao}) {
        SCOPED_TRACE(b->text().toStdString());
        // Setting the checked state from code would change the box without emitting clicked, so
        // this spy is what tells a real click from a mere change of state.
        QSignalSpy clicado(b, &QAbstractButton::clicked);
        QAccessibleInterface* i = leitor(b);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), b == marca ? QAccessible::CheckBox : QAccessible::RadioButton);
        // The caption "&Concluida" is read without its shortcut mark.
        EXPECT_EQ(i->text(QAccessible::Name), b == marca ? QStringLiteral("Concluida") : QStringLiteral("Urgente"));
        EXPECT_TRUE(i->state().checkable);
        EXPECT_FALSE(i->state().checked);
        ASSERT_NE(i->actionInterface(), nullptr);
        ASSERT_EQ(i->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
        i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(i->state().checked);
        EXPECT_EQ(clicado.count(), 1);
    }
    // A disabled box must offer no action at all, so a reader has nothing to trigger.
    marca->setEnabled(false);
    EXPECT_TRUE(leitor(marca)->actionInterface()->actionNames().isEmpty());
}

// Covers a plain memo, a rich one and a read-only one: Tab must reach the next field, and
// Shift+Tab from there must come back.
TEST_F(LeitorETecladoTest, TabLeavesEveryMemoAndCtrlTabPutsATabInIt)
{
    const struct {
        QWidget* memo;
        QWidget* seguinte;
    } casos[] = {{memo, rico}, {rico, somenteLeitura}, {somenteLeitura, marca}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.memo->metaObject()->className());
        c.memo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.memo->hasFocus());
        QTest::keyClick(c.memo, Qt::Key_Tab);
        EXPECT_TRUE(c.seguinte->hasFocus());
        QTest::keyClick(c.seguinte, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(c.memo->hasFocus());
    }
    memo->setFocus(Qt::TabFocusReason);
    // With the caret at the end the tab is appended, so the expected text is simply the old one
    // plus a tab: "B" becomes "B\t", in the memo and in its bound field alike.
    memo->moveCursor(QTextCursor::End);
    const QString antesDoTab = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), antesDoTab + QLatin1Char('\t'));
    EXPECT_EQ(ds.Value(QStringLiteral("TEXTO")).toString(), antesDoTab + QLatin1Char('\t'));
    rico->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rico, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(rico->toPlainText(), QStringLiteral("\t"));
    somenteLeitura->setFocus(Qt::TabFocusReason);
    QTest::keyClick(somenteLeitura, Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab counts as typing, so a read-only memo stays empty.
    EXPECT_TRUE(somenteLeitura->toPlainText().isEmpty());
}

// A field no caption names is named by its component, and a field the window
// shows after it was itself shown (a panel that opens with a record) is named
// as the first ones were; the edit of a box typed in is announced by the box.
TEST_F(LeitorETecladoTest, FieldsShownLaterOrWithoutCaptionStillHaveANameOfTheirOwn)
{
    // Uses a window of its own; the local depois hides the fixture's field of the same name.
    QWidget w;
    auto* v = new QVBoxLayout(&w);
    auto* rotulo = new QLabel(QStringLiteral("Profissão:"));
    auto* caixa = new QComboBox;
    caixa->setEditable(true);
    rotulo->setBuddy(caixa);
    auto* idade = new QLineEdit;
    idade->setObjectName(QStringLiteral("edtIdade"));
    auto* origem = new QLineEdit;
    origem->setObjectName(QStringLiteral("edtDataOrig"));
    auto* depois = new QLineEdit;
    depois->setObjectName(QStringLiteral("dbedtCodCBO"));
    for (QWidget* c : std::initializer_list<QWidget*>{rotulo, caixa, idade, origem, depois}) v->addWidget(c);
    // Hidden before the naming runs, so it stands for a field in a panel that opens later.
    depois->hide();
    w.show();
    Acessibilidade::NomeiaControles(&w);
    // The name comes from the component's: the prefix goes and a space is put before a new word,
    // so edtDataOrig reads "Data Orig". A run of capitals stays together, as dbedtCodCBO shows
    // below with "Cod CBO".
    EXPECT_EQ(leitor(idade)->text(QAccessible::Name), QStringLiteral("Idade"));
    EXPECT_EQ(leitor(origem)->text(QAccessible::Name), QStringLiteral("Data Orig"));
    EXPECT_TRUE(leitor(caixa)->text(QAccessible::Name).startsWith(QStringLiteral("Profissão")));
    EXPECT_EQ(leitor(caixa->lineEdit())->text(QAccessible::Name), leitor(caixa)->text(QAccessible::Name));
    EXPECT_TRUE(leitor(depois)->text(QAccessible::Name).isEmpty());
    depois->show();
    // The naming is not called a second time: showing the field and letting pending events run
    // must be enough for it to get its name.
    QCoreApplication::processEvents();
    EXPECT_EQ(leitor(depois)->text(QAccessible::Name), QStringLiteral("Cod CBO"));
}
