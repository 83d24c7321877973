// Layout of the applied vaccines report: one line per dose, without break or
// broken by vaccine or by patient (the selection window sets the columns).
#pragma once

#include "fCustomRel.h"

class TfrmRel_VacinasAplicadas : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_VacinasAplicadas(QWidget* parent = nullptr);

    TReportGroup* qrgrpQuebra;
    TReportItem* qrlblQuebra;       // "Paciente.:" / "Vacina.:"
    TReportItem* qrdbQuebra;        // the group's field
    TReportItem* qrlblNascto;
    TReportItem* qrdbNascto;
    TReportItem* qrlblBairro;
    TReportItem* qrdbBairro;
    TReportItem* qrlblColuna1;
    TReportItem* qrlblColuna2;
    TReportItem* qrdbColuna1;
    TReportItem* qrdbColuna2;
};
