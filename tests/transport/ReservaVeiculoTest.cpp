// Trip reservation: the rules of its dates and times, the seats when the
// vehicle changes, one source of trip codes, the delete with its passengers.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UReserva_Veiculo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Fixed so that weekdays can be relied on: 6 June 2030 is a Thursday, 8 June a Saturday, 12 June a
// Wednesday. Moving it means checking every date in the tests against the weekend question.
const QDate kHoje(2030, 6, 5);   // a Wednesday

// Each test gets a fresh database with three vehicles, one driver and trip 50, then drives the
// real window through its fields, exit handlers and buttons. Results are read in three places: the
// record being edited (campo), the scripted dialogs, and the tables through db.
class ReservaVeiculoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed start returns from SetUp here, before dmGeral is touched.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = kHoje;
        // A dialog reported as unscripted fails the test with its text, but the test runs on, so
        // later expectations still report.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The seats are chosen around a load of 12: vehicle 1 has 11 and is one short, vehicle 2
        // has exactly 12, vehicle 3 has plenty. Trip 50 holds both vehicle 1 and driver 1 on 12
        // and 13 June, which the agenda warnings need. It goes in last because it refers to the
        // rows before it.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'AAA0001', 'VAN', 11, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (2, 'T', 'AAA0002', 'MICRO', 12, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (3, 'T', 'AAA0003', 'ONIBUS', 40, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, DATACHEGADA, LOCALSAIDA, LOCALCHEGADA) "
              "VALUES (50, '2030-06-01', 1, 1, '2030-06-12', '2030-06-13', 'PREFEITURA', 'CAPITAL')"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        // The window must go before the base class takes its environment down; left to the
        // member's destructor it would outlive ShellTest::TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // Opens a window on a new trip, or on the last one for a read-only user. The fixture keeps
    // ownership, and a further call destroys the previous window, so pointers from an earlier call
    // must not be used again. The new window is built before the old one is destroyed.
    TfrmReserva_Veiculo* abre()
    {
        form = std::make_unique<TfrmReserva_Veiculo>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Focus and Tab only work in an active window, which the keyboard tests below depend on.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Types as a user would: QLineEdit::setText does not emit textEdited, so the signal is sent by
    // hand for whatever listens to it. It moves no focus and so runs no exit handler; the tests
    // call those themselves.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    static QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    // Reads the current record of the window's dataset, saved or not. It says nothing of what the
    // table holds.
    QVariant campo(const char* nome) { return form->cdsReserva->FieldByName(QLatin1String(nome))->Value(); }
    std::unique_ptr<TfrmReserva_Veiculo> form;
};

} // namespace

