// Reconsultation and transfer of a specialist centre booking: the option
// fitting the source's situation, the same doctor and day refused, the
// balance a reconsultation spends, a transfer leaving it alone, a failed
// insert leaving the source as it was, and a second save writing nothing.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UCMIAlterAgenda.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Decodes the literal as UTF-8, so accented text such as "não" compares equal to what the window
// shows.
QString S(const char* t) { return QString::fromUtf8(t); }

// Opens the window on a prepared database, drives it through its fields and handlers, and reads
// the outcome back with SQL. Tests start from the same three bookings and one balance row of quant
// 1.
class CMIAlterAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failure here ends SetUp and Google Test skips the test body; TearDown still runs, with
        // janela null.
        ASSERT_TRUE(startModules());
        // A dialog that reaches this handler fails the test and prints its text, so an unexpected
        // question cannot pass unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmGeral->CodigoUsuario = S("7");
        dmConexao->CodigoUnidade = S("3");
        // The bookings are inserted without a code and numbered in insertion order; the tests call
        // them 1, 2 and 3 and expect 4 as the next. Reordering them or adding one breaks those
        // numbers.
        const char* sql[] = {
            "update config set cmicodups = 9, cmidtrenov = '2026-11-30'",
            "insert into config_aux (cod, campo, dias) values ((select coalesce(max(cod), 0) + 1 from config_aux), 'CMI_Reconsulta', 15)",
            "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (6, 'DRA. LIMA', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA SOUZA')",
            "insert into grade_horario (cod, med, unid, esp, inicio, final) values (1, 5, 9, 10, '2026-01-01', '2099-12-31')",
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (1, 1, 'Segunda-Feira', 2, '08:00', '12:00', 1)",
            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 1, 0)",
            // 1 attended, 2 booked, 3 already moved
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, tipo) values (5, 1, 10, 3, '2026-11-16', '08:00', 2, 0)",
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, tipo) values (5, 1, 10, 3, '2026-11-23', '08:00', 1, 0)",
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, tipo) values (5, 1, 10, 3, '2026-11-09', '08:00', 4, 0)",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        // The window may already have destroyed itself, in which case the QPointer is null. It
        // goes before the base teardown so that it does not outlive what the base set up.
        if (janela) delete janela.data();
        ShellTest::TearDown();
    }
    // Replaces any earlier window, so each call starts with nothing loaded. Events are processed
    // before returning, to let work queued by the opening run; the window may already have closed
    // by then.
    TfrmCMIAlterAgenda* abre()
    {
        if (janela) delete janela.data();
        janela = new TfrmCMIAlterAgenda;
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::setActiveWindow(janela);
        QApplication::processEvents();
        return janela;
    }
    // Loads a source booking as a user would: option first, then the code, then leaving the field.
    // The exit handler is called by hand because setText moves no focus. Needs a window from
    // abre().
    void carrega(bool reconsulta, const char* codigo)
    {
        (reconsulta ? janela->rbReconsulta : janela->rbTransferencia)->click();
        janela->dbedtCodOrig->setText(S(codigo));
        janela->dbedtCodOrigExit();
    }
    // Columns come back as situation, doctor, date, type, source booking and unit. An unknown code
    // gives an empty list, whose value(0).toInt() is 0, a situation no test expects.
    QVariantList linha(int cod)
    {
        const auto r = db.select(S("select sit, med_cod, data, tipo, consorig_cod, unid_cod from cmiagenda where cod = ?"), {cod});
        return r.isEmpty() ? QVariantList{} : r[0];
    }
    // Has no where clause, so it holds only while the fixture keeps a single balance row.
    int quant() { return db.selectValue(S("select quant from cmisaldocota")).toInt(); }
    int agendamentos() { return db.selectValue(S("select count(*) from cmiagenda")).toInt(); }
    QPointer<TfrmCMIAlterAgenda> janela;
};

} // namespace

