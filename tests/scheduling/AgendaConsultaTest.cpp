// The day agenda driven as the reception staff use it: a booked patient's
// attendance confirmed through the embedded reception (the FAA and the
// booking's "SIM" written together), the reversal deleting that FAA, the
// refusals and the cancelling of a booking.
#include "../attendance/RecepcaoFixture.h"

#include "FakeReportGenerator.h"
#include "ReportPreview.h"
#include "UAgendConsultaPaciente.h"
#include "UAgendaConsulta.h"
#include "UAgendamentoData.h"
#include "UFuncaoGeral.h"

#include <QDateEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

using Recepcao::S;

// Sets up professional 20 with three slots on whatever day it is: 1 and 2 by interval at 08:00 and
// 08:30, and 3 for the period at 13:00. Booking codes and slot numbers differ: booking 2 is
// today's slot 3, booking 3 is tomorrow's slot 1. Helpers taking ordem mean the slot, those taking
// codigo the booking.
class AgendaConsultaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        Recepcao::sessao();
        Recepcao::cria(db);
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(S("insert into ATIVIDADESP (COD, NOME) values (1, 'CLINICO')"));
        db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 20, 1, 1, '2020-01-01', '2099-12-31')"));
        // Every weekday: two interval slots from 08:00, one period slot at 13:00.
        int cod = 0;
        // The schedule is repeated for the seven weekday names, so the tests do not depend on the
        // day they run. cod is raised before each insert and gives the 14 lines the codes 1 to 14.
        for (const char* dia : {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira",
                                "Sábado"}) {
            db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
                         "values (?, 1, ?, 'POR INTERVALO', 2, '08:00', 30, '2020-01-01', 1)"),
                       {++cod, S(dia)});
            db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
                         "values (?, 1, ?, 'Por Período', 1, '13:00', 0, '2020-01-01', 1)"),
                       {++cod, S(dia)});
        }
        // Read once and kept, so the bookings and the days opened later are counted from the same
        // date.
        hoje = QDate::currentDate();
        reserva(1, hoje, 10, 1);           // MARIA at 08:00
        reserva(2, hoje, 13, 3);           // JOAO in the afternoon period
        reserva(3, hoje.addDays(1), 13, 1);
        permissao("S");
    }
    // The three hooks are static and their lambdas capture locals of the tests, so they are
    // cleared before anything else. The window is then destroyed ahead of the base, while the
    // database is still there.
    void TearDown() override
    {
        TfrmAgendaConsulta::AoExibirRecepcao = nullptr;
        TfrmAgendConsultaPaciente::AoExibirTransferencia = nullptr;
        TfrmRecepcao::AoExibirExclusao = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    // Stores an unattended booking on schedule 1. HORA is not filled in; a test that needs it in
    // the row sets it itself.
    void reserva(int codigo, const QDate& dia, int pac, int ordem)
    {
        db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS) values (?, ?, ?, ?, 1, ?)"),
                   {codigo, dia, pac, ordem, S("NÃO")});
    }
    // Removes the old row first, so the switch has one value and the fixed code 900 can be used
    // again when a test changes the permission halfway.
    void permissao(const char* flag)
    {
        db.execute(S("delete from USUARIOSCONF where CAMPO = 'Agenda_Comparec'"));
        db.execute(S("insert into USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) values (900, 1, 'Agenda_Comparec', ?)"), {S(flag)});
    }
    // Opens a new window for professional 20 on dia. The exit handler is called by hand since
    // setText() does not leave the field, and the day is read again once the date is set. A second
    // call replaces the earlier window, so pointers from before must not be used after it.
    TfrmAgendaConsulta* abre(const QDate& dia)
    {
        form = std::make_unique<TfrmAgendaConsulta>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QCoreApplication::processEvents();
        form->edtCodMedico->setText(S("20"));
        form->edtCodMedicoExit();
        form->dtpDia->setDate(dia);
        form->CarregaAgendaDia();
        return form.get();
    }
    // The row of the slot ordem.
    int linha(int ordem)
    {
        // Gives the first row with that slot number, or -1. Callers use the result as an index
        // into Linhas, so they must ask for slots that the day has.
        for (int r = 0; r < form->Linhas.size(); ++r)
            if (form->Linhas[r].Vaga.Ordem == ordem) return r;
        return -1;
    }
    void vaiPara(int ordem) { form->dbgrdAgenda->setCurrentCell(linha(ordem), 0); }
    QString status(int codigo)
    {
        // A booking that no longer exists gives an empty text, which the cancelling test uses as
        // proof that the row is gone.
        return db.selectValue(S("select STATUS from AGENDA_CONSULTA where CODIGO = ?"), {codigo}).toString();
    }
    int faas(int codigo)
    {
        // An FAA is a row of ATENDNOVO whose AGENDA holds the booking's code, so 0 or 1 tells
        // whether the booking has one.
        return db.selectValue(S("select count(*) from ATENDNOVO where AGENDA = ?"), {codigo}).toInt();
    }
    // The reception answers with OK after choosing the attendance character.
    void recepcaoGrava(QString* motivo = nullptr, QString* hora = nullptr)
    {
        // Captures by value because the lambda is called after this function has returned. What is
        // copied are the pointers, so the strings they lead to must still exist when the reception
        // opens.
        TfrmAgendaConsulta::AoExibirRecepcao = [=](TfrmRecepcao& r) {
            if (motivo) *motivo = r.cdsAtendNovo->FieldByName(S("MOT"))->AsString();
            if (hora) *hora = r.cdsAtendNovo->FieldByName(S("HORA"))->AsString();
            Recepcao::escolhe(r.cboxCarater, S("ELETIVO"));
            r.btnGravar->click();
        };
    }
    QDate hoje;
    std::unique_ptr<TfrmAgendaConsulta> form;
};

} // namespace

