// Withdrawal-authorisation reports: medicines summed, grouped by patient,
// prescriber or program, the listing, and the listing's interlock.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_rel_autorizacao_retirada.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>

namespace {

// Seeds four authorisations placed so that a wrong period or join changes a total. Numbers 1 and 2
// fall in March 2019 and give AAS 10 + 4 = 14 and XAROPE 1; number 3, in April, would raise AAS to
// 114 if it leaked in; number 4 lies on the session day.
class RelatorioAutorizacaoRetiradaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // Fixes the session day to the date of authorisation 4, which the test with both dates
        // empty expects to find.
        dmGeral->DataSessao = QDate(2019, 5, 1);
        medic(1, "AAS", 1, 1.0);
        // Unit 99 has no row in unidadesdemedida, so the report has to keep the medicine and print
        // "Não Informado" as its unit.
        medic(2, "XAROPE", 99, 1.0);
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOSE')");
        x("insert into funcionarios (cod, nome) values (5, 'DRA ANA')");
        x("insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')");
        x("insert into autorr (cod, data, tpr, codpa, codmed, codpro) values (1, '2019-03-05', 'COMUM', 10, 5, 1)");
        x("insert into autorr2 (codaut, codmed, qt) values (1, 1, 10)");
        x("insert into autorr2 (codaut, codmed, qt) values (1, 2, 1)");
        // Written without a program, so JOSE's 4 units of AAS must disappear from the break by
        // program while still counting in the others.
        x("insert into autorr (cod, data, tpr, codpa, codmed) values (2, '2019-03-06', 'CONTROLADA', 11, 5)");
        x("insert into autorr2 (codaut, codmed, qt) values (2, 1, 4)");
        x("insert into autorr (cod, data, tpr, codpa, codmed) values (3, '2019-04-01', 'COMUM', 10, 5)");
        x("insert into autorr2 (codaut, codmed, qt) values (3, 1, 100)");
        // Prescriber 77 has no row in funcionarios; the listing must still show this
        // authorisation.
        x("insert into autorr (cod, data, tpr, codpa, codmed) values (4, '2019-05-01', 'COMUM', 11, 77)");
        x("insert into autorr2 (codaut, codmed, qt) values (4, 2, 7)");
    }
    // Drops the lines that start with "Data" or "Código" and those holding the page number. Titles
    // and other headings stay in, so callers compare the tail of the result or look for one line
    // in it.
    static QStringList linhasDe(const TReportDocument& d)
    {
        QStringList l;
        for (const QString& s : linhas(d))
            if (!s.startsWith(S("Data")) && !s.contains(S("Página")) && !s.startsWith(S("Código"))) l << s;
        return l;
    }
};

} // namespace

