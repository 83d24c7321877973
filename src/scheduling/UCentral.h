// What the referral centre's windows share: the request states, the
// priority of a new request within its type, the names and searches of the
// codes they take, the receipt's print and small field helpers.
#pragma once

#include "DataSet.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

class DbConnection;
class TClientDataSet;
class TDBDateEdit;
class TfrmCustomBase;
class QComboBox;
class QDate;
class QGridLayout;
class QLineEdit;
class QMenu;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace Central {

// CENTRALAGENDA.STATUS; the names are the users' list "CENTRAL_STATUS".
enum TStatus { stAguardando = 1, stMarcada = 2, stSubstituida = 3, stNaoCompareceu = 4 };

// The day the session works on, else the clock's.
QDate Hoje();
// No value: invalid, null or blanks only.
bool Vazio(const QVariant& v);

// The code edit takes digits only (at most maxDigitos).
void SoDigitos(QLineEdit* edit, int maxDigitos = 12);
// Decimal edit with two places, the comma as separator.
void SoDecimal(QLineEdit* edit);
// A line edit, at most largura wide (0: as wide as the row lets it).
QLineEdit* Edit(QWidget* pai, const char* nome, int largura = 0);
// The edit of a code: digits only, its keys and exits watched by filtro.
QLineEdit* EditCodigo(QWidget* pai, const char* nome, QObject* filtro, int largura = 90);
// The name shown beside a code: read only, out of the Tab order.
QLineEdit* EditNome(QWidget* pai, const char* nome, int largura = 0);
// A date edit bound to the field of the dataset.
TDBDateEdit* EditData(QWidget* pai, const char* nome, TClientDataSet* dataSet, const QString& campo);
// A small search/create button beside a code edit, left out of the Tab order.
QToolButton* BotaoRapido(QWidget* pai, const char* nome, const QString& texto = QStringLiteral("..."),
                         const QString& dica = QString());
// The request's risk classes, a blank one first.
void PreencheClassifRisco(QComboBox* combo);
// A caption as spoken: no "&", no trailing colon ("Especialid.:" -> "Especialid.").
QString Falado(const QString& legenda);
// The small buttons of a row whose text says nothing ("...", "+", "X") are
// announced by what they do to the row's caption: "Pesquisar paciente".
void NomeiaBotoes(const QString& legenda, std::initializer_list<QWidget*> ws);
// The name of the list of codes a check box turns on: "Unidade (códigos)".
QString NomeDaLista(const QString& legenda);
// A row of a grid: the caption of the first widget, then the widgets side by side.
void LinhaGrade(QGridLayout* grade, int linha, QWidget* pai, const QString& texto, std::initializer_list<QWidget*> ws);

// The Tab order runs through the widgets as listed.
void OrdemTab(std::initializer_list<QWidget*> ordem);
// The navigation buttons call navega with "F", "P", "N" or "L".
void LigaNavegacao(QPushButton* primeiro, QPushButton* anterior, QPushButton* proximo, QPushButton* ultimo,
                   const std::function<void(const QString&)>& navega);

// The search (F2) and create (F3) buttons of each code edit.
using TBotoesDoCodigo = std::pair<QObject*, std::pair<QToolButton*, QToolButton*>>;
// F2 or F3 on one of the edits clicks its button (when it has one); true
// when the key was one of theirs.
bool TeclaDoCodigo(QObject* watched, int tecla, std::initializer_list<TBotoesDoCodigo> botoes);

// First column of sql for the code typed; empty when the code is not a number or not found.
QString NomeDoCodigo(const QString& sql, const QString& codigo);
QString NomePaciente(const QString& codigo);
QString NomeProfissional(const QString& codigo);
QString NomeConvenio(const QString& codigo);
QString NomeTipo(const QString& codigo);
QString NomeLocal(const QString& codigo);

// The requests of the queue since the date of its one parameter, written
// back by COD (DTALT, ESPERA and USUARIO_COD are carried, not written).
TClientDataSet* Solicitacoes(QObject* dono, const QString& nome);

// The window's pending changes saved, asked first when pergunta; an abort
// reads as not saved.
bool Salva(TfrmCustomBase* janela, bool pergunta);

// The key code edit of a window over COD: what the dataset held as the
// edit was entered, and on leaving it the code typed, once the window's
// pending changes were saved or dropped; false when that aborted.
void EntraCodigo(TClientDataSet* dataSet, TDataSetState& estado, QString& codigo);
bool SaiCodigo(TfrmCustomBase* janela, TClientDataSet* dataSet, TDataSetState estado, const QString& entrada,
               QString& codigo);

// The generic searches; each gives the code chosen, empty when none.
QString PesquisaProfissional();
QString PesquisaConvenio(int larguraNome = 280);
QString PesquisaLocal(int larguraNome = 280);
// The types the agreement covers.
QString PesquisaTipoDoConvenio(const QVariant& convenio, const QString& titulo,
                               const QString& tituloNome = QStringLiteral("Nome da Especialidade"));

// The popup of the generator's receipt models on the button's context menu;
// monta refills it before it opens.
QMenu* MenuComprovante(QPushButton* botao, const std::function<void()>& monta);
// Refills the popup with the models of the category "Comprovante".
void MontaMenuComprovante(const QWidget* janela, QMenu* menu, QPushButton* botao);
// The generator's receipt of the request, as bound to the window's button.
void ImprimeComprovante(const QWidget* janela, const QWidget* botao, const QVariant& codigo);

// Runs grava, again while it fails on a lock or update conflict and the user
// asks to try again (titulo heads the question); any other database error
// shows its message. True when grava ran through.
bool RepeteEmConflito(const QString& titulo, const std::function<void()>& grava);

// Next priority of a type: the largest ORDEM of all its requests, whatever
// their state, plus 1; 1 for a type without requests.
int ProximaOrdem(DbConnection& conexao, const QVariant& tipo);

} // namespace Central
