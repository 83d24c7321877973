/*
 * Edits the rows of MENSAGEM that have not yet expired, one at a time, through editors bound to
 * the dataset cdsMensagem. Showing the window opens the dataset and either locks it for reading or
 * starts a blank notice. Saving, cancelling and closing all go through SalvaPendencias, which
 * checks the fields, gives a new row its code, posts it and applies it to the database. When the
 * apply is refused, the dataset calls back erroGravacao, which tells a code already taken from any
 * other error through m_codigoAutomatico and m_conflitoCodigo. After a successful save from the
 * button, the next blank notice is started at once.
 */
#include "UMensagem.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDateEdit.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "ULogar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMensagem);

TfrmMensagem::TfrmMensagem(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmMensagem"));
    setWindowTitle(QStringLiteral("Mensagem para Usuários do sistema"));
    cdsMensagem = new TClientDataSet(this, QStringLiteral("cdsMensagem"));
    cdsMensagem->setObjectName(QStringLiteral("cdsMensagem"));
    // The filter also limits what can be edited here: a notice dated the 1st with 7 days gives the
    // 8th, which is later than today up to the 7th and no longer on the 8th, so from then on the
    // row is not loaded.
    cdsMensagem->CommandText = QStringLiteral("Select m.cod, m.assunto, m.data, m.dias, m.texto, m.usuario_cod ")
        + QStringLiteral("\r\n") + QStringLiteral("   from mensagem m   where m.data + m.dias > current_date");
    cdsMensagem->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    // The order matters: montaTela binds the editors to cdsMensagem, so the dataset has to exist
    // already, and conecta uses the buttons that montaTela creates.
    montaTela();
    conecta();
}

void TfrmMensagem::montaTela()
{
    dbedtAssunto = componente<QLineEdit>(this, "dbedtAssunto");
    lblAssunto = rotulo(QStringLiteral("Assunto.:"), dbedtAssunto, this, "lblAssunto");
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    lblData = rotulo(QStringLiteral("Data.:"), dbedtData, this, "lblData");
    dbedtDias = componente<QLineEdit>(this, "dbedtDias");
    lblMostrar = rotulo(QStringLiteral("Mostrar por "), dbedtDias, this, "lblMostrar");
    lblDias = botao<QLabel>(this, "lblDias", QStringLiteral("Dias"));
    dbmTexto = componente<QPlainTextEdit>(this, "dbmTexto");
    lblTexto = rotulo(QStringLiteral("Texto"), dbmTexto, this, "lblTexto");

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblAssunto, 0, 0);
    grade->addWidget(dbedtAssunto, 0, 1, 1, 4);
    grade->addWidget(lblData, 1, 0);
    grade->addWidget(dbedtData, 1, 1);
    grade->addWidget(lblMostrar, 1, 2);
    grade->addWidget(dbedtDias, 1, 3);
    grade->addWidget(lblDias, 1, 4);
    grade->addWidget(lblTexto, 2, 0);
    grade->addWidget(dbmTexto, 3, 0, 1, 5);
    auto* botoes = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir, btnFechar}) botoes->addWidget(b);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(botoes);

    // From here on the editors read and write the current row of cdsMensagem, so the rest of the
    // class works on field values and uses the widgets mainly for focus.
    DataBinding::bindEdit(dbedtAssunto, cdsMensagem, QStringLiteral("ASSUNTO"));
    dbedtData->SetDataSource(cdsMensagem);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtDias, cdsMensagem, QStringLiteral("DIAS"));
    DataBinding::bindMemo(dbmTexto, cdsMensagem, QStringLiteral("TEXTO"));
}

void TfrmMensagem::conecta()
{
    connect(btnGravar, &QPushButton::clicked, this, &TfrmMensagem::btnGravarClick);
    connect(btnFirst, &QToolButton::clicked, this, &TfrmMensagem::btnFirstClick);
    connect(btnLast, &QToolButton::clicked, this, &TfrmMensagem::btnLastClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmMensagem::btnNextClick);
    connect(btnPrior, &QToolButton::clicked, this, &TfrmMensagem::btnPriorClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmMensagem::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmMensagem::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmMensagem::btnFecharClick);
}

