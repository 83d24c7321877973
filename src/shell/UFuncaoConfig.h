// Configuration helpers of the shell: class functions only.
#pragma once

#include <QString>

class QWidget;
class TClientDataSet;

class TFuncaoConfig {
public:
    TFuncaoConfig() = delete;

    // Named installation parameter of CONFIG_AUX: kind "F" flag, "D" days or
    // code, "L" text. Never fails: a missing row or an error gives "".
    static QString LeConfigAux(const QString& nome, const QString& tipo);

    // True when the window of that class may be left without saving (the
    // save contract of the base form); cancels a new record whose required
    // field is still empty.
    static bool SemAlteracaoPendente(TClientDataSet* dataSet, const QString& campoObrigatorio,
                                     const QString& nomeClasse, bool somenteLeitura);
    // The open window of that name (exact name first, then a name holding it).
    static QWidget* LocalizaForm(const QString& nome);
};
