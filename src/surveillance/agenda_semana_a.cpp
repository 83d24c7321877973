/*
 * Shows one unit's water collection bookings in a seven-column grid, one week at a time within the
 * chosen month. Row 0 holds the dates, row 1 the day names and the rows from 2 on the bookings, a
 * layout that filling and reading back both depend on. Leaving the month or unit field rebuilds
 * the first week through MontaSemana once both are usable. From there the two week buttons move by
 * DataSeguinte, the Sunday after the shown week, and PrimeiraSemana, which blocks going back past
 * the month's start. Opening a booking parses its time and date back out of the grid's text.
 */
#include "agenda_semana_a.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UAguaVisualiza.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_agenda_semana_a);

namespace {
// Indexed by the column number from colunaDoDia, so the order must start with Sunday.
const QStringList kDias{QStringLiteral("Domingo"),      QStringLiteral("Segunda-Feira"), QStringLiteral("Terça-Feira"),
                        QStringLiteral("Quarta-Feira"), QStringLiteral("Quinta-Feira"),  QStringLiteral("Sexta-Feira"),
                        QStringLiteral("Sábado")};
// Sunday is the first column.
int colunaDoDia(const QDate& d) { return d.dayOfWeek() % 7; }
// Creates the cell on first use and reuses it afterwards. The flags leave out editing, so the cell
// can be selected but not typed into.
void poeTexto(QTableWidget* t, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = t->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(linha, coluna, item);
    }
    item->setText(texto);
}
} // namespace

Tfrm_agenda_semana_a::Tfrm_agenda_semana_a(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_agenda_semana_a"));
    setWindowTitle(QStringLiteral("Agenda da Semana"));
    msk_data = componente<QLineEdit>(this, "msk_data");
    msk_data->setInputMask(QStringLiteral("99/9999;_"));
    msk_data->setMaximumWidth(80);
    edt_cod_uni = componente<QLineEdit>(this, "edt_cod_uni");
    edt_cod_uni->setMaximumWidth(80);
    Vigilancia::SoDigitos(edt_cod_uni, 9);
    spbtnPesqUnid = botao<QToolButton>(this, "spbtnPesqUnid", QStringLiteral("..."));
    spbtnPesqUnid->setFocusPolicy(Qt::NoFocus);
    edt_uni = componente<QLineEdit>(this, "edt_uni");
    edt_uni->setReadOnly(true);
    edt_uni->setFocusPolicy(Qt::NoFocus);
    edt_uni->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    agenda = componente<QTableWidget>(this, "agenda");
    agenda->setColumnCount(7);
    agenda->setRowCount(3);
    agenda->horizontalHeader()->hide();
    agenda->verticalHeader()->hide();
    agenda->horizontalHeader()->setDefaultSectionSize(90);
    agenda->verticalHeader()->setDefaultSectionSize(17);
    agenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    agenda->setSelectionMode(QAbstractItemView::SingleSelection);
    agenda->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Room for seven columns of 90 pixels plus 4 spare, 634 in all, so a whole week fits without
    // sideways scrolling.
    agenda->setMinimumSize(7 * 90 + 4, 300);
    agenda->setAccessibleName(QStringLiteral("Agenda"));
    btnAnterior = botao<QPushButton>(this, "btnAnterior", QStringLiteral("&Anterior"));
    btnAnterior->setToolTip(QStringLiteral("Semana Anterior"));
    btnProxima = botao<QPushButton>(this, "btnProxima", QStringLiteral("&Próxima"));
    btnProxima->setToolTip(QStringLiteral("Próxima Semana"));
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Mês/Ano:"), msk_data, this));
    topo->addWidget(msk_data);
    topo->addWidget(rotulo(QStringLiteral("Unidade:"), edt_cod_uni, this));
    topo->addWidget(edt_cod_uni);
    topo->addWidget(spbtnPesqUnid);
    topo->addWidget(edt_uni);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(agenda);
    principal->addLayout(linhaDeBotoes({btnAnterior, btnProxima, btnConsultar, btnFechar}));
    setTabOrder(msk_data, edt_cod_uni);
    setTabOrder(edt_cod_uni, agenda);

    for (QWidget* w : std::initializer_list<QWidget*>{msk_data, edt_cod_uni}) w->installEventFilter(this);
    // Long well names do not fit a 90 pixel column, so the current cell's full text goes into the
    // tooltip. The item is null where no cell was ever filled.
    connect(agenda, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        const QTableWidgetItem* item = agenda->item(linha, coluna);
        agenda->setToolTip(item ? item->text() : QString());
    });
    connect(agenda, &QTableWidget::cellDoubleClicked, this, [this] { btnConsultarClick(); });
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &Tfrm_agenda_semana_a::spbtnPesqUnidClick);
    connect(btnAnterior, &QPushButton::clicked, this, &Tfrm_agenda_semana_a::btnAnteriorClick);
    connect(btnProxima, &QPushButton::clicked, this, &Tfrm_agenda_semana_a::btnProximaClick);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_agenda_semana_a::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == edt_cod_uni && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqUnid->click();
        return true;
    }
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edt_cod_uni) edt_cod_uniExit();
        else if (watched == msk_data) msk_dataExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_agenda_semana_a::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // As a free window it is centred across the usable screen area and placed at its top: with
    // 1920 pixels of width and a 700 pixel window, it starts 610 from the left edge.
    if (FormStyle != fsMDIChild)
        if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = tela->availableGeometry();
            move(area.left() + (area.width() - width()) / 2, area.top());
        }
    LimpaGrade();
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    // The month goes in before the unit, because edt_cod_uniExit builds the week only if a month
    // is already there. setText triggers no exit handler, hence the explicit call at the end.
    msk_data->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    edt_cod_uni->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edt_cod_uniExit();
}

