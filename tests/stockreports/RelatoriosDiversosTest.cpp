// Equipment loans and register, inventory-adjustment history and initial
// stock reports.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_relatorio_ajuste_inventario.h"
#include "U_relatorio_emprestimo.h"
#include "U_relatorio_equipamento.h"
#include "U_relatorio_implantacao.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>

namespace {

// Covers the loan, equipment, inventory adjustment and initial stock reports, and the registration
// of the windows by name. SetUp seeds patients, equipment, three loans and one medicine, while the
// adjustment and initial stock rows are added by the tests that use them. The printing tests set
// the controls, call imprime and pick out lines with corpo, to which they hand the prefixes that
// matter. A refused print is recognised by a null document and the text in mensagens.
class RelatoriosDiversosTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA DA SILVA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOAO PEREIRA')");
        x("insert into equipa (cod, nome, marca, quant) values (1, 'CADEIRA DE RODAS', 'ACME', 4)");
        x("insert into equipa (cod, nome, marca, quant) values (2, 'ANDADOR', 'ORTO', 2)");
        // The three loans differ in state and dates: 1 is returned, with both dates in March; 2 is
        // still out, with no delivery date; 3 left in March, has its delivery date in April and an
        // empty return flag.
        x("insert into empequip (cod, codequip, codpa, datae, datad, devolv) values (1, 1, 10, '2019-03-02', '2019-03-20', 1)");
        x("insert into empequip (cod, codequip, codpa, datae, datad, devolv) values (2, 2, 11, '2019-03-05', null, 0)");
        x("insert into empequip (cod, codequip, codpa, datae, datad, devolv) values (3, 1, 11, '2019-03-07', '2019-04-02', null)");
        medic(1, "DIPIRONA", 1, 1.0);
        // Makes the full name differ from the short one. The adjustment history prints this full
        // name, whereas the initial stock report prints DIPIRONA.
        db.execute(S("update medic set nome = 'DIPIRONA SODICA 500MG' where cod = 1"));
    }
    // The lines keep the order of the document. Whatever matches no prefix is dropped without
    // notice, so a test must also name the prefixes of lines it expects to be absent.
    static QStringList corpo(const TReportDocument& doc, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const QString& i : inicios)
                if (s.startsWith(i)) {
                    r << s;
                    // Leaves the inner loop at the first match, so a line fitting two prefixes is
                    // not added twice.
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelatoriosDiversosTest, LoansStateDateChoiceAndZebra)
{
    struct Caso {
        bool entrega;
        int situacao;   // -1 unticked, -2 ticked with nothing chosen
        QStringList linhas;
    };
    const QString l1 = S("1 | CADEIRA DE RODAS | MARIA DA SILVA | 02/03/2019 | 20/03/2019 | SIM");
    const QString l2 = S("2 | ANDADOR | JOAO PEREIRA | 05/03/2019 | NÃO");
    const QString l3 = S("3 | CADEIRA DE RODAS | JOAO PEREIRA | 07/03/2019 | 02/04/2019 | SIM");   // empty DEVOLV
    // Loan 3 is printed as SIM but is picked by neither state: 0 gives loan 2 alone and 1 gives
    // loan 1 alone. Choosing by delivery date leaves just loan 1, as loan 2 has no such date and
    // that of loan 3 falls in April.
    const Caso casos[] = {
        {false, -1, {l1, l2, l3}},
        {false, -2, {l1, l2, l3}},
        {false, 0, {l2}},
        {false, 1, {l1}},
        {true, -1, {l1}},
    };
    for (const Caso& c : casos) {
        // Gives each case its own number: the delivery case is 10 - 1 = 9, the others are their
        // state value.
        SCOPED_TRACE(c.entrega * 10 + c.situacao);
        Tfrm_relatorio_emprestimo f;
        periodo(f, "01/03/2019", "31/03/2019");
        (c.entrega ? f.rd_entrega : f.rd_saida)->setChecked(true);
        if (c.situacao != -1) {
            // Ticking the box without choosing a state must filter nothing, so case -2 expects the
            // same three loans as the unticked one.
            f.chkDevolvido->setChecked(true);
            f.cbx_situacao->setCurrentIndex(c.situacao < 0 ? -1 : c.situacao);
        }
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        QStringList l = corpo(*doc, {S("1 |"), S("2 |"), S("3 |")});
        // The order of the lines is not under test here; sorting puts them by code, as in the
        // expected lists.
        l.sort();
        EXPECT_EQ(l, c.linhas) << doc->text().toStdString();
        EXPECT_TRUE(linhas(*doc).contains(S("Total de Equipamentos: ") + QString::number(c.linhas.size())));
    }

    // Zebra: odd lines get a grey background.
    auto fundos = [&](bool zebrado) {
        Tfrm_relatorio_emprestimo f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkZebrado->setChecked(zebrado);
        const auto doc = imprime(f);
        int n = 0;
        for (const TReportOp& op : doc->pageOps(0))
            if (op.kind == TReportOpKind::Rect && doc->style(op.style).brush == QColor(221, 221, 221)) ++n;
        return n;
    };
    // Of three printed lines the first and the third are odd, hence 2.
    EXPECT_EQ(fundos(true), 2);
    EXPECT_EQ(fundos(false), 0);

    // Both dates are required.
    dialogs->clear();
    Tfrm_relatorio_emprestimo f;
    // Only the end date is missing, which is already enough to refuse the print.
    periodo(f, "01/03/2019", "");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Ambas Datas devem ser preenchidas")});
}

