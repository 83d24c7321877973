// Register listings: suppliers, laboratories, materials and medicines with
// their breaks, the detailed medicine register and the patients of each
// medicine with its control states.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_rel_cadastros.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Checks the register listings by printing them from seeded tables and comparing whole line lists.
// SetUp builds one shared set of medicines, suppliers, programs, patients and materials, with gaps
// left on purpose so that missing data and optional links can be seen. The tests set filters,
// order and break on a window, print with imprime and filter the result with corpo. The last test
// adds entries that share a name, to show that groups are separated by code.
class RelatoriosCadastraisTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // The minimum quantity is ten times the code, so a printed line such as "3 | MED 3 |
        // COMPRIMIDO | 30" shows that its columns come from one row. All nine start with the same
        // unit and class.
        for (int i = 1; i <= 9; ++i)
            db.execute(S("insert into medic (cod, nome, nomeabr, umed, qtmin, classe) values (?, ?, ?, 1, ?, 1)"),
                       {i, S("MEDICAMENTO %1 COMPLETO").arg(i), S("MED %1").arg(i), i * 10});
        // This supplier is also the maker of medicine 1, so the medicine register prints its name
        // after "Laboratório:", not the row of the laboratorios table.
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, nome_fantasia, cnpj_fornecedores) "
          "values (1, 'LAB ALFA LTDA', 'ALFA', '11222333000144')");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, nome_fantasia) values (2, 'BETA DISTRIB', 'ZETA')");
        x("insert into class_localfis (codred, nome, tipo) values (1, 'PRATELEIRA A', 0)");
        // Medicine 1 gets maker, physical location, price and bar code, while medicine 2 loses
        // class, unit and price on the next line. The detailed register is checked against this
        // full and empty pair.
        x("update medic set cod_fabricante = 1, lfis = 1, preco = 2.5, codb = '789' where cod = 1");
        x("update medic set classe = null, umed = null, preco = null where cod = 2");
        x("insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')");
        x("insert into programas (codi_programa, nome_programa) values (2, 'SAUDE MENTAL')");
        // Medicine 1 belongs to two programs, medicine 3 to one and the others to none, which
        // covers repetition and absence in the break by program.
        x("insert into medprogramas (medic, programas) values (1, 1)");
        x("insert into medprogramas (medic, programas) values (1, 2)");
        x("insert into medprogramas (medic, programas) values (3, 2)");
        // MARIA has a birth date and an identity number, JOSE has neither, so his expected line
        // stops at the name: "11 | JOSE".
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, rgid_pacientes) "
          "values (10, 'MARIA', '1980-02-01', 'RG1')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOSE')");
        // Medicine 1 has both patients and medicine 3 just JOSE; the expected patient counts of 2
        // and 1 come from these rows.
        x("insert into pacmed (codpa, codmed) values (10, 1)");
        x("insert into pacmed (codpa, codmed) values (11, 1)");
        x("insert into pacmed (codpa, codmed) values (11, 3)");
        x("insert into laboratorios (codi_laboratorios, nome_laboratorios, fone_laboratorios) values (1, 'LABORATORIO X', '3333')");
        material(1, "GAZE ESTERIL", "GAZE", 0.5);
        material(2, "ATADURA", "ATADURA", 0);
        // GAZE has a zero row in warehouse 1 and 5 units in warehouse 2, while ATADURA has no
        // stock row at all. This shows that a row counts for the warehouse break whatever its
        // quantity.
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'L1', '2030-01-31', 1, 0)");
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'L2', '2030-01-31', 2, 5)");
    }
    static QStringList corpo(const TReportDocument& d)
    {
        // Works by exclusion: dates, page numbers, column headings and titles go, and everything
        // else stays. An unexpected extra line therefore fails the comparison instead of being
        // filtered away.
        QStringList l;
        for (const QString& s : linhas(d))
            if (!s.startsWith(S("Data")) && !s.contains(S("Página")) && !s.contains(S("Pagina")) && !s.startsWith(S("Código |"))
                && !s.startsWith(S("Cadastro")) && !s.startsWith(S("Relação")))
                l << s;
        return l;
    }
};

} // namespace

