/*
 * Edits the rows of ATIVIDADESP one at a time through a single client dataset. Changes stay in
 * cdsAtividade until SalvaPendencias posts and applies them; Gravar, the code box and the search
 * all pass through it before moving to another row. Outside read-only mode the window rests on a
 * fresh insert, which NovaAtividade starts on show and after a save, a cancel or a deletion. The
 * code box is a locator, not an editor of the key: a typed number leads to that row or to a new
 * one.
 */
#include "UAtividProfiss.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAtividProfiss);

TfrmAtividProfiss::TfrmAtividProfiss(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAtividProfiss"));
    setWindowTitle(QStringLiteral("Atividades Profissionais"));
    cdsAtividade = new TClientDataSet(this, QStringLiteral("cdsAtividade"));
    cdsAtividade->CommandText = QStringLiteral("select COD, NOME, MEDICO from ATIVIDADESP order by COD");
    cdsAtividade->UpdateTableName = QStringLiteral("ATIVIDADESP");

    dbedtCod = componente<QLineEdit>(this, "dbedtCod");
    dbedtCod->setMaximumWidth(90);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(45);
    spbtnPesquisa = botao<QPushButton>(this, "spbtnPesquisa", QStringLiteral("..."));
    // Without focus of its own, the button does not take it from dbedtCod, so a click on it does
    // not set off dbedtCodExit through the FocusOut event.
    spbtnPesquisa->setFocusPolicy(Qt::NoFocus);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código:"), dbedtCod, this), 0, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCod, spbtnPesquisa, btnFirst, btnPrior, btnNext, btnLast}) h->addWidget(w);
    h->addStretch();
    g->addLayout(h, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nome:"), dbedtNome, this), 1, 0);
    g->addWidget(dbedtNome, 1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    DataBinding::bindEdit(dbedtCod, cdsAtividade, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsAtividade, QStringLiteral("NOME"));
    cdsAtividade->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    // An occupied code is just recorded here: SalvaPendencias hands the flag to
    // AplicaComChaveLivre, which can then try another code. Any other failure is reported at once.
    cdsAtividade->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("ATIVIDADESP"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    dbedtCod->installEventFilter(this);
    connect(spbtnPesquisa, &QPushButton::clicked, this, &TfrmAtividProfiss::spbtnPesquisaClick);
    connect(btnFirst, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAtividade, QStringLiteral("F"), true); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAtividade, QStringLiteral("P"), true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAtividade, QStringLiteral("N"), true); });
    connect(btnLast, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAtividade, QStringLiteral("L"), true); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAtividProfiss::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAtividProfiss::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmAtividProfiss::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmAtividProfiss::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCod) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Keys without text, such as the arrows, and control characters such as Backspace pass
            // this test; a printable character that TeclaDeCodigo rejects is swallowed before it
            // reaches the box.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
            if (k->key() == Qt::Key_F2) {
                spbtnPesquisaClick();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event is not consumed: after the code has been handled, FocusOut still goes on
            // to the base filter and the edit itself.
            dbedtCodExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmAtividProfiss::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsAtividade->SetConnection(&dmConexao->SQLConexao);
    cdsAtividade->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    // A read-only user must not land on an insert, so this branch returns before NovaAtividade.
    // The query is ordered by COD, so Last shows the activity with the highest code.
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsAtividade->Fields()) f->ReadOnly = true;
        cdsAtividade->Last();
        return;
    }
    NovaAtividade();
}

// Leaves the dataset in insert state with the next code already filled in. That code is a proposal
// and not a reservation, which is why the save can still meet an occupied key.
void TfrmAtividProfiss::NovaAtividade()
{
    if (SomenteLeitura || !cdsAtividade->Active()) return;
    cdsAtividade->Insert();
    cdsAtividade->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("atividadesp"), QStringLiteral("Cod")));
    cdsAtividade->SetValue(QStringLiteral("MEDICO"), 0);
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// Callers must have settled pending changes first, because an open insert or edit is cancelled
// here before the search. An empty code, as when the search returns nothing, leaves the current
// row alone. If 99 is asked for and no such row exists, the new activity gets the next proposed
// code and not 99; text that is no number ends the same way.
void TfrmAtividProfiss::localizaOuNova(const QString& codigo)
{
    if (codigo.isEmpty()) return;
    if (cdsAtividade->State() != TDataSetState::dsBrowse) cdsAtividade->Cancel();
    bool ok = false;
    const qint64 c = codigo.toLongLong(&ok);
    if (!ok || !cdsAtividade->Locate(QStringLiteral("COD"), c)) NovaAtividade();
}

