// Numeric edit: a decimal number with a fixed number of decimals. While it has
// the focus it shows the plain number and lets only a well-formed number be
// typed or pasted; without the focus it shows the number with thousands
// separators; leaving with a value out of the range calls OnOutOfRange.
#pragma once

#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The program's decimal separator (pt_BR), whatever the machine's locale.
    static QChar DecimalSeparator() { return QLatin1Char(','); }

    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a);
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);
    double Value() const;
    void SetValue(double v);

    // No range when both are 0.
    double MaxValue = 0;
    double MinValue = 0;
    std::function<void(QObject* sender)> OnOutOfRange;

    // The text shown while the control does not have the focus (1.234,50).
    QString TextoExibido() const;
    // The value written as the control holds it while focused (1234,50).
    QString TextoFixo(double v) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool filtraCaractere(QChar c);
    bool todoSelecionado() const;

    int m_decimals = 2;
    bool m_selecionaNoClique = false;
    bool m_dentro = false;      // entered and not yet left
};
