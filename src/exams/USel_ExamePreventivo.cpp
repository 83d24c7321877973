/*
 * Offers two selection windows for cervical screening exams and the three report layouts they
 * print. The first window lists the exams done in a period, grouped by professional, or those
 * overdue at a date; the second lists overdue patients by age, either within typed age ranges or
 * within a configured span. Each window turns its controls into one SQL text, and pImprimir passes
 * that text and a matching layout to EmiteRelatorio. Layout and query depend on each other: field
 * names must match the selected columns, and a grouped layout needs rows already sorted so that
 * each group is contiguous.
 */
#include "USel_ExamePreventivo.h"

#include "ClassRegistry.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPreventivoSQL.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_ExamePreventivo);
REGISTRA_CLASSE(TfrmSel_PreventivoIdade);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// With this mask an untouched edit returns the two slashes, not an empty text, so the code tests
// for a date with DataValida and not with isEmpty.
QLineEdit* dataEdit(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

// "Data Inicial ... deve ser Menor que a Data Final ...", one empty date allowed.
void avisaPeriodo(const QLineEdit* a, const QLineEdit* b)
{
    // The order is checked only once both dates are valid. Leaving the first edit while the second
    // is still blank therefore brings no warning.
    if (TFuncaoGeral::DataValida(a->text()) && TFuncaoGeral::DataValida(b->text()))
        TFuncaoGeral::ValidaPeriodo(a->text(), b->text(), true, true);
}

QString periodoTitulo(const QString& titulo, const QLineEdit* a, const QLineEdit* b)
{
    return TFuncaoGeral::TituloPeriodo(titulo, a, b);
}

// Title, date and page of the base header, the column titles and fields.
void colunas(TfrmCustomRel& r, std::initializer_list<std::tuple<qreal, qreal, const char*, const char*>> cols)
{
    TReportBand& ch = *r.ColumnHeaderBand1;
    ch.Height = 7;
    ch.Font.Bold = true;
    TReportBand& d = *r.DetailBand1;
    d.Height = 5;
    // Each entry gives position, width, title and field name. Title and field share position and
    // width, so they line up whatever the layout.
    for (const auto& [x, w, titulo, campo] : cols) {
        ch.AddLabel(x, 1, w, 5, S(titulo));
        TReportItem& i = d.AddField(x, 0.5, w, 4.5, QLatin1String(campo));
        // The name decides the format: DTEXAME and DTPROX begin with DT and print as dates, while
        // DIFER, a number of days, does not and prints as it comes.
        if (QLatin1String(campo).startsWith(QLatin1String("DT"))) i.format(TReportFormat::Date());
    }
    ch.AddHLine(6.5);
}
} // namespace

// ---------------------------------------------------------------- layouts

TfrmRel_ExamePrev_Realizado::TfrmRel_ExamePrev_Realizado(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ExamePrev_Realizado"));
    setWindowTitle(QStringLiteral("Exame Preventivo Realizado"));
    colunas(*this, {{0, 25, "Data", "DTEXAME"}, {27, 110, "Paciente", "NOMEPAC"}, {139, 25, "Nr.FAA", "FAA_COD"}, {166, 24, "Próximo", "DTPROX"}});
    // The professional breaks by code: two of one name are two groups.
    TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("MED"));
    // A group starts whenever MED changes from one row to the next, so the rows of one
    // professional must be adjacent. SqlRealizado sees to that by sorting on the name and then on
    // MED.
    TReportBand& gh = g.Header(7);
    gh.AddLabel(0, 1, 28, 5, QStringLiteral("Profissional.:")).bold();
    gh.AddField(28, 1, 160, 5, QStringLiteral("NOMEFUN")).bold();
    TReportBand& gf = g.Footer(7);
    gf.AddCount(0, 1, 15, 5).right();   // the group's exams
    // Completes the count printed to its left into one sentence, hence the leading space of the
    // text.
    gf.AddCalc(16, 1, 170, 5, [](const TReportRow& r) { return QVariant(S(" exames do(a) profissional ") + r.str(QStringLiteral("NOMEFUN"))); });
    // The inherited total is moved to the left edge and widened, so that the number and its suffix
    // read as one phrase.
    QRExprTotal->X = 0;
    QRExprTotal->Suffix = S(" exames listados no período");
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
}

