// Domain rules shared by the subsystems: class functions only. Each family
// lives in its own unit; TFuncaoLocal gathers them.
#pragma once

#include "UFuncaoLocalDiversos.h"
#include "UFuncaoLocalEstoque.h"
#include "UFuncaoLocalProcedimentos.h"

class TFuncaoLocal : public TFuncaoLocalProcedimentos,
                     public TFuncaoLocalEstoque,
                     public TFuncaoLocalDiversos {
public:
    TFuncaoLocal() = delete;
};
