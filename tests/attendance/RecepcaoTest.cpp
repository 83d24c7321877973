// The reception window: a new FAA saved whole, the refusals of the patient
// entry and of the save, changes of a saved FAA, the delete mode and the
// callers that drive the window from outside.
#include "RecepcaoFixture.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ULogar.h"
#include "UFuncaoGeral.h"
#include "UDateEdit.h"
#include "UFuncaoLocal.h"
#include "UPaciente_Retorno.h"
#include "ufrmMultiSelect.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>

using namespace Recepcao;

namespace {

// Common ground of the window's tests: SetUp() fills the database and the session, abre() shows
// the window and keeps it in form, and the helpers read back what was stored, audited or shown. A
// test changes its data or parameters through db and then looks at both the window and the tables.
class RecepcaoTest : public ShellTest {
protected:
    // The order matters: the base class prepares the test, startModules() must succeed before
    // sessao() writes into the data modules, and the rows go in last. A failed ASSERT ends SetUp()
    // here and the test body is not run.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        // The test of a saved FAA expects an audit row in the log file, so logging is switched on
        // before any window opens.
        dmConexao->LogAtivo = true;
        cria(db);
    }
    void TearDown() override
    {
        // The window held by form goes first, so the loop below does not meet an object that the
        // unique_ptr would delete again.
        form.reset();
        // Windows opened by name are not held in form. The tests delete them at their end, but a
        // failed ASSERT leaves before that line, and this loop then removes the window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmRecepcao*>(w)) delete w;
        // The hooks are static and their lambdas may refer to locals of the test that set them, so
        // they must not outlive it.
        TfrmRecepcao::AoExibirExclusao = nullptr;
        TfrmMultiSelect::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // Shows a new window and returns a pointer that form owns. It is valid until the next abre()
    // or form.reset(); in a loop the new window is built before the previous one is destroyed.
    TfrmRecepcao* abre()
    {
        form = std::make_unique<TfrmRecepcao>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        // Lets the events of showing and activating run, so that the window has already started
        // its new FAA when the tests read it.
        QCoreApplication::processEvents();
        return form.get();
    }
    // A saved FAA of patient pac dated dias days back, doctor 20 with one procedure.
    qint64 faaGravada(int pac, int dias = 0, const char* motivo = "DOR")
    {
        // The number is drawn from GEN_ATENDNOVO, the generator the window also uses, so a stored
        // FAA cannot collide with one saved later in the same test.
        const qint64 cod = db.selectValue(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE")).toLongLong();
        const QDate data = QDate::currentDate().addDays(-dias);
        // COMP is the year and month of the FAA's date as a number, for example 202612 for a day
        // in December 2026. The closed competence test relies on it matching the month stored in
        // BPANOVO.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, MED_CBO, COMP, CARATER_COD) "
                     "VALUES (?, ?, ?, '0900', 1, 1, ?, 20, '225125', ?, 1)"),
                   {cod, pac, data, S(motivo), data.toString(S("yyyyMM")).toInt()});
        // The procedure belongs to doctor 20 and is the one he has ticked by default, so the
        // window can match the stored row to his list.
        db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (?, '0301010064', '225125', 20)"),
                   {cod});
        return cod;
    }
    // Meant for COUNT statements: it reads the first value as an int.
    int conta(const char* sql, const QVariantList& p = {}) { return db.selectValue(S(sql), p).toInt(); }
    // The audit rows are in a database file of their own, so this opens a second connection
    // instead of using db.
    QStringList auditorias()
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        QStringList r;
        for (const auto& l : log.select(S("SELECT CHAVE FROM LOGAR WHERE TABELA = 'AtendNovo' ORDER BY 1"))) r << l[0].toString();
        return r;
    }
    // Joins the texts of the boxes shown with "|". Comparing the result to one text therefore also
    // proves that no second box appeared.
    QString mostrado() { return dialogs->texts().join(QLatin1Char('|')); }
    std::unique_ptr<TfrmRecepcao> form;
};

} // namespace

