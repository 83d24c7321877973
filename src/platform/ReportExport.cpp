/*
 * Turns a finished report document into text, CSV, HTML or PDF without changing it. The three text
 * writers hand their output in pieces to a callback, so the same code fills a string or a file.
 * Saving picks the writer from the format, streams through a buffered UTF-8 file object, and
 * succeeds only if the final commit does. PDF skips that path, because its writer takes the file
 * name itself. Text and HTML go through the document page by page, while CSV uses the column
 * titles and detail rows and knows nothing of pages.
 */
#include "ReportExport.h"

#include "ReportPdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace {

constexpr qreal kTextColumnMm = 2.0;   // one character of the text export

using TextOut = std::function<void(const QString&)>;

// Text written to a file as it is produced, in UTF-8; the file appears
// only when all of it was written.
class FileOut {
public:
    // A failed open is only remembered here. Later writes are then skipped, and commit reports the
    // failure, so the writers need no error checks of their own.
    explicit FileOut(const QString& file) : m_file(file) { m_ok = m_file.open(QIODevice::WriteOnly); }
    // Writes straight to the file, past the text buffer. Bytes put after text that is still
    // buffered would land ahead of it, so direct callers must do this before the first text, as
    // the byte order mark does.
    void put(const QByteArray& bytes)
    {
        if (m_ok && m_file.write(bytes) != bytes.size()) m_ok = false;
    }
    void put(const QString& text)
    {
        m_buf += text;
        if (m_buf.size() >= kChunk) flush();
    }
    // The buffer is flushed first, as the last text may be below the chunk size and a failure to
    // write it must still count. QSaveFile replaces the target only on a successful commit, so on
    // failure an existing file of that name keeps its old content.
    bool commit(QString* error)
    {
        flush();
        if (!m_ok || !m_file.commit()) {
            if (error) *error = m_file.errorString();
            m_file.cancelWriting();
            return false;
        }
        return true;
    }

private:
    // Counted in UTF-16 units of m_buf, not in bytes of the file. It is a threshold rather than a
    // cap: a long piece is added whole before the check.
    static constexpr qsizetype kChunk = 1 << 18;
    void flush()
    {
        if (!m_buf.isEmpty()) put(m_buf.toUtf8());
        m_buf.clear();
    }
    QSaveFile m_file;
    QString m_buf;
    bool m_ok = false;
};

