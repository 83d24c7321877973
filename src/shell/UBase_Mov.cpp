/*
 * Runs a window that edits one master record together with its detail rows and saves both in one
 * transaction. FormShow opens cdsMestre and, unless the user may only read, starts a new record; a
 * scroll of the master reopens cdsDetalhe as long as it holds no unsaved rows. Saving goes through
 * SalvaPendencias, which hands GravaMovimento to GravaComChaveLivre so that the save can be
 * repeated under another key. m_conflitoChave links the two: erroGravacao raises it during a save
 * when the proposed key is already taken. Descendants add their queries and stock movement by
 * overriding the virtual methods.
 */
#include "UBase_Mov.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBase_Mov);

using namespace RegistroBase;

// ---------------------------------------------------------------- creation

TfrmBase_Mov::TfrmBase_Mov(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBase_Mov"));
    setWindowTitle(QStringLiteral("Movimento Base"));
    // Creation order is the save order: the master before its details.
    cdsMestre = new TClientDataSet(this, QStringLiteral("cdsMestre"));
    // findChildren in GravaMovimento lists sibling datasets in the order they were created, so one
    // that a descendant creates later is written after this one.
    cdsDetalhe = new TClientDataSet(this, QStringLiteral("cdsDetalhe"));
    // The datasets must exist before this call, because the grid's model is built on cdsDetalhe,
    // and conecta needs the widgets created here.
    montaTela();
    conecta();
}

void TfrmBase_Mov::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setProperty("Tag", 1);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblCodigo = rotulo(QStringLiteral("Código.:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    lblCodigo->setStyleSheet(QStringLiteral("color: blue;"));
    lblNome = rotulo(QStringLiteral("Nome.:"), dbedtNome, this, QStringLiteral("lblNome"));
    lblNome->setStyleSheet(QStringLiteral("color: blue;"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setAutoRaise(true);
    // A click on this button leaves the focus in the edit, so the edit's exit does not run by
    // itself; spbtnPesqCodClick clears the focus for that reason.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Cadastro do Paciente"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    gboxDetalhe = componente<QGroupBox>(this, "gboxDetalhe");
    edtCodItem = componente<QLineEdit>(gboxDetalhe, "edtCodItem");
    lblCodItem = rotulo(QStringLiteral("Item.:"), edtCodItem, gboxDetalhe, QStringLiteral("lblCodItem"));
    spbtnPesqItem = botao<QToolButton>(gboxDetalhe, "spbtnPesqItem", QStringLiteral("..."));
    spbtnPesqItem->setFocusPolicy(Qt::NoFocus);
    spbtnCriaItem = botao<QToolButton>(gboxDetalhe, "spbtnCriaItem", QStringLiteral("+"));
    spbtnCriaItem->setProperty("Tag", 1);
    spbtnCriaItem->setFocusPolicy(Qt::NoFocus);
    edtNomeItem = componente<QLineEdit>(gboxDetalhe, "edtNomeItem");
    edtNomeItem->setAccessibleName(QStringLiteral("Nome do item"));
    edtNomeItem->setReadOnly(true);
    edtNomeItem->setFocusPolicy(Qt::NoFocus);
    btnMais = botao<QPushButton>(gboxDetalhe, "btnMais", QStringLiteral("Item"));
    btnMenos = botao<QPushButton>(gboxDetalhe, "btnMenos", QStringLiteral("Item"));
    dbgrdDetalhe = componente<QTableView>(gboxDetalhe, "dbgrdDetalhe");
    // The grid shows cdsDetalhe through this model and its cells cannot be edited. btnMenosClick
    // works on the dataset's current row, not on the grid's selection.
    dscDetalhe = new TDataSetModel(cdsDetalhe, this);
    dscDetalhe->setObjectName(QStringLiteral("dscDetalhe"));
    dbgrdDetalhe->setModel(dscDetalhe);
    dbgrdDetalhe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDetalhe->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblNome, 1, 0);
    grade->addWidget(dbedtNome, 1, 1);

    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    auto* linhaItem = new QHBoxLayout;
    linhaItem->addWidget(lblCodItem);
    linhaItem->addWidget(edtCodItem);
    linhaItem->addWidget(spbtnPesqItem);
    linhaItem->addWidget(spbtnCriaItem);
    linhaItem->addWidget(edtNomeItem, 1);
    linhaItem->addWidget(btnMais);
    linhaItem->addWidget(btnMenos);
    detalhe->addLayout(linhaItem);
    detalhe->addWidget(dbgrdDetalhe);

    auto* botoes = linhaDeBotoes({btnGravar, btnExcluir, btnCancelar, btnFechar});

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(gboxDetalhe, 1);
    principal->addLayout(botoes);

    // Each call puts the second widget right after the first, so the calls must keep this order to
    // form one chain: name, item, grid, buttons and, at the end, the code edit.
    setTabOrder(dbedtNome, edtCodItem);
    setTabOrder(edtCodItem, btnMais);
    setTabOrder(btnMais, btnMenos);
    setTabOrder(btnMenos, dbgrdDetalhe);
    setTabOrder(dbgrdDetalhe, btnGravar);
    setTabOrder(btnGravar, btnCancelar);
    setTabOrder(btnCancelar, btnExcluir);
    setTabOrder(btnExcluir, btnFechar);
    setTabOrder(btnFechar, dbedtCodigo);
}

void TfrmBase_Mov::conecta()
{
    // The lambdas look the method up when the event happens, so a descendant's override of a
    // virtual handler is reached although the hooks are set in the base constructor.
    cdsMestre->BeforeOpen = [this](TClientDataSet& ds) { cdsMestreBeforeOpen(ds); };
    cdsMestre->AfterScroll = [this](TClientDataSet& ds) { cdsMestreAfterScroll(ds); };
    cdsMestre->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
        dspMestreBeforeUpdateRecord(ds, d);
    };
    // Runs while GravaMovimento applies the master; it is the way a refused record gets back to
    // this window.
    cdsMestre->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    dbedtCodigo->installEventFilter(this);
    edtCodItem->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmBase_Mov::spbtnPesqCodClick);
    connect(spbtnPesqItem, &QToolButton::clicked, this, &TfrmBase_Mov::spbtnPesqItemClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmBase_Mov::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmBase_Mov::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmBase_Mov::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmBase_Mov::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmBase_Mov::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmBase_Mov::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBase_Mov::btnCancelarClick);
    // Of the item buttons the base connects only btnMenos and spbtnPesqItem. btnMais and
    // spbtnCriaItem, and with it F3, have no effect until a descendant connects them.
    connect(btnMenos, &QPushButton::clicked, this, &TfrmBase_Mov::btnMenosClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmBase_Mov::btnFecharClick);
}

