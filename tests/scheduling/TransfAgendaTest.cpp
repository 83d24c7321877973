// The agenda transfer as the clerk uses it: marked bookings of one day moved
// to the next order numbers of another professional's day with their new
// slots' hours, the origin day renumbered, the checks in their order, and
// the refusals that move nothing (an attended booking, a day without room,
// a failure while renumbering, a destination slot booked meanwhile by
// another workstation through a Firebird server).
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDataAgenda.h"
#include "UPesq_Generica.h"
#include "UTransfAgenda.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The next Monday after today: the origin professional's working day; the
// Tuesday after it is the destination professional's.
QDate segunda()
{
    // The search starts tomorrow, so on a Monday the result is the Monday a week later and the
    // bookings never fall on the current day.
    QDate d = QDate::currentDate().addDays(1);
    while (d.dayOfWeek() != 1) d = d.addDays(1);
    return d;
}
// Derived from segunda(), so the destination day is always the day after the origin day.
QDate terca() { return segunda().addDays(1); }
QString dia(const QDate& d) { return d.toString(S("dd/MM/yyyy")); }

// Drives the real window against seeded days and judges the outcome by the stored bookings:
// reservas() gives the state after an action and estadoInicial() the state SetUp leaves. The hooks
// set by some tests are static members, shared by the whole test program.
class TransfAgendaTest : public ShellTest {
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
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("update or insert into CBO (CODIGO, DESCRICAO, MEDICO) values ('225125', 'MEDICO CLINICO', 1) matching (CODIGO)");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR SEIS', 'S')");
        // Inactive, yet given a FUNCESP row like the others, so that his refusal comes from the
        // ATIVO flag and not from a missing activity.
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (7, 'DR SETE', 'N')");
        for (int m : {5, 6, 7})
            x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (?, 10, 1, '225125', 'S')", {m});
        // The schedule's COD is the COMP of its FUNCHORA line and of its bookings: 1 for DR CINCO,
        // 2 for DR SEIS.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 6, 1, 10, '2020-01-01', '2099-12-31')");
        // DR CINCO: six slots on Mondays from 08:00; DR SEIS: four on Tuesdays from 07:30, 20 minutes apart.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (1, 1, 'Segunda-Feira', 'POR INTERVALO', 6, '08:00', 15, '2020-01-01', 1)");
        // The slots start at 07:30, 07:50, 08:10 and 08:30. FABIO takes the first, so three
        // bookings fit and a fourth does not.
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (2, 2, 'Terça-Feira', 'POR INTERVALO', 4, '07:30', 20, '2020-01-01', 1)");
        for (int i = 0; i < 6; ++i)
            x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (?, ?)",
              {100 + i, QStringList{S("ANA"), S("BETO"), S("CAIO"), S("DIANA"), S("EDU"), S("FABIO")}[i]});
        // Monday: ANA, BETO, CAIO, DIANA, EDU in slots 1 to 5; Tuesday: FABIO in slot 1.
        for (int i = 0; i < 5; ++i)
            reserva(i + 1, segunda(), 100 + i, i + 1, 1, QTime(8, 0).addSecs(i * 15 * 60));
        reserva(6, terca(), 105, 1, 2, QTime(7, 30));
    }
    void TearDown() override
    {
        form.reset();
        // A hook left set would run in later tests, so all four are cleared even if the test
        // failed halfway.
        TTransferenciaAgenda::AntesDeMover = nullptr;
        TTransferenciaAgenda::AntesDeRenumerar = nullptr;
        TfrmPesq_Generica::AoExibir = nullptr;
        TfrmDataAgenda::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    void reserva(int codigo, const QDate& d, int pac, int ordem, int comp, const QTime& hora)
    {
        // Order number and hour are stored separately, so the tests must check that a transfer
        // changes both together.
        db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) values (?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, d, pac, hora, ordem, comp, S("NÃO")});
    }
    TfrmTransfAgenda* abre()
    {
        // A new window replaces the earlier one, so each case starts with empty fields and no
        // marks.
        form = std::make_unique<TfrmTransfAgenda>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::processEvents();
        return form.get();
    }
    // The origin day of DR CINCO, the destination of DR SEIS.
    void origem(const char* data = nullptr, const char* esp = "10", const char* med = "5")
    {
        // A null date means the Monday with bookings; an empty string is passed on as it is, to
        // test a missing date.
        form->edtData->setText(data ? S(data) : dia(segunda()));
        form->edtCodEsp->setText(S(esp));
        // Text set by code does not leave the field, so the exit handlers are called by hand after
        // each code.
        form->edtCodEspExit();
        form->edtCodMed->setText(S(med));
        form->edtCodMedExit();
    }
    void destino(const char* med = "6", const QDate& d = terca())
    {
        form->edtCodMedDest->setText(S(med));
        form->edtCodMedDestExit();
        // An invalid QDate leaves the field empty, which is how the tests ask for no destination
        // day.
        form->edtDataDest->setText(d.isValid() ? dia(d) : QString());
    }
    // (patient, day, order, schedule, hour) of each booking, by patient.
    QStringList reservas()
    {
        // Sorted by patient, the one column a transfer leaves alone, so each booking keeps its
        // place in the list however day and order change.
        QStringList r;
        for (const QVariantList& l : db.select(S("select PAC, DATA, ORDEM, COMP, HORA from AGENDA_CONSULTA order by PAC")))
            r << S("%1 %2 %3 %4 %5").arg(l[0].toString(), dia(l[1].toDate()), l[2].toString(), l[3].toString(),
                                        l[4].toTime().toString(S("hh:mm")));
        return r;
    }
    QStringList estadoInicial()
    {
        // Must be kept in step with the bookings made in SetUp: five on Monday at 15-minute steps
        // from 08:00 and one on Tuesday at 07:30.
        const QString m = dia(segunda()), t = dia(terca());
        return {S("100 ") + m + S(" 1 1 08:00"), S("101 ") + m + S(" 2 1 08:15"), S("102 ") + m + S(" 3 1 08:30"),
                S("103 ") + m + S(" 4 1 08:45"), S("104 ") + m + S(" 5 1 09:00"), S("105 ") + t + S(" 1 2 07:30")};
    }
    std::unique_ptr<TfrmTransfAgenda> form;
};

} // namespace

