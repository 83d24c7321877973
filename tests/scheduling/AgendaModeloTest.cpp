// The unit agenda's database side: the day list and month list built from the
// professionals' schedules, the generator repair, the save of a request (one
// booking per slot, waiting-list entries) and the shared display rules.
#include "TestDb.h"

#include "UGravacaoAgenda.h"

namespace {

// Decodes the literals as UTF-8, so accented values such as 'NÃO' and "Terça-Feira" reach the
// database and the comparisons as the same text.
QString S(const char* t) { return QString::fromUtf8(t); }

// Gives each test the same professionals, schedules, patients and holiday, with helpers that write
// rows straight to the tables and read the results back as short strings. The expected lists in
// the tests are worked out from these rows, so a changed or added schedule line shifts slot
// numbers and free counts in several tests.
class AgendaModeloTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the inserts below would still run after a failed preparation.
        if (HasFatalFailure()) return;
        db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')"));
        db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DRA SEIS', 'S')"));
        db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (7, 'DR SETE', 'S')"));
        db.execute(S("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (8, 'DR INATIVO', 'N')"));
        db.execute(S("insert into PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) values (7, 'HIPERDIA')"));
        for (int p : {100, 101, 102})
            db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (?, ?)"),
                       {p, S("PACIENTE ") + QString::number(p)});
        // Professional 5, speciality 10: Mondays by interval and by period, Tuesdays by period.
        grade(1, 5, 10, "2020-01-01", "2099-12-31");
        // Three slots 20 minutes apart: 08:00, 08:20 and 08:40.
        linha(1, "Segunda-Feira", "POR INTERVALO", "08:00", 3, 20);
        // A line by period has no interval, so its two slots share the hour 13:00. The last
        // argument ties them to programme 7.
        linha(1, "Segunda-Feira", "Por Período", "13:00", 2, 0, 7);
        // One minute before noon, the last hour that still counts as "Manhã"; the 18:00 line below
        // sits on the first hour of "Noite".
        linha(1, "Segunda-Feira", "Por Período", "11:59", 1);
        linha(1, "Segunda-Feira", "Por Período", "18:00", 1);
        linha(1, "Segunda-Feira", "Por Período", "19:00", 4, 0, 0, 0);                        // inactive
        // Its validity ends on 2026-11-01, so it adds a 07:00 slot on Monday 2026-10-26 and none
        // from Monday 2026-11-02 on.
        linha(1, "Segunda-Feira", "POR INTERVALO", "07:00", 1, 0, 0, 1, "2026-01-01", "2026-11-01");
        linha(1, "Segunda-Feira", "Por Período", "06:00", 1, 0, 0, 1, "2027-01-01");           // not yet valid
        // linha takes a plain UTF-8 pointer. The temporary byte array behind constData lives until
        // the end of this statement, long enough for the call.
        linha(1, S("Terça-Feira").toUtf8().constData(), "Por Período", "09:00", 2);
        // Cuts Monday the 30th from seven slots to the first two in hour order, 08:00 and 08:20.
        db.execute(S("insert into FUNC_EXCESSAO (COD, GRADE_COD, DTINIC, DTTERM, QTDDIA) values (1, 1, '2026-11-30', '2026-11-30', 2)"));
        // A quantity of zero closes the days of the range altogether, here a Monday and a Tuesday
        // that would otherwise have slots.
        db.execute(S("insert into FUNC_EXCESSAO (COD, GRADE_COD, DTINIC, DTTERM, QTDDIA) values (2, 1, '2026-12-07', '2026-12-08', 0)"));
        // Professional 6: a schedule that ended.
        grade(2, 6, 10, "2020-01-01", "2026-11-01");
        linha(2, "Segunda-Feira", "Por Período", "08:00", 5);
        // Professional 7: a newer schedule replaces the former from its start.
        grade(3, 7, 10, "2020-01-01", "2099-12-31");
        linha(3, "Segunda-Feira", "Por Período", "08:00", 4);
        // Starts on a Sunday while schedule 3 still runs to 2099. On Monday the 9th the four 08:00
        // slots apply; on Monday the 16th just the two of this schedule do, not six.
        grade(4, 7, 10, "2026-11-15", "2099-12-31");
        linha(4, "Segunda-Feira", "POR INTERVALO", "14:00", 2, 30);
        // An inactive professional lists nothing.
        grade(5, 8, 10, "2020-01-01", "2099-12-31");
        linha(5, "Segunda-Feira", "Por Período", "08:00", 5);
        // The holiday is stored by day and month without a year. The 24th of November 2026 is a
        // Tuesday on which professional 5 has slots, so the month list can show the name beside a
        // count.
        db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES) values (1, 'DIA DE TESTE', 24, 11)"));
    }

    void grade(int cod, int med, int esp, const char* inicio, const char* final)
    {
        // The unit is fixed at 1, which is why the queries in these tests ask for unit 1.
        db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (?, ?, 1, ?, ?, ?)"),
                   {cod, med, esp, S(inicio), S(final)});
    }
    void linha(int grade, const char* dia, const char* tipo, const char* hora, int quant, int tempo = 0, int programa = 0,
               int ativo = 1, const char* inicio = "2020-01-01", const char* termino = nullptr)
    {
        // The line code is the highest stored plus one, so callers need not number the lines. A
        // programme of 0 and a missing end date are stored as null, meaning no programme and no
        // end.
        db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, DTTERM, ATIVO, COD_PROGRAMA) "
                     "values ((select coalesce(max(CODIGO), 0) + 1 from FUNCHORA), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {grade, S(dia), S(tipo), quant, S(hora), tempo, S(inicio), termino ? QVariant(S(termino)) : QVariant(),
                    ativo, programa ? QVariant(programa) : QVariant()});
    }
    void reserva(int codigo, const char* data, int ordem, int comp, qint64 pac, const char* status = "NÃO")
    {
        // Writes the booking directly, without the checks of TGravacaoAgenda. The row code doubles
        // as the per-patient request code, and the per-date code stays null.
        db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS, COD_AGEN_4_PAC) "
                     "values (?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, S(data), pac, ordem, comp, S(status), codigo});
    }
    // "ordem hora periodo [programa] [paciente]" per slot.
    QStringList dia(const char* data, int med = 5, QVariant esp = 10)
    {
        // The rows keep the order in which the procedure returns them, so comparing the lists also
        // checks the order. A null speciality is passed on as null.
        QStringList r;
        for (const QVariantList& l :
             db.select(S("select OUT_ORDEM, OUT_HORA, OUT_PERIODO, OUT_ID_PROGRAMA, OUT_NOME_PROGRAMA, OUT_COD_PAC, "
                         "OUT_NOME_PAC, OUT_COMPARECEU, OUT_COD_HORARIO, OUT_TIPO "
                         "from pr_monta_agenda_consulta(?, 1, ?, ?)"),
                       {S(data), esp, med})) {
            QString t = l[0].toString() + S(" ") + l[1].toTime().toString(S("hh:mm")) + S(" ") + l[2].toString();
            // Null columns add nothing to the text: a free slot reads "1 08:00 Manhã", a booked
            // one with a programme "5 13:00 Tarde P7 HIPERDIA 101 PACIENTE 101 SIM".
            if (!l[3].isNull()) t += S(" P") + l[3].toString() + S(" ") + l[4].toString();
            if (!l[5].isNull()) t += S(" ") + l[5].toString() + S(" ") + l[6].toString() + S(" ") + l[7].toString();
            r << t;
        }
        return r;
    }
    // Builds a slot to be saved. The hour is 08:00 whatever the order number, so the save tests
    // tell slots apart by date, order and schedule. An espera of 0 means the booking does not come
    // from the waiting list.
    TReservaAgenda vaga(const char* data, int ordem, qint64 pac, int comp = 1, qint64 espera = 0)
    {
        TReservaAgenda r;
        r.Data = QDate::fromString(S(data), Qt::ISODate);
        r.Ordem = ordem;
        r.Horario = comp;
        r.Paciente = pac;
        r.Hora = QTime(8, 0);
        r.ListaEspera = espera;
        return r;
    }
    // The condition is pasted into the statement as it is, and p fills its question marks in
    // order. "1 = 1" counts the whole table.
    int linhas(const char* where, const QVariantList& p = {})
    {
        return db.selectValue(S("select count(*) from AGENDA_CONSULTA where ") + S(where), p).toInt();
    }
};

} // namespace

