/*
 * Edits the PROFAUT table one record at a time through a client dataset bound to the form's edits.
 * Outside read-only mode the window rests on a new record: showing, cancelling and deleting lead
 * to btnGravarClick, which runs SalvaPendencias and then novoRegistro. Leaving the code field or
 * picking from the search leads to localiza, which moves to an existing record or falls back to
 * that same path. Changes gather in the dataset and reach the database through ApplyUpdates, with
 * SomenteLeitura, set on show, barring edits.
 */
#include "UCadProfAutorizador.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UValidadorMaiusculas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadProfAutorizador);

namespace {
const QString Cod = QStringLiteral("COD");
const QString Nome = QStringLiteral("NOME");

// Tells whether the query gives at least one row. Without a data module the answer is false, the
// same as for no match.
bool existe(const QString& sql, const QVariantList& parametros)
{
    return dmConexao && !dmConexao->SQLConexao.select(sql, parametros).isEmpty();
}
} // namespace

// The order matters: widgets exist before they are laid out and bound, and the event filter and
// signals are attached last, so no handler runs on a half-built form. The dataset gets its command
// here but is opened in FormShow.
TfrmCadProfAutorizador::TfrmCadProfAutorizador(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCadProfAutorizador"));
    setWindowTitle(QStringLiteral("Cadastro de Profissional Autorizador de Laudo AIH"));
    cdsProfAut = new TClientDataSet(this, QStringLiteral("cdsProfAut"));
    cdsProfAut->CommandText = QStringLiteral("Select * from ProfAut");

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    // Nine digits keep a typed code at 999999999 or below, which still fits a 32-bit integer.
    dbedtCodigo->setMaxLength(9);
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setToolTip(QStringLiteral("Pesquisa Profissional Autorizador"));
    // Without focus of its own, a click on this button does not pull focus out of the code field,
    // so the click by itself does not set off dbedtCodigoExit.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(60);
    dbedtNome->setValidator(new TValidadorMaiusculas(nullptr, dbedtNome));
    dbedtOrgaoEmissor = componente<QLineEdit>(this, "dbedtOrgaoEmissor");
    dbedtOrgaoEmissor->setMaxLength(15);
    dbedtNrDocumento = componente<QLineEdit>(this, "dbedtNrDocumento");
    dbedtNrDocumento->setMaxLength(15);
    dbcbTpDocumento = componente<QComboBox>(this, "dbcbTpDocumento");
    // documentoValido and dbedtNrDocumentoExit compare TPDOCUMENTO with these same texts, so a
    // change here must be made there too.
    dbcbTpDocumento->addItems({QStringLiteral("CPF"), QStringLiteral("CNS")});
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one grid row. linha is captured by reference and raised in the last statement, after
    // the label has used it, so label and field share a row: Código gets row 0, Nome row 1. With
    // no extra widgets the edit stretches over the row; otherwise a trailing stretch keeps edit
    // and buttons together on the left.
    const auto par = [&](const QString& titulo, const char* nomeRotulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        auto* l = new QHBoxLayout;
        l->addWidget(e, resto.size() ? 0 : 1);
        for (QWidget* w : resto) l->addWidget(w);
        if (resto.size()) l->addStretch();
        g->addWidget(rotulo(titulo, e, this, QLatin1String(nomeRotulo)), linha, 0);
        g->addLayout(l, linha++, 1);
    };
    par(QStringLiteral("Código:"), "lblCodigo", dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    par(QStringLiteral("Nome:"), "lblNome", dbedtNome, {});
    par(QStringLiteral("Órgão Emissor:"), "lblOrgaoEmissor", dbedtOrgaoEmissor, {});
    par(QStringLiteral("Tipo Documento:"), "lblTpDocumento", dbcbTpDocumento, {});
    par(QStringLiteral("Nro Docto:"), "lblNrDocumento", dbedtNrDocumento, {});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnCancelar, btnFechar}));

    DataBinding::bindEdit(dbedtCodigo, cdsProfAut, Cod);
    DataBinding::bindEdit(dbedtNome, cdsProfAut, Nome);
    DataBinding::bindEdit(dbedtOrgaoEmissor, cdsProfAut, QStringLiteral("ORGAOEMISSOR"));
    DataBinding::bindEdit(dbedtNrDocumento, cdsProfAut, QStringLiteral("NRDOCUMENTO"));
    DataBinding::bindComboBox(dbcbTpDocumento, cdsProfAut, QStringLiteral("TPDOCUMENTO"), false);
    // Runs before each record is written and leaves COD as the sole key field. NOME and the
    // document columns can be edited, so they must not take part in identifying the row.
    cdsProfAut->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName == Cod;
    };
    // A code already taken is not reported as an error here. It raises m_conflitoChave, which
    // SalvaPendencias passes to AplicaComChaveLivre; other failures go to ErroReconciliacao.
    cdsProfAut->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("PROFAUT"), Cod)) m_conflitoChave = true;
        else ErroReconciliacao(ds, e, k, d);
    };

    for (QLineEdit* e : {dbedtCodigo, dbedtNrDocumento}) e->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCadProfAutorizador::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCadProfAutorizador::btnFecharClick);
}

