// The codes of a ticked filter as the comma list that f_retorna_lista
// splits in the database (ranges expanded, whole numbers only); a null text
// when the filter is off or empty. A list longer than the procedure takes
// is refused with a message and the print stops (EAbort).
#pragma once

#include "USelRelEstoque.h"

QString ListaParaProcedimento(const TfrmSelRelEstoque::TFiltroLista& filtro);
