// Typing as the keyboard types: one key press and release per character,
// sent to the widget through every event filter on the way. QTest::keyClicks
// takes ASCII alone; a Portuguese text needs its accented letters too.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void Digita(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // The key of a Latin-1 letter is its upper-case code, as Qt names it
        // (Qt::Key_Ccedilla, Qt::Key_Atilde); digits, space and signs are their own.
        const auto tecla = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, w, tecla, QString(c), Qt::NoModifier);
    }
}
