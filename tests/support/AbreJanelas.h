// Opens every class of a list through the shell's opener by its name (the
// class without its "T"), as a menu item or a print does, and frees it:
// gives the names that did not open.
#pragma once

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

inline QStringList JanelasQueNaoAbrem(const QStringList& classes)
{
    QStringList falhas;
    for (const QString& classe : classes) {
        if (!TClassRegistry::Existe(classe)) {
            falhas << classe + QStringLiteral(" (not registered)");
            continue;
        }
        QWidget* w = nullptr;
        try {
            w = TFuncaoConfig::CriaForm(classe.mid(1), false, true, 1);
        } catch (...) {
            falhas << classe + QStringLiteral(" (raised)");
            continue;
        }
        if (!w) {
            falhas << classe;
            continue;
        }
        // A window made by the opener carries its class; a layout built in
        // code rides on a hidden holder named after it.
        const QString tipo = QString::fromLatin1(w->metaObject()->className());
        if (tipo != classe && w->objectName().compare(classe.mid(1), Qt::CaseInsensitive) != 0)
            falhas << classe + QStringLiteral(" (made ") + tipo + QStringLiteral(" ") + w->objectName() + QStringLiteral(")");
        w->close();
        delete w;
        QApplication::processEvents();
    }
    return falhas;
}
