/*
 * Shows a unit's month one week at a time, with the doctors on duty under each day, and opens the
 * chosen doctor's day with its bookings and free places. Leaving the month or unit edit, or
 * changing either by button, redraws from the month's first week; Anterior and Próxima then walk
 * inside that month. The walk rests on two fields: m_atual, the day the next week starts from, and
 * m_primeira, set while the first week shows. Each drawing method must leave both right for the
 * next step. The grid is also the data passed on: the day window receives the cell's text, its
 * stored codes and the column's date heading.
 */
#include "UAgendaSemana.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UAgendaRegras.h"
#include "UAgendaTela.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_agenda_semana);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString dia(const QDate& d) { return d.toString(S("dd/MM/yyyy")); }

// Column of a weekday: Sunday first.
int coluna(const QDate& d) { return d.dayOfWeek() % 7; }

QLineEdit* leitura(QWidget* pai, const char* nome) { return AgendaTela::Edit(pai, nome, 0, true); }

} // namespace

// ---------------------------------------------------------------- the doctor's day

Tfrm_agenda_med::Tfrm_agenda_med(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_agenda_med"));
    setWindowTitle(S("Agenda do Médico"));
    edtData = leitura(this, "edtData");
    edtEspecialidade = leitura(this, "edtEspecialidade");
    edtMedico = leitura(this, "edtMedico");
    edtUnidade = leitura(this, "edtUnidade");
    lblConsultas = new QLabel(this);
    lblConsultas->setObjectName(S("lblConsultas"));
    lblCapacidade = new QLabel(this);
    lblCapacidade->setObjectName(S("lblCapacidade"));
    grdAgenda = componente<QTableWidget>(this, "grdAgenda");
    grdAgenda->setColumnCount(4);
    grdAgenda->setHorizontalHeaderLabels({S("Ordem"), S("Nome do Paciente"), S("Hora"), S("Ok")});
    for (int c = 0; c < 4; ++c) grdAgenda->setColumnWidth(c, QList<int>{40, 250, 50, 40}[c]);
    grdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgenda->verticalHeader()->hide();
    auto* g = new QGridLayout;
    g->addWidget(rotulo(S("Data Agend.:"), edtData, this), 0, 0);
    g->addWidget(edtData, 0, 1);
    g->addWidget(rotulo(S("Especialidade.:"), edtEspecialidade, this), 0, 2);
    g->addWidget(edtEspecialidade, 0, 3);
    g->addWidget(rotulo(S("Nome Médico:"), edtMedico, this), 1, 0);
    g->addWidget(edtMedico, 1, 1);
    g->addWidget(rotulo(S("Unidade.:"), edtUnidade, this), 1, 2);
    g->addWidget(edtUnidade, 1, 3);
    auto* c = new QHBoxLayout;
    c->addWidget(new QLabel(S("Cons.:"), this));
    c->addWidget(lblConsultas);
    c->addWidget(new QLabel(S("de"), this));
    c->addWidget(lblCapacidade);
    c->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdAgenda, 1);
    v->addLayout(c);
}

void Tfrm_agenda_med::MostraAgenda(const QString& data, const QString& nomeUnidade, qint64 unidade, const QString&,
                                   const QString& nomeMedico, const QString& nomeEspecialidade, qint64 medico,
                                   qint64 especialidade)
{
    // 1.
    edtData->setText(data);
    edtUnidade->setText(nomeUnidade);
    edtEspecialidade->setText(nomeEspecialidade);
    edtMedico->setText(nomeMedico);
    setWindowTitle(S("Agenda de ") + nomeMedico + S(" em ") + data);
    move(x(), 150);
    resize(width(), 400);
    // The date comes back from text, so the caller must write it as dd/MM/yyyy, as the week's
    // heading cells do. Text that does not parse gives an invalid date, and the list stays empty.
    carrega(QDate::fromString(data, S("dd/MM/yyyy")), unidade, medico, especialidade);
}

