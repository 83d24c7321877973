/*
 * Carries the shared behaviour of windows that edit one record at a time, and leaves the table,
 * checks, delete guards and search to virtual methods. FormShow opens the dataset and starts a
 * working record; after that a typed or searched code goes through localiza, and changes go
 * through SalvaPendencias, then ValidaGravacao, then Aplica. EAbort is caught in the code exit,
 * search and save handlers, where it ends the action and leaves the record as it stands. AposMover
 * is called after moves so that a window can refresh what depends on the current record.
 */
#include "UCadEndereco.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralSQL.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Guards are tried in the order given, so when several tables use the value the user sees the
// message of the first match. The result is an empty string when none matches.
QString PrimeiraGuarda(std::initializer_list<TGuardaEndereco> guardas, const QVariant& valor)
{
    DbConnection* con = &dmConexao->SQLConexao;
    for (const TGuardaEndereco& g : guardas) {
        // Table and column names cannot be bound as parameters, so they go into the text through
        // IdentificadorSQL, while the value is bound to the placeholder. The select stops at the
        // first row, and a valid result means that one exists.
        const QString sql = QStringLiteral("select first 1 1 from ") + TFuncaoGeralSQL::IdentificadorSQL(QLatin1String(g.tabela))
            + QStringLiteral(" where ") + TFuncaoGeralSQL::IdentificadorSQL(QLatin1String(g.campo)) + QStringLiteral(" = ?");
        try {
            if (con->selectValue(sql, {valor}).isValid()) return QString::fromUtf8(g.mensagem);
        } catch (const DbError& e) {
            // Other errors are thrown again, since swallowing them would make a failed check look
            // like a code that is not in use.
            if (e.sqlCode() != -204) throw;   // table unknown here: nothing uses the code there
        }
    }
    return QString();
}

// The field names are set before conecta, which binds the edits by them. IniciaRegistro is pure
// virtual and cannot be called during construction, so the first working record waits for
// FormShow.
TfrmCadEndereco::TfrmCadEndereco(QWidget* parent, const QString& nomeDataSet, const QString& campoChave,
                                 const QString& campoNome)
    : TfrmCustomBase(parent), m_campoChave(campoChave), m_campoNome(campoNome)
{
    cdsCadastro = new TClientDataSet(this, nomeDataSet);
    montaTela();
    conecta();
}

void TfrmCadEndereco::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(110);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // Keeps the focus in the code field on a click, so opening the search does not first run the
    // code exit.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    lblNome = rotulo(QStringLiteral("Nome:"), dbedtNome, this, QStringLiteral("lblNome"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    // Rows 0 and 1 are taken by code and name, so a derived window adds its own fields from row 2
    // on.
    gradeCampos = new QGridLayout;
    gradeCampos->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    gradeCampos->addLayout(linhaCodigo, 0, 1);
    gradeCampos->addWidget(lblNome, 1, 0);
    gradeCampos->addWidget(dbedtNome, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(gradeCampos);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

void TfrmCadEndereco::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, m_campoChave);
    DataBinding::bindEdit(dbedtNome, cdsCadastro, m_campoNome);
    // Updates and deletions find the row by its key alone.
    cdsCadastro->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(m_campoChave)->InKey = true;
    };
    // Moves made by the dataset itself reach AposMover here, and several handlers also call it
    // directly. It can run twice for one move, so an override must stand being repeated.
    cdsCadastro->AfterScroll = [this](TClientDataSet&) { AposMover(); };
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCadEndereco::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmCadEndereco::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmCadEndereco::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmCadEndereco::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmCadEndereco::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCadEndereco::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadEndereco::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadEndereco::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCadEndereco::btnFecharClick);
}

bool TfrmCadEndereco::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The first lambda handles F2 and zeroes the key, and the second blanks a character
            // that TeclaDeCodigo refuses. When RepassaTecla returns true the edit never receives
            // the key press.
            if (RepassaTecla(event, [this](int& t) { dbedtCodigoKeyDown(t); },
                             [](QChar& c) { if (!RegistroBase::TeclaDeCodigo(c)) c = QChar(); }))
                return true;
            break;
        case QEvent::FocusIn:
            dbedtCodigoEnter();
            break;
        case QEvent::FocusOut:
            // A FocusOut that SaidaReal does not accept is ignored, so the typed code is not acted
            // on at that point.
            if (SaidaReal(event)) dbedtCodigoExit();
            break;
        default:
            break;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCadEndereco::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsCadastro, {btnGravar, btnCancelar, btnExcluir});
    if (!SomenteLeitura) IniciaRegistro();
    // Called in read-only mode too, where no working record is started but the window must still
    // match the record shown.
    AposMover();
}

bool TfrmCadEndereco::Aplica()
{
    // A DbError and a nonzero error count both become false, so callers have a single failure to
    // test.
    try {
        return cdsCadastro->ApplyUpdates(0) == 0;
    } catch (const DbError&) {
        return false;
    }
}