TEST_F(AgendaModeloTest, TheDayListNumbersTheSlotsOfTheLinesValidThatDayInHourOrder)
{
    struct Caso {
        const char* data;
        int med;
        QStringList vagas;
    };
    // Numbers run across the lines of the schedule by hour, not by insertion: the interval line
    // takes 1 to 3, 11:59 takes 4, the two at 13:00 take 5 and 6, and 18:00 takes 7. Inactive
    // lines and lines outside their validity take no number.
    const QStringList segunda{S("1 08:00 Manhã"), S("2 08:20 Manhã"), S("3 08:40 Manhã"), S("4 11:59 Manhã"),
                              S("5 13:00 Tarde P7 HIPERDIA"), S("6 13:00 Tarde P7 HIPERDIA"), S("7 18:00 Noite")};
    // The extra 07:00 slot becomes number 1 and pushes the others up by one, so "5 13:00 Tarde P7
    // HIPERDIA" turns into "6 13:00 Tarde P7 HIPERDIA".
    QStringList antes{S("1 07:00 Manhã")};
    for (const QString& s : segunda) {
        QStringList p = s.split(' ');
        p[0] = QString::number(p[0].toInt() + 1);
        antes << p.join(' ');
    }
    const Caso casos[] = {
        {"2026-11-23", 5, segunda},                                          // Monday
        {"2026-10-26", 5, antes},                                            // the 07:00 line still valid
        {"2026-11-24", 5, {S("1 09:00 Manhã"), S("2 09:00 Manhã")}},         // "Terça-Feira"
        {"2026-11-25", 5, {}},                                               // no line on Wednesdays
        {"2026-11-30", 5, {S("1 08:00 Manhã"), S("2 08:20 Manhã")}},         // exception: 2 slots
        {"2026-12-07", 5, {}},                                               // exception: none
        {"2026-11-23", 6, {}},                                               // schedule ended
        {"2026-11-09", 7, {S("1 08:00 Manhã"), S("2 08:00 Manhã"), S("3 08:00 Manhã"), S("4 08:00 Manhã")}},
        {"2026-11-16", 7, {S("1 14:00 Tarde"), S("2 14:30 Tarde")}},         // the newer schedule
        {"2026-11-23", 8, {}},                                               // inactive professional
    };
    for (const Caso& c : casos) EXPECT_EQ(dia(c.data, c.med), c.vagas) << c.data << " " << c.med;
    // Every speciality of the professional when none is given.
    EXPECT_EQ(dia("2026-11-23", 5, QVariant()), segunda);
    // No schedule of professional 5 has speciality 11, so the filter leaves nothing.
    EXPECT_TRUE(dia("2026-11-23", 5, 11).isEmpty());
}

