/*
 * Keeps the focus in an edit while its text is not a valid CPF or CNPJ. The base class watches one
 * QLineEdit through an event filter: a real focus-out reaches eventFilter, goes on to EditExit and
 * from there to Confere, which the two derived classes answer with their static IsValid. The same
 * check feeds the stored number and its m_valid flag through DefineNumero, without touching the
 * edit.
 */
#include "UCheckDocumento.h"

#include "Dialogs.h"
#include "UTexto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// The digits of a text made only of the allowed characters; false at the
// first other character.
bool digitosPermitidos(const QString& texto, const QString& separadores, QVector<int>& digitos)
{
    digitos.clear();
    for (QChar c : texto) {
        if (EhDigito(c)) digitos.append(c.unicode() - '0');
        else if (!separadores.contains(c)) return false;
    }
    return true;
}

// Check digit of a CNPJ sum: 0 for a remainder of 0 or 1, else 11 - remainder.
int dvCNPJ(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// ------------------------------------------------------------------ TCheckDocumento

TCheckDocumento::TCheckDocumento(QObject* owner) : QObject(owner) {}

void TCheckDocumento::SetFocusControl(QWidget* edit, TNotifyEvent tratadorSaida)
{
    // A null edit gives a null cast and goes on, releasing the current one; a widget that is not a
    // QLineEdit stops at the next line. Giving the same edit again leaves the filter in place and
    // replaces just the exit handler.
    auto* novo = qobject_cast<QLineEdit*>(edit);
    if (edit && !novo) return;
    if (novo != m_edit) {
        if (m_edit) {
            m_edit->removeEventFilter(this);
            disconnect(m_edit, &QObject::destroyed, this, nullptr);
        }
        m_edit = novo;
        m_saidaEncadeada = nullptr;
        if (novo) {
            novo->installEventFilter(this);
            connect(novo, &QObject::destroyed, this, &TCheckDocumento::Notification);
        }
    }
    if (novo) m_saidaEncadeada = std::move(tratadorSaida);
}

void TCheckDocumento::SetValid(bool) { m_valid = Confere(m_numero); }

void TCheckDocumento::DefineNumero(const QString& numero)
{
    if (numero == m_numero) return;
    m_numero = numero;
    m_valid = Confere(numero);
}

void TCheckDocumento::Notification(QObject*)
{
    m_edit = nullptr;
    m_saidaEncadeada = nullptr;
}

bool TCheckDocumento::EditExit(QObject* sender)
{
    // A QPointer, because OnError may destroy the edit; it then reads null and the focus step
    // below is skipped.
    QPointer<QLineEdit> edit = m_edit;
    if (!edit) return true;
    const QString texto = edit->text();
    if (Confere(texto)) {
        if (m_saidaEncadeada) m_saidaEncadeada(sender);
        return true;
    }
    // The message box takes the focus from the edit again; with this flag set, eventFilter ignores
    // that focus-out instead of opening a second box.
    m_conferindo = true;
    if (OnError) OnError(sender);
    else QApplication::beep();
    if (edit) {
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
    }
    Dialogs::message(TMsgIcon::Error, QGuiApplication::applicationDisplayName() + QStringLiteral(" - Erro"),
                     MensagemInvalido(texto));
    m_conferindo = false;
    return false;
}

bool TCheckDocumento::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || m_conferindo) return false;
    // An edit being destroyed is no longer a QLineEdit here; one being
    // hidden (its window closing) is no exit either.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit != m_edit || !edit->isVisible()) return false;
    // Another window, a popup or the menu taking the focus is no exit.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason)
        return false;
    // True stops the event: neither the edit nor the filters installed before this one see the
    // focus-out, since Qt runs the newest filter first.
    return !EditExit(watched);
}

// ------------------------------------------------------------------ TCheckCPF

TCheckCPF::TCheckCPF(QObject* owner) : TCheckDocumento(owner) {}

bool TCheckCPF::IsValid(const QString& texto)
{
    QVector<int> d;
    if (!digitosPermitidos(texto, QStringLiteral(" -._"), d)) return false;
    if (d.isEmpty()) return true;
    if (d.size() != 11) return false;
    // Eleven equal digits pass both sums but are no taxpayer's number.
    if (std::all_of(d.cbegin(), d.cend(), [&d](int x) { return x == d.front(); })) return false;
    // Weights 1 to 9 give the first check digit; weights 0 to 8, then 9 for that digit, give the
    // second. The digits 123456789 sum to 285, remainder 10, so 0; then to 240, remainder 9, so 9:
    // 123456789-09 passes.
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += d[i] * (i + 1);
    const int dv1 = soma % 11 % 10;
    soma = 0;
    for (int i = 1; i < 9; ++i) soma += d[i] * i;
    soma += dv1 * 9;
    const int dv2 = soma % 11 % 10;
    return d[9] == dv1 && d[10] == dv2;
}

QString TCheckCPF::MensagemInvalido(const QString& texto) const
{
    return QStringLiteral("O CPF ") + texto + QStringLiteral(" informado é inválido.");
}

// ------------------------------------------------------------------ TCheckCGC

TCheckCGC::TCheckCGC(QObject* owner) : TCheckDocumento(owner) {}

bool TCheckCGC::IsValid(const QString& texto)
{
    QVector<int> d;
    if (!digitosPermitidos(texto, QStringLiteral(" -./_"), d)) return false;
    if (d.isEmpty()) return true;
    if (d.size() != 14) return false;
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    // For 11.222.333/0001-81 the sums are 102 and 104: 102 leaves 3, so the first digit is 8; 104
    // + 2 * 8 = 120 leaves 10, so the second is 1.
    int soma1 = 0, soma2 = 0;
    for (int i = 0; i < 12; ++i) {
        soma1 += d[i] * pesos1[i];
        soma2 += d[i] * pesos2[i];
    }
    const int dv1 = dvCNPJ(soma1);
    const int dv2 = dvCNPJ(soma2 + 2 * dv1);
    return d[12] == dv1 && d[13] == dv2;
}

QString TCheckCGC::MensagemInvalido(const QString& texto) const
{
    return QStringLiteral("O CNPJ ") + texto + QStringLiteral(" informado é inválido.");
}
