/*
 * Books one consultation at a time against a speciality's quota and a doctor's schedule, and shows
 * the logged unit's bookings without letting them be changed. FormShow loads the quota settings,
 * then abreAgendamentos fills cdsCMIAgenda and NovoAgendamento clears the fields. The exit methods
 * check what was typed as focus leaves a field, and SalvaPendencias checks quota and schedule
 * again before grava stores. m_exibindo tells a stored booking on screen from a new one,
 * m_carregando marks texts set by the code itself, and m_proxima marks a date beyond Renovacao.
 * Lookups share CMIPesquisa()->cdsConsulta, so a result must be read before the next query.
 */
#include "UCMIAgenda.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UCMIComprovante.h"
#include "UCMIGravaAgenda.h"
#include "UCMIPesqAgenda.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QFileInfo>

REGISTRA_CLASSE(TfrmCMIAgenda);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kNaoAlterar = QString::fromUtf8("Esse agendamento não pode ser alterado. Acesse o cancelamento de agenda.");

// Turns the stored sit code into the status text for lblStatus. The queries below rest on the same
// codes: 1 and 2 count as taken places of a doctor, and "sit < 3" finds a patient's live bookings.
// An unknown code gives an empty text.
QString situacao(int sit)
{
    switch (sit) {
    case 1: return S("Agendada");
    case 2: return S("Concluida");
    case 3: return S("Reconsulta");
    case 4: return S("Transferida");
    case 5: return S("Canc.Paciente");
    case 6: return S("Canc.Secret.");
    case 7: return S("Não Comparecida");
    default: return QString();
    }
}

// One value read through the shared lookup window's scratch dataset.
QVariant le(const QString& sql, const QVariantList& valores, const QString& campo)
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    // Without a row the result is a null QVariant, which callers turn into 0 or an empty text
    // through toInt() or toString(). The call also replaces whatever the shared dataset held, so
    // fields of an earlier AbreConsulta can't be read after it.
    if (!p->AbreConsulta(sql, valores)) return QVariant();
    return p->cdsConsulta->FieldByName(campo)->Value();
}

// Runs the generic search window with the given columns (field, title, alignment, width) and
// returns the trimmed key. The window is told to use "cod" and "nome", so the SQL has to return
// columns with those names. A database error shows a message and returns an empty string, which
// callers treat as nothing chosen.
QString escolhe(const QString& nome, const QString& sql, const QVariantList& valores,
                const std::initializer_list<std::tuple<const char*, const char*, const char*, int>>& colunas)
{
    TfrmPesq_Generica pesquisa;
    for (const auto& [campo, titulo, alinhamento, largura] : colunas)
        pesquisa.AdicionaColuna(S(campo), S(titulo), S(alinhamento), largura);
    pesquisa.Parametros = valores;
    try {
        pesquisa.ExecutaPesquisa(nome, S("cod"), S("nome"), sql, QString(), QString());
        return pesquisa.ChaveRetorno.trimmed();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return QString();
    }
}

