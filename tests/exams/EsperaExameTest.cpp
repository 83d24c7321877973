// Exam waiting list of the session unit: adding, the order of the field
// checks, the booked-entry guard and the holiday question.
#include "ExamesFixture.h"

#include "UEspera_Exame.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Both tests work as unit 1 with the list on 12/03/2024. Entry 1 is already booked and entry 2
// waits at unit 2, so neither belongs to the initial waiting count.
class EsperaExameTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')"));
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (8, 'BETO', 'S', 'S')"));
        db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 10)"));
        db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, TIPO, AGENDADO) VALUES (1, '2024-03-12', 7, 1, 2, 'SIM')"));
        db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, TIPO, AGENDADO) VALUES (2, '2024-03-12', 7, 2, 2, 'NÃO')"));
    }
};

} // namespace

TEST_F(EsperaExameTest, APatientIsAddedAfterTheTypeAndABookedEntryStays)
{
    auto* f = abre<TfrmEspera_Exame>();
    EXPECT_EQ(f->edtNomeUnidade->text(), S("POSTO CENTRO"));
    EXPECT_EQ(f->lblDiaSemana->text(), S("Terça-Feira"));
    EXPECT_EQ(f->lblQuantid->text(), S("0"));   // the booked entry is not waiting; unit 2's is not ours
    f->edtPaciente->setText(S("7"));
    // The patient is refused while the type is empty, so nothing is accepted yet and the add
    // button then complains about the patient. Place and type have to be filled before the patient
    // is entered again.
    f->edtPacienteExit();
    EXPECT_EQ(dialogs->lastText(), S("Preecher Tipo!"));
    f->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("Preencher Paciente!"));
    f->edtLocal->setText(S("1"));
    f->edtLocalExit();
    f->edtTipo->setText(S("1"));
    f->edtTipoExit();
    EXPECT_EQ(f->edtNomeTipo->text(), S("HEMOGRAMA"));
    f->edtPaciente->setText(S("8"));   // deceased: no name, not added
    f->edtPacienteExit();
    EXPECT_TRUE(f->edtNomePaciente->text().isEmpty());
    f->edtPaciente->setText(S("7"));
    f->edtPacienteExit();
    // Earlier messages are dropped so that the next check covers this click alone.
    dialogs->clear();
    f->btnMaisClick();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    // The new entry gets code 3 after the existing 1 and 2, with the day shown, the session unit
    // and the mark of not being booked.
    EXPECT_EQ(db.select(S("SELECT COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO FROM LISTA_EXAME WHERE COD = 3")),
              (QVector<QVariantList>{{3, QDate(2024, 3, 12), 7, 1, 1, 1, S("NÃO")}}));
    EXPECT_EQ(f->lblQuantid->text(), S("1"));
    // Unticking "Em Espera" shows the booked entry too, which cannot be removed.
    f->edtLocal->clear();
    // Entry 1 has type 2 and no place, so both fields are emptied before the recount, which then
    // finds entries 1 and 3.
    f->edtTipo->clear();
    f->chkEmEspera->setChecked(false);
    EXPECT_EQ(f->lblQuantid->text(), S("2"));
    ASSERT_TRUE(f->cdsEspera->Locate(S("COD"), 1));
    dialogs->clear();
    f->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Não pode ser Removido! Paciente Agendado!"));
    ASSERT_TRUE(f->cdsEspera->Locate(S("COD"), 3));
    // Removal asks for confirmation, so the answer must be queued before the click.
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM LISTA_EXAME")).toInt(), 2);
}

TEST_F(EsperaExameTest, AHolidayAsksBeforeTheListOpens)
{
    db.execute(S("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (1, 'FERIADO', 13, 3, 2024, 0)"));
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, TIPO, AGENDADO) VALUES (3, '2024-03-13', 7, 1, 1, 'NÃO')"));
    auto* f = abre<TfrmEspera_Exame>();
    for (const auto& [resposta, quantos] : {std::pair{mbNo, "0"}, std::pair{mbYes, "1"}}) {
        dialogs->clear();
        dialogs->answer(resposta);
        // Each round goes back to the 12th, so that the next-day button lands on the holiday
        // again. Answering no leaves the list empty although an entry waits on the 13th; answering
        // yes shows it.
        f->mskDia->setText(S("12/03/2024"));
        f->btnProximoClick();
        EXPECT_EQ(dialogs->lastText(), S("Essa Data esta registrada como Feriado, Deseja Continuar o Agendamento?"));
        EXPECT_EQ(f->lblQuantid->text(), S(quantos));
    }
}
