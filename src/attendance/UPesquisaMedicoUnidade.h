// The search of the consultation professionals (doctors) active in a unit,
// as the reception and the triage offer it.
#pragma once

#include <QString>

class TfrmPesq_Generica;

// Runs the search in pesquisa for the unit (a number ready for the SQL) and
// hands back the chosen code, empty when none; the chosen row, with its CBO,
// stays in pesquisa.cdsPesqGen.
QString PesquisaMedicoDaUnidade(TfrmPesq_Generica& pesquisa, const QString& unidade);
