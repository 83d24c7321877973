// Vaccination listings: opened vials with their laboratory, the calendar,
// the campaigns' totals and the vaccination card's late doses.
#include "TestDb.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "U_relatorio_listas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// Joins the lines so that a mismatch shows up as one readable text on each side instead of two
// lists.
std::string texto(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Holds one set of data for all the listings, dated from the session date. The report forms are
// created by the tests themselves, and what they print is collected in saida.
class ListagensVacinaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Ages, doses and periods all start from the session date, which is also the date the
        // reports count from, so the expected texts hold on whatever day the tests run.
        ref = TFuncaoGeral::DataSessao();
        // The tipo column decides the label of a dose: 1 prints as "1ª Dose", 6 as "1º Reforço", 7
        // as "2º Reforço" and 0 as "Não Informado". The idade column is in months.
        for (const char* sql : {
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'VACINA HEPATITE B', 'HEPB', 1, 1)",
                 "insert into fornecedores (codi_fornecedores, nome_fornecedores) values (5, 'LABORATORIO UM')",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (101, 10, 1, 0)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (102, 10, 6, 12)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (103, 10, 7, 24)",
                 "insert into vacina_cal (cod, codvacina, tipo, idade) values (104, 11, 0, 2)",
             })
            db.execute(QString::fromLatin1(sql));
        // Two years and a day old, and a newborn.
        const QString insPac = QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) "
                                              "values (?, ?, ?, 'S', 'N')");
        db.execute(insPac, {1, QStringLiteral("ANA"), ref.addYears(-2).addDays(-1)});
        db.execute(insPac, {2, QStringLiteral("BIA"), ref});
        const QString hoje = ref.toString(QStringLiteral("dd/MM/yyyy"));
        // The lower code holds the later date: code 1 was given 300 days ago, code 2 700 days ago.
        // Taking the first row by code would show lot L2, while the card must show L1.
        const struct {
            int cod, dose, diasAtras;
            const char* lote;
        } doses[] = {{1, 101, 300, "L2"}, {2, 101, 700, "L1"}};   // given twice: the earliest shows
        for (const auto& d : doses)
            db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate) values (?, 1, ?, ?, ?, 'N')"),
                       {d.cod, d.dose, ref.addDays(-d.diasAtras), QString::fromLatin1(d.lote)});
        // Laboratory 99 is no supplier; the last vial has none.
        const QString insAbe = QStringLiteral("insert into vacinas_abe (vacina, lab, lote, data, hora) values (?, ?, ?, ?, ?)");
        db.execute(insAbe, {10, 5, QStringLiteral("L1"), ref, QStringLiteral("08:00")});
        // Neither this vial nor the next finds a supplier, yet both must stay in the listing and
        // in its totals, printed as "Não Informado".
        db.execute(insAbe, {10, 99, QStringLiteral("L2"), ref, QStringLiteral("09:00")});
        db.execute(insAbe, {11, QVariant(), QStringLiteral("H1"), ref, QStringLiteral("10:00")});
        const QString insCamp = QStringLiteral("insert into vacina_camp (cod, codvacina, nome, data, qtd) values (?, ?, ?, ?, ?)");
        // The quantities are chosen to exercise the thousands separator in a row (1500) and in the
        // sum (1500 + 700 + 25 = 2225), with 700 and 25 as values that need none.
        db.execute(insCamp, {1, 10, QStringLiteral("CAMPANHA A"), ref, 1500});
        db.execute(insCamp, {2, 11, QStringLiteral("CAMPANHA B"), ref, 700});
        db.execute(insCamp, {3, 10, QStringLiteral("CAMPANHA C"), ref, 25});
        // First and last day are the same, so the listings also have to include both ends of the
        // period.
        periodo = {hoje, hoje};
    }
    // Collects the body of the last previewed report. On each page it looks for the first line
    // starting with depoisDe, the column titles, and takes the lines after it; a page without such
    // a line adds nothing. With no preview at all it returns an empty list, so lastPreviewed is
    // never asked for a document that does not exist.
    QStringList linhas(const QString& depoisDe)
    {
        QStringList r;
        if (saida.previewed.empty()) return r;
        const auto& doc = *saida.lastPreviewed();
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList l = doc.pageLines(p);
            int i = 0;
            while (i < l.size() && !l[i].startsWith(depoisDe)) ++i;
            // Keeps rows with a column separator, group headings, and lines that are exactly BCG
            // or HEPB. Those two are needed because the card prints the vaccine's name alone on
            // its line; a test that adds a vaccine with another name must extend the pattern or
            // read the page text instead.
            if (i < l.size()) r << l.mid(i + 1).filter(QRegularExpression(QStringLiteral(" \\| |^Vacina:|^Paciente:|^BCG$|^HEPB$")));
        }
        return r;
    }
    // A template because the report forms are separate classes sharing only the button handler's
    // name. EAbort is how a print may end early, so it is swallowed, and the test judges the
    // outcome by saida and the dialogs. Other exceptions still fail the test.
    template <class F> void imprime(F& form)
    {
        try {
            form.bt_okClick();
        } catch (const EAbort&) {
        }
    }
    QDate ref;
    QPair<QString, QString> periodo;
    // Previews pile up during a test. Checking the size after each print shows that a new document
    // came out, and that lastPreviewed is not the one from the print before.
    RecordingReportOutput saida;
};

} // namespace

