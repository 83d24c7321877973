// Referral centre booking with items: booking, items and the waiting-list
// entry taken written together; the entry released by the delete; the
// booking rules and the month's summary on screen.
#include "TestDb.h"

#include "FakeReportGenerator.h"
#include "UCentralExame.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Drives the TfrmCentralExame window through its own widgets against a test database, then
// compares the stored rows, the messages shown and what stays on screen. A test prepares rows,
// opens the window with abre, fills it with comeca, paciente or pegaEspera and item, clicks a
// button and reads the tables through db. Work hangs on focus changes, so the helpers move the
// focus from field to field in the order a clerk would. SetUp gives the tests the same patients,
// agreements, types and waiting-list entry 20. An answer to a question is queued with
// dialogs->answer before the click that raises it.
#define S QStringLiteral

class CentralExameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed ASSERT here leaves SetUp at once and the test body is not run, so dmGeral below
        // is not touched when the modules did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // A fixed session date keeps the expected texts stable: new bookings carry 2024-02-15, the
        // month summed up is February 2024, and a booking of the 14th counts as yesterday's.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // Turns a dialog nobody scripted into a test failure that names its text, so an unexpected
        // question cannot pass unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Agreement 4 covers type 3 (10 a month at 50) and type 5 (5 a month at 20) and has a
        // limit of 1000. Entry 20 carries agreement 8 on purpose of contrast: a test that typed 4
        // can tell which of the two was kept. Type 99, used further down, has no row at all.
        for (const char* sql :
             {"INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (1, 'ANA', '1980-05-01')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BIA')",
              "INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (9, 'DR CARLOS')",
              "INSERT INTO CENTRALCONVENIOS (COD, NOME, LIMITE) VALUES (4, 'SUS ESTADUAL', 1000)",
              "INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (8, 'CONSORCIO')",
              "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)",
              "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (5, 'RAIO X', 1)",
              "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL A')",
              "INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, QUANT, VALOR, DATA) VALUES (4, 3, 10, 50, '2024-01-01')",
              "INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, QUANT, VALOR, DATA) VALUES (4, 5, 5, 20, '2024-01-01')",
              "INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MED_COD, CONV_COD, LOCAL_COD, DTSOLIC, MARCADO, URGENCIA) "
              "VALUES (20, 1, 3, 9, 8, 7, '2024-02-01', 'N', 'N')"})
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // AoExibir is static and outlives the test. A hook still set, as after an ASSERT that
        // returned early, would otherwise answer the searches of the next test.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The window goes before the base class tears down what it works with.
        form.reset();
        ShellTest::TearDown();
    }
    // Sets one configuration row. Deleting first, with the name compared regardless of case,
    // leaves a single row for the name however often it is called.
    void parametro(const QString& nome, const QString& flag, int dias = 0)
    {
        db.execute(S("delete from CONFIG_AUX where upper(CAMPO) = upper(?)"), {nome});
        // The new row takes the highest code plus one, or 1 when the table is empty, so it cannot
        // collide with rows that are already there.
        db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG, DIAS) values "
                     "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), ?, 'F', ?, ?)"),
                   {nome, flag, dias});
    }
    // Opens the window and hands its ownership to form; the pointer returned is only borrowed and
    // dies with form.reset(). The new window is built before reset destroys a previous one, so
    // tests that open several in a loop release form at the end of each pass.
    TfrmCentralExame* abre()
    {
        auto* f = new TfrmCentralExame;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Qt delivers focus events to widgets of the active window, and the helpers below depend
        // on them.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Enters text as if typed. QLineEdit::setText does not emit textEdited, so the signal is
    // emitted by hand for the handlers that listen to typing and not to changes made by code.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Leaves the edit for the next one, as Tab does.
    static void sai(QWidget* proximo) { proximo->setFocus(Qt::TabFocusReason); }
    // Types agreement and type, then leaves for the quantity. The price belongs to the pair, so
    // the agreement goes first: 4 with 3 brings CARDIOLOGIA and 50,00 to the screen.
    void tipo(TfrmCentralExame* f, const QString& conv, const QString& t)
    {
        digita(f->edtCodConv, conv);
        digita(f->edtCodTipo, t);
        sai(f->edtQuant);
    }
    // Marking date (the session date comes in), agreement and type.
    void comeca(TfrmCentralExame* f)
    {
        f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
        digita(f->edtCodLocal, S("7"));
        tipo(f, S("4"), S("3"));
    }
    // Types the patient code and leaves the field. On return the name is filled in, or the patient
    // was refused and both code and name are blank.
    void paciente(TfrmCentralExame* f, const QString& codigo)
    {
        digita(f->dbedtCodPac, codigo);
        sai(f->dbedtMedSolic);
    }
    // Fills one item and presses the add button. It does not say whether the item was accepted: a
    // refusal shows a message and leaves cdsItens as it was, so the caller checks RecordCount. The
    // price is not typed and comes from the agreement.
    void item(TfrmCentralExame* f, const QString& t, int quant, const QString& hora = QString())
    {
        tipo(f, S("4"), t);
        f->mskConsulta->SetDateValue(QDate(2024, 2, 20));
        // Without an hour the field is left alone, so a second item relies on the window having
        // emptied the hour of the first.
        if (!hora.isEmpty()) f->mskHora->setText(hora);
        // Quantity is checked when its field is left, hence the move to the price before the
        // click.
        digita(f->edtQuant, QString::number(quant));
        sai(f->edtValor);
        f->btnMais->click();
    }
    // The waiting-list pick takes the first row offered.
    void pegaEspera(TfrmCentralExame* f, bool tecla = false)
    {
        // The hook plays the user inside the search window: load the rows, stand on the first,
        // confirm. It has to be in place before the key or click below, because the search opens
        // and closes within that call.
        TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
            p.CarregaTudo();
            p.DefineLinhaAtual(0);
            p.btnOKClick();
        };
        // Two ways lead to the same search: F3, which needs the focus in the patient code, or the
        // button beside it.
        if (tecla) {
            f->dbedtCodPac->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->dbedtCodPac, Qt::Key_F3);
        } else {
            f->spbtnListaEspera->click();
        }
        // Cleared at once so that a later search is not answered by this pick.
        TfrmPesq_Generica::AoExibir = nullptr;
        QApplication::setActiveWindow(f);   // back from the search, as on a desktop
    }
    // First column of the first row as text. A null becomes an empty string, so queries that join
    // columns use coalesce where a null is expected.
    QString linha(const QString& sql) { return db.selectValue(sql).toString(); }
    // A null reads as 0, which is also what max(COD) gives on an empty table.
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

