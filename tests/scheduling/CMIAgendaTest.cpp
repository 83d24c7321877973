// Booking at the specialist centre: the refusals of the opening, the balance
// row made by the first booking, the next-period question, the doctor's day
// and schedule lines at the centre, the patient checks, the journal and the
// bookings shown but never edited.
#include "TestDb.h"

#include "LocalSettings.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UCMIAgenda.h"
#include "UCMIPesqAgenda.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Runs the booking window of unit 3 against a centre that is unit 9. Quota, balance and the
// doctor's schedule are plain rows, so a test can change them between two steps and watch how the
// window's exits and its save respond.
class CMIAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        TConfigLocal::SetValue(S("pasta_dados"), dir->path());
        // The session date takes the part of today, so the fixed dates in the tests do not depend
        // on the clock. The renewal date set below is ten days later.
        dmGeral->DataSessao = QDate(2026, 11, 20);   // a Friday
        // Must not be user 1, for whom no journal record is written.
        dmGeral->CodigoUsuario = S("7");
        dmConexao->CodigoUnidade = S("3");
        dmConexao->NomeUnidade = S("POSTO TRES");
        // Unit 3 has a quota of 3 + 0 = 3 for speciality 10. Speciality 20 gets none on purpose,
        // and no balance row exists yet, so the first booking has to make it.
        const char* sql[] = {
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'ORTOPEDIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes) values (1, 'ANA SOUZA', 'JOANA')",
            "insert into pacientes (codi_pacientes, nome_pacientes, falecido) values (2, 'JOSE FALECIDO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (3, 'CARLOS LIMA')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 3, 0, '2026-01-01')",
            // The doctor at the centre: mornings 1 slot from 8 to 10, afternoons 3 from 13 to 15.
            "insert into grade_horario (cod, med, unid, esp, inicio, final) values (1, 5, 9, 10, '2026-01-01', '2099-12-31')",
        };
        for (const char* s : sql) db.execute(S(s));
        const QStringList dias{S("Segunda-Feira"), S("Terça-Feira"), S("Quarta-Feira"), S("Quinta-Feira"), S("Sexta-Feira")};
        int codigo = 0;
        // Two lines per weekday take codes 1 to 10. With 1 morning and 3 afternoon places the
        // doctor has 4 consultations a day, the total the window shows and the limit it checks.
        for (const QString& d : dias) {
            db.execute(S("insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (?, 1, ?, 1, '08:00', '10:00', 1)"),
                       {++codigo, d});
            db.execute(S("insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (?, 1, ?, 3, '13:00', '15:00', 1)"),
                       {++codigo, d});
        }
        configura(15, S("9"), S("2026-11-30"));
        // Starts the journal from nothing, so linhasDiario() counts the records of the current
        // test.
        QFile::remove(TfrmCMIAgenda::ArquivoDiario());
    }
    // A window that closed may already have deleted itself; the QPointer is then null and the
    // delete is skipped. It must be gone before the base class ends.
    void TearDown() override
    {
        TfrmCMIPesqAgenda::AoExibir = nullptr;
        if (janela) delete janela.data();
        ShellTest::TearDown();
    }
    // Rewrites the configuration the window reads at its opening, so call it before abre(). An
    // empty centre unit is stored as NULL, not 0. The reconsultation row is deleted and inserted
    // again, so repeated calls leave one.
    void configura(int reconsulta, const QString& unidadeCmi, const QString& renovacao, int bloqueia = 0)
    {
        db.execute(S("update config set cmicodups = ?, cmidtrenov = ?, cmibloqcota = ?"),
                   {unidadeCmi.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(unidadeCmi.toInt()), S(renovacao.toUtf8().constData()), bloqueia});
        db.execute(S("delete from config_aux where upper(campo) = 'CMI_RECONSULTA'"));
        db.execute(S("insert into config_aux (cod, campo, dias) values ((select coalesce(max(cod), 0) + 1 from config_aux), "
                     "'CMI_Reconsulta', ?)"),
                   {reconsulta});
    }
    // The window is held through a QPointer, not owned by it: a test that opens a second one
    // deletes the first itself. When the opening is refused the result may be null or hidden.
    TfrmCMIAgenda* abre()
    {
        janela = new TfrmCMIAgenda;
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::setActiveWindow(janela);
        QApplication::processEvents();
        return janela;
    }
    // Fills the fields in the entry order, each run by its exit.
    void preenche(const char* espec, const char* data, const char* hora, const char* med, const char* pac)
    {
        // Setting a text does not run the field's exit, so each one is called by hand. The order
        // matters: the speciality brings up the balance, the date decides the period, and the
        // doctor's check needs both. The hour has no exit call here and is set before the doctor.
        TfrmCMIAgenda& j = *janela;
        j.dbedtCodEspec->setText(S(espec));
        j.dbedtCodEspecExit();
        j.dbedtData->setText(S(data));
        j.dbedtDataExit();
        j.dbedtHora->setText(S(hora));
        j.dbedtCodMed->setText(S(med));
        j.dbedtCodMedExit();
        j.dbedtCodPac->setText(S(pac));
        j.dbedtCodPacExit();
    }
    // Returns the balance left in the current period and the number used in the next, in that
    // order. An empty list means no balance row exists, which differs from a row with {0, 0}; a
    // null next-period count reads as 0.
    QVariantList saldo()
    {
        const auto r = db.select(S("select quant, coalesce(qtdprox, 0) from cmisaldocota where unid_cod = 3 and espec_cod = 10"));
        return r.isEmpty() ? QVariantList{} : QVariantList{r[0][0].toInt(), r[0][1].toInt()};
    }
    int agendamentos() { return db.selectValue(S("select count(*) from cmiagenda")).toInt(); }
    // Counts records by their opening tag; the blank in the pattern keeps longer tag names
    // beginning the same way out. A journal that cannot be opened, as before the first record,
    // counts as 0.
    int linhasDiario()
    {
        QFile f(TfrmCMIAgenda::ArquivoDiario());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return int(f.readAll().count("<ROW "));
    }
    QPointer<TfrmCMIAgenda> janela;
};

} // namespace

