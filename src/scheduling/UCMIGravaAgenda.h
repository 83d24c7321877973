// Storing a booking of the specialist centre: the booking and the one
// consultation it spends of the unit's balance for the speciality go in one
// transaction. The balance moves by a guarded relative update, so that
// workstations booking into the same balance at once never spend more than
// the quota: QUANT - 1 only while above 0 (current period), QTDPROX + 1 only
// while below the quota in force at the renewal date (next period).
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class DbConnection;

struct TCMINovoAgendamento {
    qint64 medico = 0;
    qint64 paciente = 0;
    int especialidade = 0;
    int unidade = 0;             // the booking unit, whose balance pays
    QVariant unidadeCmi;         // the centre's unit at the time of booking
    int tipo = 0;                // 0 consultation, 1 reconsultation
    QDate data;
    QTime hora;
    QString observacao;
    qint64 usuario = 0;
    QDate dataRegistro;
    // The date is after the renewal date: it counts in the next period.
    bool proximaCompetencia = false;
    QDate renovacao;
    // Monthly quota in force today: a new balance row starts from it.
    int totalEspecialidade = 0;
};

class TCMIGravaAgenda {
public:
    static const QString MensagemCotaAtingida;   // "Cotas desta competência JÁ foram atingidas"

    // The balance row of the unit and speciality: the stored one, else one
    // made with QUANT = total (a row another workstation made meanwhile is
    // used). 0 when there is none and the total is 0.
    static qint64 GaranteSaldo(DbConnection& conexao, int unidade, int especialidade, int total, qint64 usuario);

    // Stores the booking and spends one of its balance. Answers the code the
    // insert gave the booking, or 0 when the balance is spent (nothing is
    // stored). A transaction that meets a concurrent change of the balance
    // is run again on the stored values. Other errors reach the caller,
    // everything undone.
    static qint64 Grava(DbConnection& conexao, const TCMINovoAgendamento& agendamento);
};