// Four columns come first through the band helper's kind of plain field; the record notes and the
// result are added separately because both are memo items. They continue at 120 and 167, beyond
// the last shared column, which ends at 118.
TfrmRel_ExamePrev_Atrasado::TfrmRel_ExamePrev_Atrasado(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ExamePrev_Atrasado"));
    setWindowTitle(QStringLiteral("Exame Preventivo Atrasado"));
    colunas(*this, {{0, 22, "Prevista", "DTPROX"}, {24, 70, "Paciente", "NOMEPAC"}, {96, 22, "Último", "DTEXAME"}});
    ColumnHeaderBand1->AddLabel(120, 1, 45, 5, S("Prontuário"));
    ColumnHeaderBand1->AddLabel(167, 1, 23, 5, QStringLiteral("Resultado"));
    // DetailBand1BeforePrint: the record's notes without line breaks.
    DetailBand1->AddCalc(120, 0.5, 45, 4.5, [](const TReportRow& r) {
        // Line breaks are removed before printing, so the notes flow within the 45 wide column and
        // take no more lines than their length needs.
        return QVariant(TFuncaoGeral::RemoveQuebraLinha(r.str(QStringLiteral("PRONT"))));
    }).memo();
    DetailBand1->AddField(167, 0.5, 23, 4.5, QStringLiteral("RESULTADO")).memo();
    QRExprTotal->X = 0;
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->Suffix = S(" exames em atraso neste período");
}

// porFaixa must agree with the mode in which TfrmSel_PreventivoIdade::Sql built the query. For age
// ranges GRUPO holds the range's label and heads a group. For the configured span GRUPO is just
// the age, so no group is made; otherwise each age would get its own heading.
TfrmRel_PreventivoIdade::TfrmRel_PreventivoIdade(bool porFaixa, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_PreventivoIdade"));
    colunas(*this, {{0, 18, "Código", "PAC"}, {20, 60, "Paciente", "NOMEPAC"}, {82, 22, "Último", "DTEXAME"}, {106, 16, "Atraso", "DIFER"},
                    {124, 52, "Endereço", "NOME_RUAS"}, {178, 12, "Idade", "IDADE"}});
    QRExprTotal->Visible = false;
    if (porFaixa) {
        TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("GRUPO"));
        g.Header(6).AddField(0, 1, 190, 5, QStringLiteral("GRUPO")).bold();
        // An empty footer that only leaves space between two ranges.
        g.Footer(3.5);
    }
}

// ---------------------------------------------------------------- realised and overdue

TfrmSel_ExamePreventivo::TfrmSel_ExamePreventivo(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_ExamePreventivo"));
    setWindowTitle(S("Preventivo de Colo do Útero"));
    mk_data_inicial = dataEdit(this, "mk_data_inicial");
    mk_data_final = dataEdit(this, "mk_data_final");
    ck_paciente = botao<QCheckBox>(this, "ck_paciente", QStringLiteral("Paciente:"));
    ck_Func = botao<QCheckBox>(this, "ck_Func", QStringLiteral("Profiss.:"));
    chkAtrasado = botao<QCheckBox>(this, "chkAtrasado", QStringLiteral("Atrasado"));
    auto lista = [this](const char* nome) { return ExamesCampos::Lista(this, nome, this); };
    edt_paciente = lista("edt_paciente");
    edt_Func = lista("edt_Func");
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqFunc = botao<QToolButton>(this, "spbtnPesqFunc", QStringLiteral("..."));
    // The edits and search buttons have no caption of their own; their accessible names are
    // derived from the check box beside them.
    edt_paciente->setAccessibleName(ExamesCampos::NomeDaLista(ck_paciente->text()));
    edt_Func->setAccessibleName(ExamesCampos::NomeDaLista(ck_Func->text()));
    ExamesCampos::NomeiaBotao(spbtnPesqPac, ck_paciente->text());
    ExamesCampos::NomeiaBotao(spbtnPesqFunc, ck_Func->text());

    auto* gbPeriodo = new QGroupBox(QStringLiteral(" Periodo "), this);
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(rotulo(S("Data Início:"), mk_data_inicial, gbPeriodo));
    lp->addWidget(mk_data_inicial);
    lp->addWidget(rotulo(S("Dt.Término:"), mk_data_final, gbPeriodo));
    lp->addWidget(mk_data_final);
    auto* g = new QGridLayout;
    g->addWidget(ck_paciente, 0, 0);
    g->addWidget(edt_paciente, 0, 1);
    g->addWidget(spbtnPesqPac, 0, 2);
    g->addWidget(ck_Func, 1, 0);
    g->addWidget(edt_Func, 1, 1);
    g->addWidget(spbtnPesqFunc, 1, 2);
    auto* gbAtraso = new QGroupBox(this);
    (new QHBoxLayout(gbAtraso))->addWidget(chkAtrasado);
    // The base class must have set a QVBoxLayout already, since the cast is not checked. Inserting
    // at 0, 1 and 2 puts these controls above what the base placed there.
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->insertWidget(0, gbPeriodo);
    l->insertLayout(1, g);
    l->insertWidget(2, gbAtraso);

    connect(mk_data_inicial, &QLineEdit::editingFinished, this, &TfrmSel_ExamePreventivo::mk_dataExit);
    connect(mk_data_final, &QLineEdit::editingFinished, this, &TfrmSel_ExamePreventivo::mk_dataExit);
    connect(ck_paciente, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_paciente, edt_paciente); });
    connect(ck_Func, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_Func, edt_Func); });
    connect(edt_paciente, &QLineEdit::editingFinished, this, [this] { TFuncaoGeral::AjustaVirgulas(edt_paciente); });
    connect(edt_Func, &QLineEdit::editingFinished, this, [this] { TFuncaoGeral::AjustaVirgulas(edt_Func); });
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmSel_ExamePreventivo::spbtnPesqPacClick);
    connect(spbtnPesqFunc, &QToolButton::clicked, this, &TfrmSel_ExamePreventivo::spbtnPesqFuncClick);
    connect(chkAtrasado, &QCheckBox::toggled, this, &TfrmSel_ExamePreventivo::chkAtrasadoClick);
}