// The number on the screen is a forecast and the real one is drawn on saving. The sequence makes
// the window show 42, another workstation then takes 42, the FAA is stored as 43, and the next new
// one shows 44.
TEST_F(RecepcaoTest, NewFaaShowsTheNextNumberAndIsSavedWholeUnderTheNumberDrawn)
{
    db.execute(S("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH 41"));
    TfrmRecepcao* f = abre();
    ASSERT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("42"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("DATA")).toDate(), QDate::currentDate());
    EXPECT_EQ(f->cdsAtendNovo->Value(S("COD_LOCAL_ATEND")).toInt(), 1);
    // The hour is kept as hhmm and shown as hh:mm.
    const QString hora = f->cdsAtendNovo->Value(S("HORA")).toString();
    // Stops the test before the text is cut in two; "0905" has to appear as "09:05".
    ASSERT_EQ(hora.size(), 4);
    EXPECT_EQ(f->dbedtHora->text(), hora.left(2) + S(":") + hora.mid(2));
    preenche(f, S("10"));
    EXPECT_EQ(f->dbedtNomePac->text(), S("MARIA DA SILVA"));
    EXPECT_EQ(f->edtSexo->text(), S("FEMININO"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR JOSE"));
    // The doctor's procedures: the default tick, the other unticked.
    ASSERT_EQ(f->cdsProcMed->RecordCount(), 2);
    f->cdsProcMed->First();
    EXPECT_EQ(f->cdsProcMed->Value(S("MARCA")).toString(), S("S"));
    // One conduct item.
    f->cdsCondutaAtend->Append();
    // The conduct is tied to the forecast number 42. The save draws 43, so it must renumber this
    // row as well, which the count on COD_ATEND = 43 below checks.
    f->cdsCondutaAtend->SetValue(S("COD_ATEND"), f->cdsAtendNovo->Value(S("COD")));
    f->cdsCondutaAtend->SetValue(S("COD_CONDUTA_ATEND"), 1);
    f->cdsCondutaAtend->Post();
    // Another workstation saves first and takes 42.
    db.execute(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE"));
    // Boxes of the filling phase are dropped, so a failure message prints what the save itself
    // said.
    dialogs->clear();
    f->btnGravarClick();
    // Must be an ASSERT: the lines below read row 0, which does not exist if the save was refused.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    const auto a = db.select(S("SELECT COD, PAC, MOT, MED, MED_CBO, COMP, CARATER_COD, UNID, USU, PLANTAO FROM ATENDNOVO"));
    EXPECT_EQ(a[0][0].toLongLong(), 43);
    EXPECT_EQ(a[0][1].toLongLong(), 10);
    EXPECT_EQ(a[0][2].toString(), S("FEBRE ALTA"));
    EXPECT_EQ(a[0][3].toLongLong(), 20);
    EXPECT_EQ(a[0][4].toString(), S("225125"));
    // COMP is not entered by the test; the save derives it from the date.
    EXPECT_EQ(a[0][5].toInt(), QDate::currentDate().toString(S("yyyyMM")).toInt());
    EXPECT_EQ(a[0][6].toInt(), 1);
    EXPECT_EQ(a[0][7].toInt(), 1);
    EXPECT_EQ(a[0][8].toInt(), 1);
    // PLANTAO depends on the hour at which the test runs, so only its presence is checked.
    EXPECT_FALSE(a[0][9].toString().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 43"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 43 AND FUNC = 20 AND CODPROCED = '0301010064'"), 1);
    // A total of one shows that the unticked procedure 0301010072 was not stored along with the
    // ticked one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 1);
    // The typed reason was not in MOTIVOS before, so the save also adds it to the stored reasons.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTIVOS WHERE DESCR = 'FEBRE ALTA'"), 1);
    // The audit key is the final number and the date, so it must be written after the number is
    // drawn.
    EXPECT_EQ(auditorias(), QStringList{S("43 - ") + QDate::currentDate().toString(S("dd/MM/yyyy"))});
    // A new FAA follows the save.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("44"));
    EXPECT_TRUE(f->dbedtCodPac->text().isEmpty());
}

TEST_F(RecepcaoTest, OpensByNameAndAnswersThePatientRegistersHandBack)
{
    // The menu and the shell open it by its name.
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    // The window is found again by its name. abre() did not create it, so form does not own it and
    // the test deletes it itself.
    auto* f = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    // The patient register hands a saved patient back to it.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemRecepcao, S("13"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("PAC")).toLongLong(), 13);
    EXPECT_EQ(f->dbedtNomePac->text(), S("JOAO SOUZA"));
    EXPECT_EQ(f->edtSexo->text(), S("MASCULINO"));
    // The history key is "FAA-" and the patient's number; it has to follow when the patient comes
    // from the register instead of being typed.
    EXPECT_EQ(dmConexao->ChaveHistorico, S("FAA-13"));
    f->cdsAtendNovo->Cancel();
    delete f;
}

TEST_F(RecepcaoTest, PatientEntryRefusesUnknownDeceasedAndInactivePatients)
{
    TfrmRecepcao* f = abre();
    // The code typed, paired with the text it must produce: one patient who does not exist, one
    // deceased and still active, one inactive.
    const struct {
        const char* pac;
        const char* texto;
    } casos[] = {{"99", "Paciente não cadastrado"},
                 {"11", "Paciente é falecido, impossivel fazer a recepção."},
                 {"12", "Paciente inativo, impossivel fazer a recepção."}};
    for (const auto& c : casos) {
        dialogs->clear();
        digita(f->dbedtCodPac, S(c.pac));
        try {
            // For 99 and 11 the handler must return normally after its message; an EAbort there
            // would be caught below and fail the comparison with "12".
            f->dbedtCodPacExit();
        } catch (const EAbort&) {
            // An inactive patient also ends the caller's operation.
            EXPECT_STREQ(c.pac, "12");
        }
        EXPECT_EQ(dialogs->lastText(), S(c.texto)) << c.pac;
    }
    // An earlier attendance today is reported, with Repet_Consulta 0.
    faaGravada(10);
    dialogs->clear();
    digita(f->dbedtCodPac, S("10"));
    f->dbedtCodPacExit();
    // This is a notice and not a refusal. The patient has one FAA dated today, so the distance is
    // 0 days and the text says "hoje".
    EXPECT_EQ(mostrado().toStdString(), "O paciente já efetuou uma consulta hoje.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1);
}

TEST_F(RecepcaoTest, SaveRefusalsShowTheirTextAndWriteNothing)
{
    TfrmRecepcao* f = abre();
    // No character.
    digita(f->dbedtCodPac, S("13"));
    f->dbedtCodPacExit();
    // The patient's entry may have shown something, so the list is emptied and the comparison
    // after the save sees just the save's own box.
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("Informar o caráter de atendimento."));
    // A required reason left empty.
    parametro(db, S("Recepcao_Motivo"), S("S"));
    // Fills everything including the character, so the empty reason is the one fault left for the
    // save to find.
    preenche(f, S("13"), QString());
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("O Motivo de Atendimento é obrigatório na Recepção"));
    // Four days ahead.
    f->dbmemMotivo->setPlainText(S("DOR"));
    // The date goes straight into the data set. The limit lies three days ahead: today plus 4 is
    // refused here, today plus 3 is accepted further down.
    f->cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate().addDays(4));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("Data não pode ser maior que data atual."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 0);
    // A refused save must not leave its reason behind in MOTIVOS either.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTIVOS"), 0);
    // The refusals keep the new FAA open with what was entered, which is why the test can correct
    // it and go on.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    // Three days ahead is accepted; a reason not required is saved as a blank.
    parametro(db, S("Recepcao_Motivo"), S("N"));
    f->cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate().addDays(3));
    f->dbmemMotivo->setPlainText(QString());
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    // An empty reason is stored as one blank, so code that reads MOT has to expect " " and not an
    // empty text.
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO")).toString(), S(" "));
}

TEST_F(RecepcaoTest, ChangesOfASavedFaaFollowThePermissionAndTheClosedCompetence)
{
    // The FAA is stored before the window opens, so the list in which Locate() searches contains
    // it.
    const qint64 cod = faaGravada(10);
    TfrmRecepcao* f = abre();
    // The window opens on a new FAA; that insert is cancelled before moving to the stored one.
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
    // Without permission to change a saved FAA.
    parametro(db, S("Altera_FAA_Gravada"), S("N"));
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    escolhe(f->cboxCarater, S("ELETIVO"));
    dialogs->clear();
    f->btnGravarClick();
    // The window was already open when the parameter changed, so the permission has to be read at
    // the save and not kept from the opening.
    EXPECT_TRUE(dialogs->wasShown(S("Usuário sem permissão para alterar FAA"))) << mostrado().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("DOR"));
    // With permission, but the competence of the unit is closed.
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    // A BPANOVO row with EXC 3 for unit 1 and the FAA's month makes that competence count as
    // closed.
    db.execute(S("INSERT INTO BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) VALUES (1, '0301010064', ?, 1, 3)"),
               {QDate::currentDate().toString(S("yyyyMM")).toInt()});
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    escolhe(f->cboxCarater, S("ELETIVO"));
    dialogs->clear();
    // SalvaPendencias() returns true although nothing is written: the change was discarded, so
    // nothing is pending any more. A caller who must know whether the FAA was stored has to look
    // further than this result.
    ASSERT_TRUE(f->SalvaPendencias(false));
    EXPECT_EQ(mostrado(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("DOR"));
    // The window goes back to the stored reason, and a change count of 0 shows that no later save
    // can bring the refused text along.
    EXPECT_EQ(f->cdsAtendNovo->Value(S("MOT")).toString(), S("DOR"));
    EXPECT_EQ(f->cdsAtendNovo->ChangeCount(), 0);
    // Open again, the change is written and audited under the FAA's key.
    db.execute(S("DELETE FROM BPANOVO"));
    // The same FAA is edited again without a new Locate(), since the discarded change left the
    // data set on it.
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    dialogs->clear();
    ASSERT_TRUE(f->SalvaPendencias(false)) << mostrado().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("OUTRO MOTIVO"));
    // Saving a change of the reason must neither lose nor double the procedure already stored.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {cod}), 1);
}

