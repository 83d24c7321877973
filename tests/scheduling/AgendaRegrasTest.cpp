// The booking windows' shared rules on a real day list: the tests a slot
// passes before it takes a patient, pending bookings drawn in, the hour or
// turn column, the holiday policy and the patient panel with his programs.
#include "TestDb.h"

#include "UAgendaRegras.h"
#include "UFuncaoLocal.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Doctor 5 has two schedules at unit 1: number 1 for speciality 10 and number 2 for speciality 11.
// Most tests work on the Monday list of schedule 1, whose rows 0 and 1 come from the line by
// interval and rows 2 and 3 from the line by period. The tests address slots by these positions,
// so changing a quantity in SetUp shifts them.
class AgendaRegrasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp before the rows are inserted, and the test body is
        // then skipped.
        ASSERT_TRUE(startModules());
        db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')"));
        db.execute(S("insert into PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) values (7, 'HIPERDIA')"));
        db.execute(S("insert into PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) values (17, 'GESTANTE')"));
        db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, FONE_PACIENTES, FONE2, NSUS, "
                     "NASC_PACIENTES) values (100, 'ANA', 'F', '3333-0000', '9999-1111', '700000000000001', '1980-05-02')"));
        db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, FONE2) values (101, 'BETO', 'M', '8888')"));
        db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (102, 'CAIO')"));
        // Program 17 is linked before 7, yet the panel is expected to read ";7;17;", so the result
        // does not follow the order of insertion.
        db.execute(S("insert into PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) values (100, 17)"));
        db.execute(S("insert into PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) values (100, 7)"));
        // Program 77 has no row in PROGRAMAS. The patient's list must still carry its code.
        db.execute(S("insert into PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) values (101, 77)"));
        db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')"));
        db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 5, 1, 11, '2020-01-01', '2099-12-31')"));
        linha(1, 1, "Segunda-Feira", "POR INTERVALO", "08:00", 2, 30, 0);
        linha(2, 1, "Segunda-Feira", "Por Período", "13:00", 2, 0, 7);
        linha(3, 2, "Segunda-Feira", "Por Período", "07:00", 1, 0, 0);
        // Slot 2 of the 23rd is booked for patient 102.
        db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS) values (1, '2026-11-23', 102, 2, 1, 'NÃO')"));
    }
    // Adds a weekly line to the schedule given in grade. A programa of 0 is stored as null,
    // meaning that the line demands no program.
    void linha(int cod, int grade, const char* dia, const char* tipo, const char* hora, int quant, int tempo, int programa)
    {
        db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO, COD_PROGRAMA) "
                     "values (?, ?, ?, ?, ?, ?, ?, '2020-01-01', 1, ?)"),
                   {cod, grade, S(dia), S(tipo), quant, S(hora), tempo, programa ? QVariant(programa) : QVariant()});
    }
    // Sets the holiday block to the given flag, or leaves no row at all for a null pointer, which
    // lets a test cover the missing setting.
    void bloqueio(const char* flag)
    {
        // Removes the row of the previous case, so that two flags never stand side by side. The
        // comparison in upper case finds the name although it is stored in mixed case.
        db.execute(S("delete from CONFIG_AUX where upper(CAMPO) = 'BLOQ_ATEND_FERIADO'"));
        if (flag)
            db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                         "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Bloq_Atend_Feriado', 'F', ?)"),
                       {S(flag)});
    }
    // 23/11/2026 is a Monday, the weekday of the lines in SetUp. The last three arguments are
    // unit, speciality and doctor.
    QVector<TVagaAgenda> dia() { return TRegrasAgenda::DiaAgenda(db, QDate(2026, 11, 23), 1, 10, 5); }
};

} // namespace

