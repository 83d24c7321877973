// The month-end windows opened as the menu opens them, inside the main
// window's MDI area: their own "Fechar" takes the frame along.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace {

// Opens windows through the same call the menu uses and checks that closing from inside leaves
// neither the window nor an empty frame behind.
class FecharNaMolduraTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest&) {};
        db.execute(QStringLiteral("insert into ups (cod, codcnes, razao, nfan) values (1, '1111111', 'SMS', 'SMS')"));
        principal = std::make_unique<TF_Halvero>();
        principal->show();
        QApplication::setActiveWindow(principal.get());
    }
    // Deferred deletions wait for an event loop, which does not run here. They are delivered by
    // hand while the main window still exists, and it goes before the base class cleans up.
    void TearDown() override
    {
        if (principal) principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<TF_Halvero> principal;
};

} // namespace

TEST_F(FecharNaMolduraTest, FecharClosesTheFrameToo)
{
    QMdiArea* area = principal->MDIArea();
    for (const char* nome : {"frmBPA_Encerramento", "frmDigit_ProcedFAA"}) {
        SCOPED_TRACE(nome);
        TFuncaoConfig::AbreForm(QString::fromLatin1(nome), 0, 1, 2);
        const QList<QMdiSubWindow*> subs = area->subWindowList();
        ASSERT_EQ(subs.size(), 1);
        // Guarded pointers turn null when the object is deleted, so they can be asked after the
        // click.
        QPointer<QMdiSubWindow> sub = subs.first();
        QPointer<QWidget> janela = sub->widget();
        ASSERT_TRUE(sub->isVisible());
        auto* fechar = janela->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The frame may be deleted or just hidden, but the window inside must really be gone.
        EXPECT_TRUE(sub.isNull() || !sub->isVisible());
        EXPECT_TRUE(janela.isNull());
        EXPECT_TRUE(area->subWindowList().isEmpty());
        // Removes a frame that is merely hidden, so the next name starts from an empty area.
        if (sub) delete sub.data();
    }
}
