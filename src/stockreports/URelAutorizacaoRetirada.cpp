#include "URelAutorizacaoRetirada.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "fCustomRel.h"

namespace {

const QString Titulo = QStringLiteral("Autorização para Retirada de Medicamento");

QString area(const QStringList& linhas)
{
    return linhas.mid(0, TfrmRelAutorizacaoRetirada::LinhasPorArea).join(QLatin1Char('\n'));
}

} // namespace

TfrmRelAutorizacaoRetirada::TfrmRelAutorizacaoRetirada()
{
    QuickRep1.Caption = Titulo;
    QuickRep1.Page.setMargins(10);
    QuickRep1.Font.Family = QStringLiteral("Arial");
    QuickRep1.Font.Size = 10;
}

std::shared_ptr<TReportDocument> TfrmRelAutorizacaoRetirada::Gera()
{
    // One band covers the page: heading, upper copy, the framed strip, lower copy.
    TReportBand& b = QuickRep1.TitleBand(270);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    const auto copia = [&](qreal y, const QStringList& linhas) {
        if (!brasao.isNull()) b.AddPicture(0, y, 18, 18, brasao).fit(TPictureFit::KeepAspect);
        b.AddLabel(20, y, 150, 6, municipio).bold().size(12).center();
        b.AddLabel(20, y + 6, 150, 5, dizer).center();
        b.AddLabel(0, y + 14, 190, 6, Titulo).bold().size(12).center();
        b.AddMemo(5, y + 22, 180, 100, area(linhas)).memo(false).family(QStringLiteral("Courier New")).size(9);
    };
    copia(0, QRRichText1);
    b.AddRect(0, 130, 190, 6);
    copia(140, QRRichText2);
    return QuickRep1.Render();
}

void TfrmRelAutorizacaoRetirada::Visualiza(QWidget* parent) { TReportOutput::Preview(Gera(), parent); }