TEST_F(ListagensVacinaTest, OpenedVialsAndTheCalendar)
{
    Tfrm_relatorio_aberta abertas;
    abertas.mk_data_inicial->setText(periodo.first);
    abertas.mk_data_final->setText(periodo.second);
    imprime(abertas);
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_FALSE(saida.lastPreviewed()->pageLines(0).filter(QStringLiteral("Relação de Vacinas Abertas")).isEmpty());
    const QString d = periodo.first;
    // "Total Aberto" counts vials per vaccine, the two from unknown laboratories included: 2 for
    // BCG and 1 for HEPB.
    EXPECT_EQ(texto(linhas(QStringLiteral("Laboratório Produtor"))),
              texto({QStringLiteral("Vacina: | BCG"), QStringLiteral("LABORATORIO UM | L1 | ") + d + QStringLiteral(" | 08:00"),
                     QStringLiteral("Não Informado | L2 | ") + d + QStringLiteral(" | 09:00"), QStringLiteral("Total Aberto: | 2"),
                     QStringLiteral("Vacina: | HEPB"), QStringLiteral("Não Informado | H1 | ") + d + QStringLiteral(" | 10:00"),
                     QStringLiteral("Total Aberto: | 1")}));

    Tfrm_relatorio_calendario calendario;
    // Starts a page for each vaccine. There are two vaccines, so two pages, and linhas skips the
    // titles repeated on the second so that the rows read on without a break.
    calendario.ck_avancar->setChecked(true);
    imprime(calendario);
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_EQ(saida.lastPreviewed()->pageCount(), 2);
    EXPECT_EQ(texto(linhas(QStringLiteral("Dose"))),
              texto({QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 0"), QStringLiteral("1º Reforço | 12"),
                     QStringLiteral("2º Reforço | 24"), QStringLiteral("Total de Doses: | 3"), QStringLiteral("Vacina: | HEPB"),
                     QStringLiteral("Não Informado | 2"), QStringLiteral("Total de Doses: | 1")}));
}

TEST_F(ListagensVacinaTest, CampaignsCountAndSumWithThousands)
{
    Tfrm_relatorio_campanha campanhas;
    campanhas.mk_data_inicial->setText(periodo.first);
    campanhas.mk_data_final->setText(periodo.second);
    campanhas.rd_data->setChecked(true);
    imprime(campanhas);
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString d = periodo.first;
    // The last two lines differ in kind: one counts the campaigns, 3, and the other sums their
    // quantities, 2.225 with a dot for the thousands.
    EXPECT_EQ(texto(linhas(QStringLiteral("Código"))),
              texto({QStringLiteral("1 | CAMPANHA A | BCG | ") + d + QStringLiteral(" | 1.500"),
                     QStringLiteral("2 | CAMPANHA B | HEPB | ") + d + QStringLiteral(" | 700"),
                     QStringLiteral("3 | CAMPANHA C | BCG | ") + d + QStringLiteral(" | 25"), QStringLiteral("Total de Campanha: | 3"),
                     QStringLiteral("Total de Vacinas: | 2.225")}));
    // The lists narrow it; an empty result prints nothing.
    campanhas.ck_campanha->setChecked(true);
    // A range of codes. It keeps campaigns 1 and 2, and the vaccine list below keeps those of
    // vaccine 11; both conditions must hold, which leaves only campaign 2 and a count of 1.
    campanhas.edt_campanha->setText(QStringLiteral("1-2"));
    campanhas.ck_vacina->setChecked(true);
    campanhas.edt_vacina->setText(QStringLiteral("11"));
    imprime(campanhas);
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_EQ(linhas(QStringLiteral("Código")).filter(QStringLiteral("Total de Campanha")), QStringList{QStringLiteral("Total de Campanha: | 1")});
    // No medic row has code 12 in this test, so nothing matches and the print ends in a message.
    campanhas.edt_vacina->setText(QStringLiteral("12"));
    dialogs->clear();
    imprime(campanhas);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
}

