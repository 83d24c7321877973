/*
 * Edits the benefit classes one record at a time on a dataset that holds the whole table. The
 * constructor builds the widgets and binds them, and FormShow opens the dataset and, when writing
 * is allowed, leaves it on a new record with a proposed code. A code typed or picked in the search
 * ends in localiza, which shows the stored class or falls back to a new record. Pending changes
 * are validated and applied in SalvaPendencias. A completed save, cancel or delete goes back to
 * NovoRegistro, so a writable window normally rests in insert state.
 */
#include "UCadClassBeneficio.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmCadClassBeneficio);

TFrmCadClassBeneficio::TFrmCadClassBeneficio(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmCadClassBeneficio"));
    setWindowTitle(QStringLiteral("Cadastro de Classificação de Benefício"));
    // The dataset must exist before conecta, which binds the edits to it and sets its update
    // handler. The order by in its query makes first, prior, next and last follow the code.
    cdsTipoBeneficio = new TClientDataSet(this, QStringLiteral("cdsTipoBeneficio"));
    cdsTipoBeneficio->CommandText = QStringLiteral("select * from tipobeneficios order by codigo_tipoben");
    montaTela();
    conecta();
}

void TFrmCadClassBeneficio::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    // The edit is created before its label because rotulo takes the edit as an argument. The
    // description below keeps the same order.
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // Without focus of its own, a click on this button leaves the focus in the code field, so no
    // FocusOut fires and dbedtCodigoExit does not run ahead of the search.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbedtDescricao = componente<QLineEdit>(this, "dbedtDescricao");
    dbedtDescricao->setMaxLength(50);
    lblDescricao = rotulo(QStringLiteral("Descrição:"), dbedtDescricao, this, QStringLiteral("lblDescricao"));
    // The four navigation pointers are still unset here. This call has to fill them before the row
    // below adds them and conecta connects them.
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblDescricao, 1, 0);
    grade->addWidget(dbedtDescricao, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

void TFrmCadClassBeneficio::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsTipoBeneficio, QStringLiteral("CODIGO_TIPOBEN"));
    DataBinding::bindEdit(dbedtDescricao, cdsTipoBeneficio, QStringLiteral("DESCRICAO"));
    // Updates and deletions find the row by its code.
    cdsTipoBeneficio->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // The flags of all fields are cleared first, so no column marked as key before stays in
        // the search for the row beside the code. A changed description therefore does not stop
        // the row from being found.
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->InKey = true;
    };
    // The filter receives the events of the code field before the edit handles them itself.
    // Without it neither F2 nor the enter and exit logic would run.
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TFrmCadClassBeneficio::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmCadClassBeneficio::btnFecharClick);
}

// Only the code field is treated here. F2 and refused characters are swallowed, while focus events
// run their handler and still go on to the base class, so the edit keeps its normal focus
// behaviour.
bool TFrmCadClassBeneficio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCod->click();
                return true;
            }
            const QString t = k->text();
            // Only printable characters are tested. Arrow keys have empty text and Backspace gives
            // a control character, so both still reach the edit, while a printable character that
            // TeclaDeCodigo refuses is dropped.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        } else if (event->type() == QEvent::FocusIn) {
            dbedtCodigoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TFrmCadClassBeneficio::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Abre's result is kept as the read-only flag that the save, new record and delete paths test
    // later, so it must be set before NovoRegistro is called.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsTipoBeneficio, {btnGravar, btnCancelar, btnExcluir});
    if (!SomenteLeitura) NovoRegistro();
}

// Does nothing when read only or closed, so callers need not test first. The proposed code is only
// set in the working record, and nothing reaches the database until SalvaPendencias applies it.
void TFrmCadClassBeneficio::NovoRegistro()
{
    if (SomenteLeitura || !cdsTipoBeneficio->Active()) return;
    cdsTipoBeneficio->Insert();
    cdsTipoBeneficio->SetValue(QStringLiteral("CODIGO_TIPOBEN"), TFuncaoGeral::ProximoCodigoTabela(
                                                                     QStringLiteral("TipoBeneficios"),
                                                                     QStringLiteral("Codigo_TipoBen")));
    // If the code field had the focus, this move raises its FocusOut and so runs dbedtCodigoExit.
    dbedtDescricao->setFocus(Qt::OtherFocusReason);
}

// True means the caller may go on: nothing was pending, the user gave the changes up, or they were
// applied. False means the record stays as it is for correction, after a failed check or a refused
// apply.
bool TFrmCadClassBeneficio::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsTipoBeneficio, QStringLiteral("DESCRICAO"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    // With Pergunta false the question is skipped and the save goes ahead, as for the save button.
    // With it true, any answer other than yes discards the changes.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel drops the edit in progress and CancelUpdates drops changes already posted but not
        // yet applied. Either one alone could leave part of the change behind.
        cdsTipoBeneficio->Cancel();
        cdsTipoBeneficio->CancelUpdates();
        NovoRegistro();
        return true;
    }
    // Trimming makes a code or description of blanks count as empty, so "   " is refused like "".
    if (cdsTipoBeneficio->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código deve ser informado!"), dbedtCodigo);
        return false;
    }
    const QString descricao = cdsTipoBeneficio->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (descricao.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição deve ser informada!"), dbedtDescricao);
        return false;
    }
    // This check depends on the dataset state, so it must come before CheckBrowseMode, which posts
    // the record and ends the insert state.
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsTipoBeneficio->State(), QStringLiteral("TipoBeneficios"),
                                          QStringLiteral("DESCRICAO"), descricao)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Classificação já cadastrada"), dbedtDescricao);
        return false;
    }
    // Apply errors are reported record by record by the base form.
    try {
        // CheckBrowseMode posts the working record so that ApplyUpdates has it to send.
        // ApplyUpdates(0) tolerates no error and returns the error count, so 0 is success. A
        // DbError becomes false, and other exceptions pass to the caller.
        cdsTipoBeneficio->CheckBrowseMode();
        return cdsTipoBeneficio->ApplyUpdates(0) == 0;
    } catch (const DbError&) {
        return false;
    }
}

