// The program's version, written into the program file so that the tools
// that store it read it without running it.
extern "C" __attribute__((used)) const char morvexa_nota_versao[] = "MORVEXA_NOTA_VERSAO=" MORVEXA_VERSION;