// Converts a field's text into a query parameter: " 12 " gives 12, while a blank or non-numeric
// text gives a null QVariant rather than 0. Calling toInt() or toLongLong() on that null gives 0.
QVariant inteiro(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace

// Builds the fields, lays them out and connects them; it reads no data, which waits for FormShow.
// Widgets must exist before the layout, tab order and event filters below refer to them.
TfrmCMIAgenda::TfrmCMIAgenda(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIAgenda"));
    setWindowTitle(S("Agendamento de Consultas"));
    cdsCMIAgenda = new TClientDataSet(this, S("cdsCMIAgenda"));
    cdsCMIAgenda->Tag = 1;   // read here only: the base form's save-all leaves it

    // A width of 0 means no limit. Read-only fields also refuse focus, so neither Tab nor a click
    // stops on a value that the code fills in.
    const auto edit = [this](const char* nome, int largura, bool somenteLeitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(somenteLeitura);
        if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    dbedtCodAgenda = edit("dbedtCodAgenda", 90);
    dbedtCodEspec = edit("dbedtCodEspec", 70);
    edtNomeEspec = edit("edtNomeEspec", 0, true);
    spbtnEspec = BotaoPesquisaCMI(this, "spbtnEspec");
    dbedtData = edit("dbedtData", 90);
    // With a mask, text() still returns the separators of an untouched field. Emptiness is
    // therefore tested with dataVazia() for the date and by parsing with QTime::fromString for the
    // hour, not with isEmpty().
    dbedtData->setInputMask(S("99/99/9999;_"));
    spbtnVagas = BotaoPesquisaCMI(this, "spbtnVagas");
    spbtnVagas->setToolTip(S("Pesquisa de vagas"));
    dbedtHora = edit("dbedtHora", 60);
    dbedtHora->setInputMask(S("99:99;_"));
    dbedtCodMed = edit("dbedtCodMed", 70);
    edtNomeMed = edit("edtNomeMed", 0, true);
    spbtnMed = BotaoPesquisaCMI(this, "spbtnMed");
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(S("lblStatus"));
    edtCodUnidLogado = edit("edtCodUnidLogado", 60, true);
    edtNomeUnidLogado = edit("edtNomeUnidLogado", 0, true);
    dbedtCodUnidCMI = edit("dbedtCodUnidCMI", 60, true);
    edtNomeUnidCMI = edit("edtNomeUnidCMI", 0, true);
    dbedtCodPac = edit("dbedtCodPac", 90);
    spbtnPac = BotaoPesquisaCMI(this, "spbtnPac");
    edtNomePac = edit("edtNomePac", 0, true);
    edtNomeMae = edit("edtNomeMae", 0, true);
    edtEndereco = edit("edtEndereco", 0, true);
    edtNumero = edit("edtNumero", 70, true);
    edtComplemento = edit("edtComplemento", 0, true);
    edtBairro = edit("edtBairro", 0, true);
    edtNascimento = edit("edtNascimento", 90, true);
    edtCNS = edit("edtCNS", 140, true);
    edtFone = edit("edtFone", 120, true);
    // Beside the address and the birth date, under their captions.
    edtNumero->setAccessibleName(S("Número"));
    edtComplemento->setAccessibleName(S("Complemento"));
    edtCNS->setAccessibleName(S("CNS"));
    edtFone->setAccessibleName(S("Fone"));
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    // Tab leaves the notes instead of inserting a tab character, which keeps keyboard entry
    // moving.
    dbmemObsv->setTabChangesFocus(true);
    dbmemObsv->setMaximumHeight(60);
    lblTotalEspec = new QLabel(this);
    lblSaldoEspec = new QLabel(this);
    lblTotalMed = new QLabel(this);
    lblSaldoMed = new QLabel(this);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnComprovante = botao<QPushButton>(this, "btnComprovante", S("Comprovante"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one captioned row and moves the row counter on. The caption is tied to the first widget
    // of the list, so the main input has to come first. Grid and counter are parameters because
    // the patient box has its own pair.
    const auto par = [&](QGridLayout* grade, int& l, const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        grade->addWidget(rotulo(titulo, *ws.begin(), this), l, 0);
        grade->addLayout(h, l++, 1);
    };
    par(g, linha, S("Código:"), {dbedtCodAgenda, btnFirst, btnPrior, btnNext, btnLast, lblStatus});
    par(g, linha, S("Especial.:"), {dbedtCodEspec, spbtnEspec, edtNomeEspec});
    par(g, linha, S("Data:"), {dbedtData, spbtnVagas});
    par(g, linha, S("Hora:"), {dbedtHora});
    par(g, linha, S("Médico:"), {dbedtCodMed, spbtnMed, edtNomeMed});
    par(g, linha, S("Unidade Logado:"), {edtCodUnidLogado, edtNomeUnidLogado});
    par(g, linha, S("Unidade CMI:"), {dbedtCodUnidCMI, edtNomeUnidCMI});

    auto* grpPac = new QGroupBox(S("Dados do Paciente"), this);
    auto* gp = new QGridLayout(grpPac);
    int lp = 0;
    par(gp, lp, S("Paciente:"), {dbedtCodPac, spbtnPac, edtNomePac});
    par(gp, lp, S("Nome Mãe:"), {edtNomeMae});
    par(gp, lp, S("Endereço:"), {edtEndereco, edtNumero, edtComplemento});
    par(gp, lp, S("Bairro:"), {edtBairro});
    par(gp, lp, S("Nascimento:"), {edtNascimento, edtCNS, edtFone});
    par(gp, lp, S("Observações:"), {dbmemObsv});

    const auto saldo = [this](const QString& titulo, QLabel* total, QLabel* saldo_) {
        auto* grp = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(grp);
        l->addWidget(new QLabel(S("Total:"), grp));
        l->addWidget(total);
        l->addWidget(new QLabel(S("Saldo:"), grp));
        l->addWidget(saldo_);
        return grp;
    };
    auto* saldos = new QHBoxLayout;
    saldos->addWidget(saldo(S("Especialidade"), lblTotalEspec, lblSaldoEspec));
    saldos->addWidget(saldo(S("Médico"), lblTotalMed, lblSaldoMed));

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grpPac);
    principal->addLayout(saldos);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnComprovante, btnFechar}));

    // The order follows what the checks need: the doctor check asks for speciality and date, and
    // the notice about a patient's other booking uses both as well. Moving the doctor ahead of
    // them would make VerificaMedico complain about missing fields on a normal pass through the
    // form.
    setTabOrder(dbedtCodAgenda, dbedtCodEspec);
    setTabOrder(dbedtCodEspec, dbedtData);
    setTabOrder(dbedtData, dbedtHora);
    setTabOrder(dbedtHora, dbedtCodMed);
    setTabOrder(dbedtCodMed, dbedtCodPac);
    setTabOrder(dbedtCodPac, dbmemObsv);

    // eventFilter recognises these widgets by pointer. An input added to the form needs an entry
    // here too, or its exit check, digit filter and F2 search don't run.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodAgenda, dbedtCodEspec, dbedtData, dbedtHora, dbedtCodMed,
                                                      dbedtCodPac, dbmemObsv})
        w->installEventFilter(this);
    // textEdited fires for typing but not for setText(), so loading a booking doesn't count as a
    // change. dbedtCodAgenda is left out on purpose: typing there while a booking is shown is how
    // the user goes to another one.
    for (QLineEdit* e : {dbedtCodEspec, dbedtData, dbedtHora, dbedtCodMed, dbedtCodPac})
        connect(e, &QLineEdit::textEdited, this, [this] { recusaAlteracao(); });
    // QPlainTextEdit has no signal for user edits alone, and textChanged also fires on clear() and
    // setPlainText(). m_carregando filters those out; without it, showing a booking would be
    // refused as a change and start the display again.
    connect(dbmemObsv, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando) recusaAlteracao();
    });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIAgenda::spbtnEspecClick);
    connect(spbtnVagas, &QToolButton::clicked, this, &TfrmCMIAgenda::spbtnVagasClick);
    connect(spbtnMed, &QToolButton::clicked, this, &TfrmCMIAgenda::spbtnMedClick);
    connect(spbtnPac, &QToolButton::clicked, this, &TfrmCMIAgenda::spbtnPacClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIAgenda::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIAgenda::btnCancelarClick);
    connect(btnComprovante, &QPushButton::clicked, this, &TfrmCMIAgenda::btnComprovanteClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCMIAgenda::btnFecharClick);
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

// Empty when there is no connection module; inteiro() then turns it into a null parameter.
QString TfrmCMIAgenda::unidadeLogada() const { return dmConexao ? dmConexao->CodigoUnidade.trimmed() : QString(); }

bool TfrmCMIAgenda::dataVazia() const { return TFuncaoGeral::DataVazia(dbedtData->text()); }

// Gives an invalid QDate for a blank, incomplete or impossible date, so callers test isValid()
// before they calculate with it.
QDate TfrmCMIAgenda::data() const
{
    return TFuncaoGeral::DataValida(dbedtData->text()) ? TFuncaoGeral::TextoParaData(dbedtData->text()) : QDate();
}

QString TfrmCMIAgenda::ArquivoDiario() { return QDir(TConfigLocal::DataFolder()).filePath(S("CMIAgenda.xml")); }

