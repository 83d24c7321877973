/*
 * Reports the consumption of materials or medicines over six months, with the average, the present
 * stock and the amount to buy. A base window holds the common input, the checks and the print run,
 * while the two derived windows supply the filters, the monthly reading and the stock query.
 * Imprime works out the six date ranges, gathers the months into one line per item code and passes
 * lines and stocks to the layout, which calculates and draws them. Index 0 is the oldest month and
 * 5 the final one in all the six-element arrays, so dates, quantities, prices and headings must
 * keep to the same index.
 */
#include "uConsumoporPeriodo.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

REGISTRA_CLASSE(TfrmConsumoMatporPeriodo);
REGISTRA_CLASSE(TfrmConsumoMedporPeriodo);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
constexpr int N = 6;
} // namespace

// ---------------------------------------------------------------- layout

TqrConsumoporPeriodo::TqrConsumoporPeriodo()
{
    Paisagem();
    QRLabel1 = qrlTitulo;
    QRLabel1->Name = S("QRLabel1");
    qrlblLitTotal = nullptr;
}

// Works out one printed line, in units or in money. With quantities 10, 0, 20, 0, 0, 30 the total
// is 60, and the average is 20 if empty months are left out or 10 if not. Buying for 3 months at
// an average of 20 needs 60; a stock of 25 leaves 35 to buy, and a stock of 80 leaves 0.
TValoresConsumo TqrConsumoporPeriodo::Calcula(const TLinhaConsumo& l, qint64 estoque) const
{
    TValoresConsumo v;
    int comConsumo = 0;
    double precoEstoque = l.preco;
    if (PrecoPorMes) {
        // The stock is valued at the last price of the six months.
        precoEstoque = 0;
        // Walks back from the final month to the first price that is not zero. Monthly prices of
        // 2, 0, 3, 0, 0, 0 value the stock at 3; if all six are zero, the stock is worth zero.
        for (int i = N - 1; i >= 0 && precoEstoque == 0; --i) precoEstoque = l.precoMes[i];
    }
    for (int i = 0; i < N; ++i) {
        const qint64 q = l.periodo[i];
        const double preco = PrecoPorMes ? l.precoMes[i] : l.preco;
        // The quantity decides whether a month counts, even in a value report. A month with 10
        // units at price zero still enlarges the divisor, while a negative quantity changes the
        // total but is not counted as a month.
        if (q > 0) ++comConsumo;
        v.mes[i] = Valor ? double(q) * preco : double(q);
        // A line's value is the sum of its months' values.
        v.total += v.mes[i];
    }
    v.estoque = Valor ? double(estoque) * precoEstoque : double(estoque);
    // With no month of consumption the average is set to 0, which avoids a division by zero.
    if (MediaSemZerados)
        v.media = comConsumo > 0 ? v.total / comConsumo : 0;
    else
        v.media = v.total / N;
    // In a value report the average and the stock are both money, so the amount to buy is money
    // too. A surplus of stock gives 0, never a negative purchase.
    const double necessario = Meses * v.media;
    v.comprar = necessario >= v.estoque ? necessario - v.estoque : 0;
    return v;
}

