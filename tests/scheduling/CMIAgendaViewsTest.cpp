// The specialist centre's agenda views: the week of a month with its doctors
// and the "** " of an overbooked day, the doctor's day with its interval hours
// and free places, and the bookings of a speciality.
#include "TestDb.h"

#include "UCMIAgendaEspec.h"
#include "UCMIAgendaMedica.h"
#include "UCMIAgendaSemana.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

namespace {

// Decodes literals as UTF-8, so accented text such as "Sábado" reaches the SQL and the comparisons
// intact.
QString S(const char* t) { return QString::fromUtf8(t); }

// Each test gets a fresh fixture with the same three doctors, two of whom share a name, and adds
// its own bookings before opening a view. The views are driven through their handlers and read
// back from grid cells, labels and datasets. Bookings have to exist before a view is opened or
// reloaded, since that is when the expected counts and marks are taken.
class CMIAgendaViewsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the modules, the dialog recorder and the database
        // used below are reached through it.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Adds a non-fatal failure carrying the dialog's text, so the test runs on and the log
        // shows which dialog came up.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Pins the session date to a Monday. The week view opens on 08/2026 and the speciality
        // view on this day's bookings, so the expected dates do not depend on the real clock.
        dmGeral->DataSessao = QDate(2026, 8, 10);
        const char* sql[] = {
            "update config set cmicodups = 9",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'ODONTOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (30, 'ANGIOLOGIA', 1)",
            // Two doctors of one name: cells and days go by code.
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. SILVA', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (6, 'DR. SILVA', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (7, 'DRA. D''AVILA', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes, fone_pacientes, fone2) values (1, 'ANA', '1111', '9999')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BRUNO')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (3, 'CARLA')",
        };
        for (const char* s : sql) db.execute(S(s));
        // Doctor 5: cardiology on Mondays, 10 a day every 15 minutes from 08:00.
        escala(5, 10, "Segunda-Feira", 10, "Por Intervalo", 15);
        // Doctor 6: angiology on Saturdays and Mondays, by period.
        escala(6, 30, "Sábado", 2, "Por Período", 0);
        // Doctor 6 now has a separate schedule for each weekday, both for speciality 30, yet must
        // appear only once in a day's column.
        escala(6, 30, "Segunda-Feira", 2, "Por Período", 0);
        // Doctor 7: a dentist on Mondays, never shown.
        escala(7, 20, "Segunda-Feira", 5, "Por Período", 0);
    }
    // Deletes the forms before the base fixture goes down. A QPointer turns null when its form has
    // already been destroyed, and deleting null does nothing, so tests that open one view or none
    // need no special case.
    void TearDown() override
    {
        delete semana.data();
        delete espec.data();
        ShellTest::TearDown();
    }
    // Last schedule number handed out. It restarts at 0 for each test, because the framework
    // builds a new fixture object every time.
    int grade = 0;
    // Gives a doctor one weekday at unit 9, the unit set in cmicodups. One number links the three
    // rows: it is the schedule's cod, both codigo and comp of its hours, and the cbo of the
    // speciality link. Hours are fixed at 08:00 to 12:00; ten places of 15 minutes end at 10:30,
    // well inside them.
    void escala(int med, int esp, const char* dia, int quant, const char* tipo, int tempo)
    {
        ++grade;
        db.execute(S("insert into grade_horario (cod, med, unid, esp, inicio, final) values (?, ?, 9, ?, '2026-01-01', '2099-12-31')"),
                   {grade, med, esp});
        db.execute(S("insert into funchora (codigo, comp, dia, tipo, quant, hora, final, tempo, ativo) values (?, ?, ?, ?, ?, '08:00', '12:00', ?, 1)"),
                   {grade, grade, S(dia), S(tipo), quant, tempo});
        db.execute(S("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (?, ?, 9, ?, 'S')"),
                   {med, esp, QString::number(grade)});
    }
    // Books n places on one day, all at the same stored hour and all from unit 3. Patients rotate
    // through codes 1, 2 and 3, so n above 3 repeats patients: n = 5 gives 1, 2, 3, 1, 2.
    void marca(int med, int esp, const char* data, int n, int sit = 1, const char* hora = "09:00")
    {
        for (int i = 0; i < n; ++i)
            db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit) values (?, ?, ?, 3, ?, ?, ?)"),
                       {med, i % 3 + 1, esp, S(data), S(hora), sit});
    }
    // Collects the doctors of one weekday column, 0 being Sunday. Rows 0 and 1 hold the dates and
    // weekday names, so reading starts at row 2. Missing and empty cells are skipped, so a
    // position in the list need not equal a grid row.
    QStringList coluna(int col)
    {
        QStringList r;
        for (int l = 2; l < semana->grdSemana->rowCount(); ++l)
            if (auto* it = semana->grdSemana->item(l, col); it && !it->text().isEmpty()) r << it->text();
        return r;
    }
    // Reads the seven dates of the week shown. Items are used without a null check, so row 0 must
    // have an item even for days outside the month, which show as empty text.
    QStringList datas()
    {
        QStringList r;
        for (int c = 0; c < 7; ++c) r << semana->grdSemana->item(0, c)->text();
        return r;
    }
    // Opens the week view as a normal window and runs pending events, so work queued while showing
    // is finished before the test looks. The result may be null if the form closed and destroyed
    // itself meanwhile.
    TfrmCMIAgendaSemana* abreSemana()
    {
        semana = new TfrmCMIAgendaSemana;
        semana->FormStyle = TfrmCustomBase::fsNormal;
        semana->show();
        QApplication::processEvents();
        return semana;
    }
    QPointer<TfrmCMIAgendaSemana> semana;
    QPointer<TfrmCMIAgendaEspec> espec;
};

} // namespace

