// General helpers: validators of documents and numbers.
#pragma once

#include <QString>

class TFuncaoGeralValidacao {
public:
    TFuncaoGeralValidacao() = delete;
};
