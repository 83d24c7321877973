// Rules of the weekly schedule: interval arithmetic, conflicts between
// slots and the weekly workload of a schedule header.
#include "UEscalaRegras.h"

#include <gtest/gtest.h>

namespace {

// Checks the schedule rules of TEscalaRegras with no window or database: whatever a rule needs is
// passed in. Slots come from slot(), are gathered in a list standing for the stored schedule, and
// a candidate is judged against that list by RegraConflito for clashes or RegraCarga for weekly
// hours. A clash result carries Aceito with a refusal in Mensagem or a notice in Aviso, while the
// workload rule returns a text that is empty when the hours fit. The fixed date below stands for
// today, so the outcome does not depend on the day the tests run.
const QDate hoje(2024, 3, 1);

// By default a slot is active, valid from 1 January 2024 and open-ended, since a null QDate as
// termino means no end date. Candidates use codigo 0 because they are not stored yet. The unit
// name is built from its number, so unit 2 appears as "UBS 2" in the expected messages.
THorarioEscala slot(qint64 codigo, qint64 grade, qint64 unidade, const char* dia, const char* hora, const char* final,
                    QDate inicio = QDate(2024, 1, 1), QDate termino = QDate(), int ativo = 1)
{
    THorarioEscala h;
    h.Codigo = codigo;
    h.Grade = grade;
    h.Unidade = unidade;
    h.NomeUnidade = QStringLiteral("UBS %1").arg(unidade);
    h.Dia = QString::fromUtf8(dia);
    h.Hora = QTime::fromString(QLatin1String(hora), QStringLiteral("HH:mm"));
    h.Final = QTime::fromString(QLatin1String(final), QStringLiteral("HH:mm"));
    h.DtInicio = inicio;
    h.DtTerm = termino;
    h.Ativo = ativo;
    return h;
}

} // namespace

TEST(EscalaRegrasTest, IntervalArithmetic)
{
    const QTime oito(8, 0), dez(10, 0);
    // 8 appointments of 15 minutes take 120 minutes, so a start at 08:00 ends at 10:00.
    EXPECT_EQ(TEscalaRegras::FinalPorQuantidade(oito, 8, 15), dez);
    EXPECT_EQ(TEscalaRegras::TempoPorQuantidade(oito, dez, 7), 17);   // 120 / 7 = 17.1
    EXPECT_EQ(TEscalaRegras::QuantidadePorTempo(oito, dez, 15), 8);
    // A half goes to the even neighbour: 120 / 48 = 2.5 and 90 / 20 = 4.5.
    EXPECT_EQ(TEscalaRegras::TempoPorQuantidade(oito, dez, 48), 2);
    EXPECT_EQ(TEscalaRegras::QuantidadePorTempo(oito, QTime(9, 30), 20), 4);
    // A length of zero gives a quantity of zero instead of a division by zero.
    EXPECT_EQ(TEscalaRegras::QuantidadePorTempo(oito, dez, 0), 0);
    // Hour and minute may have a single digit, and four digits without a colon are split into two
    // and two. Text that is no time comes back as an invalid QTime, so a caller has to test
    // isValid.
    EXPECT_EQ(TEscalaRegras::NormalizaHora(QStringLiteral("8:5")), QTime(8, 5));
    EXPECT_EQ(TEscalaRegras::NormalizaHora(QStringLiteral("0730")), QTime(7, 30));
    EXPECT_FALSE(TEscalaRegras::NormalizaHora(QStringLiteral("25:00")).isValid());
    EXPECT_FALSE(TEscalaRegras::NormalizaHora(QStringLiteral("ab")).isValid());
}

