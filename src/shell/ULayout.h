// Small helpers that lay windows out in code: named components and caption
// labels that are the buddies of their edits.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// A child component with the object name its window gives it.
template <class T>
T* componente(QWidget* parent, const char* nome)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// The caption of an edit: its "&" mnemonic and screen readers reach the edit.
inline QLabel* rotulo(const QString& texto, QWidget* edit, QWidget* parent, const QString& nome = QString())
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nome);
    l->setBuddy(edit);
    return l;
}
