/*
 * Books a patient's medical appointments, several to one request, and also serves as the modal
 * window that picks a new day in a transfer. Unit, specialty, professional and month give the days
 * in grdEscala (CarregaEscalaMes); the selected day gives its slots in grdAgenda
 * (CarregaAgendaDia). MarcaHorario puts a slot in m_consultas for display and in m_sol.Novas for
 * saving, and bookings reach the database through SalvaPendencias, which also runs before moving
 * to another request. m_carregando mutes the combo and scale signals while code changes them, and
 * ajustaBloqueio has to follow each change to m_consultas.
 */
#include "UAgendConsultaPaciente.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAgendaPesquisas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesquisaAgenda.h"
#include "UPesquisaPacientes.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAgendConsultaPaciente);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// First entry of cmbAno, so a year's index is the year minus 2010: 2024 sits at 14. The methods
// that turn an index into a date, or back, all rely on this base.
constexpr int kPrimeiroAno = 2010;

const char* kConflito = "Não foi possivel agendar horarios, \r\npois um dos horario selecionado já está reservado.\r\n"
                        "Verifique-os e corrija o agendamento";

QTableWidget* grade(QWidget* parent, const char* nome, const QStringList& colunas)
{
    auto* g = componente<QTableWidget>(parent, nome);
    g->setColumnCount(colunas.size());
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The row must already exist. setItem takes ownership of the new item and deletes the one it
// replaces, so refilling a cell needs no cleanup.
void celula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// An invalid date gives an empty string.
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// montaTela comes first, because the code below already changes edtCodUnid. When Unidades reports
// a fixed unit through fixa, the field drops out of the Tab order but can still be clicked. The
// session's unit becomes UnidadeInicial, which NovaSolicitacao puts into the form;
// AgendaTransferencia overwrites it before that.
TfrmAgendConsultaPaciente::TfrmAgendConsultaPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAgendConsultaPaciente"));
    setWindowTitle(S("Agendar Consulta Médica por Paciente"));
    montaTela();
    bool fixa = false;
    m_unidades = TAgendaPesquisas::Unidades(dmConexao ? dmConexao->UnidadesPermitidas : QString(),
                                            dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0,
                                            dmGeral && dmGeral->Administrador, &fixa);
    if (fixa) edtCodUnid->setFocusPolicy(Qt::ClickFocus);
    if (dmConexao) UnidadeInicial = dmConexao->CodigoUnidade.toLongLong();
}

// Last year offered: the server's year plus one, or this computer's when the server's time is not
// valid. In 2024 the combo runs from 2010 to 2025, 16 entries.
int TfrmAgendConsultaPaciente::AnoMaximo() const
{
    const QDateTime agora = TFuncaoGeral::DataHoraServidor();
    return (agora.isValid() ? agora.date().year() : QDate::currentDate().year()) + 1;
}

