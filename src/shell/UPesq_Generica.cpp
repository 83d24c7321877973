/*
 * Runs a caller's query and lets the user filter, sort and pick rows in a modal grid. Cells go
 * from the cursor into compact UTF-8 blocks (TPesqGenLinhas); the model shows them through vectors
 * of dataset row numbers, so sorting and filtering never move a stored row. The window's executa
 * opens the query and blocks in exec(), while a zero-interval timer reads the remaining rows in
 * slices between events. When the window closes, the current row, or every row if there is a mark
 * field, is copied with typed values into cdsPesqGen and the blocks are freed.
 */
#include "UPesq_Generica.h"

#include <utility>

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVarLengthArray>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#include <cstring>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

// Points at the newest window alive. The constructor sets it and the destructor passes it back to
// the window opened before, so nested lookups unwind in order.
TfrmPesq_Generica* frmPesq_Generica = nullptr;

namespace {
// Every lookup window alive, oldest first; the last one carries the name.
std::vector<TfrmPesq_Generica*> instancias;
}

TfrmPesq_Generica* PesqGenerica()
{
    // The result of new is dropped on purpose: the constructor stores this in frmPesq_Generica.
    // The window has no parent here, so no other widget frees it.
    if (!frmPesq_Generica) new TfrmPesq_Generica;
    return frmPesq_Generica;
}

REGISTRA_CLASSE(TfrmPesq_Generica);

namespace {

// Rows read before the window is shown; the rest comes in slices of about
// kFatiaMs between the window's events.
constexpr int kPrimeiraCarga = 100;
// Time budget of one slice in continuaCarga. A larger value loads faster but makes typing and
// scrolling wait longer between slices.
constexpr qint64 kFatiaMs = 40;

const QColor kCreme(0xFF, 0xFB, 0xF0);          // clCream
const QColor kFaceBotao(0xF0, 0xF0, 0xF0);      // clBtnFace
const QColor kSelecao(0xB9, 0xD1, 0xEA);        // clGradientActiveCaption

bool ehTexto(DbType t) { return t == DbType::Char || t == DbType::Varchar || t == DbType::TextBlob; }
bool ehInteiro(DbType t) { return t == DbType::SmallInt || t == DbType::Integer || t == DbType::BigInt; }
bool ehReal(DbType t) { return t == DbType::Numeric || t == DbType::Float || t == DbType::Double; }
// TextBlob counts both as text and as blob: Filtra can search it with a pattern, while
// OrdenaPorCampo refuses to sort by it.
bool ehBlob(DbType t) { return t == DbType::TextBlob || t == DbType::BinaryBlob; }

// One character of a text (QStringView) or of UTF-8 bytes (QByteArrayView).
char16_t unidade(QChar c) { return c.unicode(); }
// The cast through unsigned char keeps a byte above 0x7F positive. Where char is signed, byte 0xC3
// would otherwise widen to 0xFFC3 instead of 0x00C3.
char16_t unidade(char c) { return char16_t(static_cast<unsigned char>(c)); }

// Digits of a fixed layout ("dd/MM/yyyy", "HH:mm:ss.zzz"): reading them by
// hand keeps sorting and filtering half a million dates quick.
template <typename V>
int digitos(V s, qsizetype de, qsizetype n, bool& ok)
{
    // ok is only ever lowered, never raised, so a caller can chain several calls on one flag and
    // test it once at the end. Running past the end of the text also lowers it. The separators
    // between the groups are not looked at here or by the callers.
    int r = 0;
    for (qsizetype i = de; i < de + n; ++i) {
        if (i >= s.size() || unidade(s[i]) < u'0' || unidade(s[i]) > u'9') {
            ok = false;
            return 0;
        }
        r = r * 10 + (unidade(s[i]) - u'0');
    }
    return r;
}

// "dd/MM/yyyy" and "HH:mm:ss.zzz" written by hand (half a million rows).
void poeDigitos(QString& s, int valor, int n)
{
    // Fills from the right, so short values get leading zeros: 7 with n = 2 gives "07". The buffer
    // holds four characters, which limits n to 4; digits above the n-th are dropped.
    QChar buf[4];
    for (int i = n - 1; i >= 0; --i) {
        buf[i] = QChar(u'0' + valor % 10);
        valor /= 10;
    }
    s.append(buf, n);
}

QString textoData(const QDate& d)
{
    // Years outside 1 to 9999 do not fit the four-digit layout and go to Qt. An invalid QDate
    // reports year 0, so it also takes this path and gives an empty text.
    if (d.year() < 1 || d.year() > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    QString s;
    s.reserve(10);
    poeDigitos(s, d.day(), 2);
    s.append(QLatin1Char('/'));
    poeDigitos(s, d.month(), 2);
    s.append(QLatin1Char('/'));
    poeDigitos(s, d.year(), 4);
    return s;
}

QString textoHora(const QTime& t)
{
    QString s;
    s.reserve(12);
    poeDigitos(s, t.hour(), 2);
    s.append(QLatin1Char(':'));
    poeDigitos(s, t.minute(), 2);
    s.append(QLatin1Char(':'));
    poeDigitos(s, t.second(), 2);
    s.append(QLatin1Char('.'));
    poeDigitos(s, t.msec(), 3);
    return s;
}

template <typename V>
QDate lerData(V s)
{
    // Starting ok from the length rejects short texts at once. "05/03/2024" gives d = 5, m = 3, a
    // = 2024; digits that form no calendar day, such as 31/02, still give an invalid QDate.
    bool ok = s.size() >= 10;
    const int d = digitos(s, 0, 2, ok), m = digitos(s, 3, 2, ok), a = digitos(s, 6, 4, ok);
    return ok ? QDate(a, m, d) : QDate();
}

template <typename V>
QTime lerHora(V s)
{
    bool ok = s.size() >= 8;
    const int h = digitos(s, 0, 2, ok), mi = digitos(s, 3, 2, ok), se = digitos(s, 6, 2, ok);
    // Milliseconds are optional: "10:20:30" reads as 10:20:30.000, and only a text of 12
    // characters or more has its last group read.
    const int ms = s.size() >= 12 ? digitos(s, 9, 3, ok) : 0;
    return ok ? QTime(h, mi, se, ms) : QTime();
}

// A decimal written with "," or ".".
template <typename V>
double lerReal(V s, bool* ok = nullptr)
{
    // Works on a stack copy because from_chars needs a "." and plain bytes. Characters outside
    // ASCII become "?", which from_chars cannot parse, so they make the number invalid rather than
    // being skipped.
    QVarLengthArray<char, 64> buf(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = unidade(s[i]);
        buf[i] = c == u',' ? '.' : c < 128 ? char(c) : '?';
    }
    double r = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), r);
    // The whole text must be consumed: "12,5" gives 12.5, but "12,5x" stops early and counts as no
    // number. The caller then gets 0, and only the ok flag tells that apart from a real zero.
    const bool bom = !s.isEmpty() && res.ec == std::errc() && res.ptr == buf.data() + buf.size();
    if (ok) *ok = bom;
    return bom ? r : 0;
}

// A "like" pattern cut at its "%": the first piece must begin the value,
// the last must end it, the others follow in order ("_" is any character).
struct PadraoLike {
    // Splitting keeps empty pieces, and casa relies on it: "%JO%" becomes "", "JO", "", where the
    // empty first and last pieces match at either end of any value. A pattern without "%" gives
    // one piece, which must match the whole value.
    QStringList Pedacos;
    bool Curinga = false;   // some piece holds "_"

    explicit PadraoLike(const QString& padrao)
        : Pedacos(padrao.split(QLatin1Char('%'))), Curinga(padrao.contains(QLatin1Char('_'))) {}

    static bool casaEm(QStringView v, qsizetype pos, QStringView p)
    {
        if (pos < 0 || pos + p.size() > v.size()) return false;
        for (qsizetype i = 0; i < p.size(); ++i)
            if (p[i] != QLatin1Char('_') && p[i] != v[pos + i]) return false;
        return true;
    }
    qsizetype acha(QStringView v, qsizetype de, QStringView p) const
    {
        // Without "_" the plain substring search of Qt is enough; the position-by-position loop
        // runs only when a wildcard character is present.
        if (!Curinga) return v.indexOf(p, de);
        for (qsizetype i = de; i + p.size() <= v.size(); ++i)
            if (casaEm(v, i, p)) return i;
        return -1;
    }
    bool casa(QStringView v) const
    {
        if (Pedacos.size() == 1) return v.size() == Pedacos[0].size() && casaEm(v, 0, Pedacos[0]);
        const QString& primeiro = Pedacos.first();
        if (!casaEm(v, 0, primeiro)) return false;
        // pos is the first character not yet used by an earlier piece. Taking the leftmost match
        // for each middle piece leaves the most room for the ones after it, so no backtracking is
        // needed.
        qsizetype pos = primeiro.size();
        for (qsizetype i = 1; i + 1 < Pedacos.size(); ++i) {
            const QString& p = Pedacos[i];
            if (p.isEmpty()) continue;
            const qsizetype achou = acha(v, pos, p);
            if (achou < 0) return false;
            pos = achou + p.size();
        }
        const QString& ultimo = Pedacos.last();
        // The last piece may not overlap what was already matched. For "A%A" on the value "A", pos
        // is 1 and the last piece would start at 0, so the value is refused; "AA" passes.
        return v.size() - ultimo.size() >= pos && casaEm(v, v.size() - ultimo.size(), ultimo);
    }
};

// Upper case character by character, so that a text and its upper case
// have the same length (the filter compares them position by position).
void acrescentaMaiusculo(QString& destino, QStringView s)
{
    // Grows the target once and writes in place, so many cells can be appended to one long string
    // without a temporary for each.
    const qsizetype de = destino.size();
    destino.resize(de + s.size());
    QChar* d = destino.data() + de;
    for (qsizetype i = 0; i < s.size(); ++i) d[i] = s[i].toUpper();
}

QString maiusculo(QStringView s)
{
    QString r;
    acrescentaMaiusculo(r, s);
    return r;
}

