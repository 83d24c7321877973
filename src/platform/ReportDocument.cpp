/*
 * Stores a finished report as pages of drawing operations and serves them to the screen, the
 * printer and text readers. Pages come in through addPage and texts through addText, which returns
 * the offset an operation keeps; finish() follows the last text. Past a memory limit the Store
 * moves pages and text blocks to a temporary file, and pageOps and blockText bring them back
 * through small caches. Painting, printing and the row and text readers go through these two, so
 * they work the same wherever the data lies.
 */
#include "ReportDocument.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTemporaryFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

// lineHeight takes no part in the comparison: styles that differ only in it count as equal.
bool TReportStyle::operator==(const TReportStyle& o) const
{
    return family == o.family && sizePt == o.sizePt && bold == o.bold && italic == o.italic &&
           underline == o.underline && strikeOut == o.strikeOut && textColor == o.textColor && pen == o.pen &&
           penWidth == o.penWidth && penStyle == o.penStyle && brush == o.brush;
}

// --------------------------------------------------------------- storage

namespace {
// The default is 4 << 20 = 4194304 bytes. A document copies the value when it is built, so a later
// change affects new documents only.
std::atomic<qsizetype> g_memoryLimit{qsizetype(4) << 20};
}

// Holds the pages and texts, either in memory or in the temporary file. Entries of pages and
// blocks are emptied when they move but not removed, so page and block numbers stay valid as
// indexes.
struct TReportDocument::Store {
    std::vector<std::vector<TReportOp>> pages;   // in memory; empty once in the file
    std::vector<QString> blocks;                  // text; emptied once in the file
    std::vector<qint64> blockOffset;              // -1 = in memory
    std::vector<quint32> blockSize;
    // Counts the reserved capacity of pages and text blocks still in memory; caches and images are
    // added by memoryUse(). Whoever moves or shrinks one of these buffers must adjust it, as
    // startSpilling decides by it.
    qsizetype memBytes = 0;
    qsizetype limit = 0;
    std::unique_ptr<QTemporaryFile> file;
    bool failed = false;                          // the file failed: the rest stays in memory
    qint64 fileEnd = 0;

    struct CachedPage {
        int page = -1;
        std::vector<TReportOp> ops;
        quint64 used = 0;
    };
    struct CachedBlock {
        int block = -1;
        QString text;
        quint64 used = 0;
    };
    std::array<CachedPage, 4> pageCache;
    std::array<CachedBlock, 3> blockCache;
    quint64 tick = 0;

    bool spilling() const { return file && !failed; }

    // Appends to the file; false (and no more writing) when it fails.
    bool write(const void* data, qint64 n, qint64& at)
    {
        // The seek is needed each time because reads move the position of the same file. After a
        // failure fileEnd stays put, so ranges recorded earlier remain right.
        if (!file->seek(fileEnd) || file->write(static_cast<const char*>(data), n) != n) {
            failed = true;
            return false;
        }
        at = fileEnd;
        fileEnd += n;
        return true;
    }

    bool read(qint64 at, void* data, qint64 n)
    {
        // Tests the file but not failed: what was written before a failure can still be read.
        return file && file->seek(at) && file->read(static_cast<char*>(data), n) == n;
    }

    bool spillPage(std::vector<TReportOp>& ops, PageEntry& e)
    {
        if (!spilling()) return false;
        qint64 at = 0;
        // Operations are stored as raw bytes and read back the same way, so TReportOp must stay
        // trivially copyable. An empty page writes nothing and gets offset 0, which still marks it
        // as moved.
        if (!ops.empty() && !write(ops.data(), qint64(ops.size() * sizeof(TReportOp)), at)) return false;
        e.offset = at;
        memBytes -= qsizetype(ops.capacity() * sizeof(TReportOp));
        // Swapping with a new vector gives the memory back; clear() would keep the capacity.
        std::vector<TReportOp>().swap(ops);
        return true;
    }

