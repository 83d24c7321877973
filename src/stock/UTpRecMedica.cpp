/*
 * Edits the prescription types through one client dataset that the edits, check boxes and two
 * radio groups share. FormShow opens it and, when the user may write, starts a new row; otherwise
 * the last row is shown read only. Leaving the code edit, searching, saving and cancelling meet in
 * gravaENovo, which saves through SalvaPendencias and then proposes the next new row. Rows are
 * posted locally first and reach the database in ApplyUpdates, whose failures come back through
 * erroGravacao.
 */
#include "UTpRecMedica.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTpRecMedica);

namespace {

const QString Tabela = QStringLiteral("TPRECMEDICA");

// Radio buttons of a group, each with the value it stores.
QGroupBox* grupoRadios(QWidget* parent, const char* nome, const QString& titulo, QButtonGroup*& grupo,
                       const QList<QPair<QString, int>>& opcoes, int colunas)
{
    auto* box = componente<QGroupBox>(parent, nome);
    box->setTitle(titulo);
    // The group is handed back through the reference parameter and belongs to the box, so it is
    // destroyed with it.
    grupo = new QButtonGroup(box);
    auto* grade = new QGridLayout(box);
    int i = 0;
    for (const auto& [texto, valor] : opcoes) {
        auto* r = new QRadioButton(texto, box);
        // The button's id is the stored value, not its position, so the values may have gaps, as
        // the models 1, 2, 5 and 6 do.
        grupo->addButton(r, valor);
        // Fills row by row: with two columns the third option (i = 2) lands in row 1, column 0.
        grade->addWidget(r, i / colunas, i % colunas);
        ++i;
    }
    return box;
}

} // namespace

TfrmTpRecMedica::TfrmTpRecMedica(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmTpRecMedica"));
    setWindowTitle(QStringLiteral("Tipos de Receita Médica"));
    cdsTpRecMedica = new TClientDataSet(this, QStringLiteral("cdsTpRecMedica"));
    cdsTpRecMedica->CommandText = QStringLiteral("Select * from TPRECMEDICA order by COD");
    // The widgets must exist before conecta binds and connects them. The dataset stays closed
    // until FormShow.
    montaTela();
    conecta();
}

void TfrmTpRecMedica::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // Without focus of its own, a click on the button leaves the focus in the code edit, so the
    // click does not run dbedtCodigoExit ahead of the search.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(50);
    lblNome = rotulo(QStringLiteral("Nome:"), dbedtNome, this, QStringLiteral("lblNome"));
    rgOrdem = grupoRadios(this, "rgOrdem", QStringLiteral(" Ordem de Exibição "), grpOrdem,
                          {{QStringLiteral("1a"), 1}, {QStringLiteral("2a"), 2}, {QStringLiteral("3a"), 3}}, 3);
    dbchkReceita = botao<QCheckBox>(this, "dbchkReceita", QStringLiteral("Exigir número na Distribuição"));
    rgModelo = grupoRadios(this, "rgModelo", QStringLiteral(" Modelo "), grpModelo,
                           {{QStringLiteral("Receita Simples (Fixo)"), 1},
                            {QStringLiteral("Controle Especial (Fixo)"), 2},
                            {QStringLiteral("Receita Simples (Gerador)"), 5},
                            {QStringLiteral("Controle Especial (Gerador)"), 6}},
                           2);
    dbchkControleEspecial = botao<QCheckBox>(this, "dbchkControleEspecial", QStringLiteral("Controle especial"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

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
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(rgOrdem);
    principal->addWidget(dbchkReceita);
    principal->addWidget(rgModelo);
    principal->addWidget(dbchkControleEspecial);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

void TfrmTpRecMedica::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsTpRecMedica, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsTpRecMedica, QStringLiteral("NOME"));
    DataBinding::bindCheckBox(dbchkReceita, cdsTpRecMedica, QStringLiteral("RECEITA"));
    DataBinding::bindCheckBox(dbchkControleEspecial, cdsTpRecMedica, QStringLiteral("CONTROLE_ESPECIAL"));
    // The radio groups are tied to their fields by hand: these links and the dataset's signals
    // call mostraGrupos to show the record, and the idClicked handlers below write the choice
    // back.
    m_linkOrdem = new TFieldDataLink(this, cdsTpRecMedica, QStringLiteral("ORDEM"));
    m_linkModelo = new TFieldDataLink(this, cdsTpRecMedica, QStringLiteral("MODELO"));
    connect(m_linkOrdem, &TFieldDataLink::dataChanged, this, &TfrmTpRecMedica::mostraGrupos);
    connect(m_linkModelo, &TFieldDataLink::dataChanged, this, &TfrmTpRecMedica::mostraGrupos);
    connect(cdsTpRecMedica, &TClientDataSet::recordChanged, this, &TfrmTpRecMedica::mostraGrupos);
    connect(cdsTpRecMedica, &TClientDataSet::stateChanged, this, &TfrmTpRecMedica::mostraGrupos);
    // idClicked comes from a click and not from setChecked, so mostraGrupos can move the mark
    // without writing into the record.
    connect(grpOrdem, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_linkOrdem->CanModify()) m_linkOrdem->Write(id);
    });
    connect(grpModelo, &QButtonGroup::idClicked, this, [this](int id) {
        // MODELO is written as text and read back as text in mostraGrupos, while ORDEM is handled
        // as a number on both sides.
        if (m_linkModelo->CanModify()) m_linkModelo->Write(QString::number(id));
    });
    // Updates and deletions find the row by its code.
    TelaEstoque::gravaPelaChave(cdsTpRecMedica, QStringLiteral("COD"));
    cdsTpRecMedica->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmTpRecMedica::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmTpRecMedica::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmTpRecMedica::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmTpRecMedica::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmTpRecMedica::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmTpRecMedica::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmTpRecMedica::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmTpRecMedica::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmTpRecMedica::btnFecharClick);
}

