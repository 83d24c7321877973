// Insulin dispensing: the stock summary ignores the filters the list
// applies, registered patients counted from their continuous medicines, an
// empty dose without one, group and report totals.
#include "RelEstoqueFixture.h"

#include "USel_InsulinaDistr.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Fixture for the insulin report. Medicines 1 and 2 are insulins by their type, medicine 3 is not,
// and each patient covers one case: ANA has a full record and a dose, BIA receives insulins
// without a registered dose, and CAIO has a dose but receives nothing.
class RelatorioInsulinaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "INSULINA NPH", 1, 0);
        medic(2, "INSULINA REGULAR", 1, 0);
        medic(3, "DIPIRONA", 1, 0);
        x("update medic set tipo = 'I' where cod in (1, 2)");
        x("insert into ruas (codi_ruas, nome_ruas) values (1, 'RUA A')");
        x("insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nume_pacientes, codi_ruas, codi_bairros) "
          "values (10, 'ANA', '1960-05-02', '12', 1, 1)");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'BIA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (12, 'CAIO')");
        x("insert into pacmed (codpa, codmed, freq) values (10, 1, '20 UI')");
        // CAIO is registered with an insulin but gets nothing in the period.
        x("insert into pacmed (codpa, codmed, freq) values (12, 2, '10 UI')");
        // BIA's only continuous medicine is no insulin. She is therefore not among the registered
        // patients, and this dose must not appear on her insulin lines.
        x("insert into pacmed (codpa, codmed, freq) values (11, 3, '1 CP')");
        x("insert into entradas (codi_entrada, data, tipomat, codi_almoxarifado) values (1, '2019-02-01', 'Medicamento', 1)");
        x("insert into entradas2 (codentr2, codentr, codpeca, quant) values (1, 1, 1, 50)");
        x("insert into entradas (codi_entrada, data, tipomat, codi_almoxarifado) values (2, '2019-03-02', 'Medicamento', 2)");
        x("insert into entradas2 (codentr2, codentr, codpeca, quant) values (2, 2, 2, 30)");
        // The 500 belong to a medicine that is no insulin; counted in, they would turn the 30
        // received into 530.
        x("insert into entradas2 (codentr2, codentr, codpeca, quant) values (3, 2, 3, 500)");
        // The 5 given out before the period lower the opening balance: 50 - 5 = 45.
        distrib(1, "2019-02-15", 10, 1, 1, 5);
        distrib(2, "2019-03-05", 10, 1, 1, 2);
        distrib(3, "2019-03-06", 11, 1, 2, 3);   // no PACMED row for this insulin
        distrib(4, "2019-03-07", 11, 2, 1, 4);
        distrib(5, "2019-03-08", 11, 1, 3, 9);   // not an insulin
    }
    // One header and one line per call, with cod used as the key of both. The argument order puts
    // the day before the patient, unlike the insert below.
    void distrib(qint64 cod, const char* data, int pac, int almo, int med, int qtd)
    {
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, ?, ?, ?)"), {cod, pac, S(data), almo});
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', 'L1', ?)"),
                   {cod, cod, med, qtd});
    }
};

} // namespace

