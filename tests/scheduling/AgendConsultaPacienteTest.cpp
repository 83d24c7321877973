// Booking by patient through its window: the refusals of a slot with what
// the user reads, the locks while a request holds bookings, the save (a
// slot taken meanwhile keeps the request on screen), walking stored
// requests and deleting one, the month buttons, the keyboard, the waiting
// list and the transfer run.
#include "NoDia.h"
#include "TestDb.h"

#include "Dialogs.h"
#include "UAgendConsultaPaciente.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The literals here carry accents ('NÃO', "Paciente Inválido") and are both stored and compared,
// so they are decoded as UTF-8 in this one place. A plain Latin-1 conversion would turn "NÃO" into
// other characters, and no comparison with it would hold.
QString S(const char* t) { return QString::fromUtf8(t); }

// The next Monday after today: the professional's working day.
QDate segunda()
{
    // Counting starts tomorrow, so a run on a Monday gives the Monday seven days on and a run on a
    // Sunday gives the next day. From Wednesday 27 January 2027 it begins at Thursday 28 and stops
    // at 1 February. The result is thus one to seven days ahead.
    QDate d = QDate::currentDate().addDays(1);
    while (d.dayOfWeek() != 1) d = d.addDays(1);
    return d;
}

// Gives each test one professional (5) with three Monday slots and three patients: ANA (100), BETO
// (101, in program 7) and CAIO (102, who holds slot 2). The helpers work on the window kept in
// form, so abre() has to run before paciente(), marca() or celulaDia().
class AgendConsultaPacienteTest : public ShellTest {
protected:
    // The base comes first, then the modules, whose dmGeral and dmConexao receive the session
    // values, and last the rows. User 1 and unit 1 set here are what later queries expect, for
    // example USUARIO_COD = 1 on a saved booking.
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // goes on without its modules.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        // ADD_FAILURE is not fatal: the test is marked as failed with the dialog's text and still
        // runs on to its end.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        auto x = [this](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')");
        // Inactive on purpose: the keyboard test types code 6 and expects the refusal that names
        // DR SEIS.
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR SEIS', 'N')");
        x("insert into PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) values (7, 'HIPERDIA')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (100, 'ANA')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (101, 'BETO')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (102, 'CAIO')");
        // BETO alone is enrolled in program 7, which lets the same 09:00 slot be refused to ANA
        // and accepted for him.
        x("insert into PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) values (101, 7)");
        // The wide validity, 2020 to 2099, covers whatever Monday segunda() gives on the day of
        // the run.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        // Three slots by interval from 08:00, the third one for program 7.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (1, 1, 'Segunda-Feira', 'POR INTERVALO', 2, '08:00', 30, '2020-01-01', 1)");
        // Continues the hours of the line above: two slots of 30 minutes from 08:00 give 08:00 and
        // 08:30, so this one at 09:00 becomes the third row, index 2 in the grid.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO, COD_PROGRAMA) "
          "values (2, 1, 'Segunda-Feira', 'POR INTERVALO', 1, '09:00', 30, '2020-01-01', 1, 7)");
        // Slot 2 of the day is CAIO's.
        x("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) values (1, ?, 102, '08:30', 2, 1, 'NÃO')",
          {segunda()});
        // Bookings 1 and 2 are inserted by hand with fixed codes. With the generator at 10 the
        // next code it hands out is 11, so a saved booking cannot collide with them.
        x("set generator GEN_AGENDA_CONSULTA to 10");
    }
    // The window goes first, while the database and modules it uses are still up. The hooks are
    // static and outlive the test; one left set would call a lambda whose captured locals are
    // gone. The base is torn down last.
    void TearDown() override
    {
        form.reset();
        TfrmPesq_Generica::AoExibir = nullptr;
        TfrmAgendConsultaPaciente::AoExibirTransferencia = nullptr;
        ShellTest::TearDown();
    }
    // Opens the window on unit 1, speciality 10, professional 5 and the next Monday, all set
    // before show(). Making it the active window matters to the keyboard test, since a widget gets
    // the focus only within the active window. The pointer returned is owned by form and dies with
    // form.reset() or the next abre().
    TfrmAgendConsultaPaciente* abre()
    {
        form = std::make_unique<TfrmAgendConsultaPaciente>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->UnidadeInicial = 1;
        form->EspecialidadeInicial = 10;
        form->MedicoInicial = 5;
        form->DiaInicial = segunda();
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form.get();
    }
    // setText() moves no focus, so nothing that hangs on leaving the field would run; the patient
    // is therefore loaded by a direct call.
    void paciente(const char* codigo)
    {
        form->edtCodPac->setText(S(codigo));
        form->CarregaPaciente();
    }
    // Tries to book row linha, counted from 0, for the patient loaded. The dialogs are cleared
    // after the cursor move, so what is recorded afterwards comes from the click alone. resposta 0
    // queues no answer; mbYes or mbNo is queued before the click because the question is asked
    // inside it.
    void marca(int linha, int resposta = 0)
    {
        form->grdAgenda->setCurrentCell(linha, 0);
        dialogs->clear();
        if (resposta) dialogs->answer(resposta);
        form->btnMarcar->click();
    }
    // Column 3 holds the patient as "101 - BETO" and is empty for a free slot. The row must exist,
    // because item() gives null outside the grid.
    QString celulaDia(int linha) { return form->grdAgenda->item(linha, 3)->text(); }
    // Counts bookings. where is pasted into the statement and may hold one placeholder, filled by
    // p; an invalid QVariant, the default, binds nothing. linhas() counts the whole table,
    // linhas("DATA = ?", dia) one day.
    int linhas(const char* where = "1 = 1", const QVariant& p = QVariant())
    {
        return db.selectValue(S("select count(*) from AGENDA_CONSULTA where ") + S(where), p.isValid() ? QVariantList{p} : QVariantList{})
            .toInt();
    }
    void transferencias();
    // Writes the holiday switch. The code is the highest one plus 1, and coalesce turns the null
    // maximum of an empty table into 0, so the first row gets 1.
    void bloqueio(const char* flag)
    {
        db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                     "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Bloq_Atend_Feriado', 'F', ?)"),
                   {S(flag)});
    }
    // Owns the window; the raw pointers handed out by abre() are views of it.
    std::unique_ptr<TfrmAgendConsultaPaciente> form;
};

} // namespace

