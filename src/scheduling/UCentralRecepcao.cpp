/*
 * Runs the reception window in which a patient's request for an exam or consultation is entered,
 * found, changed, deleted and printed. Two datasets feed it: cdsRecepcao holds the requests, and
 * cdsPaciente holds the single patient of the current one. Moving in cdsRecepcao refreshes the
 * unbound name edits, the status label and the patient. Leaving a code edit comes in through
 * eventFilter, which calls the matching Exit method. SalvaPendencias checks both datasets,
 * completes the request and applies them in one call. SomenteLeitura, set in FormShow, blocks the
 * editing paths.
 */
#include "UCentralRecepcao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UCentral.h"
#include "UCentralRefContraRef.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRecepcao);

namespace {
// The preprocessor ignores the namespace around it, so S holds down to the end of the file. It
// accepts string literals only, not QString variables.
#define S QStringLiteral

using Central::Vazio;
} // namespace

// Builds datasets, widgets, layout, bindings and connections, in that order. No dataset is opened
// here: AfterScroll is set before the edits exist, and its handler uses their pointers, so an Open
// before they are created would work on uninitialised ones. FormShow does the opening.
TfrmCentralRecepcao::TfrmCentralRecepcao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRecepcao"));
    setWindowTitle(S("Central de Marcação - Recepção / Solicitação"));
    cdsRecepcao = Central::Solicitacoes(this, S("cdsRecepcao"));
    cdsRecepcao->AfterScroll = [this](TClientDataSet&) { cdsRecepcaoAfterScroll(); };
    cdsPaciente = new TClientDataSet(this, S("cdsPaciente"));
    // Selects by code, so the dataset holds one patient at a time. Every column bound to a patient
    // edit further down must be in this list.
    cdsPaciente->CommandText = S(
        "select CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, CODI_RUAS, CODI_BAIRROS, NUME_PACIENTES, COMP_PACIENTES, "
        "FONE_PACIENTES, FONE2, NASC_PACIENTES, NSUS, CPF from PACIENTES where CODI_PACIENTES = ?");
    cdsPaciente->UpdateTableName = S("PACIENTES");
    // Leaves CODI_PACIENTES as the only key field when a patient is updated. The loop has to come
    // first, since it clears the flag on every field, the code included. NOME_PACIENTES is kept
    // out of the update, so saving a request writes the address, phones and documents but not the
    // patient's name.
    cdsPaciente->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(S("CODI_PACIENTES"))->InKey = true;
        ds.FieldByName(S("NOME_PACIENTES"))->InUpdate = false;
    };

    dbedtCodigo = Central::EditCodigo(this, "dbedtCodigo", this);
    spbtnPesqRecep = Central::BotaoRapido(this, "spbtnPesqRecep", S("..."));
    dbedtData = Central::EditData(this, "dbedtData", cdsRecepcao, S("DATA"));
    dbedtDataEnc = Central::EditData(this, "dbedtDataEnc", cdsRecepcao, S("DATAENC"));
    // eventFilter answers to this edit gaining and losing focus. Without the filter installed,
    // dbedtDataEncEnter and dbedtDataEncExit would not run. dbedtData has no such handlers and
    // needs none.
    dbedtDataEnc->installEventFilter(this);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);

    auto* grpPac = new QGroupBox(S("Paciente"), this);
    dbedtCodPac = Central::EditCodigo(grpPac, "dbedtCodPac", this);
    spbtnPesqPac = Central::BotaoRapido(grpPac, "spbtnPesqPac", S("..."));
    spbtnCriaPac = Central::BotaoRapido(grpPac, "spbtnCriaPac", S("+"));
    dbedtNomePac = Central::EditNome(grpPac, "dbedtNomePac");
    dbedtMae = Central::Edit(grpPac, "dbedtMae");
    dbedtCodLograd = Central::EditCodigo(grpPac, "dbedtCodLograd", this);
    spbtnPesqRua = Central::BotaoRapido(grpPac, "spbtnPesqRua", S("..."));
    spbtnCriaRua = Central::BotaoRapido(grpPac, "spbtnCriaRua", S("+"));
    edtNomeLograd = Central::EditNome(grpPac, "edtNomeLograd");
    dbedtCodBairro = Central::EditCodigo(grpPac, "dbedtCodBairro", this);
    spbtnPesqBairro = Central::BotaoRapido(grpPac, "spbtnPesqBairro", S("..."));
    spbtnCriaBairro = Central::BotaoRapido(grpPac, "spbtnCriaBairro", S("+"));
    edtNomeBairro = Central::EditNome(grpPac, "edtNomeBairro");
    dbedtNasc = Central::EditData(grpPac, "dbedtNasc", cdsPaciente, S("NASC_PACIENTES"));
    edtIdade = Central::EditNome(grpPac, "edtIdade");
    edtIdade->setAccessibleName(S("Idade"));
    dbedtFone = Central::Edit(grpPac, "dbedtFone", 140);
    dbedtCelular = Central::Edit(grpPac, "dbedtCelular", 140);
    dbedtCPF = Central::Edit(grpPac, "dbedtCPF", 140);
    // Typed in its mask, kept as the 11 digits.
    DataBinding::setEditMask(dbedtCPF, S("999.999.999-99;0;_"));
    dbedtCNS = Central::Edit(grpPac, "dbedtCNS", 160);
    dbedtNumero = Central::Edit(grpPac, "dbedtNumero", 90);
    dbedtCompl = Central::Edit(grpPac, "dbedtCompl");

    auto* grpSol = new QGroupBox(S("Solicitação"), this);
    dbedtMedSolic = Central::EditCodigo(grpSol, "dbedtMedSolic", this);
    spbtnPesqMed = Central::BotaoRapido(grpSol, "spbtnPesqMed", S("..."));
    spbtnCriaMedico = Central::BotaoRapido(grpSol, "spbtnCriaMedico", S("+"));
    edtNomeMed = Central::Edit(grpSol, "edtNomeMed");
    edtNomeMed->setMaxLength(50);
    // Read-only from the start; edtNomeMedEnter opens it for typing when no doctor code is given.
    // That method hangs on the filter installed in the next step.
    edtNomeMed->setReadOnly(true);
    edtNomeMed->installEventFilter(this);
    dbedtCodConv = Central::EditCodigo(grpSol, "dbedtCodConv", this);
    spbtnPesqConv = Central::BotaoRapido(grpSol, "spbtnPesqConv", S("..."));
    spbtnCriaConvenio = Central::BotaoRapido(grpSol, "spbtnCriaConvenio", S("+"));
    edtNomeConv = Central::EditNome(grpSol, "edtNomeConv");
    dbedtCodTipo = Central::EditCodigo(grpSol, "dbedtCodTipo", this);
    spbtnPesqTipo = Central::BotaoRapido(grpSol, "spbtnPesqTipo", S("..."));
    spbtnCriaTipo = Central::BotaoRapido(grpSol, "spbtnCriaTipo", S("+"));
    edtNomeTipo = Central::EditNome(grpSol, "edtNomeTipo");
    edtNomeTipo->setStyleSheet(S("font-weight: bold; color: blue;"));
    cbxClassifRisco = componente<QComboBox>(grpSol, "cbxClassifRisco");
    Central::PreencheClassifRisco(cbxClassifRisco);
    pnlSituacao = componente<QLabel>(grpSol, "pnlSituacao");
    dbmmObsv = componente<QPlainTextEdit>(grpSol, "dbmmObsv");
    dbmmObsv->setAccessibleName(S("Observação"));
    dbmmObsv->setTabChangesFocus(true);
    dbmmObsv->setMaximumHeight(70);

    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnComprovante = botao<QPushButton>(this, "btnComprovante", S("Comprovante"));
    popupComprov = Central::MenuComprovante(btnComprovante, [this] { popupComprovPopup(); });
    connect(btnComprovante, &QPushButton::clicked, this, &TfrmCentralRecepcao::btnComprovanteClick);
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));

    // Layout
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Código:"), dbedtCodigo, this));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(spbtnPesqRecep);
    topo->addWidget(rotulo(S("Data Recepção.:"), dbedtData, this));
    topo->addWidget(dbedtData);
    topo->addWidget(rotulo(S("Data Encaminham.:"), dbedtDataEnc, this));
    topo->addWidget(dbedtDataEnc);
    topo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(b);
    const auto linhaGrade = Central::LinhaGrade;
    auto* gp = new QGridLayout(grpPac);
    linhaGrade(gp, 0, grpPac, S("Paciente:"), {dbedtCodPac, spbtnPesqPac, spbtnCriaPac, dbedtNomePac});
    linhaGrade(gp, 1, grpPac, S("Mãe:"), {dbedtMae});
    linhaGrade(gp, 2, grpPac, S("Lograd:"), {dbedtCodLograd, spbtnPesqRua, spbtnCriaRua, edtNomeLograd});
    linhaGrade(gp, 3, grpPac, S("Numero:"), {dbedtNumero, rotulo(S("Compl:"), dbedtCompl, grpPac), dbedtCompl});
    linhaGrade(gp, 4, grpPac, S("Bairro:"), {dbedtCodBairro, spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro});
    linhaGrade(gp, 5, grpPac, S("Dt Nasc:"), {dbedtNasc, edtIdade, rotulo(S("Fone:"), dbedtFone, grpPac), dbedtFone,
                                              rotulo(S("Celular:"), dbedtCelular, grpPac), dbedtCelular});
    linhaGrade(gp, 6, grpPac, S("CPF:"), {dbedtCPF, rotulo(S("CNS:"), dbedtCNS, grpPac), dbedtCNS});
    auto* gs = new QGridLayout(grpSol);
    linhaGrade(gs, 0, grpSol, S("Medico Solic.:"), {dbedtMedSolic, spbtnPesqMed, spbtnCriaMedico, edtNomeMed});
    linhaGrade(gs, 1, grpSol, S("Convênio:"), {dbedtCodConv, spbtnPesqConv, spbtnCriaConvenio, edtNomeConv});
    linhaGrade(gs, 2, grpSol, S("Especialidade.:"), {dbedtCodTipo, spbtnPesqTipo, spbtnCriaTipo, edtNomeTipo});
    linhaGrade(gs, 3, grpSol, S("Classificação de Risco:"), {cbxClassifRisco, pnlSituacao});
    gs->addWidget(dbmmObsv, 4, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grpPac);
    principal->addWidget(grpSol);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnComprovante, btnFechar}));
    // edtNomeMed is the only name edit in this order, because it can be typed into when there is
    // no doctor code. The names of patient, street, district, agreement and type are left out, as
    // they only show what a code stands for.
    Central::OrdemTab({dbedtCodigo, dbedtData, dbedtDataEnc, dbedtCodPac, dbedtMae, dbedtCodLograd, dbedtNumero, dbedtCompl,
                       dbedtCodBairro, dbedtNasc, dbedtFone, dbedtCelular, dbedtCPF, dbedtCNS, dbedtMedSolic, edtNomeMed,
                       dbedtCodConv, dbedtCodTipo, cbxClassifRisco, dbmmObsv, btnGravar});

    // Bindings
    DataBinding::bindEdit(dbedtCodigo, cdsRecepcao, S("COD"));
    // The request's own codes bind to cdsRecepcao, the personal data below to cdsPaciente. The
    // name edits for street, district, doctor, agreement and type are bound to nothing, so whoever
    // changes one of those codes in a dataset must also call the matching Exit method.
    DataBinding::bindEdit(dbedtCodPac, cdsRecepcao, S("PAC"));
    DataBinding::bindEdit(dbedtMedSolic, cdsRecepcao, S("MEDICOSOL"));
    DataBinding::bindEdit(dbedtCodConv, cdsRecepcao, S("CONVENIO"));
    DataBinding::bindEdit(dbedtCodTipo, cdsRecepcao, S("TIPO"));
    DataBinding::bindComboBox(cbxClassifRisco, cdsRecepcao, S("CLASSIF_RISCO"));
    DataBinding::bindMemo(dbmmObsv, cdsRecepcao, S("OBSV"));
    DataBinding::bindEdit(dbedtNomePac, cdsPaciente, S("NOME_PACIENTES"));
    DataBinding::bindEdit(dbedtMae, cdsPaciente, S("NMAE_PACIENTES"));
    DataBinding::bindEdit(dbedtCodLograd, cdsPaciente, S("CODI_RUAS"));
    DataBinding::bindEdit(dbedtCodBairro, cdsPaciente, S("CODI_BAIRROS"));
    DataBinding::bindEdit(dbedtNumero, cdsPaciente, S("NUME_PACIENTES"));
    DataBinding::bindEdit(dbedtCompl, cdsPaciente, S("COMP_PACIENTES"));
    DataBinding::bindEdit(dbedtFone, cdsPaciente, S("FONE_PACIENTES"));
    DataBinding::bindEdit(dbedtCelular, cdsPaciente, S("FONE2"));
    DataBinding::bindEdit(dbedtCNS, cdsPaciente, S("NSUS"));
    DataBinding::bindEdit(dbedtCPF, cdsPaciente, S("CPF"));

    // Buttons
    connect(spbtnPesqRecep, &QToolButton::clicked, this, &TfrmCentralRecepcao::spbtnPesqRecepClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralRecepcao::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmPaciente"), 0, 0, 0); });
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmCentralRecepcao::spbtnPesqMedClick);
    connect(spbtnCriaMedico, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmServidor"), 0, 0, 0); });
    connect(spbtnPesqConv, &QToolButton::clicked, this, &TfrmCentralRecepcao::spbtnPesqConvClick);
    connect(spbtnCriaConvenio, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralConvenios"), 0, 0, 0); });
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmCentralRecepcao::spbtnPesqTipoClick);
    connect(spbtnCriaTipo, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralTipos"), 0, 0, 0); });
    // Makes the click handler shared by the street and district searches. The inner lambda copies
    // form, botaoNome, e and proximo, because they are gone once endereco returns and the click
    // comes much later. Both names are read again whichever button was pressed, which lets one
    // handler serve the two.
    const auto endereco = [this](const QString& form, const QString& botaoNome, QLineEdit* e, QWidget* proximo) {
        return [=, this] {
            if (SomenteLeitura) return;
            TPesq_Monta::Pesquisa(form, botaoNome, false, e, nullptr);
            TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, e, proximo);
            dbedtCodLogradExit();
            dbedtCodBairroExit();
        };
    };
    connect(spbtnPesqRua, &QToolButton::clicked, this, endereco(S("frmLogradouro"), S("spbtnPesqRua"), dbedtCodLograd, dbedtNumero));
    connect(spbtnPesqBairro, &QToolButton::clicked, this, endereco(S("frmBairro"), S("spbtnPesqBairro"), dbedtCodBairro, dbedtNasc));
    const auto cria = [](const QString& form) {
        // LetraMaiuscula is read at the click and not when the button is connected, so a later
        // change of it counts. With no dmConexao the argument is 0.
        return [form] { TFuncaoConfig::AbreForm(form, dmConexao && dmConexao->LetraMaiuscula ? 1 : 0, 0, 0); };
    };
    connect(spbtnCriaRua, &QToolButton::clicked, this, cria(S("frmLogradouro")));
    connect(spbtnCriaBairro, &QToolButton::clicked, this, cria(S("frmBairro")));
    Central::LigaNavegacao(btnFirst, btnPrior, btnNext, btnLast,
                           [this](const QString& letra) { TFuncaoConfig::Navega(btnPrior, btnNext, cdsRecepcao, letra, true); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralRecepcao::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCentralRecepcao::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCentralRecepcao::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCentralRecepcao::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

QDate TfrmCentralRecepcao::hoje() const { return Central::Hoje(); }

// Turns key and focus events into the form's methods. Only a key that TeclaDoCodigo handles is
// swallowed by returning true; focus events still go on to the base class, so the edit does its
// own work too. An event filter runs before the watched widget handles the event, hence the Exit
// methods run ahead of the edit's own focus handling.
bool TfrmCentralRecepcao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        // Pairs each code edit with its search button and its create button. dbedtCodigo has
        // nullptr as the second, since a request has no separate form to create it in. A new code
        // edit needs an entry here as well as one in the FocusOut chain.
        if (Central::TeclaDoCodigo(watched, k,
                                   {{dbedtCodigo, {spbtnPesqRecep, nullptr}},
                                    {dbedtCodPac, {spbtnPesqPac, spbtnCriaPac}},
                                    {dbedtMedSolic, {spbtnPesqMed, spbtnCriaMedico}},
                                    {dbedtCodConv, {spbtnPesqConv, spbtnCriaConvenio}},
                                    {dbedtCodTipo, {spbtnPesqTipo, spbtnCriaTipo}},
                                    {dbedtCodLograd, {spbtnPesqRua, spbtnCriaRua}},
                                    {dbedtCodBairro, {spbtnPesqBairro, spbtnCriaBairro}}}))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == dbedtCodigo) dbedtCodigoEnter();
        else if (watched == dbedtDataEnc) dbedtDataEncEnter();
        else if (watched == edtNomeMed) edtNomeMedEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtMedSolic) dbedtMedSolicExit();
        else if (watched == dbedtCodConv) dbedtCodConvExit();
        else if (watched == dbedtCodTipo) dbedtCodTipoExit();
        else if (watched == dbedtCodLograd) dbedtCodLogradExit();
        else if (watched == dbedtCodBairro) dbedtCodBairroExit();
        else if (watched == dbedtDataEnc) dbedtDataEncExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Sets the date parameter before opening the requests, for example today minus 30 days when the
// setting gives 30. SomenteLeitura is first cleared and then takes the result of Abre. A user who
// may write starts on a new request; one who may only read sees the current record.
void TfrmCentralRecepcao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    SomenteLeitura = false;
    cdsRecepcao->SetParams({hoje().addDays(-TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Cons"), 30))});
    // Opens cdsPaciente without a patient before the requests are opened, because
    // cdsRecepcaoAfterScroll asks for its change count and state as soon as cdsRecepcao moves.
    abrePaciente(QVariant(), false);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsRecepcao, {btnGravar, btnCancelar, btnExcluir});
    if (!SomenteLeitura) NovaSolicitacao();
    else cdsRecepcaoAfterScroll();
}

// Reopens cdsPaciente on one patient, then recalculates the age and the street and district names.
// Closing drops whatever was pending for the previous patient, so callers must decide beforehand
// whether that may be lost. With editar the row goes straight into edit state, so that address and
// phones can be corrected along with the request.
void TfrmCentralRecepcao::abrePaciente(const QVariant& codigo, bool editar)
{
    cdsPaciente->Close();
    // An empty code is sent as -1, meant to match nobody: the dataset still opens, with its fields
    // in place for the bindings, but without a row.
    cdsPaciente->SetParams({Vazio(codigo) ? QVariant(qint64(-1)) : QVariant(codigo.toLongLong())});
    cdsPaciente->Open();
    if (editar && !SomenteLeitura && !cdsPaciente->IsEmpty()) cdsPaciente->Edit();
    const QDate nasc = cdsPaciente->IsEmpty() ? QDate() : cdsPaciente->FieldByName(S("NASC_PACIENTES"))->Value().toDate();
    edtIdade->clear();
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, hoje());
    // Both methods read the text of the code edits, so they belong after Open, when the edits show
    // the new patient.
    dbedtCodLogradExit();
    dbedtCodBairroExit();
}

// Appends a request with a provisional code and today's date as both reception and referral date.
// SalvaPendencias sets COD again, so the number seen while typing is not necessarily the stored
// one. STATUS stays empty until then.
void TfrmCentralRecepcao::NovaSolicitacao()
{
    if (!cdsRecepcao->Active()) return;
    cdsRecepcao->Append();
    cdsRecepcao->SetValue(S("COD"), TFuncaoGeral::ValorGenerator(S("CENTRALAGENDA"), false));
    cdsRecepcao->SetValue(S("DATA"), hoje());
    cdsRecepcao->SetValue(S("DATAENC"), hoje());
    // These edits are unbound and would keep the text of the record before. The street and
    // district names are missing from the list because abrePaciente refreshes them.
    for (QLineEdit* e : {edtIdade, edtNomeMed, edtNomeTipo, edtNomeConv}) e->clear();
    abrePaciente(QVariant(), false);
    MostraSituacao();
    FocaControle(dbedtData);
}

// Brings everything that is not bound to cdsRecepcao in line with the current record. The three
// Exit methods read the edits' text, so they rely on the bindings having already shown the new
// record.
void TfrmCentralRecepcao::cdsRecepcaoAfterScroll()
{
    dbedtMedSolicExit();
    dbedtCodConvExit();
    dbedtCodTipoExit();
    MostraSituacao();
    // Reopening the patient discards pending changes, so it is done only when nothing was changed
    // and no edit is under way in cdsPaciente.
    if (cdsPaciente->ChangeCount() == 0 && !TFuncaoGeral::EmEdicao(cdsPaciente))
        abrePaciente(cdsRecepcao->IsEmpty() ? QVariant() : cdsRecepcao->FieldByName(S("PAC"))->Value(), false);
}

// Hides the label while STATUS is empty, which is so for a request not saved yet. Any filled
// status other than stMarcada reads as waiting.
void TfrmCentralRecepcao::MostraSituacao()
{
    const QVariant st = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty() ? cdsRecepcao->FieldByName(S("STATUS"))->Value() : QVariant();
    pnlSituacao->setVisible(!Vazio(st));
    pnlSituacao->setText(Vazio(st) ? QString()
                                   : S("Situação: ") + (st.toInt() == Central::stMarcada ? S("Marcada") : S("Aguardando marcação")));
}

// Keeps the dataset's state and the code found on entry in two members; dbedtCodigoExit hands the
// same two to SaiCodigo, so one does not work without the other.
void TfrmCentralRecepcao::dbedtCodigoEnter() { Central::EntraCodigo(cdsRecepcao, m_estadoCodigo, m_codigoEntrada); }

// Goes to the request whose code was typed. A text that is no number, such as "12a", leaves ok
// false and is not searched for. It ends like an unknown code: a new request is started, or in
// read-only mode nothing more happens.
void TfrmCentralRecepcao::dbedtCodigoExit()
{
    if (!cdsRecepcao->Active()) return;
    RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsRecepcao, S("COD"));
    QString codigo;
    if (!Central::SaiCodigo(this, cdsRecepcao, m_estadoCodigo, m_codigoEntrada, codigo)) return;
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    // The unfinished new record is dropped before the move, so that looking up another code does
    // not store it.
    if (cdsRecepcao->State() == TDataSetState::dsInsert) cdsRecepcao->Cancel();
    if (!ok || !cdsRecepcao->Locate(S("COD"), n)) {
        if (!SomenteLeitura) NovaSolicitacao();
    }
}