// Follows one booking from the pick in the waiting list to the three tables it ends in, with the
// code changing between preview and save.
TEST_F(CentralExameTest, ABookingFromTheWaitingListWritesBookingItemsAndEntryTogether)
{
    auto* f = abre();
    comeca(f);
    EXPECT_EQ(f->edtNomeTipo->text(), S("CARDIOLOGIA"));
    EXPECT_EQ(f->edtValor->text(), S("50,00"));
    // The code shown while the booking is new is a preview. If it is 7 and another workstation
    // takes 7 before the save, this booking is stored as 8, and its items must be stored with 8
    // too.
    const qint64 previa = f->cdsCentralAgenda->Value(S("COD")).toLongLong();
    pegaEspera(f, true);   // F3 in the patient code
    EXPECT_EQ(f->dbedtNomePac->text(), S("ANA"));
    EXPECT_EQ(f->dbedtNomeSolic->text(), S("DR CARLOS"));
    EXPECT_EQ(f->edtNomeLocal->text(), S("HOSPITAL A"));
    EXPECT_EQ(f->edtCodConv->text(), S("4"));   // the entry's agreement is not taken over
    // EsperaCod remembers which waiting-list entry the save has to mark; 0 means none.
    EXPECT_EQ(f->EsperaCod, 20);
    item(f, S("3"), 2, S("08:30"));
    item(f, S("5"), 1);
    ASSERT_EQ(f->cdsItens->RecordCount(), 2);
    // Until the save the items in the window carry the previewed code, which is why they have to
    // be renumbered when the final one differs.
    EXPECT_EQ(f->cdsItens->Value(S("CENTRALAGENDA_COD")).toLongLong(), previa);
    // A booking made meanwhile elsewhere takes the previewed code: the items follow the final one.
    db.execute(S("select gen_id(GEN_CENTRALAGENDA, 1) from RDB$DATABASE"));
    f->btnGravar->click();
    const qint64 cod = conta(S("select max(COD) from CENTRALAGENDA"));
    EXPECT_EQ(cod, previa + 1);
    // In SQL a null in any joined column makes the whole text null, so this single comparison also
    // proves that none of the seven columns was left empty. Patient 1, status 2, three dates equal
    // to the session date, doctor 9 taken from the entry, and S for attended.
    EXPECT_EQ(linha(S("select PAC || '-' || STATUS || '-' || DATA || '-' || DATAENC || '-' || DATAMARCACAO || '-' || MEDICOSOL "
                      "|| '-' || COMPARECIMENTO from CENTRALAGENDA")),
              S("1-2-2024-02-15-2024-02-15-2024-02-15-9-S"));
    // Sorted by COD, the rows come back in the order the items were added, so index 0 is type 3
    // and index 1 is type 5.
    const auto itens = db.select(S("select CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, CONVENIO_COD, DATAMARC, HORAMARC, QUANT, VALOR, "
                                   "USUARIO_COD from CENTRALAGENDA2 order by COD"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0][0].toLongLong(), cod);
    EXPECT_EQ(itens[1][0].toLongLong(), cod);
    EXPECT_EQ(itens[0][1].toInt(), 3);
    EXPECT_EQ(itens[0][2].toInt(), 7);
    EXPECT_EQ(itens[0][3].toInt(), 4);
    EXPECT_EQ(itens[0][4].toDate(), QDate(2024, 2, 20));
    EXPECT_EQ(itens[0][5].toTime(), QTime(8, 30));
    EXPECT_TRUE(itens[1][5].isNull());   // an hour left empty is not stored
    EXPECT_EQ(itens[0][6].toInt(), 2);
    // The stored value is the unit price: two units at 50 keep 50, not 100.
    EXPECT_DOUBLE_EQ(itens[0][7].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(itens[1][7].toDouble(), 20.0);
    EXPECT_EQ(itens[0][8].toInt(), 1);
    // The entry is marked with the session date and points to the final code, not to the previewed
    // one.
    EXPECT_EQ(linha(S("select MARCADO || '-' || DTMARC || '-' || AGENDA_COD from CENTRALESPERA where COD = 20")),
              S("S-2024-02-15-%1").arg(cod));
    // A new booking started, and the entry no longer belongs to it.
    EXPECT_EQ(f->cdsCentralAgenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->EsperaCod, 0);
}

// The refusal comes at the item of type 5, after the booking and the item of type 3 were sent.
// Empty tables afterwards therefore show that the earlier writes were undone, not that nothing was
// tried.
TEST_F(CentralExameTest, AFailureAtTheLastItemWritesNothingAndKeepsTheBookingOnScreen)
{
    db.execute(S("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // The failure is raised inside the database, so the window's own checks pass and the save runs
    // its normal course up to that insert.
    db.execute(S("CREATE TRIGGER TR_TESTE FOR CENTRALAGENDA2 BEFORE INSERT AS BEGIN IF (NEW.TIPO_COD = 5) THEN EXCEPTION EX_TESTE; END"));
    auto* f = abre();
    comeca(f);
    pegaEspera(f);
    item(f, S("3"), 1);
    item(f, S("5"), 1);
    f->btnGravar->click();
    // Not a lock: the rule's own words, no question to try again, nothing
    // of the engine's text.
    EXPECT_EQ(dialogs->lastText(), S("falha injetada"));
    for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(S("trigger"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_FALSE(dialogs->wasShown(S("Há outro usuario acessando este registro")));
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2")), 0);
    // Coalesce turns the two empty columns into nothing, so a bare N means not marked, no booking
    // code and no marking date.
    EXPECT_EQ(linha(S("select MARCADO || coalesce(AGENDA_COD, '') || coalesce(DTMARC, '') from CENTRALESPERA where COD = 20")), S("N"));
    // Items and entry are still held by the window, so the clerk can correct the booking or save
    // again without retyping it.
    EXPECT_EQ(f->cdsItens->RecordCount(), 2);
    EXPECT_EQ(f->EsperaCod, 20);
}

TEST_F(CentralExameTest, ALockOnTheEntryAsksToTryAgainAndTheRetryWrites)
{
    // With no waiting time a conflict is reported at once; otherwise the save could wait for a
    // transaction that this same thread still has to end.
    dmConexao->SQLConexao.setDefaultLockTimeout(0);
    auto* f = abre();
    comeca(f);
    pegaEspera(f);
    item(f, S("3"), 1);
    // An uncommitted update from a second transaction holds entry 20. The booking itself is free,
    // so the conflict arises when the save comes to mark the entry.
    auto outra = db.startTransaction();
    outra->execute(S("update CENTRALESPERA set OBSERVACAO = 'em uso' where COD = 20"));
    // No gives up the attempt. The second click below runs without retyping and without a scripted
    // answer, since the lock is gone by then.
    dialogs->answer(mbNo);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Há outro usuario acessando este registro, deseja tentar novamente?"));
    EXPECT_EQ(dialogs->shown.last().caption, S("Alerta"));
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
    outra->rollback();
    f->btnGravar->click();
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2")), 1);
    EXPECT_EQ(linha(S("select MARCADO from CENTRALESPERA where COD = 20")), S("S"));
}

// Unlike a lock, the other change is already committed here. The save must notice that the entry
// is marked and stop, because trying again could not help.
TEST_F(CentralExameTest, AnEntryBookedElsewhereMeanwhileStopsTheSave)
{
    auto* f = abre();
    comeca(f);
    pegaEspera(f);
    item(f, S("3"), 1);
    // Another workstation books the same entry first.
    db.execute(S("update CENTRALESPERA set MARCADO = 'S', DTMARC = '2024-02-14', AGENDA_COD = 999 where COD = 20"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("em outra estação"))) << dialogs->lastText().toStdString();
    EXPECT_FALSE(dialogs->wasShown(S("Há outro usuario acessando este registro")));
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2")), 0);
    // Booking 999 and its date are still there: the refused save did not overwrite the other
    // workstation's marking.
    EXPECT_EQ(linha(S("select AGENDA_COD || '-' || DTMARC from CENTRALESPERA where COD = 20")), S("999-2024-02-14"));
    // The booking stays on screen to be changed or cancelled.
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
}

// The entry taken belongs to its booking only: once it is saved, cancelled
// or left, the next booking saved does not mark it.
TEST_F(CentralExameTest, TheTakenEntryIsForgottenOnceTheBookingIsSavedCancelledOrLeft)
{
    // The three ways a booking can end: saved, cancelled, or left by moving to another record
    // without saving.
    enum Fim { Grava, Cancela, Sai };
    for (Fim fim : {Grava, Cancela, Sai}) {
        // Each pass starts from the same state: items removed before their bookings, and entry 20
        // waiting again.
        db.execute(S("delete from CENTRALAGENDA2"));
        db.execute(S("delete from CENTRALAGENDA"));
        db.execute(S("update CENTRALESPERA set MARCADO = 'N', AGENDA_COD = null, DTMARC = null"));
        // Gives btnLast a stored booking to move to, which is how the new one is left in the third
        // case.
        db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (900, 2, 2, '2024-02-10', '2024-02-10')"));
        auto* f = abre();
        comeca(f);
        pegaEspera(f);
        item(f, S("3"), 1);
        if (fim == Grava) {
            f->btnGravar->click();
        } else if (fim == Cancela) {
            f->btnCancelar->click();
        } else {
            dialogs->answer(mbNo);   // "Salvar Alterações ?"
            f->btnLast->click();
            EXPECT_EQ(f->cdsCentralAgenda->Value(S("COD")).toInt(), 900);
            f->btnCancelar->click();
        }
        EXPECT_EQ(f->EsperaCod, 0) << fim;
        // The second booking is typed by hand for patient 2, without the waiting list, so it has
        // no reason to mark any entry.
        comeca(f);
        paciente(f, S("2"));
        item(f, S("5"), 1);
        f->btnGravar->click();
        // After a save the S comes from the first booking. After a cancel or a move away that
        // booking was not stored, so an S could only have been put there by the second one.
        const QString esperado = fim == Grava ? S("S") : S("N");
        EXPECT_EQ(linha(S("select MARCADO from CENTRALESPERA where COD = 20")), esperado) << fim;
        EXPECT_EQ(conta(S("select count(*) from CENTRALESPERA where AGENDA_COD = (select max(COD) from CENTRALAGENDA)")), 0) << fim;
        // Closes the window before the next pass empties the tables.
        form.reset();
    }
}

// Deletes the same booking twice, once with and once without a second waiting entry of patient 1
// for type 3. The entry's link to the booking is emptied in both cases; what differs is whether it
// waits again (N) or stays marked (S), which keeps the patient from standing in the list twice.
TEST_F(CentralExameTest, TheDeleteReturnsThePatientToTheListOnlyWithoutAnotherWaitingEntryOfTheType)
{
    struct Caso {
        bool outraEntrada;
        QString marcado;
    } casos[] = {{false, S("N")}, {true, S("S")}};
    for (const Caso& c : casos) {
        dialogs->clear();
        // Removes entry 21 of an earlier pass and keeps entry 20, which is updated further down.
        db.execute(S("delete from CENTRALESPERA where COD <> 20"));
        db.execute(S("delete from CENTRALAGENDA2"));
        db.execute(S("delete from CENTRALAGENDA"));
        db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 1, 2, '2024-02-10', '2024-02-10')"));
        db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                     "values (60, 50, 4, 3, 7, 1, 50)"));
        db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                     "values (61, 50, 4, 5, 7, 1, 20)"));
        // Ties entry 20 to booking 50, as a save from the waiting list would have done.
        db.execute(S("update CENTRALESPERA set MARCADO = 'S', AGENDA_COD = 50, DTMARC = '2024-02-10' where COD = 20"));
        if (c.outraEntrada)
            db.execute(S("insert into CENTRALESPERA (COD, PAC_COD, TIPO_COD, DTSOLIC, MARCADO) values (21, 1, 3, '2024-02-12', 'N')"));
        auto* f = abre();
        f->btnLast->click();   // the new booking left untouched asks nothing
        ASSERT_EQ(f->cdsCentralAgenda->Value(S("COD")).toInt(), 50);
        EXPECT_EQ(f->cdsItens->RecordCount(), 2);
        EXPECT_EQ(f->dbedtNomePac->text(), S("ANA"));
        // Confirms the question the delete asks first.
        dialogs->answer(mbYes);
        f->btnExcluir->click();
        // The notice must agree with the data: it appears exactly when the entry went back to the
        // list.
        EXPECT_EQ(dialogs->wasShown(S("Paciente retornou a Lista de Espera")), !c.outraEntrada);
        EXPECT_EQ(linha(S("select MARCADO || coalesce(AGENDA_COD, '') || coalesce(DTMARC, '') from CENTRALESPERA where COD = 20")),
                  c.marcado);
        EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2")), 0);
        EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
        // With the booking gone the window starts a new one, as it does after a save.
        EXPECT_EQ(f->cdsCentralAgenda->State(), TDataSetState::dsInsert);
        form.reset();
    }
}