TEST(EscalaRegrasTest, ConflictRules)
{
    // One slot per weekday, so a candidate meets a single stored slot: Monday active, Tuesday
    // inactive without an end date, Wednesday inactive and ended on 1 February. The last two
    // belong to another header and unit than the candidates, which shows that clashes are looked
    // for across both.
    const QVector<THorarioEscala> lista = {
        slot(1, 10, 1, "Segunda-Feira", "08:00", "12:00"),
        slot(2, 20, 2, "Terça-Feira", "08:00", "12:00", QDate(2024, 1, 1), QDate(), 0),
        slot(3, 20, 2, "Quarta-Feira", "08:00", "12:00", QDate(2024, 1, 1), QDate(2024, 2, 1), 0),
    };
    // emEdicao is the code of the stored slot the candidate replaces, or 0 for a new one. Starting
    // at 12:00 only touches the 08:00 to 12:00 span, while 11:59 overlaps it by one minute and is
    // refused, unless slot 1 itself is being edited. On Wednesday a validity from 15 January still
    // meets the slot that ended on 1 February; one from 1 March does not.
    const struct {
        THorarioEscala novo;
        qint64 emEdicao;
        bool aceito;
        const char* inicio;   // start of the refusal
    } casos[] = {
        {slot(0, 10, 1, "Segunda-Feira", "12:00", "16:00"), 0, true, ""},      // touching spans
        {slot(0, 10, 1, "Segunda-Feira", "11:59", "16:00"), 0, false,
         "Este horário está conflitante com um horário ativo já cadastrado, conforme descrito abaixo:"},
        {slot(0, 10, 1, "Segunda-Feira", "11:59", "16:00"), 1, true, ""},       // the slot being replaced
        {slot(0, 10, 1, "Terça-Feira", "09:00", "10:00"), 0, false,
         "Este horário está conflitante com um horário INATIVO que não contém data de TÉRMINO informada"},
        {slot(0, 10, 1, "Quarta-Feira", "09:00", "10:00", QDate(2024, 1, 15)), 0, false,
         "Este horário está conflitante com um horário INATIVO, conforme descrito abaixo:"},
        // an inactive slot ended before the new validity does not block
        {slot(0, 10, 1, "Quarta-Feira", "09:00", "10:00", QDate(2024, 3, 1)), 0, true, ""},
        // a new slot ending before the old one starts does not clash
        {slot(0, 10, 1, "Segunda-Feira", "09:00", "10:00", QDate(2023, 1, 1), QDate(2023, 12, 31)), 0, true, ""},
    };
    for (const auto& c : casos) {
        // The 0 after emEdicao means that no unit is set as specialist centre, so a clash can only
        // lead to a refusal.
        const TConflitoEscala r = TEscalaRegras::RegraConflito(lista, c.novo, c.emEdicao, 0, QString(), hoje);
        EXPECT_EQ(r.Aceito, c.aceito) << c.novo.Dia.toStdString() << " " << c.inicio;
        // Only the opening sentence is compared here, enough to tell the three kinds of refusal
        // apart; an accepted slot must leave no message.
        if (!c.aceito) EXPECT_TRUE(r.Mensagem.startsWith(QString::fromUtf8(c.inicio))) << r.Mensagem.toStdString();
        else EXPECT_TRUE(r.Mensagem.isEmpty());
    }
    const TConflitoEscala ativo =
        TEscalaRegras::RegraConflito(lista, slot(0, 10, 1, "Segunda-Feira", "11:59", "16:00"), 0, 0, QString(), hoje);
    EXPECT_EQ(ativo.Mensagem, QStringLiteral("Este horário está conflitante com um horário ativo já cadastrado, conforme descrito "
                                             "abaixo:\r\n\r\nUnidade: 1 - UBS 1\r\nDia: Segunda-Feira\r\nData de início: 01/01/2024"
                                             "\r\nHora inicial: 08:00\r\nHora final: 12:00"));
    const TConflitoEscala inativo =
        TEscalaRegras::RegraConflito(lista, slot(0, 10, 1, "Quarta-Feira", "09:00", "10:00", QDate(2024, 1, 15)), 0, 0, QString(), hoje);
    // The inactive message has an end date line and closes with a line break, whereas the active
    // one above stops right after the final hour.
    EXPECT_TRUE(inativo.Mensagem.endsWith(QStringLiteral("Data de término: 01/02/2024\r\nHora inicial: 08:00\r\nHora final: 12:00\r\n")))
        << inativo.Mensagem.toStdString();
}

