// "Imprime BPA Individual": one head of the individual BPA printed for one
// month as the national individualised production bulletin (BPA-I).
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TfrmImprBPAIndiv : public QWidget {
    Q_OBJECT
public:
    explicit TfrmImprBPAIndiv(QWidget* parent = nullptr);

    TReport QckRepBPAInd;
    TReportItem* qriBrasao;
    TReportItem* QRLblUF;
    TClientDataSet* impressao;

    // The procedure lines of the head in month mes (two digits) of ano;
    // "Nenhum Procedimento para esta Competência." when there are none.
    // Answers whether the sheet was previewed.
    bool Imprime(qint64 cabecalho, const QString& mes, const QString& ano);
    static QString SQL();
};
