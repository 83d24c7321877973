/*
 * Formats field values as Brazilian text and builds the tree that describes a report. A report
 * owns its page-level bands and one root section; sections own groups, bands and nested sections,
 * and bands own their items. Everything is held through unique_ptr, so references returned while
 * building stay valid as more is added. Bands are created on the first request for them and come
 * back unchanged in identity on later ones. Searches by name share a single walk over the bands
 * that exist, in a fixed order.
 */
#include "ReportModel.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>

// --------------------------------------------------------------- formats

TReportFormat TReportFormat::Mask(const QString& picture)
{
    // The decimals are passed as 0 because the mask itself sets them; apply never reads the count
    // for this kind.
    TReportFormat f(fkNumberMask, 0);
    f.m_mask = picture;
    return f;
}

TReportFormat TReportFormat::DateMask(const QString& picture)
{
    TReportFormat f(fkDateMask, 0);
    f.m_mask = picture;
    return f;
}

namespace {

// Takes bare digits without sign or decimals. A point goes in wherever a multiple of three digits
// remains: for "1234567" that is before the 2 and the 5, giving 1.234.567.
QString groupThousands(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Tells whether rounding left nothing but zeros, so that -0.001 at two decimals prints as 0,00 and
// not -0,00. Text without digits counts as zero too.
bool isZeroText(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    return true;
}

// Types outside this list, strings and booleans among them, are sent by apply through their text
// form instead.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QDateTime asDateTime(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    // A QDateTime without a valid date is itself invalid, and apply would then fall back to the
    // raw text. The fixed date makes a bare time usable.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: return QDateTime();
    }
}

