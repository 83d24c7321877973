// Health program register with its medicines.
#include "TestDb.h"

#include "UDMGeral.h"
#include "UPrograma.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the program form with its list of medicines and reads the result from PROGRAMAS and
// MEDPROGRAMAS. SetUp only seeds the tables; each test opens the form itself through abre, after
// the rows exist, and adds medicines through medicamento.
class ProgramaCadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'DIPIRONA 500MG', 'DIPIRONA')"));
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (6, 'CAPTOPRIL 25MG', 'CAPTOPRIL')"));
        // Program 1 exists, so the form proposes code 2 for a new one.
        db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (1, 'HIPERDIA')"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmProgramaCad* abre()
    {
        form = std::make_unique<TfrmProgramaCad>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Returns nothing about the outcome: a refused medicine is seen in dialogs->lastText(), an
    // accepted one in the count of cdsMedProg.
    void medicamento(const QString& cod)
    {
        form->edtCodMedic->setText(cod);
        form->btnMaisClick();
    }
    std::unique_ptr<TfrmProgramaCad> form;
};

} // namespace

TEST_F(ProgramaCadTest, ProgramAndMedicinesSaveTogetherUnderTheCodeTheyGet)
{
    TfrmProgramaCad* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    medicamento(QStringLiteral("5"));
    medicamento(QStringLiteral("5"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já inserido"));
    medicamento(QStringLiteral("77"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento não selecionado"));
    medicamento(QStringLiteral("6"));
    // Four attempts leave two rows, 5 and 6; the repeated 5 and the unknown 77 added nothing.
    EXPECT_EQ(f->cdsMedProg->RecordCount(), 2);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite o nome do programa"));
    // The save was refused for want of a name, and the medicines listed on screen were not written
    // ahead of their program.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDPROGRAMAS")).toInt(), 0);

    // Another workstation saves program 2 meanwhile: this one and its medicines take 3.
    db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (2, 'SAUDE MENTAL')"));
    f->dbedtNome->setText(QStringLiteral("TABAGISMO"));
    // In Qt setText does not emit textEdited, which is kept for typing by the user, so it is
    // emitted by hand to make the form react as it would to the keyboard.
    Q_EMIT f->dbedtNome->textEdited(f->dbedtNome->text());
    f->btnGravar->click();
    // The form had proposed 2, which is taken by now, so the save moves on to 3 and tells the
    // user.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 3")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_PROGRAMA FROM PROGRAMAS WHERE CODI_PROGRAMA = 3")).toString(),
              QStringLiteral("TABAGISMO"));
    // The test never fills ALERTA; the N is supplied on the way to the table.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ALERTA FROM PROGRAMAS WHERE CODI_PROGRAMA = 3")).toString(), QStringLiteral("N"));
    // Both medicines were listed while the form still showed code 2, so finding them under 3 shows
    // that they follow the program's final code.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDPROGRAMAS WHERE PROGRAMAS = 3")).toInt(), 2);
    // A completed save leaves the form ready for the next program, with an empty medicine list.
    EXPECT_EQ(f->cdsPrograma->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsMedProg->RecordCount(), 0);

    // A program that still lists medicines is not deleted.
    f->cdsPrograma->Cancel();
    // ASSERT rather than EXPECT: the deletion acts on the current record, so going on after a
    // failed Locate would test another program.
    ASSERT_TRUE(f->cdsPrograma->Locate(QStringLiteral("CODI_PROGRAMA"), 3));
    f->btnCancelarClick();
    ASSERT_TRUE(f->cdsPrograma->Locate(QStringLiteral("CODI_PROGRAMA"), 3));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Programa consta em Medicamentos do Programa, não pode ser excluido"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) VALUES (1, 1)"));
    // Program 1 has no medicines but one enrolled patient, so it reaches the other refusal.
    ASSERT_TRUE(f->cdsPrograma->Locate(QStringLiteral("CODI_PROGRAMA"), 1));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Programa consta em Programa do Paciente, não pode ser excluido"));
    // Programs 1, 2 and 3 are all still there after the two refused deletions.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM PROGRAMAS")).toInt(), 3);
}
