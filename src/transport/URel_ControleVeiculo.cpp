/*
 * Lays out a landscape report with one line per vehicle and prints figures worked out beforehand.
 * Calcula must run before the rendering: it queries kilometres and expenses for the vehicles it is
 * given and keeps them in m_valores by vehicle code. The detail cells and the sums then look them
 * up through the COD of the row at hand, so these cells run no query of their own. Totals and
 * yields are derived in TValores.
 */
#include "URel_ControleVeiculo.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"

#include <cmath>

REGISTRA_CLASSE(TfrmRel_ControleVeiculo);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
double centavos(double v) { return std::round(v * 100.0) / 100.0; }
QString duas(double v) { return TReportFormat::number(v, 2, false); }
QString inteiro(qint64 v) { return TReportFormat::number(double(v), 0, true); }
} // namespace

double TfrmRel_ControleVeiculo::TValores::total() const { return centavos(combustivel) + centavos(despesas); }

qint64 TfrmRel_ControleVeiculo::TValores::kmPorLitro() const
{
    // Without kilometres or litres the yield is 0, which also avoids a zero divisor. 500 km on 60
    // litres is 8.33, kept as 8.
    return km > 0 && litros > 0 ? qint64(std::llround(double(km) / litros)) : 0;
}

// Divides by fuel and other expenses together, not by fuel alone: 500 km for 320.50 gives 1.56.
double TfrmRel_ControleVeiculo::TValores::kmPorReal() const { return km > 0 && total() > 0 ? centavos(double(km) / total()) : 0; }

TfrmRel_ControleVeiculo::TfrmRel_ControleVeiculo(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ControleVeiculo"));
    TReport& r = qrpPrincipal;
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = r.Page.contentWidth();
    qrsData->X = expPagina->X = largura - 40;
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->W = largura - 40;
    qrlTituloRel->Text = S("Relatório Controle de Veículos");
    PageHeaderBand1->AddLabel(largura - 40, 14, 40, 5, S("Competência:")).right();

    struct Coluna {
        qreal x, w;
        const char* titulo;
    };
    // The detail cells and the sums below repeat these positions and widths by hand, so a column
    // moved here must be moved there too.
    const Coluna colunas[] = {{0, 80, "Descrição do Veículo"},       {82, 22, "KM Rodado"},
                              {106, 26, "Litros Combustível"},       {134, 30, "Total Combustível R$"},
                              {166, 34, "Total Outras Despesas R$"}, {202, 26, "Total Geral R$"},
                              {230, 20, "Km x Lt"},                  {252, 25, "Km x R$"}};
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.Height = 7;
    for (const Coluna& c : colunas) {
        ch.AddLabel(c.x, 1, c.w, 5, S(c.titulo)).center();
        // The line falls in the gap before the column: the first ends at 80, the second starts at
        // 82, the line stands at 81.
        if (c.x > 0) ch.AddVLine(c.x - 1);
    }
    ch.AddHLine(6.5);

    // Looks the figures up when a cell is worked out, so Calcula may fill m_valores after the
    // constructor. A vehicle it has not read gives zeros.
    const auto valores = [this](const TReportRow& row) { return Valores(row.integer(QStringLiteral("COD"))); };
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 18, 4, QStringLiteral("PLACA"));
    d.AddField(19, 0.5, 61, 4, QStringLiteral("DESCRICAO"));
    d.AddCalc(82, 0.5, 22, 4, [valores](const TReportRow& r) { return QVariant(QString::number(valores(r).km)); })
        .named(QStringLiteral("qrlblKMRodado")).right();
    d.AddCalc(106, 0.5, 26, 4, [valores](const TReportRow& r) { return QVariant(duas(valores(r).litros)); })
        .named(QStringLiteral("qrlblLitros")).right();
    d.AddCalc(134, 0.5, 30, 4, [valores](const TReportRow& r) { return QVariant(duas(valores(r).combustivel)); })
        .named(QStringLiteral("qrlblCombust")).right();
    d.AddCalc(166, 0.5, 34, 4, [valores](const TReportRow& r) { return QVariant(duas(valores(r).despesas)); })
        .named(QStringLiteral("qrlblDespesas")).right();
    d.AddCalc(202, 0.5, 26, 4, [valores](const TReportRow& r) { return QVariant(duas(valores(r).total())); }).right();
    d.AddCalc(230, 0.5, 20, 4, [valores](const TReportRow& r) { return QVariant(inteiro(valores(r).kmPorLitro())); })
        .named(QStringLiteral("qrlblMedia")).right();
    d.AddCalc(252, 0.5, 25, 4, [valores](const TReportRow& r) { return QVariant(duas(valores(r).kmPorReal())); }).right();

    // The sums cover every vehicle of the report, the yields as printed.
    TReportBand& s = *SummaryBand1;
    QRExprTotal->Visible = false;
    s.Height = 7;
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, 60, 4, QStringLiteral("Total:"));
    // Adds the value of each line, so the yields are summed and not worked out again from the
    // summed kilometres: lines of 8 and 11 show 19.
    const auto soma = [](qreal x, qreal w, TReportBand& b, auto valor, bool decimais) {
        b.AddSum(x, 1.5, w, 4, [valor](const TReportRow& r) { return QVariant(double(valor(r))); })
            .format(decimais ? TReportFormat::Fixed(2) : TReportFormat::Thousands(0))
            .right();
    };
    soma(82, 22, s, [valores](const TReportRow& r) { return double(valores(r).km); }, false);
    soma(106, 26, s, [valores](const TReportRow& r) { return valores(r).litros; }, true);
    soma(134, 30, s, [valores](const TReportRow& r) { return valores(r).combustivel; }, true);
    soma(166, 34, s, [valores](const TReportRow& r) { return valores(r).despesas; }, true);
    soma(202, 26, s, [valores](const TReportRow& r) { return valores(r).total(); }, true);
    soma(230, 20, s, [valores](const TReportRow& r) { return double(valores(r).kmPorLitro()); }, false);
    soma(252, 25, s, [valores](const TReportRow& r) { return valores(r).kmPorReal(); }, true);
}

