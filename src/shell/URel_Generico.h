// List report of a generic code list: code and name of each item, under
// the municipality's header, with the number of items listed.
#pragma once

#include "fCustomRel.h"

class TfrmRel_Generico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_Generico(QWidget* owner = nullptr);

    TReportItem* qrlCodigo;
    TReportItem* qrlNome;
    TReportItem* qrdbCodigo;
    TReportItem* qrdbNome;
};
