/*
 * Turns a laid-out report document into a PDF 1.4 file. Each page's operations pass through the
 * text, shape or image writer into a memory buffer in millimetres; the buffer is then compressed,
 * on a small thread pool when there is one, and appended to the file in page order. Object numbers
 * are reserved before the objects are written, so pages can refer to a parent and resources that
 * come later. Fonts must wait until the pages are done, because drawing text is what records the
 * glyphs to embed. The resources, page tree, catalog and cross-reference table close the file,
 * which replaces its target only on commit.
 */
#include "ReportPdf.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr int kStreamLevel = 1;     // zlib level of page contents: fast, and they repeat a lot

// ------------------------------------------------------------- numbers

// A page's contents, written a few bytes at a time: a plain growing buffer
// (appending to a QByteArray goes through its general insert).
class PdfBuf {
public:
    // The buffer owns a malloc block that is freed in the destructor, so copying is disabled: two
    // copies would free the same block.
    PdfBuf() = default;
    PdfBuf(const PdfBuf&) = delete;
    PdfBuf& operator=(const PdfBuf&) = delete;
    ~PdfBuf() { std::free(m_p); }
    // Keeps the allocated block, so a page job that is used again writes into memory it already
    // has.
    void clear() { m_n = 0; }
    const char* data() const { return m_p; }
    qsizetype size() const { return qsizetype(m_n); }
    // Room for n more bytes, counted as written; the caller fills them.
    char* extend(size_t n)
    {
        if (m_n + n > m_cap) grow(n);
        char* at = m_p + m_n;
        m_n += n;
        return at;
    }
    // Gives back the unused tail of the last extend; n must not be larger than what that call
    // reserved.
    void unextend(size_t n) { m_n -= n; }
    PdfBuf& append(const char* s, size_t n)
    {
        std::memcpy(extend(n), s, n);
        return *this;
    }
    PdfBuf& append(const char* s) { return append(s, std::strlen(s)); }
    PdfBuf& append(char c)
    {
        *extend(1) = c;
        return *this;
    }
    PdfBuf& append(const QByteArray& b) { return append(b.constData(), size_t(b.size())); }

private:
    void grow(size_t n)
    {
        // Starts at 65536 bytes and doubles until the request fits, so 70000 bytes in an empty
        // buffer allocate 131072. When realloc fails, the old block stays in m_p and the
        // destructor still frees it.
        size_t cap = m_cap ? m_cap : 1 << 16;
        while (cap < m_n + n) cap *= 2;
        char* p = static_cast<char*>(std::realloc(m_p, cap));
        if (!p) throw std::bad_alloc();
        m_p = p;
        m_cap = cap;
    }
    char* m_p = nullptr;
    size_t m_n = 0, m_cap = 0;
};

// A number with up to three decimals and a blank after it; at most 26 bytes.
size_t numText(char* out, double v)
{
    // PDF has no notation for NaN or infinity, so both are written as 0.
    if (!std::isfinite(v)) v = 0;
    long long m = std::llround(v * 1000.0);
    char* p = out;
    if (m < 0) {
        *p++ = '-';
        m = -m;
    }
    unsigned long long ip = static_cast<unsigned long long>(m) / 1000;
    const unsigned fr = unsigned(static_cast<unsigned long long>(m) % 1000);
    // The digits come out lowest first and are copied back in reverse; the do loop gives a zero
    // integer part its "0".
    char digits[20];
    int k = 0;
    do {
        digits[k++] = char('0' + ip % 10);
        ip /= 10;
    } while (ip);
    while (k) *p++ = digits[--k];
    // The second and third decimals are written only while something other than zero remains, so
    // 500 gives ".5", 50 gives ".05" and 5 gives ".005".
    if (fr) {
        *p++ = '.';
        *p++ = char('0' + fr / 100);
        if (fr % 100) {
            *p++ = char('0' + fr / 10 % 10);
            if (fr % 10) *p++ = char('0' + fr % 10);
        }
    }
    *p++ = ' ';
    return size_t(p - out);
}

void num(QByteArray& b, double v)
{
    char t[32];
    b.append(t, qsizetype(numText(t, v)));
}

// Formats straight into the buffer: reserves 32 bytes, more than numText can need, then returns
// the rest. A number of 5 bytes gives back 27.
void num(PdfBuf& b, double v)
{
    char* at = b.extend(32);
    b.unextend(32 - numText(at, v));
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes exactly four digits without a terminator, highest first: 0x00E9 becomes "00E9".
inline void hex4At(char* s, quint16 v)
{
    s[0] = kHexDigits[v >> 12];
    s[1] = kHexDigits[(v >> 8) & 15];
    s[2] = kHexDigits[(v >> 4) & 15];
    s[3] = kHexDigits[v & 15];
}

template <class B>
void hex4(B& b, quint16 v)
{
    char s[4];
    hex4At(s, v);
    b.append(s, 4);
}

// Writes the three components from 0 to 1 followed by the operator, "rg" for filling or "RG" for
// stroking. Alpha is not written.
template <class B>
void color(B& b, const QColor& c, const char* op)
{
    num(b, c.redF());
    num(b, c.greenF());
    num(b, c.blueF());
    b.append(op).append('\n');
}

// Writes text as a hexadecimal UTF-16 string with its byte order mark, so parentheses, backslashes
// and accents need no escaping: "A" becomes <FEFF0041>.
QByteArray pdfString(const QString& s)
{
    QByteArray b("<FEFF");
    for (QChar c : s) hex4(b, c.unicode());
    b.append('>');
    return b;
}

QByteArray deflate(const char* data, qsizetype n, int level)
{
    // zlib stream without Qt's length prefix
    QByteArray z = qCompress(reinterpret_cast<const uchar*>(data), n, level);
    z.remove(0, 4);
    return z;
}

// Font tables are big-endian. A read past the end gives 0 rather than touching memory outside the
// table.
quint16 be16(const QByteArray& b, qsizetype at)
{
    return at + 2 <= b.size() ? quint16((uchar(b[at]) << 8) | uchar(b[at + 1])) : 0;
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return (quint32(be16(b, at)) << 16) | be16(b, at + 2);
}

void put16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v & 0xFF));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xFFFF));
}

