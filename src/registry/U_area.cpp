/*
 * Edits one area at a time together with its list of micro-areas, held in two in-memory datasets
 * that are written to the database in a single transaction. FormShow opens the area table, and
 * CarregaMicroareas then refills the list whenever the current area changes. Edits stay pending
 * until SalvaPendencias validates and applies them; searches and saving go through it, while
 * cancelling discards both datasets. A change to the list also puts the area in edit state, since
 * that state marks the pair as unsaved. While m_gravando is set, record changes do not reload the
 * list, because a reload would drop rows not yet written.
 */
#include "U_area.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_area);

// Only builds widgets, bindings and handlers; no data is read until FormShow opens cdsArea.
// cdsMicro gets no CommandText here because CarregaMicroareas sets it on each load.
Tfrm_area::Tfrm_area(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_area"));
    setWindowTitle(QStringLiteral("Cadastro de Área"));
    cdsArea = new TClientDataSet(this, QStringLiteral("cdsArea"));
    cdsArea->CommandText = QStringLiteral("Select * from Area");
    cdsMicro = new TClientDataSet(this, QStringLiteral("cdsMicro"));

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(50);
    dbedtSegmento = componente<QLineEdit>(this, "dbedtSegmento");
    dbedtSegmento->setMaximumWidth(90);
    edtNomeSegmento = Territorio::campoNome(this, "edtNomeSegmento", QStringLiteral("Nome do Segmento"));
    edt_cod_micro = componente<QLineEdit>(this, "edt_cod_micro");
    edt_cod_micro->setMaximumWidth(90);
    edt_nome_micro = Territorio::campoNome(this, "edt_nome_micro", QStringLiteral("Nome da Microárea"));
    bt_adicionar = botao<QPushButton>(this, "bt_adicionar", QStringLiteral("Item &+"));
    bt_remover = botao<QPushButton>(this, "bt_remover", QStringLiteral("Item &-"));
    // Fields and titles pair by position, so CODMICRO appears under "Código" and DESCRICAO under
    // "Descrição".
    grdMicro = Territorio::grade(this, "grdMicro", cdsMicro, dsMicro, {QStringLiteral("CODMICRO"), QStringLiteral("DESCRICAO")},
                                 {QStringLiteral("Código"), QStringLiteral("Descrição")});
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código:"), dbedtCodigo, this), 0, 0);
    auto* l0 = new QHBoxLayout;
    l0->addWidget(dbedtCodigo);
    l0->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l0->addWidget(b);
    g->addLayout(l0, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Descrição:"), dbedtNome, this), 1, 0);
    g->addWidget(dbedtNome, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Segmento:"), dbedtSegmento, this), 2, 0);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtSegmento);
    l2->addWidget(edtNomeSegmento);
    g->addLayout(l2, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Microárea:"), edt_cod_micro, this), 3, 0);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(edt_cod_micro);
    l3->addWidget(edt_nome_micro);
    l3->addWidget(bt_adicionar);
    l3->addWidget(bt_remover);
    g->addLayout(l3, 3, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdMicro);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    // These three edits write straight into the current cdsArea row. The micro-area edits and the
    // name fields are not bound: they hold a typed item or a looked-up name and must be cleared or
    // refreshed by hand.
    DataBinding::bindEdit(dbedtCodigo, cdsArea, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsArea, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtSegmento, cdsArea, QStringLiteral("SEGMENTO"));
    cdsArea->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    // A list row is identified by the pair CODAREA and CODMICRO. DESCRICAO comes from the join
    // with microarea and is no column written to area2, so it is taken out of the update.
    cdsMicro->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODAREA"), QStringLiteral("CODMICRO")});
        ds.FieldByName(QStringLiteral("DESCRICAO"))->InUpdate = false;
    };
    // A COD that is already taken is not reported to the user: the flag tells AplicaComChaveLivre,
    // called in SalvaPendencias, that the save may be repeated under another code. Other errors go
    // to the common reconcile handler.
    cdsArea->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("AREA"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    // List rows have no code of their own that could be renumbered, so their errors are simply
    // reported.
    cdsMicro->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    // Reloads the list when the user moves to another area. In insert or edit state, or during a
    // write, the reload is skipped because CarregaMicroareas closes cdsMicro and would lose its
    // pending rows.
    connect(cdsArea, &TClientDataSet::recordChanged, this, [this] {
        if (!m_gravando && cdsArea->State() == TDataSetState::dsBrowse) CarregaMicroareas();
    });
    // Only these three fields need the key filter, the F2 search and the enter or exit handling
    // done in eventFilter.
    for (QLineEdit* e : {dbedtCodigo, dbedtSegmento, edt_cod_micro}) e->installEventFilter(this);
    connect(bt_adicionar, &QPushButton::clicked, this, &Tfrm_area::bt_adicionarClick);
    connect(bt_remover, &QPushButton::clicked, this, &Tfrm_area::bt_removerClick);
    connect(btnFirst, &QPushButton::clicked, this, &Tfrm_area::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &Tfrm_area::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &Tfrm_area::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &Tfrm_area::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &Tfrm_area::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_area::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_area::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Gives the code fields their keyboard behaviour and turns focus changes into the enter and exit
// handlers. Returning true consumes the key; whatever is not handled goes on to the base class.
bool Tfrm_area::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == dbedtCodigo || watched == dbedtSegmento || watched == edt_cod_micro) {
            const QString t = k->text();
            // Keys without text, such as arrows, and control characters, such as Backspace, pass
            // through. Only a printable character that TeclaDeCodigo refuses is swallowed.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        }
        // F2 opens the search that belongs to the focused field.
        if (k->key() == Qt::Key_F2) {
            if (watched == dbedtCodigo) PesquisaArea();
            else if (watched == dbedtSegmento) PesquisaSegmento();
            else if (watched == edt_cod_micro) PesquisaMicroarea();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        // F3 opens the registration window of the looked-up item, so it applies to the segment and
        // the micro-area but not to the area code itself.
        if (k->key() == Qt::Key_F3) {
            if (watched == dbedtSegmento) TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("SEGMENTO"), false);
            else if (watched == edt_cod_micro) TFuncaoConfig::AbreForm(QStringLiteral("frm_microarea"), 0, 0, 2);
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
    } else if (tipo == QEvent::FocusIn && watched == dbedtCodigo) {
        dbedtCodigoEnter();
    } else if (tipo == QEvent::FocusOut) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtSegmento) dbedtSegmentoExit();
        else if (watched == edt_cod_micro) edt_cod_microExit();
    }
    // Focus events reach this line even after their handler ran. Returning true for them would
    // keep the edit from processing its own focus change.
    return TfrmCustomBase::eventFilter(watched, event);
}

// The dataset is opened first because the read-only branch walks its fields. A user with write
// permission starts on a new area, a read-only user on the last stored one.
void Tfrm_area::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsArea->Open();
    // SomenteLeitura is decided once here and then checked by the methods that change data.
    // Without dmGeral the permission is asked for an empty user code.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        // The two item buttons stay enabled; their click handlers return early when SomenteLeitura
        // is set.
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsArea->Fields()) f->ReadOnly = true;
        cdsArea->Last();
        CarregaMicroareas();
    } else {
        NovoRegistro();
    }
}

