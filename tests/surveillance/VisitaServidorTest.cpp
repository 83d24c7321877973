// Two workstations through a Firebird server on loopback start visits that
// show the same code and generate infraction notices of one year: each
// visit gets its own code and notice number, each notice on its own visit.
#include "EstacaoServidor.h"

#include "UDMGeral.h"
#include "UVisita.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Lets the visit form and a second database connection compete on one server for the same visit
// code and notice number. The form fills in a visit and generates its notice but does not save;
// the second connection then commits a visit and a notice under the same numbers. When the form
// saves afterwards, it must move to the next free numbers and tell the user about both changes.
// The final query checks that each notice still belongs to its own visit.
class VisitaServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on without a working server.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
        outra.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')"));
        outra.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')"));
        outra.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (4, 'BAR LTDA', 'BAR', 1, 'S')"));
        outra.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD) "
                                     "SELECT 1, 'ROTINA', COD, 'S', 1, 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'"));
    }
    void TearDown() override
    {
        // The form goes first, then the second connection, and both before the base fixture shuts
        // down what they rely on.
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmVisita> form;
};

} // namespace

TEST_F(VisitaServidorTest, VisitsShowingTheSameCodeGetDistinctCodesAndNoticeNumbers)
{
    form = std::make_unique<TfrmVisita>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    // Fatal, because the collision below exists only if the form shows code 1.
    ASSERT_EQ(form->edtCodigo->text(), QStringLiteral("1"));
    auto digita = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    };
    digita(form->dbedtCodEstab, QStringLiteral("3"));
    form->dbedtCodEstabExit();
    form->cbTipoVisita->setCurrentIndex(0);
    digita(form->dbedtData, QStringLiteral("10/04/2026"));
    form->Infracao.btnGerar->click();
    // So far this number is only shown, which is why the other connection can still store notice 1
    // of 2026.
    ASSERT_EQ(form->Infracao.edtNumero->text(), QStringLiteral("1"));
    // The other workstation showed code 1 and notice 1 too, and saves first.
    {
        auto tr = outra.startTransaction();
        const qint64 visita = tr->nextGeneratorValue(QStringLiteral("GEN_VSVISITA"));
        // Getting 1 here proves that showing a code on the form does not draw it from the
        // generator.
        ASSERT_EQ(visita, 1);
        tr->execute(QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD, DATA) VALUES (?, 4, '2026-04-10')"), {visita});
        tr->execute(QStringLiteral("INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) "
                                   "VALUES (NEXT VALUE FOR GEN_VSVISITA2, ?, 'INF', 2026, 1)"),
                    {visita});
        // The commit has to come before the form's save, otherwise the form could not see that the
        // numbers are taken.
        tr->commit();
    }
    form->btnGravar->click();
    const QString aviso = dialogs->lastText();
    // One message reports both changes, so each part is looked for separately.
    EXPECT_TRUE(aviso.contains(QStringLiteral("gravada com o código 2"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("gravado com o número 2/2026"))) << aviso.toStdString();
    // Reads code, establishment and notice number together: visit 1 of establishment 4 keeps
    // notice 1, and visit 2 of establishment 3 gets notice 2. The second connection sees only what
    // the form has committed.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT LIST(v.COD || ':' || v.ESTAB_COD || ':' || d.NUMERO, '|') FROM "
                                               "(SELECT * FROM VSVISITA ORDER BY COD) v JOIN VSVISITA2 d ON d.VISITA_COD = v.COD"))
                  .toString(),
              QStringLiteral("1:4:1|2:3:2"));
}