// ------------------------------------------------------------- fonts

struct PdfFont {
    QRawFont raw;            // at unitsPerEm pixels: design units
    qreal upem = 1000;
    int number = 0;          // /F<number>
    int type0 = 0;           // object of the font
    bool embeddable = false;
    QByteArray name;
    qreal ascent = 0, descent = 0, underline = 0, thickness = 0;
    // The + 1 leaves 0 free to mean a lookup that found nothing, so missing characters are cached
    // too. The braces fill the array with zeros, which is why fontFor sets it to -1 before the
    // first lookup.
    std::array<qint32, 0x250> glyph{};   // -1 unknown, 0 missing, else glyph + 1
    std::array<float, 0x250> advance{};
    QHash<char16_t, QPair<quint32, float>> other;
    // Has one entry per possible 16-bit glyph number; 0 means the glyph has not been drawn.
    std::vector<char16_t> used;           // by glyph: its character + 1, for widths and text extraction
    int usedCount = 0;
    // Latin characters the font has, as written: glyph, advance, glyph in hex.
    struct Latin {
        quint16 glyph = 0;
        bool known = false;
        bool used = false;                // use() done for this character
        float advance = 0;
        char hex[4] = {};
    };
    std::array<Latin, 0x250> latin{};
    // The first character drawn with a glyph is the one kept, since text extraction maps each
    // glyph to a single character.
    void use(quint16 g, char16_t c)
    {
        if (used[g] == 0) {
            used[g] = char16_t(c + 1);
            ++usedCount;
        }
    }

    // Glyph and advance of a character; false when the font lacks it.
    bool glyphOf(QChar c, quint16& g, float& adv)
    {
        const char16_t u = c.unicode();
        // Half of a surrogate pair has no glyph of its own; returning false sends the whole text
        // to textAsPath.
        if (c.isSurrogate()) return false;
        qint32 gi;
        if (u < glyph.size() && glyph[u] >= 0) {
            gi = glyph[u];
            adv = advance[u];
        } else if (auto it = other.constFind(u); it != other.constEnd()) {
            gi = qint32(it->first);
            adv = it->second;
        } else {
            quint32 idx = 0;
            int n = 1;
            if (!raw.glyphIndexesForChars(&c, 1, &idx, &n) || n != 1) idx = 0;
            adv = 0;
            if (idx != 0) {
                const QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{idx});
                adv = a.isEmpty() ? 0 : float(a[0].x());
            }
            // Glyph numbers are written as four hex digits, so an index above 0xFFFF counts as
            // missing.
            gi = idx == 0 || idx > 0xFFFF ? 0 : qint32(idx) + 1;
            if (u < glyph.size()) {
                glyph[u] = gi;
                advance[u] = adv;
            } else {
                other.insert(u, {quint32(gi), adv});
            }
        }
        if (gi == 0) return false;
        g = quint16(gi - 1);
        return true;
    }
};

QFont qfontOf(const TReportStyle& s)
{
    QFont f(s.family);
    f.setPointSizeF(s.sizePt);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeOut);
    // Hinting and kerning are off so that a text's width is the plain sum of its glyph advances,
    // which is how text() measures and places it.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// The font file to embed: the tables a PDF reader needs, with the outlines