TEST_F(AgendaModeloTest, TheDayListShowsBookedSlotsWithTheirPatientAndTheirSchedule)
{
    // Both bookings name schedule 1 although slots 2 and 5 come from different lines, since the
    // order number counts over the whole day of the schedule.
    reserva(1, "2026-11-23", 2, 1, 100);
    reserva(2, "2026-11-23", 5, 1, 101, "SIM");
    reserva(3, "2026-11-30", 2, 1, 102);   // another day
    const QStringList r = dia("2026-11-23");
    // Booked slots stay in the list, so the size is still seven. The assertion also protects the
    // indexing below.
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0], S("1 08:00 Manhã"));
    EXPECT_EQ(r[1], S("2 08:20 Manhã 100 PACIENTE 100 NÃO"));
    EXPECT_EQ(r[4], S("5 13:00 Tarde P7 HIPERDIA 101 PACIENTE 101 SIM"));
    const QVariantList l =
        db.select(S("select OUT_COD_AGEND, OUT_COD_HORARIO, OUT_ESPEC_CODIGO, OUT_TIPO, OUT_DATA from "
                    "pr_monta_agenda_consulta('2026-11-23', 1, 10, 5) where OUT_ORDEM = 2"))
            .value(0);
    // value(0) yields an empty list when no row matches, so a missing slot fails here instead of
    // reading out of range.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].toInt(), 1);
    EXPECT_EQ(l[1].toInt(), 1);
    EXPECT_EQ(l[2].toInt(), 10);
    EXPECT_EQ(l[3].toString(), S("POR INTERVALO"));
    EXPECT_EQ(l[4].toDate(), QDate(2026, 11, 23));
}