void Tfrm_agenda_med::carrega(const QDate& d, qint64 unidade, qint64 medico, qint64 especialidade)
{
    // Everything is cleared before the early returns below, so a bad date or a day without a
    // schedule leaves an empty window and not the previous list.
    m_linhas.clear();
    m_capacidade = 0;
    grdAgenda->setRowCount(0);
    lblConsultas->clear();
    lblCapacidade->clear();
    if (!d.isValid()) return;
    DbConnection& c = *Conexao();
    // 2. The schedule of that day and its slots, as the day list numbers them.
    const int grade =
        c.selectValue(S("select OUT_GRADE from PR_GRADE_DO_DIA(?, ?, ?, ?)"), {d, unidade, especialidade, medico}).toInt();
    if (grade <= 0) return;
    QVector<QTime> horas;
    for (const QVariantList& l : c.select(S("select OUT_HORA from PR_VAGAS_GRADE(?, ?) order by OUT_ORDEM"), {d, grade}))
        horas << l[0].toTime();
    // Capacity is the number of slots the schedule yields, whether or not they are booked.
    m_capacidade = horas.size();
    // 3. and 4. The bookings in their order, each with the hour of its place.
    const auto reservas = c.select(S("select P.NOME_PACIENTES, A.STATUS, A.ORDEM from AGENDA_CONSULTA A "
                                     "join PACIENTES P on P.CODI_PACIENTES = A.PAC where A.DATA = ? and A.COMP = ? "
                                     "order by A.ORDEM"),
                                   {d, grade});
    // The inner join leaves out a booking whose patient row is missing, so it is neither listed
    // nor counted.
    for (int i = 0; i < reservas.size(); ++i) {
        TLinha l;
        l.Seq = i + 1;
        l.Cod = i + 1;
        l.Nome = reservas[i][0].toString();
        l.Status = reservas[i][1].toString();
        // Bookings can outnumber the slots: with 3 slots and 4 bookings the fourth row has a blank
        // hour and the labels read 4 of 3.
        l.Hora = i < horas.size() ? horas[i].toString(S("hh:mm")) : QString();
        m_linhas << l;
    }
    lblConsultas->setText(QString::number(reservas.size()));
    lblCapacidade->setText(QString::number(m_capacidade));
    // 5. The free places.
    for (int i = int(reservas.size()); i < m_capacidade; ++i) {
        // Numbering goes on from the bookings: 10 slots with 4 booked add rows 5 to 10, without
        // name or hour. When the bookings fill or exceed the capacity, the loop adds nothing.
        TLinha l;
        l.Seq = i + 1;
        l.Cod = i + 1;
        l.Status = S("NÃO");
        m_linhas << l;
    }
    // The rows must exist before setItem, which ignores a cell outside the table. The table takes
    // ownership of the items.
    grdAgenda->setRowCount(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinha& l = m_linhas[r];
        const QStringList celulas{QString::number(l.Seq), l.Nome, l.Hora, l.Status};
        for (int k = 0; k < 4; ++k) {
            auto* it = new QTableWidgetItem(celulas[k]);
            if (k != 1) it->setTextAlignment(Qt::AlignCenter);
            grdAgenda->setItem(r, k, it);
        }
    }
}

// ---------------------------------------------------------------- the week

Tfrm_agenda_semana::Tfrm_agenda_semana(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_agenda_semana"));
    setWindowTitle(S("Agendamentos de Consulta da Semana"));
    montaTela();
}

Tfrm_agenda_semana::~Tfrm_agenda_semana()
{
    // The edits are children and are destroyed after this body has run. With the filters gone, a
    // focus-out raised during that teardown is no longer sent to this form.
    edtMesAno->removeEventFilter(this);
    edtCodUnidade->removeEventFilter(this);
}

