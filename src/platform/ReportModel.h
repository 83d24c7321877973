// Band report layouts: a report is a page setup, page-level bands and a data
// section (detail band, nested groups, sub-details). Sizes are millimetres,
// fonts are points. A layout is declared once in code and rendered by
// TReport::Render into a TReportDocument (ReportDocument.h).
#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class TReport;
class TReportBand;
class TReportGroup;
class TReportSection;
class TReportSource;
class TReportDocument;

// Raised for layout mistakes found while rendering (unknown field names).
class TReportError : public std::runtime_error {
public:
    explicit TReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// --------------------------------------------------------------- formats

// How a value becomes text. Numbers use "," for decimals and "." for
// thousands, dates dd/MM/yyyy, whatever the machine's locale.
class TReportFormat {
public:
    enum Kind { fkAuto, fkFixed, fkThousands, fkMoney, fkDate, fkTime, fkDateTime, fkNumberMask, fkDateMask };

    TReportFormat() = default;                  // by the value's type (see autoText)
    static TReportFormat Fixed(int decimals) { return TReportFormat(fkFixed, decimals); }            // 1234,50
    static TReportFormat Thousands(int decimals = 2) { return TReportFormat(fkThousands, decimals); } // 1.234,50
    static TReportFormat Money() { return TReportFormat(fkMoney, 2); }                                // R$ 1.234,50
    static TReportFormat Date() { return TReportFormat(fkDate, 0); }                                  // 31/12/2024
    static TReportFormat Time() { return TReportFormat(fkTime, 0); }                                  // 23:59:59
    static TReportFormat DateTime() { return TReportFormat(fkDateTime, 0); }                          // 31/12/2024 23:59:59
    // Number picture as in "#,##0.00", "000000", "R$ #,##0.00": "0" a digit
    // always shown, "#" a digit when needed, "," thousands, "." the decimal
    // point; other characters are copied.
    static TReportFormat Mask(const QString& picture);
    // Qt date/time picture, e.g. "dd/MM/yyyy HH:mm".
    static TReportFormat DateMask(const QString& picture);

    Kind kind() const { return m_kind; }
    QString apply(const QVariant& value) const;

    // 1234.5 -> "1234,50" or "1.234,50".
    static QString number(double v, int decimals, bool thousands);
    // Null -> ""; integers plain; other numbers with up to 15 significant
    // digits ("2,5"); dates dd/MM/yyyy; date-times with time only when it is
    // not midnight; booleans "Sim"/"Não".
    static QString autoText(const QVariant& value);

private:
    TReportFormat(Kind k, int d) : m_kind(k), m_decimals(d) {}
    Kind m_kind = fkAuto;
    int m_decimals = 0;
    QString m_mask;
};

// --------------------------------------------------------------- fonts

struct TReportFont {
    QString Family = QStringLiteral("Arial");
    qreal Size = 8;      // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
};

// A band's or an item's changes to the report font.
struct TFontChange {
    std::optional<QString> Family;
    std::optional<qreal> Size;
    std::optional<bool> Bold, Italic, Underline, StrikeOut;
    std::optional<QColor> Color;
    TReportFont applyTo(TReportFont f) const;
};

// --------------------------------------------------------------- rows

class TReportFields;   // column names of a source (ReportEngine.cpp)

// The current row of a data section as the layout sees it.
class TReportRow {
public:
    bool isValid() const { return m_values != nullptr; }
    QVariant value(const QString& field) const;   // throws TReportError for an unknown name
    QVariant value(int column) const;
    bool has(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString str(const QString& field) const { return value(field).toString(); }
    double num(const QString& field) const { return value(field).toDouble(); }
    qint64 integer(const QString& field) const { return value(field).toLongLong(); }
    QDate date(const QString& field) const;
    int line() const { return m_line; }            // 1-based line within its section run
    int page() const { return m_page; }            // 1-based page being laid out
    const TReportRow* master() const { return m_master; }   // the master row of a sub-detail

private:
    friend class TReportRenderer;
    const QVector<QVariant>* m_values = nullptr;
    const TReportFields* m_fields = nullptr;
    const TReportRow* m_master = nullptr;
    int m_line = 0;
    int m_page = 0;
};

using TReportCalc = std::function<QVariant(const TReportRow&)>;
using TReportCondition = std::function<bool(const TReportRow&)>;

// --------------------------------------------------------------- items

enum class TReportItemKind { Text, Picture, Line, Shape };
// What a text item prints.
enum class TTextSource { Static, Field, Calc, Sum, Count, Avg, Min, Max, GroupCount };
enum class TReportAlign { Left, Center, Right, Justify };
enum class TReportVAlign { Top, Center, Bottom };
enum class TReportShape { Rectangle, RoundRect, Ellipse };
enum class TPictureFit { Stretch, KeepAspect, Center };
enum TFrameSide { fsNone = 0, fsLeft = 1, fsTop = 2, fsRight = 4, fsBottom = 8, fsAll = 15 };

// A justified memo narrower than this (200 design pixels at 96 per inch)
// prints as a plain left-aligned memo.
constexpr qreal kJustifyMinWidthMm = 200.0 * 25.4 / 96.0;

class TReportItem {
public:
    QString Name;
    TReportItemKind Kind = TReportItemKind::Text;
    qreal X = 0, Y = 0, W = 0, H = 0;      // mm from the band's top left; W 0 = as wide as the text
    bool Visible = true;
    TReportCondition PrintIf;              // per row; false skips the item

