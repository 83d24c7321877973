// "Quantidade de Fichas de Avaliação de Elegibilidade e Admissão": the
// home-care eligibility sheets of a period, by shift, unit, professional,
// patient, team, micro-area and the citizen's sex.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelAvalElegibilidadeAdmissao : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelAvalElegibilidadeAdmissao(QWidget* parent = nullptr);
};