TEST_F(AgendaModeloTest, TheMonthListCountsFreeSlotsPerWorkingDayWithHolidays)
{
    reserva(1, "2026-11-23", 2, 1, 100);
    reserva(2, "2026-11-17", 1, 1, 100);
    reserva(3, "2026-11-17", 2, 1, 101);   // Tuesday 17 fully booked
    // Each entry reads "day weekday free", followed by the holiday name if there is one.
    QStringList r;
    for (const QVariantList& l :
         db.select(S("select OUT_DATA, OUT_DIA_SEMANA, OUT_QTD_DISPONIVEL, OUT_UNIDADE, OUT_ESPEC, OUT_MEDICO, OUT_FERIADOS "
                     "from pr_monta_data_agenda('2026-11-01', '2026-11-30', 1, 10, 5)")))
        r << l[0].toDate().toString(S("dd")) + S(" ") + l[1].toString() + S(" ") + l[2].toString()
                + (l[6].isNull() ? QString() : S(" ") + l[6].toString());
    // Monday the 23rd has 7 slots less 1 booked, giving 6. Tuesday the 17th has 2 less 2 and stays
    // listed with 0. The holiday on the 24th keeps its two free slots, and the exception leaves 2
    // on the 30th. Days without a schedule line are left out.
    EXPECT_EQ(r, (QStringList{S("02 Segunda 7"), S("03 Terça 2"), S("09 Segunda 7"), S("10 Terça 2"),
                              S("16 Segunda 7"), S("17 Terça 0"), S("23 Segunda 6"), S("24 Terça 2 DIA DE TESTE"),
                              S("30 Segunda 2")}));
    // The whole unit: each professional and speciality with its own rows.
    QStringList todos;
    for (const QVariantList& l : db.select(S("select OUT_DATA, OUT_MEDICO, OUT_QTD_DISPONIVEL, OUT_UNIDADE, OUT_ESPEC "
                                             "from pr_monta_data_agenda('2026-11-09', '2026-11-16', 1, null, null)")))
        todos << l[0].toDate().toString(S("dd")) + S(" ") + l[1].toString() + S(" ") + l[2].toString() + S(" ")
                     + l[3].toString() + S("/") + l[4].toString();
    // Professional 7 goes from 4 to 2 free slots between the two Mondays as the newer schedule
    // takes over. Professionals 6 and 8 have no rows, one because the schedule ended, the other
    // for being inactive.
    EXPECT_EQ(todos, (QStringList{S("09 5 7 1/10"), S("09 7 4 1/10"), S("10 5 2 1/10"), S("16 5 7 1/10"),
                                  S("16 7 2 1/10")}));
}

TEST_F(AgendaModeloTest, TheGeneratorRepairOnlyEverRaisesTheGenerators)
{
    // The stored codes are 50 for the row, 30 per patient and 20 per date. The first two
    // generators must rise to them, while the third is set to 90 next and must not fall back to
    // 20.
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, ORDEM, COMP, COD_AGEN_4_PAC, COD_AGEN_4_DATA) "
                 "values (50, '2026-11-23', 1, 1, 30, 20)"));
    db.execute(S("alter sequence GEN_AGENDA_CONSULTA_4_DATA restart with 90"));
    // Reading the values runs the repair itself, so each call of this lambda is one more repair.
    auto valores = [&] {
        QStringList r;
        for (const QVariantList& l : db.select(S("select OUT_GERADOR, OUT_VALOR from pr_atualiza_gens('AGENDA_CONSULTA')")))
            r << l[0].toString() + S("=") + l[1].toString();
        return r;
    };
    const QStringList esperado{S("GEN_AGENDA_CONSULTA=50"), S("GEN_AGENDA_CONSULTA_4_PAC=30"),
                               S("GEN_AGENDA_CONSULTA_4_DATA=90")};
    EXPECT_EQ(valores(), esperado);
    EXPECT_EQ(valores(), esperado);   // a second run changes nothing
    // Draws a real value, which shows that the generator itself was moved and not merely reported
    // as 50.
    EXPECT_EQ(db.nextGeneratorValue(S("GEN_AGENDA_CONSULTA")), 51);
    // A new request shows the next code without taking it.
    EXPECT_EQ(TGravacaoAgenda::CodigoProvisorio(db, TTipoSolicitacao::PorPaciente), 31);
    // The same 31 again shows that the first call only looked at the generator.
    EXPECT_EQ(TGravacaoAgenda::CodigoProvisorio(db, TTipoSolicitacao::PorPaciente), 31);
    EXPECT_EQ(TGravacaoAgenda::CodigoProvisorio(db, TTipoSolicitacao::PorData), 91);
}

