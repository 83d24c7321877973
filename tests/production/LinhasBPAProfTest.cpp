// A professional's BPA lines: pending until the save, which writes every
// insert and removal with its audit in one transaction or nothing at all.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULinhasBPAProf.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class LinhasBPAProfTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // One stored line of professional 41 and one of professional 42.
        db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                     "VALUES (3, '2026-11-03', 202611, '225125', 41, '0301010064', 15, 3, 0)"));
        db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                     "VALUES (3, '2026-11-03', 202611, '225125', 42, '0301010064', 15, 7, 0)"));
    }
    static TLinhasBPAProf::Linha linha(const char* cbo, int quantidade)
    {
        TLinhasBPAProf::Linha l;
        l.unidade = 3;
        l.data = QDate(2026, 11, 5);
        l.competencia = 202611;
        l.profissional = 41;
        l.cbo = S(cbo);
        l.procedimento = S("0301010064");
        l.idade = 30;
        l.quantidade = quantidade;
        l.usuario = 1;
        return l;
    }
    // Stored lines as FUNC:CBO:QTD, by code.
    QString linhas()
    {
        QStringList r;
        for (const auto& l : db.select(S("SELECT FUNC, CBO, QTD FROM BPADET ORDER BY COD")))
            r << QStringList{l[0].toString(), l[1].toString(), l[2].toString()}.join(':');
        return r.join(' ');
    }
    int auditorias(const char* operacao)
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        return log.selectValue(S("SELECT COUNT(*) FROM LOGAR WHERE UPPER(TABELA) = 'BPADET' AND OPERACAO = ?"),
                               {S(operacao)})
            .toInt();
    }
};

} // namespace

TEST_F(LinhasBPAProfTest, SaveWritesInsertsAndRemovalsWithTheirAudit)
{
    TLinhasBPAProf cds;
    cds.Carrega(3, 202611, 41);
    ASSERT_EQ(cds.RecordCount(), 1);
    // A line added and removed again writes nothing.
    cds.Acrescenta(linha("225125", 2));
    cds.Delete();
    EXPECT_EQ(cds.Grava(), 0);
    EXPECT_EQ(linhas(), S("41:225125:3 42:225125:7"));
    EXPECT_EQ(auditorias("I") + auditorias("E"), 0);

    // A new line equal to a stored one is a new row; the stored one is removed.
    cds.Carrega(3, 202611, 41);
    cds.First();
    cds.Delete();
    cds.Acrescenta(linha("225125", 2));
    cds.Acrescenta(linha("223505", 4));
    ASSERT_EQ(cds.Grava(), 0);
    EXPECT_EQ(linhas(), S("42:225125:7 41:225125:2 41:223505:4"));
    EXPECT_EQ(auditorias("I"), 2);
    EXPECT_EQ(auditorias("E"), 1);
    EXPECT_EQ(cds.ChangeCount(), 0);
    cds.Carrega(3, 202611, 41);
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.Value(S("CBO")).toString(), S("223505"));   // newest first
}

TEST_F(LinhasBPAProfTest, ALineRefusedAtTheEndStoresNoneAndKeepsThemPending)
{
    db.execute(S("CREATE EXCEPTION E_LINHA_RECUSADA 'linha recusada'"));
    db.execute(S("CREATE TRIGGER TG_BPADET_RECUSA FOR BPADET ACTIVE BEFORE INSERT AS "
                 "BEGIN IF (NEW.QTD = 99) THEN EXCEPTION E_LINHA_RECUSADA; END"));
    TLinhasBPAProf cds;
    cds.Carrega(3, 202611, 41);
    cds.First();
    cds.Delete();
    cds.Acrescenta(linha("225125", 2));
    cds.Acrescenta(linha("223505", 99));   // the database refuses this one
    EXPECT_NE(cds.Grava(), 0);
    EXPECT_TRUE(cds.UltimoErro.contains(S("linha recusada"))) << cds.UltimoErro.toStdString();
    EXPECT_EQ(linhas(), S("41:225125:3 42:225125:7"));
    EXPECT_EQ(auditorias("I") + auditorias("E"), 0);
    EXPECT_EQ(cds.ChangeCount(), 3);
}

// A database restored or merged leaves the generator behind the table's
// codes: the lines are saved under free codes, both when the generator lags
// at the typing and when the table takes the typed line's code before the save.
TEST_F(LinhasBPAProfTest, AGeneratorBehindTheTableNeverStopsTheSave)
{
    // A line stored above the generator's value, without it.
    db.execute(S("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "SELECT GEN_ID(GEN_BPADET, 0) + 1, 3, '2026-11-03', 202611, '225125', 42, '0301010064', 15, 5, 0 "
                 "FROM RDB$DATABASE"));
    TLinhasBPAProf cds;
    cds.Carrega(3, 202611, 41);
    cds.Acrescenta(linha("225125", 2));
    ASSERT_EQ(cds.Grava(), 0) << cds.UltimoErro.toStdString();
    EXPECT_EQ(linhas(), S("41:225125:3 42:225125:7 42:225125:5 41:225125:2"));
    EXPECT_EQ(auditorias("I"), 1);

    cds.Carrega(3, 202611, 41);
    cds.Acrescenta(linha("223505", 4));
    const qint64 proposto = cds.Value(S("COD")).toLongLong();
    db.execute(S("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "VALUES (?, 3, '2026-11-03', 202611, '225125', 42, '0301010064', 15, 8, 0)"),
               {proposto});
    ASSERT_EQ(cds.Grava(), 0) << cds.UltimoErro.toStdString();
    EXPECT_EQ(linhas(), S("41:225125:3 42:225125:7 42:225125:5 41:225125:2 42:225125:8 41:223505:4"));
    EXPECT_GT(db.selectValue(S("SELECT GEN_ID(GEN_BPADET, 0) FROM RDB$DATABASE")).toLongLong(), proposto);
}
