// "Planilha do Veículo": the driver's blank sheet of a trip control, with the
// driver, plate and control code above and the first leg's departure on its
// first line; the rest the driver fills in on the road.
#pragma once

#include "ReportModel.h"

#include <QWidget>

#include <memory>

class TReportDocument;

class TfrmTransp_PlanVeiculo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTransp_PlanVeiculo(QWidget* parent = nullptr);

    TReport qrpPrincipal;
    QString Motorista, Veiculo, Controle;
    // First line of the departure side.
    QString Local, Data, Km, Hora;

    std::shared_ptr<TReportDocument> Gera();

private:
    void Monta();
};
