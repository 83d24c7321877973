// The write side of the unit agenda: a request's pending bookings stored in
// one transaction of their own (a slot is booked once: a slot taken meanwhile
// by another workstation refuses the whole request), the deletion of a
// stored request, and the display rules the agenda windows share.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class DbConnection;

enum class TTipoSolicitacao { PorPaciente, PorData };

// One booking of a slot: the day, the slot number and the schedule
// (GRADE_HORARIO.COD) the day list gave it.
struct TReservaAgenda {
    qint64 Codigo = 0;          // AGENDA_CONSULTA.CODIGO; 0 while pending
    QDate Data;
    qint64 Paciente = 0;
    QTime Hora;
    int Ordem = 0;
    int Horario = 0;
    qint64 ListaEspera = 0;     // the waiting-list entry it came from, 0 none
    QString NomePaciente;       // for display only
};

class TGravacaoAgenda {
public:
    enum class Resultado {
        Gravado,
        Conflito,           // a slot of the request was booked meanwhile: nothing stored
        EsperaAgendada,     // a waiting-list entry was booked meanwhile: nothing stored
    };

    TTipoSolicitacao Tipo = TTipoSolicitacao::PorPaciente;
    // The request code: the code shown while the request is new (a forecast;
    // the save takes the generator's next value), the stored one otherwise.
    qint64 Solicitacao = 0;
    bool Nova = true;
    QDate DataSolicitacao;
    qint64 Usuario = 0;
    QList<TReservaAgenda> Novas;        // pending bookings
    QList<TReservaAgenda> Removidas;    // stored bookings taken out of the request

    // Writes the pending changes in one transaction. A row code already in
    // use (generator behind the table) repairs the generators and tries once
    // more; per patient the request then keeps the code it showed. On success
    // the bookings carry their codes and the request is stored; on a conflict
    // nothing is stored and everything stays as it was. Other database errors
    // are rethrown after the rollback.
    Resultado Grava(DbConnection& conexao);

    // The code a new request shows: the generator's current value plus one,
    // nothing taken.
    static qint64 CodigoProvisorio(DbConnection& conexao, TTipoSolicitacao tipo);

    enum class ResultadoExclusao { Excluida, Comparecida };
    // Deletes every booking of a stored request in one transaction, the
    // waiting-list entries they came from waiting again; nothing when one of
    // them is attended.
    static ResultadoExclusao ExcluiSolicitacao(DbConnection& conexao, TTipoSolicitacao tipo, qint64 codigo);

    // "POR INTERVALO": the hour (hh:mm); otherwise the turn of the hour.
    static QString HoraTurno(const QString& tipoLinha, const QTime& hora);
    static QString Turno(const QTime& hora);
    // The attendance cell: before the day has begun only "SIM" shows.
    static QString Comparecimento(const QString& status, const QDate& dia, const QDateTime& agora);
    static QString CelulaPaciente(qint64 codigo, const QString& nome);

private:
    Resultado tenta(DbConnection& conexao, bool* chaveRepetida);
};
