// "Quantidade de Marcadores de Consumo Alimentar": the food-consumption
// marker sheets of a period, by unit, professional, patient, team,
// micro-area, place of care and the citizen's age band on the day of
// printing.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelMarcadoresConsumoAlimentar : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelMarcadoresConsumoAlimentar(QWidget* parent = nullptr);

    QCheckBox* chkCriancasMenores6Meses;
    QCheckBox* chkCriancas6A23Meses;
    QCheckBox* chkAdolescentesAdultos;

protected:
    bool ValidaProprios() override;
    void CondicoesProprias(QString& sql, QVariantList& params) override;
};
