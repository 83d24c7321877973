// Special-control book: entries, exclusion adjustments and dispensings of
// the medicines of one book, with the batch's current stock, and the
// window's checks.
#include "RelEstoqueFixture.h"

#include "DataSet.h"
#include "UDateEdit.h"
#include "URelMedicControleEspecial.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Seeds one medicine for each of two books and one without a book, with movements that must appear
// beside others that must not. An inclusion adjustment, a dispensing in April and the lines of the
// other two medicines are there to be left out of the first book's March report.
class RelatorioControleEspecialTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // The city hall row is added when the table is empty, so a database that already has one
        // keeps it.
        if (db.selectValue(S("select count(*) from prefeitura")).toInt() == 0)
            x("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')");
        // The unit's code and name are printed together in the heading, as "3 - UBS CENTRO".
        dmConexao->CodigoUnidade = S("3");
        dmConexao->NomeUnidade = S("UBS CENTRO");
        medic(1, "CLONAZEPAM 2MG", 1, 1.0);
        medic(2, "AMOXICILINA", 2, 1.0);
        medic(3, "DIPIRONA", 1, 1.0);
        // The book decides in which report the medicine appears. The codcatmat value is printed
        // between its code and name; medicine 3 keeps no book and must stay out.
        x("update medic set livro_substancia = 'A3_B1_B2', codcatmat = 'BR0267' where cod = 1");
        x("update medic set livro_substancia = 'ANTIMICROBIANOS' where cod = 2");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, cnpj_fornecedores) values (1, 'LAB ALFA', '11222333000144')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (10, 'MARIA', '12345678901')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOSE')");
        x("insert into funcionarios (cod, nome, matricula) values (5, 'DR ANA', 'CRM 1234')");
        // The 42 is written directly and matches no sum of the movements, which would give 50 + 7
        // - 2 - 6 - 1 - 9 = 39. Seeing 42 on the lines therefore shows that the figure is read
        // from the batch's stock.
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'L1', '2030-01-31', 1, 42)");
        // 02/03: an entry of the book's medicine and of one without a book.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn, tipo) "
          "values (10, '2026-03-02', 1, 'Medicamento', 1, 'Compra')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (10, 1, '2030-01-31', 'L1', 50, 1)");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (10, 3, '2030-01-31', 'L9', 5, 1)");
        // 03/03 an inclusion, 04/03 an exclusion adjustment.
        x("insert into mvestoque (cod, data, tipoest, tipoop, almo, obs) values (20, '2026-03-03', 1, 1, 1, 'ACHADO')");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (20, 1, 'L1', '2030-01-31', 7)");
        x("insert into mvestoque (cod, data, tipoest, tipoop, almo, obs) values (21, '2026-03-04', 1, 0, 1, 'QUEBRA')");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (21, 1, 'L1', '2030-01-31', 2)");
        // 05/03 and 20/03 dispensings; the other book's; one out of the period.
        x("insert into distrib (cod, codpa, data, almo, medico, nrreceita) values (30, 10, '2026-03-05', 1, 5, 'R77')");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (30, 1, '2030-01-31', 'L1', 6, 1)");
        // Same dispensing, but a medicine of the other book, so number 30 must show one line in
        // each book. Batch X has no row in estmed.
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (30, 2, '2030-01-31', 'X', 1, 1)");
        // No prescriber and no prescription number, so the printed line has to leave those places
        // blank.
        x("insert into distrib (cod, codpa, data, almo) values (31, 11, '2026-03-20', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (31, 1, '2030-01-31', 'L1', 1, 1)");
        x("insert into distrib (cod, codpa, data, almo) values (32, 11, '2026-04-01', 1)");
        x("insert into distrib2 (coddistr, codmed, valid, lote, qtd, almo) values (32, 1, '2030-01-31', 'L1', 9, 1)");
    }
    // Keeps the product and unit headings and the lines that start with 0, 1 or 2, which takes in
    // the dated movements. A movement on day 30 or 31 would be dropped, so dates added to this
    // fixture should fall before that.
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const char* i : {"Produto:", "Unidade:", "0", "1", "2"})
                if (s.startsWith(S(i))) {
                    r << s;
                    break;
                }
        return r;
    }
    // Hides the base helper of the same name, because this window has other date fields. It takes
    // QString so that dates worked out from today can be passed.
    static void periodo(TfrmRelMedicControleEspecial& f, const QString& ini, const QString& fim)
    {
        f.dteDataInicial->setText(ini);
        f.dteDataFinal->setText(fim);
    }
};

} // namespace

