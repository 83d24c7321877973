/*
 * Prints the exam bookings of a period grouped by patient, from a form that gathers two dates and
 * three optional code lists. The fields carry the state: Sql() turns them into a statement, and
 * btnImprimirClick() checks the period, runs that statement and feeds the rows to a
 * TqrExamePaciente layout built for that one print. The columns of the select, the names given to
 * the list source and the fields of the layout have to agree. An accepted date, whether typed,
 * picked or set on show, passes through diaSemana(), which keeps the weekday box beside it in
 * step.
 */
#include "URelExamePaciente.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPickdate.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelExamePaciente);

namespace {
// Decodes the literal as UTF-8 explicitly, so accented captions do not depend on the locale.
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// Builds the layout without data; the values come in by column name when the report is rendered.
// Group header and detail share their left edges across a width of 190: date from 0, type from 24
// (code to 34, description 35 to 104), place from 106 (code to 116, name 117 to 166), value 168 to
// 190. Moving a column title means moving its field as well.
TqrExamePaciente::TqrExamePaciente()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    const TBrasaoSessao brasao = BrasaoSessao();
    TReportBand& c = r.PageHeader(26);
    // A session without a picture still prints: the texts start at 20 either way, clear of the 18
    // wide picture.
    if (!brasao.Figura.isNull()) c.AddPicture(0, 0, 18, 18, brasao.Figura);
    c.AddLabel(20, 0, 130, 6, brasao.Municipio).bold().size(11);
    c.AddLabel(20, 7, 130, 5, brasao.Dizer);
    c.AddLabel(150, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    c.AddLabel(150, 5, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    // The label's address is kept because the title holds the period, known only at print time. It
    // points into QuickRep1, so it is usable only while this object lives.
    qrlTitulo = &c.AddLabel(0, 20, 190, 5, QString()).named(QStringLiteral("qrlTitulo")).bold().center().size(10);
    // The patient breaks by its code: two patients of one name are two groups.
    TReportGroup& g = r.AddGroup(QStringLiteral("PACIENTE"));
    TReportBand& gh = g.Header(12);
    gh.AddLabel(0, 1, 18, 5, QStringLiteral("Paciente:")).bold();
    gh.AddField(18, 1, 20, 5, QStringLiteral("PACIENTE"));
    gh.AddField(40, 1, 150, 5, QStringLiteral("NOME_PACIENTES")).bold();
    // The column titles sit in the group header, so each patient's block starts with them.
    gh.AddLabel(0, 7, 22, 4.5, QStringLiteral("Data")).bold();
    gh.AddLabel(24, 7, 80, 4.5, QStringLiteral("Tipo")).bold();
    gh.AddLabel(106, 7, 60, 4.5, QStringLiteral("Local")).bold();
    gh.AddLabel(168, 7, 22, 4.5, QStringLiteral("Valor")).bold().right();
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 22, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(24, 0, 10, 4.5, QStringLiteral("COD"));
    d.AddField(35, 0, 69, 4.5, QStringLiteral("DESCRICAO"));
    d.AddField(106, 0, 10, 4.5, QStringLiteral("CODIGO"));
    d.AddField(117, 0, 49, 4.5, QStringLiteral("NOME"));
    d.AddField(168, 0, 22, 4.5, QStringLiteral("VALOR")).format(TReportFormat::Mask(QStringLiteral("#,##0.00"))).right();
    TReportBand& gf = g.Footer(7);
    gf.AddLabel(100, 1, 25, 5, QStringLiteral("Subtotal:")).bold();
    // Same left edge and width (125, 30) as the sum in the summary, so subtotals and general total
    // line up on the right.
    gf.AddSum(125, 1, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Mask(QStringLiteral("#,##0.00"))).right();
    gf.AddLabel(160, 1, 20, 5, QStringLiteral("Quantidade:")).bold();
    gf.AddCount(180, 1, 10, 5).right();
    TReportBand& s = r.Summary(12);
    s.AddLabel(90, 2, 35, 5, QStringLiteral("Valor Total Geral:")).bold();
    s.AddSum(125, 2, 30, 5, QStringLiteral("VALOR")).format(TReportFormat::Mask(QStringLiteral("#,##0.00"))).right();
    s.AddLabel(90, 7, 60, 5, QStringLiteral("Quantidade Total Exames: ")).bold();
    s.AddCount(150, 7, 10, 5);
}

// Creates the widgets first, then places them and connects them last, because the grid and the
// connections use the pointers set before. Grid rows 0 and 1 hold the dates, rows 2 to 4 the code
// lists.
TfrmRelExamePaciente::TfrmRelExamePaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelExamePaciente"));
    setWindowTitle(S("Relatório Exames por Paciente"));
    auto data = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        // The mask asks for all eight digits but knows no calendar: 31/02/2024 fits it, so the
        // date itself still has to be checked in mskDataExit().
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->installEventFilter(this);
        return e;
    };
    auto dia = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        e->setMaximumWidth(50);
        return e;
    };
    mskDataInicial = data("mskDataInicial");
    mskDataFinal = data("mskDataFinal");
    edtDiaInicial = dia("edtDiaInicial");
    edtDiaFinal = dia("edtDiaFinal");
    spbtnCalInicial = botao<QToolButton>(this, "spbtnCalInicial", QStringLiteral("..."));
    spbtnCalFinal = botao<QToolButton>(this, "spbtnCalFinal", QStringLiteral("..."));
    for (QToolButton* b : {spbtnCalInicial, spbtnCalFinal}) b->setToolTip(S("Pesquisa Calendário"));
    // Both calendar buttons show "..." and the same tooltip; only the accessible names tell a
    // screen reader which date each one fills.
    spbtnCalInicial->setAccessibleName(S("Calendário da data inicial"));
    spbtnCalFinal->setAccessibleName(S("Calendário da data final"));
    edtDiaInicial->setAccessibleName(S("Dia da semana da data inicial"));
    edtDiaFinal->setAccessibleName(S("Dia da semana da data final"));
    auto lista = [this](const char* nome) { return ExamesCampos::Lista(this, nome, this); };
    ckPaciente = botao<QCheckBox>(this, "ckPaciente", QStringLiteral("Paciente"));
    ckTipo = botao<QCheckBox>(this, "ckTipo", QStringLiteral("Tipo Exame"));
    ckLocal = botao<QCheckBox>(this, "ckLocal", QStringLiteral("Local"));
    edtPaciente = lista("edtPaciente");
    edtTipo = lista("edtTipo");
    edtLocal = lista("edtLocal");
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqTipo = botao<QToolButton>(this, "spbtnPesqTipo", QStringLiteral("..."));
    spbtnPesqLocal = botao<QToolButton>(this, "spbtnPesqLocal", QStringLiteral("..."));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mskDataInicial, this), 0, 0);
    g->addWidget(mskDataInicial, 0, 1);
    g->addWidget(spbtnCalInicial, 0, 2);
    g->addWidget(edtDiaInicial, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mskDataFinal, this), 1, 0);
    g->addWidget(mskDataFinal, 1, 1);
    g->addWidget(spbtnCalFinal, 1, 2);
    g->addWidget(edtDiaFinal, 1, 3);
    int r = 2;
    // The three filters share one wiring. The row number advances only in the last addWidget, so
    // box, edit and button of a filter land in the same row. The lambdas copy the pointers, as the
    // loop variables are gone by the time a signal arrives.
    for (auto [ck, ed, bt] : {std::tuple{ckPaciente, edtPaciente, spbtnPesqPac}, std::tuple{ckTipo, edtTipo, spbtnPesqTipo},
                              std::tuple{ckLocal, edtLocal, spbtnPesqLocal}}) {
        ed->setAccessibleName(ExamesCampos::NomeDaLista(ck->text()));
        ExamesCampos::NomeiaBotao(bt, ck->text());
        g->addWidget(ck, r, 0);
        g->addWidget(ed, r, 1, 1, 3);
        g->addWidget(bt, r++, 4);
        connect(ck, &QCheckBox::toggled, this, [ck = ck, ed = ed] { TFuncaoGeral::HabilitaEdit(ck, ed); });
        connect(ed, &QLineEdit::editingFinished, this, [ed = ed] { TFuncaoGeral::AjustaVirgulas(ed); });
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));

    connect(mskDataInicial, &QLineEdit::editingFinished, this, [this] { mskDataExit(mskDataInicial); });
    connect(mskDataFinal, &QLineEdit::editingFinished, this, [this] { mskDataExit(mskDataFinal); });
    connect(spbtnCalInicial, &QToolButton::clicked, this, [this] { spbtnCalendarioClick(mskDataInicial); });
    connect(spbtnCalFinal, &QToolButton::clicked, this, [this] { spbtnCalendarioClick(mskDataFinal); });
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmRelExamePaciente::spbtnPesqPacClick);
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmRelExamePaciente::spbtnPesqTipoClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmRelExamePaciente::spbtnPesqLocalClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelExamePaciente::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

