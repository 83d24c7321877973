// General helpers: SQL text pieces.
#pragma once

#include <QString>

class TFuncaoGeralSQL {
public:
    TFuncaoGeralSQL() = delete;
};
