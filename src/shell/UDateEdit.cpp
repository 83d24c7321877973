#include "UDateEdit.h"

#include "Abort.h"
#include "DataBinding.h"
#include "DataSet.h"
#include "UEventos.h"
#include "ULarguraTexto.h"
#include "UTexto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {

// Days of each month, two characters per month (February of a common year).
const char* const kDiasMes = "312831303130313130313031";

// A part of the fixed layout with its blanks removed; an empty part reads 0.
int parte(const QString& texto, int inicio, int tamanho)
{
    QString p = texto.mid(inicio, tamanho);
    p.remove(QLatin1Char(' '));
    return p.toInt();
}

// A date typed without a year is not impossible: the year is completed
// from today's, with or without AssumeDefault.
bool dataPossivel(const QString& normalizado)
{
    QString t = normalizado;
    if (parte(t, 6, 4) == 0)
        t = t.left(6) + QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0'));
    return TDateEdit::IsValidDate(t);
}

// What a date edit's mask lets through: digits, the separator and blanks.
bool textoDeData(const QString& texto, QChar baseChar)
{
    for (QChar c : texto)
        if (!EhDigito(c) && c != TDateEdit::DateSeparator() && c != QLatin1Char(' ') && c != baseChar) return false;
    return true;
}

// An impossible date: the edit's handler (else a beep), then its text
// selected and the focus back on it, also when the handler raises.
void erroDeData(QLineEdit* edit, const std::function<void(QObject*)>& handler)
{
    try {
        if (handler) handler(edit);
        else QApplication::beep();
    } catch (...) {
        edit->selectAll();
        edit->setFocus();
        throw;
    }
    edit->selectAll();
    edit->setFocus();
}

} // namespace

// ---------------------------------------------------------------- shared helpers

QString TDateEdit::DateMask(bool century, QChar baseChar)
{
    const QChar s = DateSeparator();
    return QStringLiteral("!99") + s + QStringLiteral("99") + s + QStringLiteral("99")
           + (century ? QStringLiteral("99") : QString()) + QStringLiteral(";1;") + baseChar;
}

QString TDateEdit::EditMask(bool century, QChar baseChar)
{
    // Every position may stay blank, as in DateMask; the platform's "0" is an optional digit.
    const QChar s = DateSeparator();
    return QStringLiteral("00") + s + QStringLiteral("00") + s + (century ? QStringLiteral("0000") : QStringLiteral("00"))
           + QLatin1Char(';') + baseChar;
}