// Offers the requests of the recent period and moves to the one chosen. Pending changes are
// settled first, because the move leaves the current record. The number of days comes from the
// same setting as in FormShow, to keep the list in step with the period loaded there. The
// comparison is strict: if the limit falls on the 1st, the list begins with the 2nd.
void TfrmCentralRecepcao::spbtnPesqRecepClick()
{
    if (!Central::Salva(this, true)) return;
    const QDate desde = hoje().addDays(-TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Cons"), 30));
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("DataEnc"), S("Encaminham."), S("E"), 70);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 230);
    p->AdicionaColuna(S("Especialidade"), S("Especialidade"), S("E"), 180);
    const QString codigo = p->Pesquisa(
        S("Recepção"), S("Cod"), S("Nome"),
        S("select c.cod, c.dataenc, p.nome_pacientes as Nome, t.nome as Especialidade from centralagenda c "
          "inner join centraltipo t on t.cod = c.tipo inner join pacientes p on p.codi_pacientes = c.pac "
          "where c.data > '") + desde.toString(S("yyyy-MM-dd")) + S("' order by p.nome_pacientes"),
        false);
    if (codigo.isEmpty()) return;
    if (cdsRecepcao->State() == TDataSetState::dsInsert) cdsRecepcao->Cancel();
    if (!cdsRecepcao->Locate(S("COD"), codigo.toLongLong()) && !SomenteLeitura) NovaSolicitacao();
}

