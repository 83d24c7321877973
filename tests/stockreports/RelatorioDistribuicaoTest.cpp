// Medicine dispensing reports: lot and no-lot modes under their breaks,
// the age range, the prescription-type filter, the day grid and the option
// interlocks.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_relatorio_distribuicao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Runs the dispensing report form against a small seeded database and compares the printed text,
// the messages and the widget states with fixed expectations. SetUp loads three medicines, three
// patients and four dispensings, three of them in March 2019, and the expected totals are worked
// out from those rows. A typical test builds a form, sets the period and options, then calls
// imprime, which gives the document, or null when the form refuses or finds nothing; mensagens
// then tells why. Documents are compared as lines whose cells are joined by " | ". Changing one
// seeded quantity, date or price shifts totals in several tests at once.
class RelatorioDistribuicaoTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // The session date equals the date of dispensing 4 below, so a report with an empty period
        // has exactly one dispensing to find.
        dmGeral->DataSessao = QDate(2019, 5, 1);
        medic(1, "AAS", 1, 2.0);
        medic(2, "DIPIRONA", 2, 0.5);
        medic(3, "CAPTOPRIL", 1, 1.0);
        // Birth dates are counted back from today, so the patients are 30, 70 and 18 whenever the
        // tests run. ANA is exactly 18, which puts her on the lower bound of the 18 to 60 case.
        const QDate hoje = QDate::currentDate();
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (10, 'MARIA', ?)"),
                   {hoje.addYears(-30)});
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (11, 'JOSE', ?)"),
                   {hoje.addYears(-70)});
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (12, 'ANA', ?)"),
                   {hoje.addYears(-18)});
        x("insert into tprecmedica (cod, nome) values (1, 'COMUM')");
        x("insert into tprecmedica (cod, nome) values (2, 'CONTROLE ESPECIAL')");
        // The only dispensing with a doctor (5) and a user (1), and the only one with two items,
        // so MARIA's medicine count differs from her dispensing count.
        x("insert into distrib (cod, codpa, data, almo, tpreceita, medico, usu) values (1, 10, '2019-03-05', 1, 'COMUM', 5, 1)");
        item(1, 1, 1, "L1", 5);
        item(2, 1, 2, "L2", 3);
        // This type text equals neither tprecmedica name, so JOSE's dispensing drops out wherever
        // the report has to match the type to a row.
        x("insert into distrib (cod, codpa, data, almo, tpreceita) values (2, 11, '2019-03-10', 2, 'INEXISTENTE')");
        item(3, 2, 1, "L1", 2);
        x("insert into distrib (cod, codpa, data, almo, tpreceita) values (3, 12, '2019-03-10', 1, 'COMUM')");
        item(4, 3, 1, "L3", 1);
        // Dated outside March on purpose: its 7 units must not show up in the March totals of 11.
        x("insert into distrib (cod, codpa, data, almo, tpreceita) values (4, 10, '2019-05-01', 1, 'COMUM')");
        item(5, 4, 2, "L2", 7);
    }
    // Adds one item to the dispensing whose cod is given in distrib. Only the quantity is stored
    // here; the prices and values in the reports come from the price passed to medic, so 5 AAS at
    // 2.0 print as 10,00.
    void item(int cod, int distrib, int med, const char* lote, int qtd)
    {
        db.execute(S("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (?, ?, ?, '2030-01-31', ?, ?)"),
                   {cod, distrib, med, S(lote), qtd});
    }
    // The whole document as one string, for substring checks and for the failure output.
    static QString texto(const TReportDocument& d) { return linhas(d).join(S("\n")); }
};

} // namespace