void TfrmMensagem::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    if (cdsMensagem->Active()) return;   // shown again (restored): nothing to reopen
    // Set before the permission test, because novaMensagem and SalvaPendencias read it and
    // btnGravarClick may run at the end of this method.
    SomenteLeitura = false;
    cdsMensagem->Open();
    if (TField* f = cdsMensagem->FindField(QStringLiteral("DATA"))) f->EditMask = QStringLiteral("99/99/9999");
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                         QStringLiteral("1"))) {
        // A true answer from VerificaPermissao is the restricted case. The buttons and the fields
        // are both locked: the fields because typing in a bound editor would otherwise still
        // change the row. Navigation stays available, starting from the last notice.
        btnGravar->setEnabled(false);
        btnCancelar->setEnabled(false);
        btnExcluir->setEnabled(false);
        for (const auto& f : cdsMensagem->Fields()) f->ReadOnly = true;
        cdsMensagem->Last();
        SomenteLeitura = true;
    } else {
        // Nothing is pending right after the opening, so the save part has nothing to do and this
        // call ends up starting a blank notice.
        btnGravarClick();
    }
}

void TfrmMensagem::novaMensagem()
{
    // Reached in read-only mode too, since btnCancelarClick and btnGravarClick end here; without
    // this test a locked window would begin an insertion.
    if (SomenteLeitura) return;
    cdsMensagem->Insert();
    cdsMensagem->SetValue(QStringLiteral("DATA"), TFuncaoGeral::DataSessao());
    cdsMensagem->SetValue(QStringLiteral("DIAS"), 7);
    // The snapshot must come after the default values are set. SalvaPendencias compares the row
    // with it, and a date or the 7 days filled in later would look like something the user typed.
    m_mensagemNova = RegistroBase::ValoresDoRegistro(cdsMensagem);
    dbedtData->setFocus(Qt::OtherFocusReason);
}

