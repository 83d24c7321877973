// Renumbering of the stock movement codes on a real database: codes close up
// from 1 with items and links following, the generators moved, the marker
// removed; refused for other users and with another workstation attached; a
// failure half-way leaves every code and the marker as they were.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPrincipal.h"
#include "URemove_UPSAtiva.h"

#include <QDir>
#include <QFile>

namespace {

class RenumeraMovimentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        marcador = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("UPS.txt"));
        QFile f(marcador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        for (int cod : {12, 5, 9}) {
            db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (?, 1, 1)"), {cod});
            db.execute(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE) VALUES (?, ?, 1, DATE '2030-01-01', 'L1')"), {cod * 10, cod});
            db.execute(QStringLiteral("INSERT INTO FAA_DISTRIB (COD, ATEND_COD, DISTRIB_COD) VALUES (?, ?, ?)"),
                       {cod, cod * 100, cod});
            db.execute(QStringLiteral("INSERT INTO SAIDAS (COD) VALUES (?)"), {cod + 1});
            db.execute(QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA) VALUES (?, ?, 1)"),
                       {cod * 10, cod + 1});
        }
        db.execute(QStringLiteral("INSERT INTO DEVDISTR (COD) VALUES (9)"));
        db.execute(QStringLiteral("INSERT INTO DEVDISTR2 (CODDISTR, CODMED) VALUES (9, 1)"));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB RESTART WITH 40"));
    }
    void TearDown() override
    {
        QFile::remove(marcador);
        ShellTest::TearDown();
    }
    QString pares(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    QString estado()
    {
        return pares(QStringLiteral("SELECT COD FROM DISTRIB ORDER BY COD")) + QLatin1Char('|')
            + pares(QStringLiteral("SELECT COD_DISTRIB2, CODDISTR FROM DISTRIB2 ORDER BY 1")) + QLatin1Char('|')
            + pares(QStringLiteral("SELECT ATEND_COD, DISTRIB_COD FROM FAA_DISTRIB ORDER BY 1")) + QLatin1Char('|')
            + pares(QStringLiteral("SELECT COD FROM DEVDISTR")) + QLatin1Char(':')
            + pares(QStringLiteral("SELECT CODDISTR FROM DEVDISTR2")) + QLatin1Char('|')
            + pares(QStringLiteral("SELECT COD_SAIDA2, CODSAI FROM SAIDAS2 ORDER BY 1"));
    }
    // The test's own connection counts as another workstation while open.
    void semOutrasConexoes() { db.close(); }
    void reabre() { db.open(TestDb::params(mainFile)); }
    QString marcador;
};

TEST_F(RenumeraMovimentosTest, CodigosDeUmEmDianteComItensEVinculos)
{
    semOutrasConexoes();
    dialogs->answer(mbYes);
    ASSERT_TRUE(static_cast<bool>(ServicosPrincipal.RenumeraMovimentos));
    ServicosPrincipal.RenumeraMovimentos();
    reabre();
    EXPECT_EQ(estado(), QStringLiteral("1 2 3|50:1 90:2 120:3|500:1 900:2 1200:3|2:2|50:1 90:2 120:3"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE")).toInt(), 3);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_SAIDAS, 0) FROM RDB$DATABASE")).toInt(), 3);
    EXPECT_FALSE(QFile::exists(marcador));
}

// More rows than the server renumbers in one run: the runs follow on from
// each other, the items follow their headers, and rows already numbered in
// order stay as they are.
TEST_F(RenumeraMovimentosTest, MuitasLinhasEmVariosTrechos)
{
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1200) DO BEGIN "
                              "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (20 + 3 * :I, 1, 1); "
                              "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE) "
                              "VALUES (100020 + 3 * :I, 20 + 3 * :I, 1, DATE '2030-01-01', 'L1'); "
                              "I = I + 1; END END"));
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                              "INSERT INTO ENTRADAS (CODI_ENTRADA) VALUES (IIF(:I <= 700, :I, :I + 300)); "
                              "I = I + 1; END END"));
    semOutrasConexoes();
    dialogs->answer(mbYes);
    ASSERT_TRUE(RemoveUPSAtiva());
    reabre();
    const auto um = [&](const char* sql) { return db.selectValue(QString::fromLatin1(sql)).toLongLong(); };
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) || ':' || MIN(COD) || ':' || MAX(COD) FROM DISTRIB")).toString(),
              QStringLiteral("1203:1:1203"));
    // Codes 5, 9 and 12 came first; the header of code 20 + 3i became 4 + i.
    EXPECT_EQ(um("SELECT COUNT(*) FROM DISTRIB2 WHERE COD_DISTRIB2 >= 100000 AND CODDISTR <> 4 + (COD_DISTRIB2 - 100020) / 3"), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DISTRIB2 I WHERE NOT EXISTS (SELECT 1 FROM DISTRIB D WHERE D.COD = I.CODDISTR)"), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) || ':' || MIN(CODI_ENTRADA) || ':' || MAX(CODI_ENTRADA) FROM ENTRADAS"))
                  .toString(),
              QStringLiteral("1000:1:1000"));
    EXPECT_EQ(um("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE"), 1203);
    EXPECT_EQ(um("SELECT GEN_ID(GEN_ENTRADAS, 0) FROM RDB$DATABASE"), 1000);
}

TEST_F(RenumeraMovimentosTest, OutroUsuarioOuOutraEstacaoOuNaoNadaMuda)
{
    const QString antes = estado();
    dmGeral->CodigoUsuario = QStringLiteral("2");
    EXPECT_FALSE(RemoveUPSAtiva());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    dmGeral->CodigoUsuario = QStringLiteral("1");
    EXPECT_FALSE(RemoveUPSAtiva());   // the test's connection is attached
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("outras estações")));

    semOutrasConexoes();
    dialogs->answer(mbNo);
    EXPECT_FALSE(RemoveUPSAtiva());
    reabre();
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(QFile::exists(marcador));
}

TEST_F(RenumeraMovimentosTest, FalhaNaQuartaTabelaDeixaTudoComoEstava)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_RENUMERA 'falha injetada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_RENUMERA FOR SAIDAS BEFORE UPDATE AS "
                              "BEGIN EXCEPTION E_TESTE_RENUMERA; END"));
    const QString antes = estado();
    semOutrasConexoes();
    dialogs->answer(mbYes);
    EXPECT_FALSE(RemoveUPSAtiva());
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("nenhum código foi alterado")));
    reabre();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE")).toInt(), 40);
    EXPECT_TRUE(QFile::exists(marcador));
}

} // namespace