TEST_F(TransfAgendaTest, TheMarkedBookingsTakeTheDestinationsNextNumbersAndTheOriginIsRenumbered)
{
    TfrmTransfAgenda* f = abre();
    EXPECT_EQ(f->edtUnidade->text(), S("1 - UBS CENTRO"));
    origem();
    EXPECT_EQ(f->edtNomeEsp->text(), S("CLINICO"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR CINCO"));
    ASSERT_EQ(f->grdAgenda->rowCount(), 5);
    EXPECT_EQ(f->grdAgenda->item(1, 1)->text(), S("BETO"));
    EXPECT_EQ(f->grdAgenda->item(1, 2)->text(), S("08:15"));
    EXPECT_EQ(f->grdAgenda->item(1, 0)->text(), S("N"));
    // A click on "Sel" and the space bar both mark.
    QTest::mouseClick(f->grdAgenda->viewport(), Qt::LeftButton, {},
                      f->grdAgenda->visualItemRect(f->grdAgenda->item(1, 0)).center());
    EXPECT_EQ(f->grdAgenda->item(1, 0)->text(), S("S"));
    // Column 1 is the patient's name: the space bar marks the current row from there too, not only
    // from "Sel".
    f->grdAgenda->setCurrentCell(3, 1);
    f->grdAgenda->setFocus();
    QTest::keyClick(f->grdAgenda, Qt::Key_Space);
    EXPECT_EQ(f->grdAgenda->item(3, 0)->text(), S("S"));
    destino();
    f->btnConfirmar->click();
    EXPECT_EQ(dialogs->lastText(), S("Transferência efetuada com sucesso"));
    // A slot's hour is the start plus the interval for each slot before it. On Tuesday, number 3
    // is 07:30 plus twice 20 minutes, 08:10; on Monday, EDU drops from number 5 to 3 and so from
    // 09:00 to 08:30.
    const QString m = dia(segunda()), t = dia(terca());
    // BETO and DIANA take Tuesday's slots 2 and 3 with their hours; the
    // Monday is 1, 2, 3, each booking at the hour of the slot it now holds.
    EXPECT_EQ(reservas(), (QStringList{S("100 ") + m + S(" 1 1 08:00"), S("101 ") + t + S(" 2 2 07:50"),
                                       S("102 ") + m + S(" 2 1 08:15"), S("103 ") + t + S(" 3 2 08:10"),
                                       S("104 ") + m + S(" 3 1 08:30"), S("105 ") + t + S(" 1 2 07:30")}));
    // After a success the destination professional is emptied and the origin grid read again, so
    // the moved rows are gone and CAIO is second.
    EXPECT_TRUE(f->edtCodMedDest->text().isEmpty());
    EXPECT_TRUE(f->edtNomeMedDest->text().isEmpty());
    ASSERT_EQ(f->grdAgenda->rowCount(), 3);
    EXPECT_EQ(f->grdAgenda->item(1, 1)->text(), S("CAIO"));
}

TEST_F(TransfAgendaTest, WithNothingMarkedNothingMovesAndTheOriginIsRenumbered)
{
    // Removing BETO and DIANA leaves the numbers 1, 3 and 5, so there are gaps to close.
    db.execute(S("delete from AGENDA_CONSULTA where PAC in (101, 103)"));
    TfrmTransfAgenda* f = abre();
    origem();
    ASSERT_EQ(f->grdAgenda->rowCount(), 3);
    destino();
    f->btnConfirmar->click();
    EXPECT_EQ(dialogs->lastText(), S("Transferência efetuada com sucesso"));
    const QString m = dia(segunda()), t = dia(terca());
    // CAIO goes from 3 to 2 and EDU from 5 to 3, each with the hour of the new slot. FABIO's day
    // is not touched.
    EXPECT_EQ(reservas(), (QStringList{S("100 ") + m + S(" 1 1 08:00"), S("102 ") + m + S(" 2 1 08:15"),
                                       S("104 ") + m + S(" 3 1 08:30"), S("105 ") + t + S(" 1 2 07:30")}));
}

TEST_F(TransfAgendaTest, TheChecksSpeakInTheirOrder)
{
    // Each case spoils one entry and leaves the others valid, so the message can be traced to that
    // entry.
    struct Caso {
        const char* caso;
        const char* data;       // origin day; nullptr: the Monday
        const char* esp;
        const char* med;
        const char* medDestino;
        QDate diaDestino;
        const char* texto;
    };
    // 7 January 2030 is a Monday, a working day of DR CINCO with no bookings. The last case asks
    // for a Wednesday, while DR SEIS has a line for Tuesdays only.
    const Caso casos[] = {
        {"no origin day", "", "10", "5", "6", terca(), "Data inválida"},
        {"impossible origin day", "31/02/2030", "10", "5", "6", terca(), "Data inválida"},
        {"unknown speciality", nullptr, "99", "5", "6", terca(), "Especialidade inválida"},
        {"unknown origin", nullptr, "10", "99", "6", terca(), "Servidor inválido"},
        {"unknown destination", nullptr, "10", "5", "99", terca(), "Servidor inválido"},
        {"no destination day", nullptr, "10", "5", "6", QDate(), "Data da transferência inválida"},
        {"no bookings", "07/01/2030", "10", "5", "6", terca(), "Agenda não selecionada"},
        {"no line that weekday", nullptr, "10", "5", "6", terca().addDays(1),
         "Data para transferencia não está na agenda para este servidor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs->clear();
        abre();
        origem(c.data, c.esp, c.med);
        destino(c.medDestino, c.diaDestino);
        // A real booking is marked wherever the grid has one, so a refusal that still moved it
        // would show in the comparison below. Row 1 does not exist when the origin was not loaded,
        // hence the test on the count.
        if (form->grdAgenda->rowCount() > 1) form->AlternaMarca(1);
        form->btnConfirmar->click();
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(reservas(), estadoInicial());
    }
    // An inactive origin professional is told at once.
    dialogs->clear();
    abre();
    // There is no click on the confirm button: the message comes while the origin is being filled
    // in.
    origem(nullptr, "10", "7");
    EXPECT_EQ(dialogs->lastText(), S("Servidor inativo, impossivel fazer a transferencia"));
}

TEST_F(TransfAgendaTest, RefusalsAndFailuresMoveNothing)
{
    struct Caso {
        const char* caso;
        // Rows count from 0, so 1 and 2 are BETO and CAIO.
        QList<int> linhas;      // rows marked
        // Runs after the window has loaded the day, so the grid still shows the bookings as they
        // were before the change.
        std::function<void()> prepara;
        const char* texto;
    };
    // In the first two cases some marked bookings could have moved alone: BETO is not attended,
    // and three of the four would fit in Tuesday's free slots. The whole transfer is refused all
    // the same.
    const Caso casos[] = {
        {"an attended booking", {1, 2},
         [this] { db.execute(S("update AGENDA_CONSULTA set STATUS = 'SIM' where PAC = 102")); },
         "O agendamento do paciente CAIO está marcado como comparecido (já tem FAA) e não pode ser transferido. "
         "Nenhum agendamento foi transferido."},
        {"a destination without room", {0, 1, 2, 3}, [] {},
         "O dia de destino não tem horários para todos os agendamentos marcados. Nenhum agendamento foi transferido."},
        {"a failure while renumbering", {1, 3},
         [] {
             // The statement names a table that does not exist, so it fails inside the transfer's
             // own transaction. The bookings already moved must then be rolled back along with the
             // renumbering.
             TTransferenciaAgenda::AntesDeRenumerar = [](DbTransaction& tr) {
                 tr.execute(S("update TABELA_QUE_NAO_EXISTE set X = 1"));
             };
         },
         "Houve um erro na gravação dos dados, por favor informe o suporte"},
        {"a booking cancelled meanwhile", {1},
         [this] { db.execute(S("delete from AGENDA_CONSULTA where PAC = 101")); },
         "Um dos agendamentos foi cancelado ou alterado em outra estação. Nenhum agendamento foi transferido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs->clear();
        abre();
        origem();
        destino();
        c.prepara();
        // Read after prepara, which may itself change or delete a booking; the comparison then
        // shows only what the transfer did.
        QStringList antes = reservas();
        for (int l : c.linhas) form->AlternaMarca(l);
        form->btnConfirmar->click();
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(reservas(), antes);
        // Undoes the attended mark for the next case. BETO's deletion is not undone, so the case
        // that cancels him has to stay last.
        db.execute(S("update AGENDA_CONSULTA set STATUS = 'NÃO'"));
        TTransferenciaAgenda::AntesDeMover = nullptr;
        TTransferenciaAgenda::AntesDeRenumerar = nullptr;
    }
}

TEST_F(TransfAgendaTest, TheOriginDaySearchFillsTheOriginAndTheDatePickerTheDestination)
{
    TfrmTransfAgenda* f = abre();
    // The booked days from today on: the Monday of DR CINCO first.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
        // All rows are fetched before counting. The two are the booked days: DR CINCO's Monday and
        // DR SEIS's Tuesday.
        p.CarregaTudo();
        EXPECT_EQ(p.LinhasLidas(), 2);
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    // The hook has to be set before this call, since it plays the clerk's part in the search
    // window that the call opens.
    f->PesquisaDataOrigem();
    EXPECT_EQ(f->edtData->text(), dia(segunda()));
    EXPECT_EQ(f->edtCodEsp->text(), S("10"));
    EXPECT_EQ(f->edtNomeEsp->text(), S("CLINICO"));
    EXPECT_EQ(f->edtCodMed->text(), S("5"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR CINCO"));
    // Choosing the origin also proposes its professional as the destination.
    EXPECT_EQ(f->edtNomeMedDest->text(), S("DR CINCO"));
    EXPECT_EQ(f->grdAgenda->rowCount(), 5);
    // The destination day from the professional's next working days.
    f->edtCodMedDest->clear();
    // With the destination professional emptied, the search for a day is refused with a message;
    // the hook that answers the date window is only set further down.
    f->edtCodMedDestExit();
    f->PesquisaDataDestino();
    EXPECT_EQ(dialogs->lastText(), S("Servidor inválido"));
    destino("6", QDate());
    TfrmDataAgenda::AoExibir = [](TfrmDataAgenda& j) {
        j.dbgrdDatas->setFocus();
        j.dbgrdDatas->selectRow(0);
        // sendEvent delivers the key before it returns, so an event on the stack is enough.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.dbgrdDatas, &tecla);
    };
    f->PesquisaDataDestino();
    // The date window offers the current day as well, so the search starts today and not tomorrow.
    // On a Tuesday this gives today, where terca() would be a later week.
    QDate primeira = QDate::currentDate();
    while (primeira.dayOfWeek() != 2) primeira = primeira.addDays(1);
    EXPECT_EQ(f->edtDataDest->text(), dia(primeira));
}

namespace {

// Holds two connections to one server database: a is the workstation making the transfer, b the
// other one that interferes. No window is involved; the transfer is called directly.
class TransfAgendaServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the server is used.
        if (HasFatalFailure()) return;
        a.open(servidor->params(principal));
        b.open(servidor->params(principal));
        for (const char* sql :
             {"update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)",
              "insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')",
              "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')",
              "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR SEIS', 'S')",
              "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')",
              "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 6, 1, 10, '2020-01-01', '2099-12-31')",
              "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
              "values (1, 1, 'Segunda-Feira', 'POR INTERVALO', 6, '08:00', 15, '2020-01-01', 1)",
              "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
              "values (2, 2, 'Terça-Feira', 'POR INTERVALO', 4, '07:30', 20, '2020-01-01', 1)",
              "insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (100, 'ANA')",
              "insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (101, 'BETO')",
              "insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (102, 'CAIO')"})
            a.execute(S(sql));
        // Bookings 1 and 2 take Monday's first two slots, 08:00 and, 900 seconds later, 08:15.
        // Tuesday is left empty.
        for (int i = 0; i < 2; ++i)
            a.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) values (?, ?, ?, ?, ?, 1, ?)"),
                      {i + 1, segunda(), 100 + i, QTime(8, 0).addSecs(i * 900), i + 1, S("NÃO")});
    }
    void TearDown() override
    {
        // The hook uses b, so it is removed before the connections are closed.
        TTransferenciaAgenda::AntesDeMover = nullptr;
        b.close();
        a.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection a, b;
};

} // namespace

TEST_F(TransfAgendaServidorTest, ADestinationSlotBookedMeanwhileByAnotherWorkstationMovesNothing)
{
    using R = TTransferenciaAgenda::Resultado;
    // The other workstation books Tuesday's first slot once this one has read the day.
    TTransferenciaAgenda::AntesDeMover = [this] {
        // Takes order 1 of schedule 2, the very slot the transfer is about to use, as it has read
        // Tuesday as empty.
        b.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS) "
                    "values (50, ?, 102, '07:30', 1, 2, 'NÃO')"),
                  {terca()});
    };
    // The clash is reported as a result value, which the caller can tell apart from a completed
    // transfer.
    EXPECT_EQ(TTransferenciaAgenda::Transfere(a, 1, segunda(), {1, 2}, 1, 10, 6, terca()), R::Conflito);
    const auto linhas = a.select(S("select CODIGO, DATA, ORDEM, COMP from AGENDA_CONSULTA order by CODIGO"));
    // The other workstation's booking stays and both Monday bookings keep their day, order and
    // schedule, so booking 2 was not moved alone.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], (QVariantList{1, segunda(), 1, 1}));
    EXPECT_EQ(linhas[1], (QVariantList{2, segunda(), 2, 1}));
    EXPECT_EQ(linhas[2], (QVariantList{50, terca(), 1, 2}));
    // Once the day is read again the move goes after the other booking.
    TTransferenciaAgenda::AntesDeMover = nullptr;
    // Booking 50 now holds 07:30, so booking 2 gets order 2, one 20-minute step later.
    EXPECT_EQ(TTransferenciaAgenda::Transfere(a, 1, segunda(), {2}, 1, 10, 6, terca()), R::Transferido);
    // Firebird writes a TIME joined to text with four decimals of a second, hence the ending of
    // the expected string.
    EXPECT_EQ(a.selectValue(S("select ORDEM || ' ' || HORA from AGENDA_CONSULTA where CODIGO = 2")).toString(),
              S("2 07:50:00.0000"));
}
