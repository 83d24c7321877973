// Institutions and agreements, with the medicines of outside pharmacies.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UInstituicao.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Fixture that owns one institution window and seeds the tables behind it. The helpers work on
// that window, so abre() has to run before them. lista() reads what is on screen and gravados()
// what is stored, and comparing the two shows whether a change is still pending.
class InstituicaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp, and the test body is then skipped, so the lines that
        // use dmGeral do not run without the modules.
        ASSERT_TRUE(startModules());
        // This user is written with each save: the first save test looks for 1 in USU and in
        // USUARIO_COD.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A question that no test scripted becomes a test failure carrying its text. ADD_FAILURE
        // does not stop the test, so a test that expects an error it does not word has to clear
        // this handler first.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // The full and the abbreviated name differ on purpose in the checks: a row just added
        // shows NOMEABR ('CAPTOPRIL'), one read back from the database shows NOME ('Captopril
        // 25mg').
        for (const char* m : {"(1, 'Amoxicilina 500mg', 'AMOXICILINA', 1)", "(2, 'Captopril 25mg', 'CAPTOPRIL', 1)",
                              "(3, 'Dipirona 500mg', 'DIPIRONA', 1)", "(4, 'Enalapril 10mg', 'ENALAPRIL', 1)",
                              "(5, 'Fora de linha', 'FORA', 0)"})
            db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO) VALUES ") + QLatin1String(m));
        // The highest counted key is 7, so a new institution is proposed as 8.
        db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME, TIPO) VALUES (7, 'FARMACIA CENTRAL', 'F')"));
        // Keys from 100000000 on are not counted when the next code is proposed.
        db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME, TIPO) VALUES (100000005, 'IMPORTADA', 'C')"));
    }
    void TearDown() override
    {
        // The hook is static and outlives the window. Clearing it here keeps one test's lambda
        // from running in the next, even if marca() was left early.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The window goes before the base class tears down what it was opened on.
        form.reset();
        ShellTest::TearDown();
    }
    // The returned pointer is borrowed: form keeps ownership, and a second call destroys the
    // window opened before.
    TfrmInstituicao* abre()
    {
        form = std::make_unique<TfrmInstituicao>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only inside the active window, so without this the focus changes
        // and the hasFocus() check would not work.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // setText() does not emit textEdited, which Qt reserves for editing by the user. The signal is
    // emitted by hand so that whatever listens for typing reacts.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Goes to a stored institution through its code edit.
    void vaiPara(const QString& codigo)
    {
        // Typing alone loads nothing; it is the move of focus to the name edit that makes the code
        // edit act on its new value.
        digita(form->dbedtCodigo, codigo);
        form->dbedtNome->setFocus(Qt::TabFocusReason);
        // A fatal failure returns from this helper only. The calling test goes on, so its own
        // checks may fail as well.
        ASSERT_EQ(form->dbedtCodigo->text(), codigo);
    }
    // Marks the medicines with these codes in the search and takes them.
    void marca(const QList<int>& codigos)
    {
        // The hook drives the search while the click below is still running. It holds its own copy
        // of the codes.
        TfrmPesq_Generica::AoExibir = [codigos](TfrmPesq_Generica& w) {
            // The rows are loaded first because the loop looks only at those already in the model.
            w.CarregaTudo();
            for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
                if (codigos.contains(w.dscPesqGen->index(r, 1).data().toInt()))
                    w.grdPesquisaCellClick(w.dscPesqGen->index(r, 1));
            w.btnOKClick();
        };
        // The tab is brought to the front so that its widgets are visible; a hidden btnMais could
        // not take the focus expected after the search.
        form->pgcPrincipal->setCurrentWidget(form->tbsMedicamentos);
        form->spbtnPesquisaMedicamentos->click();
        TfrmPesq_Generica::AoExibir = nullptr;
        // The window is active again once the search has closed.
        QApplication::setActiveWindow(form.get());
    }
    // Gives "code name" for each row in list order. Rows are read by index instead of by stepping
    // through the dataset, so the row a test selected with SetRecNo() is not moved by navigation
    // here.
    QStringList lista() const
    {
        QStringList r;
        TClientDataSet* ds = form->cdsMedicamentos;
        for (int i = 0; i < ds->RecordCount(); ++i)
            r << ds->RowValue(i, ds->FieldByName(QStringLiteral("MEDIC_COD"))->Index()).toString() + QLatin1Char(' ')
                     + ds->RowValue(i, ds->FieldByName(QStringLiteral("NOME"))->Index()).toString();
        return r;
    }
    // Reads the table itself, so pending rows do not appear. Sorting by medicine code makes the
    // result independent of the order of adding: 2, 1, 3 on screen comes back as 1, 2, 3.
    QStringList gravados(int convenio)
    {
        QStringList r;
        for (const auto& l : db.select(QStringLiteral("SELECT MEDIC_COD FROM CONVENIOS_MEDIC WHERE CONVENIOS_COD = %1 "
                                                      "ORDER BY MEDIC_COD").arg(convenio)))
            r << l[0].toString();
        return r;
    }
    // Empty until abre() is called.
    std::unique_ptr<TfrmInstituicao> form;
};

} // namespace

