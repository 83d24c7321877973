// The band report engine: formats, page bands, groups and totals, memos,
// justification, zebra, keeping and page breaks, sub-details, pictures and
// rows streamed from the database.
#include "DataSet.h"
#include "ReportEngine.h"
#include "TestDb.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Joins the pages in order, page headers and footers included, so a text that runs over a page
// break can be followed as one list.
QStringList allLines(const TReportDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) out << doc.pageLines(p);
    return out;
}

// Rows count from 1 and carry their number twice: numbered(2) gives {1, "Nome 1"} and {2, "Nome
// 2"}. A row lost, repeated or out of order therefore shows in the printed text.
QVector<QVariantList> numbered(int n, const QString& prefix = QStringLiteral("Nome"))
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= n; ++i) rows << QVariantList{i, QStringLiteral("%1 %2").arg(prefix).arg(i)};
    return rows;
}

// The pointers lead into the document's own operations, so doc must outlive the result. They keep
// the order of the page, which callers use to take the first and the last line of a memo.
std::vector<const TReportOp*> textOps(const TReportDocument& doc, int page)
{
    std::vector<const TReportOp*> ops;
    for (const TReportOp* op = doc.opsBegin(page); op != doc.opsEnd(page); ++op)
        if (op->kind == TReportOpKind::Text) ops.push_back(op);
    return ops;
}

// Compares the whole text of one operation, so "1" finds the code cell of row 1 and not
// "palavra1". The first match wins, and nullptr means there is none; callers assert on it before
// reading a position.
const TReportOp* findText(const TReportDocument& doc, int page, const QString& text)
{
    for (const TReportOp* op : textOps(doc, page))
        if (doc.opText(*op) == text) return op;
    return nullptr;
}

} // namespace

// ------------------------------------------------------------------ formats

