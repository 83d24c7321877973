// Layouts of the patients per program report: the synthetic list (by
// patient or by program, per unit), the analytic list of each enrolled
// patient's medicines, and the medicine summary.
#pragma once

#include "fCustomRel.h"

#include <QHash>
#include <QPair>

class TfrmPacProgramaSintetico : public TfrmCustomRel {
    Q_OBJECT
public:
    // porPrograma: groups by program instead of by patient.
    explicit TfrmPacProgramaSintetico(bool porPrograma = false, QWidget* parent = nullptr);
    TReportGroup* grpUnidade;
    TReportGroup* grpPrincipal;
    // Distinct patients and programs per unit code (an empty code: the
    // empty unit), and their sums over the units.
    QHash<QString, QPair<qint64, qint64>> TotaisUnidade;
    qint64 TotalPacientes = 0, TotalProgramas = 0;
};

class TfrmPacProgramaAnalitico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmPacProgramaAnalitico(QWidget* parent = nullptr);
    TReportGroup* grpUnidade;
    TReportGroup* grpPrograma;
    TReportGroup* grpPaciente;
};

class TqrPacProgramaResumo : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrPacProgramaResumo(QWidget* parent = nullptr);
};
