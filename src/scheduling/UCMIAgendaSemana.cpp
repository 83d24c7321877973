/*
 * Shows one week of a month at a time in a seven-column grid, lets the user step through the
 * weeks, and opens a doctor's day from a cell. FormShow reads the unit first, since the doctors
 * are looked up by it. A display runs limpaGrade, then preencheColuna date by date, which queries
 * the doctors and stores their codes in the cells that btnConsultaClick reads later. The text of
 * edtMesAno decides the month, while DataAtual and PrimeiraSemana hold the position within it, so
 * a change of month has to go through MostraPrimeiraSemana, which resets both.
 */
#include "UCMIAgendaSemana.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UCMIAgendaMedica.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIAgendaSemana);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Indexed by coluna(). The same names fill the grid's second row, are compared with h.dia in the
// query and go to MostraAgenda, so a spelling that differs from the stored one finds no schedule
// lines.
const char* const kDias[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                             "Quinta-Feira", "Sexta-Feira", "Sábado"};
// preencheColuna writes both marks into the cell text and btnConsultaClick takes them out again,
// so they are parsed as well as shown.
const QString kExcesso = QStringLiteral("** ");
const QString kSeparador = QStringLiteral(" -- ");

// Column of a date: Sunday 0 to Saturday 6.
int coluna(const QDate& d) { return d.dayOfWeek() % 7; }
// Strictly later than d: a Wednesday (column 3) moves 4 days on, a Sunday (column 0) a whole 7.
QDate domingoSeguinte(const QDate& d) { return d.addDays(7 - coluna(d)); }

} // namespace

TfrmCMIAgendaSemana::TfrmCMIAgendaSemana(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIAgendaSemana"));
    setWindowTitle(S("Agendamento da CMI da Semana"));
    edtMesAno = componente<QLineEdit>(this, "edtMesAno");
    edtMesAno->setInputMask(S("99/9999;_"));
    edtMesAno->setMaximumWidth(80);
    btnMesAnterior = botao<QToolButton>(this, "btnMesAnterior", S("<"));
    btnMesAnterior->setToolTip(S("Mês anterior"));
    btnMesSeguinte = botao<QToolButton>(this, "btnMesSeguinte", S(">"));
    btnMesSeguinte->setToolTip(S("Mês seguinte"));
    dbedtCodEspec = componente<QLineEdit>(this, "dbedtCodEspec");
    dbedtCodEspec->setMaximumWidth(70);
    edtNomeEspec = componente<QLineEdit>(this, "edtNomeEspec");
    edtNomeEspec->setReadOnly(true);
    edtNomeEspec->setFocusPolicy(Qt::NoFocus);
    spbtnEspec = botao<QToolButton>(this, "spbtnEspec", S("..."));
    // Without focus, a click here raises no FocusOut in the edit being typed in, so the handlers
    // of these buttons call the exit methods themselves.
    for (QToolButton* b : {btnMesAnterior, btnMesSeguinte, spbtnEspec}) b->setFocusPolicy(Qt::NoFocus);

    grdSemana = componente<QTableWidget>(this, "grdSemana");
    grdSemana->setColumnCount(7);
    grdSemana->setRowCount(2);
    grdSemana->horizontalHeader()->hide();
    grdSemana->verticalHeader()->hide();
    grdSemana->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSemana->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows 0 and 1 are ordinary cells acting as headers. They must all exist from here on, because
    // limpaGrade and preencheColuna use item(0, c) without a null test. Enabled but not
    // selectable, they cannot be picked like a doctor.
    for (int c = 0; c < 7; ++c) {
        grdSemana->setColumnWidth(c, 115);
        for (int r = 0; r < 2; ++r) {
            auto* item = new QTableWidgetItem(r == 1 ? S(kDias[c]) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            grdSemana->setItem(r, c, item);
        }
    }
    btnAnterior = botao<QPushButton>(this, "btnAnterior", S("&Anterior"));
    btnProxima = botao<QPushButton>(this, "btnProxima", S("&Próxima"));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", S("&Consulta"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Mês/Ano:"), edtMesAno, this));
    topo->addWidget(btnMesAnterior);
    topo->addWidget(edtMesAno);
    topo->addWidget(btnMesSeguinte);
    topo->addSpacing(20);
    topo->addWidget(rotulo(S("Especialidade:"), dbedtCodEspec, this));
    topo->addWidget(dbedtCodEspec);
    topo->addWidget(spbtnEspec);
    topo->addWidget(edtNomeEspec, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grdSemana, 1);
    principal->addLayout(linhaDeBotoes({btnAnterior, btnProxima, btnConsulta, btnFechar}));
    resize(7 * 115 + 40, 460);
    setTabOrder(edtMesAno, dbedtCodEspec);
    setTabOrder(dbedtCodEspec, grdSemana);

    for (QWidget* w : std::initializer_list<QWidget*>{edtMesAno, dbedtCodEspec, grdSemana}) w->installEventFilter(this);
    connect(btnMesAnterior, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(edtMesAno, false);
        edtMesAnoExit();
    });
    connect(btnMesSeguinte, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(edtMesAno, true);
        edtMesAnoExit();
    });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIAgendaSemana::spbtnEspecClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmCMIAgendaSemana::btnAnteriorClick);
    connect(btnProxima, &QPushButton::clicked, this, &TfrmCMIAgendaSemana::btnProximaClick);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmCMIAgendaSemana::btnConsultaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(grdSemana, &QTableWidget::cellDoubleClicked, this, [this] { btnConsultaClick(); });
    connect(grdSemana, &QTableWidget::currentCellChanged, this, [this](int linha, int col) {
        const QTableWidgetItem* item = grdSemana->item(linha, col);
        grdSemana->setToolTip(item ? item->text() : QString());
    });
}

