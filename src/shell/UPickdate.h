// Date picker: a month calendar to pick one date.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

class TFrmPickDate : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPickDate(QWidget* parent = nullptr);

    // Components.
    QCalendarWidget* CldCalendario;
    QLabel* LblMes;
    QToolButton* PrevMonthBtn;
    QToolButton* NextMonthBtn;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;

    // The calendar's date.
    QDate GetData() const;

    // Handlers.
    void CldCalendarioChange();
    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void CldCalendarioDblClick();

private:
    void mudaMes(int meses);
};
