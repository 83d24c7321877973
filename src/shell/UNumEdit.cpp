/*
 * Keeps the number as the text of the line edit itself: Value() parses that text and SetValue()
 * writes it back with the configured decimals. Typed characters go from keyPressEvent to
 * filtraCaractere, while pasted or dropped text is held by the validator; both apply the same
 * pattern, Aceita. Without the focus, paintEvent draws a formatted copy and leaves the text alone.
 * m_dentro is true from entering the control until it is left with an accepted value, so a mere
 * change of window does not restart the edit.
 */
#include "UNumEdit.h"

#include "UEventos.h"
#include "UTexto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

// Whatever reaches the text (typed, pasted, dropped) must be a well-formed
// number: an optional "-", digits, and at most Decimals digits after one ",".
class TValidadorNumero : public QValidator {
public:
    // The edit is also the QObject parent, so it destroys the validator with itself.
    explicit TValidadorNumero(TNumEdit* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos);
        // Decimals is read at each check, so SetDecimals needs no new validator.
        return Aceita(input, m_edit->Decimals()) ? Acceptable : Invalid;
    }
    static bool Aceita(const QString& texto, int decimais)
    {
        // With 2 decimals, "12,", "-" and the empty text pass, as steps on the way to a number;
        // "1,234" and "1.234" do not.
        const QRegularExpression re(decimais > 0 ? QStringLiteral("^-?[0-9]*(,[0-9]{0,%1})?$").arg(decimais)
                                                 : QStringLiteral("^-?[0-9]*$"));
        return re.match(texto).hasMatch();
    }

private:
    TNumEdit* m_edit;
};

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TValidadorNumero(this));
    resize(66, sizeHint().height());
    SetValue(0);
}

void TNumEdit::SetAlignment(Qt::Alignment a)
{
    setAlignment(a);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals)
{
    // The value is read before the decimals change and written again after it: "1,5" going from 1
    // to 3 decimals becomes "1,500".
    const double v = Value();
    m_decimals = qBound(0, decimals, 255);
    SetValue(v);
}

QString TNumEdit::TextoFixo(double v) const
{
    if (v == 0) v = 0;    // no "-0"
    QString s = QString::number(v, 'f', m_decimals);
    s.replace(QLatin1Char('.'), DecimalSeparator());
    return s;
}

QString TNumEdit::TextoExibido() const
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    double v = Value();
    if (v == 0) v = 0;
    return br.toString(v, 'f', m_decimals);
}

// "-1.234,5" is collected as "01234.5" and gives -1234.5, the thousands point being skipped. An
// empty text or a lone "-" gives 0.
double TNumEdit::Value() const
{
    // "0", then every digit and the first separator; the sign from a leading "-".
    const QString t = text();
    QString s = QStringLiteral("0");
    bool temSeparador = false;
    for (QChar c : t) {
        if (EhDigito(c)) s += c;
        else if (c == DecimalSeparator() && !temSeparador) {
            s += QLatin1Char('.');
            temSeparador = true;
        }
    }
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    double v = s.toDouble();
    if (v != 0 && t.startsWith(QLatin1Char('-'))) v = -v;
    return v;
}

void TNumEdit::SetValue(double v)
{
    setText(TextoFixo(v));
    if (hasFocus()) selectAll();
    update();
}

// Without the first test an empty edit would count as selected, since both strings would be empty.
bool TNumEdit::todoSelecionado() const { return !text().isEmpty() && selectedText() == text(); }

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    // Editing keys, shortcuts (copy, cut, paste: held by the validator) and
    // navigation go to the platform; typed characters pass the filter.
    const QString t = e->text();
    if (isReadOnly() || t.size() != 1 || t[0].unicode() < 0x20 || t[0].unicode() == 0x7f
        || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Accepted even when the character is refused, so the key does not travel on to the parent
    // widget.
    e->accept();
    if (!filtraCaractere(t[0])) QApplication::beep();
}

