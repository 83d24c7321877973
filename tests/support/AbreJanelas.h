// Opens every class of a list through the shell's opener by its name (the
// class without its "T"), as a menu item or a print does, and frees it:
// gives the names that did not open.
#pragma once

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UMenuPrincipal.h"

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

// The classes ("T" + hint) the items under the main menu's group named grupo
// open by their hint; items withdrawn or opening nothing by hint left out.
inline QStringList ClassesDoMenu(const char* grupo)
{
    QStringList classes;
    int nivelGrupo = -1;
    for (const TItemMenu& item : ItensMenuPrincipal()) {
        if (nivelGrupo >= 0 && item.Nivel <= nivelGrupo) nivelGrupo = -1;
        if (nivelGrupo < 0) {
            if (QString::fromUtf8(item.Nome).compare(QString::fromUtf8(grupo), Qt::CaseInsensitive) == 0) nivelGrupo = item.Nivel;
            continue;
        }
        const QString hint = QString::fromUtf8(item.Hint);
        if (!hint.isEmpty() && item.Tag != 0 && item.Tag != 20) classes << QStringLiteral("T") + hint;
    }
    return classes;
}
