/*
 * Ties widgets and item views to the fields of a TClientDataSet in both directions. A bind
 * function creates a TFieldDataLink as a child of the widget: its dataChanged signal makes the
 * widget show the field again, and user input goes back through Write or Edit, which put the data
 * set into edit when needed. While the link itself writes, m_writing silences dataChanged, so a
 * widget is not refreshed by its own input. TDataSetModel serves a data set to views, and its
 * check column writes through setData, prompted by TCheckColumnDelegate.
 */
#include "DataBinding.h"

#include "Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <memory>

// Dynamic property under which a widget carries its link; the constructor below sets it and linkOf
// reads it.
static const char* kLinkProperty = "morvexaDataLink";

// The owner is also the QObject parent, so the link is destroyed with its widget. A second link on
// the same owner takes over the property, while the first stays connected to the data set.
TFieldDataLink::TFieldDataLink(QObject* owner, TClientDataSet* ds, const QString& field)
    : QObject(owner), m_ds(ds), m_field(field)
{
    owner->setProperty(kLinkProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    connect(ds, &TClientDataSet::recordChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    connect(ds, &TClientDataSet::layoutChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    connect(ds, &TClientDataSet::stateChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    // A change to another field of the record is ignored; names are compared without regard to
    // case, so a binding may spell the field its own way.
    connect(ds, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        if (!m_writing && f && f->FieldName.compare(m_field, Qt::CaseInsensitive) == 0) Q_EMIT dataChanged();
    });
}

// Looked up at each use instead of being stored, so a data set that is closed or reopened leaves
// no old field pointer here. Callers have to expect null.
TField* TFieldDataLink::Field() const { return m_ds && m_ds->Active() ? m_ds->FindField(m_field) : nullptr; }

QVariant TFieldDataLink::Read() const
{
    TField* f = Field();
    return f ? f->Value() : QVariant();
}

bool TFieldDataLink::CanModify() const
{
    TField* f = Field();
    return f && !ReadOnly && !f->ReadOnly;
}

// Does nothing when the field is absent or read-only, so widgets may call it without asking first.
// An error from the data set reaches the caller after m_writing is reset.
void TFieldDataLink::Write(const QVariant& v)
{
    TField* f = Field();
    if (!f || !CanModify()) return;
    // In browse, an equal value, or an empty text for a null field, must not open the record for
    // editing. In edit or insert the value is passed on even when equal.
    if (m_ds->State() == TDataSetState::dsBrowse && (f->Value() == v || (f->IsNull() && v.toString().isEmpty())))
        return;
    // The widget already shows what is written: no echo back while writing.
    m_writing = true;
    try {
        if (m_ds->State() == TDataSetState::dsBrowse) m_ds->Edit();
        f->SetValue(v);
    } catch (...) {
        // Without this reset a failed write would leave the link deaf to later changes of the data
        // set.
        m_writing = false;
        throw;
    }
    m_writing = false;
}

// Puts the record into edit without writing a value and tells whether it can now be changed.
// bindEdit uses it for half-typed text: as m_writing is set, the state change does not refresh the
// widget and wipe out what was typed.
bool TFieldDataLink::Edit()
{
    TField* f = Field();
    if (!f || !CanModify()) return false;
    if (m_ds->State() == TDataSetState::dsBrowse) {
        m_writing = true;
        try {
            m_ds->Edit();
        } catch (...) {
            m_writing = false;
            throw;
        }
        m_writing = false;
    }
    return m_ds->State() == TDataSetState::dsEdit || m_ds->State() == TDataSetState::dsInsert;
}

namespace {

// What a text typed into a plain edit means for a field that is not text: a
// date, a number. An empty text is no value. ok is false while the text is
// not (yet) one.
QVariant valorDoTexto(const TField& f, const QString& texto, bool& ok)
{
    ok = true;
    const QString t = texto.trimmed();
    switch (f.DataType) {
    case DbType::Date: {
        if (t.isEmpty()) return QVariant();
        static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch m = re.match(t);
        // The pattern only checks the shape; QDate checks the calendar. "31/02/2024" matches but
        // gives an invalid date, so ok becomes false.
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
        ok = d.isValid();
        return d;
    }
    case DbType::SmallInt:
    case DbType::Integer: {
        if (t.isEmpty()) return QVariant();
        const int v = t.toInt(&ok);
        return v;
    }
    case DbType::BigInt: {
        if (t.isEmpty()) return QVariant();
        const qlonglong v = t.toLongLong(&ok);
        return v;
    }
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: {
        if (t.isEmpty()) return QVariant();
        QString s = t;
        // With a comma present the dots are thousands separators: "1.234,56" becomes "1234.56".
        // Without a comma a dot is the decimal point, so "1.5" stays 1.5.
        if (s.contains(QLatin1Char(','))) s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = s.toDouble(&ok);
        return v;
    }
    default:
        return texto;
    }
}

// Has to list the same types that valorDoTexto converts: bindEdit writes the text of the remaining
// types straight to the field, with no pending state.
bool textoConvertido(const TField& f)
{
    switch (f.DataType) {
    case DbType::Date:
    case DbType::SmallInt:
    case DbType::Integer:
    case DbType::BigInt:
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: return true;
    default: return false;
    }
}

QString textoRecusado(const TField& f, const QString& texto)
{
    const QString t = texto.trimmed();
    if (f.DataType == DbType::Date) return QStringLiteral("\"%1\" não é uma data válida (dd/mm/aaaa).").arg(t);
    if (f.DataType == DbType::Numeric || f.DataType == DbType::Float || f.DataType == DbType::Double)
        return QStringLiteral("\"%1\" não é um número válido.").arg(t);
    return QStringLiteral("\"%1\" não é um número inteiro válido.").arg(t);
}

// Calls back when the edit gets the focus and when it is really left (not
// when another window or a popup only takes the focus for a while).
class TEntradaSaidaEdit : public QObject {
public:
    // Being a child of the edit, the filter needs no owner of its own and goes away with it.
    TEntradaSaidaEdit(QObject* edit, std::function<void()> aoEntrar, std::function<void()> aoSair)
        : QObject(edit), m_aoEntrar(std::move(aoEntrar)), m_aoSair(std::move(aoSair))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            m_aoEntrar();
        } else if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) m_aoSair();
        }
        // The event is never consumed: the edit still handles its focus change, after the callback
        // has run.
        return false;
    }

private:
    std::function<void()> m_aoEntrar, m_aoSair;
};

} // namespace

