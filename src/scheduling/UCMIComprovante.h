// "Comprovante de Agendamento": the page a patient takes home with the day,
// hour, doctor, place and number of a specialist centre booking. Each print
// also keeps a copy of the booking as it stood, in AUDIT_CMIAGENDA.
#pragma once

#include "ReportModel.h"

#include <memory>

class DbConnection;
class TReportDocument;

class TfrmCMIComprovante {
public:
    TfrmCMIComprovante();

    TReport qrpPrincipal;

    // The booking's row: its unit as origin, the centre's unit as destination.
    // Parameters: the centre's unit, the booking's code.
    static QString SqlComprovante();
    // The page of one booking (none when the code names no booking).
    std::shared_ptr<TReportDocument> Gera(DbConnection& db, qint64 codigo, const QVariant& unidadeCmi);
    // The copy of the printed booking, read from the booking itself; the
    // user printing stands in for a booking stored without its user.
    static void GravaAuditoria(DbConnection& db, qint64 codigo, const QVariant& usuario);
    // Builds, previews and audits the receipt of one booking; false (with
    // the message) when nothing could be printed.
    static bool Imprime(DbConnection& db, qint64 codigo, const QVariant& unidadeCmi, const QVariant& usuario);

private:
    void Monta();
};
