// Trip sheets of the reservation report: each trip with its data, blank
// odometer lines, its passengers and, when asked, the on-board equipment
// checklist. One after the other, grouped by vehicle or by driver.
#pragma once

#include "fCustomRel.h"

class TRelReservaBase : public TfrmCustomRel {
    Q_OBJECT
public:
    enum Tipo { Simples, PorVeiculo, PorMotorista };
    TRelReservaBase(Tipo tipo, QWidget* parent);

    // The passengers' order: "1" name, "2" destination, anything else hour.
    void acesso(const QString& ordem) { m_ordem = ordem; }
    // The equipment checklist after every trip (or group); hidden when off.
    void ImprimeEquipamentos(bool sim);
    // A new page for every trip (or group).
    void AvancaPagina(bool sim);

    TReportGroup* QRGroup1 = nullptr;
    TReportSection* secPassageiros = nullptr;

    // The passenger statement of a trip in the chosen order.
    QString SqlPassageiros() const;

private:
    Tipo m_tipo;
    QString m_ordem = QStringLiteral("1");
};

class Tfrm_rel_reserva_veiculos : public TRelReservaBase {
    Q_OBJECT
public:
    explicit Tfrm_rel_reserva_veiculos(QWidget* parent = nullptr) : TRelReservaBase(Simples, parent) {}
};

class Tfrm_rel_reserva_grupo_veiculos : public TRelReservaBase {
    Q_OBJECT
public:
    explicit Tfrm_rel_reserva_grupo_veiculos(QWidget* parent = nullptr) : TRelReservaBase(PorVeiculo, parent) {}
};

class Tfrm_rel_reserva_class_veiculos : public TRelReservaBase {
    Q_OBJECT
public:
    explicit Tfrm_rel_reserva_class_veiculos(QWidget* parent = nullptr) : TRelReservaBase(PorMotorista, parent) {}
};
