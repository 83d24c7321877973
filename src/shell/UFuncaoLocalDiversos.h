// Domain helpers: other domain rules.
#pragma once

#include <QString>

class TFuncaoLocalDiversos {
public:
    TFuncaoLocalDiversos() = delete;
};
