// The schedule date picker: the days of the next 30 from the session date on
// which a running schedule of the professional at the unit falls, the
// speciality narrowing the schedules, and the choice handed back.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDataAgenda.h"
#include "USelecaoDataAgenda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Schedules are written with escala() and the resulting list is read with datas(). No schedule is
// seeded in SetUp, so each test sees only its own, and sets the session date before it asks for
// dates.
class DataAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The hook is static, so it is removed here or it would act on the windows of later tests.
        TfrmDataAgenda::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // A schedule of professional 5 at unit 1 with its weekdays.
    void escala(int cod, int esp, const char* inicio, const char* final, const QStringList& dias, int med = 5)
    {
        db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (?, ?, 1, ?, ?, ?)"),
                   {cod, med, esp, S(inicio), S(final)});
        // One row per weekday, tied to the schedule through COMP. CODIGO is the highest so far
        // plus one, and coalesce makes it 1 in an empty table. The rows go in one by one, so each
        // sees the code of the one before.
        for (const QString& d : dias)
            db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA) values ((select coalesce(max(CODIGO), 0) + 1 from FUNCHORA), ?, ?)"),
                       {cod, d});
    }
    // Builds the list in a window of its own that isn't shown, and returns lines such as "23/11
    // Segunda-Feira" in the list's order. An empty speciality takes the schedules of all of them.
    QStringList datas(const char* especialidade = "")
    {
        TfrmDataAgenda janela;
        janela.MontaLista(S("1"), S("5"), S(especialidade));
        QStringList r;
        for (janela.cdsDatas->First(); !janela.cdsDatas->Eof(); janela.cdsDatas->Next())
            r << janela.cdsDatas->FieldByName(S("data"))->AsDate().toString(S("dd/MM")) + S(" ")
                    + janela.cdsDatas->FieldByName(S("diasemana"))->AsString();
        return r;
    }
};

} // namespace

TEST_F(DataAgendaTest, MondaysAndThursdaysOfTheNextThirtyDays)
{
    escala(1, 10, "2020-01-01", "2099-12-31", {S("Segunda-Feira"), S("Quinta-Feira")});
    // A schedule not yet begun counts; one that has ended does not.
    escala(2, 10, "2099-01-01", "2099-12-31", {S("Sábado")});
    escala(3, 10, "2020-01-01", "2021-01-01", {S("Terça-Feira")});
    // Another professional, and a weekday written in other letters.
    escala(4, 10, "2020-01-01", "2099-12-31", {S("Quarta-Feira")}, 6);
    // Weekdays are matched letter by letter, so this lower-case name gives no dates.
    escala(5, 10, "2020-01-01", "2099-12-31", {S("sexta-feira")});
    struct Caso {
        QDate sessao;
        int segundaQuinta, sabados;
        const char* primeira;
    };
    // From 20/11 the Mondays are 23/11, 30/11, 07/12 and 14/12 and the Thursdays 26/11, 03/12,
    // 10/12 and 17/12, together 8; 21/12 is already too late. From 23/11 that day itself counts
    // and 21/12 fits in, so there are 9, while the Saturday 21/11 is past and 4 remain.
    const Caso casos[] = {
        {QDate(2026, 11, 20), 8, 5, "21/11 Sábado"},           // a Friday
        {QDate(2026, 11, 23), 9, 4, "23/11 Segunda-Feira"},    // a Monday: starts today
    };
    for (const Caso& c : casos) {
        dmGeral->DataSessao = c.sessao;
        const QStringList r = datas();
        EXPECT_EQ(r.size(), c.segundaQuinta + c.sabados) << r.join(S(", ")).toStdString();
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.first(), S(c.primeira));
        EXPECT_EQ(r.filter(S("Segunda-Feira")).size() + r.filter(S("Quinta-Feira")).size(), c.segundaQuinta);
        EXPECT_EQ(r.filter(S("Sábado")).size(), c.sabados);
        EXPECT_TRUE(r.filter(S("Terça")).isEmpty());
        EXPECT_TRUE(r.filter(S("Quarta")).isEmpty());
        // Without its first letter the text finds the Friday in either spelling.
        EXPECT_TRUE(r.filter(S("exta")).isEmpty());
    }
}

TEST_F(DataAgendaTest, TheSpecialityNarrowsAndTwoSchedulesListADayTwice)
{
    dmGeral->DataSessao = QDate(2026, 11, 20);
    // No schedule at all gives an empty list.
    EXPECT_TRUE(datas().isEmpty());
    escala(1, 10, "2020-01-01", "2099-12-31", {S("Segunda-Feira")});
    escala(2, 20, "2026-01-01", "2099-12-31", {S("Segunda-Feira"), S("Quinta-Feira")});
    EXPECT_EQ(datas("10").size(), 4);
    EXPECT_EQ(datas("20").size(), 8);
    EXPECT_EQ(datas("30").size(), 0);
    const QStringList todas = datas();
    // Speciality 10 has 4 Mondays, and 20 has 4 Mondays and 4 Thursdays. Without a speciality the
    // lists add up to 4 + 8 = 12.
    EXPECT_EQ(todas.size(), 12);
    // Both schedules fall on 23/11, and the day is listed once for each of them, not merged.
    EXPECT_EQ(todas.mid(0, 2), (QStringList{S("23/11 Segunda-Feira"), S("23/11 Segunda-Feira")}));
}

TEST_F(DataAgendaTest, EnterTakesTheCurrentDateAndEscGivesNone)
{
    dmGeral->DataSessao = QDate(2026, 11, 20);
    escala(1, 10, "2020-01-01", "2099-12-31", {S("Segunda-Feira")});
    struct Caso {
        int tecla;
        int linha;
        const char* resposta;
    };
    // Row 0 is 23/11 and row 1 is 30/11. Esc is sent with row 1 selected, so its empty answer
    // shows that a selected date isn't handed back without Enter.
    const Caso casos[] = {{Qt::Key_Return, 1, "30/11/2026"}, {Qt::Key_Escape, 1, ""}, {Qt::Key_Return, 0, "23/11/2026"}};
    for (const Caso& c : casos) {
        // The hook plays the user while SelecionaData runs, so it has to be set before the call.
        // It holds c by reference and is meant for this pass alone; the next pass sets a new one.
        TfrmDataAgenda::AoExibir = [&c](TfrmDataAgenda& j) {
            j.dbgrdDatas->setFocus();
            j.dbgrdDatas->selectRow(c.linha);
            QKeyEvent tecla(QEvent::KeyPress, c.tecla, Qt::NoModifier);
            // sendEvent delivers the key before it returns, so the event can live on the stack.
            QApplication::sendEvent(j.dbgrdDatas, &tecla);
        };
        // Created by name, as the other subsystems reach it.
        QWidget dono;
        // The test asks for the interface and doesn't name the window's class. Without a match the
        // pointer would be null, hence the ASSERT before its use.
        ISelecaoDataAgenda* seletor = ISelecaoDataAgenda::Cria(&dono);
        ASSERT_NE(seletor, nullptr);
        EXPECT_EQ(seletor->SelecionaData(S("1"), S("5"), QString()), S(c.resposta));
    }
    // Nobody works: the answer is empty.
    TfrmDataAgenda::AoExibir = [](TfrmDataAgenda& j) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.dbgrdDatas, &tecla);
    };
    TfrmDataAgenda janela;
    // Professional 7 has no schedule, so Enter falls on a list without rows and must still give an
    // empty text.
    EXPECT_EQ(janela.SelecionaData(S("1"), S("7"), QString()), QString());
}
