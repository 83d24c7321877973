/*
 * Lays out the printed requisition, for materials or for medicines according to one flag, and
 * renders or previews it. The constructor copies names and status from the requisition window into
 * the label strings, and monta then builds the bands from them and adds up the items. Gera reads
 * the item rows only when it is called, so the window must still exist then. The totals are fixed
 * at construction, so a change in the items calls for a new object.
 */
#include "UqrRequisMater.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "fCustomRel.h"
#include "URequisicaoMaterial.h"

#include <QLineEdit>

namespace {

// Gives an empty string for a missing dataset, a missing field or a null value, so the header can
// print optional columns without checks. Dates come out as dd/MM/yyyy.
QString texto(TClientDataSet* ds, const char* nome)
{
    TField* f = ds ? ds->FindField(QLatin1String(nome)) : nullptr;
    if (!f || f->IsNull()) return QString();
    return f->DataType == DbType::Date ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : f->AsString();
}

} // namespace

TfrmqrRequisMater::TfrmqrRequisMater(TfrmRequisicao* form) : TfrmqrRequisMater(form, false) {}

// The label strings must be filled before monta runs, because monta reads them while it creates
// the labels.
TfrmqrRequisMater::TfrmqrRequisMater(TfrmRequisicao* form, bool medicamento) : m_form(form), m_medicamento(medicamento)
{
    TClientDataSet* cab = form->cdsRequis;
    qrlblNomeAlmox = form->edtNomeAlmox->text();
    qrlblNomeOrgao = form->edtNomeOrgao->text();
    static const char* situacoes[] = {"Não Atendida", "Parcialmente", "Já Atendida"};
    const int vinc = cab->FieldByName(QStringLiteral("VINC"))->AsInteger();
    // VINC counts from 1 and the array from 0: VINC 2 takes situacoes[1], "Parcialmente". A value
    // outside 1 to 3 prints the heading with nothing after it, and the range test also keeps the
    // index inside the array.
    qrlblSituacao = QStringLiteral("Situação.: ") + (vinc >= 1 && vinc <= 3 ? QString::fromUtf8(situacoes[vinc - 1]) : QString());
    if (medicamento) {
        // Compared as text so that a null TIPO_REQ, which texto turns into an empty string, is not
        // taken for 0 and printed as "Compra".
        const QString t = texto(cab, "TIPO_REQ");
        qrlblTipoReq = QStringLiteral("Tipo Req.: ")
            + (t == QLatin1String("0") ? QStringLiteral("Compra") : t == QLatin1String("1") ? QStringLiteral("Transferência") : QString());
    } else {
        qrlblTipoReq = QStringLiteral("Tipo:");
    }
    monta();
}