TfrmRelExamePaciente::~TfrmRelExamePaciente()
{
    // The child edits are deleted by the QWidget destructor, after this class's part is gone. An
    // edit losing the focus then could still emit editingFinished and run a lambda on the
    // destroyed form, so the connections to it are cut first.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

void TfrmRelExamePaciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 15);
    // Text set from code does not emit editingFinished, so the weekdays have to be filled by hand
    // here.
    diaSemana(mskDataInicial);
    diaSemana(mskDataFinal);
}

// Any field other than mskDataInicial counts as the final date. The box is cleared first, so an
// invalid date leaves it blank; otherwise the day name is cut to three capitals, "segunda" giving
// "SEG".
void TfrmRelExamePaciente::diaSemana(QLineEdit* data)
{
    QLineEdit* dia = data == mskDataInicial ? edtDiaInicial : edtDiaFinal;
    dia->clear();
    if (TFuncaoGeral::DataValida(data->text()))
        dia->setText(TFuncaoGeral::DiaSemana(TFuncaoGeral::TextoParaData(data->text()), false, false).left(3).toUpper());
}

bool TfrmRelExamePaciente::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, since only a key event may be read as QKeyEvent.
    // F2 on one of the five fields is consumed even when the search does nothing because its box
    // is unticked; elsewhere it goes on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == mskDataInicial || watched == mskDataFinal) spbtnCalendarioClick(static_cast<QLineEdit*>(watched));
        else if (watched == edtPaciente) spbtnPesqPacClick();
        else if (watched == edtTipo) spbtnPesqTipoClick();
        else if (watched == edtLocal) spbtnPesqLocalClick();
        else return TfrmCustomBase::eventFilter(watched, event);
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Only reports a bad date and leaves the text as typed; the print is held back separately by the
// period check in btnImprimirClick().
void TfrmRelExamePaciente::mskDataExit(QLineEdit* data)
{
    if (!TFuncaoGeral::DataValida(data->text())) {
        TFuncaoGeral::Mensagem(data == mskDataInicial ? S("Data Inicial inválida") : S("Data Final inválida"), data);
        return;
    }
    diaSemana(data);
}