TEST_F(RelatoriosDiversosTest, EquipmentRegisterFilterAndOrder)
{
    // One window serves all the prints below, so each setting adds to the earlier ones: the order
    // by name is still on when the filter is applied.
    Tfrm_relatorio_equipamento f;
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("2 |")}),
              (QStringList{S("1 | CADEIRA DE RODAS | ACME | 4"), S("2 | ANDADOR | ORTO | 2")}));
    EXPECT_TRUE(doc->text().contains(S("Cadastro de Equipamentos")));
    // ANDADOR, code 2, comes before CADEIRA DE RODAS, code 1, which is the reverse of the order
    // printed first.
    f.RGOrdem->button(1)->click();
    doc = imprime(f);
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("2 |")}), (QStringList{S("2 | ANDADOR | ORTO | 2"), S("1 | CADEIRA DE RODAS | ACME | 4")}));
    f.ck_equipamento->setChecked(true);
    f.edt_equipamento->setText(S("1"));
    doc = imprime(f);
    EXPECT_EQ(corpo(*doc, {S("1 |"), S("2 |"), S("Total")}),
              (QStringList{S("1 | CADEIRA DE RODAS | ACME | 4"), S("Total de Equipamentos: 1")}));
    f.edt_equipamento->setText(S("7"));
    EXPECT_EQ(imprime(f), nullptr);
    // The messages were not cleared before, so this also shows that the earlier prints raised
    // none.
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}

