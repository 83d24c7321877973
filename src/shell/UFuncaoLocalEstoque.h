// Domain helpers: stock balances.
#pragma once

#include <QString>

class TFuncaoLocalEstoque {
public:
    TFuncaoLocalEstoque() = delete;
};
