// General helpers: scratch queries, generators, next codes and record stamps.
#pragma once

#include <QString>

class TFuncaoGeralConsultas {
public:
    TFuncaoGeralConsultas() = delete;
};
