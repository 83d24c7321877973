/*
 * Keeps window factories in one table keyed by the upper-case class name, with the original
 * spelling beside each for the sorted list; registering a name again replaces its entry.
 */
#include "ClassRegistry.h"

#include <QHash>

namespace {
QHash<QString, QPair<QString, TFabricaForm>>& tabela()
{
    // Built on first use, because static initialisers of other units register classes in no fixed
    // order.
    static QHash<QString, QPair<QString, TFabricaForm>> t;
    return t;
}
} // namespace

void TClassRegistry::Registra(const QString& nomeClasse, TFabricaForm fabrica)
{
    tabela().insert(nomeClasse.toUpper(), {nomeClasse, std::move(fabrica)});
}

void TClassRegistry::Remove(const QString& nomeClasse) { tabela().remove(nomeClasse.toUpper()); }

TFabricaForm TClassRegistry::Acha(const QString& nomeClasse)
{
    auto it = tabela().constFind(nomeClasse.toUpper());
    return it == tabela().constEnd() ? TFabricaForm() : it->second;
}

QStringList TClassRegistry::Classes()
{
    QStringList l;
    for (const auto& v : tabela()) l << v.first;
    l.sort(Qt::CaseInsensitive);
    return l;
}