TEST(ReportFormatTest, WritesValuesTheBrazilianWay)
{
    // One day is tried with and without a time. By default a QDateTime at midnight prints as a
    // bare date, while 14:07:09 adds the time; the Date format drops the time in either case.
    const QDate d(2024, 3, 5);
    // Rules the table pins down: a value that rounds to zero loses its minus (-0.004 gives
    // "0,00"); 999.995 carries into a fourth integer digit and so gains a separator; a null stays
    // empty under a number format. The text "12.5" is read as a number by Thousands but left alone
    // by the default format. Masks are written with a comma for thousands and a dot for decimals,
    // and the output swaps them.
    const struct {
        TReportFormat format;
        QVariant value;
        const char* expected;
    } cases[] = {
        {TReportFormat(), 1234, "1234"},
        {TReportFormat(), Q_INT64_C(9000000000), "9000000000"},
        {TReportFormat(), 2.5, "2,5"},
        {TReportFormat(), 3.0, "3"},
        {TReportFormat(), QVariant(), ""},
        {TReportFormat(), d, "05/03/2024"},
        {TReportFormat(), QDateTime(d, QTime(0, 0)), "05/03/2024"},
        {TReportFormat(), QDateTime(d, QTime(14, 7, 9)), "05/03/2024 14:07:09"},
        {TReportFormat(), true, "Sim"},
        {TReportFormat::Fixed(2), 1234.5, "1234,50"},
        {TReportFormat::Fixed(0), 2.5, "3"},
        {TReportFormat::Thousands(2), 1234567.891, "1.234.567,89"},
        {TReportFormat::Thousands(0), 1234, "1.234"},
        {TReportFormat::Thousands(2), -1234.5, "-1.234,50"},
        {TReportFormat::Thousands(2), -0.004, "0,00"},
        {TReportFormat::Thousands(2), QStringLiteral("12.5"), "12,50"},
        {TReportFormat::Thousands(2), QVariant(), ""},
        {TReportFormat::Money(), 1234.5, "R$ 1.234,50"},
        {TReportFormat::Money(), -2, "-R$ 2,00"},
        {TReportFormat::Money(), -0.004, "R$ 0,00"},
        {TReportFormat::Thousands(2), 999.995, "1.000,00"},
        {TReportFormat::Thousands(2), 100, "100,00"},
        {TReportFormat::Thousands(2), 123456.0, "123.456,00"},
        {TReportFormat::Thousands(0), 1234567890123.0, "1.234.567.890.123"},
        {TReportFormat::Thousands(3), -7654321.0626, "-7.654.321,063"},
        {TReportFormat(), QStringLiteral("Rua das Flores, 10"), "Rua das Flores, 10"},
        {TReportFormat(), QDate(2024, 12, 31), "31/12/2024"},
        {TReportFormat::Date(), QDate(1899, 12, 30), "30/12/1899"},
        {TReportFormat::Mask(QStringLiteral("000000")), 42, "000042"},
        {TReportFormat::Mask(QStringLiteral("#,##0.00")), 1234.5, "1.234,50"},
        {TReportFormat::Mask(QStringLiteral("R$ #,##0.00")), 0.5, "R$ 0,50"},
        {TReportFormat::Mask(QStringLiteral("0.##")), 2.5, "2,5"},
        {TReportFormat::Mask(QStringLiteral("0.##")), 2, "2"},
        {TReportFormat::Mask(QStringLiteral("0.0 kg")), 1.25, "1,3 kg"},
        {TReportFormat::Date(), QDateTime(d, QTime(14, 7, 9)), "05/03/2024"},
        {TReportFormat::DateTime(), QDateTime(d, QTime(14, 7, 9)), "05/03/2024 14:07:09"},
        {TReportFormat::Time(), QTime(8, 5, 0), "08:05:00"},
        {TReportFormat::DateMask(QStringLiteral("dd/MM/yy HH:mm")), QDateTime(d, QTime(14, 7)), "05/03/24 14:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format.apply(c.value), QString::fromUtf8(c.expected)) << "value " << c.value.toString().toStdString();
}

// Fixed decimals round as QString::number does, ties included, over many
// values of money, measures and odd fractions.
TEST(ReportFormatTest, FixedDecimalsRoundAsQtDoes)
{
    // Builds the expected text from Qt's own rounding. The absolute value is formatted first and
    // the minus is put back only if some digit is not zero, so -0.004 with two decimals gives
    // "0,00" and not "-0,00".
    auto reference = [](double v, int decimals) {
        QString s = QString::number(std::fabs(v), 'f', decimals);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        const bool zero = std::all_of(s.cbegin(), s.cend(), [](QChar c) { return !c.isDigit() || c == u'0'; });
        return v < 0 && !zero ? QLatin1Char('-') + s : s;
    };
    int checked = 0;
    for (int decimals = 0; decimals <= 7; ++decimals) {
        const TReportFormat f = TReportFormat::Fixed(decimals);
        for (int i = -200000; i <= 200000; i += 13) {
            // The divisions give different kinds of fraction. i / 8.0 is exact in binary and so
            // yields true ties, such as 0.125 at two decimals; i / 1000.0 is mostly a near miss of
            // its decimal value, and i * 12345.678 brings large integer parts.
            for (double v : {i / 1000.0, i / 100.0, i / 8.0, i * 0.37 + 1e-9, i * 12345.678, i / 3.0})
                ASSERT_EQ(f.apply(v), reference(v, decimals)) << v << " with " << decimals;
            ++checked;
        }
        // Edge values the loop may not hit: ties at several depths, a negative zero that must
        // print without a sign, and 1e20, which is past the range of a 64-bit integer and so
        // cannot be rounded through one.
        for (double v : {0.5, 1.5, 2.5, 0.125, 0.375, 1.0625, -0.0, 1e14 + 0.5, 4.5e15, 1e20, 123456789.125})
            ASSERT_EQ(f.apply(v), reference(v, decimals)) << v << " with " << decimals;
    }
    // The counter goes up once per step of i, not per value: 30,770 steps for each of 8 decimal
    // counts make 246,160. The bound fails the test if the ranges are ever cut down too far.
    EXPECT_GT(checked, 100000);
}

// ------------------------------------------------------------------ pages

// Page header, title, column header, detail, summary and page footer, with
// "Página x de N" and the rows flowing over three pages.
TEST(ReportLayoutTest, PrintsBandsInOrderOnEveryPage)
{
    TReport r;
    r.Caption = QStringLiteral("Relatório de teste");
    // A fixed print date gives [DATE] a known text on whatever day the test runs.
    r.PrintDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    TReportBand& ph = r.PageHeader(10);
    ph.AddLabel(0, 0, 100, 5, QStringLiteral("Cadastro de Teste"));
    ph.AddLabel(130, 0, 60, 5, QStringLiteral("Data: [DATE]")).right();
    r.TitleBand(8).AddLabel(0, 0, 190, 6, QStringLiteral("[TITLE]")).center().bold();
    // Called with a height, a band function sets the band up; called again without one, it gives
    // the same band for further items. The two labels therefore share one line of the page.
    r.ColumnHeader(5).AddLabel(0, 0, 20, 5, QStringLiteral("Código")).right();
    r.ColumnHeader().AddLabel(25, 0, 80, 5, QStringLiteral("Nome"));
    r.Detail(5).AddField(0, 0, 20, 5, QStringLiteral("COD")).right();
    r.Detail().AddField(25, 0, 80, 5, QStringLiteral("NOME"));
    r.Summary(6).AddLabel(0, 0, 40, 5, QStringLiteral("Total de registros:"));
    r.Summary().AddCount(45, 0, 20, 5);
    // The page total is known only after the last row has been laid out, so [PAGES] on the earlier
    // pages has to be settled afterwards.
    r.PageFooter(6).AddLabel(0, 0, 190, 5, QStringLiteral("Página [PAGE] de [PAGES]")).right();

    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME")}, numbered(120));
    const auto doc = r.Render(src);
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(doc->pageSize(), QSizeF(210, 297));

    // 277 mm of room: less page header 10, footer 6, column header 5 (and
    // the title 8 on the first page) leaves 49, 51 and the rest.
    const int perPage[] = {49, 51, 20};
    // Rows are 5 mm high. On the first page 277 - 10 - 6 - 5 - 8 leaves 248 mm, so 49 rows fit; on
    // the second, without the title, 256 mm hold 51; the last 20 go to the third. Gathering them
    // in one list lets the order be checked across the breaks.
    QStringList details;
    for (int p = 0; p < 3; ++p) {
        const QStringList lines = doc->pageLines(p);
        SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
        // Walks the page's lines in print order. The closing comparison with lines.size() proves
        // that nothing else was printed, such as the title again on a later page.
        int at = 0;
        EXPECT_EQ(lines[at++], QStringLiteral("Cadastro de Teste | Data: 06/05/2024"));
        if (p == 0) EXPECT_EQ(lines[at++], QStringLiteral("Relatório de teste"));
        EXPECT_EQ(lines[at++], QStringLiteral("Código | Nome"));
        for (int i = 0; i < perPage[p]; ++i) details << lines[at++];
        if (p == 2) EXPECT_EQ(lines[at++], QStringLiteral("Total de registros: | 120"));
        EXPECT_EQ(lines[at++], QStringLiteral("Página %1 de 3").arg(p + 1));
        EXPECT_EQ(at, lines.size());
    }
    ASSERT_EQ(details.size(), 120);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(details[i], QStringLiteral("%1 | Nome %1").arg(i + 1));

    // The page footer sits at the bottom margin.
    const TReportOp* footer = findText(*doc, 1, QStringLiteral("Página 2 de 3"));
    ASSERT_TRUE(footer);
    EXPECT_NEAR(footer->y, 297 - 10 - 6, 0.01);
}

// A field of the page header or title shows the row being printed: the
// first row on the first page (the page starts once that row is read), the
// row that opens each later page; a report without rows shows it empty.
TEST(ReportLayoutTest, PageHeaderFieldsShowTheRowOfTheirPage)
{
    TReport r;
    r.PageHeader(6).AddField(0, 0, 60, 5, QStringLiteral("NOME"));
    r.TitleBand(6).AddField(0, 0, 60, 5, QStringLiteral("COD"));
    r.Detail(5).AddField(0, 0, 20, 5, QStringLiteral("COD"));
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME")}, numbered(60));
    const auto doc = r.Render(src);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->pageLines(0).value(0), QStringLiteral("Nome 1"));
    EXPECT_EQ(doc->pageLines(0).value(1), QStringLiteral("1"));
    const QStringList segunda = doc->pageLines(1);
    ASSERT_GE(segunda.size(), 2);
    // The header and title take 12 of the 277 mm and leave 53 rows on the first page, so row 54
    // opens the second. The check takes the number from the detail line below the header instead
    // of fixing it, so it holds for other heights too.
    EXPECT_EQ(segunda[0], QStringLiteral("Nome %1").arg(segunda[1].toInt()));

    TListReportSource vazio({QStringLiteral("COD"), QStringLiteral("NOME")}, {});
    const auto semLinhas = r.Render(vazio);
    ASSERT_EQ(semLinhas->pageCount(), 1);
    // The page may still hold empty texts for the fields, so the lines are joined and trimmed
    // before the test for emptiness.
    EXPECT_TRUE(semLinhas->pageLines(0).join(QString()).trimmed().isEmpty());
}

TEST(ReportLayoutTest, LandscapeTurnsThePaper)
{
    for (const bool landscape : {false, true}) {
        TReport r;
        r.ColumnHeader(5).AddLabel(0, 0, 20, 5, QStringLiteral("Nome"));
        r.ColumnHeader().AddHLine(5);
        r.Detail(5).AddField(0, 0, 60, 5, QStringLiteral("NOME"));
        // The paper is turned after the bands were designed, yet the rule below comes out at the
        // new width, so a line without a width of its own is measured when the report is rendered.
        r.Page.Orientation = landscape ? TPageOrientation::Landscape : TPageOrientation::Portrait;
        TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME")}, numbered(100));
        const auto doc = r.Render(src);
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        EXPECT_EQ(doc->landscape(), landscape);
        EXPECT_EQ(doc->pageSize(), landscape ? QSizeF(297, 210) : QSizeF(210, 297));
        // 190 - 5 = 185 mm of rows (37 a page) against 272 (54 a page).
        EXPECT_EQ(doc->pageCount(), landscape ? 3 : 2);
        // One line is the column header: 37 + 1 on the turned paper and 54 + 1 upright. The 100
        // rows then split into 37, 37 and 26, or into 54 and 46.
        EXPECT_EQ(doc->pageLines(0).size(), landscape ? 38 : 55);
        const TReportOp* rule = nullptr;
        for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op)
            if (op->kind == TReportOpKind::Line) rule = op;
        ASSERT_TRUE(rule);
        // The rule spans the paper less a margin of 10 mm on each side: 297 - 20 = 277 and 210 -
        // 20 = 190.
        EXPECT_NEAR(rule->w, landscape ? 277 : 190, 0.01);
    }
}

