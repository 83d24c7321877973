// Late vaccines report: the patients listed against the calendar age by the
// report's month formula, the doses given of any kind counting as given,
// and the patients never listed.
#include "TestDb.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "USel_VacinasAtrasadas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace {

// Fixture shared by the tests below. SetUp fills the calendar and the patients and opens the form
// at a fixed issue date; each test then sets filters, calls btnImprimeClick and reads what the
// recording output kept. Expected numbers follow one rule: age in whole months is days * 12 / 365,
// and the last column is the distance in months between that age and the calendar age, times 30.
class VacinasAtrasadasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Each row is there to be listed or left out for one reason. VACINA VELHA is inactive but
        // due at 0 months, so it would show as late for the listed patients if the active flag
        // were ignored. DORA differs from ANA in having FALECIDO null rather than 'N'. The given
        // dose takes its coddose by a select on vaccine and kind, because the calendar inserts
        // name no cod.
        for (const char* sql : {
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (20, 'VACINA VELHA', 'VELHA', 0, 1)",
                 // born 2025-01-01: 181 days at 01/07/2025, 5 months by (days * 12 / 365)
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 5)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 2, 4)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 6, 7)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 11, 3)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (20, 1, 0)",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, sexo_pacientes) values (1, 'ANA', '2025-01-01', 'S', 'N', 'F')",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (2, 'BRUNO MORTO', '2025-01-01', 'S', 'S')",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (3, 'CAIO INATIVO', '2025-01-01', 'N', 'N')",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (4, 'DORA SEM MARCA', '2025-01-01', 'S', NULL)",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, sexo_pacientes) values (5, 'EVA', '2025-01-01', 'S', 'N', 'M')",
             })
            db.execute(QString::fromLatin1(sql));
        // EVA took kind 11 without a lot: it counts as given.
        db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, abate) "
                                  "select 1, 5, cod, '2025-04-01', 'N' from vacina_cal where codvacina = 10 and tipo = 11"));
        // The form is created after the rows are in place and after the modules have started.
        form = std::make_unique<TfrmSel_VacinasAtrasadas>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // A fixed date keeps the ages the same on whatever day the tests run: 181 * 12 / 365 gives
        // 5.95, cut to 5 months.
        form->edtDtEmissao->setText(QStringLiteral("01/07/2025"));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is taken down, so it never outlives what ShellTest
        // set up for it.
        form.reset();
        ShellTest::TearDown();
    }
    // Detail lines of the last preview (those holding a patient's name).
    QStringList linhas()
    {
        // Without this the dereference below would have no document to read when nothing was
        // previewed.
        if (saida.previewed.empty()) return {};
        QStringList r;
        const auto& doc = *saida.lastPreviewed();
        // Names are matched anywhere in the line, so a group header holding a patient's name is
        // returned too. The by-patient test relies on that.
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& l : doc.pageLines(p))
                if (l.contains(QStringLiteral("ANA")) || l.contains(QStringLiteral("EVA")) || l.contains(QStringLiteral("BRUNO"))
                    || l.contains(QStringLiteral("CAIO")) || l.contains(QStringLiteral("DORA")))
                    r << l;
        return r;
    }
    RecordingReportOutput saida;
    // Declared after saida, so even without TearDown the form would be destroyed before the
    // output.
    std::unique_ptr<TfrmSel_VacinasAtrasadas> form;
};

} // namespace

TEST_F(VacinasAtrasadasTest, LateAndComingDosesByTheMonthFormula)
{
    form->btnImprimeClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QStringList todas = saida.lastPreviewed()->pageLines(0);
    EXPECT_FALSE(todas.filter(QStringLiteral("Vacinas em Atraso - 01/07/2025")).isEmpty());
    EXPECT_FALSE(todas.filter(QStringLiteral("Vacina.:")).filter(QStringLiteral("BCG")).isEmpty());
    // Kind 1 due exactly at 5 months is in neither list; the inactive
    // medicine, the deceased, the inactive and FALECIDO empty never.
    // (The doses of one patient come in no given order.)
    QStringList vencidas = linhas();
    // Sorting makes the comparison independent of the order of one patient's doses.
    vencidas.sort();
    // At 5 months, kind 2 due at 4 is (5 - 4) * 30 = 30 days late and kind 11 due at 3 is (5 - 3)
    // * 30 = 60. EVA lacks the second of these because her dose was given. Kind 6, due at 7,
    // belongs to the coming doses and must not show here.
    EXPECT_EQ(vencidas, (QStringList{QStringLiteral("ANA | 01/01/2025 | ,  -  | 2ª Dose | 30"),
                                     QStringLiteral("ANA | 01/01/2025 | ,  -  | Tratamento com uma d | 60"),
                                     QStringLiteral("EVA | 01/01/2025 | ,  -  | 2ª Dose | 30")}));

    // With this box off, the report lists doses still to come instead of late ones.
    form->chkVencidas->setChecked(false);
    // EVA also has kind 6 to come, but she is recorded as 'M', so the filter leaves ANA alone.
    form->rgSexo->button(2)->setChecked(true);   // Feminino
    form->btnImprimeClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    // Kind 6 is due at 7 months: (7 - 5) * 30 = 60 days ahead. The figure carries no sign, so the
    // dose name is what tells this line from ANA's late one of 60.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("ANA | 01/01/2025 | ,  -  | 1º Reforço | 60")});
}

