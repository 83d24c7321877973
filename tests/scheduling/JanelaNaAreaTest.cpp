// The agenda windows, wider than a small main window's work area, open
// within it: their last columns and their "Fechar" show without maximising.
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

class JanelaNaAreaTest : public ShellTest {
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
        principal->resize(640, 440);   // a small screen's work area
        principal->show();
        QApplication::setActiveWindow(principal.get());
        QCoreApplication::processEvents();
    }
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

TEST_F(JanelaNaAreaTest, AWindowOpensWithinTheWorkArea)
{
    QMdiArea* area = principal->MDIArea();
    const QRect livre = area->viewport()->rect();
    ASSERT_GT(livre.width(), 300);
    int maisLargas = 0;
    for (const char* nome : {"frm_agenda_semana", "frmAgendaConsulta"}) {
        SCOPED_TRACE(nome);
        // As it lays itself out, the window may be wider than the area.
        {
            std::unique_ptr<QWidget> f(TFuncaoConfig::CriaForm(QString::fromLatin1(nome), false, false, 1));
            ASSERT_NE(f, nullptr);
            if (f->minimumSizeHint().width() > livre.width()) ++maisLargas;
        }
        TFuncaoConfig::AbreForm(QString::fromLatin1(nome), 0, 1, 2);
        QCoreApplication::processEvents();
        const QList<QMdiSubWindow*> subs = area->subWindowList();
        ASSERT_EQ(subs.size(), 1);
        QMdiSubWindow* sub = subs.first();
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_TRUE(livre.contains(sub->geometry())) << sub->geometry().width() << " x " << sub->geometry().height() << " in "
                                                     << livre.width() << " x " << livre.height();
        // Every button of the window stands within the area.
        for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(sub) || b->text().isEmpty()) continue;
            const QRect noVisor(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(livre.contains(noVisor)) << b->text().toStdString();
        }
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(maisLargas, 0);   // the case the fitting is for
}