    bool spillBlock(size_t b)
    {
        // A block moves once only: an offset of 0 or more says its text is already in the file.
        if (!spilling() || blockOffset[b] >= 0) return false;
        qint64 at = 0;
        const QString& t = blocks[b];
        if (!t.isEmpty() && !write(t.constData(), t.size() * qint64(sizeof(QChar)), at)) return false;
        blockOffset[b] = at;
        // The size is kept in characters, not bytes; blockText needs it once the string itself is
        // empty.
        blockSize[b] = quint32(t.size());
        memBytes -= t.capacity() * qsizetype(sizeof(QChar));
        blocks[b] = QString();
        return true;
    }

    // Past the limit, the finished pages and text blocks go to the file.
    void startSpilling(std::vector<PageEntry>& index)
    {
        // Runs through once at most: after this, file is set or failed is true. Later pages and
        // blocks then go out one by one from addPage, addText and finish.
        if (file || failed || memBytes <= limit) return;
        file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/morvexa-relatorio-XXXXXX"));
        if (!file->open()) {
            failed = true;
            return;
        }
        for (size_t p = 0; p < index.size(); ++p)
            if (index[p].offset < 0 && !spillPage(pages[p], index[p])) return;
        // The last block is left out because addText is still filling it.
        for (size_t b = 0; b + 1 < blocks.size(); ++b)
            if (!spillBlock(b)) return;
    }
};

TReportDocument::TReportDocument() : m_store(std::make_unique<Store>())
{
    m_store->limit = g_memoryLimit.load();
}

TReportDocument::~TReportDocument() = default;

void TReportDocument::setMemoryLimit(qsizetype bytes)
{
    g_memoryLimit = qMax<qsizetype>(0, bytes);
}

qsizetype TReportDocument::memoryLimit()
{
    return g_memoryLimit.load();
}

bool TReportDocument::onDisk() const
{
    // A temporary file that exists but holds no bytes does not count.
    return m_store->file != nullptr && m_store->fileEnd > 0;
}

void TReportDocument::addPage(std::vector<TReportOp>&& ops)
{
    Store& st = *m_store;
    // Trims the spare capacity first, since the page will not grow again and memBytes counts
    // capacity.
    ops.shrink_to_fit();
    m_pageIndex.push_back({-1, quint32(ops.size())});
    st.memBytes += qsizetype(ops.capacity() * sizeof(TReportOp));
    st.pages.push_back(std::move(ops));
    // Once spilling has begun the page goes straight to the file. Before that, spillPage returns
    // false and startSpilling checks the limit.
    if (!st.spillPage(st.pages.back(), m_pageIndex.back())) st.startSpilling(m_pageIndex);
}

// Packs texts one after another into blocks of at most kTextBlock characters and returns block
// number * kTextBlock + position. A text at position 10 of the third block gets 2 * kTextBlock +
// 10.
quint32 TReportDocument::addText(const QString& text)
{
    Store& st = *m_store;
    // A longer text is cut to one block, because a text has to lie within a single block for
    // blockText to find it.
    const QString s = text.size() > qsizetype(kTextBlock) ? text.left(kTextBlock) : text;
    if (st.blocks.empty() || st.blocks.back().size() + s.size() > qsizetype(kTextBlock)) {
        // The block that just filled up gets no more text, so it can leave memory before the next
        // one is opened.
        if (!st.blocks.empty() && !st.spillBlock(st.blocks.size() - 1)) st.startSpilling(m_pageIndex);
        st.blocks.emplace_back();
        // Reserving the full size keeps the later appends from reallocating.
        st.blocks.back().reserve(kTextBlock);
        st.blockOffset.push_back(-1);
        st.blockSize.push_back(0);
        st.memBytes += qsizetype(kTextBlock) * qsizetype(sizeof(QChar));
    }
    QString& b = st.blocks.back();
    const quint32 at = quint32(st.blocks.size() - 1) * kTextBlock + quint32(b.size());
    b.append(s);
    return at;
}

