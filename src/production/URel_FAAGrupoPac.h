// "FAA em Grupo por Paciente": every group attendance of one patient.
#pragma once

#include "fCustomRel.h"

class TfrmRel_FAAGrupoPac : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_FAAGrupoPac(QWidget* parent = nullptr);
};
