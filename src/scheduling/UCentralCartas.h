// The documents that go with the patient who takes over an appointment of
// the referral centre: the letter to the place of care and the two-copy
// substitution document.
#pragma once

#include "ReportModel.h"

// Letter to the place of care (A4 portrait).
class TqrCentralSubstituicao : public TReport {
public:
    TqrCentralSubstituicao();
    TReportItem *qrlMunicipio, *qrmTexto, *qrlHorario, *qrlNumero, *qrlServico, *qrlLocal, *qrlSala;
};

// Two-copy substitution document (A4 landscape): every value exists once
// per copy, [0] the left one and [1] the right one.
class TqrCentralSubstPac : public TReport {
public:
    TqrCentralSubstPac();
    TReportItem *qrlPrefeitura[2];
    TReportItem *qrlNomePac[2], *qrlDocPac[2], *qrlMaePac[2], *qrlNascPac[2], *qrlSexoPac[2];
    TReportItem *qrlNomeDes[2], *qrlDocDes[2], *qrlMaeDes[2], *qrlNascDes[2], *qrlSexoDes[2];
    TReportItem *qrlTipo[2], *qrlEspec[2], *qrlData[2], *qrlHora[2], *qrlNumAgend[2], *qrlLocal[2], *qrlSequencia[2];
    TReportItem *qrmJustif[2], *qrlUnidade[2], *qrlResponsavel[2], *qrlMatricula[2];
};

namespace CentralCartas {
// "Sexo ( X ) M  (   ) F" for "M", the female mark for any other value.
QString LinhaSexo(const QString& sexo);
// The kind line with EXAME marked when the type's kind is not 0.
QString LinhaTipo(int tipo);
} // namespace CentralCartas
