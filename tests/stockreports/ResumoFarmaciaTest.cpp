// Pharmacy summary: the patients served more often than the minimum (their
// age in completed years), the medicines dispensed most, the period totals,
// the text columns of types and units, and which filters reach which list.
#include "RelEstoqueFixture.h"

#include "Abort.h"

#include "UResumoFarmacia.h"

namespace {

// Checks the printed pharmacy summary against a small data set with known sums. SetUp stores three
// patients, two medicines and ten dispensings, nine of them inside March 2019; prepara puts that
// month and the minimum on the form, and imprime gives back the document, or null when the form
// refuses. The tests compare whole text lines of the document, with the columns joined by " | ",
// so a change to any seeded row shifts the expected counts and sums in several tests. pessoa
// builds the patient lines from the same hoje that SetUp used for the birth dates.
class ResumoFarmaciaTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // Today comes from the database, and both the stored birth dates and the expected lines
        // are derived from it, so the ages 29 and 40 hold on whatever day the test runs.
        hoje = db.selectValue(S("select current_date from rdb$database")).toDate();
        medic(1, "AMOXICILINA", 1, 0);
        medic(2, "DIPIRONA", 2, 0);   // no type
        // The type has seq 501 but cod 1: the medicine is linked by the seq, while the type filter
        // further down is given the cod.
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) values (501, 1, "
          "'ANTIBIOTICO LONGO NOME DEMAIS', (select cod from tab_tipo where nome = 'TIPO_MEDICAM'), 'S', 1)");
        x("update medic set cod_tipo_medicamento = 501 where cod = 1");
        x("insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')");
        // ANA turns 30 tomorrow; BIA turned 40 today.
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, codi_bairros, codi_cidades) "
                     "values (10, 'ANA', ?, 1, '3304557')"),
                   {hoje.addYears(-30).addDays(1)});
        // BIA gets no district, so her expected line has one column less than ANA's.
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, codi_cidades) "
                     "values (11, 'BIA', ?, '3304557')"),
                   {hoje.addYears(-40)});
        // CAIO has no birth date and lives in another city, which is what the city filter case
        // relies on to leave him out.
        x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (12, 'CAIO', '3550308')");
        // Inside March medicine 1 is dispensed five times (10+2+1+6+7 = 26) and medicine 2 four
        // times (5+3+4+8 = 20). ANA is served four times, BIA three and CAIO twice. Warehouse 2
        // has only rows 3 and 6.
        distrib(1, "2019-03-01", 10, 1, 1, 10);
        distrib(2, "2019-03-02", 10, 1, 2, 5);
        distrib(3, "2019-03-03", 10, 2, 1, 2);
        distrib(4, "2019-03-04", 10, 1, 1, 1);
        distrib(5, "2019-03-05", 11, 1, 2, 3);
        distrib(6, "2019-03-06", 11, 2, 2, 4);
        distrib(7, "2019-03-07", 11, 1, 1, 6);
        distrib(8, "2019-03-08", 12, 1, 1, 7);
        distrib(9, "2019-03-09", 12, 1, 2, 8);
        distrib(10, "2019-02-10", 10, 1, 1, 100);   // before the period
    }
    // Writes one header with exactly one item, both under the same code. This is why the count of
    // dispensings and the count of dispensed items are both 9 in the totals.
    void distrib(qint64 cod, const char* data, int pac, int almo, int med, int qtd)
    {
        db.execute(S("insert into distrib (cod, codpa, data, almo) values (?, ?, ?, ?)"), {cod, pac, S(data), almo});
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', 'L1', ?)"),
                   {cod, cod, med, qtd});
    }
    // The window on March 2019, more than two dispensings per patient.
    static void prepara(TFrmResumoFarmacia& f)
    {
        // The form is shown first and the fields are filled afterwards, so the test's values are
        // the ones left in them.
        f.FormShow(&f);
        periodo(f, "01/03/2019", "31/03/2019");
        f.edtQtdAtend->setText(S("2"));
    }
    // Gives the line expected for a patient. The birth date is anos years before today, moved one
    // day later when idade is below anos: 30 and 29 give a birthday that falls tomorrow, 40 and 40
    // one that falls today. An empty district drops its column instead of leaving a blank one.
    QString pessoa(const char* cod, const char* nome, const char* bairro, int anos, int idade, int quant) const
    {
        QString nasc = hoje.addYears(-anos).addDays(idade < anos ? 1 : 0).toString(S("dd/MM/yyyy"));
        QStringList c{S(cod), S(nome)};
        if (*bairro) c << S(bairro);
        c << nasc << QString::number(idade) << QString::number(quant);
        return c.join(S(" | "));
    }
    QDate hoje;
};

} // namespace