void TfrmqrRequisMater::monta()
{
    TReport& r = QuickRep1;
    const QString titulo = m_medicamento ? QStringLiteral("Requisição de Medicamentos") : QStringLiteral("Requisição de Material");
    r.Caption = m_medicamento ? QStringLiteral("Emissão da Requisão de Medicamentos") : titulo;
    r.Page.setMargins(10);
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 10;

    TReportBand& cab = r.PageHeader(24);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    if (!brasao.isNull()) cab.AddPicture(0, 0, 20, 20, brasao).fit(TPictureFit::KeepAspect);
    cab.AddLabel(22, 0, 120, 6, dizer).bold().size(12);
    cab.AddLabel(22, 6, 120, 5, municipio).size(10);
    cab.AddLabel(40, 14, 110, 6, titulo).bold().size(11).center();
    cab.AddLabel(150, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    cab.AddLabel(150, 6, 40, 5, QStringLiteral("Página: [PAGE]")).right();

    TClientDataSet* ds = m_form->cdsRequis;
    // This band is printed ahead of the lines and carries both the requisition's data and the
    // column titles. Its last titles end at 27 + 5 = 32 and the rule is at 33, so the height of 34
    // has to grow with any row added.
    TReportBand& col = r.Data().Header(34);
    auto rot = [&](qreal x, qreal y, qreal w, const QString& t) { col.AddLabel(x, y, w, 5, t).bold().size(9); };
    auto val = [&](qreal x, qreal y, qreal w, const QString& t) { col.AddLabel(x, y, w, 5, t).size(9); };
    rot(0, 0, 15, QStringLiteral("Código:"));
    val(15, 0, 25, texto(ds, "COD"));
    rot(42, 0, 12, QStringLiteral("Data:"));
    val(54, 0, 25, texto(ds, "DATA"));
    val(82, 0, 50, qrlblTipoReq);
    val(134, 0, 56, qrlblSituacao);
    rot(0, 6, 26, QStringLiteral("Almoxarifado:"));
    val(26, 6, 14, texto(ds, "ALMOX"));
    val(42, 6, 140, qrlblNomeAlmox);
    rot(0, 12, 36, m_medicamento ? QStringLiteral("Orgão Requisitante:") : QStringLiteral("Orgão Requisit.:"));
    val(36, 12, 14, texto(ds, "ORGAO"));
    val(52, 12, 138, qrlblNomeOrgao);
    rot(0, 18, 26, QStringLiteral("Observações:"));
    val(26, 18, 164, texto(ds, "OBS").simplified());
    // The x positions and widths of these titles repeat those of the detail fields below, so a
    // column has to be moved in both places. Materials leave the space from 100 to 124 empty,
    // since they have no unit column.
    const qreal y = 27;
    rot(0, y, 18, QStringLiteral("Código"));
    rot(20, y, 80, m_medicamento ? QStringLiteral("Medicamento") : QStringLiteral("Material"));
    if (m_medicamento) rot(100, y, 24, QStringLiteral("Unid Medida"));
    rot(126, y, 20, QStringLiteral("Quantidade"));
    rot(148, y, 20, m_medicamento ? QStringLiteral("Valor Unitário") : QStringLiteral("Valor Unit."));
    rot(170, y, 20, QStringLiteral("Valor Total"));
    col.AddHLine(33);

    TReportBand& det = r.Detail(5);
    det.Font.Size = 9;
    det.AddField(0, 0, 18, 5, m_medicamento ? QStringLiteral("MED") : QStringLiteral("MAT")).center();
    det.AddField(20, 0, 80, 5, QStringLiteral("NOME"));
    if (m_medicamento) det.AddField(100, 0, 24, 5, QStringLiteral("NOME_UNIDADES"));
    det.AddField(126, 0, 20, 5, QStringLiteral("QUANT")).center();
    // Medicine prices show three decimals and material prices two. The mask affects only the
    // printed text, not the value used in the line total.
    det.AddField(148, 0, 20, 5, QStringLiteral("PRECO")).right().format(
        TReportFormat::Mask(m_medicamento ? QStringLiteral("0.000") : QStringLiteral("0.00")));
    det.AddCalc(170, 0, 20, 5, [](const TReportRow& row) -> QVariant {
           // The quantity is taken as a whole number and the product is not rounded: 3 at 1.25
           // gives 3.75.
           return row.value(QStringLiteral("QUANT")).toInt() * row.num(QStringLiteral("PRECO"));
       })
        .right()
        .format(TReportFormat::Mask(m_medicamento ? QStringLiteral("###,##0.00") : QStringLiteral("0.00")));

    // Totals of every item of the requisition, whatever the page.
    TClientDataSet* itens = m_form->cdsItens;
    int quant = 0;
    double valor = 0;
    // With the item dataset closed both totals stay at zero and no field is looked up. The sum
    // uses the same unrounded product as the lines: three items of 1 at 0.333 add up to 0.999, not
    // to three amounts already cut to two decimals.
    if (itens->Active()) {
        const int q = itens->FieldByName(QStringLiteral("QUANT"))->Index();
        const int p = itens->FieldByName(QStringLiteral("PRECO"))->Index();
        for (int i = 0; i < itens->RecordCount(); ++i) {
            quant += itens->RowValue(i, q).toInt();
            valor += itens->RowValue(i, q).toInt() * itens->RowValue(i, p).toDouble();
        }
    }
    TReportBand& sum = r.Summary(8);
    sum.AddHLine(0.5);
    sum.AddLabel(100, 1.5, 24, 5, QStringLiteral("Total")).bold().right();
    sum.AddLabel(126, 1.5, 20, 5, QString::number(quant)).bold().center();
    // valor is captured by value because this function has returned by the time the report is
    // rendered. The quantity needs no capture, since it is turned into text at once.
    sum.AddCalc(170, 1.5, 20, 5, [valor](const TReportRow&) -> QVariant { return valor; })
        .bold()
        .right()
        .format(TReportFormat::Mask(QStringLiteral("###,##0.00")));
}

std::shared_ptr<TReportDocument> TfrmqrRequisMater::Gera()
{
    // The lines reflect the item dataset as it stands at this call.
    TDataSetReportSource linhas(*m_form->cdsItens);
    return QuickRep1.Render(linhas);
}

void TfrmqrRequisMater::Visualiza() { TReportOutput::Preview(Gera(), m_form); }