// Routes keys and focus changes of the fields registered in the constructor: digits only in code
// fields, F2 for the search that belongs to the field, and the exit checks on a real loss of
// focus.
bool TfrmCMIAgenda::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool codigo = watched == dbedtCodAgenda || watched == dbedtCodEspec || watched == dbedtCodMed
            || watched == dbedtCodPac;
        if (codigo) {
            const QString t = k->text();
            // Swallows a printable character that isn't a digit. Backspace, Ctrl combinations and
            // function keys carry no text or a non-printable one, so editing, pasting and F2 still
            // work. Pasted text isn't filtered here; inteiro() turns a non-numeric code into null
            // later.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        }
        if (k->key() == Qt::Key_F2) {
            if (watched == dbedtCodEspec) spbtnEspecClick();
            else if (watched == dbedtCodMed) spbtnMedClick();
            else if (watched == dbedtCodPac) spbtnPacClick();
            else if (watched == dbedtData) spbtnVagasClick();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
    } else if (tipo == QEvent::FocusOut && SaidaReal(event)) {
        // A list or message opened over the window does not leave the field.
        if (watched == dbedtCodAgenda) dbedtCodAgendaExit();
        else if (watched == dbedtCodEspec) dbedtCodEspecExit();
        else if (watched == dbedtData) dbedtDataExit();
        else if (watched == dbedtCodMed) dbedtCodMedExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
    } else if (tipo == QEvent::FocusIn && watched == dbedtData && dataVazia() && !m_exibindo && !TrocaDeJanela(event)) {
        // Proposes the session date when the user enters a blank date field of a new booking. A
        // stored booking and a mere switch back from another window leave the field as it was.
        dbedtData->setText(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Loads the settings and decides whether booking is possible at all. Incomplete settings or a
// renewal date that is missing or past set Recusada and close the window; otherwise the bookings
// are opened and a blank one starts. UnidadeCMI, Renovacao and DiasReconsulta must be set before
// the first field check runs.
void TfrmCMIAgenda::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // 1. - 2.
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMIDtRenov, CMICodUps, CMIBloqCota from Config"))) {
        Renovacao = p->cdsConsulta->FieldByName(S("CMIDtRenov"))->AsDate();
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
        BloqueiaCota = p->cdsConsulta->FieldByName(S("CMIBloqCota"))->AsInteger();
    }
    DiasReconsulta = TFuncaoConfig::LeConfigAuxDias(S("CMI_Reconsulta"), 0);
    // 3.
    if (DiasReconsulta == 0 || UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Dados Incompletos na Configuração de Cotas."));
        // Recusada tells FormClose not to offer saving. The close is queued with a zero timer so
        // that FormShow returns before the window goes away.
        Recusada = true;
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    // 4.
    m_avisaDias = true;
    // Both flags hold for one showing of the window: the notice of the days left appears once, and
    // the next-period question comes back until the first yes. NovoAgendamento leaves them alone,
    // so they carry over from one booking to the next.
    m_perguntaProxima = true;
    const QDate hoje = TFuncaoGeral::DataSessao();
    // On the renewal date itself booking still works; from the day after, the closing has to be
    // done first.
    if (!Renovacao.isValid() || hoje > Renovacao) {
        Recusada = true;
        const bool agora = Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                                            S("É necessário fazer o Encerramento Mensal para poder fazer Agendamentos. "
                                              "Deseja fazer isso agora ?"),
                                            mbYes | mbNo)
            == mbYes;
        // The answer is captured by value because the lambda runs after this method has returned
        // and its locals are gone. The quota window is opened after this one has been closed.
        QTimer::singleShot(0, this, [this, agora] {
            fechaJanela();
            if (agora) TFuncaoConfig::AbreForm(S("frmCMIConfigCotas"), 0, 0, 0);
        });
        return;
    }
    // 5.
    m_qtdProx = 0;
    // True when fewer than seven days remain. With the renewal on the 30th, the 23rd gives 30 >
    // 30, false, and the 24th is the first day that gives true. dbedtCodEspecExit then offers the
    // next period's quota once the current one is used up.
    m_pertoRenovacao = hoje.addDays(7) > Renovacao;
    // 6.
    edtCodUnidLogado->setText(unidadeLogada());
    edtNomeUnidLogado->setText(dmConexao ? dmConexao->NomeUnidade : QString());
    edtNomeUnidCMI->setText(le(S("Select nfan from ups where cod = ?"), {inteiro(UnidadeCMI)}, S("nfan")).toString());
    // 7. - 9.
    abreAgendamentos();
    NovoAgendamento();
}

// Reloads the bookings of the logged unit dated within the configured number of days back, 90 by
// default, and later ones including the future. With 90 days and a session date of 1 June, 3 March
// is the limit and 4 March the first day shown. Order by code is the order that Navegar follows.
// After an error the dataset may be closed, hence the Active() tests in the methods that read it.
void TfrmCMIAgenda::abreAgendamentos()
{
    const int dias = TFuncaoConfig::LeConfigAuxDias(S("CMI_Consulta"), 90);
    cdsCMIAgenda->Close();
    cdsCMIAgenda->SetConnection(Conexao());
    cdsCMIAgenda->CommandText = S(
        "select ag.cod, ag.med_cod, ag.pac_cod, ag.espec_cod, ag.unid_cod, ag.tipo, ag.data, ag.hora, ag.consorig_cod, "
        " ag.sit, ag.obsv, ag.dtreg, ag.usuario_cod, ag.cod_unidade_cmi, cast(u.nfan as varchar(40)) as nome_unid_cmi "
        " from cmiagenda ag left join ups u on u.cod = ag.cod_unidade_cmi "
        " where ag.unid_cod = ? and ag.data > ? order by ag.cod");
    cdsCMIAgenda->SetParams({inteiro(unidadeLogada()), TFuncaoGeral::DataSessao().addDays(-dias)});
    try {
        cdsCMIAgenda->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmCMIAgenda::limpaPaciente()
{
    for (QLineEdit* e : {edtNomePac, edtNomeMae, edtEndereco, edtNumero, edtComplemento, edtBairro, edtNascimento, edtCNS,
                         edtFone})
        e->clear();
}

// Empties the fields under m_carregando, because clearing the notes fires textChanged. The booking
// code and the unit fields are not touched; NovoAgendamento sets both codes afterwards.
void TfrmCMIAgenda::limpaTela()
{
    m_carregando = true;
    for (QLineEdit* e : {dbedtCodEspec, edtNomeEspec, dbedtData, dbedtHora, dbedtCodMed, edtNomeMed, dbedtCodPac})
        e->clear();
    dbmemObsv->clear();
    for (QLabel* l : {lblStatus, lblTotalEspec, lblSaldoEspec, lblTotalMed, lblSaldoMed}) l->clear();
    limpaPaciente();
    m_carregando = false;
}

// Starts a blank booking and drops whatever was typed, without asking; callers that want a
// question go through SalvaPendencias(true). m_exibindo is reset before the fields are cleared, so
// the form counts as new from then on.
void TfrmCMIAgenda::NovoAgendamento()
{
    m_inicio = QDateTime::currentDateTime();
    m_exibindo = false;
    m_proxima = false;
    m_semCota = false;
    m_qtdProx = 0;
    m_totalEspec = 0;
    m_saldoEspec = 0;
    // Forgets the last speciality checked. Otherwise the same code typed in the next booking would
    // be skipped by dbedtCodEspecExit, and its total and balance would stay at the zeros set here.
    m_especVerificada.clear();
    limpaTela();
    // gen_id with a step of 0 reads the generator without advancing it, so this is a proposal and
    // reserves nothing. With the generator at 41 the form shows 42, but another station can take
    // that code first; grava compares the code actually stored with this one.
    m_codigoProposto = le(S("Select (gen_id(Gen_CMIAgenda,0) + 1) as cod from rdb$database"), {}, S("cod")).toLongLong();
    dbedtCodAgenda->setText(QString::number(m_codigoProposto));
    dbedtCodUnidCMI->setText(UnidadeCMI);
    lblStatus->setText(situacao(1));
    if (isVisible()) dbedtCodEspec->setFocus();
}

// Undoes a change to a stored booking by showing it again from the dataset, after telling the user
// why. New bookings and texts being loaded pass straight through.
void TfrmCMIAgenda::recusaAlteracao()
{
    if (!m_exibindo || m_carregando) return;
    TFuncaoGeral::Mensagem(kNaoAlterar);
    mostraAgendamento();
}

// Copies the current row of cdsCMIAgenda to the fields and switches the form to display mode. The
// names of speciality, doctor and patient are looked up on the spot; the unit name comes with the
// row.
void TfrmCMIAgenda::mostraAgendamento()
{
    if (!cdsCMIAgenda->Active() || cdsCMIAgenda->IsEmpty()) return;
    // Set before the fields are filled and released at the end. It silences the notes' textChanged
    // and makes dbedtCodPacExit load the patient although a stored booking is on display.
    m_carregando = true;
    m_exibindo = true;
    const auto v = [this](const char* f) { return cdsCMIAgenda->FieldByName(S(f)); };
    dbedtCodAgenda->setText(v("cod")->AsString());
    dbedtCodEspec->setText(v("espec_cod")->AsString());
    dbedtData->setText(TFuncaoGeral::FormataData(v("data")->AsDate()));
    dbedtHora->setText(v("hora")->Value().toTime().toString(S("hh:mm")));
    dbedtCodMed->setText(v("med_cod")->AsString());
    dbedtCodPac->setText(v("pac_cod")->AsString());
    dbmemObsv->setPlainText(v("obsv")->AsString());
    dbedtCodUnidCMI->setText(v("cod_unidade_cmi")->AsString());
    edtNomeUnidCMI->setText(v("nome_unid_cmi")->AsString());
    lblStatus->setText(situacao(v("sit")->AsInteger()));
    edtNomeEspec->setText(le(S("Select nome from atividadesp where cod = ?"), {inteiro(dbedtCodEspec->text())}, S("nome")).toString());
    edtNomeMed->setText(le(S("Select nome from funcionarios where cod = ?"), {inteiro(dbedtCodMed->text())}, S("nome")).toString());
    dbedtCodPacExit();
    TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsCMIAgenda);
    m_carregando = false;
}

// Goes to the booking whose code was typed. The proposed code of a new booking and the code
// already shown count as unchanged. A code that isn't among the loaded rows, also because its
// booking is older than the range of abreAgendamentos, gives a message, and the field goes back to
// its former value.
void TfrmCMIAgenda::dbedtCodAgendaExit()
{
    const QString t = dbedtCodAgenda->text().trimmed();
    if (t.isEmpty() || (!m_exibindo && t == QString::number(m_codigoProposto))) return;
    if (m_exibindo && t == cdsCMIAgenda->FieldByName(S("cod"))->AsString()) return;
    if (cdsCMIAgenda->Active() && cdsCMIAgenda->Locate(S("cod"), t.toLongLong())) {
        mostraAgendamento();
        return;
    }
    TFuncaoGeral::Mensagem(S("Historico não localizado"));
    if (m_exibindo) mostraAgendamento();
    else dbedtCodAgenda->setText(QString::number(m_codigoProposto));
}

// Tells whether the speciality still has room in the period concerned. For the current period it
// reads the balance into m_saldoEspec and m_qtdProx, which the callers then display. For the next
// period it compares the places already taken ahead with the quota, and does that when saving, not
// while fields are being filled in.
bool TfrmCMIAgenda::verificaSaldo(bool naGravacao)
{
    const int unid = inteiro(unidadeLogada()).toInt();
    const int espec = inteiro(dbedtCodEspec->text()).toInt();
    // 2.
    if (m_proxima) {
        if (!naGravacao) return true;
        const QVariant novo = le(S("Select first 1 coalesce(hi.qtdmensal,0) as Novo from cmihistcota hi "
                                   " where hi.unid_cod = ? and hi.espec_cod = ? and hi.data <= ? order by hi.data desc"),
                                 {unid, espec, Renovacao}, S("Novo"));
        const QVariant prox = le(S("Select coalesce(qtdprox,0) as qtdprox from cmisaldocota where unid_cod = ? and espec_cod = ?"),
                                 {unid, espec}, S("qtdprox"));
        // The quota used is the latest one in force by the renewal date. With 40 places, 39 taken
        // ahead still allow one more and 40 refuse it. A missing balance row counts as 0 taken; a
        // missing quota refuses the booking.
        return !novo.isNull() && prox.toInt() < novo.toInt();
    }
    // 1. and 3.
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select cod, quant, qtdprox from cmisaldocota where unid_cod = ? and espec_cod = ?"), {unid, espec})) {
        m_saldoEspec = p->cdsConsulta->FieldByName(S("quant"))->AsInteger();
        m_qtdProx = p->cdsConsulta->FieldByName(S("qtdprox"))->AsInteger();
    } else if (m_totalEspec != 0) {
        // The booking makes the row at the total.
        m_saldoEspec = m_totalEspec;
        m_qtdProx = 0;
    } else {
        // Neither a balance row nor a monthly total exists. m_semCota keeps this apart from a
        // quota that is merely used up, so the caller doesn't add a second message about it.
        TFuncaoGeral::Mensagem(S("Não existem Cotas definidas para esta Especialidade"));
        m_semCota = true;
        m_saldoEspec = 0;
        return false;
    }
    return m_saldoEspec > 0;
}

// Loads the name, total and balance of the speciality and warns when the quota or the period is
// running out. Runs on leaving the field and directly after a choice in the search;
// m_especVerificada keeps the second run from repeating the messages.
void TfrmCMIAgenda::dbedtCodEspecExit()
{
    if (m_exibindo || m_carregando) return;
    // 1.
    const QString espec = dbedtCodEspec->text().trimmed();
    // Left again unchanged: already checked.
    if (!espec.isEmpty() && espec == m_especVerificada) return;
    m_especVerificada = espec;
    edtNomeEspec->clear();
    if (espec.isEmpty()) return;
    edtNomeEspec->setText(le(S("Select nome from atividadesp where cod = ?"), {inteiro(espec)}, S("nome")).toString());
    // A date already accepted after the renewal date stays in the next period.
    m_proxima = !m_perguntaProxima && data().isValid() && data() > Renovacao;
    // Clears what the previous speciality left behind, because verificaSaldo doesn't set these
    // three on each of its paths.
    m_semCota = false;
    m_qtdProx = 0;
    m_saldoEspec = 0;
    // 2.
    const QDate hoje = TFuncaoGeral::DataSessao();
    // le() takes the first row, and the descending date makes that the latest quota already in
    // force. With 40 from 1 March and 50 from 1 May, 15 April gives 40. No row gives 0.
    m_totalEspec = le(S("select hi.data, hi.qtdmensal, hi.qtdadic from cmihistcota hi where hi.unid_cod = ? "
                        " and hi.espec_cod = ? and hi.data <= ? order by hi.data desc"),
                      {inteiro(unidadeLogada()), inteiro(espec), hoje}, S("qtdmensal"))
                       .toInt();
    lblTotalEspec->setText(QString::number(m_totalEspec));
    // 3.
    if (verificaSaldo(false)) {
        if (hoje > Renovacao) {
            TFuncaoGeral::Mensagem(S("Configurar nova Data de Renovação de Cotas"));
            dbedtCodEspec->setFocus();
            return;
        }
        lblSaldoEspec->setText(QString::number(m_saldoEspec));
        // Starts four days before the renewal: with the 30th as renewal date, the 25th is not yet
        // past the limit and the 26th shows "4". On the renewal date itself it shows 0.
        if (Renovacao.addDays(-5) < hoje && m_avisaDias) {
            TFuncaoGeral::Mensagem(S("Faltam ") + QString::number(hoje.daysTo(Renovacao))
                                   + S(" dias para encerramento desta cota."));
            m_avisaDias = false;
        }
    } else {
        lblSaldoEspec->setText(QString::number(m_saldoEspec));
    }
    // 4.
    if (m_semCota) {
        // verificaSaldo has already told the user that no quota is defined, so this just sends the
        // focus back.
        dbedtCodEspec->setFocus();
        return;
    }
    if (m_saldoEspec <= 0) {
        TFuncaoGeral::Mensagem(S("Cotas atingidas para Competência atual"));
        // With BloqueiaCota at 1 a used-up quota keeps the user in the field, except close to the
        // renewal, when the places of the next period are shown instead. With a total of 40 and 35
        // taken ahead, the label shows 5 and the user may go on to pick a later date. Other values
        // of BloqueiaCota leave it at the message at this point.
        if (BloqueiaCota == 1) {
            if (m_pertoRenovacao) {
                lblSaldoEspec->setText(QString::number(m_totalEspec - m_qtdProx));
                if (m_totalEspec - m_qtdProx <= 0) {
                    TFuncaoGeral::Mensagem(S("Cotas para próxima Competência também foram atingidas"));
                    dbedtCodEspec->setFocus();
                }
            } else {
                dbedtCodEspec->setFocus();
            }
        }
    }
}

// Accepts a date from today on that isn't blocked as a holiday, and decides which period pays for
// it. A refused date is cleared, and a blank one passes here because SalvaPendencias asks for it
// later.
void TfrmCMIAgenda::dbedtDataExit()
{
    if (m_exibindo || m_carregando) return;
    // 1.
    if (dataVazia()) return;
    const QDate d = data();
    if (!d.isValid()) {
        dbedtData->clear();
        TFuncaoGeral::Mensagem(S("Data inválida"), dbedtData);
        return;
    }
    // Today itself is accepted; earlier days are refused.
    if (d < TFuncaoGeral::DataSessao()) {
        dbedtData->clear();
        TFuncaoGeral::Mensagem(S("Data de Agendamento deve ser superior a Hoje."), dbedtData);
        return;
    }
    // 2.
    if (TFuncaoConfig::BloqueiaFeriado(dbedtData->text(), true)) {
        dbedtData->clear();
        dbedtData->setFocus();
        return;
    }
    // 3.
    m_proxima = false;
    // The renewal date still belongs to the current period, the day after it to the next one.
    // m_proxima was reset just before, so changing a later date back to an earlier one returns the
    // booking to the current quota.
    if (d > Renovacao) {
        if (m_perguntaProxima
            && Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Agendamento para proxima competencia ?"), mbYes | mbNo)
                != mbYes) {
            lblSaldoEspec->setText(S("0"));
            dbedtData->clear();
            dbedtData->setFocus();
            return;
        }
        // Places left in the next period, from the figures that dbedtCodEspecExit loaded: a total
        // of 40 with 35 taken ahead shows 5. The speciality therefore has to be checked before the
        // date.
        lblSaldoEspec->setText(QString::number(m_totalEspec - m_qtdProx));
        m_perguntaProxima = false;
        m_proxima = true;
    }
}

// Checks that the doctor has a schedule at the CMI unit on the date and that the day isn't full,
// and fills both doctor labels on the way. Runs on leaving the doctor field and again before
// saving, when other stations may have booked in the meantime.
bool TfrmCMIAgenda::VerificaMedico()
{
    // 1.
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Não foi possível identificar a Unidade para verificação da escala do profissional. "
                                 "Verifique se a UPS de CMI foi configurada."));
        return false;
    }
    // 2.
    QString falta;
    // Gathers the missing fields into one message instead of stopping at the first.
    if (dbedtCodEspec->text().trimmed().isEmpty()) falta += S(" - Especialidade\r\n");
    if (dbedtCodMed->text().trimmed().isEmpty()) falta += S(" - Médico/Profissional\r\n");
    if (dataVazia()) falta += S(" - Data\r\n");
    if (!falta.isEmpty()) {
        Dialogs::message(TMsgIcon::Warning, S("Validação"), S("Necessário informar os campos abaixo: \r\n") + falta);
        return false;
    }
    // 3.
    const int capacidade =
        TFuncaoLocal::QuantidadeAgenda(UnidadeCMI, dbedtCodEspec->text().trimmed(), dbedtCodMed->text().trimmed(), dbedtData->text());
    // No capacity means no schedule, or an exception to it, for this unit, speciality, doctor and
    // date. This is reported apart from a full day, since the remedy lies in the schedule and not
    // in another date.
    if (capacidade == 0) {
        TFuncaoGeral::Mensagem(S("Quantidade de consultas do médico não encontrada.\r\n\r\nFavor verificar se o profissional "
                                 "tem escala na unidade CMI ou se há alguma exceção na escala configurada para o período corrente."));
        return false;
    }
    lblTotalMed->setText(QString::number(capacidade));
    // 4. Every booking of the doctor that day, of any unit or speciality.
    const int marcadas = le(S("select count(*) as JaMarc from cmiagenda where sit in (1,2) and med_cod = ? and data = ?"),
                            {inteiro(dbedtCodMed->text()), data()}, S("JaMarc"))
                             .toInt();
    lblSaldoMed->setText(QString::number(capacidade - marcadas));
    // 5.
    if (marcadas >= capacidade) {
        TFuncaoGeral::Mensagem(S("Este médico já atingiu as ") + QString::number(marcadas) + S(" consultas."));
        return false;
    }
    return true;
}