// Creates the widgets and layouts, then the Tab order, and connects the signals last. Filling the
// combos before they are connected keeps their first changes from starting a query.
void TfrmAgendConsultaPaciente::montaTela()
{
    auto edit = [this](const char* nome, int largura, bool leitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    auto ferramenta = [this](const char* nome, const QString& dica) {
        auto* b = botao<QToolButton>(this, nome, S("..."));
        b->setToolTip(dica);
        // Clicking a search button keeps the focus in the code field, so the field's exit handler
        // does not run before the search.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = edit("dbedtCodigo", 90);
    dbedtDataSolic = edit("dbedtDataSolic", 100);
    // The mask keeps the separators in the text, so it can be parsed as dd/MM/yyyy. A partly typed
    // date gives an invalid QDate, which MarcaHorario refuses.
    dbedtDataSolic->setInputMask(QStringLiteral("99/99/9999;_"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    spbtnPesqSolic = ferramenta("spbtnPesqSolic", S("Pesquisa"));
    spbtnPesqSolic->setAccessibleName(S("Pesquisar solicitação"));

    gbPaciente = new QGroupBox(S("Paciente"), this);
    edtCodPac = edit("edtCodPac", 90);
    edtNomePac = edit("edtNomePac", 0, true);
    spbtnPesqPac = ferramenta("spbtnPesqPac", S("Abrir janela de pesquisa de pacientes"));
    spbtnPesqPac->setAccessibleName(S("Pesquisar paciente"));
    spbtnNovoPac = ferramenta("spbtnNovoPac", S("Cadastra novo Paciente."));
    spbtnNovoPac->setAccessibleName(S("Incluir paciente"));
    spbtnNovoPac->setText(S("+"));
    btnEspera = botao<QPushButton>(this, "btnEspera", S("Espera"));
    btnEspera->setToolTip(S("[F6]-Lista de Espera"));
    btnEspera->setFocusPolicy(Qt::NoFocus);
    edtNasc = edit("edtNasc", 100, true);
    edtIdade = edit("edtIdade", 0, true);
    edtIdade->setAccessibleName(S("Idade"));
    edtFone = edit("edtFone", 0, true);
    edtSus = edit("edtSus", 0, true);
    edtSexo = edit("edtSexo", 100, true);
    auto* gp = new QGridLayout(gbPaciente);
    gp->addWidget(rotulo(S("Paciente:"), edtCodPac, gbPaciente), 0, 0);
    auto* lp = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(edtCodPac), static_cast<QWidget*>(spbtnPesqPac),
                       static_cast<QWidget*>(spbtnNovoPac), static_cast<QWidget*>(edtNomePac),
                       static_cast<QWidget*>(btnEspera)})
        lp->addWidget(w);
    gp->addLayout(lp, 0, 1, 1, 5);
    gp->addWidget(rotulo(S("Dt Nasc.:"), edtNasc, gbPaciente), 1, 0);
    gp->addWidget(edtNasc, 1, 1);
    gp->addWidget(edtIdade, 1, 2);
    gp->addWidget(rotulo(S("Telefone:"), edtFone, gbPaciente), 1, 3);
    gp->addWidget(edtFone, 1, 4);
    gp->addWidget(rotulo(S("Cartão SUS:"), edtSus, gbPaciente), 2, 0);
    gp->addWidget(edtSus, 2, 1, 1, 2);
    gp->addWidget(rotulo(S("Sexo:"), edtSexo, gbPaciente), 2, 3);
    gp->addWidget(edtSexo, 2, 4);

    edtCodUnid = edit("edtCodUnid", 70);
    edtNomeUnid = edit("edtNomeUnid", 0, true);
    spbtnUnid = ferramenta("spbtnUnid", S("Unidades"));
    spbtnUnid->setAccessibleName(S("Pesquisar unidade"));
    edtCodEsp = edit("edtCodEsp", 70);
    edtNomeEsp = edit("edtNomeEsp", 0, true);
    spbtnEsp = ferramenta("spbtnEsp", S("Atividade Profissional"));
    spbtnEsp->setAccessibleName(S("Pesquisar especialidade"));
    edtCodMed = edit("edtCodMed", 70);
    edtNomeMed = edit("edtNomeMed", 0, true);
    spbtnMed = ferramenta("spbtnMed", S("Médico"));
    spbtnMed->setAccessibleName(S("Pesquisar profissional"));
    auto* sel = new QGridLayout;
    const struct {
        const char* rot;
        QLineEdit* cod;
        QToolButton* b;
        QLineEdit* nome;
    } linhas[] = {{"Unidade:", edtCodUnid, spbtnUnid, edtNomeUnid},
                  {"Especialid.:", edtCodEsp, spbtnEsp, edtNomeEsp},
                  {"Profissional:", edtCodMed, spbtnMed, edtNomeMed}};
    int l = 0;
    for (const auto& x : linhas) {
        sel->addWidget(rotulo(S(x.rot), x.cod, this), l, 0);
        sel->addWidget(x.cod, l, 1);
        sel->addWidget(x.b, l, 2);
        sel->addWidget(x.nome, l, 3);
        ++l;
    }

    gbEscala = new QGroupBox(S("Escala do Profissional"), this);
    btnAnoAnt = botao<QPushButton>(gbEscala, "btnAnoAnt", S("|<"));
    btnAnoAnt->setToolTip(S("Ano Anterior"));
    btnMesAnt = botao<QPushButton>(gbEscala, "btnMesAnt", S("<"));
    btnMesAnt->setToolTip(S("Mês Anterior"));
    btnMesProx = botao<QPushButton>(gbEscala, "btnMesProx", S(">"));
    btnMesProx->setToolTip(S("Próximo Mês"));
    btnAnoProx = botao<QPushButton>(gbEscala, "btnAnoProx", S(">|"));
    btnAnoProx->setToolTip(S("Próximo Ano"));
    cmbMes = componente<QComboBox>(gbEscala, "cmbMes");
    cmbMes->setAccessibleName(QStringLiteral("Mês"));
    cmbMes->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                      S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro")});
    cmbAno = componente<QComboBox>(gbEscala, "cmbAno");
    cmbAno->setAccessibleName(QStringLiteral("Ano"));
    for (int a = kPrimeiroAno; a <= AnoMaximo(); ++a) cmbAno->addItem(QString::number(a));
    grdEscala = grade(gbEscala, "grdEscala", {S("Data"), S("Dia Semana"), S("Horários Vagos")});
    cmbMes->setAccessibleName(S("Mês da escala"));
    cmbAno->setAccessibleName(S("Ano da escala"));
    grdEscala->setAccessibleName(gbEscala->title());
    auto* ve = new QVBoxLayout(gbEscala);
    auto* lm = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnAnoAnt), static_cast<QWidget*>(btnMesAnt), static_cast<QWidget*>(cmbMes),
                       static_cast<QWidget*>(cmbAno), static_cast<QWidget*>(btnMesProx), static_cast<QWidget*>(btnAnoProx)})
        lm->addWidget(w);
    ve->addLayout(lm);
    ve->addWidget(grdEscala);

    gbConsultas = new QGroupBox(S("Consultas Marcadas para o Paciente"), this);
    grdConsultas = grade(gbConsultas, "grdConsultas",
                         {S("Compareceu"), S("Data"), S("Ordem"), S("Hora/Turno"), S("Profissional"), S("Especialidade"),
                          S("Unidade")});
    grdConsultas->setAccessibleName(gbConsultas->title());
    (new QVBoxLayout(gbConsultas))->addWidget(grdConsultas);

    gbAgenda = new QGroupBox(S("Agenda do Profissional"), this);
    btnMarcar = botao<QPushButton>(gbAgenda, "btnMarcar", S("&Marcar"));
    btnMarcar->setToolTip(S("Adiciona o Paciente na Agenda do Médico"));
    btnDesmarcar = botao<QPushButton>(gbAgenda, "btnDesmarcar", S("&Desmarcar"));
    btnDesmarcar->setToolTip(S("Remove o Paciente Selecionado da Agenda do Médico"));
    grdAgenda = grade(gbAgenda, "grdAgenda", {S("Ordem"), S("Turno"), S("Hora"), S("Paciente"), S("Data"), S("Programa")});
    grdAgenda->setAccessibleName(gbAgenda->title());
    auto* va = new QVBoxLayout(gbAgenda);
    va->addLayout(linhaDeBotoes({btnMarcar, btnDesmarcar}));
    va->addWidget(grdAgenda);

    pnlPadrao = new QWidget(this);
    btnGravar = botao<QPushButton>(pnlPadrao, "btnGravar", S("&Gravar(F4)"));
    btnCancelar = botao<QPushButton>(pnlPadrao, "btnCancelar", S("&Cancelar"));
    btnExcluir = botao<QPushButton>(pnlPadrao, "btnExcluir", S("&Excluir"));
    btnFechar = botao<QPushButton>(pnlPadrao, "btnFechar", S("Fechar"));
    pnlPadrao->setLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
    pnlTransferencia = new QWidget(this);
    btnGravarTransf = botao<QPushButton>(pnlTransferencia, "btnGravarTransf", S("&Gravar(F4)"));
    btnCancelarTransf = botao<QPushButton>(pnlTransferencia, "btnCancelarTransf", S("&Cancelar"));
    pnlTransferencia->setLayout(linhaDeBotoes({btnGravarTransf, btnCancelarTransf}));
    pnlTransferencia->hide();

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Codigo:"), dbedtCodigo, this));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(spbtnPesqSolic);
    topo->addWidget(rotulo(S("Data Solicitação:"), dbedtDataSolic, this));
    topo->addWidget(dbedtDataSolic);
    topo->addStretch();
    for (QWidget* w : {btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(w);
    auto* meio = new QHBoxLayout;
    meio->addWidget(gbEscala, 1);
    meio->addWidget(gbAgenda, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gbPaciente);
    principal->addLayout(sel);
    principal->addLayout(meio);
    principal->addWidget(gbConsultas);
    principal->addWidget(pnlPadrao);
    principal->addWidget(pnlTransferencia);

    QWidget* ordem[] = {dbedtCodigo, dbedtDataSolic, edtCodPac, edtCodUnid, edtCodEsp, edtCodMed,
                        cmbMes,      cmbAno,         grdEscala, grdAgenda,  btnMarcar, btnDesmarcar,
                        grdConsultas, btnGravar,     btnCancelar, btnExcluir, btnFechar};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : {dbedtCodigo, edtCodPac, edtCodUnid, edtCodEsp, edtCodMed}) e->installEventFilter(this);

    connect(spbtnPesqSolic, &QToolButton::clicked, this, [this] { PesquisaSolicitacao(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { Navega(-2); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { Navega(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navega(1); });
    connect(btnLast, &QPushButton::clicked, this, [this] { Navega(2); });
    connect(btnMesAnt, &QPushButton::clicked, this, [this] { MudaMes(-1); });
    connect(btnMesProx, &QPushButton::clicked, this, [this] { MudaMes(1); });
    connect(btnAnoAnt, &QPushButton::clicked, this, [this] { MudaMes(-12); });
    connect(btnAnoProx, &QPushButton::clicked, this, [this] { MudaMes(12); });
    // MudaMes sets both combos one after the other. Without the m_carregando test each change
    // would load the scale, the first time possibly for a month nobody asked for.
    for (QComboBox* c : {cmbMes, cmbAno})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_carregando) CarregaEscalaMes();
        });
    connect(grdEscala, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr, int) {
        if (!m_carregando && r != pr) CarregaAgendaDia();
    });
    connect(grdAgenda, &QTableWidget::cellDoubleClicked, this, [this] { MarcaHorario(); });
    connect(btnMarcar, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::MarcaHorario);
    connect(btnDesmarcar, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::DesmarcaHorario);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnFecharClick);
    connect(btnGravarTransf, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnGravarTransfClick);
    // Leaves m_diaEscolhido invalid, which AgendaTransferencia returns as no day chosen. Novas is
    // emptied first, so nothing is pending when the window closes.
    connect(btnCancelarTransf, &QPushButton::clicked, this, [this] {
        m_sol.Novas.clear();
        m_diaEscolhido = QDate();
        m_fechando = true;
        fechaJanela();
    });
    connect(btnEspera, &QPushButton::clicked, this, &TfrmAgendConsultaPaciente::btnEsperaClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, [this] {
        QString c;
        PesquisaPacientes()->Pesquisa(c);
        if (!c.trimmed().isEmpty()) {
            edtCodPac->setText(c.trimmed());
            CarregaPaciente();
            edtCodUnid->setFocus();
        }
    });
    connect(spbtnNovoPac, &QToolButton::clicked, this,
            [this] { TRet_Pac::AbreCadastroPaciente(edtCodPac->text().trimmed(), true, 3); });
    // Runs one search and, when a code is chosen, writes it and calls the matching Carrega method.
    // If that returns false the code was refused and the focus does not move on. The handlers
    // below keep a copy of this lambda, since montaTela has ended by the time they run.
    auto pesquisa = [](QLineEdit* e, QWidget* proximo, std::function<TPesquisaAgenda()> p, std::function<bool()> sai) {
        const QString c = TAgendaPesquisas::Pesquisa(p());
        if (c.isEmpty()) return;
        e->setText(c);
        if (sai()) proximo->setFocus();
    };
    connect(spbtnUnid, &QToolButton::clicked, this, [this, pesquisa] {
        pesquisa(edtCodUnid, edtCodEsp, [this] { return TAgendaPesquisas::Unidade(m_unidades); },
                 [this] { return CarregaUnidade(); });
    });
    connect(spbtnEsp, &QToolButton::clicked, this, [this, pesquisa] {
        if (codigo(edtCodUnid) <= 0) return;
        pesquisa(edtCodEsp, edtCodMed, [this] { return TAgendaPesquisas::Especialidade(codigo(edtCodUnid)); },
                 [this] { return CarregaEspecialidade(); });
    });
    connect(spbtnMed, &QToolButton::clicked, this, [this, pesquisa] {
        if (codigo(edtCodUnid) <= 0 || codigo(edtCodEsp) <= 0) return;
        pesquisa(edtCodMed, cmbMes,
                 [this] { return TAgendaPesquisas::Medico(codigo(edtCodUnid), codigo(edtCodEsp)); },
                 [this] { return CarregaProfissional(); });
    });
}

