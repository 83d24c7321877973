// Exports of a rendered report: CSV, plain text, HTML and PDF.
#include "ReportEngine.h"
#include "ReportExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two pages: title with a picture, column titles, detail lines with a
// memo, a summary and "Página x de N".
std::shared_ptr<TReportDocument> sample(TPageOrientation orientation = TPageOrientation::Portrait, int rows = 60)
{
    TReport r;
    // The angle brackets and the ampersand make the HTML export escape the caption, which [TITLE]
    // also prints in the page header.
    r.Caption = QStringLiteral("Relação <teste> & cia");
    r.Page.Orientation = orientation;
    QImage arms(8, 8, QImage::Format_RGB32);
    arms.fill(Qt::red);
    r.PageHeader(10).AddPicture(0, 0, 8, 8, arms);
    r.PageHeader().AddLabel(10, 0, 100, 5, QStringLiteral("[TITLE]"));
    TReportBand& ch = r.ColumnHeader(5);
    ch.AddLabel(0, 0, 15, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 0, 60, 5, QStringLiteral("Nome"));
    ch.AddLabel(85, 0, 30, 5, QStringLiteral("Valor")).right();
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 15, 5, QStringLiteral("COD")).right();
    d.AddField(20, 0, 60, 5, QStringLiteral("NOME")).memo();
    d.AddField(85, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    r.Summary(5).AddSum(85, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    r.PageFooter(5).AddLabel(0, 0, 100, 5, QStringLiteral("Página [PAGE] de [PAGES]"));
    QVector<QVariantList> data;
    for (int i = 1; i <= rows; ++i) {
        // Rows 2 and 3 replace the plain name: the semicolon and quotes of row 2 force CSV quoting
        // and HTML escaping, and row 3 is meant to overflow its column. With rows at 0 the loop
        // adds nothing and the source is empty.
        QString name = QStringLiteral("Paciente %1").arg(i);
        if (i == 2) name = QStringLiteral("Silva; \"Zé\"");
        if (i == 3) name = QStringLiteral("Nome comprido que não cabe numa linha só da coluna de nomes");
        data << QVariantList{i, name, i * 1000.5};
    }
    // The names follow the order of the values in each row and match the ones the fields and the
    // sum ask for.
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, data);
    // The report and the source are locals, so the document that the tests read has to stand on
    // its own after this return.
    return r.Render(src);
}

