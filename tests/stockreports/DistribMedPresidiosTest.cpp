// Medicines dispensed to prisoners: only dispensings within a sentence of
// the patient (its first and last day included), the breaks of the layout,
// group and grand totals.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "URelDistribMedPresidios.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRegularExpression>

namespace {

// Of the six dispensings three are printable: 3 + 4 of ANA and 5 of BIA, 12 in all. The others
// carry 50, 60 and 70, so letting one of them through changes the grand total as well as the
// lines.
class DistribMedPresidiosTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "AMOXICILINA", 1, 0);
        medic(2, "DIPIRONA", 2, 0);
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'ANA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'BIA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (12, 'CAIO')");   // never sentenced
        // ANA's limits are exactly the dates of dispensings 1 and 2, so a strict comparison on
        // either side would lose one of them.
        x("insert into pacientes_penas (id_paciente_pena, paciente_cod, presidio, data_inicio_pena, data_fim_pena) "
          "values (1, 10, 'PRESIDIO CENTRAL', '2019-03-05', '2019-03-20')");
        x("insert into pacientes_penas (id_paciente_pena, paciente_cod, presidio, data_inicio_pena, data_fim_pena) "
          "values (2, 11, 'CADEIA PUBLICA', '2019-01-01', '2019-12-31')");
        distrib(1, "2019-03-05", 10, 1, 1, 3, "LA");   // first day of the sentence
        distrib(2, "2019-03-20", 10, 2, 2, 4, "LB");   // last day
        distrib(3, "2019-03-21", 10, 1, 1, 50, "LC");  // the day after
        distrib(4, "2019-03-04", 10, 1, 1, 60, "LD");  // the day before
        distrib(5, "2019-03-10", 11, 1, 1, 5, "LE");
        distrib(6, "2019-03-11", 12, 1, 1, 70, "LF");
    }
    // Writes one dispensing with one item. cod is the key of both rows and appears as the first
    // printed column. Each lot is given to one dispensing, which lets the tests recognise a line
    // by it.
    void distrib(qint64 cod, const char* data, int pac, int almo, int med, int qtd, const char* lote)
    {
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, ?, ?, ?)"), {cod, pac, S(data), almo});
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', ?, ?)"),
                   {cod, cod, med, S(lote), qtd});
    }
};

} // namespace

