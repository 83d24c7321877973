/*
 * Books patients into a doctor's slots on one day, gathered as one request. The day's slots sit in
 * m_dia and the bookings not yet written in m_sol.Novas; marking and unmarking work on these, and
 * SalvaPendencias writes them. The date and code edits feed CarregaAgendaDia, which reads the
 * slots and lays the pending bookings over them, and mostraDia paints the result. A new request
 * can be edited, while a stored one is shown with its day and patient groups disabled. Moving to
 * another request goes through VaiParaSolicitacao, which settles pending bookings first.
 */
#include "UAgendamentoData.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAgendaPesquisas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesqAgendaFiltro.h"
#include "UPesquisaAgenda.h"
#include "UPesquisaPacientes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAgendamentoData);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const char* kConflito = "Não foi possivel agendar horarios, \r\npois um dos horario selecionado já está reservado.\r\n"
                        "Lance novamente os Agendamentos";

// An invalid date gives an empty string, so callers can print an unset day without a check.
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void celula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    // The table takes ownership of the item and deletes the one it replaces, so repainting the
    // grid does not pile up items.
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

} // namespace

TfrmAgendamentoData::TfrmAgendamentoData(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAgendamentoData"));
    setWindowTitle(S("Agendar Consulta Médica por Data"));
    // The widgets must exist before the unit rules below, which change the focus policy of
    // edtCodUnid.
    montaTela();
    bool fixa = false;
    m_unidades = TAgendaPesquisas::Unidades(dmConexao ? dmConexao->UnidadesPermitidas : QString(),
                                            dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0,
                                            dmGeral && dmGeral->Administrador, &fixa);
    // With fixa set, the unit edit drops out of the tab sequence but still takes the focus on a
    // click; it is not disabled.
    if (fixa) edtCodUnid->setFocusPolicy(Qt::ClickFocus);
    if (dmConexao) UnidadeInicial = dmConexao->CodigoUnidade.toLongLong();
}