TEST_F(RelatoriosDiversosTest, AdjustmentHistoryByTheAdjustmentDate)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    // Adjustment 1 falls inside the March period and adjustment 2 outside it. The items below have
    // times of their own, which must not decide whether they are listed.
    x("insert into hist_ajuste_inventario (cod, sys_usr_ins, sys_dtt_ins) values (1, 'ANA', '2019-03-10 10:00:00')");
    x("insert into hist_ajuste_inventario (cod, sys_usr_ins, sys_dtt_ins) values (2, 'ANA', '2019-04-02 09:00:00')");
    // an item inserted a day after its adjustment; a code no longer registered; a material line
    x("insert into hist_ajuste_inventario_itens (cod, cod_hist_ajuste_invent, codpeca, lote, validade, almox, tipoestoque, motivo, "
      "quant_origem, quant_nova, sys_usr_ins, sys_dtt_ins) values (11, 1, 1, 'L1', '2030-01-31', 1, 1, 'CONTAGEM', 10, 8, 'ANA', '2019-03-11 08:00:00')");
    // No medicine has code 777. The item must still be printed, with the name simply left out
    // between code and lot.
    x("insert into hist_ajuste_inventario_itens (cod, cod_hist_ajuste_invent, codpeca, lote, validade, almox, tipoestoque, motivo, "
      "quant_origem, quant_nova, sys_usr_ins, sys_dtt_ins) values (12, 1, 777, 'L2', '2030-02-28', 2, 1, 'QUEBRA', 3, 0, 'ANA', '2019-03-10 10:00:00')");
    // This item has stock type 0, the material one, and must not appear although its adjustment is
    // in the period.
    x("insert into hist_ajuste_inventario_itens (cod, cod_hist_ajuste_invent, codpeca, lote, validade, almox, tipoestoque, motivo, "
      "quant_origem, quant_nova, sys_usr_ins, sys_dtt_ins) values (13, 1, 1, 'M', '2030-02-28', 1, 0, 'MATERIAL', 3, 0, 'ANA', '2019-03-10 10:00:00')");
    // Stamped on 31 March but belonging to the April adjustment: a report choosing by the item's
    // own time would list it by mistake.
    x("insert into hist_ajuste_inventario_itens (cod, cod_hist_ajuste_invent, codpeca, lote, validade, almox, tipoestoque, motivo, "
      "quant_origem, quant_nova, sys_usr_ins, sys_dtt_ins) values (14, 2, 1, 'L1', '2030-01-31', 1, 1, 'ABRIL', 8, 7, 'ANA', '2019-03-31 10:00:00')");
    // The insert triggers stamp the clock: the history's own times afterwards.
    x("update hist_ajuste_inventario set sys_dtt_ins = iif(cod = 1, timestamp '2019-03-10 10:00:00', timestamp '2019-04-02 09:00:00')");
    const char* horas[][2] = {{"11", "2019-03-11 08:00:00"}, {"12", "2019-03-10 10:00:00"}, {"13", "2019-03-10 10:00:00"},
                              {"14", "2019-03-31 10:00:00"}};
    // Each pair holds an item code and its time. Item 11 is printed with 11/03/2019, so the date
    // shown is the item's, although the period looks at the adjustment's.
    for (const auto& h : horas)
        db.execute(S("update hist_ajuste_inventario_itens set sys_dtt_ins = ?, sys_usr_ins = 'ANA' where cod = ?"), {S(h[1]), S(h[0])});
    Tfrm_relatorio_ajuste_inventario f;
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    EXPECT_TRUE(doc->landscape());
    // Prefixes 13 and 14 are included so that those items would be seen if they were printed. Item
    // 12 comes before 11 because its time is a day earlier, so the code does not set the order.
    EXPECT_EQ(corpo(*doc, {S("11 |"), S("12 |"), S("13 |"), S("14 |"), S("Motivo")}),
              (QStringList{S("12 | 10/03/2019 | 777 | L2 | 28/02/2030 | 2 | 3 | 0 | ANA"), S("Motivo: QUEBRA"),
                           S("11 | 11/03/2019 | 1 | DIPIRONA SODICA 500MG | L1 | 31/01/2030 | 1 | 10 | 8 | ANA"),
                           S("Motivo: CONTAGEM")}))
        << doc->text().toStdString();
}