TEST_F(CMIAgendaViewsTest, WeekOfAMonthStartingOnSaturday)
{
    marca(5, 10, "2026-08-10", 12);   // over the 10 of Monday 10/08
    marca(5, 10, "2026-08-03", 12);   // over the 10 of Monday 03/08 too
    abreSemana();
    EXPECT_EQ(semana->edtMesAno->text(), S("08/2026"));
    EXPECT_EQ(semana->grdSemana->item(1, 0)->text(), S("Domingo"));
    EXPECT_EQ(semana->grdSemana->item(1, 6)->text(), S("Sábado"));
    // First week: only Saturday 01/08.
    EXPECT_EQ(datas(), (QStringList{"", "", "", "", "", "", "01/08/2026"}));
    EXPECT_EQ(coluna(6), QStringList{S("DR. SILVA -- ANGIOLOGIA")});
    // The cell carries the doctor's code in UserRole, the only way to tell the two DR. SILVA
    // apart; UserRole + 1 carries the speciality.
    EXPECT_EQ(semana->grdSemana->item(2, 6)->data(Qt::UserRole).toLongLong(), 6);
    semana->btnAnteriorClick();   // nothing before the first week
    EXPECT_EQ(datas().last(), S("01/08/2026"));
    // Second week: Monday's doctors, the dentist never shown, the overbooked one marked.
    semana->btnProximaClick();
    EXPECT_EQ(datas().first(), S("02/08/2026"));
    EXPECT_EQ(coluna(1), (QStringList{S("DR. SILVA -- ANGIOLOGIA"), S("** DR. SILVA -- CARDIOLOGIA")}));
    EXPECT_EQ(semana->grdSemana->item(3, 1)->data(Qt::UserRole).toLongLong(), 5);
    EXPECT_EQ(semana->grdSemana->item(3, 1)->data(Qt::UserRole + 1).toLongLong(), 10);
    semana->btnProximaClick();
    EXPECT_EQ(coluna(1).last(), S("** DR. SILVA -- CARDIOLOGIA"));
    semana->btnProximaClick();
    semana->btnProximaClick();
    // Two more clicks lead to the week of 23/08. Monday 24/08 has no bookings, so the mark is
    // gone: it belongs to the date, not to the doctor.
    EXPECT_EQ(coluna(1).last(), S("DR. SILVA -- CARDIOLOGIA"));
    // Last week: Sunday 30 and Monday 31, the rest blank; again does nothing.
    semana->btnProximaClick();
    EXPECT_EQ(datas(), (QStringList{"30/08/2026", "31/08/2026", "", "", "", "", ""}));
    semana->btnProximaClick();
    EXPECT_EQ(datas().first(), S("30/08/2026"));
    // Back one week.
    semana->btnAnteriorClick();
    EXPECT_EQ(datas(), (QStringList{"23/08/2026", "24/08/2026", "25/08/2026", "26/08/2026", "27/08/2026",
                                    "28/08/2026", "29/08/2026"}));
    // A speciality shown keeps only its doctors.
    semana->dbedtCodEspec->setText(S("10"));
    semana->dbedtCodEspecExit();
    EXPECT_EQ(semana->edtNomeEspec->text(), S("CARDIOLOGIA"));
    semana->btnProximaClick();
    // The mark shows that filtering went back to the first week: the click then lands on 02/08,
    // whose Monday 03/08 has 12 bookings for 10 places. Monday 31/08, the next one from the week
    // shown before, has none.
    EXPECT_EQ(coluna(1), QStringList{S("** DR. SILVA -- CARDIOLOGIA")});
    // A bad month.
    semana->edtMesAno->setText(S("13/2026"));
    semana->edtMesAnoExit();
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
    semana->edtMesAno->setText(S("09/2026"));   // starts on a Tuesday
    semana->edtMesAnoExit();
    EXPECT_EQ(datas(), (QStringList{"", "", "01/09/2026", "02/09/2026", "03/09/2026", "04/09/2026", "05/09/2026"}));
}

