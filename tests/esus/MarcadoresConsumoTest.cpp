// Food-consumption markers: the questions of the age band by the server's
// date, the checks before it, and the linked patient's write-back.
#include "FichaAdFixture.h"

#include "UMarcadoresConsumoAlimentar.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Runs the food-consumption sheet through its window and a test database. The helper cidadao fills
// in the identification, responde answers the questions, and grava saves and returns the refusals,
// an empty list when the save went through. The birth date decides which questions must be
// answered, so the age tests count it back from today. A refused sheet stays open: the tests
// correct it and save again in the same window, then read the stored row.
const QString kMenor = S("Todos as questões da aba \"Crianças menores de 6 meses\" devem ser respondidas.");
const QString kMaior = S("Todos as questões da aba \"Crianças com 2 anos ou mais, adolescentes, adultos, gestantes e idosos\" devem ser "
                         "respondidas.");

class MarcadoresConsumoTest : public FichaAdTest<TfrmMarcadoresConsumoAlimentar> {
protected:
    // Fills everything the identification checks ask for, so that a later refusal comes from what
    // the test itself changed. It overwrites the name, so a test that wants another one types it
    // after this call.
    void cidadao(const QDate& nascimento)
    {
        profissional();
        digita(form->dbedtNomeCompleto, QStringLiteral("ANA DE SOUZA"));
        valor(QStringLiteral("DATA_NASCIMENTO"), nascimento);
        form->dbrgSexo->Escolhe(QStringLiteral("F"));
        form->dblkcbbLocalAtendimento->setCurrentIndex(0);
        // A combo box emits activated for a user's choice, not for setCurrentIndex, so the signal
        // is sent by hand for the window to react as to a user.
        Q_EMIT form->dblkcbbLocalAtendimento->activated(0);
    }
    void responde(const QList<TDBGrupoOpcoes*>& grupos)
    {
        // The first question gets another answer than the rest, so a value stored in the wrong
        // column shows up.
        for (TDBGrupoOpcoes* g : grupos) g->Botao(g == grupos.front() ? 1 : 3)->click();
    }
    int fichas() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MARCADORES_CONSUMO_ALIMENT")).toInt(); }
};

} // namespace

TEST_F(MarcadoresConsumoTest, AFiveMonthOldIsJudgedOnTheFirstTabOnly)
{
    abre();
    // Five calendar months span at most 153 days and six at least 181, so 160 days gives 5 on
    // whatever date the test runs.
    cidadao(QDate::currentDate().addDays(-160));
    EXPECT_EQ(TfrmMarcadoresConsumoAlimentar::IdadeMeses(form->cdsFicha->Value(QStringLiteral("DATA_NASCIMENTO")).toDate(),
                                                        QDateTime::currentDateTime()),
              5);
    responde(form->QuestoesMenorSeis);
    form->QuestoesMenorSeis[4]->Escolhe(QVariant());
    // Leaves the tab with the unanswered question, so the next checks can see the refused save
    // bring it back to the front.
    form->pgcMarcadores->setCurrentWidget(form->tsMaiorDoisAnos);
    EXPECT_EQ(grava(), QStringList{kMenor});
    EXPECT_EQ(form->pgcMarcadores->currentWidget(), form->tsMenorSeisMeses);
    EXPECT_EQ(fichas(), 0);
    form->QuestoesMenorSeis[4]->Botao(2)->click();
    EXPECT_TRUE(grava().isEmpty());
    EXPECT_EQ(fichas(), 1);
    const QVariantList r = db.select(QStringLiteral("SELECT ATE_SEIS_TOMOU_LEITE_PEITO, ATE_SEIS_MESES_FORMULA_INFANTIL, "
                                                    "ATE_DOIS_ANOS_FEIJAO, MAIS_DOIS_ANOS_REF_CEIA, UUID_FICHA, SYS_USR_INS, SYS_DTT_INS "
                                                    "FROM MARCADORES_CONSUMO_ALIMENT")).front();
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toInt(), 2);
    // The questions of the other age bands stay null in the row, not zero.
    EXPECT_TRUE(r[2].isNull());
    EXPECT_TRUE(r[3].isNull());
    EXPECT_EQ(r[4].toString().size(), 44);
    EXPECT_EQ(r[5].toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(r[6].toDateTime().isValid());
}

