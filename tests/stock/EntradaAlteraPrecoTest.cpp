// Price change of saved entry items: only VALOR, with the audit, by the
// administrator alone.
#include "EntradasFixture.h"

#include "DataBinding.h"
#include "UEntradaAlteraPreco.h"
#include "UMenuPrincipal.h"
#include "UPrincipal.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

using namespace Entradas;

namespace {

// Opens the price window on a saved entry of two items, changes unit values through the grid or
// AlteraValor, and checks in the database what the save touched and what it left alone. The
// fixture stores entry 70 with its items and one stock balance, and valor reads a stored price
// back. Saving depends on the session user, so the tests set dmGeral->CodigoUsuario before the
// window or the menu permissions look at it. The last test reaches the same window through the
// main menu.
class EntradaAlteraPrecoTest : public EntradaTestBase {
protected:
    void SetUp() override
    {
        EntradaTestBase::SetUp();
        db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, USU) "
                                  "VALUES (70, CURRENT_DATE, 1, 'Compra', 'Medicamento', 30, 1)"));
        // 10 units at 2.5 and 2 units at 1 give the 27,00 that the window shows on opening.
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, VALOR, USUARIO_COD) "
                                  "VALUES (1, 70, 5, ?, 'A1', 10, 2.5, 1)"),
                   {Validade});
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, VALOR, USUARIO_COD) "
                                  "VALUES (2, 70, 6, ?, 'B1', 2, 1, 1)"),
                   {Validade});
        // A balance of 10 for item 5, there to prove that a price change does not move stock.
        db.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'A1', ?, 1, 10, 1)"), {Validade});
    }
    void TearDown() override
    {
        // The window goes first, while what the base set up is still in place.
        preco.reset();
        EntradaTestBase::TearDown();
    }
    TfrmEntradaAlteraPreco* abrePreco() { return abre(preco); }
    // Each item appears once in entry 70, so the item code is enough to find its row.
    double valor(int item)
    {
        return db.selectValue(QStringLiteral("SELECT VALOR FROM ENTRADAS2 WHERE CODENTR = 70 AND CODPECA = ?"), {item}).toDouble();
    }
    std::unique_ptr<TfrmEntradaAlteraPreco> preco;
};

} // namespace

TEST_F(EntradaAlteraPrecoTest, TheAdministratorChangesOnlyTheUnitValuesWithTheirAudit)
{
    TfrmEntradaAlteraPreco* f = abrePreco();
    EXPECT_EQ(f->dbeCodigoEntrada->text(), QStringLiteral("70"));
    EXPECT_EQ(f->edtTotais->text(), QStringLiteral("2  medicamentos totalizando  R$ 27,00"));
    EXPECT_EQ(f->edtNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA SAUDE"));
    // The audit is counted through its own connection. The test asks just for growth, so the
    // number of rows a save writes is not fixed here.
    const int logs = dmConexao->SQLConnLog.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt();
    // Two values typed (the grid posts the first when the row changes): both are applied.
    f->cdsMedicamento->First();
    // The order of the two rows is not assumed: if the first record is item 5 its row is 0,
    // otherwise 1, and the other item is at 1 minus that.
    const int linhaDipirona = f->cdsMedicamento->FieldByName(QStringLiteral("CODPECA"))->AsInteger() == 5 ? 0 : 1;
    // This value goes in as text with a decimal comma, as in the grid; the next one is passed as a
    // number.
    ASSERT_TRUE(f->dsMedicamento->setData(f->dsMedicamento->index(linhaDipirona, 5), QStringLiteral("3,75"), Qt::EditRole));
    ASSERT_TRUE(f->AlteraValor(1 - linhaDipirona, 1.5));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Preço de Entrada foi lterado."));
    EXPECT_DOUBLE_EQ(valor(5), 3.75);
    EXPECT_DOUBLE_EQ(valor(6), 1.5);
    EXPECT_GT(dmConexao->SQLConnLog.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt(), logs);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = 5")).toInt(), 10);
    // The medicine's own price is separate from the entry's and must stay at 0.5.
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT PRECO FROM MEDIC WHERE COD = 5")).toDouble(), 0.5);
    // 10 times 3.75 plus 2 times 1.5 is 40.50, so the total follows the save.
    EXPECT_EQ(f->edtTotais->text(), QStringLiteral("2  medicamentos totalizando  R$ 40,50"));

    // "&Cancelar" discards a typed value.
    ASSERT_TRUE(f->AlteraValor(0, 99));
    f->btnCancelarClick();
    EXPECT_EQ(f->cdsMedicamento->ChangeCount(), 0);
    // The sum 3.75 + 1.5 holds whichever item row 0 was.
    EXPECT_DOUBLE_EQ(valor(5) + valor(6), 5.25);
}

TEST_F(EntradaAlteraPrecoTest, OtherUsersCannotSave)
{
    dmGeral->CodigoUsuario = QStringLiteral("2");
    TfrmEntradaAlteraPreco* f = abrePreco();
    // Typing is open to this user; the refusal comes at the save.
    ASSERT_TRUE(f->AlteraValor(0, 9));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este usuário não tem permissão para alterar esta tela."));
    // Both items are checked because row 0 may be either of them.
    EXPECT_DOUBLE_EQ(valor(5), 2.5);
    EXPECT_DOUBLE_EQ(valor(6), 1.0);
    // Leaving the entry drops the typing.
    EXPECT_TRUE(f->SalvaPendencias(true));
    EXPECT_EQ(f->cdsMedicamento->ChangeCount(), 0);
}

// The window is reached from the pharmacy menu item "Altera Preço Entrada",
// which the menu walk shows to the administrator alone.
TEST_F(EntradaAlteraPrecoTest, TheAdministratorOpensItFromThePharmacyMenu)
{
    auto principal = std::make_unique<TF_Halvero>();
    principal->show();
    // A failed ASSERT returns early, so the closing sits in a guard. The child windows go first,
    // their deferred deletions run next, and the main window is destroyed last.
    const auto fecha = qScopeGuard([&principal] {
        principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
    });
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // Permissions are worked out in this call, so the user has to be set before it.
    principal->AplicaPermissoes();
    QAction* item = AchaItemMenu(principal->mmMenuPrincipal, QStringLiteral("AlteraPrecoEntrada1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Altera Preço Entrada"));
    EXPECT_EQ(AchaItemMenu(principal->mmMenuPrincipal, QStringLiteral("Processos2"))->text(), QStringLiteral("Farmácia"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    const auto janelas = principal->MDIArea()->subWindowList();
    ASSERT_EQ(janelas.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The cast gives null if the menu opened a window of another class.
    auto* f = qobject_cast<TfrmEntradaAlteraPreco*>(janelas.first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Alteração de Preços da Entrada de Medicamentos / Materiais"));
    EXPECT_EQ(f->dbeCodigoEntrada->text(), QStringLiteral("70"));

    // Any other user does not see it.
    principal->MDIArea()->closeAllSubWindows();
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // Applying the permissions again on the same menu takes the item away, with no need to rebuild
    // the window.
    principal->AplicaPermissoes();
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(item->isEnabled());
}