QByteArray readAll(const QString& file)
{
    // A file that can't be opened reads as empty, so the caller's comparison fails instead of
    // crashing.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ReportExportTest, CsvHasTheDetailLinesInBrazilianFormat)
{
    const auto doc = sample(TPageOrientation::Portrait, 4);
    // Column titles come once, then the detail rows; page header, total and footer are left out.
    // Row 2 is quoted because it holds the separator, with its inner quotes doubled, and the long
    // name of row 3 stays on one line although it is a memo.
    const QString expected = QStringLiteral(
        "Código;Nome;Valor\r\n"
        "1;Paciente 1;1.000,50\r\n"
        "2;\"Silva; \"\"Zé\"\"\";2.001,00\r\n"
        "3;Nome comprido que não cabe numa linha só da coluna de nomes;3.001,50\r\n"
        "4;Paciente 4;4.002,00\r\n");
    EXPECT_EQ(TReportExport::Csv(*doc), expected);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.csv"));
    ASSERT_TRUE(TReportExport::Save(*doc, file));
    // The saved file is the same text in UTF-8 behind a byte order mark, which the string returned
    // by Csv doesn't have.
    EXPECT_EQ(readAll(file), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
}

TEST(ReportExportTest, TextKeepsPagesAndColumns)
{
    const auto doc = sample();
    ASSERT_EQ(doc->pageCount(), 2);
    const QString text = TReportExport::Text(*doc);
    const QStringList pages = text.split(QLatin1Char('\f'));
    // Two pieces mean one form feed between the pages and none after the last, which would add an
    // empty third piece.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Página 2 de 2")));
    // Right-aligned values end in the same column; names start in one.
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    int valueEnd = -1, nameStart = -1;
    for (const QString& l : lines) {
        // The pattern takes plain "Paciente" rows, so titles, the total and the special names of
        // rows 2 and 3 are passed over.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^ *(\\d+) +(Paciente \\d+) +([\\d.]+,\\d\\d)$")).match(l);
        if (!m.hasMatch()) continue;
        // The first matching row sets the two columns that later rows are held to.
        if (valueEnd < 0) {
            valueEnd = int(m.capturedEnd(3));
            nameStart = int(m.capturedStart(2));
        }
        EXPECT_EQ(m.capturedEnd(3), valueEnd) << l.toStdString();
        EXPECT_EQ(m.capturedStart(2), nameStart) << l.toStdString();
    }
    // Both positions are still -1 if no row matched, so these two checks also catch a loop that
    // compared nothing.
    EXPECT_GT(valueEnd, nameStart);
    EXPECT_GT(nameStart, 0);
}

TEST(ReportExportTest, HtmlHasEveryPageAndEachPictureOnce)
{
    const auto doc = sample();
    const QString html = TReportExport::Html(*doc);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Relação &lt;teste&gt; &amp; cia</title>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 2);
    // The picture data is embedded once, while its class appears on both pages that show it.
    EXPECT_EQ(html.count(QStringLiteral("data:image/png;base64,")), 1);
    EXPECT_EQ(html.count(QStringLiteral("class=\"i0\"")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral(">Silva; &quot;Zé&quot;</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Página 2 de 2</div>")));
    // This is the last detail row, 60 * 1000.5 = 60030, and not the total, which would be
    // 1.830.915,00.
    EXPECT_TRUE(html.contains(QStringLiteral("text-align:right\">60.030,00</div>")));
}

TEST(ReportExportTest, PdfHasThePagesAndThePaper)
{
    QTemporaryDir dir;
    const struct {
        TPageOrientation orientation;
        int rows;
        const char* mediaBox;
    } cases[] = {
        {TPageOrientation::Portrait, 60, "/MediaBox [0 0 595.000000 842.000000]"},
        {TPageOrientation::Landscape, 60, "/MediaBox [0 0 842.000000 595.000000]"},
        {TPageOrientation::Portrait, 0, "/MediaBox [0 0 595.000000 842.000000]"},
    };
    for (const auto& c : cases) {
        const auto doc = sample(c.orientation, c.rows);
        // Orientation and row count together give each case its own file name.
        const QString file = dir.filePath(QStringLiteral("r%1%2.pdf").arg(int(c.orientation)).arg(c.rows));
        ASSERT_TRUE(TReportExport::Save(*doc, file));
        const QByteArray pdf = readAll(file);
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        // The line break after the name keeps the "/Type /Pages" node out of the count.
        EXPECT_EQ(pdf.count("/Type /Page\n"), doc->pageCount());
        EXPECT_TRUE(pdf.contains(QByteArrayLiteral("/Count ") + QByteArray::number(doc->pageCount())));
        // The box is in points and must be written once per page; landscape swaps its width and
        // height.
        EXPECT_EQ(pdf.count(c.mediaBox), doc->pageCount());
    }
    // An empty report is one page with its headers and a zero total.
    EXPECT_EQ(sample(TPageOrientation::Portrait, 0)->pageLines(0).join(QLatin1Char('\n')),
              QStringLiteral("Relação <teste> & cia\nCódigo | Nome | Valor\n0,00\nPágina 1 de 1"));

    QString error;
    // Save goes by the file extension, so an unknown one is refused with a message that names the
    // file.
    EXPECT_FALSE(TReportExport::Save(*sample(), dir.filePath(QStringLiteral("x.doc")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x.doc")));
    // The extension is fine here, but the folder "falta" doesn't exist, so the failure comes from
    // writing.
    EXPECT_FALSE(TReportExport::Save(*sample(), dir.filePath(QStringLiteral("falta/x.pdf")), &error));
}
