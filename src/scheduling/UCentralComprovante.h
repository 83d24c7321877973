// The receipt of an appointment obtained by the referral centre (A4
// portrait, one block per row of its query).
#pragma once

#include "ReportModel.h"

class TClientDataSet;

class TqrComprovante : public TReport {
public:
    TqrComprovante();
    ~TqrComprovante();
    TClientDataSet* cdsComprovante;   // its own rows, on the main connection
    // The query of the receipt of one request.
    static QString Comando(qint64 codigo);
};
