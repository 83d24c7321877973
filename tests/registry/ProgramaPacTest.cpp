// The programs dialog writes each enrolment at once.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "uProgramas.h"

#include <QLineEdit>
#include <QTableView>

// Runs the dialog for patient 10 and compares it with pacientesxprogramas after each button, with
// no separate save step: btnMaisClick inserts and btnMenosClick deletes at once. digitaPrograma
// stands for typing a code and leaving the box, and linhas counts what the table really holds for
// one program.
class ProgramaPacTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("7");
        db.execute(QStringLiteral("insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')"));
        db.execute(QStringLiteral("insert into programas (codi_programa, nome_programa) values (2, 'SAUDE MENTAL')"));
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'ANA')"));
        form = std::make_unique<TfrmProgramaPac>();
        // Loads the enrolments of patient 10; rows inserted into the table later need another call
        // to show up in the dialog.
        form->CarregaProgramas(QStringLiteral("10"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    void digitaPrograma(const QString& codigo)
    {
        form->edtCodPrograma->setText(codigo);
        // Text set by code moves no focus, so the exit handler, which fills in the program's name,
        // is called directly.
        form->edtCodProgramaExit();
    }
    int linhas(qint64 programa)
    {
        return db.selectValue(QStringLiteral("select count(*) from pacientesxprogramas where codi_paciente = 10 "
                                             "and codi_programa = ?"),
                              {programa})
            .toInt();
    }
    std::unique_ptr<TfrmProgramaPac> form;
};

TEST_F(ProgramaPacTest, AddsAtOnceRefusingUnknownAndRepeatedPrograms)
{
    digitaPrograma(QStringLiteral("1"));
    EXPECT_EQ(form->edtNomePrograma->text(), QStringLiteral("HIPERDIA"));
    form->btnMaisClick();
    const auto linha = db.select(QStringLiteral("select data, usuario_cod from pacientesxprogramas where codi_paciente = 10"));
    // The row is indexed below, so the test must stop here if the insert did not happen.
    ASSERT_EQ(linha.size(), 1);
    // The enrolment carries the session date when there is one and today's date otherwise.
    EXPECT_EQ(linha[0][0].toDate(), dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    // The user code is the text 7 in dmGeral and is compared as a number in the table.
    EXPECT_EQ(linha[0][1].toLongLong(), 7);
    EXPECT_EQ(form->cdsProgramas->RecordCount(), 1);
    // The cleared box is what makes the next click fail.
    EXPECT_TRUE(form->edtCodPrograma->text().isEmpty());

    // the boxes were emptied: adding again needs a program
    dialogs->answerOk();
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Programa inválido"));

    // Each expected refusal gets its answer queued before the click that causes it.
    dialogs->answerOk();
    digitaPrograma(QStringLiteral("1"));
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Programa já inserido"));
    // Counted in the table: the refused repeat left the single row of the first insert.
    EXPECT_EQ(linhas(1), 1);

    dialogs->answerOk();
    digitaPrograma(QStringLiteral("99"));
    // An unknown code gives no name, and adding it is refused with the same message as an empty
    // box.
    EXPECT_TRUE(form->edtNomePrograma->text().isEmpty());
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Programa inválido"));
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from pacientesxprogramas")).toInt(), 1);
}

TEST_F(ProgramaPacTest, RemovingTakesEveryRowOfThatProgramUnlessAnsweredNo)
{
    db.execute(QStringLiteral("insert into pacientesxprogramas (codi_paciente, codi_programa, matricula) values (10, 1, 'A')"));
    // The two rows of program 1 differ only in matricula, so a deletion aimed at one row would
    // leave the other behind.
    db.execute(QStringLiteral("insert into pacientesxprogramas (codi_paciente, codi_programa, matricula) values (10, 1, 'B')"));
    db.execute(QStringLiteral("insert into pacientesxprogramas (codi_paciente, codi_programa) values (10, 2)"));
    // The rows were inserted behind the dialog's back, so it has to load them again.
    form->CarregaProgramas(QStringLiteral("10"));
    ASSERT_EQ(form->cdsProgramas->RecordCount(), 3);
    form->dbgProgramas->selectRow(0);
    // The order of the list is not assumed: the test notes which program the first row holds and
    // works out its expectations from that.
    const qint64 primeiro = form->cdsProgramas->FieldByName(QStringLiteral("CODI_PROGRAMA"))->AsLargeInt();

    dialogs->answer(mbNo);
    form->btnMenosClick();
    // Answering No leaves all three rows.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from pacientesxprogramas")).toInt(), 3);

    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(linhas(primeiro), 0);
    // Removing program 1 takes two of the three rows and leaves 1; removing program 2 takes one
    // and leaves 2.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from pacientesxprogramas")).toInt(), primeiro == 1 ? 1 : 2);
}