namespace DataBinding {

// Translates a mask of up to three parts, separated by ";", into QLineEdit's notation. The digits
// swap roles: "!99/99/0000;1;_" becomes "00/00/9999;_". The second part, about literals, has no
// counterpart in Qt and is handled by setEditMask.
QString qtInputMask(const QString& mask)
{
    const QStringList partes = mask.split(QLatin1Char(';'));
    const QString corpo = partes.value(0);
    const QString branco = partes.size() > 2 && !partes.at(2).isEmpty() ? partes.at(2).left(1) : QStringLiteral("_");
    QString qt;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        switch (c.unicode()) {
        case '!': break;                                   // leading blanks: no meaning here
        case '\\':
            // The character after a backslash is copied as a literal and skipped by the loop; a
            // backslash at the very end is dropped.
            if (i + 1 < corpo.size()) qt += QLatin1Char('\\') + corpo.at(++i);
            break;
        case '0': qt += QLatin1Char('9'); break;            // digit required
        case '9': qt += QLatin1Char('0'); break;            // digit allowed
        case '#': qt += QLatin1Char('#'); break;
        case 'L': qt += QLatin1Char('A'); break;
        case 'l': qt += QLatin1Char('a'); break;
        case 'A': qt += QLatin1Char('N'); break;
        case 'a': qt += QLatin1Char('n'); break;
        case 'C': qt += QLatin1Char('X'); break;
        case 'c': qt += QLatin1Char('x'); break;
        case '>':
        case '<': qt += c; break;
        default:
            // A literal: escaped where QLineEdit would read it as a mask character.
            if (QStringLiteral("NnXxDdHhBb[]{}").contains(c)) qt += QLatin1Char('\\');
            qt += c;
        }
    }
    return qt + QLatin1Char(';') + branco;
}

