/*
 * Selects the material style of the entry voucher: its own title, a currency mask, four decimals
 * and the material subtotal rule.
 */
#include "uQrEntradasMaterial.h"

TqrEntradasMaterial::TqrEntradasMaterial(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos)
    : TqrEntradasMedicamento(entrada, itens, rotulos, 4,
                             {QStringLiteral("Comprovante de Entrada de Material"), QStringLiteral("R$ 0.0000"), true})
{
}
