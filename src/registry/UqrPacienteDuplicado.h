// Print of the batch patient merge: every patient, by birth date and name,
// so that duplicates stand next to each other.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TqrPacienteDuplicado : public QWidget {
    Q_OBJECT
public:
    explicit TqrPacienteDuplicado(QWidget* parent = nullptr);

    TReport qrpRelatorio;
    TReportBand* PageHeaderBand1;
    TReportItem* qriBrasao;
    TReportItem* qrlPrefeitura;
    TReportItem* qrlDizer;
    TReportBand* ColumnHeaderBand1;
    TReportBand* DetailBand1;
    TReportBand* SummaryBand1;
    TClientDataSet* sdsPaciente;

    static QString SQL();
};
