// Two workstations through a Firebird server on loopback save new
// establishments that proposed the same code: each gets its own code and
// every list row stays with its own establishment.
#include "EstacaoServidor.h"

#include "EstabelecimentoFixture.h"

namespace {

// Sets the register window against a second connection, outra, to the same server database, which
// plays the other workstation. The window is filled while code 1 is still free, outra then commits
// an establishment under that code, and only afterwards does the window save. The results are read
// through outra, so they show what the window really committed.
class EstabelecimentoServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it must be tested
        // here before servidor and dmGeral are used.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
        CadastrosDeEstabelecimento(outra);
    }
    void TearDown() override
    {
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmEstabelecimento> form;
};

} // namespace

TEST_F(EstabelecimentoServidorTest, NewEstablishmentsProposingTheSameCodeGetDistinctCodesWithTheirOwnLists)
{
    form = std::make_unique<TfrmEstabelecimento>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    // No establishment is stored yet, so the window proposes 1, the code that outra is about to
    // take.
    ASSERT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
    PreencheEstabelecimento(form.get(), QStringLiteral("PADARIA DESTA ESTACAO"));
    // The other workstation proposed code 1 too and saves first, with its lists.
    {
        auto tr = outra.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO) VALUES (1, 'MERCADO DA OUTRA', 2, 'S')"));
        // The keys of these list rows come from generators, which do not hand out a number twice;
        // the establishment code is what the two stations compete for.
        tr->execute(QStringLiteral("INSERT INTO CONTATO (COD, ESTAB_COD, NOME) VALUES (NEXT VALUE FOR GEN_CONTATO, 1, 'PEDRO')"));
        tr->execute(QStringLiteral("INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (1, 1)"));
        tr->execute(QStringLiteral("INSERT INTO ESTAB_VEICULO (COD, ESTAB_COD, VEICULO_COD) VALUES (NEXT VALUE FOR GEN_ESTAB_VEICULO, 1, 11)"));
        tr->execute(QStringLiteral("INSERT INTO ESTAB_PRAGA (COD, ESTAB_COD, TIPO, OBSV) VALUES (NEXT VALUE FOR GEN_ESTAB_PRAGA, 1, 'B', 'OUTRA')"));
        tr->commit();
    }
    // Code 1 is taken by now, so the save has to move to 2 and say so. The list rows entered while
    // the window showed 1 must follow to 2.
    form->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 2"))) << dialogs->lastText().toStdString();
    auto valor = [this](const char* sql) { return outra.selectValue(QLatin1String(sql)).toString(); };
    EXPECT_EQ(valor("SELECT LIST(RAZAO, '|') FROM (SELECT RAZAO FROM ESTAB ORDER BY COD)"),
              QStringLiteral("MERCADO DA OUTRA|PADARIA DESTA ESTACAO"));
    // A contact written with the code first proposed would read 1MARIA here and sit with the other
    // station's establishment.
    EXPECT_EQ(valor("SELECT LIST(ESTAB_COD || NOME, '|') FROM (SELECT ESTAB_COD, NOME FROM CONTATO ORDER BY ESTAB_COD)"),
              QStringLiteral("1PEDRO|2MARIA PADARIA DESTA ESTACAO"));
    EXPECT_EQ(valor("SELECT LIST(CODESTAB || '-' || CODATI, '|') FROM (SELECT * FROM ATISEC ORDER BY CODESTAB)"), QStringLiteral("1-1|2-2"));
    EXPECT_EQ(valor("SELECT LIST(ESTAB_COD || '-' || VEICULO_COD, '|') FROM (SELECT * FROM ESTAB_VEICULO ORDER BY ESTAB_COD)"),
              QStringLiteral("1-11|2-10"));
    // Establishment 1 keeps its single fire brigade row, and 2 has the two certificates entered in
    // the window.
    EXPECT_EQ(valor("SELECT LIST(ESTAB_COD || TIPO, '|') FROM (SELECT ESTAB_COD, TIPO FROM ESTAB_PRAGA ORDER BY ESTAB_COD, TIPO)"),
              QStringLiteral("1B|2B|2P"));
}