void TfrmCMIAgenda::dbedtCodMedExit()
{
    if (m_exibindo || m_carregando) return;
    edtNomeMed->clear();
    const QString med = dbedtCodMed->text().trimmed();
    if (med.isEmpty()) return;
    edtNomeMed->setText(le(S("Select nome from funcionarios where cod = ?"), {inteiro(med)}, S("nome")).toString());
    if (!VerificaMedico()) dbedtCodMed->setFocus();
}

// Fills the patient's data and, for a new booking, looks for another one near the date. Also
// called by mostraAgendamento with m_carregando set; leaving the field while a stored booking is
// shown does nothing.
void TfrmCMIAgenda::dbedtCodPacExit()
{
    if (m_exibindo && !m_carregando) return;
    limpaPaciente();
    const QString pac = dbedtCodPac->text().trimmed();
    if (pac.isEmpty()) return;
    TfrmCMIPesquisa* p = CMIPesquisa();
    const bool achou = p->AbreConsulta(
        S("select pa.nome_pacientes, pa.nmae_pacientes, pa.codi_ruas, pa.codi_bairros, pa.nume_pacientes, pa.comp_pacientes, "
          " pa.fone_pacientes, pa.nasc_pacientes, pa.nsus, pa.cpf, ru.nome_ruas, ba.nome_bairros, pa.falecido "
          " from pacientes pa left join ruas ru on ru.codi_ruas = pa.codi_ruas "
          " left join bairros ba on ba.codi_bairros = pa.codi_bairros where pa.codi_pacientes = ?"),
        {inteiro(pac)});
    // While a stored booking is loading, the messages are skipped and so is the test for a
    // deceased patient, so an old booking still shows its patient.
    if (m_carregando) {
        if (achou) edtNomePac->setText(p->cdsConsulta->FieldByName(S("nome_pacientes"))->AsString());
        if (!achou) return;
    } else if (!achou) {
        TFuncaoGeral::Mensagem(S("Paciente não cadastrado."), dbedtCodPac);
        // edtNomePac stays empty here and for a deceased patient. SalvaPendencias takes an empty
        // name as a missing patient, which is what keeps either of them from being booked with
        // just a code in the field.
        return;
    } else if (p->cdsConsulta->FieldByName(S("falecido"))->AsString().trimmed() == QLatin1String("S")) {
        TFuncaoGeral::Mensagem(S("Paciente falecido. Impossível fazer agendamento."), dbedtCodPac);
        return;
    }
    // Reads from the shared dataset, so the fields have to be copied before the search for other
    // bookings below replaces the row.
    const auto f = [p](const char* c) { return p->cdsConsulta->FieldByName(S(c))->AsString().trimmed(); };
    edtNomePac->setText(f("nome_pacientes"));
    edtNomeMae->setText(f("nmae_pacientes"));
    edtEndereco->setText(f("codi_ruas") + S(" - ") + f("nome_ruas"));
    edtNumero->setText(f("nume_pacientes"));
    edtComplemento->setText(f("comp_pacientes"));
    edtBairro->setText(f("codi_bairros") + S(" - ") + f("nome_bairros"));
    edtNascimento->setText(TFuncaoGeral::FormataData(p->cdsConsulta->FieldByName(S("nasc_pacientes"))->AsDate()));
    edtCNS->setText(f("nsus"));
    edtFone->setText(f("fone_pacientes"));
    if (m_exibindo) return;
    // Another live booking of the patient and speciality near the date: a notice.
    const QDate d = data();
    if (!d.isValid() || dbedtCodEspec->text().trimmed().isEmpty()) return;
    // Looks DiasReconsulta days to either side, both ends included: 30 days around 15 June covers
    // 16 May to 15 July. A hit is a notice and no refusal, and the focus goes to the save button
    // so that the user can still store the booking.
    if (p->AbreConsulta(S("Select cod, data, hora from cmiagenda where sit < 3 and pac_cod = ? and espec_cod = ? "
                          " and data between ? and ?"),
                        {inteiro(pac), inteiro(dbedtCodEspec->text()), d.addDays(-DiasReconsulta), d.addDays(DiasReconsulta)})) {
        TFuncaoGeral::Mensagem(S("Paciente já tem uma consulta agendada em '")
                               + p->cdsConsulta->FieldByName(S("data"))->AsDate().toString(S("dd.MM.yyyy")) + S("'"));
        btnGravar->setFocus();
    }
}