TEST_F(CMIAgendaTest, AnIncompleteConfigurationOrAnEndedPeriodClosesTheWindow)
{
    struct Caso {
        const char* nome;
        int reconsulta;
        const char* unidade;
        const char* renovacao;
        int resposta;           // to the closing question (0: none asked)
        const char* mensagem;   // the last text shown
    };
    // The session date is 20 November, so a renewal date of the 19th means the period has ended.
    // The first two cases are refused for missing data before that question arises.
    const Caso casos[] = {
        {"no reconsultation days", 0, "9", "2026-11-30", 0, "Dados Incompletos na Configuração de Cotas."},
        {"no centre unit", 15, "", "2026-11-30", 0, "Dados Incompletos na Configuração de Cotas."},
        {"period ended, not now", 15, "9", "2026-11-19", mbNo, "Deseja fazer isso agora ?"},
        // The quota window is opened by name.
        {"period ended, close it now", 15, "9", "2026-11-19", mbYes, "Deseja fazer isso agora ?"},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        configura(c.reconsulta, S(c.unidade), S(c.renovacao));
        if (c.resposta) dialogs->answer(c.resposta);
        abre();
        QApplication::processEvents();
        // Both outcomes count as closed: the window may have deleted itself or may just be hidden.
        EXPECT_TRUE(janela.isNull() || !janela->isVisible()) << c.nome;
        EXPECT_TRUE(dialogs->lastText().contains(S(c.mensagem))) << c.nome << ": " << dialogs->lastText().toStdString();
        if (janela) delete janela.data();
        // The quota window is looked up by object name among all the application's widgets. It is
        // deleted after the case, or the next search would find it again.
        QWidget* cotas = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == S("frmCMIConfigCotas")) cotas = w;
        EXPECT_EQ(cotas != nullptr, c.resposta == mbYes) << c.nome;
        delete cotas;
    }
    // The renewal day itself still books.
    dialogs->clear();
    // Renewal date and session date are equal here: the limit is inclusive, one day earlier closes
    // the window.
    configura(15, S("9"), S("2026-11-20"));
    abre();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->edtNomeUnidCMI->text(), S("CMI CENTRAL"));
    EXPECT_EQ(janela->edtCodUnidLogado->text(), S("3"));
}