bool TfrmCadEndereco::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Drops both the edit in progress and posted changes not yet applied. No new record is
        // started here; that is left to the caller.
        cdsCadastro->Cancel();
        cdsCadastro->CancelUpdates();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // The checks come first, so a refused record is not stamped with the user. FindField gives
    // null when the table has no USU column, and the stamp is then skipped.
    if (TField* usu = UsuarioAoGravar() ? cdsCadastro->FindField(QStringLiteral("USU")) : nullptr) {
        // A record already posted but not applied is back in browse state and must be put in edit
        // before its field can be set.
        if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
        usu->SetValue(dmGeral ? dmGeral->CodigoUsuario : QString());
    }
    // Posting must come before Aplica, which sends only posted records. It stands outside Aplica's
    // try, so an exception raised while posting goes to the caller.
    cdsCadastro->CheckBrowseMode();
    return Aplica();
}

// "25" is looked up as the number 25, while "" or "x" counts as not found. A miss starts a working
// record only when writing is allowed and none is being inserted.
void TfrmCadEndereco::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    if (!ok || !cdsCadastro->Locate(m_campoChave, n)) {
        if (!SomenteLeitura && cdsCadastro->State() != TDataSetState::dsInsert) IniciaRegistro();
    }
    AposMover();
}

// Remembers the state and code from before typing, for SaidaCodigo to use at the exit.
void TfrmCadEndereco::dbedtCodigoEnter()
{
    if (!cdsCadastro->Active()) return;
    m_estadoCodigo = cdsCadastro->State();
    m_codigoEntrada = cdsCadastro->FieldByName(m_campoChave)->AsString();
}

// The typed code only says which record to show: it is taken back from the
// record it was typed over before the pending changes are offered for saving.
void TfrmCadEndereco::dbedtCodigoExit()
{
    if (!cdsCadastro->Active()) return;
    // The event filter runs before the edit handles its own loss of focus, so the typed text is
    // dealt with here, ahead of SaidaCodigo.
    RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsCadastro, m_campoChave);
    QString codigo;
    try {
        // Being local to the try block, janela is released both on a normal end and on EAbort, and
        // before localiza runs.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsCadastro, m_estadoCodigo, m_campoChave, m_codigoEntrada);
    } catch (const EAbort&) {
        return;
    }
    // A new record without a name is dropped, which frees localiza to show the requested record or
    // start afresh.
    if (cdsCadastro->State() == TDataSetState::dsInsert
        && cdsCadastro->FieldByName(m_campoNome)->AsString().trimmed().isEmpty())
        cdsCadastro->Cancel();
    localiza(codigo);
}

void TfrmCadEndereco::dbedtCodigoKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) {
        spbtnPesqCod->click();
        // Zeroing the key, passed by reference, marks F2 as handled for the caller.
        Key = 0;
    }
}

void TfrmCadEndereco::spbtnPesqCodClick()
{
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    const QString codigo = PesquisaCodigo();
    if (codigo.isEmpty()) return;
    // The dataset can still be on an untouched new record after SalvaPendencias returns true, and
    // it has to leave insert before moving to the chosen code.
    if (cdsCadastro->State() == TDataSetState::dsInsert) cdsCadastro->Cancel();
    localiza(codigo);
}

void TfrmCadEndereco::btnGravarClick()
{
    // A new record left empty is refused with the window's own message, as
    // one whose name holds only blanks.
    if (!SomenteLeitura && cdsCadastro->Active() && cdsCadastro->State() == TDataSetState::dsInsert
        && cdsCadastro->FieldByName(m_campoNome)->AsString().trimmed().isEmpty()) {
        try {
            // Called directly because SalvaPendencias returns early when it finds nothing pending,
            // before it reaches the window's checks.
            if (!ValidaGravacao()) return;
        } catch (const EAbort&) {
            return;
        }
    }
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A new record starts only after a true result, so a refused save keeps the typed data for
    // correction.
    if (gravou && !SomenteLeitura) IniciaRegistro();
    AposMover();
}

void TfrmCadEndereco::btnCancelarClick()
{
    cdsCadastro->Cancel();
    cdsCadastro->CancelUpdates();
    if (!SomenteLeitura) IniciaRegistro();
    AposMover();
}

bool TfrmCadEndereco::ConfirmaExclusao() { return !TFuncaoGeral::CancelaExclusao(); }

void TfrmCadEndereco::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    if (cdsCadastro->State() == TDataSetState::dsInsert) return;   // never saved: nothing to delete
    const QString codigo = cdsCadastro->FieldByName(m_campoChave)->AsString();
    // The guards run before the confirmation, so a code in use shows its reason and the user is
    // never asked.
    const QString motivo = MotivoBloqueio(codigo);
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (!ConfirmaExclusao()) return;
    cdsCadastro->Delete();
    if (!Aplica()) {
        // The row is already gone from the local dataset when the apply fails. CancelUpdates
        // brings it back, so the window again agrees with the database.
        cdsCadastro->CancelUpdates();
        return;
    }
    btnCancelarClick();
}

// AposMover follows Navega in all four handlers, so the window is refreshed even when the dataset
// was already at the end and did not move.
void TfrmCadEndereco::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("F"), true); AposMover(); }
void TfrmCadEndereco::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("P"), true); AposMover(); }
void TfrmCadEndereco::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("N"), true); AposMover(); }
void TfrmCadEndereco::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("L"), true); AposMover(); }
void TfrmCadEndereco::btnFecharClick() { fechaJanela(); }