// The trigger refuses the booking's own row. The item must still be there afterwards, so a refused
// delete may not leave a booking stripped of its items.
TEST_F(CentralExameTest, ADeleteTheDatabaseRefusesTellsTheRulesWordsAndKeepsTheBooking)
{
    db.execute(S("CREATE EXCEPTION EX_TESTE 'agendamento protegido'"));
    db.execute(S("CREATE TRIGGER TR_TESTE FOR CENTRALAGENDA BEFORE DELETE AS BEGIN EXCEPTION EX_TESTE; END"));
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 1, 2, '2024-02-10', '2024-02-10')"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                 "values (60, 50, 4, 3, 7, 1, 50)"));
    auto* f = abre();
    f->btnLast->click();
    ASSERT_EQ(f->cdsCentralAgenda->Value(S("COD")).toInt(), 50);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), S("agendamento protegido"));
    for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(S("trigger"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 1);
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2")), 1);
}

// Provokes one refusal at a time, with the other requirements met, so that each message can have a
// single cause.
TEST_F(CentralExameTest, TheSaveRefusesWithoutItemsPatientOrMarkingDate)
{
    auto* f = abre();
    f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
    paciente(f, S("1"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum Especialidade incluída. Não será gravado."));
    digita(f->edtCodLocal, S("7"));
    item(f, S("3"), 1);
    // Written straight into the dataset, because focusing the date field would bring the session
    // date back in.
    f->cdsCentralAgenda->SetValue(S("DATAMARCACAO"), QVariant());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Data da Marcação deve ser preenchida."));
    // The date is restored so that the next refusal can come from the missing patient alone.
    f->cdsCentralAgenda->SetValue(S("DATAMARCACAO"), QDate(2024, 2, 15));
    f->cdsCentralAgenda->SetValue(S("PAC"), QVariant());
    f->cdsCentralAgenda->SetValue(S("NOME_PACIENTES"), QVariant());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Informe o paciente."));
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
}

// Each step fills what the last message asked for, so the next message reveals the next check:
// consultation date, agreement, place, type. Quantity and hour are checked when their fields are
// left, without the add button.
TEST_F(CentralExameTest, TheItemChecksRefuseInOrder)
{
    auto* f = abre();
    f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Data da consulta inválida."));
    f->mskConsulta->SetDateValue(QDate(2024, 2, 20));
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Informe o convênio."));
    digita(f->edtCodConv, S("4"));
    sai(f->edtCodTipo);
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Informe o local."));
    digita(f->edtCodLocal, S("7"));
    digita(f->edtCodTipo, S("99"));   // not covered by the agreement
    sai(f->edtQuant);
    f->mskConsulta->SetDateValue(QDate(2024, 2, 20));
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Informe a Especialidade."));
    EXPECT_EQ(f->cdsItens->RecordCount(), 0);
    // Zero is refused on leaving the field, before any attempt to add the item.
    digita(f->edtQuant, S("0"));
    sai(f->edtValor);
    EXPECT_EQ(dialogs->lastText(), S("Quantidade não pode estar zerada"));
    // A valid quantity first, so that moving on to the hour raises no message of its own.
    digita(f->edtQuant, S("1"));
    f->mskHora->setFocus(Qt::TabFocusReason);
    f->mskHora->setText(S("25:00"));
    sai(f->edtValor);
    EXPECT_EQ(dialogs->lastText(), S("Hora Inválida"));
}

// The agreement allows 10 of type 3 a month and 8 are stored in February. Asking for 3 gives 11
// and is refused; 2 gives exactly 10 and is accepted, so the limit itself may be reached.
TEST_F(CentralExameTest, TheMonthlyQuantityCountsSavedItemsOnly)
{
    parametro(S("Central_Quant_Conv"), S("S"));
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 2, 2, '2024-02-03', '2024-02-03')"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                 "values (60, 50, 4, 3, 7, 8, 50)"));
    auto* f = abre();
    comeca(f);
    paciente(f, S("1"));
    item(f, S("3"), 3);
    EXPECT_EQ(dialogs->lastText(), S("Quantidade Mensal do Convênio [10] foi atingida"));
    EXPECT_EQ(f->cdsItens->RecordCount(), 0);
    item(f, S("3"), 2);
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    // The item kept in the window does not count: a second of 2 is still taken.
    item(f, S("3"), 2);
    EXPECT_EQ(f->cdsItens->RecordCount(), 2);
    // A quantity of 0 is read as not defined. It refuses the item with a message of its own and
    // does not mean that there is no limit.
    db.execute(S("update CENTRALTIPOXCONVENIOS set QUANT = 0 where CODTIPO = 5"));
    dialogs->clear();
    item(f, S("5"), 1);
    EXPECT_TRUE(dialogs->wasShown(S("Quantidade Mensal do Convênio não definida")));
    EXPECT_EQ(f->cdsItens->RecordCount(), 2);
}

// February holds 3 units at 50 and 1 unit at 1200, so 150 + 1200 = 1350. Against the limit of 1000
// the balance in brackets is -350, and type 3 alone accounts for 150.
TEST_F(CentralExameTest, TheSummaryShowsTheMonthOfTheBookingAgainstTheAgreementsLimit)
{
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 2, 2, '2024-02-03', '2024-02-03')"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                 "values (60, 50, 4, 3, 7, 3, 50)"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                 "values (61, 50, 4, 5, 7, 1, 1200)"));
    auto* f = abre();
    // Before an agreement is typed there is nothing to add up, though February already has stored
    // items.
    EXPECT_EQ(f->lblValorLocal->text(), S("0,00"));
    comeca(f);
    // The period is the whole month, up to the 29th because 2024 is a leap year.
    EXPECT_EQ(f->lblPeriodo->text(), S("01/02/2024 a 29/02/2024"));
    EXPECT_EQ(f->lblValorLocal->text(), S("1.350,00"));
    EXPECT_EQ(f->lblConvenio->text(), S("SUS ESTADUAL"));
    EXPECT_EQ(f->lblValorConvenio->text(), S("1.000,00 [-350,00]"));
    EXPECT_EQ(f->lblTipo->text(), S("CARDIOLOGIA"));
    EXPECT_EQ(f->lblValorTipo->text(), S("150,00"));
    // The guidance of the type typed shows while the mouse is over its label.
    db.execute(S("update CENTRALTIPO set ORIENTA = 'jejum de 8 horas' where COD = 3"));
    // Sent directly, since a test has no real mouse. The text was stored after the type was typed,
    // so it has to be read when the mouse enters.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(f->lblOrienta, &entra);
    EXPECT_TRUE(f->pnlOrienta->isVisible());
    EXPECT_EQ(f->lblTituloOrienta->text(), S("Orientações para CARDIOLOGIA"));
    EXPECT_EQ(f->mmOrienta->toPlainText(), S("jejum de 8 horas"));
    // From here on this local name hides the helper sai inside the test.
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(f->lblOrienta, &sai);
    EXPECT_FALSE(f->pnlOrienta->isVisible());
    // An item kept in the window counts nowhere.
    paciente(f, S("1"));
    item(f, S("3"), 4);
    // Typing the pair again refreshes the summary. Had the 4 units in the window been counted,
    // type 3 would show 7 x 50 = 350,00.
    tipo(f, S("4"), S("3"));
    EXPECT_EQ(f->lblValorTipo->text(), S("150,00"));
}