    // Text. Static text may hold [PAGE], [PAGES], [DATE], [TIME],
    // [DATETIME], [TITLE] and [LINE].
    TTextSource Source = TTextSource::Static;
    QString Text;
    QString Field;                          // Field source, or the aggregated field
    TReportCalc Calc;                       // Calc source, or the aggregated value
    const TReportGroup* Group = nullptr;    // GroupCount: the group counted
    QString Prefix, Suffix;                 // printed around the value
    TReportFormat Format;
    TReportAlign Align = TReportAlign::Left;
    TReportVAlign VAlign = TReportVAlign::Top;
    bool WordWrap = false;                  // memo: breaks into lines at the item's width
    bool Stretch = false;                   // memo grows (and its band with it) to show every line
    bool Clip = true;                       // a single line is cut at the item's right edge
    qreal Padding = 0;                      // mm inside the left and right edges
    TFontChange Font;
    QColor Background;                      // invalid = none
    int Frame = fsNone;                     // TFrameSide bits
    qreal FrameWidth = 0.2;                 // mm
    QColor FrameColor = Qt::black;
    bool StretchToBand = false;             // height follows the band's final height

    // Picture: a fixed image, or the image bytes of Field / Calc.
    QImage Picture;
    TPictureFit Fit = TPictureFit::Stretch;

    // Line (from X,Y to X+W,Y+H; a negative W reaches the band's right edge) and shape.
    TReportShape Shape = TReportShape::Rectangle;
    QColor PenColor = Qt::black;
    qreal PenWidth = 0.2;                   // mm; 0 = no outline
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor Brush;                           // invalid = not filled

    // Chaining helpers.
    TReportItem& named(const QString& n) { Name = n; return *this; }
    TReportItem& left() { Align = TReportAlign::Left; return *this; }
    TReportItem& center() { Align = TReportAlign::Center; return *this; }
    TReportItem& right() { Align = TReportAlign::Right; return *this; }
    // Justified text wraps and stretches (set Stretch false to keep the height).
    TReportItem& justify() { Align = TReportAlign::Justify; WordWrap = true; Stretch = true; return *this; }
    TReportItem& middle() { VAlign = TReportVAlign::Center; return *this; }
    TReportItem& bold(bool b = true) { Font.Bold = b; return *this; }
    TReportItem& italic(bool b = true) { Font.Italic = b; return *this; }
    TReportItem& underline(bool b = true) { Font.Underline = b; return *this; }
    TReportItem& size(qreal pt) { Font.Size = pt; return *this; }
    TReportItem& family(const QString& f) { Font.Family = f; return *this; }
    TReportItem& color(const QColor& c) { Font.Color = c; return *this; }
    TReportItem& format(const TReportFormat& f) { Format = f; return *this; }
    TReportItem& prefix(const QString& p) { Prefix = p; return *this; }
    TReportItem& suffix(const QString& s) { Suffix = s; return *this; }
    TReportItem& memo(bool stretch = true) { WordWrap = true; Stretch = stretch; return *this; }
    TReportItem& noClip() { Clip = false; return *this; }
    TReportItem& padding(qreal mm) { Padding = mm; return *this; }
    TReportItem& framed(int sides = fsAll, qreal width = 0.2) { Frame = sides; FrameWidth = width; return *this; }
    TReportItem& fill(const QColor& c) { Background = c; Brush = c; return *this; }
    TReportItem& stretchToBand() { StretchToBand = true; return *this; }
    TReportItem& printIf(TReportCondition c) { PrintIf = std::move(c); return *this; }
    TReportItem& fit(TPictureFit f) { Fit = f; return *this; }
    TReportItem& pen(const QColor& c, qreal width = 0.2, Qt::PenStyle s = Qt::SolidLine)
    {
        PenColor = c; PenWidth = width; PenStyle = s; return *this;
    }
};

// --------------------------------------------------------------- bands

enum class TBandKind {
    Title,          // once, on the first page
    PageHeader,     // top of every page
    ColumnHeader,   // below the page header (and the title) on every page
    GroupHeader,    // when a group's key changes
    DataHeader,     // before the rows of a data section
    Detail,         // one per row
    DataFooter,     // after the rows of a data section
    GroupFooter,    // when a group ends
    Summary,        // once, after the last row
    PageFooter      // bottom of every page
};

// Line shading: odd lines of the band's own section, or (sub-detail bands)
// the odd lines of the master row they belong to.
enum class TZebra { Off, OddLines, MasterOddLines };

class TReportBand {
public:
    TReportBand(TBandKind kind, TReport* report, TReportSection* section, TReportGroup* group);
    TReportBand(const TReportBand&) = delete;
    TReportBand& operator=(const TReportBand&) = delete;