TEST_F(RelatorioInsulinaTest, SummaryIgnoresTheFiltersWhileTheListAppliesThem)
{
    for (bool filtra : {false, true}) {
        SCOPED_TRACE(filtra);
        TfrmSel_InsulinaDistr f;
        periodo(f, "01/03/2019", "31/03/2019");
        if (filtra) {
            // Warehouse 1 alone: this drops BIA's 4 bottles from the list, while the summary line
            // checked below stays the same.
            f.almox.ck->setChecked(true);
            f.almox.edt->setText(S("1"));
        }
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        const QString texto = l.join(S("\n"));
        EXPECT_TRUE(texto.contains(S("Relatório de Consumo Insulina de 01/03/2019 a 31/03/2019"))) << texto.toStdString();
        // 2 registered patients; 50 - 5 before; 30 in; 2 + 3 + 4 out.
        EXPECT_TRUE(l.contains(S("2 | 45 | 30 | 9 | 66"))) << texto.toStdString();
        EXPECT_TRUE(l.contains(S("10 | ANA | RUA A, 12 - CENTRO | 02/05/1960 | 20 UI | 2"))) << texto.toStdString();
        EXPECT_TRUE(l.contains(S("11 | BIA | 3"))) << texto.toStdString();   // empty dose
        EXPECT_FALSE(texto.contains(S("DIPIRONA")));
        // This line was dispensed in warehouse 2, so it is in the list only without the filter.
        EXPECT_EQ(l.contains(S("11 | BIA | 4")), !filtra);
        const QStringList grupos = comecandoPor(l, S("Cadastro de pacientes em uso de "));
        EXPECT_EQ(grupos, (QStringList{S("Cadastro de pacientes em uso de INSULINA NPH"),
                                       S("Cadastro de pacientes em uso de INSULINA REGULAR")}));
        if (filtra) {
            // With the filter NPH keeps ANA's 2 bottles and REGULAR keeps BIA's 3, which makes 5
            // in all.
            EXPECT_TRUE(l.contains(S("1 paciente listados desta insulina | Sub-Total de Frascos 2"))) << texto.toStdString();
            EXPECT_TRUE(l.contains(S("2 paciente listados no período | Total Geral de Frascos 5")));
        } else {
            // NPH has ANA's 2 and BIA's 4. BIA also receives REGULAR and is counted once in each
            // group, so the report total is 2 + 1 = 3 patients although they are two people.
            EXPECT_TRUE(l.contains(S("2 paciente listados desta insulina | Sub-Total de Frascos 6"))) << texto.toStdString();
            EXPECT_TRUE(l.contains(S("3 paciente listados no período | Total Geral de Frascos 9"))) << texto.toStdString();
        }
    }
}

TEST_F(RelatorioInsulinaTest, NothingDispensedShowsTheMessage)
{
    TfrmSel_InsulinaDistr f;
    periodo(f, "01/01/2018", "31/01/2018");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}

// Two insulins of one short name: each its own group and sub-total.
TEST_F(RelatorioInsulinaTest, NamesakeInsulinsBreakByTheirCodes)
{
    // The same name as medicine 1 under code 4. Its type is set apart, as for the others, because
    // the report takes insulins by type.
    medic(4, "INSULINA NPH", 1, 0);
    db.execute(S("update medic set tipo = 'I' where cod = 4"));
    distrib(6, "2019-03-04", 12, 1, 4, 7);
    TfrmSel_InsulinaDistr f;
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    EXPECT_EQ(comecandoPor(l, S("Cadastro de pacientes em uso de ")),
              (QStringList{S("Cadastro de pacientes em uso de INSULINA NPH"), S("Cadastro de pacientes em uso de INSULINA NPH"),
                           S("Cadastro de pacientes em uso de INSULINA REGULAR")}))
        << l.join(S("\n")).toStdString();
    // A break on the name would join the first two groups into one of 3 patients and 13 bottles.
    // Kept apart they give 6 and 7, and with the 3 of REGULAR 16 bottles; the patient counts add
    // up to 2 + 1 + 1 = 4.
    const QStringList rodapes = {S("2 paciente listados desta insulina | Sub-Total de Frascos 6"),
                                 S("1 paciente listados desta insulina | Sub-Total de Frascos 7"),
                                 S("1 paciente listados desta insulina | Sub-Total de Frascos 3"),
                                 S("4 paciente listados no período | Total Geral de Frascos 16")};
    QStringList totais;
    // Picks up the group footers and the report footer in printed order, so the comparison also
    // checks that each sub-total closes the right group.
    for (const QString& s : l)
        if (s.contains(S(" paciente listados "))) totais << s;
    EXPECT_EQ(totais, rodapes) << l.join(S("\n")).toStdString();
}