// of the glyphs not used left empty (glyph numbers stay as they are).
QByteArray fontFile(const QRawFont& raw, std::set<quint16> used)
{
    const QByteArray head = raw.fontTable("head"), loca = raw.fontTable("loca"), glyf = raw.fontTable("glyf"),
                     maxp = raw.fontTable("maxp");
    if (head.size() < 54 || loca.isEmpty() || glyf.isEmpty() || maxp.size() < 6) return {};
    const bool longLoca = be16(head, 50) == 1;
    const int glyphs = be16(maxp, 4);
    // The short form of the loca table stores offsets divided by two, the long form stores them as
    // they are. Entry i + 1 marks the end of glyph i, so the table needs one entry more than there
    // are glyphs.
    auto offset = [&](int i) -> quint32 { return longLoca ? be32(loca, i * 4) : quint32(be16(loca, i * 2)) * 2; };
    if (loca.size() < (glyphs + 1) * (longLoca ? 4 : 2)) return {};
    // Glyph 0 is the font's missing-glyph shape and stays in the file even when no text uses it.
    used.insert(0);
    // Composite glyphs draw others: those are used too.
    std::vector<quint16> todo(used.begin(), used.end());
    // Works through a list of glyphs still to inspect. A component is queued only when the set did
    // not hold it yet, so shared or circular references still come to an end.
    while (!todo.empty()) {
        const quint16 g = todo.back();
        todo.pop_back();
        if (g >= glyphs) continue;
        const quint32 at = offset(g), end = offset(g + 1);
        // Skips glyphs that are empty, out of bounds or simple; a negative contour count in the
        // first two bytes marks a composite. The component records follow the 10-byte glyph
        // header.
        if (end <= at + 10 || end > quint32(glyf.size()) || qint16(be16(glyf, at)) >= 0) continue;
        quint32 p = at + 10;
        for (;;) {
            if (p + 4 > end) break;
            const quint16 flags = be16(glyf, p), comp = be16(glyf, p + 2);
            if (used.insert(comp).second) todo.push_back(comp);
            // Each record is four bytes of flags and glyph number, then two or four bytes of
            // arguments, then an optional scale of 2, 4 or 8 bytes. Flag 0x20 says another record
            // follows.
            p += 4 + ((flags & 1) ? 4 : 2);
            if (flags & 8) p += 2;
            else if (flags & 0x40) p += 4;
            else if (flags & 0x80) p += 8;
            if (!(flags & 0x20)) break;
        }
    }
    QByteArray newGlyf, newLoca;
    // An unused glyph gets the same offset as the one after it, which makes it empty while keeping
    // its number. With a 30-byte glyph 0 padded to 32 and glyph 1 unused, the offsets begin 0, 32,
    // 32.
    for (int g = 0; g < glyphs; ++g) {
        put32(newLoca, quint32(newGlyf.size()));
        if (!used.count(quint16(g))) continue;
        const quint32 at = offset(g), end = offset(g + 1);
        if (end > at && end <= quint32(glyf.size())) newGlyf.append(glyf.mid(at, end - at));
        while (newGlyf.size() % 4) newGlyf.append('\0');
    }
    // The closing entry gives the last glyph its end.
    put32(newLoca, quint32(newGlyf.size()));
    // The new loca table holds 32-bit offsets, so the head table has to announce the long form
    // whatever the source font used. The whole-file checksum no longer matches the new tables and
    // is cleared.
    QByteArray newHead = head;
    newHead[50] = 0;
    newHead[51] = 1;                                   // long offsets
    for (int i = 8; i < 12; ++i) newHead[i] = 0;       // checksum adjustment

    // The map keeps the tables sorted by tag, the order the font's table directory requires. Tags
    // have four characters, hence the blank in "cvt ".
    std::map<QByteArray, QByteArray> tables{{"head", newHead}, {"loca", newLoca}, {"glyf", newGlyf}, {"maxp", maxp}};
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep", "cmap"}) {
        const QByteArray t = raw.fontTable(tag);
        if (!t.isEmpty()) tables[QByteArray(tag)] = t;
    }
    if (!tables.count("hhea") || !tables.count("hmtx")) return {};
    // The directory header carries search values based on the largest power of two not above the
    // table count. With 10 tables that is 8, giving 128, 3 and 32, and the first table starts at
    // byte 12 + 160 = 172.
    const int n = int(tables.size());
    int pow2 = 1, log2 = 0;
    while (pow2 * 2 <= n) {
        pow2 *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(n));
    put16(out, quint16(pow2 * 16));
    put16(out, quint16(log2));
    put16(out, quint16(n * 16 - pow2 * 16));
    quint32 at = quint32(12 + n * 16);
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        QByteArray padded = data;
        while (padded.size() % 4) padded.append('\0');
        // The checksum adds the padded table as 32-bit words and wraps on overflow. The length in
        // the directory leaves the padding out.
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
        out.append(tag);
        put32(out, sum);
        put32(out, at);
        put32(out, quint32(data.size()));
        body.append(padded);
        at += quint32(padded.size());
    }
    return out + body;
}

// ------------------------------------------------------------- writer

class PdfWriter {
public:
    PdfWriter(const TReportDocument& doc, const QString& file) : m_doc(doc), m_file(file) {}
    bool run(QString* error);

private:
    // Reserves a number without writing anything. The offset stays -1 until begin() is called for
    // that object.
    int newObject() { m_offsets.push_back(-1); return int(m_offsets.size()) - 1; }
    // Records the current position for the cross-reference table, so the object's body must follow
    // at once and no other object may start before it ends.
    void begin(int obj)
    {
        m_offsets[size_t(obj)] = m_pos;
        write(QByteArray::number(obj) + " 0 obj\n");
    }
    void write(const QByteArray& b)
    {
        m_buf.append(b);
        // Counts bytes as they are queued, not as they reach the disk, so offsets stay right
        // whatever is still in the buffer. The buffer is emptied once it holds 1 MB.
        m_pos += b.size();
        if (m_buf.size() >= (1 << 20)) flush();
    }
    // After a failed write m_ok stays false and later data is dropped; run() checks it to stop and
    // to report the error.
    void flush()
    {
        if (m_ok && !m_buf.isEmpty() && m_file.write(m_buf) != m_buf.size()) m_ok = false;
        m_buf.clear();
    }
    void stream(int obj, const QByteArray& data, const QByteArray& extra = {}, int level = 6)
    {
        writeStream(obj, deflate(data.constData(), data.size(), level), extra);
    }
    // Takes data that is already compressed, because /Length has to be the size of the bytes as
    // they stand in the file.
    void writeStream(int obj, const QByteArray& z, const QByteArray& extra = {})
    {
        begin(obj);
        write("<<\n/Length " + QByteArray::number(z.size()) + "\n/Filter /FlateDecode\n" + extra + ">>\nstream\n");
        write(z);
        write("\nendstream\nendobj\n");
    }

    PdfFont* fontFor(int style);
    void page(int p);
    void text(PdfBuf& b, const TReportOp& op, const TReportStyle& st);
    void textAsPath(PdfBuf& b, const QString& s, const TReportOp& op, const TReportStyle& st);
    void path(PdfBuf& b, const QPainterPath& path);
    void shape(PdfBuf& b, const TReportOp& op, const TReportStyle& st);
    void image(PdfBuf& b, const TReportOp& op);
    void setFill(PdfBuf& b, const QColor& c);
    void setStroke(PdfBuf& b, const TReportStyle& st);
    // Path and image operators are not allowed inside a text object, so every writer of such
    // operators calls this first. It does nothing when no text object is open.
    void endText(PdfBuf& b)
    {
        if (m_inText) b.append("ET\n");
        m_inText = false;
    }
    void writeFonts();
    void writeImage(int index, int obj);