void TfrmCMIAgenda::spbtnEspecClick()
{
    if (m_exibindo) return;
    const QString c = escolhe(S("Especialidade"), S("select a.cod, a.nome from atividadesp a where a.medico = 1 "), {},
                              {{"cod", "Código", "C", 60}, {"nome", "Especialidade", "E", 380}});
    if (c.isEmpty()) return;
    // setText() doesn't trigger the exit check, so it is called directly. The other searches do
    // the same after filling in their code.
    dbedtCodEspec->setText(c);
    dbedtCodEspecExit();
    dbedtData->setFocus();
}

// Lets the user pick a free place and takes over its date, doctor and hour.
void TfrmCMIAgenda::spbtnVagasClick()
{
    if (m_exibindo) return;
    if (dbedtCodEspec->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("A Especialidade deve ser selecionada"), dbedtCodEspec);
        return;
    }
    TfrmCMIPesqAgenda vagas(this);
    const QString r = vagas.PesquisaVagas(UnidadeCMI, TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()),
                                          dbedtCodEspec->text().trimmed());
    // The answer has the form date-doctor-hour. "10/06/2030-123-08:30" splits into the date, the
    // code 123 and "08:30"; whatever follows the second hyphen is joined again as the hour. Fewer
    // than three parts count as no choice.
    const QStringList partes = r.split(QLatin1Char('-'));
    if (r.isEmpty() || partes.size() < 3) return;
    // The date runs its own checks (the next-period question among them).
    dbedtData->setText(partes[0]);
    // The date goes first because it may be refused and cleared, in which case doctor and hour are
    // not filled in. The doctor check afterwards reads the date from its field.
    dbedtDataExit();
    if (dataVazia()) return;
    dbedtHora->setText(partes.mid(2).join(QLatin1Char('-')));
    dbedtCodMed->setText(partes[1]);
    dbedtCodMedExit();
    if (!m_semCota) dbedtCodMed->setFocus();
}