TEST_F(AgendaModeloTest, ARequestIsStoredWholeOrNotAtAll)
{
    // A stored booking of another patient holds slot 2 of the 23rd.
    reserva(1, "2026-11-23", 2, 1, 102);
    // Puts the row generator past the stored code 1, so the refusal below comes from the taken
    // slot and not from a repeated row code.
    db.execute(S("alter sequence GEN_AGENDA_CONSULTA restart with 10"));
    for (TTipoSolicitacao tipo : {TTipoSolicitacao::PorPaciente, TTipoSolicitacao::PorData}) {
        SCOPED_TRACE(tipo == TTipoSolicitacao::PorPaciente ? "per patient" : "per date");
        // The first pass leaves its two saved bookings behind; removing them frees their slots for
        // the second request type.
        db.execute(S("delete from AGENDA_CONSULTA where CODIGO <> 1"));
        TGravacaoAgenda g;
        g.Tipo = tipo;
        g.Solicitacao = 77;
        g.DataSolicitacao = QDate(2026, 11, 20);
        g.Usuario = 3;
        // The free slot comes before the taken one, so a save that kept what it had already
        // written would leave a row for the 30th.
        g.Novas = {vaga("2026-11-30", 1, 100), vaga("2026-11-23", 2, 100)};
        EXPECT_EQ(g.Grava(db), TGravacaoAgenda::Resultado::Conflito);
        EXPECT_EQ(linhas("CODIGO <> 1"), 0);
        EXPECT_EQ(linhas("CODIGO = 1 and PAC = 102"), 1);
        // After the conflict the object must be as it was before the call, still new, with the
        // code 77 and without row codes, because the same object is saved again below.
        EXPECT_TRUE(g.Nova);
        EXPECT_EQ(g.Solicitacao, 77);
        ASSERT_EQ(g.Novas.size(), 2);
        EXPECT_EQ(g.Novas[0].Codigo, 0);
        // Corrected to a free slot, the same request saves.
        g.Novas[1].Ordem = 3;
        ASSERT_EQ(g.Grava(db), TGravacaoAgenda::Resultado::Gravado);
        EXPECT_FALSE(g.Nova);
        // The request code goes into the column of its own type and the other column stays null.
        const char* coluna = tipo == TTipoSolicitacao::PorPaciente ? "COD_AGEN_4_PAC" : "COD_AGEN_4_DATA";
        const char* outra = tipo == TTipoSolicitacao::PorPaciente ? "COD_AGEN_4_DATA" : "COD_AGEN_4_PAC";
        EXPECT_EQ(linhas((S(coluna) + S(" = ? and ") + S(outra) + S(" is null and PAC = 100 and STATUS = 'NÃO' and "
                                                                       "DATAREQ = '2026-11-20' and USUARIO_COD = 3"))
                             .toUtf8()
                             .constData(),
                         {g.Solicitacao}),
                  2);
        EXPECT_NE(g.Novas[0].Codigo, 0);
        // The row code put into Novas by the save leads to the row with the corrected slot 3.
        EXPECT_EQ(linhas("CODIGO = ? and ORDEM = 3", {g.Novas[1].Codigo}), 1);
    }
}