// Call it after the last addText: it sends the block being filled to the file, and text appended
// to a moved block would not be found again. Without spilling it only returns the unused part of
// the reservation.
void TReportDocument::finish()
{
    Store& st = *m_store;
    if (st.blocks.empty()) return;
    if (st.spilling()) {
        st.spillBlock(st.blocks.size() - 1);
    } else {
        st.memBytes -= st.blocks.back().capacity() * qsizetype(sizeof(QChar));
        st.blocks.back().squeeze();
        st.memBytes += st.blocks.back().capacity() * qsizetype(sizeof(QChar));
    }
}

// The reference stays valid until a page is added or, for a page from the file, until its cache
// slot is reused. Such reads change the cache and the file position although the method is const,
// so calls on one document must not overlap.
const std::vector<TReportOp>& TReportDocument::pageOps(int page) const
{
    static const std::vector<TReportOp> none;
    if (page < 0 || page >= pageCount()) return none;
    Store& st = *m_store;
    const PageEntry& e = m_pageIndex[size_t(page)];
    if (e.offset < 0) return st.pages[size_t(page)];
    Store::CachedPage* slot = &st.pageCache[0];
    for (Store::CachedPage& c : st.pageCache) {
        if (c.page == page) {
            c.used = ++st.tick;
            return c.ops;
        }
        // Keeps the least recently used slot as the one to replace. Unused slots have used = 0
        // while tick starts at 1, so they are taken first.
        if (c.used < slot->used) slot = &c;
    }
    slot->page = page;
    slot->used = ++st.tick;
    slot->ops.resize(e.count);
    // A failed read leaves an empty page instead of half-filled operations.
    if (e.count > 0 && !st.read(e.offset, slot->ops.data(), qint64(e.count * sizeof(TReportOp)))) slot->ops.clear();
    return slot->ops;
}

// Reverses the offset made by addText: the quotient is the block, the remainder the position. The
// view points into the block or a cache slot, so copy it before asking for other text, as opText
// does.
QStringView TReportDocument::blockText(quint32 offset, quint32 len) const
{
    Store& st = *m_store;
    const size_t b = offset / kTextBlock;
    const qsizetype pos = offset % kTextBlock;
    if (b >= st.blocks.size()) return {};
    if (st.blockOffset[b] < 0) return QStringView(st.blocks[b]).mid(pos, len);
    Store::CachedBlock* slot = &st.blockCache[0];
    for (Store::CachedBlock& c : st.blockCache) {
        if (c.block == int(b)) {
            c.used = ++st.tick;
            return QStringView(c.text).mid(pos, len);
        }
        if (c.used < slot->used) slot = &c;
    }
    slot->block = int(b);
    slot->used = ++st.tick;
    slot->text.resize(st.blockSize[b]);
    if (!st.read(st.blockOffset[b], slot->text.data(), st.blockSize[b] * qint64(sizeof(QChar)))) slot->text.clear();
    return QStringView(slot->text).mid(pos, len);
}

QString TReportDocument::opText(const TReportOp& op, bool shownOnly) const
{
    if (op.kind != TReportOpKind::Text) return QString();
    QString s = blockText(op.text, shownOnly ? op.shown : op.len).toString();
    // The page total is filled in at reading time, because it is unknown while the pages are being
    // built. With 12 pages the kPageTotal mark becomes "12", so the text is right only once they
    // are all added.
    if (op.flags & rofPageTotal) s.replace(kPageTotal, QString::number(pageCount()));
    return s;
}

qsizetype TReportDocument::memoryUse() const
{
    const Store& st = *m_store;
    qsizetype n = st.memBytes + qsizetype(m_pageIndex.capacity() * sizeof(PageEntry)) +
                  qsizetype(st.pages.capacity() * sizeof(st.pages[0]));
    for (const auto& c : st.pageCache) n += qsizetype(c.ops.capacity() * sizeof(TReportOp));
    for (const auto& c : st.blockCache) n += c.text.capacity() * qsizetype(sizeof(QChar));
    for (const QImage& i : m_images) n += i.sizeInBytes();
    return n;
}