// Each box shows its sentence, a blank line and the slot's lines; the inactive ones
// add the end date when there is one and close with a blank line.
TEST(EscalaRegrasTest, ConflictBoxesReadAsWritten)
{
    const QVector<THorarioEscala> lista = {
        slot(1, 10, 1, "Segunda-Feira", "08:00", "12:00"),
        slot(2, 20, 2, "Terça-Feira", "08:00", "12:00", QDate(2024, 1, 1), QDate(), 0),
        slot(3, 20, 2, "Quarta-Feira", "08:00", "12:00", QDate(2024, 1, 1), QDate(2024, 2, 1), 0),
    };
    // unidadeCMI is 0 for the three refusals. The last row sets it to 9, the candidate's own unit,
    // so its Monday clash with unit 1 becomes a notice.
    const struct {
        THorarioEscala novo;
        qint64 unidadeCMI;
        const char* texto;
    } casos[] = {
        {slot(0, 10, 1, "Segunda-Feira", "09:00", "10:00"), 0,
         "Este horário está conflitante com um horário ativo já cadastrado, conforme descrito abaixo:\r\n\r\n"
         "Unidade: 1 - UBS 1\r\nDia: Segunda-Feira\r\nData de início: 01/01/2024\r\nHora inicial: 08:00\r\nHora final: 12:00"},
        {slot(0, 10, 1, "Terça-Feira", "09:00", "10:00"), 0,
         "Este horário está conflitante com um horário INATIVO que não contém data de TÉRMINO informada, conforme descrito "
         "abaixo:\r\n\r\nUnidade: 2 - UBS 2\r\nDia: Terça-Feira\r\nData de início: 01/01/2024\r\nHora inicial: 08:00\r\n"
         "Hora final: 12:00\r\n"},
        {slot(0, 10, 1, "Quarta-Feira", "09:00", "10:00", QDate(2024, 1, 15)), 0,
         "Este horário está conflitante com um horário INATIVO, conforme descrito abaixo:\r\n\r\nUnidade: 2 - UBS 2\r\n"
         "Dia: Quarta-Feira\r\nData de início: 01/01/2024\r\nData de término: 01/02/2024\r\nHora inicial: 08:00\r\n"
         "Hora final: 12:00\r\n"},
        // the specialist centre's notice: the slot, a blank line and the reason it passes
        {slot(0, 90, 9, "Segunda-Feira", "10:00", "11:00"), 9,
         "Este horário está conflitante com um horário já cadastrado, conforme descrito abaixo:\r\n\r\nUnidade: 1 - UBS 1\r\n"
         "Dia: Segunda-Feira\r\nData de início: 01/01/2024\r\nHora inicial: 08:00\r\nHora final: 12:00\r\n\r\n"
         "A escala poderá ser incluida pois a Unidade (9 - CMI) selecionada esta definida como Unidade da CMI."},
    };
    for (const auto& c : casos) {
        const TConflitoEscala r = TEscalaRegras::RegraConflito(lista, c.novo, 0, c.unidadeCMI, QStringLiteral("CMI"), hoje);
        // A refusal is read from Mensagem and the centre's notice from Aviso, so the row's
        // unidadeCMI decides which one holds the text.
        EXPECT_EQ(c.unidadeCMI != 0 ? r.Aviso : r.Mensagem, QString::fromUtf8(c.texto)) << c.novo.Dia.toStdString();
    }
}

