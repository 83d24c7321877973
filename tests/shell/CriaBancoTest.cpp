#include "TestDb.h"

#include "PasswordHash.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

int criaBanco(const QStringList& args, const QByteArray& entrada = {})
{
    const QString ferramenta = QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-criabanco");
    QProcess p;
    p.start(ferramenta, args);
    if (!p.waitForStarted(30000)) return -1;
    if (!entrada.isEmpty()) p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(180000)) return -1;
    if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return p.exitCode();
}

} // namespace

// A new installation: MASTER gets the typed password and the database its
// first unit, so that the administrator can log in; later runs keep the units.
TEST(CriaBancoTest, NewDatabaseGetsTheMasterPasswordAndItsFirstUnitOnlyOnce)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("MORVEXA.FDB"));
    const QString log = dir.filePath(QStringLiteral("LOG.FDB"));
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco, QStringLiteral("--log"), log, QStringLiteral("--senha-master-stdin"),
                         QStringLiteral("--unidade"), QStringLiteral("Secretaria de Saúde")},
                        "segredo\n"),
              0);
    ASSERT_EQ(criaBanco({QStringLiteral("--banco"), banco, QStringLiteral("--log"), log, QStringLiteral("--unidade"),
                         QStringLiteral("OUTRA")}),
              0);
    DbConnection c;
    c.open(TestDb::params(banco));
    const auto unidades = c.select(QStringLiteral("SELECT COD, NFAN, ATIVO FROM UPS"));
    ASSERT_EQ(unidades.size(), 1);
    EXPECT_EQ(unidades[0].value(0).toInt(), 1);
    EXPECT_EQ(unidades[0].value(1).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(unidades[0].value(2).toString(), QStringLiteral("S"));
    const QString pwd = c.selectValue(QStringLiteral("SELECT PWD FROM USUARIOS WHERE CODIGO = 1")).toString();
    EXPECT_TRUE(PasswordHash::verify(pwd, QStringLiteral("segredo")));
}