TEST_F(RecepcaoTest, ReplacingTheDoctorOfASavedFaaDropsHisProceduresOnlyWhenSaved)
{
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    const qint64 cod = faaGravada(13);
    TfrmRecepcao* f = abre();
    // The first round answers yes and then cancels, the second saves. Both use the same FAA, so
    // the first must leave it exactly as stored for the second to begin from.
    for (bool grava : {false, true}) {
        f->cdsAtendNovo->Cancel();
        ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
        digita(f->dbedtCodMed, S("22"));
        dialogs->clear();
        // The answer is put in place beforehand because the question is asked inside
        // dbedtCodMedExit().
        dialogs->answer(mbYes);
        f->dbedtCodMedExit();
        EXPECT_TRUE(dialogs->wasShown(S("Ao editar, os procedimentos do Profissional anterior serão excluídos. "
                                        "Deseja continuar?")))
            << mostrado().toStdString();
        // Nothing is deleted at the question.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 1);
        if (!grava) {
            // Having answered yes, the user can still give up: the old doctor's rows survive
            // because the deletion waits for the save.
            f->btnCancelarClick();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 1);
            continue;
        }
        escolhe(f->cboxCarater, S("ELETIVO"));
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_EQ(db.selectValue(S("SELECT MED FROM ATENDNOVO WHERE COD = ?"), {cod}).toLongLong(), 22)
            << mostrado().toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 0);
        // The new doctor's own default is stored, 0301010072, which doctor 20 has unticked. The
        // row therefore cannot be a leftover renamed to doctor 22.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 22 AND CODPROCED = '0301010072'",
                        {cod}),
                  1);
    }
}

TEST_F(RecepcaoTest, DeletionRemovesTheFaaWithinTheDayLimit)
{
    const qint64 ontem = faaGravada(10, 1);
    const qint64 hoje = faaGravada(13);
    // Gives today's FAA a conduct besides its procedure, so the deletion has rows to clear in both
    // dependent tables.
    db.execute(S("INSERT INTO ATENDNOVO_CONDUTA_ATEND VALUES (?, 1)"), {hoje});
    TfrmRecepcao* f = abre();
    // FAA_Exclui stored as 0 reads as 1: yesterday's FAA stays.
    parametro(db, S("FAA_Exclui"), S(""), 0);
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), ontem));
    dialogs->clear();
    f->btnExcluir->click();
    // The FAA is one day old and is refused with [1] in the text, the value that the stored 0 was
    // turned into.
    EXPECT_EQ(mostrado(), S("A recepção só pode ser excluída até [1] dias após ter sido feita"));
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), hoje));
    dialogs->clear();
    // Today's FAA lies within the limit, so this time the window goes on to ask for confirmation,
    // and the answer must be ready.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {hoje}), 0) << mostrado().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {hoje}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = ?", {hoje}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {ontem}), 1);
    // A new FAA follows.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    f->cdsAtendNovo->Cancel();
    // The FAA must be gone from the window's own list as well, not just from the table.
    EXPECT_FALSE(f->cdsAtendNovo->Locate(S("COD"), hoje));
}

