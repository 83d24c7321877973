/*
 * Shows exam bookings from AGENDA_EXAME in three windows, a week grid, a day list and a list by
 * place, and prints the last of these. The week grid is drawn for one health unit and one month at
 * a time, and double-clicking a booking in it opens the day list with that cell's date, type and
 * place. Its paging rests on state left by the last week drawn, so a month or unit must be set
 * before the week buttons have any effect. The place window runs one query for both its grid and
 * its report, after checking the month and the chosen place. The statements written here are
 * selects, so nothing in this code changes a booking.
 */
#include "UAgendaExames.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UExamesPesquisa.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "fCustomRel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_agenda_semana_ex);
REGISTRA_CLASSE(Tfrm_agenda_exa);
REGISTRA_CLASSE(TfrmConsultaLocal);

namespace {
// Used for texts with accented letters, whose bytes are read as UTF-8; plain ASCII texts use
// QStringLiteral instead.
QString S(const char* t) { return QString::fromUtf8(t); }
// Item data roles of a booking cell in the week grid: the type and place codes, then their names.
// mostraSemana writes them and btnConsultaClick reads them back.
enum { rTipo = Qt::UserRole, rLocal, rNomeTipo, rNomeLocal };
// Accepts a month typed as MM/yyyy. The input mask leaves unfilled positions out of text(), so a
// half-typed value is shorter than 7 characters and fails on size: "08/2024" passes, "8/2024" has
// 6 characters, "13/2024" fails on the month and "08/0000" on the year.
bool competenciaValida(const QString& c)
{
    const int mes = c.left(2).toInt();
    return c.size() == 7 && mes >= 1 && mes <= 12 && c.mid(3, 4).toInt() > 0;
}
// The column count comes from the number of titles, so it has to be set before the labels. The
// grid starts with no rows, and its parent owns it.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}
} // namespace

// ---------------------------------------------------------------- day view