TEST_F(VacinasAtrasadasTest, ByPatientAndTheListsOfCodes)
{
    // Switches the layout from groups by vaccine to groups by patient.
    form->chkQuebra->setChecked(false);
    form->ck_paciente->setChecked(true);
    // A range takes in both ends: DORA (4) is inside it but is not listed, EVA (5) is.
    form->edt_paciente->setText(QStringLiteral("4-5"));
    form->btnImprimeClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    // In this layout the name stands in the group header and not in the detail lines, so linhas
    // returns one header per patient.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Paciente.: | EVA | Data Nascto | 01/01/2025")});
    // Patient 2 exists but is deceased, so the filter is valid and the result is empty: a message
    // comes up instead of a preview.
    form->edt_paciente->setText(QStringLiteral("2"));
    dialogs->clear();
    form->btnImprimeClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // A pasted bad item is refused before any query.
    form->edt_paciente->setText(QStringLiteral("5,x"));
    dialogs->clear();
    // The refusal may leave the click by EAbort. The test accepts a plain return as well; what it
    // checks is the message and the preview count.
    try {
        form->btnImprimeClick();
    } catch (const EAbort&) {
    }
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista: [x]")));
    // Still the one preview from the range 4-5: neither the empty result nor the bad list added
    // another, although 5 in "5,x" is a valid code.
    EXPECT_EQ(saida.previewed.size(), 1u);
}

// More rows than the report sorts at once in memory (they wait in runs on a
// temporary file and are merged): every row once, by vaccine name, then by
// patient name, though the codes run the other way.
TEST_F(VacinasAtrasadasTest, ALongReportComesWholeAndInOrder)
{
    // Code 30 has the later name and code 40 the earlier one, so sorting by code would put VAC B
    // first and fail.
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (30, 'VACINA B', 'VAC B', 1, 1)"));
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (40, 'VACINA A', 'VAC A', 1, 1)"));
    // The counter serves as both kind and age, giving each vaccine eight doses due at 1 to 8
    // months.
    db.execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 8) do begin "
                              "insert into vacina_cal (codvacina, tipo, idade) values (30, :i, :i); "
                              "insert into vacina_cal (codvacina, tipo, idade) values (40, :i, :i); i = i + 1; end end"));
    const int pacientes = 2000;
    // Names run against codes: 1001 becomes P02000 and 3000 becomes P00001. Zero padding makes
    // text order equal number order. Born in 2000, these patients are over 300 months old, so all
    // eight doses are late: 2000 * 8 * 2 = 32000 rows.
    db.execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                              "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) "
                              "values (1000 + :i, 'P' || lpad(%1 + 1 - :i, 5, '0'), '2000-01-01', 'S', 'N'); i = i + 1; end end")
                   .arg(pacientes));
    form->ck_vacina->setChecked(true);
    form->edt_vacina->setText(QStringLiteral("30,40"));
    form->ck_paciente->setChecked(true);
    form->edt_paciente->setText(QStringLiteral("1001-%1").arg(1000 + pacientes));
    form->btnImprimeClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const auto& doc = *saida.lastPreviewed();
    QStringList vacinas;
    QVector<QStringList> nomes;     // patient of each detail line, by vaccine
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QStringList& l : doc.pageRows(p)) {
            // A vaccine header opens a new list in nomes, keeping it in step with vacinas. A
            // header printed again on a later page would add an entry and fail the check on
            // vacinas.
            if (l.value(0) == QStringLiteral("Vacina.:")) {
                vacinas << l.value(1);
                nomes.push_back({});
            } else if (l.size() == 5 && !nomes.isEmpty() && l[0] != QStringLiteral("Nome do Paciente")) {
                nomes.back() << l[0];
            }
        }
    ASSERT_EQ(vacinas, (QStringList{QStringLiteral("VAC A"), QStringLiteral("VAC B")}));
    // Eight doses of each patient, the patients by name.
    QStringList esperados;
    for (int i = 1; i <= pacientes; ++i)
        for (int d = 0; d < 8; ++d) esperados << QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
    // Compared through EXPECT_TRUE so that a failure prints a count and the first name rather than
    // two lists of 16000 names.
    for (const QStringList& n : nomes) EXPECT_TRUE(n == esperados) << n.size() << " lines, first " << n.value(0).toStdString();
}

