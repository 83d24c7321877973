// The printed hospital admission authorisation, full and simplified (a
// paragraph addressed to the hospital), A4 portrait. Their row carries DATA,
// PACIENTE, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, NUME_PACIENTES,
// NSUS, CONVENIADO, NOME (the institution), NUMC, CAUSA, SERVICO, OBS and
// the names of the patient's and the institution's street, neighbourhood
// and city: RUAP, BAIRROP, CIDADEP, RUAC, BAIRROC, CIDADEC.
#pragma once

#include "ReportModel.h"

#include <QDate>

class Tfrm_impressao_encaminhamento {
public:
    Tfrm_impressao_encaminhamento();

    TReport qrpPrincipal;
    TReportItem* qrlTitulo = nullptr;
    // The day the age is counted to (the session date).
    QDate DataReferencia;
};

class Tfrm_impressao_encaminhamento_Simpl {
public:
    Tfrm_impressao_encaminhamento_Simpl();

    TReport qrpModeloSimplificado;
    TReportItem* qrlTitulo = nullptr;
    // Name of the patient's city, looked up by the caller.
    QString CidadePaciente;

    static QString Paragrafo(const QString& hospital, const QString& paciente, const QString& cidade, const QDate& data);
};