Tfrm_agenda_exa::Tfrm_agenda_exa(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_agenda_exa"));
    setWindowTitle(QStringLiteral("Agenda do Exame"));
    auto ro = [this](const char* nome) { return ExamesCampos::Leitura(this, nome); };
    edtData = ro("edtData");
    edtUnidade = ro("edtUnidade");
    edtLocal = ro("edtLocal");
    edtTipo = ro("edtTipo");
    edtQuantidade = ro("edtQuantidade");
    grdLista = grade(this, "grdLista", {QStringLiteral("Ordem"), QStringLiteral("Nome do Paciente"), QStringLiteral("Hora"), QStringLiteral("Data")});
    grdLista->setColumnWidth(1, 300);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data:"), edtData, this), 0, 0);
    g->addWidget(edtData, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Unidade:"), edtUnidade, this), 0, 2);
    g->addWidget(edtUnidade, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Local:"), edtLocal, this), 1, 0);
    g->addWidget(edtLocal, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo:"), edtTipo, this), 1, 2);
    g->addWidget(edtTipo, 1, 3);
    auto* lq = new QHBoxLayout;
    lq->addWidget(rotulo(QStringLiteral("Quantidade  Consultas.:"), edtQuantidade, this));
    lq->addWidget(edtQuantidade);
    lq->addStretch();
    lq->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(grdLista, 1);
    l->addLayout(lq);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_agenda_exa::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    move(x(), 150);
    resize(width(), 410);
}

// Fills the window for one day, unit, type and place. An empty place or type name leaves it
// untouched; otherwise the heading fields are filled before the query, so they show even when the
// day has no bookings.
void Tfrm_agenda_exa::Mostrar(const QString& data, const QString& nomeUnidade, const QString& codUnidade, const QString& descTipo,
                              const QString& nomeLocal, qint64 codTipo, qint64 codLocal)
{
    if (nomeLocal.isEmpty() || descTipo.isEmpty()) return;
    edtData->setText(data);
    edtUnidade->setText(nomeUnidade);
    edtLocal->setText(nomeLocal);
    edtTipo->setText(descTipo);
    DbConnection& con = dmConexao->SQLConexao;
    // A code of 0 means the caller knows only the name. The lookup then takes the lowest code
    // bearing that name, so two places with one name can be told apart only by passing the code.
    // The type below is handled the same way.
    if (codLocal == 0)
        codLocal = con.selectValue(QStringLiteral("select first 1 CODIGO from LOCAL_EXAME where NOME = ? order by CODIGO"), {nomeLocal}).toLongLong();
    if (codTipo == 0)
        codTipo = con.selectValue(QStringLiteral("select first 1 COD from TIPO_EXAME where DESCRICAO = ? order by COD"), {descTipo}).toLongLong();
    // Text that is no valid date becomes a null QDate here instead of being parsed.
    const QDate dia = TFuncaoGeral::DataValida(data) ? TFuncaoGeral::TextoParaData(data) : QDate();
    const auto r = con.select(QStringLiteral("select p.NOME_PACIENTES, a.HORA from AGENDA_EXAME a join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE "
                                             "where a.DATA = ? and a.LOCAL = ? and a.TIPO = ? and a.UNIDADE = ? "
                                             "order by p.NOME_PACIENTES, a.ORDEM, a.HORA"),
                              {dia, codLocal, codTipo, codUnidade.toLongLong()});
    // With no bookings the list and the quantity stay as they were, so the quantity is not set to
    // 0.
    if (r.isEmpty()) return;
    grdLista->setRowCount(0);
    grdLista->setRowCount(r.size());
    for (int i = 0; i < r.size(); ++i) {
        // The number shown is the row's position after sorting by patient name, not the ORDEM
        // column, which only breaks ties between equal names.
        grdLista->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        grdLista->setItem(i, 1, new QTableWidgetItem(r[i].value(0).toString()));
        grdLista->setItem(i, 2, new QTableWidgetItem(r[i].value(1).toTime().toString(QStringLiteral("HH:mm"))));
        grdLista->setItem(i, 3, new QTableWidgetItem(data));
    }
    edtQuantidade->setText(QString::number(r.size()));
}

// ---------------------------------------------------------------- week view

Tfrm_agenda_semana_ex::Tfrm_agenda_semana_ex(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_agenda_semana_ex"));
    setWindowTitle(QStringLiteral("Agenda da Semana"));
    mskMes = componente<QLineEdit>(this, "mskMes");
    mskMes->setInputMask(QStringLiteral("99/9999;_"));
    mskMes->setToolTip(S("Mês e Ano da Competência"));
    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    edtUnidade->setReadOnly(true);
    edtUnidade->setMaximumWidth(80);
    // The field is read-only, so the unit is changed through the search button or through F2,
    // which eventFilter catches.
    edtUnidade->installEventFilter(this);
    edtNomeUnidade = componente<QLineEdit>(this, "edtNomeUnidade");
    edtNomeUnidade->setReadOnly(true);
    spbtnPesqUnidade = botao<QToolButton>(this, "spbtnPesqUnidade", QStringLiteral("..."));
    spbtnPesqUnidade->setToolTip(QStringLiteral("Pesquisar Especialidades"));
    spbtnMesAnterior = botao<QToolButton>(this, "spbtnMesAnterior", QStringLiteral("<"));
    spbtnMesSeguinte = botao<QToolButton>(this, "spbtnMesSeguinte", QStringLiteral(">"));
    btnAnterior = botao<QPushButton>(this, "btnAnterior", QStringLiteral("&Anterior"));
    btnAnterior->setToolTip(QStringLiteral("Semana Anterior"));
    btnProxima = botao<QPushButton>(this, "btnProxima", S("&Próxima"));
    btnProxima->setToolTip(S("Próxima Semana"));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    // Row 0 holds the dates and row 1 the day names, with Sunday in column 0; bookings start at
    // row 2. The other methods depend on this layout.
    sgSemana = new QTableWidget(2, 7, this);
    sgSemana->setAccessibleName(QStringLiteral("Agenda da semana"));
    sgSemana->setObjectName(QStringLiteral("sgSemana"));
    sgSemana->horizontalHeader()->hide();
    sgSemana->verticalHeader()->hide();
    sgSemana->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 7; ++c) sgSemana->setColumnWidth(c, 117);
    sgSemana->setToolTip(QStringLiteral("De um duplo clique para visualizar a grade de exames agendados"));

    auto* g = new QHBoxLayout;
    g->addWidget(rotulo(S("Mês/Ano:"), mskMes, this));
    g->addWidget(spbtnMesAnterior);
    g->addWidget(mskMes);
    g->addWidget(spbtnMesSeguinte);
    g->addWidget(rotulo(QStringLiteral("Unidade:"), edtUnidade, this));
    g->addWidget(edtUnidade);
    g->addWidget(spbtnPesqUnidade);
    g->addWidget(edtNomeUnidade, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(sgSemana, 1);
    l->addLayout(linhaDeBotoes({btnAnterior, btnProxima, btnConsulta, btnFechar}));

    connect(mskMes, &QLineEdit::editingFinished, this, &Tfrm_agenda_semana_ex::mskMesExit);
    connect(spbtnPesqUnidade, &QToolButton::clicked, this, &Tfrm_agenda_semana_ex::spbtnPesqUnidadeClick);
    // The month is changed by code, and text set by code does not emit editingFinished, so the
    // exit handler is called by hand to redraw the week. The next-month button does the same.
    connect(spbtnMesAnterior, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskMes, false);
        mskMesExit();
    });
    connect(spbtnMesSeguinte, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskMes, true);
        mskMesExit();
    });
    connect(btnAnterior, &QPushButton::clicked, this, &Tfrm_agenda_semana_ex::btnAnteriorClick);
    connect(btnProxima, &QPushButton::clicked, this, &Tfrm_agenda_semana_ex::btnProximaClick);
    connect(btnConsulta, &QPushButton::clicked, this, &Tfrm_agenda_semana_ex::btnConsultaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(sgSemana, &QTableWidget::cellDoubleClicked, this, &Tfrm_agenda_semana_ex::btnConsultaClick);
    // The current item is null when the current cell is empty or the grid has just been cleared,
    // hence the test. Otherwise the tooltip shows the whole text, which may not fit the column.
    connect(sgSemana, &QTableWidget::currentItemChanged, this, [this](QTableWidgetItem* i) {
        if (i) sgSemana->setToolTip(i->text());
    });
}

