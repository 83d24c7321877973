/*
 * Runs the screen for lending equipment to patients: one EMPEQUIP row at a time is edited through
 * cdsEmprestimo, and SLDEQUIP.SALDO counts the units of each equipment that are out. FormShow
 * opens the dataset and starts a new loan, or shows the last one to a read-only user; typing a
 * code or searching moves to another loan after SalvaPendencias has settled the current one.
 * Saving checks the fields, posts the row and lets gravaEmprestimo move the counter and write the
 * loan in one transaction. DevolvidoAoMostrar remembers whether the loan was returned when shown
 * or last saved, and the counter moves by comparison with it. m_mostrando silences the scroll
 * handler while code itself changes the dataset.
 */
#include "UEmprestimoEquip.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_AtestEmprestEquip.h"
#include "UTelaEstoque.h"
#include "USelecionaAoEntrar.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmEmprestimoEquip);

namespace {

// Without the general data module the code is empty, which toLongLong later turns into 0.
QString usuario() { return dmGeral ? dmGeral->CodigoUsuario : QString(); }

// Turns typed text into a key for a query: " 12 " gives 12, while empty text, "12a" or a number
// too large gives 0 instead of an error.
qint64 numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The name of the patient of a typed code; empty when there is none.
QString nomePaciente(DbConnection* conexao, const QString& codigo)
{
    return conexao->selectValue(QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {numero(codigo)})
        .toString();
}

} // namespace