// Focus events are handled and then passed to the base class, so the edits still process them.
// True is returned just for keys that must not reach the code field.
bool TfrmCadProfAutorizador::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (watched == dbedtCodigo) {
        if (tipo == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Drops printable characters that are not digits: "a" is swallowed, "7" goes through.
            // Backspace and Enter carry control characters and F2 carries no text, so they pass
            // this test.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCodClick();
                return true;
            }
        } else if (tipo == QEvent::FocusIn) {
            dbedtCodigoEnter();
        } else if (tipo == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    } else if (watched == dbedtNrDocumento && tipo == QEvent::FocusOut) {
        dbedtNrDocumentoExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCadProfAutorizador::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsProfAut->Open();
    // Must be set before the branch below, since btnGravarClick and novoRegistro read it. Without
    // dmGeral the permission is asked for an empty user code.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Disabling the buttons does not stop typing in the bound edits, so the fields are locked
        // as well. The window then rests on the last record instead of a new one.
        for (const auto& f : cdsProfAut->Fields()) f->ReadOnly = true;
        cdsProfAut->Last();
    } else {
        btnGravarClick();
    }
}

// The code is fetched now but the row is written later, so another station can take the same
// number in between. That is why the save is given a way to fetch a fresh one.
void TfrmCadProfAutorizador::novoRegistro()
{
    if (SomenteLeitura || !cdsProfAut->Active()) return;
    cdsProfAut->Insert();
    cdsProfAut->SetValue(Cod, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("ProfAut"), QStringLiteral("cod")));
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

void TfrmCadProfAutorizador::localiza(const QString& codigo)
{
    bool ok = false;
    // " 12 " is trimmed and looked up as 12. Empty or non-numeric text leaves ok false and skips
    // the lookup, ending in the same place as a code that is not found.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (ok && cdsProfAut->Locate(Cod, n)) return;
    // The typed code is never taken: a new record keeps the next free one.
    if (cdsProfAut->State() != TDataSetState::dsInsert) btnGravarClick();
}

// Keeps the state and code as they were before typing; dbedtCodigoExit needs both, so the two
// handlers work as a pair.
void TfrmCadProfAutorizador::dbedtCodigoEnter()
{
    if (!cdsProfAut->Active()) return;
    EstadoAnterior = cdsProfAut->State();
    CodigoAnterior = cdsProfAut->FieldByName(Cod)->AsString();
}

void TfrmCadProfAutorizador::dbedtCodigoExit()
{
    if (!cdsProfAut->Active() || SomenteLeitura) return;
    QString codigo;
    try {
        // The guard lasts until the end of the try block, so it is already released when localiza
        // runs. An EAbort leaves the current record where it is.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsProfAut, EstadoAnterior, Cod, CodigoAnterior);
    } catch (const EAbort&) {
        return;
    }
    localiza(codigo);
}

