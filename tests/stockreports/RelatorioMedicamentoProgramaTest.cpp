// Medicines per program: a medicine counted in each of its programs, the
// crossing with the patients' programs, the summary and the program list.
#include "RelEstoqueFixture.h"

#include "UMedicamporPrograma.h"

#include <QAbstractButton>
#include <QButtonGroup>

// Same purpose as any Google Test printer: a failed list comparison shows one report line per row.
// It has to be in the namespace of the list type, here the global one, to be found.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n" << l.join(QLatin1Char('\n')).toStdString(); }

namespace {

// Fixture for the two program windows. Insulin belongs to programs 10 and 20 and captopril to 20
// only, which makes one dispensing count twice, and the enrolments of ANA and BRUNO decide what is
// left once patients are crossed with programs.
class RelatorioMedicamentoProgramaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "INSULINA", 1, 1.0);
        medic(2, "CAPTOPRIL", 1, 1.0);
        x("insert into programas (codi_programa, nome_programa) values (10, 'DIABETES')");
        x("insert into programas (codi_programa, nome_programa) values (20, 'HIPERTENSAO')");
        x("insert into medprogramas (medic, programas) values (1, 10)");
        x("insert into medprogramas (medic, programas) values (1, 20)");
        x("insert into medprogramas (medic, programas) values (2, 20)");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (100, 'ANA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (200, 'BRUNO')");
        // ANA is enrolled in both programs, BRUNO in none.
        x("insert into pacientesxprogramas (codi_paciente, codi_programa) values (100, 10)");
        x("insert into pacientesxprogramas (codi_paciente, codi_programa) values (100, 20)");
        x("insert into distrib (cod, codpa, data, almo) values (1, 100, '2019-03-04', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (1, 1, '2030-01-31', 'L', 6)");
        x("insert into distrib (cod, codpa, data, almo) values (2, 200, '2019-03-05', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (2, 2, '2030-01-31', 'L', 4)");
        // Falls after March, so these 9 captopril must not reach any of the March figures.
        x("insert into distrib (cod, codpa, data, almo) values (3, 100, '2019-04-01', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (3, 2, '2030-01-31', 'L', 9)");
    }
    // Drops the date and page lines and the title, so that the tests can compare all remaining
    // lines as one list without depending on the day they run.
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            if (!s.startsWith(S("Data:")) && !s.startsWith(S("Página:")) && !s.contains(S("Medicamentos por Programa")))
                r << s;
        return r;
    }
};

} // namespace

TEST_F(RelatorioMedicamentoProgramaTest, AnalyticCountsAMedicineInEachProgramAndCrossesEnrolments)
{
    TfrmMedicamporPrograma f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // ANA's 6 insulin appear under both of her programs, so the quantity adds up to 12 while the
    // final counts stay at 1 patient and 1 medicine. BRUNO's captopril is missing because he is
    // not enrolled in program 20.
    EXPECT_EQ(corpo(*doc), (QStringList{S("Almoxarifado: 1 | CENTRAL"), S("Programa: 10 | DIABETES"), S("Paciente: 100 | ANA"),
                                        S("Medicamento | Quantidade"), S("1 | INSULINA | 6"),
                                        S("Contagem: 1 | Soma Quantidade: 6"), S("Contagem Pacientes por Programa: 1"),
                                        S("Programa: 20 | HIPERTENSAO"), S("Paciente: 100 | ANA"), S("Medicamento | Quantidade"),
                                        S("1 | INSULINA | 6"), S("Contagem: 1 | Soma Quantidade: 6"),
                                        S("Contagem Pacientes por Programa: 1"), S("Total Pacientes: 1"),
                                        S("Contagem de Tipos de Medicamentos: 1"), S("Soma Quantidade Medicamentos: 12")}));
    EXPECT_TRUE(doc->text().contains(S("Relatório Analítico de Medicamentos por Programa - 01/03/2019 a 31/03/2019")));

    // Without the crossing BRUNO's dispensing counts.
    f.chkPacProg->setChecked(false);
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(corpo(*doc).contains(S("Paciente: 200 | BRUNO"))) << doc->text().toStdString();
    EXPECT_TRUE(corpo(*doc).contains(S("Total Pacientes: 2"))) << doc->text().toStdString();
}