// The bands are built here and not in the constructor because headings, alignment, number format
// and stripes depend on the options. Valor, Meses, PrecoPorMes, Zebrado, MediaSemZerados and
// Competencias must all be set before the call.
std::shared_ptr<TReportDocument> TqrConsumoporPeriodo::Gera(const QVector<TLinhaConsumo>& linhas,
                                                            const QHash<qint64, qint64>& estoques)
{
    TReport& r = QuickRep1;
    const qreal w = Largura;
    const TReportFormat fmt = Valor ? TReportFormat::Thousands(2) : TReportFormat::Fixed(0);
    const TReportFormat dois = TReportFormat::Thousands(2);
    const auto alinha = [this](TReportItem& it) -> TReportItem& { return Valor ? it.right() : it.center(); };

    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 84, 5, S("Descrição do Medicamento"));
    const qreal x0 = 85, lm = 18;
    for (int i = 0; i < N; ++i)
        ch.AddLabel(x0 + i * lm, 0.5, lm, 5, Competencias[i]).center().named(S("qrlblCompet%1").arg(i + 1));
    // The six month columns of 18 starting at 85 end at 193, and the remaining columns are placed
    // from there. The last one takes the width that is left, so widening a month shrinks the
    // purchase column.
    const qreal xt = x0 + N * lm;
    qrlblLitTotal = &ch.AddLabel(xt, 0.5, 22, 5, Valor ? S("Total R$") : S("Qtd.Total")).center().named(S("qrlblLitTotal"));
    ch.AddLabel(xt + 22, 0.5, 20, 5, S("Média")).center();
    ch.AddLabel(xt + 42, 0.5, 22, 5, S("Estoque")).center();
    ch.AddLabel(xt + 64, 0.5, w - xt - 64, 5, S("Comprar")).center();
    ch.AddHLine(5.8);

    TReportBand& d = r.Detail(4.5);
    d.named(S("qrbndDetalhe"));
    if (Zebrado) {
        d.Zebra = TZebra::OddLines;
        d.ZebraColor = QColor(0xDD, 0xDD, 0xDD);
    }
    d.AddField(0, 0, 14, 4.5, S("COD")).right();
    d.AddField(16, 0, 68, 4.5, S("NOME"));
    for (int i = 0; i < N; ++i)
        alinha(d.AddField(x0 + i * lm, 0, lm - 1, 4.5, S("PER%1").arg(i + 1)).format(fmt)).named(S("qrlblPer%1").arg(i + 1));
    alinha(d.AddField(xt, 0, 21, 4.5, S("TOTAL")).format(fmt)).named(S("qrlblTotal"));
    d.AddField(xt + 22, 0, 19, 4.5, S("MEDIA")).format(dois).right().named(S("qrlblMedia"));
    d.AddField(xt + 42, 0, 21, 4.5, S("ESTOQUE")).format(dois).right().named(S("qrlbEstAtual"));
    d.AddField(xt + 64, 0, w - xt - 64, 4.5, S("COMPRAR")).format(dois).right().named(S("qrlblComprar"));

    TReportBand& s = r.Summary(7);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddLabel(16, 1.5, 68, 5, S("Totais"));
    for (int i = 0; i < N; ++i)
        alinha(s.AddSum(x0 + i * lm, 1.5, lm - 1, 5, S("PER%1").arg(i + 1)).format(fmt)).named(S("qrlblTot%1").arg(i + 1));
    alinha(s.AddSum(xt, 1.5, 21, 5, S("TOTAL")).format(fmt)).named(S("qrlblTotGer"));
    // This adds up the averages of the lines; it is not the grand total divided by the months. Two
    // items averaging 20 and 10 show 30 here.
    s.AddSum(xt + 22, 1.5, 19, 5, S("MEDIA")).format(dois).right().named(S("qrlblMedGer"));
    s.AddSum(xt + 42, 1.5, 21, 5, S("ESTOQUE")).format(dois).right().named(S("qrlbEstoAtual"));
    s.AddSum(xt + 64, 1.5, w - xt - 64, 5, S("COMPRAR")).format(dois).right().named(S("qrlblCmpGer"));

    // These names and the values appended to each row below are matched by position, so a column
    // must be added at the same place in both.
    QStringList nomes = {S("COD"), S("NOME")};
    for (int i = 0; i < N; ++i) nomes << S("PER%1").arg(i + 1);
    nomes << S("TOTAL") << S("MEDIA") << S("ESTOQUE") << S("COMPRAR");
    QVector<QVariantList> rows;
    rows.reserve(linhas.size());
    for (const TLinhaConsumo& l : linhas) {
        // An item without a stock record counts as zero stock. Code 0, as on a placeholder line,
        // is not looked up at all.
        const TValoresConsumo v = Calcula(l, l.cod ? estoques.value(l.cod, 0) : 0);
        QVariantList row = {l.cod, l.nome};
        for (int i = 0; i < N; ++i) row << v.mes[i];
        row << v.total << v.media << v.estoque << v.comprar;
        rows << row;
    }
    TListReportSource fonte(nomes, rows);
    return r.Render(fonte);
}

// ---------------------------------------------------------------- window

