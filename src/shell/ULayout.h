// Small helpers that lay windows out in code: named components and caption
// labels that are the buddies of their edits.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <initializer_list>

// A child component with the object name its window gives it.
template <class T>
T* componente(QWidget* parent, const char* nome)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// The caption of an edit: its "&" mnemonic and screen readers reach the edit.
// A caption broken over two lines names its edit on one.
inline QLabel* rotulo(const QString& texto, QWidget* edit, QWidget* parent, const QString& nome = QString())
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nome);
    l->setBuddy(edit);
    const bool quebrado = texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'));
    if (edit && quebrado && edit->accessibleName().isEmpty()) {
        QString falado = texto;
        falado.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        falado = falado.simplified();
        if (falado.endsWith(QLatin1Char(':'))) falado.chop(1);
        edit->setAccessibleName(falado.trimmed());
    }
    return l;
}

// A button (or any control with a caption) with its name and caption.
template <class T>
T* botao(QWidget* parent, const char* nome, const QString& texto)
{
    T* b = componente<T>(parent, nome);
    b->setText(texto);
    return b;
}

// The four record navigation buttons "|<", "<", ">", ">|"; they never take
// the focus, so that a click does not run the exit of the edit being typed in
// before the move saves it.
template <class T>
void botoesNavegacao(QWidget* parent, T*& first, T*& prior, T*& next, T*& last)
{
    first = botao<T>(parent, "btnFirst", QStringLiteral("|<"));
    first->setToolTip(QStringLiteral("Primeiro Registro"));
    prior = botao<T>(parent, "btnPrior", QStringLiteral("<"));
    next = botao<T>(parent, "btnNext", QStringLiteral(">"));
    last = botao<T>(parent, "btnLast", QStringLiteral(">|"));
    last->setToolTip(QStringLiteral("Último Registro"));
    first->setAccessibleName(QStringLiteral("Primeiro registro"));
    prior->setAccessibleName(QStringLiteral("Registro anterior"));
    next->setAccessibleName(QStringLiteral("Próximo registro"));
    last->setAccessibleName(QStringLiteral("Último registro"));
    for (T* b : {first, prior, next, last}) b->setFocusPolicy(Qt::NoFocus);
}

// A row of buttons pushed to the right edge of the window.
inline QHBoxLayout* linhaDeBotoes(std::initializer_list<QWidget*> botoes)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QWidget* b : botoes) linha->addWidget(b);
    return linha;
}
