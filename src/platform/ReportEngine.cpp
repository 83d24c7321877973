// Lays a report out into pages: one pass over the rows, bands rendered into
// operations and placed on the page, with page breaks, keeping, splitting
// of bands taller than the room left, groups, sub-details and totals.
#include "ReportEngine.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

// Column names of a source, looked up without regard to case.
class TReportFields {
public:
    // Names are upper-cased here and again on lookup, so of two names that differ only in case the
    // later column wins. The pre-increment makes ids start at 1, which leaves 0 free to mean "not
    // resolved yet" in PItem and PGroup.
    explicit TReportFields(const QStringList& names) : m_names(names), m_id(++s_ids)
    {
        for (int i = 0; i < names.size(); ++i) m_index.insert(names[i].toUpper(), i);
    }
    quint64 id() const { return m_id; }
    int indexOf(const QString& name) const { return m_index.value(name.toUpper(), -1); }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    quint64 m_id;
    static inline quint64 s_ids = 0;
};

// --------------------------------------------------------------- rows

QVariant TReportRow::value(const QString& field) const
{
    const int i = m_fields ? m_fields->indexOf(field) : -1;
    // Two kinds of miss are kept apart: a row with no field list at all yields an invalid value,
    // while a list that lacks the name throws, so a misspelt field stops the report.
    if (i < 0) {
        if (!m_fields) return QVariant();
        throw TReportError(QStringLiteral("Campo \"%1\" não existe nos dados do relatório.").arg(field));
    }
    return value(i);
}

QVariant TReportRow::value(int column) const
{
    // m_values is null until a first row is read, as in a report without rows, so bands printed
    // then get invalid values through this path.
    if (!m_values || column < 0 || column >= m_values->size()) return QVariant();
    return m_values->at(column);
}

bool TReportRow::has(const QString& field) const
{
    return m_fields && m_fields->indexOf(field) >= 0;
}

QDate TReportRow::date(const QString& field) const
{
    const QVariant v = value(field);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// --------------------------------------------------------------- renderer

namespace {

// Slack in millimetres for comparing sums of floats. Without it a band or word that fits exactly
// could be pushed to the next page or line by rounding.
constexpr float kEps = 0.01f;

// Text measured at 1200 dots per inch with unhinted fonts and no kerning
// (as painted), so a layout breaks its lines the same way on every machine
// and every device. A text's width is the sum of its characters' advances.
class Measurer {
public:
    // The one-pixel image is not drawn on; it gives the font metrics a fixed resolution. 1200 dots
    // per inch is 1200 / 0.0254, or 47244 dots per metre after rounding.
    Measurer() : m_ref(1, 1, QImage::Format_ARGB32)
    {
        m_ref.setDotsPerMeterX(qRound(1200 / 0.0254));
        m_ref.setDotsPerMeterY(qRound(1200 / 0.0254));
    }
    // Registers a font and returns its index, the handle that width(), fit(), lineHeight() and
    // space() take. Indices stay valid because fonts are only appended.
    int add(const TReportStyle& s)
    {
        QFont f(s.family);
        f.setPointSizeF(s.sizePt);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        f.setUnderline(s.underline);
        f.setStrikeOut(s.strikeOut);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        Font m;
        m.fm = std::make_unique<QFontMetricsF>(f, &m_ref);
        // A negative entry marks a character not measured yet. The table must be filled before the
        // calls to advance() below, which read it.
        m.table.fill(-1.0f);
        m_fonts.push_back(std::move(m));
        const int i = int(m_fonts.size()) - 1;
        // An upper estimate for one character's width. fit() multiplies it by the length to accept
        // short texts without adding up their characters.
        m_fonts.back().wide = advance(m_fonts.back(), QLatin1Char('W')) * 1.1f;
        m_fonts.back().space = advance(m_fonts.back(), QLatin1Char(' '));
        m_fonts.back().height = float(m_fonts.back().fm->height() * kPxToMm);
        return i;
    }
    float width(int m, QStringView s) const
    {
        const Font& f = m_fonts[size_t(m)];
        float w = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            // A surrogate pair is one visible character, so both halves are measured together and
            // the loop skips the second. A lone surrogate goes through advance() like any other
            // unit.
            if (c.isHighSurrogate() && i + 1 < s.size()) {
                w += float(f.fm->horizontalAdvance(s.mid(i, 2).toString()) * kPxToMm);
                ++i;
                continue;
            }
            w += advance(f, c);
        }
        return w;
    }
    float lineHeight(int m) const { return m_fonts[size_t(m)].height; }
    float space(int m) const { return m_fonts[size_t(m)].space; }
    // Characters of s that fit in w.
    qsizetype fit(int m, QStringView s, float w) const
    {
        const Font& f = m_fonts[size_t(m)];
        // Shortcut for the common case: with wide at 3 mm, ten characters are taken to fit in 30
        // mm or more, and the loop is skipped.
        if (float(s.size()) * f.wide <= w) return s.size();
        float acc = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            acc += advance(f, s[i]);
            // Returns the index of the first character that overflows, which equals the number
            // that fit. It is 0 when even the first is too wide, so a caller that must advance has
            // to raise it to 1, as wrapPlain does.
            if (acc > w + 0.01f) return i;
        }
        return s.size();
    }

private:
    // One dot at 1200 per inch is about 0.0212 mm, so an advance of 100 dots counts as 2.12 mm.
    static constexpr double kPxToMm = 25.4 / 1200.0;
    struct Font {
        std::unique_ptr<QFontMetricsF> fm;
        // Mutable, like the hash below, because measuring is logically const but stores what it
        // finds. It is indexed directly by code unit, below 0x250.
        mutable std::array<float, 0x250> table;   // Latin advances, filled on use
        mutable QHash<char16_t, float> other;
        float wide = 0, space = 0, height = 0;
    };
    static float advance(const Font& f, QChar c)
    {
        const char16_t u = c.unicode();
        if (u < f.table.size()) {
            // A reference into the table, so that the assignment on the next line also stores the
            // measured advance for later calls.
            float& a = f.table[u];
            if (a < 0) a = float(f.fm->horizontalAdvance(c) * kPxToMm);
            return a;
        }
        auto it = f.other.constFind(u);
        if (it != f.other.constEnd()) return *it;
        const float a = float(f.fm->horizontalAdvance(c) * kPxToMm);
        f.other.insert(u, a);
        return a;
    }
    QImage m_ref;
    std::vector<Font> m_fonts;
};

enum class Token { Literal, Page, Pages, Date, Time, DateTime, Title, Line };
struct Segment {
    Token token;
    QString text;
};

// Splits static text into literal runs and tokens once, at preparation, so printing need not
// search it again. "Pg [PAGE]/[pages]" gives the literal "Pg ", Page, the literal "/" and Pages.
std::vector<Segment> parseTokens(const QString& s)
{
    static const std::pair<const char*, Token> names[] = {
        {"[PAGE]", Token::Page}, {"[PAGES]", Token::Pages}, {"[DATE]", Token::Date}, {"[TIME]", Token::Time},
        {"[DATETIME]", Token::DateTime}, {"[TITLE]", Token::Title}, {"[LINE]", Token::Line}};
    std::vector<Segment> out;
    QString lit;
    qsizetype i = 0;
    while (i < s.size()) {
        bool matched = false;
        if (s[i] == QLatin1Char('[')) {
            for (const auto& [name, tok] : names) {
                const QLatin1StringView n(name);
                // The closing bracket is part of the compared name, so "[PAGE]" cannot match the
                // start of "[PAGES]", nor "[DATE]" that of "[DATETIME]", and the table's order
                // does not matter.
                if (s.mid(i, n.size()).compare(n, Qt::CaseInsensitive) == 0) {
                    if (!lit.isEmpty()) out.push_back({Token::Literal, lit});
                    lit.clear();
                    out.push_back({tok, QString()});
                    i += n.size();
                    matched = true;
                    break;
                }
            }
        }
        // An unknown name in brackets ends up here one character at a time and prints as written.
        if (!matched) lit += s[i++];
    }
    if (!lit.isEmpty()) out.push_back({Token::Literal, lit});
    return out;
}

struct PSec;

