// "Procedimentos da vigilância": the surveillance production of a period,
// per establishment or person, procedure and day, with its quantity.
#pragma once

#include "fCustomRel.h"
#include "fSelRelBase.h"

#include <QVariantList>

class QButtonGroup;
class QLineEdit;
class TReportFilter;

class TfrmRel_VigilProced : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_VigilProced(QWidget* parent = nullptr);
    // First column: the establishment, then the person after " - ".
    static QString Identificacao(const TReportRow& row);
};

class TfrmSel_VigilProced : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_VigilProced(QWidget* parent = nullptr);

    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    QButtonGroup* RadioGroup1;
    TReportFilter* rfEstabelecimento;
    TReportFilter* rfProcedimento;

    void FormShow(QObject* Sender) override;
    void RadioGroup1Click();
    void rfEstabelecimentoClick();
    void rfProcedimentoClick();
    void pImprimir() override;
    // The query of the period and filters; the period and the procedure
    // codes bound.
    QString MontaSQL(QVariantList& parametros) const;
};
