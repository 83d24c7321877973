/*
 * Marks waiting requests: the user picks an agreement, then a type, and cdsAgenda loads the
 * CENTRALAGENDA rows of that pair with STATUS below 2 or null. Each change of row ends in
 * dbedtCodAgendExit, which fills the unbound patient fields. Saving does not go through the
 * dataset's own update: SalvaPendencias validates the edit buffer, grava writes it in a
 * transaction, and only then is the buffer posted. Gravou and CodigoGravado carry the result to
 * the buttons, which report, print and reload the list. Deletion is the one operation here that
 * uses ApplyUpdates.
 */
#include "UCentralMarcacao.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCentral.h"
#include "UCentralComprovante.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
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
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralMarcacao);

namespace {
#define S QStringLiteral
using Central::Vazio;
} // namespace

TfrmCentralMarcacao::TfrmCentralMarcacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralMarcacao"));
    setWindowTitle(S("Central de Marcação - Marcar Consulta/Exame"));
    cdsAgenda = new TClientDataSet(this, S("cdsAgenda"));
    // The two parameters are CONVENIO and TIPO, in that order, as cboxEspecCloseUp sets them. A
    // marked request has STATUS 2 and so drops out at the next opening. Null is tested apart
    // because STATUS < 2 is not true for a null.
    cdsAgenda->CommandText = S(
        "select COD, PAC, TIPO, CONVENIO, DATA, DATAENC, ORDEM, STATUS, DATAMARCACAO, DATACONSULTA, HORACONSULTA, LOCAL, "
        "NUMAGEND, MEDICOAT, SALA, SEQUENCIA, OBSV, CLASSIF_RISCO from CENTRALAGENDA "
        "where (STATUS < 2 or STATUS is null) and CONVENIO = ? and TIPO = ? order by ORDEM, COD");

    // EditData receives the dataset and field itself, which is why the dates are missing from the
    // bindings below. The event filter is needed for filling in today's date on entry and for the
    // check on leaving.
    auto data = [this](QWidget* pai, const char* n, const QString& campo) {
        auto* e = Central::EditData(pai, n, cdsAgenda, campo);
        e->installEventFilter(this);
        return e;
    };
    cboxConvenio = componente<QComboBox>(this, "cboxConvenio");
    cboxEspec = componente<QComboBox>(this, "cboxEspec");
    dbedtCodAgend = Central::EditCodigo(this, "dbedtCodAgend", this);
    spbtnPesqAgenda = Central::BotaoRapido(this, "spbtnPesqAgenda");
    dbedtDtMarcacao = data(this, "dbedtDtMarcacao", S("DATAMARCACAO"));
    cbxClassifRisco = componente<QComboBox>(this, "cbxClassifRisco");
    Central::PreencheClassifRisco(cbxClassifRisco);
    // The risk class is shown with the request and cannot be changed here; grava does not write it
    // either.
    cbxClassifRisco->setEnabled(false);

    auto* grpPac = new QGroupBox(S(" Paciente "), this);
    edtNome = Central::EditNome(grpPac, "edtNome");
    edtMae = Central::EditNome(grpPac, "edtMae");
    edtEndereco = Central::EditNome(grpPac, "edtEndereco");
    edtNasc = Central::EditNome(grpPac, "edtNasc", 110);
    edtCNS = Central::EditNome(grpPac, "edtCNS", 160);
    edtCPF = Central::EditNome(grpPac, "edtCPF", 140);
    edtIdade = Central::EditNome(grpPac, "edtIdade");
    edtBairro = Central::EditNome(grpPac, "edtBairro");
    auto* grpMarc = new QGroupBox(S(" Marcação de Consulta "), this);
    dbedtDtConsulta = data(grpMarc, "dbedtDtConsulta", S("DATACONSULTA"));
    dbedtHora = Central::Edit(grpMarc, "dbedtHora", 70);
    dbedtHora->setInputMask(S("99:99;_"));
    dbedtNumero = Central::Edit(grpMarc, "dbedtNumero", 160);
    dbedtNumero->setMaxLength(20);
    dbedtMedico = Central::Edit(grpMarc, "dbedtMedico");
    dbedtMedico->setMaxLength(50);
    dbedtSala = Central::Edit(grpMarc, "dbedtSala", 140);
    dbedtSala->setMaxLength(15);
    dbedtSequencia = Central::Edit(grpMarc, "dbedtSequencia", 160);
    dbedtSequencia->setMaxLength(20);
    dbedtLocal = Central::EditCodigo(grpMarc, "dbedtLocal", this);
    spbtnPesqLocal = Central::BotaoRapido(grpMarc, "spbtnPesqLocal");
    spbtnCriaLocal = Central::BotaoRapido(grpMarc, "spbtnCriaLocal", S("+"));
    edtNomeLocal = Central::EditNome(grpMarc, "edtNomeLocal");
    dbmmObsv = componente<QPlainTextEdit>(grpMarc, "dbmmObsv");
    dbmmObsv->setToolTip(S("Apenas mostra as Observações do Agendamento"));
    dbmmObsv->setReadOnly(true);
    dbmmObsv->setTabChangesFocus(true);
    dbmmObsv->setMaximumHeight(60);
    chkReservar = componente<QCheckBox>(this, "chkReservar");
    chkReservar->setText(S("Reservar veículo"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnGravar->setToolTip(S("Grava mas não imprime"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnComprov1 = botao<QPushButton>(this, "btnComprov1", S("Comprov.I"));
    btnComprov2 = botao<QPushButton>(this, "btnComprov2", S("Comprov.II"));
    btnComprov2->setToolTip(S("Grava e Imprime Modelo (Gerador)"));
    popupComprov = Central::MenuComprovante(btnComprov2, [this] { popupComprovPopup(); });
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));

    const auto linha = Central::LinhaGrade;
    auto* topo = new QGridLayout;
    linha(topo, 0, this, S("Convênio:"), {cboxConvenio, rotulo(S("Especial.:"), cboxEspec, this), cboxEspec});
    linha(topo, 1, this, S("Código:"), {dbedtCodAgend, spbtnPesqAgenda, rotulo(S("Data:"), dbedtDtMarcacao, this), dbedtDtMarcacao,
                                        rotulo(S("Classificação de Risco:"), cbxClassifRisco, this), cbxClassifRisco});
    auto* gp = new QGridLayout(grpPac);
    linha(gp, 0, grpPac, S("Nome:"), {edtNome});
    linha(gp, 1, grpPac, S("Mãe:"), {edtMae});
    linha(gp, 2, grpPac, S("Endereço:"), {edtEndereco, rotulo(S("Bairro:"), edtBairro, grpPac), edtBairro});
    linha(gp, 3, grpPac, S("Dt Nascim:"), {edtNasc, rotulo(S("Idade:"), edtIdade, grpPac), edtIdade});
    linha(gp, 4, grpPac, S("Cartão SUS:"), {edtCNS, rotulo(S("Número do CPF:"), edtCPF, grpPac), edtCPF});
    auto* gm = new QGridLayout(grpMarc);
    linha(gm, 0, grpMarc, S("Data:"), {dbedtDtConsulta, rotulo(S("Hora:"), dbedtHora, grpMarc), dbedtHora,
                                       rotulo(S("Número:"), dbedtNumero, grpMarc), dbedtNumero});
    linha(gm, 1, grpMarc, S("Médico:"), {dbedtMedico, rotulo(S("Sala:"), dbedtSala, grpMarc), dbedtSala,
                                         rotulo(S("Sequência:"), dbedtSequencia, grpMarc), dbedtSequencia});
    linha(gm, 2, grpMarc, S("Local:"), {dbedtLocal, spbtnPesqLocal, spbtnCriaLocal, edtNomeLocal});
    gm->addWidget(dbmmObsv, 3, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grpPac);
    principal->addWidget(grpMarc);
    principal->addWidget(chkReservar);
    auto* botoes = linhaDeBotoes({btnGravar, btnExcluir, btnFirst, btnPrior, btnNext, btnLast, btnComprov1, btnComprov2, btnFechar});
    principal->addLayout(botoes);
    Central::OrdemTab({cboxConvenio, cboxEspec, dbedtCodAgend, dbedtDtMarcacao, dbedtDtConsulta, dbedtHora, dbedtNumero,
                       dbedtMedico, dbedtSala, dbedtSequencia, dbedtLocal, chkReservar, btnGravar});

    DataBinding::bindEdit(dbedtCodAgend, cdsAgenda, S("COD"));
    DataBinding::bindComboBox(cbxClassifRisco, cdsAgenda, S("CLASSIF_RISCO"));
    DataBinding::bindEdit(dbedtHora, cdsAgenda, S("HORACONSULTA"));
    DataBinding::bindEdit(dbedtNumero, cdsAgenda, S("NUMAGEND"));
    DataBinding::bindEdit(dbedtMedico, cdsAgenda, S("MEDICOAT"));
    DataBinding::bindEdit(dbedtSala, cdsAgenda, S("SALA"));
    DataBinding::bindEdit(dbedtSequencia, cdsAgenda, S("SEQUENCIA"));
    DataBinding::bindEdit(dbedtLocal, cdsAgenda, S("LOCAL"));
    DataBinding::bindMemo(dbmmObsv, cdsAgenda, S("OBSV"));

    // activated is sent for a choice by the user, not for setCurrentIndex. Code that fills or
    // moves a combo must therefore call the CloseUp method itself, as FormShow and
    // cboxConvenioCloseUp do.
    connect(cboxConvenio, qOverload<int>(&QComboBox::activated), this, [this](int) { cboxConvenioCloseUp(); });
    connect(cboxEspec, qOverload<int>(&QComboBox::activated), this, [this](int) { cboxEspecCloseUp(); });
    connect(spbtnPesqAgenda, &QToolButton::clicked, this, &TfrmCentralMarcacao::spbtnPesqAgendaClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmCentralMarcacao::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmCentralLocal"), 0, 0, 0); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralMarcacao::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCentralMarcacao::btnExcluirClick);
    connect(btnComprov1, &QPushButton::clicked, this, &TfrmCentralMarcacao::btnComprov1Click);
    connect(btnComprov2, &QPushButton::clicked, this, &TfrmCentralMarcacao::btnComprov2Click);
    // The patient data is not bound to cdsAgenda, so each move has to be followed by the lookup or
    // the previous patient would stay on screen beside the new request.
    Central::LigaNavegacao(btnFirst, btnPrior, btnNext, btnLast, [this](const QString& letra) {
        TFuncaoConfig::Navega(btnPrior, btnNext, cdsAgenda, letra, true);
        dbedtCodAgendExit();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The single source of the current day for this form: default dates, the past-date message and the
// patient's age all use it.
QDate TfrmCentralMarcacao::hoje() const { return Central::Hoje(); }

// The search keys are consumed, while focus events are handled and still passed to the base class.
// The location edit answers F2 and F3, the request code only F2.
bool TfrmCentralMarcacao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == dbedtCodAgend && k == Qt::Key_F2) {
            spbtnPesqAgenda->click();
            return true;
        }
        if (watched == dbedtLocal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            TFuncaoLocal::TeclaPesquisa(S("frmCentralLocal"), spbtnPesqLocal, k, false);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == dbedtDtConsulta) dbedtDtConsultaEnter();
        else if (watched == dbedtDtMarcacao) dbedtDtMarcacaoEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtCodAgend) dbedtCodAgendExit();
        else if (watched == dbedtLocal) dbedtLocalExit();
        else if (watched == dbedtDtConsulta) dbedtDtConsultaExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Offers only agreements that have at least one request still to be marked.
void TfrmCentralMarcacao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    const auto r = dmConexao->SQLConexao.select(
        S("select distinct v.COD, v.NOME from CENTRALCONVENIOS v inner join CENTRALAGENDA c on c.CONVENIO = v.COD "
          "where (c.STATUS < 2 or c.STATUS is null) order by v.NOME"));
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Sem consultas para agendar"));
        // The close waits for the next turn of the event loop, because the window is still being
        // shown at this point.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    cboxConvenio->clear();
    // Runs parallel to the combo: item i of cboxConvenio has its code in CodigosConvenio[i]. Both
    // are emptied and filled together, and CodigosTipo follows the same rule with cboxEspec.
    CodigosConvenio.clear();
    for (const QVariantList& l : r) {
        CodigosConvenio << l[0].toLongLong();
        cboxConvenio->addItem(l[1].toString());
    }
    cboxConvenio->setCurrentIndex(0);
    cboxConvenioCloseUp();
}

// Rebuilds the list of types for the chosen agreement, again only those with requests to mark, and
// carries on to load the requests of the first one. The range check covers an empty combo, whose
// index is -1.
void TfrmCentralMarcacao::cboxConvenioCloseUp()
{
    const int i = cboxConvenio->currentIndex();
    if (i < 0 || i >= CodigosConvenio.size()) return;
    cboxConvenio->setToolTip(S("Código.: ") + QString::number(CodigosConvenio[i]));
    const auto r = dmConexao->SQLConexao.select(
        S("select distinct t.COD, t.NOME from CENTRALTIPO t inner join CENTRALAGENDA c on c.TIPO = t.COD "
          "where (c.STATUS < 2 or c.STATUS is null) and c.CONVENIO = ? order by t.NOME"),
        {CodigosConvenio[i]});
    cboxEspec->clear();
    CodigosTipo.clear();
    for (const QVariantList& l : r) {
        CodigosTipo << l[0].toLongLong();
        cboxEspec->addItem(l[1].toString());
    }
    cboxEspec->setCurrentIndex(CodigosTipo.isEmpty() ? -1 : 0);
    cboxEspecCloseUp();
}

// Opens cdsAgenda for the chosen pair. It also serves as the reload after a save, since reopening
// is what removes the request just marked from the list.
void TfrmCentralMarcacao::cboxEspecCloseUp()
{
    const int c = cboxConvenio->currentIndex();
    const int t = cboxEspec->currentIndex();
    if (c < 0 || c >= CodigosConvenio.size() || t < 0 || t >= CodigosTipo.size()) return;
    cboxEspec->setToolTip(S("Código.: ") + QString::number(CodigosTipo[t]));
    // The dataset is closed before its parameters change and opened again after, so that the query
    // runs with the new pair.
    cdsAgenda->Close();
    cdsAgenda->SetParams({CodigosConvenio[c], CodigosTipo[t]});
    cdsAgenda->Open();
    // Leaves COD as the only field flagged as key when updates are applied. In this form that
    // concerns the deletion, as the marking is written by grava.
    cdsAgenda->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(S("COD"))->InKey = true;
    };
    // The tooltip of the location name shows how many requests were loaded.
    edtNomeLocal->setToolTip(QString::number(cdsAgenda->RecordCount()));
    dbedtCodAgendExit();
}

// These edits have no binding, so nothing empties them when the row changes.
void TfrmCentralMarcacao::limpaPaciente()
{
    for (QLineEdit* e : {edtNome, edtMae, edtEndereco, edtNasc, edtCNS, edtCPF, edtIdade, edtBairro}) e->clear();
}

// Brings the form to the request whose code is in the edit and loads its patient. The patient
// fields are cleared first, so every early return leaves them blank instead of showing someone
// else. With an empty code the current row is kept and only its patient is read.
void TfrmCentralMarcacao::dbedtCodAgendExit()
{
    limpaPaciente();
    if (!cdsAgenda->Active()) return;
    const QString codigo = dbedtCodAgend->text().trimmed();
    if (!codigo.isEmpty()) {
        // Typing for one request must not be carried to another: with request 120 in edit and 135
        // in the code field, the edit of 120 is cancelled before 135 is located.
        if (TFuncaoGeral::EmEdicao(cdsAgenda) && cdsAgenda->FieldByName(S("COD"))->AsString() != codigo) cdsAgenda->Cancel();
        if (!cdsAgenda->Locate(S("COD"), codigo.toLongLong())) {
            TFuncaoGeral::Mensagem(S("Agendamento não encontrado"));
            return;
        }
    }
    if (cdsAgenda->IsEmpty()) return;
    const QVariant pac = cdsAgenda->FieldByName(S("PAC"))->Value();
    if (Vazio(pac)) {
        TFuncaoGeral::Mensagem(S("Paciente não encontrado"));
        return;
    }
    // The left joins keep a patient who has no street or district. In SQL a null operand makes the
    // whole || null, hence the coalesce: street "Rua A" with a null number gives "Rua A, ", while
    // a missing street leaves the address empty. The columns are read below by position, l[0] to
    // l[6].
    const auto r = dmConexao->SQLConexao.select(
        S("select p.NOME_PACIENTES, p.NMAE_PACIENTES, r.NOME_RUAS || ', ' || coalesce(p.NUME_PACIENTES, ''), b.NOME_BAIRROS, "
          "p.NASC_PACIENTES, p.NSUS, p.CPF from PACIENTES p left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
          "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS where p.CODI_PACIENTES = ?"),
        {pac});
    if (!r.isEmpty()) {
        const QVariantList& l = r[0];
        edtNome->setText(l[0].toString());
        edtMae->setText(l[1].toString());
        edtEndereco->setText(l[2].toString());
        edtBairro->setText(l[3].toString());
        const QDate nasc = l[4].toDate();
        edtNasc->setText(nasc.isValid() ? nasc.toString(S("dd/MM/yyyy")) : QString());
        edtCNS->setText(l[5].toString());
        edtCPF->setText(l[6].toString());
        if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, hoje());
    }
    dbedtLocalExit();
}