// --------------------------------------------------------------- painting

namespace {

// One style's font made ready for a given scale, with the buffers that layout() fills and draw()
// uses. It holds for one paintPage call, so the glyph table is built anew for the next page.
struct PaintFont {
    QFont font;
    std::optional<QFontMetricsF> fm;
    QRawFont raw;
    std::array<quint32, 0x250> glyph{};      // Latin glyphs, looked up on use (0 = not yet)
    std::array<qreal, 0x250> advance{};
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;

    // Glyphs and advances of a text, without shaping; false when a
    // character needs more than the font's own glyph.
    bool layout(QStringView s, qreal& width)
    {
        if (!raw.isValid()) return false;
        glyphs.clear();
        positions.clear();
        width = 0;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            // Characters from 0x250 up are left to Qt's own text drawing, as are those without a
            // glyph in this font, where another font may have to step in.
            if (u >= glyph.size()) return false;
            if (glyph[u] == 0) {
                quint32 g = 0;
                int n = 1;
                if (!raw.glyphIndexesForChars(&c, 1, &g, &n) || g == 0) return false;
                glyph[u] = g;
                const QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{g});
                advance[u] = a.isEmpty() ? 0 : a[0].x();
            }
            glyphs.push_back(glyph[u]);
            // Positions are running sums of the advances: widths 5, 6 and 5 put the glyphs at 0, 5
            // and 11 and give a total of 16.
            positions.emplace_back(width, 0);
            width += advance[u];
        }
        return true;
    }
    // Draws what layout() prepared; extra widens each blank (justified lines).
    void draw(QPainter& p, QStringView s, qreal x, qreal baseline, qreal extra)
    {
        // s must be the text of the last successful layout(), which gives one position per
        // character. With extra 3, "a b c" moves b by 3 and c by 6. The positions change in place,
        // so lay the text out again before another draw.
        if (extra != 0) {
            qreal shift = 0;
            for (qsizetype i = 0; i < s.size(); ++i) {
                positions[size_t(i)].rx() += shift;
                if (s[i] == QLatin1Char(' ')) shift += extra;
            }
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
        run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
        run.setUnderline(font.underline());
        run.setStrikeOut(font.strikeOut());
        p.drawGlyphRun(QPointF(x, baseline), run);
    }
};

QPen penOf(const TReportStyle& s, qreal k)
{
    // A style without a colour or a width draws no outline; the explicit NoPen is needed because a
    // width of 0 means a thin line to Qt.
    if (!s.pen.isValid() || s.penWidth <= 0) return QPen(Qt::NoPen);
    QPen p(s.pen, s.penWidth * k, s.penStyle);
    return p;
}

} // namespace