// Loads the patient of the code entered, ready for editing. It returns early when that patient is
// already open; without this, merely passing through the code edit would reopen cdsPaciente and
// lose the address or phone just typed.
void TfrmCentralRecepcao::dbedtCodPacExit()
{
    if (SomenteLeitura || !cdsRecepcao->Active()) return;
    const QVariant pac = cdsRecepcao->FieldByName(S("PAC"))->Value();
    if (Vazio(pac)) return;
    if (!cdsPaciente->IsEmpty() && cdsPaciente->FieldByName(S("CODI_PACIENTES"))->AsLargeInt() == pac.toLongLong()) return;
    abrePaciente(pac, true);
}

void TfrmCentralRecepcao::spbtnPesqPacClick()
{
    if (SomenteLeitura) return;
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    if (c.trimmed().isEmpty()) return;
    // A dataset takes values only in edit or insert state. A new request is already in insert
    // state and must not get a second Edit; an existing one being browsed needs it. The other
    // searches follow the same pattern.
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    cdsRecepcao->SetValue(S("PAC"), c.trimmed().toLongLong());
    // Called directly because the code came from the search window and not from leaving
    // dbedtCodPac. It opens the patient at once, without waiting for a focus event.
    dbedtCodPacExit();
    FocaControle(dbedtMedSolic);
}

