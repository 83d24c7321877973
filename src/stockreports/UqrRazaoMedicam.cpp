/*
 * Lays out a stock ledger and fills it from a query. The constructor draws the fixed bands and
 * keeps pointers to the empty heading labels, which the calling window fills in before it calls
 * Monta. Monta turns each movement into an entry or exit figure with a running balance, then
 * renders the document. The field names in the bands must match the list of names Monta passes
 * with its rows.
 */
#include "UqrRazaoMedicam.h"

#include "Db.h"
#include "fCustomRel.h"

#include <QImage>

TqrRazaoMedicam::TqrRazaoMedicam()
{
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    const qreal largura = r.Page.contentWidth();
    TReportBand& ph = r.PageHeader(26);
    TReportItem* brasao = &ph.AddPicture(0, 0, 18, 18, QImage());
    TReportItem* nome = &ph.AddLabel(20, 0, largura - 65, 6, QString()).bold().size(12);
    TReportItem* dizer = &ph.AddLabel(20, 7, largura - 65, 5, QString());
    // Fills the three items just created, which is why they are added empty.
    TfrmCustomRel::PreencheCabecalho(brasao, nome, dizer);
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    ph.AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    qrlTitulo = &ph.AddLabel(0, 19, largura, 6, QString()).center().bold().size(11);

    TReportBand& ch = r.ColumnHeader(32);
    ch.AddLabel(0, 0, 25, 5, QStringLiteral("Almoxarifado:")).bold();
    // The value labels in this band start empty and do not come from Monta's query; a label nobody
    // sets prints blank.
    qrlAlmox = &ch.AddLabel(26, 0, largura - 26, 5, QString());
    qrlLiteral = &ch.AddLabel(0, 5, 25, 5, QString()).bold();
    qrlPeca = &ch.AddLabel(26, 5, largura - 26, 5, QString());
    ch.AddLabel(0, 10, 25, 5, QStringLiteral("Lote:")).bold();
    qrlLote = &ch.AddLabel(26, 10, 40, 5, QString());
    ch.AddLabel(70, 10, 20, 5, QStringLiteral("Validade:")).bold();
    qrlValidade = &ch.AddLabel(91, 10, 30, 5, QString());
    ch.AddLabel(0, 15, 25, 5, QStringLiteral("Saldo:")).bold();
    qrlSaldo = &ch.AddLabel(26, 15, 30, 5, QString());
    ch.AddLabel(70, 15, 20, 5, QStringLiteral("Tipo.:")).bold();
    qrlTipo = &ch.AddLabel(91, 15, 60, 5, QString());
    ch.AddLabel(0, 24, 22, 5, QStringLiteral("Data")).bold();
    ch.AddLabel(24, 24, 100, 5, QStringLiteral("Histórico")).bold();
    ch.AddLabel(126, 24, 20, 5, QStringLiteral("Entrada")).bold().right();
    ch.AddLabel(148, 24, 20, 5, QStringLiteral("Saída")).bold().right();
    ch.AddLabel(170, 24, largura - 170, 5, QStringLiteral("Saldo")).bold().right();
    ch.AddHLine(30);

    TReportBand& d = r.Detail(5);
    d.ZebraColor = QColor::fromRgb(0xDD, 0xDD, 0xDD);
    // The detail fields repeat the horizontal positions of the headings above, so a column has to
    // be moved in both bands. The last one takes whatever width is left after 170.
    d.AddField(0, 0, 22, 5, QStringLiteral("DATA"));
    d.AddField(24, 0, 100, 5, QStringLiteral("HISTORICO"));
    d.AddField(126, 0, 20, 5, QStringLiteral("ENTRADA")).right();
    d.AddField(148, 0, 20, 5, QStringLiteral("SAIDA")).right();
    d.AddField(170, 0, largura - 170, 5, QStringLiteral("SALDO")).right();

    TReportBand& s = r.Summary(18);
    s.AddHLine(0.5);
    s.AddLabel(0, 2, 40, 5, QStringLiteral("Total de Entradas:")).bold();
    s.AddSum(41, 2, 25, 5, QStringLiteral("ENTRADA")).right();
    s.AddLabel(0, 7, 40, 5, QStringLiteral("Total de Saidas:")).bold();
    s.AddSum(41, 7, 25, 5, QStringLiteral("SAIDA")).right();
    s.AddLabel(0, 12, 40, 5, QStringLiteral("Saldo movimento:")).bold();
    // Each row carries the same final balance, so the maximum simply picks that value, even a
    // negative one. A sum would multiply it by the number of rows.
    s.AddMax(41, 12, 25, 5, QStringLiteral("SALDO_FINAL")).right();
}

// The balance starts at zero and follows the order of the query, which must therefore deliver the
// rows oldest first. Entries of 10, an exit of 4 and an entry of 2 give balances of 10, 6 and 8,
// and 8 is then added to all three rows as SALDO_FINAL.
std::shared_ptr<TReportDocument> TqrRazaoMedicam::Monta(DbConnection& db, const QString& sql)
{
    const auto linhas = db.select(sql);
    if (linhas.isEmpty()) return nullptr;
    QVector<QVariantList> rows;
    int saldo = 0;
    for (const QVariantList& l : linhas) {
        // Columns are read by position. Any type other than "E" is treated as an exit.
        const bool entrada = l.value(1).toString() == QLatin1String("E");
        const int q = l.value(3).toInt();
        saldo += entrada ? q : -q;
        rows.append({l.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")), l.value(2), entrada ? q : 0, entrada ? 0 : q, saldo});
    }
    // The last balance is the movement's result, printed once at the end.
    for (QVariantList& r : rows) r.append(saldo);
    // Read at this point, not in the constructor, so the caller can still change Zebrado after
    // creating the object.
    qrpRelatorio.Detail().Zebra = Zebrado ? TZebra::OddLines : TZebra::Off;
    TListReportSource fonte({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"),
                             QStringLiteral("SALDO"), QStringLiteral("SALDO_FINAL")},
                            rows);
    return qrpRelatorio.Render(fonte);
}