TEST_F(RelatoriosCadastraisTest, MedicineRegisterListsAndBreaks)
{
    struct Caso {
        const char* nome;
        // A function instead of flags, because the cases touch different controls; it receives a
        // fresh window and must run before the print.
        std::function<void(Tfrm_relatorio_medicamento&)> ajusta;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"lista 1,3,5-8 por código", [](auto& f) {
             f.medicamento.ck->setChecked(true);
             // A list may mix single codes and ranges, and a range includes both ends: 1, 3, 5, 6,
             // 7 and 8 make the total of 6, leaving out 2, 4 and 9.
             f.medicamento.edt->setText(S("1,3,5-8"));
             f.rgOrdem->button(0)->click();
         },
         {S("1 | MED 1 | COMPRIMIDO | 10"), S("3 | MED 3 | COMPRIMIDO | 30"), S("5 | MED 5 | COMPRIMIDO | 50"),
          S("6 | MED 6 | COMPRIMIDO | 60"), S("7 | MED 7 | COMPRIMIDO | 70"), S("8 | MED 8 | COMPRIMIDO | 80"),
          S("Total de Medicamentos: 6")}},
        // A medicine in two programs under both; one in none is absent.
        {"por programa", [](auto& f) { f.rgQuebra->button(3)->click(); },
         {S("Programa: | HIPERDIA"), S("1 | MED 1 | COMPRIMIDO | 10"), S("Total de Medicamentos: 1"),
          S("Programa: | SAUDE MENTAL"), S("1 | MED 1 | COMPRIMIDO | 10"), S("3 | MED 3 | COMPRIMIDO | 30"),
          S("Total de Medicamentos: 2")}},
        // The warehouse filter counts only with its break.
        {"almoxarifado sem quebra", [](auto& f) {
             // No stock is seeded here for warehouse 9, so applying this filter would be expected
             // to empty the list. Medicine 2 still being printed shows it is ignored without the
             // break.
             f.almoxarifado.ck->setChecked(true);
             f.almoxarifado.edt->setText(S("9"));
             f.medicamento.ck->setChecked(true);
             f.medicamento.edt->setText(S("2"));
         },
         {S("2 | MED 2 | Não Informado | 20"), S("Total de Medicamentos: 1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_medicamento f;
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.linhas) << doc->text().toStdString();
    }
}

TEST_F(RelatoriosCadastraisTest, DetailedMedicineRegisterShowsMissingData)
{
    Tfrm_relatorio_medicamento f;
    f.ck_detalhado->setChecked(true);
    f.medicamento.ck->setChecked(true);
    // The range takes in the medicine with all its data and the one without, so both forms of each
    // field appear in one document.
    f.medicamento.edt->setText(S("1-2"));
    f.rgOrdem->button(0)->click();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Runs of white space and line breaks become single spaces, so the searched fragments do not
    // depend on the layout of the page.
    const QString t = doc->text().simplified();
    // The filled values come from medicine 1 and the "Não Informado" ones from medicine 2. A null
    // price prints as 0,00 rather than as missing. The check is for presence alone, not for order.
    for (const char* s : {"Laboratório: | LAB ALFA LTDA", "Classificação: | ANALGESICOS", "Preço: | 2,50", "Local Físico: | PRATELEIRA A",
                          "Código de Barras: | 789", "Laboratório: | Não Informado", "Classificação: | Não Informado",
                          "Unidade de Medida: | Não Informado", "Preço: | 0,00", "Local Físico: | Não Informado",
                          "Total de Medicamentos: 2", "Cadastro de Medicamento Detalhado Classificado por Grupo", "Pagina: 1"})
        EXPECT_TRUE(t.contains(S(s))) << s << "\n" << t.toStdString();
}

TEST_F(RelatoriosCadastraisTest, PatientsPerMedicineAndItsControlStates)
{
    Tfrm_relatorio_medicamento f;
    // The detail box and the warehouse filter are ticked beforehand, so that choosing the patient
    // report has ticks to remove and not just boxes to disable.
    f.ck_detalhado->setChecked(true);
    f.almoxarifado.ck->setChecked(true);
    f.rgQuebra->button(1)->click();   // chosen before the box is ticked
    f.ck_paciente->setChecked(true);
    struct Estado {
        QCheckBox* ck;
        bool habilitado;
    };
    // Four boxes have no use in the patient report and are disabled; the medicine, program and
    // type filters stay available. All seven must end up unticked.
    for (const Estado& e : {Estado{f.ck_detalhado, false}, Estado{f.almoxarifado.ck, false}, Estado{f.classe.ck, false},
                            Estado{f.componente.ck, false}, Estado{f.medicamento.ck, true}, Estado{f.programa.ck, true},
                            Estado{f.tipo.ck, true}}) {
        SCOPED_TRACE(e.ck->objectName().toStdString());
        EXPECT_EQ(e.ck->isEnabled(), e.habilitado);
        EXPECT_FALSE(e.ck->isChecked());
    }
    // A break chosen before groups by program.
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // The patients of a medicine come in no asked order: compared as sets
    // within their groups.
    QStringList obtido = corpo(*doc);
    // Puts MARIA before JOSE wherever the two are adjacent in the other order. One pass is enough
    // because no medicine has more than two patients here.
    for (int i = 0; i + 1 < obtido.size(); ++i)
        if (obtido[i] == S("11 | JOSE") && obtido[i + 1].startsWith(S("10 | MARIA"))) std::swap(obtido[i], obtido[i + 1]);
    // Medicine 1 is in both programs, so its patients are listed and counted again under the
    // second one.
    EXPECT_EQ(obtido, (QStringList{S("Programa: | HIPERDIA"), S("Medicamento: | 1 | MED 1"), S("10 | MARIA | 01/02/1980 | RG1"),
                                        S("11 | JOSE"), S("Total de Pacientes: 2"),
                                        S("Programa: | SAUDE MENTAL"), S("Medicamento: | 1 | MED 1"),
                                        S("10 | MARIA | 01/02/1980 | RG1"), S("11 | JOSE"), S("Total de Pacientes: 2"),
                                        S("Medicamento: | 3 | MED 3"), S("11 | JOSE"), S("Total de Pacientes: 1")}))
        << doc->text().toStdString();
    struct Quebra {
        int botao;
        bool recusa;
    };
    // The refused breaks are 1, 2 and 4, and after each the choice falls back to button 0. Button
    // 0 comes last in the list because the print after the loop relies on having no break.
    for (const Quebra q : {Quebra{1, true}, Quebra{2, true}, Quebra{4, true}, Quebra{3, false}, Quebra{0, false}}) {
        SCOPED_TRACE(q.botao);
        // Clearing in each round keeps the exact comparison of messages to the click just made.
        dialogs->clear();
        f.rgQuebra->button(q.botao)->click();
        EXPECT_EQ(mensagens(), q.recusa ? QStringList{S("Apenas quebra por Programa no relatório por paciente")} : QStringList());
        EXPECT_EQ(f.rgQuebra->checkedId(), q.recusa ? 0 : q.botao);
    }
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // Without a break the document opens with the medicine header, with no program line above it.
    EXPECT_TRUE(corpo(*doc).startsWith(S("Medicamento: | 1 | MED 1"))) << doc->text().toStdString();
    // Leaving the patient report enables the detail box again but does not bring back the tick it
    // had at the start.
    f.ck_paciente->setChecked(false);
    EXPECT_TRUE(f.ck_detalhado->isEnabled());
    EXPECT_FALSE(f.ck_detalhado->isChecked());
}

TEST_F(RelatoriosCadastraisTest, SuppliersLaboratoriesAndMaterials)
{
    {
        Tfrm_relatorio_fornecedor f;
        // By full name BETA DISTRIB would come first. The expected order, 1 then 2, fits the trade
        // names ALFA and ZETA.
        f.rgOrdem->button(2)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), (QStringList{S("1 | LAB ALFA LTDA | ALFA"), S("2 | BETA DISTRIB | ZETA"),
                                            S("Total de Fornecedores: 2")}))
            << doc->text().toStdString();
        // The same window goes on with its earlier order; the filter keeps supplier 1, the one
        // seeded with a CNPJ.
        f.chkDetalhado->setChecked(true);
        f.fornecedor.ck->setChecked(true);
        f.fornecedor.edt->setText(S("1"));
        const auto det = imprime(f);
        ASSERT_NE(det, nullptr);
        EXPECT_TRUE(det->text().contains(S("CNPJ: | 11222333000144"))) << det->text().toStdString();
        EXPECT_TRUE(det->text().contains(S("Cadastro de Fornecedor Detalhado")));
    }
    {
        Tfrm_relatorio_laboratorio f;
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), (QStringList{S("1 | LABORATORIO X | 3333"), S("Total de Laboratórios: 1")}))
            << doc->text().toStdString();
    }
    struct Caso {
        int quebra;
        QStringList linhas;
    };
    // A material once per warehouse holding a stock row of it, any quantity.
    const Caso casos[] = {
        {0, {S("1 | GAZE ESTERIL | 0,50"), S("2 | ATADURA | 0,00"), S("Total Geral de Materiais: 2")}},
        {1,
         {S("Almoxarifado: | CENTRAL"), S("1 | GAZE ESTERIL | 0,50"), S("Total de Materiais do Grupo.: 1"),
          S("Almoxarifado: | FARMACIA NORTE"), S("1 | GAZE ESTERIL | 0,50"), S("Total de Materiais do Grupo.: 1"),
          S("Total Geral de Materiais: 2")}},
    };
    // Both totals are 2 for different reasons. Without a break they are two materials; by
    // warehouse it is GAZE counted once in each of two groups, while ATADURA, with no stock row,
    // is absent.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_materiais f;
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.linhas) << doc->text().toStdString();
    }
    Tfrm_relatorio_laboratorio f;
    f.laboratorio.ck->setChecked(true);
    // No laboratory has code 5, so the print yields null and a message instead of an empty
    // document.
    f.laboratorio.edt->setText(S("5"));
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
    for (const char* nome : {"frm_relatorio_fornecedor", "frm_relatorio_laboratorio", "frm_relatorio_materiais",
                             "frm_relatorio_medicamento"}) {
        const TFabricaForm fabrica = TClassRegistry::Acha(S("T") + S(nome));
        // The registry is searched by class name, "T" plus the window name. The assertion stops
        // the test before an empty factory would be called.
        ASSERT_TRUE(static_cast<bool>(fabrica)) << nome;
        // The window made by the factory belongs to the caller, and the unique_ptr destroys it at
        // the end of the round.
        std::unique_ptr<QWidget> w(fabrica());
        EXPECT_EQ(w->objectName(), S(nome));
    }
}

