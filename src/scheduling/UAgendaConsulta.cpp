/*
 * Shows one professional's bookings at one unit for one day and acts on the selected row: confirm
 * or undo attendance, cancel, transfer, print, or open a booking window. CarregaAgendaDia fills
 * Linhas and the grid from the unit, professional and day edits. The actions find their row
 * through LinhaAtual, and those that change a booking reload the list when they finish. Confirming
 * attendance opens an embedded reception window whose save writes the FAA and the booking's "SIM"
 * in one transaction. PodeMarcar, read in FormShow, gates attendance, cancelling and transfer, so
 * the window must be shown before those actions can work.
 */
#include "UAgendaConsulta.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAgendConsultaPaciente.h"
#include "UAgendaPesquisas.h"
#include "UAgendaTela.h"
#include "UAgendamentoData.h"
#include "UDateEdit.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UGravacaoAgenda.h"
#include "UImprimeFAA.h"
#include "ReportGenerator.h"
#include "ULayout.h"
#include "URecepcao.h"
#include "URel_Agenda_Paciente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScopeGuard>

REGISTRA_CLASSE(TfrmAgendaConsulta);

namespace {

// Literals go through UTF-8 because stored status values carry accents: "NÃO" compared as Latin-1
// would not match. Plain ASCII values such as "SIM" may use QLatin1String.
QString S(const char* t) { return QString::fromUtf8(t); }

qint64 codigoDe(const QLineEdit* e) { return AgendaTela::Codigo(e); }

// Without a connection module the session unit is 0.
qint64 unidadeSessao() { return dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0; }

QDateTime agora()
{
    // The server's clock decides what counts as a future day, so a workstation with a wrong date
    // does not change the rule. The local clock serves only when the server gives no valid time.
    const QDateTime servidor = TFuncaoGeralConsultas::DataHoraServidor();
    return servidor.isValid() ? servidor : QDateTime::currentDateTime();
}

} // namespace

TfrmAgendaConsulta::TfrmAgendaConsulta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmAgendaConsulta"));
    setWindowTitle(S("Agenda de Consultas"));
    montaTela();
    // setText does not emit editingFinished, so nothing is loaded here. FormShow looks up the
    // unit's name and loads the first day list.
    edtCodUnidade->setText(QString::number(unidadeSessao()));
}

// The edits lose the focus while the window goes: their exits must not run
// on a window half destroyed.
TfrmAgendaConsulta::~TfrmAgendaConsulta()
{
    // The grid is in this list because its currentCellChanged slot reads Linhas, which is
    // destroyed before the base class deletes the child widgets.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodUnidade, edtCodMedico, dtpDia, dbgrdAgenda})
        w->disconnect(this);
}

