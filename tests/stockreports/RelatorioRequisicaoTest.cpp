// Requisition reports: the service-state and kind filters, state and link
// list of each requisition, the breaks and the warehouse rule.
#include "RelEstoqueFixture.h"

#include "U_relatorio_requisicao.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>

namespace {

// Fills the test database with five medicine requisitions and one material requisition, then
// drives the report window and compares the text of the document it prints. The requisitions
// differ in link flag, served lines, body and warehouse, so each filter or break picks out its own
// known subset. A test sets the period and options on a fresh window, prints through the fixture's
// helper and reads the lines back. A print that is refused or finds no data gives a null document
// and leaves a message, and the tests check both.
class RelatorioRequisicaoTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        medic(1, "DIPIRONA", 1, 1.0);
        medic(2, "AMOXICILINA", 2, 1.0);
        material(1, "SERINGA DESCARTAVEL 5ML", "SERINGA", 1.0);
        // code, kind, link, warehouse, body; then lines (item, served by)
        req(1, "Entrada", 1, 1, 1, {{1, 500}, {2, 501}});
        // Linked, with one of its two lines served: this one must come out as "Parc. Atendida"
        // with 502 as its single link.
        req(2, "Saida", 1, 2, 2, {{1, 502}, {2, QVariant()}});
        // Linked although neither line is served. The state still reads "Parc. Atendida", so the
        // link flag decides between partly served and not served.
        req(3, "Saida", 1, 1, 1, {{1, QVariant()}, {2, QVariant()}});
        // A null link and the zero link of requisition 5 must both read "Não Atendida". This one
        // also lacks a body, which prints as "Não Informado" and keeps it out of the break by
        // body.
        req(4, "Entrada", QVariant(), 2, QVariant(), {{1, QVariant()}});
        req(5, "Saida", 0, 77, 1, {{2, QVariant()}});
        // Material requisitions live in their own pair of tables, so code 1 can be used again
        // beside medicine requisition 1.
        db.execute(S("insert into reqmat (cod, data, almox, tipo, orgao, vinc) values (1, '2019-03-10', 1, 'Saida', 1, 1)"));
        db.execute(S("insert into reqmat2 (cod, codreq, mat, quant, atend) values (1, 1, 1, 10, 900)"));
    }
    // The argument order differs from the column order of the insert: the link comes third here
    // but last in the statement. A null QVariant is stored as a null column.
    void req(int cod, const char* tipo, QVariant vinc, int almox, QVariant orgao,
             std::initializer_list<std::pair<int, QVariant>> itens)
    {
        db.execute(S("insert into reqmed (cod, data, almox, tipo, orgao, vinc) values (?, '2019-03-10', ?, ?, ?, ?)"),
                   {cod, almox, S(tipo), orgao, vinc});
        // Each item becomes a line of quantity 5, lot A1, valid to 31/12/2031, the values that the
        // line and total checks expect to find.
        for (const auto& [item, atend] : itens)
            db.execute(S("insert into reqmed2 (cod, codreq, med, quant, atend, lote, valid) values (?, ?, ?, 5, ?, 'A1', '2031-12-31')"),
                       {++m_linha, cod, item, atend});
    }
    // Requisition headers of the report: "code | state | links".
    static QStringList cabecalhos(const TReportDocument& doc)
    {
        QStringList r;
        const QStringList l = linhas(doc);
        for (int i = 0; i < l.size(); ++i) {
            // The state and links are printed on the line right after the header, so the two are
            // joined into one entry.
            if (!l[i].startsWith(S("Código: "))) continue;
            // Takes the first column and drops the eight characters of "Código: ", so "Código: 4 |
            // Almoxarifado: ..." gives "4".
            const QString cod = l[i].section(S(" | "), 0, 0).mid(8);
            // value() gives an empty string when the header is the last line, where indexing would
            // run past the end of the list.
            r << cod + S(" | ") + l.value(i + 1);
        }
        return r;
    }
    // Running code of the medicine lines, unique across requisitions. GoogleTest builds a new
    // fixture object for each test, so it starts again from 0.
    int m_linha = 0;
};

} // namespace