Tfrm_agenda_semana_ex::~Tfrm_agenda_semana_ex()
{
    // The line edits are children and are deleted only later, by the QWidget base destructor. One
    // losing focus at that point could still emit editingFinished into a form whose own part is
    // already gone, so the connections are cut first.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// The base show handler is not run here.
void Tfrm_agenda_semana_ex::FormShow(QObject*)
{
    if (parentWidget()) move((parentWidget()->width() - width()) / 2, y());
    LimpaGrade();
    // The month must be filled before edtUnidadeExit runs, because that method draws the first
    // week only if the month is valid.
    mskMes->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("MM/yyyy")));
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtUnidadeExit();
}

bool Tfrm_agenda_semana_ex::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes F2, so the field does not see the key as well.
    if (watched == edtUnidade && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqUnidadeClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Resets the grid to its two fixed rows and gives each of their cells an item. mostraSemana writes
// to the date items without a null test, so it has to call this first.
void Tfrm_agenda_semana_ex::LimpaGrade()
{
    sgSemana->clearContents();
    sgSemana->setRowCount(2);
    static const char* const nomes[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"};
    for (int c = 0; c < 7; ++c) {
        sgSemana->setItem(0, c, new QTableWidgetItem);
        sgSemana->setItem(1, c, new QTableWidgetItem(S(nomes[c])));
    }
}

// Returns seven texts, Sunday first; a day outside the month gives an empty string, so the
// position still tells the weekday.
QStringList Tfrm_agenda_semana_ex::DatasDaSemana() const
{
    QStringList r;
    for (int c = 0; c < 7; ++c) r << (sgSemana->item(0, c) ? sgSemana->item(0, c)->text() : QString());
    return r;
}

// Day 1 of the typed month, or a null date when the month is invalid; callers test isValid().
// "08/2024" gives 1 August 2024.
QDate Tfrm_agenda_semana_ex::primeiroDia() const
{
    const QString m = mskMes->text();
    if (!competenciaValida(m)) return QDate();
    return QDate(m.mid(3, 4).toInt(), m.left(2).toInt(), 1);
}

// Looks up the unit's name from its code. The name field doubles as the sign that a unit is
// chosen: the week buttons and mskMesExit test it, not the code.
void Tfrm_agenda_semana_ex::edtUnidadeExit()
{
    edtNomeUnidade->setText(ExamesPesquisa::Nome(QStringLiteral("select NFAN from UPS where COD = ?"), edtUnidade->text()));
    // An unknown unit or an invalid month leaves the grid as it stands.
    if (!edtNomeUnidade->text().isEmpty() && primeiroDia().isValid()) mostraSemana(primeiroDia());
}

void Tfrm_agenda_semana_ex::spbtnPesqUnidadeClick()
{
    const QString c = ExamesPesquisa::Escolhe(QStringLiteral("UPS"), QStringLiteral("select COD, NFAN as NOME from UPS order by NFAN"),
                                              QStringLiteral("Nome da UPS"), 300);
    // An empty code means nothing was picked, and the current unit is kept.
    if (c.isEmpty()) return;
    edtUnidade->setText(c);
    edtUnidadeExit();
    mskMes->setFocus();
}

// Runs after the month is typed or stepped. An empty month clears the grid, an invalid one shows a
// message and keeps the grid, and a valid one restarts at the month's first week.
void Tfrm_agenda_semana_ex::mskMesExit()
{
    // The mask's slash stays in text() even when nothing is typed, so it is removed before testing
    // for an empty field.
    if (QString(mskMes->text()).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        LimpaGrade();
        return;
    }
    const QDate dia1 = primeiroDia();
    if (!dia1.isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), mskMes);
        return;
    }
    // mostraSemana moves Cursor on again. The value set here lasts only when no unit is chosen,
    // and then marks the month's first day as the next one to draw.
    Cursor = dia1;
    if (!edtNomeUnidade->text().isEmpty()) mostraSemana(dia1);
    btnConsultaClick();
}

