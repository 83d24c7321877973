/*
 * Modal date picker built around a calendar whose own navigation bar is replaced by two month
 * buttons and a label. The calendar's selected date is the only state: the buttons move that date,
 * and the page and label are then derived from it.
 */
#include "UPickdate.h"

#include "ClassRegistry.h"
#include "ULayout.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmPickDate);

TFrmPickDate::TFrmPickDate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPickDate"));
    setWindowTitle(QStringLiteral("Selecione uma data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PrevMonthBtn = new QToolButton(this);
    PrevMonthBtn->setObjectName(QStringLiteral("PrevMonthBtn"));
    PrevMonthBtn->setText(QStringLiteral("<"));
    LblMes = new QLabel(this);
    LblMes->setObjectName(QStringLiteral("LblMes"));
    LblMes->setAlignment(Qt::AlignCenter);
    NextMonthBtn = new QToolButton(this);
    NextMonthBtn->setObjectName(QStringLiteral("NextMonthBtn"));
    NextMonthBtn->setText(QStringLiteral(">"));

    CldCalendario = new QCalendarWidget(this);
    CldCalendario->setObjectName(QStringLiteral("CldCalendario"));
    CldCalendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    CldCalendario->setFirstDayOfWeek(Qt::Sunday);
    CldCalendario->setNavigationBarVisible(false);
    CldCalendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Set before the signals are connected, so this change does not reach CldCalendarioChange; the
    // call that ends the constructor fills the label for the first time.
    CldCalendario->setSelectedDate(QDate::currentDate());

    BtnOk = new QPushButton(QStringLiteral("&OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* mes = new QHBoxLayout;
    mes->addWidget(PrevMonthBtn);
    mes->addWidget(LblMes, 1);
    mes->addWidget(NextMonthBtn);
    auto* botoes = linhaDeBotoes({BtnOk, BtnCancelar});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(mes);
    principal->addWidget(CldCalendario);
    principal->addLayout(botoes);

    connect(CldCalendario, &QCalendarWidget::selectionChanged, this, &TFrmPickDate::CldCalendarioChange);
    // activated fires on Enter as well as on a double click, so both accept the dialog.
    connect(CldCalendario, &QCalendarWidget::activated, this, &TFrmPickDate::CldCalendarioDblClick);
    connect(PrevMonthBtn, &QToolButton::clicked, this, &TFrmPickDate::PrevMonthBtnClick);
    connect(NextMonthBtn, &QToolButton::clicked, this, &TFrmPickDate::NextMonthBtnClick);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    CldCalendarioChange();
}

// Gives the selected date whether the dialog was accepted or cancelled, so the caller must look at
// the dialog's result first.
QDate TFrmPickDate::GetData() const { return CldCalendario->selectedDate(); }

void TFrmPickDate::CldCalendarioChange()
{
    const QDate d = CldCalendario->selectedDate();
    // Moves the visible page only, not the selection, so this does not trigger selectionChanged
    // again.
    CldCalendario->setCurrentPage(d.year(), d.month());
    // 5 March 2024 shows as "março, 2024", whatever the system's language.
    LblMes->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("MMMM, yyyy")));
}

void TFrmPickDate::mudaMes(int meses)
{
    // addMonths falls back to the last day of a shorter month: 31 January plus one gives 28 or 29
    // February, and going back then gives 28 or 29 January, not the 31st.
    CldCalendario->setSelectedDate(CldCalendario->selectedDate().addMonths(meses));
    // A changed date has already run this through selectionChanged; the direct call repeats it
    // harmlessly and also covers a date that did not change, when no signal is sent.
    CldCalendarioChange();
}

void TFrmPickDate::PrevMonthBtnClick() { mudaMes(-1); }

void TFrmPickDate::NextMonthBtnClick() { mudaMes(1); }

void TFrmPickDate::CldCalendarioDblClick() { accept(); }