// montaTela must come before conecta and the select-on-entry helper, because both use the widgets
// it creates.
TFrmEmprestimoEquip::TFrmEmprestimoEquip(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmEmprestimoEquip"));
    setWindowTitle(QStringLiteral("Empréstimo de Equipamentos"));
    cdsEmprestimo = new TClientDataSet(this, QStringLiteral("cdsEmprestimo"));
    // The order by COD is what navigation follows, and it makes Last() land on the loan with the
    // highest code.
    cdsEmprestimo->CommandText = QStringLiteral("select COD, CODEQUIP, CODPA, DATAE, DATAD, DEVOLV, USU from EMPEQUIP order by COD");
    montaTela();
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

void TFrmEmprestimoEquip::montaTela()
{
    // A width of 0 sets no maximum, so the name edits can take the rest of their row. Those are
    // read-only because their text is looked up from the code beside them.
    const auto edit = [this](const char* nome, int largura, bool leitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        return e;
    };
    // Without a focus policy a click on one of these buttons leaves the focus in the edit, so the
    // edit's exit check does not run before the search opens.
    const auto ferramenta = [this](const char* nome, const QString& t) {
        auto* b = botao<QToolButton>(this, nome, t);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = edit("dbedtCodigo", 80);
    spbtnPesqCod = ferramenta("spbtnPesqCod", QStringLiteral("..."));
    dbedtCodEquip = edit("dbedtCodEquip", 80);
    edtNomeEquip = edit("edtNomeEquip", 0, true);
    spbtnPesqEquip = ferramenta("spbtnPesqEquip", QStringLiteral("..."));
    spbtnCriaEquip = ferramenta("spbtnCriaEquip", QStringLiteral("+"));
    dbedtCodPac = edit("dbedtCodPac", 80);
    edtNomePac = edit("edtNomePac", 0, true);
    spbtnPesqPac = ferramenta("spbtnPesqPac", QStringLiteral("..."));
    spbtnCriaPac = ferramenta("spbtnCriaPac", QStringLiteral("+"));
    // The dates follow the typing as date edits do: a date typed in part is
    // completed, never refused at a keystroke; the checks run on leaving.
    dbedtDataE = componente<TDBDateEdit>(this, "dbedtDataE");
    dbedtDataD = componente<TDBDateEdit>(this, "dbedtDataD");
    for (TDBDateEdit* d : {dbedtDataE, dbedtDataD}) d->setMaximumWidth(100);
    dbchkDevolvido = botao<QCheckBox>(this, "dbchkDevolvido", QStringLiteral("Devolvido"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    BtnAtestado = botao<QPushButton>(this, "BtnAtestado", QStringLiteral("&Atestado"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    TelaEstoque::TLinhasEdicao linhas(this);
    linhas.linha(QStringLiteral("Código.:"), dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    linhas.linha(QStringLiteral("Equipam.:"), dbedtCodEquip, {spbtnPesqEquip, spbtnCriaEquip, edtNomeEquip});
    linhas.linha(QStringLiteral("Paciente.:"), dbedtCodPac, {spbtnPesqPac, spbtnCriaPac, edtNomePac});
    auto* rotD = rotulo(QStringLiteral("Data de Devolução.:"), dbedtDataD, this);
    linhas.linha(QStringLiteral("Data Saida.:"), dbedtDataE, {dbchkDevolvido, rotD, dbedtDataD});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(linhas.grade());
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, BtnAtestado, btnFechar}));
}

// Ties the widgets to the dataset and the events to their handlers. dbedtCodigo is left unbound on
// purpose: what is typed there is a code to go to, not a new value for COD, so the methods that
// change the record set its text themselves.
void TFrmEmprestimoEquip::conecta()
{
    DataBinding::bindEdit(dbedtCodEquip, cdsEmprestimo, QStringLiteral("CODEQUIP"));
    DataBinding::bindEdit(dbedtCodPac, cdsEmprestimo, QStringLiteral("CODPA"));
    dbedtDataE->SetDataSource(cdsEmprestimo);
    dbedtDataE->SetDataField(QStringLiteral("DATAE"));
    dbedtDataD->SetDataSource(cdsEmprestimo);
    dbedtDataD->SetDataField(QStringLiteral("DATAD"));
    // DEVOLV is stored as 1 for returned and 0 for still out; the queries and the counter logic
    // below test these same values.
    DataBinding::bindCheckBox(dbchkDevolvido, cdsEmprestimo, QStringLiteral("DEVOLV"), QStringLiteral("1"), QStringLiteral("0"));
    // Each move to another record refreshes the code, the names and the returned state, unless
    // m_mostrando is set.
    cdsEmprestimo->AfterScroll = [this](TClientDataSet&) { cdsEmprestimoAfterScroll(); };
    TelaEstoque::gravaPelaChave(cdsEmprestimo, QStringLiteral("COD"));
    // Errors met while the row is being applied arrive here, where a taken code is told apart from
    // other failures.
    cdsEmprestimo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    for (QWidget* w : {static_cast<QWidget*>(dbedtCodigo), static_cast<QWidget*>(dbedtCodEquip),
                       static_cast<QWidget*>(dbedtCodPac), static_cast<QWidget*>(dbedtDataE), static_cast<QWidget*>(dbedtDataD)})
        w->installEventFilter(this);
    // clicked fires on a user's action and not when the binding sets the box, so the methods that
    // show a record call dbchkDevolvidoClick themselves.
    connect(dbchkDevolvido, &QCheckBox::clicked, this, &TFrmEmprestimoEquip::dbchkDevolvidoClick);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TFrmEmprestimoEquip::spbtnPesqCodClick);
    connect(spbtnPesqEquip, &QToolButton::clicked, this, &TFrmEmprestimoEquip::spbtnPesqEquipClick);
    connect(spbtnCriaEquip, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEquipamento"), 0, 0, 1); });
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TFrmEmprestimoEquip::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, [this] {
        TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), true, 0);
    });
    TelaEstoque::ligaNavegacao(this, btnFirst, btnPrior, btnNext, btnLast, cdsEmprestimo);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmEmprestimoEquip::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmEmprestimoEquip::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmEmprestimoEquip::btnExcluirClick);
    connect(BtnAtestado, &QPushButton::clicked, this, &TFrmEmprestimoEquip::BtnAtestadoClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmEmprestimoEquip::btnFecharClick);
}

