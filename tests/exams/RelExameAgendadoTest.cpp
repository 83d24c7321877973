// The booked exam reports as printed: the four types, the value column under
// the accounting switch, a unit list with a range, a page per unit in the
// synthetic report, what each unit reserved over the months of the period,
// the refused list and the empty result.
#include "ExamesFixture.h"

#include "Dialogs.h"
#include "ReportPreview.h"
#include "URelExameAgendado.h"
#include "URelEsperaExame.h"
#include "URelTipoExame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Prints the booked exam report, the exam type report and the waiting list from seeded rows and
// checks the resulting text and page counts. The tests set the filters on the window, click its
// print button and read the newest document in the recording output. A click that adds no document
// means the print was refused or had no data, and the dialogs then tell which. The amounts
// expected follow from the prices, quotas and bookings inserted in SetUp, so those rows and the
// expectations change together.
QString S(const char* t) { return QString::fromUtf8(t); }

class RelExameAgendadoTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // Type 1 costs 10 with a quantity of 30 and type 2 costs 5 with 20, both at place 1; place
        // 2 has no price until a test adds one. The VALOREX1 amounts exist for unit 1 alone, 100
        // in March and 50 in April. Unit 5 gets no booking and serves as the empty case.
        for (const char* sql : {
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (4, 'POSTO QUATRO', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (5, 'POSTO CINCO', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (7, 'DRA. LIMA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BRUNO')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 1, 10, 30)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 1, 5, 20)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR) VALUES (1, 202403, 1, 100)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR) VALUES (1, 202404, 1, 50)",
             })
            db.execute(S(sql));
        // code, patient, unit, type, place, request day, exam date, competence, cancelled
        struct B { int cod, pac, unid, tipo, local; const char *sol, *data, *comp, *canc; };
        // Bookings 1 to 5 have a price and add up to 10 + 10 + 5 + 10 + 10 = 45. Booking 2 is
        // cancelled and booking 3 falls in April, the second month of the period.
        const B bs[] = {{1, 1, 1, 1, 1, "2024-03-01", "2024-03-11", "03/2024", "N"},
                        {2, 2, 1, 1, 1, "2024-03-02", "2024-03-12", "03/2024", "S"},
                        {3, 1, 1, 2, 1, "2024-03-03", "2024-04-02", "04/2024", "N"},
                        {4, 2, 4, 1, 1, "2024-03-04", "2024-03-14", "03/2024", "N"},
                        {5, 1, 2, 1, 1, "2024-03-05", "2024-03-15", "03/2024", "N"},
                        {6, 2, 1, 1, 2, "2024-03-06", "2024-03-16", "03/2024", "N"}};   // no price at place 2
        for (const B& b : bs)
            db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, TIPO, LOCAL, SOLICITACAO, DATA, HORA, COMP, CANCELADO) "
                         "VALUES (?, ?, ?, 7, ?, ?, ?, ?, '08:30', ?, ?)"),
                       {b.cod, b.pac, b.unid, b.tipo, b.local, S(b.sol), S(b.data), S(b.comp), S(b.canc)});
    }
    Tfrm_relatorio_exame* janela()
    {
        auto* f = abre<Tfrm_relatorio_exame>();
        // The period takes in every seeded request date and exam date, the last exam being on 2
        // April, so the tests differ by report type and filters and not by dates.
        f->edtDataInicial->setDate(QDate(2024, 3, 1));
        f->edtDataFinal->setDate(QDate(2024, 4, 30));
        return f;
    }
    QString imprime(Tfrm_relatorio_exame* f, int tipo, int* paginas = nullptr)
    {
        f->rgTipoRelat->button(tipo)->setChecked(true);
        // The output keeps documents from earlier prints, so a new one is recognised by the count
        // growing. Without this, back() would hand out the previous report after a refused print.
        // In that case the page count passed in is left as it was.
        const size_t antes = saida.previewed.size();
        f->btnImprime->click();
        if (saida.previewed.size() == antes) return QString();
        if (paginas) *paginas = saida.previewed.back()->pageCount();
        // Runs of blanks and line breaks collapse to one space, which is why the expected
        // fragments can be written on one line.
        return saida.previewed.back()->text().simplified();
    }
    RecordingReportOutput saida;
};

} // namespace