// Paints the mark cells with the shared mark pictures.
class TDelegadoPesquisa : public QStyledItemDelegate {
public:
    // The form becomes the QObject parent and so frees the delegate; the view's setItemDelegate
    // does not take ownership.
    explicit TDelegadoPesquisa(TfrmPesq_Generica* form) : QStyledItemDelegate(form), m_form(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every condition for a mark cell is tested before anything is painted: a mark field is
        // set, the column is that field, and the cell holds a value. An empty mark is painted as
        // an ordinary cell, so no box appears there.
        TPesqGenModelo* m = m_form->dscPesqGen;
        const int campo = m->Colunas().value(index.column()).Campo;
        const int origem = m->Origem(index.row());
        TClientDataSet* ds = m_form->cdsPesqGen;
        if (m_form->CampoMarca.isEmpty() || !ds || campo < 0 || origem < 0
            || ds->Fields()[size_t(campo)]->FieldName.compare(m_form->CampoMarca, Qt::CaseInsensitive) != 0
            || m->Texto(origem, campo).isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const QVariant fundo = index.data(Qt::BackgroundRole);
        // The background has to be redone here because the standard paint is skipped. The
        // selection colour wins over the stripe, and the stripe over the palette's base colour.
        QBrush pincel = option.palette.base();
        if (option.state & QStyle::State_Selected) pincel = option.palette.highlight();
        else if (fundo.canConvert<QBrush>()) pincel = fundo.value<QBrush>();
        painter->fillRect(option.rect, pincel);
        // Checked look for "S", as the shared mark cells draw it.
        const QPixmap img = TFuncaoConfig::ImagemMarca(m->Texto(origem, campo) == QLatin1String("S") ? 1 : 0);
        const QRect& r = option.rect;
        painter->drawPixmap(r.left() + qRound(r.width() / 2.0) - qRound(img.width() / 2.0), r.top(), img);
        painter->restore();
    }

private:
    TfrmPesq_Generica* m_form;
};

// Hourglass for a block; restored however the block ends.
struct CursorEspera {
    // Qt keeps override cursors on a stack, so these objects may be nested as long as each
    // destructor runs; an exception leaving the block is covered too.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ====================================================================== rows

namespace {

// Cell lengths: below kLongo in one byte; kNulo marks an empty value; longer
// texts give kLongo and four bytes.
constexpr unsigned char kNulo = 255;
// The two top byte values are reserved, so one length byte covers 0 to 253. An empty but non-null
// text is stored as length 0 and stays distinct from kNulo.
constexpr unsigned char kLongo = 254;

// The error code of to_chars is not looked at, so the caller must leave room: a qint64 needs at
// most 20 characters, and textoDireto works with 64.
char* poeNumero(char* p, char* fim, qint64 x)
{
    return std::to_chars(p, fim, x).ptr;
}

char* poeDoisDigitos(char* p, int x)
{
    *p++ = char('0' + x / 10 % 10);
    *p++ = char('0' + x % 10);
    return p;
}

// Writes the year as two pairs, 2024 as 20 and 24, so it is right only for years 0 to 9999;
// textoDireto checks the year before calling.
char* poeDataUtf8(char* p, int a, int m, int d)
{
    p = poeDoisDigitos(p, d);
    *p++ = '/';
    p = poeDoisDigitos(p, m);
    *p++ = '/';
    p = poeDoisDigitos(p, a / 100);
    return poeDoisDigitos(p, a % 100);
}

char* poeHoraUtf8(char* p, const DbRawValue& v)
{
    p = poeDoisDigitos(p, v.hour);
    *p++ = ':';
    p = poeDoisDigitos(p, v.minute);
    *p++ = ':';
    p = poeDoisDigitos(p, v.second);
    *p++ = '.';
    // Dividing by 10 turns the fraction into milliseconds: 1234 gives 123, written as "1" and then
    // "23". The last digit of the fraction is dropped.
    const int ms = v.fraction / 10;
    *p++ = char('0' + ms / 100 % 10);
    return poeDoisDigitos(p, ms % 100);
}

// The text of a value as TPesqGenModelo::TextoDoValor writes it, straight
// from the cursor's buffer for the usual kinds; false for the others.
bool textoDireto(const TField& f, const DbRawValue& v, int escala, char* buf, qsizetype& n, QByteArrayView& texto)
{
    // The caller must pass at least 64 bytes. For the Text kind nothing is copied: the view points
    // into the cursor's own memory, so it has to be stored before the next fetch, as LeCursor
    // does.
    char* const fimBuf = buf + 64;
    switch (v.kind) {
    case DbRawValue::Text:
        if (!ehTexto(f.DataType) && f.DataType != DbType::Unknown) return false;
        texto = QByteArrayView(v.text, v.size);
        return true;
    case DbRawValue::Integer:
        if (escala == 0 && ehInteiro(f.DataType)) {
            // Only unscaled integers in integer fields are written this way; an integer carrying a
            // scale goes to the decimal branch or, if that does not fit either, back to the
            // QVariant route.
            n = poeNumero(buf, fimBuf, v.integer) - buf;
        } else if (escala > 0 && escala <= 18 && f.DataType == DbType::Numeric && f.Scale == escala) {
            // The exact decimal: its digits with "," before the last escala of them.
            char* p = buf;
            const bool negativo = v.integer < 0;
            // Negating in unsigned arithmetic keeps the smallest qint64 valid, whose positive
            // counterpart does not fit in a qint64. The limit of 18 decimals keeps potencia, at
            // most 10 to the 18th, inside 64 bits.
            const quint64 x = negativo ? quint64(0) - quint64(v.integer) : quint64(v.integer);
            quint64 potencia = 1;
            for (int i = 0; i < escala; ++i) potencia *= 10;
            if (negativo) *p++ = '-';
            p = std::to_chars(p, fimBuf, x / potencia).ptr;
            *p++ = ',';
            char frac[20];
            const auto r = std::to_chars(frac, frac + sizeof frac, x % potencia);
            // Restores the zeros that the remainder loses. For 1205 with scale 2, the parts are 12
            // and 5; the remainder has one digit, so one zero is added and the text is "12,05".
            for (qsizetype z = escala - (r.ptr - frac); z > 0; --z) *p++ = '0';
            for (const char* q = frac; q < r.ptr; ++q) *p++ = *q;
            n = p - buf;
        } else {
            return false;
        }
        break;
    case DbRawValue::Date:
        if (f.DataType != DbType::Date || v.year < 1 || v.year > 9999) return false;
        n = poeDataUtf8(buf, v.year, v.month, v.day) - buf;
        break;
    case DbRawValue::Timestamp: {
        if (f.DataType != DbType::Timestamp || v.year < 1 || v.year > 9999) return false;
        char* p = poeDataUtf8(buf, v.year, v.month, v.day);
        *p++ = ' ';
        n = poeHoraUtf8(p, v) - buf;
        break;
    }
    case DbRawValue::Time:
        if (f.DataType != DbType::Time) return false;
        n = poeHoraUtf8(buf, v) - buf;
        break;
    // Any kind not handled returns false without touching the output, and LeCursor then builds the
    // text from a QVariant, which is slower but covers the remaining types.
    default: return false;
    }
    texto = QByteArrayView(buf, n);
    return true;
}

} // namespace

// On Unix each block is its own memory mapping, so the destructor's munmap returns its pages to
// the system straight away instead of leaving them in the heap. A failed mapping is reported as
// bad_alloc, like a failed new.
TPesqGenLinhas::Bloco::Bloco(qsizetype tamanho) : Tamanho(tamanho)
{
#ifdef Q_OS_UNIX
    void* p = mmap(nullptr, size_t(tamanho), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    Dados = static_cast<char*>(p);
#else
    Dados = new char[size_t(tamanho)];
#endif
}

TPesqGenLinhas::Bloco::~Bloco()
{
#ifdef Q_OS_UNIX
    munmap(Dados, size_t(Tamanho));
#else
    delete[] Dados;
#endif
}

// Frees the memory as well as the contents and fixes the column count for the rows to come. Every
// view from Bytes or Maiusculo and every pointer in m_inicio dies here, so a model still showing
// these rows must be reset before it reads a cell again.
void TPesqGenLinhas::Reinicia(int colunas)
{
    m_blocos.clear();
    m_blocos.shrink_to_fit();
    m_aberta = QByteArray();
    m_inicio.clear();
    m_inicio.shrink_to_fit();
    m_maiusculas.clear();
    m_maiusculas.shrink_to_fit();
    m_trocados.clear();
    m_colunas = std::max(colunas, 0);
    m_linhas = 0;
}

void TPesqGenLinhas::acrescentaComprimento(qsizetype n)
{
    if (n < kLongo) {
        m_aberta.append(char(n));
        return;
    }
    // Long lengths are written low byte first, which celula undoes in the same order. A length of
    // 300 (0x12C) becomes the bytes 254, 0x2C, 0x01, 0, 0.
    const quint32 x = quint32(n);
    const char b[5] = {char(kLongo), char(x & 0xFF), char((x >> 8) & 0xFF), char((x >> 16) & 0xFF), char(x >> 24)};
    m_aberta.append(b, 5);
}

// Cells carry no column number: their position in the open row is their column. Each row therefore
// needs exactly one call per column, nulls included, before FechaLinha.
void TPesqGenLinhas::Acrescenta(QByteArrayView utf8, bool nulo)
{
    if (nulo) {
        m_aberta.append(char(kNulo));
        return;
    }
    acrescentaComprimento(utf8.size());
    m_aberta.append(utf8.data(), utf8.size());
}

void TPesqGenLinhas::FechaLinha()
{
    constexpr qsizetype kBloco = qsizetype(1) << 20;
    const qsizetype n = m_aberta.size();
    // A row never spans two blocks, so celula can walk it with one pointer. If the rest of the
    // current block is too small it stays unused, and a row larger than 1 MiB gets a block of its
    // own size.
    if (m_blocos.empty() || m_blocos.back()->Tamanho - m_blocos.back()->Usado < n)
        m_blocos.push_back(std::make_unique<Bloco>(std::max(kBloco, n)));
    Bloco& b = *m_blocos.back();
    char* destino = b.Dados + b.Usado;
    if (n > 0) std::memcpy(destino, m_aberta.constData(), size_t(n));
    b.Usado += n;
    // The address stays valid as more blocks arrive: growing the vector moves the unique_ptrs, not
    // the memory they own.
    m_inicio.push_back(destino);
    // resize(0) keeps the buffer's capacity, so the next row is assembled without a new
    // allocation.
    m_aberta.resize(0);
    ++m_linhas;
}

void TPesqGenLinhas::DescartaAberta() { m_aberta.resize(0); }

// Returns true when the cursor has no more rows and false when it stopped at maxLinhas or maxMs,
// so the caller knows whether to come back. lidas counts the complete rows added in this call.
// Columns switched off in guardadas are stored as null, which keeps the column positions intact.
bool TPesqGenLinhas::LeCursor(DbStatement& st, const std::vector<std::unique_ptr<TField>>& campos, int maxLinhas,
                              qint64 maxMs, int& lidas, const std::vector<char>* guardadas)
{
    const int n = int(campos.size());
    std::vector<int> escalas(size_t(n), 0);
    for (int i = 0; i < n && i < st.columns().size(); ++i) escalas[size_t(i)] = st.columns()[i].scale;
    QElapsedTimer relogio;
    relogio.start();
    lidas = 0;
    char buf[64];
    try {
        while (lidas < maxLinhas) {
            if (!st.fetch()) return true;
            for (int i = 0; i < n; ++i) {
                if (guardadas && size_t(i) < guardadas->size() && !(*guardadas)[size_t(i)]) {
                    Acrescenta({}, true);
                    continue;
                }
                const TField& f = *campos[size_t(i)];
                const DbRawValue v = st.raw(i);
                if (v.kind == DbRawValue::Null) {
                    Acrescenta({}, true);
                    continue;
                }
                qsizetype tamanho = 0;
                QByteArrayView texto;
                if (textoDireto(f, v, escalas[size_t(i)], buf, tamanho, texto)) {
                    Acrescenta(texto, false);
                } else {
                    const QVariant valor = st.value(i);
                    Acrescenta(TPesqGenModelo::TextoDoValor(f, valor).toUtf8(), valor.isNull());
                }
            }
            FechaLinha();
            ++lidas;
            // The clock is read only after every 64th row, so a slice may run somewhat past maxMs.
            // With maxMs at 0 there is no time limit.
            if (maxMs > 0 && (lidas & 63) == 0 && relogio.elapsed() >= maxMs) break;
        }
    } catch (...) {
        // Drops the half-built row, otherwise its cells would be glued to the front of the next
        // one. Rows already closed stay and remain readable.
        DescartaAberta();
        throw;
    }
    return false;
}

// A row has no index of its columns, so the cells before the wanted one are stepped over by their
// lengths; later columns cost more. The caller must pass a valid row and column, as nothing marks
// the end of a row.
QByteArrayView TPesqGenLinhas::celula(int linha, int coluna, bool* nulo) const
{
    const char* p = m_inicio[size_t(linha)];
    for (int c = 0;; ++c) {
        const unsigned char b = static_cast<unsigned char>(*p++);
        qsizetype n = 0;
        if (b == kNulo) {
            n = 0;
        } else if (b == kLongo) {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            n = qsizetype(quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24);
            p += 4;
        } else {
            n = b;
        }
        if (c == coluna) {
            if (nulo) *nulo = b == kNulo;
            return QByteArrayView(p, n);
        }
        p += n;
    }
}

const TPesqGenLinhas::Trocado* TPesqGenLinhas::trocado(int linha, int coluna) const
{
    if (m_trocados.isEmpty()) return nullptr;
    // Row and column are folded into one key: with 3 columns, row 2 and column 1 give 7. The
    // qint64 cast comes first so that large results do not overflow int.
    const auto it = m_trocados.constFind(qint64(linha) * Colunas() + coluna);
    return it == m_trocados.cend() ? nullptr : &it.value();
}

QString TPesqGenLinhas::Texto(int linha, int coluna) const
{
    if (const Trocado* t = trocado(linha, coluna)) return t->Texto;
    return QString::fromUtf8(celula(linha, coluna));
}

// The view points into the block or into the replaced cell. It lives until the rows are reset or,
// for a replaced cell, until Troca changes the table of replacements.
QByteArrayView TPesqGenLinhas::Bytes(int linha, int coluna) const
{
    if (const Trocado* t = trocado(linha, coluna)) return t->Utf8;
    return celula(linha, coluna);
}

bool TPesqGenLinhas::Nulo(int linha, int coluna) const
{
    // A replaced cell counts as filled whatever the stored bytes say, so marking a cell that was
    // null gives it a value.
    if (trocado(linha, coluna)) return false;
    bool nulo = false;
    celula(linha, coluna, &nulo);
    return nulo;
}

QStringView TPesqGenLinhas::Maiusculo(int linha, int coluna)
{
    if (const Trocado* t = trocado(linha, coluna)) return t->Maiusculo;
    // Upper-case text is built per column on first use and then only extended by the rows read
    // since. A search over one column thus leaves the others unconverted, and repeated filters
    // reuse the work.
    if (m_maiusculas.empty()) m_maiusculas.resize(size_t(m_colunas));
    Maiusculas& m = m_maiusculas[size_t(coluna)];
    for (auto r = qsizetype(m.Fim.size()); r < m_linhas; ++r) {
        const QByteArrayView b = celula(int(r), coluna);
        bool ascii = true;
        // Cells of plain ASCII, where one byte is one character, skip the UTF-8 decoding;
        // subtracting 32 turns "a" (97) into "A" (65).
        for (const char ch : b) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        if (ascii) {
            const qsizetype de = m.Caracteres.size();
            m.Caracteres.resize(de + b.size());
            QChar* d = m.Caracteres.data() + de;
            for (qsizetype i = 0; i < b.size(); ++i) {
                const char ch = b[i];
                d[i] = QLatin1Char(ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch);
            }
        } else {
            acrescentaMaiusculo(m.Caracteres, QString::fromUtf8(b));
        }
        m.Fim.push_back(quint32(m.Caracteres.size()));
    }
    // Fim holds where each row's text ends, and a row starts where the previous one ends. "ana"
    // and "bo" are kept as "ANABO" with ends 3 and 5, so row 1 is the 2 characters from position
    // 3. The returned view is void once the string grows or the rows are reset.
    const qsizetype de = linha == 0 ? 0 : qsizetype(m.Fim[size_t(linha - 1)]);
    return QStringView(m.Caracteres).mid(de, qsizetype(m.Fim[size_t(linha)]) - de);
}

// The blocks are never rewritten, as a new text could have another length. The replacement is kept
// beside them in the three forms the readers ask for, so Texto, Bytes and Maiusculo agree.
void TPesqGenLinhas::Troca(int linha, int coluna, const QString& texto)
{
    m_trocados.insert(qint64(linha) * Colunas() + coluna, {texto, maiusculo(texto), texto.toUtf8()});
}

// ====================================================================== model

TPesqGenModelo::TPesqGenModelo(QObject* parent) : QAbstractTableModel(parent) {}

// Order, filter, columns and mark field all go back to nothing, so DefineColunas and
// DefineCampoMarca must be called after this, not before. The stripes are the one setting kept.
// Passing a null dataset detaches the model from the rows, which has to happen before their memory
// is released.
void TPesqGenModelo::Reinicia(TClientDataSet* ds, TPesqGenLinhas* linhas)
{
    beginResetModel();
    m_ds = ds;
    m_linhas = ds ? linhas : nullptr;
    m_colunas.clear();
    m_ordem.clear();
    m_visiveis.clear();
    m_passa.clear();
    m_filtrado = false;
    m_filtro = Filtro();
    m_campoOrdem = -1;
    m_decrescente = false;
    m_ordemTexto = false;
    m_chaveInteiro.clear();
    m_chaveReal.clear();
    m_chaveNula.clear();
    m_tituloDestacado = -1;
    m_campoMarca = -1;
    m_linhaAtual = -1;
    // Rows already in linhas count as delivered and start in dataset order. Rows read later become
    // visible only through LinhasNovas.
    m_total = m_linhas ? m_linhas->Linhas() : 0;
    m_ordem.resize(size_t(total()));
    for (size_t i = 0; i < m_ordem.size(); ++i) m_ordem[i] = int(i);
    endResetModel();
}

void TPesqGenModelo::DefineColunas(const QVector<Coluna>& colunas)
{
    beginResetModel();
    m_colunas = colunas;
    m_tituloDestacado = -1;
    endResetModel();
}

int TPesqGenModelo::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return int(m_filtrado ? m_visiveis.size() : m_ordem.size());
}

int TPesqGenModelo::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

// Translates a grid row into a dataset row, the number under which cells, keys, marks and
// selections are kept. With m_ordem = 2, 0, 1 and no filter, grid row 0 is dataset row 2. Out of
// range gives -1, which callers test for.
int TPesqGenModelo::Origem(int linha) const
{
    const std::vector<int>& v = m_filtrado ? m_visiveis : m_ordem;
    return linha >= 0 && linha < int(v.size()) ? v[size_t(linha)] : -1;
}

// The reverse of Origem by a linear search, fine for a single row but costly in a loop;
// mudaDisposicao builds a full table for that reason. A row hidden by the filter gives -1.
int TPesqGenModelo::Linha(int origem) const
{
    if (origem < 0) return -1;
    const std::vector<int>& v = m_filtrado ? m_visiveis : m_ordem;
    const auto it = std::find(v.begin(), v.end(), origem);
    return it == v.end() ? -1 : int(it - v.begin());
}

QString TPesqGenModelo::Texto(int origem, int campo) const { return m_linhas->Texto(origem, campo); }

QByteArrayView TPesqGenModelo::Bytes(int origem, int campo) const { return m_linhas->Bytes(origem, campo); }

bool TPesqGenModelo::Nulo(int origem, int campo) const { return m_linhas->Nulo(origem, campo); }

QVariant TPesqGenModelo::ValorCampo(int origem, int c) const
{
    if (Nulo(origem, c)) return QVariant();
    return Valor(campo(c), Texto(origem, c));
}

// Dates as "dd/MM/yyyy", times with their milliseconds, decimals with ","
// and every digit, so that the typed value comes back whole.
QString TPesqGenModelo::TextoDoValor(const TField& f, const QVariant& v)
{
    if (v.isNull()) return QString();
    switch (f.DataType) {
    case DbType::Date: return textoData(v.toDate());
    case DbType::Timestamp: {
        const QDateTime dt = v.toDateTime();
        return textoData(dt.date()) + QLatin1Char(' ') + textoHora(dt.time());
    }
    case DbType::Time: return textoHora(v.toTime());
    case DbType::SmallInt:
    case DbType::Integer:
    case DbType::BigInt: return QString::number(v.toLongLong());
    case DbType::Numeric:
    case DbType::Double:
    case DbType::Float:
        return QString::number(v.toDouble(), 'f', f.Scale > 0 ? f.Scale : -1).replace(QLatin1Char('.'), QLatin1Char(','));
    // Latin-1 maps each byte to one character and back, so Valor recovers exactly the same bytes
    // from the text.
    case DbType::BinaryBlob: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

// What AsString gives: the time without its milliseconds.
QString TPesqGenModelo::TextoChave(const TField& f, QStringView texto)
{
    // 19 characters are "dd/MM/yyyy HH:mm:ss" and 8 are "HH:mm:ss"; cutting there removes the
    // milliseconds that the stored text carries.
    if (f.DataType == DbType::Timestamp) return texto.left(19).toString();
    if (f.DataType == DbType::Time) return texto.left(8).toString();
    return texto.toString();
}

QString TPesqGenModelo::Formata(const TField& f, QStringView texto)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Without this test an empty decimal would be read as 0 and shown as "0,00".
    if (texto.isEmpty()) return QString();
    switch (f.DataType) {
    case DbType::Timestamp:
    case DbType::Time: return TextoChave(f, texto);
    case DbType::Float:
    // The Brazilian locale adds the thousands separator: "1234,5" is shown as "1.234,50". The
    // stored text has none, so lerReal can read it back; this formatted text is for display and
    // for comparing, not for parsing.
    case DbType::Double: return br.toString(lerReal(texto), 'f', 2);   // "0,.00"
    case DbType::Numeric: return br.toString(lerReal(texto), 'f', f.Scale > 0 ? f.Scale : 0);
    case DbType::BinaryBlob: return QStringLiteral("(BLOB)");
    default: return texto.toString();
    }
}

QVariant TPesqGenModelo::Valor(const TField& f, QStringView texto)
{
    switch (f.DataType) {
    case DbType::SmallInt:
    case DbType::Integer: return texto.toInt();
    case DbType::BigInt: return texto.toLongLong();
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: return lerReal(texto);
    case DbType::Date: return lerData(texto);
    // The time part starts at position 11, after the ten characters of the date and the blank.
    case DbType::Timestamp: return QDateTime(lerData(texto), lerHora(texto.mid(11)));
    case DbType::Time: return lerHora(texto);
    case DbType::Boolean: return texto == QLatin1String("true");
    case DbType::BinaryBlob: return texto.toLatin1();
    default: return texto.toString();
    }
}

bool TPesqGenModelo::CasaLike(const QString& valor, const QString& padrao)
{
    return PadraoLike(padrao).casa(valor);
}

QVariant TPesqGenModelo::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_linhas || index.column() >= m_colunas.size()) return {};
    const Coluna& c = m_colunas[index.column()];
    const int o = Origem(index.row());
    if (o < 0 || c.Campo < 0) return {};
    switch (role) {
    case Qt::DisplayRole:
        // The mark column gives no text because TDelegadoPesquisa paints a picture there; its
        // value is still available through EditRole.
        if (c.Campo == m_campoMarca) return QString();
        return Formata(campo(c.Campo), Texto(o, c.Campo));
    case Qt::EditRole: return ValorCampo(o, c.Campo);
    case Qt::TextAlignmentRole: return int(c.Alinhamento | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_zebrado) return QBrush(index.row() % 2 == 0 ? kCreme : kFaceBotao);
        return {};
    case Qt::ForegroundRole:
        if (m_zebrado) return QBrush(Qt::black);
        return {};
    default: return {};
    }
}

QVariant TPesqGenModelo::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical) {
        // The narrow vertical header serves as the record pointer, with the triangle only on the
        // current row.
        if (role == Qt::DisplayRole) return section == m_linhaAtual ? QStringLiteral("\u25B8") : QString();
        return {};
    }
    if (section < 0 || section >= m_colunas.size()) return {};
    const bool destacado = section == m_tituloDestacado;
    switch (role) {
    case Qt::DisplayRole: return m_colunas[section].Titulo;
    case Qt::FontRole: {
        if (!destacado) return {};
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole: return destacado ? QVariant(QBrush(Qt::blue)) : QVariant();
    default: return {};
    }
}