void setEditMask(QLineEdit* edit, const QString& mask)
{
    edit->setInputMask(qtInputMask(mask));
    // Just "0" as second part means that literals are left out of the value; a mask without that
    // part keeps them.
    edit->setProperty("EditMaskLiterals", mask.section(QLatin1Char(';'), 1, 1) != QLatin1String("0"));
}

// The value to store for an edit. Without a mask it is the text itself; with one, a text having no
// letter or digit counts as empty, so a date mask left blank does not store its slashes. When
// literals are not kept, "123.456-7" gives "1234567".
QString maskedValue(const QLineEdit* edit)
{
    const QString t = edit->text();
    if (edit->inputMask().isEmpty()) return t;
    bool algo = false;
    QString semLiterais;
    for (const QChar c : t) {
        if (c.isLetterOrNumber()) {
            algo = true;
            semLiterais += c;
        }
    }
    if (!algo) return QString();
    const QVariant literais = edit->property("EditMaskLiterals");
    return literais.isValid() && !literais.toBool() ? semLiterais : t;
}

// Gives null for a widget that was never bound, since the missing property yields a null object.
TFieldDataLink* linkOf(const QObject* widget)
{
    return qobject_cast<TFieldDataLink*>(widget->property(kLinkProperty).value<QObject*>());
}

// Binds a line edit to a field. Text fields are written at each keystroke; dates and numbers are
// written once the typed text converts, and until then the text waits in the edit as pending.
// Leaving the edit settles a pending text: it is either written or refused with a message.
TFieldDataLink* bindEdit(QLineEdit* edit, TClientDataSet* ds, const QString& field)
{
    auto* link = new TFieldDataLink(edit, ds, field);
    // A date or a number is written once the text is one: while it is being
    // typed ("1", "01/0", "-") the edit keeps it and nothing is refused; on
    // leaving, a text that is still none is refused and the field's value
    // comes back.
    struct Digitacao {
        bool pendente = false;   // a text typed that is not yet a value
        QVariant entrada;        // the field's value when the edit was entered
    };
    // Shared ownership, because the lambdas below use this state long after the function has
    // returned.
    auto estado = std::make_shared<Digitacao>();
    auto show = [edit, link, estado] {
        estado->pendente = false;
        const TField* f = link->Field();
        // The field's mask, or the date mask every date field has, on an edit
        // that was given none of its own.
        if (f && edit->inputMask().isEmpty()) {
            // The field's own mask goes before the general date mask. It is set before the text,
            // so that the text below is shown through it.
            const QString mascara = !f->EditMask.isEmpty() ? f->EditMask
                : f->DataType == DbType::Date                ? TField::MascaraData
                                                             : QString();
            if (!mascara.isEmpty()) setEditMask(edit, mascara);
        }
        const QString text = f ? f->AsString() : QString();
        // Setting the text moves the cursor to the end, so an edit that already shows the right
        // text is left alone.
        if (edit->text() != text) edit->setText(text);
        edit->setReadOnly(!link->CanModify());
        if (f && f->Size > 0 && (f->DataType == DbType::Varchar || f->DataType == DbType::Char))
            edit->setMaxLength(f->Size);
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, edit, show);
    // textEdited comes from the user's typing and not from setText, so show() cannot trigger a
    // write.
    QObject::connect(edit, &QLineEdit::textEdited, link, [edit, link, estado](const QString&) {
        const QString t = maskedValue(edit);
        const TField* f = link->Field();
        if (!f || !textoConvertido(*f)) {
            link->Write(t);
            return;
        }
        bool ok = false;
        const QVariant v = valorDoTexto(*f, t, ok);
        if (!ok) {
            // Typing puts the record into edit as any other change does.
            estado->pendente = link->Edit();
            return;
        }
        estado->pendente = false;
        link->Write(v);
    });
    auto entra = [link, estado] {
        // A text still being typed keeps the value from before it (the
        // focus only went to another window and came back).
        if (!estado->pendente) estado->entrada = link->Read();
    };
    auto sai = [edit, link, estado, show] {
        if (!estado->pendente) return;
        // Cleared before the message is shown: the focus changes caused by the dialog or by
        // setFocus then find nothing pending and do not refuse the text twice.
        estado->pendente = false;
        const TField* f = link->Field();
        if (!f) return;
        bool ok = false;
        const QVariant v = valorDoTexto(*f, maskedValue(edit), ok);
        if (ok) {
            link->Write(v);
            return;
        }
        // The field goes back to what it held when the edit was entered
        // (a number typed on the way, "1,2" of "1,2,3", is not kept).
        const QString texto = textoRecusado(*f, edit->text());
        // Write keeps the link silent, so show() has to be called to replace the refused text. The
        // message text was built before that, while the edit still held it.
        link->Write(estado->entrada);
        show();
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), texto);
        // The edit may have been hidden or disabled by now, and then it must not draw the focus
        // back.
        if (edit->isVisible() && edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
    };
    // No pointer is kept: the filter belongs to the edit.
    new TEntradaSaidaEdit(edit, entra, sai);
    show();
    return link;
}