QString TDateEdit::DateFormat(bool century)
{
    const QChar s = DateSeparator();
    return QStringLiteral("dd") + s + QStringLiteral("mm") + s + (century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString TDateEdit::NormalizeText(const QString& texto, const QDate& hoje)
{
    const QChar sep = DateSeparator();
    QString s;
    for (QChar c : texto)
        if (EhDigito(c) || c == sep) s += c;
    s += sep;
    s += sep;
    const QStringList partes = s.split(sep);
    const QString dia = (QStringLiteral("00") + partes.at(0)).right(2);
    const QString mes = (QStringLiteral("00") + partes.at(1)).right(2);
    QString ano = partes.at(2);
    if (ano.isEmpty()) {
        ano = QStringLiteral("0000");
    } else if (ano.size() < 4) {
        // Missing leading digits come from the current year: in 2019, 5 gives 2025.
        const QDate ref = hoje.isValid() ? hoje : QDate::currentDate();
        ano = QString::number(ref.year()).rightJustified(4, QLatin1Char('0')).left(4 - int(ano.size())) + ano;
    }
    return dia + sep + mes + sep + ano;
}

bool TDateEdit::IsEmptyDate(const QString& texto)
{
    for (QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
    return true;
}

bool TDateEdit::IsValidDate(const QString& texto)
{
    const int dia = parte(texto, 0, 2), mes = parte(texto, 3, 2), ano = parte(texto, 6, 4);
    return dia > 0 && mes >= 1 && mes <= 12 && dia <= DaysInMonth(mes, ano) && ano != 0;
}

QDate TDateEdit::TextToDate(const QString& texto, const QDate& hoje)
{
    // Read from the normalised text, so a two-digit year takes the current century.
    const QString n = NormalizeText(texto, hoje);
    if (IsEmptyDate(n) || !IsValidDate(n)) return QDate();
    return QDate(parte(n, 6, 4), parte(n, 3, 2), parte(n, 0, 2));
}

QString TDateEdit::CompleteDate(const QString& texto, bool century, const QDate& hoje)
{
    const QDate ref = hoje.isValid() ? hoje : QDate::currentDate();
    const QString n = NormalizeText(texto, ref);
    int dia = parte(n, 0, 2), mes = parte(n, 3, 2), ano = parte(n, 6, 4);
    if (ano == 0) ano = ref.year();
    if (mes == 0) mes = ref.month();
    else if (mes > 12) mes = 12;
    if (dia == 0) dia = ref.day();
    const int ultimo = DaysInMonth(mes, ano);
    if (dia > ultimo) dia = ultimo;
    return FormatDate(QDate(ano, mes, dia), century);
}

int TDateEdit::DaysInMonth(int mes, int ano)
{
    if (mes < 1 || mes > 12) return 0;
    const int dias = QString::fromLatin1(kDiasMes + (mes - 1) * 2, 2).toInt();
    return mes == 2 && IsLeapYear(ano) ? dias + 1 : dias;
}

bool TDateEdit::IsLeapYear(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

QString TDateEdit::FormatDate(const QDate& data, bool century)
{
    const QChar sep = DateSeparator();
    const int dia = data.isValid() ? data.day() : 0;
    const int mes = data.isValid() ? data.month() : 0;
    const int ano = data.isValid() ? data.year() : 0;
    QString a = QString::number(ano).rightJustified(4, QLatin1Char('0'));
    if (!century) a = a.right(2);
    return QString::number(dia).rightJustified(2, QLatin1Char('0')) + sep
           + QString::number(mes).rightJustified(2, QLatin1Char('0')) + sep + a;
}

// ---------------------------------------------------------------- width

namespace {

// Keeps a date edit at least as wide as a whole date (or its empty mask) in
// the edit's font, so a squeezed layout never cuts the date's first digit.
class TLarguraDeData : public QObject {
public:
    explicit TLarguraDeData(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
        ajusta();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) ajusta();
        return false;
    }

private:
    void ajusta()
    {
        const int w = qMax(larguraParaTexto(m_edit, QStringLiteral("00/00/0000")),
                           larguraParaTexto(m_edit, QStringLiteral("__/__/____")));
        if (m_edit->minimumWidth() < w) m_edit->setMinimumWidth(w);
    }
    QLineEdit* m_edit;
};

} // namespace

// ---------------------------------------------------------------- TDateEdit

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    new TLarguraDeData(this);
    resize(66, sizeHint().height());
    connect(this, &QLineEdit::textChanged, this, &TDateEdit::textoMudou);
}

void TDateEdit::SetAlignment(Qt::Alignment a)
{
    setAlignment(a);
    if (hasFocus()) selectAll();
}

void TDateEdit::SetCentury(bool on)
{
    if (m_century == on) return;
    m_century = on;
    mostra();
}

void TDateEdit::SetBaseChar(QChar c)
{
    if (c.isNull() || c == m_baseChar) return;
    m_baseChar = c;
    mostra();
}

void TDateEdit::SetDateValue(const QDate& data)
{
    m_date = data.isValid() ? data : QDate();
    mostra();
}

QDate TDateEdit::DateValue() const
{
    if (!m_editing || !m_modificado) return m_date;
    const QString t = NormalizeText(text());
    if (IsEmptyDate(t)) return QDate();
    if (!AssumeDefault && !dataPossivel(t)) return m_date;   // refused on leaving: the date stays
    return TextToDate(CompleteDate(t, m_century));
}

QString TDateEdit::DateText() const { return FormatDate(DateValue(), m_century); }

void TDateEdit::SetDateText(const QString& texto)
{
    m_date = TextToDate(NormalizeText(texto));
    mostra();
}

void TDateEdit::mostra()
{
    const QScopedValueRollback<bool> proprio(m_mostrando, true);
    const QString t = m_date.isValid() ? FormatDate(m_date, m_century) : QString();
    if (hasFocus()) {
        setInputMask(EditMask(m_century, m_baseChar));
        setText(t);
        selectAll();
    } else {
        // Without the focus no placeholders are shown: an empty date is blank.
        setInputMask(QString());
        setText(t);
    }
    m_modificado = false;
    update();
}

void TDateEdit::DateError() { erroDeData(this, OnDateError); }

void TDateEdit::focusInEvent(QFocusEvent* e)
{
    if (TrocaDeJanela(e) && m_editing) {
        QLineEdit::focusInEvent(e);
        return;
    }
    if (!m_editing) {
        const QScopedValueRollback<bool> proprio(m_mostrando, true);
        const QDate d = TextToDate(NormalizeText(text()));
        setText(QString());
        setInputMask(EditMask(m_century, m_baseChar));
        setText(d.isValid() ? FormatDate(d, m_century) : QString());
        m_modificado = false;
    }
    m_editing = true;
    QLineEdit::focusInEvent(e);
    selectAll();
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
    update();
}

void TDateEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (TrocaDeJanela(e) || !m_editing) return;
    if (m_modificado) {
        QString t = NormalizeText(text());
        const bool vazio = IsEmptyDate(t);
        if (!vazio && !AssumeDefault && !dataPossivel(t)) {
            DateError();
            return;
        }
        if (!vazio) t = CompleteDate(t, m_century);
        m_date = TextToDate(t);
    }
    // An untouched text keeps the date it showed (with a two-digit year it
    // could not be read back into another century).
    m_editing = false;
    mostra();
}

void TDateEdit::textoMudou(const QString& texto)
{
    if (m_mostrando) return;
    if (m_editing) {
        m_modificado = true;
        return;
    }
    // Text put in while the control is not being edited (an accessibility
    // client): a date is taken as if typed and left, anything else refused.
    const QString n = NormalizeText(texto);
    const bool vazio = IsEmptyDate(n);
    if (!textoDeData(texto, m_baseChar) || (!vazio && !AssumeDefault && !dataPossivel(n))) {
        mostra();
        DateError();
        return;
    }
    m_date = vazio ? QDate() : TextToDate(CompleteDate(n, m_century));
    mostra();
}

void TDateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->text() == QLatin1String(".")) {
        QKeyEvent sep(e->type(), Qt::Key_Slash, e->modifiers(), QString(DateSeparator()));
        QLineEdit::keyPressEvent(&sep);
        e->setAccepted(sep.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDateEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (m_selecionaNoClique) {
        m_selecionaNoClique = false;
        selectAll();
    }
}

// ---------------------------------------------------------------- TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    new TLarguraDeData(this);
    resize(66, sizeHint().height());
    QLineEdit::setReadOnly(true);     // the data link decides
    connect(this, &QLineEdit::textChanged, this, &TDBDateEdit::textoMudou);
}

