// What the transport report windows share: the filter row (check box,
// code-list edit, search button), the period edits with their calendar
// buttons, the landscape header and the fixed code texts the layouts print.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmCustomRel;
class TReportSource;

namespace RelTransporte {

// A filter row. The edit is a code list (ListaDeCodigos); clicking the box switches the edit on or off; F2 in the edit
// clicks the search button; leaving the edit tidies its commas when asked.
struct Filtro {
    QCheckBox* ck = nullptr;
    QLineEdit* edt = nullptr;
    QToolButton* pesq = nullptr;
};
Filtro CriaFiltro(QWidget* dono, const char* nomeCk, const QString& titulo, const char* nomeEdt, const char* nomePesq,
                  const QString& dica = QString(), bool ajustaVirgulas = true);
void PoeFiltro(QGridLayout* grade, int linha, const Filtro& f);

// A code-list edit of a report: typing takes the code-list characters only,
// a pasted text goes in as it is; nome names the filter in the refusal.
void ListaDeCodigos(QLineEdit* edt, QCheckBox* ck, const QString& nome);
// Every code list of the window whose box is ticked holds codes and ranges
// only; otherwise the first bad item and its filter are told (the focus goes
// to its edit) and the print does not run.
bool ListasConferidas(QWidget* janela);

// Two date edits "##/##/####"; leaving one runs the shell's period check.
void CriaPeriodo(QWidget* dono, QLineEdit*& inicial, QLineEdit*& final_);
// A calendar button beside a date edit: the chosen date goes into the edit,
// the focus then to proximo.
QToolButton* BotaoCalendario(QWidget* dono, const char* nome, QLineEdit* data, QWidget* proximo);

// Places the header's date, page and title across a landscape page.
void Paisagem(TfrmCustomRel& rel);

// Fixed texts of the codes stored by the transport registers.
QString Motivo(const QVariant& codigo);               // passenger's motive; other codes blank
QString Categoria(const QVariant& codigo);            // driver's licence; "Não Informado"
QString OrigemDespesa(const QVariant& codigo);        // expense item origin; "Não Informado"
QString TipoDespesa(const QVariant& codigo);          // expense item type; "Não Informado"

// The rows of fonte; when it has none, one row of nulls in its place. The
// extra last column VAZIO is 1 on that row, 0 on the others.
std::unique_ptr<TReportSource> OuLinhaVazia(std::unique_ptr<TReportSource> fonte);

// "hh:mm" of a time value; empty when null.
QString Hora(const QVariant& valor);

} // namespace RelTransporte