QString mm(qreal v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString csvField(const QString& s)
{
    // The comma is not a separator here, so an amount like 1,50 stays unquoted. Line breaks inside
    // a field force quotes, otherwise they would end the record.
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    // Inner quotes are doubled before the outer pair is added, so the outer pair stays single: a"b
    // becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString cssColor(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

bool TReportExport::Pdf(const TReportDocument& doc, const QString& file, QString* error)
{
    return TReportPdfWriter::Write(doc, file, error);
}

namespace {

// Places each cell by its position in millimetres, measured from the leftmost cell of the same
// page. The margin therefore gives no leading blanks, but two pages with different leftmost cells
// start their columns at different places.
void writeText(const TReportDocument& doc, const TextOut& out)
{
    for (int i = 0; i < doc.pageCount(); ++i) {
        const auto rows = doc.pageCells(i);
        qreal left = 1e9;
        for (const auto& row : rows)
            for (const TReportCell& c : row) left = qMin(left, c.rect.left());
        QStringList lines;
        for (const auto& row : rows) {
            QString line;
            for (const TReportCell& c : row) {
                const auto col = [&](qreal x) { return int(std::lround((x - left) / kTextColumnMm)); };
                // With left at 10 mm, a cell starting at 30 mm gets column (30 - 10) / 2 = 10. A
                // right-aligned "123" ending at 50 mm ends at column 20, so it starts at 20 - 3 =
                // 17.
                int start = col(c.rect.left());
                if (c.align == 2) start = col(c.rect.right()) - int(c.text.size());
                else if (c.align == 1) start = col(c.rect.center().x()) - int(c.text.size()) / 2;
                // A cell may not start before the text already in the line, and one blank is kept
                // between neighbours. Text too long for its columns pushes the next cell right
                // instead of being overwritten. This also keeps the padding count below from going
                // negative.
                const int min = int(line.size()) + (line.isEmpty() ? 0 : 1);
                start = qMax(start, min);
                line += QString(start - line.size(), QLatin1Char(' ')) + c.text;
            }
            lines << line;
        }
        // The form feed goes before every page but the first, so the output does not end with an
        // empty page.
        out((i > 0 ? QStringLiteral("\f") : QString()) + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
}

void writeCsv(const TReportDocument& doc, const TextOut& out)
{
    auto line = [&](const QStringList& cells) {
        QStringList f;
        for (const QString& c : cells) f << csvField(c);
        out(f.join(QLatin1Char(';')) + QLatin1String("\r\n"));
    };
    const QStringList titles = doc.columnTitles();
    if (!titles.isEmpty()) line(titles);
    doc.forEachDetailRow(line);
}

// Declared ahead because Html calls it before its definition further down.
void writeHtml(const TReportDocument& doc, const TextOut& out);

} // namespace

QString TReportExport::Text(const TReportDocument& doc)
{
    QString s;
    writeText(doc, [&](const QString& t) { s += t; });
    return s;
}

QString TReportExport::Csv(const TReportDocument& doc)
{
    QString s;
    writeCsv(doc, [&](const QString& t) { s += t; });
    return s;
}

QString TReportExport::Html(const TReportDocument& doc)
{
    QString s;
    writeHtml(doc, [&](const QString& t) { s += t; });
    return s;
}

namespace {

void writeHtml(const TReportDocument& doc, const TextOut& out)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
         doc.caption().toHtmlEscaped() + QStringLiteral("</title>\n<style>\n");
    h += QStringLiteral(
        "body{background:#808080;margin:0;padding:4mm}\n"
        ".page{position:relative;background:#fff;margin:0 auto 4mm auto;overflow:hidden}\n"
        ".page>div{position:absolute;white-space:pre;overflow:visible;box-sizing:border-box}\n"
        "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n");
    // The class number is the style's index in the document, which is what the page elements refer
    // to. Skipping a style without a font family must therefore leave the other numbers unchanged.
    for (int i = 0; i < doc.styleCount(); ++i) {
        const TReportStyle& s = doc.style(i);
        if (s.family.isEmpty()) continue;
        QString family = s.family.toHtmlEscaped();
        h += QStringLiteral(".s%1{font-family:'%2','Liberation Sans',sans-serif;font-size:%3pt;line-height:%4;"
                            "color:%5%6%7%8}\n")
                 .arg(i)
                 .arg(family)
                 .arg(QString::number(s.sizePt, 'f', 1), mm(s.lineHeight), cssColor(s.textColor),
                      s.bold ? QStringLiteral(";font-weight:bold") : QString(),
                      s.italic ? QStringLiteral(";font-style:italic") : QString(),
                      s.underline ? QStringLiteral(";text-decoration:underline")
                                  : (s.strikeOut ? QStringLiteral(";text-decoration:line-through") : QString()));
    }
    // Each picture once, as a class with its data.
    std::vector<bool> usedImages;
    // For a picture, op->text is the image's index. The vector grows to the highest index met: a
    // first picture with index 3 makes it four long with the first three unset, and those get no
    // class. A logo repeated on all pages is thus encoded once.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const TReportOp& o : doc.pageOps(p))
            if (const TReportOp* op = &o; op->kind == TReportOpKind::Image) {
                if (usedImages.size() <= op->text) usedImages.resize(op->text + 1, false);
                usedImages[op->text] = true;
            }
    for (size_t i = 0; i < usedImages.size(); ++i) {
        if (!usedImages[i]) continue;
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        doc.image(int(i)).save(&buf, "PNG");
        h += QStringLiteral(".i%1{background:url(data:image/png;base64,%2) 0 0/100% 100% no-repeat}\n")
                 .arg(i)
                 .arg(QString::fromLatin1(png.toBase64()));
    }
    h += QStringLiteral("</style>\n</head>\n<body>\n");
    out(h);
    h.clear();
    const QSizeF size = doc.pageSize();
    static const char* aligns[] = {"left", "center", "right", "justify"};
    for (int p = 0; p < doc.pageCount(); ++p) {
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(size.width()), mm(size.height()));
        for (const TReportOp& o : doc.pageOps(p)) {
            const TReportOp* op = &o;
            const TReportStyle& s = doc.style(op->style);
            // The size is made positive because CSS rejects negative widths and heights. Lines,
            // whose sign gives their direction, work out their own corner below.
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(mm(op->x), mm(op->y), mm(qAbs(op->w)), mm(qAbs(op->h)));
            switch (op->kind) {
            case TReportOpKind::Text: {
                const QString text = doc.opText(*op);
                if (text.isEmpty()) break;
                // Indexes aligns, so the masked value must stay within 0 to 3.
                const int a = op->flags & rofAlignMask;
                QString extra = QStringLiteral(";text-align:%1").arg(QLatin1String(aligns[a]));
                // CSS leaves the last line of a block unjustified, and a one-line box has nothing
                // but a last line. The inline white-space also has to override the "pre" of the
                // page rule, which would keep the blanks from stretching.
                if (a == 3) extra += QStringLiteral(";text-align-last:justify;white-space:normal");
                // In a 10 mm box with a 4 mm line, centring pads 3 mm and bottom alignment 6 mm.
                // Text taller than its box gets 0, as negative padding is invalid. The border-box
                // sizing keeps the padding inside the given height.
                if (op->flags & rofVCenter)
                    extra += QStringLiteral(";padding-top:%1").arg(mm(qMax(0.0, (op->h - s.lineHeight) / 2.0)));
                else if (op->flags & rofVBottom)
                    extra += QStringLiteral(";padding-top:%1").arg(mm(qMax(0.0, double(op->h - s.lineHeight))));
                // Box, style and text are filled in by one call, which replaces in a single pass,
                // so a report text containing "%1" is not mistaken for a placeholder.
                h += QStringLiteral("<div class=\"s%1\" style=\"%2%3\">%4</div>\n")
                         .arg(op->style)
                         .arg(box, extra, text.toHtmlEscaped());
                break;
            }
            case TReportOpKind::Line: {
                const QString pen = QStringLiteral("%1 solid %2").arg(mm(s.penWidth), cssColor(s.pen));
                if (op->h == 0) {
                    h += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:0;border-top:%4\"></div>\n")
                             .arg(mm(qMin(op->x, op->x + op->w)), mm(op->y), mm(qAbs(op->w)), pen);
                } else if (op->w == 0) {
                    h += QStringLiteral("<div style=\"left:%1;top:%2;width:0;height:%3;border-left:%4\"></div>\n")
                             .arg(mm(op->x), mm(qMin(op->y, op->y + op->h)), mm(qAbs(op->h)), pen);
                } else {
                    const qreal x = qMin(op->x, op->x + op->w), y = qMin(op->y, op->y + op->h);
                    // The viewBox is in the report's millimetres, so the end points are just
                    // offsets from the top left corner. A line from x = 10 with w = -5 has its box
                    // at 5 and runs from x1 = 5 to x2 = 0.
                    h += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4\"><svg width=\"100%\" "
                                        "height=\"100%\" viewBox=\"0 0 %5 %6\" preserveAspectRatio=\"none\">"
                                        "<line x1=\"%7\" y1=\"%8\" x2=\"%9\" y2=\"%10\" stroke=\"%11\" "
                                        "stroke-width=\"%12\"/></svg></div>\n")
                             .arg(mm(x), mm(y), mm(qAbs(op->w)), mm(qAbs(op->h)))
                             .arg(qAbs(op->w)).arg(qAbs(op->h))
                             .arg(op->x - x).arg(op->y - y).arg(op->x + op->w - x).arg(op->y + op->h - y)
                             .arg(cssColor(s.pen)).arg(s.penWidth);
                }
                break;
            }
            case TReportOpKind::Rect:
            case TReportOpKind::RoundRect:
            case TReportOpKind::Ellipse: {
                QString css = box;
                if (s.pen.isValid() && s.penWidth > 0)
                    css += QStringLiteral(";border:%1 solid %2").arg(mm(s.penWidth), cssColor(s.pen));
                if (s.brush.isValid()) css += QStringLiteral(";background:%1").arg(cssColor(s.brush));
                if (op->kind == TReportOpKind::Ellipse) css += QStringLiteral(";border-radius:50%");
                if (op->kind == TReportOpKind::RoundRect) css += QStringLiteral(";border-radius:2mm");
                h += QStringLiteral("<div style=\"%1\"></div>\n").arg(css);
                break;
            }
            case TReportOpKind::Image:
                h += QStringLiteral("<div class=\"i%1\" style=\"%2\"></div>\n").arg(op->text).arg(box);
                break;
            }
        }
        h += QStringLiteral("</div>\n");
        // Handing over page by page keeps one page of markup in memory here when the target is a
        // file.
        out(h);
        h.clear();
    }
    out(QStringLiteral("</body>\n</html>\n"));
}

} // namespace

