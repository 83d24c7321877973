/*
 * Lets the user choose a period, code lists, an order and a kind, and prints the matching bookings
 * as a landscape list. Showing the window fills in the period; the print handler then checks it,
 * has Sql build the statement with its parameters, and passes both to the shared print run with a
 * layout created for that one print. Sql reads either the bookings or their items, depending on a
 * setting. Both selects return the same seven columns in the same order, and the print handler's
 * name list and the layout's field names depend on that.
 */
#include "UCentralRelConsMarcadas.h"

#include "ClassRegistry.h"
#include "UCentral.h"
#include "UCentralRelComum.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPickdate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRlConsMarcadas);

namespace {
// A function here, so it accepts any char pointer and converts it at run time; the source text has
// to be UTF-8 for the accents to come out right.
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// ---------------------------------------------------------------- layout

TqrConsultasMarcadas::TqrConsultasMarcadas()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(10);
    // 277 mm is the 297 mm long side of A4 less the two 10 mm margins. The last column ends there
    // as well, at 257 + 20, so widening one column means narrowing another.
    qrlTitulo = CentralRel::Cabecalho(r, 277);
    TReportBand& ch = r.ColumnHeader(6);
    ch.AddLabel(0, 0.5, 95, 5, S("Paciente")).bold();
    ch.AddLabel(97, 0.5, 60, 5, S("Local")).bold();
    ch.AddLabel(159, 0.5, 60, 5, S("Tipo Exame/Consulta")).bold();
    ch.AddLabel(221, 0.5, 20, 5, S("Data")).bold();
    ch.AddLabel(243, 0.5, 12, 5, S("Hora")).bold();
    ch.AddLabel(257, 0.5, 20, 5, S("Conv.")).bold();
    ch.AddHLine(5.5);
    TReportBand& d = r.Detail(4.5);
    // Code and name share the heading "Paciente": 14 mm of code, a 1 mm gap and 80 mm of name make
    // up its 95 mm.
    d.AddField(0, 0, 14, 4, S("PAC"));
    d.AddField(15, 0, 80, 4, S("NOMEPAC"));
    d.AddField(97, 0, 60, 4, S("LOCAL"));
    d.AddField(159, 0, 60, 4, S("TIPO"));
    d.AddField(221, 0, 20, 4, S("DATA")).format(TReportFormat::Date());
    // Formats the time itself so that a booking without an hour prints an empty cell.
    d.AddCalc(243, 0, 12, 4, [](const TReportRow& l) {
        const QVariant h = l.value(QStringLiteral("HORA"));
        return QVariant(h.isNull() ? QString() : h.toTime().toString(QStringLiteral("hh:mm")));
    });
    d.AddField(257, 0, 20, 4, S("CONVENIO"));
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    s.AddLabel(0, 2, 15, 5, S("Total:")).bold();
    s.AddCount(15, 2, 20, 5).bold();
}

// ---------------------------------------------------------------- window

