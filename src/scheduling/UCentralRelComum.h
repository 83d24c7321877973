// What the referral centre's printed lists share: the period edits, the code
// lists switched by their check boxes, the lookups that fill them and the
// print run (period check, log of the statement, "Sem dados para emitir.").
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

class QCheckBox;
class QLineEdit;
class QObject;
class QWidget;
class TReport;

namespace CentralRel {

// A period edit (mask "!##/##/####;1;_"); filtro sees its keys.
QLineEdit* Data(QWidget* pai, const char* nome, QObject* filtro);
// A list of codes and ranges ("1,3-5"): only digits, comma and hyphen (any
// key when soCodigos is false; the print refuses what is not a list); off
// until its box is ticked, which switches it; tidied on leaving.
QLineEdit* Lista(QWidget* pai, const char* nome, QCheckBox* check, QObject* filtro, bool soCodigos = true);

// Lookups: the chosen code is appended to the list, only while its box is ticked.
void PesquisaTipo(QCheckBox* check, QLineEdit* lista, const QString& nome = QStringLiteral("Especialidade"));
// The agreements, and the places by name (the list reports; the waiting
// time report searches the places through the register's own search).
void PesquisaConvenio(QCheckBox* check, QLineEdit* lista);
void PesquisaLocalNome(QCheckBox* check, QLineEdit* lista);
void PesquisaLocal(QCheckBox* check, QLineEdit* lista);
// The requesting doctors (every employee) and the patient search.
void PesquisaMedico(QCheckBox* check, QLineEdit* lista);
void PesquisaPaciente(QCheckBox* check, QLineEdit* lista);

// The page header of every layout: coat of arms, municipality, message line,
// the title (returned, its text set by the window), page and date.
TReportItem* Cabecalho(TReport& r, qreal largura);

// " and DATAENC between ? and ?" with the period appended to params.
QString Periodo(const QString& campo, const QLineEdit* inicial, const QLineEdit* final, QVariantList& params);

// Logs the statement with the caption, reads it (columns named by campos),
// lets ajusta complete the rows and previews the layout; "Sem dados para
// emitir." when empty. False when nothing was printed.
using TAjustaLinhas = std::function<void(QStringList& campos, QVector<QVariantList>& linhas)>;
bool Imprime(const TReport& rel, const QString& sql, const QVariantList& params, QStringList campos,
             const QString& caption, QWidget* pai, const TAjustaLinhas& ajusta = {});

} // namespace CentralRel
