// The PDF export read back by another program (poppler's pdftotext and
// pdftoppm): its text, and its pages as they look beside the same pages
// painted on screen.
#include "ReportEngine.h"
#include "ReportExport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// One page of everything a layout draws: pictures (one with transparency),
// bold, italic, underlined and struck text, alignments, a justified memo,
// characters beyond Latin-1, lines, a dashed line, boxes, rounded boxes,
// ellipses, band colours, zebra lines; then a second page.
std::shared_ptr<TReportDocument> sample()
{
    TReport r;
    r.Caption = QStringLiteral("Exportação — teste");
    // A fixed print date makes the [DATETIME] footer predictable, so the test can look for its
    // exact text.
    r.PrintDate = QDateTime(QDate(2026, 12, 18), QTime(9, 0));
    QImage arms(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the transparent border around the red square has to be
    // filled in first.
    arms.fill(Qt::transparent);
    QPainter ap(&arms);
    ap.fillRect(2, 2, 12, 12, QColor(200, 0, 0));
    // The painter is ended before the image is handed to the report, so the drawing is finished by
    // then.
    ap.end();
    QImage photo(20, 10, QImage::Format_RGB32);
    photo.fill(QColor(0, 90, 160));
    TReportBand& ph = r.PageHeader(22);
    ph.AddPicture(0, 0, 16, 16, arms);
    ph.AddPicture(170, 0, 20, 10, photo);
    ph.AddLabel(20, 0, 120, 7, QStringLiteral("PREFEITURA MUNICIPAL")).bold().size(14);
    ph.AddLabel(20, 8, 120, 5, QStringLiteral("Secretaria de Saúde — Relação")).italic();
    ph.AddLabel(20, 14, 150, 5, QStringLiteral("Página [PAGE] de [PAGES]")).right();
    ph.AddHLine(20, 0.5);
    TReportBand& t = r.TitleBand(52);
    t.AddLabel(0, 0, 60, 5, QStringLiteral("Sublinhado")).underline();
    // The strike-out flag is set directly on the font, and as an assignment it has to end the
    // chain.
    t.AddLabel(70, 0, 60, 5, QStringLiteral("Riscado")).center().Font.StrikeOut = true;
    t.AddLabel(130, 0, 60, 5, QStringLiteral("Valor: € 1.234,50 → ok")).right().color(QColor(0, 0, 160));
    t.AddMemo(0, 7, 90, 5,
              QStringLiteral("Texto justificado que ocupa várias linhas da coluna para mostrar os espaços "
                             "alargados entre as palavras, como no relatório impresso em papel."))
        .justify();
    t.AddRect(100, 7, 40, 15).fill(QColor(255, 230, 150));
    t.AddShape(TReportShape::RoundRect, 145, 7, 45, 15).pen(Qt::darkGreen, 0.6);
    t.AddShape(TReportShape::Ellipse, 100, 25, 40, 18).pen(Qt::black, 0.4).fill(QColor(180, 220, 255));
    t.AddLine(145, 25, 190, 43, 0.5);
    t.AddHLine(48, 0.4).pen(Qt::red, 0.4, Qt::DashLine);
    TReportBand& ch = r.ColumnHeader(6).bold();
    ch.Color = QColor(210, 210, 210);
    ch.AddLabel(0, 0, 20, 5, QStringLiteral("Código")).right();
    ch.AddLabel(25, 0, 100, 5, QStringLiteral("Nome"));
    ch.AddLabel(150, 0, 40, 5, QStringLiteral("Valor")).right();
    TReportBand& d = r.Detail(5);
    d.Zebra = TZebra::OddLines;
    d.AddField(0, 0, 20, 5, QStringLiteral("COD")).right().framed();
    d.AddField(25, 0, 100, 5, QStringLiteral("NOME"));
    d.AddField(150, 0, 40, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right();
    r.Summary(8).AddSum(110, 2, 80, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right().bold();
    r.PageFooter(6).AddLabel(0, 1, 190, 4, QStringLiteral("Emitido em [DATETIME]")).size(6);
    QVector<QVariantList> rows;
    // The values add up to 12.5 * (1 + ... + 60) = 12.5 * 1830 = 22875, the total the test looks
    // for as "R$ 22.875,00".
    for (int i = 1; i <= 60; ++i)
        rows << QVariantList{i, QStringLiteral("Paciente nº %1 — Conceição").arg(i), i * 12.5};
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, rows);
    return r.Render(src);
}

QString tool(const char* name)
{
    // The result is empty when the program isn't on the search path, which makes the test skip.
    return QStandardPaths::findExecutable(QLatin1String(name));
}

QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 60 seconds. A program that doesn't start yields empty output, so the failure
    // shows up in the caller's checks on the text or the image.
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// Darkness of small squares, 0 (white) to 255.
std::vector<int> blocks(const QImage& img, int size)
{
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> out;
    // Squares that don't fit whole are dropped: with a width of 20 and size 7 they start at 0 and
    // 7, and the last 6 columns are ignored. Results go row by row, so in two images of the same
    // size an index means the same spot.
    for (int by = 0; by + size <= g.height(); by += size)
        for (int bx = 0; bx + size <= g.width(); bx += size) {
            int sum = 0;
            for (int y = by; y < by + size; ++y) {
                // Rows are fetched one by one because QImage may pad them beyond the visible
                // width.
                const uchar* line = g.constScanLine(y);
                for (int x = bx; x < bx + size; ++x) sum += 255 - line[x];
            }
            // The mean is an integer: a 7 by 7 square with 7 black pixels gives 7 * 255 / 49 = 36.
            out.push_back(sum / (size * size));
        }
    return out;
}

} // namespace

TEST(ReportPdfTest, AnotherReaderFindsTheTextAndThePagesAsPainted)
{
    const QString pdftotext = tool("pdftotext"), pdftoppm = tool("pdftoppm");
    if (pdftotext.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const auto doc = sample();
    ASSERT_EQ(doc->pageCount(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(TReportExport::Save(*doc, file));

    // The text, as a reader extracts it (search, copy).
    const QString text = QString::fromUtf8(run(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")}));
    for (const QString& expected :
         {QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("Secretaria de Saúde — Relação"),
          QStringLiteral("Página 1 de 2"), QStringLiteral("Página 2 de 2"), QStringLiteral("Valor: € 1.234,50 → ok"),
          QStringLiteral("Paciente nº 60 — Conceição"), QStringLiteral("R$ 22.875,00"),
          QStringLiteral("Emitido em 18/12/2026 09:00:00"), QStringLiteral("justificado")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // pdftotext ends each page with a form feed, the last one included, so two pages give two.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);

    // Each page, rasterised by the reader, looks like the page painted here.
    constexpr int dpi = 100;
    const qreal pxPerMm = dpi / 25.4;
    const int blockPx = 7;   // about 1.8 mm
    for (int page = 0; page < doc->pageCount(); ++page) {
        SCOPED_TRACE(page);
        const QString prefix = dir.filePath(QStringLiteral("p%1").arg(page));
        // pdftoppm counts pages from 1, while paintPage counts from 0. With -singlefile the output
        // name is the prefix without a page number, and -gray makes it a .pgm file.
        run(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
                       QString::number(page + 1), QStringLiteral("-l"), QString::number(page + 1),
                       QStringLiteral("-singlefile"), file, prefix});
        const QImage read(prefix + QStringLiteral(".pgm"));
        // Stops here if the tool produced no readable image.
        ASSERT_FALSE(read.isNull());
        // Taking the size from the rasterised page makes both block lists equally long, whatever
        // way the tool rounds the page size.
        QImage painted(read.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&painted);
            doc->paintPage(p, page, pxPerMm);
        }
        const std::vector<int> a = blocks(read, blockPx), b = blocks(painted, blockPx);
        ASSERT_EQ(a.size(), b.size());
        // Rasterisers shade edges differently; text half a millimetre off
        // already moves the 98th percentile past the bound.
        std::vector<int> diffs;
        // Squares that are nearly white in both images are left out; counted in, the blank paper
        // would hide real differences in the percentile.
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] > 8 || b[i] > 8) diffs.push_back(std::abs(a[i] - b[i]));
        // More than 1000 inked squares are required, so two blank pages can't pass as equal.
        ASSERT_GT(diffs.size(), 1000u);
        std::sort(diffs.begin(), diffs.end(), std::greater<int>());
        // The list is sorted from the largest down, so about 2% of the squares may exceed the
        // bound: with 2000 entries index 40 is tested, and the 40 before it may be larger.
        EXPECT_LE(diffs[diffs.size() / 50], 25);
    }
}
