#include "DataBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

static const char* kLinkProperty = "morvexaDataLink";

TFieldDataLink::TFieldDataLink(QObject* owner, TClientDataSet* ds, const QString& field)
    : QObject(owner), m_ds(ds), m_field(field)
{
    owner->setProperty(kLinkProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    connect(ds, &TClientDataSet::recordChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    connect(ds, &TClientDataSet::layoutChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    connect(ds, &TClientDataSet::stateChanged, this, [this] { if (!m_writing) Q_EMIT dataChanged(); });
    connect(ds, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        if (!m_writing && f && f->FieldName.compare(m_field, Qt::CaseInsensitive) == 0) Q_EMIT dataChanged();
    });
}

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

void TFieldDataLink::Write(const QVariant& v)
{
    TField* f = Field();
    if (!f || !CanModify()) return;
    if (m_ds->State() == TDataSetState::dsBrowse && (f->Value() == v || (f->IsNull() && v.toString().isEmpty())))
        return;
    // The widget already shows what is written: no echo back while writing.
    m_writing = true;
    try {
        if (m_ds->State() == TDataSetState::dsBrowse) m_ds->Edit();
        f->SetValue(v);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

namespace DataBinding {

TFieldDataLink* linkOf(const QObject* widget)
{
    return qobject_cast<TFieldDataLink*>(widget->property(kLinkProperty).value<QObject*>());
}

TFieldDataLink* bindEdit(QLineEdit* edit, TClientDataSet* ds, const QString& field)
{
    auto* link = new TFieldDataLink(edit, ds, field);
    auto show = [edit, link] {
        const TField* f = link->Field();
        const QString text = f ? f->AsString() : QString();
        if (edit->text() != text) edit->setText(text);
        edit->setReadOnly(!link->CanModify());
        if (f && f->Size > 0 && (f->DataType == DbType::Varchar || f->DataType == DbType::Char))
            edit->setMaxLength(f->Size);
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, edit, show);
    QObject::connect(edit, &QLineEdit::textEdited, link, [link](const QString& t) { link->Write(t); });
    show();
    return link;
}

TFieldDataLink* bindCheckBox(QCheckBox* box, TClientDataSet* ds, const QString& field, const QString& checkedValue,
                             const QString& uncheckedValue)
{
    auto* link = new TFieldDataLink(box, ds, field);
    auto show = [box, link, checkedValue] {
        const QString v = link->Read().toString();
        box->setChecked(v.compare(checkedValue, Qt::CaseInsensitive) == 0);
        box->setEnabled(link->CanModify());
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, box, show);
    QObject::connect(box, &QCheckBox::clicked, link, [link, checkedValue, uncheckedValue](bool on) {
        link->Write(on ? checkedValue : uncheckedValue);
    });
    show();
    return link;
}

TFieldDataLink* bindComboBox(QComboBox* combo, TClientDataSet* ds, const QString& field, bool useData)
{
    auto* link = new TFieldDataLink(combo, ds, field);
    auto show = [combo, link, useData] {
        const QVariant v = link->Read();
        int idx = -1;
        if (!v.isNull()) idx = useData ? combo->findData(v) : combo->findText(v.toString());
        if (idx < 0 && useData && !v.isNull()) idx = combo->findData(v.toString());
        combo->setCurrentIndex(idx);
        combo->setEnabled(link->CanModify());
    };
    QObject::connect(link, &TFieldDataLink::dataChanged, combo, show);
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
        if (link->Read().toString() != memo->toPlainText()) link->Write(memo->toPlainText());
    });
    show();
    return link;
}

} // namespace DataBinding

TDataSetModel::TDataSetModel(TClientDataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    connect(ds, &TClientDataSet::layoutChanged, this, [this] { beginResetModel(); endResetModel(); });
    connect(ds, &TClientDataSet::recordChanged, this, [this] {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    connect(ds, &TClientDataSet::rowsAboutToBeAppended, this, [this](int a, int b) { beginInsertRows({}, a, b); });
    connect(ds, &TClientDataSet::rowsAppended, this, [this] { endInsertRows(); });
}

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
        if (OnFetchError) OnFetchError(e);
    }
}

void TDataSetModel::SetColumns(const QStringList& fields, const QStringList& captions)
{
    beginResetModel();
    m_fields = fields;
    m_captions = captions;
    endResetModel();
}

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
    case DbType::Double: return br.toString(v.toDouble(), 'f', f.Scale > 0 ? f.Scale : 2);
    default: return v.toString();
    }
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    const int fi = fieldIndex(index.column());
    if (fi < 0 || !index.isValid()) return {};
    const TField& f = *m_ds->Fields()[size_t(fi)];
    if (role == Qt::DisplayRole) return formatValue(f, m_ds->RowValue(index.row(), fi));
    if (role == Qt::EditRole) return m_ds->RowValue(index.row(), fi);
    if (role == Qt::TextAlignmentRole && f.IsNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (section < m_captions.size()) return m_captions[section];
    const int fi = fieldIndex(section);
    return fi < 0 ? QVariant() : QVariant(m_ds->Fields()[size_t(fi)]->Label());
}