TEST_F(CMIAgendaTest, TheFirstBookingMakesTheBalanceAndNamesItsOwnCode)
{
    abre();
    EXPECT_EQ(janela->dbedtCodAgenda->text(), S("1"));
    preenche("10", "23/11/2026", "08:30", "5", "1");
    EXPECT_EQ(janela->lblTotalEspec->text(), S("3"));
    // The balance shows the full quota of 3 although no balance row is stored yet.
    EXPECT_EQ(janela->lblSaldoEspec->text(), S("3"));
    EXPECT_EQ(janela->lblTotalMed->text(), S("4"));
    EXPECT_EQ(janela->edtNomePac->text(), S("ANA SOUZA"));
    // Another booking takes the proposed code meanwhile.
    db.execute(S("insert into cmiagenda (pac_cod, sit, data) values (3, 6, '2026-11-01')"));
    janela->dbmemObsv->setPlainText(S("primeira consulta"));
    janela->btnGravarClick();
    // The window proposed 1, but the row inserted meanwhile took it. The user is told the code
    // really stored, and the print code below follows it.
    EXPECT_EQ(dialogs->lastText(), S("Este Agendamento será gravado com o código [2]"));
    EXPECT_EQ(janela->AgendamentoImprimir, 2);
    // The row made by this save starts from the quota and already has the booking taken off: 3 - 1
    // = 2.
    EXPECT_EQ(saldo(), (QVariantList{2, 0}));
    const auto r = db.select(S("select pac_cod, unid_cod, cod_unidade_cmi, usuario_cod, obsv, dtreg, tipo, sit from cmiagenda where cod = 2"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 1);
    EXPECT_EQ(r[0][1].toInt(), 3);
    EXPECT_EQ(r[0][2].toInt(), 9);
    EXPECT_EQ(r[0][3].toInt(), 7);
    EXPECT_EQ(r[0][4].toString(), S("primeira consulta"));
    EXPECT_EQ(r[0][5].toDate(), QDate(2026, 11, 20));
    EXPECT_EQ(r[0][7].toInt(), 1);
    // The journal names it; the window is on a new booking.
    EXPECT_EQ(linhasDiario(), 1);
    // The journal must give neither the group nor others the right to read it.
    EXPECT_EQ(QFile::permissions(TfrmCMIAgenda::ArquivoDiario()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(janela->dbedtCodAgenda->text(), S("3"));
    EXPECT_TRUE(janela->dbedtCodPac->text().isEmpty());
    // The administrator (user 1) writes no journal record.
    dmGeral->CodigoUsuario = S("1");
    dialogs->clear();
    // An afternoon hour is used because the single morning place of that day went to the 08:30
    // booking.
    preenche("10", "23/11/2026", "13:30", "5", "3");
    janela->btnGravarClick();
    // Two bookings from the window and the one inserted directly make 3.
    EXPECT_EQ(agendamentos(), 3);
    EXPECT_EQ(linhasDiario(), 1);
    EXPECT_EQ(saldo(), (QVariantList{1, 0}));
}

TEST_F(CMIAgendaTest, TheNextPeriodIsAskedOncePerOpening)
{
    db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 2, 0)"));
    abre();
    // The question appears while the date is being left, inside preenche(), so the answer has to
    // be ready beforehand.
    dialogs->answer(mbYes);
    preenche("10", "01/12/2026", "13:10", "5", "1");
    EXPECT_TRUE(dialogs->wasShown(S("Agendamento para proxima competencia ?")));
    EXPECT_TRUE(janela->ProximaCompetencia());
    janela->btnGravarClick();
    // The two columns run in opposite directions: the current balance is counted down, the next
    // period is counted up. A booking after the renewal date leaves 2 as it is and raises 0 to 1.
    EXPECT_EQ(saldo(), (QVariantList{2, 1}));
    // The second one in this opening counts there without asking.
    dialogs->clear();
    preenche("10", "02/12/2026", "13:10", "5", "3");
    EXPECT_FALSE(dialogs->wasShown(S("proxima competencia")));
    janela->btnGravarClick();
    EXPECT_EQ(saldo(), (QVariantList{2, 2}));
    // The quota in force at the renewal date (3) bounds the next period.
    db.execute(S("update cmisaldocota set qtdprox = 3"));
    dialogs->clear();
    preenche("10", "03/12/2026", "13:20", "5", "1");
    janela->btnGravarClick();
    // With 3 used out of a quota of 3 the save has no room left, although the current period still
    // has a balance of 2.
    EXPECT_EQ(dialogs->lastText(), S("Cotas desta competência JÁ foram atingidas")) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(agendamentos(), 2);
    // "No" leaves the date to be typed again.
    delete janela.data();
    dialogs->clear();
    // The answer is remembered per window, so the No case needs a new one.
    abre();
    dialogs->answer(mbNo);
    janela->dbedtCodEspec->setText(S("10"));
    janela->dbedtCodEspecExit();
    janela->dbedtData->setText(S("01/12/2026"));
    janela->dbedtDataExit();
    EXPECT_FALSE(janela->ProximaCompetencia());
    EXPECT_EQ(janela->lblSaldoEspec->text(), S("0")) << dialogs->texts().join(S(" | ")).toStdString();
}

TEST_F(CMIAgendaTest, RefusalsOfTheFieldsAndOfTheSave)
{
    abre();
    struct Caso {
        const char* nome;
        // Runs after the booking is reset and before the fields are filled, so its rows exist when
        // the exits make their checks.
        std::function<void()> prepara;
        const char* espec;
        const char* data;
        const char* hora;
        const char* pac;
        const char* mensagem;   // shown at the fields or the save
        bool grava;
    };
    // The cases share one database and must keep their order: the spent balance row is inserted by
    // one case and raised to 1 by the next. Separate dates keep the rows of earlier cases from
    // counting. On 24 November, for example, a 09:00 booking fills the single place of the 08:00
    // to 10:00 line, so 08:30 is refused.
    const Caso casos[] = {
        {"a deceased patient", [] {}, "10", "23/11/2026", "08:30", "2", "Paciente falecido. Impossível fazer agendamento.", false},
        {"an unknown patient", [] {}, "10", "23/11/2026", "08:30", "99", "Paciente não cadastrado.", false},
        {"a morning line already taken",
         [this] { db.execute(S("insert into cmiagenda (med_cod, espec_cod, unid_cod, data, hora, sit, pac_cod) values (5, 10, 4, '2026-11-24', '09:00', 1, 3)")); },
         "10", "24/11/2026", "08:30", "1", "Sem cota disponível para a escala do médico.", false},
        {"an hour outside the lines", [] {}, "10", "25/11/2026", "11:00", "1", "Hora agendada não coincide com a(s) escala(s) do médico.", false},
        {"the doctor's day full with other units and specialities",
         [this] {
             // One morning and three afternoon bookings reach the limit of 1 + 3 = 4. They belong
             // to another unit and speciality, so the doctor's day is counted across both.
             for (const char* h : {"08:00", "13:00", "13:30", "14:00"})
                 db.execute(S("insert into cmiagenda (med_cod, espec_cod, unid_cod, data, hora, sit, pac_cod) values (5, 20, 4, '2026-11-26', ?, 2, 3)"), {S(h)});
         },
         "10", "26/11/2026", "14:30", "1", "Este médico já atingiu as 4 consultas.", false},
        {"no quota for the speciality", [] {}, "20", "27/11/2026", "13:30", "1", "Não existem Cotas definidas para esta Especialidade", false},
        {"a spent balance",
         [this] { db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 0, 0)")); },
         "10", "27/11/2026", "13:30", "1", "Cotas desta competência JÁ foram atingidas", false},
        {"the session date books", [this] { db.execute(S("update cmisaldocota set quant = 1")); }, "10", "20/11/2026", "13:30", "1", "", true},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        janela->NovoAgendamento();
        c.prepara();
        // Taken after the preparation, which may insert bookings itself, so the difference below
        // is the save's own effect.
        const int antes = agendamentos();
        preenche(c.espec, c.data, c.hora, "5", c.pac);
        // Tried even where a field has already shown the refusal: the save must not store what the
        // exits turned down.
        janela->btnGravarClick();
        EXPECT_EQ(agendamentos(), antes + (c.grava ? 1 : 0)) << c.nome;
        if (*c.mensagem) EXPECT_TRUE(dialogs->wasShown(S(c.mensagem))) << c.nome << ": " << dialogs->texts().join(S(" | ")).toStdString();
    }
    // The last case raised the balance to 1 and spent it; the refused cases took nothing.
    EXPECT_EQ(saldo(), (QVariantList{0, 0}));
    // The day before is refused and does not stay.
    dialogs->clear();
    janela->NovoAgendamento();
    // One day before the session date. The session date itself was accepted in the last case
    // above, whatever the wording of this message suggests.
    janela->dbedtData->setText(S("19/11/2026"));
    janela->dbedtDataExit();
    EXPECT_TRUE(dialogs->wasShown(S("Data de Agendamento deve ser superior a Hoje.")));
    EXPECT_NE(janela->dbedtData->text(), S("19/11/2026"));
    // The doctor's day check names what is missing.
    dialogs->clear();
    janela->NovoAgendamento();
    EXPECT_FALSE(janela->VerificaMedico());
    // Stops here on an empty list, which last() below must not be called on.
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, S("Validação"));
    // The missing fields are gathered into one message instead of being reported singly. The hour
    // is not among them, as this check concerns the whole day.
    EXPECT_EQ(dialogs->lastText(), S("Necessário informar os campos abaixo: \r\n - Especialidade\r\n - Médico/Profissional\r\n - Data\r\n"));
}

TEST_F(CMIAgendaTest, ANearbyBookingIsANoticeAndAShownBookingIsNotEdited)
{
    // Seven days before the new booking, so inside the 15 reconsultation days that configura()
    // stored.
    db.execute(S("insert into cmiagenda (med_cod, espec_cod, unid_cod, data, hora, sit, pac_cod) values (5, 10, 3, '2026-11-23', '13:00', 1, 1)"));
    abre();
    preenche("10", "30/11/2026", "13:30", "5", "1");
    EXPECT_TRUE(dialogs->wasShown(S("Paciente já tem uma consulta agendada em '23.11.2026'")));
    janela->btnGravarClick();
    // The notice does not block: the earlier booking and the new one are both there.
    EXPECT_EQ(agendamentos(), 2);
    // Shown by its code: read only.
    dialogs->clear();
    janela->dbedtCodAgenda->setText(S("1"));
    janela->dbedtCodAgendaExit();
    EXPECT_TRUE(janela->Exibindo());
    EXPECT_EQ(janela->dbedtData->text(), S("23/11/2026"));
    EXPECT_EQ(janela->lblStatus->text(), S("Agendada"));
    EXPECT_EQ(janela->edtNomePac->text(), S("ANA SOUZA"));
    janela->dbedtHora->setText(S("15:00"));
    // setText() does not emit textEdited, which Qt keeps for changes by the user, so the signal is
    // sent by hand. The window answers by restoring the stored hour.
    Q_EMIT janela->dbedtHora->textEdited(S("15:00"));
    EXPECT_EQ(dialogs->lastText(), S("Esse agendamento não pode ser alterado. Acesse o cancelamento de agenda."));
    EXPECT_EQ(janela->dbedtHora->text(), S("13:00"));
    janela->btnGravarClick();   // nothing to save
    EXPECT_EQ(agendamentos(), 2);
    janela->Navegar(S("L"));
    EXPECT_EQ(janela->dbedtData->text(), S("30/11/2026"));
    janela->dbedtCodAgenda->setText(S("77"));
    janela->dbedtCodAgendaExit();
    EXPECT_EQ(dialogs->lastText(), S("Historico não localizado"));
}

TEST_F(CMIAgendaTest, TheSpecialityTellsDaysLeftAndASpentQuotaOnce)
{
    // Three days before the renewal, quotas blocked when spent.
    configura(15, S("9"), S("2026-11-23"), 1);
    // The current period has nothing left, and 3 used in the next equals the quota of 3, so both
    // notices are due.
    db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 0, 3)"));
    abre();
    struct Caso {
        const char* nome;
        QStringList textos;
    };
    const Caso casos[] = {
        {"first time", {S("Cotas atingidas para Competência atual"), S("Cotas para próxima Competência também foram atingidas")}},
        {"again", {S("Cotas atingidas para Competência atual"), S("Cotas para próxima Competência também foram atingidas")}},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        janela->NovoAgendamento();
        janela->dbedtCodEspec->setText(S("10"));
        janela->dbedtCodEspecExit();
        // The whole list is compared, so a days-left notice beside these two would fail. Both
        // rounds expect the same texts: the notices of spent quotas come back with a new booking
        // in the same window.
        EXPECT_EQ(dialogs->texts(), c.textos) << c.nome;
    }
    // With a balance the days left are told once per opening.
    db.execute(S("update cmisaldocota set quant = 2"));
    // From 20 to 23 November are 3 days. The first round expects that notice, the second an empty
    // list, while the balance of 2 is shown both times.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs->clear();
        janela->NovoAgendamento();
        janela->dbedtCodEspec->setText(S("10"));
        janela->dbedtCodEspecExit();
        EXPECT_EQ(dialogs->texts(), vez ? QStringList{} : QStringList{S("Faltam 3 dias para encerramento desta cota.")});
        EXPECT_EQ(janela->lblSaldoEspec->text(), S("2"));
    }
    // Closing with a booking typed asks first; "No" stores nothing.
    preenche("10", "23/11/2026", "08:30", "5", "1");
    dialogs->clear();
    // Scripted before close(), which asks while it runs. Without an answer the question would have
    // no reply.
    dialogs->answer(mbNo);
    janela->close();
    EXPECT_TRUE(dialogs->wasShown(S("Deseja salvar o registro?")));
    EXPECT_EQ(agendamentos(), 0);
}

