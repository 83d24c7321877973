// The code lists of the transport: the reasons for a trip carry the codes
// and names the passenger grid and the receipt name by themselves; brands
// and fuels start empty; seeding again adds nothing twice.
#include "TestDb.h"

#include "ScriptEngine.h"

#include <QDir>
#include <QFile>

namespace {

class ListasTransporteTest : public DbTest {
protected:
    QVector<QVariantList> motivos()
    {
        return db.select(QStringLiteral("SELECT n.COD, n.NOME FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                        "WHERE UPPER(t.NOME) = 'TRANSP_MOTIVO' AND n.ATIVO = 'S' ORDER BY n.COD"));
    }
    int itens(const char* tipo)
    {
        return db.selectValue(QStringLiteral("SELECT COUNT(n.SEQ) FROM TAB_TIPO t LEFT JOIN TAB_NOME n ON n.TAB_TIPO_COD = t.COD "
                                             "WHERE t.NOME = ?"),
                              {QString::fromLatin1(tipo)})
            .toInt();
    }
};

} // namespace

TEST_F(ListasTransporteTest, ReasonsBrandsAndFuelsAndASecondSeedingAddsNothing)
{
    const QVector<QVariantList> esperado = {
        {0, QStringLiteral("CONSULTA")}, {1, QStringLiteral("EXAMES")}, {2, QStringLiteral("INTERNAÇÃO")},
        {3, QStringLiteral("ACOMPANHANTE")}, {4, QStringLiteral("VISITA")}, {5, QStringLiteral("OUTROS")}};
    EXPECT_EQ(motivos(), esperado);
    EXPECT_EQ(itens("MARCA_VEICULO"), 0);
    EXPECT_EQ(itens("COMBUSTIVEL"), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO WHERE NOME = 'MARCA_VEICULO'")).toInt(), 1);

    // An installation that lost one reason gets it back, the others stay once.
    db.execute(QStringLiteral("DELETE FROM TAB_NOME WHERE COD = 3 AND TAB_TIPO_COD = "
                              "(SELECT COD FROM TAB_TIPO WHERE NOME = 'TRANSP_MOTIVO')"));
    QFile f(QStringLiteral(MORVEXA_SOURCE_DIR "/database/MORVEXA_0610_transporte.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const ScriptStatement& s : ScriptParser::split(QString::fromUtf8(f.readAll())))
        if (s.text.contains(QLatin1String("INSERT INTO TAB_"))) db.execute(s.text);
    EXPECT_EQ(motivos(), esperado);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO WHERE NOME = 'TRANSP_MOTIVO'")).toInt(), 1);
}