void TPesqGenModelo::DefineZebrado(bool zebrado)
{
    if (m_zebrado == zebrado) return;
    m_zebrado = zebrado;
    if (rowCount() > 0 && columnCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TPesqGenModelo::DefineTituloDestacado(int coluna)
{
    m_tituloDestacado = coluna;
    if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TPesqGenModelo::DefineCampoMarca(int campo) { m_campoMarca = campo; }

void TPesqGenModelo::DefineLinhaAtual(int linha)
{
    const int antes = m_linhaAtual;
    m_linhaAtual = linha;
    // Only the old and the new header cell are announced, so moving through a large result does
    // not repaint the whole header.
    if (antes >= 0 && antes < rowCount()) Q_EMIT headerDataChanged(Qt::Vertical, antes, antes);
    if (linha >= 0 && linha < rowCount()) Q_EMIT headerDataChanged(Qt::Vertical, linha, linha);
}

void TPesqGenModelo::AtualizaLinha(int linha)
{
    if (linha >= 0 && linha < rowCount() && columnCount() > 0)
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

// ---------------------------------------------------------------- filter

// Equality with a typed value; an empty value never passes, nor does any
// row when the typed text is no value of the field.
bool TPesqGenModelo::passa(int origem) const
{
    const int c = m_filtro.Campo;
    // The type of the wanted value, not the field's type, picks the comparison below. Filtra and
    // edtPesquisaExit therefore decide how a cell is compared by what they store in Valor.
    if (Nulo(origem, c)) return false;
    const QByteArrayView t = Bytes(origem, c);
    const QVariant& alvo = m_filtro.Valor;
    switch (alvo.typeId()) {
    case QMetaType::LongLong: {
        qint64 x = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
        return !t.isEmpty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && x == alvo.toLongLong();
    }
    case QMetaType::Double: {
        bool ok = false;
        const double x = lerReal(t, &ok);
        // Compares numbers, not texts, so a typed 12,5 finds the cell "12,50". The small tolerance
        // absorbs rounding in the binary fractions.
        return ok && qAbs(x - alvo.toDouble()) < 1e-9;
    }
    case QMetaType::QDate: return lerData(t) == alvo.toDate();
    case QMetaType::QString: return Formata(campo(c), Texto(origem, c)) == alvo.toString();
    // An unset QVariant ends here. Filtra leaves Valor unset when the typed text is no number, and
    // the grid then shows no row instead of keeping the previous result.
    default: return false;
    }
}

void TPesqGenModelo::filtraLinhas(int de, int ate)
{
    // m_passa is indexed by dataset row and only [de, ate) is computed, so the rows before de must
    // have been judged by the same filter already. That lets LinhasNovas test just the arrivals.
    m_passa.resize(size_t(ate));
    if (m_filtro.Tipo == Filtro::Like) {
        const PadraoLike p(m_filtro.Padrao);
        const int c = m_filtro.Campo;
        // The pattern must already be in upper case, since it is compared with the upper-case copy
        // of the cell. The null test comes first because a null reads as an empty text, which a
        // pattern such as "%" would accept.
        for (int r = de; r < ate; ++r) m_passa[size_t(r)] = !Nulo(r, c) && p.casa(m_linhas->Maiusculo(r, c));
        return;
    }
    for (int r = de; r < ate; ++r) m_passa[size_t(r)] = passa(r);
}

void TPesqGenModelo::refazVisiveis()
{
    m_visiveis.clear();
    if (!m_filtrado) return;
    // Walking m_ordem keeps the sort order among the visible rows: with the order 2, 0, 1 and row
    // 1 refused, the grid shows 2 and then 0.
    for (int o : m_ordem)
        if (o < int(m_passa.size()) && m_passa[size_t(o)]) m_visiveis.push_back(o);
}

void TPesqGenModelo::AplicaFiltro(const Filtro& f)
{
    if (!m_linhas || f.Tipo == Filtro::Todos || f.Campo < 0) {
        DesligaFiltro();
        return;
    }
    // A reset makes the view forget its current row and selection, so the window calls
    // DefineLinhaAtual and restauraSelecao after each change of the filter.
    beginResetModel();
    m_filtro = f;
    m_filtrado = true;
    filtraLinhas(0, total());
    refazVisiveis();
    endResetModel();
}

void TPesqGenModelo::DesligaFiltro()
{
    // With no filter on there is no reset, and the grid keeps its current row and scroll position.
    if (!m_filtrado) return;
    beginResetModel();
    m_filtrado = false;
    m_visiveis.clear();
    m_passa.clear();
    endResetModel();
}

// ---------------------------------------------------------------- order

// Keys of the sort field for rows [de, ate); a text field is compared on its
// cells themselves.
void TPesqGenModelo::preparaChaves(int de, int ate)
{
    // Keys are kept by dataset row, so a later call for new rows only extends them. Parsing each
    // value once here is what keeps the many comparisons of a sort cheap.
    const int c = m_campoOrdem;
    if (c < 0) return;
    m_chaveNula.resize(size_t(ate));
    for (int r = de; r < ate; ++r) m_chaveNula[size_t(r)] = Nulo(r, c);
    if (m_ordemTexto) return;
    if (ehReal(m_tipoOrdem)) {
        m_chaveReal.resize(size_t(ate));
        for (int r = de; r < ate; ++r) m_chaveReal[size_t(r)] = m_chaveNula[size_t(r)] ? 0 : lerReal(Bytes(r, c));
        return;
    }
    m_chaveInteiro.resize(size_t(ate));
    for (int r = de; r < ate; ++r) {
        // A null row keeps the zero that resize gave it; menor looks at m_chaveNula first, so that
        // zero is never compared.
        if (m_chaveNula[size_t(r)]) continue;
        const QByteArrayView t = Bytes(r, c);
        qint64& k = m_chaveInteiro[size_t(r)];
        switch (m_tipoOrdem) {
        case DbType::Date: k = lerData(t).toJulianDay(); break;
        case DbType::Time: k = lerHora(t).msecsSinceStartOfDay(); break;
        case DbType::Timestamp:
            // Days become milliseconds so that one integer orders date and time together. For
            // 01/01/2000 00:00:01.000 the key is 2451545 * 86400000 + 1000 = 211813488001000.
            k = lerData(t).toJulianDay() * 86400000LL + lerHora(t.size() > 11 ? t.sliced(11) : QByteArrayView()).msecsSinceStartOfDay();
            break;
        case DbType::Boolean: k = t == QByteArrayView("true") ? 1 : 0; break;
        default: k = 0; std::from_chars(t.data(), t.data() + t.size(), k); break;
        }
    }
}

// Ascending, empty values first; text compared character by character (the
// order the database gives an ORDER BY on the same column).
bool TPesqGenModelo::menor(int a, int b) const
{
    // Two nulls are neither smaller nor larger, which the sort functions require of equal
    // elements. Descending order swaps the arguments, so empty values then come last.
    const bool na = m_chaveNula[size_t(a)], nb = m_chaveNula[size_t(b)];
    if (na != nb) return na;
    if (na) return false;
    if (m_ordemTexto) {
        // UTF-8 bytes in order are the characters in order.
        const QByteArrayView ta = Bytes(a, m_campoOrdem), tb = Bytes(b, m_campoOrdem);
        // The comparison treats bytes as unsigned, so "é", which starts with 0xC3, sorts after "z"
        // (0x7A). No language rules apply, and upper-case letters come before lower-case ones.
        return std::string_view(ta.data(), size_t(ta.size())) < std::string_view(tb.data(), size_t(tb.size()));
    }
    if (ehReal(m_tipoOrdem)) return m_chaveReal[size_t(a)] < m_chaveReal[size_t(b)];
    return m_chaveInteiro[size_t(a)] < m_chaveInteiro[size_t(b)];
}


// A change of the rows' order: the current row and the selection follow
// their records.
void TPesqGenModelo::mudaDisposicao(const std::function<void()>& muda)
{
    // The announcement comes before the list is taken because selection models store their ranges
    // as persistent indexes in answer to it. The dataset rows are then noted while the old order
    // still holds, since muda replaces it.
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> origens;
    origens.reserve(size_t(antes.size()));
    for (const QModelIndex& i : antes) origens.push_back(Origem(i.row()));
    muda();
    if (!antes.isEmpty()) {
        // One pass builds the reverse table from dataset row to grid row, so remapping a large
        // selection does not search the order once per index. A record no longer shown gets an
        // invalid index.
        std::vector<int> pos(size_t(total()), -1);
        const std::vector<int>& v = m_filtrado ? m_visiveis : m_ordem;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] < int(pos.size())) pos[size_t(v[i])] = int(i);
        QModelIndexList depois;
        depois.reserve(antes.size());
        for (qsizetype i = 0; i < antes.size(); ++i) {
            const int o = origens[size_t(i)];
            const int r = o >= 0 && o < int(pos.size()) ? pos[size_t(o)] : -1;
            depois << (r >= 0 ? index(r, antes[i].column()) : QModelIndex());
        }
        changePersistentIndexList(antes, depois);
    }
    Q_EMIT layoutChanged();
}

void TPesqGenModelo::Ordena(int campo, bool decrescente)
{
    if (!m_linhas) return;
    mudaDisposicao([&] {
        const int n = total();
        m_campoOrdem = campo;
        m_decrescente = decrescente;
        m_chaveInteiro.clear();
        m_chaveReal.clear();
        m_chaveNula.clear();
        m_ordem.resize(size_t(n));
        // Each sort starts again from dataset order instead of the last one, and the sort is
        // stable, so rows with equal keys stay in the order of the query. A negative campo stops
        // here and so restores that order.
        for (int i = 0; i < n; ++i) m_ordem[size_t(i)] = i;
        if (campo >= 0) {
            m_tipoOrdem = this->campo(campo).DataType;
            m_ordemTexto = ehTexto(m_tipoOrdem) || m_tipoOrdem == DbType::Unknown;
            preparaChaves(0, n);
            if (decrescente) std::stable_sort(m_ordem.begin(), m_ordem.end(), [this](int a, int b) { return menor(b, a); });
            else std::stable_sort(m_ordem.begin(), m_ordem.end(), [this](int a, int b) { return menor(a, b); });
        }
        // The visible list is derived from m_ordem and has to be rebuilt after it, still inside
        // the layout change.
        refazVisiveis();
    });
}

// ---------------------------------------------------------------- rows arriving

void TPesqGenModelo::LinhasNovas(int de, int ate)
{
    // de must be the number of rows delivered so far: the new rows extend the filter results and
    // the sort keys without a gap. Both are prepared before any row is inserted, because comp and
    // the view read them.
    if (!m_linhas || ate <= de) return;
    m_total = ate;
    std::vector<int> novas;
    novas.reserve(size_t(ate - de));
    for (int r = de; r < ate; ++r) novas.push_back(r);
    if (m_filtrado) filtraLinhas(de, ate);
    auto comp = [this](int a, int b) { return m_decrescente ? menor(b, a) : menor(a, b); };
    bool noFim = true;
    if (m_campoOrdem >= 0) {
        preparaChaves(de, ate);
        std::stable_sort(novas.begin(), novas.end(), comp);
        // The sorted arrivals can simply be appended when the smallest is not below the last row
        // shown. After "JOSE", a batch starting with "MARIA" is appended, while one starting with
        // "ANA" needs the merge. Equal keys also append, which keeps the query's order among them.
        noFim = m_ordem.empty() || !comp(novas.front(), m_ordem.back());
    }
    if (noFim) {
        // The usual case: the new rows go after the ones shown.
        std::vector<int> aparecem;
        if (m_filtrado) {
            for (int r : novas)
                if (m_passa[size_t(r)]) aparecem.push_back(r);
        }
        const int inicio = rowCount();
        const int quantas = m_filtrado ? int(aparecem.size()) : int(novas.size());
        // Qt expects a non-empty range here, so a batch that the filter hides completely is added
        // to m_ordem without any signal.
        if (quantas > 0) beginInsertRows(QModelIndex(), inicio, inicio + quantas - 1);
        m_ordem.insert(m_ordem.end(), novas.begin(), novas.end());
        if (m_filtrado) m_visiveis.insert(m_visiveis.end(), aparecem.begin(), aparecem.end());
        if (quantas > 0) endInsertRows();
        return;
    }
    mudaDisposicao([&] {
        // The border is kept as a count, not an iterator, because the insert may reallocate the
        // vector. Both halves are already sorted, so merging them is cheaper than sorting the
        // whole again.
        const auto meio = m_ordem.size();
        m_ordem.insert(m_ordem.end(), novas.begin(), novas.end());
        std::inplace_merge(m_ordem.begin(), m_ordem.begin() + qsizetype(meio), m_ordem.end(), comp);
        refazVisiveis();
    });
}

// ====================================================================== window

struct TfrmPesq_Generica::Carga {
    // The order of these two members matters: members are destroyed in reverse, so the statement
    // below goes before the transaction it runs in.
    std::unique_ptr<DbTransaction> Transacao;
    std::unique_ptr<DbStatement> Comando;   // freed before its transaction
    bool Aberta = false;                    // the cursor is opened by the first read
    bool Ordena = false;                    // the engine sorts before the first row
};

// Builds the widgets, connects the handlers and registers the window as the newest one. The grid
// stays empty until executa opens a query, so one window can serve many searches in turn.
TfrmPesq_Generica::TfrmPesq_Generica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPesq_Generica"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCreme);
    setPalette(pal);
    setAutoFillBackground(true);

    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setAlignment(Qt::AlignCenter);
    QFont negrito = edtPesquisa->font();
    negrito.setBold(true);
    edtPesquisa->setFont(negrito);
    QPalette vermelho = edtPesquisa->palette();
    vermelho.setColor(QPalette::Text, Qt::red);
    edtPesquisa->setPalette(vermelho);
    edtPesquisa->setPlaceholderText(QStringLiteral("filtrar por"));
    edtPesquisa->setToolTip(QStringLiteral("[F6] Ativa / Desativa por Iniciais"));
    edtPesquisa->setAccessibleName(QStringLiteral("filtrar por"));

    chkIniciais = new QCheckBox(QStringLiteral("Iniciais"), this);
    chkIniciais->setObjectName(QStringLiteral("chkIniciais"));
    chkIniciais->setToolTip(QStringLiteral("Se desmarcado, pesquisa por qualquer parte do nome"));
    chkIniciais->setChecked(true);

    edtReg = new QLineEdit(this);
    edtReg->setObjectName(QStringLiteral("edtReg"));
    edtReg->setReadOnly(true);
    edtReg->setFocusPolicy(Qt::NoFocus);
    edtReg->setFont(negrito);
    QPalette azul = edtReg->palette();
    azul.setColor(QPalette::Text, Qt::blue);
    edtReg->setPalette(azul);
    edtReg->setToolTip(QStringLiteral("Quantidade de Registros"));
    edtReg->setAccessibleName(QStringLiteral("Quantidade de Registros"));
    edtReg->setMaximumWidth(80);
    edtReg->setAlignment(Qt::AlignRight);

    navigPesqGen = new QWidget(this);
    navigPesqGen->setObjectName(QStringLiteral("navigPesqGen"));
    auto* nav = new QHBoxLayout(navigPesqGen);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    btnPrimeiro = new QToolButton(navigPesqGen);
    btnPrimeiro->setObjectName(QStringLiteral("btnPrimeiro"));
    btnPrimeiro->setText(QStringLiteral("|<"));
    btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    btnUltimo = new QToolButton(navigPesqGen);
    btnUltimo->setObjectName(QStringLiteral("btnUltimo"));
    btnUltimo->setText(QStringLiteral(">|"));
    btnUltimo->setToolTip(QStringLiteral("Último"));
    nav->addWidget(btnPrimeiro);
    nav->addWidget(btnUltimo);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Without this a QDialog would let Enter press OK from another widget; here Enter is handled
    // by the window's own key handlers.
    btnOK->setAutoDefault(false);

    dscPesqGen = new TPesqGenModelo(this);
    dscPesqGen->setObjectName(QStringLiteral("dscPesqGen"));

    grdPesquisa = new QTableView(this);
    grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
    grdPesquisa->setToolTip(QStringLiteral("Duplo Click ou <Enter> seleciona registro"));
    grdPesquisa->setModel(dscPesqGen);
    grdPesquisa->setItemDelegate(new TDelegadoPesquisa(this));
    grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesquisa->setTabKeyNavigation(false);
    grdPesquisa->setWordWrap(false);
    const int alturaLinha = std::max(17, grdPesquisa->fontMetrics().height() + 4);
    QHeaderView* v = grdPesquisa->verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(alturaLinha);
    v->setFixedWidth(14);
    v->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* h = grdPesquisa->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setFixedHeight(alturaLinha);
    h->setSortIndicatorShown(false);
    QPalette grade = grdPesquisa->palette();
    grade.setColor(QPalette::Highlight, kSelecao);
    grade.setColor(QPalette::HighlightedText, Qt::black);
    grdPesquisa->setPalette(grade);

    dbedtDescr = new QLineEdit(this);
    dbedtDescr->setObjectName(QStringLiteral("dbedtDescr"));
    dbedtDescr->setReadOnly(true);
    dbedtDescr->setFont(negrito);
    QPalette teal = dbedtDescr->palette();
    teal.setColor(QPalette::Text, QColor(0x00, 0x80, 0x80));
    dbedtDescr->setPalette(teal);
    dbedtDescr->setVisible(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(edtPesquisa, 1);
    topo->addWidget(chkIniciais);
    topo->addWidget(edtReg);
    topo->addWidget(navigPesqGen);
    topo->addWidget(btnOK);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(3);
    lay->addLayout(topo);
    lay->addWidget(grdPesquisa, 1);
    lay->addWidget(dbedtDescr);
    resize(444, 150);

    m_tmrCarga = new QTimer(this);
    // A single shot with interval 0 fires once the pending events are done, and continuaCarga
    // starts it again for the next slice. Input is therefore handled between slices, and two
    // slices never overlap.
    m_tmrCarga->setSingleShot(true);
    m_tmrCarga->setInterval(0);

    // Handlers, connected in one place.
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TfrmPesq_Generica::edtPesquisaChange);
    // clicked reports only the user's clicks. The F6 handler changes the box by setChecked, which
    // does not emit it, and so calls Filtra itself.
    connect(chkIniciais, &QCheckBox::clicked, this, &TfrmPesq_Generica::chkIniciaisClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPesq_Generica::btnOKClick);
    connect(btnPrimeiro, &QToolButton::clicked, this, [this] { DefineLinhaAtual(0); });
    connect(btnUltimo, &QToolButton::clicked, this, [this] { DefineLinhaAtual(dscPesqGen->rowCount() - 1); });
    connect(grdPesquisa, &QTableView::doubleClicked, this, &TfrmPesq_Generica::grdPesquisaDblClick);
    connect(grdPesquisa, &QTableView::clicked, this, &TfrmPesq_Generica::grdPesquisaCellClick);
    connect(h, &QHeaderView::sectionClicked, this, &TfrmPesq_Generica::grdPesquisaTitleClick);
    // The selection model exists only since setModel above; setting another model would replace it
    // and leave these connections behind.
    connect(grdPesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmPesq_Generica::linhaAtualMudou);
    connect(grdPesquisa->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmPesq_Generica::selecaoMudou);
    connect(m_tmrCarga, &QTimer::timeout, this, &TfrmPesq_Generica::continuaCarga);
    // While the model changes, selection signals are not the user's.
    connect(dscPesqGen, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_sincronizando = true; });
    connect(dscPesqGen, &QAbstractItemModel::modelReset, this, [this] { m_sincronizando = false; });
    connect(dscPesqGen, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { m_sincronizando = true; });
    connect(dscPesqGen, &QAbstractItemModel::layoutChanged, this, [this] { m_sincronizando = false; });
    for (QWidget* w : {static_cast<QWidget*>(edtPesquisa), static_cast<QWidget*>(chkIniciais),
                       static_cast<QWidget*>(edtReg), static_cast<QWidget*>(btnPrimeiro),
                       static_cast<QWidget*>(btnUltimo), static_cast<QWidget*>(btnOK),
                       static_cast<QWidget*>(grdPesquisa), static_cast<QWidget*>(dbedtDescr)})
        w->installEventFilter(this);

    // A window that runs a lookup of its own makes it the one found by name
    // (its marks and key are read back from there) until it is freed.
    if (!instancias.empty()) instancias.back()->setObjectName(QString());
    instancias.push_back(this);
    frmPesq_Generica = this;
}