void TfrmAgendamentoData::montaTela()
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
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = edit("dbedtCodigo", 90);
    dbedtDataSolic = edit("dbedtDataSolic", 100);
    dbedtDataSolic->setInputMask(QStringLiteral("99/99/9999;_"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    spbtnPesqSolic = ferramenta("spbtnPesqSolic", S("Pesquisa"));
    spbtnPesqSolic->setAccessibleName(S("Pesquisar solicitação"));

    gbDia = new QGroupBox(this);
    edtData = edit("edtData", 100);
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    lblDiaSemana = componente<QLabel>(gbDia, "lblDiaSemana");
    spbtnPesqData = ferramenta("spbtnPesqData", S("Pesquisar as datas de agendamento de Consultas"));
    spbtnPesqData->setAccessibleName(S("Pesquisar datas de agendamento"));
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
    // The edits were created with the window as parent; adding them to this layout moves them into
    // gbDia. That is what lets gbDia->setEnabled lock the date, the codes and their search buttons
    // together. The same holds for gbPaciente below.
    auto* gd = new QGridLayout(gbDia);
    gd->addWidget(rotulo(S("Data:"), edtData, gbDia), 0, 0);
    gd->addWidget(edtData, 0, 1);
    gd->addWidget(spbtnPesqData, 0, 2);
    gd->addWidget(lblDiaSemana, 0, 3);
    // One entry per lookup, laid out as caption, code, button and name in columns 0 to 3. The rows
    // start at 1 because row 0 holds the date.
    const struct {
        const char* rot;
        QLineEdit* cod;
        QToolButton* b;
        QLineEdit* nome;
    } linhas[] = {{"Unidade:", edtCodUnid, spbtnUnid, edtNomeUnid},
                  {"Especialid.:", edtCodEsp, spbtnEsp, edtNomeEsp},
                  {"Profissional:", edtCodMed, spbtnMed, edtNomeMed}};
    int l = 1;
    for (const auto& x : linhas) {
        gd->addWidget(rotulo(S(x.rot), x.cod, gbDia), l, 0);
        gd->addWidget(x.cod, l, 1);
        gd->addWidget(x.b, l, 2);
        gd->addWidget(x.nome, l, 3);
        ++l;
    }

    gbPaciente = new QGroupBox(this);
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
    edtSexo->setAccessibleName(QStringLiteral("Sexo"));
    auto* gp = new QGridLayout(gbPaciente);
    gp->addWidget(rotulo(S("Paciente:"), edtCodPac, gbPaciente), 0, 0);
    auto* lp = new QHBoxLayout;
    // The casts give the braced list a single element type, without which the range loop does not
    // compile.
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

    btnMarcar = botao<QPushButton>(this, "btnMarcar", S("Paciente"));
    btnMarcar->setAccessibleName(QStringLiteral("Marcar paciente"));
    btnMarcar->setToolTip(S("Adiciona o Paciente na Agenda do Médico"));
    btnDesmarcar = botao<QPushButton>(this, "btnDesmarcar", S("Paciente"));
    btnDesmarcar->setAccessibleName(QStringLiteral("Desmarcar paciente"));
    btnDesmarcar->setToolTip(S("Remove o Paciente Selecionado da Agenda do Médico"));
    // Both buttons show the same caption: each is announced by what it does.
    btnMarcar->setAccessibleName(S("Marcar paciente"));
    btnDesmarcar->setAccessibleName(S("Desmarcar paciente"));

    gbAgenda = new QGroupBox(S("Agenda do Profissional"), this);
    grdAgenda = componente<QTableWidget>(gbAgenda, "grdAgenda");
    grdAgenda->setAccessibleName(gbAgenda->title());
    grdAgenda->setColumnCount(6);
    grdAgenda->setHorizontalHeaderLabels({S("Comp"), S("Ordem"), S("Hora"), S("Turno"), S("Paciente"), S("Programa")});
    grdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgenda->verticalHeader()->hide();
    (new QVBoxLayout(gbAgenda))->addWidget(grdAgenda);

    btnGravar = botao<QPushButton>(this, "btnGravar", S("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Codigo:"), dbedtCodigo, this));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(spbtnPesqSolic);
    topo->addWidget(rotulo(S("Data Solicitação:"), dbedtDataSolic, this));
    topo->addWidget(dbedtDataSolic);
    topo->addStretch();
    for (QWidget* w : {btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(w);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gbDia);
    principal->addWidget(gbPaciente);
    principal->addLayout(linhaDeBotoes({btnMarcar, btnDesmarcar}));
    principal->addWidget(gbAgenda);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    QWidget* ordem[] = {dbedtCodigo, dbedtDataSolic, edtData,  edtCodUnid,  edtCodEsp,  edtCodMed, edtCodPac,
                        btnMarcar,   btnDesmarcar,   grdAgenda, btnGravar,  btnCancelar, btnExcluir, btnFechar};
    // Links each widget to the one before it, so the array's order is the tab order. It runs after
    // all of them have been created.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    // These six edits are the ones eventFilter acts on: F2 opens their search and leaving them
    // checks or loads. The request date is not among them; its text is read when a booking is
    // marked or saved.
    for (QLineEdit* e : {dbedtCodigo, edtData, edtCodPac, edtCodUnid, edtCodEsp, edtCodMed}) e->installEventFilter(this);

    connect(spbtnPesqSolic, &QToolButton::clicked, this, [this] { PesquisaSolicitacao(); });
    connect(spbtnPesqData, &QToolButton::clicked, this, &TfrmAgendamentoData::PesqData);
    // Navega takes -2 and 2 for the first and last request, and -1 and 1 for a step from the
    // current one.
    connect(btnFirst, &QPushButton::clicked, this, [this] { Navega(-2); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { Navega(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navega(1); });
    connect(btnLast, &QPushButton::clicked, this, [this] { Navega(2); });
    connect(btnMarcar, &QPushButton::clicked, this, &TfrmAgendamentoData::MarcaHorario);
    connect(btnDesmarcar, &QPushButton::clicked, this, &TfrmAgendamentoData::DesmarcaHorario);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAgendamentoData::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgendamentoData::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmAgendamentoData::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnEspera, &QPushButton::clicked, this, &TfrmAgendamentoData::btnEsperaClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, [this] {
        QString c;
        PesquisaPacientes()->Pesquisa(c);
        // A blank result leaves the patient on screen untouched.
        if (c.trimmed().isEmpty()) return;
        edtCodPac->setText(c.trimmed());
        // Setting the text from code does not count as leaving the edit, so the patient is loaded
        // here explicitly.
        CarregaPaciente();
        btnMarcar->setFocus();
    });
    connect(spbtnNovoPac, &QToolButton::clicked, this,
            [this] { TRet_Pac::AbreCadastroPaciente(edtCodPac->text().trimmed(), true, 3); });
    connect(spbtnUnid, &QToolButton::clicked, this, [this] {
        const QString c = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Unidade(m_unidades));
        if (c.isEmpty()) return;
        edtCodUnid->setText(c);
        edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), codigo(edtCodUnid)));
        CarregaAgendaDia();
    });
    connect(spbtnEsp, &QToolButton::clicked, this, [this] {
        // The specialities offered are those of a unit, so without a unit code there is nothing to
        // search.
        if (codigo(edtCodUnid) <= 0) return;
        const QString c = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Especialidade(codigo(edtCodUnid)));
        if (c.isEmpty()) return;
        edtCodEsp->setText(c);
        ValidaEspecialidade(true);
        CarregaAgendaDia();
    });
    connect(spbtnMed, &QToolButton::clicked, this, [this] {
        if (codigo(edtCodUnid) <= 0 || codigo(edtCodEsp) <= 0) return;
        const QString c = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Medico(codigo(edtCodUnid), codigo(edtCodEsp)));
        if (c.isEmpty()) return;
        edtCodMed->setText(c);
        // The focus goes on to the patient only when the doctor is accepted, but the day is
        // reloaded in both cases so that the grid matches the codes shown.
        if (ValidaProfissional(true)) edtCodPac->setFocus();
        CarregaAgendaDia();
    });
}

