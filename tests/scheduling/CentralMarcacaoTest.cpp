// Referral centre marking: STATUS 2 and the transport request together,
// a request marked meanwhile elsewhere left alone.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralMarcacao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Drives the marking window through its widgets against a test database and judges the result by
// the dialog texts, the window's own fields and the rows left in CENTRALAGENDA and SEMRESERVA.
// SetUp seeds one waiting request, COD 10 with STATUS 1, whose patient, type and agreement codes
// resolve to names. A test then opens the window with abre, usually types a full marking with
// marca, and presses a save button. Rows the window should list have to exist before abre, because
// it loads the waiting requests as it opens; a change made after abre plays the part of another
// workstation.
class CentralMarcacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so a test does not go on
        // to open a window on modules that did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The expected dates hang on this fixed day: it is the DATAMARCACAO a save stores, and
        // 2024-02-14 counts as past against it.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // ADD_FAILURE is not fatal: a dialog that reaches this handler marks the test as failed,
        // but the steps after it still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (1, 'ANA', '1980-05-01')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL A')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, STATUS, ORDEM) VALUES (10, 1, 3, 4, '2024-02-01', 1, 1)"));
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture is still up, since its datasets work on
        // what the base then takes down.
        form.reset();
        ShellTest::TearDown();
    }
    // The returned pointer is only borrowed: form owns the window, so the pointer dies with the
    // next abre, form.reset or TearDown.
    TfrmCentralMarcacao* abre()
    {
        auto* f = new TfrmCentralMarcacao;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Qt hands out keyboard focus only inside the active window. Without this the setFocus
        // calls of the tests would not produce the focus changes that the window's field checks
        // react to.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Types into a field the way a user would, but does not leave it. A check or lookup tied to
    // leaving the field runs only when the caller moves the focus on, often through the next
    // digita.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        // QLineEdit emits textEdited for user input only, not for setText, so the signal is sent
        // by hand.
        Q_EMIT e->textEdited(texto);
    }
    // Fills in a complete marking: session date, consultation on 2024-03-01 at 08:30, place 7 and
    // a transport request. It saves nothing, and a test that wants no transport row unticks
    // chkReservar afterwards.
    void marca(TfrmCentralMarcacao* f)
    {
        f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);   // the session date comes in
        f->dbedtDtConsulta->setFocus(Qt::TabFocusReason);
        // The date and time go straight into the dataset, not through the edit, so no typed text
        // has to be parsed here.
        f->cdsAgenda->SetValue(QStringLiteral("DATACONSULTA"), QDate(2024, 3, 1));
        f->cdsAgenda->SetValue(QStringLiteral("HORACONSULTA"), QTime(8, 30));
        digita(f->dbedtLocal, QStringLiteral("7"));
        // Moving on from the place field is what resolves code 7 to its name before the save.
        f->chkReservar->setFocus(Qt::TabFocusReason);
        f->chkReservar->setChecked(true);
    }
    // A null or non-numeric value reads as 0 through toInt.
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

// The whole successful path: the codes show as names on opening, the save updates the request and
// adds the transport row, and the request leaves the list.
TEST_F(CentralMarcacaoTest, MarkingWithVehicleWritesStatusTwoAndExactlyOneTransportRequest)
{
    auto* f = abre();
    EXPECT_EQ(f->cboxConvenio->currentText(), QStringLiteral("SUS ESTADUAL"));
    EXPECT_EQ(f->cboxEspec->currentText(), QStringLiteral("CARDIOLOGIA"));
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("ANA"));
    marca(f);
    EXPECT_EQ(f->edtNomeLocal->text(), QStringLiteral("HOSPITAL A"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Agendamento 10 gravado"));
    // In SQL a NULL in a concatenation makes the whole text NULL, so this one comparison also
    // proves that all three columns were filled.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT STATUS || '-' || DATAMARCACAO || '-' || LOCAL FROM CENTRALAGENDA WHERE COD = 10")).toString(),
              QStringLiteral("2-2024-02-15-7"));
    const auto r = db.select(QStringLiteral("SELECT CODPAC, MOTIVO, CONFIRM, DATA, HORA, DESTINO_COD FROM SEMRESERVA"));
    // Fatal on purpose, because the lines below index r[0].
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 1);
    EXPECT_EQ(r[0][1].toInt(), 0);
    EXPECT_EQ(r[0][2].toInt(), 0);
    EXPECT_EQ(r[0][3].toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(r[0][4].toTime(), QTime(8, 30));
    // The destination is the place typed in the marking, 7, just as the date and time above are
    // those of the consultation and not of the session.
    EXPECT_EQ(r[0][5].toInt(), 7);
    EXPECT_EQ(f->cdsAgenda->RecordCount(), 0);   // the marked request left the list
}