// The field's code, with 0 for a text that is empty, not a number or too large: " 12 " gives 12
// and "12a" gives 0. Callers test for a value above 0 to know that a code was given.
qint64 TfrmAgendConsultaPaciente::codigo(const QLineEdit* e) const
{
    bool ok = false;
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Once closing is certain, open frmAgendaConsulta windows reload their day, so that they show the
// slots booked here. The call goes by method name, so renaming CarregaAgendaDia there would not be
// caught by the compiler.
void TfrmAgendConsultaPaciente::FormClose(QObject* Sender, TCloseAction& Action)
{
    TfrmCustomBase::FormClose(Sender, Action);
    if (Action == caNone) return;   // kept open: a check stopped the save
    for (QWidget* w : FormsDaTela())
        if (w != this && w->objectName() == QLatin1String("frmAgendaConsulta"))
            QMetaObject::invokeMethod(w, "CarregaAgendaDia");
}

void TfrmAgendConsultaPaciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // AgendaTransferencia calls NovaSolicitacao and sets the patient before showing the window.
    // The filled code field is the sign of it; a second reset here would wipe that patient.
    if (dbedtCodigo->text().isEmpty()) NovaSolicitacao();
    gbPaciente->setEnabled(!m_transferencia);
    edtCodPac->setFocus();
}

// Starts an empty request and drops the present one, pending slots included, so a caller that
// wants them stored calls SalvaPendencias first. m_sol is reset before AplicaValoresIniciais,
// which leads to CarregaAgendaDia, where m_sol.Novas is laid over the day. habilitaAgenda undoes
// the disabling done by carregaSolicitacao, and ajustaBloqueio comes last because it reads
// m_consultas.
void TfrmAgendConsultaPaciente::NovaSolicitacao()
{
    m_sol = TSolicitacaoAgenda();
    m_sol.Tipo = TTipoSolicitacao::PorPaciente;
    m_sol.Nova = true;
    m_sol.Solicitacao = TGravacaoAgenda::CodigoProvisorio(banco(), TTipoSolicitacao::PorPaciente);
    m_sol.DataSolicitacao = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    m_sol.Usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    m_gravada = false;
    m_consultas.clear();
    dbedtCodigo->setText(QString::number(m_sol.Solicitacao));
    dbedtDataSolic->setText(dia(m_sol.DataSolicitacao));
    edtCodPac->clear();
    CarregaPaciente();
    AplicaValoresIniciais();
    mostraConsultas();
    habilitaAgenda(true);
    ajustaBloqueio();
}

void TfrmAgendConsultaPaciente::AplicaValoresIniciais()
{
    // The month shown is the handed-over day's: in a transfer, the day being moved.
    const QDate entregue = m_transferencia && m_diaTransferido.isValid() ? m_diaTransferido : DiaInicial;
    const QDate base = entregue.isValid() ? entregue : TFuncaoGeral::DataSessao();
    m_carregando = true;
    cmbMes->setCurrentIndex(base.month() - 1);
    // A year outside the combo is pulled to its nearest end: 2008 selects 2010.
    cmbAno->setCurrentIndex(qBound(0, base.year() - kPrimeiroAno, cmbAno->count() - 1));
    m_carregando = false;
    auto num = [](qint64 v) { return v > 0 ? QString::number(v) : QString(); };
    edtCodUnid->setText(num(UnidadeInicial));
    edtCodEsp->setText(num(EspecialidadeInicial));
    edtCodMed->setText(num(MedicoInicial));
    edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), UnidadeInicial));
    edtNomeEsp->setText(EspecialidadeInicial > 0 ? TAgendaPesquisas::NomeEspecialidade(banco(), EspecialidadeInicial) : QString());
    edtNomeMed->setText(MedicoInicial > 0 ? TAgendaPesquisas::NomeMedico(banco(), MedicoInicial) : QString());
    // Forces a new query even when month and codes are unchanged, because after a save the number
    // of free slots may differ.
    m_escalaAberta = false;
    CarregaEscalaMes();
    SelecionaDia(entregue);
}