void TfrmCMIAgenda::spbtnMedClick()
{
    if (m_exibindo) return;
    // The list is filtered by speciality, so without one there is nothing to search for.
    if (dbedtCodEspec->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("A Especialidade deve ser selecionada"), dbedtCodEspec);
        return;
    }
    const QString c = escolhe(S("Médico"),
                              S("select f.cod, f.nome, a.nome esp from funcionarios f "
                                " inner join funcesp esp on f.cod = esp.codfunc "
                                " inner join atividadesp a on a.cod = esp.codesp where esp.unid = ? and esp.codesp = ?"),
                              {inteiro(unidadeLogada()), inteiro(dbedtCodEspec->text())},
                              {{"cod", "Código", "C", 60}, {"nome", "Médico", "E", 200}, {"esp", "Especialidade", "E", 200}});
    if (c.isEmpty()) return;
    dbedtCodMed->setText(c);
    dbedtCodMedExit();
    dbedtCodPac->setFocus();
}

void TfrmCMIAgenda::spbtnPacClick()
{
    if (m_exibindo) return;
    TfrmPesquisaPacientes pesquisa;
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // The search hands its choice back through codigo; a blank one leaves the patient field as it
    // was.
    if (codigo.trimmed().isEmpty()) return;
    dbedtCodPac->setText(codigo.trimmed());
    dbedtCodPacExit();
}