// Shows who asked for the exam: the name belonging to the code if one is found, otherwise the free
// text stored in NOMESOL. It also makes the edit read-only again, which undoes edtNomeMedEnter.
void TfrmCentralRecepcao::dbedtMedSolicExit()
{
    if (!cdsRecepcao->Active()) return;
    const QString nomeSol = cdsRecepcao->FieldByName(S("NOMESOL"))->AsString();
    const QString med = dbedtMedSolic->text().trimmed();
    QString nomeMed;
    if (!med.isEmpty()) nomeMed = Central::NomeProfissional(med);
    edtNomeMed->setText(nomeMed.isEmpty() ? nomeSol : nomeMed);
    edtNomeMed->setReadOnly(true);
}

// A name may be typed only when there is no doctor code, so the two never compete on entry. The
// text lives in the edit alone until SalvaPendencias copies it to NOMESOL.
void TfrmCentralRecepcao::edtNomeMedEnter()
{
    if (SomenteLeitura || !dbedtMedSolic->text().trimmed().isEmpty()) return;
    edtNomeMed->setReadOnly(false);
}

void TfrmCentralRecepcao::spbtnPesqMedClick()
{
    if (SomenteLeitura) return;
    const QString c = Central::PesquisaProfissional();
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    cdsRecepcao->SetValue(S("MEDICOSOL"), c.toLongLong());
    dbedtMedSolicExit();
    FocaControle(dbedtCodConv);
}