TEST_F(ResumoFarmaciaTest, ListsTotalsTypesAndUnits)
{
    TFrmResumoFarmacia f;
    prepara(f);
    // Three is below the least number of rows the form takes: after printing the field reads 12,
    // and the query logged below asks for the first 12.
    f.EditRegistros->setText(S("3"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_EQ(f.EditRegistros->text(), S("12"));
    const QStringList l = linhas(*doc);
    const QString texto = l.join(S("\n"));
    EXPECT_TRUE(texto.contains(S("Resumo de Pacientes e Medicamentos na Farmácia - 01/03/2019 a 31/03/2019")));
    // CAIO has two dispensings, not more than two; ages in completed years.
    const QString ana = pessoa("10", "ANA", "CENTRO", 30, 29, 4), bia = pessoa("11", "BIA", "", 40, 40, 3);
    ASSERT_TRUE(l.contains(ana)) << texto.toStdString();
    ASSERT_TRUE(l.contains(bia)) << texto.toStdString();
    // Most served first: ANA with 4, then BIA with 3. Both lines were asserted above, so neither
    // index can be -1 here.
    EXPECT_LT(l.indexOf(ana), l.indexOf(bia));
    EXPECT_FALSE(texto.contains(S("CAIO")));
    EXPECT_TRUE(l.contains(S("Total Geral de Pacientes Atendidos.: 3 | Total Geral de Distribuições.: 9"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("1 | AMOXICILINA | COMPRIMIDO | 5 | 26"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("2 | DIPIRONA | FRASCO | 4 | 20"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("Total Geral de Distribuições no período: | 9 | 46"))) << texto.toStdString();
    // The type's name cut at 18 characters; a medicine without a type.
    EXPECT_TRUE(l.contains(S("ANTIBIOTICO LONGO | 5 | 1 | COMPRIMIDO | 5 | 26"))) << texto.toStdString();
    // The same figures again, grouped by type: the first number is the type's own count, and the
    // medicine's code, unit, count and quantity follow it.
    EXPECT_TRUE(l.contains(S("Sem Tipo | 4 | 2 | FRASCO | 4 | 20"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(S("Total Geral : | 9 | 9 | 46"))) << texto.toStdString();
    // The statements of a print are logged under the window's title; this print leaves four. The
    // order of the log isn't relied on, so the loop accepts the row limit in whichever of them has
    // it.
    const auto log = db.select(S("select sql from comandosql where form = ?"), {f.windowTitle()});
    EXPECT_EQ(log.size(), 4);
    bool primeiros12 = false;
    for (const QVariantList& r : log) primeiros12 = primeiros12 || r.value(0).toString().contains(S("select first 12 p."));
    EXPECT_TRUE(primeiros12);
}

TEST_F(ResumoFarmaciaTest, FiltersReachTheListsTheyBelongTo)
{
    // One filter per case: ajusta changes the prepared form, esperadas must all be in the document
    // as whole lines, and ausentes must not.
    struct Caso {
        const char* nome;
        std::function<void(TFrmResumoFarmacia&)> ajusta;
        QStringList esperadas, ausentes;
    };
    const QString ana = pessoa("10", "ANA", "CENTRO", 30, 29, 4), bia = pessoa("11", "BIA", "", 40, 40, 3);
    const Caso casos[] = {
        // The patient list ignores the warehouse; the medicines and totals follow it.
        {"almoxarifado",
         [](TFrmResumoFarmacia& f) {
             f.chkalmoxarifado->setChecked(true);
             // Rows 3 and 6 are the only ones of warehouse 2, with quantities 2 and 4, hence 2
             // dispensings and 6 units. The line with the patient totals still says 3 and 9.
             f.EdtAlmoxarifado->setText(S("2"));
         },
         {ana, bia, S("1 | AMOXICILINA | COMPRIMIDO | 1 | 2"), S("2 | DIPIRONA | FRASCO | 1 | 4"),
          S("Total Geral de Pacientes Atendidos.: 3 | Total Geral de Distribuições.: 9"),
          S("Total Geral de Distribuições no período: | 2 | 6"), S("Total Geral : | 2 | 2 | 6")},
         {}},
        {"tipo de medicamento",
         [](TFrmResumoFarmacia& f) {
             f.chkTipoMedicamento->setChecked(true);
             // This is the type's cod, not the seq 501 stored in the medicine, so the query has to
             // go through the type's row to find AMOXICILINA.
             f.Edt_TpMedic->setText(S("1"));
         },
         {ana, bia, S("1 | AMOXICILINA | COMPRIMIDO | 5 | 26"), S("ANTIBIOTICO LONGO | 5 | 1 | COMPRIMIDO | 5 | 26")},
         {S("2 | DIPIRONA | FRASCO | 4 | 20"), S("Sem Tipo | 4 | 2 | FRASCO | 4 | 20")}},
        {"município",
         [](TFrmResumoFarmacia& f) {
             f.chkMunic->setChecked(true);
             // Leaves out CAIO's two dispensings: 9 - 2 = 7, and 46 - 7 - 8 = 31 units.
             f.edtMunicipio->setText(S("3304557"));
         },
         {ana, bia, S("Total Geral de Pacientes Atendidos.: 2 | Total Geral de Distribuições.: 7"),
          S("Total Geral de Distribuições no período: | 7 | 31")},
         {}},
        // By name, both keys descending, as the name index sorts.
        {"ordem por nome", [](TFrmResumoFarmacia& f) { f.chkOrdem->setChecked(false); },
         {bia, S("2 | DIPIRONA | FRASCO | 4 | 20")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has a form of its own, so no filter is carried over to the next one.
        TFrmResumoFarmacia f;
        prepara(f);
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        for (const QString& e : c.esperadas) EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << l.join(S("\n")).toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(l.contains(a)) << a.toStdString();
        // The case is recognised by its name, so renaming it in the table alone would silently
        // skip the order checks. The left-hand lines are among esperadas; a missing right-hand
        // line gives index -1 and fails the comparison.
        if (QLatin1String(c.nome) == QLatin1String("ordem por nome")) {
            EXPECT_LT(l.indexOf(bia), l.indexOf(ana));
            EXPECT_LT(l.indexOf(S("2 | DIPIRONA | FRASCO | 4 | 20")), l.indexOf(S("1 | AMOXICILINA | COMPRIMIDO | 5 | 26")));
        }
    }
}

TEST_F(ResumoFarmaciaTest, RefusalsBeforePrinting)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrmResumoFarmacia&)> ajusta;
        QString mensagem;
    };
    const Caso casos[] = {
        {"uma data só", [](TFrmResumoFarmacia& f) { f.mk_data_final->clear(); },
         S("Ambas Datas devem ser preenchidas")},
        {"data inválida", [](TFrmResumoFarmacia& f) { f.mk_data_final->setText(S("31/02/2019")); },
         S("Data Final inválida")},
        {"almoxarifado não autorizado",
         [this](TFrmResumoFarmacia& f) {
             usuarioRestrito();
             // prepara already showed the form under the earlier user. It is shown again after the
             // change of user, and the period is then filled in once more.
             f.FormShow(&f);
             periodo(f, "01/03/2019", "31/03/2019");
             f.EdtAlmoxarifado->setText(S("9"));
         },
         S("Almoxarifado [9] não autorizado")},
        {"nenhuma distribuição", [](TFrmResumoFarmacia& f) { periodo(f, "01/01/2018", "31/01/2018"); },
         S("Sem dados para emitir.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmResumoFarmacia f;
        prepara(f);
        c.ajusta(f);
        // Drops whatever was shown during the preparation, since the comparison below wants
        // exactly one message, the refusal itself.
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
    // A paste keeps what typing would; a text with anything but codes is refused, naming the field.
    TFrmResumoFarmacia f;
    f.chkMedicamento->setChecked(true);
    // insert goes through the field's filter, which here keeps only the digits and the two spaces:
    // "1", two spaces, "11".
    f.EdtMedicamento->insert(S("1) or (1=1"));
    EXPECT_EQ(f.EdtMedicamento->text(), S("1  11"));
    // setText puts the same text in unfiltered, which leaves Condicoes to refuse it when the
    // condition is built.
    f.EdtMedicamento->setText(S("1) or (1=1"));
    dialogs->clear();
    EXPECT_THROW(f.Condicoes(true), EAbort);
    EXPECT_TRUE(mensagens().join(S("|")).contains(S("Código inválido na lista: [1) or (1=1] do campo"))) << mensagens().join(S("|")).toStdString();
    // The refused text has to go first, as insert adds to what the field already holds.
    f.EdtMedicamento->clear();
    f.EdtMedicamento->insert(S("1, 3-5"));
    EXPECT_EQ(f.Condicoes(true).contains(S("d2.codmed = 1 OR d2.codmed BETWEEN 3 AND 5")), true) << f.Condicoes(true).toStdString();
}

// Formata pads on the left up to largura and cuts at precisao, with -1 for no cut. So "A" with 2
// and 18 becomes " A", and "1234567" with 6 and -1 keeps its seven characters, because a width
// never shortens. It needs no database, so this test does without the fixture.
TEST(ResumoFarmaciaFormato, TextColumnsKeepTheirWidths)
{
    struct Caso {
        const char* valor;
        int largura, precisao;
        const char* esperado;
    };
    const Caso casos[] = {{"ANTIBIOTICO LONGO NOME DEMAIS", 2, 18, "ANTIBIOTICO LONGO "},
                          {"A", 2, 18, " A"},
                          {"7", 6, -1, "     7"},
                          {"1234567", 6, -1, "1234567"},
                          {"COMPRIMIDOS REVESTIDOS", 0, 15, "COMPRIMIDOS REV"},
                          {"1234567", 0, 6, "123456"},
                          {"42", 5, -1, "   42"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TFrmRelatorioResumoControleFarmacia::Formata(S(c.valor), c.largura, c.precisao), S(c.esperado)) << c.valor;
}
