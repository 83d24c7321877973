// Triage sheet ("Modelo I" of the triage window): one page with the FAA's
// header, the patient and the vital signs of the triage window's current FAA.
#pragma once

#include "fCustomRel.h"

#include <QPointer>

class TfrmTriagem;

class TfrmRelTriagem : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRelTriagem(QWidget* parent = nullptr);

    // The triage window whose FAA is printed (its boxes fill the header).
    QPointer<TfrmTriagem> Triagem;

    TReportItem* qrlRecepcao;
    TReportItem* qrlUnidade;
    TReportItem* qrlData;
    TReportItem* qrlPaciente;
    TReportItem* qrlIdade;
    TReportItem* qrlFone;
    TReportItem* qrmObsPaciente;
    TReportItem* qrsFrame;           // the framed " Triagem " block
    TReportItem* qrlPressao1;
    TReportItem* qrlPressao2;
    TReportItem* qrlPrandial;
    TReportItem* qrlHgt;
    TReportItem* qrlAltura;
    TReportItem* qrlCintura;
    TReportItem* qrlTemp;
    TReportItem* qrlPeso;
    TReportItem* qrlInicio;
    TReportItem* qrlTermino;
    TReportItem* qrmObsTriagem;
    TReportItem* qrlCarater;

    void qrpPrincipalBeforePrint();
    void PageHeaderBand1BeforePrint();
};