TEST_F(AgendaRegrasTest, ASlotTakesThePatientOnlyWhenEveryRuleHolds)
{
    using R = TRegrasAgenda::Recusa;
    const QVector<TVagaAgenda> d = dia();
    // Stops the test before the cases index rows up to 3 of a shorter list.
    ASSERT_EQ(d.size(), 4);
    struct Caso {
        int linha;
        qint64 paciente;
        R recusa;
        int linhaPaciente;
    };
    // A semicolon on both sides of each code lets a code be matched whole: ";7;" occurs in
    // ";7;17;" but not in ";77;".
    const QString progAna = TRegrasAgenda::Paciente(db, 100).Programas;   // ";7;17;"
    const QString progBeto = TRegrasAgenda::Paciente(db, 101).Programas;  // ";77;"
    // VerificaVaga gets the programs as text and takes no database, so patient 103, who has no row
    // in PACIENTES, can be used as someone without programs.
    auto programas = [&](qint64 p) { return p == 100 ? progAna : p == 101 ? progBeto : QString(); };
    // Rows count from 0 while ORDEM counts from 1, so the booking with ORDEM 2 sits in row 1. For
    // patient 102 on that row both refusals would apply, and the expected answer shows that the
    // check for an existing booking goes before the one for a taken slot.
    const Caso casos[] = {
        {0, 100, R::Nenhuma, -1},
        {1, 100, R::HorarioReservado, -1},      // slot 2 holds patient 102
        {1, 102, R::PacienteJaMarcado, 1},      // his own slot: the cursor goes there
        {0, 102, R::PacienteJaMarcado, 1},
        {2, 100, R::Nenhuma, -1},               // program 7 among his others
        {2, 101, R::ProgramaExigido, -1},       // program 77 only: "77" is not "7"
        {3, 103, R::ProgramaExigido, -1},       // no program at all
        {0, 103, R::Nenhuma, -1},
    };
    for (const Caso& c : casos) {
        // No case expects -2, so the call has to write the row itself, including -1 when the
        // patient is not in the list.
        int linha = -2;
        EXPECT_EQ(TRegrasAgenda::VerificaVaga(d, c.linha, c.paciente, programas(c.paciente), &linha), c.recusa)
            << c.linha << " " << c.paciente;
        EXPECT_EQ(linha, c.linhaPaciente) << c.linha << " " << c.paciente;
    }
    // An empty list needs its own answer, since row 0 does not exist there.
    EXPECT_EQ(TRegrasAgenda::VerificaVaga({}, 0, 100, progAna), R::ListaVazia);
    EXPECT_EQ(d[2].NomePrograma, S("HIPERDIA"));
}

TEST_F(AgendaRegrasTest, PendingBookingsAreDrawnIntoFreeSlotsOfTheirDay)
{
    QVector<TVagaAgenda> d = dia();
    EXPECT_EQ(TRegrasAgenda::PrimeiraLivre(d), 0);
    // The list opens with the line by interval, and that first line decides for the whole column
    // although rows 2 and 3 are by period.
    EXPECT_TRUE(TRegrasAgenda::MostraHora(d));
    // Horario holds the number of the schedule and Ordem the place within it, counted on across
    // its lines. Place 3 of schedule 1 is thus the first slot of its second line, row 2 of the
    // list.
    auto reserva = [](const QDate& data, int ordem, int horario, qint64 pac) {
        TReservaAgenda r;
        r.Data = data;
        r.Ordem = ordem;
        r.Horario = horario;
        r.Paciente = pac;
        r.NomePaciente = S("PENDENTE");
        return r;
    };
    const QDate dia23(2026, 11, 23);
    // Another day, another schedule and a slot taken meanwhile draw nothing.
    const QList<TReservaAgenda> pendentes{reserva(QDate(2026, 11, 30), 1, 1, 100), reserva(dia23, 1, 2, 100),
                                          reserva(dia23, 2, 1, 100), reserva(dia23, 3, 1, 101)};
    // The result is the row that was filled, not a count: only the last of the four bookings is
    // drawn, and it lands in row 2.
    EXPECT_EQ(TRegrasAgenda::SobrepoePendentes(d, pendentes), 2);
    EXPECT_EQ(d[0].Paciente, 0);
    // The stored booking of patient 102 keeps its slot against the pending one for the same place,
    // and is not marked as pending.
    EXPECT_EQ(d[1].Paciente, 102);
    EXPECT_FALSE(d[1].Pendente);
    EXPECT_EQ(d[2].Paciente, 101);
    EXPECT_TRUE(d[2].Pendente);
    EXPECT_EQ(TRegrasAgenda::CelulaPaciente(d[2]), S("101 - PENDENTE"));
    EXPECT_EQ(TRegrasAgenda::LinhaDoPaciente(d, 101), 2);
    // A day opening with a line by period shows the turn.
    const QVector<TVagaAgenda> todas = TRegrasAgenda::DiaAgenda(db, dia23, 1, 0, 5);
    // Speciality 0 takes in all schedules of the doctor: four slots of schedule 1 and one of
    // schedule 2.
    ASSERT_EQ(todas.size(), 5);
    EXPECT_FALSE(TRegrasAgenda::MostraHora(TRegrasAgenda::DiaAgenda(db, dia23, 1, 11, 5)));
    // The 24th is a Tuesday, for which no line exists, so the list is empty.
    EXPECT_TRUE(TRegrasAgenda::DiaAgenda(db, QDate(2026, 11, 24), 1, 10, 5).isEmpty());
}

