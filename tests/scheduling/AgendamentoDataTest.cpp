// Booking by date through its window: patient after patient into one
// professional's day, the refusals with their texts, the cursor moving on,
// the holiday rules of the day, the save (a slot taken meanwhile discards
// the request), stored requests and the checks of the selection codes.
#include "TestDb.h"

#include "Dialogs.h"
#include "UAgendamentoData.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Gives the first Monday after today. The search starts at tomorrow, so on a Monday the result is
// seven days ahead and on a Sunday it is the next day; the bookings therefore lie in the future,
// on the weekday the schedule lines below are written for.
QDate segunda()
{
    QDate d = QDate::currentDate().addDays(1);
    while (d.dayOfWeek() != 1) d = d.addDays(1);
    return d;
}

// Runs the booking window against a small stored schedule. The helpers drive its widgets as a user
// would, and the tests compare the grid, the pending request and the table, which differ until the
// save.
class AgendamentoDataTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        auto x = [this](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        // Matching on COD makes this work whether or not unit 1 is already in the database.
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into ATIVIDADESP (COD, NOME) values (11, 'PEDIATRA')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')");
        // DR SEIS is active but gets no schedule, which is what the check of the professional's
        // code needs for its refusal.
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR SEIS', 'S')");
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (5, 10, 1, '225125', 'S')");
        x("insert into PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) values (7, 'HIPERDIA')");
        for (const char* p : {"(100, 'ANA')", "(101, 'BETO')", "(102, 'CAIO')", "(103, 'DUDA')"})
            db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values ") + S(p));
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        // A schedule of a speciality without an activity in force.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 5, 1, 11, '2020-01-01', '2099-12-31')");
        // Four places by period become grid rows 0 to 3, which are ORDEM 1 to 4. With the single
        // 13:00 place of the next insert the day has 4 + 1 = 5 rows.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO) "
          "values (1, 1, 'Segunda-Feira', 'Por Período', 4, '07:00', '2020-01-01', 1)");
        // This place is tied to programme 7. None of the patients is enrolled in it, so booking
        // row 4 is refused.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO, COD_PROGRAMA) "
          "values (2, 1, 'Segunda-Feira', 'Por Período', 1, '13:00', '2020-01-01', 1, 7)");
        // Belongs to schedule 2, of speciality 11, and so must not add a sixth row to the day of
        // speciality 10.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO) "
          "values (3, 2, 'Segunda-Feira', 'Por Período', 1, '13:00', '2020-01-01', 1)");
        // Slot 2 of the day is CAIO's, from another request.
        x("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, COD_AGEN_4_DATA) "
          "values (1, ?, 102, '07:00', 2, 1, 'NÃO', 1)",
          {segunda()});
        // The generators start above the codes written by hand (1 and 2 for bookings, 1 for
        // requests), so codes drawn by a save do not meet them.
        x("set generator GEN_AGENDA_CONSULTA to 10");
        x("set generator GEN_AGENDA_CONSULTA_4_DATA to 1");
    }
    // The window goes before the base class takes down what it works on. The hook is static and
    // may hold references to a finished test's locals, so it is emptied too.
    void TearDown() override
    {
        form.reset();
        TfrmPesq_Generica::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // The initial unit, speciality, professional and day are set before show(), so they are in
    // place when the window opens. The fixture keeps ownership; another call replaces the window
    // and leaves earlier pointers invalid.
    TfrmAgendamentoData* abre(const QDate& d = segunda())
    {
        form = std::make_unique<TfrmAgendamentoData>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->UnidadeInicial = 1;
        form->EspecialidadeInicial = 10;
        form->MedicoInicial = 5;
        form->DiaInicial = d;
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form.get();
    }
    // The row is zero-based. Setting the text does not leave the field, so the patient is loaded
    // by a direct call. Dialogs are cleared after that, so what a test reads next comes from the
    // button; an answer of 0 means no question is scripted.
    void marca(const char* paciente, int linha, int resposta = 0)
    {
        form->edtCodPac->setText(S(paciente));
        form->CarregaPaciente();
        form->grdAgenda->setCurrentCell(linha, 1);
        dialogs->clear();
        if (resposta) dialogs->answer(resposta);
        form->btnMarcar->click();
    }
    QString celula(int linha) { return form->grdAgenda->item(linha, 4)->text(); }
    // The condition is pasted into the SQL as it stands. Without one the count includes CAIO's
    // booking from SetUp, so an untouched table gives 1.
    int linhas(const char* where = "1 = 1")
    {
        return db.selectValue(S("select count(*) from AGENDA_CONSULTA where ") + S(where)).toInt();
    }
    // Inserts a new row with the next free COD, 1 in an empty table. The flag "S" refuses a
    // holiday, "N" asks; a later change is made by an update rather than a second call.
    void bloqueio(const char* flag)
    {
        db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                     "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Bloq_Atend_Feriado', 'F', ?)"),
                   {S(flag)});
    }
    std::unique_ptr<TfrmAgendamentoData> form;
};

} // namespace