void TfrmRelExamePaciente::spbtnCalendarioClick(QLineEdit* data)
{
    TFrmPickDate pick(this);
    if (pick.exec() != QDialog::Accepted) return;
    // The zero-padded format has to match the input mask: 5 March 2024 must arrive as 05/03/2024.
    // Cancelling the calendar has returned before this, leaving the field untouched.
    data->setText(pick.GetData().toString(QStringLiteral("dd/MM/yyyy")));
    diaSemana(data);
    if (data == mskDataInicial) mskDataFinal->setFocus();
    else ckPaciente->setFocus();
}

void TfrmRelExamePaciente::spbtnPesqPacClick()
{
    // The list counts only while its box is ticked, so an unticked box opens no search.
    if (!ckPaciente->isChecked()) return;
    TFuncaoConfig::AcrescentaRetornoPesquisa(edtPaciente, ExamesPesquisa::Paciente(this));
}

void TfrmRelExamePaciente::spbtnPesqTipoClick()
{
    if (!ckTipo->isChecked()) return;
    TFuncaoConfig::AcrescentaRetornoPesquisa(
        edtTipo, ExamesPesquisa::Escolhe(QStringLiteral("Exame"), QStringLiteral("select COD, DESCRICAO as NOME from TIPO_EXAME order by DESCRICAO"),
                                         QStringLiteral("Nome do Exame"), 300));
}