// A layout item with what preparation worked out for it: styles, tokens, accumulator and column.
// It points into the TReport, which must outlive the renderer. An index of -1 means there is none.
struct PItem {
    const TReportItem* it = nullptr;
    quint16 id = 0;
    int style = -1;          // text style / shape style
    int measure = -1;        // measurer index of the text style
    int frameStyle = -1;
    int fillStyle = -1;
    std::vector<Segment> segments;   // static text with tokens
    bool hasTokens = false;
    int slot = -1;           // accumulator of aggregates
    int fieldIdx = -1;
    // Id of the field list that fieldIdx was looked up in. When a source with other columns
    // arrives its id differs, and resolve() looks the name up again.
    quint64 resolvedFor = 0;
};

struct PBand {
    const TReportBand* band = nullptr;
    PSec* sec = nullptr;     // null: page-level band (uses the main rows)
    int level = -1;          // group level of group bands
    // Accumulators keep pointers to these elements, so nothing may be added or removed once
    // prepareBand has returned.
    std::vector<PItem> items;
    int zebraStyle = -1;
    int colorStyle = -1;
};

// Header and footer are held by pointer, so their addresses survive when the vector of groups
// grows; m_repeats and the accumulators rely on that.
struct PGroup {
    const TReportGroup* group = nullptr;
    std::unique_ptr<PBand> header, footer;
    int keyIdx = -1;
    quint64 resolvedFor = 0;
};

// A section prepared for printing, shared by all of its runs. What belongs to a single pass over a
// source lives in Run instead.
struct PSec {
    const TReportSection* sec = nullptr;
    PSec* parent = nullptr;
    std::unique_ptr<PBand> header, detail, footer;
    std::vector<PGroup> groups;
    std::vector<std::unique_ptr<PSec>> children;
    std::vector<int> accs;           // accumulators fed by this section's rows
    // Kept between runs: a sub-detail is run again for each master row, and reusing the same list
    // keeps the columns already resolved valid.
    std::shared_ptr<TReportFields> lastFields;
};

// Running totals of one aggregate item. One structure serves all the aggregate kinds, and
// slotValue() picks the member that the item's source asks for.
struct Acc {
    PItem* item = nullptr;
    PSec* sec = nullptr;
    int level = -1;                   // reset when this group level opens; -1 per run
    double sum = 0;
    qint64 count = 0;                 // non-null values
    // Rows fed, nulls included. For a group count it holds the number of times the group opened
    // instead.
    qint64 rows = 0;
    QVariant min, max;
    void reset() { sum = 0; count = 0; rows = 0; min = max = QVariant(); }
};

// Operations of one band print, y from the band's top.
struct Scratch {
    std::vector<TReportOp> ops;
    float height = 0;
    void clear() { ops.clear(); height = 0; }
};

// A data band already on the current page: its range in m_pageOps, top and height. commit() uses
// these to lift the last bands off the page and set them down on the next one.
struct Placed {
    quint32 opBegin, opEnd;
    float y, h;
    quint32 serial;
    bool keepWithNext;
};

} // namespace

class TReportRenderer {
public:
    TReportRenderer(const TReport& report, TReportDocument& doc) : m_report(report), m_doc(doc) {}
    void run(TReportSource* source);

private:
    // State of one pass over a source. curRow and prevRow point at the cur and prev members, so a
    // Run must stay where it is once initRun has filled it.
    struct Run {
        PSec* ps = nullptr;
        TReportSource* src = nullptr;
        std::shared_ptr<TReportFields> fields;
        QVector<QVariant> cur, prev;
        int line = 0;
        TReportRow curRow, prevRow;
        std::vector<QVariant> keys;
    };
    // A header to print again at the top of new pages while its section or group is open. It keeps
    // its own values, because by then the run has moved on to later rows.
    struct Repeat {
        PBand* band;
        Run* run;
        QVector<QVariant> values;
        int line;
        // Serial of the header's first print. commit() compares it to avoid repeating a header
        // that is itself being moved to the new page.
        quint32 serial;
        // Group level, or -1 for a section header, which closeGroups therefore does not remove.
        int level;
    };

    // preparation
    std::unique_ptr<PBand> prepareBand(const TReportBand* b, PSec* sec, int level);
    std::unique_ptr<PSec> prepareSection(const TReportSection& s, PSec* parent);
    int styleOf(const TReportStyle& s);
    int textStyle(const TReportItem& it, const TReportBand& b);
    int shapeStyle(const QColor& pen, qreal width, Qt::PenStyle ps, const QColor& brush);

    // data
    void initRun(Run& run, PSec& ps, TReportSource* src, const TReportRow* master);
    void runSection(Run& run);
    std::shared_ptr<TReportFields> fieldsFor(PSec& ps, TReportSource* src);
    void openGroups(Run& run, int from);
    void closeGroups(Run& run, int downTo, const TReportRow& row);
    QVariant groupKey(PGroup& g, Run& run);
    void resetSlots(PSec* ps, int fromLevel);
    void feedSlots(PSec& ps, const TReportRow& row);
    QVariant slotValue(const Acc& a) const;
    QVariant itemValue(PItem& pi, const TReportRow& row, const TReportFields* fields);
    void resolve(PItem& pi, const TReportFields* fields);

    // bands
    bool printBand(PBand* pb, const TReportRow& row, bool data = true);
    void renderBand(PBand& pb, const TReportRow& row);
    void renderText(PItem& pi, const TReportRow& row, const TReportFields* fields, float x0, float& bottom);
    void renderPicture(PItem& pi, const TReportRow& row, const TReportFields* fields, float x0);
    void renderFrame(PItem& pi, float x, float y, float w, float h);
    QString itemText(PItem& pi, const TReportRow& row, const TReportFields* fields, bool& pageTotal);
    quint32 addText(const QString& s);
    int imageIndex(const QVariant& v);

    // pages
    void newPage();
    void finishPage(bool last);
    void commit(const TReportBand& band, bool data);
    void append(const std::vector<TReportOp>& ops, float h, quint32 serial, bool keepWithNext, bool data);
    void split(std::vector<TReportOp> ops, float h, quint32 serial, bool keepWithNext);
    float contentTop() const { return float(m_report.Page.TopMargin); }

    const TReport& m_report;
    TReportDocument& m_doc;
    Measurer m_measure;
    std::unique_ptr<PSec> m_root;
    std::unique_ptr<PBand> m_title, m_pageHeader, m_columnHeader, m_summary, m_pageFooter;
    // Runs parallel to the document's styles and gives the Measurer index of a text style. Shape
    // styles share the numbering and stay at -1.
    std::vector<int> m_styleMeasure;
    std::vector<Acc> m_slots;
    // Group counts are fed when a group opens, not by rows, so openGroups needs to find the
    // accumulators by group.
    QHash<const TReportGroup*, std::vector<int>> m_groupCountSlots;
    quint16 m_nextItemId = 0;
    QHash<QPair<size_t, qsizetype>, int> m_imageCache;   // picture bytes (digest, size) -> image
    QHash<qint64, int> m_staticImages;

    std::unique_ptr<Run> m_rootRun;
    // Works as a stack, outer headers before inner ones, which is also the order in which newPage
    // prints them.
    std::vector<Repeat> m_repeats;
    // Filled just while commit() moves bands across a page break, and empty otherwise.
    std::vector<quint32> m_skipRepeats;

    Scratch m_scratch;
    std::vector<TReportOp> m_pageOps;   // the page being laid out
    std::vector<Placed> m_placed;
    // Number for the next band print. commit() and finishPage() each take one, so headers, footers
    // and repeats use up numbers too.
    quint32 m_serial = 0;
    int m_page = -1;
    // m_y is where the next band goes, m_limit the lowest point data may reach, and m_freshTop the
    // position just below the page's headers. An m_y above m_freshTop means the page has been
    // used.
    float m_y = 0, m_limit = 0, m_freshTop = 0;
    // Set by data bands only. A page holding nothing but headers counts as empty, which keeps a
    // forced break from leaving a blank page behind.
    bool m_pageHasData = false;
    // The first page starts once the first main row is read, so its page
    // header and title show that row's fields.
    bool m_firstPagePending = false;
    // Read once at the start, so the date and time tokens agree on all pages of a long report.
    QDateTime m_now;
};

// --------------------------------------------------------------- preparation

int TReportRenderer::styleOf(const TReportStyle& s)
{
    // Equal styles share one entry, so an operation needs just a small index. The linear search
    // runs at preparation, not for each row.
    for (size_t i = 0; i < m_doc.m_styles.size(); ++i)
        if (m_doc.m_styles[i] == s) return int(i);
    m_doc.m_styles.push_back(s);
    return int(m_doc.m_styles.size()) - 1;
}

