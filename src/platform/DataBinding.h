// Data-aware binding: a widget shows one field of a client dataset and
// writes back what the user types (the dataset goes into edit by itself).
#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The link between one widget and one field.
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    TFieldDataLink(QObject* owner, TClientDataSet* ds, const QString& field);

    TClientDataSet* DataSet() const { return m_ds; }
    QString FieldName() const { return m_field; }
    TField* Field() const;              // null while the dataset is closed
    QVariant Read() const;
    // Writes a value typed by the user (enters edit when browsing).
    void Write(const QVariant& v);
    // Puts the dataset into edit for a change still being typed; true when
    // the record is being edited.
    bool Edit();
    bool CanModify() const;
    bool ReadOnly = false;

Q_SIGNALS:
    void dataChanged();                 // the widget must show the field again

private:
    QPointer<TClientDataSet> m_ds;
    QString m_field;
    bool m_writing = false;
};

namespace DataBinding {
TFieldDataLink* bindEdit(QLineEdit* edit, TClientDataSet* ds, const QString& field);
TFieldDataLink* bindCheckBox(QCheckBox* box, TClientDataSet* ds, const QString& field,
                             const QString& checkedValue = QStringLiteral("S"),
                             const QString& uncheckedValue = QStringLiteral("N"));
// useData: the field keeps the item's data (a code); else the item's text.
TFieldDataLink* bindComboBox(QComboBox* combo, TClientDataSet* ds, const QString& field, bool useData = true);
TFieldDataLink* bindMemo(QPlainTextEdit* memo, TClientDataSet* ds, const QString& field);
// Finds the link a widget was bound with (null when none).
TFieldDataLink* linkOf(const QObject* widget);
// Gives an edit an edit mask written "mask;literals;blank" ("99:99;1;_",
// "999.999.999-99;0;_", "!99/99/9999;1;_"): digits typed key by key fill the
// mask and a separator typed is stepped over. With literals "0" the value a
// binding writes is the text without its separators; an untouched mask
// writes no value.
void setEditMask(QLineEdit* edit, const QString& mask);
// The mask above in the form QLineEdit takes ("99:99;_").
QString qtInputMask(const QString& mask);
// What the edit's text means as a value: its text, without the separators
// when the mask keeps none, empty for an untouched mask.
QString maskedValue(const QLineEdit* edit);
} // namespace DataBinding

// Grid over a client dataset: one column per field (or the given fields).
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TDataSetModel(TClientDataSet* ds, QObject* parent = nullptr);
    void SetColumns(const QStringList& fields, const QStringList& captions = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // A dataset read in packets gives the view its next packet when the
    // view asks (scrolled to the end); a failed read goes to OnFetchError.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    std::function<void(const std::exception&)> OnFetchError;

    static QString formatValue(const TField& f, const QVariant& v);

    // One column shows its field as a check mark (checkedValue: ticked).
    // Ticking it writes the row's field and posts it; a read-only field or
    // dataset only shows the mark. -1: no such column.
    void SetCheckColumn(int column, const QString& checkedValue = QStringLiteral("S"),
                        const QString& uncheckedValue = QStringLiteral("N"));
    int CheckColumn() const { return m_checkColumn; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    int fieldIndex(int column) const;
    bool ehMarcado(const QVariant& v) const;
    TClientDataSet* m_ds;
    QStringList m_fields, m_captions;
    int m_checkColumn = -1;
    QString m_checkedValue, m_uncheckedValue;
};

// The cell of a check mark: one click anywhere in it, or the space key on
// it, ticks or unticks it (not only a click on the small box).
class TCheckColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

namespace DataBinding {
// A grid column of check marks over a field: the model's check column and
// its delegate on the view.
void bindCheckColumn(QAbstractItemView* view, TDataSetModel* model, int column,
                     const QString& checkedValue = QStringLiteral("S"), const QString& uncheckedValue = QStringLiteral("N"));
// Hides an editor of a window's own laid over a grid's cell. The focus goes
// back to the grid first: Qt hands the focus of a hidden control on as Tab
// does, and the grid would move to its next cell.
void hideCellEditor(QWidget* editor, QAbstractItemView* view);
} // namespace DataBinding