TEST_F(RelatorioMedicamentoProgramaTest, SummaryIgnoresThePatientFilter)
{
    TfrmMedicamporPrograma f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    f.paciente.ck->setChecked(true);
    f.paciente.edt->setText(S("200"));
    f.chkPacProg->setChecked(false);
    // Button 1 is the summary, and choosing it unticks the patient filter.
    f.rgTipo->button(1)->click();
    EXPECT_FALSE(f.paciente.ck->isChecked());
    // Ticked again on purpose, with 200 still in the edit: the summary has to ignore it even then.
    // Obeying it would leave only BRUNO's 4 captopril.
    f.paciente.ck->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Insulin counts in both programs again: 6 + 4 + 6 = 16. Within a program the medicines come
    // by name, so captopril of code 2 precedes insulin of code 1.
    EXPECT_EQ(corpo(*doc), (QStringList{S("Programa: 10 | DIABETES"), S("Medicamento | Quantidade"), S("1 | INSULINA | 6"),
                                        S("Programa: 20 | HIPERTENSAO"), S("Medicamento | Quantidade"), S("2 | CAPTOPRIL | 4"),
                                        S("1 | INSULINA | 6"), S("Total Geral: 16")}));

    periodo(f, "01/05/2019", "31/05/2019");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens().last(), S("Sem dados para emitir."));
}

