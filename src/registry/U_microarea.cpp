/*
 * Runs the window that registers a micro-area: a number, a description and the professional who
 * serves it as agent. FormShow loads the whole table into one client dataset, and then either
 * locks the window for reading or starts a new record. Edits stay in that dataset until
 * SalvaPendencias checks them and applies them to the database. The agent's name is not a field of
 * the record: VerificaAgente looks it up, and the text it leaves in the edit is what the save step
 * trusts as proof of a valid agent.
 */
#include "U_microarea.h"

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

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_microarea);

Tfrm_microarea::Tfrm_microarea(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_microarea"));
    setWindowTitle(QStringLiteral("Cadastro de Microárea"));
    cdsMicroArea = new TClientDataSet(this, QStringLiteral("cdsMicroArea"));
    cdsMicroArea->CommandText = QStringLiteral("Select * from MicroArea");

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    // The number is never typed: NovoRegistro fills it in. The edit still takes the focus, so F2
    // pressed in it can open the search.
    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setMaximumWidth(90);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(50);
    dbedtCodAgente = componente<QLineEdit>(this, "dbedtCodAgente");
    dbedtCodAgente->setMaximumWidth(90);
    edtNomeAgente = Territorio::campoNome(this, "edtNomeAgente", QStringLiteral("Nome do Agente"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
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
    g->addWidget(rotulo(QStringLiteral("Agente:"), dbedtCodAgente, this), 2, 0);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtCodAgente);
    l2->addWidget(edtNomeAgente);
    g->addLayout(l2, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    // Only these three edits follow the dataset. edtNomeAgente has no binding, so code that
    // changes the agent or the record has to see that VerificaAgente runs or that the name is
    // cleared.
    DataBinding::bindEdit(dbedtCodigo, cdsMicroArea, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsMicroArea, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtCodAgente, cdsMicroArea, QStringLiteral("AGENTE"));
    cdsMicroArea->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    // A key already in use is not reported as an error here; it only raises m_conflitoChave, which
    // SalvaPendencias hands to AplicaComChaveLivre. Other failures go to ErroReconciliacao.
    cdsMicroArea->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("MICROAREA"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    // Refreshes the agent's name as the user moves between records. m_aberta keeps it quiet while
    // FormShow is still opening the dataset, and the dsBrowse test keeps it from running in the
    // middle of typing, when leaving the edit does the check instead.
    connect(cdsMicroArea, &TClientDataSet::recordChanged, this, [this] {
        if (m_aberta && cdsMicroArea->State() == TDataSetState::dsBrowse) VerificaAgente();
    });
    for (QLineEdit* e : {dbedtCodigo, dbedtCodAgente}) e->installEventFilter(this);
    connect(btnFirst, &QPushButton::clicked, this, &Tfrm_microarea::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &Tfrm_microarea::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &Tfrm_microarea::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &Tfrm_microarea::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &Tfrm_microarea::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_microarea::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_microarea::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_microarea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == dbedtCodAgente) {
            const QString t = k->text();
            // Swallows printable characters that TeclaDeCodigo refuses. Keys with no text, such as
            // the arrows and F2, or with a control character, such as Backspace, pass this test.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
            if (k->key() == Qt::Key_F2) {
                PesquisaAgente();
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), 0, 0, 2);
                return true;
            }
        } else if (watched == dbedtCodigo && k->key() == Qt::Key_F2) {
            PesquisaMicroarea();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == dbedtCodAgente) {
        // Unlike the handled keys, this does not return true, so the focus event goes on to the
        // base class filter.
        dbedtCodAgenteExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_microarea::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsMicroArea->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    // Set only after Open, because the recordChanged handler tests it.
    m_aberta = true;
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Disabling the buttons is not enough, since the bound edits could still change the
        // record; the fields are locked too.
        for (const auto& f : cdsMicroArea->Fields()) f->ReadOnly = true;
        cdsMicroArea->Last();
        VerificaAgente();
    } else {
        // With nothing pending to save, this goes straight on to NovoRegistro, so the window opens
        // ready for a new entry.
        btnGravarClick();
    }
}

void Tfrm_microarea::NovoRegistro()
{
    if (SomenteLeitura || !cdsMicroArea->Active()) return;
    cdsMicroArea->Insert();
    // The number is suggested when the entry starts, not reserved. Another user may store the same
    // one before this record is saved, which is the case m_conflitoChave covers.
    cdsMicroArea->SetValue(QStringLiteral("COD"),
                           TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MicroArea"), QStringLiteral("Cod")));
    edtNomeAgente->clear();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// The agent's name is shown only for a professional whose first activity
// found is an agent's occupation; another micro-area with the same agent is
// told but not refused.
void Tfrm_microarea::VerificaAgente()
{
    // Cleared first so that every early return below leaves the name empty, which SalvaPendencias
    // reads as "no agent".
    edtNomeAgente->clear();
    if (!cdsMicroArea->Active()) return;
    const QString agente = cdsMicroArea->FieldByName(QStringLiteral("AGENTE"))->AsString().trimmed();
    bool ok = false;
    const qint64 codAgente = agente.toLongLong(&ok);
    // An empty or non-numeric code makes toLongLong fail and ends here without a message.
    if (!ok || !dmConexao) return;
    // The inner joins give no row for a professional without an activity or whose occupation is
    // not in cbo. With several activities, "first 1" has no order by, so the database decides
    // which one is examined.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select first 1 f.nome, c.agente, e.cbo from funcionarios f inner join funcesp e on e.codfunc = f.cod "
                       "inner join cbo c on c.codigo = e.cbo where f.cod = ?"),
        {codAgente});
    if (linhas.isEmpty()) return;
    const auto estado = cdsMicroArea->State();
    // The occupation is refused only while the record is being edited or inserted. In browse state
    // a stored agent marked "N" still has the name shown.
    if ((estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert) && linhas[0][1].toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("CBO do Agente de Saúde está incorreto.: ") + linhas[0][2].toString(),
                               dbedtCodAgente);
        return;
    }
    edtNomeAgente->setText(linhas[0][0].toString());
    // The record's own number is excluded, otherwise a stored micro-area would report itself. If
    // micro-areas 3 and 7 share an agent, standing on 7 finds the description of 3.
    const QString outra = dmConexao->SQLConexao
                              .selectValue(QStringLiteral("Select Descricao from microarea where agente = ? and cod <> ?"),
                                           {codAgente, cdsMicroArea->FieldByName(QStringLiteral("COD"))->AsLargeInt()})
                              .toString();
    if (!outra.isEmpty())
        TFuncaoGeral::Mensagem(QStringLiteral("Este(a) agente ja esta vinculado(a) a  ") + outra, dbedtCodAgente);
}