TfrmConsumoPorPeriodo::TfrmConsumoPorPeriodo(bool medicamentos, QWidget* parent)
    : TfrmSelRelEstoque(parent), m_medicamentos(medicamentos)
{
    edtMeses = componente<QLineEdit>(this, "edtMeses");
    edtMeses->setText(S("3"));
    edtMeses->setMaximumWidth(50);
    // Only digits can be typed, but an empty box is still accepted, so the range is checked
    // elsewhere.
    edtMeses->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), edtMeses));
    edtMeses->installEventFilter(this);
    // The label takes the current grid row and the edit then advances it. The derived constructors
    // add their filters after this one has run, so they start from the row reached here.
    Filtros->addWidget(rotulo(medicamentos ? S("Quant. meses para Compras:") : S("Quantid. meses para Compras:"), edtMeses, this),
                       m_linha, 0);
    Filtros->addWidget(edtMeses, m_linha++, 1);
    mskCompet = componente<QLineEdit>(this, "mskCompet");
    // The mask's blanks are removed by text(), so a half-filled value comes back shorter than
    // seven characters and Meses rejects it.
    mskCompet->setInputMask(S("99/9999;_"));
    mskCompet->setMaximumWidth(70);
    mskCompet->installEventFilter(this);
    sbtPrior = botao<QToolButton>(this, medicamentos ? "sbtPriorDate" : "sbtPriorCompet", S("<"));
    sbtNextCompet = botao<QToolButton>(this, "sbtNextCompet", S(">"));
    auto* linhaCompet = new QHBoxLayout;
    linhaCompet->addWidget(mskCompet);
    linhaCompet->addWidget(sbtPrior);
    linhaCompet->addWidget(sbtNextCompet);
    linhaCompet->addStretch();
    Filtros->addWidget(rotulo(S("Competência Final:"), mskCompet, this), m_linha, 0);
    Filtros->addLayout(linhaCompet, m_linha++, 1);
    connect(sbtPrior, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(false); });
    connect(sbtNextCompet, &QToolButton::clicked, this, [this] { sbtPriorCompetClick(true); });
    btnImprime = btnImprimir;
    btnImprime->setObjectName(S("btnImprime"));
    btnImprime->setText(S("Imprimir"));
    btnFechar->setText(S("Fechar"));
}

bool TfrmConsumoPorPeriodo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtMeses) edtMesesExit();
        // The materials window checks the competence on leaving it.
        else if (watched == mskCompet && !m_medicamentos) mskCompetExit();
    }
    // The event is passed on whatever the check found: leaving the field is reported, not
    // prevented, at this point.
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

// Checks the number of months on leaving the field. An empty box passes here, so the user can move
// on, but Imprime refuses it. A number too long for an int is read as 0 and gets the same message
// as any value outside 1 to 18.
bool TfrmConsumoPorPeriodo::edtMesesExit()
{
    const QString t = edtMeses->text().trimmed();
    if (t.isEmpty()) return true;
    const int m = t.toInt();
    if (m <= 0 || m > 18) {
        TFuncaoGeral::Mensagem(S("Número de periodos incorreto"));
        edtMeses->setFocus();
        return false;
    }
    return true;
}

bool TfrmConsumoPorPeriodo::mskCompetExit()
{
    // The ranges are thrown away; only the verdict of Meses is wanted.
    QDate i[N], f[N];
    if (Meses(mskCompet->text(), i, f)) return true;
    TFuncaoGeral::Mensagem(S("Competência inválida"));
    return false;
}

// Serves both arrow buttons: true goes forward a month, false goes back. The competence changes
// before the focus moves, so if that move triggers the materials window's check, the check sees
// the new value.
void TfrmConsumoPorPeriodo::sbtPriorCompetClick(bool avanca)
{
    TFuncaoGeral::MudaCompetencia(mskCompet, avanca);
    btnImprime->setFocus();
}

void TfrmConsumoPorPeriodo::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(mskCompet, 20);
}

// Turns "mm/yyyy" into the first and last days of six months ending with that one. The result is
// false, with both arrays untouched, unless the text has exactly seven characters, a slash in
// third place, a month from 1 to 12 and a year from 1900 on.
bool TfrmConsumoPorPeriodo::Meses(const QString& competencia, QDate inicio[6], QDate fim[6])
{
    const QString c = competencia.trimmed();
    if (c.size() != 7 || c[2] != QLatin1Char('/')) return false;
    bool okM = false, okA = false;
    const int mes = c.left(2).toInt(&okM), ano = c.mid(3).toInt(&okA);
    if (!okM || !okA || mes < 1 || mes > 12 || ano < 1900) return false;
    QDate s(ano, mes, 1);
    // Fills from the end backwards. For "02/2024", index 5 is 01/02 to 29/02/2024; five days
    // before 01/02 is 27/01, whose month gives index 4, and so on down to September 2023 at index
    // 0. Taking the last day as the next month's first less one day handles leap years.
    for (int k = N - 1; k >= 0; --k) {
        inicio[k] = s;
        fim[k] = s.addMonths(1).addDays(-1);
        const QDate antes = s.addDays(-5);
        s = QDate(antes.year(), antes.month(), 1);
    }
    return true;
}

