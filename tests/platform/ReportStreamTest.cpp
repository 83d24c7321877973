// A long report whose pages go to a temporary file as they are laid out
// reads, paints and exports exactly as one kept whole in memory.
#include "ReportEngine.h"
#include "ReportExport.h"
#include "ReportPreview.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Several pages: headers with "Página x de N", groups with counts and sums
// whose headers keep with their first line, zebra lines, a memo now and
// then, a summary and a footer.
std::shared_ptr<TReportDocument> longReport(qsizetype memoryLimit, int count = 420)
{
    // The limit is static and shared by all documents, so the old value is kept and put back after
    // rendering. Otherwise a limit of 0 would carry over to whatever is rendered next.
    const qsizetype before = TReportDocument::memoryLimit();
    TReportDocument::setMemoryLimit(memoryLimit);
    TReport r;
    r.Caption = QStringLiteral("Pacientes por bairro");
    // A fixed print date gives two separately rendered reports the same header and footer text;
    // the current time could differ between them.
    r.PrintDate = QDateTime(QDate(2026, 12, 18), QTime(8, 30));
    TReportBand& ph = r.PageHeader(12);
    ph.AddLabel(0, 0, 120, 5, QStringLiteral("[TITLE]")).bold();
    // The total number of pages is known only when the layout ends, after earlier pages may have
    // gone to the file. This label therefore checks that such pages still show the right total.
    ph.AddLabel(130, 0, 60, 5, QStringLiteral("Página [PAGE] de [PAGES]")).right();
    ph.AddLabel(0, 6, 60, 5, QStringLiteral("Data: [DATE]"));
    TReportBand& ch = r.ColumnHeader(6).bold();
    ch.AddLabel(0, 0, 18, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 0, 80, 5, QStringLiteral("Nome"));
    ch.AddLabel(150, 0, 40, 5, QStringLiteral("Valor")).right();
    TReportGroup& g = r.AddGroup(QStringLiteral("BAIRRO"));
    g.Header(6).AddField(0, 0, 190, 5, QStringLiteral("BAIRRO")).prefix(QStringLiteral("Bairro: ")).bold();
    g.Footer(6).AddCount(0, 0, 60, 5).prefix(QStringLiteral("Pacientes no bairro: "));
    // Footer without a height adds to the footer band set up just above, so the count and the sum
    // share one line.
    g.Footer().AddSum(140, 0, 50, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right();
    TReportBand& d = r.Detail(4.5);
    d.Zebra = TZebra::OddLines;
    d.AddField(0, 0, 18, 4.5, QStringLiteral("COD")).right();
    d.AddField(20, 0, 120, 4.5, QStringLiteral("NOME")).memo();
    d.AddField(150, 0, 40, 4.5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    TReportBand& s = r.Summary(8);
    s.AddCount(0, 2, 80, 5).prefix(QStringLiteral("Total de pacientes: ")).bold();
    s.AddSum(130, 2, 60, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right().bold();
    r.PageFooter(6).AddLabel(0, 1, 190, 4, QStringLiteral("Emitido em [DATETIME]"));
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i) {
        QString name = QStringLiteral("Paciente %1 de Oliveira").arg(i);
        // Every 37th name is too long for its column, which gives 11 such rows among 420. They
        // make the memo field wrap and the line heights vary.
        if (i % 37 == 0) name += QStringLiteral(" com um nome tão comprido que ocupa mais de uma linha da coluna");
        // Integer division makes the groups: rows 1 to 59 are Bairro 1, 60 to 119 are Bairro 2,
        // and row 420 stands alone in Bairro 8. Rows of one group must stay adjacent, since a
        // group follows changes of BAIRRO. The amounts are multiples of 0.25, so the sums carry no
        // rounding error.
        rows << QVariantList{i, name, QStringLiteral("Bairro %1").arg(i / 60 + 1), i * 10.25};
    }
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("BAIRRO"),
                           QStringLiteral("VALOR")},
                          rows);
    // Rendering has to happen while the limit is set. The document stays on disk or in memory
    // afterwards, even though the limit goes back.
    auto doc = r.Render(src);
    TReportDocument::setMemoryLimit(before);
    return doc;
}

