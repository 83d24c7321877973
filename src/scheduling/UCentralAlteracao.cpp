/*
 * Lets the user correct, delete and print the receipt of referral requests of a recent period, one
 * at a time. One dataset, cdsAlteracao, holds the period's requests; the edits are bound to it and
 * the names beside the codes are looked up by MostraNomes from its current row. FormShow opens the
 * list, and navigation, the key edit or a search moves through it. Searches put their code into
 * the row through tomaCodigo, and saving goes through SalvaPendencias, which uses the looked-up
 * names as proof that the codes exist. Deletion works straight on the database, so the list is
 * loaded again afterwards.
 */
#include "UCentralAlteracao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UCentral.h"
#include "UCentralComprovante.h"
#include "UCentralExclusao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralAlteracao);

namespace {
#define S QStringLiteral

// Name of the status list. The lookup of a status name and the button that opens the list's own
// window use it; the two search queries spell the same name out in their SQL.
const QString kStatus = S("CENTRAL_STATUS");
} // namespace

// Builds the widgets, lays them out, binds them and connects the buttons. The dataset comes first
// because the date edits are bound to it as they are created. No data is read here; that waits for
// FormShow.
TfrmCentralAlteracao::TfrmCentralAlteracao(QWidget* parent) : TfrmCustomBase(parent)
{
    // The receipt generator is given this object name, and that of the button, when it prints, so
    // it is more than a label.
    setObjectName(S("frmCentralAlteracao"));
    setWindowTitle(S("Central de Marcação - Alteração de Dados"));
    cdsAlteracao = Central::Solicitacoes(this, S("cdsAlteracao"));
    // The handler writes to edits that are created further down. That works because the dataset
    // stays closed until FormShow, when they exist.
    cdsAlteracao->AfterScroll = [this](TClientDataSet&) { MostraNomes(); };

    dbedtCodigo = Central::EditCodigo(this, "dbedtCodigo", this);
    spbtnPesqCod = Central::BotaoRapido(this, "spbtnPesqCod", S("..."));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    dbedtCodPac = Central::EditCodigo(this, "dbedtCodPac", this);
    spbtnPesqPac = Central::BotaoRapido(this, "spbtnPesqPac", S("..."));
    spbtnCriaPac = Central::BotaoRapido(this, "spbtnCriaPac", S("+"));
    edtNomePac = Central::EditNome(this, "edtNomePac");
    dbedtMedSolic = Central::EditCodigo(this, "dbedtMedSolic", this);
    spbtnPesqMed = Central::BotaoRapido(this, "spbtnPesqMed", S("..."));
    spbtnCriaMed = Central::BotaoRapido(this, "spbtnCriaMed", S("+"));
    edtNomeMed = Central::EditNome(this, "edtNomeMed");
    dbedtData = Central::EditData(this, "dbedtData", cdsAlteracao, S("DATA"));
    dbedtDataEnc = Central::EditData(this, "dbedtDataEnc", cdsAlteracao, S("DATAENC"));
    // EditData installs no event filter, unlike EditCodigo, so the check made on leaving this date
    // needs it set here.
    dbedtDataEnc->installEventFilter(this);
    dbedtCodTipo = Central::EditCodigo(this, "dbedtCodTipo", this);
    spbtnPesqTipo = Central::BotaoRapido(this, "spbtnPesqTipo", S("..."));
    spbtnCriaTipo = Central::BotaoRapido(this, "spbtnCriaTipo", S("+"));
    edtNomeTipo = Central::EditNome(this, "edtNomeTipo");
    dbedtStatus = Central::EditCodigo(this, "dbedtStatus", this);
    spbtnPesqStatus = Central::BotaoRapido(this, "spbtnPesqStatus", S("..."));
    spbtnCriaStatus = Central::BotaoRapido(this, "spbtnCriaStatus", S("+"));
    edtNomeStatus = Central::EditNome(this, "edtNomeStatus");
    dbedtDtMarcacao = Central::EditData(this, "dbedtDtMarcacao", cdsAlteracao, S("DATAMARCACAO"));
    dbedtCodConv = Central::EditCodigo(this, "dbedtCodConv", this);
    spbtnPesqConv = Central::BotaoRapido(this, "spbtnPesqConv", S("..."));
    spbtnCriaConv = Central::BotaoRapido(this, "spbtnCriaConv", S("+"));
    edtNomeConv = Central::EditNome(this, "edtNomeConv");

    auto* grpConsulta = new QGroupBox(S("  Consulta  "), this);
    dbedtDtConsulta = Central::EditData(grpConsulta, "dbedtDtConsulta", cdsAlteracao, S("DATACONSULTA"));
    dbedtHora = Central::Edit(grpConsulta, "dbedtHora", 70);
    // Four digits around a fixed colon, with an underscore shown for each blank: typing 0830 gives
    // 08:30.
    dbedtHora->setInputMask(S("99:99;_"));
    dbedtNumAgend = Central::Edit(grpConsulta, "dbedtNumAgend", 160);
    dbedtMedicoAt = Central::Edit(grpConsulta, "dbedtMedicoAt");
    dbedtSala = Central::Edit(grpConsulta, "dbedtSala", 140);
    dbedtSequencia = Central::Edit(grpConsulta, "dbedtSequencia", 160);
    dbedtLocal = Central::EditCodigo(grpConsulta, "dbedtLocal", this);
    spbtnPesqLocal = Central::BotaoRapido(grpConsulta, "spbtnPesqLocal", S("..."));
    spbtnCriaLocal = Central::BotaoRapido(grpConsulta, "spbtnCriaLocal", S("+"));
    edtNomeLocal = Central::EditNome(grpConsulta, "edtNomeLocal");
    edtCidade = Central::EditNome(grpConsulta, "edtCidade");
    dbmmObsv = componente<QPlainTextEdit>(this, "dbmmObsv");
    dbmmObsv->setAccessibleName(QStringLiteral("Observação"));
    // Tab leaves the memo instead of typing a tab into it, which the Tab order set below needs to
    // reach btnGravar.
    dbmmObsv->setTabChangesFocus(true);
    dbmmObsv->setMaximumHeight(70);
    dbmmObsv->setAccessibleName(S("Observação"));

    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    btnComprov1 = botao<QPushButton>(this, "btnComprov1", S("Comprov.I"));
    btnComprov1->setToolTip(S("Imprime Modelo do Sistema"));
    btnComprov2 = botao<QPushButton>(this, "btnComprov2", S("Comprov.II"));
    btnComprov2->setToolTip(S("Imprime Modelo do Gerador"));
    // The lambda uses popupComprov, which is assigned from this very call. It runs on a right
    // click, by when the member is set.
    popupComprov = Central::MenuComprovante(btnComprov2, [this] { popupComprovPopup(); });
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    // Besides placing a row, LinhaGrade ties the caption to the first widget of the list and names
    // the row's small buttons from it: "Especialid.:" gives "Pesquisar especialid." and "Incluir
    // especialid.". The code edit must therefore stay first in its list; further captions within a
    // row are made by hand with rotulo.
    const auto linha = Central::LinhaGrade;
    auto* topo = new QGridLayout;
    linha(topo, 0, this, S("Código:"), {dbedtCodigo, spbtnPesqCod, rotulo(S("Data:"), dbedtData, this), dbedtData,
                                        rotulo(S("Data de Encaminhamento.:"), dbedtDataEnc, this), dbedtDataEnc, btnFirst,
                                        btnPrior, btnNext, btnLast});
    linha(topo, 1, this, S("Paciente:"), {dbedtCodPac, spbtnPesqPac, spbtnCriaPac, edtNomePac});
    linha(topo, 2, this, S("Médico Sol:"), {dbedtMedSolic, spbtnPesqMed, spbtnCriaMed, edtNomeMed});
    linha(topo, 3, this, S("Status:"), {dbedtStatus, spbtnPesqStatus, spbtnCriaStatus, edtNomeStatus,
                                        rotulo(S("Dt Marcação:"), dbedtDtMarcacao, this), dbedtDtMarcacao});
    linha(topo, 4, this, S("Convênio:"), {dbedtCodConv, spbtnPesqConv, spbtnCriaConv, edtNomeConv});
    linha(topo, 5, this, S("Especialid.:"), {dbedtCodTipo, spbtnPesqTipo, spbtnCriaTipo, edtNomeTipo});
    auto* gc = new QGridLayout(grpConsulta);
    linha(gc, 0, grpConsulta, S("Data:"), {dbedtDtConsulta, rotulo(S("Hora:"), dbedtHora, grpConsulta), dbedtHora,
                                           rotulo(S("Num Agenda:"), dbedtNumAgend, grpConsulta), dbedtNumAgend});
    linha(gc, 1, grpConsulta, S("Medico At:"), {dbedtMedicoAt, rotulo(S("Sala:"), dbedtSala, grpConsulta), dbedtSala,
                                                rotulo(S("Seqüência:"), dbedtSequencia, grpConsulta), dbedtSequencia});
    linha(gc, 2, grpConsulta, S("Local:"), {dbedtLocal, spbtnPesqLocal, spbtnCriaLocal, edtNomeLocal});
    linha(gc, 3, grpConsulta, S("Cidade:"), {edtCidade});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grpConsulta);
    principal->addWidget(dbmmObsv);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnComprov1, btnComprov2, btnFechar}));
    // Follows the rows from top to bottom. The agreement comes before the type because the search
    // for a type needs the agreement filled in.
    Central::OrdemTab({dbedtCodigo, dbedtData, dbedtDataEnc, dbedtCodPac, dbedtMedSolic, dbedtStatus, dbedtDtMarcacao,
                       dbedtCodConv, dbedtCodTipo, dbedtDtConsulta, dbedtHora, dbedtNumAgend, dbedtMedicoAt, dbedtSala,
                       dbedtSequencia, dbedtLocal, dbmmObsv, btnGravar});

    // Pairs each text edit with its column. The date edits are missing here because EditData has
    // already bound them.
    const std::pair<QLineEdit*, const char*> campos[] = {
        {dbedtCodigo, "COD"},       {dbedtCodPac, "PAC"},        {dbedtMedSolic, "MEDICOSOL"}, {dbedtCodTipo, "TIPO"},
        {dbedtStatus, "STATUS"},    {dbedtCodConv, "CONVENIO"},  {dbedtHora, "HORACONSULTA"},  {dbedtNumAgend, "NUMAGEND"},
        {dbedtMedicoAt, "MEDICOAT"}, {dbedtSala, "SALA"},        {dbedtSequencia, "SEQUENCIA"}, {dbedtLocal, "LOCAL"}};
    for (const auto& [e, c] : campos) DataBinding::bindEdit(e, cdsAlteracao, QLatin1String(c));
    DataBinding::bindMemo(dbmmObsv, cdsAlteracao, S("OBSV"));

    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqCodClick);
    connect(spbtnPesqStatus, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqStatusClick);
    connect(spbtnCriaStatus, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreCadastroGenerico(kStatus, false); });
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmPaciente"), 0, 0, 0); });
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqMedClick);
    // Opens with 1 when the upper-case setting is on, and with 0 when it is off or there is no
    // connection module.
    connect(spbtnCriaMed, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(S("frmServidor"), dmConexao && dmConexao->LetraMaiuscula ? 1 : 0, 0, 0); });
    connect(spbtnPesqConv, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqConvClick);
    connect(spbtnCriaConv, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralConvenios"), 0, 0, 0); });
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqTipoClick);
    connect(spbtnCriaTipo, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralTipos"), 0, 0, 0); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmCentralAlteracao::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralLocal"), 0, 0, 0); });
    // Moving to another row fires AfterScroll, so the names follow without a call to MostraNomes
    // here.
    Central::LigaNavegacao(btnFirst, btnPrior, btnNext, btnLast,
                           [this](const QString& letra) { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAlteracao, letra, true); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralAlteracao::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCentralAlteracao::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCentralAlteracao::btnExcluirClick);
    connect(btnComprov1, &QPushButton::clicked, this, &TfrmCentralAlteracao::btnComprov1Click);
    connect(btnComprov2, &QPushButton::clicked, this, &TfrmCentralAlteracao::btnComprov2Click);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

