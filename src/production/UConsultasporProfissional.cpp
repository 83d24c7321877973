/*
 * Builds and previews a production report per professional, with twelve month columns and a total
 * per line. The window collects the period and filters; btnImprimirClick turns them into a report
 * object and a shared SQL condition with bound values, then picks the summary or the analytic
 * routine. Either one opens the printed lines in cdsPrincipal, reads the quantities through the
 * shared dataset dmGeral->SDS2, and lets distribui spread them over maps in the report. The
 * layout's cell functions read those maps while printing, so period, maps and headings must be
 * filled before the preview call.
 */
#include "UConsultasporProfissional.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConsultasporProfissional);

namespace {

// Month columns: 95 mm of names, twelve cells of 14 mm, the total.
constexpr qreal kXMes = 95;
// Twelve cells of 14 mm end at 95 + 168 = 263 mm, so the total starts at 264 and, being 13 mm
// wide, ends at 277. A wider month cell therefore pushes the total to the right by twelve times
// the change.
constexpr qreal kLMes = 14;
constexpr qreal kXTotal = kXMes + 12 * kLMes + 1;
constexpr qreal kLTotal = 13;

// Zero and negative quantities give an empty cell, so months without production stay blank. The
// total column has its own rule for zero, in celulas.
QVariant celula(qint64 v) { return v > 0 ? QVariant(QString::number(v)) : QVariant(QString()); }
qint64 soma(const TMesesQtd& m)
{
    // The sum takes the raw numbers and not the printed cells, in 64 bits.
    qint64 t = 0;
    for (qint64 v : m) t += v;
    return t;
}

// Twelve cells and the total of one line, read from the row by the function.
void celulas(TReportBand& band, std::function<const TMesesQtd*(const TReportRow&)> linha, bool totalSempre)
{
    // The closures run at print time, long after this loop and the caller's constructor have
    // ended. That is why linha and i are captured by copy; a reference to either would dangle.
    for (int i = 0; i < 12; ++i)
        band.AddCalc(kXMes + i * kLMes, 1, kLMes, 4.5, [linha, i](const TReportRow& r) {
                const TMesesQtd* m = linha(r);
                // A null line means that no quantity was stored for this row, which prints as
                // twelve blank months and not as an error.
                return m ? celula((*m)[size_t(i)]) : QVariant(QString());
            }).right();
    band.AddCalc(kXTotal, 1, kLTotal, 4.5, [linha, totalSempre](const TReportRow& r) {
            const TMesesQtd* m = linha(r);
            const qint64 t = m ? soma(*m) : 0;
            // With totalSempre a line without production still shows 0 at the right, so a
            // professional who is listed but produced nothing can be told from a printing gap. The
            // calls in this constructor all pass true.
            return totalSempre || t > 0 ? QVariant(QString::number(t)) : QVariant(QString());
        }).right();
}

} // namespace

