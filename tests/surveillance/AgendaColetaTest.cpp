// Water collection agenda: the booking checks, one booking per date and time
// whatever the unit and place, an inactive unit refused, the week grid of a
// month that starts on a Saturday, its taller days and the booking's detail.
#include "TestDb.h"

#include "UAguaVisualiza.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "agenda_semana_a.h"
#include "agendar_agua.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture with two active units (1 and 2), one inactive (3) and two places. Windows are kept in
// the fixture's own pointers, so that TearDown controls when they are destroyed.
class AgendaColetaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Has to succeed before the next line, which uses the dmGeral created by it.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : {
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UBS CENTRO', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'UBS RURAL', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (3, 'UBS FECHADA', 'N')",
                 "INSERT INTO POCO (COD, NOME) VALUES (1, 'POCO DA ESCOLA')",
                 "INSERT INTO POCO (COD, NOME) VALUES (2, 'NASCENTE')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    // The windows are destroyed first, while the data modules they were opened on still exist;
    // ShellTest::TearDown deletes those.
    void TearDown() override
    {
        agendar.reset();
        semana.reset();
        ShellTest::TearDown();
    }
    // Creates the window into the given fixture pointer, destroying one already held there, and
    // returns a plain pointer that the caller must not delete.
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // Fills the booking form and confirms it as a user would. The Exit methods are called by hand
    // after the unit and place codes, because setText does not move the focus; the unit's name,
    // which the form requires, is looked up there. The click comes last, once every field is set.
    void agenda(Tfrm_agendar_a* f, const QDate& data, const char* hora, const char* unidade, const char* poco)
    {
        f->msk_data->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
        f->msk_hora->setText(QLatin1String(hora));
        f->edt_cod_unid->setText(QLatin1String(unidade));
        f->edt_cod_unidExit();
        f->edt_responsavel->setText(QStringLiteral("TECNICO"));
        f->edt_cod_poco->setText(QLatin1String(poco));
        f->edt_cod_pocoExit();
        f->edt_requisitante->setText(QStringLiteral("SECRETARIA"));
        f->btnAdiciona->click();
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    // A grid cell that was never given an item yields null from item(), read here as empty text,
    // so tests can compare empty days directly.
    QString celula(int linha, int coluna)
    {
        const QTableWidgetItem* i = semana->agenda->item(linha, coluna);
        return i ? i->text() : QString();
    }
    // Row 0 of the grid carries the dates, from Sunday in column 0 to Saturday in column 6. Row 1
    // carries the weekday names and the bookings start at row 2.
    QStringList datasDaSemana()
    {
        QStringList d;
        for (int c = 0; c < 7; ++c) d << celula(0, c);
        return d;
    }
    std::unique_ptr<Tfrm_agendar_a> agendar;
    std::unique_ptr<Tfrm_agenda_semana_a> semana;
};

} // namespace

