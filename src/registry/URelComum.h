// Pieces shared by the registry and attendance report windows: a period
// condition with bound dates, a list edit's condition, the preview of a list
// report over a statement with bound values, and the error guard of a print.
#pragma once

#include "ReportModel.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QWidget;
class TClientDataSet;
class TfrmCustomRel;

namespace RelComum {

// The date of a masked edit ("dd/mm/yyyy"); a null date when blank or invalid.
QDate Data(const QLineEdit* edit);
QDate Data(const QString& texto);

// The period condition on the column, dates bound: both dates "between";
// one of them "<=" or ">="; none the session date.
QString Periodo(const QString& campo, const QString& dataInicial, const QString& dataFinal, QVariantList& params);

// " and (<list condition>)" when the box is ticked and the list filled; the
// list must hold codes and ranges of whole numbers only (refused otherwise,
// with the shell's message and a silent abort). Every code goes bound, in
// the order of the text, appended to params: a whole number, or, for a
// column of text (aspas), the code as typed.
QString Lista(QCheckBox* check, const QString& campo, const QLineEdit* edit, QVariantList& params, bool aspas = false);
// The same for a list given as text (no box).
QString Lista(const QString& campo, const QString& lista, QVariantList& params, bool aspas = false);

// Logs the statement with the title and previews the layout over its rows
// with the bound values; no row: "Sem dados para emitir." (or the message
// given). Without preparado the rows are read from the select as the pages
// are made; with it the layout's dataset holds them, and preparado runs on
// the open rows before the preview.
void Emite(TfrmCustomRel& rel, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados = QStringLiteral("Sem dados para emitir."),
           const std::function<void(TClientDataSet&)>& preparado = {});

// The key of a break over several columns together, by their codes: two
// units (places, professionals) of one name are two groups.
TReportCalc ChaveCodigos(const QStringList& campos);

// Runs the print; a silent abort ends it quietly, any other error goes to
// the shell's error reporter with the window's caption.
void Protegido(QWidget* janela, const std::function<void()>& imprime);

} // namespace RelComum