TEST_F(AgendamentoDataTest, PatientsAreBookedOneAfterTheOtherAndTheCursorMovesOn)
{
    TfrmAgendamentoData* f = abre();
    ASSERT_EQ(f->Dia().size(), 5);
    EXPECT_EQ(f->grdAgenda->currentRow(), 0);
    EXPECT_TRUE(f->grdAgenda->isColumnHidden(2));      // by period: the turn shows
    EXPECT_EQ(f->grdAgenda->item(0, 3)->text(), S("Manhã"));
    EXPECT_EQ(f->lblDiaSemana->text(), S("segunda-feira"));
    struct Caso {
        const char* paciente;
        int linha;
        const char* texto;   // empty: booked
        int cursor;
    };
    // The cases build on each other. Patient 100 must be booked first for the later "already on
    // this date" refusal, and row 2 stays free through three refusals until BETO gets it in the
    // last case.
    const Caso casos[] = {
        {"100", 0, "", 1},
        {"", 2, "Informe o Paciente", 3},
        {"999", 2, "Paciente Inválido", 3},
        {"101", 1, "Horario já reservado", 2},          // a refusal moves on too
        {"100", 2, "Paciente já marcado nesta data", 3},
        {"101", 4, "O Paciente deve estar no programa HIPERDIA para agendar este horario", 4},
        {"101", 2, "", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        marca(c.paciente, c.linha);
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        // The cursor goes to the row after the one tried, booked or refused: row 1 leads to 2. Row
        // 4 is the last, so there it stays at 4.
        EXPECT_EQ(f->grdAgenda->currentRow(), c.cursor);
    }
    EXPECT_EQ(celula(0), S("100 - ANA"));
    EXPECT_EQ(celula(2), S("101 - BETO"));
    EXPECT_TRUE(f->DaSolicitacao(0));
    EXPECT_FALSE(f->DaSolicitacao(1));                  // CAIO's, another request
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());        // emptied for the next patient
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    EXPECT_FALSE(f->gbDia->isEnabled());                // the day is fixed now
    EXPECT_EQ(f->Solicitacao().Novas.size(), 2);
    // The two new bookings are still pending in memory; the table holds CAIO's row alone until a
    // save.
    EXPECT_EQ(linhas(), 1);
    // Removal: another request's booking is refused, a pending one asks.
    f->grdAgenda->setCurrentCell(1, 1);
    dialogs->clear();
    f->btnDesmarcar->click();
    EXPECT_EQ(dialogs->lastText(), S("Este agendamento não pertence a está solicitação."));
    f->grdAgenda->setCurrentCell(2, 1);
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnDesmarcar->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja remover o agendamento de BETO ?"));
    EXPECT_EQ(celula(2), QString());
    EXPECT_EQ(f->Solicitacao().Novas.size(), 1);
    // Without a professional nothing can be booked.
    f->btnCancelar->click();
    f->edtCodMed->clear();
    marca("100", 0);
    EXPECT_EQ(dialogs->lastText(), S("Primeiro selecione os campos\r\nunidade, especialidade e profissional"));
}