TEST_F(RecepcaoTest, DeleteModeRunsInsideTheCallersTransaction)
{
    const qint64 cod = faaGravada(10);
    // An FAA outside the list is not found and nothing is shown.
    EXPECT_FALSE(TfrmRecepcao::ExcluiFAA(cod + 100, nullptr));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The day agenda's transaction: No, then "Cancelar" returns false.
    {
        auto tr = dmConexao->SQLConexao.startTransaction();
        // An uncommitted change of the caller's own. After the rollback MATRIC must read '55'
        // again, which proves that ExcluiFAA() did not commit the transaction it was lent.
        tr->execute(S("UPDATE PACIENTES SET MATRIC = 'X' WHERE CODI_PACIENTES = 10"));
        dialogs->answer(mbNo);
        bool janelaAberta = false;
        // The hook runs while the delete window is on display and must close it, as no user is
        // there to do so. It refers to janelaAberta, a local of this block, so it is replaced
        // before the next call that shows the window.
        TfrmRecepcao::AoExibirExclusao = [&](TfrmRecepcao& f) {
            janelaAberta = f.isVisible();
            EXPECT_EQ(f.btnFechar->text(), S("Cancelar"));
            // In this mode the button that normally closes reads "Cancelar" and the save button is
            // hidden; the caller gets the outcome through the return value.
            EXPECT_FALSE(f.btnGravar->isVisibleTo(&f));
            f.btnFechar->click();
        };
        EXPECT_FALSE(TfrmRecepcao::ExcluiFAA(cod, nullptr, tr.get()));
        EXPECT_TRUE(janelaAberta);
        tr->rollback();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {cod}), 1);
    EXPECT_EQ(db.selectValue(S("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(), S("55"));
    // Yes: deleted inside the caller's transaction, which the caller commits.
    TfrmRecepcao::AoExibirExclusao = [](TfrmRecepcao& f) { f.btnFechar->click(); };
    {
        auto tr = dmConexao->SQLConexao.startTransaction();
        dialogs->answer(mbYes);
        EXPECT_TRUE(TfrmRecepcao::ExcluiFAA(cod, nullptr, tr.get())) << mostrado().toStdString();
        // ExcluiFAA() leaves the transaction open after deleting, since the caller may have more
        // to write before the commit.
        EXPECT_TRUE(tr->isActive());
        tr->commit();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {cod}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {cod}), 0);
}

// The day agenda: single-FAA mode, a new FAA filled from the booking, its
// own save action that closes the window.
TEST_F(RecepcaoTest, TheDayAgendaFillsANewFaaAndSavesItWithItsOwnAction)
{
    // Built here and not with abre(), because the mode has to be set before the window is shown.
    TfrmRecepcao f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.ModoUnicaFAA = true;
    f.CodFAAExclusao = 0;
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    // With ModoUnicaFAA set and CodFAAExclusao at 0 the window lists nothing and starts no FAA on
    // its own, so NovaFAA() has to be called.
    ASSERT_TRUE(f.cdsAtendNovo->IsEmpty());
    f.NovaFAA();
    f.cdsAtendNovo->SetValue(S("PAC"), 10);
    f.cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate());
    f.cdsAtendNovo->SetValue(S("MED"), 20);
    f.cdsAtendNovo->SetValue(S("HORA"), S("1015"));
    f.cdsAtendNovo->SetValue(S("UNID"), 1);
    f.cdsAtendNovo->SetValue(S("MOT"), S("RETORNO AGENDADO"));
    f.cdsAtendNovo->SetValue(S("AGENDA"), 77);
    // Values put straight into the data set do not pass through the edit fields, so the exit
    // handlers are run by hand; the doctor's is what brings in his procedures, one of which is
    // counted at the end.
    f.dbedtCodUnidExit();
    f.dbedtCodMedExit();
    // Called by name through Qt's meta-object, so the handler must remain invokable; renaming it
    // would still compile and fail only at run time. DirectConnection makes it finish before the
    // next line.
    QMetaObject::invokeMethod(&f, "dbedtCodPacExit", Qt::DirectConnection);
    escolhe(f.cboxCarater, S("ELETIVO"));
    bool fechou = false;
    // The caller's action takes the place of the button's usual save. It tests Gravou too, because
    // SalvaPendencias() also returns true when a change was discarded and nothing was written.
    f.AcaoGravar = [&] {
        if (!f.SalvaPendencias(false) || !f.Gravou) return;
        fechou = true;
        f.ResultadoModal = 1;
        f.close();
    };
    dialogs->clear();
    f.btnGravar->click();
    EXPECT_TRUE(fechou) << mostrado().toStdString();
    EXPECT_FALSE(f.isVisible());
    const auto a = db.select(S("SELECT PAC, AGENDA, HORA, MED, MOT FROM ATENDNOVO"));
    ASSERT_EQ(a.size(), 1);
    // The booking's values must arrive unchanged: the handlers run above may not replace the hour
    // "1015" or the reason with defaults of a new FAA.
    EXPECT_EQ(a[0], (QVariantList{10, 77, S("1015"), 20, S("RETORNO AGENDADO")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE FUNC = 20"), 1);
}

TEST_F(RecepcaoTest, TheShellPositionsTheWindowOnAnFaaByItsNumber)
{
    // The FAA has to exist before the window opens, since a number outside the window's list leads
    // to a new FAA instead.
    const qint64 cod = faaGravada(13);
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    auto* f = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    TFuncaoLocal::AbreRecepcao(QString::number(cod));
    // The window had begun a new FAA when it was shown; browse state proves that this insert was
    // dropped in favour of the stored FAA.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsBrowse) << mostrado().toStdString();
    EXPECT_EQ(f->cdsAtendNovo->Value(S("COD")).toLongLong(), cod);
    EXPECT_EQ(f->dbedtNomePac->text(), S("JOAO SOUZA"));
    // A number not in the list starts a new FAA.
    TFuncaoLocal::AbreRecepcao(QString::number(cod + 50));
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    delete f;
}

TEST_F(RecepcaoTest, PrimaryCareItemsAreAddedOnceAndTheSaveListsEveryFaultInOneBox)
{
    // Integration and validation are switched on before the window is created, and the e-SUS group
    // must then be visible.
    db.execute(S("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S'"));
    parametro(db, S("Valida_info_FAA_ESUS"), S("S"));
    db.execute(S("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (1, 'RETORNO AGENDADO')"));
    db.execute(S("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (2, 'ALTA DO EPISODIO')"));
    db.execute(S("INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, LISTA_PRINCIPAL) VALUES (50, 'A01', 'DOR', 'N')"));
    TfrmRecepcao* f = abre();
    EXPECT_TRUE(f->gbxEsus->isVisibleTo(f));
    preenche(f, S("10"));
    // Every conduct marked, twice: each is listed once.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect& m) {
        m.sbtnMarcarTodosClick();
        m.btnOKClick();
    };
    // The second click offers the same two conducts again. Two records, not four, show that those
    // already listed are skipped.
    f->sbtnAddCondutaAtend->click();
    f->sbtnAddCondutaAtend->click();
    TfrmMultiSelect::AoExibir = nullptr;
    EXPECT_EQ(f->cdsCondutaAtend->RecordCount(), 2);
    // No primary-care type and no assessed condition: one box with both.
    dialogs->clear();
    f->btnGravarClick();
    // An ASSERT, since shown[0] is read next; one entry also means the faults were gathered in a
    // single box.
    ASSERT_EQ(dialogs->shown.size(), 1) << mostrado().toStdString();
    EXPECT_EQ(dialogs->shown[0].caption, S("Validação"));
    const QString texto = dialogs->shown[0].text;
    EXPECT_TRUE(texto.startsWith(S("Validações Atendimento de Atenção Básica: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S(" - Informar o Tipo de Atendimento "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S(" - Informar a Condição Avaliada "))) << texto.toStdString();
    // The place is not reported because a new FAA already starts with place 1.
    EXPECT_FALSE(texto.contains(S("Local de Atendimento"))) << texto.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 0);
    // With a type and a CIAP2 condition it is saved with both conducts.
    f->cdsAtendNovo->SetValue(S("COD_TIPO_ATEND_AB"), 2);
    f->cdsAtendNovo->SetValue(S("CIAP2_01"), 50);
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    // The join counts just the conducts whose COD_ATEND belongs to the stored FAA, so rows left
    // under the forecast number would be missed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND c JOIN ATENDNOVO a ON a.COD = c.COD_ATEND"), 2);
}

TEST_F(RecepcaoTest, TheReasonIsCompletedFromTheStoredReasonsWhileTyping)
{
    for (const char* m : {"FEBRE ALTA", "FERIDA", "DOR DE CABECA"})
        db.execute(S("INSERT INTO MOTIVOS (DESCR) VALUES (?)"), {S(m)});
    TfrmRecepcao* f = abre();
    // cursor is the caret expected after typing. It stays behind the typed letters and not at the
    // end of the completed text, so that the next letter continues the word: "FE" shows "FEBRE
    // ALTA" with the caret at 2, and an "R" then turns it into "FERIDA" with the caret at 3.
    const struct {
        const char* sugereMotivo;   // FAA_Sugere_Motivo
        int maiusculas;             // the session's Letra_Maiuscula
        const char* digitado;
        const char* mostrado;
        int cursor;
    } casos[] = {
        {"N", 0, "FE", "FEBRE ALTA", 2},
        {"N", 0, "FER", "FERIDA", 3},
        {"N", 0, "FEBRE X", "FEBRE X", 7},   // no stored reason: the typed text alone
        {"N", 0, "F", "F", 1},               // one letter is not completed
        {"N", 1, "do", "DOR DE CABECA", 2},  // letters upper-cased as they are typed
        {"S", 0, "FE", "FE", 2},             // completion turned off
    };
    for (const auto& c : casos) {
        parametro(db, S("FAA_Sugere_Motivo"), S(c.sugereMotivo));
        dmConexao->LetraMaiuscula = c.maiusculas;
        f->dbmemMotivo->clear();
        f->dbmemMotivo->setFocus(Qt::OtherFocusReason);
        // The letters are sent one by one, as completion reacts to keys. setPlainText() would put
        // the text in without running it.
        QTest::keyClicks(f->dbmemMotivo, S(c.digitado));
        EXPECT_EQ(f->dbmemMotivo->toPlainText(), S(c.mostrado)) << c.digitado;
        EXPECT_EQ(f->dbmemMotivo->textCursor().position(), c.cursor) << c.digitado;
        // A completed text must reach the data set too, or the save would store just the typed
        // letters. The one-letter row and the row with completion off are left out of this check.
        if (QByteArray(c.digitado).size() > 1 && *c.sugereMotivo == 'N')
            EXPECT_EQ(f->cdsAtendNovo->Value(S("MOT")).toString(), S(c.mostrado)) << c.digitado;
    }
    // The setting lives in dmConexao and not in the window, so it is put back before the next step
    // types again.
    dmConexao->LetraMaiuscula = 0;
    // Moving the caret does not complete.
    parametro(db, S("FAA_Sugere_Motivo"), S("N"));
    f->dbmemMotivo->setPlainText(S("FE"));
    // The caret key is pressed on "FE", a text that would be completed if its last letter had just
    // been typed.
    QTest::keyClick(f->dbmemMotivo, Qt::Key_Left);
    EXPECT_EQ(f->dbmemMotivo->toPlainText(), S("FE"));
}

TEST_F(RecepcaoTest, TheAgreementListHoldsThePatientsAgreementsAfterNenhum)
{
    db.execute(S("INSERT INTO CONVENIOS (COD, NOME) VALUES (1, 'IPE')"));
    db.execute(S("INSERT INTO CONVENIOS (COD, NOME) VALUES (2, 'UNIMED')"));
    db.execute(S("INSERT INTO CONVENIOS (COD, NOME) VALUES (3, 'OUTRO')"));
    // Patient 10 gets UNIMED before IPE, and IPE without a category. The list is expected by name,
    // so the order of the rows must not show through.
    db.execute(S("INSERT INTO PACIENTE_CONVENIO (COD, PACIENTE_COD, CONVENIO_COD, CATEGORIA) VALUES (1, 10, 2, 'A1')"));
    db.execute(S("INSERT INTO PACIENTE_CONVENIO (COD, PACIENTE_COD, CONVENIO_COD) VALUES (2, 10, 1)"));
    // Needed for the end of the test, where an FAA already saved is changed and saved again.
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    TfrmRecepcao* f = abre();
    const auto itens = [f] {
        QStringList r;
        for (int i = 0; i < f->cboxConvenios->count(); ++i) r << f->cboxConvenios->itemText(i);
        return r.join(QLatin1Char(','));
    };
    // The same patient entered twice lists each agreement once; none chosen.
    for (int vez = 0; vez < 2; ++vez) {
        digita(f->dbedtCodPac, S("10"));
        f->dbedtCodPacExit();
    }
    EXPECT_EQ(itens(), S("Nenhum,IPE,UNIMED"));
    // CodigosConvenios runs in step with the combo box: entry i of one is the code of entry i of
    // the other, with "0" for "Nenhum". Both must be refilled together.
    EXPECT_EQ(f->CodigosConvenios, (QStringList{S("0"), S("1"), S("2")}));
    // Listing the agreements chooses none; the user has to pick one, even if that is "Nenhum".
    EXPECT_EQ(f->cboxConvenios->currentIndex(), -1);
    // Choosing shows the category, or nothing when it is empty.
    const struct {
        const char* nome;
        const char* categoria;
    } escolhas[] = {{"UNIMED", "Categ.: A1"}, {"IPE", ""}, {"Nenhum", ""}, {"UNIMED", "Categ.: A1"}};
    // UNIMED comes up twice so that the label is seen to return after having been emptied, and not
    // merely to keep its first text.
    for (const auto& e : escolhas) {
        escolhe(f->cboxConvenios, S(e.nome));
        EXPECT_EQ(f->lblCategoria->text(), S(e.categoria)) << e.nome;
    }
    // Saved with the chosen code; shown again, the entry is selected.
    digita(f->dbedtCodMed, S("20"));
    f->dbedtCodMedExit();
    f->dbmemMotivo->setPlainText(S("DOR"));
    escolhe(f->cboxCarater, S("ELETIVO"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE CONVENIO_COD = 2"), 1) << mostrado().toStdString();
    const qint64 cod = db.selectValue(S("SELECT COD FROM ATENDNOVO")).toLongLong();
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
    // The selection must now come from the stored CONVENIO_COD, since moving to the FAA shows its
    // record anew.
    EXPECT_EQ(f->cboxConvenios->currentText(), S("UNIMED"));
    // "Nenhum" writes no agreement.
    f->cdsAtendNovo->Edit();
    escolhe(f->cboxConvenios, S("Nenhum"));
    dialogs->clear();
    f->btnGravarClick();
    // "Nenhum" has the code "0" in the list but is stored as NULL, so a reader of the table must
    // not look for 0.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE CONVENIO_COD IS NULL"), 1) << mostrado().toStdString();
    // A patient without agreements: no list, no "Nenhum", no category.
    digita(f->dbedtCodPac, S("13"));
    f->dbedtCodPacExit();
    EXPECT_EQ(f->cboxConvenios->count(), 0);
    EXPECT_TRUE(f->lblCategoria->text().isEmpty());
}

TEST_F(RecepcaoTest, TheTeamListNeedsAProfessionalAndOffersHisTeamsOfTheUnit)
{
    // cod, description, unit, INE, active; doctor 20 belongs to all but 5.
    const struct {
        int cod;
        const char* descr;
        int unidade;
        const char* ine;
        const char* ativo;
    } equipes[] = {{1, "ESF CENTRO", 1, "0001234567", "S"}, {2, "ESF ANTIGA", 1, "0001234568", "N"},
                   {3, "SEM INE", 1, "", "S"},              {4, "ESF NORTE", 2, "0001234569", "S"},
                   {5, "ESF OUTRA", 1, "0001234570", "S"}};
    // Teams 2 to 5 each miss one condition: 2 is inactive, 3 has no INE, 4 is in another unit and
    // 5 has doctor 22 as its member. Team 1 alone is left for doctor 20 at unit 1.
    for (const auto& e : equipes) {
        db.execute(S("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, COD_INE, ATIVO) VALUES (?, ?, ?, ?, ?)"),
                   {e.cod, S(e.descr), e.unidade, S(e.ine), S(e.ativo)});
        db.execute(S("INSERT INTO EQUIPE2 (CODEQUIPE, CODFUNC) VALUES (?, ?)"), {e.cod, e.cod == 5 ? 22 : 20});
    }
    TfrmRecepcao* f = abre();
    const auto itens = [f] {
        QStringList r;
        for (int i = 0; i < f->dblcbEquipe->count(); ++i) r << f->dblcbEquipe->itemText(i);
        return r.join(QLatin1Char('|'));
    };
    // No professional: the warning, the focus on the doctor's code, the list closed.
    dialogs->clear();
    // The check belongs to opening the list, so showPopup() is called as a click on the arrow
    // would.
    f->dblcbEquipe->showPopup();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, S("Validação"));
    EXPECT_EQ(dialogs->shown[0].text, S("Verifique as informações abaixo: \r\n\r\n"
                                        "- Selecione um profissional válido antes de escolher a equipe"));
    // The warning also moves the focus to the field that has to be filled first.
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodMed);
    EXPECT_EQ(f->dblcbEquipe->count(), 0);
    // The doctor's active teams of the unit with an INE.
    digita(f->dbedtCodMed, S("20"));
    f->dbedtCodMedExit();
    dialogs->clear();
    f->dblcbEquipe->showPopup();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << mostrado().toStdString();
    f->dblcbEquipe->hidePopup();
    EXPECT_EQ(itens(), S("0001234567 - ESF CENTRO"));
    // The FAA's own team stays listed while its professional is a member.
    f->cdsAtendNovo->SetValue(S("COD_EQUIPE"), 2);
    f->AtualizaEquipes();
    // Team 2 is inactive but is the FAA's own, so it is listed again. It stands before ESF CENTRO
    // although its INE is the higher one.
    EXPECT_EQ(itens(), S("0001234568 - ESF ANTIGA|0001234567 - ESF CENTRO"));
    // Delete clears the team.
    f->dblcbEquipe->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->dblcbEquipe, Qt::Key_Delete);
    // Delete must leave the field null, not zero or an empty text.
    EXPECT_TRUE(f->cdsAtendNovo->Value(S("COD_EQUIPE")).isNull());
}

TEST_F(RecepcaoTest, ANewFaaSuggestsTheProfessionalsOfTheUnitsLatestFaas)
{
    // Two FAAs today (the newest without a nurse) and an older one.
    const QDate hoje = QDate::currentDate();
    // FAA 3 is the newest and has doctor 20 but no nurse; the newest nurse, 21, is found one FAA
    // further back.
    const struct {
        int cod;
        QDate data;
        QVariant med, enf;
    } faas[] = {{1, hoje.addDays(-2), 22, 21}, {2, hoje, 22, 21}, {3, hoje, 20, QVariant()}};
    for (const auto& a : faas)
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, ENFERM) "
                     "VALUES (?, 13, ?, '0800', 1, 1, 'DOR', ?, ?)"),
                   {a.cod, a.data, a.med, a.enf});
    // The FAAs above were given the codes 1 to 3 by hand, so the generator is moved beyond them.
    db.execute(S("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH 10"));
    const struct {
        int quantas;           // QtdFAA_Sugerir
        const char *med, *enf; // FAA_Sugere_Med, FAA_Sugere_Enf
        const char *medico, *enfermeiro;
    } casos[] = {
        {3, "S", "S", "20", "21"},   // the newest doctor; the newest nurse further back
        {1, "S", "S", "20", ""},     // only the newest FAA looked at
        {3, "N", "S", "", "21"},
        {3, "N", "N", "", ""},       // neither asked for
    };
    for (const auto& c : casos) {
        parametro(db, S("QtdFAA_Sugerir"), S(""), c.quantas);
        parametro(db, S("FAA_Sugere_Med"), S(c.med));
        parametro(db, S("FAA_Sugere_Enf"), S(c.enf));
        // The parameters come first, since the suggestion is made when the window starts its new
        // FAA.
        TfrmRecepcao* f = abre();
        ASSERT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->MedSugerido, S(c.medico)) << c.quantas << c.med << c.enf;
        EXPECT_EQ(f->EnfSugerido, S(c.enfermeiro)) << c.quantas << c.med << c.enf;
        EXPECT_EQ(f->dbedtCodMed->text(), S(c.medico));
        // A suggested code has to bring the name along, just as a typed one does.
        EXPECT_EQ(f->edtNomeMed->text(), *c.medico ? S("DR JOSE") : QString());
    }
}

