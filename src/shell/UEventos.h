// How windows read the focus and key events of their controls as the
// controls' own Exit, KeyDown and KeyPress events.
#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <functional>

// A focus change that only follows the window (a message box, another
// program) or a popup: the control is neither left nor entered by it.
inline bool TrocaDeJanela(const QEvent* e)
{
    const auto razao = static_cast<const QFocusEvent*>(e)->reason();
    return razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
}

// A focus-out that is a real exit of the control.
inline bool SaidaReal(const QEvent* e) { return !TrocaDeJanela(e); }

// Runs a control's key handlers as the form runs its own: key-down first (a
// key set to 0 is swallowed), then key-press with the typed character (a
// character set to null is swallowed). Either may be empty. True when the
// key was swallowed.
inline bool RepassaTecla(const QEvent* e, const std::function<void(int&)>& keyDown,
                         const std::function<void(QChar&)>& keyPress = {})
{
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (keyDown) {
        int tecla = k->key();
        keyDown(tecla);
        if (tecla == 0) return true;
    }
    if (keyPress && !k->text().isEmpty()) {
        QChar c = k->text().at(0);
        keyPress(c);
        if (c.isNull()) return true;
    }
    return false;
}
