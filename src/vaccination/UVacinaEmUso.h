// Vaccines no longer in use (MEDIC.ATIVO other than 1) on a patient's card:
// one stays only for a patient given a dose of it, and none of its doses is
// late. The card window and the card listing read them through here.
#pragma once

#include <QString>
#include <QVariant>

class TVacinaEmUso {
public:
    TVacinaEmUso() = delete;
    // SQL condition on MEDIC as "m": a vaccine in use, or one given to the
    // patient named by paciente (a bound "?" or a column of the statement).
    static QString Condicao(const QString& paciente);
    // MEDIC.ATIVO as read.
    static bool Ativa(const QVariant& ativo);
    // A dose not given is late when its vaccine is in use and its calendar
    // age is below the patient's age in months.
    static bool DoseAtrasada(bool ativa, int idadeDose, int idadePaciente) { return ativa && idadeDose < idadePaciente; }
};
