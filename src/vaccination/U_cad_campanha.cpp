/*
 * Keeps the campaigns of VACINA_CAMP in one client dataset whose fields are bound to the edits,
 * with a blank record ready whenever the user may write. FormShow opens the data and settles the
 * permission; after that the search, the navigation and the buttons move the dataset between
 * browsing, editing and inserting. A save runs through SalvaPendencias, which checks the record,
 * posts it locally and then applies it to the database, trying another code when the key is taken.
 * The vaccine's name beside its code is not bound: mostraVacina looks it up again, and the save
 * relies on that text to know that the code is a vaccine.
 */
#include "U_cad_campanha.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_cad_campanha);

namespace {

QLineEdit* soDigitos(QWidget* parent, const char* nome, int tamanho)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setMaxLength(tamanho);
    // The pattern also accepts an empty text, so a field left blank is caught by SalvaPendencias
    // and not here. The edit is the validator's parent and frees it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Asked for when a record is started and again when the save finds the code taken, so the code on
// screen is a proposal until the record is applied.
qint64 proximoCodigo() { return TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("vacina_camp"), QStringLiteral("cod")); }

} // namespace

Tfrm_cad_campanha::Tfrm_cad_campanha(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_cad_campanha"));
    setWindowTitle(QStringLiteral("Campanha de Vacinação"));
    cdsCampanha = new TClientDataSet(this, QStringLiteral("cdsCampanha"));
    // The inner join leaves out a campaign whose vaccine has no row in MEDIC. The order is by
    // campaign name, so first, previous, next and last follow the names and not the codes.
    cdsCampanha->CommandText = QStringLiteral(
        "select c.COD, c.CODVACINA, m.NOMEABR, c.NOME, c.DATA, c.QTD, c.DTALT from VACINA_CAMP c "
        "inner join MEDIC m on m.COD = c.CODVACINA order by c.NOME");
    // The query reads two tables, so the one that receives the changes has to be named.
    cdsCampanha->UpdateTableName = QStringLiteral("VACINA_CAMP");

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = botao<QPushButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(100);
    dbedtVacina = soDigitos(this, "dbedtVacina", 9);
    dbedtVacina->setMaximumWidth(90);
    spbtnPesqVacina = botao<QPushButton>(this, "spbtnPesqVacina", QStringLiteral("..."));
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    spbtnCriaVacina = botao<QPushButton>(this, "spbtnCriaVacina", QStringLiteral("+"));
    edt_vacina = Territorio::campoNome(this, "edt_vacina", QStringLiteral("Nome da vacina"));
    dbedtQuant = soDigitos(this, "dbedtQuant", 10);
    dbedtQuant->setMaximumWidth(110);
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    dbedtData->setMaximumWidth(100);
    // Without focus of their own, these buttons can be clicked while the cursor stays in an edit,
    // so opening a search does not set off the exit check of the vaccine or the date.
    for (QPushButton* b : {spbtnPesqCod, spbtnPesqVacina, spbtnCriaVacina}) b->setFocusPolicy(Qt::NoFocus);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    auto* h = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast}) h->addWidget(w);
    h->addStretch();
    g->addWidget(rotulo(QStringLiteral("Código:"), dbedtCodigo, this), 0, 0);
    g->addLayout(h, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nome:"), dbedtNome, this), 1, 0);
    g->addWidget(dbedtNome, 1, 1);
    auto* hv = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtVacina, spbtnPesqVacina, spbtnCriaVacina, edt_vacina}) hv->addWidget(w);
    g->addWidget(rotulo(QStringLiteral("Vacina:"), dbedtVacina, this), 2, 0);
    g->addLayout(hv, 2, 1);
    auto* hq = new QHBoxLayout;
    hq->addWidget(dbedtQuant);
    hq->addWidget(rotulo(QStringLiteral("Data:"), dbedtData, this));
    hq->addWidget(dbedtData);
    hq->addStretch();
    g->addWidget(rotulo(QStringLiteral("Quantidade:"), dbedtQuant, this), 3, 0);
    g->addLayout(hq, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    DataBinding::bindEdit(dbedtCodigo, cdsCampanha, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsCampanha, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtVacina, cdsCampanha, QStringLiteral("CODVACINA"));
    DataBinding::bindEdit(dbedtQuant, cdsCampanha, QStringLiteral("QTD"));
    DataBinding::bindEdit(dbedtData, cdsCampanha, QStringLiteral("DATA"));
    cdsCampanha->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
        // NOMEABR comes from MEDIC through the join and is no column of VACINA_CAMP, so it must
        // stay out of the statement that is written.
        ds.FieldByName(QStringLiteral("NOMEABR"))->InUpdate = false;
    };
    // A taken key shows no error here: the flag alone is raised, and AplicaComChaveLivre, which
    // receives the same flag in SalvaPendencias, goes on from it. Other errors go to
    // ErroReconciliacao.
    cdsCampanha->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("VACINA_CAMP"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    // Covers moves made by the dataset itself, because the unbound name would otherwise still show
    // the vaccine of the record just left.
    cdsCampanha->AfterScroll = [this](TClientDataSet&) { mostraVacina(); };
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtVacina, dbedtData}) w->installEventFilter(this);
    // Builds one slot per direction letter. An EAbort must not leave a Qt slot, so it ends here,
    // and the name is refreshed afterwards even when the move was given up.
    auto nav = [this](const char* letra) {
        return [this, letra] {
            try {
                TFuncaoConfig::Navega(btnPrior, btnNext, cdsCampanha, QString::fromLatin1(letra), true);
            } catch (const EAbort&) {
            }
            mostraVacina();
        };
    };
    connect(btnFirst, &QPushButton::clicked, this, nav("F"));
    connect(btnPrior, &QPushButton::clicked, this, nav("P"));
    connect(btnNext, &QPushButton::clicked, this, nav("N"));
    connect(btnLast, &QPushButton::clicked, this, nav("L"));
    connect(spbtnPesqCod, &QPushButton::clicked, this, &Tfrm_cad_campanha::spbtnPesqCodClick);
    connect(spbtnPesqVacina, &QPushButton::clicked, this, &Tfrm_cad_campanha::spbtnPesqVacinaClick);
    connect(spbtnCriaVacina, &QPushButton::clicked, this, &Tfrm_cad_campanha::spbtnCriaVacinaClick);
    connect(btnGravar, &QPushButton::clicked, this, &Tfrm_cad_campanha::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_cad_campanha::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_cad_campanha::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// F2 and F3 in the vaccine code are consumed by returning true. A focus-out runs its exit handler
// and is still passed on, since the edit needs the event to finish losing the focus.
bool Tfrm_cad_campanha::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtVacina && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            spbtnPesqVacinaClick();
            return true;
        }
        if (k == Qt::Key_F3) {
            spbtnCriaVacinaClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtVacina) dbedtVacinaExit();
        if (watched == dbedtData && !m_semSaidaData) dbedtDataExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_cad_campanha::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The connection has to be set before Open, and the fields marked read-only further down are
    // reached once the dataset is open.
    cdsCampanha->SetConnection(&dmConexao->SQLConexao);
    cdsCampanha->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Disabling the buttons does not stop typing in the bound edits, so the fields are locked
        // as well. A user without write permission then lands on the last campaign instead of a
        // blank one.
        for (const auto& f : cdsCampanha->Fields()) f->ReadOnly = true;
        cdsCampanha->Last();
        mostraVacina();
        return;
    }
    NovaCampanha();
}