// Compares the dates kept in the first column's UserRole, not the shown text. An invalid date, or
// a day the scale does not list, leaves the selection as it was. The parameter hides the file's
// dia function inside this method.
void TfrmAgendConsultaPaciente::SelecionaDia(const QDate& dia)
{
    if (!dia.isValid()) return;
    for (int r = 0; r < grdEscala->rowCount(); ++r)
        if (grdEscala->item(r, 0)->data(Qt::UserRole).toDate() == dia) grdEscala->setCurrentCell(r, 0);
}

// Works on the first of the month, a day that exists in every month: from December 2023, +1 gives
// January 2024, index 0 in cmbMes and 14 in cmbAno. A step before 2010 or past AnoMaximo is
// ignored, such as one month back from January 2010.
void TfrmAgendConsultaPaciente::MudaMes(int meses)
{
    if (cmbMes->currentIndex() < 0 || cmbAno->currentIndex() < 0) return;
    const QDate atual(kPrimeiroAno + cmbAno->currentIndex(), cmbMes->currentIndex() + 1, 1);
    const QDate novo = atual.addMonths(meses);
    if (novo.year() < kPrimeiroAno || novo.year() > AnoMaximo()) return;
    m_carregando = true;
    cmbMes->setCurrentIndex(novo.month() - 1);
    cmbAno->setCurrentIndex(novo.year() - kPrimeiroAno);
    m_carregando = false;
    CarregaEscalaMes();
}

// Loads the chosen month's days, with the free slots of each, for the three codes. It runs
// whenever an unlocked code field is left, so month and codes are kept as a key, and an unchanged
// key returns at once, leaving the selected day and its slots alone. Setting m_escalaAberta to
// false beforehand forces the query.
void TfrmAgendConsultaPaciente::CarregaEscalaMes()
{
    QDate ini = TFuncaoGeral::DataSessao();
    if (cmbMes->currentIndex() >= 0 && cmbAno->currentIndex() >= 0)
        ini = QDate(kPrimeiroAno + cmbAno->currentIndex(), cmbMes->currentIndex() + 1, 1);
    // First to last day of the month: for February 2024, the 1st to the 29th. Empty code fields go
    // in as 0.
    const TChaveEscala chave{ini, ini.addMonths(1).addDays(-1), codigo(edtCodUnid), codigo(edtCodEsp), codigo(edtCodMed)};
    if (m_escalaAberta && chave == m_chaveEscala) return;
    m_chaveEscala = chave;
    m_escalaAberta = true;
    // Emptying and filling the grid moves its current row. The flag keeps those signals from
    // loading slots each time; CarregaAgendaDia runs once at the end.
    m_carregando = true;
    grdEscala->setRowCount(0);
    int r = 0;
    for (const QVariantList& l :
         banco().select(S("select OUT_DATA, OUT_DIA_SEMANA, OUT_QTD_DISPONIVEL from pr_monta_data_agenda(?, ?, ?, ?, ?) "
                          "order by OUT_DATA"),
                        {chave.ini, chave.fim, chave.unid, chave.esp, chave.med})) {
        const QDate d = l[0].toDate();
        grdEscala->insertRow(r);
        celula(grdEscala, r, 0, dia(d));
        // The real date travels with the cell; dataEscalaSelecionada and SelecionaDia read it back
        // instead of parsing the text.
        grdEscala->item(r, 0)->setData(Qt::UserRole, d);
        celula(grdEscala, r, 1, TFuncaoLocal::EhFeriado(d) ? S("FERIADO") : l[1].toString().trimmed());
        celula(grdEscala, r, 2, QString::number(l[2].toInt()));
        ++r;
    }
    // The first day is selected, or in a transfer the day being moved when this month has it; -1
    // means there is no row to select.
    int sel = r > 0 ? 0 : -1;
    if (m_transferencia && m_diaTransferido.isValid())
        for (int i = 0; i < r; ++i)
            if (grdEscala->item(i, 0)->data(Qt::UserRole).toDate() == m_diaTransferido) sel = i;
    if (sel >= 0) grdEscala->setCurrentCell(sel, 0);
    m_carregando = false;
    CarregaAgendaDia();
}

// Invalid when the grid is empty or has no current row; callers test isValid before using the
// date.
QDate TfrmAgendConsultaPaciente::dataEscalaSelecionada() const
{
    const int r = grdEscala->currentRow();
    if (r < 0 || !grdEscala->item(r, 0)) return QDate();
    return grdEscala->item(r, 0)->data(Qt::UserRole).toDate();
}

// Rebuilds m_dia for the selected day: the agenda's slots, with this request's unsaved ones laid
// over them so they are not offered again. No date or a blocked holiday leaves the list empty, and
// MarcaHorario then refuses to book. The row to select is the one SobrepoePendentes gives back,
// otherwise the first free one. Codes not filled in are passed as -1.
void TfrmAgendConsultaPaciente::CarregaAgendaDia()
{
    m_dia.clear();
    const QDate d = dataEscalaSelecionada();
    int linha = -1;
    if (d.isValid() && TRegrasAgenda::PoliticaFeriado(d) != TRegrasAgenda::Feriado::Bloqueado) {
        const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp), m = codigo(edtCodMed);
        m_dia = TRegrasAgenda::DiaAgenda(banco(), d, u > 0 ? u : -1, e > 0 ? e : -1, m > 0 ? m : -1);
        linha = TRegrasAgenda::SobrepoePendentes(m_dia, m_sol.Novas);
        if (linha < 0) linha = TRegrasAgenda::PrimeiraLivre(m_dia);
    }
    mostraDia(linha);
}

// Draws m_dia row for row, so a grid row is also the index into m_dia that MarcaHorario and
// DesmarcaHorario use. Either the shift or the hour column shows, never both. With linha outside
// the list, no row is selected here.
void TfrmAgendConsultaPaciente::mostraDia(int linha)
{
    grdAgenda->setRowCount(m_dia.size());
    for (int i = 0; i < m_dia.size(); ++i) {
        const TVagaAgenda& v = m_dia[i];
        celula(grdAgenda, i, 0, QString::number(v.Ordem));
        celula(grdAgenda, i, 1, TGravacaoAgenda::Turno(v.Hora));
        celula(grdAgenda, i, 2, v.Hora.toString(QStringLiteral("HH:mm")));
        celula(grdAgenda, i, 3, TRegrasAgenda::CelulaPaciente(v));
        celula(grdAgenda, i, 4, dia(v.Data));
        celula(grdAgenda, i, 5, v.NomePrograma);
    }
    const bool hora = TRegrasAgenda::MostraHora(m_dia);
    grdAgenda->setColumnHidden(1, hora);
    grdAgenda->setColumnHidden(2, !hora);
    if (linha >= 0 && linha < m_dia.size()) grdAgenda->setCurrentCell(linha, 0);
}

