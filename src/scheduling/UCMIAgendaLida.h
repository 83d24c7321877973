// An appointment of the centre read by its code, as the reception and the
// cancelling windows show it before acting on it.
#pragma once

#include <QString>
#include <QVariantList>

class DbConnection;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// Reads, on the window's connection, the appointment whose code was typed;
// columns: code, patient code and name, doctor code and name, field code and
// name, unit code and name, date, time, situation, FAA, reception date. A
// failed read or a code not found tells the clerk (the latter back on `foco`)
// and answers false.
bool LeAgendaCMI(DbConnection& conexao, const QString& codigo, QWidget* foco, QVariantList& linha);

// Shows the patient, doctor, field, unit, date and time of an appointment
// read by LeAgendaCMI in the ten edits given in that order.
void MostraAgendaCMI(const QVariantList& linha, QLineEdit* const (&campos)[10]);

// Builds the appointment block of those windows: the code typed (digits only)
// with its "..." search button, then the ten edits MostraAgendaCMI fills,
// only shown; answers the grid of their six captioned lines.
QGridLayout* MontaAgendaCMI(QWidget* dono, QLineEdit*& codigo, QToolButton*& pesquisa, QLineEdit** const (&campos)[10]);