// Gives the edits their keyboard shortcuts and exit checks. Code edits drop keys that are not
// digits; F2 opens the search of the edit and F3 the registration form, which the loan code does
// not have. Returning true consumes the key, so the edit never sees it.
bool TFrmEmprestimoEquip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool codigo = watched == dbedtCodigo || watched == dbedtCodEquip || watched == dbedtCodPac;
        if (codigo && TelaEstoque::naoDigito(t)) return true;
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3) {
            const bool f2 = k->key() == Qt::Key_F2;
            if (watched == dbedtCodigo && f2) return spbtnPesqCodClick(), true;
            // Going through click() gives the key the same path as the mouse, and a disabled
            // button ignores both.
            if (watched == dbedtCodEquip) return (f2 ? spbtnPesqEquip : spbtnCriaEquip)->click(), true;
            if (watched == dbedtCodPac) return (f2 ? spbtnPesqPac : spbtnCriaPac)->click(), true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The exit handlers run before the edit itself handles losing the focus, and the event
        // then goes on to the base class.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtCodEquip) dbedtCodEquipExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtDataE || watched == dbedtDataD) dbedtDataExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- records

void TFrmEmprestimoEquip::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The dataset must be open before the lines below reach its fields and before NovoRegistro,
    // which does nothing on a closed one.
    cdsEmprestimo->Open();
    for (const char* c : {"DATAE", "DATAD"}) cdsEmprestimo->FieldByName(QLatin1String(c))->EditMask = QStringLiteral("99/99/9999;1;_");
    // A true result means the user may only look; the other methods test SomenteLeitura before
    // they change anything.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), usuario(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        // Disabling the buttons is not enough, since the edits are bound to the fields and could
        // still change them.
        for (const auto& f : cdsEmprestimo->Fields()) f->ReadOnly = true;
        cdsEmprestimo->Last();
        // Called directly so that the code, names and date state are filled in even if Last() did
        // not move the record.
        cdsEmprestimoAfterScroll();
    } else {
        NovoRegistro();
    }
}

// Starts a blank loan with its defaults: next code, session date as the date out, not returned. It
// is also where saving, cancelling, deleting and an unknown code end up. A read-only user or a
// closed dataset makes it do nothing.
void TFrmEmprestimoEquip::NovoRegistro()
{
    if (SomenteLeitura || !cdsEmprestimo->Active()) return;
    // Append moves the record, and the scroll handler would otherwise show it before its defaults
    // are set.
    m_mostrando = true;
    cdsEmprestimo->Append();
    // This code is only a proposal: another workstation may save the same one first, and
    // SalvaPendencias then moves to a free code.
    cdsEmprestimo->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("EMPEQUIP"), QStringLiteral("COD")));
    cdsEmprestimo->SetValue(QStringLiteral("DATAE"), TFuncaoGeral::DataSessao());
    cdsEmprestimo->SetValue(QStringLiteral("DEVOLV"), 0);
    m_mostrando = false;
    dbedtCodigo->setText(cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsString());
    // The scroll handler was silenced, so what it would have set is set by hand from here on.
    DevolvidoAoMostrar = false;
    edtNomeEquip->clear();
    edtNomePac->clear();
    dbchkDevolvidoClick();
    dbedtCodEquip->setFocus(Qt::OtherFocusReason);
}

// Brings the unbound parts of the screen in line with the current record. On an empty dataset the
// code is blank and the loan counts as not returned.
void TFrmEmprestimoEquip::cdsEmprestimoAfterScroll()
{
    if (m_mostrando) return;
    const bool vazio = cdsEmprestimo->IsEmpty();
    dbedtCodigo->setText(vazio ? QString() : cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsString());
    // This is the starting point for the counter: gravaEmprestimo compares it with the DEVOLV
    // being saved to see whether a unit went out or came back.
    DevolvidoAoMostrar = !vazio && cdsEmprestimo->FieldByName(QStringLiteral("DEVOLV"))->AsInteger() == 1;
    dbedtCodEquipExit();
    // The name is looked up here instead of through dbedtCodPacExit, which can ask a question or
    // cancel the loan and belongs to a typed patient code, not to browsing.
    edtNomePac->setText(nomePaciente(Conexao(), dbedtCodPac->text()));
    dbchkDevolvidoClick();
}

void TFrmEmprestimoEquip::dbchkDevolvidoClick()
{
    // The return date is typed only for a returned loan.
    dbedtDataD->setEnabled(dbchkDevolvido->isChecked());
}