TfrmSel_ExamePreventivo::~TfrmSel_ExamePreventivo()
{
    // Same reason as in the other windows: an edit losing focus while the children are deleted
    // must not reach mk_dataExit or the lambdas above.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// The dates are set again each time this runs, so a period typed earlier gives way to the current
// month.
void TfrmSel_ExamePreventivo::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

// F2 opens the search that belongs to the edit with the focus and is consumed there. In another
// widget it is passed on to the base, like any other event.
bool TfrmSel_ExamePreventivo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edt_paciente) spbtnPesqPacClick();
        else if (watched == edt_Func) spbtnPesqFuncClick();
        else return TfrmSelRelBase::eventFilter(watched, event);
        return true;
    }
    return TfrmSelRelBase::eventFilter(watched, event);
}

void TfrmSel_ExamePreventivo::mk_dataExit() { avisaPeriodo(mk_data_inicial, mk_data_final); }

void TfrmSel_ExamePreventivo::spbtnPesqPacClick()
{
    // Without the tick the filter is not applied, so the search does not open and the list stays
    // as it is.
    if (ck_paciente->isChecked()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, ExamesPesquisa::Paciente(this));
}

void TfrmSel_ExamePreventivo::spbtnPesqFuncClick()
{
    if (!ck_Func->isChecked()) return;
    // The joins give one row for each occupation of a professional; distinct reduces them to one,
    // so someone with two medical occupations is offered once. Only active staff with an
    // occupation marked MEDICO are offered.
    TFuncaoConfig::AcrescentaRetornoPesquisa(
        edt_Func, ExamesPesquisa::Escolhe(QStringLiteral("Servidor"),
                                          QStringLiteral("select distinct f.COD, f.NOME from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD "
                                                         "join CBO c on c.CODIGO = e.CBO where f.ATIVO = 'S' and c.MEDICO = 1 order by f.NOME"),
                                          QStringLiteral("Nome do Profissional"), 300));
}

// The overdue query uses the initial date alone, so the final date is locked while that list is
// chosen.
void TfrmSel_ExamePreventivo::chkAtrasadoClick() { mk_data_final->setReadOnly(chkAtrasado->isChecked()); }