// Pending typing is saved or dropped first, because a successful search moves to another row; if
// that save is refused, the search does not open.
void TfrmCentralMarcacao::spbtnPesqAgendaClick()
{
    if (!Central::Salva(this, true)) return;
    const int c = cboxConvenio->currentIndex();
    const int t = cboxEspec->currentIndex();
    if (c < 0 || t < 0 || c >= CodigosConvenio.size() || t >= CodigosTipo.size()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("DataEnc"), S("Data"), S("E"), 70);
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 240);
    // Pesquisa takes the query as one text, so the two codes are written into it; both come from
    // the numeric lists behind the combos. Only STATUS 1 is listed, narrower than the condition of
    // cdsAgenda.
    const QString codigo = p->Pesquisa(
        S("Agendamento"), S("Cod"), S("Nome"),
        S("select c.DataEnc, c.Cod, p.Nome_Pacientes as Nome from CENTRALAGENDA c inner join PACIENTES p on "
          "p.CODI_PACIENTES = c.PAC where c.STATUS = 1 and c.TIPO = ") + QString::number(CodigosTipo[t])
            + S(" and c.CONVENIO = ") + QString::number(CodigosConvenio[c]) + S(" order by c.ORDEM"),
        false);
    if (codigo.isEmpty()) return;
    // Looks only among the rows already loaded. A request created after cdsAgenda was opened can
    // appear in the search and still not be found here.
    if (cdsAgenda->Locate(S("COD"), codigo.toLongLong())) {
        dbedtCodAgendExit();
        FocaControle(dbedtDtMarcacao);
    } else {
        TFuncaoGeral::Mensagem(S("Agendamento não encontrado"));
    }
}

