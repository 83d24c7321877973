// Vaccine movement and bulletin: doses counted per calendar entry in the
// period, the bulletin's age bands at the session date (month edges, the
// open band of the last year entry, ages outside the bands), totals per
// vaccine and a page per vaccine.
#include "TestDb.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "U_relatorio_movimentacao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QApplication>
#include <QTest>

namespace {

// One string per side, so a failed comparison shows the two reports line by line.
std::string texto(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Builds vaccines, two kinds of calendar, patients and doses, and then opens one form that the
// test uses for every print. Rows a test adds later still count, because the report reads the
// database when it prints.
class MovimentacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        ref = TFuncaoGeral::DataSessao();
        // The date n months before the session date; the birth dates are placed around such month
        // edges.
        const auto M = [&](int n) { return ref.addMonths(-n); };
        // The two calendars serve different reports. The movement lists the entries of vacina_cal,
        // while the bulletin lists the age bands of vacina_cal2 and matches them to the doses
        // given by vaccine and tipo. Entry 104 has no dose given and must still print, with 0. Its
        // idade of 7 is below the 50 of entry 102, yet it prints after it, so the rows are not in
        // order of age.
        for (const char* sql : {
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'VACINA HEPATITE B', 'HEPB', 1, 1)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (101, 10, 1, 0)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (102, 10, 2, 50)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (103, 11, 1, 0)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (104, 10, 6, 7)",
                 "insert into vacina_cal2 (codvacina, tipo, idade) values (10, 1, 1)",
                 "insert into vacina_cal2 (codvacina, tipo, idade) values (10, 1, 15)",
                 "insert into vacina_cal2 (codvacina, tipo, idade) values (10, 2, 60)",
                 "insert into vacina_cal2 (codvacina, tipo, idade) values (10, 2, 120)",
                 "insert into vacina_cal2 (codvacina, tipo, idade) values (11, 1, 0)",
             })
            db.execute(QString::fromLatin1(sql));
        // Born exactly M(2), a day earlier, inside the 60-month band, a day
        // before M(119), and exactly M(119).
        const QDate nascimentos[] = {M(2), M(2).addDays(-1), M(80), M(119).addDays(-1), M(119)};
        for (int i = 0; i < 5; ++i)
            db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) "
                                      "values (?, ?, ?, 'S', 'N')"),
                       {i + 1, QStringLiteral("PACIENTE %1").arg(i + 1), nascimentos[i]});
        // The sixth and seventh rows give one patient the same dose twice, and both must count.
        // The last row lies 60 days back, outside the 30-day period set below, and would raise "2ª
        // Dose" from 3 to 4 if the period were ignored.
        const struct {
            int pac, dose, diasAtras;
        } doses[] = {{1, 101, 5}, {2, 101, 5}, {3, 102, 5}, {4, 102, 5}, {5, 102, 5},
                     {1, 103, 5}, {1, 103, 3}, {3, 102, 60}};   // the last one outside the period
        int cod = 0;
        // Codes run from 1 to 8 here; a test that adds doses must start above that.
        for (const auto& d : doses)
            db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, abate) values (?, ?, ?, ?, 'N')"),
                       {++cod, d.pac, d.dose, ref.addDays(-d.diasAtras)});
        // Created last, once the data is in place, and with the period already filled so that a
        // test can print at once.
        form = std::make_unique<Tfrm_relatorio_movimentacao>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        form->mk_data_inicial->setText(ref.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        form->mk_data_final->setText(ref.toString(QStringLiteral("dd/MM/yyyy")));
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture takes down what it was opened on.
        form.reset();
        ShellTest::TearDown();
    }
    // Lines after the column titles of every page.
    QStringList corpo()
    {
        QStringList r;
        if (saida.previewed.empty()) return r;
        const auto& doc = *saida.lastPreviewed();
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList l = doc.pageLines(p);
            // Looks for the column titles, the first line starting with "Dose". Starting below
            // them leaves out the page heading, whose period line also contains " | " and would
            // otherwise pass the filter. Dose rows such as "1ª Dose" do not match, since they
            // begin with the number.
            for (int i = 0; i < l.size(); ++i)
                if (l[i].startsWith(QStringLiteral("Dose"))) {
                    for (int j = i + 1; j < l.size(); ++j)
                        if (l[j].startsWith(QStringLiteral("Vacina:")) || l[j].contains(QStringLiteral(" | ")) || l[j].startsWith(QStringLiteral("Total")))
                            r << l[j];
                    // Stops at the first title line, or a second match on the page would add the
                    // rest of it again.
                    break;
                }
        }
        return r;
    }
    // A refused or empty print may end in EAbort, which is swallowed here; the tests then look at
    // the dialogs and at saida.
    void imprime()
    {
        try {
            form->bt_okClick();
        } catch (const EAbort&) {
        }
    }
    QDate ref;
    RecordingReportOutput saida;
    std::unique_ptr<Tfrm_relatorio_movimentacao> form;
};

} // namespace