TEST_F(AgendamentoDataTest, AHolidayDayIsRefusedOrAskedAndKeepsThePreviousDay)
{
    // One week later is a Monday again, so the same five places apply and only the holiday makes
    // the difference.
    const QDate feriado = segunda().addDays(7);
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES, ANO) values (1, 'FERIADO TESTE', ?, ?, ?)"),
               {feriado.day(), feriado.month(), feriado.year()});
    bloqueio("S");
    TfrmAgendamentoData* f = abre();
    struct Caso {
        const char* flag;
        int resposta;
        const char* texto;
        QDate dia;   // the day shown afterwards
    };
    const Caso casos[] = {
        {"S", 0, "Essa data está registrada como feriado.", segunda()},
        {"N", mbNo, "A data é um feriado, deseja agendar assim mesmo?", segunda()},
        {"N", mbYes, "A data é um feriado, deseja agendar assim mesmo?", feriado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        db.execute(S("update CONFIG_AUX set FLAG = ? where CAMPO = 'Bloq_Atend_Feriado'"), {S(c.flag)});
        // The check runs when the field is left, so the field must hold the focus before Tab is
        // sent.
        f->edtData->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->edtData->setText(feriado.toString(S("dd/MM/yyyy")));
        dialogs->clear();
        if (c.resposta) dialogs->answer(c.resposta);
        QTest::keyClick(f->edtData, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(f->Data(), c.dia);
        EXPECT_EQ(f->Dia().size(), 5);
        if (c.dia != feriado) EXPECT_EQ(QApplication::focusWidget(), f->edtData);
        // Puts an acceptable date back, so that focus changes in the next round do not meet the
        // holiday before its own dialogs are scripted.
        f->edtData->setText(segunda().toString(S("dd/MM/yyyy")));
    }
    // A handed-over blocked holiday refuses the booking itself.
    form.reset();
    db.execute(S("update CONFIG_AUX set FLAG = 'S' where CAMPO = 'Bloq_Atend_Feriado'"));
    // The date comes in as the initial day and does not pass through the field's exit, so the
    // refusal falls at the booking, with a different text.
    abre(feriado);
    marca("100", 0);
    EXPECT_EQ(dialogs->lastText(), S("Data selecionada é um feriado"));
    EXPECT_EQ(dialogs->shown.last().icon, TMsgIcon::Information);
}

// The refused holiday leaves the day shown as the day of the slots: booking
// with the holiday still typed books nothing, the save stores nothing, and a
// booking afterwards is stored on the day shown.
TEST_F(AgendamentoDataTest, ARefusedHolidayLeavesNoBookingOnAnyDay)
{
    const QDate feriado = segunda().addDays(7);
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES, ANO) values (1, 'FERIADO TESTE', ?, ?, ?)"),
               {feriado.day(), feriado.month(), feriado.year()});
    bloqueio("S");
    TfrmAgendamentoData* f = abre();
    f->edtData->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f->edtData->setText(feriado.toString(S("dd/MM/yyyy")));
    dialogs->clear();
    QTest::keyClick(f->edtData, Qt::Key_Tab);
    EXPECT_EQ(dialogs->lastText(), S("Essa data está registrada como feriado."));
    // After the refusal the field is put back to the day whose slots are shown; a date differing
    // from the grid would let a booking land on the wrong day.
    EXPECT_EQ(f->edtData->text(), segunda().toString(S("dd/MM/yyyy")));
    EXPECT_EQ(f->lblDiaSemana->text(), S("segunda-feira"));

    // Typed again and booked at once.
    f->edtData->setText(feriado.toString(S("dd/MM/yyyy")));
    // No Tab is sent here: the click itself has to bring the typed holiday to its check before a
    // slot is taken.
    marca("100", 0);
    EXPECT_EQ(dialogs->lastText(), S("Essa data está registrada como feriado."));
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    EXPECT_EQ(f->edtData->text(), segunda().toString(S("dd/MM/yyyy")));
    f->btnGravar->click();
    EXPECT_EQ(linhas(), 1);   // CAIO's only
    EXPECT_EQ(linhas("PAC = 100"), 0);

    // Booked now, on the day shown.
    marca("100", 0);
    EXPECT_EQ(f->Solicitacao().Novas.size(), 1);
    f->btnGravar->click();
    EXPECT_EQ(db.select(S("select DATA from AGENDA_CONSULTA where PAC = 100")), (QVector<QVariantList>{{segunda()}}));
}