TfrmPesq_Generica::~TfrmPesq_Generica()
{
    m_carga.reset();
    // Has to be found out before the erase. Only when the newest window goes does the name pass to
    // the one before it; freeing an older window leaves the name where it is.
    const bool ultima = !instancias.empty() && instancias.back() == this;
    instancias.erase(std::remove(instancias.begin(), instancias.end(), this), instancias.end());
    if (ultima && !instancias.empty()) instancias.back()->setObjectName(QStringLiteral("frmPesq_Generica"));
    if (frmPesq_Generica == this) frmPesq_Generica = instancias.empty() ? nullptr : instancias.back();
}

// ---------------------------------------------------------------- operations

void TfrmPesq_Generica::AdicionaColuna(const QString& campo, const QString& titulo, const QString& alinhamento,
                                       int largura)
{
    // Columns are queued for the next search only. FormClose empties the list, as does a failed
    // query, so they must be declared again before each call.
    m_pendentes.push_back({campo, titulo, alinhamento, largura});
}

QString TfrmPesq_Generica::Pesquisa(const QString& nome, const QString& campoChave, const QString& campoFiltro,
                                    const QString& sql, bool multiSelecao)
{
    // Blocks until the window closes. After a cancel the result is empty, because executa clears
    // both key members at the start and only a choice fills them; several keys come back joined by
    // commas.
    executa(nome, campoChave, campoFiltro, sql, QString(), QString(), multiSelecao);
    if (campoChave.isEmpty()) return QString();
    return multiSelecao ? m_chavesSelecionadas : ChaveRetorno;
}

