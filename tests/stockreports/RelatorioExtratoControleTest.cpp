// Financial control statement: balance brought forward, running balance
// carried from page to page, the period's totals, other kinds as debits.
#include "RelEstoqueFixture.h"

#include "URelExtrControle.h"

// Google Test finds this overload through the global namespace of the list type and prints one
// report line per row on a failed comparison. It is inline because another test source defines the
// same function; the two bodies have to stay identical if they are linked into one program.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n" << l.join(QLatin1Char('\n')).toStdString(); }

namespace {

// Fixture for the financial statement. There is no seed: each test writes its own entries with
// lancto, which builds the description from the code so that a printed row can be traced to its
// entry.
class RelatorioExtratoControleTest : public RelEstoqueTest {
protected:
    void lancto(int cod, const char* data, const char* tipo, double valor)
    {
        db.execute(S("insert into lctoscontrfin (cod, data, tipol, descricao, valor) values (?, ?, ?, ?, ?)"),
                   {cod, S(data), S(tipo), S("LANCAMENTO ") + QString::number(cod), valor});
    }
};

} // namespace

TEST_F(RelatorioExtratoControleTest, OnePageStatement)
{
    lancto(1, "2019-02-20", "C", 100);
    lancto(2, "2019-02-21", "D", 30);
    lancto(3, "2019-03-02", "C", 50);
    lancto(4, "2019-03-03", "X", 20);
    // Highest code but earliest day of the period, so it has to print first: rows follow the date,
    // not the code.
    lancto(5, "2019-03-01", "D", 5);
    TfrmRelExtrControle f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    const QStringList l = linhas(*doc);
    // The two February entries give 100 - 30 = 70. Then 70 - 5 = 65, 65 + 50 = 115 and 115 - 20 =
    // 95, where kind X counts as a debit, so debits total 5 + 20 = 25. Taking the list to its end
    // also proves that nothing follows the totals.
    EXPECT_EQ(l.mid(int(l.indexOf(S("Saldo Anterior | 70,00")))),
              (QStringList{S("Saldo Anterior | 70,00"), S("01/03/2019 | 5 | LANCAMENTO 5 | 5,00 | 65,00"),
                           S("02/03/2019 | 3 | LANCAMENTO 3 | 50,00 | 115,00"),
                           S("03/03/2019 | 4 | LANCAMENTO 4 | 20,00 | 95,00"), S("Totais: | 50,00 | 25,00")}));
    EXPECT_TRUE(doc->text().contains(S("EXTRATO CONTROLE FINANCEIRO - 01/03/2019 a 31/03/2019")));

    periodo(f, "01/01/2019", "31/01/2019");
    EXPECT_EQ(imprime(f), nullptr);
    EXPECT_EQ(mensagens().last(), S("Sem dados para emitir."));
}

TEST_F(RelatorioExtratoControleTest, SeveralPagesCarryTheBalanceAndTotalTheWholePeriod)
{
    // Every third entry is a debit: 80 credits and 40 debits of 10, enough rows to fill more than
    // one page.
    for (int i = 1; i <= 120; ++i) lancto(i, "2019-03-10", i % 3 == 0 ? "D" : "C", 10);
    TfrmRelExtrControle f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
    ASSERT_GE(doc->pageCount(), 2);
    const QStringList p1 = doc->pageLines(0), p2 = doc->pageLines(1);
    QString ultimo;
    // Later matches overwrite earlier ones, so this ends with the balance in the last column of
    // the page's last row.
    for (const QString& s : p1)
        if (s.simplified().startsWith(S("10/03/2019"))) ultimo = s.simplified().section(S(" | "), -1);
    QString anterior;
    for (const QString& s : p2)
        if (s.simplified().startsWith(S("Saldo Anterior"))) anterior = s.simplified().section(S(" | "), -1);
    // Without this check two empty strings would pass as a carried balance.
    EXPECT_FALSE(ultimo.isEmpty());
    EXPECT_EQ(anterior, ultimo);
    EXPECT_TRUE(linhas(*doc).contains(S("Totais: | 800,00 | 400,00"))) << doc->text().toStdString();
}