TFieldDataLink* bindCheckBox(QCheckBox* box, TClientDataSet* ds, const QString& field, const QString& checkedValue,
                             const QString& uncheckedValue)
{
    auto* link = new TFieldDataLink(box, ds, field);
    // Set while show() changes the box. stateChanged also fires for changes made by the program,
    // so without this flag moving to another record would write the displayed state into the
    // field.
    auto mostrando = std::make_shared<bool>(false);
    auto show = [box, link, checkedValue, mostrando] {
        const QScopedValueRollback<bool> proprio(*mostrando, true);
        const QString v = link->Read().toString();
        // Whatever is not checkedValue shows as unchecked, a null included; showing it does not
        // write uncheckedValue to the field.
        box->setChecked(v.compare(checkedValue, Qt::CaseInsensitive) == 0);
        box->setEnabled(link->CanModify());
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, box, show);
    // Every change of the box reaches the field: a click, the space key, an
    // accessibility action, the program. A box cleared to the third state
    // holds no value.
    QObject::connect(box, &QCheckBox::stateChanged, link, [link, checkedValue, uncheckedValue, mostrando](int estado) {
        if (*mostrando) return;
        if (estado == Qt::PartiallyChecked) link->Write(QVariant());
        else link->Write(estado == Qt::Checked ? checkedValue : uncheckedValue);
    });
    show();
    return link;
}

// Binds a combo box by item data when useData is set, otherwise by item text. A null or a value
// not in the list shows no selection and leaves the field as it is.
TFieldDataLink* bindComboBox(QComboBox* combo, TClientDataSet* ds, const QString& field, bool useData)
{
    auto* link = new TFieldDataLink(combo, ds, field);
    auto show = [combo, link, useData] {
        const QVariant v = link->Read();
        int idx = -1;
        if (!v.isNull()) idx = useData ? combo->findData(v) : combo->findText(v.toString());
        // Second try as text, for lists whose item data has another type than the field: a field
        // holding the number 3 can then find an item whose data is "3".
        if (idx < 0 && useData && !v.isNull()) idx = combo->findData(v.toString());
        combo->setCurrentIndex(idx);
        combo->setEnabled(link->CanModify());
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, combo, show);
    // activated fires for the user's choice and not for setCurrentIndex, so no guard is needed
    // against show().
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), link, [combo, link, useData](int i) {
        link->Write(i < 0 ? QVariant() : useData ? combo->itemData(i) : QVariant(combo->itemText(i)));
    });
    show();
    return link;
}

