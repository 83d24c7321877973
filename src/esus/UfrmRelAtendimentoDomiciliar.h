// "Quantidade de Atendimento Domiciliar": the home-care attendance sheets of
// a period by shift, unit, professional, patient, team, micro-area, place of
// care and sex, one row per sheet, grouped with the count under each group.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelAtendimentoDomiciliar : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelAtendimentoDomiciliar(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista* localAtend;   // the place-of-care list
};