// Starts a blank record with its code already filled in. It does nothing for a read-only user or a
// closed dataset, so the cancel button and the searches can call it without testing first.
void Tfrm_cad_campanha::NovaCampanha()
{
    if (SomenteLeitura || !cdsCampanha->Active()) return;
    cdsCampanha->Insert();
    cdsCampanha->SetValue(QStringLiteral("COD"), proximoCodigo());
    mostraVacina();
    // Moving to the name of the new record is not the user leaving the date.
    m_semSaidaData = true;
    // The focus-out reaches eventFilter before setFocus returns, so the flag needs to be up just
    // around this call. Without it, the empty date of the new record would be refused with "Data
    // Inválida".
    dbedtNome->setFocus(Qt::OtherFocusReason);
    m_semSaidaData = false;
}

void Tfrm_cad_campanha::mostraVacina()
{
    // Cleared first, so each early return below leaves the name empty. With code 999 and no such
    // vaccine, the name stays blank and SalvaPendencias stops at "Campo Vacina Vazio!".
    edt_vacina->clear();
    if (!cdsCampanha->Active()) return;
    const QString codigo = cdsCampanha->FieldByName(QStringLiteral("CODVACINA"))->AsString().trimmed();
    bool ok = false;
    const qint64 c = codigo.toLongLong(&ok);
    // An empty code fails the conversion too, so a new record runs no query.
    if (!ok) return;
    // A medicine that is not a vaccine gives no name. Inactive vaccines do, unlike in the search,
    // so an old campaign keeps its vaccine's name and can still be saved.
    const QVariant nome = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select nomeabr from medic where vacina = 1 and cod = ?"), {c});
    if (nome.isValid()) edt_vacina->setText(nome.toString());
}