// Goes to the loan whose code was typed, after settling the current one. Leaving the edit
// unchanged does nothing, so passing through it neither saves nor asks.
void TFrmEmprestimoEquip::dbedtCodigoExit()
{
    if (!cdsEmprestimo->Active()) return;
    const QString cod = dbedtCodigo->text().trimmed();
    const QString atual = cdsEmprestimo->IsEmpty() ? QString() : cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsString();
    if (cod == atual) return;
    // When the save is refused the old code goes back, so the edit keeps naming the record that is
    // still on screen.
    if (!SalvaPendencias(true)) {
        dbedtCodigo->setText(atual);
        return;
    }
    // A code without a loan opens a new one under the next free code, not under the typed one:
    // typing 500 when the next code is 42 shows 42.
    if (cod.isEmpty() || !cdsEmprestimo->Locate(QStringLiteral("COD"), cod.toLongLong())) NovoRegistro();
}

void TFrmEmprestimoEquip::spbtnPesqCodClick()
{
    // Pending changes are settled before the search, because choosing a row moves the dataset away
    // from this record.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 45);
    p.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Equipamento"), QStringLiteral("E"), 150);
    p.AdicionaColuna(QStringLiteral("NOME_PACIENTES"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 180);
    // The left joins keep a loan in the list even when its equipment or patient row is not found;
    // the name is then blank. Closing the search without a choice gives an empty code and the
    // screen stays as it is.
    const QString cod = p.Pesquisa(QStringLiteral("Equipamento"), QStringLiteral("COD"), QStringLiteral("Nome"),
                                   QStringLiteral("select e.COD, q.NOME, p.NOME_PACIENTES from EMPEQUIP e "
                                                  "left join EQUIPA q on q.COD = e.CODEQUIP "
                                                  "left join PACIENTES p on p.CODI_PACIENTES = e.CODPA order by e.COD"),
                                   false);
    if (cod.isEmpty()) return;
    if (!cdsEmprestimo->Locate(QStringLiteral("COD"), cod.toLongLong())) NovoRegistro();
}

// Only looks up the name and changes no data, so it can also serve browsing and saving. An unknown
// code leaves the name empty, and SalvaPendencias relies on that to refuse the loan.
void TFrmEmprestimoEquip::dbedtCodEquipExit()
{
    edtNomeEquip->setText(Conexao()
                              ->selectValue(QStringLiteral("select NOME from EQUIPA where COD = ?"), {numero(dbedtCodEquip->text())})
                              .toString());
}

void TFrmEmprestimoEquip::spbtnPesqEquipClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Equipamento"), QStringLiteral("E"), 280);
    const QString cod = p.Pesquisa(QStringLiteral("Equipamentos"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                   QStringLiteral("select COD, NOME from EQUIPA order by NOME"), false);
    // A read-only user may open the list, but the choice is not written.
    if (cod.isEmpty() || SomenteLeitura) return;
    // The field can be set only in edit or insert state; a loan being browsed is put into edit
    // first.
    if (!TFuncaoGeral::EmEdicao(cdsEmprestimo)) cdsEmprestimo->Edit();
    cdsEmprestimo->SetValue(QStringLiteral("CODEQUIP"), cod.toLongLong());
    dbedtCodEquipExit();
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
}

// Shows the patient's name and, while the loan is being edited, runs the patient checks. The query
// for other open loans leaves out the current code: with loan 30 still out for patient 12,
// entering 12 on loan 31 asks the question, while going over loan 30 itself does not.
void TFrmEmprestimoEquip::dbedtCodPacExit()
{
    const QString cod = dbedtCodPac->text().trimmed();
    edtNomePac->setText(cod.isEmpty() ? QString() : nomePaciente(Conexao(), cod));
    // Browsing must not raise questions, and an empty code has no patient to check.
    if (!TFuncaoGeral::EmEdicao(cdsEmprestimo) || cod.isEmpty()) return;
    // 1.
    if (TFuncaoLocal::PacienteOutroMunicipio(cod)) {
        // A patient of another municipality ends this loan: everything typed is dropped and a new
        // one begins.
        btnCancelarClick();
        return;
    }
    // 2. The answer does not stop the loan.
    if (Conexao()
            ->selectValue(QStringLiteral("select first 1 1 from EMPEQUIP where CODPA = ? and DEVOLV = 0 and COD <> ?"),
                          {numero(cod), cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsLargeInt()})
            .isValid())
        Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Já existe(m) equipamento(s) emprestado(s) não devolvido(s) em nome deste paciente, continuar?"),
                         mbYes | mbNo);
}

