// The shell's tests build their own code lists in TAB_TIPO and TAB_NOME:
// each starts with both empty, whatever lists the scripts seed.
#include "TestDb.h"

static const bool listasVazias = (TestDb::ListasGenericasVazias = true);