void TfrmCentralRecepcao::dbedtCodConvExit()
{
    edtNomeConv->setText(Central::NomeConvenio(dbedtCodConv->text()));
}

void TfrmCentralRecepcao::spbtnPesqConvClick()
{
    if (SomenteLeitura) return;
    const QString c = Central::PesquisaConvenio();
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    cdsRecepcao->SetValue(S("CONVENIO"), c.toLongLong());
    dbedtCodConvExit();
    // The type's name depends on the agreement as well, so a new agreement can make it appear or
    // vanish.
    dbedtCodTipoExit();
    FocaControle(dbedtCodTipo);
}

// The type's name shows only when the agreement covers the type.
void TfrmCentralRecepcao::dbedtCodTipoExit()
{
    // Cleared first, so that a missing code, an uncovered type or a database error all end with an
    // empty name. ValidaSolicitacao takes the empty name as an invalid type, which makes this edit
    // part of the validation and not just a display.
    edtNomeTipo->clear();
    const QString tipo = dbedtCodTipo->text().trimmed();
    const QString conv = dbedtCodConv->text().trimmed();
    if (tipo.isEmpty() || conv.isEmpty() || !dmConexao) return;
    try {
        // The agreement comes first in the parameters because its question mark stands in the
        // join, ahead of the one in the where clause. For agreement 3 and type 7 a name comes back
        // only if CENTRALTIPOXCONVENIOS has a row with CODTIPO 7 and CODCONVENIOS 3.
        edtNomeTipo->setText(dmConexao->SQLConexao
                                 .selectValue(S("select t.NOME from CENTRALTIPO t inner join CENTRALTIPOXCONVENIOS tc on "
                                                "tc.CODTIPO = t.COD and tc.CODCONVENIOS = ? where t.COD = ?"),
                                              {conv.toLongLong(), tipo.toLongLong()})
                                 .toString());
    } catch (const DbError&) {
    }
}