TEST_F(AgendaModeloTest, ARowCodeAlreadyUsedRepairsTheGeneratorsAndSavesOnce)
{
    reserva(1, "2026-11-23", 2, 1, 102);
    reserva(2, "2026-11-23", 3, 1, 102);
    struct Caso {
        TTipoSolicitacao tipo;
        qint64 codigoMostrado;
    };
    for (const Caso& c : {Caso{TTipoSolicitacao::PorPaciente, 41}, Caso{TTipoSolicitacao::PorData, 0}}) {
        // Sets the row generator back below the stored codes 1 and 2 at the start of each pass, so
        // the save runs into a used code and has to repair the generators before it can finish.
        db.execute(S("alter sequence GEN_AGENDA_CONSULTA restart with 0"));
        db.execute(S("alter sequence GEN_AGENDA_CONSULTA_4_PAC restart with 40"));
        TGravacaoAgenda g;
        g.Tipo = c.tipo;
        g.Solicitacao = c.codigoMostrado;
        g.DataSolicitacao = QDate(2026, 11, 20);
        // Rows are not deleted between the passes. The second one takes another Monday, since slot
        // 1 of the 30th is already held by the first and would give a conflict.
        g.Novas = {vaga(c.tipo == TTipoSolicitacao::PorData ? "2026-12-14" : "2026-11-30", 1, 100)};
        ASSERT_EQ(g.Grava(db), TGravacaoAgenda::Resultado::Gravado);
        // Codes 1 and 2 belong to the stored bookings, so a row that got through must have a
        // higher one.
        EXPECT_GT(g.Novas[0].Codigo, 2);
        if (c.tipo == TTipoSolicitacao::PorPaciente) {
            // The request keeps the code it showed.
            EXPECT_EQ(g.Solicitacao, 41);
            // Exactly one row shows that the attempt repeated after the repair did not store the
            // booking twice.
            EXPECT_EQ(linhas("COD_AGEN_4_PAC = 41 and PAC = 100"), 1);
        }
    }
}

TEST_F(AgendaModeloTest, ABookingFromTheWaitingListMarksTheEntryAndItsDeletionFreesIt)
{
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, AGENDADO) values (1, 100, 1, 10, 'NÃO')"));
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, AGENDADO) values (2, 101, 1, 10, 'SIM')"));
    auto agendado = [&](int cod) {
        return db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = ?"), {cod}).toString();
    };
    // An entry booked already refuses the save.
    TGravacaoAgenda recusada;
    recusada.DataSolicitacao = QDate(2026, 11, 20);
    // The last argument links the slot to entry 2, which is already 'SIM'. The slot itself is
    // free, so the entry alone causes the refusal.
    recusada.Novas = {vaga("2026-11-23", 1, 101, 1, 2)};
    EXPECT_EQ(recusada.Grava(db), TGravacaoAgenda::Resultado::EsperaAgendada);
    EXPECT_EQ(linhas("1 = 1"), 0);

    TGravacaoAgenda g;
    g.DataSolicitacao = QDate(2026, 11, 20);
    g.Novas = {vaga("2026-11-23", 1, 100, 1, 1)};
    ASSERT_EQ(g.Grava(db), TGravacaoAgenda::Resultado::Gravado);
    EXPECT_EQ(agendado(1), S("SIM"));
    EXPECT_EQ(linhas("LISTA_ESPERA_COD = 1"), 1);
    // Taken out of its stored request, the entry waits again.
    g.Removidas = g.Novas;
    // Removidas has just received the saved slots with their row codes. Novas must be emptied, or
    // the same slot would be both removed and kept in one save.
    g.Novas.clear();
    ASSERT_EQ(g.Grava(db), TGravacaoAgenda::Resultado::Gravado);
    EXPECT_EQ(agendado(1), S("NÃO"));
    EXPECT_EQ(linhas("1 = 1"), 0);
    // Booked again and deleted with its request.
    TGravacaoAgenda h;
    // Tipo is left at its default here, and the deletion below looks the request up as per
    // patient.
    h.DataSolicitacao = QDate(2026, 11, 20);
    // One booking comes from the waiting list and the other does not, so the deletion has to
    // remove both rows while freeing a single entry.
    h.Novas = {vaga("2026-11-23", 1, 100, 1, 1), vaga("2026-11-30", 1, 100)};
    ASSERT_EQ(h.Grava(db), TGravacaoAgenda::Resultado::Gravado);
    EXPECT_EQ(agendado(1), S("SIM"));
    EXPECT_EQ(TGravacaoAgenda::ExcluiSolicitacao(db, TTipoSolicitacao::PorPaciente, h.Solicitacao),
              TGravacaoAgenda::ResultadoExclusao::Excluida);
    EXPECT_EQ(agendado(1), S("NÃO"));
    // Entry 2 belongs to no booking of this request and must keep its mark.
    EXPECT_EQ(agendado(2), S("SIM"));
    EXPECT_EQ(linhas("1 = 1"), 0);
}

