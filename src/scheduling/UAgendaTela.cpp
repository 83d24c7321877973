/*
 * Builds the edits and search buttons of the agenda windows and reads codes back from the edits.
 */
#include "UAgendaTela.h"

#include "ULayout.h"

#include <QLineEdit>
#include <QToolButton>

namespace AgendaTela {

QLineEdit* Edit(QWidget* pai, const char* nome, int largura, bool leitura)
{
    auto* e = componente<QLineEdit>(pai, nome);
    if (largura > 0) e->setMaximumWidth(largura);
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QToolButton* Ferramenta(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

qint64 Codigo(const QLineEdit* edit)
{
    bool ok = false;
    const qint64 v = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    // A null edit, blank text or "12a" leaves ok false and gives -1, while a typed 0 is returned
    // as 0.
    return ok ? v : -1;
}

} // namespace AgendaTela