QString TfrmConsumoPorPeriodo::NomeCompetencia(const QDate& d)
{
    return TFuncaoGeral::NomeMes(d.month()).left(3) + QLatin1Char('/') + QString::number(d.year());
}

// Adds one query row to the item's line, creating the line when the code is first seen. Name and
// base price come from that first row and are not replaced later. Several rows for one code in a
// month add up, so 4 distributed and 6 issued give 10, whereas the month's price, when asked for,
// is that of the last row read.
void TfrmConsumoPorPeriodo::Soma(QMap<qint64, TLinhaConsumo>& linhas, int k, qint64 cod, const QString& nome, double preco,
                                 qint64 qtd, bool comPrecoMes)
{
    auto it = linhas.find(cod);
    if (it == linhas.end()) {
        TLinhaConsumo l;
        l.cod = cod;
        l.nome = nome;
        l.preco = preco;
        it = linhas.insert(cod, l);
    }
    it->periodo[k] += qtd;
    if (comPrecoMes) it->precoMes[k] = preco;
}

// Common print run for both windows. It uses rgTipo, chkSemMov, chkZerados and ChkZebrado, which
// the derived constructors create, so a new derived window has to create all four. The input is
// checked before ConfirmaImpressao, and the database is used only after both.
void TfrmConsumoPorPeriodo::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    bool ok = false;
    const int meses = edtMeses->text().trimmed().toInt(&ok);
    // Repeated here because the check on leaving the field lets an empty box through and its
    // result does not stop the printing.
    if (!ok || meses <= 0 || meses > 18) {
        TFuncaoGeral::Mensagem(S("Número de periodos incorreto"));
        return;
    }
    QDate inicio[N], fim[N];
    if (!Meses(mskCompet->text(), inicio, fim)) {
        TFuncaoGeral::Mensagem(S("Competência inválida"));
        return;
    }
    if (!ConfirmaImpressao()) return;
    ExecutaComTrataErro([&] {
        // Cleared first, so a run that fails does not leave the previous report as the last
        // document.
        UltimoDocumento.reset();
        DbConnection* conexao = Conexao();
        if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
        // The six months and the stock see one database.
        auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
        QMap<qint64, TLinhaConsumo> porCodigo;
        // Newest month first: Soma keeps the name and base price of the first row it meets, so
        // these come from the most recent month in which the item appears.
        for (int k = N - 1; k >= 0; --k) LeMes(*tr, k, inicio[k], fim[k], porCodigo);
        QHash<qint64, qint64> estoques;
        for (const QVariantList& r : tr->select(SQLEstoque())) estoques.insert(r[0].toLongLong(), r[1].toLongLong());
        // All reading is finished by now; the calculation and the preview work on the copies in
        // memory and do not hold the transaction open.
        tr->commit();

        QVector<TLinhaConsumo> linhas;
        for (const TLinhaConsumo& l : porCodigo) linhas << l;
        // When nothing was read, one default line is put in, so the list is not empty when it
        // reaches the sort.
        if (linhas.isEmpty()) linhas << TLinhaConsumo();
        // The map delivers the lines by code, and a stable sort keeps that order among equal
        // names. The comparison goes by character value, not by the rules of a language.
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const TLinhaConsumo& a, const TLinhaConsumo& b) { return a.nome < b.nome; });
        if (chkSemMov->isChecked()) {
            linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                        [](const TLinhaConsumo& l) {
                                            return std::none_of(std::begin(l.periodo), std::end(l.periodo),
                                                                [](qint64 q) { return q > 0; });
                                        }),
                         linhas.end());
        }
        TqrConsumoporPeriodo rel;
        rel.Valor = rgTipo->checkedId() == 1;
        rel.Meses = meses;
        rel.PrecoPorMes = PrecoPorMes();
        rel.Zebrado = ChkZebrado->isChecked();
        rel.MediaSemZerados = chkZerados->isChecked();
        // The heading uses the same index as the quantities, so each column is named after the
        // month it was read for.
        for (int k = 0; k < N; ++k) rel.Competencias[k] = NomeCompetencia(inicio[k]);
        const QString titulo = Titulo() + (rel.Valor ? S(" por Periodo (Contábil R$)") : S(" por Periodo (Quantidade)"));
        rel.QuickRep1.Caption = titulo;
        rel.QRLabel1->Text = titulo + S(" - Compras para ") + QString::number(meses) + S(" meses");
        auto doc = rel.Gera(linhas, estoques);
        // Stored before the preview opens, since PreviewModal is the last step of the run.
        UltimoDocumento = doc;
        TReportOutput::PreviewModal(doc, QApplication::activeWindow());
    });
}

