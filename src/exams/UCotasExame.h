// The quota rules of exam booking: which booked exams count, how the months
// of bookings ("mm/yyyy" text) and of quotas (yyyymm number) meet, the money
// and quantity quotas of a unit at a place, the quantity of a type at a place
// and the daily quotas of a place. Shared by the booking window, the daily
// quota lookup and the balances.
#pragma once

#include <QDate>
#include <QString>

class DbConnection;

class TCotasExame {
public:
    TCotasExame() = delete;

    // Month of a booking row: "mm/yyyy".
    static QString CompAgenda(const QDate& data);
    // Month of a quota row: year * 100 + month.
    static int CompQuota(const QDate& data);
    // "mm/yyyy" as yyyymm; 0 when it is not a month.
    static int CompQuota(const QString& compAgenda);
    // yyyymm as "mm/yyyy".
    static QString CompAgenda(int compQuota);

    // Money reserved for the unit at the place in the month (empty values as 0).
    static double CotaValorUnidade(DbConnection& con, qint64 local, int compQuota, qint64 ups);
    // The municipality's money at the place: the sum over every unit when
    // centralizado is false (Exame_Centraliz "N"), the unit's own otherwise.
    static double CotaValorPrefeitura(DbConnection& con, qint64 local, int compQuota, qint64 ups, bool centralizado);
    // Money used at the place in the month: the price in force of each counted
    // row's type at the place, summed; ups < 0 counts every unit. A type
    // without a price at the place adds nothing.
    static double ValorUsado(DbConnection& con, qint64 local, const QString& compAgenda, qint64 ups);
    // Exams reserved for the unit at the place in the month; 0 (no limit) without a row.
    static int QtdeCotaUnidade(DbConnection& con, qint64 local, int compQuota, qint64 ups);
    // Counted rows of the unit at the place in the month.
    static int QtdeUsadaUnidade(DbConnection& con, qint64 local, const QString& compAgenda, qint64 ups);
    // Monthly quantity of the type at the place; 0 (no limit) without a price row.
    static int QtdeCotaTipo(DbConnection& con, qint64 local, qint64 tipo);
    // Rows of the type at the place in the month, of every unit, cancelled included.
    static int QtdeUsadaTipo(DbConnection& con, qint64 local, const QString& compAgenda, qint64 tipo);

    struct TCotaDiaria {
        int normal = 0;
        int emergencia = 0;
        // A place whose two daily quotas are 0 has no daily control.
        bool controlada() const { return normal > 0 || emergencia > 0; }
    };
    static TCotaDiaria CotaDiaria(DbConnection& con, qint64 local);
    // Counted rows of every unit at the place on the day (DATA, or SOLICITACAO
    // without DATA): emergency rows ("E") or all the others.
    static int UsoDiario(DbConnection& con, qint64 local, const QDate& dia, bool emergencia);
    // Distinct patients at the place on the day whose rows are marked exactly
    // "E" (emergencia) or "N"; rows without a mark count for neither.
    static int PacientesDia(DbConnection& con, qint64 local, const QDate& dia, bool emergencia);

    // Condition of the counted rows of AGENDA_EXAME under an alias.
    static QString CondicaoContada(const QString& alias);
};