// Blank text or something like "12a" gives 0, and callers treat every value up to 0 as no code.
// This differs from AgendaTela::Codigo, which answers -1 for the same text.
qint64 TfrmAgendamentoData::codigo(const QLineEdit* e) const
{
    bool ok = false;
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void TfrmAgendamentoData::FormClose(QObject* Sender, TCloseAction& Action)
{
    // The base class decides first whether the window may close, so Action is read only after this
    // call.
    TfrmCustomBase::FormClose(Sender, Action);
    if (Action == caNone) return;   // kept open: a check stopped the save
    for (QWidget* w : FormsDaTela())
        if (w != this && w->objectName() == QLatin1String("frmAgendaConsulta"))
            QMetaObject::invokeMethod(w, "CarregaAgendaDia");
}

void TfrmAgendamentoData::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // An empty code edit means no request has been started in this window yet. Otherwise the
    // initial values are applied again only to an unsaved request without pending bookings,
    // because those bookings belong to the day and doctor already chosen.
    if (dbedtCodigo->text().isEmpty()) NovaSolicitacao();
    else if (!m_gravada && m_sol.Novas.isEmpty()) AplicaValoresIniciais();
    edtData->setFocus();
}

// Throws away the current request, pending bookings included, and starts an empty one. Callers
// that must not lose bookings go through SalvaPendencias first.
void TfrmAgendamentoData::NovaSolicitacao()
{
    m_sol = TSolicitacaoAgenda();
    m_sol.Tipo = TTipoSolicitacao::PorData;
    m_sol.Nova = true;
    // The code is provisional: it gives the new request a number to show before anything is
    // written.
    m_sol.Solicitacao = TGravacaoAgenda::CodigoProvisorio(banco(), TTipoSolicitacao::PorData);
    // The session date is preferred to the machine's clock, which serves only when there is no
    // valid session date.
    m_sol.DataSolicitacao = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    m_sol.Usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    // Has to be false before AplicaValoresIniciais, which does nothing for a stored request, and
    // before the speciality and doctor checks, which are skipped for one.
    m_gravada = false;
    m_codigosGravados.clear();
    dbedtCodigo->setText(QString::number(m_sol.Solicitacao));
    dbedtDataSolic->setText(dia(m_sol.DataSolicitacao));
    edtCodPac->clear();
    CarregaPaciente();
    AplicaValoresIniciais();
    habilita(true);
    CarregaAgendaDia();
}

// Puts the day, unit, speciality and doctor given by the opener into the edits. A code of 0 or
// less is shown as blank, and an invalid day becomes today.
void TfrmAgendamentoData::AplicaValoresIniciais()
{
    if (m_gravada) return;
    m_data = DiaInicial.isValid() ? DiaInicial : QDate::currentDate();
    mostraData();
    auto num = [](qint64 v) { return v > 0 ? QString::number(v) : QString(); };
    edtCodUnid->setText(num(UnidadeInicial));
    edtCodEsp->setText(num(EspecialidadeInicial));
    edtCodMed->setText(num(MedicoInicial));
    edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), UnidadeInicial));
    // Checked without messages, since the user has typed nothing yet. The speciality goes first,
    // as in the other places that fill both.
    ValidaEspecialidade(false);
    ValidaProfissional(false);
}

void TfrmAgendamentoData::mostraData()
{
    edtData->setText(m_data.isValid() ? dia(m_data) : QString());
    // The locale is fixed, so the weekday reads in Brazilian Portuguese whatever the system
    // language is.
    lblDiaSemana->setText(m_data.isValid() ? QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(m_data.dayOfWeek())
                                           : QString());
}

void TfrmAgendamentoData::habilita(bool habilitada)
{
    // Disabling gbPaciente also disables edtCodPac, which btnEsperaClick tests before it opens the
    // waiting list. The save, delete and navigation buttons stay enabled.
    for (QWidget* w : {static_cast<QWidget*>(gbDia), static_cast<QWidget*>(gbPaciente), static_cast<QWidget*>(btnMarcar),
                       static_cast<QWidget*>(btnDesmarcar)})
        w->setEnabled(habilitada);
}

bool TfrmAgendamentoData::DaSolicitacao(int linha) const
{
    if (linha < 0 || linha >= m_dia.size()) return false;
    // A row is the request's own when it was marked in this window or when its stored booking is
    // one of those carregaSolicitacao collected. Codigo 0 means the slot has no stored booking and
    // is never looked up.
    return m_dia[linha].Pendente || (m_dia[linha].Codigo != 0 && m_codigosGravados.contains(m_dia[linha].Codigo));
}

// Rebuilds m_dia from the database for the date and codes on screen, then paints it. Changes made
// only in m_dia are lost here; pending bookings survive because they are also kept in m_sol.Novas.
void TfrmAgendamentoData::CarregaAgendaDia()
{
    m_dia.clear();
    int livre = -1;
    if (m_data.isValid()) {
        const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp), m = codigo(edtCodMed);
        // codigo gives 0 for a missing code, while DiaAgenda is given -1 for it.
        m_dia = TRegrasAgenda::DiaAgenda(banco(), m_data, u > 0 ? u : -1, e > 0 ? e : -1, m > 0 ? m : -1);
        livre = TRegrasAgenda::PrimeiraLivre(m_dia);
        // Without this step a slot marked but not yet saved would come back looking free, because
        // the database does not know about it.
        TRegrasAgenda::SobrepoePendentes(m_dia, m_sol.Novas);
    }
    mostraDia(livre);
}