// The two subqueries stand in the select list, so their placeholders come before those of the
// WHERE; ValoresMedicosDia must follow the same order. The columns are doctor code, speciality
// code, doctor name, speciality name and, with the check, bookings and quantity at indexes 4 and
// 5.
QString TfrmCMIAgendaSemana::SqlMedicosDia(bool comEspecialidade, bool comVerificacao)
{
    // With the check, each doctor's bookings of the day (every unit and
    // speciality) and the quantity of the doctor's first line that day.
    return S("SELECT distinct f.cod, a.cod, f.nome, a.nome")
        + (comVerificacao ? S(", (Select count(*) from cmiagenda c where c.sit in (1,2) and c.med_cod = f.cod and c.data = ?)"
                              ", (SELECT first 1 h2.Quant FROM grade_horario g2 inner join funchora h2 on h2.comp = g2.cod "
                              "   WHERE g2.unid = ? AND (? between g2.inicio and g2.final) AND h2.dia = ? and g2.med = f.cod)")
                          : QString())
        + S(" FROM grade_horario g "
            " join funchora h on h.comp = g.cod join atividadesp a on a.cod = g.esp "
            " join funcesp fe on fe.codfunc = g.med and fe.codesp = a.cod and fe.unid = g.unid "
            " join funcionarios f on f.cod = g.med "
            " WHERE g.unid = ? and f.ativo = 'S' and h.ativo = 1 and fe.ativo = 'S' ")
        + (comEspecialidade ? S(" and g.esp = ? ") : QString())
        + S(" AND (? between g.inicio and g.final) AND h.dia = ? and not (a.nome like 'ODON%') order by 3, 4");
}

QVariantList TfrmCMIAgendaSemana::ValoresMedicosDia(const QVariant& unidade, const QVariant& especialidade,
                                                    const QDate& dia, bool comVerificacao)
{
    const QString semana = S(kDias[coluna(dia)]);
    QVariantList v;
    // Values for the subqueries: the date of the bookings, then unit, date and weekday of the
    // schedule line. With check and speciality the list has 8 values, with neither it has 3.
    if (comVerificacao) v << dia << unidade << dia << semana;
    v << unidade;
    if (especialidade.isValid()) v << especialidade;
    v << dia << semana;
    return v;
}

void TfrmCMIAgendaSemana::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    UnidadeCMI.clear();
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMICodUps from Config")))
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Configurar Codigo da Unidade. Dados Incompletos"));
        // Closing waits for the event loop, so the window is not closed in the middle of its own
        // showing.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    edtMesAno->setText(TFuncaoGeral::DataSessao().toString(S("MM/yyyy")));
    MostraPrimeiraSemana();
    edtMesAno->setFocus();
}