// dd/MM/yyyy, written out by hand: the same text as QDate::toString with
// that format, without parsing the format for every value.
QString dateText(QDate d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // The fixed ten-character layout needs a four-digit year. An invalid date comes back from
    // getDate as zeros, so it also leaves here, and toString gives an empty text for it.
    if (y < 1000 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t t[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                            char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'/',
                            char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                            char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

// QString::number(a, 'f', decimals) for a >= 0. Both round the exact binary
// value; they differ only on an exact tie (QString::number rounds it up,
// std::to_chars to even), so a value that may be a tie, and any value out
// of the range where that is decided exactly, goes to QString::number.
QString fixedDigits(double a, int decimals)
{
    // Entry n is 2 * 10^n. A value lies exactly between two results when this product is an odd
    // whole number: 0.125 at two decimals gives 0.125 * 200 = 25, so QString::number decides and
    // gives 0.13 where to_chars would give 0.12.
    static constexpr double kScale[] = {2, 20, 200, 2000, 20000, 200000, 2000000};
    if (decimals >= 0 && decimals <= 6 && std::isfinite(a)) {
        const double t = a * kScale[decimals];
        // The product is itself rounded, so a value near a tie may be sent to the slower call
        // needlessly; that costs time, not correctness. From 2^52 upwards a double has no fraction
        // bits left, so the odd test would say nothing about ties.
        if (t < 4503599627370496.0 && !(t == std::floor(t) && std::fmod(t, 2.0) == 1.0)) {
            // The limit above allows at most 16 digits before the point and six after it, so 40
            // characters are enough.
            char buf[40];
            const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
            if (r.ec == std::errc()) return QString::fromLatin1(buf, r.ptr - buf);
        }
    }
    return QString::number(a, 'f', decimals);
}

// Delphi-like number picture: prefix, digits part, suffix.
QString applyNumberMask(const QString& mask, double v)
{
    auto isPic = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A mask without 0 or # is plain text and is returned as it is, whatever the value. Otherwise
    // the picture grows outwards over adjoining commas and points, so ".00" keeps its leading
    // point.
    if (first < 0) return mask;
    while (first > 0 && isPic(mask[first - 1])) --first;
    while (last + 1 < mask.size() && isPic(mask[last + 1])) ++last;
    const QString prefix = mask.left(first);
    const QString body = mask.mid(first, last - first + 1);
    const QString suffix = mask.mid(last + 1);

    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    // Each 0 is a digit that must appear and each # in the fraction one that may. The position of
    // a comma does not matter, only that the integer part has one.
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minDec = int(fracPart.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPart.count(QLatin1Char('#')));

    // Rounds to the most decimals allowed, then drops trailing zeros down to the least. With
    // "0.0##", 1.5 goes from "1.500" to "1,5".
    QString s = QString::number(std::fabs(v), 'f', maxDec);
    QString ip = s, fp;
    if (const qsizetype dot = s.indexOf(QLatin1Char('.')); dot >= 0) {
        ip = s.left(dot);
        fp = s.mid(dot + 1);
    }
    while (fp.size() > minDec && fp.endsWith(QLatin1Char('0'))) fp.chop(1);
    // Without a 0 before the point, a zero integer part disappears: "#.##" shows 0.25 as ",25",
    // and "#" shows 0 as nothing.
    if (ip == QLatin1String("0") && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(QLatin1Char('0'));
    // Grouping follows the zero padding so that the added zeros are grouped as well: "0,000" shows
    // 12 as "0.012".
    if (thousands) ip = groupThousands(ip);
    QString out = ip;
    if (!fp.isEmpty()) out += QLatin1Char(',') + fp;
    // The sign is judged on the rounded text and placed after the prefix, so a mask starting with
    // "R$ " gives "R$ -5,00", unlike the money format, which puts it in front.
    if (v < 0 && !isZeroText(out)) out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

} // namespace

QString TReportFormat::number(double v, int decimals, bool thousands)
{
    // The digits as QString::number gives them (its rounding), then the
    // separators put in with one pass into a string of the final size.
    const QString s = fixedDigits(std::fabs(v), decimals);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const qsizetype intLen = dot < 0 ? s.size() : dot;
    const qsizetype fracLen = dot < 0 ? 0 : s.size() - dot - 1;
    // The first group needs no point before it: 7 integer digits need two points, 3 need none.
    const qsizetype groups = thousands && intLen > 0 ? (intLen - 1) / 3 : 0;
    bool zero = true;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0')) {
            zero = false;
            break;
        }
    const bool minus = v < 0 && !zero;
    // The memory is not initialised, so the writes below must fill exactly this length. For
    // -1234.5 with two decimals and thousands it is 1 + 4 + 1 + 3 = 9, the length of "-1.234,50".
    QString out(qsizetype(minus) + intLen + groups + (fracLen ? fracLen + 1 : 0), Qt::Uninitialized);
    QChar* o = out.data();
    const QChar* in = s.constData();
    if (minus) *o++ = QLatin1Char('-');
    for (qsizetype i = 0; i < intLen; ++i) {
        if (groups && i > 0 && (intLen - i) % 3 == 0) *o++ = QLatin1Char('.');
        *o++ = in[i];
    }
    if (fracLen) {
        *o++ = QLatin1Char(',');
        for (qsizetype i = dot + 1; i < s.size(); ++i) *o++ = in[i];
    }
    return out;
}

QString TReportFormat::autoText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return v.toString();
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        // Whole values are shown without decimals, and the bound keeps the cast well inside the
        // range of qint64. Others get 15 significant digits, which hides the binary remainder: 0.1
        // + 0.2 shows as 0,3.
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        QString s = QString::number(d, 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case QMetaType::QDate: return v.toDate().isValid() ? dateText(v.toDate()) : QString();
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is taken to mean that the value carries no time, so just the date is shown.
        if (dt.time() == QTime(0, 0)) return dt.date().isValid() ? dateText(dt.date()) : QString();
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    // Binary data has no readable form and is left blank.
    case QMetaType::QByteArray: return QString();
    case QMetaType::QString: return *static_cast<const QString*>(v.constData());
    default: return v.toString();
    }
}

// Null gives an empty text for all kinds, so a missing number does not print as zero. Values that
// the chosen kind cannot read are shown as their own text rather than dropped.
QString TReportFormat::apply(const QVariant& v) const
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (m_kind) {
    case fkAuto:
        return autoText(v);
    case fkFixed: case fkThousands: case fkMoney: case fkNumberMask: {
        bool ok = isNumber(v);
        double d = 0;
        if (ok) {
            d = v.toDouble();
        } else {
            QString t = v.toString().trimmed();
            // The plain form with a decimal point is tried first, the Brazilian one after it:
            // "1.234,56" fails the first attempt, then loses its point and reads as 1234.56. The
            // order matters for "1.234", which the first attempt already reads as 1.234.
            d = t.toDouble(&ok);
            if (!ok) {
                t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                d = t.toDouble(&ok);
            }
            if (!ok) return v.toString();
        }
        if (m_kind == fkNumberMask) return applyNumberMask(m_mask, d);
        if (m_kind == fkMoney) {
            // Formats the absolute value so that the minus can go before the currency sign, as in
            // "-R$ 12,00". An amount that rounds to zero gets no minus.
            const QString n = number(std::fabs(d), 2, true);
            return (d < 0 && !isZeroText(n) ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + n;
        }
        return number(d, m_decimals, m_kind == fkThousands);
    }
    case fkDate: case fkTime: case fkDateTime: case fkDateMask: {
        // A plain date needs no time zone (a local midnight may not exist).
        if (m_kind == fkDate && v.typeId() == QMetaType::QDate && v.toDate().isValid()) return dateText(v.toDate());
        const QDateTime dt = asDateTime(v);
        // Strings are not parsed as dates: asDateTime rejects them, and they are printed as they
        // came.
        if (!dt.isValid()) return v.toString();
        if (m_kind == fkDate) return dateText(dt.date());
        if (m_kind == fkTime) return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (m_kind == fkDateTime) return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return dt.toString(m_mask);
    }
    }
    return autoText(v);
}

// --------------------------------------------------------------- fonts

TReportFont TFontChange::applyTo(TReportFont f) const
{
    if (Family) f.Family = *Family;
    if (Size) f.Size = *Size;
    if (Bold) f.Bold = *Bold;
    if (Italic) f.Italic = *Italic;
    if (Underline) f.Underline = *Underline;
    if (StrikeOut) f.StrikeOut = *StrikeOut;
    if (Color) f.Color = *Color;
    return f;
}

// --------------------------------------------------------------- bands

TReportBand::TReportBand(TBandKind kind, TReport* report, TReportSection* section, TReportGroup* group)
    : Kind(kind), m_report(report), m_section(section), m_group(group)
{
    // A starting value set for these two header kinds; other kinds keep the member's default.
    if (kind == TBandKind::GroupHeader || kind == TBandKind::DataHeader) KeepWithNext = true;
}

// Items are allocated singly, so the reference returned survives later growth of the vector. That
// is what allows callers to keep it or chain calls on it.
TReportItem& TReportBand::add(TReportItemKind kind, qreal x, qreal y, qreal w, qreal h)
{
    auto item = std::make_unique<TReportItem>();
    item->Kind = kind;
    item->X = x;
    item->Y = y;
    item->W = w;
    item->H = h;
    m_items.push_back(std::move(item));
    return *m_items.back();
}

TReportItem& TReportBand::AddLabel(qreal x, qreal y, qreal w, qreal h, const QString& text)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Text = text;
    return i;
}

TReportItem& TReportBand::AddField(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::Field;
    i.Field = field;
    return i;
}

TReportItem& TReportBand::AddCalc(qreal x, qreal y, qreal w, qreal h, TReportCalc calc)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::Calc;
    i.Calc = std::move(calc);
    return i;
}