// Paints m_dia row for row, so a grid row number is also an index into m_dia; MarcaHorario and
// DesmarcaHorario rely on this. Sorting the grid would break it. A linha outside the list, such as
// -1, leaves the current cell as it is.
void TfrmAgendamentoData::mostraDia(int linha)
{
    grdAgenda->setRowCount(m_dia.size());
    const QDateTime agora = QDateTime::currentDateTime();
    const QBrush solicitacao = palette().brush(QPalette::Inactive, QPalette::Mid);
    for (int i = 0; i < m_dia.size(); ++i) {
        const TVagaAgenda& v = m_dia[i];
        // Attendance is worked out only for slots with a stored booking; free and pending slots
        // show a blank.
        celula(grdAgenda, i, 0, v.Codigo ? TGravacaoAgenda::Comparecimento(v.Status, v.Data, agora) : QString());
        celula(grdAgenda, i, 1, QString::number(v.Ordem));
        celula(grdAgenda, i, 2, v.Hora.toString(QStringLiteral("HH:mm")));
        celula(grdAgenda, i, 3, TGravacaoAgenda::Turno(v.Hora));
        celula(grdAgenda, i, 4, TRegrasAgenda::CelulaPaciente(v));
        celula(grdAgenda, i, 5, v.NomePrograma);
        // The rows of this request get their own background. This must follow the celula calls,
        // because item() returns null for a cell that has not been filled.
        if (DaSolicitacao(i))
            for (int c = 0; c < grdAgenda->columnCount(); ++c) grdAgenda->item(i, c)->setBackground(solicitacao);
    }
    const bool hora = TRegrasAgenda::MostraHora(m_dia);
    // Hour and shift share one place: exactly one of columns 2 and 3 is visible, depending on what
    // MostraHora says of the whole day.
    grdAgenda->setColumnHidden(2, !hora);
    grdAgenda->setColumnHidden(3, hora);
    // Column 1 is used because it is never hidden, unlike columns 2 and 3.
    if (linha >= 0 && linha < m_dia.size()) grdAgenda->setCurrentCell(linha, 1);
}

// Takes the typed day over as m_data and reloads the slots. True means the day on screen stands,
// false that it was refused and the former day was put back; MarcaHorario stops on false.
bool TfrmAgendamentoData::edtDataExit()
{
    const QDate d = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    // An unchanged day returns at once, so passing through the edit does not repeat the holiday
    // question or reload the slots. A blank edit also passes when no day was set, since two
    // invalid dates compare equal.
    if (d == m_data) return true;
    // Incomplete text and impossible dates such as 31/02/2024 do not parse and end here.
    if (!d.isValid()) {
        mostraData();
        return false;
    }
    // The weekday is shown before the holiday question so that the user sees which day is meant; a
    // refusal resets it through mostraData.
    lblDiaSemana->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(d.dayOfWeek()));
    // A refused day goes back to the day whose slots are shown, so nothing is
    // booked on a day the screen does not show.
    switch (TRegrasAgenda::PoliticaFeriado(d)) {
    case TRegrasAgenda::Feriado::Bloqueado:
        mostraData();
        TFuncaoGeral::Mensagem(S("Essa data está registrada como feriado."), edtData);
        return false;
    case TRegrasAgenda::Feriado::Perguntar:
        if (!TSolicitacaoAgenda::Pergunta(S("A data é um feriado, deseja agendar assim mesmo?"), S("Verifique a data"))) {
            mostraData();
            FocaControleNoForm(this, edtData);
            return false;
        }
        break;
    case TRegrasAgenda::Feriado::NaoFeriado:
        break;
    }
    // Assigned only after every refusal has been ruled out, so m_data and the slots in the grid
    // change together.
    m_data = d;
    CarregaAgendaDia();
    return true;
}

// Lets the user pick a day, speciality and doctor from the schedules of the unit. The search
// starts at the current day, or at today when none is set.
void TfrmAgendamentoData::PesqData()
{
    // gbDia is disabled while bookings are pending or a stored request is shown; the day and
    // doctor must not change then.
    if (!gbDia->isEnabled()) return;
    if (!m_data.isValid()) m_data = QDate::currentDate();
    bool ok = false;
    edtCodUnid->text().trimmed().toLongLong(&ok);
    // Text that is not a number is replaced by the session's unit, so the search has a unit to
    // start from.
    if (!ok && dmConexao) edtCodUnid->setText(dmConexao->CodigoUnidade);
    // Created on first use and kept for later searches. As a child of this window it is deleted
    // with it, and the window flag below makes it open as a window of its own instead of being
    // drawn inside this one.
    if (!m_pesqEscala) m_pesqEscala = new TfrmPesqAgendaFiltro(this);
    m_pesqEscala->setWindowFlag(Qt::Window);
    QDate d;
    qint64 med = 0, esp = 0;
    // The day, doctor and speciality come back through the last three arguments and are used only
    // when the search reports a choice.
    if (!m_pesqEscala->SelecionaEscala(codigo(edtCodUnid), m_data, d, med, esp)) return;
    m_data = d;
    mostraData();
    edtCodEsp->setText(QString::number(esp));
    edtCodMed->setText(QString::number(med));
    edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), codigo(edtCodUnid)));
    // Both codes are already in their edits at this point, which matters because
    // ValidaProfissional looks for the doctor's schedule under the speciality typed.
    ValidaEspecialidade(true);
    ValidaProfissional(true);
    CarregaAgendaDia();
    edtCodPac->setFocus();
}

