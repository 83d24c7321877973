/*
 * Lays out an expense report in two steps: the constructor fills the title, the detail line and
 * the closing total, and Agrupa then adds two nested groups with headers and footers to
 * qrpPrincipal. Entry, group and report totals all sum SUBTOTAL and stand at left edge 168, under
 * the last detail column. Moving a column therefore means changing the detail line, the headings
 * in the entry header and the sums together.
 */
#include "UqrRelDespesas.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TqrRelDespesas);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

TqrRelDespesas::TqrRelDespesas(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrRelDespesas"));
    qrlTituloRel->Text = S("Relatório de Despesas");
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    // The column headings are printed in the entry header that Agrupa builds, so this band takes
    // no space.
    ColumnHeaderBand1->Height = 0;
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 14, 4, QStringLiteral("TRITENS")).center();
    d.AddField(16, 0.5, 84, 4, QStringLiteral("DESCRICAOITEM"));
    d.AddField(102, 0.5, 18, 4, QStringLiteral("QTD")).center();
    d.AddField(122, 0.5, 22, 4, QStringLiteral("VALOR")).format(TReportFormat::Fixed(2)).right();
    d.AddField(146, 0.5, 20, 4, QStringLiteral("DESCONTO")).format(TReportFormat::Fixed(2)).right();
    d.AddField(168, 0.5, 22, 4, QStringLiteral("SUBTOTAL")).format(TReportFormat::Fixed(2)).right();
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 7;
    SummaryBand1->AddLabel(120, 1, 46, 5, QStringLiteral("Total Geral:")).bold().right();
    SummaryBand1->AddSum(168, 1, 22, 5, QStringLiteral("SUBTOTAL")).format(TReportFormat::Fixed(2)).bold().right();
}

// Each call adds two more groups, so one report object takes one call.
void TqrRelDespesas::Agrupa(bool porFornecedor)
{
    // The returned key function keeps only the pointer to the field name, which outlives this call
    // because string literals are passed in.
    const auto texto = [](const char* campo) {
        return [campo](const TReportRow& r) { return QVariant(r.str(QLatin1String(campo))); };
    };
    const auto veiculo = [](TReportBand& b, qreal y) {
        b.AddLabel(0, y, 16, 5, QStringLiteral("Veiculo:")).bold();
        b.AddField(17, y, 20, 5, QStringLiteral("PLACA"));
        b.AddField(38, y, 120, 5, QStringLiteral("DESCRICAO"));
    };
    const auto fornecedor = [](TReportBand& b, qreal y) {
        b.AddLabel(0, y, 22, 5, QStringLiteral("Fornecedor:")).bold();
        b.AddField(23, y, 16, 5, QStringLiteral("FORNECEDORES"));
        b.AddField(40, y, 120, 5, QStringLiteral("NOME_FORNECEDORES"));
    };
    // Group 1: the vehicle's plate or the supplier's code (two suppliers of one
    // name are two groups; entries without supplier make one group).
    TReportGroup& g1 = porFornecedor ? qrpPrincipal.AddGroup(texto("FORNECEDORES")) : qrpPrincipal.AddGroup(texto("PLACA"));
    TReportBand& h1 = g1.Header(7);
    if (porFornecedor) fornecedor(h1, 1);
    else veiculo(h1, 1);
    TReportBand& f1 = g1.Footer(7);
    f1.AddLabel(120, 1, 46, 5, S("Total Veículo:")).bold().right();
    f1.AddSum(168, 1, 22, 5, QStringLiteral("SUBTOTAL")).format(TReportFormat::Fixed(2)).bold().right();

    // Group 2: the entry.
    TReportGroup& g2 = qrpPrincipal.AddGroup([porFornecedor](const TReportRow& r) {
        // The key puts the outer group's field second: plate ABC1D23, supplier Sul and code 15
        // give "ABC1D23|Sul|15" by supplier and "Sul|ABC1D23|15" by vehicle. COD parts two entries
        // of one plate and supplier.
        const QString placa = r.str(QStringLiteral("PLACA")), nome = r.str(QStringLiteral("NOME_FORNECEDORES"));
        return QVariant((porFornecedor ? placa + QLatin1Char('|') + nome : nome + QLatin1Char('|') + placa) + QLatin1Char('|')
                        + r.str(QStringLiteral("COD")));
    });
    TReportBand& h2 = g2.Header(18);
    h2.AddLabel(0, 1, 22, 5, S("Lançamento:")).bold();
    h2.AddField(23, 1, 20, 5, QStringLiteral("COD"));
    h2.AddLabel(45, 1, 10, 5, QStringLiteral("Data:")).bold();
    h2.AddField(56, 1, 22, 5, QStringLiteral("DATA")).format(TReportFormat::Date());
    h2.AddLabel(80, 1, 20, 5, QStringLiteral("Documento:")).bold();
    h2.AddField(101, 1, 50, 5, QStringLiteral("DOCUMENTO"));
    h2.AddLabel(152, 1, 16, 5, QStringLiteral("Reserva:")).bold();
    h2.AddField(169, 1, 21, 5, QStringLiteral("RESERVA"));
    // The second line names whichever of the two the outer group does not.
    if (porFornecedor) veiculo(h2, 6.5);
    else fornecedor(h2, 6.5);
    // The headings share the edges of the detail fields, this one spanning the first two, 0 to
    // 100. They end at 17.5, inside the band height of 18.
    h2.AddLabel(0, 12.5, 100, 5, QStringLiteral("Item de Despesa")).bold();
    h2.AddLabel(102, 12.5, 18, 5, QStringLiteral("Quantid.")).bold().center();
    h2.AddLabel(122, 12.5, 22, 5, S("Valor Unitário")).bold().right();
    h2.AddLabel(146, 12.5, 20, 5, QStringLiteral("Desconto")).bold().right();
    h2.AddLabel(168, 12.5, 22, 5, QStringLiteral("Subtotal")).bold().right();
    h2.AddHLine(17.5);
    TReportBand& f2 = g2.Footer(6);
    f2.AddLabel(120, 0.5, 46, 5, QStringLiteral("Subtotal:")).bold().right();
    f2.AddSum(168, 0.5, 22, 5, QStringLiteral("SUBTOTAL")).format(TReportFormat::Fixed(2)).bold().right();
}
