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
#include <initializer_list>
#include <tuple>
#include <utility>

class QCheckBox;
class QEvent;
class QGridLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;
class TReport;

namespace CentralRel {

// A period edit (mask "!##/##/####;1;_"); filtro sees its keys.
QLineEdit* Data(QWidget* pai, const char* nome, QObject* filtro);
// A list of codes and ranges ("1,3-5"): only digits, comma and hyphen (any
// key when soCodigos is false; the print refuses what is not a list); off
// until its box is ticked, which switches it; tidied on leaving.
QLineEdit* Lista(QWidget* pai, const char* nome, QCheckBox* check, QObject* filtro, bool soCodigos = true);

// The selection's first two rows: "Data Inicial:" and "Data Final:".
void LinhasPeriodo(QGridLayout* grade, QWidget* pai, QLineEdit* inicial, QLineEdit* final);
// From row linha on, one row a list: its box, its edit (colunas wide) and
// its search button, left out of the Tab order.
using TLinhaLista = std::tuple<QCheckBox*, QLineEdit*, QToolButton*>;
void LinhasLista(QGridLayout* grade, int linha, std::initializer_list<TLinhaLista> listas, int colunas = 2);
// F2 on one of the edits clicks its search button; true when it did.
bool TeclaPesquisa(QObject* watched, QEvent* event, std::initializer_list<std::pair<QObject*, QToolButton*>> botoes);
// The print button runs imprime; an abort (its message already given) ends it quietly.
void LigaImpressao(QPushButton* botao, const std::function<void()>& imprime);

// Lookups: the chosen code is appended to the list, only while its box is ticked.
void PesquisaPaciente(QCheckBox* check, QLineEdit* lista);
void PesquisaTipo(QCheckBox* check, QLineEdit* lista, const QString& nome = QStringLiteral("Especialidade"));
// The agreements, and the places by name (the list reports; the waiting
// time report searches the places through the register's own search).
void PesquisaConvenio(QCheckBox* check, QLineEdit* lista);
void PesquisaLocalNome(QCheckBox* check, QLineEdit* lista);
void PesquisaLocal(QCheckBox* check, QLineEdit* lista);
// The requesting doctors (every employee).
void PesquisaMedico(QCheckBox* check, QLineEdit* lista);

// The page header of every layout: coat of arms, municipality, message line,
// the title (returned, its text set by the window), page and date.
TReportItem* Cabecalho(TReport& r, qreal largura);

// " and DATAENC between ? and ?" with the period appended to params.
QString Periodo(const QString& campo, const QLineEdit* inicial, const QLineEdit* final, QVariantList& params);

// Logs the statement with the caption, reads it (columns named by campos),
// lets ajusta complete the rows and previews the layout; "Sem dados para
// emitir." when empty. False when nothing was printed. Without ajusta the
// rows are read as the pages are made, none held in memory.
using TAjustaLinhas = std::function<void(QStringList& campos, QVector<QVariantList>& linhas)>;
bool Imprime(const TReport& rel, const QString& sql, const QVariantList& params, QStringList campos,
             const QString& caption, QWidget* pai, const TAjustaLinhas& ajusta = {});

} // namespace CentralRel