// Shows the speciality's name and checks that the unit offers it. A missing unit or speciality
// code is accepted with an empty name. False means the speciality was refused and its name
// cleared, while the code stays in the edit for correction.
bool TfrmAgendamentoData::ValidaEspecialidade(bool mensagens)
{
    edtNomeEsp->clear();
    const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp);
    if (u <= 0 || e <= 0) return true;
    edtNomeEsp->setText(TAgendaPesquisas::NomeEspecialidade(banco(), e));
    // A stored request only needs the name: its speciality may no longer be offered by the unit,
    // and the booking must still be displayed.
    if (m_gravada) return true;
    const TPesquisaAgenda p = TAgendaPesquisas::Especialidade(u);
    // The search's own query is wrapped as a subquery, so typing a code admits exactly what the
    // search list would offer. The placeholders are positional, so the speciality has to come
    // after the search's parameters.
    for (const QVariantList& l : banco().select(S("select CODIGO from (") + p.Sql + S(") where CODIGO = ?"),
                                                p.Parametros + QVariantList{e}))
        if (l[0].toLongLong() == e) return true;
    edtNomeEsp->clear();
    if (mensagens) TFuncaoGeral::Mensagem(S("Não há Especialidade Ativa para esta Unidade"), edtCodEsp);
    else FocaControleNoForm(this, edtCodEsp);
    return false;
}

// Shows the doctor's name and looks for a reason to refuse. True means no objection was raised: it
// also covers a blank code, an unknown doctor and a stored request, so callers cannot take it as
// proof that the doctor exists.
bool TfrmAgendamentoData::ValidaProfissional(bool mensagens)
{
    edtNomeMed->clear();
    const qint64 m = codigo(edtCodMed);
    if (m <= 0) return true;
    const QString nome = TAgendaPesquisas::NomeMedico(banco(), m);
    if (nome.isEmpty()) return true;
    edtNomeMed->setText(nome);
    if (m_gravada) return true;
    // Counts the doctor's active schedules for this unit and speciality together, so a doctor who
    // works only at another unit counts as having none.
    const bool temAgenda =
        banco()
            .selectValue(S("select count(*) from GRADE_HORARIO g join FUNCHORA f on f.COMP = g.COD "
                           "where g.MED = ? and g.UNID = ? and g.ESP = ? and f.ATIVO = 1"),
                         {m, codigo(edtCodUnid), codigo(edtCodEsp)})
            .toInt()
        > 0;
    if (!temAgenda) {
        // Without messages a doctor lacking a schedule is let through with the name shown.
        // isVisibleTo asks whether the edit would show if this window were shown, so it works
        // before the window is on screen.
        if (mensagens && edtCodMed->isEnabled() && edtCodMed->isVisibleTo(this)) {
            edtNomeMed->clear();
            TFuncaoGeral::Mensagem(S("Servidor ") + nome + S(" Sem Agenda Disponivel"), edtCodMed);
            return false;
        }
        return true;
    }
    // Reached only by a doctor with an active schedule. Only the value "N" refuses; a blank or
    // null value passes.
    if (banco().selectValue(S("select ATIVO from FUNCIONARIOS where COD = ?"), {m}).toString().trimmed()
        == QLatin1String("N")) {
        edtNomeMed->clear();
        if (mensagens) TFuncaoGeral::Mensagem(S("Servidor ") + nome + S(" Inativo!"), edtCodMed);
        else FocaControleNoForm(this, edtCodMed);
        return false;
    }
    return true;
}