void TFrmEmprestimoEquip::spbtnPesqPacClick()
{
    QString cod;
    PesquisaPacientes()->Pesquisa(cod);
    // cod stays empty when no patient was chosen.
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsEmprestimo)) cdsEmprestimo->Edit();
    cdsEmprestimo->SetValue(QStringLiteral("CODPA"), cod.toLongLong());
    // Setting the field does not pass through the edit's exit, so the name and the patient checks
    // are run here.
    dbedtCodPacExit();
    dbedtDataE->setFocus(Qt::OtherFocusReason);
}

// Warns when the return comes before the loan: out on 10/05 and back on 08/05 gives the message,
// the same day does not. It compares only when both dates are valid and leaves the values as they
// are.
void TFrmEmprestimoEquip::dbedtDataExit()
{
    if (!cdsEmprestimo->Active() || cdsEmprestimo->IsEmpty()) return;
    const QDate saida = cdsEmprestimo->FieldByName(QStringLiteral("DATAE"))->AsDate();
    const QDate devolucao = cdsEmprestimo->FieldByName(QStringLiteral("DATAD"))->AsDate();
    if (devolucao.isValid() && saida.isValid() && devolucao < saida) {
        // The return date is disabled until the loan is marked as returned, and a disabled edit
        // cannot take the focus, so none is passed then.
        TFuncaoGeral::Mensagem(QStringLiteral("A data de devolução não pode ser menor que a data de empréstimo."),
                               dbedtDataD->isEnabled() ? dbedtDataD : nullptr);
        dbedtDataD->selectAll();
    }
}

// ---------------------------------------------------------------- save and deletion

