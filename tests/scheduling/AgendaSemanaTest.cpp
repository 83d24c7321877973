// The week view of a unit's doctors walked week by week, and the doctor's day
// opened from one of its cells: booked patients in their order with their
// places' hours, then the free places.
#include "TestDb.h"

#include "Dialogs.h"
#include "UAgendaSemana.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class AgendaSemanaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2027, 8, 10);
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        auto x = [this](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into ATIVIDADESP (COD, NOME) values (11, 'PEDIATRIA')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR ANA', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR D''AVILA', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (7, 'DR D''AVILA', 'S')");     // a homonym
        // DR ANA: CLINICO on Mondays, from 07:30 every 20 minutes, five places;
        // PEDIATRIA on Sundays and Saturdays, by period from 13:00, three places.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (1, 1, 'Segunda-Feira', 'POR INTERVALO', 5, '07:30', 20, '2020-01-01', 1)");
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 5, 1, 11, '2020-01-01', '2099-12-31')");
        int linha = 10;
        for (const char* d : {"Domingo", "Sábado"})
            x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
              "values (?, 2, ?, 'Por Período', 3, '13:00', 0, '2020-01-01', 1)",
              {linha++, S(d)});
        // DR D'AVILA (6): CLINICO on Tuesdays, two places, his schedule ending on 03/08/2027.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (3, 6, 1, 10, '2020-01-01', '2027-08-03')");
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (3, 3, 'Terça-Feira', 'POR INTERVALO', 2, '08:00', 30, '2020-01-01', 1)");
        // The homonym (7): CLINICO on Tuesdays too, running.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (4, 7, 1, 10, '2020-01-01', '2099-12-31')");
        x("insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
          "values (4, 4, 'Terça-Feira', 'POR INTERVALO', 2, '10:00', 30, '2020-01-01', 1)");
        for (int i = 0; i < 4; ++i)
            x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (?, ?)",
              {100 + i, QStringList{S("ANA"), S("BETO"), S("CAIO"), S("DIANA")}[i]});
    }
    void TearDown() override
    {
        form.reset();
        Tfrm_agenda_med::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    void reserva(int codigo, const QDate& d, int pac, int ordem, int comp, const char* status = "NÃO")
    {
        db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS) values (?, ?, ?, ?, ?, ?)"),
                   {codigo, d, pac, ordem, comp, S(status)});
    }
    Tfrm_agenda_semana* abre(const char* mes = nullptr)
    {
        form = std::make_unique<Tfrm_agenda_semana>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::processEvents();
        if (mes) {
            form->edtMesAno->setText(S(mes));
            form->edtMesAnoExit();
        }
        return form.get();
    }
    QString celula(int r, int c)
    {
        const QTableWidgetItem* it = form->grdSemana->item(r, c);
        return it ? it->text() : QString();
    }
    // The doctors of a column, top down.
    QStringList coluna(int c)
    {
        QStringList r;
        for (int l = 2; l < form->grdSemana->rowCount(); ++l)
            if (!celula(l, c).isEmpty()) r << celula(l, c);
        return r;
    }
    // The day view of a cell, as its rows read.
    QStringList dia(int r, int c, int* capacidade = nullptr, QString* titulo = nullptr)
    {
        QStringList linhas;
        Tfrm_agenda_med::AoExibir = [&](Tfrm_agenda_med& m) {
            for (const auto& l : m.Linhas()) linhas << S("%1|%2|%3|%4").arg(l.Seq).arg(l.Nome, l.Hora, l.Status);
            if (capacidade) *capacidade = m.Capacidade();
            if (titulo) *titulo = m.windowTitle();
        };
        form->grdSemana->setCurrentCell(r, c);
        form->btnConsulta->click();
        return linhas;
    }
    std::unique_ptr<Tfrm_agenda_semana> form;
};

} // namespace

TEST_F(AgendaSemanaTest, AMonthStartingOnSundayFillsTheWholeFirstWeek)
{
    Tfrm_agenda_semana* f = abre();
    // Opened on the session's month and unit.
    EXPECT_EQ(f->edtMesAno->text(), S("08/2027"));
    EXPECT_EQ(f->edtNomeUnidade->text(), S("UBS CENTRO"));
    EXPECT_TRUE(f->PrimeiraSemanaMostrada());
    const char* semana[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(celula(0, c), QDate(2027, 8, 1 + c).toString(S("dd/MM/yyyy")));
        EXPECT_EQ(celula(1, c), S(semana[c]));
    }
    EXPECT_EQ(coluna(0), QStringList{S("DR ANA -- PEDIATRIA")});
    EXPECT_EQ(coluna(1), QStringList{S("DR ANA -- CLINICO")});
    // The homonyms both on the 3rd, the last day of the ending schedule.
    EXPECT_EQ(coluna(2), (QStringList{S("DR D'AVILA -- CLINICO"), S("DR D'AVILA -- CLINICO")}));
    EXPECT_TRUE(coluna(3).isEmpty());
    EXPECT_EQ(f->DataAtual(), QDate(2027, 8, 8));
    // The next week: the ended schedule is gone.
    f->btnProxima->click();
    EXPECT_FALSE(f->PrimeiraSemanaMostrada());
    EXPECT_EQ(celula(0, 0), S("08/08/2027"));
    ASSERT_EQ(coluna(2).size(), 1);
    EXPECT_EQ(f->grdSemana->item(2, 2)->data(Tfrm_agenda_semana::CodigoMedico).toLongLong(), 7);
    // Back again: the first week, and nothing before it.
    f->btnAnterior->click();
    EXPECT_EQ(celula(0, 0), S("01/08/2027"));
    EXPECT_TRUE(f->PrimeiraSemanaMostrada());
    f->btnAnterior->click();
    EXPECT_EQ(celula(0, 0), S("01/08/2027"));
    // The month's last week stops at its last day; no week after it.
    for (int i = 0; i < 6; ++i) f->btnProxima->click();
    EXPECT_EQ(celula(0, 0), S("29/08/2027"));
    EXPECT_EQ(celula(0, 2), S("31/08/2027"));
    EXPECT_TRUE(celula(0, 3).isEmpty());
    EXPECT_TRUE(coluna(3).isEmpty());
    // Back from it, a full week.
    f->btnAnterior->click();
    EXPECT_EQ(celula(0, 0), S("22/08/2027"));
    EXPECT_EQ(celula(0, 6), S("28/08/2027"));
    EXPECT_FALSE(f->PrimeiraSemanaMostrada());
}

