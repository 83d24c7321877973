// Layouts of the late vaccines report: grouped by vaccine or by patient,
// over the rows the selection window puts into cdsPrincipal.
#pragma once

#include "fCustomRel.h"

// The fields of the rows both layouts print.
void DefineCamposVacinasAtrasadas(TClientDataSet* ds);

class TfrmRel_VacinAtras_Vac : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_VacinAtras_Vac(QWidget* parent = nullptr);
    TReportGroup* QRGroup1;
};

class TfrmRel_VacinAtras_Pac : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_VacinAtras_Pac(QWidget* parent = nullptr);
    TReportGroup* QRGroup1;
};
