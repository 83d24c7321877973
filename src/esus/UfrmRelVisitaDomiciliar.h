// "Quantidade de Visitas Domiciliares": the home visits of a period, filtered
// by shift, outcome, unit, professional, patient, team, micro-area and sex,
// printed one row per visit on the standard frame, grouped by the chosen key
// with the number of visits under each group.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelVisitaDomiciliar : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelVisitaDomiciliar(QWidget* parent = nullptr);

    QCheckBox* chkDesfechoRealizada;
    QCheckBox* chkDesfechoRecusada;
    QCheckBox* chkDesfechoAusente;

protected:
    bool ValidaProprios() override;
    void CondicoesProprias(QString& sql, QVariantList& params) override;
};
