// Passenger prints of a trip, filled by the waiting-list window: the boarding
// report, the driver sheet, the trip list with signatures and companions and
// the reservation report with ticket numbers. Each layout reads the rows of
// one query (the window's) by their column names.
#pragma once

#include "ReportModel.h"

class DbConnection;

// "Relatório de Bordo": patients and companions in stop order, numbered.
class TQRPReservaMod2 {
public:
    TQRPReservaMod2();
    TReport qrpPrincipal;
};

// Driver sheet: patients and companions with address, place, time and boarding.
class TqrPlanMotorista {
public:
    TqrPlanMotorista();
    TReport qrpPrincipal;
};

// Trip list: one row per passenger with the register companion under it,
// signatures and the expense lines of the trip.
class TqrRelatViagem {
public:
    // The companion rows are read on this connection.
    explicit TqrRelatViagem(DbConnection* conexao);
    TReport qrpPrincipal;
    // Identity printed for a register companion row.
    static QString SqlAcompanhante();

private:
    DbConnection* m_conexao;
};

// "Relatório Reservas": ticket numbers, identities and companions.
class TfrmqrComprovReserva {
public:
    TfrmqrComprovReserva();
    TReport qrpPrincipal;
    // RG; else the CPF unless it is empty or "-"; else the birth certificate.
    static QString Identidade(const TReportRow& linha);
};
