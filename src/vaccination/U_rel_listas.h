// Layouts of the vaccination listings: the opened vials, the card calendar,
// the campaigns of a period and the vaccination card of patients. Each
// prints the rows its window puts into cdsPrincipal.
#pragma once

#include "fCustomRel.h"

class Tfrm_rel_aberta : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_aberta(QWidget* parent = nullptr);
    TReportGroup* QRGroup1;
    TReportItem* data_inicial;
    TReportItem* data_final;
};

class Tfrm_rel_calendario : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_calendario(QWidget* parent = nullptr);
    TReportGroup* QRGroup1;
};

class Tfrm_rel_campanha : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_campanha(QWidget* parent = nullptr);
    TReportItem* data_inicial;
    TReportItem* data_final;
};

class Tfrm_rel_vacinacao : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_vacinacao(QWidget* parent = nullptr);
    TReportGroup* QRGroup1;   // patient
    TReportGroup* QRGroup2;   // vaccine
};
