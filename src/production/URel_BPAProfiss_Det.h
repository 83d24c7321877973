// Listing of the BPA lines typed per professional of one unit and competence.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TfrmRel_BPAProfiss_Det : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRel_BPAProfiss_Det(QWidget* parent = nullptr);

    TReport qrpRelatorio;
    TReportBand* PageHeaderBand1;
    TReportItem* qriBrasao;
    TReportItem* qrlPrefeitura;
    TReportItem* qrlDizer;
    TReportBand* TitleBand1;
    TReportItem* qrlUnidade;
    TReportItem* qrlData;
    TReportItem* qrlCompetencia;
    TReportItem* qrlContagem;
    TReportBand* ColumnHeaderBand1;
    TReportBand* DetailBand1;
    TReportBand* SummaryBand1;
    TClientDataSet* sdsBPA;

    // The lines of a unit (first value) and competence yyyymm (second), of
    // every professional.
    static QString SQL();
};