TEST_F(RelExameAgendadoTest, CompetenceCountsEveryBookingWithAPriceAndTheReservedMonths)
{
    auto* f = janela();
    const QString t = imprime(f, 0);
    // Unit 1 has two type 1 bookings for 20,00, the cancelled one counted too, and one type 2 for
    // 5,00, which makes the subtotal 3 and 25,00. Bookings 4 and 5 of the other units add 20,00,
    // giving 5 and 45,00. The reserved 50,00 takes a type's quantity in the month where the unit
    // booked it: 30 + 20.
    for (const QString& parte : {S("Relatório Agendamento de Exames - 01/03/2024 a 30/04/2024"), S("Unidade: 1 - POSTO CENTRO"),
                                 // March: types 1 (30); April: type 2 (20).
                                 S("Local: 1 - LABORATORIO SAO JOSE | Reservado: 50,00"),
                                 S("1 - HEMOGRAMA | 10,00 | 2 | 20,00"), S("2 - GLICEMIA | 5,00 | 1 | 5,00"),
                                 S("Subtotal | 3 | 25,00"), S("Total Geral | 5 | 45,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    // Booking 6 is the sole one at place 2 and has no price there, so neither it nor its place is
    // printed.
    EXPECT_FALSE(t.contains(S("CLINICA IMAGEM")));
}

TEST_F(RelExameAgendadoTest, RequestsWithoutTheAccountingSwitchPrintZero)
{
    auto* f = janela();
    EXPECT_FALSE(f->chkContabil->isEnabled());
    const QString t = imprime(f, 1);
    // Unlike the competence report, this one lists booking 6 although it has no price. The 10
    // before the hour is the number of days from request to exam, as from 1 to 11 March.
    for (const QString& parte : {S("Exames por Data de Solicitacao - 01/03/2024 a 30/04/2024"), S("Profissional: DRA. LIMA"),
                                 S("1 | ANA | 01/03/2024 | 11/03/2024 | 10 | 08:30 | 0,00"),
                                 S("2 | BRUNO | 06/03/2024 | 16/03/2024 | 10 | 08:30 | 0,00"), S("Total Geral.: 0,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(S("2 pacientes deste médico")));
}

TEST_F(RelExameAgendadoTest, SyntheticStartsEachUnitOnAPage)
{
    auto* f = janela();
    int paginas = 0;
    const QString t = imprime(f, 2, &paginas);
    // Units 1, 2 and 4 have priced bookings, which gives three pages.
    EXPECT_EQ(paginas, 3);
    // Unit 1's line: quantity 30 + 20 = 50, amount 100 + 50 = 150,00, then 3 bookings worth 25,00.
    EXPECT_TRUE(t.contains(S("1 - LABORATORIO SAO JOSE | 50 | 150,00 | 3 | 25,00"))) << t.toStdString();
    // Units 2 and 4 each add the quantity 30 of type 1 for March, so 50 + 30 + 30 = 110. The
    // 150,00 does not grow, since no other unit has a VALOREX1 row.
    EXPECT_TRUE(t.contains(S("Total Geral | 110 | 150,00 | 5 | 45,00"))) << t.toStdString();
}

TEST_F(RelExameAgendadoTest, PatientsAndAUnitListWithARange)
{
    auto* f = janela();
    f->chkUnidade->setChecked(true);
    // A comma separates entries and a hyphen gives a range, so this means unit 1 and units 4 to 6.
    // Codes in the range without bookings, such as 5, are no error, and unit 2, POSTO VILA, is
    // left out.
    f->edtUnidade->setText(S("1,4-6"));
    const QString t = imprime(f, 3);
    EXPECT_TRUE(t.contains(S("Relatório de Agendamento de Exames - Pacientes")));
    EXPECT_TRUE(t.contains(S("1 - ANA | 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Unidade: 4 - POSTO QUATRO")));
    EXPECT_FALSE(t.contains(S("POSTO VILA")));
    EXPECT_TRUE(t.contains(S("Total Geral | 4"))) << t.toStdString();
    // A list with anything but codes and ranges runs nothing.
    f->edtUnidade->setText(S("1;DROP"));
    dialogs->clear();
    dialogs->onUnscripted = [](const TDialogRequest&) {};
    EXPECT_TRUE(imprime(f, 3).isEmpty());
    EXPECT_FALSE(dialogs->texts().isEmpty());
    // Nothing in the period.
    f->edtUnidade->setText(S("5"));
    dialogs->clear();
    EXPECT_TRUE(imprime(f, 3).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelExameAgendadoTest, TypesPrintTheOptionAndTheValueOrNotInformed)
{
    // These updates name a type and no place, so they have to run before the rows for place 2 are
    // inserted, or they would overwrite those as well. The four rows then cover the option in both
    // letter cases, another letter and null, and the value with and without a number.
    db.execute(S("UPDATE TIPOXLOCAL SET OPCAO = 'p' WHERE TIPO = 1"));
    db.execute(S("UPDATE TIPOXLOCAL SET OPCAO = 'X', VALOR = NULL WHERE TIPO = 2"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE, OPCAO) VALUES (1, 2, 7, 3, 'P')"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 2, 8, 4)"));
    auto* f = abre<Tfrm_relatorio_tipo>();
    const size_t antes = saida.previewed.size();
    f->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), antes + 1);
    const QString t = saida.previewed.back()->text().simplified();
    for (const QString& parte : {S("Cadastro de Tipo de Exames"), S("Tipo: HEMOGRAMA"), S("1 | LABORATORIO SAO JOSE | 30 | Próprio | 10,00"),
                                 S("2 | CLINICA IMAGEM | 3 | Próprio | 7,00"), S("1 | LABORATORIO SAO JOSE | 20 | Outros | Nao Informado"),
                                 S("2 | CLINICA IMAGEM | 4 | Nao Informado | 8,00"), S("Total de Locais: 2")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf(S("HEMOGRAMA")), t.indexOf(S("GLICEMIA")));   // by code
    // By name the order turns round, since GLICEMIA sorts before HEMOGRAMA although its code is
    // higher. Should this print yield nothing, back() would still be the list by code and the
    // comparison below would fail.
    f->rbNome->setChecked(true);
    f->bt_ok->click();
    const QString n = saida.previewed.back()->text().simplified();
    EXPECT_LT(n.indexOf(S("GLICEMIA")), n.indexOf(S("HEMOGRAMA")));
}

TEST_F(RelExameAgendadoTest, TypeReportTwoTypesOfOneNameAreTwoGroups)
{
    // Both types now print the same heading. Grouping by name would merge them into one group of
    // four places, so two headings and two totals of 2 prove that the break goes by code.
    db.execute(S("UPDATE TIPO_EXAME SET DESCRICAO = 'HEMOGRAMA' WHERE COD = 2"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 2, 7, 3)"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 2, 8, 4)"));
    auto* f = abre<Tfrm_relatorio_tipo>();
    // Ordering by name is the harder case: the names tie, so the rows stay together by type just
    // because the code decides next.
    for (QRadioButton* ordem : {f->rbCodigo, f->rbNome}) {
        ordem->setChecked(true);
        const size_t antes = saida.previewed.size();
        f->bt_ok->click();
        ASSERT_EQ(saida.previewed.size(), antes + 1);
        const QString t = saida.previewed.back()->text().simplified();
        EXPECT_EQ(t.count(S("Tipo: HEMOGRAMA")), 2) << t.toStdString();
        EXPECT_EQ(t.count(S("Total de Locais: 2")), 2) << t.toStdString();
        // type 1's places, then type 2's
        EXPECT_LT(t.indexOf(S("| 3 |")), t.indexOf(S("| 20 |"))) << t.toStdString();
    }
}

TEST_F(RelExameAgendadoTest, WaitingListDaysAndWhomItLists)
{
    // The waiting days are counted up to the real current date, not a fixed session date, so every
    // date in this test is relative to today.
    const QDate hoje = QDate::currentDate();
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (1, ?, 1, 1, 1, 1, 'NÃO')"),
               {hoje.addDays(-10)});
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (2, ?, 2, 1, 1, 1, 'SIM')"),
               {hoje.addDays(-5)});
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO) VALUES (3, ?, 2, 1, 1, 2)"), {hoje.addDays(-3)});
    // Ties booking 2 to list entry 2. A booked entry waits from its list date to the exam date,
    // here 5 days back to 15 days ahead, which is the 20 expected below.
    db.execute(S("UPDATE AGENDA_EXAME SET LISTA_EXAME_COD = 2, DATA = ? WHERE CODIGO = 2"), {hoje.addDays(15)});
    auto* f = abre<Tfrm_relatorio_espera_ex>();
    f->mk_data_inicial->setText(hoje.addDays(-20).toString(S("dd/MM/yyyy")));
    f->mk_data_final->setText(hoje.toString(S("dd/MM/yyyy")));
    // Stands in for the fixture's method of the same name, because this window has its own option
    // groups. The first number picks whom to list (0 not booked, 1 booked, 2 everyone) and the
    // second the order.
    const auto imprime = [&](int listar, int ordem) {
        f->rgListar->button(listar)->setChecked(true);
        f->rgOrdenar->button(ordem)->setChecked(true);
        const size_t antes = saida.previewed.size();
        f->bt_ok->click();
        return saida.previewed.size() == antes ? QString() : saida.previewed.back()->text().simplified();
    };
    QString t = imprime(0, 1);
    EXPECT_TRUE(t.contains(S("Unidade: POSTO CENTRO"))) << t.toStdString();
    // ANA's entry has no booking, so it counts the 10 days up to today. BRUNO must be absent
    // altogether: entry 2 is marked SIM, and entry 3 has a null mark, which does not pass for NÃO.
    EXPECT_TRUE(t.contains(S("| 10 | NÃO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(S("BRUNO")));
    t = imprime(1, 0);
    EXPECT_TRUE(t.contains(S("| 20 | 2 | BRUNO | HEMOGRAMA | SIM"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Total de Pacientes: 1")));
    t = imprime(2, 0);
    EXPECT_TRUE(t.contains(S("Total de Pacientes: 3"))) << t.toStdString();   // the entry without a mark too
}

// Two units of one name are two units: each its own group (and page, with
// "Por Unidade"), by code, in every type of the report.
TEST_F(RelExameAgendadoTest, TwoUnitsOfOneNameBreakByTheirCodes)
{
    // Unit 4 now shares the name of unit 1, while unit 2 keeps its own. If rows were sorted or
    // broken by name alone, units 1 and 4 would merge or alternate.
    db.execute(S("UPDATE UPS SET NFAN = 'POSTO CENTRO' WHERE COD = 4"));
    auto* f = janela();
    f->rgQuebrar->button(1)->setChecked(true);
    // Type 1 is checked separately below, because it groups by exam and place and its counts tell
    // more than its headings.
    for (int tipo : {0, 2, 3}) {
        SCOPED_TRACE(tipo);
        int paginas = 0;
        const QString t = imprime(f, tipo, &paginas);
        EXPECT_EQ(paginas, 3) << t.toStdString();
        // Exactly one heading per unit shows both that the units are not merged and that none is
        // split into two runs.
        for (const char* unidade : {"Unidade: 1 - POSTO CENTRO", "Unidade: 4 - POSTO CENTRO", "Unidade: 2 - POSTO VILA"})
            EXPECT_EQ(t.count(S(unidade)), 1) << unidade << "\n" << t.toStdString();
    }
    // "Solicitação": the type at the place of each unit is its own group.
    const QString t = imprime(f, 1);
    // The groups are unit 1 with type 1 at place 1 (bookings 1 and 2), unit 1 with type 2 at place
    // 1, unit 1 with type 1 at place 2, unit 4 and unit 2: one of two patients and four of one.
    // Breaking by unit name would add booking 4 to the first group and make it 3.
    EXPECT_EQ(t.count(S("2 pacientes deste exame neste local")), 1) << t.toStdString();
    EXPECT_EQ(t.count(S("1 pacientes deste exame neste local")), 4) << t.toStdString();
    EXPECT_FALSE(t.contains(S("3 pacientes deste exame neste local"))) << t.toStdString();
}

TEST_F(RelExameAgendadoTest, TheWaitingListBreaksTwoUnitsOfOneNameByTheirCodes)
{
    db.execute(S("UPDATE UPS SET NFAN = 'POSTO CENTRO' WHERE COD = 4"));
    for (int unidade : {1, 4})
        db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (?, '2024-03-05', ?, ?, 1, 1, 'NÃO')"),
                   {unidade, unidade == 1 ? 1 : 2, unidade});
    auto* f = abre<Tfrm_relatorio_espera_ex>();
    f->mk_data_inicial->setText(S("01/03/2024"));
    f->mk_data_final->setText(S("31/03/2024"));
    f->rgListar->button(2)->setChecked(true);
    f->rgOrdenar->button(1)->setChecked(true);
    f->chkAvancarPagina->setChecked(true);
    f->bt_ok->click();
    ASSERT_FALSE(saida.previewed.empty()) << dialogs->texts().join(S(" | ")).toStdString();
    const auto doc = saida.previewed.back();
    const QString t = doc->text().simplified();
    // Two pages with a total of 1 on each. A break by name would give a single page with a total
    // of 2.
    EXPECT_EQ(doc->pageCount(), 2) << t.toStdString();
    EXPECT_EQ(t.count(S("Total de Pacientes: 1")), 2) << t.toStdString();
}