// The query behind TfrmRel_ExamePrev_Realizado. FUNCIONARIOS is joined with a left join, so an
// exam still appears when its attendance has no matching professional; attendance, patient and
// unit are required. The period filter follows "where" directly and must be a complete condition,
// while the list filters are appended without a connecting word and so have to bring their own
// "and" or be empty.
QString TfrmSel_ExamePreventivo::SqlRealizado() const
{
    return QStringLiteral("select ep.COD, ep.DTEXAME, ep.FAA_COD, an.PAC, pa.NOME_PACIENTES as NOMEPAC, fu.NOME as NOMEFUN, an.MED, an.UNID, "
                          "u.NFAN, ep.DTPROX, ep.PRONT from EXAME_PREVENTIVO ep join ATENDNOVO an on an.COD = ep.FAA_COD "
                          "join PACIENTES pa on pa.CODI_PACIENTES = an.PAC join UPS u on u.COD = an.UNID "
                          "left join FUNCIONARIOS fu on fu.COD = an.MED where ")
           + TFuncaoGeral::FiltroPeriodo(QStringLiteral("ep.DTEXAME"), mk_data_inicial->text(), mk_data_final->text())
           + TFuncaoGeral::FiltroListaMarcado(ck_Func, QStringLiteral("an.MED"), edt_Func->text(), false)
           + TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("an.PAC"), edt_paciente->text(), false)
           + QStringLiteral(" order by fu.NOME, an.MED, ep.DTEXAME");
}

// Selects exams whose next date falls on or before the initial date and which meet CondicaoAtraso.
// With 01/03/2024 as initial date, a next exam due that day is listed and one due on 02/03/2024 is
// not. Comparing with the null date is never true in SQL, so the statement stays valid and simply
// returns no rows.
QString TfrmSel_ExamePreventivo::SqlAtrasado() const
{
    return QStringLiteral("select ep.COD, ep.DTEXAME, ep.FAA_COD, an.PAC, pa.NOME_PACIENTES as NOMEPAC, an.MED, an.UNID, ep.DTPROX, "
                          "ep.RESULTADO, ep.PRONT from EXAME_PREVENTIVO ep join ATENDNOVO an on an.COD = ep.FAA_COD "
                          "join PACIENTES pa on pa.CODI_PACIENTES = an.PAC where ep.DTPROX <= ")
           // without a valid initial date no exam is due
           + (TFuncaoGeral::DataValida(mk_data_inicial->text()) ? TFuncaoGeral::DataSQL(mk_data_inicial->text())
                                                                 : QStringLiteral("cast(null as date)"))
           + TFuncaoGeral::FiltroListaMarcado(ck_Func, QStringLiteral("an.MED"), edt_Func->text(), false)
           + TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("an.PAC"), edt_paciente->text(), false) + QStringLiteral(" and ")
           + PreventivoSQL::CondicaoAtraso() + QStringLiteral(" order by ep.DTPROX, pa.NOME_PACIENTES");
}

// The period is checked only for the list of exams done, where both dates limit the result. The
// overdue list needs no such check, as its query copes with a missing date itself. Each branch
// pairs its query with the layout that has the same fields; a database error from either is
// reported under the window's title.
void TfrmSel_ExamePreventivo::pImprimir()
{
    try {
        if (!chkAtrasado->isChecked()) {
            if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
            TfrmRel_ExamePrev_Realizado rel;
            rel.qrlTituloRel->Text = periodoTitulo(S("Relação de Exame Preventivo de Colo do Útero"), mk_data_inicial, mk_data_final);
            TFuncaoConfig::EmiteRelatorio(SqlRealizado(), windowTitle(), rel);
        } else {
            TfrmRel_ExamePrev_Atrasado rel;
            rel.qrlTituloRel->Text = periodoTitulo(S("Pacientes com Preventivo de Colo do Útero em atraso"), mk_data_inicial, mk_data_final);
            TFuncaoConfig::EmiteRelatorio(SqlAtrasado(), windowTitle(), rel);
        }
    } catch (const DbError& e) {
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    }
}

// ---------------------------------------------------------------- by age