QDate TfrmCentralAlteracao::hoje() const { return Central::Hoje(); }

// Counts back from the session's day, not from the clock's when the two differ. With a setting of
// 90, 31 March of a common year gives 31 December; as the query asks for DATA > ?, the first day
// listed is 1 January.
QDate TfrmCentralAlteracao::inicioPeriodo() const { return hoje().addDays(-TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Alter"), 90)); }

// Sends the keys and focus changes of the watched edits to their handlers. F2 and F3 on a code
// edit are consumed with true; focus events are handled and then still passed to the base class,
// which the edits need to go on working normally.
bool TfrmCentralAlteracao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        // The place has its own branch because its search belongs to frmCentralLocal and takes the
        // key along with the button. It is absent from the table below, so without this branch F2
        // and F3 would do nothing on it.
        if (watched == dbedtLocal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            TFuncaoLocal::TeclaPesquisa(S("frmCentralLocal"), k == Qt::Key_F2 ? spbtnPesqLocal : spbtnCriaLocal, k, false);
            return true;
        }
        // The request's own code has a search but no create button: F3 on it is consumed without
        // effect.
        if (Central::TeclaDoCodigo(watched, k,
                                   {{dbedtCodigo, {spbtnPesqCod, nullptr}},
                                    {dbedtStatus, {spbtnPesqStatus, spbtnCriaStatus}},
                                    {dbedtCodPac, {spbtnPesqPac, spbtnCriaPac}},
                                    {dbedtMedSolic, {spbtnPesqMed, spbtnCriaMed}},
                                    {dbedtCodConv, {spbtnPesqConv, spbtnCriaConv}},
                                    {dbedtCodTipo, {spbtnPesqTipo, spbtnCriaTipo}}}))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        // Entering must be noted before anything is typed, since dbedtCodigoExit works from the
        // state and code recorded here.
        if (watched == dbedtCodigo) dbedtCodigoEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // SaidaReal filters the focus losses that count as leaving the edit. The key edit then
        // looks for another request and the referral date is checked, while the other codes just
        // have their names read again.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtDataEnc) dbedtDataEncExit();
        else if (watched == dbedtCodPac || watched == dbedtMedSolic || watched == dbedtStatus || watched == dbedtCodConv
                 || watched == dbedtCodTipo || watched == dbedtLocal)
            MostraNomes();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Runs the query again with the period worked out afresh. The current row is lost, so the caller
// positions the list afterwards.
void TfrmCentralAlteracao::abreLista()
{
    cdsAlteracao->Close();
    cdsAlteracao->SetParams({inicioPeriodo()});
    cdsAlteracao->Open();
}

void TfrmCentralAlteracao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The flag from an earlier showing is cleared first, then replaced by what Abre returns for
    // this user and window. The parameter has to be set before Abre, as the query cannot run
    // without it.
    SomenteLeitura = false;
    cdsAlteracao->SetParams({inicioPeriodo()});
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsAlteracao, {btnGravar, btnExcluir});
    // The list is in order of COD, so the window starts on the highest code of the period.
    cdsAlteracao->Last();
    // Called outright as well, so that the names are emptied when the period has no requests.
    MostraNomes();
}

