// "Agendamento da CMI da Semana": one week of a month at the specialist
// centre, a column per weekday listing the doctors (and their specialities)
// with a schedule that day; a doctor booked over the day's quantity is shown
// with "** " in front. A cell opens the doctor's day.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmCMIAgendaMedica;

class TfrmCMIAgendaSemana : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIAgendaSemana(QWidget* parent = nullptr);

    QLineEdit* edtMesAno;
    QToolButton* btnMesAnterior;
    QToolButton* btnMesSeguinte;
    QLineEdit* dbedtCodEspec;
    QLineEdit* edtNomeEspec;
    QToolButton* spbtnEspec;
    // Row 0 the dates, row 1 the weekday names; from row 2 the doctors. A
    // doctor's cell keeps the doctor's code (Qt::UserRole) and the
    // speciality's (Qt::UserRole + 1).
    QTableWidget* grdSemana;
    QPushButton* btnAnterior;
    QPushButton* btnProxima;
    QPushButton* btnConsulta;
    QPushButton* btnFechar;

    QString UnidadeCMI;
    // The day after the last column shown, and whether the first week of the
    // month is shown.
    QDate DataAtual;
    bool PrimeiraSemana = false;

    void FormShow(QObject* Sender) override;

    void edtMesAnoExit();
    void dbedtCodEspecExit();
    void spbtnEspecClick();
    void MostraPrimeiraSemana();
    void btnProximaClick();
    void btnAnteriorClick();
    void btnConsultaClick();
    // The last doctor's day opened.
    TfrmCMIAgendaMedica* AgendaMedica() const { return m_agendaMedica; }

    // The doctors of a day: codes and names, with the check also each
    // doctor's bookings of the day and the day's quantity; and its values
    // (no speciality: an invalid QVariant).
    static QString SqlMedicosDia(bool comEspecialidade, bool comVerificacao);
    static QVariantList ValoresMedicosDia(const QVariant& unidade, const QVariant& especialidade, const QDate& dia,
                                          bool comVerificacao);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate mes() const;
    void limpaGrade();
    // Fills a column with the date's doctors; false when the date is not in
    // the month shown.
    bool preencheColuna(const QDate& dia, bool verificaExcesso);
    TfrmCMIAgendaMedica* m_agendaMedica = nullptr;
};