TfrmSel_PreventivoIdade::TfrmSel_PreventivoIdade(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_PreventivoIdade"));
    setWindowTitle(QStringLiteral("Exame Preventivo por Idade"));
    mk_data_inicial = dataEdit(this, "mk_data_inicial");
    mk_data_final = dataEdit(this, "mk_data_final");
    rbFaixaEtaria = botao<QRadioButton>(this, "rbFaixaEtaria", S("Faixa Etária"));
    rbPeriodoFertil = botao<QRadioButton>(this, "rbPeriodoFertil", S("Período Fértil"));
    // Checked before the toggled signal is connected and before the grid exists, so rgFiltroClick
    // does not run here; FormShow calls it to bring the grid into line with this choice.
    rbPeriodoFertil->setChecked(true);
    strgrdPrevetivo = new QTableWidget(5, 2, this);
    strgrdPrevetivo->setAccessibleName(windowTitle());
    strgrdPrevetivo->setObjectName(QStringLiteral("strgrdPrevetivo"));
    strgrdPrevetivo->setHorizontalHeaderLabels({S(" Mínima"), S(" Máxima")});
    strgrdPrevetivo->verticalHeader()->hide();
    for (int c = 0; c < 2; ++c) strgrdPrevetivo->setColumnWidth(c, 50);
    for (int r = 0; r < 5; ++r) {
        strgrdPrevetivo->setRowHeight(r, 23);
        for (int c = 0; c < 2; ++c) {
            // Each cell gets an item even while blank, because a cell without one returns null
            // from item() and both strgrdPrevetivoExit and Sql read the text without testing.
            auto* i = new QTableWidgetItem;
            i->setTextAlignment(Qt::AlignCenter);
            strgrdPrevetivo->setItem(r, c, i);
        }
    }
    strgrdPrevetivo->installEventFilter(this);

    auto* gbPeriodo = new QGroupBox(S("  Periodo do próximo exame  "), this);
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(rotulo(S("Data Início:"), mk_data_inicial, gbPeriodo));
    lp->addWidget(mk_data_inicial);
    lp->addWidget(rotulo(S("Dt.Término:"), mk_data_final, gbPeriodo));
    lp->addWidget(mk_data_final);
    auto* gbFiltro = new QGroupBox(this);
    auto* lf = new QHBoxLayout(gbFiltro);
    lf->addWidget(rbFaixaEtaria);
    lf->addWidget(rbPeriodoFertil);
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->insertWidget(0, gbPeriodo);
    l->insertWidget(1, gbFiltro);
    l->insertWidget(2, strgrdPrevetivo, 1);

    // One connection is enough: the two buttons share a parent and exclude each other, so choosing
    // either one toggles this one.
    connect(rbFaixaEtaria, &QRadioButton::toggled, this, &TfrmSel_PreventivoIdade::rgFiltroClick);
    connect(mk_data_inicial, &QLineEdit::editingFinished, this, [this] { avisaPeriodo(mk_data_inicial, mk_data_final); });
    connect(mk_data_final, &QLineEdit::editingFinished, this, [this] { avisaPeriodo(mk_data_inicial, mk_data_final); });
}

TfrmSel_PreventivoIdade::~TfrmSel_PreventivoIdade()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

void TfrmSel_PreventivoIdade::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
    // Sets the grid's state for the initial choice, which has not emitted a signal that reached
    // this window.
    rgFiltroClick();
}

// The ranges matter only for the age range mode. The grid keeps its contents while disabled, so
// switching back finds the typed ages again.
void TfrmSel_PreventivoIdade::rgFiltroClick()
{
    const bool faixa = rbFaixaEtaria->isChecked();
    strgrdPrevetivo->setEnabled(faixa);
    strgrdPrevetivo->setStyleSheet(faixa ? QStringLiteral("QTableWidget { background: white; }")
                                         : QStringLiteral("QTableWidget { background: lightgray; }"));
}

// Checks the current row and only warns; the typed ages stay. With no current row, -1 is raised to
// 0 and the first row is checked. A row of 30 and 25 brings the warning about the order, while 25
// and 25 passes because the test is strict.
void TfrmSel_PreventivoIdade::strgrdPrevetivoExit()
{
    const int r = std::max(0, strgrdPrevetivo->currentRow());
    const QString min = strgrdPrevetivo->item(r, 0)->text().trimmed(), max = strgrdPrevetivo->item(r, 1)->text().trimmed();
    if (strgrdPrevetivo->currentColumn() == 1 && min.isEmpty()) TFuncaoGeral::Mensagem(S("Coluna de Idade Mínima deve ser preenchida"));
    else if (!min.isEmpty() && !max.isEmpty() && max.toInt() < min.toInt())
        TFuncaoGeral::Mensagem(S("Idade Mínima deve ser menor que idade Máxima"));
}