// Draws m_consultas row for row and selects the first; btnGravarTransfClick relies on the row
// being the list index. It has to be called after each change to the list.
void TfrmAgendConsultaPaciente::mostraConsultas()
{
    grdConsultas->setRowCount(m_consultas.size());
    const QDateTime agora = QDateTime::currentDateTime();
    for (int i = 0; i < m_consultas.size(); ++i) {
        const TConsulta& c = m_consultas[i];
        auto* marca = new QTableWidgetItem(TGravacaoAgenda::Comparecimento(c.Status, c.Reserva.Data, agora));
        marca->setCheckState(c.Status == S("SIM") ? Qt::Checked : Qt::Unchecked);
        // Without this flag the tick still shows attendance but cannot be clicked.
        marca->setFlags(marca->flags() & ~Qt::ItemIsUserCheckable);
        grdConsultas->setItem(i, 0, marca);
        celula(grdConsultas, i, 1, dia(c.Reserva.Data));
        celula(grdConsultas, i, 2, QString::number(c.Reserva.Ordem));
        celula(grdConsultas, i, 3, TGravacaoAgenda::HoraTurno(c.Tipo, c.Reserva.Hora));
        celula(grdConsultas, i, 4, c.Medico);
        celula(grdConsultas, i, 5, c.Especialidade);
        celula(grdConsultas, i, 6, QString::number(c.Unidade));
    }
    if (!m_consultas.isEmpty()) grdConsultas->setCurrentCell(0, 1);
}

// Turned off by carregaSolicitacao for a stored request and on again by NovaSolicitacao. Disabling
// gbAgenda also stops the double click that marks a slot.
void TfrmAgendConsultaPaciente::habilitaAgenda(bool habilitada)
{
    for (QWidget* w : {static_cast<QWidget*>(btnMarcar), static_cast<QWidget*>(btnDesmarcar),
                       static_cast<QWidget*>(gbEscala), static_cast<QWidget*>(gbAgenda)})
        w->setEnabled(habilitada);
}

// With a slot in the list, the patient, unit, specialty and professional are fixed, because
// MarcaHorario copies them from these fields and a request is shown under one set of them.
// Removing the last slot frees them again, while a transfer keeps them fixed throughout. Read-only
// unit, specialty and professional fields also skip their lookup in eventFilter.
void TfrmAgendConsultaPaciente::ajustaBloqueio()
{
    const bool preso = !m_consultas.isEmpty() || m_transferencia;
    gbPaciente->setEnabled(!preso);
    for (QLineEdit* e : {edtCodUnid, edtCodEsp, edtCodMed}) e->setReadOnly(preso);
    for (QToolButton* b : {spbtnUnid, spbtnEsp, spbtnMed}) b->setEnabled(!preso);
}

// Accepts any code; the return value is there to fit the search helper in montaTela, which moves
// the focus on true.
bool TfrmAgendConsultaPaciente::CarregaUnidade()
{
    edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), codigo(edtCodUnid)));
    CarregaEscalaMes();
    return true;
}

// Refuses a specialty that has no row in GRADE_HORARIO for the unit: the name is cleared, the
// message shown and false returned. The check needs both codes. The scale is reloaded even on
// refusal, so its days match the code now in the field.
bool TfrmAgendConsultaPaciente::CarregaEspecialidade()
{
    bool aceita = true;
    const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp);
    if (u > 0 && e > 0) {
        edtNomeEsp->setText(TAgendaPesquisas::NomeEspecialidade(banco(), e));
        if (banco().selectValue(S("select count(*) from GRADE_HORARIO where UNID = ? and ESP = ?"), {u, e}).toInt() == 0) {
            edtNomeEsp->clear();
            TFuncaoGeral::Mensagem(S("Não há Especialidade configurada para esta Unidade"), edtCodEsp);
            aceita = false;
        }
    } else if (e <= 0) {
        edtNomeEsp->clear();
    }
    CarregaEscalaMes();
    return aceita;
}

// Refuses a professional whose ATIVO is N; an empty ATIVO, or one with another value, is accepted.
// The scale is reloaded in both cases.
bool TfrmAgendConsultaPaciente::CarregaProfissional()
{
    bool aceita = true;
    const qint64 m = codigo(edtCodMed);
    edtNomeMed->setText(m > 0 ? TAgendaPesquisas::NomeMedico(banco(), m) : QString());
    if (m > 0
        && banco().selectValue(S("select ATIVO from FUNCIONARIOS where COD = ?"), {m}).toString().trimmed()
               == QLatin1String("N")) {
        const QString nome = edtNomeMed->text();
        edtNomeMed->clear();
        TFuncaoGeral::Mensagem(S("Servidor ") + nome + S(" Inativo!"), edtCodMed);
        aceita = false;
    }
    CarregaEscalaMes();
    return aceita;
}