// The constructor lays out bands and registers the functions that will read the data, but no data
// exists yet. The maps and the period are filled afterwards by the window, and the closures hold
// this, so the report object must outlive its preview.
TqrConsultasporProfissional::TqrConsultasporProfissional(bool analitico, QWidget* parent)
    : TfrmCustomRel(parent), m_analitico(analitico)
{
    setObjectName(analitico ? QStringLiteral("qrConsultasAnalProfissional") : QStringLiteral("qrConsultasporProfissional"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    qrlTituloRel->Text = analitico ? QStringLiteral("Relatório Analítico de Procedimentos por Profissional")
                                   : QStringLiteral("Procedimentos por Profissional");
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, kXMes - 1, 5, analitico ? QStringLiteral("Servidor / Procedimentos") : QStringLiteral("Servidor"));
    // The headings are created empty and their addresses kept, because the competence is not known
    // yet. PreparaCabecalho writes the texts later.
    for (int i = 0; i < 12; ++i)
        m_cabecalhos[size_t(i)] = &ch.AddLabel(kXMes + i * kLMes, 1, kLMes, 5, QString()).right();
    ch.AddLabel(kXTotal, 1, kLTotal, 5, QStringLiteral("Total")).right();
    ch.AddHLine(6.5);
    DetailBand1->Height = 6;
    SummaryBand1->Font.Bold = true;
    QRExprTotal->Visible = false;
    SummaryBand1->AddLabel(0, 1, 60, 4.5, QStringLiteral("Total Geral"));
    // The address of the member is returned at print time, so the summary shows whatever distribui
    // has added up by then.
    celulas(*SummaryBand1, [this](const TReportRow&) { return &TotalGeral; }, true);

    if (!analitico) {
        DetailBand1->AddField(0, 1, 15, 4.5, QStringLiteral("COD")).right();
        DetailBand1->AddField(17, 1, kXMes - 18, 4.5, QStringLiteral("NOME"));
        celulas(*DetailBand1, [this](const TReportRow& r) -> const TMesesQtd* {
            // The summary stores its lines under the code and an empty procedure, exactly as
            // distribui does when porProcedimento is false. A different second part of the key
            // here would find nothing and blank the report.
            const auto it = Quantidades.constFind({r.integer(QStringLiteral("COD")), QString()});
            return it == Quantidades.cend() ? nullptr : &*it;
        }, true);
        // The summary layout is complete at this point; what follows, the group and its footer,
        // belongs to the analytic layout.
        return;
    }
    // The professional breaks by code: two of one name are two groups.
    TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("COD"));
    TReportBand& h = g.Header(6);
    h.Font.Bold = true;
    h.AddField(0, 1, 15, 4.5, QStringLiteral("COD")).right();
    h.AddField(17, 1, 150, 4.5, QStringLiteral("NOME"));
    DetailBand1->AddField(5, 1, 20, 4.5, QStringLiteral("PROCED"));
    DetailBand1->AddField(26, 1, kXMes - 27, 4.5, QStringLiteral("NOMEPRO"));
    celulas(*DetailBand1, [this](const TReportRow& r) -> const TMesesQtd* {
        // The procedure is trimmed here and also in distribui. Both sides must do it, because a
        // code padded with blanks on one side would miss its entry and print an empty line.
        const auto it = Quantidades.constFind({r.integer(QStringLiteral("COD")), r.str(QStringLiteral("PROCED")).trimmed()});
        return it == Quantidades.cend() ? nullptr : &*it;
    }, true);
    TReportBand& f = g.Footer(7);
    f.Font.Bold = true;
    f.AddLabel(17, 1, 70, 4.5, QStringLiteral("Totais do Servidor "));
    celulas(f, [this](const TReportRow& r) -> const TMesesQtd* {
        // Group totals are keyed by the professional's code alone, so the footer needs no
        // procedure and does not have to add up the detail lines again.
        const auto it = TotaisServidor.constFind(r.integer(QStringLiteral("COD")));
        return it == TotaisServidor.cend() ? nullptr : &*it;
    }, true);
}

int TqrConsultasporProfissional::CompetenciaDaColuna(int coluna) const
{
    // Columns are filled from the right: column 12 is the final competence. With 02/2024 and 3
    // months, column 12 gives 202402, column 11 gives 202401 and column 10 gives 202312; column 9
    // lies 3 months back, which is not below 3, so it is unused and returns 0.
    const int antes = 12 - coluna;   // months before the final competence
    if (coluna < 1 || coluna > 12 || antes >= QuantidadeMeses) return 0;
    const QDate fim = QDate::fromString(QStringLiteral("01/") + CompetenciaFinal, QStringLiteral("dd/MM/yyyy"));
    const QDate d = fim.addMonths(-antes);
    // An unreadable CompetenciaFinal gives an invalid date, whose year and month are both 0, so
    // the result is again 0. btnImprimirClick relies on this to stop before querying.
    return d.year() * 100 + d.month();
}