TEST_F(MarcadoresConsumoTest, AtTwentyFourMonthsAnUntouchedOrClearedMealBoxIsRefused)
{
    abre();
    cidadao(QDate::currentDate().addMonths(-25));
    responde(form->QuestoesMaiorDois);
    for (TDBCheckEsus* c : form->Refeicoes) c->click();   // ticked
    // Box 2 is now "N" and box 5 becomes null below. Both look unticked, but the save refuses the
    // null one alone.
    form->Refeicoes[2]->click();                          // unticked: answered "N"
    form->Refeicoes[5]->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(form->Refeicoes[5], &del);   // back to not informed
    EXPECT_EQ(grava(), QStringList{kMaior});
    form->Refeicoes[5]->click();
    EXPECT_TRUE(grava().isEmpty());
    // In SQL a null operand makes the whole concatenation null, so "NS" proves both columns
    // filled: lunch unticked again, supper ticked after the refusal.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MAIS_DOIS_ANOS_REF_ALMOCO || MAIS_DOIS_ANOS_REF_CEIA FROM MARCADORES_CONSUMO_ALIMENT"))
                  .toString(),
              QStringLiteral("NS"));
}

TEST_F(MarcadoresConsumoTest, TheOtherChecksComeFirstAndTheNameFormatLast)
{
    abre();
    // All five messages come from one save, in this order. Without a birth date there is no age
    // band to judge.
    EXPECT_EQ(grava(), (QStringList{QStringLiteral("Informe o profissional"), S("Informe o nome do cidadão"),
                                    S("Informe a data de nascimento do cidadão"), S("Informe o sexo do cidadão"),
                                    S("Informe o local de atendimento")}));
    form->CancelaEdicao(true);
    cidadao(QDate::currentDate().addYears(-30));
    valor(QStringLiteral("CNS_CIDADAO"), QStringLiteral("700000000000001"));
    EXPECT_EQ(grava(), QStringList{S("Cartão SUS do cidadão digitado é inválido")});   // the age band waits
    valor(QStringLiteral("CNS_CIDADAO"), QVariant());
    EXPECT_EQ(grava(), QStringList{kMaior});
    responde(form->QuestoesMaiorDois);
    for (TDBCheckEsus* c : form->Refeicoes) c->click();
    // The two blanks break the name format, which is reported now that every other check passes.
    digita(form->dbedtNomeCompleto, QStringLiteral("ANA  SOUZA"));
    const QStringList l = grava();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.front().startsWith(S("O nome do cidadão informado está em um formato inválido! ")));
}

TEST_F(MarcadoresConsumoTest, TheLinkedPatientTakesTheSheetsIdentification)
{
    abre();
    form->TomaPaciente(7);
    EXPECT_EQ(form->dbedtNomeCompleto->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(form->dbrgSexo->Valor().toString(), QStringLiteral("F"));
    cidadao(QDate(1980, 5, 1));
    // Typed after cidadao, which had replaced the linked patient's name with its own.
    digita(form->dbedtNomeCompleto, QStringLiteral("MARIA DA SILVA COSTA"));
    valor(QStringLiteral("CNS_CIDADAO"), kCnsValido);
    responde(form->QuestoesMaiorDois);
    for (TDBCheckEsus* c : form->Refeicoes) c->click();
    EXPECT_TRUE(grava().isEmpty());
    // Saving the sheet also updated the row of patient 7, the one linked above.
    const QVariantList p = db.select(QStringLiteral("SELECT NOME_PACIENTES, NSUS, NASC_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 7")).front();
    EXPECT_EQ(p[0].toString(), QStringLiteral("MARIA DA SILVA COSTA"));
    EXPECT_EQ(p[1].toString(), kCnsValido);
    EXPECT_EQ(p[2].toDate(), QDate(1980, 5, 1));
    // A stored sheet cannot be linked to another patient.
    form->CancelaEdicao(false);
    form->cdsFicha->First();
    form->cdsFicha->Edit();
    EXPECT_FALSE(form->btnVincularPaciente->isEnabled());
}