// The week (Sunday to Saturday) holding inicio, only its days of the month.
void Tfrm_agenda_semana_ex::mostraSemana(const QDate& inicio)
{
    LimpaGrade();
    const QDate dia1 = primeiroDia();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so % 7 gives the days since Sunday. For
    // Thursday 1 August 2024 it is 4, and the Sunday is 28 July.
    const QDate domingo = inicio.addDays(-(inicio.dayOfWeek() % 7));
    // The week may begin in the month before, so the start is held at day 1: 28 July becomes 1
    // August, and PrimeiraSemana turns true, which stops btnAnteriorClick from going further back.
    m_inicio = std::max(domingo, dia1);
    PrimeiraSemana = m_inicio == dia1;
    DbConnection& con = dmConexao->SQLConexao;
    QDate d = m_inicio;
    // Ends on Saturday or at the month's end, whichever comes first. In the example it draws 1 to
    // 3 August in columns 4 to 6; Sunday to Wednesday keep empty dates.
    for (; d <= domingo.addDays(6) && d.month() == dia1.month(); d = d.addDays(1)) {
        const int c = d.dayOfWeek() % 7;
        sgSemana->item(0, c)->setText(TFuncaoGeral::FormataData(d));
        // distinct folds the patients of one type and place into a single cell; the day window
        // lists them one by one.
        const auto r = con.select(QStringLiteral("select distinct t.DESCRICAO, l.NOME, a.TIPO, a.LOCAL from AGENDA_EXAME a "
                                                 "join TIPO_EXAME t on t.COD = a.TIPO join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
                                                 "where a.UNIDADE = ? and a.DATA = ?"),
                                  {edtUnidade->text().toLongLong(), d});
        // The grid only grows here, since an earlier day of the week may have had more bookings
        // and its rows must stay.
        if (sgSemana->rowCount() < r.size() + 2) sgSemana->setRowCount(int(r.size()) + 2);
        for (int i = 0; i < r.size(); ++i) {
            auto* it = new QTableWidgetItem(r[i].value(0).toString() + QStringLiteral(" -- ") + r[i].value(1).toString());
            // The codes travel with the cell, so the day window can query by them without looking
            // the names up.
            it->setData(rTipo, r[i].value(2));
            it->setData(rLocal, r[i].value(3));
            it->setData(rNomeTipo, r[i].value(0));
            it->setData(rNomeLocal, r[i].value(1));
            sgSemana->setItem(i + 2, c, it);
        }
    }
    // The first day not drawn, where the next week begins: 4 August in the example, or 1 September
    // after the week of 25 to 31 August.
    Cursor = d;
}