// First day of the month typed, or an invalid date while the text is incomplete: "03/2024" is
// tested as "01/03/2024". The callers take an invalid result as no month to show.
QDate TfrmCMIAgendaSemana::mes() const
{
    const QString t = S("01/") + edtMesAno->text();
    return TFuncaoGeral::DataValida(t) ? TFuncaoGeral::TextoParaData(t) : QDate();
}

void TfrmCMIAgendaSemana::limpaGrade()
{
    // Dropping the rows from 2 on deletes the doctors' items with their codes; the weekday names
    // in row 1 stay.
    grdSemana->setRowCount(2);
    for (int c = 0; c < 7; ++c) grdSemana->item(0, c)->setText(QString());
    grdSemana->setToolTip(QString());
}

// The false result is what stops the callers' loops at either end of the month. A failed query
// still returns true: the date is in the month, so the remaining columns are tried.
bool TfrmCMIAgendaSemana::preencheColuna(const QDate& dia, bool verificaExcesso)
{
    const QDate m = mes();
    if (!dia.isValid() || !m.isValid() || dia.month() != m.month() || dia.year() != m.year()) return false;
    const int col = coluna(dia);
    grdSemana->item(0, col)->setText(TFuncaoGeral::FormataData(dia));
    // The name decides, not the code: a code that found no name in dbedtCodEspecExit does not
    // filter the doctors.
    const bool comEspec = !edtNomeEspec->text().trimmed().isEmpty();
    const QVariant espec = comEspec ? QVariant(dbedtCodEspec->text().trimmed().toLongLong()) : QVariant();
    try {
        const auto medicos = Conexao()->select(SqlMedicosDia(comEspec, verificaExcesso),
                                               ValoresMedicosDia(UnidadeCMI.toLongLong(), espec, dia, verificaExcesso));
        // Rows are shared by the seven columns, so the count only grows here. Shorter columns keep
        // cells without an item, which btnConsultaClick has to expect.
        if (grdSemana->rowCount() < medicos.size() + 2) grdSemana->setRowCount(int(medicos.size()) + 2);
        int linha = 2;
        for (const auto& r : medicos) {
            const qint64 medico = r[0].toLongLong();
            QString texto = r[2].toString().trimmed() + kSeparador + r[3].toString().trimmed();
            // Booked over the day's quantity (none: 0).
            if (verificaExcesso && r[5].toInt() < r[4].toInt()) texto = kExcesso + texto;
            auto* item = new QTableWidgetItem(texto);
            item->setData(Qt::UserRole, medico);
            item->setData(Qt::UserRole + 1, r[1].toLongLong());
            grdSemana->setItem(linha++, col, item);
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    return true;
}

void TfrmCMIAgendaSemana::MostraPrimeiraSemana()
{
    limpaGrade();
    const QDate primeiro = mes();
    if (!primeiro.isValid()) return;
    // Fills from day 1 to the first Saturday. With day 1 on a Wednesday, columns 3 to 6 get days 1
    // to 4 and DataAtual ends as Sunday the 5th.
    DataAtual = primeiro;
    for (QDate d = primeiro; coluna(d) <= 6 && preencheColuna(d, false); d = d.addDays(1))
        if (coluna(d) == 6) break;
    DataAtual = domingoSeguinte(primeiro);
    PrimeiraSemana = true;
}

void TfrmCMIAgendaSemana::btnProximaClick()
{
    const QDate m = mes();
    // Once the last week is shown DataAtual lies in the next month, so a further click leaves the
    // grid as it is.
    if (!m.isValid() || !DataAtual.isValid() || DataAtual.month() != m.month() || DataAtual.year() != m.year()) return;
    limpaGrade();
    PrimeiraSemana = false;
    // Ends on Saturday or at the end of the month: from Sunday 29 in a month of 31 days it fills
    // 29 to 31, and the 1st is refused.
    for (QDate d = DataAtual;; d = d.addDays(1)) {
        if (!preencheColuna(d, true) || coluna(d) == 6) break;
    }
    DataAtual = domingoSeguinte(DataAtual);
}

void TfrmCMIAgendaSemana::btnAnteriorClick()
{
    const QDate m = mes();
    if (!m.isValid() || !DataAtual.isValid() || PrimeiraSemana || DataAtual == m) return;
    limpaGrade();
    // DataAtual is the Sunday after the week shown, so 8 days back is the Saturday before that
    // week. With 8 to 14 shown, DataAtual is 15 and the filling runs from 7 down to 1.
    const QDate sabado = DataAtual.addDays(-8);
    for (int i = 0; i < 7; ++i) {
        if (!preencheColuna(sabado.addDays(-i), true)) {
            // The walk back left the month, so this is its first week, and the position is set as
            // MostraPrimeiraSemana would set it.
            DataAtual = domingoSeguinte(m);
            PrimeiraSemana = true;
            return;
        }
    }
    const QDate domingo = sabado.addDays(-6);
    const QDate antes = domingo.addDays(-2);
    PrimeiraSemana = antes.month() != m.month() || antes.year() != m.year();
    DataAtual = domingo.addDays(7);
}

void TfrmCMIAgendaSemana::edtMesAnoExit()
{
    const QString t = edtMesAno->text();
    // With its blanks removed, an empty masked field still returns the slash, which has to go
    // before the test. An emptied month clears the grid without a message.
    if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        limpaGrade();
        return;
    }
    if (!mes().isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edtMesAno);
        return;
    }
    MostraPrimeiraSemana();
}