TEST_F(AgendaModeloTest, ARequestWithAnAttendedBookingIsNotDeleted)
{
    db.execute(S("insert into LISTA_ESPERA (COD, PAC, AGENDADO) values (1, 100, 'SIM')"));
    // The waiting-list entry hangs on the booking that was not attended. The attended one is the
    // other row of request 9, so a single 'SIM' has to hold back the whole request.
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS, COD_AGEN_4_DATA, LISTA_ESPERA_COD) "
                 "values (1, '2026-11-23', 100, 1, 1, 'NÃO', 9, 1)"));
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS, COD_AGEN_4_DATA) "
                 "values (2, '2026-11-23', 101, 2, 1, 'SIM', 9)"));
    EXPECT_EQ(TGravacaoAgenda::ExcluiSolicitacao(db, TTipoSolicitacao::PorData, 9),
              TGravacaoAgenda::ResultadoExclusao::Comparecida);
    EXPECT_EQ(linhas("COD_AGEN_4_DATA = 9"), 2);
    // The refusal must come before any entry is freed; otherwise the booking would remain while
    // its patient was waiting again.
    EXPECT_EQ(db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = 1")).toString(), S("SIM"));
    // With the attendance withdrawn, the same call goes through, removes both rows and frees the
    // entry.
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'NÃO' where CODIGO = 2"));
    EXPECT_EQ(TGravacaoAgenda::ExcluiSolicitacao(db, TTipoSolicitacao::PorData, 9),
              TGravacaoAgenda::ResultadoExclusao::Excluida);
    EXPECT_EQ(linhas("1 = 1"), 0);
    EXPECT_EQ(db.selectValue(S("select AGENDADO from LISTA_ESPERA where COD = 1")).toString(), S("NÃO"));
}

// Uses plain TEST because these functions work on the values passed in and need no database.
TEST(AgendaExibicao, HourTurnAttendanceAndPatientCells)
{
    struct Hora {
        const char* tipo;
        QTime hora;
        const char* texto;
    };
    // A type by interval shows the clock time in either letter case. Other types, the empty one
    // included, show the turn, which changes at 12:00 and at 18:00: 11:59 is "Manhã", 12:00
    // "Tarde", 17:59 "Tarde" and 18:00 "Noite".
    const Hora horas[] = {
        {"POR INTERVALO", QTime(8, 20), "08:20"}, {"Por Intervalo", QTime(13, 5), "13:05"},
        {"Por Período", QTime(11, 59), "Manhã"},   {"Por Período", QTime(12, 0), "Tarde"},
        {"Por Período", QTime(17, 59), "Tarde"},   {"Por Período", QTime(18, 0), "Noite"},
        {"", QTime(7, 0), "Manhã"},
    };
    for (const Hora& h : horas) EXPECT_EQ(TGravacaoAgenda::HoraTurno(S(h.tipo), h.hora), S(h.texto)) << h.tipo;

    const QDateTime agora(QDate(2026, 11, 20), QTime(10, 0));
    struct Comp {
        QDate dia;
        const char* status;
        const char* texto;
    };
    // 'SIM' is shown even for a day still to come. 'NÃO' stays blank until the day has begun: at
    // 10:00 on the 20th it is blank for the 21st and shown for the 20th and 19th.
    const Comp comps[] = {
        {QDate(2026, 11, 21), "NÃO", ""},    {QDate(2026, 11, 21), "SIM", "SIM"},
        {QDate(2026, 11, 20), "NÃO", "NÃO"}, {QDate(2026, 11, 20), "SIM", "SIM"},
        {QDate(2026, 11, 19), "NÃO", "NÃO"},
    };
    for (const Comp& c : comps)
        EXPECT_EQ(TGravacaoAgenda::Comparecimento(S(c.status), c.dia, agora), S(c.texto)) << c.dia.toString().toStdString();
    // At midnight the day has not yet begun.
    EXPECT_EQ(TGravacaoAgenda::Comparecimento(S("NÃO"), QDate(2026, 11, 20), QDateTime(QDate(2026, 11, 20), QTime(0, 0))),
              QString());

    EXPECT_EQ(TGravacaoAgenda::CelulaPaciente(100, S("MARIA")), S("100 - MARIA"));
    // Patient code 0 stands for a free slot and gives an empty cell rather than "0 - ".
    EXPECT_EQ(TGravacaoAgenda::CelulaPaciente(0, QString()), QString());
}