// Two rules about the patient's past: a no-show refuses the patient outright, while an earlier
// item of the same type is merely announced.
TEST_F(CentralExameTest, ANoShowBlocksThePatientAndAnEarlierItemOfTheTypeIsAnnounced)
{
    // A booking with status 4 for patient 1 and type 3, the type that comeca puts on screen, is
    // the missed appointment.
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, TIPO, STATUS, DATA) values (40, 1, 3, 4, '2024-02-05')"));
    auto* f = abre();
    comeca(f);
    paciente(f, S("1"));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não é permitido realizar o agendamento para um paciente que não compareceu")))
        << dialogs->lastText().toStdString();
    EXPECT_TRUE(f->dbedtCodPac->text().isEmpty());
    EXPECT_TRUE(f->dbedtNomePac->text().isEmpty());

    // Stored while the window is open and still found, so the history is read from the database
    // when the type is checked.
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 2, 2, '2024-02-14', '2024-02-14')"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, DATAMARC, QUANT, VALOR) "
                 "values (60, 50, 4, 3, 7, '2024-02-14', 1, 50)"));
    paciente(f, S("2"));
    EXPECT_EQ(f->dbedtNomePac->text(), S("BIA"));
    // Drops earlier messages, so the text below has to come from typing the type again. The 14th
    // against a session date of the 15th reads as yesterday.
    dialogs->clear();
    tipo(f, S("4"), S("3"));
    EXPECT_EQ(dialogs->lastText(), S("Este paciente já agendou esta especialidade ontem."));
}