// Entering an empty consultation date proposes today. This puts the request in edit, so from then
// on SalvaPendencias treats it as pending even if nothing was typed; a date already there is left
// alone.
void TfrmCentralMarcacao::dbedtDtConsultaEnter()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty() || !Vazio(cdsAgenda->FieldByName(S("DATACONSULTA"))->Value())) return;
    if (!TFuncaoGeral::EmEdicao(cdsAgenda)) cdsAgenda->Edit();
    cdsAgenda->SetValue(S("DATACONSULTA"), hoje());
}

// The same proposal for the marking date, with the same effect on the edit state.
void TfrmCentralMarcacao::dbedtDtMarcacaoEnter()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty() || !Vazio(cdsAgenda->FieldByName(S("DATAMARCACAO"))->Value())) return;
    if (!TFuncaoGeral::EmEdicao(cdsAgenda)) cdsAgenda->Edit();
    cdsAgenda->SetValue(S("DATAMARCACAO"), hoje());
}

// Gives messages only and holds nothing back. An invalid or missing date is refused later by
// SalvaPendencias, whereas a past consultation date is only pointed out here.
void TfrmCentralMarcacao::dbedtDtConsultaExit()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty()) return;
    const QVariant v = cdsAgenda->FieldByName(S("DATACONSULTA"))->Value();
    if (Vazio(v)) return;
    const QDate d = v.toDate();
    if (!d.isValid()) TFuncaoGeral::Mensagem(S("Data inválida"));
    else if (d < hoje()) TFuncaoGeral::Mensagem(S("Data é menor ou igual a hoje"));
    if (Vazio(cdsAgenda->FieldByName(S("DATAMARCACAO"))->Value())) TFuncaoGeral::Mensagem(S("Data de Marcação não informada"));
}

