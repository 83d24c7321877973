// Two sheets of one specialist centre attendance, built over the query of
// that attendance: the odontology sheet and the national outpatient sheet
// with its numbered boxes and up to thirteen procedures.
#pragma once

#include "ReportModel.h"

#include <memory>

class DbConnection;
class TReportDocument;

// The attendance's row: unit, patient with address, mother, sex and birth
// date, the reason. Parameter: the attendance's code.
QString SqlFichaCMI();

class TfrmCMIFAA_Odonto {
public:
    TfrmCMIFAA_Odonto();
    TReport qrpFicha;
    std::shared_ptr<TReportDocument> Gera(DbConnection& db, qint64 atendimento);
};

class TfrmCMIFAA_SIASUSEvolucao {
public:
    TfrmCMIFAA_SIASUSEvolucao();
    TReport qrpFicha;
    std::shared_ptr<TReportDocument> Gera(DbConnection& db, qint64 atendimento);
};
