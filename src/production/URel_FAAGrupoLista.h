// The patients of one patient group present on a group attendance sheet, for
// the back of the attendance front.
#pragma once

#include "fCustomRel.h"

class TfrmRel_FAAGrupoLista : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_FAAGrupoLista(QWidget* parent = nullptr);
    TReportItem* qrlTituloLista;
};