TEST_F(DistribMedPresidiosTest, OnlyDispensingsWithinASentenceWithTheirBreaks)
{
    const QString ana5 = S("1 | AMOXICILINA | ANA | PRESIDIO CENTRAL | 05/03/2019 | COMPRIMIDO | LA | 3");
    const QString ana20 = S("2 | DIPIRONA | ANA | PRESIDIO CENTRAL | 20/03/2019 | FRASCO | LB | 4");
    const QString bia = S("5 | AMOXICILINA | BIA | CADEIA PUBLICA | 10/03/2019 | COMPRIMIDO | LE | 5");
    struct Caso {
        int quebra;
        QStringList ordem;      // the lines in the order printed
        QStringList grupos;     // group headings and footers in order
    };
    // Without a break the newest dispensing comes first: 20/03, 10/03, 05/03. With a break the
    // groups come first and that same order holds inside each one, so CENTRAL lists BIA of 10/03
    // before ANA of 05/03. The group totals add up by hand: 5 + 3 = 8 for CENTRAL and 4 + 3 = 7
    // for ANA.
    const Caso casos[] = {
        {0, {ana20, bia, ana5}, {}},
        {1, {bia, ana5, ana20},
         {S("Almoxarifado: | CENTRAL"), S("Total de Distribuições: 2 | Quantidade Total: 8"),
          S("Almoxarifado: | FARMACIA NORTE"), S("Total de Distribuições: 1 | Quantidade Total: 4")}},
        {2, {bia, ana5, ana20},
         {S("Medicamento: | AMOXICILINA"), S("Total de Distribuições: 2 | Quantidade Total: 8"),
          S("Medicamento: | DIPIRONA"), S("Total de Distribuições: 1 | Quantidade Total: 4")}},
        {3, {ana20, ana5, bia},
         {S("Paciente: | ANA"), S("Total de Distribuições: 2 | Quantidade Total: 7"), S("Paciente: | BIA"),
          S("Total de Distribuições: 1 | Quantidade Total: 5")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        TfrmRelDistribMedPresidios f;
        f.FormShow(&f);
        periodo(f, "01/03/2019", "31/03/2019");
        // The button's id is the break number used in the table: 0 none, 1 warehouse, 2 medicine,
        // 3 patient.
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        const QString texto = l.join(S("\n"));
        EXPECT_TRUE(texto.contains(S("Distribuição de Medicamentos para Presídios - 01/03/2019 a 31/03/2019")));
        QStringList detalhe;
        // Detail lines are found by their lot cell, LA to LF, which headings and totals do not
        // have. A new lot outside these letters would be ignored here.
        for (const QString& s : l)
            if (s.contains(QRegularExpression(S(" \\| L[A-F] \\| ")))) detalhe << s;
        EXPECT_EQ(detalhe, c.ordem) << texto.toStdString();
        QStringList grupos;
        // The grand total begins with "Total Geral", so it is not collected here and has its own
        // check below. Without a break the list must stay empty: no heading and no footer.
        for (const QString& s : l)
            if (s.startsWith(S("Almoxarifado: |")) || s.startsWith(S("Medicamento: |")) || s.startsWith(S("Paciente: |"))
                || s.startsWith(S("Total de Distribuições:")))
                grupos << s;
        EXPECT_EQ(grupos, c.grupos) << texto.toStdString();
        EXPECT_TRUE(l.contains(S("Total Geral de Distribuições: 3 | Total Geral Quantidade: 12"))) << texto.toStdString();
        // The letter follows the same numbering as the buttons, so reordering one without the
        // other fails here.
        EXPECT_EQ(f.LetraQuebra(), (QStringList{S("N"), S("A"), S("M"), S("P")}.at(c.quebra)));
    }
}

TEST_F(DistribMedPresidiosTest, FiltersRefusalsAndNothingToPrint)
{
    {
        // A patient filter; one inside two overlapping sentences is listed twice.
        db.execute(S("insert into pacientes_penas (id_paciente_pena, paciente_cod, presidio, data_inicio_pena, data_fim_pena) "
                     "values (3, 11, 'ANEXO', '2019-03-01', '2019-03-31')"));
        TfrmRelDistribMedPresidios f;
        f.FormShow(&f);
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkPaciente->setChecked(true);
        // The range takes in BIA (11) and CAIO (12) and leaves out ANA (10). CAIO still does not
        // appear, having no sentence.
        f.edtPaciente->setText(S("11-12"));
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        EXPECT_TRUE(l.contains(S("5 | AMOXICILINA | BIA | ANEXO | 10/03/2019 | COMPRIMIDO | LE | 5")));
        EXPECT_TRUE(l.contains(S("5 | AMOXICILINA | BIA | CADEIA PUBLICA | 10/03/2019 | COMPRIMIDO | LE | 5")));
        EXPECT_FALSE(l.join(S("\n")).contains(S("ANA")));
        // The single dispensing of 5 units counts once for each of the two sentences: 2
        // dispensings and 5 + 5 = 10 units.
        EXPECT_TRUE(l.contains(S("Total Geral de Distribuições: 2 | Total Geral Quantidade: 10")));
        // A second rendering of the layout (printing from the preview) keeps the totals.
        TfrmRelDistribuicaoMedPresidios rel(3);
        QStringList totais;
        // The same layout object renders twice, each time from a fresh source. Its sums must
        // restart on every rendering; if they carried over, the second pass would print 4 and 20
        // in place of 2 and 10.
        for (int vez = 0; vez < 2; ++vez) {
            TDbReportSource fonte(db, f.MontaSQL());
            totais << comecandoPor(linhas(*rel.QuickRep1.Render(fonte)), S("Total"));
        }
        EXPECT_EQ(totais, (QStringList{S("Total de Distribuições: 2 | Quantidade Total: 10"),
                                       S("Total Geral de Distribuições: 2 | Total Geral Quantidade: 10"),
                                       S("Total de Distribuições: 2 | Quantidade Total: 10"),
                                       S("Total Geral de Distribuições: 2 | Total Geral Quantidade: 10")}));
    }
    {
        // The restriction is set before the window is built, because FormShow fills the warehouse
        // field with the user's permitted codes.
        usuarioRestrito();
        TfrmRelDistribMedPresidios f;
        f.FormShow(&f);
        EXPECT_EQ(f.edtAlmoxarifado->text(), S("1,2"));
        periodo(f, "01/03/2019", "31/03/2019");
        f.edtAlmoxarifado->setText(S("9"));
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
        // A paste keeps what typing would; what still is no list is refused by the print, naming the field.
        f.edtAlmoxarifado->clear();
        // insert() goes through the field's filtering: letters and the equals sign are dropped,
        // digits and spaces stay, which leaves two spaces between 1 and 11.
        f.edtAlmoxarifado->insert(S("1 or 1=1"));
        EXPECT_EQ(f.edtAlmoxarifado->text(), S("1  11"));
        // setText puts the text in unfiltered, which is how the list check made at print time is
        // reached.
        f.edtAlmoxarifado->setText(S("1 or 1=1"));
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_TRUE(mensagens().join(S("|")).contains(S("Código inválido na lista: [1 or 1=1] do campo"))) << mensagens().join(S("|")).toStdString();
    }
    {
        TfrmRelDistribMedPresidios f;
        f.FormShow(&f);
        periodo(f, "21/03/2019", "09/03/2019");
        // Leaving a date only informs.
        dialogs->clear();
        // The message on leaving the date does not block anything. Printing with the dates
        // reversed goes ahead, selects no rows and ends in the message for no data.
        f.mk_data_finalExit();
        EXPECT_EQ(mensagens(), QStringList{S("Data Inicial 21/03/2019 deve ser Menor que a Data Final 09/03/2019")});
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
    }
}

TEST_F(DistribMedPresidiosTest, OpensByName)
{
    // Checks the registration by class name; no window is created here.
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmRelDistribMedPresidios")));
    EXPECT_TRUE(TClassRegistry::Existe(S("TFrmResumoFarmacia")));
}

// Two warehouses, medicines and patients of one name: under each break
// every one is its own group, with its own totals.
TEST_F(DistribMedPresidiosTest, NamesakesBreakByTheirCodes)
{
    // Warehouses 1 and 2, medicines 1 and 3 and patients 20 and 21 now share their names in pairs.
    // Grouping by the printed name would merge each pair into one group with 2 dispensings and 8
    // units.
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2");
    medic(3, "AMOXICILINA", 1, 0);
    x("insert into pacientes (codi_pacientes, nome_pacientes) values (20, 'MARIA DA SILVA')");
    x("insert into pacientes (codi_pacientes, nome_pacientes) values (21, 'MARIA DA SILVA')");
    for (int pac : {20, 21})
        db.execute(S("insert into pacientes_penas (id_paciente_pena, paciente_cod, presidio, data_inicio_pena, data_fim_pena) "
                     "values (?, ?, 'PRESIDIO CENTRAL', '2019-01-01', '2019-12-31')"),
                   {pac, pac});
    // The two dispensings differ in warehouse, patient and medicine at once, so the same pair of
    // rows tests the three breaks. They share the date, so that cannot be what separates them.
    distrib(7, "2019-03-12", 20, 1, 1, 3, "LG");
    distrib(8, "2019-03-12", 21, 2, 3, 5, "LH");
    const QStringList totais = {S("Total de Distribuições: 1 | Quantidade Total: 3"),
                                S("Total de Distribuições: 1 | Quantidade Total: 5")};
    // Indexed by the break number; entry 0 is a filler, as the loop starts at 1.
    const char* cabecalhos[] = {"", "Almoxarifado: | CENTRAL", "Medicamento: | AMOXICILINA", "Paciente: | MARIA DA SILVA"};
    for (int quebra = 1; quebra <= 3; ++quebra) {
        SCOPED_TRACE(quebra);
        TfrmRelDistribMedPresidios f;
        f.FormShow(&f);
        // A period of one day keeps out the dispensings of the set-up, none of which is on 12/03.
        periodo(f, "12/03/2019", "12/03/2019");
        f.rgQuebra->button(quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        QStringList grupos;
        for (const QString& s : l)
            if (s.startsWith(S(cabecalhos[quebra])) || s.startsWith(S("Total de Distribuições:"))) grupos << s;
        // The same heading must come twice, each followed by its own total, with the lower code's
        // group of 3 units first.
        EXPECT_EQ(grupos, (QStringList{S(cabecalhos[quebra]), totais[0], S(cabecalhos[quebra]), totais[1]}))
            << l.join(S("\n")).toStdString();
    }
}