bool TNumEdit::filtraCaractere(QChar c)
{
    const QChar sep = DecimalSeparator();
    // Point and comma are the same key here, so the numeric keypad works whichever it sends.
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = sep;
    if (c != sep && c != QLatin1Char('-') && !EhDigito(c)) return false;
    // At the start of a negative number a digit or separator would land before the "-".
    if (c != QLatin1Char('-') && cursorPosition() == 0 && !hasSelectedText() && Value() < 0) return false;
    if (c == sep && m_decimals == 0) return false;

    // Inserts over the selection when the result is still a well-formed number.
    const auto insere = [this](const QString& s) {
        // The result is built on a copy and checked first; insert() then makes the same change on
        // the control, replacing the selection.
        QString novo = text();
        int pos = cursorPosition();
        if (hasSelectedText()) {
            pos = selectionStart();
            novo.remove(pos, int(selectedText().size()));
        }
        novo.insert(pos, s);
        if (!TValidadorNumero::Aceita(novo, m_decimals)) return false;
        insert(s);
        return true;
    };

    if (c == QLatin1Char('-')) {
        if (todoSelecionado()) return insere(QStringLiteral("-"));
        // The sign toggles; the caret keeps its place among the digits.
        const int pos = cursorPosition();
        const double v = Value();
        // "12,00" with the caret at 1 becomes "-12,00" with the caret at 2; the next "-" undoes
        // both.
        if (v > 0) {
            deselect();
            setCursorPosition(0);
            insert(QStringLiteral("-"));
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            setSelection(0, 1);
            del();
            setCursorPosition(qMax(0, pos - 1));
        }
        return true;
    }

    if (c == sep) {
        const int existente = int(text().indexOf(sep));
        // A second separator is not typed: in "12,34" the caret jumps to 3, just after the comma.
        if (existente >= 0 && !todoSelecionado()) {
            deselect();
            setCursorPosition(existente + 1);
            return true;
        }
        if (!todoSelecionado()) {
            if (hasSelectedText()) del();
            // At most Decimals digits may follow the new separator.
            const int pos = cursorPosition();
            const int resto = int(text().size()) - pos;
            // "12345" with the caret at 1 and 2 decimals loses "45", and the separator then makes
            // it "1,23".
            if (resto > m_decimals) {
                setSelection(pos + m_decimals, resto - m_decimals);
                del();
                setCursorPosition(pos);
            }
        }
        return insere(QString(sep));
    }

    // A digit: with every decimal place typed, it overwrites (or is refused at the end).
    const QString atual = text();
    const int existente = int(atual.indexOf(sep));
    const int pos = cursorPosition();
    if (existente >= 0 && pos > existente && m_decimals > 0 && !hasSelectedText()
        && int(atual.size()) - existente - 1 >= m_decimals) {
        if (pos >= int(atual.size())) return false;
        // The last decimal makes room and the others move right: typing 9 at position 2 of "1,23"
        // gives "1,92".
        setSelection(int(atual.size()) - 1, 1);
        del();
        setCursorPosition(pos);
    }
    return insere(QString(c));
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    if (TrocaDeJanela(e) && m_dentro) {
        QLineEdit::focusInEvent(e);
        return;
    }
    m_dentro = true;
    // Normalizes what was left from the last edit, such as "5" to "5,00", before it is selected.
    setText(TextoFixo(Value()));
    QLineEdit::focusInEvent(e);
    selectAll();
    // The press that brought the focus arrives after this event and would drop the selection;
    // mousePressEvent uses the flag once to select again.
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (TrocaDeJanela(e)) {
        update();
        return;
    }
    if (!(MinValue == 0 && MaxValue == 0)) {
        const double v = Value();
        if (v > MaxValue || v < MinValue) {
            try {
                if (OnOutOfRange) OnOutOfRange(this);
                else QApplication::beep();
            } catch (...) {
                // If the handler throws, the focus still comes back before the exception goes on.
                selectAll();
                setFocus();
                throw;
            }
            selectAll();
            setFocus();
            return;
        }
    }
    // Reached only with a value within the range or with no range set.
    m_dentro = false;
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (m_selecionaNoClique) {
        m_selecionaNoClique = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Without the focus the number is shown with thousands separators and all its decimals.
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // The base painting would show the plain text, so the frame and the number are drawn here.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    r.adjust(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, TextoExibido());
}
