// Referral centre waiting list.
#include "TestDb.h"

#include "UCentralEspera.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Exercises the waiting list window, where entries are edited in memory and reach CENTRALESPERA
// when saved. entrada() fills the panel, btnMais moves it into the grid and btnGravar writes the
// pending additions, changes and removals; linhas() reads the table itself, so tests can tell what
// is shown from what is stored. Other tests cover the checks made on leaving a field, the question
// asked before unsaved entries are dropped, and a save refused by the database.
#define S QStringLiteral

class CentralEsperaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // The session date becomes the default date of a new entry, hence the 15/02/2024 and
        // 2024-02-15 expected below; the user code is stored with the entry.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (int p = 1; p <= 2; ++p)
            db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (?, ?)"), {p, S("PAC %1").arg(p)});
        db.execute(S("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)"));
        db.execute(S("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (4, 'RAIO X', 1)"));
        db.execute(S("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (7, 'CONSORCIO')"));
        // Agreement 7 covers type 4 and not type 3, which is what makes type 3 refused once the
        // agreement is typed.
        db.execute(S("INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, DATA) VALUES (7, 4, '2024-01-01')"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmCentralEspera* abre()
    {
        auto* f = new TfrmCentralEspera;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Types the code and leaves the field, as the clerk's Tab does.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        e->setText(texto);
        // setText() does not emit textEdited, which Qt reserves for typing by the user, so it is
        // emitted by hand for handlers that listen to it. Clearing the focus then triggers the
        // checks made on leaving the field.
        Q_EMIT e->textEdited(texto);
        e->clearFocus();
        QApplication::processEvents();
    }
    void entrada(TfrmCentralEspera* f, int pac, int tipo)
    {
        digita(f->edtCodPac, QString::number(pac));
        digita(f->edtCodTipo, QString::number(tipo));
    }
    QString linhas()
    {
        // One item per stored row, such as "5:1/3/N/2024-02-01" for code, patient, type, booked
        // flag and date. The inner query puts the rows in code order before LIST joins them. On an
        // empty table LIST gives NULL, which becomes an empty string.
        return db.selectValue(S("SELECT LIST(COD || ':' || PAC_COD || '/' || TIPO_COD || '/' || MARCADO || '/' || DTSOLIC, ' ') "
                                "FROM (SELECT * FROM CENTRALESPERA ORDER BY COD)"))
            .toString();
    }
    std::unique_ptr<TfrmCentralEspera> form;
};

} // namespace

TEST_F(CentralEsperaTest, ADuplicateIsRefusedUnsavedAndAgainWithItsDateOnceSaved)
{
    auto* f = abre();
    EXPECT_TRUE(f->chkDesmarcado->isChecked());
    EXPECT_EQ(f->edtDtMarcacao->text(), S("15/02/2024"));
    entrada(f, 1, 3);
    EXPECT_EQ(f->edtNomeTipo->text(), S("CARDIOLOGIA"));
    f->btnMais->click();
    ASSERT_EQ(f->grdEspera->rowCount(), 1);
    EXPECT_EQ(f->lblQuant->text(), S("1"));
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());
    // The first entry is still unsaved, so this duplicate can be found only among the entries in
    // memory, and the message carries no date.
    entrada(f, 1, 3);
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Exame / Consulta ja cadastrado para este paciente"));
    EXPECT_EQ(f->edtNomePac->text(), S("PAC 1"));   // the panel stays as typed
    EXPECT_TRUE(linhas().isEmpty());                // nothing written before "Gravar (F4)"
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Registro salvo"));
    // The code is assigned by the window, so section() cuts it off and compares the rest.
    EXPECT_EQ(linhas().section(':', 1), S("1/3/N/2024-02-15"));
    EXPECT_EQ(db.selectValue(S("SELECT USUARIO_COD FROM CENTRALESPERA")).toInt(), 1);

    // The saved row still shown: the stored check answers, with its date.
    ASSERT_EQ(f->grdEspera->rowCount(), 1);
    entrada(f, 1, 3);
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Exame / Consulta ja cadastrado para este paciente em 15/02/2024"));

    // Read again without the row shown: the stored one is still a duplicate.
    f->edtAchaCodPac->setText(S("2"));
    // The filter on patient 2 takes the saved row out of the grid, so the check has to find it in
    // the table. The refused entry is still in the panel and is simply added again.
    f->Reabre();
    EXPECT_EQ(f->grdEspera->rowCount(), 0);
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Exame / Consulta ja cadastrado para este paciente em 15/02/2024"));

    // "Já Agendado" skips both checks and stores the entry booked.
    f->chkAgendado->setChecked(true);
    // Patient 1 and type 3 are now accepted a second time. AGENDA_COD stays NULL because no
    // request is linked to the entry.
    f->btnMais->click();
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM CENTRALESPERA WHERE MARCADO = 'S' AND AGENDA_COD IS NULL")).toInt(), 1);
}

