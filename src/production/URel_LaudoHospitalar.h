// The national form of the hospital admission request: one A4 portrait page
// per row with the numbered fields of the form. Its rows carry the columns of
// LAUDOINTHOSP and, of the patient, NOME_PACIENTES (name and identity), NSUS,
// NASC_PACIENTES, SEXO_PACIENTES, FONE_PACIENTES, UF, CEPE_PACIENTES,
// NMAE_PACIENTES, NUME_PACIENTES, COMP_PACIENTES, CODI_CIDADES, NOME_RUAS,
// NOME_BAIRROS and NOME_CIDADES, and the procedure's name NOMEPROCED.
// Fields written by hand on paper keep their character cells while empty.
#pragma once

#include "ReportModel.h"

class TfrmRel_LaudoHospitalar {
public:
    TfrmRel_LaudoHospitalar();

    TReport qrpPrincipal;

    // Cell dividers of the boxed fields, by field number.
    static int DivisoresCampo(int campo);

private:
    void Monta();
};
