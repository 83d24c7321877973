/*
 * Builds two landscape layouts of benefit movements, both broken by patient code. The first prices
 * each line through ValorSolicitado and ValorAutorizado, and the same two functions feed the
 * detail cells, the patient's totals and the grand totals, so the three levels agree. The second
 * prints no values: it lists observations and counts lines and quantities. The constructors build
 * the bands and keep pointers to the items that may change later; SemUsuario and SubTotal work
 * through these pointers, so they belong between construction and print.
 */
#include "URelMovBeneficios.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TFrmRelMovBeneficios);
REGISTRA_CLASSE(TfrmRel_MovBenefObsv);

namespace {

const TReportFormat kDinheiro = TReportFormat::Mask(QStringLiteral("R$ 0.00"));

// The base class has already placed these items, so they are moved once the page is turned. The
// width must be read after the orientation changes: at 277, the date and the page number start at
// 237 and the title spans the whole line.
void paisagem(TfrmCustomRel& rel)
{
    rel.qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = rel.qrpPrincipal.Page.contentWidth();
    rel.qrsData->X = largura - 40;
    rel.expPagina->X = largura - 40;
    rel.qrlTituloRel->W = largura;
}

} // namespace

// VALOR_SOLICITADO holds the price of one unit, as its column heading "Valor Unit." shows; the
// requested value is that price times the quantity. A price of 50.00 and a quantity of 3 give
// 150.00.
double TFrmRelMovBeneficios::ValorSolicitado(const TReportRow& r)
{
    return r.num(QStringLiteral("VALOR_SOLICITADO")) * r.num(QStringLiteral("QUANTIDADE"));
}

// PORCENTAGEM is on a scale of 100, not a fraction: 60 on a requested value of 150.00 gives 90.00.
double TFrmRelMovBeneficios::ValorAutorizado(const TReportRow& r)
{
    return ValorSolicitado(r) * r.num(QStringLiteral("PORCENTAGEM")) / 100.0;
}