TEST(EscalaRegrasTest, SpecialistCentreUnitAcceptsClashesWithOtherUnitsOnly)
{
    const QVector<THorarioEscala> lista = {slot(1, 10, 1, "Segunda-Feira", "08:00", "12:00")};
    // the new slot is in the centre (unit 9); the clash lies in unit 1: accepted with a notice
    TConflitoEscala r = TEscalaRegras::RegraConflito(lista, slot(0, 90, 9, "Segunda-Feira", "10:00", "11:00"), 0, 9,
                                                     QStringLiteral("CMI"), hoje);
    EXPECT_TRUE(r.Aceito);
    EXPECT_TRUE(r.Aviso.startsWith(QStringLiteral("Este horário está conflitante com um horário já cadastrado")));
    EXPECT_TRUE(r.Aviso.endsWith(QStringLiteral("A escala poderá ser incluida pois a Unidade (9 - CMI) selecionada esta definida "
                                                "como Unidade da CMI.")));
    // a clash inside the centre itself is refused
    const QVector<THorarioEscala> naCentral = {slot(1, 10, 1, "Segunda-Feira", "08:00", "12:00"),
                                               slot(2, 91, 9, "Segunda-Feira", "10:30", "12:00")};
    // The candidate clashes twice: with unit 1, which alone would pass, and with unit 9 from 10:30
    // to 11:00. The tolerated clash comes first in the list, so the rule must not stop there; the
    // refusal has to name unit 9.
    r = TEscalaRegras::RegraConflito(naCentral, slot(0, 90, 9, "Segunda-Feira", "10:00", "11:00"), 0, 9, QStringLiteral("CMI"), hoje);
    EXPECT_FALSE(r.Aceito);
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Unidade: 9 - UBS 9"))) << r.Mensagem.toStdString();
    // another unit is never let through
    r = TEscalaRegras::RegraConflito(lista, slot(0, 20, 2, "Segunda-Feira", "10:00", "11:00"), 0, 9, QString(), hoje);
    // The candidate is in unit 2 while the centre is unit 9, so the ordinary refusal applies.
    EXPECT_FALSE(r.Aceito);
}

TEST(EscalaRegrasTest, WorkloadCountsActiveSlotsOfTheHeaderOnceAndRoundsHoursUp)
{
    QVector<THorarioEscala> lista;
    const char* dias[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira"};
    // Four days of 4 hours make the 16 hours that count. Each of the three slots added below
    // breaks one condition and must contribute nothing.
    for (int i = 0; i < 4; ++i) lista << slot(i + 1, 10, 1, dias[i], "08:00", "12:00");   // 16 h
    lista << slot(9, 10, 1, "Sábado", "08:00", "12:00", QDate(2024, 1, 1), QDate(), 0);     // inactive
    lista << slot(8, 20, 1, "Sábado", "08:00", "12:00");                                     // another header
    lista << slot(7, 10, 1, "Domingo", "08:00", "12:00", QDate(2023, 1, 1), QDate(2023, 12, 31));   // ended
    // 16 + 4 = 20 hours equals the limit of 20 and is accepted. Counting any one of the excluded
    // slots would give 24 and fail.
    EXPECT_TRUE(TEscalaRegras::RegraCarga(lista, slot(0, 10, 1, "Sexta-Feira", "08:00", "12:00"), 0, 20).isEmpty());
    // One minute more makes 20 h 01 min, which is rounded up to 21 and exceeds 20. The rounding
    // applies to the total, not to each slot.
    EXPECT_EQ(TEscalaRegras::RegraCarga(lista, slot(0, 10, 1, "Sexta-Feira", "08:00", "12:01"), 0, 20),
              QStringLiteral("Quantid. de Horas Agendadas.: 21h\r\nCarga Horário do Profissional.: 20"));
    // replacing slot 1 by a longer one counts it with its new times only
    EXPECT_TRUE(TEscalaRegras::RegraCarga(lista, slot(0, 10, 1, "Segunda-Feira", "08:00", "16:00"), 1, 20).isEmpty());
    // a header without workload takes no active slot
    EXPECT_FALSE(TEscalaRegras::RegraCarga({}, slot(0, 30, 1, "Sexta-Feira", "08:00", "08:01"), 0, 0).isEmpty());
}