std::optional<TReportExportFormat> TReportExport::FormatOf(const QString& file)
{
    // Just the part after the last dot counts, in any letter case: "lista.2024.PDF" gives pdf. A
    // name without an extension matches nothing.
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("pdf")) return TReportExportFormat::Pdf;
    if (ext == QLatin1String("txt")) return TReportExportFormat::Text;
    if (ext == QLatin1String("csv")) return TReportExportFormat::Csv;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return TReportExportFormat::Html;
    return std::nullopt;
}

QString TReportExport::FileFilter()
{
    return QStringLiteral("Arquivo PDF (*.pdf);;Texto (*.txt);;Planilha CSV (*.csv);;Página HTML (*.html *.htm)");
}

bool TReportExport::Save(const TReportDocument& doc, const QString& file, TReportExportFormat format, QString* error)
{
    // PDF must leave before FileOut is created, since both would otherwise open the same target.
    switch (format) {
    case TReportExportFormat::Pdf: return Pdf(doc, file, error);
    case TReportExportFormat::Text:
    case TReportExportFormat::Csv:
    case TReportExportFormat::Html: break;
    }
    FileOut f(file);
    const TextOut out = [&](const QString& t) { f.put(t); };
    if (format == TReportExportFormat::Text) {
        writeText(doc, out);
    } else if (format == TReportExportFormat::Csv) {
        // With a byte order mark, so spreadsheets read it as UTF-8.
        f.put(QByteArray("\xEF\xBB\xBF"));
        writeCsv(doc, out);
    } else {
        writeHtml(doc, out);
    }
    return f.commit(error);
}

bool TReportExport::Save(const TReportDocument& doc, const QString& file, QString* error)
{
    const auto f = FormatOf(file);
    if (!f) {
        if (error) *error = QStringLiteral("Formato de arquivo desconhecido: %1").arg(file);
        return false;
    }
    return Save(doc, file, *f, error);
}
