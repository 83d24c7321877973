// The referral and counter-referral document of one request of the
// referral centre (147 x 210 mm page), printed from the intake.
#pragma once

#include "ReportModel.h"

class TClientDataSet;

class TqrRefContraRef : public TReport {
public:
    TqrRefContraRef();
    ~TqrRefContraRef();
    TClientDataSet* cdsRefContraRef;   // its own row, on the main connection
    // The query of the document of one request.
    static QString Comando(qint64 codigo);
};