TEST_F(CMIAgendaViewsTest, DoctorsDayWithIntervalHoursAndFreePlaces)
{
    marca(5, 10, "2026-08-10", 3, 1, "11:00");
    // Gives the booking with the lowest cod situation 2; it is expected in the first row.
    db.execute(S("update cmiagenda set sit = 2 where cod = (select min(cod) from cmiagenda)"));
    abreSemana();
    semana->btnProximaClick();
    semana->btnProximaClick();   // week of 09/08
    // Row 2 of Monday is doctor 6 and row 3 is doctor 5. The query button works from the current
    // cell, so the cell has to be set first.
    semana->grdSemana->setCurrentCell(3, 1);   // doctor 5 (doctor 6 has the same name)
    semana->btnConsultaClick();
    TfrmCMIAgendaMedica* dia = semana->AgendaMedica();
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(dia->windowTitle(), S("Agenda de DR. SILVA em 10/08/2026"));
    EXPECT_EQ(dia->lblEspec->text(), S("CARDIOLOGIA"));
    EXPECT_EQ(dia->lblConsultas->text(), S("3"));
    EXPECT_EQ(dia->lblCapacidade->text(), S("10"));
    TClientDataSet* ds = dia->cdsAgenda;
    // Three bookings plus seven free places fill the capacity of 10.
    ASSERT_EQ(ds->RecordCount(), 10);
    const char* horas[] = {"08:00", "08:15", "08:30"};
    ds->First();
    for (int i = 0; i < 3; ++i, ds->Next()) {
        // The bookings were stored at 11:00, but a day by interval shows computed hours: 08:00
        // plus 15 minutes for each place before it.
        EXPECT_EQ(ds->FieldByName(S("HORA"))->AsString(), S(horas[i]));
        EXPECT_EQ(ds->FieldByName(S("NFAN"))->AsString(), S("POSTO TRES"));
        EXPECT_EQ(ds->FieldByName(S("SIT"))->AsInteger(), i == 0 ? 2 : 1);
    }
    // The loop leaves the dataset on the fourth row, the first free place: it is numbered but has
    // no patient and no hour.
    EXPECT_EQ(ds->FieldByName(S("SEQ"))->AsInteger(), 4);
    EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), QString());
    EXPECT_EQ(ds->FieldByName(S("HORA"))->AsString(), QString());
    EXPECT_EQ(dia->grdAgenda->model()->data(dia->grdAgenda->model()->index(0, 4), Qt::AccessibleTextRole).toString(), S("Atendido"));

    // A day by period keeps the bookings' own hours; one over the capacity is told.
    marca(6, 30, "2026-08-10", 3, 1, "10:30");
    TfrmCMIAgendaMedica outro;
    // Doctor 6 has two places on Mondays, so three bookings bring the warning. All three rows stay
    // listed.
    outro.MostraAgenda(S("10/08/2026"), S("ANGIOLOGIA"), S("9"), S("Segunda-Feira"), S("DR. SILVA"), 6, 30);
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Quantidade Agendada 3 maior que Escala.\nEste Paciente não poderá ser atendido nesta data.\nPaciente.: ")))
        << dialogs->lastText().toStdString();
    EXPECT_EQ(outro.cdsAgenda->RecordCount(), 3);
    outro.cdsAgenda->First();
    EXPECT_EQ(outro.cdsAgenda->FieldByName(S("HORA"))->AsString(), S("10:30"));
    // An inactive doctor.
    db.execute(S("update funcionarios set ativo = 'N' where cod = 6"));
    outro.MostraAgenda(S("10/08/2026"), S("ANGIOLOGIA"), S("9"), S("Segunda-Feira"), S("DR. SILVA"), 6, 30);
    // The name passed in is unchanged, so the suffix comes from the doctor's record, looked up by
    // code 6.
    EXPECT_EQ(outro.lblMedico->text(), S("DR. SILVA (Inativo)"));
}