    const TReportDocument& m_doc;
    QSaveFile m_file;
    QByteArray m_buf;
    qint64 m_pos = 0;
    bool m_ok = true;
    // Indexed by object number. Entry 0 stands for the free object that heads the cross-reference
    // table, so real objects start at 1.
    std::vector<qint64> m_offsets{0};
    int m_pagesObj = 0, m_resourcesObj = 0;
    std::vector<int> m_pageObjs;
    QByteArray m_mediaBox;
    qreal m_heightPt = 0;

    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    std::vector<PdfFont*> m_styleFonts;      // by style; null = not looked up yet
    // Tells a style whose font lookup failed from one not tried yet, since both have a null
    // pointer in m_styleFonts.
    std::vector<bool> m_styleLooked;
    std::map<int, int> m_images;             // image index -> object

    // Graphics state of the page being written.
    bool m_inText = false;
    // The values last written to the page's contents. An operator is left out when its value has
    // not changed, so these must follow what the buffer really says.
    PdfFont* m_curFont = nullptr;
    double m_curSize = -1;
    QRgb m_fill = 0, m_stroke = 0;
    bool m_fillSet = false, m_strokeSet = false;
    double m_lineWidth = -1;
    QByteArray m_dash;

    // Page contents are compressed on other threads while the next pages
    // are written; they go to the file in page order, a few at most waiting.
    struct PageJob {
        int content = 0, pageObj = 0;
        PdfBuf data;
        QByteArray z;
        bool ready = false;
    };
    void writePages(bool all);
    void writePage(PageJob& job);
    std::deque<std::unique_ptr<PageJob>> m_jobs;     // in page order
    std::vector<std::unique_ptr<PageJob>> m_spare;
    std::mutex m_jobMutex;
    std::condition_variable m_jobDone;
    std::unique_ptr<QThreadPool> m_pool;             // last: waits for its tasks before the rest goes
};

// Gives the face for a style and remembers the answer by style number, a failed lookup included.
// Null means the style has no usable raw font, and text() then draws outlines.
PdfFont* PdfWriter::fontFor(int style)
{
    if (size_t(style) >= m_styleFonts.size()) {
        m_styleFonts.resize(size_t(style) + 1, nullptr);
        m_styleLooked.resize(size_t(style) + 1, false);
    }
    if (m_styleLooked[size_t(style)]) return m_styleFonts[size_t(style)];
    m_styleLooked[size_t(style)] = true;
    QRawFont raw = QRawFont::fromFont(qfontOf(m_doc.style(style)));
    if (!raw.isValid()) return nullptr;
    // Styles that differ only in size, colour or underline share one face, so the file holds it
    // once. The pointers stay valid as m_fonts grows because the vector owns the faces through
    // unique_ptr.
    for (auto& f : m_fonts)
        if (f->raw.familyName() == raw.familyName() && f->raw.styleName() == raw.styleName() &&
            f->raw.weight() == raw.weight() && f->raw.style() == raw.style())
            return m_styleFonts[size_t(style)] = f.get();
    auto f = std::make_unique<PdfFont>();
    f->upem = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    // At a pixel size equal to the units per em, every metric and advance comes back in design
    // units.
    raw.setPixelSize(f->upem);
    f->raw = raw;
    f->glyph.fill(-1);
    f->ascent = raw.ascent();
    f->descent = raw.descent();
    f->underline = raw.underlinePosition();
    f->thickness = raw.lineThickness();
    f->embeddable = !fontFile(raw, {}).isEmpty();
    f->used.assign(0x10000, 0);
    f->number = int(m_fonts.size()) + 1;
    // The number is reserved here, while the object itself is written by writeFonts().
    f->type0 = newObject();
    QByteArray name;
    for (QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
        if (c.isLetterOrNumber() && c.unicode() < 128) name.append(char(c.unicode()));
        else if (c == QLatin1Char('-')) name.append('-');
    // Subset fonts carry a six-letter tag and a plus sign before the name; the last two letters
    // change with the font number. Font 1 made from "Times New Roman" and "Bold" becomes
    // MVXAAB+TimesNewRoman-Bold.
    f->name = QByteArray("MVXA") + char('A' + (f->number / 26) % 26) + char('A' + f->number % 26) + '+' + name;
    m_fonts.push_back(std::move(f));
    return m_styleFonts[size_t(style)] = m_fonts.back().get();
}

// Text and filled shapes share this one fill colour, so a label and a box in the same colour write
// it once.
void PdfWriter::setFill(PdfBuf& b, const QColor& c)
{
    if (m_fillSet && m_fill == c.rgb()) return;
    m_fillSet = true;
    m_fill = c.rgb();
    color(b, c, "rg");
}

void PdfWriter::setStroke(PdfBuf& b, const TReportStyle& st)
{
    if (!m_strokeSet || m_stroke != st.pen.rgb()) {
        m_strokeSet = true;
        m_stroke = st.pen.rgb();
        color(b, st.pen, "RG");
    }
    if (m_lineWidth != st.penWidth) {
        m_lineWidth = st.penWidth;
        num(b, st.penWidth);
        b.append("w\n");
    }
    // Qt gives dash lengths in multiples of the pen width and PDF wants them in user units, here
    // millimetres: a pattern of 4, 2 at 0.2 mm becomes [0.8 0.4 ]. A new width can therefore
    // change the dash as well.
    QByteArray dash("[] 0 d\n");
    if (st.penStyle != Qt::SolidLine) {
        dash = "[";
        QPen pen(st.pen, st.penWidth, st.penStyle);
        for (qreal d : pen.dashPattern()) num(dash, d * st.penWidth);
        dash += "] 0 d\n";
    }
    if (dash != m_dash) {
        m_dash = dash;
        b.append(dash);
    }
}

void PdfWriter::path(PdfBuf& b, const QPainterPath& p)
{
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        num(b, e.x);
        num(b, e.y);
        if (e.type == QPainterPath::MoveToElement) {
            b.append("m\n");
        } else if (e.type == QPainterPath::LineToElement) {
            // Qt stores a cubic curve as three elements in a row: two control points and the end
            // point. They become one "c" operator, and the loop skips the two already read.
            b.append("l\n");
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < p.elementCount()) {
            num(b, p.elementAt(i + 1).x);
            num(b, p.elementAt(i + 1).y);
            num(b, p.elementAt(i + 2).x);
            num(b, p.elementAt(i + 2).y);
            b.append("c\n");
            i += 2;
        } else {
            b.append("l\n");
        }
    }
}

