// What the exam listing windows share: a code list with its check box and
// search button, a choice box, the searches that fill the lists, and the
// page breaks of a group that never leave a header alone on a page.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace RelExames {

// The period edits ("Data Inicial:", "Data Final:") on the first row of g;
// dono filters their keys and sees them leave.
void Periodo(QWidget* dono, QWidget* pai, QGridLayout* g, QLineEdit*& inicial, QLineEdit*& final);

// One row of the selection grid: the box switches the edit, the edit takes
// codes, commas and hyphens (dono filters its keys), the button searches.
void Lista(QWidget* dono, QWidget* pai, QGridLayout* g, int linha, const QString& texto, const char* nomeCheck,
           const char* nomeEdit, const char* nomeBotao, QCheckBox*& check, QLineEdit*& edit, QToolButton*& botao);

// The window's layout: the selection box on top, the order box beside the
// "Avançar Página" box under it, then the "&Imprimir" and "&Fechar" buttons.
void Rodape(QWidget* dono, QWidget* selecao, QWidget* ordem, QCheckBox*& avancar, QPushButton*& ok,
            QPushButton*& fechar);

// A titled box of radio buttons numbered from 0, the marcado one ticked.
QButtonGroup* Opcoes(QWidget* dono, QBoxLayout* onde, const QString& titulo, const char* nome,
                     std::initializer_list<const char*> itens, int marcado);

// Searches (the code is appended only while the box is ticked).
void Pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& coluna, const QString& sql);
void PesquisaUnidade(QCheckBox* check, QLineEdit* edit);
void PesquisaExame(QCheckBox* check, QLineEdit* edit);
void PesquisaGrupo(QCheckBox* check, QLineEdit* edit);
void PesquisaServidor(QCheckBox* check, QLineEdit* edit);
// The places priced for some exam, or (todos) every place.
void PesquisaLocal(QCheckBox* check, QLineEdit* edit, bool todos = false);

// A group of key nested where it is added, whose empty header starts a new
// page for each of its groups except the first under a new parent group
// (the parent's own header breaks the page then). Off until made visible.
TReportBand& Quebra(TReport& r, const QString& chave, const QStringList& chavesPai);

} // namespace RelExames