// Marks the radio button whose id equals the stored value. A closed or empty dataset gives 0, an
// id no button has, so both groups show nothing chosen.
void TfrmTpRecMedica::mostraGrupos()
{
    const bool aberto = cdsTpRecMedica->Active() && !cdsTpRecMedica->IsEmpty();
    const auto marca = [](QButtonGroup* g, int id) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the marks are set. Without this, the mark of the previous record would stay
        // when the new one matches no button.
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == id);
        g->setExclusive(true);
    };
    marca(grpOrdem, aberto ? cdsTpRecMedica->FieldByName(QStringLiteral("ORDEM"))->AsInteger() : 0);
    // A MODELO of "5" marks "Receita Simples (Gerador)"; text that is not a number converts to 0
    // and marks nothing.
    marca(grpModelo, aberto ? cdsTpRecMedica->FieldByName(QStringLiteral("MODELO"))->AsString().toInt() : 0);
}

bool TfrmTpRecMedica::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // F2 in the code edit does what the search button does, and the key goes no further.
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCod->click();
                return true;
            }
            const QString t = k->text();
            // Printable characters that TeclaDeCodigo refuses are swallowed. Keys without
            // printable text, such as Backspace or the arrows, pass on to the edit.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        } else if (event->type() == QEvent::FocusIn) {
            // Focus events are noted but not consumed, so the edit still gets them.
            dbedtCodigoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and records

void TfrmTpRecMedica::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The dataset is opened before the permission is applied, because the read-only branch below
    // works on its fields and rows.
    cdsTpRecMedica->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        // Disabling the buttons does not stop typing in the bound controls, so the fields
        // themselves are made read only too.
        for (const auto& f : cdsTpRecMedica->Fields()) f->ReadOnly = true;
        // The query is ordered by COD, so this shows the type with the highest code.
        cdsTpRecMedica->Last();
    } else {
        NovoRegistro();
    }
    mostraGrupos();
}

void TfrmTpRecMedica::NovoRegistro()
{
    // Callers need not check first: a read-only or closed window simply gets no new row.
    if (SomenteLeitura || !cdsTpRecMedica->Active()) return;
    cdsTpRecMedica->Insert();
    // The code is only a proposal, since nothing reserves it until the row is saved;
    // SalvaPendencias deals with one taken meanwhile.
    cdsTpRecMedica->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("TpRecMedica"),
                                                                                      QStringLiteral("Cod")));
    // Both check box fields start at "N"; ORDEM and MODELO are given no value here.
    cdsTpRecMedica->SetValue(QStringLiteral("RECEITA"), QStringLiteral("N"));
    cdsTpRecMedica->SetValue(QStringLiteral("CONTROLE_ESPECIAL"), QStringLiteral("N"));
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// True tells the caller it may leave the record: nothing was pending, the user chose to drop the
// changes, or they were saved. False means the record must stay on screen. With Pergunta false it
// saves without asking.
bool TfrmTpRecMedica::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsTpRecMedica, QStringLiteral("NOME"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel drops the record still being edited and CancelUpdates the changes already posted
        // but not applied; either one alone would leave the other part behind.
        cdsTpRecMedica->Cancel();
        cdsTpRecMedica->CancelUpdates();
        return true;
    }
    // A name of blanks counts as empty. The check comes before the post, so the refused row
    // remains in editing with what was typed.
    if (cdsTpRecMedica->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite primeiro o tipo da receita"), dbedtNome);
        return false;
    }
    // Posts the record being edited, so that ApplyUpdates below finds it among the pending
    // changes.
    cdsTpRecMedica->CheckBrowseMode();
    // Another workstation may have saved a type under the proposed code:
    // the type takes the next free code and the user is told.
    return AplicaComChaveLivre(
        cdsTpRecMedica, QStringLiteral("COD"), m_conflitoChave, [this] { return cdsTpRecMedica->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("TpRecMedica"), QStringLiteral("Cod"))); });
}