TEST_F(RelatorioAutorizacaoRetiradaTest, SummedGroupedAndListed)
{
    // One run of the window: ajusta changes the options after the period is set, and linhas holds
    // the lines expected at the end of the report.
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_autorizacao_retirada&)> ajusta;
        QStringList linhas;
    };
    // Break 1 groups by patient, 2 by prescriber and 3 by program. With the prescriber break both
    // March authorisations belong to DRA ANA, so the sums equal the ungrouped ones; by patient,
    // the 14 of AAS splits into 4 for JOSE and 10 for MARIA.
    const Caso casos[] = {
        {"medicamentos", [](auto&) {},
         {S("1 | AAS | COMPRIMIDO | 14"), S("2 | XAROPE | Não Informado | 1"), S("Total de Medicamentos: 2")}},
        {"por paciente", [](auto& f) { f.rgQuebra->button(1)->click(); },
         {S("Paciente: | JOSE"), S("1 | AAS | COMPRIMIDO | 4"), S("Total de Medicamentos: 1"), S("Paciente: | MARIA"),
          S("1 | AAS | COMPRIMIDO | 10"), S("2 | XAROPE | Não Informado | 1"), S("Total de Medicamentos: 2")}},
        {"por médico", [](auto& f) { f.rgQuebra->button(2)->click(); },
         {S("Medico: | DRA ANA"), S("1 | AAS | COMPRIMIDO | 14"), S("2 | XAROPE | Não Informado | 1"),
          S("Total de Medicamentos: 2")}},
        // Authorisations without a program are left out.
        {"por programa, por código", [](auto& f) {
             // Program 1 is on authorisation 1 alone, so AAS sums to 10 here and not to 14.
             f.rgQuebra->button(3)->click();
             f.rgOrdem->button(0)->click();
         },
         {S("Programa: | HIPERDIA"), S("1 | AAS | COMPRIMIDO | 10"), S("2 | XAROPE | Não Informado | 1"),
          S("Total de Medicamentos: 2")}},
        {"listagem", [](auto& f) { f.ck_listagem->setChecked(true); },
         {S("2 | 06/03/2019 | JOSE | CONTROLADA"), S("1 | 05/03/2019 | MARIA | COMUM"),
          S("Total de Autorizações de Retirada: 2")}},
        {"listagem de um paciente", [](auto& f) {
             f.ck_listagem->setChecked(true);
             f.chkPaciente->setChecked(true);
             // The code is given twice, and authorisation 1 is still expected once, with a total
             // of 1.
             f.edt_paciente->setText(S("10-10"));
         },
         {S("1 | 05/03/2019 | MARIA | COMUM"), S("Total de Autorizações de Retirada: 1")}},
        {"medicamento 2", [](auto& f) {
             // XAROPE appears in March in authorisation 1 alone, which gives the quantity 1 and a
             // count of one medicine.
             f.chkMedic->setChecked(true);
             f.edt_medicamento->setText(S("2"));
         },
         {S("2 | XAROPE | Não Informado | 1"), S("Total de Medicamentos: 1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a new window, so no tick or break carries over from the case before.
        Tfrm_relatorio_autorizacao_retirada f;
        periodo(f, "01/03/2019", "31/03/2019");
        c.ajusta(f);
        const auto doc = imprime(f);
        // The messages go into the failure text because a window that refuses to print explains
        // itself there.
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhasDe(*doc);
        // Compares the last lines, as many as the case expects, which passes over the titles
        // linhasDe leaves at the top. A report with fewer lines than that cannot match.
        EXPECT_EQ(l.mid(l.size() - c.linhas.size()), c.linhas) << doc->text().toStdString();
    }
    // Both dates empty: the session day's authorisations.
    Tfrm_relatorio_autorizacao_retirada f;
    periodo(f, "", "");
    f.ck_listagem->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Looks for the one line and ignores the headings around it; 01/05/2019 is the fixed session
    // day.
    EXPECT_TRUE(linhasDe(*doc).contains(S("4 | 01/05/2019 | JOSE | COMUM"))) << doc->text().toStdString();
    // The same window is used again, with the listing still ticked. No authorisation is dated in
    // 2018, so no preview may open.
    periodo(f, "01/01/2018", "31/01/2018");
    // Earlier messages are cleared so that the exact comparison below sees those of this run
    // alone.
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}

TEST_F(RelatorioAutorizacaoRetiradaTest, ListingSwitchesTheOtherFiltersOff)
{
    Tfrm_relatorio_autorizacao_retirada f;
    // Both filters are ticked before the listing, so the checks below can tell a filter that was
    // cleared from one that was never set.
    f.chkMedic->setChecked(true);
    f.chkPrograma->setChecked(true);
    f.ck_listagem->setChecked(true);
    struct Estado {
        QCheckBox* ck;
        bool habilitado, marcado;
    };
    // The patient filter stays enabled because the listing can be narrowed to one patient; it was
    // not ticked here, so it is expected unticked.
    for (const Estado& e : {Estado{f.chkMedic, false, false}, Estado{f.chkProfiss, false, false},
                            Estado{f.chkPrograma, false, false}, Estado{f.chkPaciente, true, false}}) {
        SCOPED_TRACE(e.ck->objectName().toStdString());
        EXPECT_EQ(e.ck->isEnabled(), e.habilitado);
        EXPECT_EQ(e.ck->isChecked(), e.marcado);
    }
    EXPECT_FALSE(f.edt_medicamento->isEnabled());
    EXPECT_FALSE(f.gbQuebra->isEnabled());
    // Leaving the listing enables the filters again but does not bring back their ticks: chkMedic
    // was ticked at the start and stays cleared.
    f.ck_listagem->setChecked(false);
    EXPECT_TRUE(f.chkMedic->isEnabled());
    EXPECT_FALSE(f.chkMedic->isChecked());
    EXPECT_TRUE(f.gbQuebra->isEnabled());
    // Windows can also be created by class name through the registry. The factory is tested before
    // the call, as an unknown name would leave nothing to call.
    const TFabricaForm fabrica = TClassRegistry::Acha(S("Tfrm_relatorio_autorizacao_retirada"));
    ASSERT_TRUE(static_cast<bool>(fabrica));
    // The pointer takes ownership of the new widget and deletes it at the end of the test.
    std::unique_ptr<QWidget> w(fabrica());
    EXPECT_EQ(w->objectName(), S("frm_relatorio_autorizacao_retirada"));
    EXPECT_EQ(w->windowTitle(), S("Relatório de Autorização de Retirada"));
}

// Two patients, prescribers and programs of one name: each its own group,
// its medicines summed apart.
TEST_F(RelatorioAutorizacaoRetiradaTest, NamesakesGroupAndSumByTheirCodes)
{
    // The added authorisations are dated 12/03/2019, apart from the fixture's 5 and 6 March, so a
    // one-day period selects just these two. Their quantities, 3 and 5, would show as a single 8
    // if groups were formed by name.
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("insert into pacientes (codi_pacientes, nome_pacientes) values (20, 'MARIA DA SILVA')");
    x("insert into pacientes (codi_pacientes, nome_pacientes) values (21, 'MARIA DA SILVA')");
    x("insert into funcionarios (cod, nome) values (6, 'DR JOAO')");
    x("insert into funcionarios (cod, nome) values (7, 'DR JOAO')");
    x("insert into programas (codi_programa, nome_programa) values (2, 'SAUDE MENTAL')");
    x("insert into programas (codi_programa, nome_programa) values (3, 'SAUDE MENTAL')");
    x("insert into autorr (cod, data, tpr, codpa, codmed, codpro) values (5, '2019-03-12', 'COMUM', 20, 6, 2)");
    x("insert into autorr2 (codaut, codmed, qt) values (5, 1, 3)");
    x("insert into autorr (cod, data, tpr, codpa, codmed, codpro) values (6, '2019-03-12', 'COMUM', 21, 7, 3)");
    x("insert into autorr2 (codaut, codmed, qt) values (6, 1, 5)");
    // Indexed by the number of the break. The first slot is a filler, since the loop starts at 1.
    const char* cabecalhos[] = {"", "Paciente: | MARIA DA SILVA", "Medico: | DR JOAO", "Programa: | SAUDE MENTAL"};
    // Three breaks in two orders give six runs; namesakes must stay apart whichever way the lines
    // are sorted.
    for (int quebra = 1; quebra <= 3; ++quebra)
        for (int ordem : {0, 1}) {
            SCOPED_TRACE(testing::Message() << quebra << " " << ordem);
            Tfrm_relatorio_autorizacao_retirada f;
            periodo(f, "12/03/2019", "12/03/2019");
            f.rgQuebra->button(quebra)->click();
            f.rgOrdem->button(ordem)->click();
            const auto doc = imprime(f);
            ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
            const QString h = S(cabecalhos[quebra]);
            const QStringList l = linhasDe(*doc);
            // Two groups of three lines each, heading, medicine and total, make the last six
            // lines. The group with the lower code comes first, so 3 precedes 5.
            EXPECT_EQ(l.mid(l.size() - 6), (QStringList{h, S("1 | AAS | COMPRIMIDO | 3"), S("Total de Medicamentos: 1"), h,
                                                        S("1 | AAS | COMPRIMIDO | 5"), S("Total de Medicamentos: 1")}))
                << doc->text().toStdString();
        }
}