// Compares the box with the record's own code, so merely tabbing through it does nothing.
void TfrmAtividProfiss::dbedtCodExit()
{
    if (!cdsAtividade->Active()) return;
    const QString digitado = dbedtCod->text().trimmed();
    const QString atual = cdsAtividade->FieldByName(QStringLiteral("COD"))->AsString();
    if (digitado == atual) return;
    // The record's own code goes back into the box before the save, so the row being left is not
    // shown under the number typed to reach another one. The typed number lives on in digitado.
    dbedtCod->setText(atual);
    if (!SalvaPendencias(true)) return;
    // localizaOuNova ignores an empty code, so an emptied box is passed as -1, which takes it past
    // that test and, with no row of that code, to a new activity.
    localizaOuNova(digitado.isEmpty() ? QStringLiteral("-1") : digitado);
}

void TfrmAtividProfiss::spbtnPesquisaClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Atividade Profissional"), QString(), 300);
    localizaOuNova(p->Pesquisa(QStringLiteral("Atividade Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("select Cod, Nome from ATIVIDADESP order by Nome"), false));
}

// True means the caller may leave the current row: nothing was pending, the changes were saved, or
// the user chose to drop them. False means the row stays as it is for correction. Pergunta is
// false for Gravar, which saves without asking.
bool TfrmAtividProfiss::SalvaPendencias(bool Pergunta)
{
    if (!cdsAtividade->Active()) return true;
    // Gravar on a new activity without a name is refused; leaving it just drops it.
    const bool semNome = cdsAtividade->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty();
    if (!Pergunta && !SomenteLeitura && cdsAtividade->State() == TDataSetState::dsInsert && semNome) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição não preenchida"), dbedtNome);
        return false;
    }
    if (TFuncaoConfig::SemAlteracaoPendente(cdsAtividade, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Salvar"), QStringLiteral("Salvar alterações ?"), mbYes | mbNo)
               != mbYes) {
        btnCancelarClick();
        return true;
    }
    // Still needed after the first name test, which covers new activities under Gravar: this one
    // catches an existing activity whose name was cleared, and a save confirmed through the
    // question.
    if (cdsAtividade->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição não preenchida"), dbedtNome);
        return false;
    }
    // ApplyUpdates sends changes that were posted, so the row has to leave its edit state first.
    cdsAtividade->Post();
    // A code taken meanwhile by another workstation moves to the next free one.
    return AplicaComChaveLivre(
        cdsAtividade, QStringLiteral("COD"), m_conflitoChave, [this] { return cdsAtividade->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("atividadesp"), QStringLiteral("Cod"))); });
}

// Since SalvaPendencias also answers true when nothing was pending, Gravar on an unchanged
// activity moves on to a new one as well. An EAbort ends the click silently and keeps the current
// row.
void TfrmAtividProfiss::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) NovaAtividade();
}

// Cancel drops the row still being edited; CancelUpdates then drops changes posted but not yet
// applied. Both are needed before a new insert starts from a clean dataset.
void TfrmAtividProfiss::btnCancelarClick()
{
    cdsAtividade->Cancel();
    cdsAtividade->CancelUpdates();
    NovaAtividade();
}

void TfrmAtividProfiss::btnExcluirClick()
{
    if (SomenteLeitura || !cdsAtividade->Active() || cdsAtividade->IsEmpty()) return;
    const QString codigo = cdsAtividade->FieldByName(QStringLiteral("COD"))->AsString();
    if (codigo.isEmpty()) return;
    // Table and column pairs where an activity code can be in use. The first pair holding the code
    // stops the deletion, so a table that starts to refer to activities needs its pair here.
    static const QVector<QPair<const char*, const char*>> usos = {
        {"CMIAGENDA", "ESPEC_COD"},     {"CMICOTAESPEC", "ESPEC_COD"}, {"CMISALDOCOTA", "ESPEC_COD"},
        {"CMIHISTCOTA", "ESPEC_COD"},   {"CMIVALCONS", "ESPEC_COD"},   {"AGENDA_EXAME", "ESPECIALIDADE"},
        {"GRADE_HORARIO", "ESP"},       {"FUNCESP", "CODESP"},         {"FUNCPROCED", "ESPEC"},
        {"LISTA_ESPERA", "ESPEC_COD"},  {"RESXPAC", "ESPECIALIDADE"},  {"SEMRESERVA", "ESPEC"},
        {"EXMAGENDA", "ESPEC_COD"},
    };
    for (const auto& u : usos) {
        if (TFuncaoGeral::ExisteValor(QLatin1String(u.first), QLatin1String(u.second), codigo)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Atividade Profissional já teve movimentações. Não será excluída"));
            return;
        }
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    // A new activity was not stored yet, so dropping the insert is enough. This test must precede
    // the Cancel and Delete below: cancelling the insert would put the cursor on another row, and
    // Delete would remove that one.
    if (cdsAtividade->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    cdsAtividade->Cancel();
    cdsAtividade->Delete();
    if (cdsAtividade->ApplyUpdates(0) != 0) return;
    btnCancelarClick();
}