// Sorts the failures of ApplyUpdates. A code already taken is only flagged, with no message from
// here, because the save can go on with another code; the rest goes to ErroReconciliacao.
void TfrmTpRecMedica::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (ChaveOcupada(ds, erro, tipo, delta, Tabela, QStringLiteral("COD"))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// ---------------------------------------------------------------- code field and search

void TfrmTpRecMedica::dbedtCodigoEnter()
{
    // Keeps the dataset's state and code as they were on entry; dbedtCodigoExit needs both after
    // the edit may have changed them.
    if (!cdsTpRecMedica->Active()) return;
    m_estadoCodigo = cdsTpRecMedica->State();
    m_codigoEntrada = cdsTpRecMedica->FieldByName(QStringLiteral("COD"))->AsString();
}

void TfrmTpRecMedica::dbedtCodigoExit()
{
    if (!cdsTpRecMedica->Active()) return;
    // The typed code is taken out of the edit first, before SaidaCodigo works out which code to
    // look for from the state and code kept on entry.
    RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsTpRecMedica, QStringLiteral("COD"));
    const QString codigo = TFuncaoConfig::SaidaCodigo(cdsTpRecMedica, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    // A code found becomes the current record. With "12" typed and no row 12, the pending record
    // is saved and a new row begins. Text that is not a number is looked up as 0.
    if (!cdsTpRecMedica->Locate(QStringLiteral("COD"), codigo.toLongLong())) gravaENovo();
}

void TfrmTpRecMedica::spbtnPesqCodClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Receita"), QString(), 280);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Tipo de Receita"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Nome from tprecmedica order by Nome"), false);
    // The search runs before anything is saved, so closing it without a choice leaves the record
    // being edited as it was.
    if (codigo.isEmpty()) return;
    // Moving to the chosen type leaves the current record, so the user is asked first; a refused
    // save keeps him where he is.
    if (!SalvaPendencias(true)) return;
    if (!cdsTpRecMedica->Locate(QStringLiteral("COD"), codigo.toLongLong())) gravaENovo();
}

// ---------------------------------------------------------------- buttons

// "Gravar (F4)": a new type left empty is refused as one whose name holds only blanks.
void TfrmTpRecMedica::btnGravarClick()
{
    // This check covers new rows alone; a blanked name in an existing row is left to
    // SalvaPendencias, which gives the same message.
    if (!SomenteLeitura && cdsTpRecMedica->Active() && cdsTpRecMedica->State() == TDataSetState::dsInsert
        && cdsTpRecMedica->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite primeiro o tipo da receita"), dbedtNome);
        return;
    }
    gravaENovo();
}

void TfrmTpRecMedica::gravaENovo()
{
    // A refusal and an abort both come back as false, and then no new row is started, so the
    // unsaved one is not lost.
    const bool gravou = TelaEstoque::salvaDocumento(this);
    if (gravou && !SomenteLeitura) NovoRegistro();
}

void TfrmTpRecMedica::btnCancelarClick()
{
    cdsTpRecMedica->Cancel();
    cdsTpRecMedica->CancelUpdates();
    // With the changes dropped there is nothing left to save, so this call serves to start the
    // next new row.
    gravaENovo();
}

void TfrmTpRecMedica::btnExcluirClick()
{
    // A row still being inserted is not in the table yet, so there is nothing to delete;
    // "Cancelar" is the way to drop it.
    if (!cdsTpRecMedica->Active() || cdsTpRecMedica->RecordCount() == 0
        || cdsTpRecMedica->State() == TDataSetState::dsInsert)
        return;
    // Dispensings refer to a type by its name.
    const QString nome = cdsTpRecMedica->FieldByName(QStringLiteral("NOME"))->AsString();
    // One matching row is enough to forbid the deletion, hence "first 1"; a code above 0 means the
    // type is in use.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select first 1 cod from distrib where tpreceita = ?"), {nome}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossível excluir, foi recebida uma receita deste tipo."));
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Delete removes the row locally and ApplyUpdates carries it to the database. A result other
    // than 0 counts failures, which OnReconcileError has already received, so the method stops
    // there.
    cdsTpRecMedica->Delete();
    if (cdsTpRecMedica->ApplyUpdates(0) != 0) return;
    // Reused to clear the dataset and go on to a new row.
    btnCancelarClick();
}

// The letter gives the direction: first, prior, next or last. Each handler passes btnPrior and
// btnNext, whichever button was clicked.
void TfrmTpRecMedica::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTpRecMedica, QStringLiteral("F"), true); }
void TfrmTpRecMedica::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTpRecMedica, QStringLiteral("P"), true); }
void TfrmTpRecMedica::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTpRecMedica, QStringLiteral("N"), true); }
void TfrmTpRecMedica::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsTpRecMedica, QStringLiteral("L"), true); }
void TfrmTpRecMedica::btnFecharClick() { fechaJanela(); }