// The name doubles as a validity test: SalvaPendencias refuses the save when it comes out empty.
void TfrmCentralMarcacao::dbedtLocalExit()
{
    edtNomeLocal->setText(Central::NomeLocal(dbedtLocal->text()));
}

// The name is looked up explicitly at the end because a code filled in by the search does not come
// with a focus-out of the edit.
void TfrmCentralMarcacao::spbtnPesqLocalClick()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty()) return;
    TPesq_Monta::Pesquisa(S("frmCentralLocal"), S("spbtnPesqLocal"), false, dbedtLocal, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsAgenda, dbedtLocal, dbmmObsv);
    dbedtLocalExit();
}

// The transport request and the marking go in one transaction, and only
// while the request still waits: one marked meanwhile at another
// workstation is left as it is.
bool TfrmCentralMarcacao::grava(QString& recusa)
{
    auto tr = dmConexao->SQLConexao.startTransaction();
    // Reads the current edit buffer, which has not been posted yet when grava runs.
    auto campo = [this](const char* n) { return cdsAgenda->FieldByName(QLatin1String(n))->Value(); };
    // An empty hour is sent as null, in the marking and in the vehicle request alike.
    const QVariant hora = Vazio(campo("HORACONSULTA")) ? QVariant() : campo("HORACONSULTA");
    // The order must follow the question marks of the update. Eight values come first, then OBSV
    // if it changed, and COD last for the where clause: 9 values without the observation, 10 with
    // it. A new column has to be added at the same place in both.
    QVariantList valores{campo("DATAMARCACAO"), campo("DATACONSULTA"), hora,           campo("LOCAL"),
                         campo("NUMAGEND"),     campo("MEDICOAT"),     campo("SALA"), campo("SEQUENCIA")};
    // An observation typed into the memo goes with the marking; an untouched
    // one is left as the request holds it.
    TField* obsv = cdsAgenda->FieldByName(S("OBSV"));
    const bool obsvAlterada = obsv->AsString() != obsv->OldValue().toString();
    if (obsvAlterada) valores << obsv->Value();
    valores << campo("COD");
    const int n = tr->execute(S("update CENTRALAGENDA set STATUS = 2, DATAMARCACAO = ?, DATACONSULTA = ?, HORACONSULTA = ?, LOCAL = ?, "
                                "NUMAGEND = ?, MEDICOAT = ?, SALA = ?, SEQUENCIA = ?")
                                  + (obsvAlterada ? S(", OBSV = ?") : QString())
                                  + S(" where COD = ? and (STATUS < 2 or STATUS is null)"),
                              valores);
    // No row matched, so the request no longer has an open STATUS or no longer exists. recusa
    // carries the text to the caller, which shows it once the transaction is over.
    if (n == 0) {
        tr->rollback();
        recusa = S("Esta solicitação já foi marcada em outra estação. Nada foi gravado.");
        return false;
    }
    // Being in the same transaction, the vehicle request cannot remain without its marking, nor
    // the marking without it. The location of the consultation becomes the destination. Generator
    // values are not rolled back, so a failed attempt may leave a gap in COD.
    if (chkReservar->isChecked())
        tr->execute(S("insert into SEMRESERVA (COD, CODPAC, MOTIVO, CONFIRM, DATA, HORA, DESTINO_COD) "
                      "values (gen_id(GEN_SEMRESERVA, 1), ?, 0, 0, ?, ?, ?)"),
                    {campo("PAC"), campo("DATACONSULTA"), hora, campo("LOCAL")});
    tr->commit();
    return true;
}