// Gives the two code edits their key handlers and the master's code edit its enter and exit
// handlers. Focus changes of edtCodItem are not handled here.
bool TfrmBase_Mov::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo || watched == edtCodItem) {
        const bool codigo = watched == dbedtCodigo;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Returning true stops the key press before the edit sees it; otherwise the event goes
            // on to the base class filter.
            if (codigo ? RepassaTecla(event, [this](int& t) { dbedtCodigoKeyDown(t); },
                                      [this](QChar& c) { dbedtCodigoKeyPress(c); })
                       : RepassaTecla(event, [this](int& t) { edtCodItemKeyDown(t); },
                                      [this](QChar& c) { edtCodItemKeyPress(c); }))
                return true;
            break;
        case QEvent::FocusIn:
            if (codigo) dbedtCodigoEnter();
            break;
        case QEvent::FocusOut:
            // SaidaReal decides whether the loss of focus counts as leaving the edit. The exit can
            // save and move the record, so it must not run for the others.
            if (codigo && SaidaReal(event)) dbedtCodigoExit();
            break;
        default:
            break;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmBase_Mov::Info(int item) { return RegistroBase::Info(item); }

// ---------------------------------------------------------------- opening

void TfrmBase_Mov::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // className() gives the class of the actual window, so a descendant with its own Q_OBJECT is
    // checked under its own name. The answer true means read only, and the record that Abre moved
    // to then stays on screen.
    SomenteLeitura = Abre(metaObject()->className(), cdsMestre, {btnGravar, btnCancelar, btnExcluir});
    if (!SomenteLeitura) NovoRegistro();
}

void TfrmBase_Mov::cdsMestreBeforeOpen(TClientDataSet& DataSet) { Q_UNUSED(DataSet); }

void TfrmBase_Mov::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    // Unsaved detail rows stay on screen.
    if (!cdsDetalhe->Connection() || cdsDetalhe->ChangeCount() > 0) return;
    // Closing and opening again makes the detail run its query for the master record now current.
    // Moving from record 10 to 11 thus replaces the rows of 10, unless the check above found
    // changes or no connection.
    cdsDetalhe->Close();
    cdsDetalhe->Open();
}