// Draws a text as filled shapes, for fonts that cannot be embedded or lack a character. Such text
// looks right but cannot be selected or searched as characters.
void PdfWriter::textAsPath(PdfBuf& b, const QString& s, const TReportOp& op, const TReportStyle& st)
{
    // Outlines at 100 pixels, scaled to the text's size.
    QFont f = qfontOf(st);
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    // Millimetres per outline pixel: an 8 point text is 2.822 mm high, so each of the 100 pixels
    // is 0.02822 mm.
    const qreal k = st.sizePt / 72.0 * 25.4 / 100.0;
    const QRectF r(op.x, op.y, op.w, op.h);
    const qreal w = fm.horizontalAdvance(s) * k;
    qreal baseline = r.top() + fm.ascent() * k;
    if (op.flags & rofVCenter) baseline = r.top() + (r.height() - fm.height() * k) / 2 + fm.ascent() * k;
    else if (op.flags & rofVBottom) baseline = r.bottom() - fm.descent() * k;
    const int align = op.flags & rofAlignMask;
    qreal x = r.left();
    if (align == 1) x = r.left() + (r.width() - w) / 2;
    else if (align == 2) x = r.right() - w;
    QPainterPath p;
    p.addText(0, 0, f, s);
    QTransform t;
    t.translate(x, baseline);
    t.scale(k, k);
    endText(b);
    setFill(b, st.textColor);
    path(b, t.map(p));
    b.append("f\n");
}

// Gathers glyphs and the total width first and writes afterwards. Until every character is known
// to have a glyph, nothing goes into the buffer and no glyph is marked as used, so falling back to
// outlines leaves no trace.
void PdfWriter::text(PdfBuf& b, const TReportOp& op, const TReportStyle& st)
{
    // The text as it lies in the document, unless the page count goes in.
    QString withTotal;
    QStringView s;
    if (op.flags & rofPageTotal) {
        withTotal = m_doc.opText(op);
        s = withTotal;
    } else {
        s = m_doc.opView(op);
    }
    if (s.isEmpty()) return;
    PdfFont* f = fontFor(op.style);
    if (!f || !f->embeddable) return textAsPath(b, s.toString(), op, st);
    const qreal size = st.sizePt / 72.0 * 25.4;   // mm
    const qreal k = size / f->upem;
    const size_t n = size_t(s.size());
    // Texts of up to 256 characters use the stack, longer ones the heap vectors.
    std::array<quint16, 256> local;
    std::array<char, 4 * 256> localHex;
    std::vector<quint16> heap;
    std::vector<char> heapHex;
    quint16* glyphs = local.data();
    char* hex = localHex.data();
    if (n > local.size()) {
        heap.resize(n);
        heapHex.resize(4 * n);
        glyphs = heap.data();
        hex = heapHex.data();
    }
    qreal w = 0;
    bool toUse = false;
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = s[qsizetype(i)].unicode();
        // Fast path for characters seen before: glyph, advance and hex digits are copied without a
        // font lookup.
        if (u < f->latin.size() && f->latin[u].known) {
            const PdfFont::Latin& l = f->latin[u];
            glyphs[i] = l.glyph;
            std::memcpy(hex + 4 * i, l.hex, 4);
            w += l.advance;
            // Becomes true when at least one character may still need marking; a text made of
            // characters already marked skips the second pass below.
            toUse |= !l.used;
            continue;
        }
        float adv = 0;
        if (!f->glyphOf(s[qsizetype(i)], glyphs[i], adv)) return textAsPath(b, s.toString(), op, st);
        hex4At(hex + 4 * i, glyphs[i]);
        w += adv;
        toUse = true;
        if (u < f->latin.size()) {
            PdfFont::Latin& l = f->latin[u];
            l.glyph = glyphs[i];
            l.advance = adv;
            std::memcpy(l.hex, hex + 4 * i, 4);
            l.known = true;
        }
    }
    w *= k;
    const QRectF r(op.x, op.y, op.w, op.h);
    const qreal ascent = f->ascent * k, descent = f->descent * k;
    qreal baseline = r.top() + ascent;
    // Centres the line by ascent plus descent: in a box 10 mm high with an ascent of 3 and a
    // descent of 1, the baseline lies (10 - 4) / 2 + 3 = 6 mm below the top.
    if (op.flags & rofVCenter) baseline = r.top() + (r.height() - (ascent + descent)) / 2 + ascent;
    else if (op.flags & rofVBottom) baseline = r.bottom() - descent;
    const int align = op.flags & rofAlignMask;
    qreal x = r.left(), extra = 0;
    qsizetype gaps = 0;
    if (align == 1) x = r.left() + (r.width() - w) / 2;
    else if (align == 2) x = r.right() - w;
    else if (align == 3) {
        // Justified text shares the free width among its blanks: a 50 mm box, 44 mm of text and 3
        // blanks give 2 mm extra each. Without blanks the text simply starts at the left edge.
        gaps = s.count(QLatin1Char(' '));
        if (gaps > 0) extra = (r.width() - w) / qreal(gaps);
    }
    setFill(b, st.textColor);
    if (!m_inText) {
        b.append("BT\n", 3);
        m_inText = true;
        // Forces the font to be named again in every new text object.
        m_curFont = nullptr;
    }
    if (m_curFont != f || m_curSize != size) {
        m_curFont = f;
        m_curSize = size;
        b.append("/F", 2);
        num(b, f->number);
        num(b, size);
        b.append("Tf\n", 3);
    }
    // The page matrix turns y downwards, which would mirror the letters; the -1 turns them upright
    // again. Tm sets an absolute position, so it does not depend on the text before it.
    b.append("1 0 0 -1 ", 9);
    num(b, x);
    num(b, baseline);
    if (extra == 0) {
        // Reserves the whole operator at once: 4 bytes before the glyphs, 4 per glyph and 5 after
        // them.
        char* at = b.extend(4 + 4 * n + 5);
        std::memcpy(at, "Tm <", 4);
        std::memcpy(at + 4, hex, 4 * n);
        std::memcpy(at + 4 + 4 * n, "> Tj\n", 5);
    } else {
        b.append("Tm [<", 5);
        // Closes the hex string, gives the adjustment and opens the string again, to be inserted
        // after each blank. TJ subtracts its numbers, in thousandths of the text size, so 2 mm
        // extra at a size of 4 mm is "> -500 <".
        char adjust[40] = "> ";
        const size_t adjustLen = 2 + numText(adjust + 2, -extra * 1000.0 / size);
        adjust[adjustLen] = '<';
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(b.extend(4), hex + 4 * i, 4);
            if (s[qsizetype(i)] == QLatin1Char(' ')) b.append(adjust, adjustLen + 1);
        }
        b.append(">] TJ\n", 6);
    }
    if (toUse) {
        for (size_t i = 0; i < n; ++i) {
            const char16_t u = s[qsizetype(i)].unicode();
            f->use(glyphs[i], u);
            if (u < f->latin.size() && f->latin[u].known) f->latin[u].used = true;
        }
    }
    if (st.underline || st.strikeOut) {
        // The lines are drawn as filled rectangles in the text colour already set, at least 0.05
        // mm thick. Their width includes the extra space of justified blanks.
        const qreal thick = qMax<qreal>(f->thickness * k, 0.05);
        const qreal width = w + extra * qreal(gaps);
        endText(b);
        if (st.underline) {
            num(b, x);
            // The font gives the underline as a distance below the baseline, so it is added,
            // because y grows downwards here.
            num(b, baseline + f->underline * k);
            num(b, width);
            num(b, thick);
            b.append("re f\n");
        }
        if (st.strikeOut) {
            num(b, x);
            num(b, baseline - ascent / 3);
            num(b, width);
            num(b, thick);
            b.append("re f\n");
        }
    }
}