// Dates before today are corrected silently, while weekends and holidays are asked about. A
// refused question leaves the field null.
TEST_F(ReservaVeiculoTest, DepartureAndArrivalDates)
{
    // The holiday has a day and a month but no year; the 2030 in the expected message comes from
    // the date typed.
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES) VALUES (1, 'CORPUS CHRISTI', 6, 6)"));
    struct Caso {
        const char* nome;
        bool saida;          // departure date, else arrival
        QDate digitada;
        int resposta;        // answer to the question shown, 0 none
        QDate gravada;       // invalid: refused, nothing stored
        const char* mensagem;
    };
    // 3 June and 31 May are both weekdays, so the first two cases meet no weekend question and
    // must come back as 5 June without a dialog. 8 June is typed twice, to take both answers.
    const Caso casos[] = {
        {"departure before the reservation date", true, kHoje.addDays(-2), 0, kHoje, ""},
        {"arrival before today", false, kHoje.addDays(-5), 0, kHoje, ""},
        {"weekend refused", true, QDate(2030, 6, 8), mbNo, QDate(), "Essa Data esta registrada como Fim de Semana, Deseja Continuar a Reserva?"},
        {"weekend taken", true, QDate(2030, 6, 8), mbYes, QDate(2030, 6, 8), "Essa Data esta registrada como Fim de Semana, Deseja Continuar a Reserva?"},
        {"holiday refused", true, QDate(2030, 6, 6), mbNo, QDate(), "06/06/2030 (Quinta) é CORPUS CHRISTI. Continuar ?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmReserva_Veiculo* f = abre();
        dialogs->clear();
        // The answer has to be queued before the exit handler runs, since the question is asked
        // inside it.
        if (c.resposta) dialogs->answer(c.resposta);
        QLineEdit* e = c.saida ? f->dbedtDtSaida : f->dbedtDtCheg;
        e->setText(dia(c.digitada));
        const bool aceita = c.saida ? f->dbedtDtSaidaExit() : f->dbedtDtChegExit();
        // The handler returns true for a corrected date too: 3 June is accepted and stored as 5
        // June. False means that no date was stored.
        EXPECT_EQ(aceita, c.gravada.isValid());
        const QVariant v = campo(c.saida ? "DATASAIDA" : "DATACHEGADA");
        if (c.gravada.isValid()) EXPECT_EQ(v.toDate(), c.gravada);
        else EXPECT_TRUE(v.isNull());
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
}

// The first part checks which agenda warning wins, the second how the arrival time is held against
// the departure.
TEST_F(ReservaVeiculoTest, TheVehicleWarningComesBeforeTheDriversAndANextDayReturnKeepsItsTime)
{
    struct Caso {
        int veiculo;
        const char* mensagem;
    };
    // Vehicle 1 with driver 1 clashes twice with trip 50, yet only the vehicle is named. Vehicle 2
    // is free, so the driver's clash shows. Vehicle 3 goes without a driver and nothing is said.
    for (const Caso& c : {Caso{1, "Veículo com agenda para esse dia!"}, Caso{2, "Motorista com agenda para esse dia!"}, Caso{3, ""}}) {
        SCOPED_TRACE(c.veiculo);
        TfrmReserva_Veiculo* f = abre();
        dialogs->clear();
        digita(f->dbedtVeiculo, QString::number(c.veiculo));
        f->dbedtVeiculoExit();
        digita(f->dbedtMotora, c.veiculo == 3 ? QString() : QStringLiteral("1"));
        f->dbedtDtSaida->setText(QStringLiteral("12/06/2030"));
        EXPECT_TRUE(f->dbedtDtSaidaExit());
        // The whole list is compared, not just the last text, so a second warning after the
        // vehicle's would fail. The warning does not refuse the date: the exit handler has
        // returned true.
        EXPECT_EQ(dialogs->texts(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }

    struct Hora {
        QDate chegada;
        const char* digitada;
        QTime gravada;
    };
    // Departure is 5 June at 22:00. An arrival at 02:00 stands on 6 June, but on 5 June, or with
    // no arrival date, it would precede the departure and is raised to 22:00. 23:10 on the same
    // day is later and stays.
    for (const Hora& h : {Hora{kHoje.addDays(1), "02:00", QTime(2, 0)}, Hora{kHoje, "02:00", QTime(22, 0)},
                          Hora{QDate(), "02:00", QTime(22, 0)}, Hora{kHoje, "23:10", QTime(23, 10)}}) {
        SCOPED_TRACE(h.digitada);
        TfrmReserva_Veiculo* f = abre();
        // The order matters: the arrival time is judged against the departure date, the departure
        // time and the arrival date, so all three are entered first.
        f->dbedtDtSaida->setText(dia(kHoje));
        ASSERT_TRUE(f->dbedtDtSaidaExit());
        f->dbedtHoraSaida->setText(QStringLiteral("22:00"));
        ASSERT_TRUE(f->dbedtHoraSaidaExit());
        f->dbedtDtCheg->setText(h.chegada.isValid() ? dia(h.chegada) : QString());
        ASSERT_TRUE(f->dbedtDtChegExit());
        f->dbedtHoraCheg->setText(QLatin1String(h.digitada));
        ASSERT_TRUE(f->dbedtHoraChegExit());
        EXPECT_EQ(campo("HORACHEGADA").toTime(), h.gravada);
    }
}

// Companions take seats as well as patients, and a vehicle with exactly enough seats is accepted.
TEST_F(ReservaVeiculoTest, AVehicleChangedOnATripMustSeatItsPatientsAndCompanions)
{
    // The trip starts on the 40-seat vehicle, so that both changes below go to a smaller one.
    db.execute(QStringLiteral("UPDATE RESERVA SET VEICULO = 3 WHERE COD = 50"));
    db.execute(QStringLiteral("INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'ACOMP A', 'A1', 30)"));
    db.execute(QStringLiteral("INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (2, 'ACOMP B', 'B1', 30)"));
    for (int p = 1; p <= 10; ++p) {
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (?, ?)"), {p, QStringLiteral("P%1").arg(p)});
        // Patients 1 and 2 each bring the companion of the same number, the others have null: 10
        // rows make 12 people.
        db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC, ACOMPANHANTE) VALUES (50, ?, ?)"),
                   {p, p <= 2 ? QVariant(p) : QVariant()});
    }
    struct Caso {
        int veiculo;
        // Vehicle expected in the record after the field is left: the old one if refused, the
        // typed one if taken.
        int fica;
        const char* mensagem;
    };
    // 11 seats for 12 people is refused and vehicle 3 comes back; 12 seats for 12 people passes,
    // which pins the limit as inclusive.
    for (const Caso& c : {Caso{1, 3, "Este veículo não tem capacidade para 12 Pacientes"}, Caso{2, 2, ""}}) {
        SCOPED_TRACE(c.veiculo);
        TfrmReserva_Veiculo* f = abre();
        // The window opens on a new trip, which is dropped before moving to the stored one.
        f->cdsReserva->Cancel();
        ASSERT_TRUE(f->cdsReserva->Locate(QStringLiteral("COD"), 50));
        dialogs->clear();
        f->dbedtVeiculoEnter();
        digita(f->dbedtVeiculo, QString::number(c.veiculo));
        EXPECT_EQ(f->dbedtVeiculoExit(), !*c.mensagem);
        EXPECT_EQ(campo("VEICULO").toInt(), c.fica);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
}

// The vehicle a refused change gives back is the trip's own, also when the
// vehicle field was last entered on another trip or on a new one.
TEST_F(ReservaVeiculoTest, ARefusedVehicleChangeGivesBackTheTripsOwnVehicle)
{
    db.execute(QStringLiteral("UPDATE RESERVA SET VEICULO = 3 WHERE COD = 50"));
    // Trip 60 has vehicle 2, so a value carried over from it would show as 2 where trip 50 must
    // give 3.
    db.execute(QStringLiteral("INSERT INTO RESERVA (COD, RESERVA, VEICULO, DATASAIDA, LOCALSAIDA, LOCALCHEGADA) "
                              "VALUES (60, '2030-06-01', 2, '2030-06-20', 'PREFEITURA', 'CAPITAL')"));
    // Twelve patients without companions, again one more than vehicle 1 seats.
    for (int p = 1; p <= 12; ++p) {
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (?, ?)"), {p, QStringLiteral("P%1").arg(p)});
        db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC) VALUES (50, ?)"), {p});
    }
    struct Caso {
        const char* nome;
        int entrouEm;   // trip whose vehicle field was last entered, 0: the new trip
    };
    for (const Caso& c : {Caso{"entered on the new trip", 0}, Caso{"entered on another trip", 60}}) {
        SCOPED_TRACE(c.nome);
        TfrmReserva_Veiculo* f = abre();
        if (c.entrouEm) {
            f->cdsReserva->Cancel();
            ASSERT_TRUE(f->cdsReserva->Locate(QStringLiteral("COD"), c.entrouEm));
        }
        // The field is entered on the wrong trip on purpose, and not entered again after moving to
        // trip 50. The exit handler must therefore find the vehicle to restore from trip 50
        // itself.
        f->dbedtVeiculoEnter();
        f->cdsReserva->Cancel();
        ASSERT_TRUE(f->cdsReserva->Locate(QStringLiteral("COD"), 50));
        dialogs->clear();
        digita(f->dbedtVeiculo, QStringLiteral("1"));
        EXPECT_FALSE(f->dbedtVeiculoExit());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este veículo não tem capacidade para 12 Pacientes"));
        // The record, the code field and the description beside it must all go back together; the
        // typed 1 must not linger in any of them.
        EXPECT_EQ(campo("VEICULO").toInt(), 3);
        EXPECT_EQ(f->dbedtVeiculo->text(), QStringLiteral("3"));
        EXPECT_EQ(f->edt_veiculo->text(), QStringLiteral("ONIBUS"));
    }
}

// A new trip proposes the session's municipality as its departure place
// when the clerk reaches the field; a stored trip keeps its own.
TEST_F(ReservaVeiculoTest, ANewTripProposesTheMunicipalityAsItsDeparturePlace)
{
    dmConexao->NomeCidade = QStringLiteral("VALE VERDE");
    TfrmReserva_Veiculo* f = abre();
    digita(f->dbedtVeiculo, QStringLiteral("2"));
    // A real Tab from the field before is used instead of calling a handler, because the proposal
    // is made when focus arrives. This also pins the tab order from departure time to departure
    // place.
    f->dbedtHoraSaida->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f->dbedtHoraSaida, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(f->dbedtLocalSaida->hasFocus());
    EXPECT_EQ(f->dbedtLocalSaida->text(), QStringLiteral("VALE VERDE"));
    // The proposal must reach the record and not just the screen, or a save would find the place
    // empty.
    EXPECT_EQ(campo("LOCALSAIDA").toString(), QStringLiteral("VALE VERDE"));

    f->cdsReserva->Cancel();
    ASSERT_TRUE(f->cdsReserva->Locate(QStringLiteral("COD"), 50));
    f->dbedtHoraSaida->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f->dbedtHoraSaida, Qt::Key_Tab);
    QApplication::processEvents();
    // The session's municipality is still set, so only the stored value can have kept it out.
    EXPECT_EQ(f->dbedtLocalSaida->text(), QStringLiteral("PREFEITURA"));
}