TReportItem& TReportBand::AddMemo(qreal x, qreal y, qreal w, qreal h, const QString& text)
{
    return AddLabel(x, y, w, h, text).memo();
}

TReportItem& TReportBand::AddSum(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::Sum;
    i.Field = field;
    return i;
}

TReportItem& TReportBand::AddSum(qreal x, qreal y, qreal w, qreal h, TReportCalc value)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::Sum;
    i.Calc = std::move(value);
    return i;
}

TReportItem& TReportBand::AddCount(qreal x, qreal y, qreal w, qreal h)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::Count;
    return i;
}

TReportItem& TReportBand::AddAvg(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    // Borrows the setup of a sum and changes just the source; AddMin and AddMax do the same. The
    // source must be set after AddSum, which writes its own.
    TReportItem& i = AddSum(x, y, w, h, field);
    i.Source = TTextSource::Avg;
    return i;
}

TReportItem& TReportBand::AddMin(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    TReportItem& i = AddSum(x, y, w, h, field);
    i.Source = TTextSource::Min;
    return i;
}

TReportItem& TReportBand::AddMax(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    TReportItem& i = AddSum(x, y, w, h, field);
    i.Source = TTextSource::Max;
    return i;
}

TReportItem& TReportBand::AddGroupCount(qreal x, qreal y, qreal w, qreal h, const TReportGroup& group)
{
    TReportItem& i = add(TReportItemKind::Text, x, y, w, h);
    i.Source = TTextSource::GroupCount;
    // Stores the address, not a copy, so the group must live as long as the item. Adding further
    // groups does not move it.
    i.Group = &group;
    return i;
}

