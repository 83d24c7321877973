// General helpers: controls, files, processes and texts.
#pragma once

#include <QString>

class TFuncaoGeralUtil {
public:
    TFuncaoGeralUtil() = delete;
};