void Tfrm_agenda_semana::montaTela()
{
    edtMesAno = componente<QLineEdit>(this, "edtMesAno");
    // The mask lets only digits in, but an incomplete or impossible month can still be left in the
    // edit; inicioMes catches those.
    edtMesAno->setInputMask(S("99/9999;_"));
    edtMesAno->setMaximumWidth(80);
    btnMesAnt = botao<QToolButton>(this, "btnMesAnt", S("<"));
    btnMesProx = botao<QToolButton>(this, "btnMesProx", S(">"));
    edtCodUnidade = componente<QLineEdit>(this, "edtCodUnidade");
    edtCodUnidade->setReadOnly(true);
    edtCodUnidade->setMaximumWidth(70);
    spbtnUnidade = botao<QToolButton>(this, "spbtnUnidade", S("..."));
    edtNomeUnidade = leitura(this, "edtNomeUnidade");
    // Without focus of their own, these buttons do not pull it from the edits when clicked.
    // Otherwise the click would first fire the edit's exit handler, and the button's own handler
    // would run it again.
    for (QToolButton* b : {btnMesAnt, btnMesProx, spbtnUnidade}) b->setFocusPolicy(Qt::NoFocus);
    grdSemana = componente<QTableWidget>(this, "grdSemana");
    grdSemana->setColumnCount(7);
    // Rows 0 and 1 are the headings, date and weekday; doctors start at row 2, an offset that
    // preencheDia and btnConsultaClick both rely on.
    grdSemana->setRowCount(2);
    for (int c = 0; c < 7; ++c) grdSemana->setColumnWidth(c, 120);
    grdSemana->horizontalHeader()->hide();
    grdSemana->verticalHeader()->hide();
    grdSemana->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSemana->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSemana->setToolTip(S("De um duplo clique para visualizar a grade de consultas do médico"));
    btnAnterior = botao<QPushButton>(this, "btnAnterior", S("&Anterior"));
    btnAnterior->setToolTip(S("Semana Anterior"));
    btnProxima = botao<QPushButton>(this, "btnProxima", S("&Próxima"));
    btnProxima->setToolTip(S("Próxima Semana"));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", S("&Consulta"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    for (QLineEdit* e : {edtMesAno, edtCodUnidade}) {
        e->installEventFilter(this);
        TFuncaoGeral::SomenteNumeros(e, true);
    }

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Mês/Ano:"), edtMesAno, this));
    topo->addWidget(btnMesAnt);
    topo->addWidget(edtMesAno);
    topo->addWidget(btnMesProx);
    topo->addSpacing(20);
    topo->addWidget(rotulo(S("Unidade:"), edtCodUnidade, this));
    topo->addWidget(edtCodUnidade);
    topo->addWidget(spbtnUnidade);
    topo->addWidget(edtNomeUnidade, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grdSemana, 1);
    v->addLayout(linhaDeBotoes({btnAnterior, btnProxima, btnConsulta, btnFechar}));
    limpa();

    connect(btnMesAnt, &QToolButton::clicked, this, [this] { MudaMes(false); });
    connect(btnMesProx, &QToolButton::clicked, this, [this] { MudaMes(true); });
    connect(spbtnUnidade, &QToolButton::clicked, this, &Tfrm_agenda_semana::spbtnUnidadeClick);
    connect(btnAnterior, &QPushButton::clicked, this, &Tfrm_agenda_semana::btnAnteriorClick);
    connect(btnProxima, &QPushButton::clicked, this, &Tfrm_agenda_semana::btnProximaClick);
    connect(btnConsulta, &QPushButton::clicked, this, &Tfrm_agenda_semana::btnConsultaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // The tooltip follows the current cell, since a doctor and speciality may not fit the
    // 120-pixel column; on an empty cell it returns to the hint.
    connect(grdSemana, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        const QTableWidgetItem* it = grdSemana->item(r, c);
        grdSemana->setToolTip(it && !it->text().isEmpty() ? it->text()
                                                          : S("De um duplo clique para visualizar a grade de consultas do médico"));
    });
    // The cell's position is dropped because the double click has already made it the current
    // cell, which btnConsultaClick reads.
    connect(grdSemana, &QTableWidget::cellDoubleClicked, this, [this] { btnConsultaClick(); });
}

qint64 Tfrm_agenda_semana::unidade() const { return AgendaTela::Codigo(edtCodUnidade); }

void Tfrm_agenda_semana::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // 1.
    edtMesAno->setText(TFuncaoGeral::DataSessao().toString(S("MM/yyyy")));
    edtCodUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtNomeUnidade->setText(Conexao()->selectValue(S("select NFAN as UPS from UPS where COD = ?"), {unidade()}).toString());
    // A code that finds no unit leaves the name empty, and the grid then stays blank.
    if (!edtNomeUnidade->text().isEmpty() && inicioMes().isValid()) PrimeiraSemana();
}

