// Layout of the address report (portrait): header with the municipality, one
// line per code and name, and the number of rows.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class Tfrm_rel_endereco : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_rel_endereco(QWidget* parent = nullptr);

    TReport qrpRelatorio;
    TReportBand* PageHeaderBand1;
    TReportItem* qriBrasao;
    TReportItem* qrlPrefeitura;
    TReportItem* qrlDizer;
    TReportItem* qrlTitulo;
    TReportItem* qrlData;
    TReportItem* qrlPagina;
    TReportBand* ColumnHeaderBand1;
    TReportBand* DetailBand1;
    TReportBand* SummaryBand1;
    TClientDataSet* sds1;   // on the main connection

    // Each row starts a new page.
    void UmRegistroPorPagina();
};
