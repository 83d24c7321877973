// Menu walk of the main window: the pieces it shares with whoever reads the
// menu items (the walk itself lives in TF_Halvero, UMenuWalk.cpp).
#pragma once

#include <QString>
#include <QStringList>

class QAction;

// Captions reserved to the administrator; items of them with tag 20 are
// withdrawn and hidden from the administrator as well.
QStringList CaptionsReservadasAdmin();

// The caption of a menu item as designed (a literal "&" undoubled).
QString CaptionItemMenu(const QAction* item);

// Hint prefixes of the generic opener: exactly seven characters.
inline constexpr const char* kHintCadastroGenerico = "[G_CAD]";
inline constexpr const char* kHintRelatorioGenerico = "[G_REL]";
inline constexpr const char* kHintAlmoxarifado = "[ALMOX]";
inline constexpr const char* kHintPlanilhaSIAB = "[PSIAB]";
