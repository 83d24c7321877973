// The specialist centre's free-slot search: the days of the next 60 on which
// a doctor of the speciality still has room, one row per schedule line, its
// filters and the answer given to the booking window.
#include "TestDb.h"

#include "UCMIAgenda.h"
#include "UCMIPesqAgenda.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Tests fill schedules and bookings through the helpers and compare the search's row keys, made of
// date, doctor and hour, as in 23/11/2026-5-13:00. The clinic searched is unit 9 and the
// speciality is 10.
class CMIPesqAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->DataSessao = QDate(2026, 11, 20);   // a Friday
        const char* sql[] = {
            "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
        };
        for (const char* s : sql) db.execute(S(s));
        for (int med : {3, 5, 7, 8, 9, 12})
            db.execute(S("insert into funcionarios (cod, nome, ativo) values (?, ?, 'S')"), {med, S("DR %1").arg(med)});
    }
    // AoExibir is static and outlives the test. It is cleared because a hook left behind could run
    // in a later test with references to locals that no longer exist.
    void TearDown() override
    {
        TfrmCMIPesqAgenda::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // Last codes used for schedules and their lines. googletest builds a new fixture for each
    // test, so both start again at 0.
    int grade = 0, linha = 0;
    // Stores one schedule of speciality 10 and a line for each weekday, hour and number of places.
    // The lines point to their schedule through comp, which is why the counter is raised before
    // they go in.
    void escala(int med, const char* inicio, std::initializer_list<std::tuple<const char*, const char*, int>> linhas,
                const char* final = "2099-12-31", int unid = 9)
    {
        db.execute(S("insert into grade_horario (cod, med, unid, esp, inicio, final) values (?, ?, ?, 10, ?, ?)"),
                   {++grade, med, unid, S(inicio), S(final)});
        for (const auto& [dia, hora, quant] : linhas)
            db.execute(S("insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (?, ?, ?, ?, ?, ?, 1)"),
                       {++linha, grade, S(dia), quant, S(hora), S(hora)});
    }
    // Bookings go to speciality 20 and unit 4, neither of them the ones searched, so any effect on
    // the list shows that the doctor's whole day is counted.
    void marca(int med, const char* data, int n, int sit = 1)
    {
        for (int i = 0; i < n; ++i)
            db.execute(S("insert into cmiagenda (med_cod, espec_cod, unid_cod, data, sit) values (?, 20, 4, ?, ?)"),
                       {med, S(data), sit});
    }
    // Walks the dataset from the first row and leaves its cursor at the end.
    QStringList chaves(TClientDataSet* ds)
    {
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next()) r << ds->FieldByName(S("Cod"))->AsString();
        return r;
    }
    // Uses a new window for each call, so the list reflects what the database holds at that
    // moment.
    QStringList lista()
    {
        TfrmCMIPesqAgenda j;
        j.MontaLista(S("9"), QDate(2026, 11, 20), S("10"));
        EXPECT_EQ(j.windowTitle(), S("Pesquisa Agenda - CARDIOLOGIA"));
        return chaves(j.cdsVagas);
    }
};

} // namespace

