// Layouts of the trip control report: each controlled trip with its legs,
// their kilometres and, when asked, the passengers of its reservation, one
// after the other or grouped by vehicle; or one line per leg under each
// driver with the days and kilometres and the driver's total.
#pragma once

#include "fCustomRel.h"

class TRelViagemBase : public TfrmCustomRel {
    Q_OBJECT
public:
    TRelViagemBase(bool porVeiculo, QWidget* parent);

    // The lists the legs of a trip are limited to (empty: no limit).
    QString FiltroMotorista, FiltroVeiculo, FiltroReserva;
    // The passenger list of each trip.
    void ListaPassageiros(bool sim);

    TReportSection* sdsImpr_Itiner = nullptr;
    TReportSection* sdsImpr_Paciente = nullptr;
    TReportItem* qrlPeriodo = nullptr;

    // The legs' statement of a trip; the trip's code is the first value.
    QString SqlItinerario(QVariantList& params) const;

    // A leg's kilometres: arrival minus departure reading; 0 without both.
    static qint64 Km(const TReportRow& r);
};

class Tfrm_rel_viagem_tr : public TRelViagemBase {
    Q_OBJECT
public:
    explicit Tfrm_rel_viagem_tr(QWidget* parent = nullptr) : TRelViagemBase(false, parent) {}
};

class Tfrm_rel_viagem_grupo_tr : public TRelViagemBase {
    Q_OBJECT
public:
    explicit Tfrm_rel_viagem_grupo_tr(QWidget* parent = nullptr) : TRelViagemBase(true, parent) {}
};

class TFrmRelatorioMotorista : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelatorioMotorista(QWidget* parent = nullptr);
    TReportItem* qrlPeriodo = nullptr;
};