// Fills the patient panel afresh from the code field. An empty field skips the query and disables
// the list of appointments; a text that is not a number is looked up as -1. m_pac stays for
// MarcaHorario, which refuses when Achado is false and otherwise uses its code, name and programs.
void TfrmAgendConsultaPaciente::CarregaPaciente()
{
    edtIdade->clear();
    const QString t = edtCodPac->text().trimmed();
    m_listaEspera = 0;
    m_pac = TPainelPaciente();
    if (!t.isEmpty()) {
        bool ok = false;
        const qint64 c = t.toLongLong(&ok);
        m_pac = TRegrasAgenda::Paciente(banco(), ok ? c : -1);
    }
    edtNomePac->setText(m_pac.Nome);
    edtNasc->setText(m_pac.Nascimento.isValid() ? dia(m_pac.Nascimento) : QString());
    edtFone->setText(m_pac.Telefones);
    edtSus->setText(m_pac.CartaoSus);
    edtSexo->setText(m_pac.Sexo);
    gbConsultas->setEnabled(!t.isEmpty());
    if (!t.isEmpty() && m_pac.Nascimento.isValid())
        TFuncaoGeral::MostraIdade(edtIdade, m_pac.Nascimento,
                                  dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

// Books the selected slot for the patient in memory; SalvaPendencias writes it later. The checks
// go from the request date and the holiday to the patient and the slot, and the first failure
// stops with its message.
void TfrmAgendConsultaPaciente::MarcaHorario()
{
    const QDate solic = QDate::fromString(dbedtDataSolic->text(), QStringLiteral("dd/MM/yyyy"));
    m_sol.DataSolicitacao = solic;
    const QDate d = dataEscalaSelecionada();
    // The checks sit in a lambda called on the spot: a return leaves just the lambda, and
    // ajustaBloqueio below still runs.
    [&] {
        if (!solic.isValid()) {
            TSolicitacaoAgenda::Aviso(S("Informe a data de solicitação"));
            return;
        }
        // Tested before the empty list, because a blocked holiday leaves m_dia empty and the user
        // would otherwise read about missing slots instead of the holiday.
        if (d.isValid()) {
            const TRegrasAgenda::Feriado f = TRegrasAgenda::PoliticaFeriado(d);
            if (f == TRegrasAgenda::Feriado::Bloqueado) {
                TFuncaoGeral::Mensagem(S("Essa Data esta registrada como Feriado."));
                return;
            }
            if (f == TRegrasAgenda::Feriado::Perguntar
                && !TSolicitacaoAgenda::Pergunta(S("A data é um feriado, deseja agendar assim mesmo?"), S("Verifique a data"))) {
                grdEscala->setFocus();
                return;
            }
        }
        if (m_dia.isEmpty()) {
            TSolicitacaoAgenda::Aviso(S("Sem horário pra marcar"));
            return;
        }
        if (edtCodPac->text().trimmed().isEmpty()) {
            TSolicitacaoAgenda::Aviso(S("Informe o Paciente"));
            return;
        }
        if (!m_pac.Achado) {
            TSolicitacaoAgenda::Aviso(S("Paciente Inválido"));
            return;
        }
        const int linha = grdAgenda->currentRow();
        // Receives the row of the slot the patient already has that day; it is used for
        // PacienteJaMarcado, to move the selection there.
        int propria = -1;
        switch (TRegrasAgenda::VerificaVaga(m_dia, linha, m_pac.Codigo, m_pac.Programas, &propria)) {
        case TRegrasAgenda::Recusa::ListaVazia:
            TSolicitacaoAgenda::Aviso(S("Sem horário pra marcar"));
            return;
        case TRegrasAgenda::Recusa::PacienteJaMarcado:
            TSolicitacaoAgenda::Aviso(S("Paciente já marcado nesta data"));
            grdAgenda->setCurrentCell(propria, 0);
            return;
        case TRegrasAgenda::Recusa::ProgramaExigido:
            TSolicitacaoAgenda::Aviso(S("O Paciente deve estar no programa ") + m_dia[linha].NomePrograma
                                      + S(" para agendar este horario"));
            return;
        case TRegrasAgenda::Recusa::HorarioReservado:
            TSolicitacaoAgenda::Aviso(S("Horario já reservado"));
            return;
        case TRegrasAgenda::Recusa::Nenhuma:
            break;
        }
        // A reference, so the slot in m_dia changes in place and mostraDia shows it as taken. The
        // same slot then goes to two lists: the reservation alone to Novas, the whole record to
        // m_consultas.
        TVagaAgenda& v = m_dia[linha];
        v.Paciente = m_pac.Codigo;
        v.NomePaciente = m_pac.Nome;
        v.Pendente = true;
        TConsulta c;
        c.Reserva.Data = v.Data;
        c.Reserva.Paciente = m_pac.Codigo;
        c.Reserva.Hora = v.Hora;
        c.Reserva.Ordem = v.Ordem;
        c.Reserva.Horario = v.Horario;
        c.Reserva.NomePaciente = m_pac.Nome;
        c.Reserva.ListaEspera = m_listaEspera;
        c.Status = S("NÃO");
        c.Tipo = v.Tipo;
        c.Medico = edtNomeMed->text();
        c.Especialidade = edtNomeEsp->text();
        c.Unidade = codigo(edtCodUnid);
        m_sol.Novas << c.Reserva;
        m_consultas << c;
        // m_consultas is kept by date while Novas keeps the order of booking, so an index in one
        // says nothing about the other. DesmarcaHorario therefore matches by content.
        std::sort(m_consultas.begin(), m_consultas.end(),
                  [](const TConsulta& a, const TConsulta& b) { return a.Reserva.Data < b.Reserva.Data; });
        mostraDia(linha);
        mostraConsultas();
    }();
    ajustaBloqueio();
}

// Takes back a slot held in memory; nothing is deleted from the database here. The slot must hold
// the patient in the field, be in m_consultas and not be marked as attended, and the user has to
// confirm.
void TfrmAgendConsultaPaciente::DesmarcaHorario()
{
    if (m_consultas.isEmpty()) {
        TSolicitacaoAgenda::Aviso(S("Não há horário a excluir."));
        return;
    }
    const int linha = grdAgenda->currentRow();
    if (linha < 0 || linha >= m_dia.size()) return;
    const TVagaAgenda& v = m_dia[linha];
    if (v.Paciente != codigo(edtCodPac)) {
        TSolicitacaoAgenda::Aviso(S("Não é permitido excluir horário de outro paciente"));
        return;
    }
    int achada = -1;
    for (int i = 0; i < m_consultas.size(); ++i)
        if (m_consultas[i].Reserva.Data == v.Data && m_consultas[i].Reserva.Ordem == v.Ordem) achada = i;
    if (achada < 0) {
        TSolicitacaoAgenda::Aviso(S("Não é permitido excluir horário já gravado"));
        return;
    }
    // A copy, since removeAt below destroys the list's own entry while its date and order are
    // still needed.
    const TConsulta c = m_consultas[achada];
    if (c.Status == S("SIM")) {
        TSolicitacaoAgenda::Aviso(S("Não é permitido excluir horário marcado como comparecido."));
        return;
    }
    if (!TSolicitacaoAgenda::Pergunta(S("Deseja remover o agendamento do dia ") + dia(c.Reserva.Data) + S("\n ")
                                          + TGravacaoAgenda::HoraTurno(c.Tipo, c.Reserva.Hora) + S(" ?"),
                                      TdmGeral::TituloSistema()))
        return;
    m_consultas.removeAt(achada);
    // Without this the slot would still be saved later. Date, order and schedule together identify
    // it.
    for (int i = 0; i < m_sol.Novas.size(); ++i)
        if (m_sol.Novas[i].Data == c.Reserva.Data && m_sol.Novas[i].Ordem == c.Reserva.Ordem
            && m_sol.Novas[i].Horario == c.Reserva.Horario) {
            m_sol.Novas.removeAt(i);
            break;
        }
    mostraConsultas();
    CarregaAgendaDia();
    ajustaBloqueio();
}

// Writes m_sol.Novas and tells the caller whether it may leave the request: true when there was
// nothing to save or it was stored, false when the patient is missing or the save did not go
// through. After a conflict Novas is kept, so the user can correct it and try again.
bool TfrmAgendConsultaPaciente::SalvaPendencias(bool Pergunta)
{
    if (!m_sol.TemPendencias()) return true;
    if (edtCodPac->text().trimmed().isEmpty()) {
        Dialogs::message(TMsgIcon::Warning, S("Salvar"), S("Informar o paciente"), mbOK, 0);
        edtCodPac->setFocus();
        return false;
    }
    // Read again, because the field can be edited after the last slot was marked.
    m_sol.DataSolicitacao = QDate::fromString(dbedtDataSolic->text(), QStringLiteral("dd/MM/yyyy"));
    switch (m_sol.Salva(banco(), Pergunta, dbedtDataSolic, S(kConflito))) {
    case TSolicitacaoAgenda::Salvamento::NadaAGravar:
        return true;
    case TSolicitacaoAgenda::Salvamento::Gravado:
        // Stored: nothing pending any more.
        m_sol.Novas.clear();
        m_gravada = true;
        return true;
    case TSolicitacaoAgenda::Salvamento::Conflito:
        // The request stays for its correction; the slot taken meanwhile
        // now shows its patient.
        CarregaAgendaDia();
        return false;
    default:
        return false;
    }
}

// SalvaPendencias also returns true with nothing pending, so the button then just starts a new
// request. When the save fails the form stays as it is for correction.
void TfrmAgendConsultaPaciente::btnGravarClick()
{
    if (edtCodPac->text().trimmed().isEmpty()) return;
    if (SalvaPendencias(false)) NovaSolicitacao();
}

void TfrmAgendConsultaPaciente::btnCancelarClick()
{
    m_sol.Novas.clear();
    NovaSolicitacao();
}

// Starts a new request when Exclui reports Excluida; with another result the present one stays on
// screen.
void TfrmAgendConsultaPaciente::btnExcluirClick()
{
    if (m_sol.Exclui(banco(), m_gravada, m_consultas.size(),
                     S("Realmente deseja apagar todos os agendamentos deste paciente?"))
        == TSolicitacaoAgenda::Exclusao::Excluida)
        NovaSolicitacao();
}

void TfrmAgendConsultaPaciente::btnFecharClick()
{
    SalvaPendencias(true);
    m_sol.Novas.clear();
    m_fechando = true;
    fechaJanela();
}

// Saves the new booking and leaves the selected appointment's date for AgendaTransferencia to
// return. mostraConsultas selects the first row, the earliest date: with the 12th marked and then
// the 10th, the 10th is returned unless the user picks the other row. With no row the date is
// invalid. A failed save keeps the window open.
void TfrmAgendConsultaPaciente::btnGravarTransfClick()
{
    const int r = grdConsultas->currentRow();
    const QDate d = r >= 0 && r < m_consultas.size() ? m_consultas[r].Reserva.Data : QDate();
    if (!SalvaPendencias(false)) return;
    m_diaEscolhido = d;
    m_fechando = true;
    fechaJanela();
}

// Picks a patient from the waiting list of the unit and specialty, so both codes are needed.
// Nothing happens while the patient is locked, since disabling gbPaciente disables the code field
// too.
void TfrmAgendConsultaPaciente::btnEsperaClick()
{
    const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp);
    if (u <= 0 || e <= 0 || !edtCodPac->isEnabled() || edtCodPac->isReadOnly()) return;
    const QString c = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Espera(u, e));
    if (c.isEmpty()) return;
    edtCodPac->setText(c);
    CarregaPaciente();
    m_listaEspera = banco()
                        .selectValue(S("select first 1 COD from LISTA_ESPERA where PAC = ? and UNID_COD = ? and "
                                       "ESPEC_COD = ? and AGENDADO = 'NÃO' order by COD"),
                                     {c.toLongLong(), u, e})
                        .toLongLong();
    edtCodUnid->setFocus();
}

