/*
 * Prints the dispensing receipt twice by rendering one layout over two rows. The constructor
 * builds the layout from a kept copy of the receipt's data, and Gera supplies the rows. For each
 * row the detail band prints the heading, and the sub-detail prints the items and the signature
 * footer.
 */
#include "uQrDistrMedic2vias.h"

#include "ReportDocument.h"
#include "ReportSource.h"

TqrDistrMedic2vias::TqrDistrMedic2vias(const TDadosDistrMedCompr& dados) : m_dados(dados)
{
    TReport& r = Relatorio;
    r.Caption = TfrmDistrMedCompr::Titulo;
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 9;
    const qreal largura = r.Page.contentWidth();

    // One row per copy: the half's heading, its items (a sub-detail) and its end.
    TReportBand& via = r.Detail(36);
    TfrmDistrMedCompr::Brasao(via, 0);
    via.AddLabel(0, 22, largura, 6, TfrmDistrMedCompr::Titulo).bold().size(12).center();
    via.AddLabel(3, 29, largura - 6, 5,
                 QStringLiteral("Código: ") + dados.Codigo + QStringLiteral("    Data: ") + dados.Data
                     + QStringLiteral("    Paciente: ") + dados.CodigoPaciente + QStringLiteral(" - ") + dados.NomePaciente);

    // The lambda holds this and asks for a new item source for each copy, so the object must stay
    // in place until rendering ends. With four items a half takes 36 + 6 + 4 × 5 + 32 = 94 in
    // height.
    TReportSection& itens = r.Data().AddSubDetail([this](const TReportRow&) { return m_dados.FonteItens(); });
    TfrmDistrMedCompr::Colunas(itens.Header(6), itens.Detail(5));
    TReportBand& fim = itens.Footer(32);
    fim.AddHLine(0.5);
    fim.AddLabel(3, 2, largura - 6, 5,
                 QStringLiteral("Distribuidor: ") + dados.CodigoUsuario + QStringLiteral(" - ") + dados.NomeUsuario
                     + QStringLiteral("    ") + dados.OrgaoEm + QLatin1Char(' ') + dados.RegFunc);
    fim.AddLabel(0, 16, largura, 5, QStringLiteral("_____________________________________")).center();
    fim.AddLabel(0, 21, largura, 5, QStringLiteral("Assinatura do Paciente")).center();
    // The cut between the halves.
    fim.AddLine(0, 29, largura, 29).pen(Qt::black, 0.2, Qt::DashLine);
}

std::shared_ptr<TReportDocument> TqrDistrMedic2vias::Gera()
{
    // The two rows exist to repeat the detail band; the bands laid out here do not name VIA.
    TListReportSource vias({QStringLiteral("VIA")}, {{1}, {2}});
    return Relatorio.Render(vias);
}
