// Front of the appointment card (landscape A4): identification, address,
// family and the national health card block of one patient.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QObject>

class TfrmCartaoAgendamentoFrente : public QObject {
    Q_OBJECT
public:
    explicit TfrmCartaoAgendamentoFrente(QObject* parent = nullptr);

    TReport qrpCartao;
    TReportBand* TitleBand1;
    TClientDataSet* qryCartao;      // one row: the card query, on the main connection

    // Every cell emptied, then filled from the card query's row.
    void qrpCartaoBeforePrint();
    // The cell of that name (null when none).
    TReportItem* Celula(const QString& nome) const { return qrpCartao.FindItem(nome); }
};