// ---------------------------------------------------------------- records

void TfrmBase_Mov::NovoRegistro()
{
    // Callers may call this without checking first: in a read-only window or with the master
    // closed it does nothing.
    if (SomenteLeitura || !cdsMestre->Active()) return;
    Novo(cdsMestre);
}

bool TfrmBase_Mov::SalvaPendencias(bool Pergunta)
{
    Q_UNUSED(Pergunta);
    // Novo only proposed a key, and the generator is advanced here, when a record in insert is
    // about to be saved. GravaMovimento then posts the record, which ends the insert state, so a
    // later attempt to save the same record does not advance it again.
    if (cdsMestre->State() == TDataSetState::dsInsert) TFuncaoConfig::ProximoCodigo(true);
    // The helper gets the key field, the conflict flag, the step that moves the detail rows to a
    // new key and the save itself. Pergunta plays no part, so a call with true saves like one with
    // false.
    return GravaComChaveLivre(
        cdsMestre, Info(3), m_conflitoChave,
        [this](const QVariant& anterior, const QVariant& nova) { return moveDetalhes(anterior, nova); },
        [this] { return GravaMovimento(); });
}

// Has three outcomes: true when all is saved or nothing was pending, false when a record was
// refused, and an abort for anything else.
bool TfrmBase_Mov::GravaMovimento()
{
    try {
        // The window's open datasets (Tag 0), the master first.
        QList<TClientDataSet*> outros;
        bool pendente = false;
        for (TClientDataSet* ds : findChildren<TClientDataSet*>()) {
            if (ds->Tag != 0 || !ds->Active()) continue;
            // Posts a row still being edited before the changes are counted; otherwise the last
            // typed values could be missed and the save skipped.
            ds->CheckBrowseMode();
            pendente = pendente || ds->ChangeCount() > 0;
            if (ds != cdsMestre) outros << ds;
        }
        // Nothing to write counts as success and opens no transaction.
        if (!pendente) return true;
        DbConnection* conexao = cdsMestre->Connection() ? cdsMestre->Connection() : Conexao();
        if (!conexao) Abort();
        return TFuncaoLocal::GravaMovimento(
            *conexao,
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // The block may run again from the start when a row is locked, so it should do
                // nothing but work that belongs to the transaction. The master goes first so that
                // the details find its row.
                aplicados.Apply(tr, {cdsMestre});
                // Has to stand before the next line: the item changes are still pending here, and
                // an override computes the balance from them.
                MovimentaEstoque(tr);
                aplicados.Apply(tr, outros);
            },
            MensagemBloqueio());
    } catch (const EAbort&) {
        // An abort already under way passes on unchanged instead of being started anew below.
        throw;
    } catch (const std::exception&) {
        // As the register windows' save: what no handler reported ends it.
        Abort();
    }
}

void TfrmBase_Mov::MovimentaEstoque(DbTransaction& Transacao) { Q_UNUSED(Transacao); }

QString TfrmBase_Mov::MensagemBloqueio() const
{
    return QStringLiteral("Não foi possível gravar o registro. \r\nDois usuários tentaram atualizar o saldo do mesmo item.\r\n"
                          "Tente gravar novamente.");
}

// The unsaved detail rows of a master whose key was taken follow it to the
// new key; false when they cannot (no link field known).
bool TfrmBase_Mov::moveDetalhes(const QVariant& anterior, const QVariant& nova)
{
    // With no unsaved detail rows there is nothing to move, which counts as success.
    if (!cdsDetalhe->Active() || cdsDetalhe->ChangeCount() == 0) return true;
    TField* f = cdsDetalhe->FindField(CampoLigacaoDetalhe.isEmpty() ? Info(3) : CampoLigacaoDetalhe);
    if (!f) return false;
    cdsDetalhe->CheckBrowseMode();
    // The loop moves the cursor through the rows, so the current position is kept and restored at
    // the end.
    const int registro = cdsDetalhe->RecNo();
    for (cdsDetalhe->First(); !cdsDetalhe->Eof(); cdsDetalhe->Next()) {
        // The keys are compared as text, so a number and a string with the same digits match. If
        // key 57 was taken and 58 is the new one, the rows holding 57 get 58 and others stay as
        // they are.
        if (f->AsString() != anterior.toString()) continue;
        cdsDetalhe->Edit();
        f->SetValue(nova);
        cdsDetalhe->Post();
    }
    // An empty dataset has no record to go back to.
    if (registro > 0) cdsDetalhe->SetRecNo(registro);
    return true;
}

