/*
 * Lays out and fills the printed exam authorization. The constructor builds the bands once through
 * Monta, leaving empty named labels where the values go. The caller then sets the public fields
 * and calls Gera, which finds those labels by name, writes the texts and renders the report with
 * the item rows of the given source. The names used in Monta and in Gera must therefore stay the
 * same.
 */
#include "UQRMarcExames.h"

#include "ReportDocument.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <QLocale>

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TQRMarcExames::TQRMarcExames()
{
    qrpPrincipal.Caption = S("AUTORIZAÇÃO DE EXAMES");
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Family = QStringLiteral("Arial");
    qrpPrincipal.Font.Size = 9;
    Monta();
}

void TQRMarcExames::Monta()
{
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& t = qrpPrincipal.TitleBand(120).named(QStringLiteral("bndTitulo"));
    // Without a coat of arms the space stays empty: the texts beside it start at 18 either way.
    if (!brasao.isNull()) t.AddPicture(0, 0, 16, 16, brasao);
    t.AddLabel(18, 0, 172, 5, municipio).bold().size(11).center();
    t.AddLabel(18, 5, 172, 4, dizer).center();
    t.AddLabel(0, 12, 190, 6, S("AUTORIZAÇÃO DE EXAMES")).bold().size(12).center();
    t.AddLabel(0, 19, 120, 4, QString()).named(QStringLiteral("qrlData"));
    t.AddLabel(150, 19, 40, 4, QStringLiteral("Página: [PAGE]"));
    // Each pair is the fixed caption and the name of the label that Gera fills. A name changed on
    // one side alone raises no error, as Gera skips labels it can't find, and the value is then
    // missing from the print.
    const char* rotulos[][2] = {{"Unidade:", "qrlUnidade"},         {"Código Paciente:", "qrlCodPac"}, {"Nome Paciente:", "qrlNome"},
                                {"Logradouro:", "qrlLogradouro"},   {"Número:", "qrlNumero"},         {"RG/Certidão:", "qrlRG"},
                                {"Sexo:", "qrlSexo"},               {"Município:", "qrlMunicipio"},   {"Idade:", "qrlIdade"},
                                {"Cartão SUS:", "qrlCartao"},       {"Médico:", "qrlMedico"},         {"Data da Solicitação:", "qrlSolicitacao"},
                                {"Data do Agendamento:", "qrlAgendamento"}, {"Data da Consulta:", "qrlConsulta"},
                                {"Agendado por.:", "qrlUsuario"}};
    // Fifteen rows of 5 starting at 25 leave y at 100, so the payment lines stand at 101 and 106
    // and the observation text at 117. A new row moves these down by 5, and the band heights set
    // here and in Gera must follow.
    qreal y = 25;
    for (const auto& r : rotulos) {
        t.AddLabel(0, y, 40, 4.5, S(r[0])).bold();
        t.AddLabel(42, y, 148, 4.5, QString()).named(QLatin1String(r[1]));
        y += 5;
    }
    t.AddLabel(0, y + 1, 190, 4.5, S("Pago pela Prefeitura empenho valor R$")).named(QStringLiteral("qrlPrefeitura"));
    t.AddLabel(0, y + 6, 190, 4.5, S("Pago pelo Paciente valor R$")).named(QStringLiteral("qrlPaciente"));
    t.AddLabel(0, y + 12, 190, 4.5, S("Observações do Agendamento")).bold();
    t.AddLabel(0, y + 17, 190, 4.5, QString()).named(QStringLiteral("qrlObs")).memo();
    TReportBand& h = qrpPrincipal.Data().Header(6);
    h.AddLabel(0, 1, 20, 4.5, QStringLiteral("Hora")).bold();
    h.AddLabel(22, 1, 80, 4.5, QStringLiteral("Local")).bold();
    h.AddLabel(104, 1, 86, 4.5, QStringLiteral("Tipo")).bold();
    TReportBand& d = qrpPrincipal.Detail(5);
    d.AddCalc(0, 0, 20, 4.5, [](const TReportRow& r) {
        // A missing or invalid hour prints as empty text.
        const QTime h = r.value(QStringLiteral("HORA")).toTime();
        return QVariant(h.isValid() ? h.toString(QStringLiteral("HH:mm")) : QString());
    });
    // The field names here must be among the column names the caller gives its report source.
    d.AddField(22, 0, 80, 4.5, QStringLiteral("NOME"));
    d.AddField(104, 0, 86, 4.5, QStringLiteral("DESCRICAO"));
    TReportBand& s = qrpPrincipal.Summary(20).named(QStringLiteral("bndResumo"));
    s.AddLabel(0, 1, 190, 5, S("Orientações do Exame")).bold();
    s.AddLabel(0, 6, 190, 4.5, QString()).named(QStringLiteral("qrlOrientacoes")).memo();
    s.AddLine(60, 16, 130, 16);
    s.AddLabel(60, 16.5, 70, 4, QStringLiteral("Assinatura e Carimbo da Unidade")).center();
}

std::shared_ptr<TReportDocument> TQRMarcExames::Gera(TReportSource& itens)
{
    auto poe = [this](const char* nome, const QString& texto) {
        if (TReportItem* i = qrpPrincipal.FindItem(QLatin1String(nome))) i->Text = texto;
    };
    poe("qrlData", S("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe("qrlUnidade", Unidade);
    poe("qrlCodPac", CodPaciente);
    poe("qrlNome", NomePaciente);
    poe("qrlLogradouro", Logradouro);
    poe("qrlNumero", Numero);
    poe("qrlRG", RGCertidao);
    poe("qrlSexo", Sexo);
    poe("qrlMunicipio", Municipio);
    poe("qrlIdade", Idade);
    poe("qrlCartao", CartaoSUS);
    poe("qrlMedico", Medico);
    poe("qrlSolicitacao", Solicitacao);
    poe("qrlAgendamento", Agendamento);
    poe("qrlConsulta", Consulta);
    poe("qrlUsuario", Usuario);
    poe("qrlObs", Observacao);
    poe("qrlOrientacoes", Orientacoes.join(QLatin1Char('\n')));
    // The observation text starts at 117 and needs the taller band; without one the title takes
    // less of the page.
    if (TReportBand* b = qrpPrincipal.FindBand(QStringLiteral("bndTitulo"))) b->Height = Observacao.isEmpty() ? 110 : 125;
    TReportItem* paciente = qrpPrincipal.FindItem(QStringLiteral("qrlPaciente"));
    // One label serves both cases: with the total on, it carries the sum, such as "35.50" for
    // 35.5, and the patient's payment line is hidden. Both branches set text and visibility, so a
    // second call to Gera keeps nothing of the first.
    if (MostraTotal) {
        poe("qrlPrefeitura", S("Valor total dos exames autorizados: ") + QString::number(Total, 'f', 2));
        if (paciente) paciente->Visible = false;
    } else {
        poe("qrlPrefeitura", S("Pago pela Prefeitura empenho valor R$"));
        if (paciente) paciente->Visible = true;
    }
    return qrpPrincipal.Render(itens);
}
