// Two workstations on a Firebird server on loopback save a new warehouse at
// the same time: both were shown the same code; both are saved under
// distinct keys and the one that got another code is told once.
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "UAlmoxarifado.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

class AlmoxarifadoServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("7");
    }
};

TEST_F(AlmoxarifadoServidorTest, BothWorkstationsSaveANewWarehouseUnderDistinctCodes)
{
    auto f = std::make_unique<TfrmAlmoxarifado>();
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));

    // The other workstation, shown the same code, saves meanwhile: its save
    // draws the generator and writes, its transaction still open.
    DbConnection outra;
    outra.open(servidor->params(principal));
    auto tr = outra.startTransaction();
    const qint64 codigoOutra = tr->nextGeneratorValue(QStringLiteral("GEN_ALMOXARIFADOS"));
    EXPECT_EQ(codigoOutra, 1);
    tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, ATIVO, USU) "
                               "VALUES (?, 'DA OUTRA', 'S', 9)"),
                {codigoOutra});

    f->dbedtNome->setFocus();
    f->dbedtNome->setText(QStringLiteral("DESTA"));
    Q_EMIT f->dbedtNome->textEdited(QStringLiteral("DESTA"));
    f->btnGravarClick();
    tr->commit();

    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2.")});
    DbConnection leitura;
    leitura.open(servidor->params(principal));
    const auto linhas = leitura.select(
        QStringLiteral("SELECT CODI_ALMOXARIFADO, NOME_ALMOXARIFADO FROM ALMOXARIFADOS ORDER BY CODI_ALMOXARIFADO"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).at(1).toString(), QStringLiteral("DA OUTRA"));
    EXPECT_EQ(linhas.at(1).at(0).toInt(), 2);
    EXPECT_EQ(linhas.at(1).at(1).toString(), QStringLiteral("DESTA"));
    // The window goes on with the next code.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    f.reset();
}
