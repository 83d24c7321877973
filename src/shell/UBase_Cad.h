// Register base: one table, one integer code, one name, browsed one record
// at a time and saved with one button. The descendant registers its table
// (TFuncaoConfig::RegistraFormulario), binds the code and name edits and
// gives cdsCadastro its SELECT in cdsCadastroBeforeOpen.
#pragma once

#include "DataSet.h"
#include "ListaChaves.h"
#include "fCustomBase.h"

#include <QStringList>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// What the register and movement bases share: the window's entry in the form
// registry, the opening by permission, the new record under the proposed key
// and the key that updates and deletions find rows by.
namespace RegistroBase {
// Item of the current form's registry entry: 2 table, 3 key, 4 name, 5 user field.
QString Info(int item);
// Opens ds; when the logged user may only read the window (class name
// classe), disables botoes, makes ds read-only, moves to its last record and
// answers true.
bool Abre(const QString& classe, TClientDataSet* ds, std::initializer_list<QWidget*> botoes);
// Inserts a record with the next key (not taken from the generator yet) and the logged user.
void Novo(TClientDataSet* ds);
// Updates and deletions find the row by its key alone.
void ChavePorCampo(TClientDataSet& ds);
// The code edit was left: undoes the typing, saves the window (asking) and
// moves to the typed code's record; false when no record has it.
bool SaiCodigo(TClientDataSet* ds, TDataSetState estadoAnterior, const QString& codigoAnterior);
// Digits and Backspace: the keys a code edit takes; Tab passes, so that the
// edit is left (and its exit runs).
bool TeclaDeCodigo(QChar c);
// The code edit's text into the record's key field (campo) when they differ:
// an edit filled without typing (an input method, an accessibility client)
// has not written it yet.
void TomaCodigoDaEdicao(const QLineEdit* edit, TClientDataSet* ds, const QString& campo);
// The current record's values as text, kept when a new record is started.
QStringList ValoresDoRegistro(const TClientDataSet* ds);
// True when ds holds a new record still as it was started (valores) and no
// other dataset of the window holds changes: nothing was typed.
bool NovoIntocado(const QWidget* form, const TClientDataSet* ds, const QStringList& valores);
// The navigation buttons of a window ("F" first, "P" previous, "N" next, "L"
// last) on its own dataset, whichever window is active: the window's save
// first (asking), a refused save keeps the record, then the move and the
// position as the hint of both buttons. Only for windows whose save does not
// depend on the active window.
void Navega(TfrmCustomBase* form, QWidget* botao1, QWidget* botao2, TClientDataSet* ds, const QString& letra);
// The same on a list read by key (TListaChaves): the move reads the new
// current row into the list's dataset.
void Navega(TfrmCustomBase* form, QWidget* botao1, QWidget* botao2, TListaChaves& lista, const QString& letra);
} // namespace RegistroBase

class TfrmBase_Cad : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBase_Cad(QWidget* parent = nullptr);

    // Components (sqldsCadastro, dspCadastro and dscCadastro are played by cdsCadastro).
    QLabel* lblCodigo;
    QLabel* lblNome;
    QToolButton* spbtnPesqCod;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtNome;
    TClientDataSet* cdsCadastro;
    QPushButton* btnFechar;

    bool SomenteLeitura = false;
    QString CodigoAnterior;
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;

    bool SalvaPendencias(bool Pergunta) override;
    virtual void NovoRegistro();

    // Handlers.
    void FormShow(QObject* Sender) override;
    virtual void cdsCadastroAfterScroll(TClientDataSet& DataSet);
    virtual void cdsCadastroBeforeOpen(TClientDataSet& DataSet);
    void dbedtCodigoKeyPress(QChar& Key);
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void dbedtCodigoKeyDown(int& Key);
    virtual void spbtnPesqCodClick();
    virtual void btnCancelarClick();
    virtual void btnGravarClick();
    virtual void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void dspCadastroBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta);
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Registry entry of the current form: 2 table, 3 key, 4 name, 5 user field.
    static QString Info(int item);

private:
    void navega(const QString& letra);
    void montaTela();
    void conecta();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    bool m_conflitoChave = false;
    QStringList m_registroNovo;   // the new record as NovoRegistro started it
};