TEST_F(CMIAgendaViewsTest, WeekWithoutTheCentreUnitCloses)
{
    db.execute(S("update config set cmicodups = null"));
    abreSemana();
    EXPECT_EQ(dialogs->lastText(), S("Configurar Codigo da Unidade. Dados Incompletos"));
    // A second round of events lets a close queued by the first one take effect. The form may then
    // be destroyed or just hidden, and both are accepted.
    QApplication::processEvents();
    EXPECT_TRUE(!semana || !semana->isVisible());
}

TEST_F(CMIAgendaViewsTest, BookingsOfASpeciality)
{
    db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 30, 5, 0, '2026-01-01')"));
    db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 5, 0, '2026-01-01')"));
    // Speciality 10 now has quotas from two units but must be listed once, giving two specialities
    // in all. Speciality 20 gets no quota.
    db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (4, 10, 5, 0, '2026-01-01')"));
    marca(6, 30, "2026-08-10", 2);
    marca(6, 30, "2026-08-10", 1, 2);
    marca(6, 30, "2026-08-11", 1);
    marca(5, 10, "2026-08-10", 4);
    espec = new TfrmCMIAgendaEspec;
    espec->FormStyle = TfrmCustomBase::fsNormal;
    espec->show();
    QApplication::processEvents();
    // The first speciality by name, today's booked consultations.
    EXPECT_EQ(espec->edtNomeEspec->text(), S("ANGIOLOGIA"));
    EXPECT_EQ(espec->cdsEspec->RecordCount(), 2);
    // Only the two bookings of 10/08 in situation 1 count; the one in situation 2 and the one of
    // 11/08 are left out.
    EXPECT_EQ(espec->lblQuantidade->text(), S("2"));
    espec->chkApenasAgendados->setChecked(false);
    EXPECT_EQ(espec->lblQuantidade->text(), S("3"));
    // Searches for the row in situation 2 instead of assuming its position. An invalid index means
    // none was found, and the assertion then stops the test before the index is used.
    const QModelIndex verde = [&] {
        for (int l = 0; l < 3; ++l)
            if (espec->cdsAgenda->RowValue(l, 5).toInt() == 2) return espec->grdAgenda->model()->index(l, 0);
        return QModelIndex();
    }();
    ASSERT_TRUE(verde.isValid());
    EXPECT_TRUE(espec->grdAgenda->model()->data(verde, Qt::BackgroundRole).isValid());
    espec->edtDtFinal->setText(S("11/08/2026"));
    espec->edtDataExit();
    // Three bookings of 10/08 plus one of 11/08; the box is still unchecked, so situation 2 counts
    // too.
    EXPECT_EQ(espec->lblQuantidade->text(), S("4"));
    espec->cdsAgenda->First();
    EXPECT_EQ(espec->cdsAgenda->FieldByName(S("DATA"))->AsDate(), QDate(2026, 8, 11));   // newest first
    EXPECT_EQ(espec->cdsAgenda->FieldByName(S("HORA"))->AsString(), S("09:00"));
    // Unit and doctor filters.
    espec->edtCodUnid->setText(S("4"));
    espec->edtCodUnidExit();
    // Every booking was made from unit 3, so unit 4 leaves nothing.
    EXPECT_EQ(espec->lblQuantidade->text(), S("0"));
    espec->edtCodUnid->setText(S("3"));
    espec->edtCodUnidExit();
    EXPECT_EQ(espec->edtNomeUnid->text(), S("POSTO TRES"));
    EXPECT_EQ(espec->lblQuantidade->text(), S("4"));
    // The next speciality, then a code without quota.
    espec->Navegar(S("N"));
    EXPECT_EQ(espec->edtNomeEspec->text(), S("CARDIOLOGIA"));
    EXPECT_EQ(espec->lblQuantidade->text(), S("4"));
    espec->edtCodMed->setText(S("6"));
    espec->edtCodMedExit();
    // Doctor 6 has bookings only in angiology, so none remain under cardiology.
    EXPECT_EQ(espec->lblQuantidade->text(), S("0"));
    espec->dbedtCodEspec->setText(S("20"));
    espec->dbedtCodEspecExit();
    EXPECT_EQ(dialogs->lastText(), S("Especialidade não localizada"));
    // Speciality 20 exists but has no quota, so it is refused and the field goes back to the last
    // valid code.
    EXPECT_EQ(espec->dbedtCodEspec->text(), S("10"));
}