// The cases share one window and depend on their order: the sixth books BETO at 09:00, and the
// seventh is refused because of that booking. The second half then removes pending slots through
// the same window.
TEST_F(AgendConsultaPacienteTest, ASlotIsRefusedWithItsTextOrBookedPending)
{
    TfrmAgendConsultaPaciente* f = abre();
    ASSERT_EQ(f->Dia().size(), 3);
    EXPECT_EQ(f->grdAgenda->currentRow(), 0);           // the first free slot
    EXPECT_TRUE(f->grdAgenda->isColumnHidden(1));       // by interval: the hour shows
    EXPECT_FALSE(f->grdAgenda->isColumnHidden(2));
    struct Caso {
        const char* paciente;
        int linha;
        const char* texto;   // empty: booked
        int cursor;          // the row the cursor rests on afterwards
    };
    // The cursor column shows which refusals move the cursor. "Já marcado" jumps to the row the
    // patient already holds: CAIO tried on row 0 lands on row 1, BETO on row 2. The other refusals
    // leave it on the row that was tried.
    const Caso casos[] = {
        {"", 0, "Informe o Paciente", 0},
        {"999", 0, "Paciente Inválido", 0},
        {"102", 0, "Paciente já marcado nesta data", 1},
        {"100", 1, "Horario já reservado", 1},
        {"100", 2, "O Paciente deve estar no programa HIPERDIA para agendar este horario", 2},
        {"101", 2, "", 2},
        {"101", 0, "Paciente já marcado nesta data", 2},
    };
    // marca() clears the dialogs first, so an empty lastText() means that nothing was said; that
    // is how the accepted case is told from the refused ones.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        paciente(c.paciente);
        marca(c.linha);
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(f->grdAgenda->currentRow(), c.cursor);
    }
    EXPECT_EQ(celulaDia(2), S("101 - BETO"));
    ASSERT_EQ(f->Solicitacao().Novas.size(), 1);
    EXPECT_EQ(f->grdConsultas->rowCount(), 1);
    EXPECT_EQ(f->grdConsultas->item(0, 3)->text(), S("09:00"));
    EXPECT_EQ(linhas(), 1);                              // nothing written before the save
    // While the request holds a booking, patient and selection are locked.
    EXPECT_FALSE(f->gbPaciente->isEnabled());
    EXPECT_TRUE(f->edtCodMed->isReadOnly());
    EXPECT_FALSE(f->spbtnUnid->isEnabled());
    // Another professional's day does not hold BETO: a second day of the
    // same request would be accepted; removing his slot frees the locks.
    dialogs->clear();
    dialogs->answer(mbYes);
    // Acts on the current row, which is still row 2 from the last case, where BETO's pending slot
    // is.
    f->btnDesmarcar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Deseja remover o agendamento do dia ")));
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    // The slot is free again in the day list at once, with no save in between, because it was
    // pending in the request and not stored.
    EXPECT_EQ(celulaDia(2), QString());
    EXPECT_TRUE(f->gbPaciente->isEnabled());
    EXPECT_FALSE(f->edtCodMed->isReadOnly());
    // Another patient's slot cannot be removed.
    f->grdAgenda->setCurrentCell(1, 0);
    // ANA gets a pending booking on row 0 first, so the refusal comes while her own request is not
    // empty. Row 1 has to be chosen again after it, as marca() leaves the cursor on row 0.
    paciente("100");
    marca(0);
    f->grdAgenda->setCurrentCell(1, 0);
    dialogs->clear();
    f->btnDesmarcar->click();
    EXPECT_EQ(dialogs->lastText(), S("Não é permitido excluir horário de outro paciente"));
}