void PdfWriter::shape(PdfBuf& b, const TReportOp& op, const TReportStyle& st)
{
    const bool stroke = st.pen.isValid() && st.penWidth > 0 && st.penStyle != Qt::NoPen;
    // A line has no area, so a brush in its style is ignored.
    const bool fill = st.brush.isValid() && op.kind != TReportOpKind::Line;
    if (!stroke && !fill) return;
    endText(b);
    // Colours and line settings must be written before the path begins; PDF does not allow them
    // between building a path and painting it.
    if (stroke) setStroke(b, st);
    if (fill) setFill(b, st.brush);
    const QRectF r(op.x, op.y, op.w, op.h);
    switch (op.kind) {
    case TReportOpKind::Line:
        num(b, op.x);
        num(b, op.y);
        b.append("m ");
        num(b, op.x + op.w);
        num(b, op.y + op.h);
        b.append("l\n");
        break;
    case TReportOpKind::Rect:
        num(b, r.x());
        num(b, r.y());
        num(b, r.width());
        num(b, r.height());
        b.append("re\n");
        break;
    case TReportOpKind::RoundRect:
    case TReportOpKind::Ellipse: {
        QPainterPath p;
        if (op.kind == TReportOpKind::Ellipse) p.addEllipse(r);
        else p.addRoundedRect(r, 2, 2);
        path(b, p);
        b.append("h\n");
        break;
    }
    default:
        return;
    }
    // Fills and strokes in one operator when both apply, otherwise strokes or fills alone.
    b.append(stroke && fill ? "B\n" : stroke ? "S\n" : "f\n");
}

void PdfWriter::image(PdfBuf& b, const TReportOp& op)
{
    // An image operation carries its image number in the text field; a number outside the
    // document's images is skipped.
    const int index = int(op.text);
    if (index < 0 || index >= m_doc.imageCount()) return;
    auto it = m_images.find(index);
    if (it == m_images.end()) {
        const int obj = newObject();
        // The image goes to the file at once, in the middle of building a page. That works because
        // the page's own contents are still in memory, so no object is open in the file. Later
        // uses of the same image only refer to it.
        writeImage(index, obj);
        it = m_images.emplace(index, obj).first;
    }
    endText(b);
    // PDF images fill a unit square with y upwards, so the height is negated and the origin put at
    // the bottom edge. q and Q restore the matrix and leave the tracked colours valid.
    b.append("q ");
    num(b, op.w);
    b.append("0 0 ");
    num(b, -op.h);
    num(b, op.x);
    num(b, op.y + op.h);
    b.append("cm /Im").append(QByteArray::number(index)).append(" Do Q\n");
}

void PdfWriter::writeImage(int index, int obj)
{
    const QImage& src = m_doc.image(index);
    const QImage rgb = src.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // QImage pads its scan lines to 4 bytes while PDF expects none: a row 5 pixels wide uses 15 of
    // 16 bytes. Hence the copy row by row.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    QByteArray extra = "/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(rgb.width()) + "\n/Height " +
                       QByteArray::number(rgb.height()) + "\n/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n";
    if (src.hasAlphaChannel()) {
        const QImage alpha = src.convertToFormat(QImage::Format_Alpha8);
        QByteArray a;
        for (int y = 0; y < alpha.height(); ++y)
            a.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        // Transparency becomes a separate grey image used as a soft mask. It is written completely
        // before the picture's own object begins.
        const int mask = newObject();
        stream(mask, a,
               "/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(alpha.width()) + "\n/Height " +
                   QByteArray::number(alpha.height()) + "\n/ColorSpace /DeviceGray\n/BitsPerComponent 8\n");
        extra += "/SMask " + QByteArray::number(mask) + " 0 R\n";
    }
    stream(obj, pixels, extra);
}

