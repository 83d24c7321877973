// A rendered report: its pages as compact lists of drawing operations in
// millimetres. The same pages paint on the preview, a printer or a PDF, and
// give their text (what was drawn, row by row) to exports and tests.
#pragma once

#include "ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QPainter;
class QPrinter;

enum class TReportOpKind : quint8 { Text, Line, Rect, RoundRect, Ellipse, Image };

enum TReportOpFlag : quint8 {
    rofAlignMask = 3,        // 0 left, 1 centre, 2 right, 3 justified
    rofVCenter = 4,
    rofVBottom = 8,
    rofPageTotal = 16,       // text holds the page count placeholder
};

// One drawing operation. Text lives in the document's buffer.
struct TReportOp {
    TReportOpKind kind = TReportOpKind::Text;
    quint8 flags = 0;
    quint16 style = 0;       // index in styles()
    quint16 item = 0;        // which layout item drew it
    quint16 reserved = 0;
    quint32 band = 0;        // which band print (index in bandKinds())
    float x = 0, y = 0, w = 0, h = 0;   // mm from the paper's top left (lines: start and delta)
    quint32 text = 0;        // text offset, or image index
    quint32 len = 0;         // characters of the value
    quint32 shown = 0;       // characters drawn (a line cut at the item's edge)
};

struct TReportStyle {
    QString family;
    float sizePt = 8;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QColor textColor = Qt::black;
    float lineHeight = 0;    // mm, of text styles
    QColor pen;              // invalid = no outline
    float penWidth = 0;      // mm
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brush;            // invalid = not filled

    bool operator==(const TReportStyle& o) const;
};

// A piece of text as drawn: its value, box (mm) and alignment (0 left,
// 1 centre, 2 right, 3 justified).
struct TReportCell {
    QString text;
    QRectF rect;
    int align = 0;
    int style = 0;
};

class TReportDocument {
public:
    QString caption() const { return m_caption; }
    QSizeF pageSize() const { return m_pageSize; }          // mm, as printed
    bool landscape() const { return m_landscape; }
    int pageCount() const { return int(m_pages.size()); }

    // Paints a page with its top left at the painter's origin, at pxPerMm
    // device pixels per millimetre (fonts follow the painter's device).
    void paintPage(QPainter& painter, int page, qreal pxPerMm) const;
    // Prints on a printer already set up (its page range is honoured).
    bool print(QPrinter& printer) const;

    // Text of a page: one entry per band row, cells in left-to-right order.
    QVector<QVector<TReportCell>> pageCells(int page) const;
    QVector<QStringList> pageRows(int page) const;
    QStringList pageLines(int page) const;                   // cells joined by " | "
    QString pageText(int page) const;                        // lines joined by "\n"
    QString text() const;                                    // pages joined by "\f\n"
    // Every detail band print, its cells in left-to-right order (a memo's
    // lines joined by a blank), and the column header's cells.
    QVector<QStringList> detailRows() const;
    QStringList columnTitles() const;

    // The display list, for exports.
    const TReportOp* opsBegin(int page) const { return m_pages[size_t(page)].data(); }
    const TReportOp* opsEnd(int page) const { return m_pages[size_t(page)].data() + m_pages[size_t(page)].size(); }
    QString opText(const TReportOp& op, bool shownOnly = true) const;
    const TReportStyle& style(int i) const { return m_styles[size_t(i)]; }
    int styleCount() const { return int(m_styles.size()); }
    const QImage& image(int i) const { return m_images[size_t(i)]; }
    TBandKind bandKind(quint32 band) const { return TBandKind(m_bandKinds[band]); }
    qsizetype memoryUse() const;     // bytes held by the display list

    static constexpr QChar kPageTotal = QChar(0x1);

private:
    friend class TReportRenderer;
    QString m_caption;
    QSizeF m_pageSize;
    bool m_landscape = false;
    quint32 addText(const QString& s);

    // Pages keep their own operations; text lives in fixed blocks, so a
    // long report never copies what it already holds.
    static constexpr quint32 kTextBlock = 1u << 20;
    std::vector<std::vector<TReportOp>> m_pages;
    std::vector<QString> m_textBlocks;
    std::vector<TReportStyle> m_styles;
    std::vector<QImage> m_images;
    std::vector<quint8> m_bandKinds;
};
