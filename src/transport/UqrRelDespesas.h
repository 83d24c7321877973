// Layout "Relatório de Despesas": the lines of the expense entries of a
// period, grouped by vehicle or by supplier and then by entry, with the
// total of each entry, of each group and of the whole report.
#pragma once

#include "fCustomRel.h"

class TqrRelDespesas : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelDespesas(QWidget* parent = nullptr);

    // The groups: by supplier, or (the default) by vehicle.
    void Agrupa(bool porFornecedor);
};