// False stops the caller. True has two meanings told apart by Gravou: the marking was written, or
// there was nothing to write because the request was not in edit or the user declined to save.
bool TfrmCentralMarcacao::SalvaPendencias(bool Pergunta)
{
    // 1-3.
    if (!cdsAgenda->Active()) return false;
    Gravou = false;
    // Noted even when nothing will be written, so that the receipt buttons can print a request
    // that was not edited.
    if (!cdsAgenda->IsEmpty()) CodigoGravado = cdsAgenda->FieldByName(S("COD"))->AsLargeInt();
    if (!TFuncaoGeral::EmEdicao(cdsAgenda)) return true;
    // 4.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja salvar o registro?"), mbYes | mbNo) != mbYes) {
        cdsAgenda->Cancel();
        return true;
    }
    // 5-8.
    const QVariant consulta = cdsAgenda->FieldByName(S("DATACONSULTA"))->Value();
    // An empty value gives an invalid date too, so this one test covers both a missing and an
    // unreadable consultation date.
    if (!consulta.toDate().isValid()) {
        TFuncaoGeral::Mensagem(S("Data da consulta inválida"), dbedtDtConsulta);
        return false;
    }
    const QVariant marcacao = cdsAgenda->FieldByName(S("DATAMARCACAO"))->Value();
    if (Vazio(marcacao)) {
        TFuncaoGeral::Mensagem(S("Data da Marcação deve ser preenchida."), dbedtDtMarcacao);
        return false;
    }
    if (!marcacao.toDate().isValid()) {
        TFuncaoGeral::Mensagem(S("Data da marcação inválida"), dbedtDtMarcacao);
        return false;
    }
    // Looked up again so that the test below judges the code now in the edit, even if the focus
    // never left it, as can happen with a save by key.
    dbedtLocalExit();
    if (edtNomeLocal->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Local vazio"), dbedtLocal);
        return false;
    }
    // 9. Repeated while the user asks, after a lock or update conflict only.
    // The marking is written from the edit buffer and posted only once it is
    // in the database: a write that failed or was given up leaves the request
    // in edit with what was typed, for the next save.
    QString recusa;
    bool gravou = false;
    // Two different failures: a false from RepeteEmConflito means that the write was not
    // completed, and ends here without a further message; a false from grava means that it ran but
    // the request was no longer open, and recusa says so.
    if (!Central::RepeteEmConflito(TdmGeral::TituloSistema(), [&] { gravou = grava(recusa); })) return false;
    if (!gravou) {
        TFuncaoGeral::Mensagem(recusa);
        return false;
    }
    // The database already holds the marking, so the posted change is merged into the base data at
    // once. Left in the change log, it would be sent again by the next ApplyUpdates, which is the
    // one in btnExcluirClick.
    cdsAgenda->Post();
    cdsAgenda->MergeChangeLog();
    Gravou = true;
    return true;
}

