// Escape pressed while a list of a window is open closes that list only:
// the window stays open and asks nothing. With no list open, Escape still
// closes the window.
#include "TestDb.h"

#include "UDMConexao.h"
#include "fCustomBase.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Each test starts on its own SetUp: the modules started, user 1 signed in at unit 1, and the few
// rows that give the windows' lists something to show.
class EscapeListaTest : public ShellTest {
protected:
    // The base SetUp runs first because db and dialogs are used from here on. If startModules
    // fails, the assertion leaves SetUp and the test body is not run.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        dmConexao->CodigoAlmoxarifado = S("1");
        // The rows hang together by code: professional 20 is active, and FUNCESP ties him to unit
        // 1 under occupation 225125.
        db.execute(S("INSERT INTO UPS (COD, NFAN, RAZAO) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO')"));
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (20, 'DR JOSE', 'S')"));
        db.execute(S("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE) VALUES ('225125', 'MEDICO CLINICO', 1, 'N')"));
        db.execute(S("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (20, 1, 1, '225125', 'S')"));
    }
    // Hands back a QPointer, which turns null when the window is deleted, so a test can tell a
    // destroyed window from a hidden one. A form that can't be created comes back as null, and the
    // caller must check it.
    QPointer<QWidget> abre(const char* nome)
    {
        QPointer<QWidget> w = TFuncaoConfig::CriaForm(S(nome), false, true, 1);
        if (!w) return w;
        w->show();
        // Focus and key handling depend on an active window; the events are then processed so that
        // showing and activation have taken effect before the test looks for controls.
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }
};

// Windows whose lists are tried.
const char* const kJanelas[] = {
    "frmRecepcao",           "frmCadastroIndividual", "frmAvaliacaoElegibilidadeAdmissao", "frmCadastroDomiciliar",
    "frmVisitaDomiciliar",   "frmAtendimentoDomiciliar", "frmFichaAtivColetiva", "frmMarcadoresConsumoAlimentar",
    "frmSindromeZikaMicrocefalia",
};

} // namespace

// The key reaches the open list itself, or the control that opened it
// (the window's focus), as an accessibility tool or a platform without a
// keyboard grab delivers it.
TEST_F(EscapeListaTest, EscapeInAnOpenComboListClosesTheListOnly)
{
    for (const char* nome : kJanelas) {
        SCOPED_TRACE(nome);
        QPointer<QWidget> w = abre(nome);
        ASSERT_TRUE(w);
        // Counts the lists that really opened. Without the check after the loop, a window whose
        // combos were all skipped would pass with nothing tried.
        int tentadas = 0;
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            // A combo without items opens no list in Qt, and a hidden or disabled one can't be
            // reached by the user, so these don't count as tries.
            if (!c->isVisible() || !c->isEnabled() || c->count() == 0) continue;
            for (const bool naLista : {true, false}) {
                SCOPED_TRACE(c->objectName().toStdString() + (naLista ? " (na lista)" : " (no controle)"));
                // Cleared for each try, so the text check below sees just what focusing, opening
                // and Escape brought up.
                dialogs->clear();
                c->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                c->showPopup();
                QCoreApplication::processEvents();
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup) continue;   // the window kept the list closed (it told why)
                ++tentadas;
                // First pass: the key goes to the child of the popup that holds the focus, or to
                // the popup itself if none does. Second pass: it goes to the combo, though its
                // list is open.
                QWidget* alvo = naLista ? (popup->focusWidget() ? popup->focusWidget() : popup) : c;
                QTest::keyClick(alvo, Qt::Key_Escape);
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_FALSE(c->view()->isVisible());
                // These two must be fatal: the combo is a child of the window, so the next pass
                // would touch a deleted object.
                ASSERT_TRUE(w) << "the window was destroyed";
                ASSERT_TRUE(w->isVisible()) << "the window closed";
                EXPECT_EQ(dialogs->texts().join(S("|")).toStdString(), "");
            }
        }
        EXPECT_GT(tentadas, 0);
        // Closing may raise a question that is no part of this test, so dialogs are accepted
        // silently until the window is gone.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
        if (w) {
            w->close();
            // If close() already deleted the window, w is null and the block is skipped or the
            // delete does nothing.
            delete w.data();
        }
        dialogs->onUnscripted = nullptr;
        QCoreApplication::processEvents();
    }
}

// The same on a plain window: a completer's list and a grid's cell editor
// take the key; with nothing open Escape closes the window.
TEST_F(EscapeListaTest, EscapeLeavesACompleterListAndACellEditorThenClosesTheWindow)
{
    QPointer<TfrmCustomBase> f = new TfrmCustomBase;
    f->FormStyle = TfrmCustomBase::fsNormal;
    auto* lay = new QVBoxLayout(f);
    auto* edit = new QLineEdit(f);
    auto* completer = new QCompleter(QStringList{S("FEBRE"), S("FERIDA"), S("FRATURA")}, edit);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
    auto* grade = new QTableWidget(2, 1, f);
    grade->setItem(0, 0, new QTableWidgetItem(S("ANTES")));
    grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lay->addWidget(edit);
    lay->addWidget(grade);
    f->show();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();

    for (const bool naLista : {true, false}) {
        SCOPED_TRACE(naLista ? "na lista" : "no controle");
        // The second pass needs an empty field: typing F after the first one would give "FF",
        // which begins none of the three words, and no list would open.
        edit->clear();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, S("F"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(completer->popup()->isVisible());
        // The cast gives both branches a common type, since the popup and the line edit are
        // different widget classes.
        QTest::keyClick(naLista ? static_cast<QWidget*>(completer->popup()) : edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(completer->popup()->isVisible());
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->isVisible());
    }

    grade->setFocus(Qt::TabFocusReason);
    grade->setCurrentCell(0, 0);
    grade->editItem(grade->item(0, 0));
    QCoreApplication::processEvents();
    // The default delegate edits text in a QLineEdit that takes the focus, which is how the test
    // gets hold of the editor.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, S("DEPOIS"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->isVisible());
    // Had Escape committed the edit, the cell would now read DEPOIS.
    EXPECT_EQ(grade->item(0, 0)->text(), S("ANTES"));   // the cell's edit undone
    // A focused line edit other than the completer's field would be the cell editor still open.
    // The old editor pointer is not used, as the view may have deleted it.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()) && QApplication::focusWidget() != edit);

    // Nothing open: Escape closes the window.
    grade->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grade, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Either outcome counts as closed: the form deleted on close, which leaves f null, or merely
    // hidden. The delete that follows is harmless on null.
    EXPECT_TRUE(!f || !f->isVisible());
    delete f.data();
}
