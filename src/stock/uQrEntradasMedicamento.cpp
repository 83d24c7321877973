/*
 * Builds the stock entry voucher in landscape and totals its lines, with a style that switches
 * title, masks and rounding between medicines and materials. The constructor reads the entry's
 * header at once, while the item dataset is only kept by pointer and read in Gera, so it must live
 * until then. Lines and grand total both go through SubTotal, which keeps them in agreement. Gera
 * works out Total before rendering, because the summary band reads it during the render.
 */
#include "uQrEntradasMedicamento.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <QDate>

#include <cmath>

namespace {

// Rounds to the given number of decimals, halves away from zero: 1.23456 with 2 becomes 123.456,
// then 123, then 1.23.
double arredonda(double v, int casas)
{
    const double e = std::pow(10.0, casas);
    return std::round(v * e) / e;
}

// A missing dataset, missing field or null value prints as empty text, and dates as dd/MM/yyyy.
QString campo(TClientDataSet* ds, const char* nome)
{
    TField* f = ds ? ds->FindField(QLatin1String(nome)) : nullptr;
    if (!f || f->IsNull()) return QString();
    return f->DataType == DbType::Date ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : f->AsString();
}

} // namespace

// The public form fixes the medicine style and leaves the caller to choose the decimals used in
// the subtotals.
TqrEntradasMedicamento::TqrEntradasMedicamento(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos,
                                               int decimais)
    : TqrEntradasMedicamento(entrada, itens, rotulos, decimais,
                             {QStringLiteral("Comprovante de Entrada de Medicamentos"), QStringLiteral("0.0000"), false})
{
}

TqrEntradasMedicamento::TqrEntradasMedicamento(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos,
                                               int decimais, const TEstilo& estilo)
    : m_itens(itens), m_decimais(decimais), m_estilo(estilo)
{
    // Called last because it reads m_estilo, and the callbacks it installs use the other members
    // later through this. The entry dataset is used only during this call.
    monta(entrada, rotulos);
}

// The unit value is rounded before it is multiplied. For 3 units at 1.23456, a medicine with 2
// decimals gives 3 × 1.23 = 3.69, and a material gives 3 × 1.2346 = 3.7038. Materials do not use
// m_decimais.
double TqrEntradasMedicamento::SubTotal(int quantidade, double valor) const
{
    // Medicines: the unit value as the entry's list shows it; materials: as currency.
    return m_estilo.Material ? quantidade * arredonda(valor, 4) : arredonda(quantidade * arredonda(valor, m_decimais), 4);
}