// ---------------------------------------------------------------- materials

TfrmConsumoMatporPeriodo::TfrmConsumoMatporPeriodo(QWidget* parent) : TfrmConsumoPorPeriodo(false, parent)
{
    setObjectName(S("frmConsumoMatporPeriodo"));
    setWindowTitle(S("Consumo de Materiais"));
    almox = CriaFiltroAlmox("ChkAlmoxarifado", "EdtAlmoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    item = CriaFiltro("ChkMaterial", "edtCodMater", "spbtnPesqMater", S("Material:"), [this] {
        // The lambda looks at the filter member when the button is clicked, by which time the
        // assignment has been made.
        PesquisaLista(item, S("select m.cod, m.nomeabr from material m order by nomeabr"), S("Material"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    classe = CriaFiltro("ChkClasse", "edtClasse", "spbtnPesqClasse", S("Classificação:"), [this] {
        PesquisaLista(classe, S("Select Codred as Cod, nome from class_material order by nome"), S("Classe"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 70}, {S("Nome"), S("Nome da Classe"), S("E"), 300}});
    });
    ChkAlmoxarifado = almox.ck;
    EdtAlmoxarifado = almox.edt;
    ChkMaterial = item.ck;
    edtCodMater = item.edt;
    ChkClasse = classe.ck;
    edtClasse = classe.edt;
    chkSemMov = CriaOpcao("chkSemMov", QString(), S("Imprimir sem Movimento"));
    chkZerados = CriaOpcao("chkZerados", QString(), S("Média sem os Zerados"));
    chkZerados->setChecked(true);
    ChkZebrado = CriaOpcao("ChkZebrado", QString(), S("Com Linhas Zebradas"));
    ChkZebrado->setChecked(true);
    rgTipo = CriaRadio("rgTipo", S("Opção:"), {S("Quantidade"), S("Contábil")}, 1);
}

QString TfrmConsumoMatporPeriodo::Titulo() const
{
    return S("Consumo de Materiais");
}

// Consumption is the sum of two sources, distributions and issues, each with its own period and
// filters; a new filter has to go into both halves. FiltroPeriodo follows directly after where or
// and, while the FiltroMarcado pieces must start with their own AND or be empty.
QString TfrmConsumoMatporPeriodo::SQLMes(const QDate& inicio, const QDate& fim) const
{
    const QString i = TFuncaoGeral::FormataData(inicio), f = TFuncaoGeral::FormataData(fim);
    return S("Select d2.codmat, m.nomeabr, m.preco, sum(d2.qtd) as qtd from distribmat2 d2 inner join distribmat d ")
        + S(" on d.cod = d2.coddistr inner join material m on m.cod=d2.codmat where ")
        + TFuncaoGeral::FiltroPeriodo(S("d.data"), i, f) + FiltroMarcado(almox, S("d.Almo"))
        + FiltroMarcado(item, S("m.cod")) + FiltroMarcado(classe, S("m.classif"))
        + S(" group by d2.codmat, m.nomeabr, m.preco union all")
        + S(" select s2.codpeca,m.nomeabr, m.preco,  sum(s2.quant) as qtd from saidas s ")
        + S(" inner join saidas2 s2 on s.cod=s2.codsai inner join material m on m.cod = s2.codpeca ")
        + S(" where s.tipomat = 'Material' and ") + TFuncaoGeral::FiltroPeriodo(S("s.data"), i, f)
        + FiltroMarcado(almox, S("s.Almo")) + FiltroMarcado(item, S("m.cod")) + FiltroMarcado(classe, S("m.classif"))
        + S(" group by s2.codpeca, m.nomeabr, m.preco");
}

void TfrmConsumoMatporPeriodo::LeMes(DbTransaction& tr, int k, const QDate& inicio, const QDate& fim,
                                     QMap<qint64, TLinhaConsumo>& linhas)
{
    // Read by position: code, name, price, quantity. The price comes from the item's own record,
    // so it is not stored per month.
    for (const QVariantList& r : tr.select(SQLMes(inicio, fim)))
        Soma(linhas, k, r[0].toLongLong(), r[1].toString(), r[2].toDouble(), r[3].toLongLong(), false);
}

// There is no date condition, so this is the stock at the time of printing even if the final month
// is long past. The 0=0 lets the filter pieces, which begin with AND, follow even when the first
// ones are empty. The caller reads code and total by position.
QString TfrmConsumoMatporPeriodo::SQLEstoque() const
{
    return S("select em.cod, sum(em.qt) as Total From estmat em inner join material m on m.cod = em.cod where 0=0 ")
        + FiltroMarcado(almox, S("em.almo")) + FiltroMarcado(item, S("m.cod")) + FiltroMarcado(classe, S("m.classif"))
        + S(" group by em.cod order by em.cod ");
}

// ---------------------------------------------------------------- medicines

TfrmConsumoMedporPeriodo::TfrmConsumoMedporPeriodo(QWidget* parent) : TfrmConsumoPorPeriodo(true, parent)
{
    setObjectName(S("frmConsumoMedporPeriodo"));
    setWindowTitle(S("Consumo de Medicamentos"));
    almox = CriaFiltroAlmox("ChkAlmoxarif", "EdtAlmoxarif", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    item = CriaFiltro("ChkMedicam", "edtMedicam", "spbtnPesqMedic", S("Medicamento:"), [this] {
        PesquisaLista(item, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    classe = CriaFiltro("ChkClasse", "edtClasse", "spbtnPesqClasse", S("Classificação:"), [this] {
        PesquisaLista(classe, S("Select Codred as Cod, nome from class_med order by nome"), S("Classe"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 70}, {S("Nome"), S("Nome da Classe"), S("E"), 300}});
    });
    tipo = CriaFiltro("ChkTipoMedic", "edtTipoMedic", "spbtnPesqTpMed", S("Tipo de Medic.:"), [this] {
        PesquisaLista(tipo,
                      S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t  on t.cod = n.tab_tipo_cod ")
                          + S(" where n.ativo = 'S' and Upper(t.nome) = 'TIPO_MEDICAM'"),
                      S("Tipo de Medicamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
    });
    ChkAlmoxarif = almox.ck;
    EdtAlmoxarif = almox.edt;
    ChkMedicam = item.ck;
    edtMedicam = item.edt;
    ChkClasse = classe.ck;
    edtClasse = classe.edt;
    ChkTipoMedic = tipo.ck;
    edtTipoMedic = tipo.edt;
    chkSemMov = CriaOpcao("chkSemMov", QString(), S("Imprimir sem Movimento"));
    chkZerados = CriaOpcao("chkZerados", QString(), S("Média sem os Zerados"));
    chkZerados->setChecked(true);
    ChkZebrado = CriaOpcao("ChkZebrado", QString(), S("Com Linhas Zebradas"));
    ChkZebrado->setChecked(true);
    chkTransfer = CriaOpcao("chkTransfer", QString(), S("Considera Transferências"));
    rgTipo = CriaRadio("rgTipo", S("  Tipo de Relatório  "), {S("Quantidade"), S("Valor Contábil")}, 1);
    rgPrecoParaCalculo =
        CriaRadio("rgPrecoParaCalculo", S("Preço para cálculo do valor contábil"), {S("Cadastro"), S("Última Entrada")}, 0);
    // The box is reached as the parent of the button group. AjustaTela uses the pointer without a
    // test, so CriaRadio has to keep that parent relationship.
    gbPrecoParaCalculo = qobject_cast<QGroupBox*>(rgPrecoParaCalculo->parent());
    lblMsgAlertaUltimaEntrada = new QLabel(
        S("Será utilizado o preço da última entrada com valor diferente de ZERO, considerando TODOS almoxarifados."), this);
    lblMsgAlertaUltimaEntrada->setObjectName(S("lblMsgAlertaUltimaEntrada"));
    lblMsgAlertaUltimaEntrada->setWordWrap(true);
    Opcoes->addWidget(lblMsgAlertaUltimaEntrada);
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { AjustaTela(); });
    connect(rgPrecoParaCalculo, &QButtonGroup::idClicked, this, [this] { AjustaTela(); });
    // The connections above react only to clicks, so the initial state is set by hand.
    AjustaTela();
}

void TfrmConsumoMedporPeriodo::FormShow(QObject* Sender)
{
    TfrmConsumoPorPeriodo::FormShow(Sender);
    // Each showing goes back to the registered price. Checking a button from code does not send
    // idClicked, hence the call to AjustaTela that follows.
    rgPrecoParaCalculo->button(0)->setChecked(true);
    AjustaTela();
}

// The price choice is only disabled in a quantity report, not reset. It can therefore still stand
// at 1, which is why PrecoPorMes and LeMes also test rgTipo.
void TfrmConsumoMedporPeriodo::AjustaTela()
{
    const bool valor = rgTipo->checkedId() == 1;
    gbPrecoParaCalculo->setEnabled(valor);
    lblMsgAlertaUltimaEntrada->setVisible(valor && rgPrecoParaCalculo->checkedId() == 1);
}

bool TfrmConsumoMedporPeriodo::PrecoPorMes() const
{
    return rgTipo->checkedId() == 1 && rgPrecoParaCalculo->checkedId() == 1;
}

QString TfrmConsumoMedporPeriodo::Titulo() const
{
    return S("Consumo de Medicamentos");
}

// Gives a warning only and lets the printing go on in every case. It appears when transfers are
// counted and the filter is not limited to one warehouse: an unticked or empty filter and a list
// such as "3,5" bring it up, a single "3" does not.
bool TfrmConsumoMedporPeriodo::ConfirmaImpressao()
{
    const QString lista = almox.ck->isChecked() ? almox.edt->text().trimmed() : QString();
    if (chkTransfer->isChecked() && (lista.isEmpty() || lista.contains(QLatin1Char(','))))
        TFuncaoGeral::Mensagem(S("Este relatório soma Distribuições e Saídas como sendo Consumo.\r\n")
                               + S("Ao considerar as Transferências, pode ter consumo duplicado."));
    return true;
}

// The nine markers are filled by position from the list in LeMes, so a parameter has to be added
// in both places and in the same order.
QString TfrmConsumoMedporPeriodo::SQLProcedimento()
{
    return S("select * from f_calc_preco_consumo_medicam(?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// Runs the database procedure once for each month, where the materials window builds a plain
// query. The code lists travel as parameters instead of being written into the SQL text.
void TfrmConsumoMedporPeriodo::LeMes(DbTransaction& tr, int k, const QDate& inicio, const QDate& fim,
                                     QMap<qint64, TLinhaConsumo>& linhas)
{
    const QString sql = SQLProcedimento();
    RegistraComandoRelatorio(sql, windowTitle());
    // A null typed as a string, passed in place of "S" when transfers are not to be counted.
    const QVariant nulo(QMetaType(QMetaType::QString));
    // The price mode only counts for a value report.
    const int modo = rgTipo->checkedId() == 1 ? rgPrecoParaCalculo->checkedId() : 0;
    const QVariantList p = {modo,
                            inicio,
                            fim,
                            S("MEDICAMENTO"),
                            chkTransfer->isChecked() ? QVariant(S("S")) : nulo,
                            ListaCodigos(almox),
                            ListaCodigos(item),
                            ListaCodigos(classe),
                            ListaCodigos(tipo)};
    // The order differs from the materials query: quantity is column 2 and price column 3. The
    // price is always stored for the month, but the calculation uses it only when PrecoPorMes is
    // true.
    for (const QVariantList& r : tr.select(sql, p))
        Soma(linhas, k, r[0].toLongLong(), r[1].toString(), r[3].toDouble(), r[2].toLongLong(), true);
}

// The filters must select the same items as the lists given to the procedure in LeMes. An item
// left out here would be printed with zero stock, and its purchase figure would come out too high.
QString TfrmConsumoMedporPeriodo::SQLEstoque() const
{
    return S("select em.cod, sum(em.qt) as Total From estmed em inner join medic m on m.cod = em.cod where 0=0 ")
        + FiltroMarcado(almox, S("em.almo")) + FiltroMarcado(item, S("m.cod")) + FiltroMarcado(classe, S("m.classe"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(tipo.ck, tipo.edt->text(), S("SEQ"), S("m.cod_tipo_medicamento"))
        + S(" group by em.cod order by em.cod ");
}
