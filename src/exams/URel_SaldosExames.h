// The quota balances of one month: per place, the money and exams reserved,
// used and left.
#pragma once

#include "fCustomRel.h"

class TfrmRel_SaldosExames : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_SaldosExames(QWidget* parent = nullptr);

    TReportItem* qrlUnidade;
};
