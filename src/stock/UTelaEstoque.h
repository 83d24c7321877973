// Small pieces the stock movement windows (entries, exits, transfers,
// dispensings, initial load) share: the read-only edit beside a code that
// shows the name looked up, the search button, a button kept disabled while
// its action runs, and dates as the "dd/MM/yyyy" texts of the edits.
#pragma once

#include "UDateEdit.h"
#include "ULayout.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace TelaEstoque {

// A read-only edit that only shows; Tab passes it by.
inline QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The button beside a code that opens its search; it never takes the focus,
// so clicking it does not run the exit of the edit being typed in.
inline QToolButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& texto = QStringLiteral("..."))
{
    auto* b = botao<QToolButton>(parent, nome, texto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Keeps a button disabled while it lives.
struct TBotaoOcupado {
    QPushButton* b;
    explicit TBotaoOcupado(QPushButton* botao) : b(botao) { b->setEnabled(false); }
    ~TBotaoOcupado() { b->setEnabled(true); }
};

// A date as the edits show it; an empty text for no date.
inline QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The date typed in a masked date edit; an invalid date when it is empty or
// not a date.
inline QDate dataDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (TDateEdit::IsEmptyDate(t) || !TDateEdit::IsValidDate(t)) return QDate();
    return TDateEdit::TextToDate(t);
}

} // namespace TelaEstoque
