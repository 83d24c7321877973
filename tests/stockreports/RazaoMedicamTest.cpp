// Ledger of one lot: running balance against the present balance, incoming
// before outgoing on a day, the final date, the checks before printing, the
// lot search and the switch to materials.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "UPesq_Generica.h"
#include "URazaoMedicam.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace {

// Prints the ledger of one lot in one warehouse and checks its lines, totals and balances against
// movements seeded by hand. SetUp gives lot L'1 each kind of movement and makes the stored stock
// equal to their sum, so the balance reached by the movements can be held against the present one.
// Most tests start from preenche, which leaves the form ready to print, and then change one thing.
// The lot search is driven through a hook on the generic search window instead of a user.
class RazaoMedicamTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "AMOXICILINA 500MG", 1, 1.0);
        x("insert into tab_tipo (cod, nome) values (901, 'TIPO_RAZAO_TESTE')");
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, usuario_cod) values (9001, 1, 'ANTIBIOTICO', 901, 1)");
        x("update medic set cod_tipo_medicamento = 9001 where cod = 1");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, cnpj_fornecedores) values (1, 'LAB ALFA', '11222333000144')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (10, 'MARIA', '12345678901')");
        // Lot L'1 of medicine 1 in warehouse 1, every kind of movement; on
        // 10/03 the dispensing has a smaller number than the entry.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn, notaf) "
          "values (90, '2019-03-10', 1, 'Medicamento', 1, 'NF-1')");
        // The lot name contains an apostrophe on purpose, doubled in SQL literals but passed plain
        // to linha and to the form, so lookups by lot must cope with it.
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (90, 1, '2030-01-31', 'L''1', 50, 1)");
        x("insert into impl (cod, data, almo, tipop) values (1, '2019-03-01', 1, 'Medicamento')");
        x("insert into impl2 (codimpl, codpeca, quant, lote, valid) values (1, 1, 20, 'L''1', '2030-01-31')");
        x("insert into distrib (cod, codpa, data, almo) values (1, 10, '2019-03-10', 1)");
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (1, 1, 1, '2030-01-31', 'L''1', 5)");
        saida(3, "2019-03-15", "Medicamento", 1, 1);
        linha(3, 1, 4, "L'1", "2030-01-31");
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (1, '2019-03-20', 1, 1, 1)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (1, 1, 'L''1', '2030-01-31', 7)");
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (2, '2019-03-21', 1, 1, 0)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (2, 1, 'L''1', '2030-01-31', 2)");
        // Transfers count here, since the ledger belongs to one warehouse: this one brings 3 into
        // warehouse 1, the next sends 4 out of it.
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-03-22', 2, 1, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'L''1', '2030-01-31', 3)");
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (2, '2019-03-23', 1, 2, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (2, 1, 'L''1', '2030-01-31', 4)");
        // Another lot and another warehouse never reach the ledger.
        saida(4, "2019-03-15", "Medicamento", 1, 2);
        linha(4, 1, 9, "L'1", "2030-01-31");
        saida(5, "2019-03-15", "Medicamento", 1, 1);
        linha(5, 1, 9, "L2", "2030-01-31");
        // 50 + 20 - 5 - 4 + 7 - 2 + 3 - 4
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L''1', '2030-01-31', 1, 65)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L2', '2030-01-31', 1, 11)");
    }

    // Setting text does not move the focus, so the exit handlers are called by hand; they look up
    // the names shown beside the codes.
    void preenche(TfrmRazaoMedicam& f, const char* fim = "31/03/2019")
    {
        f.FormShow(&f);
        f.edtDtFinal->setText(S(fim));
        f.edtCodAlmox->setText(S("1"));
        f.edtCodAlmoxExit();
        f.edtCodPeca->setText(S("1"));
        f.edtCodPecaExit();
        f.edtLote->setText(S("L'1"));
        f.edtDtValid->setText(S("31/01/2030"));
    }
    static QString valor(const QStringList& l, const QString& rotulo)
    {
        // The separator is part of the match, so "Saldo:" cannot pick up "Saldo movimento:". From
        // "Saldo: | 65" it returns 65, the cell right after the label.
        for (const QString& s : l)
            if (s.startsWith(rotulo + S(" | "))) return s.mid(rotulo.size() + 3).section(S(" | "), 0, 0);
        return S("<ausente>");
    }
};

} // namespace

