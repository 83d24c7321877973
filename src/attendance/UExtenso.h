// Whole numbers written in Portuguese words (standard cardinals, no
// currency): 1 "um", 21 "vinte e um", 100 "cem", 1001 "mil e um".
#pragma once

#include <QString>

// n from 0 up to 999.999.999.999; negative numbers start with "menos".
QString NumeroPorExtenso(qint64 n);