// At 2 pixels per millimetre, 420 x 594 pixels hold a page of 210 x 297 mm. The image is filled
// first because a new QImage has undefined contents, which would spoil a pixel comparison.
QImage paint(const TReportDocument& doc, int page)
{
    QImage img(420, 594, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    doc.paintPage(p, page, 2.0);
    return img;
}

// A file that cannot be opened gives an empty array, so a missing export shows up as a failed
// comparison.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ReportStreamTest, PagesOnDiskReadAsPagesInMemory)
{
    // A limit of 1 GiB keeps this report in memory, while 0 sends its twin to the file. Both have
    // the same input, so any difference below comes from the storage.
    const auto mem = longReport(qsizetype(1) << 30);
    const auto disk = longReport(0);
    ASSERT_FALSE(mem->onDisk());
    ASSERT_TRUE(disk->onDisk());
    EXPECT_LT(disk->memoryUse(), mem->memoryUse());

    const int n = mem->pageCount();
    ASSERT_GE(n, 8);
    EXPECT_EQ(disk->pageCount(), n);
    EXPECT_EQ(disk->text(), mem->text());
    const QString total = QString::number(n);
    EXPECT_EQ(disk->pageLines(0).first(), QStringLiteral("Pacientes por bairro | Página 1 de %1").arg(total));
    EXPECT_EQ(disk->pageLines(0).last(), QStringLiteral("Emitido em 18/12/2026 08:30:00"));
    const QStringList last = disk->pageLines(n - 1);
    // QString::arg replaces both %1 marks with the total, because the last page's number equals
    // the page count.
    EXPECT_EQ(last.first(), QStringLiteral("Pacientes por bairro | Página %1 de %1").arg(total));
    // The last group holds row 420 alone: 420 * 10.25 = 4305.00. The grand total is 10.25 * (420 *
    // 421 / 2) = 10.25 * 88410 = 906202.50.
    EXPECT_TRUE(last.contains(QStringLiteral("Pacientes no bairro: 1 | R$ 4.305,00"))) << last.join('\n').toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Total de pacientes: 420 | R$ 906.202,50")))
        << last.join('\n').toStdString();

    // Pages read back in any order, and several times.
    for (int p : {n - 1, 0, n / 2, n - 1, 1}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(disk->pageText(p), mem->pageText(p));
        EXPECT_EQ(paint(*disk, p), paint(*mem, p));
    }

    // Exports: the same text whether built in memory or written as produced.
    EXPECT_EQ(TReportExport::Text(*disk), TReportExport::Text(*mem));
    EXPECT_EQ(TReportExport::Csv(*disk), TReportExport::Csv(*mem));
    EXPECT_EQ(TReportExport::Html(*disk), TReportExport::Html(*mem));
    // There is one row per patient, so names that wrap onto a second line must not count twice.
    EXPECT_EQ(disk->detailRows().size(), 420);
    QTemporaryDir dir;
    // The expected bytes come from the in-memory report, while Save writes from the one on disk.
    // Csv returns its text without a byte order mark and Save adds it, so the mark is put in front
    // here.
    const struct {
        const char* name;
        QByteArray expected;
    } files[] = {
        {"r.txt", TReportExport::Text(*mem).toUtf8()},
        {"r.csv", QByteArray("\xEF\xBB\xBF") + TReportExport::Csv(*mem).toUtf8()},
        {"r.html", TReportExport::Html(*mem).toUtf8()},
    };
    for (const auto& f : files) {
        const QString file = dir.filePath(QLatin1String(f.name));
        ASSERT_TRUE(TReportExport::Save(*disk, file)) << f.name;
        EXPECT_EQ(readAll(file), f.expected) << f.name;
    }
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(TReportExport::Save(*disk, pdf));
    const QByteArray bytes = readAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The newline in the pattern matters: without it, the "/Type /Pages" entry of the page tree
    // would match too and the count would be too high.
    EXPECT_EQ(bytes.count("/Type /Page\n"), n);
}

TEST(ReportStreamTest, TextSpanningManyBlocksOfTheFileReadsBack)
{
    // More text than one block of the file holds: blocks are written while
    // the report is still being laid out.
    const auto mem = longReport(qsizetype(1) << 30, 9000);
    // The 9000 rows form 151 groups. Comparing the whole text would reveal anything lost, doubled
    // or swapped where one block ends and the next begins.
    const auto disk = longReport(0, 9000);
    ASSERT_EQ(disk->pageCount(), mem->pageCount());
    EXPECT_EQ(disk->text(), mem->text());
    EXPECT_EQ(TReportExport::Csv(*disk), TReportExport::Csv(*mem));
}

TEST(ReportStreamTest, PreviewOfAPagedOutReportReachesTheLastPage)
{
    const auto disk = longReport(0);
    const auto mem = longReport(qsizetype(1) << 30);
    const int n = disk->pageCount();
    TReportPreview w(disk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Zoom 100% fixes the size of the page view regardless of the window width, so the two windows
    // can be compared pixel by pixel.
    w.actZoom100->trigger();
    w.actLast->trigger();
    EXPECT_EQ(w.page(), n - 1);
    EXPECT_EQ(w.spnPage->value(), n);
    EXPECT_FALSE(w.actNext->isEnabled());
    const QImage shown = w.pageView->grab().toImage();

    // The reference window takes the same steps with the in-memory report, so its last page must
    // give an identical image.
    TReportPreview ref(mem);
    ref.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref));
    ref.actZoom100->trigger();
    ref.actLast->trigger();
    EXPECT_EQ(shown, ref.pageView->grab().toImage());
    w.actFirst->trigger();
    EXPECT_EQ(w.page(), 0);
}