TEST_F(CMIAgendaTest, TheReceiptStoresTheBookingFirstAndEachPrintLeavesACopy)
{
    abre();
    // Takes the previewed documents in place of a screen preview, so their number and page text
    // can be examined.
    RecordingReportOutput saida;
    // Refusals before anything is stored or printed.
    struct Caso {
        const char* codigo;
        const char* paciente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "1", "Codigo do Agendamento esta vazio"},
        {"1", "", "Paciente não selecionado"},
    };
    for (const Caso& c : casos) {
        janela->NovoAgendamento();
        preenche("10", "23/11/2026", "08:30", "5", c.paciente);
        // Set after the other fields, because a new booking brings its own proposed code, which
        // the first case has to empty.
        janela->dbedtCodAgenda->setText(S(c.codigo));
        dialogs->clear();
        janela->btnComprovanteClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.mensagem;
    }
    EXPECT_TRUE(saida.previewed.empty());
    // Printing a new booking stores it first, so a refusal that came too late would show up as a
    // row here.
    EXPECT_EQ(agendamentos(), 0);

    // A new booking whose proposed code was taken prints with the stored one.
    janela->NovoAgendamento();
    db.execute(S("insert into cmiagenda (pac_cod, sit, data) values (3, 6, '2026-11-01')"));
    preenche("10", "23/11/2026", "08:30", "5", "1");
    dialogs->clear();
    janela->btnComprovanteClick();
    // Fatal on failure, since the first document is taken from the list right after it.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    const QString pagina = saida.previewed[0]->pageText(0);
    for (const char* t : {"Comprovante de Agendamento", "Data da Consulta:", "23/11/2026", "08:30", "POSTO TRES", "CARDIOLOGIA",
                          "DR. CARDOSO", "ANA SOUZA", "CMI CENTRAL"})
        EXPECT_TRUE(pagina.contains(S(t))) << t << "\n" << pagina.toStdString();
    // Whole lines are compared: the label must stand alone, with no text after it. The page text
    // joins neighbouring cells with " | ", as the booking number below shows.
    EXPECT_TRUE(pagina.split(QLatin1Char('\n')).contains(S("Observações:")));   // none typed
    EXPECT_TRUE(pagina.split(QLatin1Char('\n')).contains(S("Número Agendamento: | 2"))) << pagina.toStdString();
    EXPECT_EQ(janela->dbedtCodAgenda->text(), S("3"));   // a new booking started
    // Printing the shown booking again leaves a second copy; both name it.
    janela->Navegar(S("F"));
    ASSERT_EQ(janela->dbedtCodAgenda->text(), S("2"));
    janela->btnComprovanteClick();
    EXPECT_EQ(saida.previewed.size(), 2u);
    // The second print adds no booking; the two rows are this one and the one inserted directly.
    EXPECT_EQ(agendamentos(), 2);
    const auto copias = db.select(S("select cod, pac_cod, med_cod, espec_cod, unid_cod, data, hora, sit, usuario_cod from audit_cmiagenda"));
    ASSERT_EQ(copias.size(), 2);
    // Both copies carry the stored code 2, not the proposed 1, along with the user who printed.
    for (const auto& c : copias)
        EXPECT_EQ(c, (QVariantList{2, 1, 5, 10, 3, QDate(2026, 11, 23), QTime(8, 30), 1, 7}));
}