TReportItem& TReportBand::AddPicture(qreal x, qreal y, qreal w, qreal h, const QImage& image)
{
    TReportItem& i = add(TReportItemKind::Picture, x, y, w, h);
    i.Picture = image;
    return i;
}

TReportItem& TReportBand::AddPictureField(qreal x, qreal y, qreal w, qreal h, const QString& field)
{
    TReportItem& i = add(TReportItemKind::Picture, x, y, w, h);
    i.Source = TTextSource::Field;
    i.Field = field;
    return i;
}

TReportItem& TReportBand::AddLine(qreal x1, qreal y1, qreal x2, qreal y2, qreal width)
{
    // A line is kept as start point and signed distance, not as two points: from (10, 5) to (4, 5)
    // gives X = 10 and W = -6. Code that reads W and H of a line must expect negative values.
    TReportItem& i = add(TReportItemKind::Line, x1, y1, x2 - x1, y2 - y1);
    i.PenWidth = width;
    return i;
}

TReportItem& TReportBand::AddHLine(qreal y, qreal width)
{
    TReportItem& i = AddLine(0, y, 0, y, width);
    i.W = -1;   // to the band's right edge, whatever the page
    return i;
}

TReportItem& TReportBand::AddVLine(qreal x, qreal width)
{
    // Takes the band's height at the moment of the call; changing Height afterwards does not
    // update the stored H.
    TReportItem& i = AddLine(x, 0, x, Height, width);
    i.StretchToBand = true;
    return i;
}

TReportItem& TReportBand::AddRect(qreal x, qreal y, qreal w, qreal h)
{
    return AddShape(TReportShape::Rectangle, x, y, w, h);
}

TReportItem& TReportBand::AddShape(TReportShape shape, qreal x, qreal y, qreal w, qreal h)
{
    TReportItem& i = add(TReportItemKind::Shape, x, y, w, h);
    i.Shape = shape;
    return i;
}

TReportItem* TReportBand::FindItem(const QString& name) const
{
    for (const auto& i : m_items)
        if (i->Name.compare(name, Qt::CaseInsensitive) == 0) return i.get();
    return nullptr;
}

// --------------------------------------------------------------- groups, sections

namespace {
// Creates the band on first use and returns the same one afterwards, so Header(6) followed by
// Header(8) is one band of height 8 with its items kept. A negative height leaves the current one
// alone.
TReportBand& makeBand(std::unique_ptr<TReportBand>& slot, TBandKind kind, TReport* r, TReportSection* s,
                      TReportGroup* g, qreal height)
{
    if (!slot) slot = std::make_unique<TReportBand>(kind, r, s, g);
    if (height >= 0) slot->Height = height;
    return *slot;
}
} // namespace

TReportBand& TReportGroup::Header(qreal height)
{
    return makeBand(m_header, TBandKind::GroupHeader, m_section->report(), m_section, this, height);
}

TReportBand& TReportGroup::Footer(qreal height)
{
    return makeBand(m_footer, TBandKind::GroupFooter, m_section->report(), m_section, this, height);
}

TReportGroup& TReportSection::AddGroup(const QString& keyField)
{
    // The index is the number of groups before this one, so the first group gets 0. The order of
    // the calls is the nesting order, outermost first.
    m_groups.push_back(std::make_unique<TReportGroup>(this, int(m_groups.size())));
    m_groups.back()->KeyField = keyField;
    m_groups.back()->Name = keyField;
    return *m_groups.back();
}

TReportGroup& TReportSection::AddGroup(TReportCalc key)
{
    // A group with a calculated key has no field to borrow a name from, so Name is left for the
    // caller to set.
    m_groups.push_back(std::make_unique<TReportGroup>(this, int(m_groups.size())));
    m_groups.back()->Key = std::move(key);
    return *m_groups.back();
}

