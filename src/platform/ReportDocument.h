// A rendered report: its pages as compact lists of drawing operations in
// millimetres. The same pages paint on the preview, a printer or a PDF, and
// give their text (what was drawn, row by row) to exports and tests.
// A long report does not stay in memory: past memoryLimit() bytes, finished
// pages and their text go to a temporary file as they are laid out and are
// read back a page at a time when painted or exported.
#pragma once

#include "ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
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
    quint8 bandKind = 0;     // TBandKind of the band that drew it
    quint8 reserved = 0;
    quint32 band = 0;        // which band print (numbered from 0 through the report)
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
    TReportDocument();
    ~TReportDocument();
    TReportDocument(const TReportDocument&) = delete;
    TReportDocument& operator=(const TReportDocument&) = delete;

    QString caption() const { return m_caption; }
    QSizeF pageSize() const { return m_pageSize; }          // mm, as printed
    bool landscape() const { return m_landscape; }
    int pageCount() const { return int(m_pageIndex.size()); }

    // Bytes of pages and text a document keeps in memory before it moves
    // them to a temporary file (for documents rendered afterwards).
    static void setMemoryLimit(qsizetype bytes);
    static qsizetype memoryLimit();
    bool onDisk() const;                                     // some pages went to the file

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
    void forEachDetailRow(const std::function<void(const QStringList&)>& fn) const;
    QStringList columnTitles() const;

    // The display list, for exports. The operations of a page read from the
    // file stay valid until a few other pages have been read.
    const TReportOp* opsBegin(int page) const { return pageOps(page).data(); }
    const TReportOp* opsEnd(int page) const { return pageOps(page).data() + pageOps(page).size(); }
    const std::vector<TReportOp>& pageOps(int page) const;
    QString opText(const TReportOp& op, bool shownOnly = true) const;
    // The characters drawn, as stored: the page count placeholder is not
    // replaced. Valid until a few other blocks of text have been read.
    QStringView opView(const TReportOp& op) const
    {
        return op.kind == TReportOpKind::Text ? blockText(op.text, op.shown) : QStringView();
    }
    const TReportStyle& style(int i) const { return m_styles[size_t(i)]; }
    int styleCount() const { return int(m_styles.size()); }
    const QImage& image(int i) const { return m_images[size_t(i)]; }
    int imageCount() const { return int(m_images.size()); }
    static TBandKind bandKind(const TReportOp& op) { return TBandKind(op.bandKind); }
    qsizetype memoryUse() const;     // bytes of the display list held in memory

    static constexpr QChar kPageTotal = QChar(0x1);

private:
    friend class TReportRenderer;
    struct Store;
    QString m_caption;
    QSizeF m_pageSize;
    bool m_landscape = false;
    quint32 addText(const QString& s);
    void addPage(std::vector<TReportOp>&& ops);
    void finish();
    QStringView blockText(quint32 offset, quint32 len) const;

    // Text lives in fixed blocks, so a long report never copies what it
    // already holds and a finished block can go to the file whole.
    static constexpr quint32 kTextBlock = 1u << 18;
    struct PageEntry {
        qint64 offset = -1;      // in the file; -1 = in memory
        quint32 count = 0;
    };
    std::vector<PageEntry> m_pageIndex;
    std::unique_ptr<Store> m_store;
    std::vector<TReportStyle> m_styles;
    std::vector<QImage> m_images;
};
