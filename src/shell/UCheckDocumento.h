// Check components of CPF (TCheckCPF) and CNPJ (TCheckCGC) numbers. Each can
// be asked directly (IsValid) or watch an edit: leaving the edit with an
// invalid number keeps the focus there, after the error event (or a beep)
// and an error box.
//
// Watching an edit: the component filters the edit's focus-out. The edit's
// own exit handler is the one given to SetFocusControl, or any focus-out
// filter installed on the edit before the component; neither runs while the
// number is invalid.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QEvent;
class QWidget;

// What the twins share: the watched edit, the stored number and its verdict.
class TCheckDocumento : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    QLineEdit* FocusControl() const { return m_edit; }
    // Only an edit (QLineEdit: plain, data-aware or masked) is taken; any
    // other widget leaves the current one; null lets the edit go.
    void SetFocusControl(QWidget* edit, TNotifyEvent tratadorSaida = nullptr);
    bool Valid() const { return m_valid; }
    void SetValid(bool);   // the value is ignored: the stored number is checked again

    TNotifyEvent OnError;

    // Checks the watched edit; true when its number is valid (then the
    // edit's own exit handler has run).
    bool EditExit(QObject* sender);

protected:
    explicit TCheckDocumento(QObject* owner);
    virtual bool Confere(const QString& texto) const = 0;
    virtual QString MensagemInvalido(const QString& texto) const = 0;
    void DefineNumero(const QString& numero);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The watched edit was destroyed.
    void Notification(QObject* removido);

    QString m_numero;

private:
    QPointer<QLineEdit> m_edit;
    TNotifyEvent m_saidaEncadeada;
    bool m_valid = false;
    bool m_conferindo = false;
};

class TCheckCPF : public TCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CPF READ CPF WRITE SetCPF)
public:
    explicit TCheckCPF(QObject* owner = nullptr);
    QString CPF() const { return m_numero; }
    void SetCPF(const QString& cpf) { DefineNumero(cpf); }
    // Blanks, "-", ".", "_" and digits only; no digit at all is valid;
    // otherwise 11 digits, not all equal, with both check digits.
    static bool IsValid(const QString& texto);

protected:
    bool Confere(const QString& texto) const override { return IsValid(texto); }
    QString MensagemInvalido(const QString& texto) const override;
};

class TCheckCGC : public TCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CGC READ CGC WRITE SetCGC)
public:
    explicit TCheckCGC(QObject* owner = nullptr);
    QString CGC() const { return m_numero; }
    void SetCGC(const QString& cgc) { DefineNumero(cgc); }
    // Blanks, "-", ".", "/", "_" and digits only; no digit at all is valid;
    // otherwise 14 digits with both check digits.
    static bool IsValid(const QString& texto);

protected:
    bool Confere(const QString& texto) const override { return IsValid(texto); }
    QString MensagemInvalido(const QString& texto) const override;
};
