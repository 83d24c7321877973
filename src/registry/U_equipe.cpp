/*
 * Edits one health team at a time, with its area, unit, two choices and list of members, and saves
 * the team and members in one transaction. FormShow opens the teams, MostraEquipe fills the
 * controls for the current one, and SalvaPendencias checks and applies the pending changes. The
 * two combo boxes are not bound to the dataset: MostraEquipe loads them and SalvaPendencias writes
 * them back, with ComboExit marking the team as edited in between. A change to the members also
 * puts the team in edit state. While m_gravando is set, record changes do not refresh the screen,
 * because that would reload the members and drop pending ones.
 */
#include "U_equipe.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_equipe);

// Creates the controls, bindings and handlers without reading data. cdsMembros has no query yet;
// MostraEquipe assigns it on each load.
Tfrm_equipe::Tfrm_equipe(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_equipe"));
    setWindowTitle(QStringLiteral("Cadastro de Equipe"));
    cdsEquipe = new TClientDataSet(this, QStringLiteral("cdsEquipe"));
    cdsEquipe->CommandText = QStringLiteral("select * from equipe");
    cdsMembros = new TClientDataSet(this, QStringLiteral("cdsMembros"));

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    // The code cannot be typed: another team is reached with the navigation buttons or the F2
    // search, and a new code is assigned by NovaEquipe.
    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setMaximumWidth(90);
    dbedtDescricao = componente<QLineEdit>(this, "dbedtDescricao");
    dbedtDescricao->setMaxLength(50);
    dbedtCodArea = componente<QLineEdit>(this, "dbedtCodArea");
    dbedtCodArea->setMaximumWidth(90);
    edtNomeArea = Territorio::campoNome(this, "edtNomeArea", QStringLiteral("Nome da Área"));
    cbPopulacao = componente<QComboBox>(this, "cbPopulacao");
    // The position of an entry is the value stored in POPULACAO, so "Geral" is saved as 2.
    // Reordering or inserting entries would change the meaning of stored teams; the same holds for
    // cbBucal and BUCAL.
    cbPopulacao->addItems({QStringLiteral("Assentamentos"), QStringLiteral("Quilombolas"), QStringLiteral("Geral")});
    cbBucal = componente<QComboBox>(this, "cbBucal");
    cbBucal->addItems({QStringLiteral("Modalidade 1"), QStringLiteral("Modalidade 2")});
    dbedtCodUnid = componente<QLineEdit>(this, "dbedtCodUnid");
    dbedtCodUnid->setMaximumWidth(90);
    edtNomeUnid = Territorio::campoNome(this, "edtNomeUnid", QStringLiteral("Nome da Unidade"));
    edtCodServ = componente<QLineEdit>(this, "edtCodServ");
    edtCodServ->setMaximumWidth(90);
    edtNomeServ = Territorio::campoNome(this, "edtNomeServ", QStringLiteral("Nome do Servidor"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    // The captions show only "Item" with a sign, so assistive tools get a name that says what is
    // added or removed.
    btnMais->setAccessibleName(QStringLiteral("Incluir membro"));
    btnMenos->setAccessibleName(QStringLiteral("Retirar membro"));
    grdMembros = Territorio::grade(this, "grdMembros", cdsMembros, dsMembros, {QStringLiteral("CODFUNC"), QStringLiteral("NOME")},
                                   {QStringLiteral("Código"), QStringLiteral("Nome")});
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one labelled row to the grid: the main field first, then its companions. linha is
    // captured by reference and advances after both cells are placed, so the third call, "Área:",
    // lands in row 2.
    const auto par = [&](const QString& titulo, QWidget* edit, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(titulo, edit, this), linha, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(edit);
        for (QWidget* w : resto) l->addWidget(w);
        g->addLayout(l, linha++, 1);
    };
    par(QStringLiteral("Código:"), dbedtCodigo, {btnFirst, btnPrior, btnNext, btnLast});
    par(QStringLiteral("Descrição:"), dbedtDescricao, {});
    par(QStringLiteral("Área:"), dbedtCodArea, {edtNomeArea});
    par(QStringLiteral("População:"), cbPopulacao, {});
    par(QStringLiteral("Saúde Bucal:"), cbBucal, {});
    par(QStringLiteral("Unidade:"), dbedtCodUnid, {edtNomeUnid});
    par(QStringLiteral("Servidor:"), edtCodServ, {edtNomeServ, btnMais, btnMenos});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdMembros);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    // The combo boxes are left out of the bindings on purpose of the code below: their index is
    // copied by MostraEquipe and SalvaPendencias.
    DataBinding::bindEdit(dbedtCodigo, cdsEquipe, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtDescricao, cdsEquipe, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtCodArea, cdsEquipe, QStringLiteral("AREA"));
    DataBinding::bindEdit(dbedtCodUnid, cdsEquipe, QStringLiteral("UNIDADE"));
    cdsEquipe->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    // A member row is identified by team and employee together. NOME is read from FUNCIONARIOS
    // through the join, so it is excluded from what is written to the member table.
    cdsMembros->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODEQUIPE"), QStringLiteral("CODFUNC")});
        ds.FieldByName(QStringLiteral("NOME"))->InUpdate = false;
    };
    // A team code already in use only raises the flag, which lets AplicaComChaveLivre try again
    // with another code. Other errors are shown through the common handler.
    cdsEquipe->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("EQUIPE"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsMembros->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    // Refreshes the screen when another team becomes current. Insert and edit states are left out
    // because MostraEquipe would reload the members and overwrite unsaved combo choices.
    connect(cdsEquipe, &TClientDataSet::recordChanged, this, [this] {
        if (!m_gravando && cdsEquipe->State() == TDataSetState::dsBrowse) MostraEquipe();
    });
    // The code fields need key handling and lookups; the combos are watched for focus only, to
    // detect a changed choice.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, dbedtCodArea, dbedtCodUnid, edtCodServ, cbPopulacao, cbBucal})
        w->installEventFilter(this);
    connect(btnMais, &QPushButton::clicked, this, &Tfrm_equipe::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tfrm_equipe::btnMenosClick);
    connect(btnFirst, &QPushButton::clicked, this, &Tfrm_equipe::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &Tfrm_equipe::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &Tfrm_equipe::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &Tfrm_equipe::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &Tfrm_equipe::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_equipe::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_equipe::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Handles F2, F3 and character filtering for the code fields, and the focus changes of code fields
// and combos. A handled key is consumed; focus events still continue to the base class so the
// control can process them.
bool Tfrm_equipe::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool codigo = watched == dbedtCodigo || watched == dbedtCodArea || watched == dbedtCodUnid || watched == edtCodServ;
        if (codigo) {
            const QString t = k->text();
            // Only printable characters refused by TeclaDeCodigo are swallowed. Arrows have no
            // text and Backspace is not printable, so both keep working.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        }
        if (k->key() == Qt::Key_F2 && codigo) {
            if (watched == dbedtCodigo) PesquisaEquipe();
            else if (watched == dbedtCodArea) PesquisaArea();
            else if (watched == dbedtCodUnid) PesquisaUnidade();
            else PesquisaServidor();
            return true;
        }
        // F3 opens the registration window of the related record. The team's own code is excluded,
        // so the last alternative can only be the employee field.
        if (k->key() == Qt::Key_F3 && codigo && watched != dbedtCodigo) {
            const QString nome = watched == dbedtCodArea   ? QStringLiteral("frm_area")
                                 : watched == dbedtCodUnid ? QStringLiteral("frmCadUPS")
                                                           : QStringLiteral("frmServidor");
            TFuncaoConfig::AbreForm(nome, 0, 0, 2);
            return true;
        }
    } else if (tipo == QEvent::FocusIn && (watched == cbPopulacao || watched == cbBucal)) {
        // Remembers the choice on entry so that ComboExit can tell whether it changed. One
        // variable serves both combos because only one of them has the focus at a time.
        m_indiceEntrada = static_cast<QComboBox*>(watched)->currentIndex();
    } else if (tipo == QEvent::FocusOut) {
        if (watched == dbedtCodArea) dbedtCodAreaExit();
        else if (watched == dbedtCodUnid) dbedtCodUnidExit();
        else if (watched == edtCodServ) edtCodServExit();
        else if (watched == cbPopulacao || watched == cbBucal) ComboExit(static_cast<QComboBox*>(watched));
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Opens the teams before testing the permission, as the read-only branch needs the dataset's
// fields. A read-only user sees the last team; other users start through the save path, which
// leads to a blank team.
void Tfrm_equipe::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsEquipe->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsEquipe->Fields()) f->ReadOnly = true;
        cdsEquipe->Last();
        MostraEquipe();
    } else {
        // SalvaPendencias runs first and, when it returns true with nothing to save,
        // btnGravarClick calls NovaEquipe.
        btnGravarClick();
    }
}

// Starts a team under the next proposed code. The code is not reserved, so saving may still
// replace it. Pending changes must be settled by the caller.
void Tfrm_equipe::NovaEquipe()
{
    if (SomenteLeitura || !cdsEquipe->Active()) return;
    cdsEquipe->Insert();
    cdsEquipe->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Equipe"), QStringLiteral("Cod")));
    MostraEquipe();
    // Must follow MostraEquipe, which never leaves a combo below 0 for the current row. Only -1
    // lets SalvaPendencias notice that the user has not chosen yet.
    cbPopulacao->setCurrentIndex(-1);
    cbBucal->setCurrentIndex(-1);
    dbedtDescricao->setFocus(Qt::OtherFocusReason);
}

// Members, the two choices and the area and unit names of the current team.
void Tfrm_equipe::MostraEquipe()
{
    // Without an open dataset the code is empty, and the query below then asks for team 0.
    const QString codigo = cdsEquipe->Active() ? cdsEquipe->FieldByName(QStringLiteral("COD"))->AsString() : QString();
    cdsMembros->Close();
    // Both joins are inner ones, so a member appears only while the employee and the team exist in
    // the database. The team's code is unsaved during an insert, so the list starts from stored
    // rows alone.
    cdsMembros->CommandText = QStringLiteral(
        "select E2.CODEQUIPE, E2.CODFUNC, F.NOME from EQUIPE2 E2 inner join FUNCIONARIOS F on F.COD = E2.CODFUNC "
        "inner join EQUIPE E on E.COD = E2.CODEQUIPE where E2.CODEQUIPE = ?");
    cdsMembros->SetParams({codigo.isEmpty() ? QVariant(0) : QVariant(codigo.toLongLong())});
    cdsMembros->Open();
    if (cdsEquipe->Active() && !cdsEquipe->IsEmpty()) {
        // A negative stored value is shown as the first entry: -1 becomes 0, while 2 stays 2.
        cbPopulacao->setCurrentIndex(qMax(0, cdsEquipe->FieldByName(QStringLiteral("POPULACAO"))->AsInteger()));
        cbBucal->setCurrentIndex(qMax(0, cdsEquipe->FieldByName(QStringLiteral("BUCAL"))->AsInteger()));
    }
    dbedtCodAreaExit();
    dbedtCodUnidExit();
    // The employee fields belong to no dataset row, so a half-typed entry is cleared here and not
    // carried over to the next team.
    edtCodServ->clear();
    edtNomeServ->clear();
}

// Puts the team in edit state when the user leaves a combo with another choice. Entering at 0 and
// leaving at 2 marks it; leaving at 0 does not. The value itself is written later, by
// SalvaPendencias. A team already in insert or edit state needs no mark.
void Tfrm_equipe::ComboExit(QComboBox* combo)
{
    if (combo->currentIndex() != m_indiceEntrada && !SomenteLeitura && cdsEquipe->Active()
        && cdsEquipe->State() == TDataSetState::dsBrowse && !cdsEquipe->IsEmpty())
        cdsEquipe->Edit();
}

// Looks up the area name from the code in the dataset. SalvaPendencias treats an empty name as a
// missing area, so an unknown code is refused too.
void Tfrm_equipe::dbedtCodAreaExit()
{
    edtNomeArea->setText(Territorio::NomePorCodigo(QStringLiteral("Select Descricao from area where cod = ?"),
                                                   cdsEquipe->Active() ? cdsEquipe->FieldByName(QStringLiteral("AREA"))->AsString()
                                                                       : QString()));
}

// Same lookup for the unit, whose shown name is the nfan column of ups.
void Tfrm_equipe::dbedtCodUnidExit()
{
    edtNomeUnid->setText(Territorio::NomePorCodigo(QStringLiteral("select nfan from ups where cod = ?"),
                                                   cdsEquipe->Active() ? cdsEquipe->FieldByName(QStringLiteral("UNIDADE"))->AsString()
                                                                       : QString()));
}

// Shows the employee's name only if the code is a number, exists and is active. The name is
// cleared first, so each early return leaves it empty, and btnMaisClick reads that as "not
// allowed".
void Tfrm_equipe::edtCodServExit()
{
    edtNomeServ->clear();
    bool ok = false;
    const qint64 codigo = edtCodServ->text().trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("Select Nome, Ativo from funcionarios where cod = ?"), {codigo});
    if (linhas.isEmpty()) return;
    // Anything other than "S" counts as inactive, an empty value included.
    if (linhas[0][1].toString() != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor está Inativo. Não pode ser incluído"), edtCodServ);
        return;
    }
    edtNomeServ->setText(linhas[0][0].toString());
}

