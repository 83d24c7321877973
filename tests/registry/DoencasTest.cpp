// Disease register: next free codes, upper-case names, the delete guard and
// the working record left by code, search and navigation.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDoencas.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Works the disease register as a user would, with real key strokes and focus changes, and
// compares the window with the DOENCAS table. abre() opens and activates the form, digita()
// replaces an edit's content, and moving the focus to the name is what leaves the code and
// triggers its lookup. Dialog answers are scripted before the action that raises the dialog; one
// without an answer fails the test through onUnscripted.
class DoencasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The hook is static, so a handler set by one test would otherwise run in the next test
        // that opens the search.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The form goes before the base fixture is torn down, while the things it uses still
        // exist.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmDoencas* abre()
    {
        auto* f = new TfrmDoencas;
        // Ownership passes to the fixture before the form is shown; a form from an earlier call is
        // destroyed at this point.
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Focus changes only take effect in the active window, and the code's exit depends on
        // them.
        QApplication::setActiveWindow(f);
        return f;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        // Selecting everything makes the first key replace the old content instead of extending
        // it.
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    QString nome(int cod)
    {
        return db.selectValue(QStringLiteral("SELECT NOME FROM DOENCAS WHERE COD = ?"), {cod}).toString();
    }
    int conta() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DOENCAS")).toInt(); }
    std::unique_ptr<TfrmDoencas> form;
};

} // namespace

TEST_F(DoencasTest, NewDiseasesTakeTheNextFreeCodeInUpperCase)
{
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (1, 'ASMA')"));
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Doenças"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));

    // Letters never reach the code; the name is kept in upper case.
    digita(f->dbedtCodigo, QStringLiteral("a"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("Diabetes tipo 2"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DIABETES TIPO 2"));
    f->btnGravar->click();
    EXPECT_EQ(nome(2), QStringLiteral("DIABETES TIPO 2"));
    // Saving leads straight to another new record: codes 1 and 2 are now stored, so 3 is offered.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));

    // Another workstation saved code 3 meanwhile: this one gets code 4 and is told so.
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (3, 'HIPERTENSAO')"));
    digita(f->dbedtNome, QStringLiteral("tuberculose"));
    // The answer has to be queued before the click, because the dialog is raised and answered
    // while the click is being handled.
    dialogs->answerOk();
    f->btnGravar->click();
    // The window offered 3, but 1, 2 and 3 are stored by now, so the record goes in as 4 and the
    // next one is offered 5.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("4"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(nome(4), QStringLiteral("TUBERCULOSE"));
    EXPECT_EQ(nome(3), QStringLiteral("HIPERTENSAO"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
}

TEST_F(DoencasTest, BlankNameIsRefusedAndAnUntouchedNewRecordIsDiscarded)
{
    auto* f = abre();
    dialogs->answerOk();
    f->btnGravar->click();   // nothing typed: refused as a name of blanks is
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome da Doença não preenchido."));
    EXPECT_EQ(conta(), 0);
    // Left without a word by the code, the untouched record is discarded.
    dialogs->clear();
    // No disease has code 5, so leaving the edit looks for a record that does not exist while the
    // new one is still untouched.
    digita(f->dbedtCodigo, QStringLiteral("5"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(conta(), 0);

    digita(f->dbedtNome, QStringLiteral("   "));
    dialogs->answerOk();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome da Doença não preenchido."));
    EXPECT_EQ(conta(), 0);
    // After the refusal the focus is on the code, not on the name that was blank.
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
}

TEST_F(DoencasTest, TypedCodeLocatesOrStartsANewRecordAndLeavingOffersToSave)
{
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (7, 'ASMA')"));
    auto* f = abre();
    // With 7 as the only stored code the offer is 8, not 1: the next code follows the highest one
    // and does not fill gaps.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));

    // A code that does not exist starts a new record with the next free code.
    digita(f->dbedtCodigo, QStringLiteral("50"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));
    EXPECT_EQ(f->dbedtNome->text(), QString());

    // A changed record is offered for saving ("Aviso") before the typed code shows.
    digita(f->dbedtNome, QStringLiteral("gota"));
    // Queued now, because the question comes when the code edit is left two lines further on.
    dialogs->answer(mbYes);
    digita(f->dbedtCodigo, QStringLiteral("7"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    // Stops the test here if no dialog came, since last() needs a list that is not empty.
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja salvar o registro?"));
    // Saving and locating both happen in the one exit: GOTA is stored under the 8 it was offered,
    // and then code 7 is shown.
    EXPECT_EQ(nome(8), QStringLiteral("GOTA"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ASMA"));

    // The search finds by name and shows the chosen disease.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& w) {
        // The two rows are ASMA (7) and GOTA (8). The row is picked by its name in column 1, so
        // the test does not depend on the order of the list.
        EXPECT_EQ(w.dscPesqGen->rowCount(), 2);
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
            if (w.dscPesqGen->index(r, 1).data().toString() == QStringLiteral("GOTA")) w.DefineLinhaAtual(r);
        w.btnOK->click();
    };
    // The hook must be in place before this click, as it chooses the row and confirms the search
    // while the click is being handled.
    f->spbtnPesqCod->click();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("GOTA"));
}

TEST_F(DoencasTest, DiseaseOfAPatientIsNotDeletedWhateverItsExcFlag)
{
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (1, 'ASMA')"));
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (2, 'GOTA')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (10, 'ANA')"));
    // The link from patient 10 to disease 1 carries EXC = 1, and the delete below is still
    // refused: a link counts whatever that column holds.
    db.execute(QStringLiteral("INSERT INTO PACXDOE (PAC, DOENCA, EXC) VALUES (10, 1, 1)"));
    auto* f = abre();
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->answerOk();
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, doença consta em cadastro de pacientes"));
    EXPECT_EQ(conta(), 2);

    digita(f->dbedtCodigo, QStringLiteral("2"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    // Disease 2 has no patient, so the guard lets it through to the question. No keeps both rows,
    // and Yes then leaves one.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(conta(), 2);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));   // a new record with the next free code
}

TEST_F(DoencasTest, RestrictedUserOnlyBrowses)
{
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (1, 'ASMA')"));
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (2, 'GOTA')"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Doencas1', 1)"));
    // Names and hints are matched by position: entry 0 ties the menu item Doencas1, which the
    // MENUSU row restricts for user 5, to the form frmDoencas.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Doencas1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmDoencas")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    // The user, the rights and the menu lists must be set before the form opens, since the buttons
    // are checked straight after opening.
    auto* f = abre();
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    // The window opens on a stored record, GOTA with code 2, where an unrestricted user gets a new
    // record with the next free code.
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("GOTA"));
}