TFieldDataLink* bindMemo(QPlainTextEdit* memo, TClientDataSet* ds, const QString& field)
{
    auto* link = new TFieldDataLink(memo, ds, field);
    auto show = [memo, link] {
        const QString text = link->Read().toString();
        if (memo->toPlainText() != text) memo->setPlainText(text);
        memo->setReadOnly(!link->CanModify());
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, memo, show);
    QObject::connect(memo, &QPlainTextEdit::textChanged, link, [memo, link] {
        // textChanged also fires when show() fills the memo; comparing with the field keeps that
        // from being written back as an edit.
        if (link->Read().toString() != memo->toPlainText()) link->Write(memo->toPlainText());
    });
    show();
    return link;
}

} // namespace DataBinding

TDataSetModel::TDataSetModel(TClientDataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    // A new layout may change rows and columns alike, so views have to forget everything they hold
    // about the model.
    connect(ds, &TClientDataSet::layoutChanged, this, [this] { beginResetModel(); endResetModel(); });
    connect(ds, &TClientDataSet::recordChanged, this, [this] {
        // The signal covers the whole grid because recordChanged does not say which row is meant.
        // With no rows there is no valid index to report.
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // The data set has to announce the range before it adds the rows and confirm afterwards; Qt
    // requires begin and end in that order and in pairs.
    connect(ds, &TClientDataSet::rowsAboutToBeAppended, this, [this](int a, int b) { beginInsertRows({}, a, b); });
    connect(ds, &TClientDataSet::rowsAppended, this, [this] { endInsertRows(); });
}

// Views ask this while scrolling, so further packets are read as they are needed. Valid parents
// are refused because a table has no child rows.
bool TDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_ds->Active() && m_ds->PacketsPending();
}

void TDataSetModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid()) return;
    try {
        m_ds->GetNextPacket();
    } catch (const std::exception& e) {
        // The call comes from inside Qt's view code, through which exceptions must not pass; the
        // error goes to the handler instead.
        if (OnFetchError) OnFetchError(e);
    }
}

// An empty field list makes the model show all fields of the data set in their own order.
void TDataSetModel::SetColumns(const QStringList& fields, const QStringList& captions)
{
    beginResetModel();
    m_fields = fields;
    m_captions = captions;
    endResetModel();
}

// Maps a view column to the position of its field in the data set. -1 stands for a configured name
// the data set does not have, and callers must test it before indexing Fields().
int TDataSetModel::fieldIndex(int column) const
{
    if (m_fields.isEmpty()) return column;
    const TField* f = m_ds->FindField(m_fields.value(column));
    return f ? f->Index() : -1;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_ds->Active() ? 0 : m_ds->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return m_fields.isEmpty() ? m_ds->FieldCount() : int(m_fields.size());
}

QString TDataSetModel::formatValue(const TField& f, const QVariant& v)
{
    if (v.isNull()) return QString();
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (f.DataType) {
    case DbType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case DbType::Timestamp: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case DbType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case DbType::Numeric:
    case DbType::Float:
    // A scale of 0 falls back to two decimals: 1234.5 is shown as "1.234,50", and with scale 3 as
    // "1.234,500".
    case DbType::Double: return br.toString(v.toDouble(), 'f', f.Scale > 0 ? f.Scale : 2);
    default: return v.toString();
    }
}

// column counts the model's columns, not the data set's fields. The reset makes views ask again
// for flags and states.
void TDataSetModel::SetCheckColumn(int column, const QString& checkedValue, const QString& uncheckedValue)
{
    beginResetModel();
    m_checkColumn = column;
    m_checkedValue = checkedValue;
    m_uncheckedValue = uncheckedValue;
    endResetModel();
}

bool TDataSetModel::ehMarcado(const QVariant& v) const
{
    // Trimmed, so the padding of a fixed-width character field does not hide the mark.
    return v.toString().trimmed().compare(m_checkedValue, Qt::CaseInsensitive) == 0;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.column() != m_checkColumn) return f;
    const int fi = fieldIndex(index.column());
    // A read-only field keeps its box visible but takes no tick, since setData and the delegate
    // both test this flag.
    if (fi >= 0 && m_ds->Active() && !m_ds->Fields()[size_t(fi)]->ReadOnly) f |= Qt::ItemIsUserCheckable;
    return f;
}