// Checks the hour against the doctor's active schedule lines for that weekday at the CMI unit.
// VerificaMedico counts the whole day over all specialities, while this counts the bookings of one
// speciality within one line. SalvaPendencias calls it after it has made sure that date and hour
// can be read.
bool TfrmCMIAgenda::verificaEscala()
{
    // The centre's schedules of the doctor on that weekday.
    const QDate d = data();
    const QTime hora = QTime::fromString(dbedtHora->text(), S("hh:mm"));
    // Follows the order of the question marks in the outer where clause. The date is needed once
    // more, ahead of these, for the subquery that counts bookings; it is put in front when the
    // query is opened. Moving a condition in the SQL means moving its value here.
    const QVariantList valores{inteiro(UnidadeCMI), inteiro(dbedtCodEspec->text()), inteiro(dbedtCodMed->text()), d,
                               TFuncaoGeral::DiaSemana(d, true, false)};
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (!p->AbreConsulta(S("select fh.quant as qtde_escala, fh.hora, fh.final, "
                           " (select count(*) from cmiagenda ag where ag.sit in (1,2) and ag.med_cod = gh.med "
                           "   and ag.espec_cod = gh.esp and ag.data = ? and ag.hora between fh.hora and fh.final) as qtde_marcada "
                           " from funchora fh inner join grade_horario gh on gh.cod = fh.comp "
                           " where gh.unid = ? and gh.esp = ? and gh.med = ? and gh.inicio <= ? and fh.dia = ? and fh.ativo = 1 "
                           " order by fh.hora"),
                         QVariantList{d} + valores))
        return true;   // no line at all
    for (p->cdsConsulta->First(); !p->cdsConsulta->Eof(); p->cdsConsulta->Next()) {
        const QTime ini = p->cdsConsulta->FieldByName(S("hora"))->Value().toTime();
        const QTime fim = p->cdsConsulta->FieldByName(S("final"))->Value().toTime();
        // Both ends belong to the line, and the first line that contains the hour decides. With
        // lines from 08:00 to 12:00 and from 12:00 to 16:00, a booking at 12:00 is judged by the
        // first one, and a full first line refuses it even if the second has room.
        if (ini <= hora && fim >= hora) {
            if (p->cdsConsulta->FieldByName(S("qtde_marcada"))->AsInteger()
                >= p->cdsConsulta->FieldByName(S("qtde_escala"))->AsInteger()) {
                TFuncaoGeral::Mensagem(S("Sem cota disponível para a escala do médico."));
                return false;
            }
            return true;
        }
    }
    TFuncaoGeral::Mensagem(S("Hora agendada não coincide com a(s) escala(s) do médico."));
    return false;
}

// Saves a new booking if there is something to save. True means that the caller may go on: a
// stored booking is on display, nothing was entered, the user declined, or the booking was stored.
// False means that a check or the storing failed.
bool TfrmCMIAgenda::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (m_exibindo) return true;
    // 2.
    if (dbedtCodPac->text().trimmed().isEmpty() && dbedtCodMed->text().trimmed().isEmpty()) return true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja salvar o registro?"), mbYes | mbNo)
            != mbYes) {
        // Answering no discards the entry, so the same question doesn't come up again for it.
        NovoAgendamento();
        return true;
    }
    // 4.
    const struct {
        bool vazio;
        const char* mensagem;
        QWidget* campo;
    } obrigatorios[] = {
        {dbedtCodPac->text().trimmed().isEmpty() || edtNomePac->text().isEmpty(), "Código do Paciente não preenchido", dbedtCodPac},
        {dbedtCodMed->text().trimmed().isEmpty(), "Código do Médico não preenchido", dbedtCodMed},
        {dbedtCodEspec->text().trimmed().isEmpty(), "Código da Especialidade não preenchido", dbedtCodEspec},
        {dataVazia(), "Data da Consulta não preenchida", dbedtData},
        {!QTime::fromString(dbedtHora->text(), S("hh:mm")).isValid(), "Hora da Consulta não preenchida", dbedtHora},
    };
    // Reports the first missing item and puts the focus on its field, so the order of the table is
    // the order in which the user is led through the gaps.
    for (const auto& o : obrigatorios) {
        if (o.vazio) {
            TFuncaoGeral::Mensagem(S(o.mensagem), o.campo);
            return false;
        }
    }
    // 5.
    TFuncaoConfig::AguardaConcorrencia();
    // 6. A date after the renewal date was accepted for the next period.
    m_proxima = data() > Renovacao;
    // Reads the balance again instead of relying on the label, since other stations may have used
    // the quota while the form was being filled in.
    if (!verificaSaldo(true)) {
        TFuncaoGeral::Mensagem(TCMIGravaAgenda::MensagemCotaAtingida);
        return false;
    }
    // 7. - 8.
    if (!VerificaMedico() || !verificaEscala()) return false;
    // 9.
    return grava();
}