TEST_F(CentralMarcacaoTest, AFailureOnTheRequestLeavesNoTransportRow)
{
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // The trigger makes each update of CENTRALAGENDA fail, while inserts into SEMRESERVA still
    // work. The failure therefore hits just one of the two writes of the save.
    db.execute(QStringLiteral("CREATE TRIGGER TR_TESTE FOR CENTRALAGENDA BEFORE UPDATE AS BEGIN EXCEPTION EX_TESTE; END"));
    auto* f = abre();
    marca(f);
    f->btnGravar->click();
    // The database wraps the exception text in its own message, hence contains and not equality.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha injetada"))) << dialogs->lastText().toStdString();
    // Holds whichever write runs first: a transport row inserted before the failing update has to
    // be rolled back with it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SEMRESERVA")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 10")), 1);
}

TEST_F(CentralMarcacaoTest, ARequestMarkedMeanwhileElsewhereIsNotOverwritten)
{
    auto* f = abre();
    marca(f);
    // Runs after the window has loaded the request with STATUS 1, so only a look at the stored row
    // during the save can reveal the change. Place 99 differs from the typed 7, which makes an
    // overwrite visible.
    db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET STATUS = 2, LOCAL = 99 WHERE COD = 10"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta solicitação já foi marcada em outra estação. Nada foi gravado."));
    EXPECT_EQ(conta(QStringLiteral("SELECT LOCAL FROM CENTRALAGENDA WHERE COD = 10")), 99);
    // marca ticked the transport box, so a refused marking has to drop the transport request as
    // well.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SEMRESERVA")), 0);
}

