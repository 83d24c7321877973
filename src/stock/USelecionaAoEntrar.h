// Edits whose text is filled in for the user (the next free code of a new
// record, a name copied into the abbreviated name) select that text when they
// are entered, by Tab, by the window or by a click, so what the user types
// replaces it instead of being added to it. A click into an edit that already
// has the focus only places the caret; a drag keeps what it selected.
#pragma once

#include "UEventos.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <initializer_list>

class TSelecionaAoEntrar : public QObject {
public:
    using QObject::QObject;

    // The edits of a window; the filter lives as long as the window.
    static void Em(QObject* janela, std::initializer_list<QLineEdit*> edits)
    {
        auto* filtro = new TSelecionaAoEntrar(janela);
        for (QLineEdit* e : edits)
            if (e) e->installEventFilter(filtro);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* edit = qobject_cast<QLineEdit*>(o);
        if (!edit) return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            if (TrocaDeJanela(e)) break;
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
                // The press places the caret after this: select when it is over.
                m_clique = edit;
            } else {
                // After the window's own entry handlers (which may fill the text).
                QPointer<QLineEdit> alvo(edit);
                QTimer::singleShot(0, edit, [alvo] {
                    if (alvo && alvo->hasFocus() && !alvo->hasSelectedText()) alvo->selectAll();
                });
            }
            break;
        case QEvent::FocusOut:
            if (edit == m_clique) m_clique = nullptr;
            break;
        case QEvent::MouseButtonRelease:
            if (edit == m_clique) {
                m_clique = nullptr;
                if (edit->hasFocus() && !edit->hasSelectedText()) edit->selectAll();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_clique;   // entered by a click not yet released
};