TEST_F(AgendamentoDataTest, EachSaveTakesItsOwnCodeAndATakenSlotDiscardsTheRequest)
{
    TfrmAgendamentoData* f = abre();
    marca("100", 0);
    f->btnGravar->click();
    marca("101", 2);
    f->btnGravar->click();
    // Two saves in one window give two distinct request codes; a code kept from the first save
    // would make this 1.
    EXPECT_EQ(db.selectValue(S("select count(distinct COD_AGEN_4_DATA) from AGENDA_CONSULTA where PAC in (100, 101)")).toInt(), 2);
    EXPECT_EQ(linhas("PAC = 100 and ORDEM = 1 and STATUS = 'NÃO' and DATAREQ = CURRENT_DATE and USUARIO_COD = 1"), 1);
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    EXPECT_TRUE(f->gbDia->isEnabled());
    // Another workstation takes slot 4 meanwhile.
    marca("103", 3);
    // ORDEM 4 is grid row 3, which the window still holds as pending for patient 103. Patient 200
    // has no PACIENTES row, which is why the reloaded cell reads "200 - " without a name.
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) values (2, ?, 200, '07:00', 4, 1, 'NÃO')"),
               {segunda()});
    dialogs->clear();
    f->btnGravar->click();
    // The closing sentence asks for the bookings to be entered again, in keeping with the emptied
    // request checked below.
    EXPECT_EQ(dialogs->lastText(), S("Não foi possivel agendar horarios, \r\npois um dos horario selecionado já está reservado.\r\n"
                                     "Lance novamente os Agendamentos"));
    EXPECT_EQ(linhas("PAC = 103"), 0);
    EXPECT_TRUE(f->Solicitacao().Novas.isEmpty());
    EXPECT_EQ(celula(3), S("200 - "));
    EXPECT_FALSE(f->Gravada());                          // a new request began
}

TEST_F(AgendamentoDataTest, AStoredRequestIsShownLockedAndDeletedWhole)
{
    TfrmAgendamentoData* f = abre();
    marca("100", 0);
    marca("101", 2);
    f->btnGravar->click();
    // The code is drawn by the save, so it is read back from the table instead of being assumed.
    const qint64 codigo = db.selectValue(S("select COD_AGEN_4_DATA from AGENDA_CONSULTA where PAC = 100")).toLongLong();
    f->dbedtCodigo->setText(QString::number(codigo));
    f->dbedtCodigoExit();
    EXPECT_TRUE(f->Gravada());
    EXPECT_EQ(f->edtNomeMed->text(), S("DR CINCO"));
    EXPECT_FALSE(f->gbDia->isEnabled());
    EXPECT_FALSE(f->gbPaciente->isEnabled());
    EXPECT_FALSE(f->btnMarcar->isEnabled());
    EXPECT_TRUE(f->DaSolicitacao(0));
    EXPECT_TRUE(f->DaSolicitacao(2));
    EXPECT_FALSE(f->DaSolicitacao(1));
    // The deletion needs this right; without it the request would be refused before it could be
    // removed.
    db.execute(S("insert into USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) values (900, 1, 'Agenda_Comparec', 'S')"));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->shown.first().text, S("Realmente deseja apagar o agendamento?"));
    EXPECT_EQ(db.selectValue(S("select count(*) from AGENDA_CONSULTA where COD_AGEN_4_DATA = ?"), {codigo}).toInt(), 0);
    EXPECT_EQ(linhas(), 1);                              // CAIO's stays
    EXPECT_FALSE(f->Gravada());
}

