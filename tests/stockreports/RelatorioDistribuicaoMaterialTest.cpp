// Material dispensing reports: per patient, per break, the value listing
// and the empty-filter messages.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_relatorio_distribuicao_material.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Seeds three dispensings: two in March 2019, to patients of different cities and from different
// warehouses, and one on the session day. March has three lines, 10 and 4 of GAZE and 2 of
// ATADURA, so the quantity totals 16.
class RelatorioDistribuicaoMaterialTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        dmGeral->DataSessao = QDate(2019, 5, 1);
        material(1, "GAZE ESTERIL", "GAZE", 0.5);
        material(2, "ATADURA CREPE", "ATADURA", 0);
        // The helper takes the price as a number and cannot store null, so the price is removed
        // afterwards. The value listing must then print "0,00" for this material.
        x("update material set preco = null where cod = 2");
        x("insert into cidades (codi_cidades, nome_cidades) values (1, 'VILA NOVA')");
        x("insert into cidades (codi_cidades, nome_cidades) values (2, 'SERRA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (10, 'MARIA', 1)");
        x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (11, 'JOSE', 2)");
        x("insert into distribmat (cod, data, almo, codpa) values (1, '2019-03-05', 1, 10)");
        x("insert into distribmat2 (coddistr, codmat, qtd) values (1, 1, 10)");
        x("insert into distribmat2 (coddistr, codmat, qtd) values (1, 2, 2)");
        // The earlier date has the higher number and the other warehouse, so an order by date
        // differs from one by number.
        x("insert into distribmat (cod, data, almo, codpa) values (2, '2019-03-02', 2, 11)");
        x("insert into distribmat2 (coddistr, codmat, qtd) values (2, 1, 4)");
        x("insert into distribmat (cod, data, almo, codpa) values (3, '2019-05-01', 1, 11)");
        x("insert into distribmat2 (coddistr, codmat, qtd) values (3, 2, 1)");
    }
    // Removes page headings, column titles and lines holding " a ", which takes out the period. A
    // line starting "Data: |" is a break by date and is kept, while other lines starting "Data: "
    // go. Seeded names must not contain " a ", or their lines would vanish too.
    static QStringList corpo(const TReportDocument& d)
    {
        QStringList l;
        for (const QString& s : linhas(d))
            if (!(s.startsWith(S("Data: ")) && !s.startsWith(S("Data: |"))) && !s.contains(S("Página")) && !s.startsWith(S("Código |")) && !s.contains(S(" a ")))
                l << s;
        return l;
    }
};

} // namespace

