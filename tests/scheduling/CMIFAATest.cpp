// The specialist centre's two sheets of one attendance, rendered.
#include "TestDb.h"

#include "ReportDocument.h"
#include "UCMIFAA.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

namespace {

// The expected texts hold accents such as the Ó of ODONTOLÓGICO, so the literals are decoded as
// UTF-8 before they are compared or stored.
QString S(const char* t) { return QString::fromUtf8(t); }

// The base class sets up the database and modules first, and the rows of one attendance, 987, go
// in after that. Both sheets are then made from those same rows.
class CMIFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp, and googletest then skips the test body, so dmGeral is
        // not used without its modules.
        ASSERT_TRUE(startModules());
        dmGeral->DataSessao = QDate(2027, 1, 20);
        const char* sql[] = {
            "insert into ups (cod, nfan, codcnes) values (9, 'CMI CENTRAL', '1234567')",
            "insert into ruas (codi_ruas, nome_ruas) values (1, 'RUA DAS FLORES')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, sexo_pacientes, nasc_pacientes, codi_ruas, nume_pacientes) "
            " values (1, 'ANA', 'JOANA', 'F', '1990-01-21', 1, '12')",
            "insert into atendnovo (cod, pac, data, unid, mot) values (987, 1, '2027-01-20', 9, 'DOR DE DENTE')",
        };
        for (const char* s : sql) db.execute(S(s));
        // Fifteen procedures, two more than the sheet takes, so the cut at thirteen shows. The
        // number is padded to two digits: 1 gives 0301010001 and 15 gives 0301010015.
        for (int i = 1; i <= 15; ++i)
            db.execute(S("insert into atprocednovo (codat, codproced, codcbo) values (987, ?, '223208')"),
                       {S("03010100%1").arg(i, 2, 10, QLatin1Char('0'))});
    }
};

} // namespace

TEST_F(CMIFAATest, BothSheetsRender)
{
    TfrmCMIFAA_Odonto odonto;
    auto doc = odonto.Gera(dmConexao->SQLConexao, 987);
    ASSERT_TRUE(doc);
    const QString t = doc->text();
    EXPECT_TRUE(t.contains(S("FICHA DE ATENDIMENTO ODONTOLÓGICO")));
    EXPECT_TRUE(t.contains(S("RUA DAS FLORES, 12")));
    EXPECT_TRUE(t.contains(S("JOANA")));
    EXPECT_TRUE(t.contains(S("DOR DE DENTE")));
    TfrmCMIFAA_SIASUSEvolucao siasus;
    doc = siasus.Gera(dmConexao->SQLConexao, 987);
    ASSERT_TRUE(doc);
    const QString s = doc->text();
    EXPECT_TRUE(s.contains(S("FICHA DE ATENDIMENTO AMBULATORIAL")));
    EXPECT_TRUE(s.contains(S("0301010013")));
    // Code 14 is stored for this attendance, so its absence comes from the sheet's limit and not
    // from missing data.
    EXPECT_FALSE(s.contains(S("0301010014")));   // thirteen at most
    // Thirteen numbered boxes, each with its CBO and its procedure apart.
    for (int i = 1; i <= 13; ++i) {
        ASSERT_TRUE(siasus.qrpFicha.FindItem(S("CBO%1").arg(i))) << i;
        ASSERT_TRUE(siasus.qrpFicha.FindItem(S("PROCED%1").arg(i))) << i;
    }
    EXPECT_FALSE(siasus.qrpFicha.FindItem(S("PROCED14")));
    // The cells of all pages go into one list. QStringList compares whole strings, so a code
    // counts only when it stands alone in its cell, while the checks on the page text accept it
    // anywhere.
    QStringList celulas;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const auto& linha : doc->pageCells(p))
            for (const auto& c : linha) celulas << c.text;
    for (int i = 1; i <= 13; ++i)
        EXPECT_TRUE(celulas.contains(S("03010100%1").arg(i, 2, 10, QLatin1Char('0')))) << i;
    // Each stored procedure has the same CBO, so thirteen equal cells mean one for each filled
    // box.
    EXPECT_EQ(celulas.count(S("223208")), 13);
    EXPECT_TRUE(celulas.contains(S("13)")));
    EXPECT_TRUE(s.contains(S("DOR DE DENTE")));
    // The fixture stores only attendance 987, so code 1 finds nothing and no document comes back.
    EXPECT_FALSE(odonto.Gera(dmConexao->SQLConexao, 1));
}
