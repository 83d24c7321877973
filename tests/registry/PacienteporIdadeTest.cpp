// Patients by age list.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "USel_PacienteporIdade.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QSpinBox>

namespace {

// Runs the age report form against five patients and checks what it prints. SetUp starts the
// modules, fills the register and only then builds the form; a test sets the form's controls,
// calls its click handlers directly, and reads page 0 of the last preview held by saida. An
// unscripted dialog counts as a failure.
class PacienteporIdadeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const QDate hoje = QDate::currentDate();
        // The 30 extra days outweigh the 17 or 18 leap days in 70 years, so the age holds by
        // calendar years and by days over 365 alike: 70 gives 25580 days.
        auto paciente = [&](int cod, const char* nome, const char* sexo, int anos) {
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) VALUES (?, ?, ?, ?)"),
                       {cod, QString::fromUtf8(nome), QString::fromUtf8(sexo), hoje.addDays(-(anos * 365 + 30))});
        };
        paciente(1, "CAIO", "M", 5);
        paciente(2, "DORA", "F", 30);
        paciente(3, "EVA", "F", 28);
        paciente(4, "IVO", "M", 70);
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5, 'SEM DATA')"));
        // DORA at 270 days and EVA, next, at 271 stand on both sides of the nine-month limit.
        db.execute(QStringLiteral("INSERT INTO AS_PACIENTE (COD, GESTANTE) VALUES (2, ?)"), {hoje.addDays(-270)});
        db.execute(QStringLiteral("INSERT INTO AS_PACIENTE (COD, GESTANTE) VALUES (3, ?)"), {hoje.addDays(-271)});
        form = std::make_unique<TfrmSel_PacienteporIdade>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Needs an earlier preview, hence the ASSERT on the number of previews before its first use.
    QStringList linhas() const { return saida.lastPreviewed()->pageLines(0); }
    // setChecked emits no click signal, so the handler is called by hand.
    void tipo(int i)
    {
        form->rgTipoRelat->button(i)->setChecked(true);
        form->rgTipoRelatClick();
    }
    RecordingReportOutput saida;
    std::unique_ptr<TfrmSel_PacienteporIdade> form;
};

} // namespace

TEST_F(PacienteporIdadeTest, LifeStagesSetTheAgesAndPregnancyLooksNineMonthsBack)
{
    EXPECT_EQ(form->spinIdade2->value(), 15);
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_FALSE(linhas().filter(QStringLiteral("CAIO")).isEmpty());
    // A total of 1 also proves that the patient without birth date is left out.
    EXPECT_EQ(linhas().last(), QStringLiteral("1 Pacientes emitidos"));
    EXPECT_TRUE(linhas().first().startsWith(QStringLiteral("Relação de Pacientes por Idade (0 - 15)")));

    tipo(2);
    EXPECT_EQ(form->spinIdade1->value(), 50);
    EXPECT_EQ(form->spinIdade2->value(), 120);

    tipo(3);
    EXPECT_EQ(form->rgSexo->checkedId(), 2);
    form->rgSexo->button(1)->setChecked(true);
    form->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sexo Masculino não pode ser gestante."));
    form->rgSexo->button(2)->setChecked(true);
    form->btnImprimirClick();
    // Still two: the refused male print made no preview.
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_FALSE(linhas().filter(QStringLiteral("DORA")).isEmpty());
    EXPECT_TRUE(linhas().filter(QStringLiteral("EVA")).isEmpty());

    // A first age above the second lists nothing.
    tipo(0);
    form->spinIdade1->setValue(10);
    form->spinIdade2->setValue(3);
    form->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
}