TEST_F(CMIPesqAgendaTest, FreeLinesOfTheNextSixtyDays)
{
    // Two Monday lines of doctor 5; Saturdays of doctor 7 from 5 December on;
    // Sundays of doctor 8; a doctor of another unit and an ended schedule.
    escala(5, "2026-01-01", {{"Segunda-Feira", "08:00", 2}, {"Segunda-Feira", "13:00", 1}});
    escala(7, "2026-12-05", {{"Sábado", "09:00", 4}});
    escala(8, "2026-01-01", {{"Domingo", "10:00", 1}});
    escala(9, "2026-01-01", {{"Segunda-Feira", "08:00", 2}}, "2099-12-31", 4);
    escala(12, "2026-01-01", {{"Segunda-Feira", "08:00", 2}}, "2026-11-01");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* presente;   // a key that must be listed (empty: none)
        const char* ausente;    // a key that must not
        int linhas;
    };
    // Rows pile up from case to case. On 23/11 doctor 5 has 2 + 1 = 3 places. Two bookings leave
    // room, and the five with sit 2 do not count, so both lines stay. One more makes 3 and drops
    // both: 18 becomes 16. The holiday of 11/01 takes another Monday, leaving 14; the one of 2025
    // takes none; and 06/12/2026 takes one Sunday, 9 to 8.
    const Caso casos[] = {
        // Mondays 23/11 to 18/01 (9), two lines each; Saturdays 05/12 to 16/01 (7); Sundays 22/11 to 17/01 (9).
        {"every line", [] {}, "23/11/2026-5-13:00", "28/11/2026-7-09:00", 18 + 7 + 9},
        {"the day free while below both lines",
         [this] { marca(5, "2026-11-23", 2); marca(5, "2026-11-23", 5, 2); }, "23/11/2026-5-08:00", "", 18 + 7 + 9},
        {"a full day dropped, any unit or speciality", [this] { marca(5, "2026-11-23", 1); }, "30/11/2026-5-08:00",
         "23/11/2026-5-08:00", 16 + 7 + 9},
        {"a holiday of no year, also in the next year",
         [this] { db.execute(S("insert into feriados (cod, dia, mes) values (1, 11, 1)")); }, "04/01/2027-5-08:00",
         "11/01/2027-5-08:00", 14 + 7 + 9},
        {"a holiday of another year does not count",
         [this] { db.execute(S("insert into feriados (cod, dia, mes, ano) values (2, 7, 12, 2025)")); }, "07/12/2026-5-08:00",
         "", 14 + 7 + 9},
        {"a holiday of this year",
         [this] { db.execute(S("insert into feriados (cod, dia, mes, ano) values (3, 6, 12, 2026)")); }, "05/12/2026-7-09:00",
         "06/12/2026-8-10:00", 14 + 7 + 8},
    };
    for (const Caso& c : casos) {
        // Nothing is undone between cases, so their order matters and each expected count includes
        // the effects of those before it.
        c.prepara();
        const QStringList r = lista();
        EXPECT_EQ(r.size(), c.linhas) << c.nome;
        if (*c.presente) EXPECT_TRUE(r.contains(S(c.presente))) << c.nome;
        if (*c.ausente) EXPECT_FALSE(r.contains(S(c.ausente))) << c.nome;
        // Doctor 9 works in another unit and doctor 12's schedule ended on 01/11. The dates in the
        // keys use slashes, so these patterns can only match the doctor's code.
        EXPECT_TRUE(r.filter(S("-9-")).isEmpty() && r.filter(S("-12-")).isEmpty()) << c.nome;
    }
    // Ordered by date.
    const QStringList r = lista();
    // The Sunday of doctor 8 comes before the first Monday, although doctor 5's schedule was
    // stored earlier.
    EXPECT_EQ(r.first(), S("22/11/2026-8-10:00"));
}

