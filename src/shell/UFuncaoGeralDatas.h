// General helpers: dates, periods, competences and ages.
#pragma once

#include <QString>

class TFuncaoGeralDatas {
public:
    TFuncaoGeralDatas() = delete;
};