void Tfrm_agenda_semana_ex::btnProximaClick()
{
    const QDate dia1 = primeiroDia();
    if (edtNomeUnidade->text().isEmpty() || !dia1.isValid()) {
        LimpaGrade();
        return;
    }
    // Once Cursor has passed into the next month there is no further week to draw, so the button
    // does nothing on the last one.
    if (Cursor.isValid() && Cursor.month() == dia1.month() && Cursor.year() == dia1.year()) mostraSemana(Cursor);
}

void Tfrm_agenda_semana_ex::btnAnteriorClick()
{
    const QDate dia1 = primeiroDia();
    if (edtNomeUnidade->text().isEmpty() || !dia1.isValid()) {
        LimpaGrade();
        return;
    }
    // m_inicio is the first day drawn, and seven days back always falls in the week before. From 4
    // August it gives 28 July, which mostraSemana then holds at 1 August.
    if (PrimeiraSemana || !m_inicio.isValid()) return;
    mostraSemana(m_inicio.addDays(-7));
}

// The cell's type and place are taken by their codes, and their names as the
// cell was filled (a "--" inside a type's description is no separator); a
// cell of the dates or day names is no booking.
void Tfrm_agenda_semana_ex::btnConsultaClick()
{
    QTableWidgetItem* it = sgSemana->currentItem();
    if (!it || it->text().isEmpty() || it->row() < 2) return;
    const QString tipo = it->data(rNomeTipo).toString();
    const QString local = it->data(rNomeLocal).toString();
    auto* dia = new Tfrm_agenda_exa(this);
    dia->FormStyle = TfrmCustomBase::fsNormal;
    // The window has this form as its parent, which would make it an embedded child; the flag
    // makes it a top-level window while the form still owns it. The flag is set before show()
    // because changing window flags hides a widget.
    dia->setWindowFlag(Qt::Window);
    dia->setAttribute(Qt::WA_DeleteOnClose);
    frmAgendaExa = dia;
    // The date is read from row 0 of the same column, so it is the day the booking was drawn
    // under.
    dia->Mostrar(sgSemana->item(0, it->column())->text(), edtNomeUnidade->text(), edtUnidade->text(), tipo, local,
                 it->data(rTipo).toLongLong(), it->data(rLocal).toLongLong());
    dia->show();
}

// ---------------------------------------------------------------- place view