void TDBDateEdit::SetDataSource(TClientDataSet* ds)
{
    if (m_ds == ds) return;
    if (m_liberado) disconnect(m_liberado);
    m_ds = ds;
    if (ds) {
        // A dataset that is freed is let go.
        m_liberado = connect(ds, &QObject::destroyed, this, [this] {
            m_ds = nullptr;
            criaLink();
        });
    }
    criaLink();
}

void TDBDateEdit::SetDataField(const QString& campo)
{
    if (m_campo == campo) return;
    m_campo = campo;
    criaLink();
}

void TDBDateEdit::SetReadOnly(bool on)
{
    m_somenteLeitura = on;
    if (m_link) m_link->ReadOnly = on;
    EditingChange();
}

void TDBDateEdit::SetCentury(bool on)
{
    if (m_century == on) return;
    m_century = on;
    DataChange(true);
}

void TDBDateEdit::SetBaseChar(QChar c)
{
    if (c.isNull() || c == m_baseChar) return;
    m_baseChar = c;
    DataChange(true);
}

void TDBDateEdit::criaLink()
{
    if (m_link) {
        // The control no longer answers with the old link.
        const QList<QByteArray> nomes = dynamicPropertyNames();
        for (const QByteArray& nome : nomes)
            if (property(nome.constData()).value<QObject*>() == m_link) setProperty(nome.constData(), QVariant());
        delete m_link;
        m_link = nullptr;
    }
    if (m_ds && !m_campo.isEmpty()) {
        m_link = new TFieldDataLink(this, m_ds, m_campo);
        m_link->ReadOnly = m_somenteLeitura;
        connect(m_link, &TFieldDataLink::dataChanged, this, [this] {
            DataChange();
            EditingChange();
        });
    }
    DataChange(true);
    EditingChange();
}

QVariant TDBDateEdit::valorCampo() const
{
    const TField* f = m_link ? m_link->Field() : nullptr;
    if (!f || f->IsNull()) return QVariant();
    return f->AsDate();
}