void TfrmBase_Mov::dspMestreBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta)
{
    Q_UNUSED(Delta);
    // Set for each master record just before it is written, so the row is looked up by its key and
    // not by its other values.
    ChavePorCampo(DataSet);
}

void TfrmBase_Mov::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    // A taken key is only noted, without a message, because the save is to be tried again under
    // the next key. Other errors go to ErroReconciliacao.
    if (ChaveOcupada(ds, erro, tipo, delta, Info(2), Info(3))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// ---------------------------------------------------------------- buttons

void TfrmBase_Mov::btnGravarClick()
{
    // The guard lives until the handler returns and must be created first, since Info answers for
    // the current form.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // After a refused save the record stays on screen to be corrected; a new one starts only after
    // success.
    if (SalvaPendencias(false) && !SomenteLeitura) NovoRegistro();
}

void TfrmBase_Mov::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::CancelaTodos();
    NovoRegistro();
}

void TfrmBase_Mov::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (dbedtCodigo->text().isEmpty()) return;
    // A new record whose name is still empty is left alone, without a question or a message.
    if (dbedtNome->text().isEmpty() || cdsMestre->RecordCount() == 0) return;
    if (!Confirma(QStringLiteral("Deseja realmente excluir o registro?"), TdmGeral::TituloSistema())) return;
    TFuncaoConfig::ExcluiTodos(cdsMestre);
    NovoRegistro();
}

void TfrmBase_Mov::btnMenosClick()
{
    if (!cdsDetalhe->Active() || cdsDetalhe->IsEmpty()) return;
    if (!Confirma(QStringLiteral("Deseja realmente excluir o registro?"), TdmGeral::TituloSistema())) return;
    // The row leaves the dataset at once, but the database only with the next save; until then the
    // change also keeps cdsMestreAfterScroll from reopening the detail.
    cdsDetalhe->Delete();
}

// The navigation buttons move this window's records (and save it first),
// whichever window is active.
void TfrmBase_Mov::navega(const QString& letra)
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsMestre, letra, true);
}

void TfrmBase_Mov::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmBase_Mov::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmBase_Mov::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmBase_Mov::btnLastClick() { navega(QStringLiteral("L")); }

void TfrmBase_Mov::btnFecharClick() { fechaJanela(); }

// ---------------------------------------------------------------- code edits

void TfrmBase_Mov::dbedtCodigoKeyPress(QChar& Key)
{
    // A null QChar refuses the key: 7 passes, a letter is dropped.
    if (!TeclaDeCodigo(Key)) Key = QChar();
}

void TfrmBase_Mov::edtCodItemKeyPress(QChar& Key)
{
    if (!TeclaDeCodigo(Key)) Key = QChar();
}

void TfrmBase_Mov::dbedtCodigoKeyDown(int& Key)
{
    // Going through click() means that F2 does nothing while the button is disabled.
    if (Key == Qt::Key_F2) spbtnPesqCod->click();
}

void TfrmBase_Mov::edtCodItemKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) spbtnPesqItem->click();
    else if (Key == Qt::Key_F3) spbtnCriaItem->click();
}

void TfrmBase_Mov::spbtnPesqCodClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // A pending exit of the focused control runs first.
    if (QWidget* ativo = ControleAtivo()) ativo->clearFocus();
    // Coming back to the code edit runs dbedtCodigoEnter, which notes the code and state as they
    // are after the exit. The base opens no search itself.
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    SalvaPendencias(true);
}

void TfrmBase_Mov::spbtnPesqItemClick()
{
    if (QWidget* ativo = ControleAtivo()) ativo->clearFocus();
}

void TfrmBase_Mov::dbedtCodigoEnter()
{
    if (!cdsMestre->Active()) return;
    // Code and state are kept from before the typing, because dbedtCodigoExit needs them to undo
    // it.
    CodigoAnterior = cdsMestre->FieldByName(Info(3))->AsString();
    EstadoAnterior = cdsMestre->State();
}

void TfrmBase_Mov::dbedtCodigoExit()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (!cdsMestre->Active()) return;
    // A typed code that no record has is not kept: the window starts a new record under the
    // proposed key.
    if (!SaiCodigo(cdsMestre, EstadoAnterior, CodigoAnterior)) NovoRegistro();
}
