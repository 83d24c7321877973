// "Quantidade de Fichas de Síndrome Neurológica por Zika / Microcefalia": the
// sheets of a period by shift, unit, professional, patient, team and
// micro-area, one row per sheet, grouped with the count under each group.
#pragma once

#include "UContagemEsus.h"

class TfrmRelSindrNeurologica : public TfrmContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelSindrNeurologica(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* paciente;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* microarea;

    bool MontaConsulta(QString& sql, QVariantList& params) override;
};
