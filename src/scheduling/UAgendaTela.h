// Pieces the agenda windows lay out and read alike: their code and name
// edits, the search buttons beside them and the code an edit holds.
#pragma once

#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;

namespace AgendaTela {

// A named edit; largura > 0 caps its width; a read-only one never takes the focus.
QLineEdit* Edit(QWidget* pai, const char* nome, int largura, bool leitura = false);
// The "..." search button of an edit; it never takes the focus.
QToolButton* Ferramenta(QWidget* pai, const char* nome, const QString& dica = QString());
// The whole number the edit holds, -1 when it holds none.
qint64 Codigo(const QLineEdit* edit);

} // namespace AgendaTela