// Fills the read-only names from the dataset's current row, not from the text in the edits. It is
// called after a scroll, on leaving a code edit, after a search and before the checks of a save,
// because changing a field does not by itself refresh a name.
void TfrmCentralAlteracao::MostraNomes()
{
    const bool linha = cdsAlteracao->Active() && !cdsAlteracao->IsEmpty();
    // Without a current row the values come out empty, so the lookups below blank their edits
    // instead of leaving the previous request's names.
    auto valor = [&](const char* campo) { return linha ? cdsAlteracao->FieldByName(QLatin1String(campo))->AsString().trimmed() : QString(); };
    const QString status = valor("STATUS");
    edtNomeStatus->setText(status.isEmpty() ? QString() : TFuncaoConfig::NomeTabNome(kStatus, status, QString()));
    edtNomePac->setText(Central::NomePaciente(valor("PAC")));
    // A professional of the house by code, else the outside doctor's name.
    const QString medico = valor("MEDICOSOL");
    // NOMESOL counts only while MEDICOSOL is blank. A code that matches no professional leaves the
    // edit empty even if NOMESOL has a text, and SalvaPendencias then refuses the request.
    edtNomeMed->setText(medico.isEmpty() ? valor("NOMESOL") : Central::NomeProfissional(medico));
    edtNomeConv->setText(Central::NomeConvenio(valor("CONVENIO")));
    edtNomeTipo->setText(Central::NomeTipo(valor("TIPO")));
    const QString local = valor("LOCAL");
    edtNomeLocal->setText(Central::NomeLocal(local));
    // The city comes from the place's municipality. The inner join leaves it empty for a place
    // without one, although the place's own name is shown.
    edtCidade->setText(Central::NomeDoCodigo(
        S("select c.NOME_CIDADES from CENTRALLOCAL l inner join CIDADES c on c.CODI_CIDADES = l.MUNICIPIO where l.COD = ?"), local));
}

