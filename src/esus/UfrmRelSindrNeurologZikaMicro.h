// "Quantidade de Fichas de Síndrome Neurológica por Zika / Microcefalia": the
// sheets of a period by shift, unit, professional, patient, team and
// micro-area, one row per sheet, grouped with the count under each group.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelSindrNeurologica : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelSindrNeurologica(QWidget* parent = nullptr);
};
