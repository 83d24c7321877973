// Layout of the users report (portrait): header with the municipality,
// one line per user, and the number of users.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class Tfrm_rel_usuario : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_rel_usuario(QWidget* parent = nullptr);

    TReport qrpRelatorio;
    TReportBand* PageHeaderBand1;
    TReportItem* qriBrasao;         // FIGURA
    TReportItem* qrlPrefeitura;     // NOME
    TReportItem* qrlDizer;          // DIZER
    TReportItem* qrlTitulo;
    TReportItem* qrlData;
    TReportItem* qrlPagina;
    TReportBand* ColumnHeaderBand1;
    TReportBand* DetailBand1;
    TReportBand* SummaryBand1;
    TClientDataSet* sds1;           // on the main connection

    // Each user starts a new page.
    void UmUsuarioPorPagina();
};