TQRConsultaLocal::TQRConsultaLocal()
{
    // Lays out the report only. The place and month labels start empty and are filled by the
    // caller before rendering.
    TReport& r = QuickRep1;
    r.Caption = QStringLiteral("Consulta por Local");
    const TBrasaoSessao brasao = BrasaoSessao();
    TReportBand& c = r.PageHeader(26);
    // Without a coat of arms the picture is left out, and the texts keep their position 20 from
    // the left.
    if (!brasao.Figura.isNull()) c.AddPicture(0, 0, 18, 18, brasao.Figura);
    c.AddLabel(20, 0, 150, 6, brasao.Municipio).bold().size(11);
    c.AddLabel(20, 7, 150, 5, brasao.Dizer);
    c.AddLabel(0, 20, 190, 5, QStringLiteral("CONSULTA EXAMES POR LOCAL")).bold().center().size(10);
    TReportBand& h = r.ColumnHeader(13);
    h.AddLabel(0, 0, 15, 5, QStringLiteral("Local:")).bold();
    // btnImprimirClick finds this label and qrlCompetencia by name and uses the result without a
    // null test, so the names must match there.
    h.AddLabel(15, 0, 110, 5, QString()).named(QStringLiteral("qrlLocal"));
    h.AddLabel(128, 0, 27, 5, S("Competência:")).bold();
    h.AddLabel(155, 0, 35, 5, QString()).named(QStringLiteral("qrlCompetencia"));
    h.AddLabel(0, 7, 22, 5, QStringLiteral("Data")).bold();
    h.AddLabel(24, 7, 22, 5, S("Solicitação")).bold();
    h.AddLabel(48, 7, 80, 5, QStringLiteral("Paciente")).bold();
    h.AddLabel(130, 7, 60, 5, QStringLiteral("Tipo Exame")).bold();
    // The fields use the same left positions as the headings above (0, 24, 48 and 130), so a
    // column has to be moved in both bands. Their names must match the list given to the report
    // source.
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 22, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(24, 0, 22, 4.5, QStringLiteral("SOLICITACAO")).format(TReportFormat::Date());
    d.AddField(48, 0, 80, 4.5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(130, 0, 60, 4.5, QStringLiteral("DESCRICAO"));
    TReportBand& s = r.Summary(8);
    s.AddLabel(0, 2, 15, 5, QStringLiteral("Total:")).bold();
    s.AddCount(15, 2, 20, 5);
}

TfrmConsultaLocal::TfrmConsultaLocal(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConsultaLocal"));
    setWindowTitle(QStringLiteral("Consulta por Local"));
    cbLocal = componente<QComboBox>(this, "cbLocal");
    mskCompetencia = componente<QLineEdit>(this, "mskCompetencia");
    mskCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    spbtnMesAnterior = botao<QToolButton>(this, "spbtnMesAnterior", QStringLiteral("<"));
    spbtnMesSeguinte = botao<QToolButton>(this, "spbtnMesSeguinte", QStringLiteral(">"));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    grdConsulta = grade(this, "grdConsulta", {QStringLiteral("Data"), S("Solicitação"), QStringLiteral("Paciente"), QStringLiteral("Tipo de Exame")});
    grdConsulta->setAccessibleName(QStringLiteral("Exames agendados"));
    const int larguras[] = {72, 73, 264, 256};
    for (int c = 0; c < 4; ++c) grdConsulta->setColumnWidth(c, larguras[c]);
    auto* g = new QHBoxLayout;
    g->addWidget(rotulo(QStringLiteral("Local:"), cbLocal, this));
    g->addWidget(cbLocal, 1);
    g->addWidget(rotulo(QStringLiteral("Compet.:"), mskCompetencia, this));
    g->addWidget(spbtnMesAnterior);
    g->addWidget(mskCompetencia);
    g->addWidget(spbtnMesSeguinte);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(grdConsulta, 1);
    l->addLayout(linhaDeBotoes({btnConsulta, btnImprimir, btnFechar}));
    // The flag keeps the list from querying while FormShow refills it.
    connect(cbLocal, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo) Consulta();
    });
    connect(mskCompetencia, &QLineEdit::editingFinished, this, [this] { Consulta(); });
    connect(spbtnMesAnterior, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskCompetencia, false);
        Consulta();
    });
    connect(spbtnMesSeguinte, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskCompetencia, true);
        Consulta();
    });
    connect(btnConsulta, &QPushButton::clicked, this, [this] { Consulta(); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsultaLocal::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

TfrmConsultaLocal::~TfrmConsultaLocal()
{
    // Cuts the month field's connection while this form is still whole, because the field outlives
    // this destructor body and could otherwise call Consulta on a form partly destroyed.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

void TfrmConsultaLocal::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(mskCompetencia, 10);
    // clear() and the first addItem() both change the combo's current index, and each change would
    // start a query with codes and names half loaded. No query follows the fill either, so the
    // grid waits for the user.
    m_preenchendo = true;
    cbLocal->clear();
    CodigosLocal.clear();
    for (const QVariantList& r : dmConexao->SQLConexao.select(QStringLiteral("select CODIGO, NOME from LOCAL_EXAME order by NOME"))) {
        // Codes and combo entries are added in step, so the combo's index is also the index into
        // CodigosLocal. Sorting or filtering one without the other would query the wrong place.
        CodigosLocal << r.value(0).toString();
        cbLocal->addItem(r.value(1).toString());
    }
    // With no places the index is -1, which valida refuses.
    cbLocal->setCurrentIndex(cbLocal->count() > 0 ? 0 : -1);
    m_preenchendo = false;
}

// Checks the month first and then the place, and shows a message for the first that fails. Only
// printing hands the month field to the message; Consulta passes false.
bool TfrmConsultaLocal::valida(bool focaCompetencia)
{
    if (!competenciaValida(mskCompetencia->text())) {
        TFuncaoGeral::Mensagem(S("Competência inválida"), focaCompetencia ? mskCompetencia : nullptr);
        return false;
    }
    // leExames uses this index on CodigosLocal without a check of its own, so both ends of the
    // range are tested here.
    if (cbLocal->currentIndex() < 0 || cbLocal->currentIndex() >= CodigosLocal.size()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum Local selecionado"));
        return false;
    }
    return true;
}

// Call only after valida() has returned true. The month is compared as the MM/yyyy text in COMP,
// not through the booking's date. The column order matters to both callers: the grid reads columns
// 0 to 3 and the report names them in the same order.
QVector<QVariantList> TfrmConsultaLocal::leExames()
{
    return dmConexao->SQLConexao.select(
        QStringLiteral("select a.DATA, a.SOLICITACAO, p.NOME_PACIENTES, t.DESCRICAO from AGENDA_EXAME a "
                       "join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE join TIPO_EXAME t on t.COD = a.TIPO "
                       "where a.LOCAL = ? and a.COMP = ? order by a.DATA, a.SOLICITACAO"),
        {CodigosLocal[cbLocal->currentIndex()].toLongLong(), mskCompetencia->text()});
}

// Returns false when the filters are refused, leaving the old rows in place. True means the query
// ran, even if it found nothing.
bool TfrmConsultaLocal::Consulta()
{
    if (!valida(false)) return false;
    const auto r = leExames();
    // Going through zero rows drops the old items, so no text of the last query is left behind.
    grdConsulta->setRowCount(0);
    // An empty result still keeps one blank row.
    grdConsulta->setRowCount(std::max<int>(1, r.size()));
    for (int i = 0; i < r.size(); ++i) {
        grdConsulta->setItem(i, 0, new QTableWidgetItem(TFuncaoGeral::FormataData(r[i].value(0).toDate())));
        grdConsulta->setItem(i, 1, new QTableWidgetItem(TFuncaoGeral::FormataData(r[i].value(1).toDate())));
        grdConsulta->setItem(i, 2, new QTableWidgetItem(r[i].value(2).toString()));
        grdConsulta->setItem(i, 3, new QTableWidgetItem(r[i].value(3).toString()));
    }
    return true;
}

// Reads the rows again instead of taking them from the grid, so the print follows the filters as
// they stand now, even if the grid was not refreshed.
void TfrmConsultaLocal::btnImprimirClick()
{
    if (!valida(true)) return;
    const auto r = leExames();
    // With no bookings no preview opens, and no message is shown.
    if (r.isEmpty()) return;
    TQRConsultaLocal rel;
    // Both labels must be filled before Render() builds the pages.
    rel.QuickRep1.FindItem(QStringLiteral("qrlLocal"))->Text = cbLocal->currentText();
    rel.QuickRep1.FindItem(QStringLiteral("qrlCompetencia"))->Text = mskCompetencia->text();
    // The names are matched to the row's values by position, so they follow the select list of
    // leExames.
    TListReportSource fonte({QStringLiteral("DATA"), QStringLiteral("SOLICITACAO"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("DESCRICAO")}, r);
    TReportOutput::Preview(rel.QuickRep1.Render(fonte), this);
}