TEST_F(ListagensVacinaTest, CardMarksLateDosesAndShowsTheEarliestOfTwo)
{
    Tfrm_relatorio_vacinacao ficha;
    imprime(ficha);
    ASSERT_EQ(saida.previewed.size(), 1u);
    // The dose row must show the older of ANA's two dates together with that row's own lot, L1.
    // Lateness is strict: at 24 months the entries for 2 and 12 months are late and the one for 24
    // is not, and BIA at 0 months is not late for the entry at 0.
    const QString primeira = ref.addDays(-700).toString(QStringLiteral("dd/MM/yyyy"));
    // At two years and a day (24 whole months) the 12-month entry is late,
    // the 24-month one not yet; a newborn has nothing late.
    EXPECT_EQ(texto(linhas(QStringLiteral("Dose"))),
              texto({QStringLiteral("Paciente: | ANA"), QStringLiteral("BCG"), QStringLiteral("1ª Dose | ") + primeira + QStringLiteral(" | L1"),
                     QStringLiteral("1º Reforço | ATRASADA"), QStringLiteral("2º Reforço | __/__/____"), QStringLiteral("HEPB"),
                     QStringLiteral("Não Informado | ATRASADA"), QStringLiteral("Paciente: | BIA"), QStringLiteral("BCG"),
                     QStringLiteral("1ª Dose | __/__/____"), QStringLiteral("1º Reforço | __/__/____"),
                     QStringLiteral("2º Reforço | __/__/____"), QStringLiteral("HEPB"), QStringLiteral("Não Informado | __/__/____")}));
    // The index is the position in the combo, not the stored tipo, which is 6 for this dose. HEPB
    // has no entry of that kind, so its heading vanishes along with its rows.
    ficha.cbx_tipo->setCurrentIndex(4);   // "1º Reforço"
    ficha.ck_paciente->setChecked(true);
    ficha.edt_paciente->setText(QStringLiteral("1"));
    imprime(ficha);
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_EQ(texto(linhas(QStringLiteral("Dose"))),
              texto({QStringLiteral("Paciente: | ANA"), QStringLiteral("BCG"), QStringLiteral("1º Reforço | ATRASADA")}));
}

// As on the card window: a vaccine no longer in use is listed only for a
// patient given a dose of it, and none of its doses is late.
TEST_F(ListagensVacinaTest, CardListsAnInactiveVaccineOnlyWhereGivenAndNeverLate)
{
    // ANA received dose 301 but not 302, which is due at one month. At 24 months she would be late
    // for it if the vaccine were still in use.
    for (const char* sql : {"insert into medic (cod, nome, nomeabr, ativo, vacina) values (30, 'VACINA ANTIGA', 'ANTIGA', 0, 1)",
                            "insert into vacina_cal (cod, codvacina, tipo, idade) values (301, 30, 1, 0)",
                            "insert into vacina_cal (cod, codvacina, tipo, idade) values (302, 30, 2, 1)",
                            "insert into vacina_his (cod, codpac, coddose, data, lote, abate) values (3, 1, 301, '2025-03-01', 'A1', 'N')"})
        db.execute(QString::fromLatin1(sql));
    Tfrm_relatorio_vacinacao ficha;
    ficha.ck_vacina->setChecked(true);
    ficha.edt_vacina->setText(QStringLiteral("30"));
    imprime(ficha);
    ASSERT_EQ(saida.previewed.size(), 1u);
    // Reads the whole page because the filter in linhas does not know the name ANTIGA.
    const QString pagina = saida.lastPreviewed()->pageText(0);
    // One heading, for ANA alone. BIA is filtered out because she was given none of it.
    EXPECT_EQ(pagina.count(QStringLiteral("ANTIGA")), 1) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("01/03/2025")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("ATRASADA")));
    // The dose not given is still listed, as the check for "2ª Dose" shows, but with neither the
    // late mark nor the blank date.
    EXPECT_FALSE(pagina.contains(QStringLiteral("__/__/____")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("BIA")));   // given none of it
    EXPECT_TRUE(pagina.contains(QStringLiteral("2ª Dose")));
}