// Builds one page's contents, hands them over for compression and writes out whatever pages are
// ready.
void PdfWriter::page(int p)
{
    std::unique_ptr<PageJob> job;
    if (!m_spare.empty()) {
        job = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        job = std::make_unique<PageJob>();
    }
    PdfBuf& b = job->data;
    b.clear();
    // Each page starts with PDF's default graphics state, so everything remembered from the page
    // before is dropped. The dash begins as the default solid pattern, and a solid line then
    // writes none.
    m_inText = false;
    m_curFont = nullptr;
    m_curSize = -1;
    m_fillSet = m_strokeSet = false;
    m_lineWidth = -1;
    m_dash = "[] 0 d\n";
    // Millimetres from the paper's top left; square caps and bevel joins as painted.
    num(b, kPtPerMm);
    b.append("0 0 ");
    num(b, -kPtPerMm);
    b.append("0 ");
    num(b, m_heightPt);
    b.append("cm\n2 J 2 j\n");
    for (const TReportOp& op : m_doc.pageOps(p)) {
        const TReportStyle& st = m_doc.style(op.style);
        switch (op.kind) {
        case TReportOpKind::Text: text(b, op, st); break;
        case TReportOpKind::Image: image(b, op); break;
        default: shape(b, op, st); break;
        }
    }
    endText(b);
    // Numbers are taken on this thread, before the task starts, so m_offsets needs no lock.
    job->content = newObject();
    job->pageObj = newObject();
    job->ready = false;
    m_pageObjs.push_back(job->pageObj);
    // The raw pointer stays good when the unique_ptr moves into the queue, because the job itself
    // does not move.
    PageJob* j = job.get();
    m_jobs.push_back(std::move(job));
    if (!m_pool) {
        j->z = deflate(j->data.data(), j->data.size(), kStreamLevel);
        j->ready = true;
    } else {
        // The slow compression runs outside the lock; the mutex guards just the handover of the
        // result and the ready flag.
        m_pool->start([this, j] {
            QByteArray z = deflate(j->data.data(), j->data.size(), kStreamLevel);
            {
                std::lock_guard<std::mutex> lock(m_jobMutex);
                j->z = std::move(z);
                j->ready = true;
            }
            m_jobDone.notify_all();
        });
    }
    writePages(false);
}

// Writes the pages whose contents are compressed, in order; waits for them
// all, or while too many are waiting.
void PdfWriter::writePages(bool all)
{
    constexpr size_t kWaiting = 8;
    while (!m_jobs.empty()) {
        PageJob& front = *m_jobs.front();
        {
            std::unique_lock<std::mutex> lock(m_jobMutex);
            if (!front.ready) {
                // Up to 8 pages may wait. With a ninth queued and the first not ready, the caller
                // blocks, which bounds the memory held when pages are built faster than they are
                // compressed.
                if (!all && m_jobs.size() <= kWaiting) return;
                m_jobDone.wait(lock, [&] { return front.ready; });
            }
        }
        // Runs without the lock: the task does not touch the job once ready is set, and only this
        // thread removes jobs from the queue.
        writePage(front);
        // The job is kept for a later page together with its contents buffer.
        m_spare.push_back(std::move(m_jobs.front()));
        m_jobs.pop_front();
    }
}

void PdfWriter::writePage(PageJob& job)
{
    writeStream(job.content, job.z);
    job.z = QByteArray();
    begin(job.pageObj);
    write("<<\n/Type /Page\n/Parent " + QByteArray::number(m_pagesObj) + " 0 R\n/Contents " +
          QByteArray::number(job.content) + " 0 R\n/Resources " + QByteArray::number(m_resourcesObj) + " 0 R\n" +
          m_mediaBox + ">>\nendobj\n");
}