TFrmRelMovBeneficios::TFrmRelMovBeneficios(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelMovBeneficios"));
    paisagem(*this);
    RelCadastro::Cabecalho(*this, QStringLiteral("Movimentação de Benefícios"), QStringLiteral("Página : "));
    qrsData->Text = QStringLiteral("Data : [DATE]");
    // The column titles stand in the patient's heading instead, and so repeat with each patient.
    ColumnHeaderBand1->Visible = false;

    // The patient breaks by code: two patients of one name are two groups.
    qrgrpHeadQuebra = &qrpPrincipal.AddGroup(QStringLiteral("CODPAC"));
    TReportBand& h = qrgrpHeadQuebra->Header(14);
    h.Font.Bold = true;
    // Labels and fields kept in members can be given another text, width or visibility after
    // construction.
    qrlQuebra = &h.AddLabel(0, 1, 40, 5, QStringLiteral("Paciente Beneficiado:"));
    qrdbQuebra = &h.AddField(42, 1, 200, 5, QStringLiteral("NOME_PACIENTES"));
    h.AddLabel(0, 8, 14, 5, QStringLiteral("Cód Mov")).right();
    qrlColuna1 = &h.AddLabel(16, 8, 50, 5, QStringLiteral("Benefício"));
    qrlFarmacia = &h.AddLabel(68, 8, 33, 5, QStringLiteral("Local Retirada"));
    qrlColuna2 = &h.AddLabel(103, 8, 36, 5, QStringLiteral("Classificação"));
    h.AddLabel(140, 8, 20, 5, QStringLiteral("Valor Unit.")).right();
    h.AddLabel(161, 8, 20, 5, QStringLiteral("Valor Solic.")).right();
    h.AddLabel(182, 8, 12, 5, QStringLiteral("Quant.")).right();
    h.AddLabel(196, 8, 18, 5, QStringLiteral("Data Aut."));
    h.AddLabel(215, 8, 15, 5, QStringLiteral("Porc.[%]")).right();
    h.AddLabel(231, 8, 20, 5, QStringLiteral("Valor Aut.")).right();
    qrlUsuario = &h.AddLabel(253, 8, 24, 5, QStringLiteral("Usuário"));
    h.AddHLine(13.5);

    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 14, 4.5, QStringLiteral("CODIGO")).right();
    qrdbColuna1 = &d.AddField(16, 0.5, 50, 4.5, QStringLiteral("DESCRICAO"));
    qrdbFarmacia = &d.AddField(68, 0.5, 33, 4.5, QStringLiteral("FARMACIA"));
    qrdbColuna2 = &d.AddField(103, 0.5, 36, 4.5, QStringLiteral("DESCRICAO2"));
    d.AddField(140, 0.5, 20, 4.5, QStringLiteral("VALOR_SOLICITADO")).format(kDinheiro).right();
    d.AddCalc(161, 0.5, 20, 4.5, [](const TReportRow& r) { return QVariant(ValorSolicitado(r)); }).format(kDinheiro).right();
    d.AddField(182, 0.5, 12, 4.5, QStringLiteral("QUANTIDADE")).right();
    d.AddField(196, 0.5, 18, 4.5, QStringLiteral("DATA_AUTORIZACAO")).format(TReportFormat::Date());
    d.AddField(215, 0.5, 15, 4.5, QStringLiteral("PORCENTAGEM")).format(TReportFormat::Mask(QStringLiteral("0.00 %"))).right();
    d.AddCalc(231, 0.5, 20, 4.5, [](const TReportRow& r) { return QVariant(ValorAutorizado(r)); }).format(kDinheiro).right();
    qrdbUsuario = &d.AddField(253, 0.5, 24, 4.5, QStringLiteral("USERNAME"));
    // The observation, with its line breaks removed, under the line when there is one.
    auto temObs = [](const TReportRow& r) { return !r.str(QStringLiteral("OBSERVACAO")).trimmed().isEmpty(); };
    // The label and the text share temObs, so a line with a blank observation prints neither. Both
    // start at 5, right below the fields of the line.
    d.AddLabel(16, 5, 22, 4.5, QStringLiteral("Observações.:")).printIf(temObs);
    d.AddCalc(40, 5, 237, 0, [](const TReportRow& r) {
         // The pair "\r\n" goes first so that it becomes one space; if the single characters went
         // first, it would leave two.
         return QVariant(r.str(QStringLiteral("OBSERVACAO")).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                             .replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));
     }).memo().printIf(temObs);

    TReportBand& f = qrgrpHeadQuebra->Footer(7);
    f.Font.Bold = true;
    f.AddLabel(110, 1, 50, 5, QStringLiteral("Valor total solicitado:")).right();
    // Adds up the product of each row. Lines of 50.00 x 3 and 20.00 x 2 give 190.00, which the
    // sums of prices and quantities (70.00 and 5) could not give.
    f.AddSum(161, 1, 20, 5, [](const TReportRow& r) { return QVariant(ValorSolicitado(r)); }).format(kDinheiro).right();
    f.AddSum(182, 1, 12, 5, QStringLiteral("QUANTIDADE")).right();
    f.AddLabel(160, 6, 70, 5, QStringLiteral("Valor total da porcentagem autorizada:")).right();
    // The second line of totals starts at 6 and is 5 high, so it ends at 11 and needs more than
    // the 7 the footer was created with.
    f.Height = 12;
    f.AddSum(231, 6, 20, 5, [](const TReportRow& r) { return QVariant(ValorAutorizado(r)); }).format(kDinheiro).right();

    TReportBand& s = *SummaryBand1;
    s.Height = 12;
    s.Font.Bold = true;
    // The base class's own total is hidden, as the sums below take its place.
    QRExprTotal->Visible = false;
    s.AddLabel(100, 1, 60, 5, QStringLiteral("Valor total geral solicitado:")).right();
    s.AddSum(161, 1, 20, 5, [](const TReportRow& r) { return QVariant(ValorSolicitado(r)); }).format(kDinheiro).right();
    s.AddLabel(150, 6, 80, 5, QStringLiteral("Valor total geral da porcentagem autorizada:")).right();
    s.AddSum(231, 6, 20, 5, [](const TReportRow& r) { return QVariant(ValorAutorizado(r)); }).format(kDinheiro).right();
}