// Returns true when the caller may leave the record: nothing to save, changes discarded, or
// everything written. It returns false when a check refuses the data or the write does not
// succeed. Pergunta decides whether the user is asked first.
bool Tfrm_equipe::SalvaPendencias(bool Pergunta)
{
    // A member added or removed does not change the team's own row, so the team is put in edit
    // state to be seen as pending by the next test.
    if (cdsEquipe->State() == TDataSetState::dsBrowse && cdsMembros->ChangeCount() > 0) cdsEquipe->Edit();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEquipe, QStringLiteral("DESCRICAO"), metaObject()->className(), SomenteLeitura)) {
        // With nothing to save in the team, member changes have no owner to be saved with and are
        // discarded.
        if (cdsMembros->ChangeCount() > 0) cdsMembros->CancelUpdates();
        return true;
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel undoes the row in edit and CancelUpdates the changes already posted; the members
        // go with the team.
        cdsEquipe->Cancel();
        cdsEquipe->CancelUpdates();
        cdsMembros->CancelUpdates();
        return true;
    }
    // The names are refreshed before they are tested, so they match the codes now in the dataset
    // and not an earlier lookup.
    dbedtCodAreaExit();
    dbedtCodUnidExit();
    // Shows the message, names the control to correct and returns false, so each check below is a
    // single return.
    const auto recusa = [](const QString& texto, QWidget* foco) {
        TFuncaoGeral::Mensagem(texto, foco);
        return false;
    };
    if (cdsEquipe->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
        return recusa(QStringLiteral("Campo Descrição Vazio!"), dbedtDescricao);
    if (edtNomeArea->text().isEmpty()) return recusa(QStringLiteral("Campo Área Vazio!"), dbedtCodArea);
    // -1 is the state left by NovaEquipe, meaning that no choice was made.
    if (cbPopulacao->currentIndex() < 0) return recusa(QStringLiteral("Campo População Vazio!"), cbPopulacao);
    if (cbBucal->currentIndex() < 0) return recusa(QStringLiteral("Campo Bucal Vazio!"), cbBucal);
    if (edtNomeUnid->text().isEmpty()) return recusa(QStringLiteral("Campo Unidade Vazio!"), dbedtCodUnid);
    // A team without members is never saved, also when the last member of a stored team was
    // removed.
    if (cdsMembros->IsEmpty()) return recusa(QStringLiteral("Equipe não possui profissionais!"), edtCodServ);

    // Set before Post, which returns the team to browse state. Without it the recordChanged
    // handler would call MostraEquipe and reload the members before they are written.
    m_gravando = true;
    const auto fim = qScopeGuard([this] { m_gravando = false; });
    // The values below need edit or insert state; a row already in one of them is left as it is.
    if (cdsEquipe->State() == TDataSetState::dsBrowse) cdsEquipe->Edit();
    cdsEquipe->SetValue(QStringLiteral("POPULACAO"), cbPopulacao->currentIndex());
    cdsEquipe->SetValue(QStringLiteral("BUCAL"), cbBucal->currentIndex());
    cdsEquipe->Post();
    // The team and its members go in one transaction; a code taken meanwhile
    // by another workstation moves to the next free one, members included.
    const auto trocaCodigo = [this](const QVariant&, const QVariant& nova) {
        return Territorio::TrocaChaveLista(cdsMembros, QStringLiteral("CODEQUIPE"), nova);
    };
    // The team is applied before its members, so their CODEQUIPE refers to an existing row. If
    // code 8 is taken and 9 is the next free one, the team gets 9 and trocaCodigo puts 9 in the
    // member rows before the retry.
    return AplicaComChaveLivre(
        cdsEquipe, QStringLiteral("COD"), m_conflitoChave,
        [this] { return TClientDataSet::ApplyUpdates({cdsEquipe, cdsMembros}); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Equipe"), QStringLiteral("Cod"))); }, trocaCodigo);
}

// Settles pending changes before searching, because a choice replaces the current team. Closing
// the search without a choice leaves the screen unchanged.
void Tfrm_equipe::PesquisaEquipe()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Equipe"), QString(), 240);
    pesquisa.AdicionaColuna(QStringLiteral("Area"), QStringLiteral("Area"), QStringLiteral("C"), 40);
    pesquisa.AdicionaColuna(QStringLiteral("Unidade"), QStringLiteral("Unidade"), QStringLiteral("C"), 50);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Equipe"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select Cod, Descricao as Nome, Area, Unidade from Equipe order by Descricao"), false);
    if (codigo.isEmpty()) return;
    // An untouched new team can still be in insert state here, so it is discarded before moving.
    if (cdsEquipe->State() != TDataSetState::dsBrowse) {
        cdsEquipe->Cancel();
        cdsMembros->CancelUpdates();
    }
    // Locate searches the rows held in cdsEquipe; if the chosen code is not among them, a new team
    // is started.
    if (cdsEquipe->Locate(QStringLiteral("COD"), codigo.toLongLong()))
        MostraEquipe();
    else
        NovaEquipe();
}