void TfrmPesq_Generica::ExecutaPesquisa(const QString& nome, const QString& campoChave, const QString& campoFiltro,
                                        const QString& sql, const QString& campoDescricao, const QString& campoMarca)
{
    executa(nome, campoChave, campoFiltro, sql, campoDescricao, campoMarca, false);
}

void TfrmPesq_Generica::executa(const QString& nome, const QString& campoChave, const QString& campoFiltro,
                                const QString& sql, const QString& campoDescricao, const QString& campoMarca,
                                bool multiSelecao)
{
    encerraCarga();
    m_erroCarga = nullptr;
    m_multiSelecao = multiSelecao;
    grdPesquisa->setSelectionMode(multiSelecao ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    m_selecionados.clear();
    m_chavesSelecionadas.clear();
    m_escolheu = false;
    // Takes the parameters and empties the member in one step, so a later search without
    // parameters does not inherit these.
    const QVariantList parametros = std::exchange(Parametros, {});
    m_indices.clear();
    m_indiceAtual.clear();
    {
        CursorEspera cursor;
        // 1.
        OrdemDecrescente = true;
        ColunaOrdenada = 0;
        ChaveRetorno.clear();
        CampoMarca = campoMarca;
        // 2.
        const int ponto = int(campoFiltro.indexOf(QLatin1Char(';')));
        CampoFiltro = ponto >= 0 ? campoFiltro.left(ponto) : campoFiltro;
        // "NOME;1" gives ponto = 4, the filter field "NOME" and ManterOrdem = 5; without ";" ponto
        // is -1 and ManterOrdem becomes 0. Any value but 0 makes the next title click keep the
        // query's own order.
        ManterOrdem = ponto + 1;
        CampoChave = campoChave;
        CampoDescricao = campoDescricao;
        setWindowTitle(QStringLiteral("Pesquisa de ") + nome);
        edtPesquisa->setPlaceholderText(QStringLiteral("filtrar por"));
        // 3. A failed query leaves no columns behind for the next search.
        try {
            abreConsulta(sql, parametros);
            // A sort in the engine (an order without index) gives nothing for
            // a while: the window shows first and says so.
            if (!m_carga->Ordena) carregaLinhas(kPrimeiraCarga, 0);
        } catch (...) {
            encerraCarga();
            dscPesqGen->Reinicia(nullptr, nullptr);
            m_linhas.Reinicia(0);
            m_pendentes.clear();
            throw;
        }
        atualizaContagem();
        if (m_carga && m_carga->Ordena) edtReg->setText(QStringLiteral("Ordenando ..."));
        // 4.
        m_descricaoLigada = !CampoDescricao.isEmpty();
        dbedtDescr->setVisible(m_descricaoLigada);
        dbedtDescr->clear();
        AlturaExtra = m_descricaoLigada ? 25 : 0;
        // 5. Columns in declaration order; a declared field missing from the
        // result is skipped. Without declarations every field is shown.
        int total = 20;
        QVector<TPesqGenModelo::Coluna> colunas;
        std::vector<int> larguras;
        std::vector<ColunaPendente> pendentes = m_pendentes;
        if (pendentes.empty()) {
            // About 7 pixels per character, held between 64 and 300: a size of 5 would give 35 and
            // gets 64, a size of 50 would give 350 and gets 300.
            for (const auto& f : cdsPesqGen->Fields())
                pendentes.push_back({f->FieldName, f->FieldName, QString(), std::clamp(f->Size * 7, 64, 300)});
        }
        for (const ColunaPendente& p : pendentes) {
            TField* f = cdsPesqGen->FindField(p.Campo.trimmed());
            if (!f) continue;
            if (f->DataType == DbType::Float || f->DataType == DbType::Double) f->DisplayFormat = QStringLiteral("0,.00");
            f->DisplayLabel = p.Titulo;
            TPesqGenModelo::Coluna c;
            c.Campo = f->Index();
            c.Titulo = p.Titulo;
            const QString a = p.Alinhamento.trimmed().toUpper();
            c.Alinhamento = a == QLatin1String("C") ? Qt::AlignHCenter
                          : a == QLatin1String("D") ? Qt::AlignRight : Qt::AlignLeft;
            colunas << c;
            larguras.push_back(p.Largura);
            total += p.Largura + 5;
        }
        dscPesqGen->DefineColunas(colunas);
        dscPesqGen->DefineCampoMarca(campo(CampoMarca));
        for (int i = 0; i < int(larguras.size()); ++i) grdPesquisa->setColumnWidth(i, larguras[size_t(i)]);
        grdPesquisa->horizontalHeader()->setSortIndicatorShown(false);
        for (int i = 0; i < colunas.size(); ++i) {
            // Handling the filter column like a title click sets the sort, the highlighted title
            // and the hint in one place. The model's columns must be defined by now, as the
            // handler looks them up.
            if (cdsPesqGen->Fields()[size_t(colunas[i].Campo)]->FieldName.toUpper() == CampoFiltro.trimmed().toUpper())
                grdPesquisaTitleClick(i);
        }
        // 6.
        const int largura = total < 600 ? 600 : total < 800 ? 800 : total < 930 ? 950 : 1200;
        setFixedSize(largura, height());
        if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = tela->availableGeometry();
            move(area.left() + (area.width() - largura) / 2, y());
        }
        // 7.
        AjustaAltura();
        DefineLinhaAtual(0);
    }
    const bool ordena = m_carga && m_carga->Ordena;
    // Queued, not called: it runs once exec() below spins its event loop, when the window is
    // already on screen.
    if (ordena) QTimer::singleShot(0, this, [this] { primeiraCarga(); });
    if (AoExibir) {
        QTimer::singleShot(0, this, [this] {
            // Works on a copy, so the function being run stays alive even if it assigns a new
            // AoExibir. The window then closes itself, unless the hook has already closed it.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    if (m_carga && !ordena) m_tmrCarga->start();
    exec();
    m_tmrCarga->stop();
    // Errors in the timer handlers are stored and the window closed, because an exception must not
    // travel through Qt's event loop. Here, outside the loop, the error reaches the caller, after
    // the model is detached and the rows are freed.
    if (m_erroCarga) {
        const std::exception_ptr erro = m_erroCarga;
        m_erroCarga = nullptr;
        encerraCarga();
        dscPesqGen->Reinicia(nullptr, nullptr);
        m_linhas.Reinicia(0);
        std::rethrow_exception(erro);
    }
    // Multi-selection: the keys of the selected rows, in the order chosen.
    if (m_multiSelecao && m_escolheu && !CampoChave.isEmpty()) {
        std::vector<std::pair<qint64, int>> ordem;
        for (auto it = m_selecionados.cbegin(); it != m_selecionados.cend(); ++it) ordem.emplace_back(it.value(), it.key());
        // Sorting the pairs by sequence number gives the order of choosing: row 7 chosen first and
        // row 2 second are (1, 7) and (2, 2), so the key of row 7 comes first.
        std::sort(ordem.begin(), ordem.end());
        QStringList chaves;
        for (const auto& p : ordem) chaves << chaveDaLinha(p.second);
        m_chavesSelecionadas = chaves.join(QLatin1Char(','));
    }
    // Has to come after the keys are collected, since it frees the rows they are read from. It
    // also runs after a cancel.
    entregaResultado();
}

void TfrmPesq_Generica::abreConsulta(const QString& sql, const QVariantList& parametros)
{
    DbConnection* conexao = dmConexao ? &dmConexao->SQLConexao : nullptr;
    if (!conexao || !conexao->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // The load is built in a local and moved to m_carga only at the end, so an error on the way
    // leaves no half-open load behind.
    auto carga = std::make_unique<Carga>();
    carga->Transacao = conexao->startReadTransaction();
    carga->Comando = std::make_unique<DbStatement>(*carga->Transacao, sql);
    if (!carga->Comando->isSelect()) throw DbError(QStringLiteral("O comando da pesquisa não é uma consulta."));
    if (!parametros.isEmpty()) carga->Comando->bindAll(parametros);
    // A sort in the plan means that the engine works through the result before giving the first
    // row. Opening is then left to the first read, after the window shows.
    carga->Ordena = carga->Comando->plan().contains(QLatin1String("SORT"));
    if (!carga->Ordena) {
        carga->Comando->open();
        carga->Aberta = true;
    }
    // A fresh result: its fields are those of this query only.
    auto* novo = new TClientDataSet(this, QStringLiteral("cdsPesqGen"));
    novo->CommandText = sql;
    for (const DbColumn& c : carga->Comando->columns()) {
        TField* f = novo->AddField(c.name, c.type, c.length, c.scale);
        f->Origin = c.column;
        f->OriginTable = c.relation;
    }
    novo->CreateDataSet();
    TClientDataSet* antigo = cdsPesqGen;
    cdsPesqGen = novo;
    // The rows are emptied before the model is reset, because the model counts the rows it finds
    // there. The old dataset is deleted last, once the model no longer points to it.
    m_linhas.Reinicia(novo->FieldCount());
    dscPesqGen->Reinicia(novo, &m_linhas);
    delete antigo;
    m_carga = std::move(carga);
}

// Reads up to maxLinhas rows (or for about maxMs, when above 0).
int TfrmPesq_Generica::carregaLinhas(int maxLinhas, qint64 maxMs)
{
    // Returns the rows read in this call, 0 when no load is open. The load is closed as soon as
    // the cursor ends, so a null m_carga means that everything has been read or the load was given
    // up.
    if (!m_carga || !cdsPesqGen) return 0;
    int lidas = 0;
    bool fim = false;
    try {
        if (!m_carga->Aberta) {
            m_carga->Comando->open();
            m_carga->Aberta = true;
        }
        fim = m_linhas.LeCursor(*m_carga->Comando, cdsPesqGen->Fields(), maxLinhas, maxMs, lidas);
    } catch (...) {
        // Rows read before the error are still handed over, so the model and the stored rows agree
        // when the caller handles the exception.
        encerraCarga();
        entregaLinhas(true);
        throw;
    }
    if (fim) encerraCarga();
    entregaLinhas(fim);
    return lidas;
}

// The rows read go to the grid. While the grid keeps an order of its own,
// each handing is a merge with the rows shown: they go in batches at least
// as large as what is shown, so the merges of a long load cost about as much
// as one.
void TfrmPesq_Generica::entregaLinhas(bool tudo)
{
    const int entregues = dscPesqGen->Entregues(), lidas = m_linhas.Linhas();
    if (lidas <= entregues) return;
    // With a sort on and 1000 rows shown, 600 waiting rows stay back until 1000 are waiting; then
    // 2000 are shown and the next batch is 2000. The count in edtReg follows the rows shown, so it
    // can lag behind those read.
    if (!tudo && dscPesqGen->CampoOrdem() >= 0 && lidas - entregues < std::max(entregues, kPrimeiraCarga)) return;
    dscPesqGen->LinhasNovas(entregues, lidas);
}

// The first rows of a query the engine sorts, read once the window shows
// "Ordenando ...".
void TfrmPesq_Generica::primeiraCarga()
{
    // The user may have closed the window before this queued call runs.
    if (!m_carga || !isVisible()) return;
    // Paints at once: opening the query below blocks the event loop, and the notice would
    // otherwise not appear until it was over.
    repaint();
    {
        CursorEspera cursor;
        try {
            carregaLinhas(kPrimeiraCarga, 0);
        } catch (...) {
            m_erroCarga = std::current_exception();
            reject();
            return;
        }
    }
    atualizaContagem();
    AjustaAltura();
    if (LinhaAtual() < 0 && dscPesqGen->rowCount() > 0) DefineLinhaAtual(0);
    if (m_carga) m_tmrCarga->start();
}

void TfrmPesq_Generica::continuaCarga()
{
    if (!m_carga) return;
    const bool poucas = dscPesqGen->rowCount() < 20;
    try {
        carregaLinhas(INT_MAX, kFatiaMs);
    } catch (...) {
        m_erroCarga = std::current_exception();
        if (isVisible()) reject();
        return;
    }
    atualizaContagem();
    // The height changes only when the count crosses 20 rows. Adjusting it at every slice would
    // undo a height the user chose with F5.
    if (poucas != (dscPesqGen->rowCount() < 20)) AjustaAltura();
    // There may be no current row yet when earlier slices gave nothing to show, for example under
    // a filter; the first row to appear then becomes current.
    if (LinhaAtual() < 0 && dscPesqGen->rowCount() > 0) DefineLinhaAtual(0);
    if (m_carga) m_tmrCarga->start();
}

void TfrmPesq_Generica::encerraCarga()
{
    if (!m_carga) return;
    // The load leaves m_carga before anything else happens, so a second call finds nothing to do.
    // The statement is freed before the commit, which closes the cursor within its own
    // transaction.
    std::unique_ptr<Carga> carga = std::move(m_carga);
    carga->Comando.reset();
    try {
        if (carga->Transacao && carga->Transacao->isActive()) carga->Transacao->commit();
    } catch (const DbError&) {
        // rolled back when freed; nothing was written
    }
}

// The caller's share of the result: the current row (with a mark field,
// every row and its mark) goes into cdsPesqGen with its typed values, the
// current row current; the rows of the window are freed.
void TfrmPesq_Generica::entregaResultado()
{
    if (!cdsPesqGen) return;
    const bool todas = !CampoMarca.isEmpty();
    // Marks can sit on any row, so a result with a mark field is read to its end first, which may
    // take a while after closing. The row numbers below are taken afterwards.
    if (todas) CarregaTudo();
    encerraCarga();
    const int atual = dscPesqGen->Origem(LinhaAtual());
    const int n = cdsPesqGen->FieldCount();
    const int de = todas ? 0 : atual;
    const int ate = todas ? m_linhas.Linhas() : atual + 1;
    // With no current row atual is -1, and without a mark field nothing is appended, so cdsPesqGen
    // stays empty.
    if (de >= 0) {
        for (int r = de; r < ate; ++r) {
            cdsPesqGen->Append();
            for (int i = 0; i < n; ++i) cdsPesqGen->Fields()[size_t(i)]->SetValue(dscPesqGen->ValorCampo(r, i));
            cdsPesqGen->Post();
        }
        cdsPesqGen->MergeChangeLog();
        // Rows are appended in dataset order and records count from 1, so dataset row 4 is record
        // 5. Without a mark field the only record is number 1.
        cdsPesqGen->SetRecNo(todas ? atual + 1 : 1);
    }
    m_selecionados.clear();
    // The model lets go of the rows before they are freed, so the grid cannot ask for a cell that
    // no longer exists.
    dscPesqGen->Reinicia(nullptr, nullptr);
    m_linhas.Reinicia(0);
#ifdef __GLIBC__
    // A big result leaves free memory that the allocator would keep for the
    // rest of the run: it goes back to the system.
    malloc_trim(0);
#endif
}

void TfrmPesq_Generica::CarregaTudo()
{
    if (!m_carga) return;
    CursorEspera cursor;
    // No limit on rows or time, so this returns only at the end of the cursor or with an
    // exception.
    carregaLinhas(INT_MAX, 0);
    atualizaContagem();
}

void TfrmPesq_Generica::AjustaAltura()
{
    if (dscPesqGen->rowCount() < 20) {
        // Two fixed heights, for fewer than 20 rows and for more, plus 25 for the description line
        // when it shows: 359 or 591. The tall form moves up only if it sits low on the screen.
        mudaAltura(AlturaExtra + 334);
        move(x(), 150);
    } else {
        mudaAltura(AlturaExtra + 566);
        if (y() > 200) move(x(), 100);
    }
}

void TfrmPesq_Generica::mudaAltura(int altura) { setFixedSize(width(), altura); }

void TfrmPesq_Generica::Filtra()
{
    const int c = campo(CampoFiltro);
    if (c < 0) return;   // not a field of the result: nothing to filter on
    const DbType tipo = cdsPesqGen->Fields()[size_t(c)]->DataType;
    const QString texto = edtPesquisa->text();
    // Remembered as a dataset row before the filter changes, because grid row numbers mean
    // something else afterwards.
    const int origem = dscPesqGen->Origem(LinhaAtual());
    // An empty box shows every row (the last filter would otherwise stay on
    // while the box shows nothing).
    if (texto.isEmpty()) {
        desligaFiltro(origem);
        AjustaAltura();
        return;
    }
    // 1.
    if (tipo == DbType::Date) return;
    if (texto.size() == 1) {
        // 3.
        desligaFiltro(origem);
    } else {
        // 4.
        TPesqGenModelo::Filtro f;
        f.Campo = c;
        if (ehTexto(tipo)) {
            f.Tipo = TPesqGenModelo::Filtro::Like;
            // "jo" becomes "JO%" with Iniciais checked and "%JO%" without. The typed text is not
            // escaped, so "%" and "_" in it act as wildcards.
            f.Padrao = (chkIniciais->isChecked() ? QString() : QStringLiteral("%")) + texto.toUpper()
                       + QStringLiteral("%");
        } else {
            // A text that is no value of the field (a number too long for
            // it among them) matches no row.
            f.Tipo = TPesqGenModelo::Filtro::Igual;
            bool ok = false;
            if (ehInteiro(tipo)) {
                const qint64 x = texto.trimmed().toLongLong(&ok);
                if (ok) f.Valor = QVariant(x);
            } else if (ehReal(tipo)) {
                const double x = QString(texto.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (ok) f.Valor = QVariant(x);
            } else {
                f.Valor = QVariant(texto);
            }
        }
        dscPesqGen->AplicaFiltro(f);
        DefineLinhaAtual(0);
        restauraSelecao();
        atualizaContagem();
    }
    // 5.
    AjustaAltura();
}

void TfrmPesq_Generica::desligaFiltro(int origem)
{
    if (dscPesqGen->Filtrado()) {
        dscPesqGen->DesligaFiltro();
        const int linha = dscPesqGen->Linha(origem);
        // Goes back to the record that was current under the filter, at its place in the full
        // list, or to the first row if there was none.
        DefineLinhaAtual(linha >= 0 ? linha : 0);
        restauraSelecao();
    }
    atualizaContagem();
}

void TfrmPesq_Generica::OrdenaPorCampo(const QString& nomeCampo)
{
    const int c = campo(nomeCampo);
    if (c < 0) return;
    // 1.
    if (ehBlob(cdsPesqGen->Fields()[size_t(c)]->DataType)) return;
    const QString f = cdsPesqGen->Fields()[size_t(c)]->FieldName.toUpper();
    // 2-4. A sort made before in this search comes back as it was; a click
    // on the current one reverses it; a new one is ascending.
    bool decrescente = false;
    if (m_indices.contains(f)) {
        // The direction is remembered per field: NOME clicked twice is descending; after a click
        // on CODIGO, which starts ascending, NOME comes back descending, and one more click turns
        // it ascending.
        decrescente = m_indices.value(f);
        if (m_indiceAtual == f) decrescente = !decrescente;
    }
    m_indices.insert(f, decrescente);
    m_indiceAtual = f;
    OrdemDecrescente = decrescente;
    dscPesqGen->Ordena(c, decrescente);
}

int TfrmPesq_Generica::campo(const QString& nome) const
{
    // The name is trimmed, and -1 stands for a blank name, an unknown field or no dataset at all,
    // so callers need only one test.
    if (!cdsPesqGen || nome.trimmed().isEmpty()) return -1;
    const TField* f = cdsPesqGen->FindField(nome.trimmed());
    return f ? f->Index() : -1;
}

DbType TfrmPesq_Generica::tipoCampo(const QString& nome) const
{
    const int c = campo(nome);
    return c < 0 ? DbType::Unknown : cdsPesqGen->Fields()[size_t(c)]->DataType;
}

QString TfrmPesq_Generica::chaveDaLinha(int origem) const
{
    const int c = campo(CampoChave);
    if (c < 0 || origem < 0) return QString();
    return TPesqGenModelo::TextoChave(*cdsPesqGen->Fields()[size_t(c)], dscPesqGen->Texto(origem, c));
}

int TfrmPesq_Generica::LinhaAtual() const
{
    const QModelIndex i = grdPesquisa->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TfrmPesq_Generica::DefineLinhaAtual(int linha)
{
    if (linha >= 0 && linha < dscPesqGen->rowCount() && dscPesqGen->columnCount() > 0) {
        const int coluna = std::clamp(grdPesquisa->currentIndex().column(), 0, dscPesqGen->columnCount() - 1);
        const QModelIndex i = dscPesqGen->index(linha, coluna);
        // In a multiple selection only the current row moves, so that navigating does not change
        // the rows chosen; otherwise the selected row follows the current one.
        const auto modo = m_multiSelecao ? QItemSelectionModel::NoUpdate
                                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        grdPesquisa->selectionModel()->setCurrentIndex(i, modo);
        grdPesquisa->scrollTo(i);
    }
    // Called even when nothing moved: the selection model is silent if the row number stays the
    // same, yet after a filter that row may hold another record, and the pointer and description
    // must follow.
    linhaAtualMudou();
}

void TfrmPesq_Generica::linhaAtualMudou()
{
    const int linha = LinhaAtual();
    dscPesqGen->DefineLinhaAtual(linha);
    atualizaDescricao();
}

void TfrmPesq_Generica::atualizaDescricao()
{
    if (!m_descricaoLigada) return;
    const int c = campo(CampoDescricao);
    const int origem = dscPesqGen->Origem(LinhaAtual());
    dbedtDescr->setText(c >= 0 && origem >= 0
                            ? TPesqGenModelo::Formata(*cdsPesqGen->Fields()[size_t(c)], dscPesqGen->Texto(origem, c))
                            : QString());
}

void TfrmPesq_Generica::atualizaContagem() { edtReg->setText(QString::number(dscPesqGen->rowCount())); }

// Selected rows are kept by dataset row with the moment the user chose them.
void TfrmPesq_Generica::selecaoMudou(const QItemSelection& selecionadas, const QItemSelection& desmarcadas)
{
    // A reset or a new order also changes the selection, but these are not choices of the user and
    // must not alter m_selecionados.
    if (m_sincronizando || !m_multiSelecao) return;
    QItemSelectionModel* s = grdPesquisa->selectionModel();
    for (const QItemSelectionRange& r : desmarcadas) {
        for (int l = r.top(); l <= r.bottom(); ++l)
            if (!s->isRowSelected(l, QModelIndex())) m_selecionados.remove(dscPesqGen->Origem(l));
    }
    for (const QItemSelectionRange& r : selecionadas) {
        for (int l = r.top(); l <= r.bottom(); ++l) {
            const int o = dscPesqGen->Origem(l);
            // A row already chosen keeps its first number, so extending a selection does not
            // change the order of the keys returned.
            if (o >= 0 && !m_selecionados.contains(o)) m_selecionados.insert(o, ++m_sequenciaSelecao);
        }
    }
}

// After a filter the grid shows again the chosen rows it still holds.
void TfrmPesq_Generica::restauraSelecao()
{
    if (!m_multiSelecao || m_selecionados.isEmpty() || dscPesqGen->columnCount() == 0) return;
    // The flag keeps selecaoMudou from reading this as new choices. Rows hidden by the filter are
    // not selected in the grid but stay in m_selecionados, so their keys are still part of the
    // result.
    m_sincronizando = true;
    QItemSelection s;
    const int ultima = dscPesqGen->columnCount() - 1;
    const int n = dscPesqGen->rowCount();
    for (int l = 0; l < n; ++l) {
        if (!m_selecionados.contains(dscPesqGen->Origem(l))) continue;
        int fim = l;
        while (fim + 1 < n && m_selecionados.contains(dscPesqGen->Origem(fim + 1))) ++fim;
        // Neighbouring rows are joined into one range: chosen rows at 3, 4, 5 and 9 give the
        // ranges 3 to 5 and 9. Large selections thus need far fewer ranges.
        s.select(dscPesqGen->index(l, 0), dscPesqGen->index(fim, ultima));
        l = fim;
    }
    grdPesquisa->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
    m_sincronizando = false;
}

void TfrmPesq_Generica::escolhe()
{
    // The key is read before accept(), because closing empties the filter box and rearranges the
    // grid. m_escolheu tells executa that the window was not cancelled.
    if (!CampoChave.isEmpty()) ChaveRetorno = chaveDaLinha(dscPesqGen->Origem(LinhaAtual()));
    m_escolheu = true;
    accept();
}

// ---------------------------------------------------------------- handlers

void TfrmPesq_Generica::FormShow()
{
    Zebrado = TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Pesquisa_Zebrado"), QStringLiteral("F"));
    // Only "N" turns the stripes off; the default "F" and any other value leave them on.
    dscPesqGen->DefineZebrado(Zebrado != QLatin1String("N"));
}

void TfrmPesq_Generica::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    // Enter in the filter edit or the grid chooses (their key-press rules).
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Sender != edtPesquisa && Sender != grdPesquisa) {
        focusNextChild();
        // Setting Key to 0 tells eventFilter that the key is used up, so no later handler sees it.
        Key = 0;
    }
}

void TfrmPesq_Generica::FormKeyPress(QObject*, QChar& Key)
{
    if (Key == QChar(27)) {
        Key = QChar();
        reject();
    }
}

void TfrmPesq_Generica::edtPesquisaChange() { Filtra(); }

void TfrmPesq_Generica::chkIniciaisClick() { Filtra(); }

void TfrmPesq_Generica::edtPesquisaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Read before the focus moves, since leaving the box can run edtPesquisaExit and change the
    // current row.
    const int linha = LinhaAtual();
    switch (Key) {
    case Qt::Key_Up:
        grdPesquisa->setFocus();
        if (linha > 0) DefineLinhaAtual(linha - 1);
        Key = 0;
        break;
    case Qt::Key_Down:
        grdPesquisa->setFocus();
        if (linha + 1 < dscPesqGen->rowCount()) DefineLinhaAtual(linha + 1);
        Key = 0;
        break;
    case Qt::Key_F6:
        chkIniciais->setChecked(!chkIniciais->isChecked());
        Filtra();
        Key = 0;
        break;
    default: break;
    }
}

void TfrmPesq_Generica::edtPesquisaKeyPress(QObject*, QChar& Key)
{
    if (Key == QChar(13)) {
        Key = QChar();
        escolhe();
        return;
    }
    // Only integer fields restrict typing. Keys that print nothing pass, so Backspace and
    // shortcuts keep working.
    if (!ehInteiro(tipoCampo(CampoFiltro)) || !Key.isPrint()) return;
    const QString aceitas = dmConexao && !dmConexao->TeclasNumero.isEmpty() ? dmConexao->TeclasNumero
                                                                            : QStringLiteral("0123456789\b");
    if (!aceitas.contains(Key)) Key = QChar();
}

void TfrmPesq_Generica::edtPesquisaExit(QWidget* Proximo)
{
    const int c = campo(CampoFiltro);
    const QString texto = edtPesquisa->text();
    if (c >= 0 && cdsPesqGen->Fields()[size_t(c)]->DataType == DbType::Date && !texto.trimmed().isEmpty()) {
        QDate d;
        try {
            d = TFuncaoGeral::TextoParaData(texto);
        } catch (const EConvertError&) {
            // not a date: refused below
        }
        // Free text is told, naming the field, and stays in the box to be
        // mended; the rows shown do not change.
        if (!d.isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("O filtro de \"") + cdsPesqGen->Fields()[size_t(c)]->Label()
                                       + QStringLiteral("\" aceita somente datas: \"") + texto
                                       + QStringLiteral("\" não é uma data válida.\r\nInforme a data como dd/mm/aaaa."),
                                   edtPesquisa);
            edtPesquisa->selectAll();
            return;
        }
        // A shorter text that converts to a date is accepted but filters nothing: "01/02/24" has 8
        // characters and filters, "01/02" has 5 and does not.
        if (texto.size() > 7) {
            TPesqGenModelo::Filtro f;
            f.Campo = c;
            f.Tipo = TPesqGenModelo::Filtro::Igual;
            f.Valor = d;
            dscPesqGen->AplicaFiltro(f);
            DefineLinhaAtual(0);
            restauraSelecao();
            atualizaContagem();
        }
    }
    // Leaving the box leads to the grid whatever was clicked, except for the Iniciais box, which
    // has to keep the focus to be usable.
    if (Proximo != chkIniciais) grdPesquisa->setFocus();
}

void TfrmPesq_Generica::grdPesquisaKeyPress(QObject*, QChar& Key)
{
    const char16_t u = Key.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
        // Typing a letter in the grid starts a new search: the text is replaced, and the cursor
        // goes behind the letter so that the next one follows it. Using up the key also keeps the
        // table from running its own keyboard search.
        edtPesquisa->setText(QString(Key));
        edtPesquisa->setCursorPosition(1);
        edtPesquisa->setFocus();
        Key = QChar();
    } else if (Key == QChar(13)) {
        Key = QChar();
        escolhe();
    } else if (Key == QChar(27)) {
        Key = QChar();
        reject();
    }
}

void TfrmPesq_Generica::grdPesquisaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F5) return;
    // Switches between the two heights of AjustaAltura; any height other than the tall one leads
    // to the tall one.
    mudaAltura(height() == AlturaExtra + 566 ? AlturaExtra + 334 : AlturaExtra + 566);
    Key = 0;
}