void Tfrm_agenda_semana_a::LimpaGrade()
{
    agenda->clearContents();
    // clearContents empties cells but keeps the rows, so the count is set back to three to drop
    // the extra rows of a busier week.
    agenda->setRowCount(3);
    for (int c = 0; c < 7; ++c) {
        poeTexto(agenda, 0, c, QString());
        poeTexto(agenda, 1, c, kDias.at(c));
    }
}

QDate Tfrm_agenda_semana_a::PrimeiroDia() const
{
    // Completing the text with day 01 lets the date parser judge the month: "05/2024" gives 1 May
    // 2024, while "13/2024" or a half-filled mask gives an invalid date.
    return QDate::fromString(QStringLiteral("01/") + msk_data->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// With nothing typed, the input mask still returns its separator, so an empty field reads as "/".
bool Tfrm_agenda_semana_a::mesPreenchido() const { return msk_data->text().trimmed() != QLatin1String("/"); }

void Tfrm_agenda_semana_a::edt_cod_uniExit()
{
    edt_uni->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nfan as ups from ups where cod = ?"), edt_cod_uni->text()));
    // Building always starts at the month's first week, so leaving this field returns the user
    // there from any later week.
    if (!edt_uni->text().isEmpty() && mesPreenchido()) MontaSemana();
}

void Tfrm_agenda_semana_a::msk_dataExit()
{
    // An empty month clears the grid silently, an impossible one is reported and leaves the grid
    // alone, and a valid one is shown only if the unit has a name.
    if (!mesPreenchido()) {
        LimpaGrade();
        return;
    }
    if (!PrimeiroDia().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), msk_data);
        return;
    }
    if (!edt_uni->text().isEmpty()) MontaSemana();
}

// The date in the first row and the unit's bookings of that day below it,
// one per row; the grid grows to the tallest day and never shrinks while a
// week is shown.
void Tfrm_agenda_semana_a::preencheDia(const QDate& dia)
{
    const int coluna = colunaDoDia(dia);
    poeTexto(agenda, 0, coluna, TFuncaoGeral::FormataData(dia));
    QVector<QVariantList> linhas;
    // A failed query is reported and leaves this day with only its date; the caller's loop still
    // goes on to the next day.
    try {
        linhas = dmConexao->SQLConexao.select(QStringLiteral("SELECT a.hora, p.nome FROM agenda_coleta a, poco p WHERE a.poco = p.cod "
                                                             "AND a.unidade = ? AND a.data = ? ORDER BY a.hora"),
                                              {edt_cod_uni->text().trimmed().toLongLong(), dia});
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    // The two extra rows are the date and day-name rows, so five bookings need seven rows.
    if (linhas.size() + 2 > agenda->rowCount()) agenda->setRowCount(int(linhas.size()) + 2);
    // btnConsultarClick reads the time back from this text up to " --", so the separator and the
    // time format must change in both places together.
    for (int i = 0; i < linhas.size(); ++i)
        poeTexto(agenda, i + 2, coluna,
                 linhas[i].value(0).toTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" -- ") + linhas[i].value(1).toString());
}

void Tfrm_agenda_semana_a::MontaSemana()
{
    LimpaGrade();
    const QDate primeiro = PrimeiroDia();
    if (!primeiro.isValid()) return;
    PrimeiraSemana = true;
    QDate dia = primeiro;
    // The test comes after the first day because a month may begin on a Sunday, where a test at
    // the top would end the loop at once. For May 2024, which begins on a Wednesday, it fills 1 to
    // 4 May and keeps Sunday 5 May as DataSeguinte.
    do {
        preencheDia(dia);
        dia = dia.addDays(1);
    } while (colunaDoDia(dia) != 0);
    DataSeguinte = dia;
}