void TFrmRelMovBeneficios::SemUsuario()
{
    qrlUsuario->Visible = false;
    qrdbUsuario->Visible = false;
    // The pharmacy column takes the room (126 to 200 design pixels).
    qrlFarmacia->W = qrdbFarmacia->W = 200 * 25.4 / 96.0;
}

TfrmRel_MovBenefObsv::TfrmRel_MovBenefObsv(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_MovBenefObsv"));
    paisagem(*this);
    RelCadastro::Cabecalho(*this, QStringLiteral("Movimentação de Benefícios"), QStringLiteral("Página : "));
    qrsData->Text = QStringLiteral("Data : [DATE]");
    TReportBand& ch = *ColumnHeaderBand1;
    // Here the titles go in the column header band, so the patient's heading holds just the name.
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 14, 5, QStringLiteral("Cód Mov")).right();
    ch.AddLabel(16, 1, 45, 5, QStringLiteral("Benefício"));
    qrlFarmacia = &ch.AddLabel(63, 1, 31, 5, QStringLiteral("Local Retirada"));
    qrlUsuario = &ch.AddLabel(96, 1, 22, 5, QStringLiteral("Usuário"));
    ch.AddLabel(120, 1, 35, 5, QStringLiteral("Classificação"));
    ch.AddLabel(157, 1, 20, 5, QStringLiteral("Data Autoriz."));
    ch.AddLabel(178, 1, 12, 5, QStringLiteral("Quant.")).right();
    ch.AddLabel(193, 1, 84, 5, QStringLiteral("Observação"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 14, 4.5, QStringLiteral("CODIGO")).right();
    d.AddField(16, 0.5, 45, 4.5, QStringLiteral("NOMEBEN"));
    qrdbFarmacia = &d.AddField(63, 0.5, 31, 4.5, QStringLiteral("FARMACIA"));
    qrdbUsuario = &d.AddField(96, 0.5, 22, 4.5, QStringLiteral("USERNAME"));
    d.AddField(120, 0.5, 35, 4.5, QStringLiteral("NOMETIP"));
    d.AddField(157, 0.5, 20, 4.5, QStringLiteral("DATA_AUTORIZACAO")).format(TReportFormat::Date());
    d.AddField(178, 0.5, 12, 4.5, QStringLiteral("QUANTIDADE")).right();
    d.AddField(193, 0.5, 84, 0, QStringLiteral("OBSERVACAO")).memo();
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODPAC"));
    TReportBand& h = QRGroup1->Header(7);
    h.Font.Bold = true;
    qrlQuebra = &h.AddLabel(0, 1, 40, 5, QStringLiteral("Paciente Beneficiado:"));
    qrdbQuebra = &h.AddField(42, 1, 200, 5, QStringLiteral("NOMEPAC"));
    // Counts the patient's rows, whatever their quantities. The height is 22 design pixels, about
    // 5.8 mm, enough for a text that ends at 5.5.
    QRGroup1->Footer(22 * 25.4 / 96.0).AddCount(0, 0.5, 60, 5).suffix(QStringLiteral(" listado(s)")).bold();
    SummaryBand1->Height = 12;
    QRExprTotal->Visible = false;
    // Adds quantities, not rows: two lines of 3 and 1 print "4 benefício(s)".
    SummaryBand1->AddSum(0, 1, 80, 5, QStringLiteral("QUANTIDADE")).suffix(QStringLiteral(" benefício(s)")).bold();
    // Left empty: this class does not count the patients, so the text has to be set before the
    // print.
    qrlPacientes = &SummaryBand1->AddLabel(0, 6, 80, 5, QString()).bold();
}

void TfrmRel_MovBenefObsv::SemUsuario()
{
    qrlUsuario->Visible = false;
    qrdbUsuario->Visible = false;
    // 190 design pixels are about 50.3 mm. From 63 the column now ends near 113.3, over the place
    // of the hidden user column and short of the class column at 120.
    qrlFarmacia->W = qrdbFarmacia->W = 190 * 25.4 / 96.0;
}

void TfrmRel_MovBenefObsv::SubTotal(bool mostra)
{
    // Hides the whole footer band with its count; the patient's heading and the final totals stay.
    QRGroup1->Footer().Visible = mostra;
}
