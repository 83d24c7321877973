// The edits and search buttons the centre's windows build alike.
#pragma once

#include "ULayout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>

// An edit with its name and a width cap (0 leaves it free); one that only
// shows a value is read-only and out of the Tab order.
inline QLineEdit* CampoCMI(QWidget* dono, const char* nome, int largura, bool somenteLeitura = false)
{
    auto* e = componente<QLineEdit>(dono, nome);
    if (largura) e->setMaximumWidth(largura);
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// An edit that shows a value of the record read: read-only and disabled.
inline QLineEdit* CampoMostradoCMI(QWidget* dono, const char* nome, int largura)
{
    auto* e = componente<QLineEdit>(dono, nome);
    if (largura) e->setMaximumWidth(largura);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

// The "..." button that opens a search; it never takes the focus, so that a
// click does not run the exit of the edit beside it.
inline QToolButton* BotaoPesquisaCMI(QWidget* dono, const char* nome)
{
    auto* b = botao<QToolButton>(dono, nome, QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The four record navigation buttons ("|<", "<", ">", ">|") move the
// window's record to the first, prior, next or last one.
template <class J>
void LigaNavegacaoCMI(J* janela, QPushButton* first, QPushButton* prior, QPushButton* next, QPushButton* last)
{
    QObject::connect(first, &QPushButton::clicked, janela, [janela] { janela->Navegar(QStringLiteral("F")); });
    QObject::connect(prior, &QPushButton::clicked, janela, [janela] { janela->Navegar(QStringLiteral("P")); });
    QObject::connect(next, &QPushButton::clicked, janela, [janela] { janela->Navegar(QStringLiteral("N")); });
    QObject::connect(last, &QPushButton::clicked, janela, [janela] { janela->Navegar(QStringLiteral("L")); });
}
