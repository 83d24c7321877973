// The exam listings as printed: the agenda of a competence, the places with
// their looked-up address, the bookings by group and by professional with
// their page breaks, the refused list and the empty result.
#include "ExamesFixture.h"

#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "URelAgendaLocalExame.h"
#include "URelExamesGrupo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Prints the exam agenda, the list of places and the bookings by group and by professional, then
// checks text, order, totals and page counts. Each test changes the filters of one open window
// step by step, so a filter set earlier stays in force until the test changes it. The helper
// imprime returns empty text when the click previews nothing, and the last dialog then gives the
// reason. The final test bypasses the windows and lays out a report directly from rows in memory.
class RelListagensExameTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // Type 1 belongs to group 1 and type 2 gets no group here, so the reports must also cope
        // with ungrouped exams. The prices are 10 and 5 at place 1 and 7 for type 1 at place 2.
        for (const char* sql : {
                 "INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (1, 'SANGUE')",
                 "UPDATE TIPO_EXAME SET GRUPO = 1 WHERE COD = 1",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (7, 'DRA. LIMA', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (8, 'DR. MELO', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BRUNO')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 1, 10, 30)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 1, 5, 20)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 2, 7, 20)",
             })
            db.execute(S(sql));
        // code, patient, unit, professional (0 none), type, place, request day, exam date, competence
        struct B { int cod, pac, unid, med, tipo, local; const char *sol, *data, *comp; };
        // Bookings 5 and 6 separate the reports: the agenda and the group report count both, while
        // the report by professional drops 5 for having no professional and 6 for having no price.
        // Booking 3 is requested in March and takes place in April, which tells the two date
        // filters apart.
        const B bs[] = {{1, 1, 1, 7, 1, 1, "2024-03-01", "2024-03-11", "03/2024"},
                        {2, 2, 1, 7, 1, 1, "2024-03-02", "2024-03-12", "03/2024"},
                        {3, 1, 1, 8, 2, 1, "2024-03-03", "2024-04-02", "04/2024"},
                        {4, 2, 2, 7, 1, 2, "2024-03-04", "2024-03-14", "03/2024"},
                        {5, 1, 2, 0, 1, 1, "2024-03-05", "2024-03-15", "03/2024"},    // no professional
                        {6, 2, 2, 8, 2, 2, "2024-03-06", "2024-03-16", "03/2024"}};   // no price at place 2
        for (const B& b : bs)
            db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, TIPO, LOCAL, SOLICITACAO, DATA, HORA, COMP) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '08:30', ?)"),
                       {b.cod, b.pac, b.unid, b.med ? QVariant(b.med) : QVariant(), b.tipo, b.local, S(b.sol), S(b.data), S(b.comp)});
    }
    // Prints with the button; the text (simplified) and its page count, empty when nothing was previewed.
    QString imprime(QAbstractButton* botao, int* paginas = nullptr)
    {
        // Documents pile up in the output, so growth of the count shows that this click really
        // printed. When it did not, the caller's page count keeps its old value.
        const size_t antes = saida.previewed.size();
        botao->click();
        if (saida.previewed.size() == antes) return QString();
        if (paginas) *paginas = saida.previewed.back()->pageCount();
        return saida.previewed.back()->text().simplified();
    }
    static void contem(const QString& t, std::initializer_list<const char*> partes)
    {
        // EXPECT lets the loop go on, so one run reports each missing fragment together with the
        // whole text.
        for (const char* p : partes) EXPECT_TRUE(t.contains(S(p))) << p << "\n" << t.toStdString();
    }
    RecordingReportOutput saida;
};

} // namespace