// Runs the same holiday under both values of the switch. With 'S' the day is labelled and offers
// no slots; with 'N' the slots are listed and the booking hangs on a question.
TEST_F(AgendConsultaPacienteTest, HolidaysHideTheSlotsWhenBlockedAndAskOtherwise)
{
    const QDate d = segunda();
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES, ANO) values (1, 'FERIADO TESTE', ?, ?, ?)"),
               {d.day(), d.month(), d.year()});
    bloqueio("S");
    TfrmAgendConsultaPaciente* f = abre();
    int r = -1;
    // Looks the day up by the text of column 0. r stays -1 when the day is not listed, and the
    // assertion after the loop stops the test before item(-1, 1) would be dereferenced.
    for (int i = 0; i < f->grdEscala->rowCount(); ++i)
        if (f->grdEscala->item(i, 0)->text() == d.toString(S("dd/MM/yyyy"))) r = i;
    ASSERT_GE(r, 0);
    EXPECT_EQ(f->grdEscala->item(r, 1)->text(), S("FERIADO"));
    // Choosing the day is what loads its slots; the empty Dia() therefore belongs to the holiday
    // and not to a day without a schedule, as the second half lists three slots for it.
    f->grdEscala->setCurrentCell(r, 0);
    EXPECT_TRUE(f->Dia().isEmpty());
    paciente("100");
    dialogs->clear();
    // No row can be current in an empty day, yet the button answers with the holiday text.
    f->btnMarcar->click();
    EXPECT_EQ(dialogs->lastText(), S("Essa Data esta registrada como Feriado."));
    // Closes the first window before the switch changes, so the second one opens with 'N' in place
    // and nothing here depends on a window reading the switch again.
    form.reset();

    db.execute(S("update CONFIG_AUX set FLAG = 'N' where CAMPO = 'Bloq_Atend_Feriado'"));
    f = abre();
    ASSERT_EQ(f->Dia().size(), 3);
    paciente("100");
    // Answering No must leave slot 0 free, since the same row is booked with Yes a few lines
    // below.
    marca(0, mbNo);
    EXPECT_EQ(dialogs->lastText(), S("A data é um feriado, deseja agendar assim mesmo?"));
    EXPECT_EQ(dialogs->shown.last().caption, S("Verifique a data"));
    // No is the default button, so confirming the question without choosing does not book on a
    // holiday.
    EXPECT_EQ(dialogs->shown.last().defaultButton, int(mbNo));
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    marca(0, mbYes);
    EXPECT_EQ(f->Solicitacao().Novas.size(), 1);
}