// Operations are in millimetres and k is the number of device units per millimetre. They are
// painted in stored order, so later ones cover earlier ones.
void TReportDocument::paintPage(QPainter& p, int page, qreal k) const
{
    if (page < 0 || page >= pageCount()) return;
    const qreal dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // Sized once, so references returned by fontOf stay valid; fonts are built on first use.
    std::vector<PaintFont> fonts(m_styles.size());
    auto fontOf = [&](int i) -> PaintFont& {
        PaintFont& pf = fonts[size_t(i)];
        if (!pf.fm) {
            const TReportStyle& s = m_styles[size_t(i)];
            pf.font = QFont(s.family);
            // Cancels the device resolution so that the text follows k: with k = dpi / 25.4 a 10
            // point style stays at 10 points, and at twice that k it becomes 20.
            pf.font.setPointSizeF(s.sizePt * 25.4 * k / dpi);
            pf.font.setBold(s.bold);
            pf.font.setItalic(s.italic);
            pf.font.setUnderline(s.underline);
            pf.font.setStrikeOut(s.strikeOut);
            pf.font.setHintingPreference(QFont::PreferNoHinting);
            pf.font.setKerning(false);
            pf.fm.emplace(pf.font, p.device());
            pf.raw = QRawFont::fromFont(pf.font);
            // The raw font takes pixels: 10 points at 600 units per inch give 10 / 72 * 600 =
            // 83.3. Both sizes must agree, since fm places the baseline for glyphs drawn with raw.
            if (pf.raw.isValid()) pf.raw.setPixelSize(s.sizePt / 72.0 * 25.4 * k);
        }
        return pf;
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int curFont = -1;
    const std::vector<TReportOp>& ops = pageOps(page);
    for (const TReportOp* op = ops.data(); op != ops.data() + ops.size(); ++op) {
        const TReportStyle& st = m_styles[op->style];
        const QRectF r(op->x * k, op->y * k, op->w * k, op->h * k);
        switch (op->kind) {
        case TReportOpKind::Text: {
            PaintFont& pf = fontOf(op->style);
            if (curFont != op->style) {
                p.setFont(pf.font);
                curFont = op->style;
            }
            p.setPen(st.textColor);
            const QString s = opText(*op);
            if (s.isEmpty()) break;
            const QFontMetricsF& fm = *pf.fm;
            qreal baseline = r.top() + fm.ascent();
            // Centres the line by its full height: in a box 20 high at top 0, a font of height 12
            // and ascent 9 gets its baseline at 4 + 9 = 13.
            if (op->flags & rofVCenter) baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
            else if (op->flags & rofVBottom) baseline = r.bottom() - fm.descent();
            const int align = op->flags & rofAlignMask;
            qreal w = 0;
            const bool fast = pf.layout(s, w);
            // layout() may have stopped halfway, so its width is of no use here.
            if (!fast) w = fm.horizontalAdvance(s);
            qreal x = r.left(), extra = 0;
            if (align == 1) x = r.left() + (r.width() - w) / 2;
            else if (align == 2) x = r.right() - w;
            else if (align == 3) {
                const qsizetype gaps = s.count(QLatin1Char(' '));
                // Justified text shares the free width among its blanks: a box of 100, a text of
                // 88 and 3 blanks give 4 more to each. Without blanks it stays at the left.
                if (gaps > 0) extra = (r.width() - w) / qreal(gaps);
            }
            if (fast) {
                pf.draw(p, s, x, baseline, extra);
            } else if (extra == 0) {
                p.drawText(QPointF(x, baseline), s);
            } else {
                // drawText cannot widen the blanks by itself, so the words are placed one by one.
                // Two blanks in a row give an empty word, which still advances by one blank.
                const QStringList words = s.split(QLatin1Char(' '));
                const qreal space = fm.horizontalAdvance(QLatin1Char(' ')) + extra;
                for (const QString& word : words) {
                    p.drawText(QPointF(x, baseline), word);
                    x += fm.horizontalAdvance(word) + space;
                }
            }
            break;
        }
        case TReportOpKind::Line:
            p.setPen(penOf(st, k));
            // For a line, w and h are the distance to its end point, so they may be negative.
            p.drawLine(QPointF(op->x * k, op->y * k), QPointF((op->x + op->w) * k, (op->y + op->h) * k));
            break;
        case TReportOpKind::Rect:
        case TReportOpKind::RoundRect:
        case TReportOpKind::Ellipse:
            p.setPen(penOf(st, k));
            p.setBrush(st.brush.isValid() ? QBrush(st.brush) : QBrush(Qt::NoBrush));
            if (op->kind == TReportOpKind::Rect) p.drawRect(r);
            else if (op->kind == TReportOpKind::Ellipse) p.drawEllipse(r);
            else p.drawRoundedRect(r, 2 * k, 2 * k);
            break;
        case TReportOpKind::Image:
            // For images the text field holds an index into m_images; one out of range draws
            // nothing.
            if (op->text < m_images.size()) p.drawImage(r, m_images[op->text]);
            break;
        }
    }
    p.restore();
}

bool TReportDocument::print(QPrinter& printer) const
{
    if (pageCount() == 0) return false;
    // QPageLayout expects the portrait size and turns it itself, so the shorter side goes first
    // whatever the orientation of the report.
    const QSizeF portrait(qMin(m_pageSize.width(), m_pageSize.height()), qMax(m_pageSize.width(), m_pageSize.height()));
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                      m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (printer.docName().isEmpty()) printer.setDocName(m_caption);
    int from = printer.fromPage(), to = printer.toPage();
    // QPrinter gives 0 for a page range that was not chosen. In a report of 10 pages, from 3 with
    // to 0 prints pages 3 to 10, indexes 2 to 9.
    if (from <= 0) from = 1;
    if (to <= 0 || to > pageCount()) to = pageCount();
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const qreal k = printer.resolution() / 25.4;
    for (int i = from - 1; i < to; ++i) {
        // The painter already starts on a fresh page, so newPage() runs between pages and not
        // before the first.
        if (i > from - 1) printer.newPage();
        paintPage(painter, i, k);
    }
    return painter.end();
}

// --------------------------------------------------------------- text

namespace {

struct Cell {
    float lineHeight;
    TReportCell cell;
};

// Cells of one band print grouped into rows by their top, each row left to right.
void rowsOfBand(std::vector<Cell>& cells, QVector<QVector<TReportCell>>& out)
{
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.cell.rect.top() < b.cell.rect.top(); });
    size_t i = 0;
    while (i < cells.size()) {
        const qreal top = cells[i].cell.rect.top();
        // Tops are compared with the first cell of the row, so small differences do not add up.
        // With line height 4 the tolerance is 2: tops 10 and 11.5 share a row and 12 starts the
        // next.
        const qreal tol = std::max(0.3f, cells[i].lineHeight * 0.5f);
        size_t j = i + 1;
        while (j < cells.size() && cells[j].cell.rect.top() < top + tol) ++j;
        std::stable_sort(cells.begin() + qsizetype(i), cells.begin() + qsizetype(j),
                         [](const Cell& a, const Cell& b) { return a.cell.rect.left() < b.cell.rect.left(); });
        QVector<TReportCell> row;
        for (size_t c = i; c < j; ++c) row << cells[c].cell;
        out << row;
        i = j;
    }
    cells.clear();
}

} // namespace