void TFrmEmprestimoEquip::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    // A taken code is not shown as an error here: the flag tells AplicaComChaveLivre in
    // SalvaPendencias to try again with another code. Other errors go to the common handling.
    if (ChaveOcupada(ds, erro, tipo, delta, QStringLiteral("EMPEQUIP"), QStringLiteral("COD"))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// Moves the counter of units out and writes the loan, both through the caller's transaction.
// Returns false, with the loan not written, when no unit is left; the caller must then abandon the
// transaction. Database errors pass through to the caller, except a counter row created by someone
// else at the same moment.
bool TFrmEmprestimoEquip::gravaEmprestimo(DbTransaction& tr, TPendingApply& pendentes)
{
    const qint64 equip = cdsEmprestimo->FieldByName(QStringLiteral("CODEQUIP"))->AsLargeInt();
    const bool novo = cdsEmprestimo->UpdateStatus() == TUpdateStatus::usInserted;
    const bool devolvido = cdsEmprestimo->FieldByName(QStringLiteral("DEVOLV"))->AsInteger() == 1;
    if (novo) {
        // One unit more only while some unit is left: the test and the rise are one statement.
        const QString sobe = QStringLiteral("update SLDEQUIP s set s.SALDO = s.SALDO + 1 where s.EQUIP = ? and s.SALDO < "
                                            "(select coalesce(q.QUANT, 0) from EQUIPA q where q.COD = s.EQUIP)");
        // With QUANT 5 and SALDO 4 one row changes and SALDO becomes 5; with SALDO already 5 no
        // row changes. Two workstations after the last unit therefore cannot both get it, as they
        // could if the balance were read first and raised later.
        const int subiu = tr.execute(sobe, {equip});
        if (subiu == 0) {
            // No changed row has two meanings: the counter exists and is at its limit, or there is
            // no counter yet. Finding the row means the first, so the loan is refused.
            if (tr.selectValue(QStringLiteral("select 1 from SLDEQUIP where EQUIP = ?"), {equip}).isValid()) return false;
            // The first loan of an equipment creates its counter; when another
            // workstation's first loan created it meanwhile, this loan counts on it.
            try {
                // The new counter starts at 1 because this loan is already out.
                tr.execute(QStringLiteral("insert into SLDEQUIP (EQUIP, SALDO) values (?, 1)"), {equip});
            } catch (const DbError& e) {
                if (!e.isUniqueViolation()) throw;
                // The counter now exists, so the limited update is run again and may still find no
                // unit left.
                if (tr.execute(sobe, {equip}) == 0) return false;
            }
        }
    } else if (!DevolvidoAoMostrar && devolvido) {
        tr.execute(QStringLiteral("update SLDEQUIP set SALDO = SALDO - 1 where EQUIP = ?"), {equip});
    } else if (DevolvidoAoMostrar && !devolvido) {
        tr.execute(QStringLiteral("update SLDEQUIP set SALDO = SALDO + 1 where EQUIP = ?"), {equip});
    }
    // Reached only after the counter has been dealt with, so a refused loan never gets its row
    // written.
    pendentes.Apply(tr, {cdsEmprestimo});
    return true;
}

// Settles the current record before the screen moves on. True means the caller may go ahead:
// nothing was pending, the user gave the changes up, or they were saved. False means a check or
// the write failed and the record stays on screen for correction. Pergunta asks the user first.
bool TFrmEmprestimoEquip::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEmprestimo, QStringLiteral("CODEQUIP"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Any answer other than Yes discards the changes: Cancel drops the edit in progress and
        // CancelUpdates what was posted but not yet written.
        cdsEmprestimo->Cancel();
        cdsEmprestimo->CancelUpdates();
        return true;
    }
    // 3. Both codes name existing rows.
    dbedtCodEquipExit();
    // The check below tests the name edits, not the codes, so both names are looked up afresh. A
    // code without a row leaves its name empty and counts as not filled in.
    edtNomePac->setText(nomePaciente(Conexao(), dbedtCodPac->text()));
    if (TFuncaoGeral::CampoNaoPreenchido({edtNomeEquip, edtNomePac}, {QStringLiteral("Equipamento"), QStringLiteral("Paciente")}))
        return false;
    // 4.
    TField* dataE = cdsEmprestimo->FieldByName(QStringLiteral("DATAE"));
    if (!dataE->AsDate().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de saída inválida!"), dbedtDataE);
        dbedtDataE->selectAll();
        return false;
    }
    // 5. 6.
    const QDate dataD = cdsEmprestimo->FieldByName(QStringLiteral("DATAD"))->AsDate();
    // A returned loan needs its date; one still out may leave it empty.
    if (dbchkDevolvido->isChecked() && !dataD.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de devolução inválida!"), dbedtDataD);
        return false;
    }
    // Today's session date is accepted and a later one is not, whether or not the loan is marked
    // as returned.
    if (dataD.isValid() && dataD > TFuncaoGeral::DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de devolução maior que hoje!"), dbedtDataD);
        return false;
    }
    // 8. 10.
    if (!TFuncaoGeral::EmEdicao(cdsEmprestimo)) cdsEmprestimo->Edit();
    // A null would escape the DEVOLV = 0 test in the search for a patient's open loans.
    if (cdsEmprestimo->FieldByName(QStringLiteral("DEVOLV"))->IsNull()) cdsEmprestimo->SetValue(QStringLiteral("DEVOLV"), 0);
    // Records the user of this save, so a later change by someone else replaces the earlier one.
    cdsEmprestimo->SetValue(QStringLiteral("USU"), usuario().toLongLong());
    // If posting fired the scroll handler, DevolvidoAoMostrar would take the new value and
    // gravaEmprestimo would no longer see that the loan was returned or reopened.
    m_mostrando = true;
    cdsEmprestimo->Post();
    m_mostrando = false;
    // 7. 9. 11. The counter and the loan in one transaction; a code another
    // workstation took moves to the next free one, and the user is told.
    m_esgotado = false;
    // The first function tries the write and gives 0 for success or 1 for failure;
    // m_conflitoChave, set by erroGravacao, says whether the failure was a taken code; the last
    // function supplies the next code to try.
    const bool gravou = AplicaComChaveLivre(
        cdsEmprestimo, QStringLiteral("COD"), m_conflitoChave,
        [this] {
            try {
                const bool ok = TFuncaoLocalEstoque::GravaMovimento(
                    *Conexao(),
                    [this](DbTransaction& tr, TPendingApply& p) {
                        // Abort leaves GravaMovimento by exception, so the transaction is not
                        // completed. It is caught below without a message, and m_esgotado carries
                        // the reason out.
                        if (!gravaEmprestimo(tr, p)) {
                            m_esgotado = true;
                            Abort();
                        }
                    },
                    QStringLiteral("Não foi possível gravar o empréstimo. \r\nDois usuários estão alterando os mesmos dados."));
                return ok ? 0 : 1;
            } catch (const EAbort&) {
                return 1;
            } catch (const DbError& e) {
                Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), e.message(), mbOK);
                return 1;
            }
        },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("EMPEQUIP"), QStringLiteral("COD"))); });
    // Told only now, so that no transaction waits for the user to close the message.
    if (m_esgotado) TFuncaoGeral::Mensagem(QStringLiteral("Toda quantidade disponivel já esta emprestada!"));
    if (gravou) {
        // The saved state becomes the new starting point. Without this, saving a returned loan
        // once more would take a second unit off the counter.
        DevolvidoAoMostrar = cdsEmprestimo->FieldByName(QStringLiteral("DEVOLV"))->AsInteger() == 1;
        // The code may have changed during the write if another workstation had taken the first
        // one.
        dbedtCodigo->setText(cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsString());
    }
    return gravou;
}