TEST_F(RelatorioControleEspecialTest, BookOfTheMedicinesUnderControl)
{
    const QString entrada = S("02/03/2026 | LAB ALFA - CNPJ: 11222333000144 | L1 | 50 | 42 | Compra - N°: 10");
    // An exclusion has no person or supplier, so the batch follows the date directly.
    const QString ajuste = S("04/03/2026 | L1 | 2 | 42 | N° 21 - QUEBRA");
    const QString maria = S("05/03/2026 | MARIA - 12345678901 | L1 | 6 | 42 | N°:30 - RECEITA: R77 - DATA: 05/03/2026 - CONSELHO: CRM 1234");
    const QString jose = S("20/03/2026 | JOSE | L1 | 1 | 42 | N°:31 - RECEITA: - DATA: 20/03/2026 - CONSELHO:");
    TfrmRelMedicControleEspecial f;
    // The handler is called directly, since the window is not shown in the test; the first book is
    // expected to be chosen afterwards.
    f.FormShow(&f);
    EXPECT_EQ(f.rdgLivros->checkedId(), 0);
    periodo(f, S("01/03/2026"), S("31/03/2026"));
    auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    // No inclusion, no medicine without a book; the stock is the batch's
    // present balance on every line.
    EXPECT_EQ(corpo(*doc), (QStringList{S("Produto: 1 - BR0267 - CLONAZEPAM 2MG"), S("Unidade: COMPRIMIDO"), entrada,
                                        ajuste, maria, jose}))
        << doc->text().toStdString();
    const QStringList l = linhas(*doc);
    EXPECT_TRUE(l.contains(S("Estabelecimento de Saúde: | 3 - UBS CENTRO")));
    EXPECT_TRUE(l.contains(S("Livro: | PSICOTRÓPICOS (A3, B1 E B2)")));
    EXPECT_TRUE(l.contains(S("Período: 01/03/2026 até 31/03/2026")));
    EXPECT_TRUE(l.contains(S("Assinatura do Responsável Técnico:")));
    EXPECT_TRUE(l.contains(S("Medicamentos Sujeitos à Controle Especial")));

    // By history, then the other book, then one medicine of a list.
    f.rgOrdem->button(1)->click();
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // The headings are skipped with mid(2). The order now follows the text after the date: the
    // adjustment, which has none, then JOSE, LAB ALFA and MARIA.
    EXPECT_EQ(corpo(*doc).mid(2), (QStringList{ajuste, jose, entrada, maria}));
    f.rdgLivros->button(1)->click();
    doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    // One line is left, from the dispensing shared by both books. Batch X has no stock row, so no
    // stock figure stands between the quantity 1 and the history.
    EXPECT_EQ(corpo(*doc).mid(2), QStringList{S("05/03/2026 | MARIA - 12345678901 | X | 1 | N°:30 - RECEITA: R77 - DATA: "
                                                "05/03/2026 - CONSELHO: CRM 1234")});
    // Back in the first book, the list names medicine 2, which belongs to the other book, and 3,
    // which has none, so nothing is left to print.
    f.rdgLivros->button(0)->click();
    f.chkMedicamento->setChecked(true);
    f.edtMedicamento->setText(S("2-3"));
    dialogs->clear();
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens(), QStringList{S("Nada para imprimir no período selecionado")});
    // The query must also be closed after a run that finds nothing.
    EXPECT_FALSE(f.qryLivro->Active());
}

TEST_F(RelatorioControleEspecialTest, PeriodChecks)
{
    // Today and tomorrow are worked out at run time, because the window compares the period with
    // the current date.
    const QString hoje = QDate::currentDate().toString(S("dd/MM/yyyy"));
    const QString amanha = QDate::currentDate().addDays(1).toString(S("dd/MM/yyyy"));
    // Each row gives the two date texts and the one message expected. Either end may be the empty
    // one; the last row passes the period checks and reaches the search for data.
    const struct {
        QString ini, fim, mensagem;
    } casos[] = {
        {QString(), hoje, S("Informe o período")},
        {hoje, QString(), S("Informe o período")},
        {hoje, amanha, S("A data inicial e/ou final informada não podem ser posteriores a data atual")},
        {S("10/03/2026"), S("01/03/2026"), S("A data inicial não pode ser posterior a data final")},
        // Today is accepted.
        {hoje, hoje, S("Nada para imprimir no período selecionado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        dialogs->clear();
        TfrmRelMedicControleEspecial f;
        f.FormShow(&f);
        periodo(f, c.ini, c.fim);
        EXPECT_EQ(imprime(f), nullptr);
        // Comparing the whole list also proves that a refused period stops there: a second
        // message, such as the one for no data, would fail the case.
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
}