TEST_F(CMIAlterAgendaTest, TheOptionMustFitTheSourceSituation)
{
    struct Caso {
        bool reconsulta;
        const char* codigo;
        const char* mensagem;   // empty: loaded
    };
    // Reconsultation takes a source in situation 2 and transfer one in situation 1, so bookings 1
    // and 2 each appear twice, once refused and once loaded. Booking 3, in situation 4, is refused
    // with its own message.
    const Caso casos[] = {
        {true, "2", "A Consulta Original não foi concluida"},
        {false, "1", "A Consulta Original já foi concluida"},
        {false, "3", "Esta Consulta foi Transferida "},
        {true, "99", "Agenda não localizada"},
        {true, "1", ""},
        {false, "2", ""},
    };
    for (const Caso& c : casos) {
        abre();
        // Cleared after the opening, so that the checks see only what loading the code shows.
        dialogs->clear();
        carrega(c.reconsulta, c.codigo);
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.codigo;
            // A refused source leaves the patient blank: the message alone would not prove that
            // nothing was loaded.
            EXPECT_TRUE(janela->edtPaciente->text().isEmpty()) << c.codigo;
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << c.codigo;
            EXPECT_EQ(janela->edtPaciente->text(), S("ANA SOUZA"));
            // The proposed code is the next one after the three seeded rows. It stays 4 from case
            // to case because loading stores nothing.
            EXPECT_EQ(janela->edtCodNova->text(), S("4"));
        }
    }
    // Choosing reconsultation after loading a booked one is undone.
    abre();
    carrega(false, "2");
    dialogs->clear();
    janela->rbReconsulta->click();
    // Both buttons are checked because the click had already moved the selection; the window has
    // to put it back on transfer.
    EXPECT_FALSE(janela->rbReconsulta->isChecked());
    EXPECT_TRUE(janela->rbTransferencia->isChecked());
    EXPECT_EQ(dialogs->lastText(), S("A Consulta Original não foi concluida"));
    // Without a centre unit the window closes.
    db.execute(S("update config set cmicodups = null"));
    dialogs->clear();
    abre();
    // Gives a close that was queued during the opening another chance to run; the check below
    // accepts a window destroyed or merely hidden.
    QApplication::processEvents();
    EXPECT_EQ(dialogs->lastText(), S("Configurar Cotas com Dados Incompletos"));
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

TEST_F(CMIAlterAgendaTest, SavesOfReconsultationAndTransfer)
{
    // A transfer to another doctor on the same day: the balance stays.
    abre();
    carrega(false, "2");
    janela->DefineNovoDia(S("23/11/2026"), S("6"), S("09:00"));
    janela->btnGravarClick();
    // The collected messages are printed on failure, since they tell why the save was refused.
    // ASSERT, because the new code is read next.
    ASSERT_TRUE(janela->Gravado()) << dialogs->texts().join(S(" | ")).toStdString();
    const qint64 novo = janela->NovoAgendamento();
    EXPECT_EQ(linha(2).value(0).toInt(), 4);
    // The new row is booked (1) with doctor 6, type 0, pointing back to source 2. Its unit is 9,
    // from cmicodups, although the source has unit 3.
    EXPECT_EQ(linha(int(novo)), (QVariantList{1, 6, QDate(2026, 11, 23), 0, 2, 9}));
    EXPECT_EQ(quant(), 1);
    // A second save writes nothing.
    const int total = agendamentos();
    // Calling the handler directly does not depend on the button being enabled, so the handler
    // itself has to refuse the second save.
    janela->btnGravarClick();
    EXPECT_EQ(agendamentos(), total);

    // A reconsultation on the same doctor and day is refused; another day
    // beyond the reconsultation days is only told, and spends the balance.
    abre();
    carrega(true, "1");
    dialogs->clear();
    // Same day and doctor as source 1; only the time differs, 10:00 against 08:00, and that is not
    // enough.
    janela->DefineNovoDia(S("16/11/2026"), S("5"), S("10:00"));
    janela->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Data e Médico da Consulta são os mesmos")));
    EXPECT_FALSE(janela->Gravado());
    dialogs->clear();
    janela->DefineNovoDia(S("07/12/2026"), S("5"), S("10:00"));
    // The limit is the source's date plus the configured 15 days: 16/11 + 15 = 01/12. The message
    // comes from setting the day, before any save.
    EXPECT_EQ(dialogs->lastText(), S("Permitida Marcação de Reconsulta até 01/12/2026"));
    janela->btnGravarClick();
    ASSERT_TRUE(janela->Gravado()) << dialogs->texts().join(S(" | ")).toStdString();
    // The source of a reconsultation ends in situation 3, where a transferred one ends in 4; the
    // new row carries type 1 instead of 0.
    EXPECT_EQ(linha(1).value(0).toInt(), 3);
    EXPECT_EQ(linha(int(janela->NovoAgendamento())).value(3).toInt(), 1);
    EXPECT_EQ(quant(), 0);
}