// Starts an inserted row with a proposed code. It asks nothing about pending changes, so callers
// must have saved or discarded them before.
void Tfrm_area::NovoRegistro()
{
    if (SomenteLeitura || !cdsArea->Active()) return;
    cdsArea->Insert();
    // The code is only a proposal, since nothing here reserves it. If another workstation stores
    // the same code first, SalvaPendencias moves this area to a free one.
    cdsArea->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Area"), QStringLiteral("cod")));
    // Called explicitly because the recordChanged handler ignores a dataset in insert state, and
    // the previous area's rows would stay in the grid.
    CarregaMicroareas();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the list for the current area and refreshes the segment name. Closing cdsMicro discards
// its unsaved rows, so it must not run while list changes are still wanted.
void Tfrm_area::CarregaMicroareas()
{
    edt_cod_micro->clear();
    edt_nome_micro->clear();
    dbedtSegmentoExit();
    const QString codigo = cdsArea->Active() ? cdsArea->FieldByName(QStringLiteral("COD"))->AsString() : QString();
    cdsMicro->Close();
    // The inner join supplies the description shown in the grid, so a row whose micro-area no
    // longer exists is not listed.
    cdsMicro->CommandText = QStringLiteral("Select a.codarea, a.codmicro, m.descricao from area2 a inner join microarea m "
                                           "on m.cod = a.codmicro where a.codarea = ?");
    // With code "12" the query asks for codarea = 12; with no code it asks for -1. The dataset is
    // opened in both cases, so IsEmpty and Append can be used on it afterwards.
    cdsMicro->SetParams({codigo.isEmpty() ? QVariant(-1) : QVariant(codigo.toLongLong())});
    cdsMicro->Open();
}

// Returns true when the caller may go on: nothing was pending, the user chose to discard, or the
// save worked. False means a required field was missing or the write did not succeed, and the
// record stays on screen. With Pergunta false it saves without asking.
bool Tfrm_area::SalvaPendencias(bool Pergunta)
{
    if (cdsArea->State() == TDataSetState::dsBrowse && cdsArea->ChangeCount() == 0 && cdsMicro->ChangeCount() > 0)
        cdsArea->Edit();   // only the list changed: still a pending save
    // When the area itself has nothing to save, leftover list changes are dropped as well, so they
    // cannot be written later on behalf of another area.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsArea, QStringLiteral("DESCRICAO"), metaObject()->className(), SomenteLeitura)) {
        if (cdsMicro->ChangeCount() > 0) cdsMicro->CancelUpdates();
        return true;
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel drops the row being typed, CancelUpdates the changes already posted in memory.
        // Both are needed to return to the stored state.
        cdsArea->Cancel();
        cdsArea->CancelUpdates();
        cdsMicro->CancelUpdates();
        return true;
    }
    // The text is trimmed first, so a description of blanks only counts as empty.
    if (cdsArea->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), dbedtNome);
        return false;
    }
    // The name is looked up again so that the test below judges the current code. A segment code
    // that yields no name is refused just like an empty one.
    dbedtSegmentoExit();
    if (edtNomeSegmento->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Segmento Vazio!"), dbedtSegmento);
        return false;
    }
    // Must be set before CheckBrowseMode: posting returns cdsArea to browse state, where the
    // recordChanged handler would reload the list and lose its pending rows. The guard clears the
    // flag on each way out, exceptions included.
    m_gravando = true;
    const auto fim = qScopeGuard([this] { m_gravando = false; });
    cdsArea->CheckBrowseMode();
    // The area and its list go in one transaction; a code taken meanwhile by
    // another workstation moves to the next free one, list rows included.
    const auto trocaCodigo = [this](const QVariant&, const QVariant& nova) {
        return Territorio::TrocaChaveLista(cdsMicro, QStringLiteral("CODAREA"), nova);
    };
    // Applies the area before its list, so the parent row exists when the area2 rows are inserted.
    // Example: code 15 was proposed but is already taken, so the conflict flag is set, the next
    // code, say 16, is fetched, and trocaCodigo puts 16 in CODAREA of the list rows before the new
    // attempt.
    return AplicaComChaveLivre(
        cdsArea, QStringLiteral("COD"), m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsArea, cdsMicro}); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Area"), QStringLiteral("cod"))); }, trocaCodigo);
}