TReportBand& TReportSection::Header(qreal height)
{
    return makeBand(m_header, TBandKind::DataHeader, m_report, this, nullptr, height);
}

TReportBand& TReportSection::Detail(qreal height)
{
    return makeBand(m_detail, TBandKind::Detail, m_report, this, nullptr, height);
}

TReportBand& TReportSection::Footer(qreal height)
{
    return makeBand(m_footer, TBandKind::DataFooter, m_report, this, nullptr, height);
}

// The child is a complete section with this one as its parent, so it can have groups and further
// sub-details of its own.
TReportSection& TReportSection::AddSubDetail(TReportSourceFactory source)
{
    m_children.push_back(std::make_unique<TReportSection>(m_report, this));
    m_children.back()->Source = std::move(source);
    return *m_children.back();
}

// --------------------------------------------------------------- report

QSizeF TReportPage::paperSize() const
{
    // The sides are sorted first, so the orientation alone decides: 297 x 210 set as portrait
    // still gives 210 x 297.
    const qreal a = qMin(Size.width(), Size.height()), b = qMax(Size.width(), Size.height());
    return Orientation == TPageOrientation::Landscape ? QSizeF(b, a) : QSizeF(a, b);
}

// The root section exists from the start, so m_data can be used without a null check. It keeps
// this report's address.
TReport::TReport() : m_data(std::make_unique<TReportSection>(this, nullptr)) {}

TReport::~TReport() = default;

TReportBand& TReport::TitleBand(qreal height)
{
    return makeBand(m_title, TBandKind::Title, this, nullptr, nullptr, height);
}

TReportBand& TReport::PageHeader(qreal height)
{
    return makeBand(m_pageHeader, TBandKind::PageHeader, this, nullptr, nullptr, height);
}

TReportBand& TReport::ColumnHeader(qreal height)
{
    return makeBand(m_columnHeader, TBandKind::ColumnHeader, this, nullptr, nullptr, height);
}

TReportBand& TReport::Summary(qreal height)
{
    return makeBand(m_summary, TBandKind::Summary, this, nullptr, nullptr, height);
}

TReportBand& TReport::PageFooter(qreal height)
{
    return makeBand(m_pageFooter, TBandKind::PageFooter, this, nullptr, nullptr, height);
}

namespace {
// Visits group headers from outer to inner and footers from inner to outer, so each group encloses
// what lies inside it. Nested sections come between the detail band and the footers.
void forEachInSection(const TReportSection& s, const std::function<void(TReportBand&)>& fn)
{
    if (s.header()) fn(*s.header());
    for (const auto& g : s.Groups())
        if (g->header()) fn(*g->header());
    if (s.detail()) fn(*s.detail());
    for (const auto& c : s.SubDetails()) forEachInSection(*c, fn);
    for (auto it = s.Groups().rbegin(); it != s.Groups().rend(); ++it)
        if ((*it)->footer()) fn(*(*it)->footer());
    if (s.footer()) fn(*s.footer());
}
} // namespace

void TReport::forEachBand(const std::function<void(TReportBand&)>& fn) const
{
    if (m_pageHeader) fn(*m_pageHeader);
    if (m_title) fn(*m_title);
    if (m_columnHeader) fn(*m_columnHeader);
    forEachInSection(*m_data, fn);
    if (m_summary) fn(*m_summary);
    if (m_pageFooter) fn(*m_pageFooter);
}

// The walk cannot be stopped early, so the test on found is what makes the first of several bands
// with the same name win. Letter case is ignored.
TReportBand* TReport::FindBand(const QString& name) const
{
    TReportBand* found = nullptr;
    forEachBand([&](TReportBand& b) {
        if (!found && b.Name.compare(name, Qt::CaseInsensitive) == 0) found = &b;
    });
    return found;
}

TReportItem* TReport::FindItem(const QString& name) const
{
    TReportItem* found = nullptr;
    forEachBand([&](TReportBand& b) {
        // Once an item is found the remaining bands are skipped; without the test, a later band
        // lacking the name would reset the result to null.
        if (!found) found = b.FindItem(name);
    });
    return found;
}