// Codes of the stored requests in ascending order, read anew on each call. A code is listed as
// long as one row of AGENDA_CONSULTA carries it.
QList<qint64> TfrmAgendConsultaPaciente::solicitacoes() const
{
    QList<qint64> r;
    for (const QVariantList& l : banco().select(S("select distinct COD_AGEN_4_PAC from AGENDA_CONSULTA "
                                                  "where COD_AGEN_4_PAC is not null order by 1")))
        r << l[0].toLongLong();
    return r;
}

// Shows a stored request. Its slots go to m_consultas but not to Novas, so nothing is pending and
// a save does not write them again. The patient and the three header codes come from the first
// row, the earliest by date; habilitaAgenda(false) then blocks marking and unmarking.
void TfrmAgendConsultaPaciente::carregaSolicitacao(qint64 cod)
{
    m_sol = TSolicitacaoAgenda();
    m_sol.Tipo = TTipoSolicitacao::PorPaciente;
    m_sol.Nova = false;
    m_sol.Solicitacao = cod;
    m_sol.Usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    m_consultas.clear();
    qint64 med = 0, esp = 0, unid = 0;
    // The inner select finds the schedule type valid at the slot's date, weekday and hour. A null
    // DTTERM counts as 36525 days after the start, about a hundred years. The underscore in
    // TER_A-FEIRA and S_BADO is a LIKE wildcard standing for the accented letter, and S_BADO is
    // the default of decode, which leaves it for weekday 6. Left joins keep a slot whose schedule
    // or professional is missing.
    for (const QVariantList& l : banco().select(
             S("select a.CODIGO, a.DATA, a.PAC, a.HORA, a.ORDEM, a.COMP, a.STATUS, a.DATAREQ, g.MED, g.ESP, g.UNID, "
               "f.NOME, e.NOME, "
               "(select first 1 h.TIPO from FUNCHORA h where h.COMP = a.COMP and a.HORA between h.HORA and h.FINAL "
               " and a.DATA between h.DTINICIO and coalesce(h.DTTERM, dateadd(36525 day to h.DTINICIO)) "
               " and upper(trim(h.DIA)) like decode(extract(weekday from a.DATA), 0, 'DOMINGO', 1, 'SEGUNDA-FEIRA', "
               " 2, 'TER_A-FEIRA', 3, 'QUARTA-FEIRA', 4, 'QUINTA-FEIRA', 5, 'SEXTA-FEIRA', 'S_BADO') order by h.CODIGO) "
               "from AGENDA_CONSULTA a left join GRADE_HORARIO g on g.COD = a.COMP "
               "left join FUNCIONARIOS f on f.COD = g.MED left join ATIVIDADESP e on e.COD = g.ESP "
               "where a.COD_AGEN_4_PAC = ? order by a.DATA, a.ORDEM"),
             {cod})) {
        TConsulta c;
        // The indexes follow the select list: 8, 9 and 10 are MED, ESP and UNID, 11 and 12 the two
        // names, and 13 the type from the inner select. A column inserted in the middle would
        // shift them.
        c.Reserva.Codigo = l[0].toLongLong();
        c.Reserva.Data = l[1].toDate();
        c.Reserva.Paciente = l[2].toLongLong();
        c.Reserva.Hora = l[3].toTime();
        c.Reserva.Ordem = l[4].toInt();
        c.Reserva.Horario = l[5].toInt();
        c.Status = l[6].toString().trimmed();
        m_sol.DataSolicitacao = l[7].toDate();
        c.Medico = l[11].toString();
        c.Especialidade = l[12].toString();
        c.Tipo = l[13].toString();
        c.Unidade = l[10].toLongLong();
        if (m_consultas.isEmpty()) {
            med = l[8].toLongLong();
            esp = l[9].toLongLong();
            unid = c.Unidade;
        }
        m_consultas << c;
    }
    m_gravada = true;
    dbedtCodigo->setText(QString::number(cod));
    dbedtDataSolic->setText(dia(m_sol.DataSolicitacao));
    edtCodPac->setText(m_consultas.isEmpty() ? QString() : QString::number(m_consultas.first().Reserva.Paciente));
    CarregaPaciente();
    mostraConsultas();
    if (!m_consultas.isEmpty()) {
        edtCodUnid->setText(QString::number(unid));
        edtCodEsp->setText(QString::number(esp));
        edtCodMed->setText(QString::number(med));
        edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), unid));
        edtNomeEsp->setText(TAgendaPesquisas::NomeEspecialidade(banco(), esp));
        edtNomeMed->setText(TAgendaPesquisas::NomeMedico(banco(), med));
        // The scale on screen may belong to another request. It is emptied, and m_escalaAberta is
        // reset so the next CarregaEscalaMes queries even with an unchanged key.
        grdEscala->setRowCount(0);
        m_escalaAberta = false;
        m_dia.clear();
        mostraDia(-1);
        habilitaAgenda(false);
    }
    ajustaBloqueio();
}