int TReportRenderer::textStyle(const TReportItem& it, const TReportBand& b)
{
    // The report's font goes through the band's settings first and the item's last.
    const TReportFont f = it.Font.applyTo(b.Font.applyTo(m_report.Font));
    TReportStyle s;
    s.family = f.Family;
    s.sizePt = float(f.Size);
    s.bold = f.Bold;
    s.italic = f.Italic;
    s.underline = f.Underline;
    s.strikeOut = f.StrikeOut;
    s.textColor = f.Color;
    const int idx = styleOf(s);
    // Shape styles may have taken indices in between, so the list can grow by several places, each
    // filled with -1 for "not measured".
    if (m_styleMeasure.size() <= size_t(idx)) m_styleMeasure.resize(size_t(idx) + 1, -1);
    if (m_styleMeasure[size_t(idx)] < 0) {
        m_styleMeasure[size_t(idx)] = m_measure.add(s);
        m_doc.m_styles[size_t(idx)].lineHeight = m_measure.lineHeight(m_styleMeasure[size_t(idx)]);
    }
    return idx;
}

// A width of 0 or Qt::NoPen leaves the pen invalid, which means no outline. Plain fills are
// requested that way, with an invalid pen colour and just a brush.
int TReportRenderer::shapeStyle(const QColor& pen, qreal width, Qt::PenStyle ps, const QColor& brush)
{
    TReportStyle s;
    s.family.clear();
    s.sizePt = 0;
    if (width > 0 && ps != Qt::NoPen) {
        s.pen = pen;
        s.penWidth = float(width);
        s.penStyle = ps;
    }
    s.brush = brush;
    return styleOf(s);
}

std::unique_ptr<PBand> TReportRenderer::prepareBand(const TReportBand* b, PSec* sec, int level)
{
    // A missing band gives a null pointer, which printBand later refuses, so callers need not
    // check for bands the report lacks.
    if (!b) return nullptr;
    auto pb = std::make_unique<PBand>();
    pb->band = b;
    pb->sec = sec;
    pb->level = level;
    if (b->Zebra != TZebra::Off) pb->zebraStyle = shapeStyle(QColor(), 0, Qt::NoPen, b->ZebraColor);
    if (b->Color.isValid()) pb->colorStyle = shapeStyle(QColor(), 0, Qt::NoPen, b->Color);
    pb->items.reserve(b->Items().size());
    for (const auto& up : b->Items()) {
        const TReportItem& it = *up;
        PItem pi;
        pi.it = &it;
        // Numbered through the whole report in the order of preparation; the operations carry the
        // number, so they can be traced back to their item.
        pi.id = m_nextItemId++;
        switch (it.Kind) {
        case TReportItemKind::Text:
            pi.style = textStyle(it, *b);
            pi.measure = m_styleMeasure[size_t(pi.style)];
            if (it.Source == TTextSource::Static) {
                pi.segments = parseTokens(it.Text);
                pi.hasTokens = std::any_of(pi.segments.begin(), pi.segments.end(),
                                           [](const Segment& s) { return s.token != Token::Literal; });
            }
            break;
        case TReportItemKind::Picture:
            break;
        case TReportItemKind::Line:
            pi.style = shapeStyle(it.PenColor, it.PenWidth, it.PenStyle, QColor());
            break;
        case TReportItemKind::Shape:
            pi.style = shapeStyle(it.PenColor, it.PenWidth, it.PenStyle, it.Brush);
            break;
        }
        if (it.Kind == TReportItemKind::Text || it.Kind == TReportItemKind::Picture) {
            if (it.Frame != fsNone) pi.frameStyle = shapeStyle(it.FrameColor, it.FrameWidth, Qt::SolidLine, QColor());
            if (it.Background.isValid()) pi.fillStyle = shapeStyle(QColor(), 0, Qt::NoPen, it.Background);
        }
        pb->items.push_back(std::move(pi));
    }
    // Accumulators: their scope follows the band they print in.
    for (PItem& pi : pb->items) {
        // Done in a second loop because the accumulators store the items' addresses, which are
        // final only once the vector has stopped growing.
        const TTextSource src = pi.it->Source;
        if (pi.it->Kind != TReportItemKind::Text || src == TTextSource::Static || src == TTextSource::Field ||
            src == TTextSource::Calc)
            continue;
        Acc a;
        a.item = &pi;
        // Page-level bands have no section and fall back to the root, so m_root must be assigned
        // before they are prepared.
        a.sec = sec ? sec : m_root.get();
        // Group bands total over their own group. With -1, resetSlots leaves the accumulator alone
        // when groups open and clears it at the start of a run.
        a.level = (b->Kind == TBandKind::GroupHeader || b->Kind == TBandKind::GroupFooter) ? level : -1;
        pi.slot = int(m_slots.size());
        m_slots.push_back(a);
        // Kept out of accs on purpose: if rows fed it as well, it would count rows on top of group
        // openings.
        if (src == TTextSource::GroupCount) {
            if (pi.it->Group) m_groupCountSlots[pi.it->Group].push_back(pi.slot);
        } else {
            a.sec->accs.push_back(pi.slot);
        }
    }
    return pb;
}

std::unique_ptr<PSec> TReportRenderer::prepareSection(const TReportSection& s, PSec* parent)
{
    auto ps = std::make_unique<PSec>();
    ps->sec = &s;
    ps->parent = parent;
    // The address stays good after the unique_ptr is moved to its owner, so bands and children can
    // point back to it.
    PSec* raw = ps.get();
    ps->header = prepareBand(s.header(), raw, -1);
    for (const auto& g : s.Groups()) {
        PGroup pg;
        pg.group = g.get();
        pg.header = prepareBand(g->header(), raw, g->level());
        ps->groups.push_back(std::move(pg));
    }
    ps->detail = prepareBand(s.detail(), raw, -1);
    for (const auto& c : s.SubDetails()) ps->children.push_back(prepareSection(*c, raw));
    // Footers are prepared in a loop of their own, after the detail and the sub-details, so that
    // their item numbers come after those.
    for (size_t i = 0; i < s.Groups().size(); ++i)
        ps->groups[i].footer = prepareBand(s.Groups()[i]->footer(), raw, s.Groups()[i]->level());
    ps->footer = prepareBand(s.footer(), raw, -1);
    return ps;
}

// --------------------------------------------------------------- values

void TReportRenderer::resolve(PItem& pi, const TReportFields* fields)
{
    const quint64 id = fields ? fields->id() : 0;
    // The usual path for each printed value: one comparison of ids instead of a search by name.
    if (pi.resolvedFor == id && id != 0) return;
    pi.resolvedFor = id;
    pi.fieldIdx = -1;
    // An item without a field keeps index -1, and itemValue then returns an invalid value instead
    // of raising an error.
    if (!fields || pi.it->Field.isEmpty()) return;
    pi.fieldIdx = fields->indexOf(pi.it->Field);
    if (pi.fieldIdx < 0)
        throw TReportError(QStringLiteral("Campo \"%1\" não existe nos dados do relatório.").arg(pi.it->Field));
}

QVariant TReportRenderer::itemValue(PItem& pi, const TReportRow& row, const TReportFields* fields)
{
    // A calculation takes precedence, and the item's field name is then not looked up, so it need
    // not exist in the source.
    if (pi.it->Calc) return pi.it->Calc(row);
    resolve(pi, fields);
    return pi.fieldIdx >= 0 ? row.value(pi.fieldIdx) : QVariant();
}

void TReportRenderer::resetSlots(PSec* ps, int fromLevel)
{
    for (Acc& a : m_slots) {
        if (a.sec != ps) continue;
        // A negative level clears the whole section. With level 1, accumulators of levels 1 and 2
        // start again while level 0 and the per-run ones (-1) go on counting.
        if (fromLevel < 0 || a.level >= fromLevel) a.reset();
    }
}

