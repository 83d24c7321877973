// Code-list edits of the report and selection windows: typing takes the
// characters of a list, a paste goes in whole, and a malformed list is
// refused by name when it is read (never dropped or cut on the way in).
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

TEST_F(ListaCodigosTest, APastedMalformedListStaysAndIsRefusedByTheFieldsCaption)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* e = new QLineEdit(&janela);
    // A validator as the windows had: it dropped a pasted list it did not like.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9,\\-]*")), e));
    auto* l = new QLabel(S("&Unidades:"), &janela);
    l->setBuddy(e);
    g->addWidget(l, 0, 0);
    g->addWidget(e, 0, 1);
    ListaCodigos::Prepara(e);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (const auto& [colado, item] : kRuins) {
        SCOPED_TRACE(colado);
        cola(e, S(colado));
        EXPECT_EQ(e->text(), S(colado));
        dialogs->clear();
        EXPECT_FALSE(ListaCodigos::Confere(e));
        EXPECT_EQ(dialogs->lastText(), S("Código inválido na lista: [") + S(item)
                                           + S("] do campo \"Unidades\".\r\nInforme códigos numéricos separados por vírgula "
                                               "ou faixas como 3-6."));
        dialogs->clear();
        EXPECT_THROW(ListaCodigos::Exige(e), EAbort);
        EXPECT_EQ(dialogs->texts().size(), 1);
    }
    for (const char* bom : {"1,3-5,8", " 7 , 9 - 12 ", "1,,2,", ""}) {
        SCOPED_TRACE(bom);
        cola(e, S(bom));
        dialogs->clear();
        EXPECT_TRUE(ListaCodigos::Confere(e));
        EXPECT_TRUE(dialogs->texts().isEmpty());
    }
    // Typing takes digits, commas and hyphens only.
    e->clear();
    QTest::keyClicks(e, S("1a,2;-3 "));
    EXPECT_EQ(e->text(), S("1,2-3"));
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
    cola(e, S("1) OR (1=1"));
    EXPECT_THROW(TFuncaoGeral::FiltroListaMarcado(c, S("A.LOCAL"), e, false), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1) OR (1=1] do campo \"Locais\"")))
        << dialogs->lastText().toStdString();
    cola(e, S("1,3-5"));
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(c, S("A.LOCAL"), e, false), S(" and (A.LOCAL = 1 OR A.LOCAL BETWEEN 3 AND 5 )"));
}

// The filter control takes a paste whole and refuses it by its caption.
TEST_F(ListaCodigosTest, TheReportFilterRefusesAPastedListByItsCaption)
{
    TReportFilter f;
    f.SetCaption(S("Estabelecimento"));
    f.KeyField = S("ESTAB");
    f.show();
    f.SetChecked(true);
    ASSERT_FALSE(f.Edit()->isReadOnly());
    for (const auto& [colado, item] : kRuins) {
        SCOPED_TRACE(colado);
        cola(f.Edit(), S(colado));
        EXPECT_EQ(f.Text(), S(colado));
        dialogs->clear();
        EXPECT_THROW(f.GetFilter(), EAbort);
        EXPECT_TRUE(dialogs->lastText().contains(S("\"Estabelecimento\""))) << dialogs->lastText().toStdString();
    }
}
