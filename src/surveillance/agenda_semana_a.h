// "Agenda da Semana": one week, Sunday to Saturday, of one unit's water
// collection bookings inside a month, browsed week by week.
#pragma once

#include "fCustomBase.h"

#include <QDate>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmAguaVisualiza;

class Tfrm_agenda_semana_a : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agenda_semana_a(QWidget* parent = nullptr);

    QLineEdit* msk_data;
    QLineEdit* edt_cod_uni;
    QToolButton* spbtnPesqUnid;
    QLineEdit* edt_uni;
    QTableWidget* agenda;
    QPushButton* btnAnterior;
    QPushButton* btnProxima;
    QPushButton* btnConsultar;
    QPushButton* btnFechar;

    // The day after the shown week, and whether the shown week is the month's first.
    QDate DataSeguinte;
    bool PrimeiraSemana = false;

    void FormShow(QObject* Sender) override;
    void LimpaGrade();
    void MontaSemana();
    void btnProximaClick();
    void btnAnteriorClick();
    // Opens the detail of the booking in the current cell; null when the cell is empty.
    TfrmAguaVisualiza* btnConsultarClick();
    void edt_cod_uniExit();
    void msk_dataExit();
    void spbtnPesqUnidClick();
    // The 1st of the chosen month (invalid when the month is not one).
    QDate PrimeiroDia() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencheDia(const QDate& dia);
    bool mesPreenchido() const;
};
