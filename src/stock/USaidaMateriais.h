// "Saida de Materiais": materials leave the session warehouse for a
// requesting body; saving a new exit moves ESTMAT through
// pr_saidamat_mov_estmat.
#pragma once

#include "USaidaEstoque.h"

class TfrmSaidaMateriais : public TfrmSaidaEstoque {
    Q_OBJECT
public:
    explicit TfrmSaidaMateriais(QWidget* parent = nullptr);
    static const TSaidaTipo Materiais;
};