// Leaves the present request for the one with this code. Pending slots are saved first; if that
// fails, the field gets the old code back and false is returned. A code with no stored request
// starts a new one, as does the -1 that dbedtCodigoExit sends for a text that is not a number.
bool TfrmAgendConsultaPaciente::VaiParaSolicitacao(qint64 cod)
{
    if (!SalvaPendencias(true)) {
        dbedtCodigo->setText(QString::number(m_sol.Solicitacao));
        return false;
    }
    if (solicitacoes().contains(cod)) carregaSolicitacao(cod);
    else NovaSolicitacao();
    return true;
}

// Leaving the field without changing it must not reload the request, so the same number returns at
// once.
void TfrmAgendConsultaPaciente::dbedtCodigoExit()
{
    const QString t = dbedtCodigo->text().trimmed();
    if (t == QString::number(m_sol.Solicitacao)) return;
    bool ok = false;
    const qint64 c = t.toLongLong(&ok);
    VaiParaSolicitacao(ok ? c : -1);
}

void TfrmAgendConsultaPaciente::PesquisaSolicitacao()
{
    const qint64 c = TfrmPesquisaAgenda::PesquisaSolicitacao(0, this);
    // The codes are compared for a stored request only, as an unsaved one carries a provisional
    // number.
    if (m_gravada && c == m_sol.Solicitacao) return;
    VaiParaSolicitacao(c);
}

// Steps through the sorted codes: -2 and 2 go to the ends, -1 and 1 to a neighbour. With codes 3,
// 5, 9 and stored request 5 shown, +1 opens 9, and a further +1 is held at index 2 and does
// nothing. From an unsaved request, back opens the last code and forward the first.
void TfrmAgendConsultaPaciente::Navega(int passo)
{
    const QList<qint64> lista = solicitacoes();
    if (lista.isEmpty()) return;
    int i = m_gravada ? lista.indexOf(m_sol.Solicitacao) : -1;
    if (passo == -2) i = 0;
    else if (passo == 2) i = lista.size() - 1;
    else if (i < 0) i = passo < 0 ? lista.size() - 1 : 0;
    else i = qBound(0, i + passo, int(lista.size()) - 1);
    if (m_gravada && lista[i] == m_sol.Solicitacao) return;
    VaiParaSolicitacao(lista[i]);
}

// F4 saves through the button of whichever panel is visible, the normal or the transfer one. Key
// is set to 0 so that the key counts as used even when the button is disabled.
void TfrmAgendConsultaPaciente::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F4) {
        if (pnlTransferencia->isVisibleTo(this) && btnGravarTransf->isEnabled()) btnGravarTransf->click();
        else if (pnlPadrao->isVisibleTo(this) && btnGravar->isEnabled()) btnGravar->click();
        Key = 0;
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// Gives the code fields their search keys and exit lookups. F2 clicks the search button beside the
// field, and click does nothing on a button that ajustaBloqueio has disabled. Returning true keeps
// a handled key from reaching the field.
bool TfrmAgendConsultaPaciente::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            if (watched == dbedtCodigo) spbtnPesqSolic->click();
            else if (watched == edtCodUnid) spbtnUnid->click();
            else if (watched == edtCodEsp) spbtnEsp->click();
            else if (watched == edtCodMed) spbtnMed->click();
            else if (watched == edtCodPac && edtCodPac->isEnabled() && !edtCodPac->isReadOnly()) spbtnPesqPac->click();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        if (watched == edtCodPac && edtCodPac->isEnabled() && !edtCodPac->isReadOnly()) {
            if (k == Qt::Key_F3) {
                spbtnNovoPac->click();
                return true;
            }
            if (k == Qt::Key_F6) {
                btnEspera->click();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // A read-only field belongs to a locked request, so its lookup, which could show a message
        // and reload the scale, is skipped.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == edtCodUnid && !edtCodUnid->isReadOnly()) CarregaUnidade();
        else if (watched == edtCodEsp && !edtCodEsp->isReadOnly()) CarregaEspecialidade();
        else if (watched == edtCodMed && !edtCodMed->isReadOnly()) CarregaProfissional();
        else if (watched == edtCodPac) CarregaPaciente();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Opens the window for a transfer, waits for it to close and returns the chosen date, or an
// invalid one. The initial values go in before NovaSolicitacao, which applies them, and the
// patient after it, because it clears the patient field.
QDate TfrmAgendConsultaPaciente::AgendaTransferencia(const QDate& diaTransferido, qint64 medico, qint64 especialidade,
                                                     qint64 unidade, qint64 paciente)
{
    QPointer<TfrmAgendConsultaPaciente> f = new TfrmAgendConsultaPaciente;
    f->FormStyle = fsNormal;
    // The object has to outlive its closing, as m_diaEscolhido is read from it below before it is
    // deleted. Should it be destroyed earlier, the QPointer turns null and the result is an
    // invalid date.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->m_transferencia = true;
    f->m_diaTransferido = diaTransferido;
    f->MedicoInicial = medico;
    f->EspecialidadeInicial = especialidade;
    f->UnidadeInicial = unidade;
    f->NovaSolicitacao();
    f->edtCodPac->setText(QString::number(paciente));
    f->CarregaPaciente();
    f->pnlPadrao->hide();
    f->pnlTransferencia->show();
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    // When set, this callback takes the place of the waiting loop and is handed the window
    // directly.
    if (AoExibirTransferencia) {
        AoExibirTransferencia(*f);
    } else {
        QEventLoop laco;
        QObject::connect(f, &QObject::destroyed, &laco, &QEventLoop::quit);
        while (f && f->isVisible()) laco.processEvents(QEventLoop::WaitForMoreEvents);
    }
    QDate r;
    if (f) {
        // m_fechando is set by the window's own closing buttons. If it was closed in another way,
        // no day is returned.
        if (f->m_fechando) r = f->m_diaEscolhido;
        delete f;
    }
    return r;
}