TEST_F(InstituicaoTest, TheWindowIsFoundByItsRegisteredName)
{
    // The registry key carries the leading T of the class name, while the object name checked
    // below does not.
    const TFabricaForm fabrica = TClassRegistry::Acha(QStringLiteral("T") + QStringLiteral("frmInstituicao"));
    ASSERT_TRUE(fabrica);
    // The factory is called without a parent, so the test takes ownership of the window.
    const std::unique_ptr<QWidget> w(fabrica());
    EXPECT_NE(qobject_cast<TfrmInstituicao*>(w.get()), nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmInstituicao"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Instituição / Convênio"));
}

TEST_F(InstituicaoTest, MarkedMedicinesAreAddedAndSavedWithTheInstitution)
{
    TfrmInstituicao* f = abre();
    // 7 + 1: the imported institution 100000005 is left out of the count.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));
    EXPECT_FALSE(f->dbchkTipo->isChecked());
    digita(f->dbedtNome, QStringLiteral("DROGARIA DO POVO"));
    f->dbchkTipo->click();

    marca({2});
    // A single mark fills both the code and the abbreviated name; with several, the codes are
    // joined by commas and the name stays empty.
    EXPECT_EQ(f->edtCodMedic->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->btnMais->hasFocus());
    EXPECT_EQ(f->edtNomeMedic->text(), QStringLiteral("CAPTOPRIL"));
    f->btnMais->click();
    // The edit is emptied after adding, ready for the next choice.
    EXPECT_TRUE(f->edtCodMedic->text().isEmpty());

    // Three marked, one of them already listed: reported by its code, the others added.
    marca({1, 2, 3});
    EXPECT_EQ(f->edtCodMedic->text(), QStringLiteral("1, 2, 3"));
    EXPECT_TRUE(f->edtNomeMedic->text().isEmpty());
    f->btnMais->click();
    // The duplicate is skipped without stopping the others. The list keeps the order of adding, so
    // 2 stays first and 1 and 3 follow it.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento 2 já inserido"));
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("2 CAPTOPRIL"), QStringLiteral("1 AMOXICILINA"),
                                    QStringLiteral("3 DIPIRONA")}));
    // Adding touches only the list; the rows reach the table with the save.
    EXPECT_TRUE(gravados(8).isEmpty());

    f->btnGravar->click();
    const auto c = db.select(QStringLiteral("SELECT NOME, TIPO, USU FROM CONVENIOS WHERE COD = 8"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0][0].toString(), QStringLiteral("DROGARIA DO POVO"));
    // The ticked box is stored as 'F'.
    EXPECT_EQ(c[0][1].toString(), QStringLiteral("F"));
    EXPECT_EQ(c[0][2].toInt(), 1);
    EXPECT_EQ(gravados(8), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Counting distinct keys shows that each of the three rows got a key of its own, besides being
    // active and carrying user and date.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(DISTINCT COD) FROM CONVENIOS_MEDIC WHERE ATIVO = 'S' "
                                            "AND USUARIO_COD = 1 AND DTALT IS NOT NULL")).toInt(), 3);
    // A new institution follows, with an empty list.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9"));
    EXPECT_TRUE(lista().isEmpty());

    // Back on the saved one, the list comes from the database ordered by full name.
    f->pgcPrincipal->setCurrentWidget(f->tbsCadastro);
    // marca() left the medicines tab in front, so the register tab had to come back before its
    // code edit could take the focus.
    vaiPara(QStringLiteral("8"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DROGARIA DO POVO"));
    // The full names prove that these rows were read again and are not the ones added on screen.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("1 Amoxicilina 500mg"), QStringLiteral("2 Captopril 25mg"),
                                    QStringLiteral("3 Dipirona 500mg")}));
}