TEST_F(RelatorioMedicamentoProgramaTest, ProgramListWithEmptyEditPrintsEveryProgram)
{
    TfrmRelMedicPrograma f;
    f.FormShow(&f);
    EXPECT_TRUE(f.chkPrograma->isChecked());
    // Printing with the program filter ticked but its edit empty unticks the filter and lists all
    // programs instead of refusing.
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_FALSE(f.chkPrograma->isChecked());
    EXPECT_EQ(corpo(*doc), (QStringList{S("Programa: 10 | DIABETES"), S("INSULINA"), S("Programa: 20 | HIPERTENSAO"),
                                        S("CAPTOPRIL"), S("INSULINA")}));
    f.chkPrograma->setChecked(true);
    // There is no program 30. This window's message ends without the full stop that the dispensing
    // report's message has, and the comparison is exact.
    f.edtPrograma->setText(S("30"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens().last(), S("Sem dados para emitir"));
}

// Two warehouses, programs and patients of one name, next to each other by
// code: each is its own group, with its own lines and counts.
TEST_F(RelatorioMedicamentoProgramaTest, NamesakesBreakByTheirCodes)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2");
    // Program 11 stands right after its namesake 10 in code order, so a break on the name alone
    // would run the two together.
    x("insert into programas (codi_programa, nome_programa) values (11, 'DIABETES')");
    x("insert into medprogramas (medic, programas) values (1, 11)");
    // Captopril of program 11 is dispensed to nobody enrolled there, so it shows only in the
    // program list and not in the two dispensing layouts.
    x("insert into medprogramas (medic, programas) values (2, 11)");
    x("insert into pacientes (codi_pacientes, nome_pacientes) values (101, 'ANA')");
    // The second ANA is enrolled in 10 and 11 but not in 20, so her 3 insulin count twice and are
    // absent from HIPERTENSAO.
    x("insert into pacientesxprogramas (codi_paciente, codi_programa) values (101, 10)");
    x("insert into pacientesxprogramas (codi_paciente, codi_programa) values (101, 11)");
    x("insert into distrib (cod, codpa, data, almo) values (5, 101, '2019-03-06', 1)");
    x("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (5, 1, '2030-01-31', 'L', 3)");
    // The first ANA again, now in the other warehouse. It makes the report open a new warehouse
    // group that has the same name as the one before.
    x("insert into distrib (cod, codpa, data, almo) values (6, 100, '2019-03-07', 2)");
    x("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (6, 1, '2030-01-31', 'L', 2)");
    // A patient's heading and the column titles print again in each program, so both lines are
    // kept together and reused in the expected lists.
    const QStringList paciente100 = {S("Paciente: 100 | ANA"), S("Medicamento | Quantidade")};
    const QStringList paciente101 = {S("Paciente: 101 | ANA"), S("Medicamento | Quantidade")};
    struct Caso {
        const char* nome;
        std::function<std::shared_ptr<const TReportDocument>()> imprimeLayout;
        QStringList corpo;
    };
    // The three layouts share the data above, and each lambda opens its own window. In the
    // analytic one patient 101 ends program 10 and starts program 11, so her heading must be
    // repeated when only the program changes. The quantities are 6 + 3, 3 and 6 in warehouse 1 and
    // 2 + 2 in warehouse 2, 22 in all, from 2 distinct patients and 1 medicine.
    const Caso casos[] = {
        {"analítico",
         [&] {
             TfrmMedicamporPrograma f;
             f.FormShow(&f);
             periodo(f, "01/03/2019", "31/03/2019");
             return imprime(f);
         },
         QStringList{S("Almoxarifado: 1 | CENTRAL"), S("Programa: 10 | DIABETES")} + paciente100
             + QStringList{S("1 | INSULINA | 6"), S("Contagem: 1 | Soma Quantidade: 6")} + paciente101
             + QStringList{S("1 | INSULINA | 3"), S("Contagem: 1 | Soma Quantidade: 3"),
                           S("Contagem Pacientes por Programa: 2"), S("Programa: 11 | DIABETES")}
             + paciente101
             + QStringList{S("1 | INSULINA | 3"), S("Contagem: 1 | Soma Quantidade: 3"),
                           S("Contagem Pacientes por Programa: 1"), S("Programa: 20 | HIPERTENSAO")}
             + paciente100
             + QStringList{S("1 | INSULINA | 6"), S("Contagem: 1 | Soma Quantidade: 6"),
                           S("Contagem Pacientes por Programa: 1"), S("Almoxarifado: 2 | CENTRAL"),
                           S("Programa: 10 | DIABETES")}
             + paciente100
             + QStringList{S("1 | INSULINA | 2"), S("Contagem: 1 | Soma Quantidade: 2"),
                           S("Contagem Pacientes por Programa: 1"), S("Programa: 20 | HIPERTENSAO")}
             + paciente100
             + QStringList{S("1 | INSULINA | 2"), S("Contagem: 1 | Soma Quantidade: 2"),
                           S("Contagem Pacientes por Programa: 1"), S("Total Pacientes: 2"),
                           S("Contagem de Tipos de Medicamentos: 1"), S("Soma Quantidade Medicamentos: 22")}},
        {"sintético",
         [&] {
             TfrmMedicamporPrograma f;
             f.FormShow(&f);
             periodo(f, "01/03/2019", "31/03/2019");
             // The summary has no warehouse groups, so program 10 adds both warehouses: 6 + 3 + 2
             // = 11. Program 11 has 3 and program 20 has 6 + 2 = 8, again 22. The crossing is
             // still on, which keeps BRUNO's captopril out.
             f.rgTipo->button(1)->click();
             return imprime(f);
         },
         {S("Programa: 10 | DIABETES"), S("Medicamento | Quantidade"), S("1 | INSULINA | 11"), S("Programa: 11 | DIABETES"),
          S("Medicamento | Quantidade"), S("1 | INSULINA | 3"), S("Programa: 20 | HIPERTENSAO"), S("Medicamento | Quantidade"),
          S("1 | INSULINA | 8"), S("Total Geral: 22")}},
        {"lista de programas",
         [&] {
             // This window takes no period: it lists the medicines attached to each program
             // whether dispensed or not.
             TfrmRelMedicPrograma f;
             f.FormShow(&f);
             return imprime(f);
         },
         {S("Programa: 10 | DIABETES"), S("INSULINA"), S("Programa: 11 | DIABETES"), S("CAPTOPRIL"), S("INSULINA"),
          S("Programa: 20 | HIPERTENSAO"), S("CAPTOPRIL"), S("INSULINA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto doc = c.imprimeLayout();
        // Checked before corpo dereferences the document; a refused print ends the test here and
        // shows the messages.
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo);
    }
}
