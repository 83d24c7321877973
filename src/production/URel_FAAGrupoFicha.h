// "FAA de Grupo": a group attendance sheet with its patients and room for
// their signatures.
#pragma once

#include "fCustomRel.h"

class TfrmRel_FAAGrupoFicha : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_FAAGrupoFicha(QWidget* parent = nullptr);
    TReportItem* qrlEndereco;
};
