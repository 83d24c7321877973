// Activities register: numbering, the empty name, and the delete guarded by
// every table that uses an activity.
#include "TestDb.h"

#include "UAtividProfiss.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Drives the activities form against a test database that already holds activity 5, CARDIOLOGIA.
// SetUp starts the modules, seeds that row and only then builds the form, because the code the
// form proposes follows from the rows in the table. The tests call the form's click handlers
// directly and judge the outcome by the last dialog text, the dataset state and a fresh select.
class AtividProfissTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into atividadesp (cod, nome) values (5, 'CARDIOLOGIA')"));
        form = std::make_unique<TfrmAtividProfiss>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<TfrmAtividProfiss> form;
};

} // namespace

TEST_F(AtividProfissTest, NewActivityTakesTheHighestCodePlusOneAndNeedsAName)
{
    EXPECT_EQ(form->dbedtCod->text(), QStringLiteral("6"));   // lower codes are free, still 6
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Descrição não preenchida"));
    EXPECT_EQ(form->cdsAtividade->State(), TDataSetState::dsInsert);
    form->dbedtNome->setText(QStringLiteral("NEUROLOGIA"));
    // setText does not emit textEdited, so the signal is raised by hand to imitate typing.
    Q_EMIT form->dbedtNome->textEdited(form->dbedtNome->text());
    form->btnGravarClick();
    // Joins two columns in one check: the name as typed, and medico, which the test never fills in
    // and expects to be stored as 0.
    EXPECT_EQ(db.selectValue(QStringLiteral("select nome || ':' || medico from atividadesp where cod = 6")).toString(),
              QStringLiteral("NEUROLOGIA:0"));
    EXPECT_EQ(form->dbedtCod->text(), QStringLiteral("7"));
}

TEST_F(AtividProfissTest, ActivityInUseAnywhereStaysAndAnUnusedOneGoes)
{
    const QStringList usos = {
        "insert into grade_horario (cod, med, unid, esp) values (1, 1, 1, 5)",
        "insert into funcproced (cod, med, espec, unid, proced) values (1, 1, 5, 1, '1')",
        "insert into cmiagenda (cod, espec_cod) values (1, 5)",
        "insert into exmagenda (cod, espec_cod) values (1, 5)",
    };
    for (const QString& uso : usos) {
        db.execute(uso);
        // Leaves the pending new record so that First can land on activity 5, the only row.
        form->cdsAtividade->Cancel();
        form->cdsAtividade->First();
        form->btnExcluirClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atividade Profissional já teve movimentações. Não será excluída")) << uso.toStdString();
        // The third word of the statement is the table: "insert into cmiagenda (cod, ..." gives
        // cmiagenda. Emptying it leaves one use per round, so every table is shown to block the
        // deletion on its own.
        const QString tabela = uso.section(QLatin1Char(' '), 2, 2);
        db.execute(QStringLiteral("delete from ") + tabela);
    }
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from atividadesp")).toInt(), 1);
    form->cdsAtividade->Cancel();
    form->cdsAtividade->First();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from atividadesp")).toInt(), 0);
    EXPECT_EQ(form->cdsAtividade->State(), TDataSetState::dsInsert);
}