TEST_F(CentralExameTest, TheReceiptGoesToTheGeneratorWithTheSavedCode)
{
    parametro(S("Central_Gerador"), S("S"));
    // It is not handed to the window: constructing it is enough to receive the calls, so it must
    // exist before the save and live until the last click.
    FakeReportGenerator gerador;
    auto* f = abre();
    comeca(f);
    paciente(f, S("1"));
    item(f, S("3"), 1);
    // With this ticked the save itself asks for the receipt, without a click on btnComprovante.
    f->chkImprimir->setChecked(true);
    f->btnGravar->click();
    const qint64 cod = conta(S("select max(COD) from CENTRALAGENDA"));
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, S("frmCentralExame"));
    EXPECT_EQ(gerador.chamadas[0].controle, S("btnComprovante"));
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{S("CODIGO")});
    // By now the window already shows the next booking, so the code passed has to be the one just
    // stored. value(0) yields an empty value instead of reading past the end of an empty list.
    EXPECT_EQ(gerador.chamadas[0].valores.value(0).toLongLong(), cod);
    // An empty new booking prints nothing.
    f->btnComprovante->click();
    EXPECT_EQ(gerador.chamadas.size(), 1);
}

// Changes a stored booking through keys and focus, then checks that the edit reaches the same row
// and its item is neither lost nor stored twice.
TEST_F(CentralExameTest, AnExistingBookingStoresTheAttendanceTickAndKeepsItsItems)
{
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 1, 2, '2024-02-10', '2024-02-10')"));
    db.execute(S("insert into CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, QUANT, VALOR) "
                 "values (60, 50, 4, 3, 7, 1, 50)"));
    auto* f = abre();
    // Answers the search opened by F2 below. It stays set until TearDown clears it.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    f->dbedtCodAgend->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->dbedtCodAgend, Qt::Key_F2);   // the bookings' search
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->cdsCentralAgenda->Value(S("COD")).toInt(), 50);
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    EXPECT_FALSE(f->chkNaoComparecimento->isChecked());   // empty reads as attended
    EXPECT_EQ(dmConexao->ChaveHistorico, S("CTM-1"));
    f->chkNaoComparecimento->setFocus(Qt::TabFocusReason);
    // A key press toggles the box as a user would. The tick means absent, so it is stored as N in
    // COMPARECIMENTO.
    QTest::keyClick(f->chkNaoComparecimento, Qt::Key_Space);
    f->dbmmObsvComparec->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->dbmmObsvComparec, S("faltou"));
    f->chkImprimir->setFocus(Qt::TabFocusReason);
    f->btnGravar->click();
    EXPECT_EQ(linha(S("select COMPARECIMENTO || '-' || OBSVCOMPARECIMENTO || '-' || PAC from CENTRALAGENDA where COD = 50")),
              S("N-faltou-1"));
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA2 where CENTRALAGENDA_COD = 50")), 1);
}

