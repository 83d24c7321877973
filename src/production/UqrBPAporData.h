// Listing of the BPA lines typed by date of one unit and competence.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TqrBPAporData : public QWidget {
    Q_OBJECT
public:
    explicit TqrBPAporData(QWidget* parent = nullptr);

    TReport qrpRelatorio;
    TReportBand* PageHeaderBand1;
    TReportItem* qriBrasao;
    TReportItem* qrlPrefeitura;
    TReportItem* qrlDizer;
    TReportBand* ColumnHeaderBand1;
    TReportItem* qrlUnidade;
    TReportBand* DetailBand1;
    TReportBand* SummaryBand1;
    TClientDataSet* sdsBPA;

    // The lines of a unit (first value) and competence yyyymm (second).
    static QString SQL();
};