TEST_F(RelatorioDistribuicaoMaterialTest, PerPatientListingAndBreaks)
{
    // ajusta runs after the period is set; linhas is the whole expected body without titles, not
    // just its end.
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_distribuicao_material&)> ajusta;
        QStringList linhas;
    };
    // Values in the listing are quantity times price: GAZE at 0.5 gives 5,00 for 10 and 2,00 for
    // 4. Groups come by name, so JOSE precedes MARIA although his code is higher.
    const Caso casos[] = {
        {"por paciente", [](auto&) {},
         {S("Paciente: | JOSE"), S("1 | GAZE | 02/03/2019 | 4"), S("1 materiais listados. | Quantidade 4"),
          S("Paciente: | MARIA"), S("1 | GAZE | 05/03/2019 | 10"), S("2 | ATADURA | 05/03/2019 | 2"),
          S("2 materiais listados. | Quantidade 12"), S("Total de Pacientes: 2 | Total materiais: 3 | Total quantidade 16")}},
        {"por município", [](auto& f) { f.rgQuebra->button(4)->click(); },
         {S("Município: | SERRA"), S("Paciente: | JOSE"), S("1 | GAZE | 02/03/2019 | 4"),
          S("1 materiais listados. | Quantidade 4"), S("Município: | VILA NOVA"), S("Paciente: | MARIA"),
          S("1 | GAZE | 05/03/2019 | 10"), S("2 | ATADURA | 05/03/2019 | 2"), S("2 materiais listados. | Quantidade 12"),
          S("Total de Materiais: 3 | Quantidade: 16")}},
        // No price: "0,00".
        {"listagem", [](auto& f) { f.ck_listagem->setChecked(true); },
         {S("1 | GAZE | 10 | 5,00"), S("1 | GAZE | 4 | 2,00"), S("2 | ATADURA | 2 | 0,00"),
          S("Total de Material: 3 | Quantidade: 16")}},
        {"listagem por data", [](auto& f) {
             f.ck_listagem->setChecked(true);
             // Break 5 groups the listing by date, and each date has its own total: 4 on 02/03 and
             // 10 + 2 = 12 on 05/03.
             f.rgQuebra->button(5)->click();
         },
         {S("Data: | 02/03/2019"), S("1 | GAZE | 4 | 2,00"), S("Total de Material: 1 | Quantidade: 4"), S("Data: | 05/03/2019"),
          S("1 | GAZE | 10 | 5,00"), S("2 | ATADURA | 2 | 0,00"), S("Total de Material: 2 | Quantidade: 12")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_distribuicao_material f;
        periodo(f, "01/03/2019", "31/03/2019");
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = corpo(*doc);
        // With the titles taken out, the comparison covers every remaining line and its order, so
        // an extra or repeated line fails the case.
        QStringList semTitulo;
        for (const QString& s : l)
            if (!s.startsWith(S("Listagem")) && !s.startsWith(S("Distribuição"))) semTitulo << s;
        EXPECT_EQ(semTitulo, c.linhas) << doc->text().toStdString();
    }
}

TEST_F(RelatorioDistribuicaoMaterialTest, EmptyTickedFilterAndSessionDay)
{
    Tfrm_relatorio_distribuicao_material f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.ck_listagem->setChecked(true);
    // The filter is ticked while its field is still empty. The window must warn and then print as
    // if the filter were off, not stop.
    f.municipio.ck->setChecked(true);
    dialogs->clear();
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Campo Município está vazio!")});
    EXPECT_EQ(doc->detailRows().size(), 3);   // every municipality
    f.municipio.edt->setText(S("2"));
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // City 2 is SERRA, where JOSE lives, and his March dispensing has one line.
    EXPECT_EQ(doc->detailRows().size(), 1);
    // Both dates empty: the session day.
    f.municipio.ck->setChecked(false);
    periodo(f, "", "");
    doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // A fatal check, because the next line reads row 0.
    ASSERT_EQ(doc->detailRows().size(), 1);
    EXPECT_EQ(doc->detailRows()[0].join(S(" | ")), S("2 | ATADURA | 1 | 0,00"));
    // No dispensing is dated in 2018; the dialogs are cleared next so that the message of this run
    // stands alone.
    periodo(f, "01/01/2018", "31/01/2018");
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
    // The window must also be reachable by its class name through the registry; the factory is
    // checked before it is called.
    const TFabricaForm fabrica = TClassRegistry::Acha(S("Tfrm_relatorio_distribuicao_material"));
    ASSERT_TRUE(static_cast<bool>(fabrica));
    std::unique_ptr<QWidget> w(fabrica());
    EXPECT_EQ(w->objectName(), S("frm_relatorio_distribuicao_material"));
}

// Two patients, municipalities and warehouses of one name: each its own
// group, with its own lines and totals.
TEST_F(RelatorioDistribuicaoMaterialTest, NamesakesBreakByTheirCodes)
{
    // After these changes warehouses 1 and 2 are both CENTRAL, cities 2 and 3 both SERRA, and
    // patients 20 and 21 both MARIA DA SILVA. The two dispensings differ in each of these codes,
    // and their quantities 3 and 5 would merge into 8 if a break compared names.
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2");
    x("insert into cidades (codi_cidades, nome_cidades) values (3, 'SERRA')");
    x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (20, 'MARIA DA SILVA', 2)");
    x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (21, 'MARIA DA SILVA', 3)");
    x("insert into distribmat (cod, data, almo, codpa) values (7, '2019-03-12', 1, 20)");
    x("insert into distribmat2 (coddistr, codmat, qtd) values (7, 1, 3)");
    x("insert into distribmat (cod, data, almo, codpa) values (8, '2019-03-12', 2, 21)");
    x("insert into distribmat2 (coddistr, codmat, qtd) values (8, 1, 5)");
    struct Caso {
        const char* nome;
        bool listagem;
        int quebra;
        const char* cabecalho;   // printed once per group
        const char* rodape;      // the footers start so
        QStringList rodapes;
    };
    // The first two cases print the same report and read different footers: the grand total adds
    // both patients, 3 + 5 = 8, while the patient footers keep 3 and 5 apart.
    const Caso casos[] = {
        {"por paciente", false, 0, "Paciente: | MARIA DA SILVA", "Total",
         {S("Total de Pacientes: 2 | Total materiais: 2 | Total quantidade 8")}},
        {"por paciente, rodapés", false, 0, "Paciente: | MARIA DA SILVA", "1 materiais",
         {S("1 materiais listados. | Quantidade 3"), S("1 materiais listados. | Quantidade 5")}},
        {"por município", false, 4, "Município: | SERRA", "1 materiais",
         {S("1 materiais listados. | Quantidade 3"), S("1 materiais listados. | Quantidade 5")}},
        {"listagem por almoxarifado", true, 1, "Almoxarifado: | CENTRAL", "Total",
         {S("Total de Material: 1 | Quantidade: 3"), S("Total de Material: 1 | Quantidade: 5")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_distribuicao_material f;
        // A one-day period leaves out the fixture's own March dispensings, of days 2 and 5.
        periodo(f, "12/03/2019", "12/03/2019");
        f.ck_listagem->setChecked(c.listagem);
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        // Counts the heading over the whole text: one would mean merged namesakes, more than two a
        // heading repeated within a group.
        EXPECT_EQ(l.join(S("\n")).count(S(c.cabecalho)), 2) << doc->text().toStdString();
        // The footers are compared in order, so the lower code's group, with quantity 3, must come
        // first.
        EXPECT_EQ(comecandoPor(l, S(c.rodape)), c.rodapes) << doc->text().toStdString();
    }
}