TEST_F(InstituicaoTest, TheInstitutionAndItsMedicinesAreSavedTogetherOrNotAtAll)
{
    TfrmInstituicao* f = abre();
    digita(f->dbedtNome, QStringLiteral("DROGARIA NOVA"));
    // The code may also be typed without going through the search.
    f->edtCodMedic->setText(QStringLiteral("4"));
    f->btnMais->click();
    ASSERT_EQ(lista().size(), 1);
    // Another workstation took the row's key meanwhile: the save fails as a whole.
    const qint64 chave = f->cdsMedicamentos->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // The row's key is assigned when it is added, not when it is saved, so the test can read it
    // and occupy it. The competing row belongs to institution 7, which leaves gravados(8)
    // unaffected.
    db.execute(QStringLiteral("INSERT INTO CONVENIOS_MEDIC (COD, CONVENIOS_COD, MEDIC_COD) VALUES (%1, 7, 1)").arg(chave));
    // The error dialog is expected here, so it must not count as a failure.
    dialogs->onUnscripted = nullptr;
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->texts().isEmpty());   // the refusal is reported
    // The institution's own row is valid and would have been stored alone; its absence shows that
    // both inserts share one transaction.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS WHERE COD = 8")).toInt(), 0);
    EXPECT_TRUE(gravados(8).isEmpty());
    EXPECT_EQ(lista().size(), 1);   // nothing lost: still pending
}

TEST_F(InstituicaoTest, ItemMinusDeletesAtOnceAndCancelDropsWhatWasAdded)
{
    db.execute(QStringLiteral("INSERT INTO CONVENIOS_MEDIC (COD, CONVENIOS_COD, MEDIC_COD) VALUES (1, 7, 1)"));
    db.execute(QStringLiteral("INSERT INTO CONVENIOS_MEDIC (COD, CONVENIOS_COD, MEDIC_COD) VALUES (2, 7, 2)"));
    // Moves the generator to the highest key inserted above, so the rows added in the window get
    // free ones.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_CONVENIOS_MEDIC RESTART WITH 2"));
    TfrmInstituicao* f = abre();
    vaiPara(QStringLiteral("7"));
    ASSERT_EQ(lista(), (QStringList{QStringLiteral("1 Amoxicilina 500mg"), QStringLiteral("2 Captopril 25mg")}));
    f->edtCodMedic->setText(QStringLiteral("3"));
    f->btnMais->click();
    f->edtCodMedic->setText(QStringLiteral("4"));
    f->btnMais->click();
    // Two stored rows and two pending ones.
    ASSERT_EQ(lista().size(), 4);

    // No keeps the row.
    f->cdsMedicamentos->SetRecNo(1);
    // Answers are scripted before the click, because the question is asked while the click is
    // being handled.
    dialogs->answer(mbNo);
    f->btnMenos->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja deletar este registro"));
    EXPECT_EQ(gravados(7), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // A stored row goes from the database at once; the added ones stay pending.
    dialogs->answer(mbYes);
    // The refused deletion left the first row current, so this click asks about medicine 1 again.
    f->btnMenos->click();
    EXPECT_EQ(gravados(7), (QStringList{QStringLiteral("2")}));
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("2 Captopril 25mg"), QStringLiteral("3 DIPIRONA"),
                                    QStringLiteral("4 ENALAPRIL")}));
    // A pending row is only dropped from the list.
    f->cdsMedicamentos->SetRecNo(3);
    // After the deletion the list has three rows, and record 3, counted from 1, is the pending
    // Enalapril.
    dialogs->answer(mbYes);
    f->btnMenos->click();
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("2 Captopril 25mg"), QStringLiteral("3 DIPIRONA")}));
    EXPECT_EQ(gravados(7), (QStringList{QStringLiteral("2")}));

    // Cancel undoes only what was pending. Dipirona disappears, but medicine 1, already deleted
    // from the table, does not come back.
    f->btnCancelar->click();
    EXPECT_EQ(gravados(7), (QStringList{QStringLiteral("2")}));
    // The window has moved on to a new institution, again proposed as 8 because nothing was saved
    // under that number.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));
    EXPECT_TRUE(lista().isEmpty());
    vaiPara(QStringLiteral("7"));
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("2 Captopril 25mg")}));
}