// Follows one request through a refused save, its cancelling and a second, accepted save. In
// between the database is changed behind the window's back, once to take slot 1 and once to free
// it.
TEST_F(AgendConsultaPacienteTest, SavingStoresTheRequestAndASlotTakenMeanwhileKeepsItOnScreen)
{
    TfrmAgendConsultaPaciente* f = abre();
    // The code shown before anything is stored. It is kept as a lower bound for the code the save
    // really gives.
    const qint64 mostrado = f->dbedtCodigo->text().toLongLong();
    paciente("100");
    marca(0);
    // Another workstation books slot 1 meanwhile.
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) values (2, ?, 101, '08:00', 1, 1, 'NÃO')"),
               {segunda()});
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Não foi possivel agendar horarios, \r\npois um dos horario selecionado já está reservado.\r\n"
                                     "Verifique-os e corrija o agendamento"));
    // The refusal must leave nothing of the request in the table, while its pending booking stays
    // in Novas and in the request's grid.
    EXPECT_EQ(linhas("PAC = 100"), 0);
    EXPECT_EQ(f->Solicitacao().Novas.size(), 1);         // kept for the correction
    EXPECT_EQ(f->grdConsultas->rowCount(), 1);
    EXPECT_EQ(celulaDia(0), S("101 - BETO"));            // the taken slot shows its patient
    // Correction: the removal of the pending row is refused from the day list
    // now (the slot is another patient's); cancel and book again.
    f->btnCancelar->click();
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    paciente("100");
    // Row 0 is BETO's and row 1 CAIO's, so the first free row is index 2.
    ASSERT_EQ(f->grdAgenda->currentRow(), 2);           // no free slot left but the program's
    // Frees slot 1 directly in the table. The window still shows BETO there until
    // CarregaAgendaDia() reads the day again, so the reload has to come before marca(0).
    db.execute(S("delete from AGENDA_CONSULTA where CODIGO = 2"));
    f->CarregaAgendaDia();
    marca(0);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Checks in one count what the save fills in: not yet attended, slot 1 of schedule 1, the
    // session's user and today as the request date.
    EXPECT_EQ(linhas("PAC = 100 and STATUS = 'NÃO' and ORDEM = 1 and COMP = 1 and USUARIO_COD = 1 and DATAREQ = CURRENT_DATE"), 1);
    const qint64 codigo = db.selectValue(S("select COD_AGEN_4_PAC from AGENDA_CONSULTA where PAC = 100")).toLongLong();
    // At least the code shown, not exactly that one: the number on screen before the save is not
    // held to be the one stored.
    EXPECT_GE(codigo, mostrado);
    // A new request began.
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());
    // The window moves on by itself to an empty request, numbered one above the one just saved.
    EXPECT_EQ(f->dbedtCodigo->text().toLongLong(), codigo + 1);
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    EXPECT_EQ(celulaDia(0), S("100 - ANA"));
}

