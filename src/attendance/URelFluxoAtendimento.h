// Layout of the flow report: one line per FAA, A4 landscape.
#pragma once

#include "fCustomRel.h"

class TfrmRelFluxoAtendimento : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRelFluxoAtendimento(QWidget* parent = nullptr);
};