TEST_F(CentralEsperaTest, AnEditedEntryKeepsItsCodeAndIsNotItsOwnDuplicate)
{
    db.execute(S("INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO, DTSOLIC) VALUES (5, 1, 3, 'N', '2024-02-01')"));
    db.execute(S("INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO, DTSOLIC) VALUES (6, 2, 3, 'N', '2024-02-02')"));
    auto* f = abre();
    ASSERT_EQ(f->grdEspera->rowCount(), 2);
    f->grdEspera->setCurrentCell(0, 3);
    // The entry leaves the grid while it is in the panel, and the panel holds one at a time: the
    // second call below is refused, since another entry would overwrite it.
    f->grdEsperaDblClick();
    EXPECT_EQ(f->grdEspera->rowCount(), 1);   // taken back into the panel
    EXPECT_EQ(f->edtDtMarcacao->text(), S("01/02/2024"));
    f->grdEsperaDblClick();
    EXPECT_EQ(dialogs->lastText(), S("Já existe um Paciente em alteração"));
    f->mmObs->setPlainText(S("retorno"));
    // Row 5 is still stored with the same patient and type, so the duplicate check has to leave
    // out the entry's own code. The save then updates row 5 and keeps its date, instead of
    // inserting a new row.
    f->btnMais->click();
    EXPECT_EQ(f->grdEspera->rowCount(), 2);
    f->btnGravar->click();
    EXPECT_EQ(linhas(), S("5:1/3/N/2024-02-01 6:2/3/N/2024-02-02"));
    EXPECT_EQ(db.selectValue(S("SELECT OBSERVACAO FROM CENTRALESPERA WHERE COD = 5")).toString(), S("retorno"));
}

TEST_F(CentralEsperaTest, AnUnsavedEntryTakenBackIsAppendedAgainUnderItsCode)
{
    db.execute(S("INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO, DTSOLIC) VALUES (5, 2, 3, 'N', '2024-02-01')"));
    auto* f = abre();
    entrada(f, 1, 3);
    f->btnMais->click();
    ASSERT_EQ(f->grdEspera->rowCount(), 2);
    f->grdEspera->setCurrentCell(1, 3);
    // A code exists before the save. It is read here because the double click removes the entry
    // from the list.
    const qint64 cod = f->Entradas().last().Cod;
    f->grdEsperaDblClick();
    EXPECT_EQ(f->grdEspera->rowCount(), 1);
    // The entry was never stored, so the window reports it as not found, yet still appends it
    // under the same code. Entry 5 must not receive its values.
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), S("Lista de Espera não localizada"));
    ASSERT_EQ(f->Entradas().size(), 2);
    EXPECT_EQ(f->Entradas()[0].Cod, 5);
    EXPECT_EQ(f->Entradas()[0].PacCod.toInt(), 2);   // no other entry changes
    EXPECT_EQ(f->Entradas()[1].Cod, cod);
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("SELECT PAC_COD FROM CENTRALESPERA WHERE COD = ?"), {cod}).toInt(), 1);
}