// Accepts nothing but ticks in the check column. The change is posted to the data set at once, and
// the ticked row stays the current record.
bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != m_checkColumn) return false;
    if (!(flags(index) & Qt::ItemIsUserCheckable)) return false;
    const int fi = fieldIndex(index.column());
    const bool marca = value.toInt() == Qt::Checked;
    // The row becomes the current record, takes the mark and is posted.
    if (m_ds->RecNo() != index.row() + 1) m_ds->SetRecNo(index.row() + 1);
    TField* f = m_ds->Fields()[size_t(fi)].get();
    // Already in the wanted state: reported as success without opening the record for editing.
    if (ehMarcado(f->Value()) == marca) return true;
    m_ds->Edit();
    f->SetValue(marca ? m_checkedValue : m_uncheckedValue);
    m_ds->Post();
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    const int fi = fieldIndex(index.column());
    if (fi < 0 || !index.isValid()) return {};
    const TField& f = *m_ds->Fields()[size_t(fi)];
    if (index.column() == m_checkColumn) {
        // RowValue reads the row being painted without moving the current record.
        if (role == Qt::CheckStateRole) return ehMarcado(m_ds->RowValue(index.row(), fi)) ? Qt::Checked : Qt::Unchecked;
        // No text beside the box, otherwise the stored mark itself would be drawn there.
        if (role == Qt::DisplayRole) return QVariant();
        if (role == Qt::AccessibleTextRole)
            return ehMarcado(m_ds->RowValue(index.row(), fi)) ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado");
    }
    if (role == Qt::DisplayRole) return formatValue(f, m_ds->RowValue(index.row(), fi));
    if (role == Qt::EditRole) return m_ds->RowValue(index.row(), fi);
    if (role == Qt::TextAlignmentRole && f.IsNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    // Captions may be fewer than the columns: with two captions for three columns, the third shows
    // its field's label.
    if (section < m_captions.size()) return m_captions[section];
    const int fi = fieldIndex(section);
    return fi < 0 ? QVariant() : QVariant(m_ds->Fields()[size_t(fi)]->Label());
}

// ---------------------------------------------------------------- check marks in grids

bool TCheckColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // Returning false leaves the event to the view's normal handling; a cell that is disabled or
    // not checkable is treated this way.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The release ticks; the press only makes the row current.
        auto* m = static_cast<QMouseEvent*>(event);
        return m->button() == Qt::LeftButton && option.rect.contains(m->position().toPoint())
            && event->type() == QEvent::MouseButtonDblClick;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton || !option.rect.contains(m->position().toPoint())) return false;
        break;
    }
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k != Qt::Key_Space && k != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    // Reached just by a left release inside the cell or by the space or select key. The current
    // state comes from the model, and setData writes the opposite.
    const bool marcado = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void TCheckColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills the option, alignment included, so the centring has to follow it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
}

void DataBinding::bindCheckColumn(QAbstractItemView* view, TDataSetModel* model, int column, const QString& checkedValue,
                                  const QString& uncheckedValue)
{
    model->SetCheckColumn(column, checkedValue, uncheckedValue);
    // Binding the same column again reuses its delegate. The view is given as parent because it
    // does not take ownership of a delegate set for a column.
    if (!qobject_cast<TCheckColumnDelegate*>(view->itemDelegateForColumn(column)))
        view->setItemDelegateForColumn(column, new TCheckColumnDelegate(view));
}

void DataBinding::hideCellEditor(QWidget* editor, QAbstractItemView* view)
{
    if (!editor) return;
    QWidget* foco = QApplication::focusWidget();
    // The focus moves to the grid before the editor is hidden; hiding a focused widget would make
    // Qt hand the focus to the next one in the tab order.
    if (view && foco && (foco == editor || editor->isAncestorOf(foco))) view->setFocus(Qt::OtherFocusReason);
    editor->hide();
}
