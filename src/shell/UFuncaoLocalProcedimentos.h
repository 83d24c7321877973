// Domain helpers: procedure rules and competence locks.
#pragma once

#include <QString>

class TFuncaoLocalProcedimentos {
public:
    TFuncaoLocalProcedimentos() = delete;
};