TEST_F(CentralEsperaTest, AFilterChangeOffersTheUnsavedEntriesFirst)
{
    auto* f = abre();
    entrada(f, 1, 3);
    f->btnMais->click();
    // The answer is queued before the click, because the question is asked and answered inside it.
    // "No" drops the entry and lets the filter change go ahead.
    dialogs->answer(mbNo);
    f->btnAtualiza->click();
    EXPECT_EQ(dialogs->lastText(), S("Salvar Alterações ?"));
    EXPECT_FALSE(f->chkDesmarcado->isChecked());
    EXPECT_EQ(f->grdEspera->rowCount(), 0);   // the addition is lost
    entrada(f, 2, 3);
    f->btnMais->click();
    dialogs->answer(mbYes);
    // Clearing the type filter raises the same question. With "Yes" the entry is saved first, so
    // it is still there after the list is read again.
    f->spbtnLimpaEspec->click();
    EXPECT_EQ(dialogs->lastText(), S("Registro salvo"));
    EXPECT_EQ(f->grdEspera->rowCount(), 1);
    // Removing asks, and is written by the next save.
    dialogs->answer(mbYes);
    f->btnMenos->click();
    EXPECT_EQ(f->grdEspera->rowCount(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM CENTRALESPERA")).toInt(), 1);
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM CENTRALESPERA")).toInt(), 0);
}

TEST_F(CentralEsperaTest, TheTypeIsReadForTheAgreementTyped)
{
    auto* f = abre();
    digita(f->edtCodConv, S("7"));
    EXPECT_EQ(f->edtNomeConv->text(), S("CONSORCIO"));
    digita(f->edtCodTipo, S("3"));
    EXPECT_EQ(dialogs->lastText(), S("Exame / Consulta inexistente para este convênio"));
    EXPECT_TRUE(f->edtCodTipo->text().isEmpty());
    digita(f->edtCodTipo, S("4"));
    EXPECT_EQ(f->edtNomeTipo->text(), S("RAIO X"));
    digita(f->edtCodConv, QString());
    // The flag is added with the window already open and must hold for the next type typed. The
    // agreement was emptied just before, so type 3 now fails for lack of one.
    db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                 "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'ListEsp_Exige_Obrig', 'F', 'S')"));
    dialogs->clear();
    digita(f->edtCodTipo, S("3"));
    EXPECT_EQ(dialogs->lastText(), S("Preencha o convênio."));
    EXPECT_TRUE(f->edtNomeTipo->text().isEmpty());
}

TEST_F(CentralEsperaTest, AHolidayOnASaturdayAsksBothQuestions)
{
    // The holiday is stored as day and month without a year, and 17/02/2024 is a Saturday, so both
    // rules apply to one date. Two answers are queued, one per question, the holiday first.
    db.execute(S("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES) VALUES (1, 'X', 17, 2)"));
    auto* f = abre();
    dialogs->answer(mbYes);
    dialogs->answer(mbYes);
    digita(f->edtDtMarcacao, S("17/02/2024"));
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Essa Data esta registrada como Feriado, Deseja Continuar o Agendamento?"),
                                             S("Essa Data esta registrada como Fim de Semana, Deseja Continuar o Agendamento?")}));
    dialogs->clear();
    // February has no day 31, so the text is refused as a date.
    digita(f->edtDtMarcacao, S("31/02/2024"));
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
}

TEST_F(CentralEsperaTest, ASaveTheDatabaseRefusesTellsTheRulesWordsAndLogsTheEngineText)
{
    // The exception must exist before the trigger that raises it. The trigger fires on insert, so
    // btnMais still works and the refusal comes at the save.
    db.execute(S("CREATE EXCEPTION E_TESTE_ESPERA 'Paciente bloqueado para a Central'"));
    db.execute(S("CREATE TRIGGER TG_TESTE_ESPERA FOR CENTRALESPERA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ESPERA; END"));
    auto* f = abre();
    entrada(f, 1, 3);
    f->btnMais->click();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Paciente bloqueado para a Central"));
    // Every dialog is checked, not just the last, so the engine's wording cannot slip out in an
    // earlier one.
    for (const QString& t : dialogs->texts()) {
        EXPECT_FALSE(t.contains(S("At trigger"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(S("exception"), Qt::CaseInsensitive)) << t.toStdString();
    }
    EXPECT_TRUE(linhas().isEmpty());
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The trigger's name is part of the engine's text and not of the message shown, so finding it
    // proves that the full text was logged.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(S("TG_TESTE_ESPERA")));
}