// Gives the visible texts of a page as rows, one band at a time. Grouping by band first keeps
// cells of neighbouring bands apart even when their tops are close.
QVector<QVector<TReportCell>> TReportDocument::pageCells(int page) const
{
    QVector<QVector<TReportCell>> out;
    if (page < 0 || page >= pageCount()) return out;
    std::vector<Cell> cells;
    quint32 band = 0;
    bool open = false;
    const std::vector<TReportOp>& ops = pageOps(page);
    for (const TReportOp* op = ops.data(); op != ops.data() + ops.size(); ++op) {
        if (op->kind != TReportOpKind::Text) continue;
        // Relies on the operations of a band standing together: a change of band number closes the
        // rows gathered so far.
        if (open && op->band != band) rowsOfBand(cells, out);
        band = op->band;
        open = true;
        QString s = opText(*op);
        // Empty texts give no cell, so rows may differ in length and a cell's index is not a
        // column number; use its rect for that.
        if (s.isEmpty()) continue;
        cells.push_back({m_styles[op->style].lineHeight,
                         TReportCell{std::move(s), QRectF(op->x, op->y, op->w, op->h), op->flags & rofAlignMask, op->style}});
    }
    rowsOfBand(cells, out);
    return out;
}

QVector<QStringList> TReportDocument::pageRows(int page) const
{
    QVector<QStringList> out;
    for (const QVector<TReportCell>& row : pageCells(page)) {
        QStringList r;
        for (const TReportCell& c : row) r << c.text;
        out << r;
    }
    return out;
}