// Two vaccines (and two patients) of one name: each its own group, by code,
// with its own rows and total, on the vials, the calendar and the card.
TEST_F(ListagensVacinaTest, NamesakesBreakByTheirCodes)
{
    // Shares only nomeabr, the name the reports print, with vaccine 10. A group broken by that
    // name would merge the two.
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (12, 'VACINA BCG 2', 'BCG', 1, 1)"));
    db.execute(QStringLiteral("insert into vacina_cal (cod, codvacina, tipo, idade) values (105, 12, 1, 0)"));
    // The lab column is left out and stays null, so this vial prints as "Não Informado".
    db.execute(QStringLiteral("insert into vacinas_abe (vacina, lote, data, hora) values (12, 'L3', ?, '08:30')"), {ref});
    const QString insPac = QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) "
                                          "values (?, 'MARIA DA SILVA', ?, 'S', 'N')");
    // Both patients have the same name and birth date, so nothing but the code tells them apart.
    db.execute(insPac, {3, ref});
    db.execute(insPac, {4, ref});
    const QString d = periodo.first;
    Tfrm_relatorio_aberta abertas;
    abertas.mk_data_inicial->setText(periodo.first);
    abertas.mk_data_final->setText(periodo.second);
    Tfrm_relatorio_calendario calendario;
    calendario.ck_vacina->setChecked(true);
    // A list by commas; the patient field below takes a range. Leaving out vaccine 11 keeps HEPB
    // off the calendar and the card, while the vials report has no such filter here and still
    // lists it.
    calendario.edt_vacina->setText(QStringLiteral("10,12"));
    Tfrm_relatorio_vacinacao ficha;
    ficha.ck_paciente->setChecked(true);
    ficha.edt_paciente->setText(QStringLiteral("3-4"));
    ficha.ck_vacina->setChecked(true);
    ficha.edt_vacina->setText(QStringLiteral("10,12"));
    // The two patients must print identical blocks, so the expected text is built by repeating
    // one. Patients merged by name would give a single block.
    QStringList cartao;
    for (int i = 0; i < 2; ++i)
        cartao << QStringLiteral("Paciente: | MARIA DA SILVA") << QStringLiteral("BCG") << QStringLiteral("1ª Dose | __/__/____")
               << QStringLiteral("1º Reforço | __/__/____") << QStringLiteral("2º Reforço | __/__/____") << QStringLiteral("BCG")
               << QStringLiteral("1ª Dose | __/__/____");
    // Each print is wrapped in a function and runs inside the loop, not while the table is built.
    // Otherwise all three would print first and linhas, which reads the last preview, would see
    // the card each time.
    const struct {
        const char* nome;
        std::function<void()> imprime;
        QString depoisDe;
        QStringList linhas;
    } casos[] = {
        {"vials", [&] { imprime(abertas); }, QStringLiteral("Laboratório Produtor"),
         {QStringLiteral("Vacina: | BCG"), QStringLiteral("LABORATORIO UM | L1 | ") + d + QStringLiteral(" | 08:00"),
          QStringLiteral("Não Informado | L2 | ") + d + QStringLiteral(" | 09:00"), QStringLiteral("Total Aberto: | 2"),
          QStringLiteral("Vacina: | BCG"), QStringLiteral("Não Informado | L3 | ") + d + QStringLiteral(" | 08:30"),
          QStringLiteral("Total Aberto: | 1"), QStringLiteral("Vacina: | HEPB"),
          QStringLiteral("Não Informado | H1 | ") + d + QStringLiteral(" | 10:00"), QStringLiteral("Total Aberto: | 1")}},
        {"calendar", [&] { imprime(calendario); }, QStringLiteral("Dose"),
         {QStringLiteral("Vacina: | BCG"), QStringLiteral("1ª Dose | 0"), QStringLiteral("1º Reforço | 12"),
          QStringLiteral("2º Reforço | 24"), QStringLiteral("Total de Doses: | 3"), QStringLiteral("Vacina: | BCG"),
          QStringLiteral("1ª Dose | 0"), QStringLiteral("Total de Doses: | 1")}},
        {"card", [&] { imprime(ficha); }, QStringLiteral("Dose"), cartao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Prints first, then reads: linhas works on the document this call has just added.
        c.imprime();
        EXPECT_EQ(texto(linhas(c.depoisDe)), texto(c.linhas));
    }
}