void TfrmCentralMarcacao::btnGravarClick()
{
    if (!Central::Salva(this, false)) return;
    // Over a request with nothing typed nothing was written: the window stays on it.
    if (!Gravou) {
        TFuncaoGeral::Mensagem(S("Nenhuma marcação foi digitada. Nada foi gravado."));
        return;
    }
    TFuncaoGeral::Mensagem(S("Agendamento ") + QString::number(CodigoGravado) + S(" gravado"));
    // Reopening drops the marked request; the form then goes to the last one remaining and loads
    // its patient. The code is forgotten last, after the message has used it.
    cboxEspecCloseUp();
    cdsAgenda->Last();
    dbedtCodAgendExit();
    CodigoGravado = -1;
}

void TfrmCentralMarcacao::popupComprovPopup() { Central::MontaMenuComprovante(this, popupComprov, btnComprov2); }

// The receipt on the centre's own layout.
void TfrmCentralMarcacao::btnComprov1Click()
{
    // Saves without asking, then prints. A request not in edit is printed as it stands, because
    // SalvaPendencias notes its code anyway; a negative code means there is none to print.
    if (!Central::Salva(this, false) || CodigoGravado < 0) return;
    try {
        TqrComprovante rel;
        TFuncaoConfig::EmiteRelatorio(TqrComprovante::Comando(CodigoGravado), windowTitle(), rel, rel.cdsComprovante);
    } catch (const DbError& e) {
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    }
    // Shown even if the report failed above: the marking was committed before printing began. When
    // the request was only printed, Gravou is false and no message appears.
    if (Gravou) TFuncaoGeral::Mensagem(S("Agendamento ") + QString::number(CodigoGravado) + S(" gravado"));
    cboxEspecCloseUp();
}