// Keeps the dataset's state and code as they were on entry; dbedtCodigoExit passes both to
// SaiCodigo.
void TfrmCentralAlteracao::dbedtCodigoEnter() { Central::EntraCodigo(cdsAlteracao, m_estadoCodigo, m_codigoEntrada); }

// Leaving the key edit means going to the request typed. Pending changes are settled first,
// through SaiCodigo, and only then is the list searched, because moving the cursor with an edit
// still open would take the user away from unsaved work.
void TfrmCentralAlteracao::dbedtCodigoExit()
{
    if (!cdsAlteracao->Active()) return;
    RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsAlteracao, S("COD"));
    QString codigo;
    // An abort while settling the changes ends here: the current row stays, and so do the names.
    if (!Central::SaiCodigo(this, cdsAlteracao, m_estadoCodigo, m_codigoEntrada, codigo)) return;
    if (TFuncaoGeral::EmEdicao(cdsAlteracao)) return;   // a refused save keeps the request
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    // Locate looks through the loaded list, so a request older than the period is reported as not
    // found even though it exists. A blank or non-numeric code takes the same path, and the window
    // falls back to the last request.
    if (!ok || !cdsAlteracao->Locate(S("COD"), n)) {
        TFuncaoGeral::Mensagem(S("Agendamento não encontrado"));
        cdsAlteracao->Last();
    }
    MostraNomes();
}