TEST_F(AgendaRegrasTest, AHolidayRefusesWithTheBlockAndOtherwiseAsks)
{
    using F = TRegrasAgenda::Feriado;
    // Without ANO the holiday returns every year, so 23/11/2027 is refused as well. The next one
    // names its year and leaves 30/11/2027 free.
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES) values (1, 'TODO ANO', 23, 11)"));
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES, ANO) values (2, 'SO 2026', 30, 11, 2026)"));
    struct Caso {
        const char* bloqueio;
        QDate dia;
        F politica;
    };
    // A missing setting acts like "N": the user is asked. On a day that is no holiday the setting
    // plays no part.
    const Caso casos[] = {
        {"S", QDate(2026, 11, 23), F::Bloqueado}, {"S", QDate(2027, 11, 23), F::Bloqueado},
        {"S", QDate(2026, 11, 30), F::Bloqueado}, {"S", QDate(2027, 11, 30), F::NaoFeriado},
        {"N", QDate(2026, 11, 23), F::Perguntar}, {nullptr, QDate(2026, 11, 23), F::Perguntar},
        {"N", QDate(2026, 11, 24), F::NaoFeriado},
    };
    for (const Caso& c : casos) {
        // The flag has to be written before the call, which looks it up by itself. A value
        // remembered from an earlier case would fail where the flag turns from "S" to "N".
        bloqueio(c.bloqueio);
        EXPECT_EQ(TRegrasAgenda::PoliticaFeriado(c.dia), c.politica)
            << (c.bloqueio ? c.bloqueio : "-") << " " << c.dia.toString().toStdString();
    }
}

TEST_F(AgendaRegrasTest, ThePatientPanelWithPhonesSexAndPrograms)
{
    struct Caso {
        qint64 codigo;
        bool achado;
        const char *nome, *telefones, *sexo, *programas;
    };
    // The separator stays when only the second phone is known, giving " / 8888", but two missing
    // phones give an empty text. A missing sex is left empty too. An unknown code is told apart
    // from a patient with few data, such as 102, by Achado alone.
    const Caso casos[] = {
        {100, true, "ANA", "3333-0000 / 9999-1111", "Feminino", ";7;17;"},
        {101, true, "BETO", " / 8888", "Masculino", ";77;"},
        {102, true, "CAIO", "", "", ""},
        {999, false, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        const TPainelPaciente p = TRegrasAgenda::Paciente(db, c.codigo);
        EXPECT_EQ(p.Achado, c.achado) << c.codigo;
        EXPECT_EQ(p.Nome, S(c.nome));
        EXPECT_EQ(p.Telefones, S(c.telefones)) << c.codigo;
        EXPECT_EQ(p.Sexo, S(c.sexo));
        EXPECT_EQ(p.Programas, S(c.programas)) << c.codigo;
    }
    const TPainelPaciente ana = TRegrasAgenda::Paciente(db, 100);
    EXPECT_EQ(ana.CartaoSus, S("700000000000001"));
    EXPECT_EQ(ana.Nascimento, QDate(1980, 5, 2));
}

TEST_F(AgendaRegrasTest, TheDayListHoldsAsManySlotsAsTheShellCountsForTheDay)
{
    // The exceptions below belong to schedule 1 and cover one Monday each, with a quantity of 3
    // for 30/11 and of 0 for 07/12, where the weekly lines add up to 4.
    db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                 "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Inicio_Escala', 'F', 'S')"));
    db.execute(S("insert into FUNC_EXCESSAO (COD, GRADE_COD, DTINIC, DTTERM, QTDDIA) values (1, 1, '2026-11-30', '2026-11-30', 3)"));
    db.execute(S("insert into FUNC_EXCESSAO (COD, GRADE_COD, DTINIC, DTTERM, QTDDIA) values (2, 1, '2026-12-07', '2026-12-07', 0)"));
    // The dates are an ordinary Monday, a Tuesday without lines, the two Mondays with exceptions
    // and a Monday before the schedule begins on 01/01/2020.
    for (const QDate& d : {QDate(2026, 11, 23), QDate(2026, 11, 24), QDate(2026, 11, 30), QDate(2026, 12, 7),
                           QDate(2019, 11, 25)}) {
        const int vagas = TRegrasAgenda::DiaAgenda(db, d, 1, 10, 5).size();
        // Only agreement between the two calculations is tested, not a fixed number, so a mistake
        // made by both would pass. QuantidadeAgenda takes unit, speciality and doctor as text, in
        // the same order as DiaAgenda, and the date as day/month/year.
        EXPECT_EQ(vagas, TFuncaoLocal::QuantidadeAgenda(S("1"), S("10"), S("5"), d.toString(S("dd/MM/yyyy"))))
            << d.toString().toStdString();
    }
}