// Stores ANA's request, then leaves a pending one, returns to the stored one and deletes it.
// Gravada() tells the two states apart: true on a stored request, false on a new one.
TEST_F(AgendConsultaPacienteTest, StoredRequestsAreWalkedAndDeletedWhole)
{
    TfrmAgendConsultaPaciente* f = abre();
    paciente("100");
    marca(0);
    f->btnGravar->click();
    const qint64 codigo = db.selectValue(S("select COD_AGEN_4_PAC from AGENDA_CONSULTA where PAC = 100")).toLongLong();
    // A pending booking asks before the move; No keeps the request.
    paciente("101");
    // Row 2 is the program slot, which BETO may book, so this leaves a pending booking without a
    // refusal.
    marca(2);
    const QString nova = f->dbedtCodigo->text();
    dialogs->clear();
    dialogs->answer(mbNo);
    f->btnFirst->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(f->dbedtCodigo->text(), nova);
    EXPECT_EQ(f->Solicitacao().Novas.size(), 1);
    EXPECT_EQ(linhas("PAC = 101"), 0);
    // With the pending booking dropped there is nothing to ask about, and the same button now
    // moves without a dialog.
    f->btnCancelar->click();
    dialogs->clear();
    // CAIO's row was inserted without a COD_AGEN_4_PAC, so ANA's request is the one the first
    // position is expected to show.
    f->btnFirst->click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(f->Gravada());
    EXPECT_EQ(f->dbedtCodigo->text().toLongLong(), codigo);
    EXPECT_EQ(f->edtCodPac->text(), S("100"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR CINCO"));
    EXPECT_EQ(f->grdConsultas->rowCount(), 1);
    // A stored request can be looked at and deleted but takes no further bookings, so marking and
    // the day list are locked.
    EXPECT_FALSE(f->btnMarcar->isEnabled());
    EXPECT_FALSE(f->gbAgenda->isEnabled());
    // Deleting needs the switch; then asks and deletes the whole request.
    db.execute(S("insert into USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) values (900, 1, 'Agenda_Comparec', 'S')"));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // Reads the first dialog and not the last, so a message that follows the question would not
    // disturb the check.
    EXPECT_EQ(dialogs->shown.first().text, S("Realmente deseja apagar todos os agendamentos deste paciente?"));
    EXPECT_EQ(linhas("PAC = 100"), 0);
    EXPECT_FALSE(f->Gravada());
    // A typed code without a request begins a new one.
    f->dbedtCodigo->setText(S("99999"));
    // setText() does not leave the field, so the exit handler that looks the code up is called by
    // hand.
    f->dbedtCodigoExit();
    EXPECT_FALSE(f->Gravada());
    EXPECT_TRUE(f->btnMarcar->isEnabled());
}

// The year list runs from 2010 to next year. The cases press the buttons at both ends, where month
// and year must stay as they are, and in between, where the month carries into the year.
TEST_F(AgendConsultaPacienteTest, MonthButtonsStopAtTheListsEnds)
{
    TfrmAgendConsultaPaciente* f = abre();
    EXPECT_EQ(f->cmbAno->itemText(0), S("2010"));
    EXPECT_EQ(f->cmbAno->itemText(f->cmbAno->count() - 1).toInt(), QDate::currentDate().year() + 1);
    struct Caso {
        int mes, ano;
        QPushButton* botao;
        int mesEsperado, anoEsperado;
    };
    const int fim = f->AnoMaximo();
    // Months are indexes from 0. December 2020 plus one month gives {0, 2021} and January 2011
    // minus one gives {11, 2010}, while January 2010 and December of the last year do not move.
    const Caso casos[] = {
        {0, 2010, f->btnMesAnt, 0, 2010},  {0, 2011, f->btnMesAnt, 11, 2010}, {11, fim, f->btnMesProx, 11, fim},
        {11, 2020, f->btnMesProx, 0, 2021}, {5, 2010, f->btnAnoAnt, 5, 2010},  {5, fim, f->btnAnoProx, 5, fim},
        {5, 2015, f->btnAnoProx, 5, 2016},
    };
    for (const Caso& c : casos) {
        f->cmbMes->setCurrentIndex(c.mes);
        // The list begins at 2010, so the index is the distance from it: 2015 is entry 5.
        f->cmbAno->setCurrentIndex(c.ano - 2010);
        c.botao->click();
        EXPECT_EQ(f->cmbMes->currentIndex(), c.mesEsperado) << c.mes << "/" << c.ano;
        EXPECT_EQ(f->cmbAno->currentText().toInt(), c.anoEsperado) << c.mes << "/" << c.ano;
    }
}

// Sends real Tab keys instead of calling the exit handlers, so the focus handling is covered too:
// a refused code must bring the focus back to its field.
TEST_F(AgendConsultaPacienteTest, TabRunsTheChecksOfTheSelectionCodes)
{
    TfrmAgendConsultaPaciente* f = abre();
    struct Caso {
        QLineEdit* edit;
        const char* valor;
        const char* texto;
        const char* valido;   // typed back before the next case
    };
    const Caso casos[] = {
        {f->edtCodMed, "6", "Servidor DR SEIS Inativo!", "5"},
        {f->edtCodEsp, "77", "Não há Especialidade configurada para esta Unidade", "10"},
    };
    for (const Caso& c : casos) {
        c.edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // If the focus did not arrive, the key would go through no exit check at all; the message
        // names the widget that had it instead.
        ASSERT_EQ(QApplication::focusWidget(), c.edit) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
        c.edit->setText(S(c.valor));
        dialogs->clear();
        QTest::keyClick(c.edit, Qt::Key_Tab);
        // The focus is examined after the pending events have run, when the return to the refused
        // field has been carried out.
        QApplication::processEvents();
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        // Puts a valid code back before the next case takes the focus away. Otherwise leaving this
        // field would refuse "6" a second time and mix its text into that case.
        c.edit->setText(S(c.valido));
    }
    // Leaving the patient code fills his panel.
    f->edtCodPac->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f->edtCodPac->setText(S("100"));
    QTest::keyClick(f->edtCodPac, Qt::Key_Tab);
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
}

// Follows one entry from the search to the save: the chosen entry fills in the patient, and saving
// must both mark the entry 'SIM' and store its code 40 in the booking.
TEST_F(AgendConsultaPacienteTest, APatientFromTheWaitingListMarksHisEntryBooked)
{
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) "
                 "values (40, 100, 1, 10, 5, CURRENT_DATE, 'NÃO')"));
    TfrmAgendConsultaPaciente* f = abre();
    // Set before the click, because the search window is opened and answered within it. The lambda
    // stands for the user: load the list, take row 0, confirm.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    f->btnEspera->click();
    EXPECT_EQ(f->edtCodPac->text(), S("100"));
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
    marca(0);
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = 40")).toString(), S("SIM"));
    EXPECT_EQ(linhas("LISTA_ESPERA_COD = 40"), 1);
}