TfrmCentralRlConsMarcadas::TfrmCentralRlConsMarcadas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlConsMarcadas"));
    setWindowTitle(S("Consultas / Exames Marcados"));
    auto* gb = new QGroupBox(S(" Seleção "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", this);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", this);
    // Makes a display box for the weekday: read-only and out of the focus order, because diaSemana
    // fills it from the date beside it.
    auto dia = [gb](const char* nome) {
        auto* e = componente<QLineEdit>(gb, nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(45);
        return e;
    };
    edtDiaInicial = dia("edtDiaInicial");
    edtDiaInicial->setAccessibleName(S("Dia da semana da data inicial"));
    edtDiaFinal = dia("edtDiaFinal");
    edtDiaFinal->setAccessibleName(S("Dia da semana da data final"));
    spbtnCalInicial = botao<QToolButton>(gb, "spbtnCalInicial", S("..."));
    spbtnCalFinal = botao<QToolButton>(gb, "spbtnCalFinal", S("..."));
    spbtnCalInicial->setAccessibleName(S("Calendário da data inicial"));
    spbtnCalFinal->setAccessibleName(S("Calendário da data final"));
    for (QToolButton* b : {spbtnCalInicial, spbtnCalFinal}) {
        b->setToolTip(S("Pesquisa Calendário"));
        // Without focus the button leaves the cursor in the date edit when clicked, and Tab passes
        // it by.
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The boxes must exist before the lists, because Lista connects each edit to its box.
    ckLocal = botao<QCheckBox>(gb, "ckLocal", S("Local"));
    ckTipo = botao<QCheckBox>(gb, "ckTipo", S("Especialid."));
    ckPaciente = botao<QCheckBox>(gb, "ckPaciente", S("Paciente"));
    ckConvenio = botao<QCheckBox>(gb, "ckConvenio", S("Convênio"));
    edtLocal = CentralRel::Lista(gb, "edtLocal", ckLocal, this);
    edtTipo = CentralRel::Lista(gb, "edtTipo", ckTipo, this);
    edtPaciente = CentralRel::Lista(gb, "edtPaciente", ckPaciente, this);
    edtConvenio = CentralRel::Lista(gb, "edtConvenio", ckConvenio, this);
    spbtnPesqLocal = botao<QToolButton>(gb, "spbtnPesqLocal", S("..."));
    spbtnPesqTipo = botao<QToolButton>(gb, "spbtnPesqTipo", S("..."));
    spbtnPesqPaciente = botao<QToolButton>(gb, "spbtnPesqPaciente", S("..."));
    spbtnPesqConvenio = botao<QToolButton>(gb, "spbtnPesqConvenio", S("..."));
    auto* g = new QGridLayout(gb);
    g->addWidget(rotulo(S("Inicial:"), mskDataInicial, gb), 0, 0);
    g->addWidget(mskDataInicial, 0, 1);
    g->addWidget(spbtnCalInicial, 0, 2);
    g->addWidget(edtDiaInicial, 0, 3);
    g->addWidget(rotulo(S("Final:"), mskDataFinal, gb), 1, 0);
    g->addWidget(mskDataFinal, 1, 1);
    g->addWidget(spbtnCalFinal, 1, 2);
    g->addWidget(edtDiaFinal, 1, 3);
    // Rows 0 and 1 hold the dates, so the lists start at row 2. With 3 columns an edit spans
    // columns 1 to 3, under the date, its button and the weekday, and the search button goes to
    // column 4.
    CentralRel::LinhasLista(g, 2,
                            {{ckLocal, edtLocal, spbtnPesqLocal},
                             {ckTipo, edtTipo, spbtnPesqTipo},
                             {ckPaciente, edtPaciente, spbtnPesqPaciente},
                             {ckConvenio, edtConvenio, spbtnPesqConvenio}},
                            3);
    auto* gbOrdem = new QGroupBox(S(" Ordem "), this);
    gbOrdem->setObjectName(S("rgOrdem"));
    rbOrdemData = botao<QRadioButton>(gbOrdem, "rbOrdemData", S("Data"));
    rbOrdemPaciente = botao<QRadioButton>(gbOrdem, "rbOrdemPaciente", S("Paciente"));
    rbOrdemLocal = botao<QRadioButton>(gbOrdem, "rbOrdemLocal", S("Local"));
    rbOrdemTipo = botao<QRadioButton>(gbOrdem, "rbOrdemTipo", S("Tipo"));
    // One choice has to be set from the start: Sql treats "none of the first three" as order by
    // type.
    rbOrdemData->setChecked(true);
    auto* lo = new QVBoxLayout(gbOrdem);
    for (QRadioButton* b : {rbOrdemData, rbOrdemPaciente, rbOrdemLocal, rbOrdemTipo}) lo->addWidget(b);
    auto* gbTipo = new QGroupBox(S(" Tipo "), this);
    gbTipo->setObjectName(S("rgTipo"));
    // Radio buttons exclude each other within one parent, so this group box keeps the choice of
    // kind independent of the order.
    rbAmbos = botao<QRadioButton>(gbTipo, "rbAmbos", S("Ambos"));
    rbConsultas = botao<QRadioButton>(gbTipo, "rbConsultas", S("Consultas"));
    rbExames = botao<QRadioButton>(gbTipo, "rbExames", S("Exames"));
    rbAmbos->setChecked(true);
    auto* lt = new QVBoxLayout(gbTipo);
    for (QRadioButton* b : {rbAmbos, rbConsultas, rbExames}) lt->addWidget(b);
    btnImprime = botao<QPushButton>(this, "btnImprime", S("Imprime"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(gbOrdem);
    escolhas->addWidget(gbTipo);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addLayout(escolhas);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprime, btnFechar}));
    // Places each box just before its own edit. By creation order, Tab would visit the four boxes
    // first and the four edits after them.
    Central::OrdemTab({mskDataInicial, mskDataFinal, ckLocal, edtLocal, ckTipo, edtTipo, ckPaciente, edtPaciente, ckConvenio,
                       edtConvenio});

    // editingFinished comes from the user leaving or confirming the edit, not from setText, so
    // code that sets a date has to call diaSemana itself.
    connect(mskDataInicial, &QLineEdit::editingFinished, this, [this] { diaSemana(mskDataInicial); });
    connect(mskDataFinal, &QLineEdit::editingFinished, this, [this] { diaSemana(mskDataFinal); });
    connect(spbtnCalInicial, &QToolButton::clicked, this, [this] { spbtnCalendarioClick(mskDataInicial); });
    connect(spbtnCalFinal, &QToolButton::clicked, this, [this] { spbtnCalendarioClick(mskDataFinal); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { CentralRel::PesquisaLocalNome(ckLocal, edtLocal); });
    connect(spbtnPesqTipo, &QToolButton::clicked, this, [this] { CentralRel::PesquisaTipo(ckTipo, edtTipo); });
    connect(spbtnPesqPaciente, &QToolButton::clicked, this, &TfrmCentralRlConsMarcadas::spbtnPesqPacienteClick);
    connect(spbtnPesqConvenio, &QToolButton::clicked, this, [this] { CentralRel::PesquisaConvenio(ckConvenio, edtConvenio); });
    // Connected through LigaImpressao so that an EAbort raised while printing ends the click
    // quietly.
    CentralRel::LigaImpressao(btnImprime, [this] { btnImprimeClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlConsMarcadas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
    // Filling the dates from code does not trigger the handlers connected to the edits, so both
    // weekdays are worked out here.
    diaSemana(mskDataInicial);
    diaSemana(mskDataFinal);
}

// The weekday's first three letters; empty for a text that is not a date.
void TfrmCentralRlConsMarcadas::diaSemana(QLineEdit* data)
{
    // Any edit other than the initial date is taken as the final one, so pass only these two.
    QLineEdit* dia = data == mskDataInicial ? edtDiaInicial : edtDiaFinal;
    // Cleared first, so that a text that is not a date does not keep the weekday of the previous
    // one.
    dia->clear();
    if (TFuncaoGeral::DataValida(data->text()))
        dia->setText(TFuncaoGeral::DiaSemana(TFuncaoGeral::TextoParaData(data->text()), false, false).left(3).toUpper());
}

bool TfrmCentralRlConsMarcadas::eventFilter(QObject* watched, QEvent* event)
{
    // The key test comes before the cast, which holds for key events only. F2 on a date opens the
    // calendar, since the dates have no code lookup.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2
        && (watched == mskDataInicial || watched == mskDataFinal)) {
        spbtnCalendarioClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    if (CentralRel::TeclaPesquisa(watched, event,
                                  {{edtLocal, spbtnPesqLocal}, {edtTipo, spbtnPesqTipo}, {edtPaciente, spbtnPesqPaciente},
                                   {edtConvenio, spbtnPesqConvenio}}))
        return true;
    // Everything not handled above goes to the base window, which would otherwise lose its own
    // handling of these events.
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralRlConsMarcadas::spbtnCalendarioClick(QLineEdit* data)
{
    TFrmPickDate pick(this);
    // Closing the calendar without accepting leaves the date, the weekday and the focus as they
    // were.
    if (pick.exec() != QDialog::Accepted) return;
    // Two-digit day and month are needed to fit the edit's mask: 5 March 2024 goes in as
    // 05/03/2024.
    data->setText(pick.GetData().toString(QStringLiteral("dd/MM/yyyy")));
    diaSemana(data);
    // After the initial date the user goes straight on to the final one; choosing the final date
    // moves no focus.
    if (data == mskDataInicial) mskDataFinal->setFocus();
}

void TfrmCentralRlConsMarcadas::spbtnPesqPacienteClick()
{
    CentralRel::PesquisaPaciente(ckPaciente, edtPaciente);
}

// Builds text and parameters side by side: the select, the period, the ticked lists, the kind and
// finally the order. The widgets are read as they stand, so the period must have been checked
// before the call.
QString TfrmCentralRlConsMarcadas::Sql(QVariantList& params) const
{
    // A list used before would put old values ahead of the two dates and shift every placeholder.
    params.clear();
    // Only "S" switches to item mode, with blanks and case ignored; a missing setting falls back
    // to "F".
    const bool itens = TFuncaoConfig::LeConfigAux(S("Central_Limite"), S("F")).trimmed().toUpper() == QLatin1String("S");
    QString sql;
    QString local, tipo, convenio, data;
    if (!itens) {
        // The joins are inner ones, so a booking whose patient, place or type is not in its
        // register is not printed. This mode takes only bookings in state 2 and dates them by the
        // consultation.
        sql = S("select A.DATACONSULTA as DATA, A.HORACONSULTA as HORA, P.NOME_PACIENTES as NOMEPAC, A.PAC, L.NOME as LOCAL, "
                "A.CONVENIO, T.NOME as TIPO from CENTRALAGENDA A join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                "join CENTRALLOCAL L on L.COD = A.LOCAL join CENTRALTIPO T on T.COD = A.TIPO where A.STATUS = 2");
        // The names of the filter columns are chosen together with the select, so that the
        // conditions below can be written once for both modes.
        local = S("A.LOCAL"), tipo = S("A.TIPO"), convenio = S("A.CONVENIO"), data = S("A.DATACONSULTA");
    } else {
        // Every booking of the period, whatever its state.
        sql = S("select A.DATAMARCACAO as DATA, I.HORAMARC as HORA, P.NOME_PACIENTES as NOMEPAC, A.PAC, L.NOME as LOCAL, "
                "I.CONVENIO_COD as CONVENIO, T.NOME as TIPO from CENTRALAGENDA2 I "
                "join CENTRALLOCAL L on L.COD = I.LOCAL_COD join CENTRALAGENDA A on A.COD = I.CENTRALAGENDA_COD "
                "join CENTRALTIPO T on T.COD = I.TIPO_COD join PACIENTES P on P.CODI_PACIENTES = A.PAC where 1 = 1");
        // This mode gives one row per item, so a booking with three items prints three lines and
        // adds 3 to the total. The period applies to the booking's marking date, not to a
        // consultation date.
        local = S("I.LOCAL_COD"), tipo = S("I.TIPO_COD"), convenio = S("I.CONVENIO_COD"), data = S("A.DATAMARCACAO");
    }
    // The period text starts with " and ", so both selects must already end in a where clause;
    // that is why the item select carries "1 = 1". The list filters add text but no parameters, so
    // params holds just the two dates.
    sql += CentralRel::Periodo(data, mskDataInicial, mskDataFinal, params)
           + TFuncaoGeral::FiltroListaMarcado(ckLocal, local, edtLocal, false)
           + TFuncaoGeral::FiltroListaMarcado(ckTipo, tipo, edtTipo, false)
           + TFuncaoGeral::FiltroListaMarcado(ckPaciente, S("A.PAC"), edtPaciente, false)
           + TFuncaoGeral::FiltroListaMarcado(ckConvenio, convenio, edtConvenio, false);
    // The type register codes a consultation 0 and an exam 1.
    if (rbConsultas->isChecked()) sql += S(" and T.TIPO = 0");
    else if (rbExames->isChecked()) sql += S(" and T.TIPO = 1");
    // The order is written separately for each mode because the date columns differ and the item
    // mode sorts without the hour. Names after the first key settle ties: two bookings at the same
    // date and hour, ordered by date, follow the name of the place and then of the type.
    if (!itens) {
        if (rbOrdemData->isChecked()) sql += S(" order by A.DATACONSULTA, A.HORACONSULTA, L.NOME, T.NOME");
        else if (rbOrdemPaciente->isChecked()) sql += S(" order by P.NOME_PACIENTES, A.DATACONSULTA, A.HORACONSULTA");
        else if (rbOrdemLocal->isChecked()) sql += S(" order by L.NOME, A.DATACONSULTA, A.HORACONSULTA, T.NOME");
        else sql += S(" order by T.NOME, A.DATACONSULTA, A.HORACONSULTA, L.NOME");
    } else {
        if (rbOrdemData->isChecked()) sql += S(" order by A.DATAMARCACAO, L.NOME, T.NOME");
        else if (rbOrdemPaciente->isChecked()) sql += S(" order by P.NOME_PACIENTES, A.DATAMARCACAO");
        else if (rbOrdemLocal->isChecked()) sql += S(" order by L.NOME, A.DATAMARCACAO, T.NOME");
        else sql += S(" order by T.NOME, A.DATAMARCACAO, L.NOME");
    }
    return sql;
}

void TfrmCentralRlConsMarcadas::btnImprimeClick()
{
    // Stops before the statement is built, because Periodo converts both texts to dates without
    // checking them.
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    QVariantList params;
    const QString sql = Sql(params);
    // A new layout for each print, so no title or caption carries over. It lives until the handler
    // ends, which covers the whole of Imprime.
    TqrConsultasMarcadas rel;
    // Set before the title, which is composed from this caption and the period.
    rel.QuickRep1.Caption = S("Relatório de Consultas Marcadas");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    // These names are matched to the select by position, not by alias: the fourth, PAC, receives
    // the fourth column, A.PAC. A column added to Sql has to go into both selects and into this
    // list at the same place. The window title goes along as the caption for the log.
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("DATA"), S("HORA"), S("NOMEPAC"), S("PAC"), S("LOCAL"), S("CONVENIO"), S("TIPO")}, windowTitle(), this);
}
