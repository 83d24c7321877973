// Stock movement by class group: groups of materials and medicines summed
// into one row, inactive groups left out, the fixed complement, the price
// method of the parameter and the rows per item at the average price.
#include "RelEstoqueFixture.h"

#include "USel_MovEst_Classe.h"

#include <QCheckBox>

// GoogleTest finds this printer by argument-dependent lookup, as QStringList lives in the global
// namespace, so it must stay outside the unnamed namespace below. It is inline, which lets another
// test file define the same function without a clash at link time.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n" << l.join(QLatin1Char('\n')).toStdString(); }

namespace {

class RelatorioMovEstClasseTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // The group type code is read from tab_tipo, so without a GRUPO_CLASSE row there this
        // inserts nothing and no group exists. The 100 in valor is the fixed complement.
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, ordem, valor, usuario_cod) select 501, 1, "
          "'MEDICAMENTOS BASICOS', cod, 'S', 1, 100, 1 from tab_tipo where nome = 'GRUPO_CLASSE'");
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, ordem, valor, usuario_cod) select 502, 2, "
          "'ANTIGOS', cod, 'N', 2, 0, 1 from tab_tipo where nome = 'GRUPO_CLASSE'");
        x("update class_material set grupo_cod = 501 where codred = 1");
        x("update class_med set grupo_cod = 501 where codred = 1");
        x("update class_med set grupo_cod = 502 where codred = 2");
        // The register price 0,50 differs from the entry price 0,75, so the expected 30,00 (40 x
        // 0,75) proves that the entry price was used.
        material(1, "LUVA DE PROCEDIMENTO", "LUVA", 0.5);
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (9, '2019-03-02', 1, 'Material')");
        x("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (9, 1, 'M', '2030-01-31', 40, 0.75)");
        x("insert into estmat (cod, lote, valid, almo, qt) values (1, 'M', '2030-01-31', 1, 40)");
        // DIPIRONA has 10 at 2,00 before March and a transfer of 4 within it. The two balances, 6
        // and 4, must go on adding up to those 10.
        medic(1, "DIPIRONA", 1, 1.0, 1);
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (1, '2019-02-10', 1, 'Medicamento')");
        x("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (1, 1, 'L', '2030-01-31', 10, 2)");
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-03-10', 1, 2, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'L', '2030-01-31', 4)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L', '2030-01-31', 1, 6)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L', '2030-01-31', 2, 4)");
        // AMOXICILINA belongs to the inactive group 502. If it were counted, its 5 x 3,00 would
        // add 15,00 to the entries.
        medic(2, "AMOXICILINA", 1, 3.0, 2);
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (2, '2019-03-03', 1, 'Medicamento')");
        x("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (2, 2, 'L', '2030-01-31', 5, 3)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (2, 'L', '2030-01-31', 1, 5)");
    }
    // Returns the lines from the column header down. With neither header present it returns the
    // whole document, so a failed comparison shows what was printed.
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        const QStringList l = linhas(doc);
        // indexOf compares whole lines, so the header with the variation column and the shorter
        // one cannot be taken for each other.
        const int i = int(l.indexOf(S("Descrição da Classe | Total Inicial | Tot.Entradas | Total Saídas | Estoque Atual | Variação")));
        const int j = i >= 0 ? i : int(l.indexOf(S("Descrição da Classe | Total Inicial | Tot.Entradas | Total Saídas | Estoque Atual")));
        return j >= 0 ? l.mid(j) : l;
    }
};

} // namespace

TEST_F(RelatorioMovEstClasseTest, GroupsAtLastEntryWithComplement)
{
    param("Complemento_Classe", "S");
    TfrmSel_MovEst_Classe f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    // This has to be checked before imprime, because printing changes the box.
    EXPECT_TRUE(f.chkPrecoMedio->isChecked());
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Without the parameter at "N" the box is unticked: last-entry prices.
    EXPECT_FALSE(f.chkPrecoMedio->isChecked());
    // The complement enters the opening and the closing but no movement: 10 x 2,00 + 100,00 =
    // 120,00; entries 40 x 0,75 + 4 x 2,00 = 38,00; exits 4 x 2,00 = 8,00; closing 150,00.
    EXPECT_EQ(corpo(*doc),
              (QStringList{S("Descrição da Classe | Total Inicial | Tot.Entradas | Total Saídas | Estoque Atual | Variação"),
                           S("MEDICAMENTOS BASICOS | 120,00 | 38,00 | 8,00 | 150,00 | 0,00"),
                           S("Total Geral: | 120,00 | 38,00 | 8,00 | 150,00 | 0,00")}));
    EXPECT_TRUE(doc->text().contains(S("Estoque de Materiais por Classe - 01/03/2019 a 31/03/2019")));
}

TEST_F(RelatorioMovEstClasseTest, AveragePriceWithoutGroupingGivesOneRowPerItem)
{
    param("Grupo_Classe_Rel", "N");
    TfrmSel_MovEst_Classe f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    EXPECT_EQ(f.chkAjusteInvent->text(), S("Com Agrupamento por Classe"));
    f.chkAjusteInvent->setChecked(false);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // Each item has a single entry price, so its average equals that price. The complement is
    // absent: 20,00 + 38,00 - 8,00 = 50,00.
    EXPECT_EQ(corpo(*doc), (QStringList{S("Descrição da Classe | Total Inicial | Tot.Entradas | Total Saídas | Estoque Atual"),
                                        S("DIPIRONA | 20,00 | 8,00 | 8,00 | 20,00"), S("LUVA | 0,00 | 30,00 | 0,00 | 30,00"),
                                        S("Total Geral: | 20,00 | 38,00 | 8,00 | 50,00")}));
}

// Without an active group of material classes the medicine pass still runs;
// only two empty lists (or none asked for) leave nothing to print.
TEST_F(RelatorioMovEstClasseTest, MedicinePassRunsWithoutMaterialGroups)
{
    // Moves every material class to the inactive group, which takes LUVA's 30,00 out of the
    // entries.
    db.execute(S("update class_material set grupo_cod = 502"));
    const struct {
        bool medicamentos;
        bool gruposMedicamento;
        const char* linha;   // the group's row, or null for the refusal
    } casos[] = {
        {true, true, "MEDICAMENTOS BASICOS | 20,00 | 8,00 | 8,00 | 20,00 | 0,00"},
        {false, true, nullptr},
        {true, false, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.medicamentos << c.gruposMedicamento);
        // Written on every turn, since the database keeps the group set by the turn before.
        db.execute(S("update class_med set grupo_cod = ? where codred = 1"), {c.gruposMedicamento ? 501 : 502});
        // The refusal is compared with the whole message list, so messages of earlier turns must
        // go.
        dialogs->clear();
        TfrmSel_MovEst_Classe f;
        f.FormShow(&f);
        periodo(f, "01/03/2019", "31/03/2019");
        f.chkMedicam->setChecked(c.medicamentos);
        const auto doc = imprime(f);
        if (!c.linha) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(mensagens(), QStringList{S("Sem Dados para emitir!")});
            continue;
        }
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), (QStringList{S("Descrição da Classe | Total Inicial | Tot.Entradas | Total Saídas | Estoque Atual | Variação"),
                                            S(c.linha), S("Total Geral: | 20,00 | 8,00 | 8,00 | 20,00 | 0,00")}));
    }
}