// The transfer run, three times: nothing booked, a slot booked with "Marcar" + F4,
// a slot marked and cancelled. The window opens on the month of the day being
// transferred with that day chosen, whatever month today is in.
void AgendConsultaPacienteTest::transferencias()
{
    // Counts the openings and so selects what the hook does in each run. The hook holds it by
    // reference, which is valid as long as this function runs; TearDown clears the hook
    // afterwards.
    int vezes = 0;
    TfrmAgendConsultaPaciente::AoExibirTransferencia = [&](TfrmAgendConsultaPaciente& j) {
        ++vezes;
        EXPECT_TRUE(j.pnlTransferencia->isVisible());
        EXPECT_FALSE(j.pnlPadrao->isVisible());
        EXPECT_FALSE(j.gbPaciente->isEnabled());
        EXPECT_EQ(j.edtNomePac->text(), S("ANA"));
        // The month list counts from 0, so 1 is added before comparing with QDate's 1 to 12.
        EXPECT_EQ(j.cmbMes->currentIndex() + 1, segunda().month());
        EXPECT_EQ(j.cmbAno->currentText(), QString::number(segunda().year()));
        const int r = j.grdEscala->currentRow();
        // A non-fatal check that tests r before touching item(r, 0). A fatal one would return from
        // the lambda and leave the window without the clicks that end the run.
        EXPECT_TRUE(r >= 0 && j.grdEscala->item(r, 0)->data(Qt::UserRole).toDate() == segunda())
            << (r >= 0 ? j.grdEscala->item(r, 0)->text().toStdString() : std::string("nenhum dia"));
        if (vezes == 1) {
            j.btnGravarTransf->click();     // nothing booked
            return;
        }
        if (vezes == 2) {
            j.grdAgenda->setCurrentCell(0, 0);
            j.btnMarcar->click();
            j.grdAgenda->setFocus();
            // F4 is sent to the day grid, with the focus put there first, so the shortcut has to
            // work from the grid the user has just been marking in.
            QTest::keyClick(j.grdAgenda, Qt::Key_F4);
            return;
        }
        j.grdAgenda->setCurrentCell(0, 0);
        j.btnMarcar->click();
        j.btnCancelarTransf->click();
    };
    // An invalid date is the answer for "nothing was transferred"; the caller can tell it from the
    // booked day without a second result.
    EXPECT_FALSE(TfrmAgendConsultaPaciente::AgendaTransferencia(segunda(), 5, 10, 1, 100).isValid());
    EXPECT_EQ(TfrmAgendConsultaPaciente::AgendaTransferencia(segunda(), 5, 10, 1, 100), segunda());
    EXPECT_EQ(linhas("PAC = 100"), 1);
    EXPECT_EQ(linhas("PAC = 100 and DATA = ?", segunda()), 1);
    // The third run is cancelled after marking: the answer is invalid again and ANA's count stays
    // at the one booking of the second run.
    EXPECT_FALSE(TfrmAgendConsultaPaciente::AgendaTransferencia(segunda(), 5, 10, 1, 100).isValid());
    EXPECT_EQ(linhas("PAC = 100"), 1);
    EXPECT_EQ(vezes, 3);
}