TEST_F(RecepcaoTest, F11OpensTheHistoryOfThePatientAndTheOkColumnDrawsTheMark)
{
    // The history window stands in under its name; it records the context it met.
    const TFabricaForm anterior = TClassRegistry::Acha(S("TfrmHistoricoPaciente"));
    QString contexto;
    // The factory writes to contexto, a local of this test, and must not stay registered after it.
    // It reads ChaveHistorico while creating the window, so the reception has to set the key
    // before it asks for the window.
    TClassRegistry::Registra(S("TfrmHistoricoPaciente"), [&contexto] {
        contexto = dmConexao->ChaveHistorico;
        auto* w = new QWidget;
        w->setObjectName(S("frmHistoricoPaciente"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    TfrmRecepcao* f = abre();
    // F11 is also the main menu's history item: the reception keeps the key.
    QAction menu(f);
    // The same key on an action of the same window. If the reception did not claim F11 first, Qt
    // would trigger this action and doMenu would no longer be 0.
    menu.setShortcut(QKeySequence(Qt::Key_F11));
    f->addAction(&menu);
    int doMenu = 0;
    QObject::connect(&menu, &QAction::triggered, [&doMenu] { ++doMenu; });
    preenche(f, S("10"));
    f->dbmemMotivo->setFocus(Qt::OtherFocusReason);
    // Filling the patient may already have set the key, so it is emptied to show that F11 itself
    // sets it.
    dmConexao->ChaveHistorico.clear();
    QTest::keyClick(f->dbmemMotivo, Qt::Key_F11);
    EXPECT_EQ(contexto, S("FAA-10"));
    EXPECT_EQ(doMenu, 0);
    // The window was created with WA_DeleteOnClose, so closing it also frees it.
    if (QWidget* h = TFuncaoConfig::LocalizaForm(S("frmHistoricoPaciente"))) h->close();
    if (anterior) TClassRegistry::Registra(S("TfrmHistoricoPaciente"), anterior);
    else TClassRegistry::Remove(S("TfrmHistoricoPaciente"));

    // The doctor's two procedures, one ticked: the mark picture, not the letter.
    ASSERT_EQ(f->cdsProcMed->RecordCount(), 2);
    ASSERT_NE(f->dbgrdProcMed->itemDelegateForColumn(0), nullptr);
    EXPECT_NE(f->dbgrdProcEnf->itemDelegateForColumn(0), nullptr);
    const QColor fundo = f->dbgrdProcMed->palette().color(QPalette::Base);
    // Lets the column's delegate paint one cell into a picture of fixed size on the grid's
    // background, so that the result can be compared pixel by pixel.
    const auto celula = [f, fundo](int linha) {
        QImage img(40, 20, QImage::Format_ARGB32);
        img.fill(fundo);
        QPainter p(&img);
        QStyleOptionViewItem o;
        o.rect = img.rect();
        o.palette = f->dbgrdProcMed->palette();
        f->dbgrdProcMed->itemDelegateForColumn(0)->paint(&p, o, f->dbgrdProcMed->model()->index(linha, 0));
        return img;
    };
    // Draws the expected cell by hand: the mark centred across the 40 pixels and 2 pixels from the
    // top. It must use the same size and background as celula, or the pictures differ even when
    // the mark is right.
    const auto marca = [fundo](int imagem) {
        QImage img(40, 20, QImage::Format_ARGB32);
        img.fill(fundo);
        QPainter p(&img);
        p.drawPixmap(20 - TFuncaoConfig::ImagemMarca(imagem).width() / 2, 2, TFuncaoConfig::ImagemMarca(imagem));
        return img;
    };
    f->cdsProcMed->First();
    // There are two rows and one is ticked, so the ticked row is either 0 or 1 and the other is 1
    // minus it.
    const int marcada = f->cdsProcMed->Value(S("MARCA")).toString() == S("S") ? 0 : 1;
    EXPECT_EQ(celula(marcada), marca(1));
    EXPECT_EQ(celula(1 - marcada), marca(0));
}

TEST_F(RecepcaoTest, TheListOfAnOrdinaryUserHoldsTheFaasOfHisAllowedUnits)
{
    db.execute(S("INSERT INTO UPS (COD, NFAN, RAZAO) VALUES (3, 'UBS SUL', 'UNIDADE SUL')"));
    // Gives units 1, 2 and 3 one FAA each, numbered 101 to 103 and all of user 2, so the number of
    // records in the list tells which units were let through.
    for (int unidade : {1, 2, 3})
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT) VALUES (?, 13, ?, '0800', ?, 2, 'DOR')"),
                   {100 + unidade, QDate::currentDate(), unidade});
    dmGeral->CodigoUsuario = S("2");
    // The first row passes "1,2," with its trailing comma through ListaEntreParenteses(). The
    // second allows unit 3 alone while the session is at unit 1. With no allowed units at all, the
    // session's own unit is the one listed.
    const struct {
        QString permitidas;
        const char* unidade;
        int quantas;
    } casos[] = {{TFuncaoGeral::ListaEntreParenteses(S("1,2,")), "1", 2}, {S("(3)"), "1", 1}, {QString(), "2", 1}};
    for (const auto& c : casos) {
        // Both values are set before abre(), because the list is read when the window opens.
        dmConexao->UnidadesPermitidas = c.permitidas;
        dmConexao->CodigoUnidade = S(c.unidade);
        TfrmRecepcao* f = abre();
        f->cdsAtendNovo->Cancel();   // the new FAA started at display
        EXPECT_EQ(f->cdsAtendNovo->RecordCount(), c.quantas) << c.permitidas.toStdString();
    }
}

// The "Ok" column ticks with one click, coming from the professional's code
// field or from inside the grid, and with the space key; the save stores it.
TEST_F(RecepcaoTest, OneClickOrTheSpaceKeyTicksAProcedureAndTheSaveStoresIt)
{
    TfrmRecepcao* f = abre();
    preenche(f, S("10"));
    ASSERT_EQ(f->cdsProcMed->RecordCount(), 2);
    QTableView* g = f->dbgrdProcMed;
    // Reads the tick from the data set and not from the grid, so a change that was merely painted
    // would not pass.
    const auto marca = [f](int linha) {
        const int c = f->cdsProcMed->FieldByName(S("MARCA"))->Index();
        return f->cdsProcMed->RowValue(linha, c).toString();
    };
    // An item view takes mouse events on its viewport, and visualRect() is given in the viewport's
    // coordinates, so the click is sent there.
    const auto clica = [g](int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    // The ticked row is looked up instead of assumed; the other one starts at "N", which the
    // ASSERT confirms.
    const int marcada = marca(0) == S("S") ? 0 : 1, livre = 1 - marcada;
    ASSERT_EQ(marca(livre), S("N"));
    // From the code field: the first click ticks.
    f->dbedtCodMed->setFocus(Qt::OtherFocusReason);
    // Lets the focus settle in the code field, so that the click has to enter the grid and tick at
    // the same time.
    QCoreApplication::processEvents();
    clica(livre);
    EXPECT_EQ(marca(livre), S("S"));
    // Inside the grid: a click on the other row unticks it.
    clica(marcada);
    EXPECT_EQ(marca(marcada), S("N"));
    // Space on the current row ticks it again.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(marca(marcada), S("S"));
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(marca(marcada), S("N"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    // What is stored is the reverse of the doctor's defaults, so the save must follow the ticks
    // and not AUTOM.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODPROCED = '0301010072'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODPROCED = '0301010064'"), 0);
}

// A stored procedure unticked on a saved FAA, nothing else changed: the save
// deletes its row; unticked and ticked again it stays; the FAA keeps the rest.
TEST_F(RecepcaoTest, UntickingAStoredProcedureIsSavedEvenWithNothingElseChanged)
{
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    // Pressed twice, the space key unticks and ticks again and the row must stay; pressed once it
    // unticks and the row must go. Each round has an FAA of its own.
    for (const int espacos : {2, 1}) {
        SCOPED_TRACE(espacos);
        const qint64 cod = faaGravada(13);
        TfrmRecepcao* f = abre();
        f->cdsAtendNovo->Cancel();
        ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
        ASSERT_TRUE(f->cdsProcMed->Locate(S("COD"), S("0301010064")));
        ASSERT_EQ(f->cdsProcMed->Value(S("MARCA")).toString(), S("S"));
        // RecNo() counts from 1 and the model's rows from 0, hence the minus one. Column 0 is the
        // one with the mark.
        f->dbgrdProcMed->setCurrentIndex(f->dbgrdProcMed->model()->index(f->cdsProcMed->RecNo() - 1, 0));
        f->dbgrdProcMed->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < espacos; ++i) QTest::keyClick(f->dbgrdProcMed, Qt::Key_Space);
        dialogs->clear();
        f->btnGravarClick();
        // The untick touches no field of the FAA itself, so the save must notice a changed
        // procedure even when the FAA's record has no change.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND CODPROCED = '0301010064'", {cod}),
                  espacos == 2 ? 1 : 0)
            << mostrado().toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ? AND MED = 20 AND MOT = 'DOR'", {cod}), 1);
        // Closes this round's window before the next FAA is stored and a new window reads its
        // list.
        form.reset();
    }
}

// The primary-care "+" pick list: one click on a row, or the space key on
// it, ticks it, and OK adds exactly what was ticked.
TEST_F(RecepcaoTest, OneClickOrSpaceTicksAPrimaryCarePickListRow)
{
    db.execute(S("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S'"));
    for (int c = 1; c <= 3; ++c)
        db.execute(S("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (?, ?)"), {c, S("CONDUTA %1").arg(c)});
    TfrmRecepcao* f = abre();
    preenche(f, S("10"));
    // Row 0 is ticked with a click and row 2 with the space key, while row 1 is left alone.
    // Conducts 1 and 3 must therefore be added and 2 must not.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect& m) {
        QTableView* g = m.dbgConsulta;
        const auto centro = [g](int linha, int coluna) { return g->visualRect(g->model()->index(linha, coluna)).center(); };
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(0, g->model()->columnCount() - 1));   // a click on the text
        g->setCurrentIndex(g->model()->index(2, 0));
        g->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(g, Qt::Key_Space);
        m.btnOKClick();
    };
    f->sbtnAddCondutaAtend->click();
    TfrmMultiSelect::AoExibir = nullptr;
    QStringList adicionados;
    for (int r = 0; r < f->cdsCondutaAtend->RecordCount(); ++r)
        adicionados << f->cdsCondutaAtend->RowValue(r, f->cdsCondutaAtend->FieldByName(S("COD_CONDUTA_ATEND"))->Index()).toString();
    // The order of adding is not under test, so the codes are sorted before the comparison.
    adicionados.sort();
    EXPECT_EQ(adicionados, (QStringList{S("1"), S("3")}));
}

// A user whose list holds only his own FAAs (USUARIOSCONF FAA_Outr_Usuario
// "N") types another user's FAA number: it is not found, and a new FAA is
// started with the next number, the other user's FAA untouched and nothing of
// it on the screen. A user allowed the others' FAAs gets that FAA shown.
TEST_F(RecepcaoTest, AnotherUsersFaaNumberTypedByAUserKeptToHisOwnStartsANewFaa)
{
    const qint64 outra = faaGravada(13);
    // faaGravada() stores its FAAs under user 1, so the owners are set afterwards: user 3 for one
    // and user 2, the session's user, for the other.
    db.execute(S("UPDATE ATENDNOVO SET USU = 3 WHERE COD = ?"), {outra});
    const qint64 propria = faaGravada(10);
    db.execute(S("UPDATE ATENDNOVO SET USU = 2 WHERE COD = ?"), {propria});
    dmGeral->CodigoUsuario = S("2");
    const struct {
        const char* flag;
        bool mostra;
    } casos[] = {{"N", false}, {"S", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flag);
        // The row is inserted with the fixed COD 900 in each round, so the earlier one has to go
        // first.
        db.execute(S("DELETE FROM USUARIOSCONF WHERE USUARIOS = 2"));
        db.execute(S("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (900, 2, 'FAA_Outr_Usuario', ?)"),
                   {S(c.flag)});
        TfrmRecepcao* f = abre();
        EXPECT_EQ(f->FiltraUsuario, !c.mostra);
        // The forecast number is remembered because the refused search has to come back to it and
        // not leave the typed number in the field.
        const QString proximo = f->dbedtCodigo->text();
        dialogs->clear();
        f->dbedtCodigo->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        digita(f->dbedtCodigo, QString::number(outra));
        // The number is looked up when the field loses the focus, so the focus is moved on to the
        // date as the Tab key would.
        f->dbedtDataFAA->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // The search fails silently: no box tells the user that the number belongs to someone
        // else.
        EXPECT_TRUE(dialogs->shown.isEmpty()) << mostrado().toStdString();
        if (c.mostra) {
            EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsBrowse);
            EXPECT_EQ(f->dbedtCodigo->text(), QString::number(outra));
            EXPECT_EQ(f->cdsAtendNovo->Value(S("PAC")).toString(), S("13"));
        } else {
            EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
            EXPECT_EQ(f->dbedtCodigo->text(), proximo);
            EXPECT_TRUE(f->dbedtCodPac->text().isEmpty());
            EXPECT_TRUE(f->dbedtNomePac->text().isEmpty());
            // His own FAA is still found by its number.
            f->dbedtCodigo->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            digita(f->dbedtCodigo, QString::number(propria));
            f->dbedtDataFAA->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(f->cdsAtendNovo->Value(S("PAC")).toString(), S("10"));
        }
        form.reset();
    }
    // Patient, owner and reason of the other user's FAA are as they were stored, in both rounds.
    EXPECT_EQ(db.select(S("SELECT PAC, USU, MOT FROM ATENDNOVO WHERE COD = ?"), {outra}),
              (QVector<QVariantList>{{13LL, 3, S("DOR")}}));
    // Still the two FAAs stored at the start: the new one begun by the failed search was not
    // written.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 2);
}