TEST_F(RazaoMedicamTest, RunningBalanceMatchesThePresentBalance)
{
    TfrmRazaoMedicam f;
    preenche(f);
    EXPECT_EQ(f.edtNomeAlmox->text(), S("CENTRAL"));
    EXPECT_EQ(f.edtNomePeca->text(), S("AMOXICILINA 500MG"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(S("Relatório Razão de Medicamentos até 31/03/2019"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("1 - AMOXICILINA 500MG"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("ANTIBIOTICO"))) << texto.toStdString();
    EXPECT_EQ(valor(l, S("Saldo:")), S("65")) << texto.toStdString();
    EXPECT_EQ(valor(l, S("Saldo movimento:")), S("65")) << texto.toStdString();
    // Incoming 20 + 50 + 7 + 3 = 80 and outgoing 5 + 4 + 2 + 4 = 15, which leaves the 65 in stock.
    EXPECT_EQ(valor(l, S("Total de Entradas:")), S("80")) << texto.toStdString();
    EXPECT_EQ(valor(l, S("Total de Saidas:")), S("15")) << texto.toStdString();
    const QStringList dia = comecandoPor(l, S("10/03/2019"));
    ASSERT_EQ(dia.size(), 2) << texto.toStdString();
    // Ordering by number alone would put dispensing 1 before entry 90 and take the 5 units out
    // first.
    EXPECT_TRUE(dia[0].contains(S("Entrada número 90"))) << dia[0].toStdString();
    EXPECT_TRUE(dia[1].contains(S("Distribuição número 1"))) << dia[1].toStdString();
    // The last three cells are incoming, outgoing and running balance; value(0) gives an empty
    // string instead of failing if the line is missing.
    EXPECT_EQ(comecandoPor(l, S("01/03/2019")).value(0), S("01/03/2019 | Implantação número 1 | 20 | 0 | 20"));
    // Exits 4 and 5 are of the same day; a second line here would mean that the warehouse or lot
    // filter let one through.
    EXPECT_EQ(comecandoPor(l, S("15/03/2019")).size(), 1);
}

TEST_F(RazaoMedicamTest, OnlyMovementsUpToTheFinalDate)
{
    TfrmRazaoMedicam f;
    preenche(f, "15/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    // The final day itself counts: 20 + 50 - 5 - 4 = 61. The present balance ignores the date and
    // stays at 65.
    EXPECT_EQ(valor(l, S("Saldo movimento:")), S("61"));
    EXPECT_EQ(valor(l, S("Saldo:")), S("65"));

    // A day before the first movement: stock alone is not enough to print a ledger.
    preenche(f, "28/02/2019");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens().last(), S("Sem dados para emitir."));
}

TEST_F(RazaoMedicamTest, ChecksBeforePrinting)
{
    struct Caso {
        // Each change spoils one field of a form that would otherwise print, so the message can
        // only come from that field.
        std::function<void(TfrmRazaoMedicam&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](TfrmRazaoMedicam& f) { f.edtDtFinal->setText(S("31/02/2019")); }, "Data final inválida"},
        {[](TfrmRazaoMedicam& f) { f.edtCodAlmox->setText(S("5")); f.edtCodAlmoxExit(); }, "Almoxarifado inválido"},
        {[](TfrmRazaoMedicam& f) { f.edtCodPeca->setText(S("77")); f.edtCodPecaExit(); }, "Medicamento inválido"},
        {[](TfrmRazaoMedicam& f) { f.edtLote->clear(); }, "Lote não selecionado"},
        {[](TfrmRazaoMedicam& f) { f.edtDtValid->clear(); }, "Data de validade inválida"},
    };
    for (const Caso& c : casos) {
        TfrmRazaoMedicam f;
        preenche(f);
        c.muda(f);
        // Cleared after the change, because leaving a field with a bad code may show a message of
        // its own; only those of the print are compared.
        dialogs->clear();
        EXPECT_EQ(imprime(f), nullptr) << c.mensagem;
        EXPECT_EQ(mensagens(), QStringList{S(c.mensagem)});
    }
}

TEST_F(RazaoMedicamTest, RestrictedUserPrintsOnlyHisWarehouses)
{
    usuarioRestrito();
    TfrmRazaoMedicam f;
    preenche(f);
    f.edtCodAlmox->setText(S("9"));
    f.edtCodAlmoxExit();
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    // A different text from "Almoxarifado inválido", which an unknown code gives, so the two
    // refusals stay distinguishable.
    EXPECT_EQ(mensagens(), QStringList{S("Almoxarifado [9] não autorizado")});
}

TEST_F(RazaoMedicamTest, LotSearch)
{
    TfrmRazaoMedicam f;
    f.FormShow(&f);
    f.edtCodAlmox->clear();
    f.edtCodAlmoxExit();
    dialogs->clear();
    f.btnPesqLoteClick();
    // With both medicine and warehouse missing, the medicine is asked for first.
    EXPECT_EQ(mensagens(), QStringList{S("Escolha primeiro o Medicamento")});
    f.edtCodPeca->setText(S("1"));
    f.edtCodPecaExit();
    dialogs->clear();
    f.btnPesqLoteClick();
    EXPECT_EQ(mensagens(), QStringList{S("Escolha primeiro o almoxarifado")});

    f.edtCodAlmox->setText(S("1"));
    f.edtCodAlmoxExit();
    QStringList oferecidos;
    // Runs in place of the user when the search window is shown: it loads all rows, notes the lots
    // offered, selects L'1 and confirms.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        for (int l = 0; l < p.dscPesqGen->rowCount(); ++l) {
            // Origem turns the displayed row into its source row before the lot, field 1, is read.
            const QString lote = p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(l), 1).toString().trimmed();
            oferecidos << lote;
            if (lote == S("L'1")) p.DefineLinhaAtual(l);
        }
        p.btnOKClick();
    };
    f.btnPesqLoteClick();
    // The hook is static and captures a local list by reference, so it must be removed before the
    // test ends.
    TfrmPesq_Generica::AoExibir = nullptr;
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{S("L'1"), S("L2")}));
    EXPECT_EQ(f.edtLote->text(), S("L'1"));
    // The validity is filled in from the chosen row together with the lot.
    EXPECT_EQ(f.edtDtValid->text(), S("31/01/2030"));
}