void TfrmPesq_Generica::grdPesquisaDblClick() { escolhe(); }

void TfrmPesq_Generica::btnOKClick() { escolhe(); }

void TfrmPesq_Generica::grdPesquisaCellClick(const QModelIndex& index)
{
    if (CampoMarca.isEmpty() || !index.isValid()) return;
    const int c = campo(CampoMarca);
    const int origem = dscPesqGen->Origem(index.row());
    if (c < 0 || origem < 0) return;
    // A click on any cell of the row flips its mark: "N" becomes "S", and everything else, an
    // empty value included, becomes "N".
    m_linhas.Troca(origem, c, dscPesqGen->Texto(origem, c) == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N"));
    // index still belongs to the filtered view, so the row is refreshed before the filter goes.
    dscPesqGen->AtualizaLinha(index.row());
    {
        // Blocked so that clearing does not run Filtra; the filter is taken off just below
        // instead, with the clicked record as the one to return to.
        const QSignalBlocker bloqueio(edtPesquisa);
        edtPesquisa->clear();
    }
    desligaFiltro(origem);
    DefineLinhaAtual(dscPesqGen->Linha(origem));
}

void TfrmPesq_Generica::grdPesquisaTitleClick(int coluna)
{
    const QVector<TPesqGenModelo::Coluna>& colunas = dscPesqGen->Colunas();
    if (coluna < 0 || coluna >= colunas.size() || !cdsPesqGen) return;
    const QString nome = cdsPesqGen->Fields()[size_t(colunas[coluna].Campo)]->FieldName;
    if (!ManterOrdem) OrdenaPorCampo(nome);
    // The query's own order is kept for one click only; the next title click sorts.
    ManterOrdem = 0;
    dscPesqGen->DefineTituloDestacado(coluna);
    CampoFiltro = nome;
    edtPesquisa->setToolTip(QStringLiteral("[F6] Ativa / Desativa por Iniciais. Pesquisando por ") + colunas[coluna].Titulo);
    ColunaOrdenada = coluna;
    // The arrow shows the direction of the window's own order only.
    QHeaderView* h = grdPesquisa->horizontalHeader();
    const int ordenado = dscPesqGen->CampoOrdem();
    int secao = -1;
    for (int i = 0; i < colunas.size() && ordenado >= 0; ++i)
        if (colunas[i].Campo == ordenado) secao = i;
    h->setSortIndicatorShown(secao >= 0);
    // If the query's own order was kept, CampoOrdem is negative, no section is found and the arrow
    // stays hidden.
    if (secao >= 0) h->setSortIndicator(secao, dscPesqGen->Decrescente() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfrmPesq_Generica::FormClose()
{
    if (edtPesquisa->isEnabled() && edtPesquisa->isVisible()) edtPesquisa->setFocus();
    // A filled box runs Filtra through textChanged, which removes the filter but keeps the same
    // record current, so entregaResultado still finds the chosen row.
    edtPesquisa->clear();
    m_descricaoLigada = false;
    dbedtDescr->clear();
    m_pendentes.clear();
}

void TfrmPesq_Generica::done(int r)
{
    // The flag stops a second FormClose if closing is requested again meanwhile, and it makes
    // eventFilter ignore the focus changes FormClose causes, so no date check appears while the
    // window closes.
    if (!m_fechando) {
        m_fechando = true;
        FormClose();
        m_fechando = false;
    }
    QDialog::done(r);
}

// ---------------------------------------------------------------- events

void TfrmPesq_Generica::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    edtPesquisa->setFocus();
}

void TfrmPesq_Generica::keyPressEvent(QKeyEvent* event)
{
    // No default button: Enter and Esc follow the window's own rules.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmPesq_Generica::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        int key = k->key();
        // One Qt key press is played as two steps, key down and then key press, with the form's
        // handler ahead of the widget's in both. A handler that zeroes the key ends the chain, and
        // the widget itself never receives the event.
        FormKeyDown(watched, key, k->modifiers());
        if (key && watched == edtPesquisa) edtPesquisaKeyDown(watched, key, k->modifiers());
        if (key && watched == grdPesquisa) grdPesquisaKeyDown(watched, key, k->modifiers());
        if (!key) return true;
        QChar ch;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ch = QChar(13);
        else if (k->key() == Qt::Key_Escape) ch = QChar(27);
        else if (!k->text().isEmpty()) ch = k->text().at(0);
        // Keys without a character, such as the arrows or Shift, have no key-press step and go on
        // to the widget.
        if (ch.isNull()) return false;
        FormKeyPress(watched, ch);
        if (!ch.isNull() && watched == edtPesquisa) edtPesquisaKeyPress(watched, ch);
        if (!ch.isNull() && watched == grdPesquisa) grdPesquisaKeyPress(watched, ch);
        return ch.isNull();
    }
    if (watched == edtPesquisa && event->type() == QEvent::FocusOut && !m_fechando && isVisible()) {
        // By the time FocusOut arrives Qt has already named the next focus widget, so the handler
        // can tell where the user is going.
        if (SaidaReal(event)) edtPesquisaExit(QApplication::focusWidget());
    }
    return QDialog::eventFilter(watched, event);
}