// Returns true when the caller may go on, because the data was saved, discarded or had no change,
// and false when a check or the database stopped it. Pergunta adds the yes/no question used on
// closing; the save button passes false and goes straight to the checks.
bool TfrmMensagem::SalvaPendencias(bool Pergunta)
{
    // A new notice typed without its subject is not dropped: it is told below.
    const bool novaDigitada = cdsMensagem->State() == TDataSetState::dsInsert
        && !RegistroBase::NovoIntocado(this, cdsMensagem, m_mensagemNova);
    if (!novaDigitada
        && TFuncaoConfig::SemAlteracaoPendente(cdsMensagem, QStringLiteral("ASSUNTO"), metaObject()->className(),
                                               SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
            != mbYes) {
        // Answering no discards both the row being edited and changes already posted but not
        // applied, and still returns true so that the window can close.
        cdsMensagem->Cancel();
        cdsMensagem->CancelUpdates();
        return true;
    }
    // The change count matters after a failed apply: the row is then posted and no longer in edit,
    // yet it still waits in the change log and has to be tried again.
    if (!TFuncaoGeral::EmEdicao(cdsMensagem) && cdsMensagem->ChangeCount() == 0) return true;
    if (cdsMensagem->FieldByName(QStringLiteral("ASSUNTO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Assunto está Vazio!"), dbedtAssunto);
        return false;
    }
    // A notice without a date or days would never be shown to anyone.
    if (cdsMensagem->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data está Vazia!"), dbedtData);
        return false;
    }
    if (cdsMensagem->FieldByName(QStringLiteral("DIAS"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Dias está Vazio!"), dbedtDias);
        return false;
    }
    if (TFuncaoGeral::EmEdicao(cdsMensagem)) {
        if (cdsMensagem->State() == TDataSetState::dsInsert) {
            // The code is taken as late as possible, just before the post, and kept in
            // m_codigoAutomatico so that erroGravacao can recognise a refusal caused by this very
            // code. A changed notice keeps the code it has.
            m_codigoAutomatico = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MENSAGEM"), QStringLiteral("COD"));
            cdsMensagem->SetValue(QStringLiteral("COD"), m_codigoAutomatico);
        }
        // Written for changes as well as insertions, so the row carries the user who saved it
        // last.
        cdsMensagem->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
        cdsMensagem->Post();
    }
    // The audit goes with the apply (insertion or change by the row's state);
    // a code taken by another workstation meanwhile gives the next one.
    try {
        const auto aplica = [this] {
            return LogarDataSet(cdsMensagem, QStringLiteral("Mensagem"), QStringLiteral("|COD"), QString());
        };
        // Stores the new code in the member as well as returning it: a second collision is
        // compared with the new code, not with the one already given up.
        const auto proxima = [this] {
            return m_codigoAutomatico = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MENSAGEM"), QStringLiteral("COD"));
        };
        if (!AplicaComChaveLivre(cdsMensagem, QStringLiteral("COD"), m_conflitoCodigo, aplica, proxima)) return false;
    } catch (const EAbort&) {
        // This handler stands before the general one because handlers are tried in order; an abort
        // goes on to the caller without the message below.
        throw;
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Mensagem não pode ser gravada."));
        return false;
    }
    // Every user is shown the notices again at the next login.
    TFuncaoConfig::ExecutaComando(QStringLiteral("Update UsuariosConf set Flag = ? where Campo = ?"), true,
                                  {QStringLiteral("N"), QStringLiteral("Mensagem_UPS")});
    return true;
}

// Called by the dataset for a row the database refused. If the cause is the automatic code, it
// just raises m_conflitoCodigo and stays silent, leaving AplicaComChaveLivre to deal with the
// collision; other errors go to the common reconciliation.
void TfrmMensagem::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (CodigoAutomaticoOcupado(ds, erro, tipo, delta, QStringLiteral("COD"), m_codigoAutomatico)) {
        m_conflitoCodigo = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

void TfrmMensagem::btnGravarClick()
{
    // A failed check leaves the row as typed, so the user can correct it; starting a new notice
    // here would lose it.
    if (!SalvaPendencias(false)) return;
    novaMensagem();
}

void TfrmMensagem::btnCancelarClick()
{
    // Cancel drops the edit in progress and CancelUpdates the posted changes. Both are needed
    // before btnGravarClick, which would otherwise save what the user has just given up.
    cdsMensagem->Cancel();
    cdsMensagem->CancelUpdates();
    btnGravarClick();
}

void TfrmMensagem::btnExcluirClick()
{
    // A blank notice just started has no subject, so the button ends here without asking for
    // confirmation.
    if (dbedtAssunto->text().trimmed().isEmpty() || cdsMensagem->IsEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    if (cdsMensagem->State() == TDataSetState::dsInsert) {
        // Never stored: nothing to delete.
        cdsMensagem->Cancel();
        return;
    }
    // Unsaved typing is dropped first, so that the deletion starts from the row as it was loaded.
    if (cdsMensagem->State() == TDataSetState::dsEdit) cdsMensagem->Cancel();
    cdsMensagem->Delete();
    // With zero errors tolerated, a refused deletion gives a non-zero count; CancelUpdates then
    // brings the row back, so the screen does not show as deleted what is still stored.
    if (cdsMensagem->ApplyUpdates(0) != 0) cdsMensagem->CancelUpdates();
}

// The four handlers differ in the letter alone: F, L, N and P for first, last, next and prior.
// Both step buttons are handed over whichever one was clicked.
void TfrmMensagem::btnFirstClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsMensagem, QStringLiteral("F")); }
void TfrmMensagem::btnLastClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsMensagem, QStringLiteral("L")); }
void TfrmMensagem::btnNextClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsMensagem, QStringLiteral("N")); }
void TfrmMensagem::btnPriorClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsMensagem, QStringLiteral("P")); }

void TfrmMensagem::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A save stopped by a check keeps the window, and what was typed, open.
    if (!SalvaPendencias(true)) {
        // caNone cancels the closing; the base class is not called, so the form remains as it was.
        Action = caNone;
        return;
    }
    TfrmCustomBase::FormClose(Sender, Action);
}

void TfrmMensagem::btnFecharClick() { fechaJanela(); }
