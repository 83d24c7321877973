// The preview window under the offscreen platform: pages, zoom, print and
// export; and the output backend that tests use instead of windows.
#include "Dialogs.h"
#include "ReportEngine.h"
#include "ReportPreview.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The 120 detail lines of 5 mm add up to 600 mm, which the tests below expect to fill exactly
// three pages. Changing the row count or a band height moves that number and breaks them.
std::shared_ptr<TReportDocument> threePages()
{
    TReport r;
    r.Caption = QStringLiteral("Lista de teste");
    r.Detail(5).AddField(0, 0, 60, 5, QStringLiteral("NOME"));
    r.PageFooter(5).AddLabel(0, 0, 60, 5, QStringLiteral("Página [PAGE] de [PAGES]"));
    QVector<QVariantList> rows;
    for (int i = 1; i <= 120; ++i) rows << QVariantList{QStringLiteral("Linha %1").arg(i)};
    TListReportSource src({QStringLiteral("NOME")}, rows);
    return r.Render(src);
}

// Looks at every second pixel in both directions and stops at the first dark one, with a grey
// value under 100 of 255. An image without pixels skips both loops and counts as having no ink.
bool hasInk(const QImage& img)
{
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 100) return true;
    return false;
}

} // namespace

TEST(ReportPreviewTest, NavigatesAndZooms)
{
    const auto doc = threePages();
    ASSERT_EQ(doc->pageCount(), 3);
    TReportPreview w(doc);
    w.show();
    // The sizes and the grabbed image checked further down depend on a window that is laid out and
    // shown, so the test waits for it first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista de teste"));
    EXPECT_EQ(w.lblPages->text().trimmed(), QStringLiteral("de 3"));

    // Pages count from 0 in the window and from 1 in the spin box. The walk starts on page 0, and
    // the repeated Next tries to go past the end.
    const struct {
        QAction* action;
        int page;
    } steps[] = {
        {w.actNext, 1}, {w.actNext, 2}, {w.actNext, 2}, {w.actPrior, 1}, {w.actFirst, 0}, {w.actLast, 2},
    };
    for (const auto& s : steps) {
        // On the third step page 2 is already the last, so Next is disabled and is not triggered.
        // The page must still be 2 and the spin box 3.
        if (s.action->isEnabled()) s.action->trigger();
        EXPECT_EQ(w.page(), s.page);
        EXPECT_EQ(w.spnPage->value(), s.page + 1);
        EXPECT_EQ(w.actNext->isEnabled(), s.page < 2);
        EXPECT_EQ(w.actPrior->isEnabled(), s.page > 0);
    }
    // The spin box value 2 means page index 1, so Page Down then leads to index 2 and Ctrl+Home
    // back to 0.
    w.spnPage->setValue(2);
    EXPECT_EQ(w.page(), 1);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.page(), 2);
    QTest::keyClick(&w, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w.page(), 0);

    // Zoom: 100% is the page's real size on screen; + and - step; width fits.
    w.actZoom100->trigger();
    const int width100 = w.pageView->width();
    // The page is 210 mm wide, so at 96 dpi the view should measure 210 / 25.4 * 96 = 793.7
    // pixels. The tolerance of 1.5 covers rounding to whole pixels.
    EXPECT_NEAR(width100, 210 / 25.4 * w.pageView->logicalDpiX(), 1.5);
    w.actZoomIn->trigger();
    EXPECT_DOUBLE_EQ(w.zoom(), 1.25);
    EXPECT_GT(w.pageView->width(), width100);
    // Each step is 0.25, so two steps down from 1.25 pass through 1.0 and end at 0.75. Multiples
    // of 0.25 are exact in binary, which lets the test compare doubles directly.
    w.actZoomOut->trigger();
    w.actZoomOut->trigger();
    EXPECT_DOUBLE_EQ(w.zoom(), 0.75);
    EXPECT_EQ(w.lblZoom->text().trimmed(), QStringLiteral("75%"));
    w.resize(1000, 700);
    w.actFitWidth->trigger();
    EXPECT_TRUE(w.fitsWidth());
    // The two limits together hold the page to the viewport width or at most 39 pixels less, so a
    // margin is allowed but a horizontal overflow is not.
    EXPECT_LE(w.pageView->width(), w.scroll->viewport()->width());
    EXPECT_GT(w.pageView->width(), w.scroll->viewport()->width() - 40);

    // The page is painted.
    EXPECT_TRUE(hasInk(w.pageView->grab().toImage()));
}

