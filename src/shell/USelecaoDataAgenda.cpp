/*
 * Creates the picker window through the form registry and hands it out by its interface, deleting
 * it when the class does not implement that interface.
 */
#include "USelecaoDataAgenda.h"

#include "ClassRegistry.h"

#include <QWidget>

ISelecaoDataAgenda* ISelecaoDataAgenda::Cria(QWidget* dono)
{
    const TFabricaForm fabrica = TClassRegistry::Acha(QStringLiteral("TfrmDataAgenda"));
    if (!fabrica) return nullptr;
    QWidget* janela = fabrica();
    auto* seletor = dynamic_cast<ISelecaoDataAgenda*>(janela);
    if (!seletor) {
        delete janela;
        return nullptr;
    }
    // setParent without flags would turn the window into an embedded child.
    if (dono) janela->setParent(dono, janela->windowFlags() | Qt::Dialog);
    return seletor;
}
