// Ledger of one lot in one warehouse: every movement oldest first, with its
// entry or exit quantity and the running balance, under the lot's present
// balance. Filled by the windows that print it.
#pragma once

#include "ReportEngine.h"

#include <QString>

class DbConnection;

class TqrRazaoMedicam {
public:
    TqrRazaoMedicam();

    TReport qrpRelatorio;
    TReportItem* qrlTitulo;
    TReportItem* qrlAlmox;
    TReportItem* qrlLiteral;        // noun + ":"
    TReportItem* qrlPeca;
    TReportItem* qrlLote;
    TReportItem* qrlValidade;
    TReportItem* qrlSaldo;
    TReportItem* qrlTipo;
    bool Zebrado = true;

    // Reads the ledger (columns DATA, TIPO 'E'/'S', HISTORICO, QTD), adds the
    // running figures and lays it out; null when there is no row.
    std::shared_ptr<TReportDocument> Monta(DbConnection& db, const QString& sql);
};