// Column 0 is the attendance, 3 the hour, 4 the patient and 5 the speciality. The free slot 2
// still has a row, with an empty patient cell.
TEST_F(AgendaConsultaTest, TheDayListShowsEverySlotWithItsPatientAndAttendance)
{
    TfrmAgendaConsulta* f = abre(hoje);
    ASSERT_EQ(f->Linhas.size(), 3);
    EXPECT_EQ(f->edtNomeMedico->text(), S("DR JOSE"));
    EXPECT_EQ(f->dbgrdAgenda->item(linha(1), 0)->text(), S("NÃO"));
    EXPECT_EQ(f->dbgrdAgenda->item(linha(1), 3)->text(), S("08:00"));
    EXPECT_EQ(f->dbgrdAgenda->item(linha(1), 4)->text(), S("10 - MARIA DA SILVA"));
    EXPECT_EQ(f->dbgrdAgenda->item(linha(1), 5)->text(), S("CLINICO"));
    EXPECT_EQ(f->dbgrdAgenda->item(linha(2), 4)->text(), QString());
    EXPECT_EQ(f->btnComparecimento->text(), S("Compareceu"));
    // A future day hides "NÃO".
    abre(hoje.addDays(1));
    EXPECT_EQ(form->dbgrdAgenda->item(linha(1), 0)->text(), QString());
}

// Confirms both of today's bookings and checks three places for each: the data handed to the
// reception, the rows written, and the day list, which must follow without being reloaded by the
// test.
TEST_F(AgendaConsultaTest, ConfirmingTodayWritesTheFaaAndTheAttendanceTogether)
{
    struct Caso {
        int ordem, codigo;
        bool horaDoHorario;     // the slot's hour reaches the FAA (interval lines only)
    };
    // Slot 3 carries booking 2, so the case needs both numbers: the slot to find the row, the code
    // to find the FAA and the status.
    for (const Caso& c : {Caso{1, 1, true}, Caso{3, 2, false}}) {
        TfrmAgendaConsulta* f = abre(hoje);
        vaiPara(c.ordem);
        QString motivo, hora;
        // The checks inside the hook would be skipped without a word if the reception did not
        // open; this flag makes that a failure.
        bool mostrada = false;
        TfrmAgendaConsulta::AoExibirRecepcao = [&](TfrmRecepcao& r) {
            mostrada = true;
            motivo = r.cdsAtendNovo->FieldByName(S("MOT"))->AsString();
            hora = r.cdsAtendNovo->FieldByName(S("HORA"))->AsString();
            EXPECT_EQ(r.cdsAtendNovo->FieldByName(S("AGENDA"))->AsString(), QString::number(c.codigo));
            EXPECT_EQ(r.cdsAtendNovo->FieldByName(S("MED"))->AsString(), S("20"));
            EXPECT_EQ(r.edtNomeMed->text(), S("DR JOSE"));
            EXPECT_FALSE(r.dbedtCodPac->isEnabled());
            // isVisibleTo() asks whether the button would show once the reception is shown.
            // isVisible() would also be false merely because the window itself is not on screen
            // yet.
            EXPECT_FALSE(r.btnExcluir->isVisibleTo(&r));
            EXPECT_FALSE(r.btnCancelar->isVisibleTo(&r));
            EXPECT_FALSE(r.spbtnPesqPac->isVisibleTo(&r));
            Recepcao::escolhe(r.cboxCarater, S("ELETIVO"));
            r.btnGravar->click();
        };
        f->btnComparecimento->click();
        ASSERT_TRUE(mostrada) << c.ordem;
        EXPECT_EQ(motivo, S("CONSULTA - CLINICO"));
        // The slot's 08:00 arrives as "0800", without the colon. A period line gives no hour to a
        // single patient, so for slot 3 the check is that its 13:00 was not taken over.
        if (c.horaDoHorario) EXPECT_EQ(hora, S("0800"));
        else EXPECT_NE(hora, S("1300"));
        EXPECT_EQ(status(c.codigo), S("SIM")) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(faas(c.codigo), 1);
        EXPECT_EQ(db.selectValue(S("select PAC from ATENDNOVO where AGENDA = ?"), {c.codigo}).toInt(), c.codigo == 1 ? 10 : 13);
        EXPECT_EQ(f->dbgrdAgenda->item(linha(c.ordem), 0)->text(), S("SIM"));
        EXPECT_EQ(f->btnComparecimento->text(), S("Não Compareceu"));
        // The row now carries the code of its FAA, where a booking without one would have 0.
        EXPECT_GT(f->Linhas[linha(c.ordem)].CodAtendimento, 0);
    }
}

