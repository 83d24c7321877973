// "Saida de Medicamentos": medicines leave the session warehouse for a
// requesting body; saving a new exit moves ESTMED through
// pr_saidamed_mov_estmed.
#pragma once

#include "USaidaEstoque.h"

class TfrmSaidaMedicamentos : public TfrmSaidaEstoque {
    Q_OBJECT
public:
    explicit TfrmSaidaMedicamentos(QWidget* parent = nullptr);
    static const TSaidaTipo Medicamentos;
};