// Stores the checked booking, writes it to the diary, reloads the list and starts a new form.
// Expects the field checks of SalvaPendencias to have passed, as it converts the texts without
// testing them again.
bool TfrmCMIAgenda::grava()
{
    TFuncaoGeral::PausaConcorrencia(10, m_inicio);
    TCMINovoAgendamento a;
    a.medico = inteiro(dbedtCodMed->text()).toLongLong();
    a.paciente = inteiro(dbedtCodPac->text()).toLongLong();
    a.especialidade = inteiro(dbedtCodEspec->text()).toInt();
    a.unidade = inteiro(unidadeLogada()).toInt();
    a.unidadeCmi = inteiro(UnidadeCMI);
    a.data = data();
    a.hora = QTime::fromString(dbedtHora->text(), S("hh:mm"));
    a.observacao = dbmemObsv->toPlainText();
    a.usuario = inteiro(dmGeral->CodigoUsuario).toLongLong();
    a.dataRegistro = TFuncaoGeral::DataSessao();
    a.proximaCompetencia = m_proxima;
    a.renovacao = Renovacao;
    a.totalEspecialidade = m_totalEspec;
    qint64 codigo = 0;
    try {
        // verificaSaldo accepts a speciality that has a monthly total but no balance row yet, so
        // the balance is seen to before the booking is stored against it.
        TCMIGravaAgenda::GaranteSaldo(*Conexao(), a.unidade, a.especialidade, a.totalEspecialidade, a.usuario);
        codigo = TCMIGravaAgenda::Grava(*Conexao(), a);
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(S("Erro ao gravar o Agendamento.\r\n") + QString::fromUtf8(e.what()));
        // After an error the list is read again and the entry is dropped.
        abreAgendamentos();
        NovoAgendamento();
        return false;
    }
    // A code of 0 means that the quota was used up at the moment of storing, although the earlier
    // check had passed. Unlike after an error, the entry stays on screen and another date can be
    // tried.
    if (codigo == 0) {
        TFuncaoGeral::Mensagem(TCMIGravaAgenda::MensagemCotaAtingida);
        return false;
    }
    // Has to run before NovoAgendamento, because the diary takes its values from the fields on
    // screen.
    gravaDiario(codigo);
    // The form showed a proposed code, such as 42; if another station booked in between, this
    // booking may have become 43, and the user has to be told the code that counts.
    if (codigo != m_codigoProposto) {
        TFuncaoGeral::PausaConcorrencia(50, m_inicio);
        TFuncaoGeral::Mensagem(S("Este Agendamento será gravado com o código [") + QString::number(codigo) + S("]"));
    }
    // Hands the stored code to btnComprovanteClick, since the form is about to show the proposal
    // for the next booking.
    AgendamentoImprimir = codigo;
    m_proxima = false;
    abreAgendamentos();
    NovoAgendamento();
    return true;
}

// Appends the booking to a local XML file by reading the rows already there and writing them back
// with the new one. Nothing is kept for user code 1. The booking is already in the database at
// this point, so a failure here neither undoes it nor reaches the user.
void TfrmCMIAgenda::gravaDiario(qint64 codigo)
{
    if (!dmGeral || dmGeral->CodigoUsuario.trimmed() == QLatin1String("1")) return;
    const QString arquivo = ArquivoDiario();
    try {
        // The rows already kept, then this one.
        QList<QXmlStreamAttributes> linhas;
        QFile f(arquivo);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("diario");
            QXmlStreamReader leitor(&f);
            while (!leitor.atEnd()) {
                leitor.readNext();
                if (leitor.isStartElement() && leitor.name() == QLatin1String("ROW")) linhas << leitor.attributes();
            }
            if (leitor.hasError()) throw std::runtime_error("diario");
            // Closed before the new version replaces it; on Windows an open file can't be
            // replaced.
            f.close();
        }
        // The names repeat the columns of the query in abreAgendamentos in capitals. SIT is fixed
        // at 1, the code situacao() shows as "Agendada", because this runs for new bookings alone.
        const QList<std::pair<const char*, QString>> campos{
            {"COD", QString::number(codigo)},
            {"MED_COD", dbedtCodMed->text().trimmed()},
            {"PAC_COD", dbedtCodPac->text().trimmed()},
            {"ESPEC_COD", dbedtCodEspec->text().trimmed()},
            {"UNID_COD", unidadeLogada()},
            {"TIPO", S("0")},
            {"DATA", data().toString(Qt::ISODate)},
            {"HORA", dbedtHora->text()},
            {"CONSORIG_COD", QString()},
            {"SIT", S("1")},
            {"OBSV", dbmemObsv->toPlainText()},
            {"DTREG", TFuncaoGeral::DataSessao().toString(Qt::ISODate)},
            {"USUARIO_COD", dmGeral->CodigoUsuario.trimmed()},
            {"COD_UNIDADE_CMI", UnidadeCMI},
            {"NOME_UNID_CMI", edtNomeUnidCMI->text().left(40)},
        };
        QXmlStreamAttributes nova;
        for (const auto& [nome, valor] : campos) nova.append(S(nome), valor);
        linhas << nova;
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // QSaveFile writes to a temporary file and swaps it in at commit(), so an interrupted
        // write leaves the former file in place instead of half a document.
        QSaveFile s(arquivo);
        if (!s.open(QIODevice::WriteOnly)) throw std::runtime_error("diario");
        QXmlStreamWriter w(&s);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(S("CMIAgenda"));
        for (const QXmlStreamAttributes& l : linhas) {
            w.writeStartElement(S("ROW"));
            w.writeAttributes(l);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndDocument();
        if (!s.commit()) throw std::runtime_error("diario");
        // The rows hold patient codes and notes, so access is cut down to the file's owner.
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const std::exception&) {
        // A diary that can't be read or written is dropped, and the next booking starts a new one.
        QFile::remove(arquivo);
    }
}

void TfrmCMIAgenda::btnGravarClick()
{
    if (SalvaPendencias(false)) dbedtCodEspec->setFocus();
}

void TfrmCMIAgenda::btnCancelarClick() { NovoAgendamento(); }

// Prints the slip of the booking on screen, storing it first if it is new, and then goes on to a
// blank form.
void TfrmCMIAgenda::btnComprovanteClick()
{
    if (dbedtCodAgenda->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Codigo do Agendamento esta vazio"));
        return;
    }
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Paciente não selecionado"));
        return;
    }
    // A new booking is stored first and prints with the code the insert gave it.
    AgendamentoImprimir = inteiro(dbedtCodAgenda->text()).toLongLong();
    // With a stored booking on display this returns true at once and the code taken from the field
    // stands. For a new one, grava replaces AgendamentoImprimir with the stored code. If saving is
    // refused, nothing is printed and the entry stays open for correction.
    if (!SalvaPendencias(false)) return;
    try {
        TfrmCMIComprovante::Imprime(*Conexao(), AgendamentoImprimir, inteiro(UnidadeCMI), inteiro(dmGeral->CodigoUsuario));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(S("Erro ao imprimir o comprovante.\r\n") + QString::fromUtf8(e.what()));
    }
    NovoAgendamento();
}

void TfrmCMIAgenda::btnFecharClick() { fechaJanela(); }

// Moves to the first (F), last (L), next (N) or prior (P) booking and shows it.
void TfrmCMIAgenda::Navegar(const QString& letra)
{
    // Comes before the move because storing a booking reopens cdsCMIAgenda, which would lose a
    // position chosen earlier.
    SalvaPendencias(true);
    if (!cdsCMIAgenda->Active() || cdsCMIAgenda->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsCMIAgenda->First();
    else if (letra == QLatin1String("L")) cdsCMIAgenda->Last();
    else if (letra == QLatin1String("N")) cdsCMIAgenda->Next();
    else if (letra == QLatin1String("P")) cdsCMIAgenda->Prior();
    mostraAgendamento();
}

void TfrmCMIAgenda::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A window that FormShow refused has no booking started, so there is nothing to ask about.
    if (!Recusada) SalvaPendencias(true);
    TfrmCustomBase::FormClose(Sender, Action);
}