// ------------------------------------------------------------------ groups

class ReportDbTest : public DbTest {
protected:
    // Six rows in two states and three cities, with amounts that have different numbers of
    // decimals. NUMERIC(15,2) stores them as exact hundredths, which suits the totals compared
    // later as text.
    void fillAttendances()
    {
        db.execute(QStringLiteral("CREATE TABLE T_ATEND (UF CHAR(2), CIDADE VARCHAR(30), NOME VARCHAR(30), "
                                  "VALOR NUMERIC(15,2))"));
        const QVariantList rows[] = {
            {"PR", "Curitiba", "Ana", 10.5},   {"PR", "Curitiba", "Bruno", 20},  {"PR", "Londrina", "Carla", 5.25},
            {"SC", "Blumenau", "Davi", 100},   {"SC", "Blumenau", "Eva", 1000.1}, {"SC", "Blumenau", "Fabio", 0.4},
        };
        for (const QVariantList& v : rows) db.execute(QStringLiteral("INSERT INTO T_ATEND VALUES (?, ?, ?, ?)"), v);
    }
};

// Nested groups: headers on change, footers with the values of the group's
// last row, counts, sums and group counts per group and per report.
TEST_F(ReportDbTest, GroupsPrintHeadersFootersAndTotals)
{
    fillAttendances();
    TReport r;
    // The group added first is the outer one. A change of UF also closes the city below it, so
    // after Carla the Londrina subtotal prints before the PR total.
    TReportGroup& uf = r.AddGroup(QStringLiteral("UF"));
    TReportGroup& city = r.AddGroup(QStringLiteral("CIDADE"));
    uf.Header(5).AddField(0, 0, 60, 5, QStringLiteral("UF")).prefix(QStringLiteral("Estado: "));
    city.Header(5).AddField(5, 0, 60, 5, QStringLiteral("CIDADE")).prefix(QStringLiteral("Cidade: "));
    TReportBand& d = r.Detail(5);
    d.AddField(10, 0, 40, 5, QStringLiteral("NOME"));
    d.AddField(60, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    // A group's end shows only once the first row of the next group has been read. The footer must
    // still print the closing group's values, so "Subtotal Curitiba" appears although the source
    // already stands on Londrina.
    TReportBand& cf = city.Footer(5);
    cf.AddField(10, 0, 40, 5, QStringLiteral("CIDADE")).prefix(QStringLiteral("Subtotal "));
    cf.AddCount(50, 0, 8, 5).right();
    cf.AddSum(60, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    TReportBand& uff = uf.Footer(5);
    uff.AddField(0, 0, 30, 5, QStringLiteral("UF")).prefix(QStringLiteral("Total "));
    uff.AddCount(30, 0, 20, 5).suffix(QStringLiteral(" linhas"));
    // Counts the city groups inside the state being closed, 2 for PR and 1 for SC. The same call
    // in the summary band covers the whole report and gives 3.
    uff.AddGroupCount(50, 0, 20, 5, city).suffix(QStringLiteral(" cidades"));
    uff.AddSum(70, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    TReportBand& s = r.Summary(10);
    s.AddLabel(0, 0, 20, 5, QStringLiteral("Geral"));
    s.AddCount(20, 0, 10, 5);
    s.AddGroupCount(30, 0, 20, 5, uf).suffix(QStringLiteral(" estados"));
    s.AddGroupCount(50, 0, 20, 5, city).suffix(QStringLiteral(" cidades"));
    s.AddSum(70, 0, 40, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right();
    s.AddAvg(0, 5, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2));
    s.AddMin(30, 5, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2));
    s.AddMax(60, 5, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2));

    // Groups start where a value changes, so the rows must arrive sorted by the group fields;
    // unsorted data would open the same city more than once.
    TDbReportSource src(db, QStringLiteral("SELECT UF, CIDADE, NOME, VALOR FROM T_ATEND ORDER BY UF, CIDADE, NOME"));
    const auto doc = r.Render(src);
    ASSERT_EQ(doc->pageCount(), 1);
    // PR adds up to 10.50 + 20 + 5.25 = 35.75 and SC to 1,100.50, together 1,136.25. Divided by
    // six rows the average is 189.375, printed as 189,38.
    const QStringList expected = {
        "Estado: PR",
        "Cidade: Curitiba",
        "Ana | 10,50",
        "Bruno | 20,00",
        "Subtotal Curitiba | 2 | 30,50",
        "Cidade: Londrina",
        "Carla | 5,25",
        "Subtotal Londrina | 1 | 5,25",
        "Total PR | 3 linhas | 2 cidades | 35,75",
        "Estado: SC",
        "Cidade: Blumenau",
        "Davi | 100,00",
        "Eva | 1.000,10",
        "Fabio | 0,40",
        "Subtotal Blumenau | 3 | 1.100,50",
        "Total SC | 3 linhas | 1 cidades | 1.100,50",
        "Geral | 6 | 2 estados | 3 cidades | R$ 1.136,25",
        "189,38 | 0,40 | 1.000,10",
    };
    EXPECT_EQ(doc->pageLines(0), expected);
}

// Rows come from the statement one at a time: when a line prints, the
// source has read exactly that many rows. The client dataset gives the
// same report without moving its cursor.
TEST_F(ReportDbTest, StreamsRowsFromTheDatabase)
{
    fillAttendances();
    // The order of these locals matters: the source reads from the statement and the statement
    // runs in the transaction. C++ destroys them in reverse, so each user goes before what it
    // uses.
    auto tr = db.startReadTransaction();
    DbStatement st(*tr, QStringLiteral("SELECT NOME, VALOR FROM T_ATEND WHERE VALOR >= :minimo ORDER BY VALOR"));
    st.bind(QStringLiteral("minimo"), 10);

    // Wraps another source and counts the rows it delivers. In next() the counter moves only when
    // a row came, and since it is then at least 1 the result stays true. The inner source is held
    // by reference and must outlive the wrapper.
    struct Counting : TReportSource {
        TReportSource& inner;
        int fetched = 0;
        explicit Counting(TReportSource& s) : inner(s) {}
        QStringList fieldNames() const override { return inner.fieldNames(); }
        bool next() override { return inner.next() && ++fetched; }
        QVariant value(int c) const override { return inner.value(c); }
    };
    TDbReportSource db1(st);
    Counting src(db1);
    TReport r;
    r.Detail(5).AddField(0, 0, 40, 5, QStringLiteral("NOME"));
    r.Detail().AddField(40, 0, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Fixed(2));
    r.Detail().AddCalc(80, 0, 30, 5, [&](const TReportRow& row) {
        return QStringLiteral("%1/%2").arg(row.line()).arg(src.fetched);
    });
    const auto doc = r.Render(src);
    const QStringList expected = {"Ana | 10,50 | 1/1", "Bruno | 20,00 | 2/2", "Davi | 100,00 | 3/3",
                                  "Eva | 1000,10 | 4/4"};
    EXPECT_EQ(doc->pageLines(0), expected);

    TClientDataSet ds;
    ds.SetConnection(&db);
    ds.CommandText = QStringLiteral("SELECT NOME, VALOR FROM T_ATEND WHERE VALOR >= 10 ORDER BY VALOR");
    ds.Open();
    // Record 2 is neither the first nor the last, so finding the cursor there afterwards tells an
    // untouched position from a rewind or a run to the end.
    ds.SetRecNo(2);
    TDataSetReportSource dsSrc(ds);
    TReport r2;
    // The lower-case names find the columns NOME and VALOR: fields are looked up without regard to
    // case.
    r2.Detail(5).AddField(0, 0, 40, 5, QStringLiteral("nome"));
    r2.Detail().AddField(40, 0, 30, 5, QStringLiteral("valor")).format(TReportFormat::Fixed(2));
    EXPECT_EQ(r2.Render(dsSrc)->pageLines(0),
              QStringList({"Ana | 10,50", "Bruno | 20,00", "Davi | 100,00", "Eva | 1000,10"}));
    EXPECT_EQ(ds.RecNo(), 2);

    // A field name the data lacks is a layout error that names it.
    TReport bad;
    bad.Detail(5).AddField(0, 0, 40, 5, QStringLiteral("NOMEX"));
    TDbReportSource again(db, QStringLiteral("SELECT NOME FROM T_ATEND"));
    // Render is where the field names meet the columns of the source, so the error comes from
    // there and not from AddField. It is caught by hand because the message has to be searched for
    // the name.
    try {
        bad.Render(again);
        FAIL() << "no error";
    } catch (const TReportError& e) {
        EXPECT_NE(std::string(e.what()).find("NOMEX"), std::string::npos);
    }
}

// A long select is read ahead on another thread past its first rows: every
// row still comes once and in order, with its values; a source left
// part-way stops its reading (the connection serves the next query); a
// failure part-way reaches the report after the rows before it.
TEST_F(ReportDbTest, LongSelectReadAheadGivesEveryRowInOrder)
{
    db.execute(QStringLiteral("CREATE TABLE T_MUITAS (I INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), D DATE)"));
    {
        auto tr = db.startTransaction();
        DbStatement fill(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
                                             "INSERT INTO T_MUITAS VALUES (:I, 'NOME ' || :I, "
                                             "IIF(MOD(:I, 7) = 0, NULL, DATEADD(:I DAY TO DATE '2000-01-01'))); "
                                             "I = I + 1; END END"),
                         false);
        fill.execute();
        // The sources below read in transactions of their own, which see these rows only once they
        // are committed.
        tr->commit();
    }
    {
        TDbReportSource src(db, QStringLiteral("SELECT I, NOME, D FROM T_MUITAS WHERE I > ? ORDER BY I"), {0});
        int n = 0;
        while (src.next()) {
            ++n;
            ASSERT_EQ(src.value(0).toInt(), n);
            ASSERT_EQ(src.value(1).toString(), QStringLiteral("NOME %1").arg(n));
            // Nulls spread among the rows show that a value does not carry over from the row
            // before: row 7 has no date and row 8 has 2000-01-09.
            if (n % 7 == 0) ASSERT_TRUE(src.value(2).isNull()) << n;
            else ASSERT_EQ(src.value(2).toDate(), QDate(2000, 1, 1).addDays(n)) << n;
        }
        EXPECT_EQ(n, 3000);
        // Asking again after the end must go on returning false, without failing or starting over.
        EXPECT_FALSE(src.next());
    }
    // Each source is dropped with rows still unread, at three depths: after the first row, after
    // 600 and after 1500. Leaving the loop body destroys it, and the next pass and the count below
    // need the same connection to be free again.
    for (int stopAt : {1, 600, 1500}) {
        TDbReportSource src(db, QStringLiteral("SELECT I FROM T_MUITAS ORDER BY I"));
        for (int i = 0; i < stopAt; ++i) ASSERT_TRUE(src.next());
        EXPECT_EQ(src.value(0).toInt(), stopAt);
    }
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM T_MUITAS")).toInt(), 3000);

    TReport r;
    r.Detail(5).AddField(0, 0, 40, 5, QStringLiteral("Q"));
    // The divisor reaches zero at I = 2000, so the query opens normally and fails only after 1999
    // good rows.
    TDbReportSource failing(db, QStringLiteral("SELECT 6000 / (2000 - I) AS Q FROM T_MUITAS ORDER BY I"));
    int rows = 0;
    // PrintIf serves as a counter here: it is asked once for each detail row, and returning true
    // lets the row print as usual.
    r.Detail().PrintIf = [&](const TReportRow&) {
        ++rows;
        return true;
    };
    // The error has to reach the caller of Render as a DbError, and only after the rows read
    // before it were handed over. Reporting it as soon as it arose would lose some of the 1999.
    EXPECT_THROW(r.Render(failing), DbError);
    EXPECT_EQ(rows, 1999);
}