TEST_F(CMIPesqAgendaTest, FiltersAndTheAnswer)
{
    for (int med : {3, 5, 7, 8, 9, 12}) escala(med, "2026-01-01", {{"Terça-Feira", "08:00", 1}});
    escala(5, "2026-01-01", {{"Quinta-Feira", "14:00", 1}});
    struct Caso {
        const char* nome;
        std::function<void(TfrmCMIPesqAgenda&)> filtro;
        int linhas;
    };
    // The sixty days count 20/11 itself and end on 18/01, so Tuesday 19/01 is left out. The list
    // 3,7-9 means doctors 3, 7, 8 and 9, with 8 Tuesdays each: 32 rows. From 14/01 only that day's
    // Thursday line of doctor 5 remains.
    const Caso casos[] = {
        // Tuesdays 24/11 to 12/01 (8) of six doctors; Thursdays of doctor 5 (8).
        {"doctors 3,7-9", [](TfrmCMIPesqAgenda& j) { j.rbMedico->setChecked(true); j.edtMedicos->setText(S("3,7-9")); }, 4 * 8},
        {"Thursdays", [](TfrmCMIPesqAgenda& j) { j.rbDia->setChecked(true); j.cmbDia->setCurrentText(S("Quinta")); }, 8},
        {"from a date", [](TfrmCMIPesqAgenda& j) { j.rbData->setChecked(true); j.edtData->setText(S("14/01/2027")); }, 1},
    };
    for (const Caso& c : casos) {
        // Starts at -1, which no case expects, so a hook that never ran fails the check.
        int listadas = -1;
        // PesquisaVagas gives its answer only after the window is done with, so the test acts
        // through this hook, which runs during the call. It sets the filter, searches, counts the
        // rows and then leaves with Esc.
        TfrmCMIPesqAgenda::AoExibir = [&](TfrmCMIPesqAgenda& j) {
            c.filtro(j);
            j.btnPesquisarClick();
            listadas = j.cdsLista->RecordCount();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(j.grdVagas, &esc);
        };
        TfrmCMIPesqAgenda j;
        EXPECT_EQ(j.PesquisaVagas(S("9"), S("20/11/2026"), S("10")), QString()) << c.nome;   // Esc: no answer
        EXPECT_EQ(listadas, c.linhas) << c.nome;
    }
    QList<std::pair<qint64, qint64>> faixas;
    // A part that is not a number refuses the text. A reversed range such as 9-7 is put in order.
    // The same list serves both calls, so first() being {7, 9} also shows that no 3 from the
    // refused text is left in front.
    EXPECT_FALSE(TfrmCMIPesqAgenda::CodigosDaLista(S("3,x"), faixas));
    EXPECT_TRUE(TfrmCMIPesqAgenda::CodigosDaLista(S("9-7"), faixas));
    EXPECT_EQ(faixas.first(), (std::pair<qint64, qint64>{7, 9}));

    // Enter on a row fills the booking window's date, doctor and hour.
    db.execute(S("update config set cmicodups = 9, cmidtrenov = '2026-11-30'"));
    db.execute(S("insert into config_aux (cod, campo, dias) values ((select coalesce(max(cod), 0) + 1 from config_aux), 'CMI_Reconsulta', 15)"));
    db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 3, 0, '2026-01-01')"));
    dmConexao->CodigoUnidade = S("3");
    auto* janela = new TfrmCMIAgenda;
    janela->FormStyle = TfrmCustomBase::fsNormal;
    janela->show();
    QApplication::setActiveWindow(janela);
    janela->dbedtCodEspec->setText(S("10"));
    janela->dbedtCodEspecExit();
    // Replaces the loop's last hook, whose captured locals are gone, before the button can run it.
    // It counts rows while stepping through cdsLista, since the grid row has the same position as
    // the record, and sends Enter on the wanted one.
    TfrmCMIPesqAgenda::AoExibir = [](TfrmCMIPesqAgenda& j) {
        int linha = 0;
        for (j.cdsLista->First(); !j.cdsLista->Eof(); j.cdsLista->Next(), ++linha)
            if (j.cdsLista->FieldByName(S("Cod"))->AsString() == S("26/11/2026-5-14:00")) break;
        j.grdVagas->setCurrentIndex(j.grdVagas->model()->index(linha, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.grdVagas, &enter);
    };
    janela->spbtnVagasClick();
    EXPECT_EQ(janela->dbedtData->text(), S("26/11/2026"));
    EXPECT_EQ(janela->dbedtCodMed->text(), S("5"));
    EXPECT_EQ(janela->dbedtHora->text(), S("14:00"));
    // Esc leaves the fields as they were.
    TfrmCMIPesqAgenda::AoExibir = [](TfrmCMIPesqAgenda& j) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(j.grdVagas, &esc);
    };
    // With an empty answer the booking window must keep the doctor chosen before, here 5.
    janela->spbtnVagasClick();
    EXPECT_EQ(janela->dbedtCodMed->text(), S("5"));
    delete janela;
}
