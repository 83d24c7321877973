// "Quantidade de Cadastros Individuais": the individual registration sheets
// of a period, by unit, professional, team and the citizen's sex.
#pragma once

#include "UfrmRelContagemEsus.h"

class TfrmRelCadastroIndividual : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelCadastroIndividual(QWidget* parent = nullptr);
};