TEST_F(AgendaColetaTest, OneBookingPerDateAndTime)
{
    Tfrm_agendar_a* f = mostra(agendar);
    EXPECT_EQ(f->msk_solicitado->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    // Counted from the session date, so the day lies ahead whenever the test runs and the past
    // date warning stays out of this part.
    const QDate dia = dmGeral->DataSessao.addDays(3);
    f->msk_data->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    f->edt_cod_unid->setText(QStringLiteral("3"));   // inactive: no name, refused
    f->edt_cod_unidExit();
    EXPECT_TRUE(f->edt_unidade->text().isEmpty());
    f->edt_responsavel->setText(QStringLiteral("X"));
    f->btnAdiciona->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Unidade vazio"));
    // Forgets the refusal above, so that the empty list checked after the booking speaks for that
    // booking alone.
    dialogs->clear();
    agenda(f, dia, "08:30", "1", "1");
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The row is read as one string: code 1, the time 08:30 written out as 08:30:00.0000 (13
    // characters), unit 1, place 1, and the session date as the day of the request.
    EXPECT_EQ(valor(QStringLiteral("SELECT COD || ':' || CAST(HORA AS VARCHAR(13)) || ':' || UNIDADE || ':' || POCO || ':' || "
                                   "SOLICITADO FROM AGENDA_COLETA"))
                  .toString(),
              QStringLiteral("1:08:30:00.0000:1:1:") + dmGeral->DataSessao.toString(QStringLiteral("yyyy-MM-dd")));
    // A successful booking clears the unit, so the next one has to fill the form again.
    EXPECT_TRUE(f->edt_cod_unid->text().isEmpty());
    // Another unit at another place, same date and time.
    agenda(f, dia, "08:30", "2", "2");
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data e Hora com Agenda"));
    // The refused booking must leave no trace, neither as a second row in the table nor as a
    // record in the form's dataset, checked next.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AGENDA_COLETA")).toInt(), 1);
    EXPECT_EQ(f->cdsColeta->RecordCount(), 1);
    // A past date warns but books.
    dialogs->clear();
    f->msk_data->setText(dmGeral->DataSessao.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    // The warning comes from leaving the date field. The helper below sets the date again without
    // leaving it, and the booking is accepted as the second row.
    f->msk_dataExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Agendada Inferior a Data Atual"));
    agenda(f, dmGeral->DataSessao.addDays(-1), "09:00", "2", "2");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AGENDA_COLETA")).toInt(), 2);
    // Removing the listed booking.
    dialogs->answer(mbYes);
    f->btnRemove->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AGENDA_COLETA")).toInt(), 1);
}

// 1 August 2026 is a Saturday, so the month's first week has six empty days and one date. Unit 1
// has one booking on that day and three on Tuesday the 4th; the one on Wednesday the 5th belongs
// to unit 2.
TEST_F(AgendaColetaTest, AMonthStartingOnSaturdayShowsThatDayAlone)
{
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO, RESPONSAVEL, REQUISITANTE, SOLICITADO) "
                              "VALUES (1, '2026-08-01', '08:00', 1, 1, 'TEC A', 'SEC', '2026-07-20')"));
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (2, '2026-08-04', '07:00', 1, 2)"));
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (3, '2026-08-04', '09:00', 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (4, '2026-08-04', '10:00', 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (5, '2026-08-05', '10:00', 2, 1)"));
    // Set before the window is created, which then opens on this unit and shows its name.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    Tfrm_agenda_semana_a* f = mostra(semana);
    EXPECT_EQ(f->edt_uni->text(), QStringLiteral("UBS CENTRO"));
    EXPECT_EQ(celula(1, 0), QStringLiteral("Domingo"));
    f->msk_data->setText(QStringLiteral("08/2026"));
    // Leaving the month field makes the grid show the first week of that month.
    f->msk_dataExit();
    EXPECT_EQ(datasDaSemana(), (QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("01/08/2026")}));
    EXPECT_EQ(celula(2, 6), QStringLiteral("08:00 -- POCO DA ESCOLA"));
    f->btnProxima->click();
    EXPECT_EQ(celula(0, 0), QStringLiteral("02/08/2026"));
    EXPECT_EQ(celula(0, 6), QStringLiteral("08/08/2026"));
    // The tallest day makes the grid tall enough; another unit's booking is not shown.
    EXPECT_EQ(f->agenda->rowCount(), 5);
    // Tuesday is column 2 and its three bookings take rows 2 to 4, ordered by time, so the 10:00
    // one is in the last of the five rows.
    EXPECT_EQ(celula(4, 2), QStringLiteral("10:00 -- POCO DA ESCOLA"));
    // Wednesday the 5th, where only unit 2 has a booking.
    EXPECT_TRUE(celula(2, 3).isEmpty());
    f->btnAnterior->click();
    EXPECT_EQ(datasDaSemana().last(), QStringLiteral("01/08/2026"));
    EXPECT_TRUE(datasDaSemana().first().isEmpty());
    f->btnAnterior->click();   // already the first week
    EXPECT_EQ(datasDaSemana().last(), QStringLiteral("01/08/2026"));
    // The detail of a booking.
    f->agenda->setCurrentCell(2, 6);
    // The selected cell is Saturday's first booking, code 1, the only one seeded with a
    // responsible person and a request date, so its detail fields can be compared.
    TfrmAguaVisualiza* d = f->btnConsultarClick();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->edtSolicitado->text(), QStringLiteral("20/07/2026"));
    EXPECT_EQ(d->edtHora->text(), QStringLiteral("08:00"));
    EXPECT_EQ(d->edtUnidade->text(), QStringLiteral("UBS CENTRO"));
    EXPECT_EQ(d->edtResponsavel->text(), QStringLiteral("TEC A"));
    // Saturday has a single booking, so row 3 is empty there and no detail window is opened.
    f->agenda->setCurrentCell(3, 6);
    EXPECT_EQ(f->btnConsultarClick(), nullptr);
    // The last Sunday of a month alone, then nothing more.
    f->msk_data->setText(QStringLiteral("05/2026"));
    f->msk_dataExit();
    // May 2026 starts on a Friday. From the week of the 1st and 2nd, five steps pass the Sundays
    // 3, 10, 17 and 24 and reach the 31st.
    for (int i = 0; i < 5; ++i) f->btnProxima->click();
    EXPECT_EQ(celula(0, 0), QStringLiteral("31/05/2026"));
    EXPECT_TRUE(celula(0, 1).isEmpty());
    // There is no later week in the month, so the grid stays where it is.
    f->btnProxima->click();
    EXPECT_EQ(celula(0, 0), QStringLiteral("31/05/2026"));
}