TEST_F(InstituicaoTest, ChecksStopTheActionWithTheirMessage)
{
    TfrmInstituicao* f = abre();
    // With no code given, the add stops with its message.
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Escolha ao menos um medicamento para continuar"));
    f->edtCodMedic->setText(QStringLiteral("1"));
    f->btnMais->click();
    ASSERT_EQ(lista().size(), 1);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome não informado"));
    // Only the two institutions inserted in SetUp are there, so the refused save wrote nothing.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).toInt(), 2);
    // The pending medicine survives the refusal and is stored by the next save, once the name is
    // filled.
    EXPECT_EQ(lista().size(), 1);
    digita(f->dbedtNome, QStringLiteral("POSTO"));
    f->btnGravar->click();
    EXPECT_EQ(gravados(8), (QStringList{QStringLiteral("1")}));
}

TEST_F(InstituicaoTest, AnInstitutionNamedInAnAdmissionAuthorisationIsNotDeleted)
{
    // CONVENIADO names institution 7, and this link is what blocks the deletion.
    db.execute(QStringLiteral("INSERT INTO ENCAMI_MEDICO (COD, CONVENIADO) VALUES (1, 7)"));
    TfrmInstituicao* f = abre();
    vaiPara(QStringLiteral("7"));
    // No answer is scripted because the link is checked before any confirmation is asked.
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel Excluir, possui vinculo com Encaminhamento Médico"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS WHERE COD = 7")).toInt(), 1);

    db.execute(QStringLiteral("DELETE FROM ENCAMI_MEDICO"));
    // With the link gone the question is asked, and No still keeps the row.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS WHERE COD = 7")).toInt(), 1);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS WHERE COD = 7")).toInt(), 0);
    // After a deletion the window goes straight to a new institution.
    EXPECT_EQ(f->cdsConvenio->State(), TDataSetState::dsInsert);
    // Only the key kept apart from the count is left.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
}

TEST_F(InstituicaoTest, AReadOnlyUserBrowsesWithoutChangingAnything)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Convnios1', 1)"));
    // The two lists are read by position: the menu name at index 0 belongs to the window named at
    // the same index. Together with the MENUSU row this gives user 5 permission 1 on this window,
    // which the test expects to mean read only.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Convnios1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmInstituicao")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // User, permission and menu lists are set before the window is opened, as it is checked in its
    // read-only state right after opening.
    dmGeral->Administrador = false;
    TfrmInstituicao* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    // A stored institution is shown for browsing; a user who may write gets a new one instead.
    EXPECT_EQ(f->cdsConvenio->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(f->dbedtNome->text().isEmpty());
    // The element type is spelled out because the buttons are of different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->btnExcluir, f->btnMais,
                                                      f->btnMenos, f->spbtnPesquisaMedicamentos})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}
