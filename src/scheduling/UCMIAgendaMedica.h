// "Agenda do Médico": one doctor's day at the specialist centre, opened from
// the week view: the booked patients in order, each with its hour, and the
// free places up to the day's capacity. Read only.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QLabel;
class QTableView;
class TDataSetModel;

class TfrmCMIAgendaMedica : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIAgendaMedica(QWidget* parent = nullptr);

    QLabel* lblData;
    QLabel* lblEspec;
    QLabel* lblMedico;
    QLabel* lblConsultas;
    QLabel* lblCapacidade;
    QTableView* grdAgenda;
    // COD, SEQ, NOME, SIT, HORA, NFAN in SEQ order.
    TClientDataSet* cdsAgenda;

    // Shows the day of a doctor and speciality (by their codes; the names are
    // what the window shows) at a unit, for the date "dd/mm/yyyy" falling on
    // the weekday named as the schedules name it ("Segunda-Feira").
    void MostraAgenda(const QString& data, const QString& especialidade, const QString& unidade,
                      const QString& diaSemana, const QString& medico, qint64 codMedico, qint64 codEspec);

    // The day's schedule lines (values: date, weekday, unit, speciality,
    // doctor) and bookings (speciality, doctor, date).
    static QString SqlLinhas();
    static QString SqlAgendados();

    int Capacidade() const { return m_capacidade; }

private:
    TDataSetModel* m_modelo = nullptr;
    int m_capacidade = 0;
};