// Remembers the state and code from before the user types, because the bound edit can overwrite
// COD. dbedtCodigoExit needs both.
void Tfrm_area::dbedtCodigoEnter()
{
    if (!cdsArea->Active()) return;
    EstadoAnterior = cdsArea->State();
    CodigoAnterior = cdsArea->FieldByName(QStringLiteral("COD"))->AsString();
}

// Takes a typed code as a request to go to that area. If 7 is among the loaded rows it is shown
// with its list; if 999 is not, a new area begins, and it carries the next proposed code rather
// than 999.
void Tfrm_area::dbedtCodigoExit()
{
    if (!cdsArea->Active()) return;
    const QString codigo = TFuncaoConfig::SaidaCodigo(cdsArea, EstadoAnterior, QStringLiteral("COD"), CodigoAnterior);
    if (cdsArea->Locate(QStringLiteral("COD"), codigo.toLongLong()))
        CarregaMicroareas();
    else
        NovoRegistro();
}

// Pending work is settled before the search opens, since choosing an area leaves the current
// record. An empty result means nothing was chosen, and the screen stays as it is.
void Tfrm_area::PesquisaArea()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição da Area"), QString(), 300);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Area"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Descricao as Nome from Area order by Descricao"), false);
    if (codigo.isEmpty()) return;
    // SalvaPendencias can return true with an untouched new row still in insert state. That row is
    // discarded before Locate moves away from it.
    if (cdsArea->State() != TDataSetState::dsBrowse) {
        cdsArea->Cancel();
        cdsMicro->CancelUpdates();
    }
    if (cdsArea->Locate(QStringLiteral("COD"), codigo.toLongLong()))
        CarregaMicroareas();
    else
        NovoRegistro();
}