QStringList TReportDocument::pageLines(int page) const
{
    QStringList lines;
    for (const QStringList& row : pageRows(page)) lines << row.join(QStringLiteral(" | "));
    return lines;
}

QString TReportDocument::pageText(int page) const
{
    return pageLines(page).join(QLatin1Char('\n'));
}

QString TReportDocument::text() const
{
    QStringList pages;
    for (int i = 0; i < pageCount(); ++i) pages << pageText(i);
    return pages.join(QStringLiteral("\n\f\n"));
}

QVector<QStringList> TReportDocument::detailRows() const
{
    QVector<QStringList> out;
    forEachDetailRow([&](const QStringList& row) { out << row; });
    return out;
}

// Calls fn once for each detail band that has text operations, without building the whole list. fn
// runs while a page's operations are being walked, so it must not add pages or read through other
// pages.
void TReportDocument::forEachDetailRow(const std::function<void(const QStringList&)>& fn) const
{
    struct Part {
        float x, y;
        quint16 item;
        QString text;
    };
    std::vector<Part> parts;
    bool open = false;
    quint32 band = 0;
    auto flush = [&]() {
        if (!open) return;
        // A memo's lines join into one cell; cells go left to right.
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.y < b.y; });
        std::vector<Part> cells;
        for (const Part& p : parts) {
            // Parts with the same item number make one cell, top to bottom: "first" at y 10 and
            // "second" at y 14 become "first second". The cell keeps the x of its topmost part.
            auto it = std::find_if(cells.begin(), cells.end(), [&](const Part& c) { return c.item == p.item; });
            if (it == cells.end()) cells.push_back(p);
            else it->text += QLatin1Char(' ') + p.text;
        }
        std::stable_sort(cells.begin(), cells.end(), [](const Part& a, const Part& b) { return a.x < b.x; });
        QStringList row;
        for (const Part& c : cells) row << c.text;
        fn(row);
        parts.clear();
        open = false;
    };
    for (int p = 0; p < pageCount(); ++p)
        for (const TReportOp& op : pageOps(p)) {
            if (op.kind != TReportOpKind::Text || bandKind(op) != TBandKind::Detail) continue;
            // open and band carry over between pages, so the start of a page does not end a row by
            // itself.
            if (open && op.band != band) flush();
            band = op.band;
            open = true;
            // Takes the full text, not just the part that was shown. Empty texts are kept too, so
            // a blank field still holds its place in the row.
            parts.push_back({op.x, op.y, op.item, opText(op, false)});
        }
    // The last band has no successor to close it.
    flush();
}

// Reads the first column header band in the document and stops there, so headers repeated on later
// pages add nothing. Titles on several lines come out row by row, each row left to right.
QStringList TReportDocument::columnTitles() const
{
    std::vector<Cell> cells;
    bool found = false;
    quint32 band = 0;
    for (int p = 0; p < pageCount(); ++p) {
        for (const TReportOp& op : pageOps(p)) {
            if (op.kind != TReportOpKind::Text || bandKind(op) != TBandKind::ColumnHeader) continue;
            if (found && op.band != band) break;
            // Set before the text is tested, so a header band with empty texts also ends the
            // search.
            found = true;
            band = op.band;
            QString s = opText(op);
            if (!s.isEmpty())
                cells.push_back(
                    {m_styles[op.style].lineHeight, TReportCell{std::move(s), QRectF(op.x, op.y, op.w, op.h), 0, 0}});
        }
        if (found) break;
    }
    QVector<QVector<TReportCell>> rows;
    rowsOfBand(cells, rows);
    QStringList out;
    for (const auto& r : rows)
        for (const TReportCell& c : r) out << c.text;
    return out;
}