QString TqrConsultasporProfissional::Cabecalho(int coluna) const
{
    const int c = CompetenciaDaColuna(coluna);
    if (!c) return QString();
    // For 202312 the remainder 12 picks the month name, cut to three letters, and the quotient
    // 2023 follows the slash.
    return TFuncaoGeral::NomeMes(c % 100).left(3) + QLatin1Char('/') + QString::number(c / 100);
}

// Must run after CompetenciaFinal and QuantidadeMeses are set, since both decide which columns
// carry a heading. Unused columns get an empty text.
void TqrConsultasporProfissional::PreparaCabecalho()
{
    for (int i = 0; i < 12; ++i) m_cabecalhos[size_t(i)]->Text = Cabecalho(i + 1);
    if (m_analitico) qrlTituloRel->Text = QStringLiteral("Relatório Analítico de Procedimentos por Profissional até ") + CompetenciaFinal;
}

// ------------------------------------------------------------------ window

TfrmConsultasporProfissional::TfrmConsultasporProfissional(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConsultasporProfissional"));
    setWindowTitle(QStringLiteral("Procedimentos por Profissional"));
    edtCompet = componente<QLineEdit>(this, "edtCompet");
    // The slash of the mask is part of the text, so a complete entry reads MM/yyyy and becomes a
    // date once 01/ is put in front.
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    sbtPriorCompet = botao<QToolButton>(this, "sbtPriorCompet", QStringLiteral("<"));
    sbtNextCompet = botao<QToolButton>(this, "sbtNextCompet", QStringLiteral(">"));
    edtMeses = componente<QSpinBox>(this, "edtMeses");
    // The upper limit equals the number of month columns in the layout; CompetenciaDaColuna could
    // not place a thirteenth month.
    edtMeses->setRange(1, 12);
    edtMeses->setValue(12);
    edtMeses->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sbtPriorMeses = botao<QToolButton>(this, "sbtPriorMeses", QStringLiteral("<"));
    sbtNextMeses = botao<QToolButton>(this, "sbtNextMeses", QStringLiteral(">"));
    ChkProfCons = botao<QCheckBox>(this, "ChkProfCons", QStringLiteral("Profissional:"));
    edtProfissional = componente<QLineEdit>(this, "edtProfissional");
    ListaCodigos::Prepara(edtProfissional);
    sbtPesqProf = botao<QToolButton>(this, "sbtPesqProf", QStringLiteral("..."));
    chkAnalitico = botao<QCheckBox>(this, "chkAnalitico", QStringLiteral("Analitico - Discriminando os Procedimentos"));
    chkMedicina = botao<QCheckBox>(this, "chkMedicina", QStringLiteral("Exerce Medicina"));
    chkAtivos = botao<QCheckBox>(this, "chkAtivos", QStringLiteral("Servidores Ativos"));
    for (QCheckBox* c : {ChkProfCons, chkAnalitico, chkMedicina, chkAtivos}) c->setChecked(true);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprime"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    // These buttons never take the focus by themselves, so clicking one does not fire the exit
    // check of the edit being filled in.
    for (QToolButton* b : {sbtPriorCompet, sbtNextCompet, sbtPriorMeses, sbtNextMeses, sbtPesqProf})
        b->setFocusPolicy(Qt::NoFocus);

    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    g->addWidget(new QLabel(QStringLiteral("Competência Final.:"), selecao), 0, 0);
    g->addWidget(sbtPriorCompet, 0, 1);
    g->addWidget(edtCompet, 0, 2);
    g->addWidget(sbtNextCompet, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade Meses a Imprimir.:"), selecao), 1, 0);
    g->addWidget(sbtPriorMeses, 1, 1);
    g->addWidget(edtMeses, 1, 2);
    g->addWidget(sbtNextMeses, 1, 3);
    g->addWidget(ChkProfCons, 2, 0);
    g->addWidget(edtProfissional, 2, 1, 1, 3);
    g->addWidget(sbtPesqProf, 2, 4);
    g->addWidget(chkAnalitico, 3, 0, 1, 5);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(chkMedicina);
    principal->addWidget(chkAtivos);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));

    // The boxes were ticked before this connection, so HabilitaEdit first runs when the user
    // toggles the box.
    connect(ChkProfCons, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ChkProfCons, edtProfissional); });
    edtCompet->installEventFilter(this);
    edtProfissional->installEventFilter(this);
    connect(sbtPriorCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(false); });
    connect(sbtNextCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(true); });
    connect(sbtPriorMeses, &QToolButton::clicked, this, [this] { sbtPriorMesesClick(false); });
    connect(sbtNextMeses, &QToolButton::clicked, this, [this] { sbtPriorMesesClick(true); });
    connect(sbtPesqProf, &QToolButton::clicked, this, &TfrmConsultasporProfissional::sbtPesqProfClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsultasporProfissional::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmConsultasporProfissional::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(edtCompet, 10);
}