// The code shown while typing is a proposal. The definitive one is drawn at save, and the clerk is
// told when it differs.
TEST_F(ReservaVeiculoTest, ANewTripTakesItsCodeFromTheGeneratorAtSaveAndIsTold)
{
    TfrmReserva_Veiculo* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));   // the generator raised to the highest trip first
    // Nothing but the proposal: F4 says what is missing and stores nothing.
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Campo Local de Saída Vazio!")});
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 1);

    struct Caso {
        const char* saida;
        const char* destino;
        bool data;
        const char* mensagem;
    };
    // Each case leaves out one required value and fills the others, so the message can come from
    // that one alone.
    const Caso casos[] = {{"", "CAPITAL", true, "Campo Local de Saída Vazio!"},
                          {"PREFEITURA", "", true, "Campo Local de Chegada Vazio!"},
                          {"PREFEITURA", "CAPITAL", false, "Campo Data de Saída Vazio!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        f = abre();
        digita(f->dbedtVeiculo, QStringLiteral("2"));
        digita(f->dbedtLocalSaida, QLatin1String(c.saida));
        digita(f->dbedtLocalCheg, QLatin1String(c.destino));
        if (c.data) {
            f->dbedtDtSaida->setText(dia(kHoje));
            f->dbedtDtSaidaExit();
        }
        // Cleared after the typing, so that only what the save says is checked.
        dialogs->clear();
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 1);

    f = abre();
    // Still 51 after several windows and refused saves: neither opening nor a failed save uses up
    // a number.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));
    digita(f->dbedtVeiculo, QStringLiteral("2"));
    digita(f->dbedtLocalSaida, QStringLiteral("PREFEITURA"));
    digita(f->dbedtLocalCheg, QStringLiteral("HOSPITAL"));
    f->dbedtDtSaida->setText(dia(kHoje));
    f->dbedtDtSaidaExit();
    // The other window of trips takes 51 meanwhile.
    db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_RESERVA, 1) FROM RDB$DATABASE"));
    dialogs->clear();
    f->btnGravar->click();
    // The proposal was 51, the call above took it, so the save draws 52 and says so. The window
    // then begins another trip and proposes 53.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 52"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LOCALCHEGADA FROM RESERVA WHERE COD = 52")).toString(), QStringLiteral("HOSPITAL"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("53"));
}

