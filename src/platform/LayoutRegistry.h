// Layouts that are not widgets (a report built in code) are registered by
// their class name as well: the registry creates a hidden widget holding
// one instance of the layout, named after the class without its "T".
#pragma once

#include "ClassRegistry.h"

#include <QWidget>

template <class T>
class TLayoutRegistrado : public QWidget {
public:
    explicit TLayoutRegistrado(const QString& nome)
    {
        setObjectName(nome);
        setVisible(false);
    }
    T Layout;
};

#define REGISTRA_LAYOUT(Classe)                                                                    \
    static const bool MORVEXA_CAT(registrado_, __LINE__) = (TClassRegistry::Registra(             \
        QStringLiteral(#Classe),                                                                   \
        [] { return static_cast<QWidget*>(new TLayoutRegistrado<Classe>(QStringLiteral(#Classe).mid(1))); }), true)
