// Two workstations through a Firebird server on loopback issue the first
// licence of a year at the same time: numbered by sequence, the second save
// takes the next code and number instead of repeating them.
#include "EstacaoServidor.h"

#include "UDMGeral.h"
#include "UEmissaoAlvara.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Two connections meet on one server database: the form works through the application's own, while
// outra plays the second workstation and also reads back what was committed.
class AlvaraServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would go on to use a server and modules that may not exist.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
        outra.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR, TXALV) VALUES (1, 'PADARIA', 50)"));
        outra.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')"));
        outra.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (4, 'MERCADO LTDA', 'MERCADO', 1, 'S')"));
    }
    void TearDown() override
    {
        // The form and the second connection are let go before the base tears down the server side
        // they depend on.
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmEmissaoAlvara> form;
};

} // namespace

TEST_F(AlvaraServidorTest, TheSameNumberIsNeverGivenTwiceInAYear)
{
    form = std::make_unique<TfrmEmissaoAlvara>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    // The number is already on screen before the other workstation writes its row, and that is
    // what creates the conflict.
    ASSERT_EQ(form->dbedtNumero->text(), QStringLiteral("1"));
    auto digita = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    };
    digita(form->dbedtEstab, QStringLiteral("3"));
    form->dbedtEstabExit();
    digita(form->dbedtRetirador, QStringLiteral("JOAO"));
    digita(form->edtDtValidade, QStringLiteral("31/12/2030"));
    // The year is read from the form, so the competing licence falls into the same yearly
    // numbering.
    const int ano = form->dbedtAno->text().toInt();
    // The other workstation saved licence 1 of the year, code 1, first.
    outra.execute(QStringLiteral("INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO, NUMERACAO, DTHEM) "
                                 "VALUES (1, 1, 4, ?, 1, 'S', CURRENT_TIMESTAMP)"),
                  {ano});
    form->btnGravar->click();
    EXPECT_EQ(dialogs->texts().value(0),
              QStringLiteral("O número 1/%1 já foi usado por outro usuário. O alvará foi gravado com o número 2/%1.").arg(ano));
    // Each entry reads code:establishment:number. Licence 1 stays with establishment 4, and the
    // form's licence for establishment 3 moves to code 2 and number 2. The stamp and the fee row
    // must carry that final number too.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT LIST(CODIGO || ':' || ESTAB || ':' || NUMERO, '|') FROM "
                                               "(SELECT * FROM EMALVARA ORDER BY CODIGO)")).toString(),
              QStringLiteral("1:4:1|2:3:2"));
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT NRALVARA FROM ESTAB WHERE COD = 3")).toString(), QStringLiteral("2/%1").arg(ano));
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT DOCUM FROM COBVIGIL WHERE ESTAB = 3")).toString(), QStringLiteral("2"));
}