void TfrmRelExamePaciente::spbtnPesqLocalClick()
{
    if (!ckLocal->isChecked()) return;
    // Only places with a TIPOXLOCAL row are offered, each once however many exam types it has.
    // Sql() joins the same table, so another place could never give a line.
    TFuncaoConfig::AcrescentaRetornoPesquisa(
        edtLocal, ExamesPesquisa::Escolhe(QStringLiteral("Local"),
                                          QStringLiteral("select l.CODIGO as COD, l.NOME from LOCAL_EXAME l where exists "
                                                         "(select 1 from TIPOXLOCAL x where x.LOCAL = l.CODIGO) order by l.NOME"),
                                          QStringLiteral("Nome do Local"), 300));
}

// The period selects by SOLICITACAO while the printed date is DATA, so a booking requested inside
// the period may show a date outside it. The inner joins drop a booking whose type and place have
// no TIPOXLOCAL row. No "and" is added between the parts, so each list filter must bring its own.
// Ordering by name and then code keeps namesakes apart: with codes 12 and 40, all lines of 12
// precede those of 40, where sorting by request date alone would mix them and break the groups
// repeatedly.
QString TfrmRelExamePaciente::Sql() const
{
    return QStringLiteral("select a.PACIENTE, p.NOME_PACIENTES, a.DATA, t.COD, t.DESCRICAO, l.CODIGO, l.NOME, x.VALOR "
                          "from AGENDA_EXAME a join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE join TIPO_EXAME t on t.COD = a.TIPO "
                          "join LOCAL_EXAME l on l.CODIGO = a.LOCAL join TIPOXLOCAL x on x.TIPO = a.TIPO and x.LOCAL = a.LOCAL where ")
           + TFuncaoGeral::FiltroPeriodo(QStringLiteral("a.SOLICITACAO"), mskDataInicial->text(), mskDataFinal->text())
           + TFuncaoGeral::FiltroListaMarcado(ckPaciente, QStringLiteral("a.PACIENTE"), edtPaciente->text(), false)
           + TFuncaoGeral::FiltroListaMarcado(ckTipo, QStringLiteral("a.TIPO"), edtTipo->text(), false)
           + TFuncaoGeral::FiltroListaMarcado(ckLocal, QStringLiteral("a.LOCAL"), edtLocal->text(), false)
           + QStringLiteral(" order by p.NOME_PACIENTES, a.PACIENTE, a.SOLICITACAO, l.NOME");
}

void TfrmRelExamePaciente::btnImprimirClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    // Taken once, so the statement recorded by GravaComandoSQL and the one executed are the same
    // text.
    const QString sql = Sql();
    TqrExamePaciente rel;
    rel.QuickRep1.Caption = S("Relatório de Exames por Paciente");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    const auto linhas = dmConexao->SQLConexao.select(sql);
    // An empty result ends with a message, and no preview opens.
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // The names are matched to the selected columns by position: a column added to or moved in
    // Sql() has to change here too. COD is the exam type, CODIGO the place.
    TListReportSource fonte({QStringLiteral("PACIENTE"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("DATA"), QStringLiteral("COD"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                            linhas);
    TReportOutput::Preview(rel.QuickRep1.Render(fonte), this);
}
