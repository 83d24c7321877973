// Printed requisition of medicines: the material layout with the unit of
// measure, the requisition type and the medicine's price masks.
#pragma once

#include "UqrRequisMater.h"

class TfrmqrRequisMedic : public TfrmqrRequisMater {
public:
    explicit TfrmqrRequisMedic(TfrmRequisicao* form) : TfrmqrRequisMater(form, true) {}
};