TEST_F(MovimentacaoTest, DosesPerCardCalendarEntryWithTheTotalOfEachVaccine)
{
    imprime();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QStringList pagina = saida.lastPreviewed()->pageLines(0);
    EXPECT_FALSE(pagina.filter(QStringLiteral("Movimentação de Vacinas")).isEmpty());
    // The period is printed exactly as it stands in the two date fields.
    EXPECT_FALSE(pagina.filter(QStringLiteral("De | ") + form->mk_data_inicial->text() + QStringLiteral(" | até | ")
                               + form->mk_data_final->text())
                     .isEmpty());
    EXPECT_EQ(saida.lastPreviewed()->pageCount(), 1);
    // BCG has 2 first doses and 3 second doses within the period, 5 in all. HEPB has 2, both given
    // to the same patient.
    EXPECT_EQ(texto(corpo()), texto({QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 2"), QStringLiteral("2ª Dose | 3"),
                                     QStringLiteral("1º Reforço | 0"), QStringLiteral("Total: | 5"), QStringLiteral("Vacina: | HEPB"),
                                     QStringLiteral("1ª Dose | 2"), QStringLiteral("Total: | 2")}));
    // "Avançar Página": each vaccine on its own page.
    form->ck_avancar->setChecked(true);
    // The same form prints again with page breaks on: two vaccines, two pages.
    imprime();
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_EQ(saida.lastPreviewed()->pageCount(), 2);
}

TEST_F(MovimentacaoTest, BulletinCountsByAgeBandAtTheSessionDate)
{
    // Switches the same form from the movement to the bulletin. A dose may fall into more than one
    // band here, so the total is that of the printed rows and not of the doses: BCG shows 1 + 2 +
    // 3 + 1 = 7 for 5 doses given.
    form->ck_boletim->setChecked(true);
    imprime();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_FALSE(saida.lastPreviewed()->pageLines(0).filter(QStringLiteral("Boletim de Vacinas")).isEmpty());
    // 1 month: born exactly M(2) counts, a day earlier not; 15 months is
    // outside the bands and counts every patient; 60 months reaches the next
    // entry's 120 (M(119) and the day before included), 120 as the last year
    // entry of its kind is open: born before M(119), so the two overlap. The same dose twice is counted twice.
    EXPECT_EQ(texto(corpo()),
              texto({QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 1 Mês | 1"), QStringLiteral("1ª Dose | Não Informado | 2"),
                     QStringLiteral("2ª Dose | 5 Ano | 3"), QStringLiteral("2ª Dose | 10 Ano | 1"), QStringLiteral("Total: | 7"),
                     QStringLiteral("Vacina: | HEPB"), QStringLiteral("1ª Dose | Menor de 1 Ano | 2"), QStringLiteral("Total: | 2")}));
}

