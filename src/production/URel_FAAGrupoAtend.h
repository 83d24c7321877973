// "FICHA DE ATENDIMENTO AMBULATORIAL": the national outpatient attendance
// front filled for one patient group of a group attendance sheet, with
// twelve CBO and procedure slots.
#pragma once

#include "fCustomRel.h"

class TfrmRel_FAAGrupoAtend : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_FAAGrupoAtend(QWidget* parent = nullptr);

    TReportItem* CBO[12];
    TReportItem* PROCED[12];
    TReportItem* qrlNumeroAtend;
    TReportItem* qrlMunicipioUnid;
    TReportItem* qrlUFUnid;
    TReportItem* qrmMotivo;
    TReportItem* qrmTratamento;
    // Before the header prints: slot n takes the CBO and procedure of row n.
    void PreencheCampos();
};