bool TfrmConsultasporProfissional::eventFilter(QObject* watched, QEvent* event)
{
    // F2 in the professional edit opens the lookup and is consumed; the base form does not see
    // that key press.
    if (watched == edtProfissional && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        sbtPesqProfClick();
        return true;
    }
    // Exit checks run on the loss of focus, and the event still goes on to the base form and the
    // edit.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtCompet) edtCompetExit();
        else if (watched == edtProfissional) TFuncaoGeral::AjustaVirgulas(edtProfissional);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

bool TfrmConsultasporProfissional::competenciaValida() const
{
    return TFuncaoGeral::CompetenciaValida(edtCompet->text(), 10, 1);
}

bool TfrmConsultasporProfissional::edtCompetExit()
{
    // The result matters to btnImprimirClick, which stops on false. The focus handler ignores it
    // and leaves it at the message.
    if (competenciaValida()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Competencia Invalida"), edtCompet);
    return false;
}

void TfrmConsultasporProfissional::sbtPriorCompetClick(bool avanca)
{
    // Focus goes through the edit on purpose: moving it on to the print button afterwards makes
    // the edit lose focus, which runs the same exit check as typing would.
    edtCompet->setFocus();
    TFuncaoGeral::MudaCompetencia(edtCompet, avanca);
    btnImprimir->setFocus();
}

void TfrmConsultasporProfissional::sbtPriorMesesClick(bool avanca)
{
    edtMeses->setFocus();
    // The bound keeps the value within 1 to 12: stepping up from 12 stays at 12, stepping down
    // from 1 stays at 1.
    edtMeses->setValue(qBound(1, edtMeses->value() + (avanca ? 1 : -1), 12));
    btnImprimir->setFocus();
}

void TfrmConsultasporProfissional::sbtPesqProfClick()
{
    // Without the professional filter the list of codes is not used for printing, so the lookup
    // does not open.
    if (!ChkProfCons->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Servidores"), QStringLiteral("E"), 270);
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("Servidores"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.cod, f.nome from funcionarios f"
                       " inner join funcesp e on e.codfunc = f.cod order by f.nome"),
        false);
    // An empty key means nothing was chosen, and the codes already typed stay as they are.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProfissional, chave);
}

void TfrmConsultasporProfissional::btnImprimirClick()
{
    try {
        // The competence is checked once more here, since the check on leaving the edit does not
        // keep the user from printing.
        if (!edtCompetExit()) return;
        TqrConsultasporProfissional rel(chkAnalitico->isChecked(), this);
        rel.QuantidadeMeses = edtMeses->value();
        rel.CompetenciaFinal = edtCompet->text();
        rel.CompetenciaInicial = TFuncaoGeral::SomaCompetencia(rel.CompetenciaFinal, rel.QuantidadeMeses, false);
        const QDate inicio = QDate::fromString(QStringLiteral("01/") + rel.CompetenciaInicial, QStringLiteral("dd/MM/yyyy"));
        const QDate fimMes = QDate::fromString(QStringLiteral("01/") + rel.CompetenciaFinal, QStringLiteral("dd/MM/yyyy"));
        // The last day comes from stepping into the next month and one day back, which handles
        // month lengths and leap years: 02/2024 gives 01/03/2024 and then 29/02/2024.
        const QDate fim = fimMes.addMonths(1).addDays(-1);
        rel.DataReferencia = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        rel.DataFinal = fim.toString(QStringLiteral("dd/MM/yyyy"));

        // Conditions of both reports on the professional f.
        QString condicoes = chkAtivos->isChecked() ? QStringLiteral(" and f.ativo = 'S'")
                                                   : QStringLiteral(" and (f.ativo = 'S' or f.data >= ?)");
        QVariantList params;
        // The bound date belongs to the question mark in the inactive branch above. It must be
        // added under the same test, and before the code list adds its own values, because the
        // values are matched by position.
        if (!chkAtivos->isChecked()) params << inicio;
        // The helper receives the condition and its values together, so both can grow in step.
        // When it refuses the list, nothing is printed.
        if (ChkProfCons->isChecked()
            && !CondicaoListaCodigos(QStringLiteral("f.cod"), edtProfissional->text(), true, condicoes, params, edtProfissional))
            return;
        if (rel.CompetenciaDaColuna(12) == 0) return;
        if (chkAnalitico->isChecked()) ImprimeAnaliticoMensal(rel, condicoes, params);
        else ImprimeResumoMensal(rel, condicoes, params);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The error handler may itself raise an abort. It is caught here because an exception must
        // not leave a slot and travel through Qt's event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

namespace {

// Places the production rows (COMP, FUNC, PROCED, QTD) of the scratch dataset
// in the report's columns and adds up the professional and grand totals.
void distribui(TqrConsultasporProfissional& rel, bool porProcedimento)
{
    // Maps each competence yyyymm in use to its array index, so 202402 in column 12 leads to index
    // 11. Unused columns return 0 and are left out.
    QMap<int, int> coluna;
    for (int c = 1; c <= 12; ++c)
        if (const int comp = rel.CompetenciaDaColuna(c)) coluna.insert(comp, c - 1);
    TClientDataSet& ds = *dmGeral->SDS2;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const auto it = coluna.constFind(ds.Value(QStringLiteral("COMP")).toInt());
        // The query may return competences outside the printed months. They are skipped before
        // anything is added, so totals match the visible columns.
        if (it == coluna.cend()) continue;
        const qint64 func = ds.Value(QStringLiteral("FUNC")).toLongLong();
        const QString proced = porProcedimento ? ds.Value(QStringLiteral("PROCED")).toString().trimmed() : QString();
        const qint64 qtd = ds.Value(QStringLiteral("QTD")).toLongLong();
        // A key seen for the first time starts with twelve zeros. The two references point into
        // different maps, so creating the second entry cannot invalidate the first.
        auto& linha = rel.Quantidades[{func, proced}];
        auto& servidor = rel.TotaisServidor[func];
        linha[size_t(*it)] += qtd;
        servidor[size_t(*it)] += qtd;
        rel.TotalGeral[size_t(*it)] += qtd;
    }
}

} // namespace

void TfrmConsultasporProfissional::ImprimeResumoMensal(TqrConsultasporProfissional& rel, const QString& condicoes,
                                                       const QVariantList& params)
{
    QString sql = QStringLiteral("select distinct f.cod, f.nome from funcionarios f"
                                 " inner join funcesp e on e.codfunc = f.cod where 0=0");
    // One medical function is enough to list the professional, and his whole production is then
    // counted. The analytic report differs: it tests the occupation recorded on the production
    // itself.
    if (chkMedicina->isChecked())
        sql += QStringLiteral(" and exists (select 1 from funcesp m inner join cbo c on c.codigo = m.cbo"
                              " where m.codfunc = f.cod and c.medico = 1)");
    sql += condicoes + QStringLiteral(" order by f.nome");
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    rel.cdsPrincipal->Close();
    rel.cdsPrincipal->CommandText = sql;
    rel.cdsPrincipal->SetParams(params);
    rel.cdsPrincipal->Open();
    // Leaving here avoids the production query, and no empty report is previewed.
    if (rel.cdsPrincipal->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // One production query for the whole period, summed per professional
    // and competence; the lines pick their cells from memory.
    QString producao = QStringLiteral("select p.comp, p.func, cast(null as varchar(10)) as proced, sum(p.qtd) as qtd"
                                      " from f_gera_proced_bpa(?, ?, null) p"
                                      " where p.func in (select distinct f.cod from funcionarios f"
                                      " inner join funcesp e on e.codfunc = f.cod where 0=0");
    // The subquery repeats the conditions of the line list, so the grand total covers the listed
    // professionals and nobody else.
    if (chkMedicina->isChecked())
        producao += QStringLiteral(" and exists (select 1 from funcesp m inner join cbo c on c.codigo = m.cbo"
                                   " where m.codfunc = f.cod and c.medico = 1)");
    producao += condicoes + QStringLiteral(") group by p.comp, p.func order by p.comp");
    QVariantList pp{QDate::fromString(rel.DataReferencia, QStringLiteral("dd/MM/yyyy")),
                    QDate::fromString(rel.DataFinal, QStringLiteral("dd/MM/yyyy"))};
    // The two period dates come first because the question marks of f_gera_proced_bpa precede
    // those of the conditions in the text.
    pp += params;
    TFuncaoConfig::GravaComandoSQL(producao, windowTitle());
    TFuncaoGeral::AbreSQL2(producao, pp);
    distribui(rel, false);
    rel.PreparaCabecalho();
    TFuncaoConfig::VisualizaRelatorio(rel);
}

void TfrmConsultasporProfissional::ImprimeAnaliticoMensal(TqrConsultasporProfissional& rel, const QString& condicoes,
                                                          const QVariantList& params)
{
    QString filtro;
    if (chkMedicina->isChecked()) filtro += QStringLiteral(" inner join cbo c on c.codigo = p.cbo and c.medico = 1");
    // The where clause starts here, after the optional join, so that condicoes, which begins with
    // and, can simply be appended. Swapping these pieces would give invalid SQL.
    filtro += QStringLiteral(" where exists (select 1 from procedregistro r where r.procednovo = p.proced"
                             " and cast(r.registro as integer) in (1, 2, 8, 9))")
              + condicoes;
    // The report breaks its groups by COD, so the rows of one code must be neighbours. Sorting by
    // name and then by code ensures it even when two professionals share a name.
    const QString sql = QStringLiteral("select distinct f.cod, f.nome, p.proced, n.nome as nomepro"
                                       " from f_gera_proced_bpa(?, ?, null) p"
                                       " inner join funcionarios f on f.cod = p.func"
                                       " inner join procednovo n on n.codigo = p.proced")
                        + filtro + QStringLiteral(" order by f.nome, f.cod, p.proced");
    QVariantList pp{QDate::fromString(rel.DataReferencia, QStringLiteral("dd/MM/yyyy")),
                    QDate::fromString(rel.DataFinal, QStringLiteral("dd/MM/yyyy"))};
    pp += params;
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    rel.cdsPrincipal->Close();
    rel.cdsPrincipal->CommandText = sql;
    rel.cdsPrincipal->SetParams(pp);
    rel.cdsPrincipal->Open();
    if (rel.cdsPrincipal->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // Joins, filter and bound values are the same as in the line list, so a quantity that enters
    // the totals also has its printed line.
    const QString producao = QStringLiteral("select p.comp, p.func, p.proced, sum(p.qtd) as qtd"
                                            " from f_gera_proced_bpa(?, ?, null) p"
                                            " inner join funcionarios f on f.cod = p.func"
                                            " inner join procednovo n on n.codigo = p.proced")
                             + filtro + QStringLiteral(" group by p.comp, p.func, p.proced order by p.comp, p.func, p.proced");
    TFuncaoConfig::GravaComandoSQL(producao, windowTitle());
    TFuncaoGeral::AbreSQL2(producao, pp);
    distribui(rel, true);
    rel.PreparaCabecalho();
    TFuncaoConfig::VisualizaRelatorio(rel);
}