void Tfrm_equipe::PesquisaArea()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Área"), QString(), 230);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Area"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Descricao as Nome from area order by Descricao"), false);
    // In read-only use the search serves for viewing only, and the choice is not stored.
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (cdsEquipe->State() == TDataSetState::dsBrowse) cdsEquipe->Edit();
    cdsEquipe->SetValue(QStringLiteral("AREA"), codigo.toLongLong());
    // The value was set from code, so no FocusOut triggers the lookup and it is called directly.
    dbedtCodAreaExit();
    cbPopulacao->setFocus(Qt::OtherFocusReason);
}

// Works like PesquisaArea, but stores UNIDADE and then moves on to the member entry.
void Tfrm_equipe::PesquisaUnidade()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QString(), 300);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Unidade Prestadora de Serviço"), QStringLiteral("Cod"),
                                             QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, nfan as nome from ups order by nfan"), false);
    if (codigo.isEmpty() || SomenteLeitura) return;
    // The dataset accepts the new value only in edit or insert state.
    if (cdsEquipe->State() == TDataSetState::dsBrowse) cdsEquipe->Edit();
    cdsEquipe->SetValue(QStringLiteral("UNIDADE"), codigo.toLongLong());
    dbedtCodUnidExit();
    edtCodServ->setFocus(Qt::OtherFocusReason);
}

