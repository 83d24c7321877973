// Voucher of a material entry ("Comprovante de Entrada de Material"): the
// medicine voucher's bands, with unit values taken as currency (4 decimals).
#pragma once

#include "uQrEntradasMedicamento.h"

class TqrEntradasMaterial : public TqrEntradasMedicamento {
public:
    TqrEntradasMaterial(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos);
};