void TfrmCentralAlteracao::spbtnPesqCodClick()
{
    // The choice will move the cursor, so pending changes are settled before the search opens. A
    // refused save cancels the search.
    if (!Central::Salva(this, true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Agendam."), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 210);
    p->AdicionaColuna(S("DataEnc"), S("Data Encam."), S("E"), 70);
    p->AdicionaColuna(S("Data"), S("Data Lanc."), S("E"), 70);
    p->AdicionaColuna(S("Status"), S("Status"), S("E"), 130);
    // Same start as the list's own query, so that what the search offers lies within the period
    // loaded.
    p->Parametros = {inicioPeriodo()};
    // The inner joins narrow the search further than the list: a request needs a known patient and
    // an active status entry to appear. A missing type does not hide it, because that join is a
    // left one.
    p->ExecutaPesquisa(S("Agendamentos"), S("Cod"), S("Nome"),
                       S("select c.COD as Cod, p.NOME_PACIENTES as Nome, c.DATAENC as DataEnc, c.DATA as Data, n.NOME as Status, "
                         "t.NOME as Tipo from CENTRALAGENDA c inner join PACIENTES p on p.CODI_PACIENTES = c.PAC "
                         "inner join TAB_TIPO tt on upper(tt.NOME) = 'CENTRAL_STATUS' "
                         "inner join TAB_NOME n on n.TAB_TIPO_COD = tt.COD and n.COD = c.STATUS and n.ATIVO = 'S' "
                         "left join CENTRALTIPO t on t.COD = c.TIPO where c.DATA > ? order by p.NOME_PACIENTES, c.DATAENC"),
                       S("Tipo"), QString());
    const QString codigo = p->ChaveRetorno.trimmed();
    if (codigo.isEmpty()) return;
    // The search reads the database, while the list holds the rows loaded when it was opened. A
    // request entered in between can be chosen and still not be located, which is when this
    // message appears.
    if (!cdsAlteracao->Locate(S("COD"), codigo.toLongLong())) {
        TFuncaoGeral::Mensagem(S("Agendamento [") + codigo + S("] não encontrado"));
        cdsAlteracao->Last();
    }
    MostraNomes();
}

// Common end of the searches that return a code: writes it to the field, refreshes the names and
// moves on to the next control. A blank code stands for a search closed without a choice and
// leaves the request and the focus as they were.
void TfrmCentralAlteracao::tomaCodigo(const QString& campo, const QString& codigo, QWidget* proximo)
{
    if (codigo.trimmed().isEmpty() || SomenteLeitura || cdsAlteracao->IsEmpty()) return;
    // The row must be in edit state before a value is set; one already being edited keeps its
    // other changes.
    if (!TFuncaoGeral::EmEdicao(cdsAlteracao)) cdsAlteracao->Edit();
    cdsAlteracao->SetValue(campo, codigo.trimmed().toLongLong());
    // SetValue stays on the same row, so AfterScroll does not fire and the names have to be read
    // here.
    MostraNomes();
    FocaControle(proximo);
}

void TfrmCentralAlteracao::spbtnPesqStatusClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Descrição"), S("E"), 270);
    // Offers just the active entries of the status list, in order of code.
    const QString c = p->Pesquisa(S("Status do Agendamento"), S("Cod"), S("Nome"),
                                  S("select n.COD as Cod, n.NOME as Nome from TAB_NOME n inner join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                                    "where upper(t.NOME) = 'CENTRAL_STATUS' and n.ATIVO = 'S' order by n.COD"),
                                  false);
    tomaCodigo(S("STATUS"), c, dbedtCodPac);
}

void TfrmCentralAlteracao::spbtnPesqPacClick()
{
    QString c;
    // The search hands the code back through its argument instead of a return value.
    PesquisaPacientes()->Pesquisa(c);
    tomaCodigo(S("PAC"), c, dbedtMedSolic);
}

void TfrmCentralAlteracao::spbtnPesqMedClick()
{
    tomaCodigo(S("MEDICOSOL"), Central::PesquisaProfissional(), dbedtCodConv);
}

void TfrmCentralAlteracao::spbtnPesqConvClick()
{
    tomaCodigo(S("CONVENIO"), Central::PesquisaConvenio(), dbedtCodTipo);
}

void TfrmCentralAlteracao::spbtnPesqTipoClick()
{
    // Read from the dataset, so an agreement just picked but not yet saved counts too.
    const QString conv = cdsAlteracao->Active() && !cdsAlteracao->IsEmpty()
        ? cdsAlteracao->FieldByName(S("CONVENIO"))->AsString().trimmed()
        : QString();
    // Types are offered by agreement, so without one the user is sent to that field instead of
    // getting an empty list.
    if (conv.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencha o convênio"), dbedtCodConv);
        return;
    }
    tomaCodigo(S("TIPO"), Central::PesquisaTipoDoConvenio(conv, S("Tipo Exame / Consulta"), S("Nome do Convênio")), btnGravar);
}

void TfrmCentralAlteracao::spbtnPesqLocalClick()
{
    // This search does not go through tomaCodigo, so the tests for read-only use and for a current
    // row are made here.
    if (SomenteLeitura || !cdsAlteracao->Active() || cdsAlteracao->IsEmpty()) return;
    // The choice arrives in dbedtLocal rather than as a result; the next call takes it from there
    // to the dataset, with the memo as the control to follow.
    TPesq_Monta::Pesquisa(S("frmCentralLocal"), S("spbtnPesqLocal"), false, dbedtLocal, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsAlteracao, dbedtLocal, dbmmObsv);
    MostraNomes();
}

// Warns without holding the user in the field. The refusal comes in SalvaPendencias, which repeats
// the test.
void TfrmCentralAlteracao::dbedtDataEncExit()
{
    if (!cdsAlteracao->Active() || cdsAlteracao->IsEmpty()) return;
    if (!cdsAlteracao->FieldByName(S("DATAENC"))->Value().toDate().isValid())
        TFuncaoGeral::Mensagem(S("Data do encaminhamento inválida"));
}

// True means that nothing is left pending: there was no change, the user dropped it, or it was
// stored. False means that a check or the database refused it and the edit is still open for
// correction. An abort is thrown on, so callers go through Central::Salva, which turns it into
// false.
bool TfrmCentralAlteracao::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsAlteracao, S("PAC"), metaObject()->className(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Deseja salvar o registro?"), mbYes | mbNo) != mbYes) {
        // CancelaTodos takes no window as argument, so emAcao marks this one for as long as the
        // cancelling runs.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
        MostraNomes();
        return true;
    }
    // 3-7. The names are read again from what the request now holds.
    MostraNomes();
    // Shows the text, puts the focus on the field at fault and yields false, so a check can refuse
    // and return in one statement.
    const auto falha = [](const QString& texto, QWidget* foco) {
        TFuncaoGeral::Mensagem(texto, foco);
        return false;
    };
    // The date is judged by its value; the checks after it go by the names that MostraNomes has
    // just read. The order decides which message appears when several fields are wrong: the first
    // one found.
    if (!cdsAlteracao->FieldByName(S("DATAENC"))->Value().toDate().isValid())
        return falha(S("Data do encaminhamento inválida"), dbedtDataEnc);
    // An empty name means that the code is blank or was not found. A type 7 absent from
    // CENTRALTIPO leaves edtNomeTipo empty, for example, and is refused below. These checks depend
    // on MostraNomes having run just before.
    if (edtNomeStatus->text().isEmpty()) return falha(S("Estado da consulta inválido"), dbedtStatus);
    if (edtNomePac->text().isEmpty()) return falha(S("Paciente inválido"), dbedtCodPac);
    // An outside doctor passes with MEDICOSOL blank, because MostraNomes then shows NOMESOL here.
    if (edtNomeMed->text().isEmpty()) return falha(S("Médico solicitante inválido"), dbedtMedSolic);
    if (edtNomeTipo->text().isEmpty()) return falha(S("Tipo de exame/consulta inválido"), dbedtCodTipo);
    // 8.
    try {
        // Posts the row still being edited, so that ApplyUpdates finds it among the changes to
        // write. The 0 allows no failed record, and a result other than 0 counts as not saved.
        cdsAlteracao->CheckBrowseMode();
        if (cdsAlteracao->ApplyUpdates(0) != 0) return false;
    } catch (const EAbort&) {
        throw;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        return false;
    }
    TFuncaoGeral::Mensagem(S("Agendamento Alterado"));
    return true;
}

void TfrmCentralAlteracao::btnGravarClick()
{
    // Saves without asking, since the click is the answer. The result can be ignored because
    // SalvaPendencias shows its own messages.
    Central::Salva(this, false);
}

void TfrmCentralAlteracao::btnCancelarClick()
{
    {
        // The inner block ends emAcao before the names are read again from the restored row.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
    }
    MostraNomes();
}

// The request goes with its items, and the waiting entry it took returns
// to the list, in one transaction.
void TfrmCentralAlteracao::btnExcluirClick()
{
    if (SomenteLeitura || !cdsAlteracao->Active() || cdsAlteracao->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmente excluir o registro?"), mbYes | mbNo)
        != mbYes)
        return;
    // The open edit is dropped before COD is read, so the code sent for deletion is the stored one
    // and not one typed over it.
    if (TFuncaoGeral::EmEdicao(cdsAlteracao)) cdsAlteracao->Cancel();
    const qint64 codigo = cdsAlteracao->FieldByName(S("COD"))->AsLargeInt();
    try {
        // True means that a waiting entry went back to the list, and just then the user is told
        // so.
        if (CentralExcluiAgendamento(dmConexao->SQLConexao, codigo)) TFuncaoGeral::Mensagem(S("Paciente retornou a Lista de Espera"));
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        // After a failure the list is left as it was, still on the same request.
        return;
    }
    // The deletion bypassed the dataset, which still holds the row. Remaining changes are
    // discarded first, then the query is run again to make the row disappear.
    cdsAlteracao->CancelUpdates();
    abreLista();
    cdsAlteracao->Last();
    // Needed when the deleted request was the last one of the period: with no row left, this is
    // what empties the names.
    MostraNomes();
}

// Prints the system's own receipt model. Its query reads the request from the database by code, so
// changes not yet saved do not appear on the paper.
void TfrmCentralAlteracao::btnComprov1Click()
{
    if (!cdsAlteracao->Active() || cdsAlteracao->IsEmpty()) return;
    try {
        TqrComprovante rel;
        const QString sql = TqrComprovante::Comando(cdsAlteracao->FieldByName(S("COD"))->AsLargeInt());
        // Recorded before the query is opened, so the command is kept even when opening it fails.
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        rel.cdsComprovante->Close();
        rel.cdsComprovante->CommandText = sql;
        rel.cdsComprovante->Open();
        TFuncaoConfig::VisualizaRelatorio(rel, rel.cdsComprovante);
    } catch (const DbError& e) {
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    }
}

// Uses the same window and button that btnComprov2Click prints with, so the popup lists the models
// belonging to that button.
void TfrmCentralAlteracao::popupComprovPopup() { Central::MontaMenuComprovante(this, popupComprov, btnComprov2); }

void TfrmCentralAlteracao::btnComprov2Click()
{
    // The code is taken from the current row, so an empty or closed list has nothing to print and
    // the click is ignored.
    if (!cdsAlteracao->Active() || cdsAlteracao->IsEmpty()) return;
    Central::ImprimeComprovante(this, btnComprov2, cdsAlteracao->FieldByName(S("COD"))->AsLargeInt());
}