// Fills in the employee entry without adding a member. The query does not filter on Ativo, so an
// inactive employee can be picked here; edtCodServExit then shows a message and leaves the name
// empty.
void Tfrm_equipe::PesquisaServidor()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("CNS"), QStringLiteral("CNS"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Servidor"), QString(), 230);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("select distinct Cod, Nome, CNS from FUNCIONARIOS order by nome"),
                                             false);
    if (codigo.isEmpty()) return;
    edtCodServ->setText(codigo);
    edtCodServExit();
    btnMais->setFocus(Qt::OtherFocusReason);
}

// Adds the typed employee to the member list in memory. The row is stored when the team is saved.
void Tfrm_equipe::btnMaisClick()
{
    if (SomenteLeitura || !cdsEquipe->Active()) return;
    // Checked again at the moment of adding, as the button's shortcut can fire while the code
    // field still has the focus.
    edtCodServExit();
    if (edtNomeServ->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Profissional Vazio!"), edtCodServ);
        return;
    }
    const qint64 func = edtCodServ->text().toLongLong();
    // cdsMembros holds the team's stored members as well as the pending ones, so one search in it
    // covers both.
    if (Territorio::ListaContem(cdsMembros, QStringLiteral("CODFUNC"), func)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional já inserido!"), edtCodServ);
        return;
    }
    // Marks the team as changed and keeps the recordChanged handler from reloading the list while
    // a member is pending.
    if (cdsEquipe->State() == TDataSetState::dsBrowse) cdsEquipe->Edit();
    cdsMembros->Append();
    // Uses the team's current code, which can still be a proposal; a change of code during saving
    // is carried over by trocaCodigo.
    cdsMembros->SetValue(QStringLiteral("CODEQUIPE"), cdsEquipe->FieldByName(QStringLiteral("COD"))->AsLargeInt());
    cdsMembros->SetValue(QStringLiteral("CODFUNC"), func);
    // Needed for the grid only, since the update handler leaves NOME out.
    cdsMembros->SetValue(QStringLiteral("NOME"), edtNomeServ->text());
    cdsMembros->Post();
    edtCodServ->clear();
    edtNomeServ->clear();
    edtCodServ->setFocus(Qt::OtherFocusReason);
}

