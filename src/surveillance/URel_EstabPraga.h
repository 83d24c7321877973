// Layout of the pest-control and fire-brigade certificates of the
// establishments: one line per certificate, the count in the summary.
#pragma once

#include "fCustomRel.h"

class TfrmRel_EstabPraga : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_EstabPraga(QWidget* parent = nullptr);
};
