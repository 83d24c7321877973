// Registry of window classes by name, filled at program start: every window
// unit registers its class with REGISTRA_CLASSE. Lookup ignores case.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

using TFabricaForm = std::function<QWidget*()>;

class TClassRegistry {
public:
    static void Registra(const QString& nomeClasse, TFabricaForm fabrica);
    static void Remove(const QString& nomeClasse);
    // The factory of a class ("TfrmX"), or an empty function when unknown.
    static TFabricaForm Acha(const QString& nomeClasse);
    static bool Existe(const QString& nomeClasse) { return static_cast<bool>(Acha(nomeClasse)); }
    static QStringList Classes();
};

#define MORVEXA_CAT2(a, b) a##b
#define MORVEXA_CAT(a, b) MORVEXA_CAT2(a, b)
// Registers a window class at start-up under its own name.
#define REGISTRA_CLASSE(Classe)                                                                    \
    static const bool MORVEXA_CAT(registrado_, __LINE__) =                                         \
        (TClassRegistry::Registra(QStringLiteral(#Classe), [] { return static_cast<QWidget*>(new Classe()); }), true)
