// Two workstations granting benefits at the same time through a Firebird
// server on loopback: the same provisional number on both screens, distinct
// stored numbers, each grant with its own items.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMovBeneficios.h"
#include "UNumEdit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The window under test plays one workstation and the second connection, outra, plays the other.
// The two sides use different patients and benefits, so that each stored row tells who wrote it.
class MovBeneficiosConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        ASSERT_TRUE(dmConexao);
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        outra.open(servidor->params(principal));
        // The seed goes in through the second connection, so the window works on rows that it did
        // not write itself.
        outra.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (1, 'Alimentação')"));
        outra.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (1, 'Cesta', 50, 1)"));
        outra.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (2, 'Leite', 8, 1)"));
        outra.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        outra.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BRUNO')"));
        // The generator stands at 41, so the next number taken is 42.
        outra.execute(QStringLiteral("ALTER SEQUENCE GEN_CABMVBENEFICIO RESTART WITH 41"));
    }
    void TearDown() override
    {
        // The window and the second connection are closed before the base class tears down its
        // part.
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    TFrmMovBeneficios* abre()
    {
        form = std::make_unique<TFrmMovBeneficios>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        return form.get();
    }
    // This workstation's grant: patient 1, one item of benefit 1.
    void preenche(TFrmMovBeneficios* f)
    {
        f->dbedtCodPac->setText(QStringLiteral("1"));
        Q_EMIT f->dbedtCodPac->textEdited(QStringLiteral("1"));
        // The exit handler is called directly, so the test does not depend on keyboard focus. It
        // has to follow the typed code, which it looks up.
        f->dbedtCodPacExit();
        f->edtCodClass->setText(QStringLiteral("1"));
        f->edtCodBenef->setText(QStringLiteral("1"));
        // Leaving the benefit code fills in its value from the register; the class is set first
        // because the benefit is looked up within it.
        f->edtCodBenefExit();
        f->BtnAddItem->click();
    }
    // The other workstation's provisional number, and its save as the window
    // makes it: consumed number, header and item in one transaction.
    qint64 mostrado() { return outra.selectValue(QStringLiteral("SELECT GEN_ID(GEN_CABMVBENEFICIO, 0) + 1 FROM RDB$DATABASE")).toLongLong(); }
    // Stores patient 2 with benefit 2 and returns the number used. Generators work outside
    // transactions, so a number taken here is not handed out again, whatever becomes of the
    // transaction.
    qint64 gravaOutra()
    {
        auto tr = outra.startTransaction();
        const qint64 cod = tr->nextGeneratorValue(QStringLiteral("GEN_CABMVBENEFICIO"));
        tr->execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (?, 2)"), {cod});
        tr->execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO, QUANTIDADE) VALUES (?, 2, 8, 3)"), {cod});
        tr->commit();
        return cod;
    }
    QString itensDe(qint64 cod)
    {
        // LIST joins the codes with commas. Without items it gives null, which toString() turns
        // into an empty string.
        return outra.selectValue(QStringLiteral("SELECT LIST(CODIGO_BENEFICIO) FROM MVBENEFICIOS WHERE CODIGO_CAB = ?"), {cod}).toString();
    }

    std::unique_ptr<TFrmMovBeneficios> form;
    DbConnection outra;
};

} // namespace

TEST_F(MovBeneficiosConcorrenciaTest, BothShowTheSameNumberAndSaveUnderDistinctOnes)
{
    TFrmMovBeneficios* f = abre();
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("42"));
    // GEN_ID with a step of 0 reads the generator without advancing it, so looking at the number
    // does not reserve it.
    EXPECT_EQ(mostrado(), 42);
    preenche(f);
    // The other workstation saves first and takes the 42 that the window is still showing.
    const qint64 daOutra = gravaOutra();
    f->btnGravar->click();
    // The window simply drew 43 from the generator. It met no collision, so it reports nothing.
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(daOutra, 42);
    const auto cab = outra.select(QStringLiteral("SELECT CODIGO_CAB, CODIGO_PACIENTE FROM CABMVBENEFICIO ORDER BY CODIGO_CAB"));
    ASSERT_EQ(cab.size(), 2);
    EXPECT_EQ(cab[0][1].toLongLong(), 2);
    EXPECT_EQ(cab[1][0].toLongLong(), 43);
    EXPECT_EQ(cab[1][1].toLongLong(), 1);
    // Each item list holds only its own side's benefit, so the items followed the final number and
    // not the one shown on screen.
    EXPECT_EQ(itensDe(42), QStringLiteral("2"));
    EXPECT_EQ(itensDe(43), QStringLiteral("1"));
}

TEST_F(MovBeneficiosConcorrenciaTest, ANumberFoundAlreadyStoredIsRetriedUnderTheNext)
{
    TFrmMovBeneficios* f = abre();
    preenche(f);
    // A grant stored under the next number without taking it from the generator.
    outra.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (42, 2)"));
    // The generator still stands at 41, so the save draws 42, finds it taken and goes on with 43.
    f->btnGravar->click();
    // Here the number changed after a collision, and the user is told.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta movimentação foi gravada com o código: 43"));
    EXPECT_EQ(itensDe(43), QStringLiteral("1"));
    // The failed attempt left no item under the other grant's number.
    EXPECT_EQ(itensDe(42), QString());
    // The header already stored keeps its patient 2: it was not overwritten.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT CODIGO_PACIENTE FROM CABMVBENEFICIO WHERE CODIGO_CAB = 42")).toInt(), 2);
}