TEST_F(RelatoriosDiversosTest, InitialStockFourLayouts)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    medic(2, "AMOXICILINA", 2, 1.0);
    // By code SERINGA comes first and by name AGULHA does, so the position of the two lines
    // reveals which order was applied.
    material(1, "SERINGA DESCARTAVEL 5ML", "ZSERINGA", 1.0);
    material(2, "AGULHA 25X7", "AGULHA", 1.0);
    // An impl row is a load with its date, warehouse and kind; its items are the impl2 rows
    // pointing to it by codimpl. The report takes medicines or materials according to the kind.
    x("insert into impl (cod, data, almo, tipop) values (1, '2019-03-04', 1, 'Medicamento')");
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (1, 2, 30, '2031-01-31', 'K1')");
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (1, 1, 50, '2031-02-28', 'K2')");
    x("insert into impl (cod, data, almo, tipop) values (2, '2019-03-05', 2, 'Medicamento')");
    // Repeats the medicine, lot and validity of load 1 in another warehouse. The quantities, 50
    // and 7, are all that tells the lines apart.
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (2, 1, 7, '2031-02-28', 'K2')");
    x("insert into impl (cod, data, almo, tipop) values (3, '2019-03-05', 1, 'Material')");
    // Material items carry no validity or lot, and their expected lines show full name, short name
    // and quantity.
    x("insert into impl2 (codimpl, codpeca, quant) values (3, 1, 100)");
    x("insert into impl2 (codimpl, codpeca, quant) values (3, 2, 200)");
    struct Caso {
        bool material, grupo, nome;
        const char* titulo;
        QStringList corpo;
    };
    // Without the break the two K2 loads stay as separate lines, 50 and 7, rather than being
    // summed to 57, so the total is 3.
    const Caso casos[] = {
        {false, false, false, "Implantação de Medicamentos",
         {S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 50"), S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 7"),
          S("2 | AMOXICILINA | FRASCO | 31/01/2031 | K1 | 30"), S("Total de Medicamentos: 3")}},
        {false, true, true, "Implantação de Medicamentos Classificado por Grupo",
         {S("Almoxarifado: CENTRAL"), S("2 | AMOXICILINA | FRASCO | 31/01/2031 | K1 | 30"),
          S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 50"), S("SubTotal de Medicamentos: 2"), S("Almoxarifado: FARMACIA NORTE"),
          S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 7"), S("SubTotal de Medicamentos: 1"), S("Total de Medicamentos: 3")}},
        {true, false, true, "Implantação de Materiais",
         {S("2 | AGULHA 25X7 | AGULHA | 200"), S("1 | SERINGA DESCARTAVEL 5ML | ZSERINGA | 100"), S("Total de Materiais: 2")}},
        // by the full name: AGULHA before SERINGA either way; the code order tells them apart
        {true, true, false, "Implantação de Materiais Classificado por Grupo",
         {S("Almoxarifado: CENTRAL"), S("1 | SERINGA DESCARTAVEL 5ML | ZSERINGA | 100"), S("2 | AGULHA 25X7 | AGULHA | 200"),
          S("SubTotal de Materiais: 2"), S("Total de Materiais: 2")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Tfrm_relatorio_implantacao f;
        periodo(f, "01/03/2019", "31/03/2019");
        // Options are clicked only when the case asks for them; a false flag relies on what a new
        // window has selected.
        if (c.material) f.rgTipoRelat->button(1)->click();
        if (c.grupo) f.rgQuebra->button(1)->click();
        if (c.nome) f.rgOrdem->button(1)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(doc->caption(), S(c.titulo));
        // "Total de" does not match a line starting with "SubTotal", hence both prefixes.
        QStringList l = corpo(*doc, {S("Almoxarifado:"), S("1 |"), S("2 |"), S("SubTotal"), S("Total de")});
        if (!c.grupo && !c.material) {
            // same code and lot in two loads: their order between them is free
            std::sort(l.begin(), l.begin() + 2);
            // The case is const, so a copy is sorted. Sorting the first two lines on both sides
            // frees only their mutual order; the rest must still match in place.
            QStringList e = c.corpo;
            std::sort(e.begin(), e.begin() + 2);
            EXPECT_EQ(l, e) << doc->text().toStdString();
        } else {
            EXPECT_EQ(l, c.corpo) << doc->text().toStdString();
        }
    }
    // The warehouse rule.
    usuarioRestrito();
    Tfrm_relatorio_implantacao f;
    // FormShow is called by hand, after the user has been restricted.
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    f.edt_almoxarifado->setText(S("9"));
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
}

// Two warehouses of one name: each its own group and subtotal, in either order.
TEST_F(RelatoriosDiversosTest, InitialStockByTwoWarehousesOfOneNameGivesTwoGroups)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    // Warehouse 2 takes the name of warehouse 1. Grouped by name, the three items would form one
    // block with a subtotal of 3 instead of 2 and 1.
    x("update almoxarifados set nome_almoxarifado = 'CENTRAL' where codi_almoxarifado = 2");
    medic(2, "AMOXICILINA", 2, 1.0);
    x("insert into impl (cod, data, almo, tipop) values (1, '2019-03-04', 1, 'Medicamento')");
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (1, 2, 30, '2031-01-31', 'K1')");
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (1, 1, 50, '2031-02-28', 'K2')");
    x("insert into impl (cod, data, almo, tipop) values (2, '2019-03-05', 2, 'Medicamento')");
    x("insert into impl2 (codimpl, codpeca, quant, valid, lote) values (2, 1, 7, '2031-02-28', 'K2')");
    const QString amox = S("2 | AMOXICILINA | FRASCO | 31/01/2031 | K1 | 30"), dip = S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 50");
    struct Caso {
        bool nome;
        QStringList corpo;
    };
    // The item order changes only the lines inside a group: by name AMOXICILINA leads the first
    // one, by code DIPIRONA does. The group of warehouse 1 comes first in both.
    const Caso casos[] = {
        {true, {S("Almoxarifado: CENTRAL"), amox, dip, S("SubTotal de Medicamentos: 2"), S("Almoxarifado: CENTRAL"),
                S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 7"), S("SubTotal de Medicamentos: 1"), S("Total de Medicamentos: 3")}},
        {false, {S("Almoxarifado: CENTRAL"), dip, amox, S("SubTotal de Medicamentos: 2"), S("Almoxarifado: CENTRAL"),
                 S("1 | DIPIRONA | COMPRIMIDO | 28/02/2031 | K2 | 7"), S("SubTotal de Medicamentos: 1"), S("Total de Medicamentos: 3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_implantacao f;
        periodo(f, "01/03/2019", "31/03/2019");
        f.rgQuebra->button(1)->click();
        // Both orders are clicked explicitly, so neither case depends on the window's initial
        // choice.
        f.rgOrdem->button(c.nome ? 1 : 0)->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc, {S("Almoxarifado:"), S("1 |"), S("2 |"), S("SubTotal"), S("Total de")}), c.corpo)
            << doc->text().toStdString();
    }
}

// The menu opens each window by the name in its hint.
TEST_F(RelatoriosDiversosTest, EveryWindowIsRegisteredUnderItsMenuName)
{
    // Each window name, with "T" in front, is the key looked up in the registry; the second text
    // is the title the created window must carry.
    const std::pair<const char*, const char*> janelas[] = {
        {"frm_relatorio_saida", "Relatório de Saídas"},
        {"frm_relatorio_requisicao", "Relatório de Requisição"},
        {"frm_relatorio_transferencia", "Relatório de Transferência"},
        {"frm_relatorio_vencimento", "Relatório de Vencimentos (Validade)"},
        {"frm_relatorio_emprestimo", "Relatório de Empréstimo Equipamentos"},
        {"frm_relatorio_equipamento", "Relatório de Equipamento"},
        {"frm_relatorio_ajuste_inventario", "Relatório de Ajuste de Inventário"},
        {"frm_relatorio_implantacao", "Relatório de Implantação"},
    };
    for (const auto& [nome, titulo] : janelas) {
        SCOPED_TRACE(nome);
        const TFabricaForm fabrica = TClassRegistry::Acha(S("T") + S(nome));
        // Stops here when the name is not registered, because the next line calls the factory.
        ASSERT_TRUE(static_cast<bool>(fabrica));
        std::unique_ptr<QWidget> w(fabrica());
        EXPECT_EQ(w->windowTitle(), S(titulo));
        // The object keeps the name without the "T", the same text from which the key was built.
        EXPECT_EQ(w->objectName(), S(nome));
    }
}