// An unknown code raises no message on leaving the field; the name stays empty and the save
// refuses it.
void Tfrm_cad_campanha::dbedtVacinaExit() { mostraVacina(); }

// Looks at the typed text and not at the field. An empty date is refused like a wrong one, and
// DATA becomes null, which SalvaPendencias refuses in turn. While browsing there is nothing to
// check.
bool Tfrm_cad_campanha::dbedtDataExit()
{
    if (!cdsCampanha->Active() || cdsCampanha->State() == TDataSetState::dsBrowse) return true;
    const QString t = dbedtData->text().trimmed();
    if (TFuncaoGeral::DataVazia(t) || !TFuncaoGeral::DataValida(t)) {
        // The refused text does not stay in the record.
        cdsCampanha->SetValue(QStringLiteral("DATA"), QVariant());
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), dbedtData);
        return false;
    }
    return true;
}

// Goes to the campaign picked in the search. An empty code means no choice and leaves the current
// record as it is; a code that is not among the loaded rows ends in a blank campaign.
void Tfrm_cad_campanha::localizaOuNova(const QString& codigo)
{
    if (codigo.isEmpty()) return;
    // The caller has already run SalvaPendencias, so a record still open here, such as the blank
    // one started after answering No, is dropped before the move.
    if (cdsCampanha->State() != TDataSetState::dsBrowse) cdsCampanha->Cancel();
    bool ok = false;
    const qint64 c = codigo.toLongLong(&ok);
    if (!ok || !cdsCampanha->Locate(QStringLiteral("COD"), c))
        NovaCampanha();
    else
        mostraVacina();
}

void Tfrm_cad_campanha::spbtnPesqCodClick()
{
    try {
        // Pending changes are settled before the search opens. A refused save or an abort keeps
        // the user on the record.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome da Campanha"), QString(), 120);
    p->AdicionaColuna(QStringLiteral("CODVACINA"), QStringLiteral("Vacina"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome da Vacina"), QString(), 180);
    p->AdicionaColuna(QStringLiteral("QTD"), QStringLiteral("Quant"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DATA"), QStringLiteral("Data Camp"), QString(), 70);
    localizaOuNova(p->Pesquisa(QStringLiteral("Campanha"), QStringLiteral("COD"), QStringLiteral("NOME"),
                               QStringLiteral("select c.cod, c.nome, c.codvacina, m.nomeabr, c.qtd, c.data from vacina_camp c "
                                              "join medic m on m.cod = c.codvacina order by c.nome"),
                               false));
}

void Tfrm_cad_campanha::spbtnPesqVacinaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QString(), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 280);
    p->AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QString(), 130);
    // The left join keeps vaccines without a class in the list.
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
        QStringLiteral("select distinct m.cod, c.codigo as Estrut, m.nomeabr, c.nome as Classe, m.nome "
                       "from medic m left join class_med c on c.codred = m.classe "
                       "where m.vacina = 1 and m.ativo = 1 order by m.nomeabr"),
        false);
    // A read-only user may open this search, but the choice is dropped here.
    if (escolhido.isEmpty() || SomenteLeitura) return;
    // A value can be set just while editing or inserting. A new record is already open, so Edit is
    // called for a record being browsed.
    if (cdsCampanha->State() == TDataSetState::dsBrowse) cdsCampanha->Edit();
    cdsCampanha->SetValue(QStringLiteral("CODVACINA"), escolhido.toLongLong());
    mostraVacina();
    dbedtQuant->setFocus(Qt::OtherFocusReason);
}

void Tfrm_cad_campanha::spbtnCriaVacinaClick()
{
    try {
        // Nothing is read back from the medicine window: a vaccine created there still has to be
        // typed or searched for here.
        TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 0);
    } catch (const EAbort&) {
    }
}