// Adds one row to the section's accumulators. For the values 4, null and 8 it leaves rows at 3,
// count at 2 and sum at 12.
void TReportRenderer::feedSlots(PSec& ps, const TReportRow& row)
{
    for (int s : ps.accs) {
        Acc& a = m_slots[size_t(s)];
        ++a.rows;
        const TTextSource src = a.item->it->Source;
        // A plain row count has no value to read; it is served by rows alone, which has been
        // raised already.
        if (src == TTextSource::Count && a.item->it->Field.isEmpty() && !a.item->it->Calc) continue;
        const QVariant v = itemValue(*a.item, row, row.m_fields);
        if (v.isNull() || !v.isValid()) continue;
        ++a.count;
        if (src == TTextSource::Sum || src == TTextSource::Avg) a.sum += v.toDouble();
        // A null minimum means no value has been seen yet, so the first non-null one is taken
        // whatever it is. The maximum works the same way.
        if (src == TTextSource::Min && (a.min.isNull() || QVariant::compare(v, a.min) == QPartialOrdering::Less))
            a.min = v;
        if (src == TTextSource::Max && (a.max.isNull() || QVariant::compare(v, a.max) == QPartialOrdering::Greater))
            a.max = v;
    }
}

QVariant TReportRenderer::slotValue(const Acc& a) const
{
    switch (a.item->it->Source) {
    case TTextSource::Sum: return a.sum;
    case TTextSource::Count:
        // Without a field or calculation it counts all rows; with one, just those where the value
        // is not null.
        return (a.item->it->Field.isEmpty() && !a.item->it->Calc) ? QVariant(a.rows) : QVariant(a.count);
    // No values give an empty average rather than a division by zero, while a sum over nothing is
    // 0. Nulls do not weigh in: 4, null and 8 average 6.
    case TTextSource::Avg: return a.count ? QVariant(a.sum / double(a.count)) : QVariant();
    case TTextSource::Min: return a.min;
    case TTextSource::Max: return a.max;
    case TTextSource::GroupCount: return a.rows;
    default: return QVariant();
    }
}

QString TReportRenderer::itemText(PItem& pi, const TReportRow& row, const TReportFields* fields, bool& pageTotal)
{
    const TReportItem& it = *pi.it;
    QString s;
    switch (it.Source) {
    case TTextSource::Static:
        if (!pi.hasTokens) {
            s = it.Text;
            break;
        }
        for (const Segment& seg : pi.segments) {
            switch (seg.token) {
            case Token::Literal: s += seg.text; break;
            case Token::Page: s += QString::number(m_page + 1); break;
            // The number of pages is unknown until layout ends, so a placeholder goes in, and the
            // caller is told because the text's final width is not known either.
            case Token::Pages: s += TReportDocument::kPageTotal; pageTotal = true; break;
            case Token::Date: s += m_now.date().toString(QStringLiteral("dd/MM/yyyy")); break;
            case Token::Time: s += m_now.time().toString(QStringLiteral("HH:mm:ss")); break;
            case Token::DateTime: s += m_now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); break;
            case Token::Title: s += m_report.Caption; break;
            case Token::Line: s += QString::number(row.line()); break;
            }
        }
        break;
    case TTextSource::Field:
    case TTextSource::Calc:
        s = it.Format.apply(itemValue(pi, row, fields));
        break;
    default:
        s = it.Format.apply(slotValue(m_slots[size_t(pi.slot)]));
        break;
    }
    // Added after formatting, so they also surround a value that formats to an empty text.
    if (!it.Prefix.isEmpty() || !it.Suffix.isEmpty()) s = it.Prefix + s + it.Suffix;
    return s;
}

quint32 TReportRenderer::addText(const QString& s)
{
    return m_doc.addText(s);
}

// Returns the picture's index in the document, or -1 when there is nothing to draw. A logo
// repeated on all pages is stored once.
int TReportRenderer::imageIndex(const QVariant& v)
{
    if (v.typeId() == QMetaType::QImage) {
        const QImage img = v.value<QImage>();
        if (img.isNull()) return -1;
        auto it = m_staticImages.constFind(img.cacheKey());
        // Copies of a QImage that share their pixels have the same cacheKey, so handing over the
        // same picture again finds the first entry.
        if (it != m_staticImages.constEnd()) return *it;
        m_doc.m_images.push_back(img);
        const int i = int(m_doc.m_images.size()) - 1;
        m_staticImages.insert(img.cacheKey(), i);
        return i;
    }
    const QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty()) return -1;
    const QPair<size_t, qsizetype> key(qHash(bytes), bytes.size());
    auto it = m_imageCache.constFind(key);
    if (it != m_imageCache.constEnd()) return *it;
    QImage img = QImage::fromData(bytes);
    int i = -1;
    if (!img.isNull()) {
        m_doc.m_images.push_back(img);
        i = int(m_doc.m_images.size()) - 1;
    }
    // A failed decode is stored too, as -1, so the same unreadable bytes are not decoded again for
    // each row.
    m_imageCache.insert(key, i);
    return i;
}

// --------------------------------------------------------------- band rendering

namespace {

struct WrappedLine {
    QString text;
    bool justify = false;
};

// Plain memo: paragraphs at line breaks, words at blanks; a word wider than
// the line is broken where it must.
std::vector<WrappedLine> wrapPlain(const Measurer& m, int ms, const QString& text, float w)
{
    std::vector<WrappedLine> out;
    QString t = text;
    // CR LF pairs must go first; replacing single CRs before them would turn each pair into two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const float space = m.space(ms);
    for (const QString& para : t.split(QLatin1Char('\n'))) {
        // Skipping empty parts drops leading blanks and reduces runs of blanks to one.
        const QStringList words = para.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Blank lines keep their height as an empty line. An empty text is one empty paragraph, so
        // it yields one line too.
        if (words.isEmpty()) {
            out.push_back({QString(), false});
            continue;
        }
        QString cur;
        float curW = 0;
        for (QString word : words) {
            float ww = m.width(ms, word);
            // With a width of 20, blanks of 1 and words of 8, 9 and 5, the first two share a line
            // (18) and the third starts another, since 18 + 1 + 5 exceeds 20.
            if (!cur.isEmpty() && curW + space + ww <= w + kEps) {
                cur += QLatin1Char(' ') + word;
                curW += space + ww;
                continue;
            }
            // The line so far is closed before a long word is broken, so the pieces of that word
            // start on a line of their own.
            if (!cur.isEmpty()) out.push_back({cur, false});
            while (ww > w + kEps && word.size() > 1) {
                // Taking at least one character makes the word shorter on each turn; with 0 the
                // loop would not end when the width is less than one character.
                qsizetype n = qMax<qsizetype>(1, m.fit(ms, word, w));
                out.push_back({word.left(n), false});
                word = word.mid(n);
                ww = m.width(ms, word);
            }
            // The rest of a broken word stays open as the current line, so following words can
            // still join it.
            cur = word;
            curW = ww;
        }
        out.push_back({cur, false});
    }
    return out;
}

// Justified memo: words are runs of characters other than blank, CR and
// LF; a CR or LF after a word ends the paragraph. A line that the next
// word would overflow is justified; the last line of a paragraph is not.
// A word wider than the line stands alone on its line.
std::vector<WrappedLine> wrapJustified(const Measurer& m, int ms, const QString& text, float w)
{
    std::vector<WrappedLine> out;
    const float space = m.space(ms);
    QStringList pending;
    float pendingW = 0;
    auto flush = [&](bool justify) {
        if (pending.isEmpty()) return;
        // A line of one word has no gap to widen, so it is not marked for justification even if
        // the next word overflowed it.
        out.push_back({pending.join(QLatin1Char(' ')), justify && pending.size() > 1});
        pending.clear();
        pendingW = 0;
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isSep = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    while (i < n) {
        while (i < n && isSep(text[i])) ++i;
        // Runs of separators are skipped whole, so, unlike wrapPlain, blank lines disappear and an
        // empty text gives no lines.
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !isSep(text[i])) ++i;
        const QString word = text.mid(start, i - start);
        const float ww = m.width(ms, word);
        // The flush comes before the word is added, and it resets pendingW, so the next line
        // starts without a leading blank.
        if (!pending.isEmpty() && pendingW + space + ww > w + kEps) flush(true);
        pendingW += (pending.isEmpty() ? 0 : space) + ww;
        pending << word;
        if (i < n && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))) flush(false);
    }
    flush(false);
    return out;
}

quint8 alignFlags(const TReportItem& it, bool justifyLine)
{
    // The low two bits hold the alignment and the vertical flags sit above them, so the two can be
    // combined with "or". A line of justified text that must not be stretched is set left.
    quint8 f = 0;
    switch (it.Align) {
    case TReportAlign::Left: f = 0; break;
    case TReportAlign::Center: f = 1; break;
    case TReportAlign::Right: f = 2; break;
    case TReportAlign::Justify: f = justifyLine ? 3 : 0; break;
    }
    if (it.VAlign == TReportVAlign::Center) f |= rofVCenter;
    if (it.VAlign == TReportVAlign::Bottom) f |= rofVBottom;
    return f;
}

} // namespace