// Esc on the free-slot list (F2 in the date) chooses nothing: the date stays
// as it was, typed or empty, and none of its checks runs meanwhile.
TEST_F(CMIAgendaTest, EscOnTheFreeSlotListLeavesTheDateAsItWas)
{
    abre();
    int vezes = 0;
    TfrmCMIPesqAgenda::AoExibir = [&](TfrmCMIPesqAgenda& lista) {
        ++vezes;
        QWidget* foco = QApplication::focusWidget();
        // The key goes to the focused widget when that lies inside the list, otherwise to the list
        // itself, so that Esc reaches it wherever the focus landed.
        QTest::keyClick(foco && lista.isAncestorOf(foco) ? foco : &lista, Qt::Key_Escape);
    };
    struct Caso {
        const char* digitada;   // nullptr: the date emptied after the proposal
        bool vazia;
    };
    // The first is after the renewal date: leaving it would ask about the next period.
    const Caso casos[] = {{"15/12/2026", false}, {"25/11/2026", false}, {nullptr, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada ? c.digitada : "vazia");
        QApplication::setActiveWindow(janela);   // back from the list, as on a desktop
        janela->NovoAgendamento();
        janela->dbedtCodEspec->setText(S("10"));
        janela->dbedtCodEspecExit();
        janela->dbedtData->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(janela->dbedtData->hasFocus());
        // Removes the date that a new booking proposes, so that the typed digits do not mix with
        // it.
        janela->dbedtData->clear();
        // Real key events are used, without the slashes: "15/12/2026" is typed as 15122026 and the
        // field supplies the separators.
        if (c.digitada) QTest::keyClicks(janela->dbedtData, S(c.digitada).remove(QLatin1Char('/')));
        // The text is kept as the field reports it, since an emptied date need not be an empty
        // string; DataVazia() decides that below.
        const QString antes = janela->dbedtData->text();
        dialogs->clear();
        const int antesVezes = vezes;
        QTest::keyClick(janela->dbedtData, Qt::Key_F2);
        QApplication::processEvents();
        // Shows that F2 did open the list once. Without this, an ignored key would leave the date
        // unchanged and the other checks would pass for the wrong reason.
        EXPECT_EQ(vezes, antesVezes + 1);
        EXPECT_EQ(janela->dbedtData->text(), antes);
        EXPECT_EQ(TFuncaoGeral::DataVazia(janela->dbedtData->text()), c.vazia);
        if (c.digitada) EXPECT_EQ(janela->dbedtData->text(), S(c.digitada));
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
        janela->dbedtData->clear();   // leaves nothing for the next case's exit to check
    }
}