// Shows the name for the segment code held in the dataset, not for the edit's raw text.
// SalvaPendencias relies on the resulting name field as its test for a valid segment.
void Tfrm_area::dbedtSegmentoExit()
{
    const QString codigo = cdsArea->Active() ? cdsArea->FieldByName(QStringLiteral("SEGMENTO"))->AsString() : QString();
    edtNomeSegmento->setText(Territorio::NomeSegmento(codigo));
    if (!codigo.isEmpty() && edtNomeSegmento->text().isEmpty()) edt_cod_micro->setFocus(Qt::OtherFocusReason);
}

void Tfrm_area::PesquisaSegmento()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Segmento"), QString(), 300);
    // Segments are not a table of their own: they are the tab_nome rows whose type is named
    // SEGMENTO, and only active ones are offered.
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Segmento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod "
                       "where upper(t.nome) = 'SEGMENTO' and n.ativo = 'S' order by n.nome"),
        false);
    // A read-only user may open the search and browse, but the choice is ignored.
    if (codigo.isEmpty() || SomenteLeitura) return;
    // A value can only be set in edit or insert state, so a stored row is first put in edit.
    if (cdsArea->State() == TDataSetState::dsBrowse) cdsArea->Edit();
    cdsArea->SetValue(QStringLiteral("SEGMENTO"), codigo.toLongLong());
    // Setting the value from code causes no FocusOut on the field, so its exit handler is called
    // by hand to refresh the name.
    dbedtSegmentoExit();
    edt_cod_micro->setFocus(Qt::OtherFocusReason);
}

// Works from the text of the edit, because this field is not bound to a dataset. bt_adicionarClick
// takes an empty name as "no valid micro-area".
void Tfrm_area::edt_cod_microExit()
{
    edt_nome_micro->setText(Territorio::NomePorCodigo(QStringLiteral("select descricao from microarea where cod = ?"),
                                                      edt_cod_micro->text()));
}

// Only fills in the code and name. The row enters the list when the user confirms with
// bt_adicionar, which receives the focus for that purpose.
void Tfrm_area::PesquisaMicroarea()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Microarea"), QString(), 300);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Microarea"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Descricao as Nome from Microarea order by Descricao"),
                                             false);
    if (codigo.isEmpty()) return;
    edt_cod_micro->setText(codigo);
    edt_cod_microExit();
    bt_adicionar->setFocus(Qt::OtherFocusReason);
}