TEST_F(MovimentacaoTest, BandLabelsAndRefusals)
{
    // Months are named up to 11 and only whole years from 12 on, so 18 gets no label. Being a
    // whole number of years is not enough either: 240 months is "20 Ano", but 252, which is 21
    // years, is "Não Informado", while 600 and 720 have labels again.
    const std::pair<int, const char*> rotulos[] = {{0, "Menor de 1 Ano"}, {1, "1 Mês"},    {11, "11 Meses"}, {12, "1 Ano"},
                                                   {48, "4 Ano"},         {60, "5 Ano"},   {240, "20 Ano"},  {600, "50 Ano"},
                                                   {720, "60 Ano"},       {18, "Não Informado"}, {252, "Não Informado"}};
    for (const auto& [idade, rotulo] : rotulos) EXPECT_EQ(Tfrm_relatorio_movimentacao::RotuloFaixa(idade), QString::fromUtf8(rotulo)) << idade;

    // Each refusal below is set up alone. The date is put back before the vaccine list is tried,
    // since an empty date would stop the print earlier.
    form->mk_data_final->clear();
    dialogs->clear();
    imprime();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ambas Datas devem ser preenchidas"));
    form->mk_data_final->setText(ref.toString(QStringLiteral("dd/MM/yyyy")));
    form->ck_vacina->setChecked(true);
    // A well-formed code that no vaccine has: the list is accepted and the report comes out empty.
    form->edt_vacina->setText(QStringLiteral("99"));
    dialogs->clear();
    imprime();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // One bad item refuses the whole list, although 10 is valid, and the message names just that
    // item.
    form->edt_vacina->setText(QStringLiteral("10,x"));
    dialogs->clear();
    imprime();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista: [x]")));
    // Covers the three prints above: none of them reached the preview.
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(MovimentacaoTest, LeavingAPeriodDateChecksAndOrdersIt)
{
    // One row per exit: the two dates typed, which field is left, the message expected and both
    // texts afterwards. When the dates are out of order, the field being left wins and the other
    // takes its value. Leaving the final date 01/06 with an initial 10/06 sets the initial to
    // 01/06, and leaving the initial 20/06 with a final 10/06 moves the final to 20/06.
    struct Caso {
        const char* inicial;
        const char* final_;
        bool saiDaInicial;
        const char* mensagem;
        const char* inicialDepois;
        const char* finalDepois;
    };
    const Caso casos[] = {
        {"10/06/2025", "01/06/2025", false, "", "01/06/2025", "01/06/2025"},
        {"20/06/2025", "10/06/2025", true, "", "20/06/2025", "20/06/2025"},
        {"01/06/2025", "10/06/2025", true, "", "01/06/2025", "10/06/2025"},
        {"31/02/2025", "10/06/2025", true, "Data Inválida!", "31/02/2025", "10/06/2025"},
    };
    // Focus changes need an active window; without one the Tab below would not trigger the exit
    // check.
    QApplication::setActiveWindow(form.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial + std::string(" ") + c.final_);
        QLineEdit* e = c.saiDaInicial ? form->mk_data_inicial : form->mk_data_final;
        // Focus comes before the texts. Moving it can make the other field run its own exit check,
        // which may change the dates or show a dialog, so the dates are written and the dialogs
        // cleared only afterwards.
        e->setFocus();
        form->mk_data_inicial->setText(QString::fromLatin1(c.inicial));
        form->mk_data_final->setText(QString::fromLatin1(c.final_));
        dialogs->clear();
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        // A refused date keeps the focus in its field, and both texts stay as typed, 31/02/2025
        // included.
        if (*c.mensagem) EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(form->mk_data_inicial->text(), QString::fromLatin1(c.inicialDepois));
        EXPECT_EQ(form->mk_data_final->text(), QString::fromLatin1(c.finalDepois));
    }
}

// Two vaccines of one name: each its own group, by code, with its own total,
// in the movement and in the bulletin.
TEST_F(MovimentacaoTest, VaccinesOfOneNameBreakByTheirCodes)
{
    // Same printed name as vaccine 10 under another code, with its own card entry and its own age
    // band.
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (12, 'VACINA BCG 2', 'BCG', 1, 1)"));
    db.execute(QStringLiteral("insert into vacina_cal (cod, codvacina, tipo, idade) values (105, 12, 1, 0)"));
    db.execute(QStringLiteral("insert into vacina_cal2 (codvacina, tipo, idade) values (12, 1, 0)"));
    // Codes 102 and 103 stay clear of those SetUp used. Patient 2 is about two months old and
    // patient 3 is 80 months old, so the movement counts both doses, while the bulletin's band
    // below one year counts only patient 2.
    for (int pac : {2, 3})
        db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, abate) values (?, ?, 105, ?, 'N')"),
                   {100 + pac, pac, ref.addDays(-5)});
    const struct {
        bool boletim;
        QStringList linhas;
    } casos[] = {
        {false,
         {QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 2"), QStringLiteral("2ª Dose | 3"), QStringLiteral("1º Reforço | 0"),
          QStringLiteral("Total: | 5"), QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 2"), QStringLiteral("Total: | 2"),
          QStringLiteral("Vacina: | HEPB"), QStringLiteral("1ª Dose | 2"), QStringLiteral("Total: | 2")}},
        {true,
         {QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 1 Mês | 1"), QStringLiteral("1ª Dose | Não Informado | 2"),
          QStringLiteral("2ª Dose | 5 Ano | 3"), QStringLiteral("2ª Dose | 10 Ano | 1"), QStringLiteral("Total: | 7"),
          QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | Menor de 1 Ano | 1"), QStringLiteral("Total: | 1"),
          QStringLiteral("Vacina: | HEPB"), QStringLiteral("1ª Dose | Menor de 1 Ano | 2"), QStringLiteral("Total: | 2")}},
    };
    // Both reports come from one form, and the box is set on each pass, not just switched on, so
    // the cases do not depend on their order.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boletim ? "bulletin" : "movement");
        form->ck_boletim->setChecked(c.boletim);
        imprime();
        EXPECT_EQ(texto(corpo()), texto(c.linhas));
    }
}