void TfrmCentralRecepcao::spbtnPesqTipoClick()
{
    if (SomenteLeitura) return;
    const QString conv = dbedtCodConv->text().trimmed();
    // The search lists the types of one agreement, so without that code there is nothing to list.
    if (conv.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencha o convênio"), dbedtCodConv);
        return;
    }
    const QString c = Central::PesquisaTipoDoConvenio(conv, S("Especialidade do Convênio ") + edtNomeConv->text());
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    cdsRecepcao->SetValue(S("TIPO"), c.toLongLong());
    dbedtCodTipoExit();
    FocaControle(btnGravar);
}

void TfrmCentralRecepcao::dbedtCodLogradExit()
{
    edtNomeLograd->setText(Central::NomeDoCodigo(S("select NOME_RUAS from RUAS where CODI_RUAS = ?"), dbedtCodLograd->text()));
}

void TfrmCentralRecepcao::dbedtCodBairroExit()
{
    edtNomeBairro->setText(Central::NomeDoCodigo(S("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?"), dbedtCodBairro->text()));
}

// Proposes the reception date when the referral date is empty. A date already there is left alone,
// and so is the record's state, so just entering the edit does not count as a change.
void TfrmCentralRecepcao::dbedtDataEncEnter()
{
    if (SomenteLeitura || !cdsRecepcao->Active() || !Vazio(cdsRecepcao->FieldByName(S("DATAENC"))->Value())) return;
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    cdsRecepcao->SetValue(S("DATAENC"), cdsRecepcao->FieldByName(S("DATA"))->Value());
}

