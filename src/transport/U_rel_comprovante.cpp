/*
 * Lays out a receipt page once, when the object is built, and fills it from the rows each time
 * Gera runs. Monta draws the same block of bands three times in one detail band, and its cells
 * read the row through field names or small functions that turn dates, hours and the address into
 * text. The state line is the one text that is refreshed before printing, through the item names
 * given in Monta.
 */
#include "U_rel_comprovante.h"

#include "ReportDocument.h"
#include "ReportSource.h"
#include "fCustomRel.h"

namespace {
const QString kTitulo = QStringLiteral("CONTROLE DE AGENDAMENTO DAS VIAGENS");
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

Tfrm_rel_comprovante::Tfrm_rel_comprovante()
{
    qrpPrincipal.Caption = kTitulo;
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Family = QStringLiteral("Arial");
    qrpPrincipal.Font.Size = 9;
    Monta();
}

QString Tfrm_rel_comprovante::Identidade(const TReportRow& linha)
{
    // Trimming comes before the test, so an RG made of blanks counts as empty: RG "  " with
    // CERTIDAO " 123 " gives "123". When both are blank the result is an empty string.
    const QString rg = linha.str(QStringLiteral("RG")).trimmed();
    return rg.isEmpty() ? linha.str(QStringLiteral("CERTIDAO")).trimmed() : rg;
}

std::shared_ptr<TReportDocument> Tfrm_rel_comprovante::Gera(TReportSource& linhas)
{
    // Monta copied the text of qrlblUF into the three labels at construction, so a value set later
    // reaches the paper only through this loop. The numbers 1 to 3 must match the names Monta
    // builds from i + 1; a name that is not found is skipped.
    for (int i = 1; i <= 3; ++i)
        if (TReportItem* uf = qrpPrincipal.FindItem(QStringLiteral("qrlblUF") + QString::number(i))) uf->Text = qrlblUF;
    return qrpPrincipal.Render(linhas);
}

void Tfrm_rel_comprovante::Monta()
{
    TReportBand& b = qrpPrincipal.Detail(270);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    // The returned function keeps the bare pointer campo and uses it at printing time, so it must
    // be given a string literal, which lives as long as the program. An invalid date prints as
    // blank.
    const auto data = [](const char* campo) {
        return [campo](const TReportRow& r) {
            const QDate d = r.value(QLatin1String(campo)).toDate();
            return QVariant(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        };
    };
    const auto hora = [](const char* campo) {
        return [campo](const TReportRow& r) {
            const QTime t = r.value(QLatin1String(campo)).toTime();
            return QVariant(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString());
        };
    };
    for (int i = 0; i < 3; ++i) {
        // The copies start at 0, 90 and 180, which fills the 270 of the detail band. Changing the
        // height of a copy means changing both numbers.
        const qreal y = i * 90;
        const QString n = QString::number(i + 1);
        if (!brasao.isNull()) b.AddPicture(0, y, 14, 14, brasao);
        b.AddLabel(16, y, 170, 5, municipio).bold().size(11).center();
        b.AddLabel(16, y + 5, 170, 4, dizer).center();
        b.AddLabel(16, y + 9, 170, 4, qrlblUF).center().named(QStringLiteral("qrlblUF") + n);
        b.AddLabel(0, y + 14, 190, 5, kTitulo).bold().size(11).center();
        b.AddLabel(0, y + 20, 20, 5, QStringLiteral("Numero:")).bold();
        b.AddField(22, y + 20, 40, 5, QStringLiteral("CODIGO"));
        b.AddLabel(0, y + 26, 20, 5, QStringLiteral("Paciente:")).bold();
        b.AddField(22, y + 26, 100, 5, QStringLiteral("PACIENTE"));
        b.AddLabel(125, y + 26, 30, 5, S("RG/CERTIDÃO:")).bold();
        if (i == 0) b.AddCalc(156, y + 26, 34, 5, &Tfrm_rel_comprovante::Identidade).named(QStringLiteral("QrdbeRgCer"));
        else b.AddField(156, y + 26, 34, 5, QStringLiteral("RG"));
        b.AddLabel(0, y + 32, 20, 5, S("Endereço:")).bold();
        // The comma belongs to the number: RUA "Rua A" with NUMERO "12" gives "Rua A, 12", and
        // with a blank NUMERO just "Rua A".
        b.AddCalc(22, y + 32, 120, 5, [](const TReportRow& r) {
            const QString numero = r.str(QStringLiteral("NUMERO")).trimmed();
            return QVariant(r.str(QStringLiteral("RUA")).trimmed() + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero));
        });
        b.AddLabel(145, y + 32, 18, 5, QStringLiteral("Telefone:")).bold();
        b.AddField(164, y + 32, 26, 5, QStringLiteral("TELEFONE"));
        b.AddLabel(0, y + 38, 32, 5, QStringLiteral("Local de Destino:")).bold();
        b.AddField(33, y + 38, 80, 5, QStringLiteral("DESTINO"));
        b.AddLabel(115, y + 38, 12, 5, QStringLiteral("Data:")).bold();
        b.AddCalc(128, y + 38, 22, 5, data("DSAIDA"));
        b.AddLabel(152, y + 38, 26, 5, QStringLiteral("Hora consulta:")).bold();
        b.AddCalc(179, y + 38, 11, 5, hora("HORA"));
        b.AddLabel(0, y + 44, 44, 5, S("Local de Saída Veículo:")).bold();
        b.AddField(45, y + 44, 80, 5, QStringLiteral("SAIDA"));
        b.AddLabel(128, y + 44, 45, 5, S("Hora de saída veículo:")).bold();
        b.AddCalc(174, y + 44, 16, 5, hora("HSAIDA"));
        b.AddLabel(0, y + 50, 20, 5, QStringLiteral("Motivo:")).bold();
        b.AddField(22, y + 50, 60, 5, QStringLiteral("MOTIVO"));
        b.AddLabel(0, y + 56, 24, 5, S("Observação:")).bold();
        b.AddField(25, y + 56, 165, 5, QStringLiteral("OBS"));
        b.AddLine(10, y + 72, 80, y + 72);
        b.AddLine(110, y + 72, 180, y + 72);
        b.AddLabel(10, y + 73, 70, 4, S("Assinatura Funcionário")).center();
        b.AddLabel(110, y + 73, 70, 4, QStringLiteral("Assinatura Paciente")).center();
        // Dotted cutting lines fall at 84 and 174, between the copies; the last copy has none
        // below it.
        if (i < 2) b.AddLine(0, y + 84, 190, y + 84).pen(Qt::black, 0.2, Qt::DotLine);
    }
}