TEST_F(CentralMarcacaoTest, ChecksOfTheSaveAndNoWaitingRequestClosesTheWindow)
{
    auto* f = abre();
    f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
    f->dbedtDtConsulta->setFocus(Qt::TabFocusReason);
    // One day before the session date, so the date check has something to object to.
    f->cdsAgenda->SetValue(QStringLiteral("DATACONSULTA"), QDate(2024, 2, 14));
    // Focusing the place field leaves the consultation date, and that alone brings up the date
    // message: it is expected before a save is tried.
    digita(f->dbedtLocal, QStringLiteral("55"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data é menor ou igual a hoje"));
    f->chkReservar->setFocus(Qt::TabFocusReason);
    // No CENTRALLOCAL row has code 55, so the name stays empty, and the save below reports the
    // place as empty although a code was typed.
    EXPECT_TRUE(f->edtNomeLocal->text().isEmpty());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Local vazio"));
    EXPECT_EQ(conta(QStringLiteral("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 10")), 1);

    form.reset();
    db.execute(QStringLiteral("DELETE FROM CENTRALAGENDA"));
    // Drops the earlier texts, so that the message checked below can only come from opening the
    // window on an empty list.
    dialogs->clear();
    abre();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem consultas para agendar"));
}

TEST_F(CentralMarcacaoTest, TheOwnReceiptSavesAndShowsTheAppointmentAndThePlace)
{
    // No WHERE is needed in these updates: SetUp left a single row in each of the three tables.
    db.execute(QStringLiteral("UPDATE PACIENTES SET NMAE_PACIENTES = 'MAE ANA', NPAI_PACIENTES = 'PAI ANA', CPF = '12345678901'"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (77, 'CIDADE SEDE')"));
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (88, 'RUA DAS FLORES')"));
    db.execute(QStringLiteral("UPDATE CENTRALLOCAL SET LOGRAD = 88, NUM = '120', COMPL = 'FUNDOS', MUNICIPIO = 77"));
    db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET OBSV = 'trazer exames'"));
    // Has to exist before the button is pressed, so that the preview is recorded in it.
    RecordingReportOutput saida;
    auto* f = abre();
    marca(f);
    f->chkReservar->setChecked(false);
    f->cdsAgenda->SetValue(QStringLiteral("NUMAGEND"), QStringLiteral("N-55"));
    // This button saves and prints in one step: btnGravar is not pressed, yet STATUS becomes 2 and
    // one preview appears.
    f->btnComprov1->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 10")), 2);
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // simplified turns each run of white space, line breaks included, into one blank, so the
    // search does not depend on the layout.
    const QString t = saida.previewed.back()->text().simplified();
    // Dates are expected in day/month/year form: the stored 1980-05-01 prints as 01/05/1980. The
    // bar in the patient entry separates a label from its value in the document text.
    for (const QString& parte :
         {QStringLiteral("Comprovante de Agendamento"), QStringLiteral("Paciente: | ANA"), QStringLiteral("PAI ANA"),
          QStringLiteral("MAE ANA"), QStringLiteral("01/05/1980"), QStringLiteral("12345678901"), QStringLiteral("CARDIOLOGIA"),
          QStringLiteral("01/03/2024"), QStringLiteral("08:30"), QStringLiteral("N-55"), QStringLiteral("HOSPITAL A"),
          QStringLiteral("RUA DAS FLORES"), QStringLiteral("120"), QStringLiteral("FUNDOS"), QStringLiteral("CIDADE SEDE"),
          QStringLiteral("trazer exames"), QStringLiteral("Para ecocardiofetal")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Agendamento 10 gravado"));
}

TEST_F(CentralMarcacaoTest, AnObservationTypedJustBeforeTheSaveIsStored)
{
    // Both buttons have to store the memo, so the same steps run once for each.
    for (const char* botao : {"btnGravar", "btnComprov1"}) {
        SCOPED_TRACE(botao);
        // Gives the second button a fresh database with request 10 waiting again. The calls stay
        // paired with those of googletest, whose own SetUp came before the loop and whose TearDown
        // follows it.
        TearDown();
        SetUp();
        db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET OBSV = 'jejum'"));
        RecordingReportOutput saida;
        auto* f = abre();
        marca(f);
        f->chkReservar->setChecked(false);
        f->dbmmObsv->setFocus(Qt::TabFocusReason);
        // Puts the cursor behind the stored text, so that "jejum" and " de 8 horas" join in that
        // order.
        f->dbmmObsv->moveCursor(QTextCursor::End);
        f->dbmmObsv->insertPlainText(QStringLiteral(" de 8 horas"));   // typed, the memo not left
        // click() does not move the focus, so the memo gets no focus-out event and the save itself
        // has to fetch the pending text.
        f->findChild<QPushButton*>(QLatin1String(botao))->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Agendamento 10 gravado"));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT OBSV FROM CENTRALAGENDA WHERE COD = 10")).toString(), QStringLiteral("jejum de 8 horas"));
    }
}

// "gravado" only after a write: F4 over a request with nothing typed writes
// nothing and stays on it; a refused save keeps the marking typed, and each
// further F4 is refused again.
TEST_F(CentralMarcacaoTest, GravadoIsSaidOnlyWhenTheMarkingWasWritten)
{
    // A second waiting request, later in order, gives the window somewhere to move to. Staying on
    // 10 then means something.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, STATUS, ORDEM) VALUES (11, 1, 3, 4, '2024-02-02', 1, 2)"));
    auto* f = abre();
    ASSERT_EQ(f->dbedtCodAgend->text(), QStringLiteral("10"));
    f->btnGravar->click();
    // Comparing the whole list proves that this was the only dialog, with no "gravado" before or
    // after it.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Nenhuma marcação foi digitada. Nada foi gravado.")});
    EXPECT_EQ(f->dbedtCodAgend->text(), QStringLiteral("10"));
    EXPECT_EQ(f->cdsAgenda->RecordCount(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA WHERE STATUS = 2")), 0);

    marca(f);
    db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET STATUS = 2, LOCAL = 99 WHERE COD = 10"));
    // The second round shows that the first refusal did not refresh the window's copy in a way
    // that would let the next save through.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogs->clear();
        f->btnGravar->click();
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esta solicitação já foi marcada em outra estação. Nada foi gravado.")});
        // The typed place and date survive the refusal, even though the stored row now holds place
        // 99.
        EXPECT_EQ(f->dbedtLocal->text(), QStringLiteral("7"));
        EXPECT_EQ(f->cdsAgenda->FieldByName(QStringLiteral("DATACONSULTA"))->Value().toDate(), QDate(2024, 3, 1));
        EXPECT_EQ(conta(QStringLiteral("SELECT LOCAL FROM CENTRALAGENDA WHERE COD = 10")), 99);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SEMRESERVA")), 0);
    }
}