// ------------------------------------------------------------------ memos

// A memo that wraps makes its band taller and pushes the next band down; a
// memo longer than the room left continues on the next page, no line lost.
TEST(ReportLayoutTest, StretchingMemoPushesTheNextBandAndBreaksThePage)
{
    // Numbered words make any loss, repeat or swap visible when the memo is put together again
    // from its lines.
    QStringList words;
    for (int i = 1; i <= 700; ++i) words << QStringLiteral("palavra%1").arg(i);
    const QString longText = words.join(QLatin1Char(' '));
    const QString mediumText = words.mid(0, 20).join(QLatin1Char(' '));

    TReport r;
    r.PageFooter(5).AddLabel(0, 0, 190, 5, QStringLiteral("Página [PAGE] de [PAGES]"));
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 15, 5, QStringLiteral("COD"));
    // Only this field wraps. The two fields beside it print on the memo's first line, and the band
    // takes its height from the memo.
    d.AddField(20, 0, 60, 5, QStringLiteral("TEXTO")).memo();
    d.AddField(85, 0, 30, 5, QStringLiteral("FIM"));
    d.AddVLine(17);
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("TEXTO"), QStringLiteral("FIM")},
                          {{1, mediumText, "a"}, {2, QStringLiteral("curto"), "b"}, {3, longText, "c"}, {4, "x", "d"}});
    const auto doc = r.Render(src);
    // How many words fit in 60 mm depends on the fonts of the machine, so the page count and the
    // number of lines are checked as lower bounds and not as exact figures.
    ASSERT_GE(doc->pageCount(), 2);

    // Row 1: the memo's lines follow one another; row 2 starts below the last.
    const QStringList p1 = doc->pageLines(0);
    ASSERT_GE(p1.size(), 4);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("1 | palavra1 ")));
    EXPECT_TRUE(p1[0].endsWith(QStringLiteral(" | a")));
    const TReportOp* first = findText(*doc, 0, QStringLiteral("1"));
    const TReportOp* second = findText(*doc, 0, QStringLiteral("2"));
    ASSERT_TRUE(first && second);
    // Texts above row 2 that start with "palavra" are the memo lines of row 1; the largest bottom
    // edge among them is where the stretched band must end.
    float lastMemoBottom = 0;
    int memoLines = 0;
    for (const TReportOp* op : textOps(*doc, 0))
        if (op->y < second->y && doc->opText(*op).startsWith(QStringLiteral("palavra"))) {
            lastMemoBottom = std::max(lastMemoBottom, op->y + op->h);
            ++memoLines;
        }
    EXPECT_GT(memoLines, 1);
    EXPECT_NEAR(second->y, lastMemoBottom, 0.01);
    // The vertical rule of row 1 runs the band's stretched height.
    bool ruleSeen = false;
    // Operations from one printing of a band carry the same band number. Matching it with that of
    // "1" picks the rule of row 1, whose height must equal the distance between the tops of rows 1
    // and 2.
    for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op)
        if (op->kind == TReportOpKind::Line && op->band == first->band) {
            EXPECT_NEAR(op->h, second->y - first->y, 0.01);
            ruleSeen = true;
        }
    EXPECT_TRUE(ruleSeen);

    // Row 3's memo runs over pages: its words come back whole and in order,
    // the page footer closes every page, and row 4 follows the memo.
    QStringList memoWords;
    // Follows row 3 from the line that starts with "3 | " up to the one that starts with "4 | ",
    // across pages, leaving out the footers in between. Only the memo's first line carries the
    // code and the closing column, four characters each, so they are cut only where present.
    bool inMemo = false;
    for (const QString& line : allLines(*doc)) {
        if (line.startsWith(QStringLiteral("3 | "))) inMemo = true;
        if (line.startsWith(QStringLiteral("4 | "))) inMemo = false;
        if (!inMemo || line.startsWith(QStringLiteral("Página"))) continue;
        QString text = line;
        if (text.startsWith(QStringLiteral("3 | "))) text = text.mid(4);
        if (text.endsWith(QStringLiteral(" | c"))) text.chop(4);
        memoWords << text.split(QLatin1Char(' '));
    }
    EXPECT_EQ(memoWords, words);
    for (int p = 0; p < doc->pageCount(); ++p)
        EXPECT_EQ(doc->pageLines(p).last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc->pageCount()));
    const QStringList last = doc->pageLines(doc->pageCount() - 1);
    // The page's last line is its footer, so row 4 is the line before it.
    EXPECT_EQ(last[last.size() - 2], QStringLiteral("4 | x | d"));
    // No text crosses the bottom of the room above the footer.
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const TReportOp* op : textOps(*doc, p))
            if (!doc->opText(*op).startsWith(QStringLiteral("Página"))) EXPECT_LE(op->y + op->h, 297 - 10 - 5 + 0.01);
}