void TfrmCentralMarcacao::btnComprov2Click()
{
    // Same course as btnComprov1Click with the other receipt, except that the lack of a request is
    // told to the user instead of passing in silence.
    if (!Central::Salva(this, false)) return;
    if (CodigoGravado < 0) {
        TFuncaoGeral::Mensagem(S("Agendamento não encontrado"));
        return;
    }
    Central::ImprimeComprovante(this, btnComprov2, CodigoGravado);
    if (Gravou) TFuncaoGeral::Mensagem(S("Agendamento ") + QString::number(CodigoGravado) + S(" gravado"));
    cboxEspecCloseUp();
}

void TfrmCentralMarcacao::btnExcluirClick()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty()) return;
    // No is the preselected answer, so Enter pressed by habit does not delete.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Confirma Exclusão deste Paciente da Lista ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Typing in progress is thrown away first, so that only the deletion goes to the database.
    if (TFuncaoGeral::EmEdicao(cdsAgenda)) cdsAgenda->Cancel();
    cdsAgenda->Delete();
    try {
        cdsAgenda->ApplyUpdates(0);
    } catch (const DbError& e) {
        // The row has already left the local dataset, so a refused deletion has to be undone there
        // as well, or the list would lack a request that still exists.
        cdsAgenda->CancelUpdates();
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
    }
    // The current row is now another one, or the refused one restored; either way the patient
    // fields must be loaded again.
    dbedtCodAgendExit();
}