void Tfrm_agenda_semana_a::btnProximaClick()
{
    const QDate primeiro = PrimeiroDia();
    // Once the kept Sunday falls in another month, the shown week is the month's last and the
    // button does nothing.
    if (!primeiro.isValid() || !DataSeguinte.isValid() || DataSeguinte.month() != primeiro.month()
        || DataSeguinte.year() != primeiro.year())
        return;
    LimpaGrade();
    if (edt_uni->text().isEmpty() || !mesPreenchido()) return;
    PrimeiraSemana = false;
    QDate dia = DataSeguinte;
    for (int i = 0; i < 7 && dia.month() == primeiro.month(); ++i) {
        preencheDia(dia);
        dia = dia.addDays(1);
    }
    // Moves on by a full week even when the loop stopped at the month's end. After 26 to 31 May
    // 2024 it holds 2 June, still a Sunday, and btnAnteriorClick counts back from exactly that.
    DataSeguinte = DataSeguinte.addDays(7);
}

void Tfrm_agenda_semana_a::btnAnteriorClick()
{
    if (PrimeiraSemana) return;
    const QDate primeiro = PrimeiroDia();
    LimpaGrade();
    if (edt_uni->text().isEmpty() || !mesPreenchido() || !primeiro.isValid()) return;
    // The shown week begins 7 days before DataSeguinte and the wanted one 14 days before. With 12
    // to 18 May 2024 on screen DataSeguinte is 19 May, so the loop runs from Saturday 11 May down
    // to Sunday 5 May.
    const QDate domingo = DataSeguinte.addDays(-14);
    QDate dia = DataSeguinte.addDays(-8);   // the Saturday of the week before the shown one
    while (dia >= domingo) {
        // Walking backwards, the first day outside the month shows that the week is the month's
        // opening, partial one. Coming from 5 to 11 May 2024 it fills 4 to 1 May, meets 30 April
        // and stops with 5 May kept.
        if (dia.month() != primeiro.month() || dia.year() != primeiro.year()) {
            // The month's first week: the kept date is the Sunday after it.
            QDate d = primeiro;
            do d = d.addDays(1);
            while (colunaDoDia(d) != 0);
            DataSeguinte = d;
            PrimeiraSemana = true;
            return;
        }
        preencheDia(dia);
        dia = dia.addDays(-1);
    }
    // A month that begins on a Sunday has a full first week, so the loop above never leaves the
    // month and the flag has to be set here.
    if (domingo == primeiro) PrimeiraSemana = true;
    DataSeguinte = domingo.addDays(7);
}

// Date and time identify the booking, whatever the unit.
TfrmAguaVisualiza* Tfrm_agenda_semana_a::btnConsultarClick()
{
    const int linha = agenda->currentRow();
    const int coluna = agenda->currentColumn();
    const QTableWidgetItem* item = agenda->item(linha, coluna);
    // Rows 0 and 1 are headings, and with no current cell the row is -1, so one comparison rejects
    // both.
    if (linha < 2 || !item || item->text().isEmpty()) return nullptr;
    const QString texto = item->text();
    // Cuts at the first " --", so "08:30 -- " followed by any name gives 08:30, even if the name
    // has dashes of its own.
    const QTime hora = QTime::fromString(texto.left(texto.indexOf(QStringLiteral(" --"))).trimmed(), QStringLiteral("HH:mm"));
    const QTableWidgetItem* cabecalho = agenda->item(0, coluna);
    // The date comes from the heading of the same column, so it belongs to the clicked cell
    // whatever week is shown.
    const QDate data = TFuncaoGeral::TextoParaData(cabecalho ? cabecalho->text() : QString());
    // This window is the parent, so Qt destroys the detail with it at the latest. The detail is
    // shown even if the query fails or finds no row.
    auto* detalhe = new TfrmAguaVisualiza(this);
    try {
        const auto r = dmConexao->SQLConexao.select(
            QStringLiteral("select a.solicitado, a.data, a.hora, u.nfan, a.responsavel, p.nome, a.requisitante "
                           " from agenda_coleta a, poco p, ups u where  a.poco = p.cod and a.unidade = u.cod and "
                           " a.data = ? and a.hora = ?"),
            {data, hora});
        if (!r.isEmpty()) {
            // Values are read by position, so the order of the selected columns must match the
            // arguments below.
            const QVariantList& v = r.first();
            detalhe->MostraAgenda(TFuncaoGeral::FormataData(v.value(0).toDate()), TFuncaoGeral::FormataData(v.value(1).toDate()),
                                  v.value(2).toTime().toString(QStringLiteral("HH:mm")), v.value(3).toString(), v.value(4).toString(),
                                  v.value(5).toString(), v.value(6).toString());
        }
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
    detalhe->show();
    return detalhe;
}

void Tfrm_agenda_semana_a::spbtnPesqUnidClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Unidade Prestadora de Serviço"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, nfan as nome from ups order by nfan"), false);
    // Nothing chosen leaves the unit and the week untouched.
    if (c.isEmpty()) return;
    edt_cod_uni->setText(c);
    // Text set from code causes no focus-out, so the name lookup and the week are started by hand.
    edt_cod_uniExit();
    FocaControle(msk_data);
}