// True means that the caller may go on: nothing was pending, the user gave the changes up, or they
// were applied. A missing field gives false and leaves the record on screen. Pergunta is false for
// the save button, where the click already answers the question.
bool Tfrm_cad_campanha::SalvaPendencias(bool Pergunta)
{
    if (!cdsCampanha->Active()) return true;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCampanha, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering No discards the changes and starts a blank record, and still counts as success
        // so that the caller's action continues.
        btnCancelarClick();
        return true;
    }
    // Looked up again so that the test of the name below judges the code now in the record.
    mostraVacina();
    if (cdsCampanha->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Nome Vazio!"), dbedtNome);
        return false;
    }
    if (edt_vacina->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Vacina Vazio!"), dbedtVacina);
        return false;
    }
    // A quantity of 0 passes, because the test is for an empty text. A name made of spaces does
    // not pass its own test above.
    if (cdsCampanha->FieldByName(QStringLiteral("QTD"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Quantidade Vazio!"), dbedtQuant);
        return false;
    }
    if (cdsCampanha->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data Vazio!"), dbedtData);
        return false;
    }
    // A record posted earlier whose apply failed is pending but no longer open, so it is reopened
    // before values are set.
    if (cdsCampanha->State() == TDataSetState::dsBrowse) cdsCampanha->Edit();
    // Keeps the name in the local row in step with the code without reading the query again;
    // BeforeUpdateRecord holds it back from the database.
    cdsCampanha->SetValue(QStringLiteral("NOMEABR"), edt_vacina->text());
    cdsCampanha->SetValue(QStringLiteral("DTALT"), QDateTime::currentDateTime());
    cdsCampanha->Post();
    // A code taken meanwhile by another workstation moves to the next free one.
    return AplicaComChaveLivre(cdsCampanha, QStringLiteral("COD"), m_conflitoChave,
                               [this] { return cdsCampanha->ApplyUpdates(0); }, [] { return proximoCodigo(); });
}

void Tfrm_cad_campanha::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A new campaign starts after a successful save; after a refusal the typed values stay for
    // correction.
    if (gravou && !SomenteLeitura) NovaCampanha();
}

void Tfrm_cad_campanha::btnCancelarClick()
{
    // Cancel drops the edit in progress, and CancelUpdates then drops what was posted but not
    // applied. Either one alone would leave the other's changes behind.
    cdsCampanha->Cancel();
    cdsCampanha->CancelUpdates();
    NovaCampanha();
}

void Tfrm_cad_campanha::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCampanha->Active() || dbedtCodigo->text().trimmed().isEmpty()) return;
    // On a record being inserted or edited, the button gives up the changes and deletes nothing,
    // without a question.
    if (cdsCampanha->State() != TDataSetState::dsBrowse) {
        cdsCampanha->Cancel();
        // Cancel falls back to a stored campaign. With the code emptied, a second click stops at
        // the test above instead of offering to delete that campaign.
        dbedtCodigo->clear();
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja Excluir o Registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    const qint64 cod = cdsCampanha->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    if (!cdsCampanha->Locate(QStringLiteral("COD"), cod)) return;
    cdsCampanha->Delete();
    // A count above zero means that the deletion was not applied. OnReconcileError has dealt with
    // the error, so the success message is skipped.
    if (cdsCampanha->ApplyUpdates(0) > 0) return;
    NovaCampanha();
    TFuncaoGeral::Mensagem(QStringLiteral("Excuído com Sucesso!"));
}