// Text that is not a whole number counts as not found: "12" is looked up as 12, while "" or "1a"
// never reaches Locate. A miss starts a new record unless one is already being inserted. When read
// only, NovoRegistro returns at once and the window stays on its current record.
void TFrmCadClassBeneficio::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    if (!ok || !cdsTipoBeneficio->Locate(QStringLiteral("CODIGO_TIPOBEN"), n)) {
        if (cdsTipoBeneficio->State() != TDataSetState::dsInsert) NovoRegistro();
    }
}

// Keeps the state and code as they were before typing, because at the exit the field may already
// hold the typed code. SaidaCodigo needs both to tell them apart.
void TFrmCadClassBeneficio::dbedtCodigoEnter()
{
    if (!cdsTipoBeneficio->Active()) return;
    m_estadoCodigo = cdsTipoBeneficio->State();
    m_codigoEntrada = cdsTipoBeneficio->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->AsString();
}

// The typed code only says which class to show: it is taken back from the
// record it was typed over (a stored class keeps its code, a new one the
// proposed code) before the pending changes are offered for saving.
void TFrmCadClassBeneficio::dbedtCodigoExit()
{
    if (!cdsTipoBeneficio->Active()) return;
    QString codigo;
    {
        // The inner block limits the life of janela to the SaidaCodigo call, so it is released
        // before localiza moves the dataset.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsTipoBeneficio, m_estadoCodigo, QStringLiteral("CODIGO_TIPOBEN"),
                                            m_codigoEntrada);
    }
    // A new record without a description holds nothing to keep. Cancelling it takes the dataset
    // out of insert, so an unknown code makes localiza start again: typing 99 when no class 99
    // exists gives a new record with the proposed code, not 99.
    if (cdsTipoBeneficio->State() == TDataSetState::dsInsert
        && cdsTipoBeneficio->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
        cdsTipoBeneficio->Cancel();
    localiza(codigo);
}

// Pending changes are settled before the search opens, since the choice moves the dataset to
// another record. An empty choice leaves the current record alone.
void TFrmCadClassBeneficio::spbtnPesqCodClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    // The column names Cod and Nome must match the aliases in the select below and the two names
    // passed to Pesquisa.
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Beneficio"), QString(), 280);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Tipo de Benefício"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select codigo_tipoben as Cod, descricao as Nome from TipoBeneficios order by codigo_tipoben"), false);
    if (codigo.isEmpty()) return;
    // SalvaPendencias can return true with the dataset still on a new record, for instance after
    // the user declines to save, so that record is dropped before the chosen class is located.
    if (cdsTipoBeneficio->State() == TDataSetState::dsInsert) cdsTipoBeneficio->Cancel();
    localiza(codigo);
}

// Saves without asking. A failed save or an EAbort leaves the typed data on screen, and only a
// true result moves on to a new record.
void TFrmCadClassBeneficio::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) NovoRegistro();
}

void TFrmCadClassBeneficio::btnCancelarClick()
{
    cdsTipoBeneficio->Cancel();
    cdsTipoBeneficio->CancelUpdates();
    NovoRegistro();
}

void TFrmCadClassBeneficio::btnExcluirClick()
{
    // A record in insert state was never stored, so there is nothing to delete in the database.
    if (SomenteLeitura || !cdsTipoBeneficio->Active() || cdsTipoBeneficio->State() == TDataSetState::dsInsert) return;
    const QString codigo = cdsTipoBeneficio->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->AsString();
    // The use check runs before the question, so the user is not asked to confirm a delete that
    // will be refused. A result of 3 blocks it and shows 3 in the message; 0 lets it go on.
    const int usos = TFuncaoGeral::AbreSQL1(QStringLiteral("select codigo_tipoben from  beneficios where codigo_tipoben=?"),
                                            {codigo.toLongLong()});
    if (usos > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível excluir este tipo de benefício, pois existe(m) ")
                               + QString::number(usos) + QStringLiteral(" benefício(s) referentes a ele!"));
        return;
    }
    if (cdsTipoBeneficio->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Delete removes the row only from the local dataset. ApplyUpdates sends the deletion to the
    // database, and a result of 0 means it was accepted.
    cdsTipoBeneficio->Delete();
    if (cdsTipoBeneficio->ApplyUpdates(0) != 0) return;
    // Reuses the cancel path to clear what is left of the edit and start a new record.
    btnCancelarClick();
}

// The letter tells Navega which move to make: F first, P prior, N next, L last. All four handlers
// pass the same prior and next buttons.
void TFrmCadClassBeneficio::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTipoBeneficio, QStringLiteral("F"), true); }
void TFrmCadClassBeneficio::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTipoBeneficio, QStringLiteral("P"), true); }
void TFrmCadClassBeneficio::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTipoBeneficio, QStringLiteral("N"), true); }
void TFrmCadClassBeneficio::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTipoBeneficio, QStringLiteral("L"), true); }
void TFrmCadClassBeneficio::btnFecharClick() { fechaJanela(); }