// A leg without arrival reading adds no kilometres: only legs back with
// their arrival count, and a vehicle never gets a negative figure.
void TfrmRel_ControleVeiculo::Calcula(TClientDataSet& veiculos, const QDate& inicial, const QDate& final)
{
    // A second call starts afresh, so vehicles of an earlier period do not linger.
    m_valores.clear();
    DbConnection& con = dmConexao->SQLConexao;
    const int cod = veiculos.FieldByName(QStringLiteral("COD"))->Index();
    for (int r = 0; r < veiculos.RecordCount(); ++r) {
        const qint64 v = veiculos.RowValue(r, cod).toLongLong();
        TValores x;
        // The distance is the highest arrival less the lowest departure, not a sum of legs: 1000
        // to 1080 and 1100 to 1150 give 150, the 20 between them included. Without legs, coalesce
        // makes both readings 0.
        const auto km = con.select(
            QStringLiteral("select coalesce(min(i.KMSAIDA), 0), coalesce(max(i.KMCHEGADA), 0) from VIAGEM g "
                           "join VIAGEM2 i on i.CODVIAGEM = g.COD where g.VEICULO = ? and i.DATASAIDA between ? and ? "
                           "and i.KMCHEGADA is not null"),
            {v, inicial, final});
        if (!km.isEmpty()) x.km = qMax<qint64>(0, km.front().value(1).toLongLong() - km.front().value(0).toLongLong());
        // At most two rows come back: flag 1 for fuel items, 0 for the rest, where a null
        // COMBUSTIVEL also falls. A group without expenses sends no row and its figures stay 0.
        const auto gastos = con.select(
            QStringLiteral("select case when coalesce(t.COMBUSTIVEL, 0) <> 0 then 1 else 0 end, sum(i.QTD), sum(i.VALOR * i.QTD) "
                           "from TRDESPESAS2 i join TRDESPESAS d on d.COD = i.TRDESPESAS join TRITENS t on t.COD = i.TRITENS "
                           "where d.VEICULOS = ? and d.DATA between ? and ? "
                           "group by 1"),
            {v, inicial, final});
        for (const QVariantList& g : gastos) {
            if (g.value(0).toInt() == 1) {
                // Quantities count as litres only in the fuel group: 40 at 5.50 gives 40 litres
                // and 220.00.
                x.litros = g.value(1).toDouble();
                x.combustivel = g.value(2).toDouble();
            } else {
                x.despesas = g.value(2).toDouble();
            }
        }
        m_valores.insert(v, x);
    }
}