// The reception is opened and closed, and its save question answered with No. Neither the FAA nor
// the status may be written, as the two belong together.
TEST_F(AgendaConsultaTest, AReceptionClosedWithoutSavingLeavesTheBookingUnattended)
{
    TfrmAgendaConsulta* f = abre(hoje);
    vaiPara(1);
    TfrmAgendaConsulta::AoExibirRecepcao = [](TfrmRecepcao& r) { r.btnFechar->click(); };
    // Queued before the click, because the reception opens, closes and asks within it.
    dialogs->answer(mbNo);   // "Deseja salvar o registro?"
    f->btnComparecimento->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(status(1), S("NÃO"));
    EXPECT_EQ(faas(1), 0);
    EXPECT_EQ(f->btnComparecimento->text(), S("Compareceu"));
}

// The booking disappears while the reception is open, after the day list was read. The save must
// notice this and write no FAA, and the list must then show the slot as free.
TEST_F(AgendaConsultaTest, ABookingCancelledMeanwhileGetsNoFaa)
{
    TfrmAgendaConsulta* f = abre(hoje);
    vaiPara(1);
    TfrmAgendaConsulta::AoExibirRecepcao = [&](TfrmRecepcao& r) {
        db.execute(S("delete from AGENDA_CONSULTA where CODIGO = 1"));   // another workstation
        Recepcao::escolhe(r.cboxCarater, S("ELETIVO"));
        r.btnGravar->click();
    };
    const qint64 antes = db.selectValue(S("select count(*) from ATENDNOVO")).toLongLong();
    f->btnComparecimento->click();
    EXPECT_EQ(dialogs->lastText(), S("Este agendamento foi cancelado ou alterado em outra estação. A FAA não foi gerada."));
    EXPECT_EQ(db.selectValue(S("select count(*) from ATENDNOVO")).toLongLong(), antes);
    // The slots come from the schedule and not from the bookings, so the day keeps its three rows
    // and slot 1 has patient 0.
    EXPECT_EQ(f->Linhas.size(), 3);
    EXPECT_EQ(f->Linhas[linha(1)].Vaga.Paciente, 0);
}

TEST_F(AgendaConsultaTest, TheAttendanceIsRefusedWithItsMessage)
{
    struct Caso {
        const char* caso;
        int dias, ordem;
        const char* permissao;
        const char* texto;
    };
    const Caso casos[] = {
        {"tomorrow", 1, 1, "S", "Não é possivel confirmar o comparecimento de uma agenda futura"},
        {"free slot", 0, 2, "S", "Nenhum Paciente selecionado."},
        {"no permission", 0, 1, "N", "Este usuário não tem permissão para marcar comparecimento de paciente"},
    };
    TfrmAgendaConsulta::AoExibirRecepcao = [](TfrmRecepcao&) { ADD_FAILURE() << "reception opened"; };
    for (const Caso& c : casos) {
        // The switch is written before the window opens, and the dialogs are cleared before it
        // too, so each case starts from its own permission.
        permissao(c.permissao);
        dialogs->clear();
        TfrmAgendaConsulta* f = abre(hoje.addDays(c.dias));
        vaiPara(c.ordem);
        // Called directly, not through the button, so the refusal is reached whatever state the
        // button is in.
        f->MarcaComparecimento();
        EXPECT_EQ(dialogs->lastText(), S(c.texto)) << c.caso;
    }
    // Bookings 1 and 3 are the ones the cases aimed at, today and tomorrow; both must still be
    // unattended.
    EXPECT_EQ(status(1), S("NÃO"));
    EXPECT_EQ(status(3), S("NÃO"));
}

// Changes the unit with and without running the exit handler. With it the professional is dropped
// and the button disabled; without it the old list stays on screen beside a new unit code, and a
// double click on that list must confirm nothing.
TEST_F(AgendaConsultaTest, AnotherUnitDisablesTheAttendance)
{
    TfrmAgendaConsulta* f = abre(hoje);
    EXPECT_TRUE(f->btnComparecimento->isEnabled());
    f->edtCodUnidade->setText(S("2"));
    f->edtCodUnidadeExit();
    EXPECT_FALSE(f->btnComparecimento->isEnabled());
    EXPECT_EQ(f->edtNomeUnidade->text(), S("UBS NORTE"));
    // The professional has no schedule at unit 2.
    EXPECT_TRUE(f->edtCodMedico->text().isEmpty());
    TfrmAgendaConsulta::AoExibirRecepcao = [](TfrmRecepcao&) { ADD_FAILURE() << "reception opened"; };
    f->edtCodMedico->setText(S("20"));
    f->CarregaAgendaDia();
    // Professional 20 has a schedule at unit 1 alone, so typing his code at unit 2 lists no slots.
    ASSERT_TRUE(f->Linhas.isEmpty());
    f->edtCodUnidade->setText(S("1"));
    f->edtCodUnidadeExit();
    f->edtCodMedico->setText(S("20"));
    f->CarregaAgendaDia();
    f->edtCodUnidade->setText(S("2"));
    // Day list of unit 1 still shown, unit edit now another unit: a double click confirms nothing.
    vaiPara(1);
    // The signal is emitted directly, which reaches the confirming code without passing through
    // the button and its disabled state.
    Q_EMIT f->dbgrdAgenda->cellDoubleClicked(linha(1), 0);
    EXPECT_EQ(status(1), S("NÃO"));
}