void TfrmAgendaConsulta::montaTela()
{
    edtCodUnidade = componente<QLineEdit>(this, "edtCodUnidade");
    spbtnUnidade = botao<QToolButton>(this, "spbtnUnidade", S("..."));
    spbtnUnidade->setAccessibleName(S("Pesquisar unidade"));
    edtNomeUnidade = componente<QLineEdit>(this, "edtNomeUnidade");
    edtCodMedico = componente<QLineEdit>(this, "edtCodMedico");
    spbtnMedico = botao<QToolButton>(this, "spbtnMedico", S("..."));
    spbtnMedico->setAccessibleName(S("Pesquisar profissional"));
    edtNomeMedico = componente<QLineEdit>(this, "edtNomeMedico");
    for (QLineEdit* e : {edtNomeUnidade, edtNomeMedico}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // A click on a search button leaves the focus in the edit, so editingFinished does not fire
    // and reload the list before the search opens.
    for (QToolButton* b : {spbtnUnidade, spbtnMedico}) b->setFocusPolicy(Qt::NoFocus);
    edtCodUnidade->setMaximumWidth(70);
    edtCodMedico->setMaximumWidth(70);
    btnAgendarData = botao<QPushButton>(this, "btnAgendarData", S("Agendar\n por Data"));
    btnAgendarPaciente =
        botao<QPushButton>(this, "btnAgendarPaciente", S("Agendar\n por Paciente"));
    btnAgendarData->setAccessibleName(S("Agendar por Data"));
    btnAgendarPaciente->setAccessibleName(S("Agendar por Paciente"));
    btnDiaAnterior = botao<QPushButton>(this, "btnDiaAnterior", S("<"));
    btnDiaSeguinte = botao<QPushButton>(this, "btnDiaSeguinte", S(">"));
    dtpDia = componente<QDateEdit>(this, "dtpDia");
    dtpDia->setAccessibleName(QStringLiteral("Dia"));
    dtpDia->setCalendarPopup(true);
    dtpDia->setDisplayFormat(S("dd/MM/yyyy"));
    dtpDia->setMinimumDate(QDate(2001, 1, 1));
    // Set before dateChanged is connected, so building the window runs no query. For the same
    // reason the weekday label is filled once by hand further down.
    dtpDia->setDate(QDate::currentDate());
    dtpDia->setAccessibleName(S("Dia da agenda"));
    lblDiaSemana = new QLabel(this);
    lblDiaSemana->setObjectName(S("lblDiaSemana"));

    dbgrdAgenda = componente<QTableWidget>(this, "dbgrdAgenda");
    dbgrdAgenda->setAccessibleName(S("Agenda"));
    dbgrdAgenda->setColumnCount(7);
    dbgrdAgenda->setHorizontalHeaderLabels(
        {S("Compareceu"), S("Ordem"), S("Turno"), S("Hora"), S("Paciente"), S("Especialidade"), S("Programa")});
    dbgrdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdAgenda->verticalHeader()->hide();
    dbgrdAgenda->horizontalHeader()->setStretchLastSection(true);

    btnComparecimento = botao<QPushButton>(this, "btnComparecimento", S("Compareceu"));
    btnComparecimento->setToolTip(S("Confirma o comparecimento do paciente. Gera a FAA. "));
    btnCancelarAgendamento = botao<QPushButton>(this, "btnCancelarAgendamento", S("Cancelar Agendamento"));
    btnCancelarAgendamento->setToolTip(S("Cancelamento de consultas"));
    btnTransferirAgendamento = botao<QPushButton>(this, "btnTransferirAgendamento", S("Transferir Agendamento"));
    btnTransferirAgendamento->setToolTip(S("Cancelamento de consultas"));

    btnEmissaoFAA = botao<QPushButton>(this, "btnEmissaoFAA", S("Emissão FAA"));
    btnEmissaoFAA->setToolTip(S("Imprime a FAA do Paciente"));
    btnComprovante = botao<QPushButton>(this, "btnComprovante", S("Comprovante"));
    btnComprovante->setToolTip(S("Emite comprovante do Paciente"));
    btnListaPacientes = botao<QPushButton>(this, "btnListaPacientes", S("Lista Pacientes"));
    btnListaPacientes->setToolTip(S("Relação de Pacientes"));
    popComprovante = new QMenu(btnComprovante);
    popComprovante->setObjectName(S("popComprovante"));
    popComprovante->addAction(S("Configurar modelo de impressão"));
    btnComprovante->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu entries are rebuilt on each right click, before the menu is shown, so
    // popComprovantePopup has to come first.
    connect(btnComprovante, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popComprovantePopup();
        popComprovante->popup(btnComprovante->mapToGlobal(pos));
    });

    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(S("Unidade:"), edtCodUnidade, this, S("lblUnidade")), 0, 0);
    grade->addWidget(edtCodUnidade, 0, 1);
    grade->addWidget(spbtnUnidade, 0, 2);
    grade->addWidget(edtNomeUnidade, 0, 3);
    grade->addWidget(rotulo(S("Profissional:"), edtCodMedico, this, S("lblProfissional")), 1, 0);
    grade->addWidget(edtCodMedico, 1, 1);
    grade->addWidget(spbtnMedico, 1, 2);
    grade->addWidget(edtNomeMedico, 1, 3);
    grade->addWidget(btnAgendarData, 0, 4, 2, 1);
    grade->addWidget(btnAgendarPaciente, 0, 5, 2, 1);
    auto* dia = new QHBoxLayout;
    dia->addWidget(btnDiaAnterior);
    dia->addWidget(dtpDia);
    dia->addWidget(btnDiaSeguinte);
    dia->addWidget(lblDiaSemana);
    dia->addStretch();
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(grade);
    raiz->addLayout(dia);
    raiz->addWidget(dbgrdAgenda, 1);
    raiz->addLayout(linhaDeBotoes({btnComparecimento, btnEmissaoFAA, btnComprovante, btnListaPacientes, btnCancelarAgendamento,
                                 btnTransferirAgendamento}));
    setTabOrder(edtCodUnidade, edtCodMedico);
    setTabOrder(edtCodMedico, dtpDia);
    setTabOrder(dtpDia, dbgrdAgenda);

    connect(edtCodUnidade, &QLineEdit::editingFinished, this, &TfrmAgendaConsulta::edtCodUnidadeExit);
    connect(edtCodMedico, &QLineEdit::editingFinished, this, &TfrmAgendaConsulta::edtCodMedicoExit);
    connect(spbtnUnidade, &QToolButton::clicked, this, &TfrmAgendaConsulta::spbtnUnidadeClick);
    connect(spbtnMedico, &QToolButton::clicked, this, &TfrmAgendaConsulta::spbtnMedicoClick);
    connect(btnAgendarData, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnAgendarDataClick);
    connect(btnAgendarPaciente, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnAgendarPacienteClick);
    // The day buttons only move the date; the dateChanged handler below does the reload. A step
    // before 01/01/2001 is held at the minimum date, and no reload follows because the date stays
    // the same.
    connect(btnDiaAnterior, &QPushButton::clicked, this, [this] { dtpDia->setDate(dtpDia->date().addDays(-1)); });
    connect(btnDiaSeguinte, &QPushButton::clicked, this, [this] { dtpDia->setDate(dtpDia->date().addDays(1)); });
    // This is the one path by which a day change reaches the list, whether it was typed, picked in
    // the calendar, stepped with the buttons or set after a transfer.
    connect(dtpDia, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!d.isValid() || d.year() <= 2000) return;
        lblDiaSemana->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(d.dayOfWeek()));
        CarregaAgendaDia();
    });
    lblDiaSemana->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(dtpDia->date().dayOfWeek()));
    connect(dbgrdAgenda, &QTableWidget::currentCellChanged, this, [this] { AtualizaBotaoComparecimento(); });
    connect(dbgrdAgenda, &QTableWidget::cellDoubleClicked, this, [this] { dblClickLinha(); });
    connect(btnComparecimento, &QPushButton::clicked, this, &TfrmAgendaConsulta::MarcaComparecimento);
    connect(btnCancelarAgendamento, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnCancelarAgendamentoClick);
    connect(btnTransferirAgendamento, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnTransferirAgendamentoClick);
    connect(btnEmissaoFAA, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnEmissaoFAAClick);
    connect(btnComprovante, &QPushButton::clicked, this, &TfrmAgendaConsulta::btnComprovanteClick);
    // An EAbort ends the print silently. It is caught here because an exception must not travel
    // out of a slot into Qt's event loop.
    connect(btnListaPacientes, &QPushButton::clicked, this, [this] {
        try {
            btnListaPacientesClick();
        } catch (const EAbort&) {
        }
    });
}