// Two warehouses, classes, programs or medicines of one name: each its own
// group with its own count, one after the other.
TEST_F(RelatoriosCadastraisTest, GroupsOfOneNameBreakByTheirCodes)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    {
        // Warehouse 3 is a second CENTRAL. Its group is expected right after that of warehouse 1
        // and before FARMACIA NORTE, code 2, so groups follow the name first and the code next.
        x("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (3, 'CENTRAL')");
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'L3', '2030-01-31', 3, 1)");
        x("insert into estmat (cod, lote, valid, almo, qt) values (2, 'L3', '2030-01-31', 3, 1)");
        x("insert into class_material (codred, nome, tipo) values (2, 'CURATIVOS', 0)");
        // Moves ATADURA to a second class named CURATIVOS. Grouped by name, both materials would
        // share one header and a count of 2 instead of two groups of 1.
        x("update material set classif = 2 where cod = 2");
        struct Caso {
            int quebra, ordem;
            QStringList linhas;
        };
        // By warehouse, GAZE is printed three times and ATADURA once, so the general total of 4
        // counts lines, not the two materials.
        const Caso casos[] = {
            {1, 0,
             {S("Almoxarifado: | CENTRAL"), S("1 | GAZE ESTERIL | 0,50"), S("Total de Materiais do Grupo.: 1"),
              S("Almoxarifado: | CENTRAL"), S("1 | GAZE ESTERIL | 0,50"), S("2 | ATADURA | 0,00"),
              S("Total de Materiais do Grupo.: 2"), S("Almoxarifado: | FARMACIA NORTE"), S("1 | GAZE ESTERIL | 0,50"),
              S("Total de Materiais do Grupo.: 1"), S("Total Geral de Materiais: 4")}},
            {2, 1,
             {S("Classe: | CURATIVOS"), S("1 | GAZE ESTERIL | 0,50"), S("Total de Materiais do Grupo.: 1"),
              S("Classe: | CURATIVOS"), S("2 | ATADURA | 0,00"), S("Total de Materiais do Grupo.: 1"),
              S("Total Geral de Materiais: 2")}},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.quebra);
            Tfrm_relatorio_materiais f;
            f.rgQuebra->button(c.quebra)->click();
            f.rgOrdem->button(c.ordem)->click();
            const auto doc = imprime(f);
            ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
            EXPECT_EQ(corpo(*doc), c.linhas) << doc->text().toStdString();
        }
    }
    // Program 3 is a second HIPERDIA: medicines 1 and 5 in program 1, 2 and 4 in 3.
    x("insert into programas (codi_programa, nome_programa) values (3, 'HIPERDIA')");
    // The codes of the two HIPERDIA programs interleave on purpose. Sorted by program name and
    // medicine code alone, the sequence 1, 2, 4, 5 would change program after 1 and after 4,
    // giving three blocks instead of two.
    x("insert into medprogramas (medic, programas) values (5, 1)");
    x("insert into medprogramas (medic, programas) values (2, 3)");
    x("insert into medprogramas (medic, programas) values (4, 3)");
    {
        Tfrm_relatorio_medicamento f;
        f.rgQuebra->button(3)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        // The second HIPERDIA, code 3, precedes SAUDE MENTAL, code 2: the name orders the groups
        // and the code only separates equal names.
        EXPECT_EQ(corpo(*doc), (QStringList{S("Programa: | HIPERDIA"), S("1 | MED 1 | COMPRIMIDO | 10"), S("5 | MED 5 | COMPRIMIDO | 50"),
                                            S("Total de Medicamentos: 2"), S("Programa: | HIPERDIA"),
                                            S("2 | MED 2 | Não Informado | 20"), S("4 | MED 4 | COMPRIMIDO | 40"),
                                            S("Total de Medicamentos: 2"), S("Programa: | SAUDE MENTAL"),
                                            S("1 | MED 1 | COMPRIMIDO | 10"), S("3 | MED 3 | COMPRIMIDO | 30"),
                                            S("Total de Medicamentos: 2")}))
            << doc->text().toStdString();
    }
    // Patients per medicine: medicine 3 is a second MED 1, program 2 a third
    // HIPERDIA; the patients within a medicine come in no asked order, so the
    // headers and counts are compared.
    x("update medic set nomeabr = 'MED 1' where cod = 3");
    x("update programas set nome_programa = 'HIPERDIA' where codi_programa = 2");
    // Gives program 3 a medicine with a patient. Medicines 4 and 5 have none and so are missing
    // from the expected headers.
    x("insert into pacmed (codpa, codmed) values (10, 2)");
    struct Caso {
        int quebra;
        QStringList linhas;
    };
    // Medicine 3, now also MED 1, comes before medicine 2 because the short name leads the order.
    // It keeps its own count of 1 beside the 2 of medicine 1.
    const Caso casos[] = {
        {0,
         {S("Medicamento: | 1 | MED 1"), S("Total de Pacientes: 2"), S("Medicamento: | 3 | MED 1"), S("Total de Pacientes: 1"),
          S("Medicamento: | 2 | MED 2"), S("Total de Pacientes: 1")}},
        {3,
         {S("Programa: | HIPERDIA"), S("Medicamento: | 1 | MED 1"), S("Total de Pacientes: 2"), S("Programa: | HIPERDIA"),
          S("Medicamento: | 1 | MED 1"), S("Total de Pacientes: 2"), S("Medicamento: | 3 | MED 1"), S("Total de Pacientes: 1"),
          S("Programa: | HIPERDIA"), S("Medicamento: | 2 | MED 2"), S("Total de Pacientes: 1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_medicamento f;
        // The patient box comes before the break, since ticking it can replace a break already
        // chosen; clicking afterwards makes the case's own choice the one printed.
        f.ck_paciente->setChecked(true);
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QStringList cabecalhos;
        for (const QString& s : corpo(*doc))
            if (s.startsWith(S("Programa:")) || s.startsWith(S("Medicamento:")) || s.startsWith(S("Total"))) cabecalhos << s;
        EXPECT_EQ(cabecalhos, c.linhas) << doc->text().toStdString();
    }
}
