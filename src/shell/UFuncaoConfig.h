// Configuration helpers of the shell: class functions only.
#pragma once

#include <QString>

class TFuncaoConfig {
public:
    TFuncaoConfig() = delete;

    // Named installation parameter of CONFIG_AUX: kind "F" flag, "D" days or
    // code, "L" text. Never fails: a missing row or an error gives "".
    static QString LeConfigAux(const QString& nome, const QString& tipo);
};
