// Medicine history: default dates, entries only, a transfer between two
// selected warehouses, the opening balance strictly before the period.
#include "RelEstoqueFixture.h"

#include "USel_HistorMedicamento.h"

#include <QButtonGroup>

namespace {

// One medicine goes through each kind of movement: 20 of opening stock, 100 bought, 5 dispensed,
// 15 in an exit and 40 transferred from warehouse 1 to 2. That leaves 20 + 100 - 5 - 15 = 100,
// held as 60 and 40, which is what the estmed rows say. Change a movement and those rows must
// follow.
class HistoricoMedicamentoTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        medic(1, "AMOXICILINA 500MG", 1, 0.25);
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, cnpj_fornecedores) values (1, 'LAB ALFA', '11222333000144')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (10, 'MARIA', '12345678901')");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 1, 60)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 2, 40)");
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn, notaf) "
          "values (1, '2019-03-01', 1, 'Medicamento', 1, 'NF-9')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 1, '2030-01-31', 'A', 100, 0.25)");
        x("insert into impl (cod, data, almo, tipop) values (1, '2019-02-01', 1, 'Medicamento')");
        x("insert into impl2 (codimpl, codpeca, quant, lote, valid) values (1, 1, 20, 'A', '2030-01-31')");
        x("insert into distrib (cod, codpa, data, almo) values (1, 10, '2019-03-05', 1)");
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (1, 1, 1, '2030-01-31', 'A', 5)");
        saida(1, "2019-03-10", "Medicamento", 1, 1);
        linha(1, 1, 15, "A", "2030-01-31");
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-03-12', 1, 2, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 40)");
    }
    // Setting the text does not leave the field, so its exit handler, which brings the name of the
    // medicine, is called by hand.
    void escolhe(TfrmSel_HistorMedicamento& f)
    {
        f.FormShow(&f);
        f.edtCodMedic->setText(S("1"));
        f.edtCodMedicExit();
    }
    // Keeps the lines that begin with a dd/mm/yyyy date followed by a cell separator. The length
    // is tested first, so the characters at 2 and 5 exist when they are read.
    static QStringList detalhe(const QStringList& l)
    {
        QStringList r;
        for (const QString& s : l)
            if (s.size() > 10 && s[2] == QLatin1Char('/') && s[5] == QLatin1Char('/') && s.mid(10, 3) == S(" | ")) r << s;
        return r;
    }
};

} // namespace

TEST_F(HistoricoMedicamentoTest, DefaultDatesPrintEverythingUpToToday)
{
    TfrmSel_HistorMedicamento f;
    escolhe(f);
    EXPECT_EQ(f.edtNomeMedic->text(), S("AMOXICILINA 500MG"));
    EXPECT_EQ(f.TextoData(f.mk_data_inicial), QString());
    // The final date defaults to the session's date, so the expected text is built from it and not
    // from a fixed day.
    const QString hoje = dmGeral->DataSessao.toString(S("dd/MM/yyyy"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(S("1 - AMOXICILINA 500MG até ") + hoje)) << texto.toStdString();
    // With no initial date there is nothing before the period, so the balance opens at 0 and the
    // listing itself accounts for the stock.
    EXPECT_TRUE(texto.contains(S("Saldo Inicial do Período: 0"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Estoque Total: 100"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Preço.: 0,2500"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Almoxarifado(s) selecionado(s): Todos"))) << texto.toStdString();
    // Five movements make six lines, because the transfer is printed once as an exit and once as
    // an entry. Hence 20 + 100 + 40 = 160 in, 5 + 15 + 40 = 60 out, and a difference equal to the
    // total stock.
    EXPECT_EQ(detalhe(l).size(), 6) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("6 lancamentos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Entradas.: 160 Saídas.: 60 Diferença.: 100"))) << texto.toStdString();
}

TEST_F(HistoricoMedicamentoTest, EntriesOnlyLeavesSupplierEntries)
{
    TfrmSel_HistorMedicamento f;
    escolhe(f);
    f.chkEntrada->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    // The opening stock and the incoming side of the transfer also raise the balance, but they are
    // not supplier entries and drop out.
    const QStringList d = detalhe(l);
    ASSERT_EQ(d.size(), 1) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(d[0].startsWith(S("01/03/2019 | NF NF-9 Fornec 1 | 1 | 1 | A | 31/01/2030 | 100 | * | 0,2500"))) << d[0].toStdString();
    EXPECT_TRUE(l.join(QLatin1Char('\n')).contains(S("Entradas.: 100 Saídas.: 0 Diferença.: 100")));
}

TEST_F(HistoricoMedicamentoTest, TransferBetweenSelectedWarehousesPrintsTwice)
{
    TfrmSel_HistorMedicamento f;
    escolhe(f);
    f.Almox.ck->setChecked(true);
    f.Almox.edt->setText(S("1,2"));
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    EXPECT_EQ(comecandoPor(l, S("12/03/2019")).size(), 2) << l.join(QLatin1Char('\n')).toStdString();
    // With warehouse 2 alone, the receiving side of the transfer is the one line left and the
    // stock shown is that warehouse's 40.
    f.Almox.edt->setText(S("2"));
    const auto doc2 = imprime(f);
    ASSERT_NE(doc2, nullptr);
    const QStringList l2 = linhas(*doc2);
    EXPECT_EQ(detalhe(l2).size(), 1) << l2.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l2.join(QLatin1Char('\n')).contains(S("Estoque: 40")));
}

TEST_F(HistoricoMedicamentoTest, OpeningBalanceCountsStrictlyBeforeTheInitialDate)
{
    TfrmSel_HistorMedicamento f;
    escolhe(f);
    periodo(f, "05/03/2019", "31/03/2019");
    // 20 + 100 = 120. One day later the 5 dispensed count and give 115; by the 13th the exit of 15
    // brings it to 100.
    EXPECT_EQ(f.SaldoInicial(1, QDate(2019, 3, 5)), 120);   // the dispensing on the 5th is not yet counted
    EXPECT_EQ(f.SaldoInicial(1, QDate(2019, 3, 6)), 115);
    EXPECT_EQ(f.SaldoInicial(1, QDate(2019, 3, 13)), 100);   // a transfer within the selection nets 0
    f.Almox.ck->setChecked(true);
    f.Almox.edt->setText(S("2"));
    // Warehouse 2 selected alone sees the 40 received without the matching exit from warehouse 1.
    EXPECT_EQ(f.SaldoInicial(1, QDate(2019, 3, 13)), 40);
    // The code 2 stays in the field, but unticked it no longer filters, so the print opens with
    // 120 again.
    f.Almox.ck->setChecked(false);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QString texto = linhas(*doc).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(S("Saldo Inicial do Período: 120"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("1 - AMOXICILINA 500MG - 05/03/2019 a 31/03/2019"))) << texto.toStdString();
}

TEST_F(HistoricoMedicamentoTest, ChecksBeforePrinting)
{
    TfrmSel_HistorMedicamento f;
    f.FormShow(&f);
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Medicamento deve ser informado")});
    escolhe(f);
    periodo(f, "10/03/2019", "01/03/2019");
    dialogs->clear();
    f.Imprime();
    EXPECT_EQ(mensagens(), QStringList{S("A data inicial não pode ser maior que data final")});
    // An unknown code is not refused by the checks; printing runs and finds no rows. The period is
    // made valid first, or the date message would come instead, and the messages are cleared after
    // the field's exit handler has run.
    f.edtCodMedic->setText(S("77"));
    f.edtCodMedicExit();
    periodo(f, "01/03/2019", "31/03/2019");
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}