TEST_F(AgendaSemanaTest, AMonthStartingOnSaturdayFillsOnlyItsLastColumn)
{
    Tfrm_agenda_semana* f = abre("05/2027");
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(celula(0, c).isEmpty()) << c;
        EXPECT_TRUE(coluna(c).isEmpty()) << c;
    }
    EXPECT_EQ(celula(0, 6), S("01/05/2027"));
    EXPECT_EQ(coluna(6), QStringList{S("DR ANA -- PEDIATRIA")});
    f->btnProxima->click();
    EXPECT_EQ(celula(0, 0), S("02/05/2027"));
    f->btnProxima->click();
    // Back twice reaches the one-day first week again.
    f->btnAnterior->click();
    EXPECT_EQ(celula(0, 0), S("02/05/2027"));
    f->btnAnterior->click();
    EXPECT_EQ(celula(0, 6), S("01/05/2027"));
    EXPECT_TRUE(celula(0, 0).isEmpty());
    EXPECT_TRUE(f->PrimeiraSemanaMostrada());
    // An impossible month is refused; the arrows move the month.
    dialogs->clear();
    f->edtMesAno->setText(S("13/2027"));
    f->edtMesAnoExit();
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
    f->edtMesAno->setText(S("05/2027"));
    f->btnMesProx->click();
    EXPECT_EQ(f->edtMesAno->text(), S("06/2027"));
    EXPECT_EQ(celula(0, 2), S("01/06/2027"));
}

TEST_F(AgendaSemanaTest, TheDoctorsDayListsBookingsWithTheirPlacesHoursThenTheFreePlaces)
{
    const QDate segunda(2027, 8, 2), domingo(2027, 8, 1), terca(2027, 8, 3);
    reserva(1, segunda, 101, 1, 1);
    reserva(2, segunda, 100, 2, 1, "SIM");
    reserva(3, domingo, 102, 1, 2);
    reserva(4, domingo, 103, 2, 2);
    // More bookings than the homonym's two places.
    reserva(5, terca, 100, 1, 4);
    reserva(6, terca, 101, 2, 4);
    reserva(7, terca, 102, 3, 4);
    abre();
    int capacidade = 0;
    QString titulo;
    EXPECT_EQ(dia(2, 1, &capacidade, &titulo),
              (QStringList{S("1|BETO|07:30|NÃO"), S("2|ANA|07:50|SIM"), S("3|||NÃO"), S("4|||NÃO"), S("5|||NÃO")}));
    EXPECT_EQ(capacidade, 5);
    EXPECT_EQ(titulo, S("Agenda de DR ANA em 02/08/2027"));
    // By period: the line's hour on every booked row.
    EXPECT_EQ(dia(2, 0), (QStringList{S("1|CAIO|13:00|NÃO"), S("2|DIANA|13:00|NÃO"), S("3|||NÃO")}));
    // The homonyms: each cell opens its own doctor's day.
    int linhaHomonimo = -1;
    for (int r = 2; r < form->grdSemana->rowCount(); ++r)
        if (form->grdSemana->item(r, 2) && form->grdSemana->item(r, 2)->data(Tfrm_agenda_semana::CodigoMedico).toInt() == 7)
            linhaHomonimo = r;
    ASSERT_GE(linhaHomonimo, 2);
    const QStringList homonimo = dia(linhaHomonimo, 2, &capacidade);
    EXPECT_EQ(capacidade, 2);
    ASSERT_EQ(homonimo.size(), 3);
    EXPECT_EQ(homonimo[0], S("1|ANA|10:00|NÃO"));
    EXPECT_EQ(homonimo[2].section(QLatin1Char('|'), 0, 1), S("3|CAIO"));
    EXPECT_EQ(dia(linhaHomonimo == 2 ? 3 : 2, 2, &capacidade), (QStringList{S("1|||NÃO"), S("2|||NÃO")}));
    // An empty cell opens nothing.
    bool aberto = false;
    Tfrm_agenda_med::AoExibir = [&](Tfrm_agenda_med&) { aberto = true; };
    form->grdSemana->setCurrentCell(2, 3);
    form->btnConsulta->click();
    EXPECT_FALSE(aberto);
}