void Tfrm_microarea::dbedtCodAgenteExit() { VerificaAgente(); }

// True means the caller may go on: nothing was pending, the user gave up the changes, or the save
// worked. False after a failed check leaves the record as it was, still open for correction.
bool Tfrm_microarea::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsMicroArea, QStringLiteral("DESCRICAO"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel drops the edit in progress and CancelUpdates the changes already posted but not
        // yet applied; both are needed to return to the stored data.
        cdsMicroArea->Cancel();
        cdsMicroArea->CancelUpdates();
        return true;
    }
    if (cdsMicroArea->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), dbedtNome);
        return false;
    }
    // Tests the looked-up name and not the code, so a code that matches nobody or has the wrong
    // occupation is also stopped here.
    if (edtNomeAgente->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Agente Vazio!"), dbedtCodAgente);
        return false;
    }
    // Must come before CheckBrowseMode, which ends the insert state that this check receives.
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsMicroArea->State(), QStringLiteral("MicroArea"), QStringLiteral("Descricao"),
                                          cdsMicroArea->FieldByName(QStringLiteral("DESCRICAO"))->AsString())) {
        TFuncaoGeral::Mensagem(QStringLiteral("MicroArea já cadastrada"), dbedtNome);
        return false;
    }
    cdsMicroArea->CheckBrowseMode();
    // ApplyUpdates(0) tolerates no errors. The second lambda supplies a fresh number, asked for at
    // the time of the call and not the one suggested by NovoRegistro.
    return AplicaComChaveLivre(
        cdsMicroArea, QStringLiteral("COD"), m_conflitoChave, [this] { return cdsMicroArea->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MicroArea"), QStringLiteral("Cod"))); });
}

void Tfrm_microarea::PesquisaMicroarea()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da MicroArea"), QString(), 265);
    pesquisa.AdicionaColuna(QStringLiteral("Agente"), QStringLiteral("Agente"), QStringLiteral("C"), 50);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("MicroArea"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Descricao as Nome, Agente from MicroArea order by Descricao"),
                                             false);
    if (codigo.isEmpty()) return;
    // SalvaPendencias can return true with an untouched new record still open; it is discarded
    // before moving to the chosen one.
    if (cdsMicroArea->State() != TDataSetState::dsBrowse) cdsMicroArea->Cancel();
    // Locate searches the rows held by the dataset, so a micro-area listed by the search but
    // absent there leads to a new record.
    if (!cdsMicroArea->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
}

void Tfrm_microarea::PesquisaAgente()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Agente"), QString(), 280);
    // "distinct" keeps a professional with several agent activities from appearing more than once.
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Agente"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.cod, f.nome from funcionarios f inner join funcesp e on e.codfunc = f.cod "
                       "inner join cbo c on c.codigo = e.cbo where c.agente = 'S' order by f.nome"),
        false);
    if (codigo.isEmpty() || SomenteLeitura) return;
    // A value can only be set in an editing state; a record being inserted is already in one and
    // is left so.
    if (cdsMicroArea->State() == TDataSetState::dsBrowse) cdsMicroArea->Edit();
    cdsMicroArea->SetValue(QStringLiteral("AGENTE"), codigo.toLongLong());
    // Called by hand because the recordChanged handler does nothing outside browse state.
    VerificaAgente();
    btnGravar->setFocus(Qt::OtherFocusReason);
}