TEST_F(CMIAlterAgendaTest, RefusedAndFailedSavesLeaveTheSourceAlone)
{
    // A reconsultation with the balance spent.
    db.execute(S("update cmisaldocota set quant = 0"));
    abre();
    carrega(true, "1");
    // 30/11 is inside the limit of 01/12, so the balance is the only obstacle left.
    janela->DefineNovoDia(S("30/11/2026"), S("5"), S("10:00"));
    dialogs->clear();
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Cotas desta competência JA foram atingidas"));
    EXPECT_EQ(linha(1).value(0).toInt(), 2);
    // A transfer whose insert fails.
    db.execute(S("create exception e_teste 'falha'"));
    // Fires only for rows with a source booking, which is what the window inserts. The exception
    // has to exist before the trigger that names it.
    db.execute(S("create trigger tg_teste for cmiagenda active before insert position 5 as begin "
                 "if (new.consorig_cod is not null) then exception e_teste; end"));
    const int total = agendamentos();
    abre();
    carrega(false, "2");
    janela->DefineNovoDia(S("30/11/2026"), S("5"), S("10:00"));
    dialogs->clear();
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Houve um erro ao gravar o registro. Contate o suporte."));
    // Situation 1 and an unchanged row count together show that the change to the source and the
    // insert stand or fall as one.
    EXPECT_EQ(linha(2).value(0).toInt(), 1);
    EXPECT_EQ(agendamentos(), total);
    // The source moved by another workstation meanwhile.
    db.execute(S("drop trigger tg_teste"));
    abre();
    carrega(false, "2");
    janela->DefineNovoDia(S("30/11/2026"), S("5"), S("10:00"));
    // Changed after loading, so the window still holds situation 1 while the table has 5; the save
    // has to compare with the table.
    db.execute(S("update cmiagenda set sit = 5 where cod = 2"));
    dialogs->clear();
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Este agendamento foi alterado em outra estação. Consulte-o novamente."));
    EXPECT_EQ(agendamentos(), total);
    EXPECT_FALSE(janela->Gravado());
}

TEST_F(CMIAlterAgendaTest, TheReceiptSavesFirstAndNamesTheNewBooking)
{
    // Created before anything is printed, so that the previews are recorded here and their pages
    // can be read as text.
    RecordingReportOutput saida;
    abre();
    carrega(false, "2");
    janela->DefineNovoDia(S("30/11/2026"), S("5"), S("08:00"));
    // Another booking takes the proposed code before the save.
    db.execute(S("insert into cmiagenda (pac_cod, sit, data) values (1, 6, '2026-11-01')"));
    dialogs->clear();
    janela->btnComprovanteClick();
    ASSERT_TRUE(janela->Gravado()) << dialogs->texts().join(S(" | ")).toStdString();
    const qint64 novo = janela->NovoAgendamento();
    // The window had proposed 4, which the row inserted above took. The code is therefore settled
    // at the save, and the receipt must show the stored one.
    EXPECT_EQ(novo, 5);
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString pagina = saida.previewed[0]->pageText(0);
    EXPECT_TRUE(pagina.contains(S("30/11/2026"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(S("CMI CENTRAL"))) << pagina.toStdString();
    // Compares a whole line of the page; a plain search for the text would also accept 50 or 51.
    EXPECT_TRUE(pagina.split(QLatin1Char('\n')).contains(S("Número Agendamento: | 5"))) << pagina.toStdString();
    EXPECT_FALSE(janela->btnGravar->isEnabled());
    // A second print stores nothing new and leaves a second copy of the same booking.
    const int total = agendamentos();
    janela->btnComprovanteClick();
    EXPECT_EQ(agendamentos(), total);
    EXPECT_EQ(saida.previewed.size(), 2u);
    const auto copias = db.select(S("select cod, consorig_cod, data, usuario_cod from audit_cmiagenda"));
    ASSERT_EQ(copias.size(), 2);
    // Each print leaves one audit row, and both hold the same values: booking 5, source 2, the new
    // date and session user 7.
    for (const auto& c : copias) EXPECT_EQ(c, (QVariantList{5, 2, QDate(2026, 11, 30), 7}));
    // Without a loaded booking there is nothing to print.
    abre();
    janela->edtCodNova->clear();
    dialogs->clear();
    janela->btnComprovanteClick();
    EXPECT_EQ(dialogs->lastText(), S("Codigo do Agendamento esta vazio"));
    // Still the two earlier previews: the empty code stops the receipt before anything is printed.
    EXPECT_EQ(saida.previewed.size(), 2u);
}