TEST_F(RazaoMedicamTest, SwitchingToMaterialsClearsTheItem)
{
    // Has the same code as the medicine, so the name found later shows which table was searched.
    material(1, "GAZE ESTERIL", "GAZE", 1.0);
    TfrmRazaoMedicam f;
    preenche(f);
    // click() is used because, unlike setChecked, it emits the clicked signal as a user's choice
    // would.
    f.rgEstoque->button(1)->click();
    EXPECT_EQ(f.windowTitle(), S("Relatório de Razão de Materiais"));
    EXPECT_EQ(f.lblLiteral->text(), S("Material:"));
    EXPECT_TRUE(f.edtCodPeca->text().isEmpty());
    EXPECT_TRUE(f.edtNomePeca->text().isEmpty());
    EXPECT_TRUE(f.edtLote->text().isEmpty());
    // An emptied date field still returns its two separators.
    EXPECT_EQ(f.edtDtValid->text(), S("//"));
    f.edtCodPeca->setText(S("1"));
    f.edtCodPecaExit();
    EXPECT_EQ(f.edtNomePeca->text(), S("GAZE"));
    EXPECT_EQ(f.TipoItem, S("Material"));
}

TEST_F(RazaoMedicamTest, OpensByName)
{
    const TFabricaForm fabrica = TClassRegistry::Acha(S("TfrmRazaoMedicam"));
    ASSERT_TRUE(fabrica);
    std::unique_ptr<QWidget> w(fabrica());
    // The cast checks that the name creates this very form and not just some widget.
    EXPECT_NE(qobject_cast<TfrmRazaoMedicam*>(w.get()), nullptr);
}