void Tfrm_microarea::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        // An EAbort ends the save quietly and keeps the current record on screen; other exceptions
        // pass through.
        return;
    }
    if (gravou && !SomenteLeitura) NovoRegistro();
}

void Tfrm_microarea::btnCancelarClick()
{
    cdsMicroArea->Cancel();
    cdsMicroArea->CancelUpdates();
    // With the changes dropped, this serves only to start the next new record.
    btnGravarClick();
}

void Tfrm_microarea::btnExcluirClick()
{
    if (SomenteLeitura || !cdsMicroArea->Active() || cdsMicroArea->FieldByName(QStringLiteral("COD"))->AsString().isEmpty())
        return;
    // During an edit or insert the button just abandons the entry; deleting a stored record takes
    // another click in browse state.
    if (cdsMicroArea->State() != TDataSetState::dsBrowse) {
        cdsMicroArea->Cancel();
        return;
    }
    const qint64 codigo = cdsMicroArea->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // A micro-area still linked in area2 is refused before the user is asked to confirm.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select codarea from area2 where codmicro = ?"), {codigo}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Essa MicroÁrea está vinculada á uma Área"));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsMicroArea->Delete();
    // A non-zero error count ends here, so the success message appears only after the database
    // accepted the deletion.
    if (cdsMicroArea->ApplyUpdates(0) != 0) return;
    btnCancelarClick();
    TFuncaoGeral::Mensagem(QStringLiteral("Excuído com Sucesso!"));
}

// The letter picks the move: F first, P prior, N next, L last. The agent's name is not handled
// here; it follows through recordChanged.
void Tfrm_microarea::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsMicroArea, QStringLiteral("F"), true); }
void Tfrm_microarea::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsMicroArea, QStringLiteral("P"), true); }
void Tfrm_microarea::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsMicroArea, QStringLiteral("N"), true); }
void Tfrm_microarea::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsMicroArea, QStringLiteral("L"), true); }