// Only informs: the value stays and the focus is not held. ValidaSolicitacao checks again at
// saving that there is a valid date.
void TfrmCentralRecepcao::dbedtDataEncExit()
{
    if (!cdsRecepcao->Active()) return;
    const QDate d = cdsRecepcao->FieldByName(S("DATAENC"))->Value().toDate();
    if (!d.isValid()) TFuncaoGeral::Mensagem(S("Data inválida"));
    else if (d > hoje()) TFuncaoGeral::Mensagem(S("Data do encaminhamento superior a hoje"));
}

// Mind the sense of the result: true means that something is wrong and has been reported, false
// that the request may be saved. It stops at the first problem, and the message receives the edit
// concerned.
bool TfrmCentralRecepcao::ValidaSolicitacao()
{
    auto falha = [](const QString& texto, QWidget* foco) {
        TFuncaoGeral::Mensagem(texto, foco);
        return true;
    };
    if (Vazio(cdsRecepcao->FieldByName(S("PAC"))->Value()) || cdsPaciente->IsEmpty())
        return falha(S("Paciente inválido"), dbedtCodPac);
    if (Vazio(cdsPaciente->FieldByName(S("CODI_RUAS"))->Value())) return falha(S("Logradouro inválido"), dbedtCodLograd);
    if (Vazio(cdsPaciente->FieldByName(S("NUME_PACIENTES"))->Value()))
        return falha(S("Número da residência inválido"), dbedtNumero);
    // The birth date is optional: empty passes, and only a filled value that is no valid date is
    // refused.
    const QVariant nasc = cdsPaciente->FieldByName(S("NASC_PACIENTES"))->Value();
    if (!Vazio(nasc) && !nasc.toDate().isValid()) return falha(S("Data de nascimento inválida"), dbedtNasc);
    // Looks the type up again, since the agreement may have been changed after the type edit was
    // left. The test that follows needs the answer for the present pair of codes.
    dbedtCodTipoExit();
    if (edtNomeTipo->text().isEmpty()) return falha(S("Tipo de exame/consulta inválido"), dbedtCodTipo);
    if (!cdsRecepcao->FieldByName(S("DATAENC"))->Value().toDate().isValid())
        return falha(S("Data do encaminhamento inválida"), dbedtDataEnc);
    return false;
}

// Settles pending changes. True means the caller may go on, because nothing was pending, the user
// chose to discard, or everything was saved; false means it must stay on the record. A change in
// either dataset counts, so correcting only the patient's phone also leads to a save. Pergunta
// decides whether the user is asked first.
bool TfrmCentralRecepcao::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsRecepcao, S("PAC"), metaObject()->className(), SomenteLeitura)
        && cdsPaciente->ChangeCount() == 0 && !TFuncaoGeral::EmEdicao(cdsPaciente))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, S("Salvar"), S("Deseja salvar o registro?"), mbYes | mbNo) != mbYes) {
        // Has to exist before CancelaTodos is called, which takes no argument, and lasts until the
        // block ends.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // 3.
    if (ValidaSolicitacao()) return false;
    // 4.
    const bool novo = cdsRecepcao->State() == TDataSetState::dsInsert;
    // When only the patient was changed, the request is still being browsed, and the SetValue
    // calls below need it in edit state.
    if (!TFuncaoGeral::EmEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    // The applicant must be known one way or the other: without a doctor code the typed name is
    // required and goes to NOMESOL. With a code, NOMESOL is left as it is.
    if (Vazio(cdsRecepcao->FieldByName(S("MEDICOSOL"))->Value())) {
        if (edtNomeMed->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(S("Preencha o médico solicitante"), dbedtMedSolic);
            return false;
        }
        cdsRecepcao->SetValue(S("NOMESOL"), edtNomeMed->text().trimmed());
    }
    try {
        DbConnection& con = dmConexao->SQLConexao;
        const QVariant tipo = cdsRecepcao->FieldByName(S("TIPO"))->Value();
        // 5. An earlier request of the patient for the type, named or not.
        if (novo) {
            // Finds the oldest request of this patient for this type, whatever its status. The
            // left joins keep that row even when the status has no name in TAB_NOME; the question
            // then shows empty parentheses. Only new requests are checked, since an existing one
            // would find itself.
            const auto r = con.select(
                S("select first 1 c.DATA, c.COD, n.NOME from CENTRALAGENDA c inner join CENTRALTIPO t on t.COD = c.TIPO "
                  "left join TAB_TIPO tt on upper(tt.NOME) = 'CENTRAL_STATUS' "
                  "left join TAB_NOME n on n.TAB_TIPO_COD = tt.COD and n.COD = c.STATUS "
                  "where c.PAC = ? and c.TIPO = ? order by c.DATA, c.COD"),
                {cdsRecepcao->FieldByName(S("PAC"))->Value(), tipo});
            if (!r.isEmpty()) {
                const QString texto = S("Este paciente já solicitou este exame em ") + r[0][0].toDate().toString(S("dd/MM/yyyy"))
                    + S("\nNo código ") + r[0][1].toString() + S(" (") + r[0][2].toString()
                    + S("). Confirma inclusão desta solicitação ?");
                if (Dialogs::message(TMsgIcon::Question, S("Aviso"), texto, mbYes | mbNo) != mbYes) {
                    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
                    TFuncaoConfig::CancelaTodos();
                    // Unlike the refusal in step 2, this one returns false although the changes
                    // are cancelled, so the caller does not take the request as saved.
                    return false;
                }
            }
            // The final code is taken only after the user has confirmed, and replaces the one
            // NovaSolicitacao showed. Existing requests keep their COD and STATUS, and a filled
            // ORDEM is kept too, so editing does not send a patient to the end of the queue.
            cdsRecepcao->SetValue(S("COD"), TFuncaoGeral::ValorGenerator(S("CENTRALAGENDA"), true));
            cdsRecepcao->SetValue(S("STATUS"), int(Central::stAguardando));
        }
        // 6.
        if (Vazio(cdsRecepcao->FieldByName(S("ORDEM"))->Value()))
            cdsRecepcao->SetValue(S("ORDEM"), Central::ProximaOrdem(con, tipo));
        // 7. The request and the patient's data go together.
        return aplica();
    } catch (const EAbort&) {
        // Must stay ahead of the general handler, so that an abort travels on to the caller and is
        // not shown as an error message. Other exceptions are reported and give false, with
        // nothing cancelled here.
        throw;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        return false;
    }
}

// Posts what is still being edited in both datasets, because only posted changes are in the log
// that ApplyUpdates sends. The result of ApplyUpdates is an error count, so 0 means success.
bool TfrmCentralRecepcao::aplica()
{
    cdsRecepcao->CheckBrowseMode();
    cdsPaciente->CheckBrowseMode();
    return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsRecepcao, cdsPaciente}) == 0;
}

