/*
 * Builds and renders a one-page style driver's sheet in two stages. The constructor lays out the
 * header, detail and summary bands once, giving names to the labels whose text comes later. The
 * caller then fills the public strings, and Gera copies them into those labels and into the first
 * of a fixed number of rows before rendering. The strings therefore have to be set before Gera is
 * called.
 */
#include "UTransp_PlanVeiculo.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "ReportSource.h"
#include "fCustomRel.h"

REGISTRA_CLASSE(TfrmTransp_PlanVeiculo);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// One row carries the departure and twelve stay blank for handwriting. At 7 units a row they take
// 91; with the header of 44 and the summary of 110 the bands add up to 245.
constexpr int kLinhas = 13;
} // namespace

TfrmTransp_PlanVeiculo::TfrmTransp_PlanVeiculo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransp_PlanVeiculo"));
    qrpPrincipal.Caption = QStringLiteral("Planilha de Viagem do Motorista");
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Size = 9;
    Monta();
}

void TfrmTransp_PlanVeiculo::Monta()
{
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& ph = qrpPrincipal.PageHeader(44);
    if (!brasao.isNull()) ph.AddPicture(0, 0, 16, 16, brasao);
    ph.AddLabel(18, 1, 172, 6, municipio).bold().size(12).center().named(QStringLiteral("QRDBText1"));
    ph.AddLabel(18, 8, 172, 5, dizer).center().named(QStringLiteral("QRDBText2"));
    ph.AddLabel(0, 18, 190, 7, S("Planilha do Veículo")).bold().size(13).center();
    ph.AddLabel(1, 28, 20, 6, QStringLiteral("Motorista:")).bold().middle();
    ph.AddLabel(21, 28, 90, 6, QString()).middle().named(QStringLiteral("qrlblMotorista"));
    ph.AddLabel(112, 28, 16, 6, S("Veículo:")).bold().middle();
    ph.AddLabel(128, 28, 25, 6, QString()).middle().named(QStringLiteral("qrlblVeiculo"));
    ph.AddLabel(154, 28, 18, 6, QStringLiteral("Controle:")).bold().middle();
    ph.AddLabel(172, 28, 18, 6, QString()).middle().named(QStringLiteral("qrlblControle"));
    ph.AddRect(0, 27, 190, 8);
    // Departure and arrival, each with place, date, km and time.
    ph.AddLabel(0, 37, 95, 3.5, S("SAÍDA")).bold().center().framed();
    ph.AddLabel(95, 37, 95, 3.5, QStringLiteral("CHEGADA")).bold().center().framed();
    const char* colunas[] = {"Local", "Data", "Km", "Hora"};
    // The widths add up to 95, half of the 190 the sheet uses, so the second side starts exactly
    // where the first ends. Header and detail share them to keep the columns aligned.
    const qreal larg[] = {41, 20, 17, 17};
    for (int lado = 0; lado < 2; ++lado) {
        qreal x = lado * 95;
        for (int c = 0; c < 4; ++c) {
            ph.AddLabel(x, 40.5, larg[c], 3.5, QLatin1String(colunas[c])).bold().center().framed();
            x += larg[c];
        }
    }
    TReportBand& d = qrpPrincipal.Detail(7);
    const char* campos[] = {"LOCAL", "DATA", "KM", "HORA"};
    for (int lado = 0; lado < 2; ++lado) {
        qreal x = lado * 95;
        for (int c = 0; c < 4; ++c) {
            TReportItem& i = d.AddField(x, 0, larg[c], 7, QLatin1String(campos[c])).middle().padding(1).framed();
            // The row holds departure values alone. Without this switch to the blank column, they
            // would print again under the arrival.
            if (lado == 1) i.Field = QStringLiteral("VAZIO");
            x += larg[c];
        }
    }
    TReportBand& s = qrpPrincipal.Summary(110);
    s.AddLabel(0, 6, 100, 5, QStringLiteral("Abastecimentos")).bold().center().framed();
    const char* abast[] = {"Km", "Litros", "Valor", "Data", "NF"};
    for (int c = 0; c < 5; ++c) {
        s.AddLabel(c * 20, 11, 20, 5, QLatin1String(abast[c])).bold().center().framed();
        // Six boxes of 7 from 16 end at 58, clear of the next heading at 63.
        for (int l = 0; l < 6; ++l) s.AddRect(c * 20, 16 + l * 7, 20, 7);
    }
    s.AddLabel(0, 63, 190, 5, S("Problemas ocorridos no período")).bold().framed();
    s.AddRect(0, 68, 190, 42);
    // Five inner lines split the box of 42 into six writing lines of 7.
    for (int l = 1; l < 6; ++l) s.AddLine(0, 68 + l * 7, 190, 68 + l * 7);
}

std::shared_ptr<TReportDocument> TfrmTransp_PlanVeiculo::Gera()
{
    if (TReportItem* i = qrpPrincipal.FindItem(QStringLiteral("qrlblMotorista"))) i->Text = Motorista;
    if (TReportItem* i = qrpPrincipal.FindItem(QStringLiteral("qrlblVeiculo"))) i->Text = Veiculo;
    if (TReportItem* i = qrpPrincipal.FindItem(QStringLiteral("qrlblControle"))) i->Text = Controle;
    QVector<QVariantList> linhas;
    // The values follow the order of the column names given to the source below; the fifth is the
    // blank that the arrival side prints.
    linhas << QVariantList{Local, Data, Km, Hora, QString()};
    for (int l = 1; l < kLinhas; ++l) linhas << QVariantList{QString(), QString(), QString(), QString(), QString()};
    TListReportSource fonte({QStringLiteral("LOCAL"), QStringLiteral("DATA"), QStringLiteral("KM"), QStringLiteral("HORA"),
                             QStringLiteral("VAZIO")},
                            linhas);
    return qrpPrincipal.Render(fonte);
}
