// How the windows read to a screen reader. A combo is announced by its
// caption (its label) and gives the item it shows as its value; a page the
// window hides is hidden from the reader too; the controls
// a caption does not name (the boxes that show the name of the code typed
// beside them, the "..." and "+" buttons, a table's corner) get a name of
// their own from the row they sit in. Only what is announced changes: the
// captions on the screen stay as they are.
#pragma once

#include <QString>

class QWidget;

namespace Acessibilidade {

// Puts in place the accessible interfaces of our combos, tab bars, edits
// and check boxes, and the keys of every memo (Tab leaves it, Ctrl+Tab puts
// a tab in it); once, at start.
void Instala();

// A caption as it is spoken: without its "&" mnemonics, on one line, without
// the ":" (or ".:") that closes it.
QString Falado(const QString& legenda);

// Names the controls of a shown window that have no name of their own, and
// sets apart the ones whose names repeat a neighbour's. A name given by the
// window (setAccessibleName) or by the caption whose buddy a control is
// stays.
void NomeiaControles(QWidget* janela);

} // namespace Acessibilidade