bool TDBDateEdit::linkEditando() const
{
    if (!m_link || !m_link->Field() || !m_link->CanModify()) return false;
    const TDataSetState s = m_link->DataSet()->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void TDBDateEdit::DataChange(bool forca)
{
    const QScopedValueRollback<bool> proprio(m_mostrando, true);
    const TField* f = m_link ? m_link->Field() : nullptr;
    if (!f) {
        setInputMask(QString());
        setText(QString());
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_modificado = false;
        return;
    }
    const QVariant v = valorCampo();
    const QString t = v.isNull() ? QString() : TDateEdit::FormatDate(v.toDate(), m_century);
    if (m_focused) {
        if (!forca) {
            // A text typed for the value the field already holds stays as typed.
            const QString n = TDateEdit::NormalizeText(text());
            QVariant doTexto;
            if (!TDateEdit::IsEmptyDate(n)) {
                if (!AssumeDefault && !dataPossivel(n)) doTexto = QStringLiteral("?");
                else doTexto = TDateEdit::TextToDate(TDateEdit::CompleteDate(n, m_century));
            }
            if (doTexto == v) return;
        }
        if (inputMask().isEmpty()) setInputMask(TDateEdit::EditMask(m_century, m_baseChar));
        setText(t);
        m_modificado = false;
        m_valorEntrada = v;     // Esc now returns to this value
        if (!linkEditando()) selectAll();
    } else {
        setInputMask(QString());
        setText(t);
        m_modificado = false;
    }
}

void TDBDateEdit::EditingChange() { QLineEdit::setReadOnly(!linkEditando()); }

bool TDBDateEdit::EditaLink()
{
    if (!m_link || !m_link->Field() || !m_link->CanModify()) return false;
    if (m_link->DataSet()->State() == TDataSetState::dsBrowse) m_link->DataSet()->Edit();
    return linkEditando();
}

void TDBDateEdit::ResetLink()
{
    // The field goes back to what it held when the control was entered.
    if (m_modificado && linkEditando() && valorCampo() != m_valorEntrada) m_link->Write(m_valorEntrada);
    m_modificado = false;
    DataChange(true);
}

void TDBDateEdit::textoEditado()
{
    m_modificado = true;
    if (!m_focused || !linkEditando()) return;
    // The field follows the typing, so a save made from the keyboard takes
    // what the control shows; an impossible date without AssumeDefault waits
    // for the exit, which refuses it.
    const QString n = TDateEdit::NormalizeText(text());
    if (TDateEdit::IsEmptyDate(n)) m_link->Write(QVariant());
    else if (AssumeDefault || dataPossivel(n)) m_link->Write(TDateEdit::TextToDate(TDateEdit::CompleteDate(n, m_century)));
}

void TDBDateEdit::textoMudou(const QString& texto)
{
    if (m_mostrando) return;
    if (m_focused) {
        textoEditado();
        return;
    }
    if (!m_link || !m_link->Field()) return;
    // Text put in while the control does not have the focus (an
    // accessibility client): a date is taken as if typed and left, anything
    // else refused.
    const QString n = TDateEdit::NormalizeText(texto);
    if (!textoDeData(texto, m_baseChar) || (!TDateEdit::IsEmptyDate(n) && !AssumeDefault && !dataPossivel(n))
        || !EditaLink()) {
        DataChange(true);
        DateError();
        return;
    }
    UpdateData(texto);
    DataChange(true);
}

void TDBDateEdit::UpdateData(const QString& texto)
{
    if (!m_link || !m_link->Field()) return;
    const QString n = TDateEdit::NormalizeText(texto);
    if (TDateEdit::IsEmptyDate(n)) {
        m_link->Write(QVariant());
        return;
    }
    if (!AssumeDefault && !dataPossivel(n)) {
        DateError();
        Abort();
    }
    m_link->Write(TDateEdit::TextToDate(TDateEdit::CompleteDate(n, m_century)));
}

void TDBDateEdit::DateError() { erroDeData(this, OnDateError); }

void TDBDateEdit::focusInEvent(QFocusEvent* e)
{
    if (TrocaDeJanela(e) && m_focused) {
        QLineEdit::focusInEvent(e);
        return;
    }
    if (!m_focused) {
        m_focused = true;
        m_valorEntrada = valorCampo();
        DataChange(true);
    }
    QLineEdit::focusInEvent(e);
    selectAll();
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
    update();
}

void TDBDateEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (TrocaDeJanela(e) || !m_focused) return;
    if (m_modificado) {
        QString t = TDateEdit::NormalizeText(text());
        if (!TDateEdit::IsEmptyDate(t)) {
            if (!AssumeDefault && !dataPossivel(t)) {
                DateError();
                return;
            }
            t = TDateEdit::CompleteDate(t, m_century);
        }
        {
            const QScopedValueRollback<bool> proprio(m_mostrando, true);
            setText(t);
        }
        try {
            UpdateData(t);
        } catch (...) {
            selectAll();
            setFocus();
            throw;
        }
    }
    m_focused = false;
    DataChange(true);
}

void TDBDateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        ResetLink();
        selectAll();
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool muda = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace
                      || (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier))
                      || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
                      || (t.size() == 1 && (EhDigito(t[0]) || t[0] == TDateEdit::DateSeparator() || t[0] == QLatin1Char('.')));
    // The text changes only when the link can be put into edit mode.
    if (muda && !EditaLink()) {
        e->accept();
        return;
    }
    if (t == QLatin1String(".")) {
        QKeyEvent sep(e->type(), Qt::Key_Slash, e->modifiers(), QString(TDateEdit::DateSeparator()));
        QLineEdit::keyPressEvent(&sep);
        e->setAccepted(sep.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBDateEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (m_selecionaNoClique) {
        m_selecionaNoClique = false;
        selectAll();
    }
}
