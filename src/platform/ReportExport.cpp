#include "ReportExport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int kPdfDpi = 1200;
constexpr qreal kTextColumnMm = 2.0;   // one character of the text export

bool writeFile(const QString& file, const QByteArray& data, QString* error)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

QString mm(qreal v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString csvField(const QString& s)
{
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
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
    const QSizeF size = doc.pageSize();
    const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    QPdfWriter writer(file);
    writer.setResolution(kPdfDpi);
    writer.setTitle(doc.caption());
    writer.setCreator(QStringLiteral("Morvexa"));
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                     doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&writer)) {
        if (error) *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(file);
        return false;
    }
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0) writer.newPage();
        doc.paintPage(p, i, kPdfDpi / 25.4);
    }
    if (!p.end()) {
        if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file);
        return false;
    }
    return true;
}

QString TReportExport::Text(const TReportDocument& doc)
{
    QStringList pages;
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
                int start = col(c.rect.left());
                if (c.align == 2) start = col(c.rect.right()) - int(c.text.size());
                else if (c.align == 1) start = col(c.rect.center().x()) - int(c.text.size()) / 2;
                const int min = int(line.size()) + (line.isEmpty() ? 0 : 1);
                start = qMax(start, min);
                line += QString(start - line.size(), QLatin1Char(' ')) + c.text;
            }
            lines << line;
        }
        pages << lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return pages.join(QLatin1Char('\f'));
}

QString TReportExport::Csv(const TReportDocument& doc)
{
    QString out;
    auto line = [&](const QStringList& cells) {
        QStringList f;
        for (const QString& c : cells) f << csvField(c);
        out += f.join(QLatin1Char(';')) + QLatin1String("\r\n");
    };
    const QStringList titles = doc.columnTitles();
    if (!titles.isEmpty()) line(titles);
    for (const QStringList& row : doc.detailRows()) line(row);
    return out;
}

QString TReportExport::Html(const TReportDocument& doc)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
         doc.caption().toHtmlEscaped() + QStringLiteral("</title>\n<style>\n");
    h += QStringLiteral(
        "body{background:#808080;margin:0;padding:4mm}\n"
        ".page{position:relative;background:#fff;margin:0 auto 4mm auto;overflow:hidden}\n"
        ".page>div{position:absolute;white-space:pre;overflow:visible;box-sizing:border-box}\n"
        "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n");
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
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const TReportOp* op = doc.opsBegin(p); op != doc.opsEnd(p); ++op)
            if (op->kind == TReportOpKind::Image) {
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
    const QSizeF size = doc.pageSize();
    static const char* aligns[] = {"left", "center", "right", "justify"};
    for (int p = 0; p < doc.pageCount(); ++p) {
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(size.width()), mm(size.height()));
        for (const TReportOp* op = doc.opsBegin(p); op != doc.opsEnd(p); ++op) {
            const TReportStyle& s = doc.style(op->style);
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(mm(op->x), mm(op->y), mm(qAbs(op->w)), mm(qAbs(op->h)));
            switch (op->kind) {
            case TReportOpKind::Text: {
                const QString text = doc.opText(*op);
                if (text.isEmpty()) break;
                const int a = op->flags & rofAlignMask;
                QString extra = QStringLiteral(";text-align:%1").arg(QLatin1String(aligns[a]));
                if (a == 3) extra += QStringLiteral(";text-align-last:justify;white-space:normal");
                if (op->flags & rofVCenter)
                    extra += QStringLiteral(";padding-top:%1").arg(mm(qMax(0.0, (op->h - s.lineHeight) / 2.0)));
                else if (op->flags & rofVBottom)
                    extra += QStringLiteral(";padding-top:%1").arg(mm(qMax(0.0, double(op->h - s.lineHeight))));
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
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

std::optional<TReportExportFormat> TReportExport::FormatOf(const QString& file)
{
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
    switch (format) {
    case TReportExportFormat::Pdf: return Pdf(doc, file, error);
    case TReportExportFormat::Text: return writeFile(file, Text(doc).toUtf8(), error);
    // CSV with a byte order mark, so spreadsheets read it as UTF-8.
    case TReportExportFormat::Csv: return writeFile(file, QByteArray("\xEF\xBB\xBF") + Csv(doc).toUtf8(), error);
    case TReportExportFormat::Html: return writeFile(file, Html(doc).toUtf8(), error);
    }
    return false;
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