TEST_F(AgendConsultaPacienteTest, TheTransferRunAnswersTheBookedDayOrNothing)
{
    transferencias();
}

// Here the target lies in the month after the current one, so the month and day checks inside the
// run would catch a window that opened on today's month. When NoDia answers false the test ends at
// once.
TEST_F(AgendConsultaPacienteTest, ATransferToTheNextMonthsFirstMondayBooksThatMonday)
{
    // Wednesday 27 January 2027: the next Monday is 1 February.
    if (!NoDia(QDateTime(QDate(2027, 1, 27), QTime(10, 0)))) return;
    // Makes sure that the chosen date reaches QDate::currentDate(), from which segunda() counts,
    // before the run relies on it.
    ASSERT_EQ(segunda(), QDate(2027, 2, 1));
    transferencias();
}

// segunda() is one to seven days ahead, so the target is 64 to 70 days from today. That is more
// than two full months can span (62 days) and still falls at the latest in next year, the last one
// in the list.
TEST_F(AgendConsultaPacienteTest, ATransferToALaterMonthOpensOnThatMonth)
{
    // A Monday nine weeks on: always in a later month, within the years the window offers.
    const QDate dia = segunda().addDays(63);
    // CAIO's booking moves along, so the target day again has slot 2 taken and row 0 free.
    db.execute(S("update AGENDA_CONSULTA set DATA = ? where CODIGO = 1"), {dia});
    TfrmAgendConsultaPaciente::AoExibirTransferencia = [&](TfrmAgendConsultaPaciente& j) {
        EXPECT_EQ(j.cmbMes->currentIndex() + 1, dia.month());
        EXPECT_EQ(j.cmbAno->currentText(), QString::number(dia.year()));
        const int r = j.grdEscala->currentRow();
        // ASSERT returns from the lambda only. It stands before item(r, 0), which gives null for
        // row -1.
        ASSERT_GE(r, 0);
        EXPECT_EQ(j.grdEscala->item(r, 0)->data(Qt::UserRole).toDate(), dia);
        j.grdAgenda->setCurrentCell(0, 0);
        j.btnMarcar->click();
        j.grdAgenda->setFocus();
        QTest::keyClick(j.grdAgenda, Qt::Key_F4);
    };
    EXPECT_EQ(TfrmAgendConsultaPaciente::AgendaTransferencia(dia, 5, 10, 1, 100), dia);
    EXPECT_EQ(linhas("PAC = 100 and DATA = ?", dia), 1);
}