TEST(ReportPreviewTest, PrintsAndExportsThroughTheirLayers)
{
    // Nothing hands this object to the static Preview call or to the window, yet both reach it. It
    // must therefore exist before they run and stay alive until the test ends.
    RecordingReportOutput output;
    ScriptedDialogs dialogs;
    // A dialog that nobody scripted fails the test and names its caption, so an unexpected message
    // cannot go unnoticed.
    dialogs.onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "unscripted: " << r.caption.toStdString(); };
    const auto doc = threePages();

    // Reports reach the preview through the output layer.
    TReportOutput::Preview(doc);
    ASSERT_EQ(output.previewed.size(), 1u);
    EXPECT_EQ(output.lastPreviewed()->pageText(2).split(QLatin1Char('\n')).last(), QStringLiteral("Página 3 de 3"));

    TReportPreview w(doc);
    w.show();
    w.actPrint->trigger();
    ASSERT_EQ(output.printed.size(), 1u);
    // Comparing the raw pointers shows that the very document of the window was sent, not a copy
    // with equal text.
    EXPECT_EQ(output.printed[0].get(), doc.get());
    // With the output refusing, printReport must hand the refusal to its caller and the list must
    // keep its single entry.
    output.acceptPrint = false;
    EXPECT_FALSE(w.printReport());
    EXPECT_EQ(output.printed.size(), 1u);

    QTemporaryDir dir;
    // The extension picks the format: CSV starts with a byte order mark and ends lines with CRLF,
    // plain text has neither. The name "d" has no extension, so it becomes "d.pdf". The last case
    // cancels the dialog.
    const struct {
        QString answer;       // file chosen; empty = cancelled
        QString written;      // file expected
        const char* starts;
    } cases[] = {
        {dir.filePath(QStringLiteral("a.csv")), dir.filePath(QStringLiteral("a.csv")), "\xEF\xBB\xBFLinha 1\r\n"},
        {dir.filePath(QStringLiteral("b.txt")), dir.filePath(QStringLiteral("b.txt")), "Linha 1\n"},
        {dir.filePath(QStringLiteral("c.html")), dir.filePath(QStringLiteral("c.html")), "<!DOCTYPE html>"},
        {dir.filePath(QStringLiteral("d")), dir.filePath(QStringLiteral("d.pdf")), "%PDF-"},
        {QString(), QString(), ""},
    };
    for (const auto& c : cases) {
        // The answer has to be queued before the trigger, because the export asks for the file
        // name while the action runs.
        dialogs.answer(c.answer.isEmpty() ? mbCancel : mbOK, c.answer);
        w.actExport->trigger();
        ASSERT_EQ(dialogs.shown.last().kind, TDialogRequest::SaveFile);
        EXPECT_EQ(dialogs.shown.last().caption, QStringLiteral("Exportar relatório"));
        if (c.written.isEmpty()) continue;
        QFile f(c.written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(f.readAll().startsWith(c.starts)) << c.written.toStdString();
    }
    // Five cases ran and one was cancelled, so four files show that cancelling left nothing
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    // A file that cannot be written is reported.
    dialogs.answer(mbOK, dir.filePath(QStringLiteral("falta/x.csv")));
    EXPECT_FALSE(w.exportReport());
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Não foi possível exportar o relatório.")));
    EXPECT_EQ(dialogs.shown.last().icon, TMsgIcon::Error);
}

// The real default-printer output on a machine without a default printer:
// nothing is sent and the caller is told (it says so to the user).
TEST(ReportPreviewTest, ADefaultPrintWithoutAPrinterIsNoSuccess)
{
    // With a default printer present, the call below could really print three pages, so the test
    // gives up before it.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    QtReportOutput real;
    EXPECT_FALSE(real.printDefault(threePages()));
}
