// Main menu of the main window (mmMenuPrincipal): the item tree as data and its builder.
#pragma once

#include <span>

class QAction;
class QMenuBar;
class QString;

// One menu item. Items follow each other in walk order (each item before its
// sub-items); Nivel is the depth, 0 for the top-level groups. An item followed
// by a deeper one is a group. Separators are not items.
struct TItemMenu {
    int Nivel;
    const char* Caption;
    const char* Nome;   // component name: MenUsu.mmnome, ATALHO.FORM
    const char* Hint;   // window name, or a seven-character prefix and a name
    int Tag;            // 0 never opened by hint; 1, 3 by hint; 2 by hint, upper case; 20 withdrawn
    bool Proprio;       // has a click handler of its own
    bool Oculto;        // designed invisible
};

std::span<const TItemMenu> ItensMenuPrincipal();

// Builds the whole tree on the bar. Every QAction (a group's menuAction) gets
// objectName = Nome, text = Caption, statusTip and property "Hint" = Hint,
// properties "Tag" and "Proprio"; a group's QMenu gets the same objectName.
void MontaMenuPrincipal(QMenuBar* bar);

// The item (or group's menuAction) named nome, case-insensitive; null when none.
QAction* AchaItemMenu(QMenuBar* bar, const QString& nome);