// Two questions stand between an attended booking and its reversal: one from the day agenda, one
// from the reception that deletes the FAA. The steps answer No to the first, then Yes and No, then
// Yes to both; status and FAA must stay or go together.
TEST_F(AgendaConsultaTest, TheReversalAsksAndDeletesTheFaaOrKeepsBoth)
{
    TfrmAgendaConsulta* f = abre(hoje);
    vaiPara(1);
    recepcaoGrava();
    f->btnComparecimento->click();
    ASSERT_EQ(status(1), S("SIM"));
    ASSERT_EQ(faas(1), 1);
    // The confirmation's hook is removed, so a reception opened through it by mistake in the steps
    // below would not be saved by the old lambda.
    TfrmAgendaConsulta::AoExibirRecepcao = nullptr;
    // No: both stay.
    dialogs->clear();
    dialogs->answer(mbNo);
    vaiPara(1);
    f->btnComparecimento->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Já foi gerado uma FAA para esta Agenda!")));
    EXPECT_EQ(status(1), S("SIM"));
    EXPECT_EQ(faas(1), 1);
    // The reception's own question refused: the deletion is reported, both stay.
    dialogs->clear();
    // Answers are used in the order queued: this Yes goes to the day agenda's question, the No
    // after it to the reception's.
    dialogs->answer(mbYes);
    dialogs->answer(mbNo);
    // Closes the reception once it has been opened for the deletion. The hook stays set and serves
    // the next step as well, where both answers are Yes.
    TfrmRecepcao::AoExibirExclusao = [](TfrmRecepcao& r) { r.btnFechar->click(); };
    vaiPara(1);
    f->btnComparecimento->click();
    EXPECT_EQ(dialogs->lastText(), S("A FAA não foi excluída. O comparecimento foi mantido."));
    EXPECT_EQ(status(1), S("SIM"));
    EXPECT_EQ(faas(1), 1);
    // Yes twice: the FAA goes and the booking is unattended again.
    dialogs->clear();
    dialogs->answer(mbYes);
    dialogs->answer(mbYes);
    vaiPara(1);
    f->btnComparecimento->click();
    EXPECT_EQ(faas(1), 0) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(status(1), S("NÃO"));
    EXPECT_EQ(f->btnComparecimento->text(), S("Compareceu"));
    // Attended without an FAA: unmarked at once, nothing asked.
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'SIM' where CODIGO = 2"));
    // The list still holds the status read earlier, so it has to be loaded again to see the row
    // just changed in the table.
    f->CarregaAgendaDia();
    dialogs->clear();
    vaiPara(3);
    f->btnComparecimento->click();
    EXPECT_EQ(status(2), S("NÃO"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Goes through the refusal of an attended booking, a No, a Yes and the missing permission, and
// checks that only booking 1 is removed.
TEST_F(AgendaConsultaTest, CancellingABookingAsksAndKeepsAttendedOnes)
{
    TfrmAgendaConsulta* f = abre(hoje);
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'SIM' where CODIGO = 2"));
    f->CarregaAgendaDia();
    vaiPara(3);
    f->btnCancelarAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Não é permitido excluir um horário que já esteja marcado como comparecido."));
    vaiPara(1);
    dialogs->answer(mbNo);
    f->btnCancelarAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja remover o agendamento para o paciente MARIA DA SILVA ?"));
    EXPECT_EQ(status(1), S("NÃO"));
    dialogs->answer(mbYes);
    f->btnCancelarAgendamento->click();
    // status() is empty because the row no longer exists, not because the column was cleared.
    EXPECT_TRUE(status(1).isEmpty());
    EXPECT_EQ(f->Linhas[linha(1)].Vaga.Paciente, 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA where CODIGO = 2")).toInt(), 1);
    // Without the switch.
    permissao("N");
    abre(hoje);
    // Slot 3 is still attended and would be refused for that as well; the text expected is the one
    // about the permission, so that reason comes first.
    vaiPara(3);
    form->btnCancelarAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Este usuário não tem permissão para cancelar a consulta"));
}

// The transfer window is cancelled in its hook, so the old booking must stay and the question
// about deleting it must not come. aberturas shows that neither the refusal nor a No opened the
// window.
TEST_F(AgendaConsultaTest, TransferringABookingRefusesAttendedOnesAndKeepsItWhenNothingIsBooked)
{
    TfrmAgendaConsulta* f = abre(hoje);
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'SIM' where CODIGO = 2"));
    f->CarregaAgendaDia();
    int aberturas = 0;
    QString paciente;
    TfrmAgendConsultaPaciente::AoExibirTransferencia = [&](TfrmAgendConsultaPaciente& j) {
        ++aberturas;
        paciente = j.edtNomePac->text();
        j.btnCancelarTransf->click();
    };
    vaiPara(3);
    f->btnTransferirAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Não é permitido transferir um horário que esteja marcado como comparecido."));
    vaiPara(1);
    dialogs->answer(mbNo);
    f->btnTransferirAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja transferir o agendamento do paciente MARIA DA SILVA ?"));
    EXPECT_EQ(aberturas, 0);
    dialogs->answer(mbYes);
    // The dialogs are not cleared in this test, so the number is taken before the click. One more
    // afterwards is the transfer question itself; a second would be the one about the old booking.
    const int perguntas = dialogs->shown.size();
    f->btnTransferirAgendamento->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(paciente, S("MARIA DA SILVA"));
    EXPECT_EQ(dialogs->shown.size(), perguntas + 1);   // no question about the old booking
    EXPECT_EQ(status(1), S("NÃO"));
    permissao("N");
    abre(hoje);
    vaiPara(1);
    // No answer is queued: without the permission the refusal has to come before the transfer
    // question.
    form->btnTransferirAgendamento->click();
    EXPECT_EQ(dialogs->lastText(), S("Este usuário não tem permissão para transferir a consulta do paciente"));
}

// First walks the models with an unconfirmed booking, where the reply depends on the model and
// nothing may be printed. Then it gives the booking an FAA and expects the sheet with the
// patient's name.
TEST_F(AgendaConsultaTest, TheFaaOfABookingPrintsInTheConfiguredModelOnlyOnceConfirmed)
{
    RecordingReportOutput saida;
    TfrmAgendaConsulta* f = abre(hoje);
    const auto ficha = [&](const char* modelo) {
        // Exactly one row must be changed. With CONFIG empty the update would touch nothing and
        // the cases would run on an unset model.
        ASSERT_EQ(db.execute(S("update CONFIG set FICHA = ?"), {S(modelo)}), 1);
    };
    struct Caso {
        const char* modelo;
        const char* texto;      // nullptr: nothing said
    };
    const Caso casos[] = {
        {"0", "Não há Paciente com consulta confirmada!"},
        {"1", "Sem dados para emitir."},
        {"3", "Sem dados para emitir."},
        {"4", nullptr},
        {"6", "Não há paciente com consulta confirmada!"},
        {"", "Modelo de emissão de FAA inválido"},
    };
    vaiPara(1);
    for (const Caso& c : casos) {
        ficha(c.modelo);
        dialogs->clear();
        f->btnEmissaoFAA->click();
        if (c.texto) EXPECT_EQ(dialogs->lastText(), S(c.texto)) << c.modelo;
        else EXPECT_TRUE(dialogs->shown.isEmpty()) << c.modelo;
        // The button has to be usable again after a refusal, or the next case's click would do
        // nothing.
        EXPECT_TRUE(f->btnEmissaoFAA->isEnabled());
    }
    EXPECT_TRUE(saida.previewed.empty());
    dialogs->clear();
    // The model is still the invalid "" from the last case, yet the reply is about the free slot:
    // the patient is looked at before the model.
    vaiPara(2);
    f->btnEmissaoFAA->click();
    EXPECT_EQ(dialogs->lastText(), S("Não existe paciente agendado para esse horário"));
    // Confirmed: its FAA is printed (the sheet wants the patient's address).
    db.execute(S("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE) VALUES ('4300001', 'VILA NOVA', 'RS')"));
    db.execute(S("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DAS FLORES')"));
    db.execute(S("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (1, 'CENTRO', '4300001')"));
    // Has no where clause, so every patient gets the address and the sheet does not depend on
    // which one is booked.
    db.execute(S("UPDATE PACIENTES SET CODI_CIDADES = '4300001', CODI_RUAS = 1, CODI_BAIRROS = 1, NUME_PACIENTES = '45', "
                 "UF = 'RS', FONE2 = '55999990000'"));
    db.execute(S("UPDATE UPS SET CODSIA = '1234567', LOGRAD = 1, NUM = '10' WHERE COD = 1"));
    // Booking 1 keeps its STATUS 'NÃO'; the row here, tied to it by AGENDA = 1, is enough for the
    // FAA to be printed.
    db.execute(S("insert into ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, AGENDA) "
                 "values (700, 10, CURRENT_DATE, '0800', 1, 1, 'CONSULTA - CLINICO', 20, 1)"));
    ficha("1");
    vaiPara(1);
    f->btnEmissaoFAA->click();
    ASSERT_FALSE(saida.previewed.empty()) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(saida.previewed.back()->text().contains(S("MARIA DA SILVA")));
}

// The fake generator records the calls instead of printing. A free slot has no booking code, so
// the message shows empty brackets and no call is made; slot 1 must hand over CODIGO = 1.
TEST_F(AgendaConsultaTest, TheReceiptGoesThroughTheGeneratorWithTheBookingCode)
{
    FakeReportGenerator gerador;
    TfrmAgendaConsulta* f = abre(hoje);
    vaiPara(2);
    f->btnComprovante->click();
    EXPECT_EQ(dialogs->lastText(), S("Agendamento [] não encontrado"));
    EXPECT_EQ(gerador.conta(S("Imprimir")), 0);
    vaiPara(1);
    f->btnComprovante->click();
    ASSERT_EQ(gerador.conta(S("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas.back().tela, S("frmAgendaConsulta"));
    EXPECT_EQ(gerador.chamadas.back().controle, S("btnComprovante"));
    EXPECT_EQ(gerador.chamadas.back().parametros, QStringList{S("CODIGO")});
    EXPECT_EQ(gerador.chamadas.back().valores, QVariantList{1});
    // Calls the handler of the menu directly; building the menu of models is a second kind of
    // call, counted apart from the printing.
    f->popComprovantePopup();
    ASSERT_EQ(gerador.conta(S("MontaMenuModelos")), 1);
    EXPECT_EQ(gerador.chamadas.back().categoria, S("Comprovante"));
    EXPECT_EQ(gerador.chamadas.back().indiceImagem, 4);
}

TEST_F(AgendaConsultaTest, ThePatientListOfTheDayFollowsTheCurrentSlotsSpeciality)
{
    RecordingReportOutput saida;
    // reserva() leaves HORA empty and the report prints the hour of the booking, so both rows get
    // one here.
    db.execute(S("update AGENDA_CONSULTA set HORA = '08:00' where CODIGO = 1"));
    db.execute(S("update AGENDA_CONSULTA set HORA = '13:00', STATUS = 'SIM' where CODIGO = 2"));
    TfrmAgendaConsulta* f = abre(hoje);
    // The list is for the speciality of the current slot, and a free slot has one too, so the
    // patients of slots 1 and 3 must appear although neither is selected.
    vaiPara(2);      // a free slot of the same speciality
    f->btnListaPacientes->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    // simplified() folds runs of blanks and line breaks into one space, so the texts can be
    // compared without regard to the layout of the page.
    const QString texto = saida.previewed.back()->text().simplified();
    const QString dia = hoje.toString(S("dd/MM/yyyy"));
    for (const QString& parte : {S("Consultas Agendadas em ") + dia, S("Unidade: UBS CENTRO"), S("Especial.: CLINICO"),
                                 S("Médico(a): DR JOSE"), S("10 | MARIA DA SILVA | ") + dia + S(" | 08:00 | NÃO"),
                                 S("13 | JOAO SOUZA | ") + dia + S(" | 13:00 | SIM"), S("Total de Pacientes: 2"),
                                 S("Página: 1")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // MARIA at 08:00 has to come before JOAO at 13:00, and the total closes the report.
    EXPECT_LT(texto.indexOf(S("MARIA")), texto.indexOf(S("JOAO")));
    EXPECT_TRUE(texto.endsWith(S("Total de Pacientes: 2"))) << texto.toStdString();
    // Refusals: no professional; a day without bookings.
    f->edtCodMedico->clear();
    f->btnListaPacientes->click();
    EXPECT_EQ(dialogs->lastText(), S("Profissional deve ser selecionado"));
    // SetUp books today and tomorrow, so two days on there are slots but no patients.
    abre(hoje.addDays(2));
    form->btnListaPacientes->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    EXPECT_EQ(saida.previewed.size(), 1u);
}

TEST_F(AgendaConsultaTest, LeavingTheProfessionalCodeFillsHisNameOrSaysWhy)
{
    // DR INATIVO has an activity at unit 1 and DR DE FORA has none. That is why code 30 is
    // answered with a message and code 31 stays silent.
    db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (30, 'DR INATIVO', 'N')"));
    db.execute(S("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (30, 1, 1, '225125', 'S')"));
    db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (31, 'DR DE FORA', 'S')"));
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* mensagem;   // nullptr: nothing said
    };
    const Caso casos[] = {
        {"20", "DR JOSE", nullptr},
        {"30", "", "Servidor DR INATIVO inativo ou sem agenda ativa nesta unidade!"},
        {"31", "", nullptr},            // no activity at the unit
        {"X", "", nullptr},             // not a number: no professional
    };
    TfrmAgendaConsulta* f = abre(hoje);
    for (const Caso& c : casos) {
        dialogs->clear();
        f->edtCodMedico->setText(S(c.codigo));
        f->edtCodMedicoExit();
        EXPECT_EQ(f->edtNomeMedico->text(), S(c.nome)) << c.codigo;
        if (c.mensagem) EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.codigo;
        else EXPECT_TRUE(dialogs->shown.isEmpty()) << c.codigo;
        // The first case fills the list with DR JOSE's slots; the later ones must empty it again
        // and not leave his day under another code.
        EXPECT_EQ(f->Linhas.isEmpty(), QString(S(c.codigo)) != S("20")) << c.codigo;
    }
}

namespace {

// The booking window of that name, open beside the day agenda.
template <class T> T* janela(const char* nome)
{
    // Both the class and the object name must match; the first such widget is returned, and null
    // when none is open.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* j = qobject_cast<T*>(w); j && w->objectName() == QLatin1String(nome)) return j;
    return nullptr;
}

} // namespace

// Opens both booking windows from the day agenda and checks what is handed over. A pending booking
// must then hold its window on its own day, and closing that window must refresh the agenda.
TEST_F(AgendaConsultaTest, TheBookingButtonsOpenTheirWindowOnTheDayShownAndReloadItAfter)
{
    // A second speciality that day, at 15:00: its slot hands its own speciality.
    db.execute(S("insert into ATIVIDADESP (COD, NOME) values (2, 'PEDIATRIA')"));
    db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 20, 1, 2, '2020-01-01', '2099-12-31')"));
    const QDate dia = hoje.addDays(2);
    db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
                 "values (50, 2, ?, 'POR INTERVALO', 1, '15:00', 30, '2020-01-01', 1)"),
               {TFuncaoGeral::DiaSemana(dia, true, false)});
    TfrmAgendaConsulta* f = abre(dia);
    ASSERT_EQ(f->Linhas.size(), 4);
    // The 15:00 slot is expected on the last row, after the period at 13:00. If another speciality
    // stood there the index would be -1 and the next assertion would stop the test.
    const int pediatria = f->Linhas.back().Vaga.Especialidade == 2 ? int(f->Linhas.size()) - 1 : -1;
    ASSERT_GE(pediatria, 0);

    struct Caso {
        const char* caso;
        int linha;              // -1: no current slot
        qint64 especialidade;
    };
    for (const Caso& c : {Caso{"slot of the first", 0, 1}, Caso{"slot of the second", pediatria, 2},
                          Caso{"no slot: the activity at the unit", -1, 1}}) {
        SCOPED_TRACE(c.caso);
        // Row and column -1 together take the current cell away, which is the case without a slot;
        // there the professional's activity at the unit decides.
        f->dbgrdAgenda->setCurrentCell(c.linha, c.linha < 0 ? -1 : 0);
        EXPECT_EQ(f->EspecialidadeParaAgendar(), c.especialidade);
    }

    // Per patient: the day selected in the month list, its slots listed.
    f->dbgrdAgenda->setCurrentCell(pediatria, 0);
    f->btnAgendarPaciente->click();
    QApplication::processEvents();
    // A QPointer turns null if the window is deleted by itself, so the clean-up below cannot
    // delete it twice.
    QPointer<TfrmAgendConsultaPaciente> p = janela<TfrmAgendConsultaPaciente>("frmAgendConsultaPaciente");
    ASSERT_NE(p, nullptr) << dialogs->texts().join(S(" | ")).toStdString();
    // Runs on leaving the test, also when an assertion returns early, so the window does not
    // remain for the next test. Deleting a null pointer does nothing.
    const auto apagaP = qScopeGuard([p] { delete p.data(); });
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->edtCodUnid->text(), S("1"));
    EXPECT_EQ(p->edtCodMed->text(), S("20"));
    EXPECT_EQ(p->edtCodEsp->text(), S("2"));
    EXPECT_EQ(p->edtNomeEsp->text(), S("PEDIATRIA"));
    ASSERT_GE(p->grdEscala->currentRow(), 0);
    EXPECT_EQ(p->grdEscala->item(p->grdEscala->currentRow(), 0)->text(), dia.toString(S("dd/MM/yyyy")));
    // Of the day's four slots the window lists one, since speciality 2 has the 15:00 slot alone.
    ASSERT_EQ(p->Dia().size(), 1);
    EXPECT_EQ(p->Dia()[0].Hora, QTime(15, 0));

    // Per date: the day, the unit, the professional and the slot's speciality.
    f->dbgrdAgenda->setCurrentCell(0, 0);
    f->btnAgendarData->click();
    QApplication::processEvents();
    QPointer<TfrmAgendamentoData> d = janela<TfrmAgendamentoData>("frmAgendamentoData");
    ASSERT_NE(d, nullptr) << dialogs->texts().join(S(" | ")).toStdString();
    const auto apagaD = qScopeGuard([d] { delete d.data(); });
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->edtData->text(), dia.toString(S("dd/MM/yyyy")));
    EXPECT_EQ(d->edtCodUnid->text(), S("1"));
    EXPECT_EQ(d->edtCodMed->text(), S("20"));
    EXPECT_EQ(d->edtCodEsp->text(), S("1"));
    // Row 0 belongs to speciality 1, so this window shows the other three slots of the day.
    ASSERT_EQ(d->Dia().size(), 3);

    // A pending booking keeps the window on its own day when asked again.
    d->edtCodPac->setText(S("13"));
    d->CarregaPaciente();
    d->grdAgenda->setCurrentCell(1, 1);
    d->btnMarcar->click();
    ASSERT_FALSE(d->ListaVazia()) << dialogs->texts().join(S(" | ")).toStdString();
    // The agenda moves to today, but the window holds JOAO's unsaved booking for dia. It must keep
    // that day, and the button must bring back the same window instead of opening a second one.
    f->dtpDia->setDate(hoje);
    f->btnAgendarData->click();
    EXPECT_EQ(d->edtData->text(), dia.toString(S("dd/MM/yyyy")));
    EXPECT_EQ(janela<TfrmAgendamentoData>("frmAgendamentoData"), d);

    // Saved and closed: the day agenda shows the booking at once.
    f->dtpDia->setDate(dia);
    // Slot numbers may repeat between the two schedules, so the speciality is compared as well.
    // The answer -1 means that the row is missing, 0 that the slot is free.
    const auto segunda = [f] {
        for (const TLinhaAgendaDia& l : f->Linhas)
            if (l.Vaga.Ordem == 2 && l.Vaga.Especialidade == 1) return l.Vaga.Paciente;
        return qint64(-1);
    };
    // Still free in the agenda although it is marked in the booking window: a pending booking is
    // not in the table.
    ASSERT_EQ(segunda(), 0);
    d->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA where PAC = 13 and DATA = ?"), {dia}).toInt(), 1);
    d->close();
    QApplication::processEvents();
    // Read from f->Linhas without a reload by the test, so the agenda must have refreshed itself
    // when the booking window closed.
    EXPECT_EQ(segunda(), 13);
}

// Runs one transfer twice and differs in the last answer. The new booking is stored in both; only
// booking 1, the old one, stays or goes. "kept" has to run first, because "deleted" removes the
// booking that both start from.
TEST_F(AgendaConsultaTest, ATransferBooksTheNewDayAndDeletesTheOldBookingWhenAsked)
{
    // Today's booking of MARIA (code 1, slot 1) moves to the day after tomorrow.
    const QDate novo = hoje.addDays(2);
    struct Caso {
        const char* caso;
        int resposta;           // to "Deseja excluir o agendamento anterior ..."
        bool antigaFica;
    };
    for (const Caso& c : {Caso{"kept", mbNo, true}, Caso{"deleted", mbYes, false}}) {
        SCOPED_TRACE(c.caso);
        // Clears the booking made by the case before, so the patient and slot 1 of the new day are
        // free again.
        db.execute(S("delete from AGENDA_CONSULTA where PAC = 10 and CODIGO <> 1"));
        TfrmAgendaConsulta* f = abre(hoje);
        TfrmAgendConsultaPaciente::AoExibirTransferencia = [&](TfrmAgendConsultaPaciente& j) {
            EXPECT_EQ(j.edtCodEsp->text(), S("1"));
            EXPECT_EQ(j.edtCodMed->text(), S("20"));
            // The month list opens on the current month.
            if (novo.month() != hoje.month()) j.btnMesProx->click();
            // Two days on is at most the next month, so one press of the button is enough: from 30
            // June the target is 2 July.
            j.SelecionaDia(novo);
            ASSERT_EQ(j.Dia().size(), 3);
            // Confirms that the slots listed are those of the new day before one is marked;
            // otherwise the booking could land on the day shown at the opening.
            ASSERT_EQ(j.Dia()[0].Data, novo);
            j.grdAgenda->setCurrentCell(0, 0);
            j.btnMarcar->click();
            j.btnGravarTransf->click();
        };
        vaiPara(1);
        dialogs->clear();
        // The two answers are queued in the order of the questions, first the transfer itself,
        // then the old booking.
        dialogs->answer(mbYes);         // "Deseja transferir ..."
        dialogs->answer(c.resposta);
        f->btnTransferirAgendamento->click();
        EXPECT_EQ(dialogs->lastText(), S("Deseja excluir o agendamento anterior do paciente MARIA DA SILVA ?"));
        EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA where PAC = 10 and DATA = ?"), {novo}).toInt(), 1);
        EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA where CODIGO = 1")).toInt(), c.antigaFica ? 1 : 0);
        // The day agenda moved to the new day and shows the booking there.
        EXPECT_EQ(f->dtpDia->date(), novo);
        ASSERT_EQ(f->Linhas.size(), 3);
        EXPECT_EQ(f->Linhas[linha(1)].Vaga.Paciente, 10);
    }
}

// Slot 2 has no patient. The transfer says so and opens no window, while the cancelling does
// nothing and says nothing.
TEST_F(AgendaConsultaTest, AFreeSlotIsNeitherTransferredNorCancelled)
{
    TfrmAgendaConsulta* f = abre(hoje);
    TfrmAgendConsultaPaciente::AoExibirTransferencia = [](TfrmAgendConsultaPaciente&) {
        ADD_FAILURE() << "transfer window opened";
    };
    vaiPara(2);
    dialogs->clear();
    f->btnTransferirAgendamento->click();
    // Compares the whole list of texts, so a second dialog, such as the transfer question, would
    // also be noticed.
    EXPECT_EQ(dialogs->texts(), QStringList{S("Nenhum paciente selecionado.")});
    dialogs->clear();
    f->btnCancelarAgendamento->click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The three bookings from SetUp are untouched.
    EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA")).toInt(), 3);
}