void TqrEntradasMedicamento::monta(TClientDataSet* entrada, const TRotulos& rotulos)
{
    TReport& r = Relatorio;
    r.Caption = m_estilo.Titulo;
    // The layout needs the wide page: its right-hand items end at 277, as in 217 + 60, 246 + 31
    // and 240 + 37.
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(10);
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 10;

    // 1. Page header.
    TReportBand& cab = r.PageHeader(24);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    if (!brasao.isNull()) cab.AddPicture(0, 0, 20, 20, brasao).fit(TPictureFit::KeepAspect);
    cab.AddLabel(22, 0, 150, 6, municipio).bold().size(12);
    cab.AddLabel(22, 6, 150, 5, dizer).size(10);
    cab.AddLabel(60, 13, 157, 6, m_estilo.Titulo).bold().size(11).center();
    cab.AddLabel(217, 0, 60, 5, QStringLiteral("Data: [DATE]")).right();
    cab.AddLabel(217, 6, 60, 5, QStringLiteral("Página: [PAGE]")).right();

    // 2. The entry's header and the column titles, once before the lines.
    TReportBand& col = r.Data().Header(26);
    auto rotulo = [&](qreal x, qreal y, qreal w, const QString& t) { col.AddLabel(x, y, w, 5, t).bold().size(9); };
    auto valor = [&](qreal x, qreal y, qreal w, const QString& t) -> TReportItem& { return col.AddLabel(x, y, w, 5, t).size(9); };
    rotulo(0, 0, 15, QStringLiteral("Código:"));
    valor(15, 0, 25, campo(entrada, "CODI_ENTRADA"));
    rotulo(42, 0, 24, QStringLiteral("Almoxarifado:"));
    valor(66, 0, 12, campo(entrada, "CODI_ALMOXARIFADO")).right();
    valor(79, 0, 80, rotulos.txtNomeAlmoxarifado);
    rotulo(160, 0, 22, QStringLiteral("Nota Fiscal:"));
    valor(182, 0, 30, campo(entrada, "NOTAF"));
    rotulo(214, 0, 18, QStringLiteral("Empenho:"));
    valor(232, 0, 30, campo(entrada, "EMPENHO"));
    rotulo(0, 6, 15, QStringLiteral("Data:"));
    valor(15, 6, 25, campo(entrada, "DATA"));
    rotulo(42, 6, 34, QStringLiteral("Fornecedor/Doador:"));
    valor(76, 6, 12, campo(entrada, "CODI_FORN")).right();
    valor(89, 6, 110, rotulos.txtNomeFornecedor);
    rotulo(200, 6, 16, QStringLiteral("Usuário:"));
    valor(216, 6, 60, rotulos.txtUsuario);
    rotulo(0, 12, 25, QStringLiteral("Tipo Entrada:"));
    valor(25, 12, 60, campo(entrada, "TIPO"));
    // The title positions repeat those of the detail fields below, so a column moves in both
    // places. The titles end at 24, which leaves room for the rule at 25.5 in a band of 26.
    const qreal y = 19;
    rotulo(0, y, 20, QStringLiteral("Código"));
    rotulo(22, y, 110, QStringLiteral("Descrição"));
    rotulo(134, y, 24, QStringLiteral("Validade"));
    rotulo(160, y, 26, QStringLiteral("Lote"));
    rotulo(188, y, 30, QStringLiteral("Valor Unitário"));
    rotulo(220, y, 24, QStringLiteral("Quantidade"));
    rotulo(246, y, 31, QStringLiteral("SubTotal"));
    col.AddHLine(25.5);

    // 3. One line per item.
    TReportBand& det = r.Detail(5);
    det.Font.Size = 9;
    det.AddField(0, 0, 20, 5, QStringLiteral("CODPECA")).center();
    det.AddField(22, 0, 110, 5, QStringLiteral("NOME"));
    det.AddField(134, 0, 24, 5, QStringLiteral("VALID")).center().format(TReportFormat::Date());
    det.AddField(160, 0, 26, 5, QStringLiteral("LOTE")).center();
    // Prints the stored unit value through the style's mask, not the value SubTotal has rounded to
    // m_decimais.
    det.AddField(188, 0, 30, 5, QStringLiteral("VALOR")).right().format(TReportFormat::Mask(m_estilo.MascaraValor));
    det.AddField(220, 0, 24, 5, QStringLiteral("QUANT")).center();
    const bool material = m_estilo.Material;
    // The callback keeps this, so the report must not be rendered after the voucher object is
    // gone.
    det.AddCalc(246, 0, 31, 5, [this](const TReportRow& row) -> QVariant {
           return SubTotal(row.value(QStringLiteral("QUANT")).toInt(), row.num(QStringLiteral("VALOR")));
       })
        .right()
        .format(TReportFormat::Mask(material ? QStringLiteral("R$ ###,##0.0000") : QStringLiteral("###,##0.00")));

    // 4. Summary.
    TReportBand& sum = r.Summary(8);
    sum.AddHLine(0.5);
    sum.AddLabel(200, 1.5, 40, 5, QStringLiteral("Total:")).bold().right();
    // Total is read when the summary is rendered, not when the band is built, so the figure Gera
    // has just computed is the one printed.
    sum.AddCalc(240, 1.5, 37, 5, [this](const TReportRow&) -> QVariant { return Total; })
        .bold()
        .right()
        .format(TReportFormat::Mask(material ? QStringLiteral("R$ ###,##0.0000") : QStringLiteral("R$ ###,##0.00")));
}

std::shared_ptr<TReportDocument> TqrEntradasMedicamento::Gera()
{
    // The running total of the lines (QuickRepBeforePrint sets it to 0).
    Total = 0;
    // Total is reset above and then rebuilt here, so calling Gera twice does not double it. The
    // column positions are looked up once, and only on an open dataset.
    if (m_itens && m_itens->Active()) {
        const int q = m_itens->FieldByName(QStringLiteral("QUANT"))->Index();
        const int v = m_itens->FieldByName(QStringLiteral("VALOR"))->Index();
        for (int i = 0; i < m_itens->RecordCount(); ++i)
            Total += SubTotal(m_itens->RowValue(i, q).toInt(), m_itens->RowValue(i, v).toDouble());
    }
    // Without an open item dataset the report is rendered with no row source, and Total remains 0.
    if (!m_itens || !m_itens->Active()) return Relatorio.Render();
    TDataSetReportSource linhas(*m_itens);
    return Relatorio.Render(linhas);
}

// The voucher knows its datasets but no window, so the preview gets no parent.
void TqrEntradasMedicamento::Visualiza() { TReportOutput::Preview(Gera(), nullptr); }