void TFrmEmprestimoEquip::btnGravarClick()
{
    const bool gravou = TelaEstoque::salvaDocumento(this);
    // A successful save clears the screen for the next loan; a failed one keeps the record for
    // correction.
    if (gravou && !SomenteLeitura) NovoRegistro();
}

// Drops both the edit in progress and the changes not yet written, then starts a new loan.
void TFrmEmprestimoEquip::btnCancelarClick()
{
    cdsEmprestimo->Cancel();
    cdsEmprestimo->CancelUpdates();
    NovoRegistro();
}

void TFrmEmprestimoEquip::btnExcluirClick()
{
    if (SomenteLeitura) return;
    // 1.
    if (!cdsEmprestimo->Active() || cdsEmprestimo->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existem registros para excluir."));
        return;
    }
    // 2.
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(),
                         QStringLiteral("Ao excluir este empréstimo o saldo de equipamentos retornará. Excluir mesmo assim?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A loan not yet saved has no row and has not touched the counter, so dropping it is enough.
    if (cdsEmprestimo->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    // Leaves any open edit first, so the code is read from the loan as it stood and not from
    // half-made changes.
    cdsEmprestimo->Cancel();
    const qint64 cod = cdsEmprestimo->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // 3. 4. The counter and the deletion together.
    try {
        TFuncaoLocalEstoque::GravaMovimento(
            *Conexao(),
            [&](DbTransaction& tr, TPendingApply&) {
                // The row is read again inside the transaction, because another workstation may
                // have changed, returned or deleted the loan since it was loaded here.
                const auto r = tr.select(QStringLiteral("select CODEQUIP, DEVOLV from EMPEQUIP where COD = ?"), {cod});
                // Already deleted elsewhere: the counter must not drop a second time.
                if (r.isEmpty()) return;
                // A returned loan gave its unit back when it was saved as returned, so only one
                // still out lowers the counter. The SALDO > 0 condition keeps the counter from
                // going below zero.
                if (r[0][1].toInt() != 1)
                    tr.execute(QStringLiteral("update SLDEQUIP set SALDO = SALDO - 1 where EQUIP = ? and SALDO > 0"), {r[0][0]});
                tr.execute(QStringLiteral("delete from EMPEQUIP where COD = ?"), {cod});
            },
            QStringLiteral("Não foi possível excluir equipamento"));
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível excluir equipamento"));
        return;
    }
    m_mostrando = true;
    // The deletion went straight to the database, so the dataset still holds the row until it is
    // read again. The scroll handler stays silent meanwhile, as a new loan is shown right after.
    cdsEmprestimo->Refresh();
    m_mostrando = false;
    // 5.
    btnCancelarClick();
}

// ---------------------------------------------------------------- statement

void TFrmEmprestimoEquip::BtnAtestadoClick()
{
    // 1.
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    // The statement is built from the current record, so a loan still being typed has to be saved
    // first.
    if (TFuncaoGeral::EmEdicao(cdsEmprestimo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro grave o empréstimo."));
        return;
    }
    const qint64 equip = cdsEmprestimo->FieldByName(QStringLiteral("CODEQUIP"))->AsLargeInt();
    // If the equipment is not found, its name and brand are left blank in the text and the
    // statement goes on.
    const auto eq = Conexao()->select(QStringLiteral("select NOME, MARCA from EQUIPA where COD = ?"), {equip});
    const QString cidadeSessao = dmConexao ? dmConexao->NomeCidade : QString();
    // 2.
    TfrmRel_AtestEmprestEquip rel;
    rel.Memo = QStringLiteral("      Atesto para os devidos fins que recebi da SECRETARIA MUNICIPAL DE SAÚDE DE ") + cidadeSessao
        + QStringLiteral(", na data de hoje, a título de empréstimo, um ") + (eq.isEmpty() ? QString() : eq[0][0].toString())
        + QStringLiteral(", marca ") + (eq.isEmpty() ? QString() : eq[0][1].toString())
        + QStringLiteral(" e comprometo-me com o zelo e preservação do equipamento ")
        + QStringLiteral(" tendo em vista que trata-se de material público, devolvendo-o à SECRETARIA quando não mais se fizer "
                         "necessário.")
        + QStringLiteral("\r\r");
    // 3.
    const auto pac = Conexao()->select(
        QStringLiteral("select p.NOME_PACIENTES, c.NOME_CIDADES, r.NOME_RUAS, p.NUME_PACIENTES, p.COMP_PACIENTES, "
                       "p.FONE_PACIENTES, p.RGID_PACIENTES, p.CERTIDAO, p.CARTORIO_CERTIDAO, p.LIVRO_CARTORIO, p.TIPO_CERTIDAO "
                       "from PACIENTES p left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
                       "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS where p.CODI_PACIENTES = ?"),
        {cdsEmprestimo->FieldByName(QStringLiteral("CODPA"))->AsLargeInt()});
    // Without a patient there is no one to sign, so nothing is shown. A missing city or street
    // does not lead here, as the left joins only leave those columns empty.
    if (pac.isEmpty()) return;
    // Columns are taken by position from here on, so a change to the select list must be followed
    // in these indexes.
    const auto& p = pac[0];
    // 4.
    rel.CidadeData = cidadeSessao + QStringLiteral(", ") + TfrmRel_AtestEmprestEquip::DataExtenso(TFuncaoGeral::DataSessao());
    rel.Nome = p[0].toString();
    rel.Cidade = p[1].toString();
    // The complement is added only when there is one: "Rua A, 10 / Casa 2" with it, "Rua A, 10"
    // without.
    rel.Endereco = p[2].toString() + QStringLiteral(", ") + p[3].toString()
        + (p[4].toString().trimmed().isEmpty() ? QString() : QStringLiteral(" / ") + p[4].toString());
    rel.Fone = p[5].toString();
    rel.Identidade = p[6].toString().trimmed();
    rel.Certidao = TfrmRel_AtestEmprestEquip::TextoCertidao(p[7].toString(), p[8].toString(), p[9].toString(), p[10].toInt());
    // This names the user at the screen now, who need not be the one stored in the loan's USU.
    rel.EmprestadoPor = Conexao()
                            ->selectValue(QStringLiteral("select NOME from USUARIOS where CODIGO = ?"), {usuario().toLongLong()})
                            .toString();
    rel.Visualiza(this);
}

void TFrmEmprestimoEquip::btnFecharClick() { fechaJanela(); }