void TReportRenderer::renderFrame(PItem& pi, float x, float y, float w, float h)
{
    const int sides = pi.it->Frame;
    if (pi.frameStyle < 0 || sides == fsNone) return;
    TReportOp op;
    op.style = quint16(pi.frameStyle);
    op.item = pi.id;
    // A full frame is one rectangle. Partial frames become separate lines, stored as start and
    // delta, so a right side at x 30 and height 8 has w 0 and h 8.
    if (sides == fsAll) {
        op.kind = TReportOpKind::Rect;
        op.x = x; op.y = y; op.w = w; op.h = h;
        m_scratch.ops.push_back(op);
        return;
    }
    op.kind = TReportOpKind::Line;
    auto line = [&](float x1, float y1, float x2, float y2) {
        op.x = x1; op.y = y1; op.w = x2 - x1; op.h = y2 - y1;
        m_scratch.ops.push_back(op);
    };
    if (sides & fsLeft) line(x, y, x, y + h);
    if (sides & fsTop) line(x, y, x + w, y);
    if (sides & fsRight) line(x + w, y, x + w, y + h);
    if (sides & fsBottom) line(x, y + h, x + w, y + h);
}

void TReportRenderer::renderText(PItem& pi, const TReportRow& row, const TReportFields* fields, float x0,
                                 float& bottom)
{
    const TReportItem& it = *pi.it;
    bool pageTotal = false;
    QString s = itemText(pi, row, fields, pageTotal);
    const float lh = m_measure.lineHeight(pi.measure);
    const float x = x0 + float(it.X), y = float(it.Y);
    float w = float(it.W), h = float(it.H);
    const float pad = float(it.Padding);
    const bool stretchBand = it.StretchToBand;
    // Remembers where this item's drawing starts. The fill can be sized only after the text is
    // laid out, and is then inserted here to lie behind it.
    const size_t fillAt = m_scratch.ops.size();

    TReportOp op;
    op.kind = TReportOpKind::Text;
    op.style = quint16(pi.style);
    op.item = pi.id;
    float itemH = h;

    // An item without a width has nothing to wrap against, so it is drawn as a single line as wide
    // as its text.
    const bool wrap = (it.WordWrap || it.Align == TReportAlign::Justify) && w > 0;
    if (!wrap) {
        const auto isBreak = [](QChar c) {
            return c.unicode() < 0x20 && (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'));
        };
        if (std::any_of(s.cbegin(), s.cend(), isBreak)) {
            // One line: breaks and tabs print as blanks.
            s.replace(QLatin1String("\r\n"), QLatin1String(" "));
            for (QChar& c : s)
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
        }
        const quint32 at = addText(s);
        op.text = at;
        op.len = op.shown = quint32(s.size());
        float tw = w - 2 * pad;
        if (w <= 0) {
            // Room is left for a three-digit page count, because the placeholder itself says
            // nothing about the width of the final number.
            tw = pageTotal ? m_measure.width(pi.measure, QString(s).replace(TReportDocument::kPageTotal, QStringLiteral("999")))
                           : m_measure.width(pi.measure, s);
            // From here on w is the full box including padding, which the fill and frame below
            // use.
            w = tw + 2 * pad;
        } else if (it.Clip && !pageTotal) {
            // Only shown is cut. len keeps the whole value, so exports can still give the complete
            // text. Texts with the page count are left uncut, as their final characters are not
            // known.
            op.shown = quint32(m_measure.fit(pi.measure, s, tw));
        }
        op.flags = alignFlags(it, false);
        if (pageTotal) op.flags |= rofPageTotal;
        op.x = x + pad;
        op.y = y;
        op.w = tw;
        op.h = h > 0 ? h : lh;
        itemH = op.h;
        m_scratch.ops.push_back(op);
    } else {
        const float tw = w - 2 * pad;
        // Below the minimum width justified text is wrapped as plain text. Its lines then have
        // justify false, and alignFlags sets them left.
        const bool justified = it.Align == TReportAlign::Justify && w >= float(kJustifyMinWidthMm) - kEps;
        const std::vector<WrappedLine> lines =
            justified ? wrapJustified(m_measure, pi.measure, s, tw) : wrapPlain(m_measure, pi.measure, s, tw);
        size_t count = lines.size();
        if (!it.Stretch) {
            // Lines that would not fit in the item are not drawn (the first always is).
            const size_t fit = h > 0 ? size_t(std::floor((h + kEps) / lh)) : count;
            // With a height of 10 and lines of 4, two lines are drawn. A height of 0 sets no
            // limit.
            count = std::min(count, std::max<size_t>(fit, 1));
        }
        for (size_t i = 0; i < count; ++i) {
            const WrappedLine& ln = lines[i];
            op.text = addText(ln.text);
            op.len = op.shown = quint32(ln.text.size());
            op.flags = alignFlags(it, ln.justify);
            if (ln.text.contains(TReportDocument::kPageTotal)) op.flags |= rofPageTotal;
            // Each wrapped line has a box exactly one line high, so vertical alignment does not
            // apply and its flags are cleared.
            op.flags &= quint8(~(rofVCenter | rofVBottom));
            op.x = x + pad;
            op.y = y + float(i) * lh;
            op.w = tw;
            op.h = lh;
            m_scratch.ops.push_back(op);
        }
        // Stretching makes an item grow but not shrink: three lines of 4 in an item 5 high make it
        // 12 high.
        if (it.Stretch) itemH = std::max(h, float(count) * lh);
        // Pushes the band's lower edge down as well. An item at y 1 that grew to 12 makes the band
        // at least 13 high.
        if (it.Stretch) bottom = std::max(bottom, y + itemH);
    }
    if (stretchBand) return;   // frame and fill drawn once the band's height is known
    if (pi.fillStyle >= 0) {
        TReportOp f;
        f.kind = TReportOpKind::Rect;
        f.style = quint16(pi.fillStyle);
        f.item = pi.id;
        f.x = x; f.y = y; f.w = w; f.h = itemH;
        m_scratch.ops.insert(m_scratch.ops.begin() + qsizetype(fillAt), f);
    }
    renderFrame(pi, x, y, w, itemH);
}

void TReportRenderer::renderPicture(PItem& pi, const TReportRow& row, const TReportFields* fields, float x0)
{
    const TReportItem& it = *pi.it;
    int idx = -1;
    // A picture fixed in the layout wins over a calculation or field. If neither gives an image,
    // the index stays -1 but fill and frame are still drawn.
    if (!it.Picture.isNull()) idx = imageIndex(QVariant(it.Picture));
    else if (it.Calc || !it.Field.isEmpty()) idx = imageIndex(itemValue(pi, row, fields));
    const float x = x0 + float(it.X), y = float(it.Y), w = float(it.W), h = float(it.H);
    if (pi.fillStyle >= 0) {
        TReportOp f;
        f.kind = TReportOpKind::Rect;
        f.style = quint16(pi.fillStyle);
        f.item = pi.id;
        f.x = x; f.y = y; f.w = w; f.h = h;
        m_scratch.ops.push_back(f);
    }
    if (idx >= 0) {
        const QImage& img = m_doc.m_images[size_t(idx)];
        TReportOp op;
        op.kind = TReportOpKind::Image;
        op.item = pi.id;
        // For images the text member holds the picture's index, not an offset in the text buffer.
        op.text = quint32(idx);
        QRectF r(x, y, w, h);
        if (it.Fit != TPictureFit::Stretch && img.width() > 0 && img.height() > 0) {
            // Centred pictures keep their natural size, from their own resolution or 96 dots per
            // inch if they have none: 192 pixels become 50.8 mm. Otherwise the picture is scaled
            // to the box, so 200 x 100 pixels in 40 x 40 mm give 40 x 20.
            QSizeF sz = it.Fit == TPictureFit::Center
                            ? QSizeF(img.width() * 25.4 / (img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96),
                                     img.height() * 25.4 / (img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96))
                            : QSizeF(img.size()).scaled(QSizeF(w, h), Qt::KeepAspectRatio);
            // Half of the spare room goes on each side. A centred picture larger than its box
            // gives a negative margin and sticks out evenly.
            r = QRectF(x + (w - sz.width()) / 2, y + (h - sz.height()) / 2, sz.width(), sz.height());
        }
        op.x = float(r.x()); op.y = float(r.y()); op.w = float(r.width()); op.h = float(r.height());
        m_scratch.ops.push_back(op);
    }
    if (!it.StretchToBand) renderFrame(pi, x, y, w, h);
}

// Draws one band into m_scratch with y counted from the band's top, without placing it. Items go
// first, then whatever depends on the final height, then the fills are put at the front. Earlier
// contents of the scratch are lost.
void TReportRenderer::renderBand(PBand& pb, const TReportRow& row)
{
    m_scratch.clear();
    const TReportBand& b = *pb.band;
    const float x0 = float(m_report.Page.LeftMargin);
    const TReportFields* fields = row.m_fields;
    // Starts at the designed height; renderText raises it for stretching memos, so a band may grow
    // but not shrink.
    float bottom = float(b.Height);
    std::vector<PItem*> late;   // drawn with the band's final height
    for (PItem& pi : pb.items) {
        const TReportItem& it = *pi.it;
        if (!it.Visible) continue;
        if (it.PrintIf && !it.PrintIf(row)) continue;
        switch (it.Kind) {
        case TReportItemKind::Text:
            renderText(pi, row, fields, x0, bottom);
            // The text itself has been drawn by now; the second loop adds its fill and frame.
            if (it.StretchToBand) late.push_back(&pi);
            break;
        case TReportItemKind::Picture:
            renderPicture(pi, row, fields, x0);
            if (it.StretchToBand) late.push_back(&pi);
            break;
        case TReportItemKind::Line:
        case TReportItemKind::Shape:
            if (it.StretchToBand) late.push_back(&pi);
            else {
                TReportOp op;
                op.kind = it.Kind == TReportItemKind::Line ? TReportOpKind::Line
                          : it.Shape == TReportShape::Ellipse ? TReportOpKind::Ellipse
                          : it.Shape == TReportShape::RoundRect ? TReportOpKind::RoundRect
                                                                 : TReportOpKind::Rect;
                op.style = quint16(pi.style);
                op.item = pi.id;
                op.x = x0 + float(it.X); op.y = float(it.Y); op.w = float(it.W); op.h = float(it.H);
                // A negative width means "up to the right margin": on 190 mm of content a line
                // starting at X 20 becomes 170 long.
                if (it.Kind == TReportItemKind::Line && it.W < 0) op.w = float(m_report.Page.contentWidth() - it.X);
                m_scratch.ops.push_back(op);
            }
            break;
        }
    }
    m_scratch.height = bottom;
    std::vector<TReportOp> back;
    for (PItem* pi : late) {
        const TReportItem& it = *pi->it;
        // Reaches from the item's top to the band's final bottom; the designed height is not used
        // for boxes.
        const float x = x0 + float(it.X), y = float(it.Y), w = float(it.W), h = bottom - y;
        if (it.Kind == TReportItemKind::Line || it.Kind == TReportItemKind::Shape) {
            TReportOp op;
            op.kind = it.Kind == TReportItemKind::Line ? TReportOpKind::Line
                      : it.Shape == TReportShape::Ellipse ? TReportOpKind::Ellipse
                      : it.Shape == TReportShape::RoundRect ? TReportOpKind::RoundRect
                                                             : TReportOpKind::Rect;
            op.style = quint16(pi->style);
            op.item = pi->id;
            op.x = x; op.y = y; op.w = w;
            // Just a vertical line (W of 0) grows with the band. Stretching a horizontal one would
            // make it slanted, so it keeps its own H.
            op.h = it.Kind == TReportItemKind::Line ? (it.W == 0 ? h : float(it.H)) : h;
            m_scratch.ops.push_back(op);
            continue;
        }
        if (pi->fillStyle >= 0) {
            TReportOp f;
            f.kind = TReportOpKind::Rect;
            f.style = quint16(pi->fillStyle);
            f.item = pi->id;
            f.x = x; f.y = y; f.w = w; f.h = h;
            // These fills are collected apart because the text they belong to is already in the
            // list and must end up above them.
            back.push_back(f);
        }
        renderFrame(*pi, x, y, w, h);
    }
    // Band background and zebra shading go behind everything.
    int fill = pb.colorStyle;
    if (pb.zebraStyle >= 0) {
        // Either the row's own line number decides, or that of its master row, which gives all
        // sub-detail rows of one master the same shade. A row without a master is not shaded in
        // that mode.
        const bool odd = b.Zebra == TZebra::OddLines ? row.line() % 2 == 1
                                                     : (row.master() && row.master()->line() % 2 == 1);
        // Zebra shading replaces the band's colour on odd lines; on even lines the colour still
        // shows.
        if (odd) fill = pb.zebraStyle;
    }
    if (fill >= 0) {
        TReportOp f;
        f.kind = TReportOpKind::Rect;
        f.style = quint16(fill);
        // Marks a fill that belongs to the band and not to one of its items.
        f.item = 0xFFFF;
        f.x = x0; f.y = 0; f.w = float(m_report.Page.contentWidth()); f.h = bottom;
        // Goes before the items' fills, since later operations paint over earlier ones.
        back.insert(back.begin(), f);
    }
    if (!back.empty()) m_scratch.ops.insert(m_scratch.ops.begin(), back.begin(), back.end());
}

// --------------------------------------------------------------- placing

void TReportRenderer::append(const std::vector<TReportOp>& ops, float h, quint32 serial, bool keepWithNext, bool data)
{
    std::vector<TReportOp>& page = m_pageOps;
    const quint32 begin = quint32(page.size());
    for (TReportOp op : ops) {
        // From here y counts from the top of the paper. commit() undoes this with Placed::y when
        // it moves a band to another page.
        op.y += m_y;
        op.band = serial;
        page.push_back(op);
    }
    // Headers and footers are left out of m_placed, so they are not carried along when bands move
    // to the next page.
    if (data) {
        m_placed.push_back({begin, quint32(page.size()), m_y, h, serial, keepWithNext});
        m_pageHasData = true;
    }
    m_y += h;
}

void TReportRenderer::split(std::vector<TReportOp> ops, float h, quint32 serial, bool keepWithNext)
{
    for (int guard = 0; guard < 100000; ++guard) {
        // Worked out again on each turn, since newPage changes both values.
        const float avail = m_limit - m_y;
        if (h <= avail + kEps) {
            append(ops, h, serial, keepWithNext, true);
            return;
        }
        // Cut above the first text or picture that would cross the bottom.
        float cut = std::max(0.0f, avail);
        // Lowering the cut can make it cross another item, so the search repeats until nothing
        // changes. With a cut at 20, a text from 18 to 22 moves it to 18, and one from 15 to 19
        // then moves it to 15.
        for (bool changed = true; changed;) {
            changed = false;
            for (const TReportOp& op : ops) {
                // Text and pictures must stay whole. Frames and fills do not hold the cut back;
                // they are divided below.
                if (op.kind != TReportOpKind::Text && op.kind != TReportOpKind::Image) continue;
                if (op.y < cut - kEps && op.y + op.h > cut + kEps) {
                    cut = op.y;
                    changed = true;
                }
            }
        }
        if (cut <= kEps) {
            // If the page already holds bands, a new one gives more room. Doing the same on a page
            // that has just its headers would go on without end.
            if (m_y > m_freshTop + kEps) {
                newPage();
                continue;
            }
            // Not even the first line fits on an empty page: print it anyway.
            float first = h;
            for (const TReportOp& op : ops)
                if (op.kind == TReportOpKind::Text || op.kind == TReportOpKind::Image) first = std::min(first, op.y + op.h);
            // The cut falls below the text or picture that ends first, and at least 1 mm down, so
            // that the band gets shorter on each turn.
            cut = std::max(first, 1.0f);
        }
        std::vector<TReportOp> now, later;
        for (const TReportOp& op : ops) {
            // Shapes that can be cut in two: boxes and vertical lines. Cutting another line would
            // change its slope.
            const bool box = op.kind == TReportOpKind::Rect || op.kind == TReportOpKind::RoundRect ||
                             op.kind == TReportOpKind::Ellipse ||
                             (op.kind == TReportOpKind::Line && op.w == 0);
            // Lines store a delta that may be negative, so the upper and lower ends are sorted out
            // first.
            const float top = std::min(op.y, op.y + op.h), bot = std::max(op.y, op.y + op.h);
            if (bot <= cut + kEps) {
                now.push_back(op);
            } else if (top >= cut - kEps || !box) {
                TReportOp o = op;
                // Positions are now relative to the next piece: with a cut at 30, an operation at
                // 32 starts at 2.
                o.y -= cut;
                later.push_back(o);
            } else {
                // A frame from 5 to 50 cut at 30 leaves 5 to 30 on this page and 0 to 20 on the
                // next.
                TReportOp a = op, c = op;
                a.y = top;
                a.h = cut - top;
                c.y = 0;
                c.h = bot - cut;
                now.push_back(a);
                later.push_back(c);
            }
        }
        // Pieces before the last one do not ask to be kept with what follows; the last piece
        // carries the band's own setting.
        append(now, cut, serial, false, true);
        newPage();
        ops = std::move(later);
        h -= cut;
    }
}

void TReportRenderer::commit(const TReportBand& band, bool data)
{
    // Taken before any page break below, so the caller can know the number in advance by reading
    // m_serial.
    const quint32 serial = m_serial++;
    for (TReportOp& op : m_scratch.ops) op.bandKind = quint8(band.Kind);
    const float h = m_scratch.height;
    // Headers are placed without checking the room left. newPage prints them through here, so a
    // page break at this point would call it again from inside itself.
    if (!data) {
        append(m_scratch.ops, h, serial, false, false);
        return;
    }
    if (band.ForceNewPage && m_pageHasData) {
        // The new page's headers are drawn through the scratch: keep this band's drawing.
        const std::vector<TReportOp> kept = m_scratch.ops;
        newPage();
        if (h <= m_limit - m_y + kEps) {
            append(kept, h, serial, band.KeepWithNext, true);
            return;
        }
        // Still too tall for the room left: the drawing is put back in the scratch and handled
        // like any other band below.
        m_scratch.ops = kept;
        m_scratch.height = h;
    }
    if (h <= m_limit - m_y + kEps) {
        append(m_scratch.ops, h, serial, band.KeepWithNext, true);
        return;
    }
    std::vector<TReportOp> ops = m_scratch.ops;   // the scratch serves the bands of the new page
    const float fresh = m_limit - m_freshTop;
    // A band that would fit on an empty page moves there whole. A taller one is split from the
    // current position, since moving it would not save it from being cut.
    if (m_pageHasData && h <= fresh + kEps) {
        // The bands that keep with this one go to the next page with it.
        size_t first = m_placed.size();
        while (first > 0 && m_placed[first - 1].keepWithNext) --first;
        // Takes the band before along, together with the bands that in turn are kept with that
        // one.
        if (band.KeepWithPrevious && first > 0) {
            --first;
            while (first > 0 && m_placed[first - 1].keepWithNext) --first;
        }
        float chainH = 0;
        for (size_t i = first; i < m_placed.size(); ++i) chainH += m_placed[i].h;
        struct Moved {
            std::vector<TReportOp> ops;
            float h;
            quint32 serial;
            bool keepWithNext;
        };
        std::vector<Moved> moved;
        // Bands move only if something stays behind on this page and the whole chain fits on the
        // next. If the chain reaches up to the page's first data band, moving it would leave a
        // page with just headers.
        if (first > 0 && first < m_placed.size() && chainH + h <= fresh + kEps) {
            for (size_t i = first; i < m_placed.size(); ++i) {
                const Placed& p = m_placed[i];
                const std::vector<TReportOp>& page = m_pageOps;
                Moved m{std::vector<TReportOp>(page.begin() + p.opBegin, page.begin() + p.opEnd), p.h, p.serial,
                        p.keepWithNext};
                // Back to positions within the band, as append() adds the new page's m_y.
                for (TReportOp& op : m.ops) op.y -= p.y;
                // A group header in the chain is printed on the new page by the move itself;
                // without this, newPage would repeat it there as well.
                m_skipRepeats.push_back(p.serial);
                moved.push_back(std::move(m));
            }
            // The chain is the tail of the page, so cutting both lists is enough. It has to happen
            // before newPage, which hands the page over to the document.
            m_pageOps.resize(m_placed[first].opBegin);
            m_placed.resize(first);
        }
        newPage();
        m_skipRepeats.clear();
        for (const Moved& m : moved) append(m.ops, m.h, m.serial, m.keepWithNext, true);
        // Checked again because the repeated headers can take more room on this page than on the
        // last. If so, the band is split after all.
        if (h <= m_limit - m_y + kEps) {
            append(ops, h, serial, band.KeepWithNext, true);
            return;
        }
    }
    split(std::move(ops), h, serial, band.KeepWithNext);
}

// Draws and places one band. Returns false if it is missing, hidden or refused by its condition,
// so callers do not register a header for repeating that was not printed.
bool TReportRenderer::printBand(PBand* pb, const TReportRow& row, bool data)
{
    if (!pb || !pb->band->Visible) return false;
    // Works on a copy, so the page number can be set without touching the run's row.
    TReportRow r = row;
    r.m_page = m_page + 1;
    if (pb->band->PrintIf && !pb->band->PrintIf(r)) return false;
    renderBand(*pb, r);
    commit(*pb->band, data);
    return true;
}

void TReportRenderer::finishPage(bool last)
{
    // The first call of newPage has no page to finish.
    if (m_page < 0) return;
    const TReportBand* f = m_report.pageFooter();
    if (m_pageFooter && f->Visible && (!last || f->PrintOnLastPage)) {
        TReportRow r = m_rootRun ? m_rootRun->curRow : TReportRow();
        r.m_page = m_page + 1;
        if (!f->PrintIf || f->PrintIf(r)) {
            renderBand(*m_pageFooter, r);
            // The footer goes at the limit whatever the data left free. On 297 mm paper with a
            // margin of 10 and a footer of 12, that is 275, and it ends at 287.
            m_y = m_limit;
            const quint32 serial = m_serial++;
            for (TReportOp& op : m_scratch.ops) op.bandKind = quint8(f->Kind);
            append(m_scratch.ops, m_scratch.height, serial, false, false);
        }
    }
    m_doc.addPage(std::move(m_pageOps));
    // Gives the moved-from list a definite empty state.
    m_pageOps = {};
}

void TReportRenderer::newPage()
{
    finishPage(false);
    ++m_page;
    m_pageOps.clear();
    m_placed.clear();
    m_pageHasData = false;
    m_y = contentTop();
    const QSizeF paper = m_report.Page.paperSize();
    m_limit = float(paper.height() - m_report.Page.BottomMargin);
    // The footer's designed height is set aside even on a page where its condition later leaves it
    // out, as that is not known yet.
    if (m_pageFooter && m_report.pageFooter()->Visible) m_limit -= float(m_report.pageFooter()->Height);

    // The current row of the main data, also when the break happens inside a sub-detail.
    const TReportRow root = m_rootRun ? m_rootRun->curRow : TReportRow();
    const TReportBand* ph = m_report.pageHeader();
    if (m_pageHeader && (m_page > 0 || ph->PrintOnFirstPage)) printBand(m_pageHeader.get(), root, false);
    if (m_page == 0 && m_title) printBand(m_title.get(), root, false);
    const TReportBand* ch = m_report.columnHeader();
    if (m_columnHeader && (m_page > 0 || ch->PrintOnFirstPage)) printBand(m_columnHeader.get(), root, false);
    for (const Repeat& rp : m_repeats) {
        // These headers are about to be placed by commit() together with the bands they belong to.
        if (std::find(m_skipRepeats.begin(), m_skipRepeats.end(), rp.serial) != m_skipRepeats.end()) continue;
        TReportRow r;
        // Points into m_repeats, which does not change during this loop: headers printed here are
        // not registered again.
        r.m_values = &rp.values;
        r.m_fields = rp.run->fields.get();
        r.m_master = rp.run->curRow.m_master;
        r.m_line = rp.line;
        printBand(rp.band, r, false);
    }
    // Set last, when all headers are in place, so that m_limit - m_freshTop is the room a data
    // band can have at most on this page.
    m_freshTop = m_y;
}

// --------------------------------------------------------------- data

std::shared_ptr<TReportFields> TReportRenderer::fieldsFor(PSec& ps, TReportSource* src)
{
    const QStringList names = src->fieldNames();
    // The same names keep the same object and id, so columns already resolved stay valid from one
    // sub-detail run to the next. Other names get a new id, and everything is looked up again.
    if (!ps.lastFields || ps.lastFields->names() != names) ps.lastFields = std::make_shared<TReportFields>(names);
    return ps.lastFields;
}

QVariant TReportRenderer::groupKey(PGroup& g, Run& run)
{
    // A key function takes precedence, and KeyField is then not looked up.
    if (g.group->Key) return g.group->Key(run.curRow);
    // The column is searched once per field list; later rows go straight to the value.
    if (!run.fields || g.resolvedFor != run.fields->id()) {
        g.resolvedFor = run.fields ? run.fields->id() : 0;
        g.keyIdx = run.fields ? run.fields->indexOf(g.group->KeyField) : -1;
        if (g.keyIdx < 0)
            throw TReportError(QStringLiteral("Campo \"%1\" não existe nos dados do relatório.").arg(g.group->KeyField));
    }
    return run.cur.at(g.keyIdx);
}

void TReportRenderer::openGroups(Run& run, int from)
{
    PSec& ps = *run.ps;
    for (int l = from; l < int(ps.groups.size()); ++l) {
        PGroup& g = ps.groups[size_t(l)];
        // Totals are cleared when a group opens, not when it closes, so its footer can still print
        // them.
        resetSlots(&ps, l);
        // Comes after the reset. A region footer (level 0) that counts cities (level 1) is not
        // cleared by the cities and goes up by one with each of them.
        for (int s : m_groupCountSlots.value(g.group)) ++m_slots[size_t(s)].rows;
        // Read before printing, because a page break during the print uses up further numbers.
        const quint32 serial = m_serial;
        // Registered after the print, so a page break caused by this very header does not repeat
        // it too.
        if (printBand(g.header.get(), run.curRow) && g.header->band->RepeatOnNewPage)
            m_repeats.push_back({g.header.get(), &run, run.cur, run.line, serial, l});
    }
}

void TReportRenderer::closeGroups(Run& run, int downTo, const TReportRow& row)
{
    PSec& ps = *run.ps;
    // Inner groups close before outer ones. Their footers get the row passed in, which on a change
    // of key is the last row of the old group.
    for (int l = int(ps.groups.size()) - 1; l >= downTo; --l) {
        printBand(ps.groups[size_t(l)].footer.get(), row);
        // Removed after the footer, so if the footer itself starts a new page, the group's header
        // is repeated above it. The checks are needed because the header may not have been
        // registered at all.
        if (!m_repeats.empty() && m_repeats.back().run == &run && m_repeats.back().level == l) m_repeats.pop_back();
    }
}

void TReportRenderer::initRun(Run& run, PSec& ps, TReportSource* src, const TReportRow* master)
{
    run.ps = &ps;
    run.src = src;
    if (src) run.fields = fieldsFor(ps, src);
    const int ncols = run.fields ? int(run.fields->names().size()) : 0;
    run.cur.resize(ncols);
    run.prev.resize(ncols);
    run.curRow.m_fields = run.fields.get();
    run.curRow.m_master = master;
    run.curRow.m_values = nullptr;   // no row yet
    run.prevRow = run.curRow;
    // Points at the vector and not at its contents, so it stays right when runSection swaps cur
    // and prev.
    run.prevRow.m_values = &run.prev;
    run.keys.resize(ps.groups.size());
}

void TReportRenderer::runSection(Run& run)
{
    PSec& ps = *run.ps;
    TReportSource* src = run.src;
    const int ncols = int(run.cur.size());
    // Clears the whole section, so the totals of a sub-detail start again for each master row.
    resetSlots(&ps, -1);
    const size_t repeatsBefore = m_repeats.size();
    bool any = false;
    // Without a source the section simply has no rows.
    while (src && src->next()) {
        // The row just printed becomes prev, for the footers of groups that now close, and the
        // older vector is reused for the new row. The first row has no predecessor to keep.
        if (any) std::swap(run.cur, run.prev);
        for (int i = 0; i < ncols; ++i) run.cur[i] = src->value(i);
        run.prevRow.m_line = run.line;
        ++run.line;
        run.curRow.m_values = &run.cur;
        run.curRow.m_line = run.line;
        // The row is in place by now, so the first page's headers can show it. Sub-details run
        // inside a main row, when the first page already exists.
        if (m_firstPagePending && &run == m_rootRun.get()) {
            m_firstPagePending = false;
            newPage();
        }
        run.curRow.m_page = m_page + 1;
        int changed = -1;
        for (size_t l = 0; l < ps.groups.size(); ++l) {
            QVariant k = groupKey(ps.groups[l], run);
            // Remembers the outermost level whose key differs. From (A, 1) to (B, 1) it is 0, and
            // both groups close although the inner key is the same.
            if (changed < 0 && (!any || k != run.keys[l])) changed = int(l);
            // Stored for all levels, also after a change was found; otherwise the next row would
            // be compared with stale inner keys.
            run.keys[l] = std::move(k);
        }
        if (!any) {
            any = true;
            const quint32 serial = m_serial;
            // The section header waits for the first row, so a section without rows prints neither
            // header nor footer.
            if (printBand(ps.header.get(), run.curRow) && ps.header->band->RepeatOnNewPage)
                m_repeats.push_back({ps.header.get(), &run, run.cur, run.line, serial, -1});
            openGroups(run, 0);
        } else if (changed >= 0) {
            // Runs before feedSlots, so the totals in the closing footers do not include the row
            // that opened the new group.
            closeGroups(run, changed, run.prevRow);
            openGroups(run, changed);
        }
        // Comes before the detail band, so an aggregate placed in it includes the current row: 10,
        // 20 and 5 print as 10, 30 and 35.
        feedSlots(ps, run.curRow);
        printBand(ps.detail.get(), run.curRow);
        for (auto& child : ps.children) {
            // Asked for anew for each master row and kept alive until the sub-section has run. An
            // empty result gives a run without rows.
            std::unique_ptr<TReportSource> childSrc = child->sec->Source ? child->sec->Source(run.curRow) : nullptr;
            Run sub;
            // The sub-detail's rows reach the master through this pointer; run.curRow does not
            // change while the sub-section runs.
            initRun(sub, *child, childSrc.get(), &run.curRow);
            runSection(sub);
        }
    }
    if (any) {
        // No later row will close the last groups, so they are all closed here with the final row.
        closeGroups(run, 0, run.curRow);
        printBand(ps.footer.get(), run.curRow);
    }
    // Drops the section header's entry and anything else this run added. They hold a pointer to
    // the run, which for a sub-detail ends right after this.
    m_repeats.resize(repeatsBefore);
}

// --------------------------------------------------------------- the whole report

void TReportRenderer::run(TReportSource* source)
{
    m_now = m_report.PrintDate.isValid() ? m_report.PrintDate : QDateTime::currentDateTime();
    m_doc.m_caption = m_report.Caption;
    m_doc.m_pageSize = m_report.Page.paperSize();
    m_doc.m_landscape = m_report.Page.Orientation == TPageOrientation::Landscape;

    // Must come first: page-level bands attach their accumulators to m_root.
    m_root = prepareSection(m_report.Data(), nullptr);
    // Page-level bands count over the whole report, fed by the main rows.
    m_pageHeader = prepareBand(m_report.pageHeader(), nullptr, -1);
    m_title = prepareBand(m_report.titleBand(), nullptr, -1);
    m_columnHeader = prepareBand(m_report.columnHeader(), nullptr, -1);
    m_summary = prepareBand(m_report.summary(), nullptr, -1);
    m_pageFooter = prepareBand(m_report.pageFooter(), nullptr, -1);

    m_rootRun = std::make_unique<Run>();
    initRun(*m_rootRun, *m_root, source, nullptr);
    m_firstPagePending = true;
    runSection(*m_rootRun);
    // An empty report still gets one page, with headers and title but no row values.
    if (m_firstPagePending) {   // no rows
        m_firstPagePending = false;
        newPage();
    }
    // Printed as data, so it may start a new page or be split. Its totals still stand, because
    // nothing has reset them since the last row.
    if (m_summary) printBand(m_summary.get(), m_rootRun->curRow);
    finishPage(true);
    m_doc.finish();
}

std::shared_ptr<TReportDocument> TReport::Render(TReportSource* source) const
{
    // The renderer keeps references to the report and the document, so both have to exist before
    // it and outlive it. If a missing field throws, the unfinished document is released and the
    // caller gets the exception.
    auto doc = std::make_shared<TReportDocument>();
    TReportRenderer r(*this, *doc);
    r.run(source);
    return doc;
}