// Builds the query for either mode from the same frame: only the age limits, the GRUPO expression
// and the sort differ. An empty result means that no range was typed and the user was already
// told. Text that is not a whole number raises EConvertError, which pImprimir does not catch.
QString TfrmSel_PreventivoIdade::Sql()
{
    const QString idade = PreventivoSQL::Idade();
    QString grupo;
    int menor = 0, maior = 0;
    if (rbFaixaEtaria->isChecked()) {
        // The limits start reversed so that the first range can pull them apart. Ranges 25 to 34
        // and 50 to 64 end with menor 25 and maior 64.
        menor = 100;
        QStringList casos;
        for (int r = 0; r < 5; ++r) {
            const QString a = strgrdPrevetivo->item(r, 0)->text().trimmed(), b = strgrdPrevetivo->item(r, 1)->text().trimmed();
            // A row counts only when both ages are filled in; half-filled and blank rows are
            // skipped without a message.
            if (a.isEmpty() || b.isEmpty()) continue;
            bool okA = false, okB = false;
            const int min = a.toInt(&okA), max = b.toInt(&okB);
            // The message quotes the text that failed: the maximum if the minimum was valid,
            // otherwise the minimum. For "25" and "x" it names 'x'.
            if (!okA || !okB) throw EConvertError(QStringLiteral("'") + (okA ? b : a) + QStringLiteral("' is not a valid integer value"));
            // SQL takes the first matching branch, so where ranges overlap the row higher in the
            // grid wins. Both ends are included: 25 and 34 belong to a range of 25 to 34.
            casos << QStringLiteral("when %1 between %2 and %3 then '").arg(idade).arg(min).arg(max)
                         + S("Faixa Etária de ") + QString::number(min) + QStringLiteral(" a ") + QString::number(max) + QStringLiteral("'");
            menor = std::min(menor, min);
            maior = std::max(maior, max);
        }
        if (casos.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Nenhuma Faixa Etária foi digitada"));
            return QString();
        }
        // An age between two ranges, such as 40 with 25 to 34 and 50 to 64, still lies within the
        // overall limits and ends in the else branch.
        grupo = QStringLiteral("cast(case ") + casos.join(QLatin1Char(' ')) + QStringLiteral(" else '' end as varchar(60))");
    } else {
        // The span comes from the configuration, with 15 and 59 as defaults; the grid is not read
        // in this mode.
        menor = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Fertil_Inicio"), 15);
        maior = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Fertil_Termino"), 59);
        grupo = idade;
    }
    // DIFER is the database's current date minus the next exam date: 9 on the 10th for an exam due
    // on the 1st. In range mode the sort is by column position, and 8 is IDADE, so a column
    // inserted before it would change the order. Sorting by age keeps the patients of ranges that
    // do not overlap together, as the group break on GRUPO needs.
    return QStringLiteral("select ep.DTEXAME, ep.DTPROX, an.PAC, pa.NOME_PACIENTES as NOMEPAC, pa.FONE_PACIENTES, ru.NOME_RUAS, ba.NOME_BAIRROS, ")
           + idade + QStringLiteral(" as IDADE, ") + grupo + QStringLiteral(" as GRUPO, cast(current_date - ep.DTPROX as integer) as DIFER ")
           + QStringLiteral("from EXAME_PREVENTIVO ep join ATENDNOVO an on an.COD = ep.FAA_COD join PACIENTES pa on pa.CODI_PACIENTES = an.PAC "
                            "left join BAIRROS ba on ba.CODI_BAIRROS = pa.CODI_BAIRROS left join RUAS ru on ru.CODI_RUAS = pa.CODI_RUAS where ")
           + TFuncaoGeral::FiltroPeriodo(QStringLiteral("ep.DTPROX"), mk_data_inicial->text(), mk_data_final->text())
           + QStringLiteral(" and ") + idade + QStringLiteral(" between ") + QString::number(menor) + QStringLiteral(" and ")
           + QString::number(maior) + QStringLiteral(" and ") + PreventivoSQL::CondicaoAtraso()
           + (rbFaixaEtaria->isChecked() ? QStringLiteral(" order by 8, pa.NOME_PACIENTES") : QStringLiteral(" order by pa.NOME_PACIENTES"));
}

// The query is built first, so when no range was typed the method ends before a report exists. The
// layout is told the mode from the same radio button that Sql read.
void TfrmSel_PreventivoIdade::pImprimir()
{
    const QString sql = Sql();
    if (sql.isEmpty()) return;
    TfrmRel_PreventivoIdade rel(rbFaixaEtaria->isChecked());
    rel.qrlTituloRel->Text = periodoTitulo(S("Pacientes com Preventivo de Colo do Útero em atraso"), mk_data_inicial, mk_data_final);
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}