void TfrmCadProfAutorizador::spbtnPesqCodClick()
{
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    try {
        // Pending changes are settled before the search, because localiza may move to another
        // record. False or EAbort keeps the user on the current one.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 250);
    // The column name must match the "as Docto" alias in the query below.
    pesquisa.AdicionaColuna(QStringLiteral("Docto"), QStringLiteral("Documento"), QStringLiteral("E"), 70);
    const QString codigo =
        pesquisa.Pesquisa(QStringLiteral("Profissional Autorizador"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                          QStringLiteral("Select Cod, Nome, nrdocumento as Docto from profaut order by nome"), false);
    localiza(codigo);
}

// CPF or CNS, as the kind says; an empty CPF is accepted, an empty CNS only
// when the installation does not require it.
bool TfrmCadProfAutorizador::documentoValido(bool mensagens) const
{
    const QString numero = cdsProfAut->FieldByName(QStringLiteral("NRDOCUMENTO"))->AsString().trimmed();
    const QString tipo = cdsProfAut->FieldByName(QStringLiteral("TPDOCUMENTO"))->AsString();
    if (tipo == QLatin1String("CPF")) {
        if (numero.isEmpty() || TCheckCPF::IsValid(numero)) return true;
        if (mensagens) TFuncaoGeral::Mensagem(QStringLiteral("Número do CPF inválido"));
        return false;
    }
    // Unlike the CPF branch, an empty number is passed on, since the CNS check itself decides
    // whether it is required.
    if (tipo == QLatin1String("CNS")) return TFuncaoLocal::ValidaCNS(numero, QString(), false, mensagens);
    // With no kind chosen even "123" passes here; SalvaPendencias refuses that case in a separate
    // step.
    return true;
}

void TfrmCadProfAutorizador::dbedtNrDocumentoExit()
{
    if (!cdsProfAut->Active() || SomenteLeitura) return;
    // An empty CPF waits for the save; the CNS check says itself when its number is required.
    if (cdsProfAut->FieldByName(QStringLiteral("TPDOCUMENTO"))->AsString() == QLatin1String("CPF")
        && cdsProfAut->FieldByName(QStringLiteral("NRDOCUMENTO"))->AsString().trimmed().isEmpty())
        return;
    // The result is dropped on purpose of flow: leaving the field shows the message but does not
    // hold the focus. SalvaPendencias repeats the check and is what blocks the save.
    documentoValido(true);
}

// True means the caller may go on, because nothing was pending, the changes were discarded, or
// they were applied. False means the record still needs attention and must stay current.
bool TfrmCadProfAutorizador::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsProfAut, Nome, metaObject()->className(), SomenteLeitura)) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel drops the edit in progress and CancelUpdates drops changes posted but not yet
        // applied. Both are needed to be rid of a record whose earlier apply failed.
        cdsProfAut->Cancel();
        cdsProfAut->CancelUpdates();
        return true;
    }
    if (cdsProfAut->FieldByName(Cod)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do profissional inválido"), dbedtCodigo);
        return false;
    }
    const QString nome = cdsProfAut->FieldByName(Nome)->AsString().trimmed();
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do profissional vazio"), dbedtNome);
        return false;
    }
    if (!documentoValido(true)) {
        dbedtNrDocumento->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A number is a CPF or a CNS by its kind: without one it cannot be checked.
    if (!cdsProfAut->FieldByName(QStringLiteral("NRDOCUMENTO"))->AsString().trimmed().isEmpty()
        && cdsProfAut->FieldByName(QStringLiteral("TPDOCUMENTO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o tipo do documento (CPF ou CNS)."), dbcbTpDocumento);
        return false;
    }
    // Just new records are checked, because an existing one would find its own row and could not
    // be saved again under the same name.
    if (cdsProfAut->State() == TDataSetState::dsInsert
        && existe(QStringLiteral("select first 1 cod from profaut where nome = ?"), {cdsProfAut->FieldByName(Nome)->AsString()})) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do profissional já existente"), dbedtNome);
        return false;
    }
    // A record can be back in browse state with its change still pending, for example after a
    // failed apply. SetValue needs edit state, so it is reopened first.
    if (cdsProfAut->State() == TDataSetState::dsBrowse) cdsProfAut->Edit();
    cdsProfAut->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant());
    cdsProfAut->Post();
    // ApplyUpdates(0) tolerates no errors. If the code was taken, the reconcile handler sets
    // m_conflitoChave during that call, and the last lambda supplies the next code.
    return AplicaComChaveLivre(
        cdsProfAut, Cod, m_conflitoChave, [this] { return cdsProfAut->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("ProfAut"), QStringLiteral("cod"))); });
}

void TfrmCadProfAutorizador::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A failed save leaves the user's record in place; a new one starts after success, which
    // includes having had nothing to save.
    if (gravou && !SomenteLeitura) novoRegistro();
}

void TfrmCadProfAutorizador::btnCancelarClick()
{
    cdsProfAut->Cancel();
    cdsProfAut->CancelUpdates();
    // With the changes gone, this goes through the save path to reach a new record.
    btnGravarClick();
}

void TfrmCadProfAutorizador::btnExcluirClick()
{
    if (SomenteLeitura || !cdsProfAut->Active() || cdsProfAut->IsEmpty()) return;
    // A record still being inserted has no row in the table to delete.
    if (cdsProfAut->State() == TDataSetState::dsInsert) return;
    // Leaving edit mode restores the stored name, so the check below looks for the name the
    // reports were saved with, not one half typed.
    if (TFuncaoGeral::EmEdicao(cdsProfAut)) cdsProfAut->Cancel();
    // Reports refer to the professional by name, not by code, hence the lookup by NOME.
    if (existe(QStringLiteral("select first 1 1 from laudointhosp where profaut = ?"), {cdsProfAut->FieldByName(Nome)->AsString()})) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel excluir, existe nome do profissional no cadastro de laudos"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsProfAut->Delete();
    if (cdsProfAut->ApplyUpdates(0) != 0) {
        // Brings the record back into the dataset when the database refused the deletion;
        // otherwise it would stay pending and be sent with the next save.
        cdsProfAut->CancelUpdates();
        return;
    }
    btnCancelarClick();
}

// The letter picks the move: F first, P prior, N next, L last. btnPrior and btnNext are passed
// whichever button was clicked.
void TfrmCadProfAutorizador::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfAut, QStringLiteral("F"), true); }
void TfrmCadProfAutorizador::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfAut, QStringLiteral("P"), true); }
void TfrmCadProfAutorizador::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfAut, QStringLiteral("N"), true); }
void TfrmCadProfAutorizador::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfAut, QStringLiteral("L"), true); }
void TfrmCadProfAutorizador::btnFecharClick() { fechaJanela(); }