// Loads the patient of the typed code into m_pac and the read-only edits. Blank text makes no
// lookup and leaves a default m_pac, which empties the panel; text that is not a number is looked
// up as -1. NovaSolicitacao and MarcaHorario use the blank case to clear the panel.
void TfrmAgendamentoData::CarregaPaciente()
{
    edtIdade->clear();
    // A waiting-list entry belongs to the patient it was picked for, so each load forgets it.
    // btnEsperaClick therefore sets it after calling this method.
    m_listaEspera = 0;
    const QString t = edtCodPac->text().trimmed();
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
    if (m_pac.Nascimento.isValid())
        TFuncaoGeral::MostraIdade(edtIdade, m_pac.Nascimento,
                                  dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

// Marks the patient in the selected slot, in memory only: the slot in m_dia and a matching entry
// in m_sol.Novas. The checks run from the day to the codes, the request date, the patient and last
// the slot, and the first refusal ends the attempt.
void TfrmAgendamentoData::MarcaHorario()
{
    // A day typed and not yet checked is checked first; refused, nothing is booked.
    if (gbDia->isEnabled() && edtData->text() != (m_data.isValid() ? dia(m_data) : QString()) && !edtDataExit()) return;
    const int linha = grdAgenda->currentRow();
    // The lambda gives every refusal a plain return while the repaint after it still runs.
    [&] {
        // Asked again here because the schedule search and the initial values set m_data without
        // passing through edtDataExit.
        if (m_data.isValid() && TRegrasAgenda::PoliticaFeriado(m_data) == TRegrasAgenda::Feriado::Bloqueado) {
            Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), S("Data selecionada é um feriado"), mbOK);
            return;
        }
        if (!m_data.isValid() || codigo(edtCodUnid) <= 0 || codigo(edtCodEsp) <= 0 || codigo(edtCodMed) <= 0) {
            Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(),
                             S("Primeiro selecione os campos\r\nunidade, especialidade e profissional"), mbOK);
            return;
        }
        m_sol.DataSolicitacao = QDate::fromString(dbedtDataSolic->text(), QStringLiteral("dd/MM/yyyy"));
        if (!m_sol.DataSolicitacao.isValid()) {
            TSolicitacaoAgenda::Aviso(S("Informe a data de solicitação"));
            return;
        }
        if (m_dia.isEmpty()) {
            TSolicitacaoAgenda::Aviso(S("Sem horário pra marcar"));
            return;
        }
        if (edtCodPac->text().trimmed().isEmpty()) {
            TSolicitacaoAgenda::Aviso(S("Informe o Paciente"));
            return;
        }
        // The code was typed but CarregaPaciente found nobody for it.
        if (!m_pac.Achado) {
            TSolicitacaoAgenda::Aviso(S("Paciente Inválido"));
            return;
        }
        // Only Nenhuma leaves the switch and goes on to the booking; each refusal shows its
        // message and returns.
        switch (TRegrasAgenda::VerificaVaga(m_dia, linha, m_pac.Codigo, m_pac.Programas)) {
        case TRegrasAgenda::Recusa::ListaVazia:
            TSolicitacaoAgenda::Aviso(S("Sem horário pra marcar"));
            return;
        case TRegrasAgenda::Recusa::PacienteJaMarcado:
            TSolicitacaoAgenda::Aviso(S("Paciente já marcado nesta data"));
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
        // A reference, so the slot in the grid's list itself changes and the repaint shows the
        // patient at once. Pendente makes DaSolicitacao treat the row as this request's own.
        TVagaAgenda& v = m_dia[linha];
        v.Paciente = m_pac.Codigo;
        v.NomePaciente = m_pac.Nome;
        v.Pendente = true;
        TReservaAgenda r;
        r.Data = m_data;
        r.Paciente = m_pac.Codigo;
        r.Hora = v.Hora;
        // Ordem, Horario and Paciente together are what DesmarcaHorario later uses to find this
        // entry again.
        r.Ordem = v.Ordem;
        r.Horario = v.Horario;
        r.NomePaciente = m_pac.Nome;
        r.ListaEspera = m_listaEspera;
        m_sol.Novas << r;
        // From the first booking on, the day, unit, speciality and doctor are locked, since one
        // request covers one day of one doctor. Removing the last pending booking unlocks them.
        gbDia->setEnabled(false);
        // The panel is emptied for the next patient, so a second click does not book the same one
        // again.
        edtCodPac->clear();
        CarregaPaciente();
    }();
    // Moves on to the next slot, or stays on the last one: with 10 slots, row 4 leads to row 5 and
    // row 9 stays at 9. This also happens after a refusal.
    mostraDia(linha + 1 < m_dia.size() ? linha + 1 : linha);
}

// Takes back a booking marked in this window and not yet saved. Stored bookings are not removed
// here; btnExcluirClick deletes a stored request as a whole.
void TfrmAgendamentoData::DesmarcaHorario()
{
    const int linha = grdAgenda->currentRow();
    if (linha < 0 || linha >= m_dia.size() || m_dia[linha].Paciente == 0) return;
    // A copy, so the values stay valid when CarregaAgendaDia rebuilds m_dia.
    const TVagaAgenda v = m_dia[linha];
    int achada = -1;
    for (int i = 0; i < m_sol.Novas.size(); ++i)
        if (m_sol.Novas[i].Ordem == v.Ordem && m_sol.Novas[i].Paciente == v.Paciente && m_sol.Novas[i].Horario == v.Horario)
            achada = i;
    // The slot is taken, but not by a pending entry of this request, so the booking belongs to the
    // database.
    if (achada < 0) {
        TSolicitacaoAgenda::Aviso(S("Este agendamento não pertence a está solicitação."));
        return;
    }
    if (v.Status.trimmed() == QLatin1String("SIM")) {
        TSolicitacaoAgenda::Aviso(S("Não é permitido excluir horário marcado como comparecido."));
        return;
    }
    if (!TSolicitacaoAgenda::Pergunta(S("Deseja remover o agendamento de ") + v.NomePaciente + S(" ?"),
                                      TdmGeral::TituloSistema()))
        return;
    m_sol.Novas.removeAt(achada);
    // With no pending booking left, the day and doctor may be changed again.
    if (m_sol.Novas.isEmpty()) gbDia->setEnabled(true);
    // The slot is read afresh from the database instead of being blanked in place, which also
    // shows a booking another station may have made there meanwhile.
    CarregaAgendaDia();
}