// Checks the closing summary under no filter, the type filter and the age range, then MARIA's own
// group line by line. MARIA's two items belong to one dispensing, so items and dispensings have to
// be counted separately: 4 items but 3 dispensings in March.
TEST_F(RelatorioDistribuicaoTest, LotModePerPatientCountsDispensingsOnce)
{
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_distribuicao&)> ajusta;
        QStringList resumo;
    };
    // Without a filter the quantities are 5 + 3 + 2 + 1 = 11, and 4 items over 3 patients give
    // 1,33. Both filters remove JOSE alone, the first through his type and the second through his
    // age of 70. That leaves 3 items, a quantity of 9 and 2 patients, hence 1,50. ANA stays in the
    // second, so the lower age bound is inclusive.
    const Caso casos[] = {
        {"sem filtro", [](auto&) {},
         {S("Total Geral de Pacientes: 3 | Total Geral Medicamentos: 4"),
          S("Total Geral da Quantidade: 11 | Total Geral Distribuições: 3"),
          S("Média Medic. por Paciente: 1,33 | Média Distrib. por Paciente: 1,00")}},
        // A type name that matches no TPRECMEDICA row is left out.
        {"tipo de receita", [](auto& f) {
             f.receita.ck->setChecked(true);
             f.receita.edt->setText(S("1-2"));
         },
         {S("Total Geral de Pacientes: 2 | Total Geral Medicamentos: 3"),
          S("Total Geral da Quantidade: 9 | Total Geral Distribuições: 2"),
          S("Média Medic. por Paciente: 1,50 | Média Distrib. por Paciente: 1,00")}},
        {"faixa 18 a 60", [](auto& f) {
             f.grpFaixaEtaria->setChecked(true);
             f.edtFaixaEtariaInicio->setText(S("18"));
             f.edtFaixaEtariaFim->setText(S("60"));
         },
         {S("Total Geral de Pacientes: 2 | Total Geral Medicamentos: 3"),
          S("Total Geral da Quantidade: 9 | Total Geral Distribuições: 2"),
          S("Média Medic. por Paciente: 1,50 | Média Distrib. por Paciente: 1,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case keeps the filters of one case from leaking into the next.
        Tfrm_relatorio_distribuicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        // The summary is the last three lines of the document, so a line added after it would
        // break this comparison as well.
        EXPECT_EQ(l.mid(l.size() - 3), c.resumo) << texto(*doc).toStdString();
    }
    Tfrm_relatorio_distribuicao f;
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    const QString t = texto(*doc);
    // In both item lines the 5 before the date is the doctor: the DIPIRONA line carries it too,
    // although its quantity is 3. The group footer adds 5 + 3 = 8.
    for (const char* s : {"Paciente: | MARIA", "1 | 1 | AAS | 5 | 05/03/2019 | COMPRIMIDO | L1 | 1 | 5 | 2,00",
                          "1 | 2 | DIPIRONA | 5 | 05/03/2019 | FRASCO | L2 | 1 | 3 | 0,50",
                          "Total de Medicamentos: 2 | Quantidade Total: 8"})
        EXPECT_TRUE(t.contains(S(s))) << s << "\n" << t.toStdString();
}

// Runs both modes as a listing and per patient under several breaks, with one case that finds
// nothing, and ends with the empty period.
TEST_F(RelatorioDistribuicaoTest, ListingsAndBreaksOfBothModes)
{
    struct Caso {
        const char* nome;
        bool semLote, listagem;
        int quebra;
        QStringList contem;
    };
    // The March value is 8 AAS at 2,00 plus 3 DIPIRONA at 0,50, or 17,50. The break by type loses
    // JOSE's unmatched dispensing: 3 items and a quantity of 9. Button 3 breaks by neighbourhood,
    // which none of these patients has, so nothing is printed. By warehouse the no-lot totals go
    // from 3 and 9 to 4 and 11. By date the AAS of JOSE and ANA merge into one line, 2 + 1 = 3
    // worth 6,00, so that listing counts 3 medicines instead of 4.
    const Caso casos[] = {
        {"lote, listagem", false, true, 0,
         {S("1 | 1 | AAS | 5 | 05/03/2019 | COMPRIMIDO | L1 | 5 | 10,00"),
          S("Total de Medicamentos: 4 | Quantidade Total: 11 | Valor Total: 17,50")}},
        {"lote, listagem por almoxarifado", false, true, 1,
         {S("Almoxarifado: | FARMACIA NORTE"), S("Total de Medicamentos: 1 | Quantidade Total: 2 | Total Valor: 4,00")}},
        {"lote, paciente por receita", false, false, 4,
         {S("Receita: | COMUM"), S("Paciente: | ANA"), S("Total Geral: 3 | Total Geral Quantidade: 9")}},
        {"sem lote, listagem por programa vazia", true, true, 3, {}},
        {"sem lote, listagem", true, true, 0,
         {S("1 | 1 | AAS | 5 | 05/03/2019 | COMPRIMIDO | 5 | 10,00"),
          S("Total de Medicamentos: 4 | Quantidade Total: 11 | Valor Total: 17,50")}},
        {"sem lote, paciente", true, false, 0,
         {S("Paciente: | MARIA"), S("1 | AAS | COMPRIMIDO | 5"), S("Total de Pacientes: 3 | Total Geral Quantidade: 11")}},
        // Running totals from the start at every break.
        {"sem lote, paciente por almoxarifado", true, false, 1,
         {S("Almoxarifado: | CENTRAL"), S("Total Geral de Medicamentos: 3 | Total Geral Quantidade: 9"),
          S("Almoxarifado: | FARMACIA NORTE"), S("Total Geral de Medicamentos: 4 | Total Geral Quantidade: 11")}},
        {"sem lote, listagem por data", true, true, 5,
         {S("Data: | 05/03/2019"), S("Data: | 10/03/2019"), S("1 | AAS | 10/03/2019 | COMPRIMIDO | 3 | 6,00"),
          S("Total Geral Medicamentos: 3 | Total Geral Quantidade: 11 | Total Geral Valor: 17,50")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_distribuicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        // Ticking ck_lote selects the mode without lots, hence the name semLote: the AAS line
        // loses its L1 cell.
        f.ck_lote->setChecked(c.semLote);
        f.ck_listagem->setChecked(c.listagem);
        // click acts as a user would and emits the group's click signals; it does nothing on a
        // disabled button, so the break must still be available after the two boxes are set.
        f.rgQuebra->button(c.quebra)->click();
        // The recorded messages outlive the form, so they are cleared to leave only those of this
        // case for the exact comparison below.
        dialogs->clear();
        const auto doc = imprime(f);
        // An empty list of expected texts marks a case with no data: no document and one single
        // message.
        if (c.contem.isEmpty()) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
            continue;
        }
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QString t = texto(*doc);
        for (const QString& s : c.contem) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
    // Both dates empty: the session day's dispensings.
    Tfrm_relatorio_distribuicao f;
    periodo(f, "", "");
    f.ck_listagem->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Only dispensing 4 falls on the session date, and it has one item. The size is asserted first
    // because the next line indexes the row.
    ASSERT_EQ(doc->detailRows().size(), 1);
    // The first cell of a listing row is the dispensing code, not the medicine code, which would
    // be 2 here.
    EXPECT_EQ(doc->detailRows()[0].value(0), S("4"));
}

// Invalid age bounds stop the print with one message and no document. The comparison is with the
// complete message list, so a second message for the same input would fail too.
TEST_F(RelatorioDistribuicaoTest, AgeRangeRefusals)
{
    struct Caso {
        const char* ini;
        const char* fim;
        const char* mensagem;
    };
    // A start of 0 gets the same answer as an empty start. In the third pair 10 is below 151, so
    // only the upper limit is broken; in the last both ages are within limits and only their order
    // is wrong.
    const Caso casos[] = {
        {"0", "10", "Informe a data de início e fim da faixa etária de idade do paciente"},
        {"", "10", "Informe a data de início e fim da faixa etária de idade do paciente"},
        {"10", "151", "A idade de início e/ou fim da faixa etária deve ser um valor entre 0 e 150"},
        {"20", "10", "A idade de início da faixa etária deve ser menor que a idade fim"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ini) + "-" + c.fim);
        Tfrm_relatorio_distribuicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.grpFaixaEtaria->setChecked(true);
        f.edtFaixaEtariaInicio->setText(S(c.ini));
        f.edtFaixaEtariaFim->setText(S(c.fim));
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr);
        EXPECT_EQ(mensagens(), QStringList{S(c.mensagem)});
        // The print button must come back after a refusal, or the user could not correct the ages
        // and try again.
        EXPECT_TRUE(f.btnImprime->isEnabled());
    }
}

// The grid crosses medicines with the days of one month, followed by a block of values per
// medicine. Both blocks arrive in detailRows one after the other: rows 0 to 2 are the grid, rows 3
// and 4 the values.
TEST_F(RelatorioDistribuicaoTest, DayGridOfAMonth)
{
    Tfrm_relatorio_distribuicao f;
    // Ticked before the month is typed, because this box turns the start date field into a month
    // field.
    f.ck_planilha->setChecked(true);
    f.mk_data_inicial->setText(S("03/2019"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const auto rows = doc->detailRows();
    // Three medicines in the grid plus the two that were dispensed. It is an assertion because
    // everything below indexes into these rows.
    ASSERT_EQ(rows.size(), 5) << texto(*doc).toStdString();
    // Grid rows: the name, the 31 days, the total.
    const auto dia = [&](int linha, int d) { return rows[linha].value(d); };
    EXPECT_EQ(rows[0].value(0), S("1 - AAS"));
    EXPECT_EQ(dia(0, 5), S("5"));
    // Day 10 adds two dispensings of AAS, 2 for JOSE and 1 for ANA.
    EXPECT_EQ(dia(0, 10), S("3"));
    // A day without dispensings is a blank cell, not a zero.
    EXPECT_EQ(dia(0, 4), QString());
    EXPECT_EQ(rows[0].value(32), S("8"));
    EXPECT_EQ(dia(1, 5), S("3"));
    EXPECT_EQ(rows[2].value(0), S("3 - CAPTOPRIL"));
    // CAPTOPRIL was not dispensed in March but keeps its grid row, and its total does print as 0,
    // unlike its blank days.
    EXPECT_EQ(rows[2].value(32), S("0"));
    // The totals of the medicines dispensed only.
    EXPECT_EQ(rows[3].join(S(" | ")), S("1 - AAS | 2,00 | 16,00 | 8"));
    // Price, value and quantity: 3 at 0,50 give 1,50, as 8 at 2,00 give 16,00 in the row before.
    // The 7 units of 1 May are not included.
    EXPECT_EQ(rows[4].join(S(" | ")), S("2 - DIPIRONA | 0,50 | 1,50 | 3"));
    const QString t = texto(*doc);
    EXPECT_TRUE(t.contains(S("Total Geral: 11"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Distribuição de Medicamentos por Dia - Competência 03/2019")));
    EXPECT_TRUE(doc->columnTitles().contains(S("05")));
}

// Covers what the day grid switches off and gives back, its mutual exclusion with ck_lote, and the
// creation of the form through the class registry.
TEST_F(RelatorioDistribuicaoTest, OptionInterlocks)
{
    Tfrm_relatorio_distribuicao f;
    // These options are set first so that ticking ck_planilha has something to undo; on an
    // untouched form the unchecked state and the break 0 expected below would prove nothing.
    f.ck_avancar->setChecked(true);
    f.almoxarifado.ck->setChecked(true);
    f.ck_listagem->setChecked(true);
    f.rgQuebra->button(2)->click();
    f.ck_planilha->setChecked(true);
    struct Estado {
        QWidget* w;
        bool habilitado;
    };
    // The last four stay usable with the grid: medicine, type, professional and age range. The
    // others must be disabled.
    for (const Estado& e : {Estado{f.ck_avancar, false}, Estado{f.almoxarifado.ck, false}, Estado{f.paciente.ck, false},
                            Estado{f.programa.ck, false}, Estado{f.bairro.ck, false}, Estado{f.municipio.ck, false},
                            Estado{f.ck_listagem, false}, Estado{f.receita.ck, false}, Estado{f.ck_lote, false},
                            Estado{f.mk_data_final, false}, Estado{f.medicamento.ck, true}, Estado{f.tipo.ck, true},
                            Estado{f.profissional.ck, true}, Estado{f.grpFaixaEtaria, true}}) {
        SCOPED_TRACE(e.w->objectName().toStdString());
        EXPECT_EQ(e.w->isEnabled(), e.habilitado);
        // A disabled box must also be unticked, or its filter could still be read while the user
        // cannot change it. The cast gives null for mk_data_final, which is no check box, so only
        // its enabled state is tested.
        if (auto* c = qobject_cast<QCheckBox*>(e.w); c && !e.habilitado) EXPECT_FALSE(c->isChecked());
    }
    // The break chosen above, button 2, falls back to button 0.
    EXPECT_EQ(f.rgQuebra->checkedId(), 0);
    EXPECT_EQ(f.lblDataInicial->text(), S("Compet.:"));
    f.mk_data_inicial->setText(S("03/2019"));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the text can be read at once. In month mode
    // F2 has to leave the typed month alone.
    QApplication::sendEvent(f.mk_data_inicial, &f2);
    EXPECT_EQ(f.mk_data_inicial->text(), S("03/2019"));
    f.ck_planilha->setChecked(false);
    EXPECT_EQ(f.lblDataInicial->text(), S("Dt.Início:"));
    EXPECT_TRUE(f.mk_data_final->isEnabled());
    EXPECT_TRUE(f.ck_lote->isEnabled());
    f.ck_lote->setChecked(true);
    // The exclusion works in both directions: the grid disabled ck_lote above, and here ck_lote
    // disables the grid until it is unticked.
    EXPECT_FALSE(f.ck_planilha->isEnabled());
    f.ck_lote->setChecked(false);
    EXPECT_TRUE(f.ck_planilha->isEnabled());
    // The form is looked up by its class name as text, so the lookup breaks if the registration is
    // lost or the class is renamed.
    const TFabricaForm fabrica = TClassRegistry::Acha(S("Tfrm_relatorio_distribuicao"));
    ASSERT_TRUE(static_cast<bool>(fabrica));
    // The factory returns a raw pointer and the test takes ownership of it. The object name is the
    // class name without its leading T.
    std::unique_ptr<QWidget> w(fabrica());
    EXPECT_EQ(w->objectName(), S("frm_relatorio_distribuicao"));
}

// Covers two further layouts, the patients under each medicine and the synthetic one per patient,
// with the options each of them locks.
TEST_F(RelatorioDistribuicaoTest, PatientsPerMedicineAndSynthetic)
{
    {
        Tfrm_relatorio_distribuicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.ck_listagem->setChecked(true);
        f.ck_lote->setChecked(true);
        // Ticked after the listing and the no-lot boxes, so the loop shows that they are cleared
        // as well as disabled.
        f.ck_med_pac->setChecked(true);
        for (QCheckBox* c : {f.ck_listagem, f.ck_planilha, f.ck_lote, f.receita.ck}) {
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        }
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QString t = texto(*doc);
        // AAS went to all three patients and DIPIRONA to MARIA alone. The general total adds up
        // the groups, 3 + 1 = 4, so MARIA counts once under each medicine.
        for (const char* s : {"Pacientes Beneficiados", "Total de pacientes: 3", "Total de pacientes: 1", "Total geral: 4",
                              "12 | ANA", "11 | JOSE", "10 | MARIA"})
            EXPECT_TRUE(t.contains(S(s))) << s << "\n" << t.toStdString();
        f.ck_med_pac->setChecked(false);
        EXPECT_TRUE(f.ck_listagem->isEnabled());
    }
    Tfrm_relatorio_distribuicao f;
    periodo(f, "01/03/2019", "31/03/2019");
    // chkSintetico disables gbOrdenar, and click has no effect on a disabled button, so this line
    // cannot move below the next one. The choice made here still governs the print.
    f.rgOrdenar->button(0)->click();   // chosen before the box is ticked
    f.chkSintetico->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{f.programa.ck, f.bairro.ck, f.municipio.ck, f.ck_listagem,
                                                      f.ck_avancar, f.ck_planilha, f.ck_lote, f.ck_med_pac, f.gbOrdenar})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QString t = texto(*doc);
    // Patients by code: MARIA (10), JOSE (11), ANA (12).
    const auto pos = [&](const char* s) { return t.indexOf(S(s)); };
    // By name the order would be ANA, JOSE, MARIA, the exact reverse, so these two comparisons
    // tell the two sort orders apart.
    EXPECT_LT(pos("Paciente.: | 10 | MARIA"), pos("Paciente.: | 11 | JOSE")) << t.toStdString();
    EXPECT_LT(pos("Paciente.: | 11 | JOSE"), pos("Paciente.: | 12 | ANA"));
    // MARIA has two medicines, JOSE and ANA one each, which makes the total of 4.
    for (const char* s : {"1 | AAS | COMPRIMIDO | 5", "2 | DIPIRONA | FRASCO | 3", "Quantidade de Medicamentos do Paciente: 2",
                          "Quantidade Total de Medicamentos: 4"})
        EXPECT_TRUE(t.contains(S(s))) << s << "\n" << t.toStdString();
    // With the synthetic box still ticked, a period with only its end filled in is refused.
    periodo(f, "", "31/03/2019");
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Ambas Datas devem ser preenchidas")});
    f.chkSintetico->setChecked(false);
    EXPECT_TRUE(f.programa.ck->isEnabled());
    // The filter's box is available again, but its edit stays disabled because the box itself is
    // not ticked.
    EXPECT_FALSE(f.programa.edt->isEnabled());
}

// Two patients, warehouses, programs, neighbourhoods and medicines of one
// name: under every layout each is its own group, with its own lines and
// totals.
TEST_F(RelatorioDistribuicaoTest, NamesakesBreakByTheirCodes)
{
    // The data differ only in their codes: dispensing 7 takes code 1 or 20 on each side,
    // dispensing 8 takes 2 or 21, and medicine 4 repeats the name, unit and price of medicine 1. A
    // report that grouped by name would fold the two into one group.
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2");
    x("insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')");
    x("insert into programas (codi_programa, nome_programa) values (2, 'HIPERDIA')");
    x("insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')");
    x("insert into bairros (codi_bairros, nome_bairros) values (2, 'CENTRO')");
    x("insert into pacientes (codi_pacientes, nome_pacientes, codi_bairros) values (20, 'MARIA DA SILVA', 1)");
    x("insert into pacientes (codi_pacientes, nome_pacientes, codi_bairros) values (21, 'MARIA DA SILVA', 2)");
    medic(4, "AAS", 1, 2.0);
    // 12 March is used by no dispensing of SetUp, so a period of that one day holds just these
    // two.
    x("insert into distrib (cod, codpa, data, almo, codpro, tpreceita) values (7, 20, '2019-03-12', 1, 1, 'COMUM')");
    item(7, 7, 1, "L1", 4);
    x("insert into distrib (cod, codpa, data, almo, codpro, tpreceita) values (8, 21, '2019-03-12', 2, 2, 'COMUM')");
    item(8, 8, 4, "L1", 6);
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_distribuicao&)> ajusta;
        const char* cabecalho;   // printed once per group
        const char* rodape;      // the group footers start so
        QStringList rodapes;
    };
    // Builds the setup step of a case. The inner lambda must capture by value: it runs in the loop
    // below, long after the parameters of this call are gone.
    const auto opcoes = [](bool semLote, bool listagem, int quebra) {
        return [=](Tfrm_relatorio_distribuicao& f) {
            f.ck_lote->setChecked(semLote);
            f.ck_listagem->setChecked(listagem);
            f.rgQuebra->button(quebra)->click();
        };
    };
    // Quantities 4 and 6 at a price of 2,00 give 8,00 and 12,00. The averages are 2 medicines and
    // 2 dispensings over 2 patients, so 1,00; one merged patient would give 2,00. The no-lot break
    // by programme accumulates, hence 1 and 4, then 2 and 10. The footer prefix selects which
    // totals are compared: "Total de" leaves out the lines that start with "Total Geral".
    const Caso casos[] = {
        {"lote, paciente", opcoes(false, false, 0), "Paciente: | MARIA DA SILVA", "Total",
         {S("Total de Medicamentos: 1 | Quantidade Total: 4"), S("Total de Medicamentos: 1 | Quantidade Total: 6"),
          S("Total Geral de Pacientes: 2 | Total Geral Medicamentos: 2"),
          S("Total Geral da Quantidade: 10 | Total Geral Distribuições: 2")}},
        {"lote, paciente: médias por paciente", opcoes(false, false, 0), "Paciente: | MARIA DA SILVA", "Média",
         {S("Média Medic. por Paciente: 1,00 | Média Distrib. por Paciente: 1,00")}},
        {"lote, paciente por almoxarifado", opcoes(false, false, 1), "Almoxarifado: | CENTRAL", "Total de",
         {S("Total de Medicamentos: 1 | Quantidade Total: 4"), S("Total de Medicamentos: 1 | Quantidade Total: 6")}},
        {"lote, listagem por programa", opcoes(false, true, 2), "Programa: | HIPERDIA", "Total de",
         {S("Total de Medicamentos: 1 | Quantidade Total: 4 | Total Valor: 8,00"),
          S("Total de Medicamentos: 1 | Quantidade Total: 6 | Total Valor: 12,00")}},
        {"sem lote, listagem por bairro", opcoes(true, true, 3), "Bairro: | CENTRO", "Total de",
         {S("Total de Medicamentos: 1 | Total Quantidade: 4 | Total Valor: 8,00"),
          S("Total de Medicamentos: 1 | Total Quantidade: 6 | Total Valor: 12,00")}},
        {"sem lote, paciente", opcoes(true, false, 0), "Paciente: | MARIA DA SILVA", "Total",
         {S("Total de Medicamentos: 1 | Quantidade Total: 4"), S("Total de Medicamentos: 1 | Quantidade Total: 6"),
          S("Total de Pacientes: 2 | Total Geral Quantidade: 10")}},
        {"sem lote, paciente por programa", opcoes(true, false, 2), "Programa: | HIPERDIA", "Total Geral",
         {S("Total Geral de Medicamentos: 1 | Total Geral Quantidade: 4"),
          S("Total Geral de Medicamentos: 2 | Total Geral Quantidade: 10")}},
        {"medicamento/pacientes", [](auto& f) { f.ck_med_pac->setChecked(true); }, "Pacientes Beneficiados", "Total",
         {S("Total de pacientes: 1"), S("Total de pacientes: 1"), S("Total geral: 2")}},
        {"sintético", [](auto& f) { f.chkSintetico->setChecked(true); }, "MARIA DA SILVA", "Quantidade",
         {S("Quantidade de Medicamentos do Paciente: 1"), S("Quantidade de Medicamentos do Paciente: 1"),
          S("Quantidade Total de Medicamentos: 2")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_distribuicao f;
        periodo(f, "12/03/2019", "12/03/2019");
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        const QStringList l = linhas(*doc);
        const QString t = texto(*doc);
        // Two headers of the same text mean two groups. A merged group would print it once, and
        // groups split into pieces more often.
        EXPECT_EQ(t.count(S(c.cabecalho)), 2) << t.toStdString();
        // The full list is compared, so an additional footer, a missing one or a changed order
        // fails.
        EXPECT_EQ(comecandoPor(l, S(c.rodape)), c.rodapes) << t.toStdString();
    }
}