void TfrmAgendaConsulta::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Only the stored value "S" grants the permission; the default "F" and anything else refuse
    // it. It is read again at each showing, so a changed permission takes effect when the window
    // is next shown.
    PodeMarcar = TFuncaoConfig::LeConfigUsuario(QString(), S("Agenda_Comparec"), S("F")).trimmed() == QLatin1String("S");
    edtNomeUnidade->setText(TAgendaPesquisas::NomeUnidade(*Conexao(), Unidade()));
    CarregaAgendaDia();
    edtCodMedico->setFocus(Qt::OtherFocusReason);
}

void TfrmAgendaConsulta::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // F2 opens the search that belongs to the focused edit. Key is passed by reference and zeroed
    // to mark the key as consumed; in any other field, F2 goes on to the base class.
    if (Key == Qt::Key_F2 && Shift == Qt::NoModifier) {
        if (focusWidget() == edtCodUnidade) {
            Key = 0;
            spbtnUnidadeClick();
            return;
        }
        if (focusWidget() == edtCodMedico) {
            Key = 0;
            spbtnMedicoClick();
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

qint64 TfrmAgendaConsulta::Unidade() const { return codigoDe(edtCodUnidade); }
qint64 TfrmAgendaConsulta::Medico() const { return codigoDe(edtCodMedico); }

// The pointer goes straight into Linhas and dies with the next CarregaAgendaDia. Code that opens a
// window or reloads must copy what it needs first. The result is null when the grid has no current
// row or Linhas is already cleared.
const TLinhaAgendaDia* TfrmAgendaConsulta::LinhaAtual() const
{
    const int r = dbgrdAgenda->currentRow();
    return r >= 0 && r < Linhas.size() ? &Linhas[r] : nullptr;
}

// ---------------------------------------------------------------- the day list

void TfrmAgendaConsulta::CarregaAgendaDia()
{
    // Taken before the row count changes, since shrinking the grid can move the current row.
    const int anterior = dbgrdAgenda->currentRow();
    const QDate dia = dtpDia->date();
    Linhas.clear();
    const QVector<TVagaAgenda> vagas = TRegrasAgenda::DiaAgenda(*Conexao(), dia, Unidade(), 0, Medico());
    // Speciality names are cached for this one load, so each code is looked up once: 20 slots in 2
    // specialities cost 2 lookups, not 20.
    QHash<int, QString> especialidades;
    for (const TVagaAgenda& v : vagas) {
        TLinhaAgendaDia l;
        l.Vaga = v;
        if (!especialidades.contains(v.Especialidade))
            especialidades.insert(v.Especialidade, TAgendaPesquisas::NomeEspecialidade(*Conexao(), v.Especialidade));
        l.NomeEspecialidade = especialidades.value(v.Especialidade);
        // Only a slot that holds a booking (Codigo above 0) can have an FAA. When several FAAs
        // point to the booking, the lowest COD is taken, the same choice as in the undo and print
        // queries.
        if (v.Codigo > 0)
            l.CodAtendimento = Conexao()
                                   ->selectValue(S("select first 1 COD from ATENDNOVO where AGENDA = ? order by COD"),
                                                 {v.Codigo})
                                   .toLongLong();
        Linhas << l;
    }
    // One moment serves all the rows, so two bookings of the same list are not judged against
    // different times.
    const QDateTime momento = agora();
    const bool mostraHora = TRegrasAgenda::MostraHora(vagas);
    // Columns 2 (Turno) and 3 (Hora) exclude each other: exactly one is visible, chosen for the
    // whole day and not per row.
    dbgrdAgenda->setColumnHidden(2, mostraHora);
    dbgrdAgenda->setColumnHidden(3, !mostraHora);
    // Linhas is complete by now. Changing the row count may emit currentCellChanged, whose slot
    // reads Linhas through LinhaAtual.
    dbgrdAgenda->setRowCount(Linhas.size());
    for (int r = 0; r < Linhas.size(); ++r) {
        const TVagaAgenda& v = Linhas[r].Vaga;
        const QStringList celulas{v.Codigo > 0 ? TGravacaoAgenda::Comparecimento(v.Status, dia, momento) : QString(),
                                  QString::number(v.Ordem),
                                  TGravacaoAgenda::Turno(v.Hora),
                                  TGravacaoAgenda::HoraTurno(v.Tipo, v.Hora),
                                  TRegrasAgenda::CelulaPaciente(v),
                                  Linhas[r].NomeEspecialidade,
                                  v.NomePrograma};
        for (int c = 0; c < celulas.size(); ++c) dbgrdAgenda->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    // Keeps the row position, not the booking, across a reload. With 5 rows left, a former row 7
    // becomes row 4, and -1 (no row) becomes row 0.
    if (!Linhas.isEmpty()) dbgrdAgenda->setCurrentCell(qBound(0, anterior, int(Linhas.size()) - 1), 0);
    // Attendance can be marked only at the unit of the session; the day list of another unit can
    // be viewed but not confirmed.
    btnComparecimento->setEnabled(Unidade() == unidadeSessao());
    // Called directly because a reload that leaves the current cell where it was emits no
    // currentCellChanged, while the status behind that cell may have changed.
    AtualizaBotaoComparecimento();
}

void TfrmAgendaConsulta::AtualizaBotaoComparecimento()
{
    const TLinhaAgendaDia* l = LinhaAtual();
    btnComparecimento->setText(l && l->Vaga.Status == QLatin1String("SIM") ? S("Não Compareceu") : S("Compareceu"));
}

void TfrmAgendaConsulta::edtCodUnidadeExit()
{
    CarregaAgendaDia();
    edtNomeUnidade->setText(TAgendaPesquisas::NomeUnidade(*Conexao(), Unidade()));
    if (Medico() < 0) return;
    // The professional stays in the edit only if active and if this unit has at least one
    // GRADE_HORARIO row for them with an active FUNCHORA. Otherwise code and name are cleared, so
    // that the new unit is not paired with someone who has no schedule there.
    const auto r = Conexao()->select(
        S("select F.ATIVO, (select count(*) from GRADE_HORARIO G where G.MED = F.COD and G.UNID = ? and exists "
          "(select 1 from FUNCHORA H where H.COMP = G.COD and H.ATIVO = 1)) from FUNCIONARIOS F where F.COD = ?"),
        {Unidade(), Medico()});
    if (r.isEmpty() || r[0][0].toString().trimmed() != QLatin1String("S") || r[0][1].toInt() == 0) {
        edtCodMedico->clear();
        edtNomeMedico->clear();
    }
}

void TfrmAgendaConsulta::edtCodMedicoExit()
{
    CarregaAgendaDia();
    // The name is blank until the code is proved below, and btnEmissaoFAAClick relies on that by
    // refusing to print while it is empty.
    edtNomeMedico->clear();
    if (Medico() < 0) return;
    const auto r = Conexao()->select(S("select F.NOME, F.ATIVO from FUNCIONARIOS F where F.COD = ? and exists "
                                       "(select 1 from FUNCESP E where E.CODFUNC = F.COD and E.UNID = ? and E.ATIVO = 'S')"),
                                     {Medico(), Unidade()});
    // A code without an active FUNCESP link to this unit ends here with a blank name and no
    // message. The message below is for a linked professional whose own record is not active.
    if (r.isEmpty()) return;
    if (r[0][1].toString().trimmed() != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(S("Servidor ") + r[0][0].toString() + S(" inativo ou sem agenda ativa nesta unidade!"));
        edtCodMedico->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtNomeMedico->setText(r[0][0].toString());
}

void TfrmAgendaConsulta::spbtnUnidadeClick()
{
    const QList<qint64> unidades = TAgendaPesquisas::Unidades(dmConexao ? dmConexao->UnidadesPermitidas : QString(),
                                                              unidadeSessao(), TFuncaoGeral::UsuarioMaster());
    const QString cod = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Unidade(unidades));
    if (cod.isEmpty()) return;
    // setText does not emit editingFinished, so the exit handler is called by hand to reload the
    // list, show the name and check the professional.
    edtCodUnidade->setText(cod);
    edtCodUnidadeExit();
}

void TfrmAgendaConsulta::spbtnMedicoClick()
{
    const QString cod = TAgendaPesquisas::Pesquisa(TAgendaPesquisas::MedicoDia(Unidade()));
    if (cod.isEmpty()) return;
    edtCodMedico->setText(cod);
    edtCodMedicoExit();
}

// ---------------------------------------------------------------- attendance

void TfrmAgendaConsulta::dblClickLinha()
{
    // A double click can only confirm, never undo: it needs a booking whose status is "NÃO". The
    // unit is tested again because the disabled button does not stop a double click in the grid.
    const TLinhaAgendaDia* l = LinhaAtual();
    if (l && l->Vaga.Codigo > 0 && l->Vaga.Status == S("NÃO") && Unidade() == unidadeSessao()) MarcaComparecimento();
}

// Toggles the attendance of the selected booking. The day must have begun by the server clock: a
// booking for the 10th is refused at 23:00 on the 9th and accepted during the 10th or later.
// Status "NÃO" leads to confirmation, and any other value leads to the undo path. The list is
// reloaded even if the user gave up, so the grid shows what is stored.
void TfrmAgendaConsulta::MarcaComparecimento()
{
    // 1.
    if (!PodeMarcar) {
        TFuncaoGeral::Mensagem(S("Este usuário não tem permissão para marcar comparecimento de paciente"));
        return;
    }
    // 2.
    if (!(agora() > QDateTime(dtpDia->date(), QTime(0, 0)))) {
        TFuncaoGeral::Mensagem(S("Não é possivel confirmar o comparecimento de uma agenda futura"));
        return;
    }
    // 3.
    const TLinhaAgendaDia* l = LinhaAtual();
    if (!l || l->Vaga.Paciente <= 0 || l->Vaga.Codigo <= 0) {
        TFuncaoGeral::Mensagem(S("Nenhum Paciente selecionado."));
        return;
    }
    // 4.
    if (l->Vaga.Status == S("NÃO")) ConfirmaComparecimento();
    else DesfazComparecimento();
    // 5.
    CarregaAgendaDia();
}

void TfrmAgendaConsulta::ConfirmaComparecimento()
{
    // A copy, because the modal window below runs an event loop in which Linhas may be reloaded. v
    // refers to this copy, not to the list.
    const TLinhaAgendaDia linha = *LinhaAtual();
    const TVagaAgenda& v = linha.Vaga;
    // 1. Embedded: no FAA of its own, no other FAA listed.
    auto* f = new TfrmRecepcao(this);
    // Giving it a parent with Qt::Window keeps it a separate window that is still owned by the
    // agenda.
    f->setParent(this, Qt::Window);
    f->FormStyle = fsNormal;
    f->ModoUnicaFAA = true;
    try {
        // 2. and 3.
        f->AbreLista();
        f->NovaFAA();
        // 4.
        TClientDataSet* at = f->cdsAtendNovo;
        at->SetValue(S("PAC"), v.Paciente);
        at->SetValue(S("DATA"), dtpDia->date());
        at->SetValue(S("MED"), Medico());
        // A slot booked by period has no exact time, so HORA stays unset. Any other slot stores
        // hours and minutes without a separator: 14:30 becomes "1430".
        if (v.Tipo.trimmed().compare(S("Por Período"), Qt::CaseInsensitive) != 0)
            at->SetValue(S("HORA"), v.Hora.toString(S("hhmm")));
        at->SetValue(S("UNID"), Unidade());
        at->SetValue(S("MOT"), S("CONSULTA - ") + linha.NomeEspecialidade);
        at->SetValue(S("AGENDA"), v.Codigo);
        // 5. The booking is marked attended inside the FAA's own save; a
        // booking cancelled or moved meanwhile refuses the whole save.
        m_agendaPerdida = false;
        // The reception window's save button now runs GravaRecepcao, which calls the window's own
        // save and then handles the notes, the printing and the closing.
        f->AcaoGravar = [this, f] { GravaRecepcao(f); };
        const qint64 codigo = v.Codigo;
        const qint64 paciente = v.Paciente;
        const QDate dia = dtpDia->date();
        // Booking, patient and day are captured by value, so the check compares with what was
        // selected when the window opened. "is distinct from" also matches a null status, which
        // "<>" would not.
        f->GravaNaTransacaoFAA = [this, codigo, paciente, dia](DbTransaction& tr, qint64) {
            const int n = tr.execute(S("update AGENDA_CONSULTA set STATUS = ? where CODIGO = ? and PAC = ? and DATA = ? "
                                       "and STATUS is distinct from ?"),
                                     {S("SIM"), codigo, paciente, dia, S("SIM")});
            // One updated row means the booking was still there and unattended. Zero means it was
            // deleted, moved to another day or patient, or already marked "SIM". Returning false
            // then refuses the FAA, and the flag tells GravaRecepcao why.
            if (n == 1) return true;
            m_agendaPerdida = true;
            TFuncaoGeral::Mensagem(S("Este agendamento foi cancelado ou alterado em outra estação. A FAA não foi gerada."));
            return false;
        };
        // 6.
        for (QWidget* w : std::initializer_list<QWidget*>{f->btnCancelar, f->btnExcluir, f->BtnFirst, f->BtnPrior,
                                                          f->BtnNext, f->BtnLast, f->SpdPesquisaFaa, f->spbtnCriaPac,
                                                          f->sbtCadPaciente, f->spbtnPesqPac})
            w->hide();
        // Patient and date stay locked because the update above tests the values captured from the
        // booking, not those in the window. An edit here would mark this booking attended with an
        // FAA for someone else or for another day.
        for (QWidget* w : std::initializer_list<QWidget*>{f->dbedtCodigo, f->dbedtCodPac, f->dbedtDataFAA})
            w->setEnabled(false);
        // 7.
        f->dbedtCodPacExit();
        f->dbedtCodMedExit();
        f->dbedtCodUnidExit();
        // 8. The booking's "SIM" was written with the FAA.
        if (AoExibirRecepcao) QTimer::singleShot(0, f, [f] { if (AoExibirRecepcao) AoExibirRecepcao(*f); });
        // The test hook queued just above fires inside this modal loop. It is tied to f, so it is
        // dropped if the window is deleted first.
        TFuncaoConfig::MostraModal(f, false);
    } catch (...) {
        // Frees the window on the failure path before the error goes on. Otherwise it would live
        // on as a hidden child until the agenda itself is destroyed.
        delete f;
        throw;
    }
    // 9.
    delete f;
}

void TfrmAgendaConsulta::GravaRecepcao(TfrmRecepcao* f)
{
    // 1.
    if (f->cboxCarater->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(S("Informar o caráter de atendimento."), f->cboxCarater);
        return;
    }
    TClientDataSet* at = f->cdsAtendNovo;
    // Text and modified flag are read before the save, so nothing the save does to the editor can
    // lose the user's change.
    const bool obsAlterada = f->dbmemObsPaciente->document()->isModified();
    const QString obs = f->dbmemObsPaciente->toPlainText();
    // 2.
    if (!f->SalvaPendencias(false) || !f->Gravou) {
        // Nothing of this FAA may stay: its booking is gone.
        if (m_agendaPerdida) {
            // Only a lost booking closes the window. After any other refused save it stays open,
            // so the user can correct the entry and save again.
            f->CancelaFAA();
            f->close();
        }
        return;
    }
    const QString paciente = at->FieldByName(S("PAC"))->AsString();
    // Written only when the user edited the notes, so an untouched text does not overwrite one
    // changed elsewhere. It runs as a command of its own after the FAA is saved, so its failure
    // does not take back the FAA.
    if (obsAlterada)
        TFuncaoConfig::ExecutaComando(S("UPDATE PACIENTES SET OBSE_PACIENTES = ? WHERE CODI_PACIENTES = ?"), true,
                                      {obs, paciente.toLongLong()});
    const QString cod = at->FieldByName(S("COD"))->AsString();
    if (f->ChkImprimeFAA->isChecked() && !cod.isEmpty())
        ImprimeFAA(cod, at->FieldByName(S("MED"))->AsString(), at->FieldByName(S("ENFERM"))->AsString(), paciente,
                   at->FieldByName(S("UNID"))->AsString(), f->edtModeloFAA->text(), f->cboxConvenios->currentText(),
                   false);
    // Set only after a completed save, which keeps this ending distinct from a cancelled window.
    f->ResultadoModal = 1;
    f->close();
}

void TfrmAgendaConsulta::DesfazComparecimento()
{
    const TLinhaAgendaDia linha = *LinhaAtual();
    const qint64 codigo = linha.Vaga.Codigo;
    // Asked again instead of using CodAtendimento from the list, since another workstation may
    // have created or deleted the FAA after the list was loaded.
    const qint64 faa =
        Conexao()->selectValue(S("select first 1 COD from ATENDNOVO where AGENDA = ? order by COD"), {codigo}).toLongLong();
    // With no FAA there is nothing to delete, so the status simply goes back to "NÃO", without a
    // question.
    if (faa <= 0) {
        TFuncaoConfig::ExecutaComando(S("update AGENDA_CONSULTA set STATUS = ? where CODIGO = ?"), true,
                                      {S("NÃO"), codigo});
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         S("Já foi gerado uma FAA para esta Agenda!\r\nPara reverter o comparecimento será necessário "
                           "excluí-la.\r\n\r\nTem certeza que deseja excluir? "),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // The FAA's deletion and the booking's "NÃO" in this window's own
    // transaction: both or neither.
    std::unique_ptr<DbTransaction> tr;
    try {
        tr = Conexao()->startTransaction();
        // The deletion works inside the transaction passed to it and is committed here, together
        // with the status. If it returns false, the rollback leaves both the FAA and the "SIM" as
        // they were.
        if (TfrmRecepcao::ExcluiFAA(faa, this, tr.get())) {
            tr->execute(S("update AGENDA_CONSULTA set STATUS = ? where CODIGO = ?"), {S("NÃO"), codigo});
            tr->commit();
            return;
        }
        tr->rollback();
    } catch (const DbError& e) {
        // tr is still null when startTransaction itself failed, hence the test before the
        // rollback.
        if (tr && tr->isActive()) tr->rollback();
        TFuncaoGeral::Mensagem(S("Não foi possível reverter o comparecimento.\r\r") + e.message());
        return;
    }
    // Reached only when ExcluiFAA returned false; success and database errors have already
    // returned.
    TFuncaoGeral::Mensagem(S("A FAA não foi excluída. O comparecimento foi mantido."));
}

// ---------------------------------------------------------------- booking windows

qint64 TfrmAgendaConsulta::EspecialidadeParaAgendar() const
{
    // The selected slot's speciality wins, as the one the user is looking at. Without one, an
    // active speciality of the professional at this unit is used, or 0 if there is none. Missing
    // codes are sent as 0.
    if (const TLinhaAgendaDia* l = LinhaAtual(); l && l->Vaga.Especialidade > 0) return l->Vaga.Especialidade;
    const qint64 medico = Medico(), unidade = Unidade();
    return Conexao()
        ->selectValue(S("select first 1 CODESP from FUNCESP where CODFUNC = ? and UNID = ? and ATIVO = 'S'"),
                      {medico > 0 ? medico : 0, unidade > 0 ? unidade : 0})
        .toLongLong();
}

// Opens a booking window, or brings forward one already open, and hands it the unit, professional,
// speciality and day. Returns null when the window could not be created. The values are set before
// the window is shown, so they are in place during its opening.
QWidget* TfrmAgendaConsulta::abreAgendamento(const QString& nome)
{
    // 1.
    QWidget* w = TFuncaoConfig::CriaForm(nome, dmConexao && dmConexao->LetraMaiuscula == 1, true, 2);
    if (!w) return nullptr;
    // 2.
    const qint64 unidade = qMax<qint64>(Unidade(), 0), medico = qMax<qint64>(Medico(), 0);
    const qint64 especialidade = EspecialidadeParaAgendar();
    const QDate dia = dtpDia->date();
    // 3. A window holding a request's bookings keeps what it shows.
    if (auto* p = qobject_cast<TfrmAgendConsultaPaciente*>(w)) {
        p->UnidadeInicial = unidade;
        p->MedicoInicial = medico;
        p->EspecialidadeInicial = especialidade;
        p->DiaInicial = dia;
        // A filled code means the window already has a request in progress. If that request has no
        // bookings, the new values are applied at once. If it has some, only the Inicial fields
        // change and the screen stays as it is. A fresh window, with an empty code, gets just the
        // fields.
        const bool iniciada = !p->dbedtCodigo->text().isEmpty();
        if (iniciada && p->ListaVazia()) p->AplicaValoresIniciais();
    } else if (auto* d = qobject_cast<TfrmAgendamentoData*>(w)) {
        d->UnidadeInicial = unidade;
        d->MedicoInicial = medico;
        d->EspecialidadeInicial = especialidade;
        d->DiaInicial = dia;
        const bool iniciada = !d->dbedtCodigo->text().isEmpty();
        if (iniciada && d->ListaVazia()) {
            // The values go in first, because the day list is then loaded from them.
            d->AplicaValoresIniciais();
            d->CarregaAgendaDia();
        }
    }
    // 4.
    if (w->isVisible()) {
        // Inside the MDI area the visible frame is the QMdiSubWindow around the form, so it is the
        // one to activate. raise and activateWindow cover a window that stands on its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        w->raise();
        w->activateWindow();
    } else {
        TFuncaoConfig::MostraForm(w);
    }
    // Done after showing and also for a window that kept its bookings: it picks a day in the month
    // list and leaves the request alone.
    if (auto* p = qobject_cast<TfrmAgendConsultaPaciente*>(w)) p->SelecionaDia(dia);
    return w;
}

void TfrmAgendaConsulta::btnAgendarDataClick() { abreAgendamento(S("frmAgendamentoData")); }

void TfrmAgendaConsulta::btnAgendarPacienteClick() { abreAgendamento(S("frmAgendConsultaPaciente")); }

// ---------------------------------------------------------------- cancelling

void TfrmAgendaConsulta::btnCancelarAgendamentoClick()
{
    const TLinhaAgendaDia* l = LinhaAtual();
    // An empty slot is ignored silently here, while the transfer reports it with a message.
    if (!l || l->Vaga.Paciente <= 0 || l->Vaga.Codigo <= 0) return;
    // 1.
    if (!PodeMarcar) {
        TFuncaoGeral::Mensagem(S("Este usuário não tem permissão para cancelar a consulta"));
        return;
    }
    // 2.
    if (l->Vaga.Status == QLatin1String("SIM")) {
        Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         S("Não é permitido excluir um horário que já esteja marcado como comparecido."), mbOK);
        return;
    }
    // 3.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         S("Deseja remover o agendamento para o paciente ") + l->Vaga.NomePaciente + S(" ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // An attendance confirmed meanwhile on another workstation keeps its booking.
    TFuncaoConfig::ExecutaComando(S("delete from AGENDA_CONSULTA where CODIGO = ? and STATUS is distinct from ?"), true,
                                  {l->Vaga.Codigo, S("SIM")});
    // The reload also shows when the delete matched nothing. If the list said "NÃO" and another
    // workstation has since stored "SIM", the booking stays and now appears as attended.
    CarregaAgendaDia();
}

// ---------------------------------------------------------------- transfer

void TfrmAgendaConsulta::btnTransferirAgendamentoClick()
{
    const TLinhaAgendaDia* l = LinhaAtual();
    // 1.
    if (!l || l->Vaga.Paciente <= 0 || l->Vaga.Codigo <= 0) {
        TFuncaoGeral::Mensagem(S("Nenhum paciente selecionado."));
        return;
    }
    // 2.
    if (!PodeMarcar) {
        TFuncaoGeral::Mensagem(S("Este usuário não tem permissão para transferir a consulta do paciente"));
        return;
    }
    // 3.
    if (l->Vaga.Status == QLatin1String("SIM")) {
        Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         S("Não é permitido transferir um horário que esteja marcado como comparecido."), mbOK);
        return;
    }
    // 4.
    const QString nome = l->Vaga.NomePaciente;
    // Code and name are copied because the transfer window makes an open day agenda reload its
    // list when it closes, after which l no longer points to a valid row.
    const qint64 codigo = l->Vaga.Codigo;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         S("Deseja transferir o agendamento do paciente ") + nome + S(" ?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    bool ok = false;
    // toLongLong gives 0 for text that is not a number, so ok is needed to pass -1, meaning no
    // professional, for an empty edit.
    const qint64 medico = edtCodMedico->text().trimmed().toLongLong(&ok);
    const qint64 unidade = edtCodUnidade->text().trimmed().toLongLong();
    const QDate novoDia = TfrmAgendConsultaPaciente::AgendaTransferencia(
        l->Vaga.Data.isValid() ? l->Vaga.Data : dtpDia->date(), ok ? medico : -1, l->Vaga.Especialidade, unidade,
        l->Vaga.Paciente);
    // 5.
    if (!novoDia.isValid()) return;
    // The new booking is already stored at this point and the old one goes last, so an
    // interruption leaves the patient with two bookings instead of none. Answering no keeps both
    // on purpose.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         S("Deseja excluir o agendamento anterior do paciente ") + nome + S(" ?"), mbYes | mbNo, mbNo)
        == mbYes)
        // An attendance confirmed meanwhile on another workstation keeps its booking.
        TFuncaoConfig::ExecutaComando(S("delete from AGENDA_CONSULTA where CODIGO = ? and STATUS is distinct from ?"),
                                      true, {codigo, S("SIM")});
    dtpDia->setDate(novoDia);
    // Needed when the new day is the one already shown: setDate then emits no dateChanged and
    // nothing would reload.
    CarregaAgendaDia();
}

// ---------------------------------------------------------------- prints

void TfrmAgendaConsulta::btnEmissaoFAAClick()
{
    if (!dtpDia->date().isValid() || edtNomeUnidade->text().isEmpty() || edtNomeMedico->text().isEmpty()) return;
    btnEmissaoFAA->setEnabled(false);
    // The button is disabled against a second click during printing, and the guard enables it
    // again on each return below and on an exception.
    const auto reabilita = qScopeGuard([this] { btnEmissaoFAA->setEnabled(true); });
    // 1.
    const TLinhaAgendaDia* l = LinhaAtual();
    if (!l || l->Vaga.Paciente <= 0 || l->Vaga.Codigo <= 0) {
        TFuncaoGeral::Mensagem(S("Não existe paciente agendado para esse horário"));
        return;
    }
    // 2.
    const QString ficha = Conexao()->selectValue(S("select first 1 FICHA from CONFIG")).toString().trimmed();
    // The flag separates a real model 0 from text that is not a number, since toInt returns 0 for
    // both.
    bool numero = false;
    const int modelo = ficha.toInt(&numero);
    if (ficha.isEmpty() || !numero) {
        TFuncaoGeral::Mensagem(S("Modelo de emissão de FAA inválido"));
        return;
    }
    // 3. Only a confirmed booking has an FAA to print.
    const auto r = Conexao()->select(S("select first 1 COD, MED, ENFERM, PAC, UNID from ATENDNOVO where AGENDA = ? order by COD"),
                                     {l->Vaga.Codigo});
    if (r.isEmpty()) {
        // Without an FAA the model only decides the message. Model 4 ends silently, and a number
        // not named here, such as 2, gets the last text.
        if (modelo == 0) TFuncaoGeral::Mensagem(S("Não há Paciente com consulta confirmada!"));
        else if (modelo == 1 || modelo == 3) TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        else if (modelo != 4) TFuncaoGeral::Mensagem(S("Não há paciente com consulta confirmada!"));
        return;
    }
    const QVariantList& a = r[0];
    ImprimeFAA(a[0].toString(), a[1].toString(), QString(), a[3].toString(), a[4].toString(), ficha, QString(), true);
}

void TfrmAgendaConsulta::btnComprovanteClick()
{
    const TLinhaAgendaDia* l = LinhaAtual();
    if (!l || l->Vaga.Codigo <= 0) {
        TFuncaoGeral::Mensagem(S("Agendamento [") + S("] não encontrado"));
        return;
    }
    // The names of this window and button identify the report's place, and popComprovantePopup
    // passes the same pair, so the menu configures the model printed here. Renaming either object
    // would break that link.
    ReportGenerator()->Imprimir(objectName(), btnComprovante->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {S("CODIGO")}, {l->Vaga.Codigo});
}

void TfrmAgendaConsulta::popComprovantePopup()
{
    ReportGenerator()->MontaMenuModelos(S("Comprovante"), objectName(), 4, popComprovante, btnComprovante);
}

void TfrmAgendaConsulta::btnListaPacientesClick()
{
    // 1.
    if (edtCodUnidade->text().trimmed().isEmpty() || edtCodMedico->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Profissional deve ser selecionado"));
        return;
    }
    // 2. The speciality of the current slot.
    const TLinhaAgendaDia* l = LinhaAtual();
    // With no current row the speciality is 0, which goes into the filter as an ordinary value and
    // does not mean every speciality.
    const qint64 especialidade = l ? l->Vaga.Especialidade : 0;
    // A booking has no unit, professional or speciality of its own in this query; they come from
    // its GRADE_HORARIO row through COMP. The left join keeps a booking whose speciality name is
    // missing, while the inner joins drop one whose patient, unit or professional row does not
    // exist.
    const QString sql =
        S("select A.DATA, U.NFAN, E.NOME as ESP, F.NOME as MED, A.PAC as COD, P.NOME_PACIENTES as PAC, A.HORA, A.STATUS "
          "from AGENDA_CONSULTA A "
          "join GRADE_HORARIO G on G.COD = A.COMP "
          "join UPS U on U.COD = G.UNID "
          "left join ATIVIDADESP E on E.COD = G.ESP "
          "join FUNCIONARIOS F on F.COD = G.MED "
          "join PACIENTES P on P.CODI_PACIENTES = A.PAC "
          "where A.DATA = ? and G.UNID = ? and G.MED = ? and G.ESP = ? "
          "order by A.HORA, P.NOME_PACIENTES");
    try {
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        // 3.
        Tfrm_Rel_Agenda_Paciente rel;
        rel.Dia(dtpDia->date().toString(S("dd/MM/yyyy")));
        rel.cdsPrincipal->Close();
        rel.cdsPrincipal->CommandText = sql;
        // The values follow the order of the question marks: day, unit, professional, speciality.
        rel.cdsPrincipal->SetParams({dtpDia->date(), Unidade(), Medico(), especialidade});
        rel.cdsPrincipal->Open();
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const DbError& e) {
        // 4.
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    }
}