// Has to run after the last page, when the used glyphs are complete. Each face becomes five
// objects: the font file, its descriptor, the glyph font, a table from glyphs to characters and
// the outer font that pages refer to.
void PdfWriter::writeFonts()
{
    for (const auto& f : m_fonts) {
        const int cid = newObject(), desc = newObject(), file = newObject(), toUnicode = newObject();
        std::set<quint16> used;
        QList<quint32> ids;
        // Going up by glyph number keeps the widths and the character table in ascending order.
        for (quint32 g = 0; g < f->used.size(); ++g)
            if (f->used[g]) {
                used.insert(quint16(g));
                ids << g;
            }
        const QByteArray sfnt = fontFile(f->raw, used);
        stream(file, sfnt, "/Length1 " + QByteArray::number(sfnt.size()) + "\n");

        // PDF font metrics are in thousandths of the text size: with 2048 units per em, an advance
        // of 1024 becomes 500.
        const double k = 1000.0 / f->upem;
        const QByteArray head = f->raw.fontTable("head");
        QByteArray d = "<<\n/Type /FontDescriptor\n/FontName /" + f->name + "\n/Flags 32\n/FontBBox [";
        for (int i = 0; i < 4; ++i) num(d, qint16(be16(head, 36 + i * 2)) * k);
        d += "]\n/ItalicAngle 0\n/Ascent ";
        num(d, f->ascent * k);
        d += "\n/Descent ";
        num(d, -f->descent * k);
        d += "\n/CapHeight ";
        num(d, f->ascent * k);
        d += "\n/StemV 80\n/FontFile2 " + QByteArray::number(file) + " 0 R\n>>\nendobj\n";
        begin(desc);
        write(d);

        QByteArray w = "/W [";
        const QList<QPointF> adv = f->raw.advancesForGlyphIndexes(ids);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // One entry per glyph, such as "36 [722 ]". The glyph number itself is the character
            // code, through the identity encoding and map below, which is why fontFile() must not
            // renumber glyphs.
            w += QByteArray::number(ids[i]) + " [";
            num(w, i < adv.size() ? adv[i].x() * k : 0);
            w += "] ";
        }
        w += "]\n";
        begin(cid);
        write("<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + f->name +
              "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\n/FontDescriptor " +
              QByteArray::number(desc) + " 0 R\n/CIDToGIDMap /Identity\n" + w + ">>\nendobj\n");

        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        // A character block may hold at most 100 entries, so 250 glyphs make blocks of 100, 100
        // and 50.
        for (qsizetype at = 0; at < ids.size(); at += 100) {
            QByteArray chunk;
            const qsizetype n = qMin<qsizetype>(100, ids.size() - at);
            for (qsizetype i = at; i < at + n; ++i) {
                chunk += '<';
                hex4(chunk, quint16(ids[i]));
                chunk += "> <";
                // Takes off the 1 that use() added to the character.
                hex4(chunk, quint16(f->used[ids[i]] - 1));
                chunk += ">\n";
            }
            cmap += QByteArray::number(n) + " beginbfchar\n" + chunk + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        stream(toUnicode, cmap);

        begin(f->type0);
        write("<<\n/Type /Font\n/Subtype /Type0\n/BaseFont /" + f->name + "\n/Encoding /Identity-H\n/DescendantFonts [" +
              QByteArray::number(cid) + " 0 R]\n/ToUnicode " + QByteArray::number(toUnicode) + " 0 R\n>>\nendobj\n");
    }
}

bool PdfWriter::run(QString* error)
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(m_file.fileName());
        return false;
    }
    const QSizeF size = m_doc.pageSize();
    // Page sizes are matched in portrait, so the sides are ordered first and the result is turned
    // back for landscape. The fuzzy match snaps near sizes to the standard one: 210 x 297 mm gives
    // 595 x 842 points.
    const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    QSizeF pt = QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch).sizePoints();
    if (m_doc.landscape()) pt.transpose();
    m_heightPt = pt.height();
    m_mediaBox = "/MediaBox [0 0 " + QByteArray::number(pt.width(), 'f', 6) + ' ' +
                 QByteArray::number(pt.height(), 'f', 6) + "]\n";

    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // These numbers are reserved before the first page because every page names its parent and
    // resources; the objects themselves come after the pages.
    const int catalog = newObject();
    m_pagesObj = newObject();
    m_resourcesObj = newObject();
    const int info = newObject();
    // A single page or a single core gains nothing from a pool, so page() then compresses
    // directly. Otherwise one or two threads are used: one on 2 cores, two on 3 or more.
    if (m_doc.pageCount() > 1 && QThread::idealThreadCount() > 1) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 2));
    }
    for (int p = 0; p < m_doc.pageCount() && m_ok; ++p) page(p);
    // Waits for the pages still being compressed, so their objects precede the fonts.
    writePages(true);
    writeFonts();

    // One resource dictionary serves every page. It can be complete only now, after the pages have
    // added their fonts and images.
    QByteArray res = "<<\n/ProcSet [/PDF /Text /ImageB /ImageC]\n/Font <<";
    for (const auto& f : m_fonts)
        res += " /F" + QByteArray::number(f->number) + ' ' + QByteArray::number(f->type0) + " 0 R";
    res += " >>\n/XObject <<";
    for (const auto& [index, obj] : m_images)
        res += " /Im" + QByteArray::number(index) + ' ' + QByteArray::number(obj) + " 0 R";
    res += " >>\n>>\nendobj\n";
    begin(m_resourcesObj);
    write(res);

    QByteArray kids;
    for (int o : m_pageObjs) kids += QByteArray::number(o) + " 0 R ";
    begin(m_pagesObj);
    write("<<\n/Type /Pages\n/Kids [" + kids + "]\n/Count " + QByteArray::number(qsizetype(m_pageObjs.size())) +
          "\n>>\nendobj\n");
    begin(catalog);
    write("<<\n/Type /Catalog\n/Pages " + QByteArray::number(m_pagesObj) + " 0 R\n>>\nendobj\n");
    begin(info);
    write("<<\n/Title " + pdfString(m_doc.caption()) + "\n/Creator (Morvexa)\n/Producer (Morvexa)\n/CreationDate (D:" +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")\n>>\nendobj\n");

    // The reader finds the table through this position, so it is taken before the table is queued.
    const qint64 xref = m_pos;
    QByteArray x = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, so offsets are padded to ten digits: 1234 becomes
    // "0000001234 00000 n " and a newline. /Size counts entry 0 too, making it the highest object
    // number plus one.
    for (size_t i = 1; i < m_offsets.size(); ++i)
        x += QByteArray::number(qMax<qint64>(0, m_offsets[i])).rightJustified(10, '0') + " 00000 n \n";
    x += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(m_offsets.size())) + "\n/Info " +
         QByteArray::number(info) + " 0 R\n/Root " + QByteArray::number(catalog) + " 0 R\n>>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
    write(x);
    flush();
    // QSaveFile writes to a temporary file, so after a failure an existing file of that name keeps
    // its old contents.
    if (!m_ok || !m_file.commit()) {
        m_file.cancelWriting();
        if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_file.fileName());
        return false;
    }
    return true;
}

} // namespace

// Uses a new writer for each call, as its state belongs to one document. Returns true once the
// file is committed; on failure it returns false and stores a message if error is not null.
bool TReportPdfWriter::Write(const TReportDocument& doc, const QString& file, QString* error)
{
    PdfWriter w(doc, file);
    return w.run(error);
}