TEST_F(ReservaVeiculoTest, DeleteTakesThePassengersOrIsRefused)
{
    // The table is created only if the schema lacks it, with just the columns used here.
    if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VIAGEM'")).toInt() == 0)
        db.execute(QStringLiteral("CREATE TABLE VIAGEM (COD INTEGER NOT NULL PRIMARY KEY, RESERVA INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC) VALUES (50, 1)"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;
    };
    // The case that deletes must stay last, since it removes trip 50, which the others need.
    const Caso casos[] = {
        {"INSERT INTO VIAGEM (COD, RESERVA) VALUES (1, 50)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO TRDESPESAS (COD, RESERVA) VALUES (1, 50)", "Não pode ser excluído, possue vínculos!"},
        {"", "Excuído com Sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Links left by the case before would otherwise cause the refusal and hide what this case
        // tests.
        for (const char* t : {"VIAGEM", "TRDESPESAS"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        TfrmReserva_Veiculo* f = abre();
        dialogs->clear();
        f->btnExcluir->click();   // a new trip is being typed: nothing goes
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Registro está sendo alterado ou incluído. Não será excuído!"));
        f->cdsReserva->Cancel();
        ASSERT_TRUE(f->cdsReserva->Locate(QStringLiteral("COD"), 50));
        const bool apaga = !*c.vinculo;
        // Only the free trip gets an answer; with a link the refusal has to come without a
        // confirmation being asked.
        if (apaga) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA WHERE COD = 50")).toInt(), apaga ? 0 : 1);
        // Trip and passenger row must share the same fate: both gone or both kept.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESXPAC WHERE CODRES = 50")).toInt(), apaga ? 0 : 1);
    }
}

TEST_F(ReservaVeiculoTest, AReadOnlyUserSeesTheLastTripWithoutSaveCancelOrDelete)
{
    // The permission row names a menu item, and the two lists below tie that item to this window.
    // All of it, with the user, must be set before the window opens.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'ReservadeViagem1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("ReservadeViagem1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmReserva_Veiculo")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmReserva_Veiculo* f = abre();
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // A user who may save would see the proposal 51 here; this one lands on stored trip 50.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("50"));
    EXPECT_EQ(f->edt_veiculo->text(), QStringLiteral("VAN"));
    EXPECT_EQ(f->dbedtDtSaida->text(), QStringLiteral("12/06/2030"));
}

// From the new trip the window opens on, a trip code typed and left (by Tab
// or by a click elsewhere) shows that trip, and every navigation button
// leaves the new trip for a stored one.
TEST_F(ReservaVeiculoTest, ATypedCodeShowsItsTripAndNavigationLeavesTheNewOne)
{
    db.execute(QStringLiteral("INSERT INTO RESERVA (COD, RESERVA, VEICULO, DATASAIDA, LOCALSAIDA, LOCALCHEGADA) "
                              "VALUES (60, '2030-06-01', 2, '2030-06-14', 'PREFEITURA', 'PORTO')"));
    TfrmReserva_Veiculo* f = abre();
    QApplication::processEvents();
    ASSERT_EQ(f->cdsReserva->State(), TDataSetState::dsInsert);
    f->dbedtCodigo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The field already holds the proposed code, and the typed digits must replace it, not join
    // it.
    f->dbedtCodigo->selectAll();
    QTest::keyClicks(f->dbedtCodigo, QStringLiteral("60"));
    QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->cdsReserva->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(campo("COD").toInt(), 60);
    EXPECT_EQ(f->dbedtLocalCheg->text(), QStringLiteral("PORTO"));
    EXPECT_EQ(f->edt_veiculo->text(), QStringLiteral("MICRO"));

    struct Caso {
        const char* botao;
        std::function<void()> clica;
    };
    // The lambdas copy the pointer f, which stays valid because the loop never calls abre again.
    const Caso casos[] = {{"|<", [f] { f->btnFirst->click(); }},
                          {"<", [f] { f->btnPrior->click(); }},
                          {">", [f] { f->btnNext->click(); }},
                          {">|", [f] { f->btnLast->click(); }}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        f->btnCancelar->click();   // a new trip again
        ASSERT_EQ(f->cdsReserva->State(), TDataSetState::dsInsert);
        c.clica();
        EXPECT_EQ(f->cdsReserva->State(), TDataSetState::dsBrowse);
        // Which of the two trips each button reaches is left open; what counts is that it is a
        // stored one.
        EXPECT_TRUE(campo("COD").toInt() == 50 || campo("COD").toInt() == 60) << campo("COD").toInt();
    }
    // Leaving the new trip, by code or by button, must discard it and not save it.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 2);
}
