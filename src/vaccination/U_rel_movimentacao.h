// Layouts of the vaccine movement: the doses given of each card-calendar
// entry, and the bulletin of the report calendar by age band; both grouped
// by vaccine with a total per vaccine.
#pragma once

#include "fCustomRel.h"

// The fields of the rows both layouts print (the window fills them).
void DefineCamposMovimentacao(TClientDataSet* ds);

class Tfrm_rel_movimentacao : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_movimentacao(QWidget* parent = nullptr, bool boletim = false);
    TReportGroup* QRGroup1;
    TReportItem* data_inicial;
    TReportItem* data_final;
};

class Tfrm_rel_movimento2 : public Tfrm_rel_movimentacao {
    Q_OBJECT
public:
    explicit Tfrm_rel_movimento2(QWidget* parent = nullptr);
};