TEST_F(AgendamentoDataTest, TabRunsTheChecksOfSpecialityAndProfessional)
{
    TfrmAgendamentoData* f = abre();
    struct Caso {
        QLineEdit* edit;
        const char* valor;
        const char* texto;
        const char* valido;
    };
    // Professional 6 has no schedule. Speciality 11 does have one, but no FUNCESP row links it to
    // the unit, so a schedule alone does not make it valid.
    const Caso casos[] = {
        {f->edtCodMed, "6", "Servidor DR SEIS Sem Agenda Disponivel", "5"},
        {f->edtCodEsp, "11", "Não há Especialidade Ativa para esta Unidade", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        c.edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.edit);
        c.edit->setText(S(c.valor));
        dialogs->clear();
        QTest::keyClick(c.edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        // A valid code goes back in, since moving the focus to the next case's field leaves this
        // one and runs its check.
        c.edit->setText(S(c.valido));
    }
}

TEST_F(AgendamentoDataTest, TheWaitingListOffersOnlyTheRequestsDay)
{
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values "
                 "(40, 100, 1, 10, 5, ?, 'NÃO')"),
               {segunda().addDays(7)});
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values "
                 "(41, 101, 1, 10, 5, ?, 'NÃO')"),
               {segunda()});
    TfrmAgendamentoData* f = abre();
    QStringList oferecidos;
    // Stands in for the user when the search window appears: it loads the rows, notes the first
    // field of each, then accepts the first row. It must be installed before the click that opens
    // the list.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        for (int l = 0; l < p.dscPesqGen->rowCount(); ++l)
            oferecidos << p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(l), 0).toString().trimmed();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    f->btnEspera->click();
    EXPECT_EQ(oferecidos, QStringList{S("101")});
    EXPECT_EQ(f->edtNomePac->text(), S("BETO"));
    f->grdAgenda->setCurrentCell(0, 1);
    f->btnMarcar->click();
    f->btnGravar->click();
    // The save closes the waiting-list entry that was chosen, 41; entry 40, a week later, stays
    // open.
    EXPECT_EQ(db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = 41")).toString(), S("SIM"));
    EXPECT_EQ(db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = 40")).toString(), S("NÃO"));
}

TEST_F(AgendamentoDataTest, ClosingReloadsAnOpenDayAgenda)
{
    // A window of the same day list stands for the open day agenda.
    TfrmAgendamentoData dia;
    dia.FormStyle = TfrmCustomBase::fsNormal;
    dia.UnidadeInicial = 1;
    dia.EspecialidadeInicial = 10;
    dia.MedicoInicial = 5;
    dia.DiaInicial = segunda();
    dia.show();
    dia.setObjectName(QStringLiteral("frmAgendaConsulta"));
    QApplication::processEvents();
    ASSERT_EQ(dia.Dia().size(), 5);
    TfrmAgendamentoData* f = abre();
    marca("100", 0);
    // Scripted after marca(), which clears the dialogs. Closing with a pending booking needs this
    // Yes for the row to be stored.
    dialogs->answer(mbYes);
    f->btnFechar->click();
    QApplication::processEvents();
    EXPECT_EQ(linhas("PAC = 100"), 1);
    // This window loaded its day before the booking existed, so finding patient 100 in the first
    // slot shows that it was read again.
    EXPECT_EQ(dia.Dia()[0].Paciente, 100);
}