void TfrmCMIAgendaSemana::dbedtCodEspecExit()
{
    const QString t = dbedtCodEspec->text().trimmed();
    QString nome;
    if (!t.isEmpty()) {
        try {
            nome = Conexao()->selectValue(S("select Nome from Atividadesp where cod = ?"), {t.toLongLong()}).toString();
        } catch (const DbError&) {
        }
    }
    // An empty or unknown code leaves the name blank, which lifts the filter. The display then
    // starts again from the first week.
    edtNomeEspec->setText(nome);
    if (mes().isValid()) MostraPrimeiraSemana();
}

void TfrmCMIAgendaSemana::spbtnEspecClick()
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    p->Filtro1 = S(":pUnid#") + UnidadeCMI;
    p->Filtro2.clear();
    p->Filtro3.clear();
    if (p->AbrePesquisa(S("CMIESPEC")) != 1) return;
    dbedtCodEspec->setText(p->cdsPesquisa->FieldByName(S("Código"))->AsString());
    // Setting the text raises no FocusOut, so the name and the grid are refreshed by hand.
    dbedtCodEspecExit();
}

void TfrmCMIAgendaSemana::btnConsultaClick()
{
    const int linha = grdSemana->currentRow();
    const int col = grdSemana->currentColumn();
    const QTableWidgetItem* item = linha >= 2 ? grdSemana->item(linha, col) : nullptr;
    if (!item || item->text().trimmed().isEmpty()) return;
    QString texto = item->text();
    if (texto.startsWith(kExcesso)) texto = texto.mid(kExcesso.size());
    // The cell "** NOME -- ESPEC" gives "NOME" and "ESPEC". The names serve for display; the codes
    // come from the item's data.
    const int sep = texto.indexOf(kSeparador);
    const QString medico = sep < 0 ? texto : texto.left(sep);
    const QString especialidade = sep < 0 ? QString() : texto.mid(sep + kSeparador.size());
    // At most one doctor's window exists at a time; the earlier one goes before its replacement is
    // made.
    delete m_agendaMedica;
    m_agendaMedica = new TfrmCMIAgendaMedica(this);
    m_agendaMedica->setWindowFlag(Qt::Window);
    m_agendaMedica->FormStyle = fsNormal;
    connect(m_agendaMedica, &QObject::destroyed, this, [this](QObject* o) {
        // The comparison keeps the end of an older window from clearing the pointer to a newer
        // one.
        if (o == m_agendaMedica) m_agendaMedica = nullptr;
    });
    m_agendaMedica->MostraAgenda(grdSemana->item(0, col)->text(), especialidade, UnidadeCMI,
                                 grdSemana->item(1, col)->text(), medico, item->data(Qt::UserRole).toLongLong(),
                                 item->data(Qt::UserRole + 1).toLongLong());
    m_agendaMedica->show();
}

bool TfrmCMIAgendaSemana::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == dbedtCodEspec) {
            const QString t = k->text();
            // Swallows printable characters other than digits; keys such as Backspace or Tab carry
            // no printable text and pass.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
            if (k->key() == Qt::Key_F2) {
                spbtnEspecClick();
                return true;
            }
        }
        if (watched == grdSemana && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            btnConsultaClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == edtMesAno) edtMesAnoExit();
        else if (watched == dbedtCodEspec) dbedtCodEspecExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