// Two vaccines and two patients of one name: each its own group, by code,
// its own rows under it, in every order of either layout.
TEST_F(VacinasAtrasadasTest, NamesakesBreakByTheirCodes)
{
    for (const char* sql : {
             "insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'VACINA BCG 2', 'BCG', 1, 1)",
             "insert into vacina_cal (codvacina, tipo, idade) values (11, 1, 2)",
             "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (6, 'MARIA DA SILVA', '2025-01-01', 'S', 'N')",
             "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (7, 'MARIA DA SILVA', '2025-01-01', 'S', 'N')",
         })
        db.execute(QString::fromLatin1(sql));
    // Patient 6 took BCG's second dose: the two have different rows.
    db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, abate) "
                              "select 2, 6, cod, '2025-04-01', 'N' from vacina_cal where codvacina = 10 and tipo = 2"));
    form->ck_paciente->setChecked(true);
    form->edt_paciente->setText(QStringLiteral("6-7"));
    // Groups stand in code order, 10 then 11, and lines inside a group in sorted order, as the
    // loop below sorts them. Under BCG, patient 6 has one line (60) and patient 7 has two (30 and
    // 60). The other vaccine is due at 2 months, hence (5 - 2) * 30 = 90 for both.
    const QStringList porVacina = {
        QStringLiteral("Vacina.: | BCG\n"
                       "MARIA DA SILVA | 01/01/2025 | ,  -  | 2ª Dose | 30\n"
                       "MARIA DA SILVA | 01/01/2025 | ,  -  | Tratamento com uma d | 60\n"
                       "MARIA DA SILVA | 01/01/2025 | ,  -  | Tratamento com uma d | 60"),
        QStringLiteral("Vacina.: | BCG\n"
                       "MARIA DA SILVA | 01/01/2025 | ,  -  | 1ª Dose | 90\n"
                       "MARIA DA SILVA | 01/01/2025 | ,  -  | 1ª Dose | 90")};
    // Patient 6 comes first, without the 2ª Dose line. Rows of both vaccines meet under one
    // patient here: 90 comes from code 11, the others from code 10. Grouping by name would merge
    // the two blocks into one.
    const QStringList porPaciente = {
        QStringLiteral("Paciente.: | MARIA DA SILVA | Data Nascto | 01/01/2025\n"
                       "BCG | 1ª Dose | 90\n"
                       "BCG | Tratamento com uma d | 60"),
        QStringLiteral("Paciente.: | MARIA DA SILVA | Data Nascto | 01/01/2025\n"
                       "BCG | 1ª Dose | 90\n"
                       "BCG | 2ª Dose | 30\n"
                       "BCG | Tratamento com uma d | 60")};
    for (const bool quebraVacina : {true, false})
        for (int ordem = 0; ordem < 3; ++ordem) {
            // Six combinations share the same checks, so the trace tells which one failed.
            SCOPED_TRACE(testing::Message() << (quebraVacina ? "by vaccine" : "by patient") << ", order " << ordem);
            form->chkQuebra->setChecked(quebraVacina);
            form->rgOrdem->button(ordem)->setChecked(true);
            // Hides the fixture's member for this pass, so each combination starts with an empty
            // recording and the count of one holds every time.
            RecordingReportOutput saida;
            form->btnImprimeClick();
            ASSERT_EQ(saida.previewed.size(), 1u);
            // Each group: its header, then its detail lines (in no given order).
            const QString cabecalho = quebraVacina ? QStringLiteral("Vacina.:") : QStringLiteral("Paciente.:");
            // Detail lines begin with whichever name is not in the header, so the prefix changes
            // with the layout.
            const QString detalhe = quebraVacina ? QStringLiteral("MARIA DA SILVA |") : QStringLiteral("BCG |");
            QList<QStringList> grupos;
            const auto& doc = *saida.lastPreviewed();
            for (int p = 0; p < doc.pageCount(); ++p)
                for (const QString& l : doc.pageLines(p)) {
                    if (l.startsWith(cabecalho)) grupos.append({l});
                    else if (l.startsWith(detalhe) && !grupos.isEmpty()) grupos.last() << l;
                }
            QStringList textos;
            for (QStringList& g : grupos) {
                // Sorting starts after the header, which must stay first. The groups themselves
                // are not sorted, so their order is still tested.
                std::sort(g.begin() + 1, g.end());
                textos << g.join(QLatin1Char('\n'));
            }
            // The blank line between groups makes their boundaries part of the comparison: a row
            // under the wrong namesake fails even if the total set of rows is right.
            EXPECT_EQ(textos.join(QStringLiteral("\n\n")).toStdString(),
                      (quebraVacina ? porVacina : porPaciente).join(QStringLiteral("\n\n")).toStdString());
        }
}