// Adds the typed micro-area to the list in memory; the database is not changed until the area is
// saved.
void Tfrm_area::bt_adicionarClick()
{
    if (SomenteLeitura || !cdsArea->Active()) return;
    // The name is looked up again because the button can be triggered by its shortcut without the
    // code field losing focus, which would leave a name from an earlier code.
    edt_cod_microExit();
    if (edt_nome_micro->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Microárea Vazio!"), edt_cod_micro);
        return;
    }
    const qint64 area = cdsArea->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    const qint64 micro = edt_cod_micro->text().toLongLong();
    // A pair already stored, or already pending in the list, is refused.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select codarea from area2 where codarea = ? and codmicro = ?"), {area, micro}) > 0
        || Territorio::ListaContem(cdsMicro, QStringLiteral("CODMICRO"), micro)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Microárea já inserida!"), edt_cod_micro);
        return;
    }
    // Puts the area in edit state before the list changes. This marks the record as unsaved and
    // stops the recordChanged handler from reloading the list over the new row.
    if (cdsArea->State() == TDataSetState::dsBrowse) cdsArea->Edit();
    cdsMicro->Append();
    // CODAREA is copied from the area, which may itself still be unsaved. If the area gets another
    // code while saving, trocaCodigo corrects this column.
    cdsMicro->SetValue(QStringLiteral("CODAREA"), area);
    cdsMicro->SetValue(QStringLiteral("CODMICRO"), micro);
    // Filled for the grid only; the BeforeUpdateRecord handler keeps it out of the insert.
    cdsMicro->SetValue(QStringLiteral("DESCRICAO"), edt_nome_micro->text());
    cdsMicro->Post();
    edt_cod_micro->clear();
    edt_nome_micro->clear();
    edt_cod_micro->setFocus(Qt::OtherFocusReason);
}

// Removes the selected row from the list in memory. Cancelling brings it back; saving makes the
// removal final.
void Tfrm_area::bt_removerClick()
{
    if (SomenteLeitura) return;
    if (cdsMicro->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma MicroArea para esta Area"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    if (cdsArea->State() == TDataSetState::dsBrowse) cdsArea->Edit();
    cdsMicro->Delete();
}

// Saves without a question and then opens a new area. When the save returns false the record is
// kept for correction, and an EAbort ends the click quietly.
void Tfrm_area::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) NovoRegistro();
}

// Discards the area and its list together. Cancelling only one would leave list rows that belong
// to a discarded area.
void Tfrm_area::btnCancelarClick()
{
    cdsArea->Cancel();
    cdsArea->CancelUpdates();
    cdsMicro->CancelUpdates();
    NovoRegistro();
}

// Deletes the area with its whole list, after checking that no team uses it and asking the user.
void Tfrm_area::btnExcluirClick()
{
    if (SomenteLeitura || !cdsArea->Active() || cdsArea->FieldByName(QStringLiteral("COD"))->AsString().isEmpty()) return;
    // During an insert or edit the button only abandons the changes and shows the current record
    // again. A stored area is deleted on a click made in browse state.
    if (cdsArea->State() != TDataSetState::dsBrowse) {
        cdsArea->Cancel();
        cdsMicro->CancelUpdates();
        CarregaMicroareas();
        return;
    }
    const qint64 codigo = cdsArea->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // A team refers to its area by code, so an area still in use is refused before the user is
    // asked.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select cod from equipe where area = ?"), {codigo}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Essa Área está vinculada á uma Equipe de Saúde"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // The list and the area leave together.
    m_gravando = true;
    // Not const, unlike the guard in SalvaPendencias, because it is dismissed below once the
    // deletion has worked.
    auto fim = qScopeGuard([this] { m_gravando = false; });
    // Each pass removes the first row, so the loop ends when the list is empty. The flag set above
    // keeps the list from being reloaded between the deletions.
    while (!cdsMicro->IsEmpty()) {
        cdsMicro->First();
        cdsMicro->Delete();
    }
    cdsArea->Delete();
    // The list is applied before the area, the reverse of saving, so no area2 row is left pointing
    // to a deleted area. A result other than 0 means errors, and the success message is skipped.
    if (TClientDataSet::ApplyUpdates({cdsMicro, cdsArea}) != 0) return;
    fim.dismiss();
    // Cleared now instead of at the end of the method, so that btnCancelarClick runs with normal
    // list reloading.
    m_gravando = false;
    TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
    btnCancelarClick();
}

// The letter selects first, previous, next or last. These four methods do not load the list
// themselves; it follows through the recordChanged handler connected in the constructor.
void Tfrm_area::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsArea, QStringLiteral("F"), true); }
void Tfrm_area::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsArea, QStringLiteral("P"), true); }
void Tfrm_area::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsArea, QStringLiteral("N"), true); }
void Tfrm_area::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsArea, QStringLiteral("L"), true); }
