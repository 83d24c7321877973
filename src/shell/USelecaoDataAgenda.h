// The schedule date picker as other subsystems reach it: they create the
// window "TfrmDataAgenda" by name through the form registry and ask it
// through this interface, so they link none of the scheduling code.
#pragma once

#include <QString>

class QWidget;

class ISelecaoDataAgenda {
public:
    virtual ~ISelecaoDataAgenda() = default;
    // The chosen date as "dd/mm/yyyy"; empty when nothing was chosen.
    virtual QString SelecionaData(const QString& unidade, const QString& profissional,
                                  const QString& especialidade) = 0;

    // A new picker owned by dono, or nullptr when scheduling is not linked in.
    static ISelecaoDataAgenda* Cria(QWidget* dono);
};