// Takes the selected member out of the list after a confirmation. The database row goes when the
// team is saved, so cancelling restores it.
void Tfrm_equipe::btnMenosClick()
{
    if (SomenteLeitura || cdsMembros->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    if (cdsEquipe->State() == TDataSetState::dsBrowse) cdsEquipe->Edit();
    cdsMembros->Delete();
}

// Saves without asking and goes on to a blank team. After a refused save the data stays for
// correction; an EAbort stops the click in the same way. FormShow and btnCancelarClick also use it
// to reach a new team.
void Tfrm_equipe::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) NovaEquipe();
}

// Discards both datasets first, so the save path entered through btnGravarClick finds no changes
// and goes on to NovaEquipe.
void Tfrm_equipe::btnCancelarClick()
{
    cdsEquipe->Cancel();
    cdsEquipe->CancelUpdates();
    cdsMembros->CancelUpdates();
    btnGravarClick();
}

// Asks first, then either discards an unsaved team or deletes a stored one with its members.
void Tfrm_equipe::btnExcluirClick()
{
    if (SomenteLeitura || !cdsEquipe->Active() || cdsEquipe->FieldByName(QStringLiteral("COD"))->AsString().isEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A team still being inserted was never stored: it is only discarded.
    if (cdsEquipe->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    // Unsaved edits are dropped so that the deletion works on the stored rows, members pending
    // removal included.
    cdsEquipe->Cancel();
    cdsMembros->CancelUpdates();
    // Keeps the deletions below from triggering a reload that would bring the member rows back.
    m_gravando = true;
    auto fim = qScopeGuard([this] { m_gravando = false; });
    // Deletes from the front until nothing is left, so the list shrinks by one in each pass.
    while (!cdsMembros->IsEmpty()) {
        cdsMembros->First();
        cdsMembros->Delete();
    }
    cdsEquipe->Delete();
    // Members are applied before the team, so none is left pointing to a missing team. A result
    // other than 0 means errors, and the method ends without the success message.
    if (TClientDataSet::ApplyUpdates({cdsMembros, cdsEquipe}) != 0) return;
    // The guard is released and the flag cleared early, so the move to a new team runs with normal
    // screen refreshing.
    fim.dismiss();
    m_gravando = false;
    TFuncaoGeral::Mensagem(QStringLiteral("Equipe Excluída !"));
    btnCancelarClick();
}

// The letter gives the direction: first, previous, next or last. The members and names follow
// through the recordChanged handler, not through a call here.
void Tfrm_equipe::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEquipe, QStringLiteral("F"), true); }
void Tfrm_equipe::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEquipe, QStringLiteral("P"), true); }
void Tfrm_equipe::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEquipe, QStringLiteral("N"), true); }
void Tfrm_equipe::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEquipe, QStringLiteral("L"), true); }
