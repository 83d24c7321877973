/*
 * Lays out the list of paid exams and renders it from the rows the caller supplies. The
 * constructor builds the bands and leaves named labels empty; Gera then copies the text members
 * into those labels and renders, so the caller sets the members before calling it.
 */
#include "URel_ExamePagamento.h"

#include "ReportDocument.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <QDate>

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// A null or invalid date becomes an empty text, so the cell stays blank.
QVariant data(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
} // namespace

TfrmRel_ExamePagamento::TfrmRel_ExamePagamento()
{
    qrpPrincipal.Caption = S("Visualização de Impressão");
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Family = QStringLiteral("Arial");
    qrpPrincipal.Font.Size = 9;
    // Without a coat of arms the picture is skipped, but the texts keep their place at x 18.
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& c = qrpPrincipal.PageHeader(20);
    if (!brasao.isNull()) c.AddPicture(0, 0, 16, 16, brasao);
    c.AddLabel(18, 0, 130, 5, municipio).bold().size(11);
    c.AddLabel(18, 6, 130, 4, dizer);
    c.AddLabel(150, 0, 40, 4, S("DATA: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    c.AddLabel(150, 5, 40, 4, S("PÁGINA: [PAGE]"));
    TReportBand& t = qrpPrincipal.TitleBand(48);
    t.AddLabel(0, 0, 190, 6, S("EXAMES PAGOS PELA SECRETARIA MUNICIPAL DE SAÚDE")).bold().size(12).center();
    t.AddLabel(0, 7, 190, 5, QString()).named(QStringLiteral("qrlSubtitulo")).center();
    t.AddRect(0, 13, 190, 34);
    const char* nomes[] = {"qrlClinica", "qrlEndereco", "qrlBairro", "qrlValor", "qrlPeriodo"};
    // Five labels spaced 6.5 apart start at 14, 20.5, 27, 33.5 and 40; the last ends at 45, inside
    // the frame that closes at 47.
    qreal y = 14;
    for (const char* n : nomes) {
        t.AddLabel(2, y, 186, 5, QString()).named(QLatin1String(n));
        y += 6.5;
    }
    TReportBand& h = qrpPrincipal.Data().Header(6);
    h.AddLabel(0, 1, 25, 4.5, S("Data Requisição")).bold();
    h.AddLabel(27, 1, 90, 4.5, S("Nome do Paciente")).bold();
    h.AddLabel(119, 1, 25, 4.5, S("Data Consulta")).bold();
    h.AddLabel(146, 1, 20, 4.5, S("Valor")).bold();
    h.AddLabel(168, 1, 22, 4.5, S("Pago")).bold();
    TReportBand& d = qrpPrincipal.Detail(5);
    d.AddCalc(0, 0, 25, 4.5, [](const TReportRow& r) { return data(r.value(QStringLiteral("SOLICITACAO"))); });
    d.AddField(27, 0, 90, 4.5, QStringLiteral("NOME_PACIENTES"));
    d.AddCalc(119, 0, 25, 4.5, [](const TReportRow& r) { return data(r.value(QStringLiteral("DATA"))); });
    // The number is written with a point and then given a comma, without thousands separators:
    // 1234.5 prints as 1234,50. A null prints blank.
    d.AddCalc(146, 0, 20, 4.5, [](const TReportRow& r) {
        const QVariant v = r.value(QStringLiteral("VALOR"));
        return QVariant(v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    });
    d.AddCalc(168, 0, 22, 4.5, [](const TReportRow& r) { return data(r.value(QStringLiteral("DTPG"))); });
    TReportBand& s = qrpPrincipal.Summary(12);
    s.AddLabel(0, 2, 40, 5, QStringLiteral("Total de pacientes:")).bold();
    s.AddCount(42, 2, 30, 5).named(QStringLiteral("qrlPacientes"));
    // The total is not summed here; it arrives as ready text in Gera, unlike the count beside it.
    s.AddLabel(100, 2, 90, 5, QString()).named(QStringLiteral("qrlTotal")).bold();
}

std::shared_ptr<TReportDocument> TfrmRel_ExamePagamento::Gera(TReportSource& linhas)
{
    auto poe = [this](const char* nome, const QString& texto) {
        // A name that is not found is skipped silently, so a label renamed in the constructor has
        // to be renamed below too.
        if (TReportItem* i = qrpPrincipal.FindItem(QLatin1String(nome))) i->Text = texto;
    };
    poe("qrlSubtitulo", Subtitulo);
    poe("qrlClinica", Clinica);
    poe("qrlEndereco", Endereco);
    poe("qrlBairro", Bairro);
    poe("qrlValor", Valor);
    poe("qrlPeriodo", Periodo);
    poe("qrlTotal", Total);
    return qrpPrincipal.Render(linhas);
}