TEST_F(CMIAgendaViewsTest, ADayOverItsScheduleIsToldOnceAboutItsLastBooking)
{
    marca(6, 30, "2026-08-10", 5, 1, "10:30");   // five on a day of two
    abreSemana();
    semana->btnProximaClick();
    semana->btnProximaClick();   // week of 09/08
    int linha = -1;
    // Looks for the row by part of its text, since an overbooked day puts "** " in front of the
    // name.
    for (int l = 2; l < semana->grdSemana->rowCount(); ++l)
        if (auto* it = semana->grdSemana->item(l, 1); it && it->text().contains(S("ANGIOLOGIA"))) linha = l;
    ASSERT_GE(linha, 2);
    // Forgets earlier dialogs, so the count below covers only the opening of the doctor's day.
    dialogs->clear();
    semana->grdSemana->setCurrentCell(linha, 1);
    semana->btnConsultaClick();
    ASSERT_NE(semana->AgendaMedica(), nullptr);
    // Runs queued events before counting, so a warning repeated late would be caught as well.
    QApplication::processEvents();
    const QStringList avisos = dialogs->texts().filter(S("maior que Escala"));
    // Five bookings for two places leave three too many, yet one warning is expected, not one for
    // each. The size is asserted first because the next check reads element 0.
    ASSERT_EQ(avisos.size(), 1) << avisos.join(S(" | ")).toStdString();
    EXPECT_TRUE(avisos[0].startsWith(S("Quantidade Agendada 5 maior que Escala.\nEste Paciente não poderá ser atendido nesta data.\n")))
        << avisos[0].toStdString();
    EXPECT_EQ(semana->AgendaMedica()->cdsAgenda->RecordCount(), 5);
}