void TfrmCentralRecepcao::btnGravarClick()
{
    // A new request begins only after a successful save. Otherwise the form keeps what was typed,
    // for the user to correct.
    if (Central::Salva(this, false) && !SomenteLeitura) NovaSolicitacao();
}

void TfrmCentralRecepcao::BtnCancelarClick()
{
    {
        // The inner block ends emAcao before NovaSolicitacao runs.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
    }
    if (!SomenteLeitura) NovaSolicitacao();
}

void TfrmCentralRecepcao::btnExcluirClick()
{
    if (SomenteLeitura || !cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmente excluir o registro?"), mbYes | mbNo)
        != mbYes)
        return;
    // A record being inserted or edited is only cancelled: the database is not touched, and a
    // stored request stays stored. The unbound edits are then refreshed for the record that
    // becomes current.
    if (TFuncaoGeral::EmEdicao(cdsRecepcao)) {
        cdsRecepcao->Cancel();
        cdsRecepcaoAfterScroll();
        return;
    }
    // Removes the row only in memory; ApplyUpdates sends the deletion to the database. If that
    // fails, by error count or by exception, CancelUpdates brings the row back, so the screen
    // again matches what is stored.
    cdsRecepcao->Delete();
    try {
        if (cdsRecepcao->ApplyUpdates(0) != 0) {
            cdsRecepcao->CancelUpdates();
            return;
        }
    } catch (const DbError& e) {
        cdsRecepcao->CancelUpdates();
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        return;
    }
    // Also discards pending patient data that belonged to the deleted request, then starts a new
    // one.
    BtnCancelarClick();
}

// The report runs its own query by code against the database, so pending changes must be stored
// before it is opened.
void TfrmCentralRecepcao::btnImprimirClick()
{
    if (!cdsRecepcao->Active()) return;
    // The code is remembered because settling the changes can leave the dataset on another record
    // or on none, for instance when an unsaved request is discarded. Without the comparison, a
    // different patient's request could be printed.
    const QString antes = cdsRecepcao->FieldByName(S("COD"))->AsString();
    if (!Central::Salva(this, true)) return;
    if (cdsRecepcao->IsEmpty() || cdsRecepcao->FieldByName(S("COD"))->AsString() != antes) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        return;
    }
    try {
        // The report and its dataset live only in this block, so they are destroyed as soon as
        // VisualizaRelatorio returns or an exception leaves it.
        TqrRefContraRef rel;
        rel.cdsRefContraRef->CommandText = TqrRefContraRef::Comando(cdsRecepcao->FieldByName(S("COD"))->AsLargeInt());
        rel.cdsRefContraRef->Open();
        TFuncaoConfig::VisualizaRelatorio(rel, rel.cdsRefContraRef);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
}

void TfrmCentralRecepcao::popupComprovPopup() { Central::MontaMenuComprovante(this, popupComprov, btnComprovante); }

void TfrmCentralRecepcao::btnComprovanteClick()
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    // Parameter names and values go in two separate lists matched by position: CODIGO receives the
    // code shown in the edit. An added parameter needs an entry in both.
    ReportGenerator()->Imprimir(objectName(), btnComprovante->objectName(), ReportGenerator()->GetNomeDocumento(), {S("CODIGO")},
                                {dbedtCodigo->text().trimmed()});
}
