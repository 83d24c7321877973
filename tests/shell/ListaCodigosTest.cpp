// Code-list edits of the report and selection windows: typing and pasting
// take the characters of a list alone, and a list that is still malformed
// (or set by the program) is refused by name when it is read.
#include "TestDb.h"

#include "Abort.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "UReportFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ListaCodigosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted: " << r.text.toStdString(); };
    }
    static void cola(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->clear();
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
    std::unique_ptr<ScriptedDialogs> dialogs;
};

const char* const kRuins[][2] = {
    {"1;DROP", "1;DROP"}, {"1) OR (1=1", "1) OR (1=1"}, {"3,(4)", "(4)"}, {"1 2", "1 2"}, {"5-", "5-"}, {"2,a-3", "a-3"},
};

} // namespace

// A paste keeps what typing the same characters would: digits, commas and
// hyphens, and blanks where the edit takes them.
TEST_F(ListaCodigosTest, APasteKeepsWhatTypingTakes)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* e = new QLineEdit(&janela);
    auto* b = new QLineEdit(&janela);
    // A validator as the windows had: it dropped a pasted list it did not like.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9,\\-]*")), e));
    g->addWidget(e, 0, 0);
    g->addWidget(b, 1, 0);
    ListaCodigos::Prepara(e);
    ListaCodigos::Prepara(b, true);
    janela.show();
    QApplication::setActiveWindow(&janela);
    const struct {
        const char* colado;
        const char* semEspacos;
        const char* comEspacos;
    } casos[] = {
        {"1;DROP", "1", "1"},
        {"100) OR (1=1", "10011", "100  11"},
        {"3,(4)", "3,4", "3,4"},
        {"1 2", "12", "1 2"},
        {"2,a-3", "2,-3", "2,-3"},
        {"1,3-5,8", "1,3-5,8", "1,3-5,8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colado);
        cola(e, S(c.colado));
        EXPECT_EQ(e->text(), S(c.semEspacos));
        cola(b, S(c.colado));
        EXPECT_EQ(b->text(), S(c.comEspacos));
    }
    // Pasted in the middle, the cursor stays after what was kept.
    e->setText(S("1,9"));
    e->setCursorPosition(2);
    QApplication::clipboard()->setText(S("x5-6y,"));
    e->paste();
    EXPECT_EQ(e->text(), S("1,5-6,9"));
    EXPECT_EQ(e->cursorPosition(), 6);
    // Typing takes digits, commas and hyphens only.
    e->clear();
    QTest::keyClicks(e, S("1a,2;-3 "));
    EXPECT_EQ(e->text(), S("1,2-3"));
}

// What still is no list (set by the program, or a paste that leaves "5-")
// is refused by the field's caption when read.
TEST_F(ListaCodigosTest, AMalformedListIsRefusedByTheFieldsCaption)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* e = new QLineEdit(&janela);
    auto* l = new QLabel(S("&Unidades:"), &janela);
    l->setBuddy(e);
    g->addWidget(l, 0, 0);
    g->addWidget(e, 0, 1);
    ListaCodigos::Prepara(e);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (const auto& [texto, item] : kRuins) {
        SCOPED_TRACE(texto);
        e->setText(S(texto));
        dialogs->clear();
        EXPECT_FALSE(ListaCodigos::Confere(e));
        EXPECT_EQ(dialogs->lastText(), S("Código inválido na lista: [") + S(item)
                                           + S("] do campo \"Unidades\".\r\nInforme códigos numéricos separados por vírgula "
                                               "ou faixas como 3-6."));
        dialogs->clear();
        EXPECT_THROW(ListaCodigos::Exige(e), EAbort);
        EXPECT_EQ(dialogs->texts().size(), 1);
    }
    cola(e, S("5-"));
    EXPECT_FALSE(ListaCodigos::Confere(e));
    for (const char* bom : {"1,3-5,8", " 7 , 9 - 12 ", "1,,2,", ""}) {
        SCOPED_TRACE(bom);
        e->setText(S(bom));
        dialogs->clear();
        EXPECT_TRUE(ListaCodigos::Confere(e));
        EXPECT_TRUE(dialogs->texts().isEmpty());
    }
}

// The list filters of the reports read through the shell's condition: the
// same refusal, and the condition is never built from what is left.
TEST_F(ListaCodigosTest, TheMarkedListFilterRefusesAPastedListByName)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* c = new QCheckBox(S("Local"), &janela);
    auto* e = new QLineEdit(&janela);
    e->setAccessibleName(S("Locais"));
    g->addWidget(c, 0, 0);
    g->addWidget(e, 0, 1);
    ListaCodigos::Prepara(e);
    janela.show();
    c->setChecked(true);
    e->setText(S("1) OR (1=1"));
    EXPECT_THROW(TFuncaoGeral::FiltroListaMarcado(c, S("A.LOCAL"), e, false), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1) OR (1=1] do campo \"Locais\"")))
        << dialogs->lastText().toStdString();
    cola(e, S("1,3-5"));
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(c, S("A.LOCAL"), e, false), S(" and (A.LOCAL = 1 OR A.LOCAL BETWEEN 3 AND 5 )"));
}

// The filter control: a paste goes in as typed (no leading or doubled
// separator, digits only); a list set by the program is refused by its caption.
TEST_F(ListaCodigosTest, TheReportFilterFiltersAPasteAndRefusesByItsCaption)
{
    TReportFilter f;
    f.SetCaption(S("Estabelecimento"));
    f.KeyField = S("ESTAB");
    f.show();
    f.SetChecked(true);
    ASSERT_FALSE(f.Edit()->isReadOnly());
    const std::pair<const char*, const char*> colados[] = {
        {"1) OR (1=1", "111"}, {"1;DROP", "1"}, {",,1--2", "1-2"}, {"3,(4)", "3,4"}, {"a", ""},
    };
    for (const auto& [colado, fica] : colados) {
        SCOPED_TRACE(colado);
        cola(f.Edit(), S(colado));
        EXPECT_EQ(f.Text(), S(fica));
    }
    for (const auto& [texto, item] : kRuins) {
        SCOPED_TRACE(texto);
        f.SetText(S(texto));
        dialogs->clear();
        EXPECT_THROW(f.GetFilter(), EAbort);
        EXPECT_TRUE(dialogs->lastText().contains(S("\"Estabelecimento\""))) << dialogs->lastText().toStdString();
    }
}
