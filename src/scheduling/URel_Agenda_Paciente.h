// "Consultas Agendadas": the patients booked for one day of a professional
// at a unit, one group per day with its unit, speciality and professional
// and the count of patients.
#pragma once

#include "fCustomRel.h"

class Tfrm_Rel_Agenda_Paciente : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_Rel_Agenda_Paciente(QWidget* parent = nullptr);
    // The day, as text, in the title.
    void Dia(const QString& dia);
};