// A user with read permission gets the last stored booking instead of a new one, and the five
// buttons that would change data are disabled.
TEST_F(CentralExameTest, AReadOnlyUserSeesTheLastBookingAndCannotSave)
{
    db.execute(S("insert into CENTRALAGENDA (COD, PAC, STATUS, DATA, DATAMARCACAO) values (50, 1, 2, '2024-02-10', '2024-02-10')"));
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'miMarcacaoEspec', 1)"));
    // The two lists run in parallel: the menu item at position 0 belongs to the form name at
    // position 0. The permission row names the menu item, so this pair links it to the window.
    dmConexao->MenuNomes = QStringList{S("miMarcacaoEspec")};
    dmConexao->MenuHints = QStringList{S("frmCentralExame")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    // Opened last, since user and permissions have to be in place when the window works out its
    // rights.
    auto* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_EQ(f->dbedtNomePac->text(), S("ANA"));
    for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir, f->btnMais, f->btnMenos}) EXPECT_FALSE(b->isEnabled());
}

// A save that fails keeps the code it took: the booking is stored under the
// number shown; typing that number into "Código:" later brings it back.
TEST_F(CentralExameTest, AFailedSaveKeepsTheCodeShownAndTheTypedCodeLoadsTheBooking)
{
    dmConexao->SQLConexao.setDefaultLockTimeout(0);
    auto* f = abre();
    comeca(f);
    pegaEspera(f);
    item(f, S("3"), 1);
    // Kept to follow the number through a failed save, a successful one and the search by code.
    const qint64 previa = f->cdsCentralAgenda->Value(S("COD")).toLongLong();
    EXPECT_EQ(f->dbedtCodAgend->text(), QString::number(previa));
    auto outra = db.startTransaction();
    outra->execute(S("update CENTRALESPERA set OBSERVACAO = 'em uso' where COD = 20"));
    dialogs->answer(mbNo);
    f->btnGravar->click();
    ASSERT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 0);
    // The failed attempt may not use up a number: what the clerk has read or noted down stays
    // valid.
    EXPECT_EQ(f->dbedtCodAgend->text(), QString::number(previa));
    outra->rollback();
    f->btnGravar->click();
    ASSERT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 1);
    // Nobody else took a code in between, so the booking gets exactly the previewed one, unlike
    // the first test, where it moved on by one.
    EXPECT_EQ(conta(S("select COD from CENTRALAGENDA")), previa);
    EXPECT_EQ(conta(S("select CENTRALAGENDA_COD from CENTRALAGENDA2")), previa);
    EXPECT_EQ(f->dbedtCodAgend->text(), QString::number(previa + 1));   // the next booking

    // The saved booking's code typed into the code field, then Tab.
    f->dbedtCodAgend->setFocus(Qt::TabFocusReason);
    // Lets work queued by the focus change finish, so that it cannot disturb the selection made
    // next.
    QApplication::processEvents();
    // The field shows the next booking's code. Selecting it makes the typed digits replace that
    // code instead of being added to it.
    f->dbedtCodAgend->selectAll();
    QTest::keyClicks(f->dbedtCodAgend, QString::number(previa));
    QTest::keyClick(f->dbedtCodAgend, Qt::Key_Tab);
    QApplication::processEvents();
    // Browse, not insert: the stored booking was loaded and the typed number did not become the
    // code of a new one.
    EXPECT_EQ(f->cdsCentralAgenda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->cdsCentralAgenda->Value(S("COD")).toLongLong(), previa);
    EXPECT_EQ(f->dbedtCodAgend->text(), QString::number(previa));
    EXPECT_EQ(f->dbedtNomePac->text(), S("ANA"));
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    // Leaving the untouched new booking stored nothing.
    EXPECT_EQ(conta(S("select count(*) from CENTRALAGENDA")), 1);
}