// Writes the pending bookings. True means the caller may carry on, not that something was written:
// it is also returned when nothing was pending and after a conflict. False keeps the bookings and
// the request on screen.
bool TfrmAgendamentoData::SalvaPendencias(bool Pergunta)
{
    if (!m_sol.TemPendencias()) return true;
    // Read again from the edit, because the user may have changed it after the last booking was
    // marked.
    m_sol.DataSolicitacao = QDate::fromString(dbedtDataSolic->text(), QStringLiteral("dd/MM/yyyy"));
    switch (m_sol.Salva(banco(), Pergunta, dbedtDataSolic, S(kConflito))) {
    case TSolicitacaoAgenda::Salvamento::NadaAGravar:
        return true;
    case TSolicitacaoAgenda::Salvamento::Gravado:
        // Once written they must leave the list, or the next check for pending changes would find
        // them again.
        m_sol.Novas.clear();
        m_gravada = true;
        return true;
    case TSolicitacaoAgenda::Salvamento::Conflito:
        // Discarded: the day shows who holds the slots now.
        m_sol.Novas.clear();
        gbDia->setEnabled(true);
        CarregaAgendaDia();
        return true;
    // A refusal or a waiting-list entry already taken ends here: the bookings stay pending for the
    // user to correct.
    default:
        return false;
    }
}

void TfrmAgendamentoData::btnGravarClick()
{
    // The click itself is the consent, so no question is asked. A fresh request follows whenever
    // SalvaPendencias lets the caller carry on.
    if (SalvaPendencias(false)) NovaSolicitacao();
}

void TfrmAgendamentoData::btnCancelarClick()
{
    // Pending bookings are dropped without a question, and nothing has been written that would
    // need undoing.
    m_sol.Novas.clear();
    NovaSolicitacao();
}

void TfrmAgendamentoData::btnExcluirClick()
{
    // The number of stored bookings comes from the set filled by carregaSolicitacao. Any outcome
    // but Excluida leaves the request on screen as it was.
    if (m_sol.Exclui(banco(), m_gravada, m_codigosGravados.size(), S("Realmente deseja apagar o agendamento?"))
        == TSolicitacaoAgenda::Exclusao::Excluida)
        NovaSolicitacao();
}

// Picks a patient from the waiting list of the unit, speciality and day on screen. All three are
// needed, and a disabled patient edit, as with a stored request, stops it.
void TfrmAgendamentoData::btnEsperaClick()
{
    const qint64 u = codigo(edtCodUnid), e = codigo(edtCodEsp);
    if (u <= 0 || e <= 0 || !m_data.isValid() || !edtCodPac->isEnabled()) return;
    const QString c = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Espera(u, e, m_data));
    if (c.isEmpty()) return;
    edtCodPac->setText(c);
    CarregaPaciente();
    // The search returns the patient, not the entry, so the entry is looked up again. If the
    // patient has several open ones for the same unit, speciality and day, the one with the lowest
    // code is taken.
    m_listaEspera = banco()
                        .selectValue(S("select first 1 COD from LISTA_ESPERA where PAC = ? and UNID_COD = ? and "
                                       "ESPEC_COD = ? and DATA = ? and AGENDADO = 'NÃO' order by COD"),
                                     {c.toLongLong(), u, e, m_data})
                        .toLongLong();
    btnMarcar->setFocus();
}

QList<qint64> TfrmAgendamentoData::solicitacoes() const
{
    QList<qint64> r;
    // Several bookings share one request code, hence the distinct; the ascending order is what
    // Navega steps through. The list is read on each call, so requests saved elsewhere meanwhile
    // are included.
    for (const QVariantList& l : banco().select(S("select distinct COD_AGEN_4_DATA from AGENDA_CONSULTA "
                                                  "where COD_AGEN_4_DATA is not null order by 1")))
        r << l[0].toLongLong();
    return r;
}

// Shows a stored request, locked against changes of day or patient. The caller has to settle
// pending bookings beforehand, because m_sol is replaced at once.
void TfrmAgendamentoData::carregaSolicitacao(qint64 cod)
{
    m_sol = TSolicitacaoAgenda();
    m_sol.Tipo = TTipoSolicitacao::PorData;
    m_sol.Nova = false;
    m_sol.Solicitacao = cod;
    m_sol.Usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    // Set before the two checks below, so they fill in the names without refusing a speciality or
    // doctor that is no longer active.
    m_gravada = true;
    m_codigosGravados.clear();
    qint64 med = 0, esp = 0, unid = 0;
    for (const QVariantList& l :
         banco().select(S("select a.CODIGO, a.DATA, a.DATAREQ, g.MED, g.ESP, g.UNID from AGENDA_CONSULTA a "
                          "left join GRADE_HORARIO g on g.COD = a.COMP where a.COD_AGEN_4_DATA = ? order by a.ORDEM"),
                        {cod})) {
        // The set is empty only on the first row, so the day, request date and codes come from the
        // booking with the lowest ORDEM, while every row adds its code. With bookings 501 and 502,
        // the header is that of 501 and both rows are highlighted.
        if (m_codigosGravados.isEmpty()) {
            m_data = l[1].toDate();
            m_sol.DataSolicitacao = l[2].toDate();
            med = l[3].toLongLong();
            esp = l[4].toLongLong();
            unid = l[5].toLongLong();
        }
        m_codigosGravados.insert(l[0].toLongLong());
    }
    dbedtCodigo->setText(QString::number(cod));
    dbedtDataSolic->setText(dia(m_sol.DataSolicitacao));
    mostraData();
    edtCodUnid->setText(QString::number(unid));
    edtCodEsp->setText(QString::number(esp));
    edtCodMed->setText(QString::number(med));
    edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), unid));
    ValidaEspecialidade(false);
    ValidaProfissional(false);
    edtCodPac->clear();
    CarregaPaciente();
    // Needs the day, the three codes and m_codigosGravados in place, since they choose the slots
    // and decide which rows are marked as the request's own.
    CarregaAgendaDia();
    habilita(false);
}