// Prints the same period under each state choice. The three single states split the five
// requisitions without overlap: 1, then 2 and 3, then 4 and 5.
TEST_F(RelatorioRequisicaoTest, ServiceStateFilterAndTheStateAndLinksOfEachRequisition)
{
    struct Caso {
        int situacao;      // -1 ticked with nothing chosen
        QStringList cabecalhos;
    };
    const QString todos1 = S("1 | Situação: Atendida | Vínculo: 500,501 | Tipo: Entrada");
    const QString todos2 = S("2 | Situação: Parc. Atendida | Vínculo: 502 | Tipo: Saida");
    const QString todos3 = S("3 | Situação: Parc. Atendida | Vínculo: | Tipo: Saida");
    const QString todos4 = S("4 | Situação: Não Atendida | Vínculo: | Tipo: Entrada");
    const QString todos5 = S("5 | Situação: Não Atendida | Vínculo: | Tipo: Saida");
    // A ticked filter with index -1 must behave as no filter and print all five.
    const Caso casos[] = {
        {-1, {todos1, todos2, todos3, todos4, todos5}},
        {0, {todos1}},
        {1, {todos2, todos3}},
        {2, {todos4, todos5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        // A new window for each case keeps the choices of one case out of the next.
        Tfrm_relatorio_requisicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkSituacao->setChecked(true);
        f.cmb_situacao->setCurrentIndex(c.situacao);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(cabecalhos(*doc), c.cabecalhos) << doc->text().toStdString();
    }
}

TEST_F(RelatorioRequisicaoTest, LinesNamesKindFilterAndCounts)
{
    Tfrm_relatorio_requisicao f;
    periodo(f, "01/03/2019", "31/03/2019");
    f.chkTipo->setChecked(true);
    // Index 0 stands for "Entrada", which leaves requisitions 1 and 4.
    f.cmb_tipo->setCurrentIndex(0);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    const QStringList l = linhas(*doc);
    EXPECT_EQ(doc->caption(), S("Requisição de Medicamentos"));
    EXPECT_TRUE(l.contains(S("Requisição de Medicamentos - 01/03/2019 a 31/03/2019"))) << l.join(S("\n")).toStdString();
    EXPECT_EQ(comecandoPor(l, S("Código: ")),
              (QStringList{S("Código: 1 | Almoxarifado: CENTRAL | Orgão: POSTO CENTRO"),
                           S("Código: 4 | Almoxarifado: FARMACIA NORTE | Orgão: Não Informado")}));
    EXPECT_TRUE(l.contains(S("2 | AMOXICILINA | FRASCO | 31/12/2031 | A1 | 5")));
    // One total per requisition, counting lines and not quantities: requisition 1 has two lines of
    // 5 and gives 2.
    EXPECT_EQ(comecandoPor(l, S("Total de Medicamentos:")),
              (QStringList{S("Total de Medicamentos: 2"), S("Total de Medicamentos: 1")}));

    // Materials: their own lines and columns; the kind switch keeps the tick.
    f.chkMedMat->setChecked(true);
    f.edt_medi_mat->setText(S("1"));
    // click() is used because setChecked() does not emit the clicked signals that a handler of the
    // switch may depend on.
    f.rgTipoRelat->button(1)->click();
    EXPECT_TRUE(f.chkMedMat->isChecked());
    EXPECT_EQ(f.chkMedMat->text(), S("Material:"));
    // The material requisition is a "Saida", so the "Entrada" filter has to be off for it to
    // print.
    f.chkTipo->setChecked(false);
    const auto mat = imprime(f);
    ASSERT_NE(mat, nullptr);
    const QStringList lm = linhas(*mat);
    EXPECT_TRUE(lm.contains(S("1 | SERINGA DESCARTAVEL 5ML | SERINGA | 10"))) << lm.join(S("\n")).toStdString();
    EXPECT_TRUE(lm.contains(S("Situação: Atendida | Vínculo: 900 | Tipo: Saida")));
    EXPECT_TRUE(lm.contains(S("Total de Materiais: 1")));
}

// Checks the group headers in order and that the requisition's own lines no longer repeat the
// grouped party. Groups by body come in name order: HOSPITAL, code 2, stands before POSTO CENTRO,
// code 1.
TEST_F(RelatorioRequisicaoTest, BreaksKeepEachGroupTogetherAndHideTheGroupedParty)
{
    struct Caso {
        bool material;
        int quebra;
        QStringList grupos;
        // The leading bar matters: the group header starts its line with the same caption, so the
        // bar limits the check to columns inside a line.
        const char* ausente;
        const char* titulo;
    };
    const Caso casos[] = {
        {false, 1, {S("Almoxarifado: CENTRAL"), S("Almoxarifado: FARMACIA NORTE")}, "| Almoxarifado:",
         "Requisição de Medicamentos Classificado por Grupo - 01/03/2019 a 31/03/2019"},
        {false, 2, {S("Orgão: HOSPITAL"), S("Orgão: POSTO CENTRO")}, "| Orgão:", nullptr},
        {false, 3, {S("Tipo: Entrada"), S("Tipo: Saida")}, "| Tipo:", nullptr},
        {true, 1, {S("Almoxarifado: CENTRAL")}, "| Almoxarifado:", "Requisição de Materiais Classificado por Grupo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_requisicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        if (c.material) f.rgTipoRelat->button(1)->click();
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr);
        const QStringList l = linhas(*doc);
        QStringList grupos;
        for (const QString& s : l)
            if (!s.contains(S(" | ")) && (s.startsWith(S("Almoxarifado: ")) || s.startsWith(S("Orgão: ")) || s.startsWith(S("Tipo: "))))
                grupos << s;
        EXPECT_EQ(grupos, c.grupos) << l.join(S("\n")).toStdString();
        EXPECT_FALSE(l.join(S("\n")).contains(S(c.ausente)));
        // warehouse 77 is not registered: left out of the warehouse break only
        EXPECT_EQ(l.join(S("\n")).contains(S("Código: 5 ")), c.quebra != 1);
        if (c.titulo) EXPECT_TRUE(l.contains(S(c.titulo))) << l.join(S("\n")).toStdString();
    }
}

// Two warehouses (bodies) of one name: each its own group with its own
// requisitions, never interleaved.
TEST_F(RelatorioRequisicaoTest, BreaksOfOneNameGroupByTheirCodes)
{
    // With equal names, sorting or comparing by name alone would mix 1, 2, 3 and 4 under one
    // header. Grouping by code must give 1 and 3, then 2 and 4.
    db.execute(S("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2"));
    db.execute(S("update orgaoreq set nome = 'POSTO CENTRO' where cod = 2"));
    struct Caso {
        int quebra;
        QStringList grupos;
    };
    // Each group header followed by its requisitions' codes.
    const Caso casos[] = {
        {1, {S("Almoxarifado: CENTRAL"), S("1"), S("3"), S("Almoxarifado: CENTRAL"), S("2"), S("4")}},
        {2, {S("Orgão: POSTO CENTRO"), S("1"), S("3"), S("5"), S("Orgão: POSTO CENTRO"), S("2")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_requisicao f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.rgQuebra->button(c.quebra)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QStringList grupos;
        for (const QString& s : linhas(*doc)) {
            if (!s.contains(S(" | ")) && (s.startsWith(S("Almoxarifado: ")) || s.startsWith(S("Orgão: ")))) grupos << s;
            // Headers and codes go into one list in print order, so a requisition under the wrong
            // group changes the comparison.
            if (s.startsWith(S("Código: "))) grupos << s.section(S(" | "), 0, 0).mid(8);
        }
        EXPECT_EQ(grupos, c.grupos) << doc->text().toStdString();
    }
}

// A restricted user gets the allowed warehouses filled in on show, and the list is checked again
// at print time.
TEST_F(RelatorioRequisicaoTest, WarehouseRuleIsCheckedWhenPrinting)
{
    usuarioRestrito();
    Tfrm_relatorio_requisicao f;
    f.FormShow(&f);
    EXPECT_TRUE(f.chkAlmox->isChecked());
    EXPECT_EQ(f.edt_almoxarifado->text(), S("1,2"));
    periodo(f, "01/03/2019", "31/03/2019");
    // setText() moves no focus, so the refusal below has to come from the print itself.
    f.edt_almoxarifado->setText(S("9"));
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
    // Messages pile up between prints, so they are cleared before the next exact comparison.
    dialogs->clear();
    f.edt_almoxarifado->setText(S("2"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->text().contains(S("CENTRAL")));
    dialogs->clear();
    // An allowed warehouse with no requisition in the period gives the no-data message, not the
    // refusal.
    periodo(f, "01/01/2018", "31/01/2018");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}