    TBandKind Kind;
    QString Name;
    qreal Height = 0;               // mm; grows with stretching memos
    bool Visible = true;
    bool ForceNewPage = false;      // starts a new page unless the page has no data yet
    bool KeepWithNext = false;      // moves to the next page with the band after it
    bool KeepWithPrevious = false;  // takes the band before it to the next page
    bool PrintOnFirstPage = true;   // page header and column header
    bool PrintOnLastPage = true;    // page footer
    bool RepeatOnNewPage = false;   // group and data headers: printed again on each new page
    TZebra Zebra = TZebra::Off;
    QColor ZebraColor = QColor(0xE3, 0xE3, 0xE3);
    QColor Color;                   // band background; invalid = none
    TFontChange Font;
    TReportCondition PrintIf;       // per row; false skips the band

    TReportItem& AddLabel(qreal x, qreal y, qreal w, qreal h, const QString& text);
    TReportItem& AddField(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddCalc(qreal x, qreal y, qreal w, qreal h, TReportCalc calc);
    TReportItem& AddMemo(qreal x, qreal y, qreal w, qreal h, const QString& text);
    TReportItem& AddSum(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddSum(qreal x, qreal y, qreal w, qreal h, TReportCalc value);
    TReportItem& AddCount(qreal x, qreal y, qreal w, qreal h);
    TReportItem& AddAvg(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddMin(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddMax(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddGroupCount(qreal x, qreal y, qreal w, qreal h, const TReportGroup& group);
    TReportItem& AddPicture(qreal x, qreal y, qreal w, qreal h, const QImage& image);
    TReportItem& AddPictureField(qreal x, qreal y, qreal w, qreal h, const QString& field);
    TReportItem& AddLine(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0.2);
    TReportItem& AddHLine(qreal y, qreal width = 0.2);   // across the band
    TReportItem& AddVLine(qreal x, qreal width = 0.2);   // full (stretched) band height
    TReportItem& AddRect(qreal x, qreal y, qreal w, qreal h);
    TReportItem& AddShape(TReportShape shape, qreal x, qreal y, qreal w, qreal h);

    TReportBand& height(qreal h) { Height = h; return *this; }
    TReportBand& named(const QString& n) { Name = n; return *this; }
    TReportBand& bold(bool b = true) { Font.Bold = b; return *this; }

    TReportItem* FindItem(const QString& name) const;
    const std::vector<std::unique_ptr<TReportItem>>& Items() const { return m_items; }
    TReport* report() const { return m_report; }
    TReportSection* section() const { return m_section; }
    TReportGroup* group() const { return m_group; }

private:
    TReportItem& add(TReportItemKind kind, qreal x, qreal y, qreal w, qreal h);
    TReport* m_report;
    TReportSection* m_section;
    TReportGroup* m_group;
    std::vector<std::unique_ptr<TReportItem>> m_items;
};

// --------------------------------------------------------------- groups

class TReportGroup {
public:
    TReportGroup(TReportSection* section, int level) : m_section(section), m_level(level) {}
    TReportGroup(const TReportGroup&) = delete;
    TReportGroup& operator=(const TReportGroup&) = delete;

    QString Name;
    QString KeyField;      // the group changes when this field changes
    TReportCalc Key;       // or when this value changes (a constant makes one group)

    // Created on first call; a height >= 0 sets it. The header keeps with
    // the first line under it.
    TReportBand& Header(qreal height = -1);
    TReportBand& Footer(qreal height = -1);
    TReportBand* header() const { return m_header.get(); }
    TReportBand* footer() const { return m_footer.get(); }
    TReportSection* section() const { return m_section; }
    int level() const { return m_level; }    // 0 = outermost

private:
    TReportSection* m_section;
    int m_level;
    std::unique_ptr<TReportBand> m_header, m_footer;
};

// --------------------------------------------------------------- sections

// A sub-detail's rows for one master row.
using TReportSourceFactory = std::function<std::unique_ptr<TReportSource>(const TReportRow& master)>;

class TReportSection {
public:
    TReportSection(TReport* report, TReportSection* parent) : m_report(report), m_parent(parent) {}
    TReportSection(const TReportSection&) = delete;
    TReportSection& operator=(const TReportSection&) = delete;

    QString Name;
    TReportSourceFactory Source;   // sub-details only

    // Groups nest in the order they are added.
    TReportGroup& AddGroup(const QString& keyField);
    TReportGroup& AddGroup(TReportCalc key);
    TReportBand& Header(qreal height = -1);    // before the rows (keeps with the first)
    TReportBand& Detail(qreal height = -1);
    TReportBand& Footer(qreal height = -1);    // after the rows
    // A sub-detail printed under each detail row, fed by the factory.
    TReportSection& AddSubDetail(TReportSourceFactory source);

    const std::vector<std::unique_ptr<TReportGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<TReportSection>>& SubDetails() const { return m_children; }
    TReportBand* header() const { return m_header.get(); }
    TReportBand* detail() const { return m_detail.get(); }
    TReportBand* footer() const { return m_footer.get(); }
    TReportSection* parent() const { return m_parent; }
    TReport* report() const { return m_report; }

private:
    TReport* m_report;
    TReportSection* m_parent;
    std::vector<std::unique_ptr<TReportGroup>> m_groups;
    std::vector<std::unique_ptr<TReportSection>> m_children;
    std::unique_ptr<TReportBand> m_header, m_detail, m_footer;
};

// --------------------------------------------------------------- page, report

enum class TPageOrientation { Portrait, Landscape };

struct TReportPage {
    QSizeF Size{210, 297};        // mm, as the paper stands in portrait (A4)
    TPageOrientation Orientation = TPageOrientation::Portrait;
    qreal LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;

    void setMargins(qreal all) { LeftMargin = TopMargin = RightMargin = BottomMargin = all; }
    QSizeF paperSize() const;     // as printed (landscape swaps)
    qreal contentWidth() const { return paperSize().width() - LeftMargin - RightMargin; }
    qreal contentHeight() const { return paperSize().height() - TopMargin - BottomMargin; }
};

class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    QString Caption;            // the report's title: preview caption, [TITLE], PDF title
    TReportPage Page;
    TReportFont Font;           // Arial 8
    QDateTime PrintDate;        // [DATE] and [TIME]; the clock when not set

    // Page-level bands, created on first call; a height >= 0 sets it.
    TReportBand& TitleBand(qreal height = -1);
    TReportBand& PageHeader(qreal height = -1);
    TReportBand& ColumnHeader(qreal height = -1);
    TReportBand& Summary(qreal height = -1);
    TReportBand& PageFooter(qreal height = -1);
    TReportBand* titleBand() const { return m_title.get(); }
    TReportBand* pageHeader() const { return m_pageHeader.get(); }
    TReportBand* columnHeader() const { return m_columnHeader.get(); }
    TReportBand* summary() const { return m_summary.get(); }
    TReportBand* pageFooter() const { return m_pageFooter.get(); }

    // The main data section, fed by the source given to Render.
    TReportSection& Data() { return *m_data; }
    const TReportSection& Data() const { return *m_data; }
    TReportBand& Detail(qreal height = -1) { return m_data->Detail(height); }
    TReportGroup& AddGroup(const QString& keyField) { return m_data->AddGroup(keyField); }
    TReportGroup& AddGroup(TReportCalc key) { return m_data->AddGroup(std::move(key)); }

    // Bands and items by name, anywhere in the layout; null when missing.
    TReportBand* FindBand(const QString& name) const;
    TReportItem* FindItem(const QString& name) const;
    void forEachBand(const std::function<void(TReportBand&)>& fn) const;

    // Lays the report out, reading the rows once, and returns its pages.
    std::shared_ptr<TReportDocument> Render(TReportSource* source = nullptr) const;
    std::shared_ptr<TReportDocument> Render(TReportSource& source) const { return Render(&source); }

private:
    std::unique_ptr<TReportBand> m_title, m_pageHeader, m_columnHeader, m_summary, m_pageFooter;
    std::unique_ptr<TReportSection> m_data;
};