// Justified memo: below 200 design pixels of width it is a plain memo; from
// 200 on, every line but the last of a paragraph fills the width, and a
// word wider than the line stands alone.
TEST(ReportLayoutTest, JustifiedMemoFollowsItsRule)
{
    // Turns pixels at 96 to the inch into millimetres: 199 pixels are about 52.65 mm and 200 about
    // 52.92 mm. The two widths stand on either side of the limit.
    const qreal narrow = 199 * 25.4 / 96, wide = 200 * 25.4 / 96;
    const QString para1 = QStringLiteral("O paciente deve retornar à unidade de saúde em trinta dias para "
                                         "reavaliação do tratamento prescrito pelo médico");
    const QString para2 = QStringLiteral("Segundo parágrafo curto");
    const QString longWord = QStringLiteral("Pneumoultramicroscopicossilicovulcanoconiótico");
    // In the last case the long word is wider than the memo, which leaves "curto", the word and
    // "fim" on a line each. A line of one word has no gap to stretch, so nothing is justified
    // there although the width allows it.
    const struct {
        qreal width;
        TReportAlign align;
        QString text;
        bool justified;     // some line is justified
    } cases[] = {
        {narrow, TReportAlign::Justify, para1, false},
        {wide, TReportAlign::Justify, para1, true},
        {wide, TReportAlign::Justify, para1 + QStringLiteral("\r\n") + para2, true},
        {wide, TReportAlign::Center, para1, false},
        {wide, TReportAlign::Justify, QStringLiteral("curto ") + longWord + QStringLiteral(" fim"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mm, %2").arg(c.width).arg(c.text.left(30)).toStdString());
        TReport r;
        // The title band prints once even when Render gets no source, so a memo can be tested
        // without rows.
        TReportItem& memo = r.TitleBand(5).AddMemo(0, 0, c.width, 5, c.text);
        memo.Align = c.align;
        const auto doc = r.Render();
        const auto ops = textOps(*doc, 0);
        ASSERT_GE(ops.size(), 2u);
        QStringList lines;
        bool anyJustified = false;
        for (size_t i = 0; i < ops.size(); ++i) {
            const TReportOp* op = ops[i];
            // The masked value tells how the line is set: 0 is left, 1 centred and 3 justified. It
            // is kept per line, since one memo can hold both justified and left-aligned lines.
            const int align = op->flags & rofAlignMask;
            lines << doc->opText(*op);
            if (align == 3) anyJustified = true;
            if (c.align == TReportAlign::Center) EXPECT_EQ(align, 1);
            if (i + 1 == ops.size()) EXPECT_NE(align, 3) << "the last line is not justified";
            // Lines follow one another without a gap, each one line height below the last, also
            // across the paragraph break.
            EXPECT_NEAR(op->y, ops[0]->y + i * ops[0]->h, 0.01);
        }
        EXPECT_EQ(anyJustified, c.justified);
        // No word lost, none broken (the narrow plain memo breaks none here either).
        QString flat = c.text;
        // Joining the printed lines with blanks cannot tell a wrap from a paragraph break, so the
        // break counts as a blank in the expected text too.
        flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        EXPECT_EQ(lines.join(QLatin1Char(' ')).split(QLatin1Char(' ')), flat.split(QLatin1Char(' ')));
        if (c.text.contains(QStringLiteral("\r\n"))) {
            EXPECT_TRUE(lines.contains(para2)) << "the second paragraph starts a line";
            // The line before para2 closes the first paragraph. It must be left-aligned even
            // though the memo goes on, so the rule works by paragraph and not by memo.
            const int before = int(lines.indexOf(para2)) - 1;
            EXPECT_EQ(ops[size_t(before)]->flags & rofAlignMask, 0) << "a paragraph's last line is left-aligned";
        }
        if (c.text.contains(longWord)) EXPECT_TRUE(lines.contains(longWord));
    }

    // Painted, a justified line ends at the right edge; the last line does not.
    TReport r;
    r.TitleBand(20).AddMemo(0, 0, 80, 5, para1).justify();
    const auto doc = r.Render();
    const auto ops = textOps(*doc, 0);
    ASSERT_GE(ops.size(), 2u);
    // At this scale an A4 page becomes an image of 2100 by 2970 pixels. The 10000 dots per metre
    // set on the image are the same 10 per millimetre, so fonts sized from its resolution agree
    // with the positions.
    const qreal k = 10;   // pixels per mm
    QImage img(int(doc->pageSize().width() * k), int(doc->pageSize().height() * k), QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    {
        // The painter lives in a block of its own so that painting has ended before the pixels are
        // read.
        QPainter p(&img);
        doc->paintPage(p, 0, k);
    }
    // Scans the strip of the image covered by one line and returns, in millimetres, the rightmost
    // pixel darker than mid grey. The whole width is searched, so ink past the memo's edge is
    // found too; a blank strip gives a negative result.
    auto rightmostInk = [&](const TReportOp* op) {
        int right = -1;
        for (int y = int(op->y * k); y < int((op->y + op->h) * k); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) right = std::max(right, x);
        return right / k;
    };
    // The memo starts at the 10 mm margin and is 80 mm wide, so its right edge is at 90. Half a
    // millimetre is allowed because a glyph's ink need not touch the end of its cell.
    EXPECT_NEAR(rightmostInk(ops[0]), 10 + 80, 0.5);
    EXPECT_LT(rightmostInk(ops.back()), 10 + 80 - 5);
}

// ------------------------------------------------------------------ zebra, keeping, breaks

TEST(ReportLayoutTest, ZebraShadesOddLines)
{
    TReport r;
    TReportBand& d = r.Detail(5);
    d.Zebra = TZebra::OddLines;
    d.AddField(0, 0, 40, 5, QStringLiteral("NOME")).framed();
    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME")}, numbered(6));
    const auto doc = r.Render(src);
    // The keys are the numbers of the band prints. A std::map keeps them sorted, so walking it
    // later gives the lines in the order they were printed.
    std::map<quint32, bool> shaded;   // band print -> shaded
    for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op) {
        // emplace leaves an existing entry alone. The text and frame of a line that come after its
        // shading therefore cannot set it back to false.
        shaded.emplace(op->band, false);
        const TReportStyle& s = doc->style(op->style);
        // Shading and frame are both rectangles. The shading is known by its fill colour and
        // covers the full 190 mm; the frame has a pen and is only as wide as its 40 mm field.
        if (op->kind == TReportOpKind::Rect && s.brush == QColor(0xE3, 0xE3, 0xE3)) {
            shaded[op->band] = true;
            EXPECT_NEAR(op->w, 190, 0.01);
            EXPECT_NEAR(op->h, 5, 0.01);
        }
        if (op->kind == TReportOpKind::Rect && s.pen.isValid()) EXPECT_NEAR(op->w, 40, 0.01);   // the frame
    }
    std::vector<bool> got;
    for (const auto& [band, s] : shaded) got.push_back(s);
    EXPECT_EQ(got, std::vector<bool>({true, false, true, false, true, false}));
}

// Group headers keep with their first line; headers can start pages or
// repeat on the pages a group runs over; footers can keep with the line
// above them.
TEST(ReportLayoutTest, KeepsAndBreaksPagesByBandOptions)
{
    // 18 groups of 2 lines: header 4 mm, lines 6 mm, 16 mm a group; the
    // 18th header starts at 272 of 277 mm, where its first line has no room.
    QVector<QVariantList> rows;
    // Seventeen whole groups take 272 mm. The 18th header would end at 276 and still fit alone,
    // but its first line would end at 282. Whether the header may stand there by itself is what
    // the option decides.
    for (int g = 1; g <= 18; ++g)
        for (int i = 1; i <= 2; ++i) rows << QVariantList{g, QStringLiteral("G%1 r%2").arg(g).arg(i)};
    const QStringList names = {QStringLiteral("G"), QStringLiteral("NOME")};
    for (const bool keep : {true, false}) {
        TReport r;
        TReportGroup& g = r.AddGroup(QStringLiteral("G"));
        g.Header(4).AddField(0, 0, 40, 4, QStringLiteral("G")).prefix(QStringLiteral("Grupo "));
        g.Header().KeepWithNext = keep;
        r.Detail(6).AddField(0, 0, 40, 5, QStringLiteral("NOME"));
        TListReportSource src(names, rows);
        const auto doc = r.Render(src);
        SCOPED_TRACE(keep ? "keep" : "no keep");
        ASSERT_EQ(doc->pageCount(), 2);
        EXPECT_EQ(doc->pageLines(0).last(), keep ? QStringLiteral("G17 r2") : QStringLiteral("Grupo 18"));
        EXPECT_EQ(doc->pageLines(1).first(), keep ? QStringLiteral("Grupo 18") : QStringLiteral("G18 r1"));
    }

    // A footer that keeps with the line above takes it to the next page.
    {
        TReport r;
        r.Detail(6).AddField(0, 0, 40, 5, QStringLiteral("NOME"));
        TReportBand& f = r.Data().Footer(6);
        f.AddLabel(0, 0, 40, 5, QStringLiteral("Fim da lista"));
        f.KeepWithPrevious = true;
        TListReportSource src(names, numbered(46, QStringLiteral("Linha")));   // 46 lines fill 276 of 277 mm
        const auto doc = r.Render(src);
        ASSERT_EQ(doc->pageCount(), 2);
        EXPECT_EQ(doc->pageLines(0).last(), QStringLiteral("Linha 45"));
        EXPECT_EQ(doc->pageLines(1), QStringList({"Linha 46", "Fim da lista"}));
    }

    // Each group on its own page; a group's header again on each page it runs over.
    {
        // Group 2 has 60 lines so that it cannot fit on one page; groups 1 and 3 have two each and
        // show the plain case around it.
        QVector<QVariantList> three;
        for (int g = 1; g <= 3; ++g)
            for (int i = 1; i <= (g == 2 ? 60 : 2); ++i) three << QVariantList{g, QStringLiteral("G%1 r%2").arg(g).arg(i)};
        TReport r;
        TReportGroup& g = r.AddGroup(QStringLiteral("G"));
        TReportBand& gh = g.Header(6);
        gh.AddField(0, 0, 40, 5, QStringLiteral("G")).prefix(QStringLiteral("Grupo "));
        // The first group does not leave a blank page in front of it: a break is not made when
        // nothing has been printed yet, and "Grupo 1" opens page one.
        gh.ForceNewPage = true;
        gh.RepeatOnNewPage = true;
        r.Detail(5).AddField(0, 0, 40, 5, QStringLiteral("NOME"));
        g.Footer(5).AddCount(0, 0, 40, 5).prefix(QStringLiteral("Linhas: "));
        TListReportSource src(names, three);
        const auto doc = r.Render(src);
        ASSERT_EQ(doc->pageCount(), 4);
        EXPECT_EQ(doc->pageLines(0), QStringList({"Grupo 1", "G1 r1", "G1 r2", "Linhas: 2"}));
        EXPECT_EQ(doc->pageLines(1).first(), QStringLiteral("Grupo 2"));
        // The header's 6 mm and 54 lines of 5 mm make 276 of 277 mm. The other six lines go to the
        // next page under the repeated header, and the footer still counts all 60.
        EXPECT_EQ(doc->pageLines(1).size(), 1 + 54);
        EXPECT_EQ(doc->pageLines(2),
                  QStringList({"Grupo 2", "G2 r55", "G2 r56", "G2 r57", "G2 r58", "G2 r59", "G2 r60", "Linhas: 60"}));
        EXPECT_EQ(doc->pageLines(3), QStringList({"Grupo 3", "G3 r1", "G3 r2", "Linhas: 2"}));
    }

    // A band that forces a new page under page headers keeps its own text.
    {
        TReport r;
        r.PageHeader(6).AddLabel(0, 0, 40, 5, QStringLiteral("Cabeçalho"));
        r.ColumnHeader(5).AddLabel(0, 0, 40, 5, QStringLiteral("Nome"));
        TReportBand& d = r.Detail(5);
        d.AddField(0, 0, 40, 5, QStringLiteral("NOME"));
        // Each row opens its own page, and the first uses the page that is already there, so three
        // rows make three pages. The page and column headers print between the break and the row,
        // and the row's text must survive that.
        d.ForceNewPage = true;
        TListReportSource src(names, numbered(3, QStringLiteral("Linha")));
        const auto doc = r.Render(src);
        ASSERT_EQ(doc->pageCount(), 3);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(doc->pageLines(p), QStringList({"Cabeçalho", "Nome", QStringLiteral("Linha %1").arg(p + 1)}));
    }
}

// ------------------------------------------------------------------ sub-details, pictures

// Lot lines under each medicine, with their own header and total; a
// medicine without lots prints alone. Lot lines shade with their medicine.
TEST(ReportLayoutTest, SubDetailPrintsUnderEachMasterLine)
{
    // Medicine 2 has no entry, so its lookup gives an empty list of lots. This is the case in
    // which neither the lot header nor the total may print.
    const QMap<int, QVector<QVariantList>> lots = {
        {1, {{"L01", QDate(2025, 1, 31), 10}, {"L02", QDate(2025, 6, 30), 5.5}}},
        {3, {{"L07", QDate(2026, 2, 28), 3}}},
    };
    TReport r;
    TReportBand& d = r.Detail(5);
    d.Zebra = TZebra::OddLines;
    d.AddField(0, 0, 10, 5, QStringLiteral("COD"));
    d.AddField(10, 0, 60, 5, QStringLiteral("NOME"));
    // Called for each medicine with its row, this function returns a new source that the engine
    // then owns. It captures lots by reference, so the map must still exist while the report is
    // rendered.
    TReportSection& lot = r.Data().AddSubDetail([&](const TReportRow& m) {
        return std::make_unique<TListReportSource>(QStringList{"LOTE", "VALIDADE", "QTDE"},
                                                   lots.value(int(m.integer(QStringLiteral("COD")))));
    });
    lot.Header(5).AddLabel(20, 0, 20, 5, QStringLiteral("Lote"));
    lot.Header().AddLabel(40, 0, 20, 5, QStringLiteral("Validade"));
    TReportBand& ld = lot.Detail(5);
    // Lots follow the shading of their medicine and not their own line number: L01 and L02 are
    // both shaded under medicine 1, where OddLines would shade only L01.
    ld.Zebra = TZebra::MasterOddLines;
    ld.AddField(20, 0, 20, 5, QStringLiteral("LOTE"));
    ld.AddField(40, 0, 20, 5, QStringLiteral("VALIDADE"));
    ld.AddField(60, 0, 20, 5, QStringLiteral("QTDE")).format(TReportFormat::Fixed(1)).right();
    lot.Footer(5).AddLabel(20, 0, 40, 5, QStringLiteral("Total em Estoque:"));
    // The sum starts again for each medicine: 10 + 5.5 = 15.5 under the first and 3.0 under the
    // third.
    lot.Footer().AddSum(60, 0, 20, 5, QStringLiteral("QTDE")).format(TReportFormat::Fixed(1)).right();
    // Counts the rows of the main source only, so the three lot lines do not add to the three
    // medicines.
    r.Summary(5).AddCount(0, 0, 40, 5).prefix(QStringLiteral("Medicamentos: "));

    TListReportSource src({QStringLiteral("COD"), QStringLiteral("NOME")},
                          {{1, "Dipirona"}, {2, "Paracetamol"}, {3, "Insulina"}});
    const auto doc = r.Render(src);
    const QStringList expected = {
        "1 | Dipirona",          "Lote | Validade",  "L01 | 31/01/2025 | 10,0", "L02 | 30/06/2025 | 5,5",
        "Total em Estoque: | 15,5", "2 | Paracetamol", "3 | Insulina",           "Lote | Validade",
        "L07 | 28/02/2026 | 3,0",   "Total em Estoque: | 3,0", "Medicamentos: 3",
    };
    EXPECT_EQ(doc->pageLines(0), expected);
    // Shaded: medicine 1 and its lot lines, medicine 3 and its lot line.
    QStringList shadedLines;
    // No field here is framed, so the rectangles on the page are the shading. Each one is matched
    // by band number with the texts printed in the same band. The lot headers and totals have no
    // shading and must be missing from the list.
    for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op) {
        if (op->kind != TReportOpKind::Rect) continue;
        for (const TReportOp* t : textOps(*doc, 0))
            if (t->band == op->band && !shadedLines.contains(doc->opText(*t))) shadedLines << doc->opText(*t);
    }
    EXPECT_EQ(shadedLines, QStringList({"1", "Dipirona", "L01", "31/01/2025", "10,0", "L02", "30/06/2025", "5,5", "3",
                                        "Insulina", "L07", "28/02/2026", "3,0"}));
}

TEST(ReportLayoutTest, PrintsPicturesOnceEach)
{
    QImage arms(40, 20, QImage::Format_RGB32);
    arms.fill(Qt::blue);
    QByteArray png;
    // The buffer writes straight into png, so after the save that array holds the encoded picture,
    // the form in which the rows below carry it.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    arms.save(&buf, "PNG");

    TReport r;
    // The 40 by 20 picture scaled into a box of 18 by 18 becomes 18 by 9. The 9 mm left over are
    // halved, which puts it 4.5 mm below the top of the band.
    r.PageHeader(20).AddPicture(0, 0, 18, 18, arms).fit(TPictureFit::KeepAspect);
    r.Detail(10).AddPictureField(0, 0, 10, 10, QStringLiteral("FOTO"));
    r.Detail().AddField(20, 0, 40, 5, QStringLiteral("NOME"));
    TListReportSource src({QStringLiteral("NOME"), QStringLiteral("FOTO")},
                          {{"a", png}, {"b", QVariant()}, {"c", png}});
    const auto doc = r.Render(src);
    std::vector<const TReportOp*> images;
    // A null field adds no image operation at all, not even an empty one, so the list holds the
    // header picture first and then the photos of "a" and "c".
    for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op)
        if (op->kind == TReportOpKind::Image) images.push_back(op);
    ASSERT_EQ(images.size(), 3u);   // the arms and two photos; no photo for "b"
    EXPECT_NEAR(images[0]->w, 18, 0.01);     // kept its 2:1 shape, centred
    EXPECT_NEAR(images[0]->h, 9, 0.01);
    EXPECT_NEAR(images[0]->y, 10 + 4.5, 0.01);
    // For an image operation, text holds the picture's index in the document. Equal indexes show
    // that a photo repeated on many rows is stored once.
    EXPECT_EQ(images[1]->text, images[2]->text);   // the same bytes make one picture
    EXPECT_EQ(doc->image(int(images[1]->text)).size(), QSize(40, 20));
}
