// Date edits: TDateEdit holds its own date, TDBDateEdit edits a date field of
// a dataset. A partly typed date is completed on leaving (missing parts from
// today, a day past the month's end cut to the last day); with AssumeDefault
// off an impossible date is refused through OnDateError. Text put in while the
// control is not being edited is taken the same way, or refused.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <functional>

class TClientDataSet;
class TFieldDataLink;

class TDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // --- shared helpers (the program's date layout: day 1-2, month 4-5, year 7-10)
    static QChar DateSeparator() { return QLatin1Char('/'); }
    static QString DateMask(bool century = true, QChar baseChar = QLatin1Char('_'));   // !99/99/9999;1;_
    static QString DateFormat(bool century = true);                                     // dd/mm/yyyy
    // hoje: the date that fills what was not typed (empty: today).
    static QString NormalizeText(const QString& texto, const QDate& hoje = QDate());
    static bool IsEmptyDate(const QString& texto);
    static bool IsValidDate(const QString& texto);
    // The date of the text; a null date for an empty or impossible text.
    static QDate TextToDate(const QString& texto, const QDate& hoje = QDate());
    static QString CompleteDate(const QString& texto, bool century = true, const QDate& hoje = QDate());
    static int DaysInMonth(int mes, int ano);
    static bool IsLeapYear(int ano);
    // The date in DateFormat; no date gives zeros (00/00/0000).
    static QString FormatDate(const QDate& data, bool century = true);
    // Mask of the platform's edit for DateMask.
    static QString EditMask(bool century, QChar baseChar);

    void DateError();

    bool AssumeDefault = true;
    std::function<void(QObject* sender)> OnDateError;

    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a);
    bool Century() const { return m_century; }
    void SetCentury(bool on);
    QChar BaseChar() const { return m_baseChar; }
    void SetBaseChar(QChar c);

    // No date: a null QDate. While a typed text waits for the field's exit,
    // the date that exit will take (a caller need not wait for the focus to leave).
    QDate DateValue() const;
    void SetDateValue(const QDate& data);
    QString DateText() const;
    void SetDateText(const QString& texto);
    bool Editing() const { return m_editing; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void mostra();
    void textoMudou(const QString& texto);

    bool m_century = true;
    QChar m_baseChar = QLatin1Char('_');
    bool m_editing = false;
    bool m_selecionaNoClique = false;
    bool m_modificado = false;
    bool m_mostrando = false;   // the control is writing its own text
    QDate m_date;
};

class TDBDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);

    void SetDataSource(TClientDataSet* ds);
    TClientDataSet* DataSource() const { return m_ds; }
    void SetDataField(const QString& campo);
    QString DataField() const { return m_campo; }
    TFieldDataLink* DataLink() const { return m_link; }
    // Read-only of the data link (the edit itself is read-only while the dataset is not editing).
    bool ReadOnly() const { return m_somenteLeitura; }
    void SetReadOnly(bool on);

    bool AssumeDefault = true;
    std::function<void(QObject* sender)> OnDateError;

    bool Century() const { return m_century; }
    void SetCentury(bool on);
    QChar BaseChar() const { return m_baseChar; }
    void SetBaseChar(QChar c);

    void DateError();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void criaLink();
    // forca: shows the field's value even over a text typed for it.
    void DataChange(bool forca = false);
    void EditingChange();
    void UpdateData(const QString& texto);
    bool EditaLink();
    void ResetLink();
    void textoEditado();
    void textoMudou(const QString& texto);
    bool linkEditando() const;
    QVariant valorCampo() const;

    QPointer<TClientDataSet> m_ds;
    QString m_campo;
    TFieldDataLink* m_link = nullptr;
    bool m_somenteLeitura = false;
    bool m_century = true;
    QChar m_baseChar = QLatin1Char('_');
    bool m_focused = false;
    bool m_selecionaNoClique = false;
    bool m_modificado = false;
    bool m_mostrando = false;   // the control is writing its own text
    QMetaObject::Connection m_liberado;
    QVariant m_valorEntrada;    // the field's value when the control was entered (Esc returns to it)
};