void Tfrm_agenda_semana::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F2 && Shift == Qt::NoModifier && focusWidget() == edtCodUnidade) {
        // Zeroing the key marks it as handled, and the base handler is skipped for it.
        Key = 0;
        spbtnUnidadeClick();
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

bool Tfrm_agenda_semana::eventFilter(QObject* watched, QEvent* event)
{
    // The exit handlers run on the way through; the event itself still goes on to the base filter.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtMesAno) edtMesAnoExit();
        else if (watched == edtCodUnidade) edtCodUnidadeExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

QDate Tfrm_agenda_semana::inicioMes() const
{
    // Serves as the month's validity test as well: "13/2024" or a half-typed "1/2024" gives an
    // invalid date, which the callers check before drawing or walking.
    return QDate::fromString(S("01/") + edtMesAno->text(), S("dd/MM/yyyy"));
}

void Tfrm_agenda_semana::limpa()
{
    // clearContents deletes the heading items too, so new ones are made here. preencheDia writes
    // through them without a null test and must therefore run after this. Cutting back to two rows
    // drops the doctors of the week shown before.
    grdSemana->clearContents();
    grdSemana->setRowCount(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) {
            auto* it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled);
            it->setTextAlignment(Qt::AlignCenter);
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            grdSemana->setItem(r, c, it);
        }
}

// A day's column: its date, its weekday and the doctors with a schedule in
// force that day, each cell holding the doctor's and speciality's codes.
void Tfrm_agenda_semana::preencheDia(int c, const QDate& d)
{
    grdSemana->item(0, c)->setText(dia(d));
    grdSemana->item(1, c)->setText(TFuncaoGeral::DiaSemana(d, true, false));
    // The day is bound three times: for the start, for the end and for the weekday pattern. A null
    // FINAL means a schedule without an end. The distinct folds several hour lines of one doctor
    // and speciality into one cell.
    const auto medicos = Conexao()->select(
        S("select distinct F.NOME, A.NOME, F.COD, A.COD from GRADE_HORARIO G join FUNCIONARIOS F on F.COD = G.MED "
          "join FUNCHORA H on H.COMP = G.COD join ATIVIDADESP A on A.COD = G.ESP "
          "where G.UNID = ? and G.INICIO <= ? and (G.FINAL is null or G.FINAL >= ?) and UPPER(TRIM(H.DIA)) like ")
            + TRegrasAgenda::PadraoDiaSemanaSQL() + S(" order by 1, 2"),
        {unidade(), d, d, d});
    // The rows are shared by all seven columns, so the table only grows: a Monday with 5 doctors
    // makes 7 rows, and a Tuesday with 2 must not cut them.
    if (grdSemana->rowCount() < 2 + medicos.size()) grdSemana->setRowCount(2 + int(medicos.size()));
    for (int i = 0; i < medicos.size(); ++i) {
        // btnConsultaClick splits this text at " -- " to get the names back, so the separator has
        // to be the same in both places.
        auto* it = new QTableWidgetItem(medicos[i][0].toString() + S(" -- ") + medicos[i][1].toString());
        it->setData(CodigoMedico, medicos[i][2].toLongLong());
        it->setData(CodigoEspecialidade, medicos[i][3].toLongLong());
        grdSemana->setItem(2 + i, c, it);
    }
}

// 3.
void Tfrm_agenda_semana::PrimeiraSemana()
{
    limpa();
    const QDate inicio = inicioMes();
    if (!inicio.isValid()) return;
    // In a month starting on a Wednesday, the 1st goes to column 3 and the 4th to column 6, and
    // m_atual stops on Sunday the 5th, where btnProximaClick takes over.
    m_atual = inicio;
    for (int c = coluna(m_atual); c < 7 && m_atual.month() == inicio.month(); ++c, m_atual = m_atual.addDays(1))
        preencheDia(c, m_atual);
    m_primeira = true;
}

// Tests the unit's name and not its code, since the name is filled only when the code was found.
bool Tfrm_agenda_semana::podeAndar() const
{
    return !edtNomeUnidade->text().isEmpty() && inicioMes().isValid();
}

// 4.
void Tfrm_agenda_semana::btnProximaClick()
{
    const QDate inicio = inicioMes();
    // Once the month's last week is shown, m_atual lies in the next month, so a further click does
    // nothing.
    if (!podeAndar() || m_atual.month() != inicio.month() || m_atual.year() != inicio.year()) return;
    limpa();
    m_primeira = false;
    for (int c = coluna(m_atual); c < 7; ++c) {
        if (m_atual.month() != inicio.month()) {
            // The month ended inside this week. Moving on to the following Sunday keeps m_atual
            // one day past the week shown, as after a full week, which the step back counts on. If
            // the 1st of the next month is a Friday, column 5, two days are added and m_atual is
            // the 3rd.
            m_atual = m_atual.addDays(7 - coluna(m_atual));
            return;
        }
        preencheDia(c, m_atual);
        m_atual = m_atual.addDays(1);
    }
}

// 5.
void Tfrm_agenda_semana::btnAnteriorClick()
{
    const QDate inicio = inicioMes();
    if (!podeAndar() || m_primeira || m_atual == inicio) return;
    limpa();
    // m_atual is the Sunday after the week shown, so eight days back is the Saturday before that
    // week. With the 12th to the 18th on screen, m_atual is the 19th and the columns fill from the
    // 11th down to the 5th.
    QDate d = m_atual.addDays(-8);
    for (int c = 6; c >= 0; --c, d = d.addDays(-1)) {
        if (d.month() != inicio.month()) {
            // The month's first week, cut by the month's start.
            m_atual = inicio.addDays(7 - coluna(inicio));
            // In a month starting on a Wednesday, m_atual is now the 5th, the same state
            // PrimeiraSemana leaves, so Próxima continues correctly from here.
            m_primeira = true;
            return;
        }
        preencheDia(c, d);
    }
    // A full week: the first one when the day before it lies in another month.
    const QDate domingo = d.addDays(1);
    // The loop has left d one day before the Sunday drawn, so domingo is that Sunday. This is true
    // only when the month itself starts on it.
    m_primeira = domingo.addDays(-1).month() != inicio.month();
    m_atual = domingo.addDays(7);
}

// 6.
void Tfrm_agenda_semana::edtMesAnoExit()
{
    QString texto = edtMesAno->text();
    // An untouched mask still yields its "/", so that is removed before testing for empty. An
    // empty month clears the grid without a message.
    if (texto.remove(QLatin1Char('/')).trimmed().isEmpty()) {
        limpa();
        return;
    }
    if (!inicioMes().isValid()) {
        // The grid keeps the week it was showing until a valid month is entered.
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edtMesAno);
        return;
    }
    if (!edtNomeUnidade->text().isEmpty()) PrimeiraSemana();
    // Has no effect unless the current cell holds a doctor.
    btnConsultaClick();
}