// The one way to another request for the code edit, the search and the navigation buttons. It asks
// whether to save pending bookings, and a No keeps the user on the current request.
bool TfrmAgendamentoData::VaiParaSolicitacao(qint64 cod)
{
    if (!SalvaPendencias(true)) {
        // The edit may hold the code the user tried to go to, so the code of the request still on
        // screen is put back.
        dbedtCodigo->setText(QString::number(m_sol.Solicitacao));
        return false;
    }
    m_sol.Novas.clear();
    // A code that is not among the stored requests, such as the -1 passed for text that is not a
    // number, starts a new request.
    if (solicitacoes().contains(cod)) carregaSolicitacao(cod);
    else NovaSolicitacao();
    return true;
}

void TfrmAgendamentoData::dbedtCodigoExit()
{
    const QString t = dbedtCodigo->text().trimmed();
    // Leaving the edit without a change must neither ask about saving nor reload the request.
    if (t == QString::number(m_sol.Solicitacao)) return;
    bool ok = false;
    const qint64 c = t.toLongLong(&ok);
    VaiParaSolicitacao(ok ? c : -1);
}

void TfrmAgendamentoData::PesquisaSolicitacao()
{
    const qint64 c = TfrmPesquisaAgenda::PesquisaSolicitacao(1, this);
    // Picking the stored request already on screen changes nothing.
    if (m_gravada && c == m_sol.Solicitacao) return;
    VaiParaSolicitacao(c);
}

void TfrmAgendamentoData::Navega(int passo)
{
    const QList<qint64> lista = solicitacoes();
    if (lista.isEmpty()) return;
    // An unsaved request has no place in the list, which -1 stands for.
    int i = m_gravada ? lista.indexOf(m_sol.Solicitacao) : -1;
    // From an unsaved request, a step back goes to the last stored one and a step forward to the
    // first. Otherwise the step is kept within the list: in {3, 7, 9}, a step forward from 7 gives
    // 9, and another stays on 9.
    if (passo == -2) i = 0;
    else if (passo == 2) i = lista.size() - 1;
    else if (i < 0) i = passo < 0 ? lista.size() - 1 : 0;
    else i = qBound(0, i + passo, int(lista.size()) - 1);
    // At either end the step leads to the same request, so it is not loaded again.
    if (m_gravada && lista[i] == m_sol.Solicitacao) return;
    VaiParaSolicitacao(lista[i]);
}

// Handles the shortcut keys of the edits and the checks made on leaving them. A key that was
// handled is consumed by returning true; focus events are always passed on to the base class as
// well.
bool TfrmAgendamentoData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            // The keys press the buttons instead of calling the searches. A disabled button
            // ignores click(), so F2 cannot change the day or the codes while gbDia is locked.
            if (watched == dbedtCodigo) spbtnPesqSolic->click();
            else if (watched == edtData) spbtnPesqData->click();
            else if (watched == edtCodUnid) spbtnUnid->click();
            else if (watched == edtCodEsp) spbtnEsp->click();
            else if (watched == edtCodMed) spbtnMed->click();
            else if (watched == edtCodPac) spbtnPesqPac->click();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        if (watched == edtCodPac && k == Qt::Key_F3) {
            spbtnNovoPac->click();
            return true;
        }
        if (watched == edtCodPac && k == Qt::Key_F6) {
            btnEspera->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // The day and its codes are handled only while gbDia is enabled, which keeps them fixed
        // under pending bookings and stored requests.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == edtData && gbDia->isEnabled()) edtDataExit();
        else if (watched == edtCodUnid && gbDia->isEnabled()) {
            edtNomeUnid->setText(TAgendaPesquisas::NomeUnidade(banco(), codigo(edtCodUnid)));
            CarregaAgendaDia();
        } else if (watched == edtCodEsp && gbDia->isEnabled()) {
            // The name shown when the edit got the focus. If it was not blank and the check now
            // gives another one, the doctor is cleared, as he was chosen for the former
            // speciality: going from "Cardiologia" to "Pediatria" empties him, while filling in a
            // blank speciality keeps him.
            const QString antes = m_especialidadeMostrada;
            ValidaEspecialidade(true);
            if (!antes.isEmpty() && antes != edtNomeEsp->text()) {
                edtCodMed->clear();
                edtNomeMed->clear();
            }
            CarregaAgendaDia();
        } else if (watched == edtCodMed && gbDia->isEnabled()) {
            ValidaProfissional(true);
            CarregaAgendaDia();
        } else if (watched == edtCodPac) {
            CarregaPaciente();
        }
    } else if (event->type() == QEvent::FocusIn && watched == edtCodEsp) {
        // Kept on entry because ValidaEspecialidade overwrites the name before the comparison on
        // leaving can be made.
        m_especialidadeMostrada = edtNomeEsp->text();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