TEST_F(RelListagensExameTest, AgendaOfACompetenceOneLinePerBooking)
{
    auto* f = abre<Tfrm_relatorio_agenda_ex>();
    EXPECT_EQ(f->msk_competencia->text(), S("02/2024"));   // the 12th: the previous month
    f->msk_competencia->setText(S("03/2024"));
    int paginas = 0;
    QString t = imprime(f->bt_ok, &paginas);
    // Bookings 1, 2, 4, 5 and 6 are the five of March, booking 6 included although it has no
    // price. Booking 3, on 2 April, stays out.
    contem(t, {"Agenda de Exame", "Data | Hora | Local | Tipo | Quantidade", "11/03/2024 | 08:30 | LABORATORIO SAO JOSE | HEMOGRAMA | 1",
               "16/03/2024 | 08:30 | CLINICA IMAGEM | GLICEMIA | 1", "Total de Exames: 5"});
    EXPECT_FALSE(t.contains(S("02/04/2024")));
    EXPECT_EQ(paginas, 1);
    f->chkAvancarPagina->setChecked(true);
    imprime(f->bt_ok, &paginas);
    // The five bookings fall on five different days, and each line gets its own page.
    EXPECT_EQ(paginas, 5);
    f->chkAvancarPagina->setChecked(false);
    f->chkExame->setChecked(true);
    f->edt_tipo->setText(S("2"));
    t = imprime(f->bt_ok);
    contem(t, {"Total de Exames: 1"});
    // An empty competence lifts the month filter while the type filter stays at 2, so booking 3 in
    // April joins booking 6.
    f->msk_competencia->clear();
    contem(imprime(f->bt_ok), {"02/04/2024", "Total de Exames: 2"});
    // Month 13 is refused with its own message, whereas the next case, 05/2024, is a valid month
    // that simply has no bookings.
    f->msk_competencia->setText(S("13/2024"));
    EXPECT_TRUE(imprime(f->bt_ok).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Competência Inválida!"));
    f->msk_competencia->setText(S("05/2024"));
    EXPECT_TRUE(imprime(f->bt_ok).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    // The competence is still the empty month of May, so the message also shows that the code list
    // is checked before the lack of data is reported.
    f->edt_tipo->setText(S("1;DROP"));
    EXPECT_TRUE(imprime(f->bt_ok).isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]"))) << dialogs->lastText().toStdString();
}

TEST_F(RelListagensExameTest, PlacesWithTheirAddressOrNotInformed)
{
    // Street, district and city are stored as codes and printed by their looked-up names; the
    // house number and telephone are plain text.
    db.execute(S("INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, FONE) "
                 "VALUES (3, 'AMBULATORIO NORTE', 99, 'S/N', 20, 10, '3333-0000')"));
    auto* f = abre<TfrmRel_LocalExame>();
    int paginas = 0;
    QString t = imprime(f->bt_ok, &paginas);
    contem(t, {"Cadastro de Locais", "Nome: | LABORATORIO SAO JOSE", "Endereço: | RUA DIREITA", "Bairro: | CENTRO",
               "Cidade: | SANTA LUZIA", "Endereço: | Nao Informado", "Telefone: | 3333-0000", "Total de Locais: 3"});
    // This place has code 3 but the name that sorts first, so the order by code and the order by
    // name cannot be mistaken for each other.
    EXPECT_LT(t.indexOf(S("LABORATORIO")), t.indexOf(S("AMBULATORIO")));   // by code
    EXPECT_EQ(paginas, 1);
    f->rbNome->setChecked(true);
    f->chkAvancarPagina->setChecked(true);
    t = imprime(f->bt_ok, &paginas);
    EXPECT_LT(t.indexOf(S("AMBULATORIO")), t.indexOf(S("CLINICA")));
    EXPECT_EQ(paginas, 3);
    f->chkBairro->setChecked(true);
    f->edt_bairro->setText(S("21"));
    EXPECT_TRUE(imprime(f->bt_ok).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    f->edt_bairro->setText(S("20"));
    f->chkLocal->setChecked(true);
    // The district and place filters apply together: district 20 is still set, and the range 2-3
    // leaves out place 1.
    f->edt_local->setText(S("2-3"));
    contem(imprime(f->bt_ok), {"Total de Locais: 2"});
}

TEST_F(RelListagensExameTest, ByGroupCountsEveryBookingAndBreaksAsChosen)
{
    auto* f = abre<TfrmRelExamesGrupo>();
    // The period applies to the request date here. Booking 3 is examined on 2 April but was
    // requested on 3 March, which is why the total is 6 and not 5.
    f->mk_data_inicial->setText(S("01/03/2024"));
    f->mk_data_final->setText(S("31/03/2024"));
    int paginas = 0;
    QString t = imprime(f->btnImprime, &paginas);
    contem(t, {"Relatório de Exames por Grupo Sintético - 01/03/2024 a 31/03/2024", "Unidade: 1 - POSTO CENTRO",
               "Local: 1 - LABORATORIO SAO JOSE", "Grupo: 1 - SANGUE", "1 | HEMOGRAMA | 2", "2 | GLICEMIA | 1",
               "Unidade: 2 - POSTO VILA", "Total Local | 2", "Total Geral: | 6"});
    EXPECT_LT(t.indexOf(S("POSTO CENTRO")), t.indexOf(S("POSTO VILA")));
    EXPECT_EQ(paginas, 1);
    // break: pages (unit 1 with one place, unit 2 with two; two groups at two of the three places)
    const std::pair<int, int> quebras[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}};
    // Break 3 starts a page per group within each place: two groups for unit 1 at place 1, one for
    // unit 2 at place 1 and two for unit 2 at place 2 make 5. The exams without a group form a
    // group of their own.
    for (const auto& [quebra, esperadas] : quebras) {
        f->rgQuebra->button(quebra)->setChecked(true);
        imprime(f->btnImprime, &paginas);
        EXPECT_EQ(paginas, esperadas) << quebra;
    }
    f->rgQuebra->button(0)->setChecked(true);
    f->rgOpcoes->button(0)->setChecked(true);
    t = imprime(f->btnImprime);
    contem(t, {"Relatório de Exames por Grupo Analítico", "Exame: 1 - HEMOGRAMA", "1 | ANA | 01/03/2024", "2 | BRUNO | 02/03/2024",
               "Quantidade: 2", "Total: 6"});
    // Group 1 holds type 1 alone, which is bookings 1, 2, 4 and 5.
    f->chkGrupo->setChecked(true);
    f->edtGrupo->setText(S("1"));
    contem(imprime(f->btnImprime), {"Total: 4"});
    f->edtGrupo->setText(S("1;DROP"));
    EXPECT_TRUE(imprime(f->btnImprime).isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]")));
    // The filter takes group codes, not exam types: type 2 has bookings, but no group 2 exists, so
    // nothing is found.
    f->edtGrupo->setText(S("2"));
    EXPECT_TRUE(imprime(f->btnImprime).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelListagensExameTest, ByProfessionalCountsPricedBookingsAndStartsEachOnOnePage)
{
    auto* f = abre<TfrmRelExamesServidor>();
    f->mk_data_inicial->setText(S("01/03/2024"));
    f->mk_data_final->setText(S("31/03/2024"));
    int paginas = 0;
    QString t = imprime(f->btnImprime, &paginas);
    // Without a professional or a price at its place a booking is not counted.
    contem(t, {"Relatório de Exames por Servidor Sintético", "Unidade: 1 - POSTO CENTRO", "Servidor: 8 - DR. MELO",
               "Servidor: 7 - DRA. LIMA", "1 | SANGUE | 2 | 20,00", "| 1 | 5,00", "Total da Unidade | 3 | 25,00",
               "Unidade: 2 - POSTO VILA", "1 | SANGUE | 1 | 7,00", "Total Geral: | 4 | 32,00"});
    // Professional 8 comes before 7, so the order within a unit follows the names and not the
    // codes.
    EXPECT_LT(t.indexOf(S("DR. MELO")), t.indexOf(S("DRA. LIMA")));
    EXPECT_EQ(paginas, 1);
    // "Por Servidor": the first professional of the second unit starts one page, not two.
    const std::pair<int, int> quebras[] = {{1, 2}, {2, 3}};
    // By professional, the pages are DR. MELO and DRA. LIMA in unit 1 and DRA. LIMA in unit 2. She
    // ends one unit and opens the next, so her code does not change at that point and the break
    // has to notice the unit as well.
    for (const auto& [quebra, esperadas] : quebras) {
        f->rgQuebra->button(quebra)->setChecked(true);
        imprime(f->btnImprime, &paginas);
        EXPECT_EQ(paginas, esperadas) << quebra;
    }
    f->rgQuebra->button(0)->setChecked(true);
    f->rgOpcoes->button(0)->setChecked(true);
    t = imprime(f->btnImprime);
    contem(t, {"Relatório de Exames por Servidor Analítico", "Grupo: 1 - SANGUE", "1 | HEMOGRAMA | 2 | 20,00", "2 | GLICEMIA | 1 | 5,00",
               "Total do Grupo | 2 | 20,00", "Total Geral | 4 | 32,00"});
    // Option 1 filters by exam date instead of request date. Booking 3 drops out with its 5,00,
    // leaving 4 - 1 = 3 and 32 - 5 = 27,00.
    f->rgFiltrarData->button(1)->setChecked(true);   // the exam in April leaves
    contem(imprime(f->btnImprime), {"Total Geral | 3 | 27,00"});
    f->chkServidor->setChecked(true);
    // Professional 8 has two bookings, and neither qualifies: 3 is outside the exam dates and 6
    // has no price.
    f->edtServidor->setText(S("8"));
    EXPECT_TRUE(imprime(f->btnImprime).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelListagensExameTest, AProfessionalBreakHoldsWhenTheLayoutIsLaidOutAgain)
{
    // One unit, two professionals: a page each, however often it is laid out.
    TQRRelExamesServidor2 rel;
    // The break is set once, before the loop, so both renderings depend on the layout keeping its
    // setting.
    rel.Quebras.Aplica(2);
    const QStringList campos{S("CODUPS"), S("NOMEUPS"), S("CODMED"), S("NOMEMED"), S("CODGRUPO"), S("NOMEGRUPO"), S("QUANT"), S("VALOR")};
    // Values are matched to the field names by position, so a row must follow the order of campos.
    const QVector<QVariantList> linhas{{1, S("POSTO"), 7, S("DRA. LIMA"), 1, S("SANGUE"), 1, 10.0},
                                       {1, S("POSTO"), 8, S("DR. MELO"), 1, S("SANGUE"), 1, 10.0}};
    // The same layout object is rendered twice from a fresh source. Anything it remembers from the
    // first pass, such as the last professional seen, must not alter where the second pass breaks.
    for (int vez = 0; vez < 2; ++vez) {
        TListReportSource fonte(campos, linhas);
        EXPECT_EQ(rel.qrpPrincipal.Render(fonte)->pageCount(), 2) << vez;
    }
}