void Tfrm_agenda_semana::MudaMes(bool avanca)
{
    TFuncaoGeral::MudaCompetencia(edtMesAno, avanca);
    // Changing the text from code raises no focus-out, so the exit handler is called by hand to
    // redraw.
    edtMesAnoExit();
}

// 7.
void Tfrm_agenda_semana::spbtnUnidadeClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("COD"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("NFAN"), S("Nome Fantasia"), QString(), 270);
    const QString c = p.Pesquisa(S("UPS"), S("COD"), S("NFAN"), S("select COD, NFAN from UPS order by NFAN"), false).trimmed();
    // Closing the search without a choice leaves the unit and the grid as they were.
    if (c.isEmpty()) return;
    edtCodUnidade->setText(c);
    edtCodUnidadeExit();
    edtMesAno->setFocus(Qt::OtherFocusReason);
}

void Tfrm_agenda_semana::edtCodUnidadeExit()
{
    edtNomeUnidade->setText(Conexao()->selectValue(S("select NFAN as UPS from UPS where COD = ?"), {unidade()}).toString());
    if (inicioMes().isValid()) PrimeiraSemana();
}

// 8.
void Tfrm_agenda_semana::btnConsultaClick()
{
    const int r = grdSemana->currentRow(), c = grdSemana->currentColumn();
    // Heading rows are refused here, and a day with fewer doctors than the busiest one has cells
    // with no item at all.
    const QTableWidgetItem* it = r >= 2 ? grdSemana->item(r, c) : nullptr;
    if (!it || it->text().isEmpty()) return;
    const QString texto = it->text();
    // For "DOCTOR -- PEDIATRIA" sep is 6: left(6) gives the doctor and mid(10) the speciality, the
    // 4 being the separator's length.
    const int sep = int(texto.indexOf(S(" -- ")));
    Tfrm_agenda_med f(this);
    f.FormStyle = fsNormal;
    // With a parent and no window flag, the form would be drawn inside this one as a child widget.
    f.setWindowFlag(Qt::Window, true);
    f.MostraAgenda(grdSemana->item(0, c)->text(), edtNomeUnidade->text(), unidade(), grdSemana->item(1, c)->text(),
                   texto.left(sep), texto.mid(sep + 4), it->data(CodigoMedico).toLongLong(),
                   it->data(CodigoEspecialidade).toLongLong());
    // With the hook set, the window is shown without a modal loop, handed over, and destroyed on
    // return, because f lives on the stack. The hook must not keep the reference.
    if (Tfrm_agenda_med::AoExibir) {
        f.show();
        Tfrm_agenda_med::AoExibir(f);
        return;
    }
    TFuncaoConfig::MostraModal(&f);
}
