/*
 * Lays out two printed forms that share a heading and a signature block. The full form prints
 * labelled fields of one row and then three framed texts, each in a section of its own. The
 * simplified form prints a single paragraph composed by Paragrafo. The constructors only describe
 * the layout: the calculated fields run when the report is produced, and by then DataReferencia or
 * CidadePaciente must hold its value.
 */
#include "U_impressao_encaminhamento.h"

#include "ReportSource.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "fCustomRel.h"

namespace {

// Decodes the literal as UTF-8, which the accented labels need.
QString S(const char* t) { return QString::fromUtf8(t); }
const QString kPrevia = S("Visualização de Impressão");

// Coat of arms, municipality name and motto, then the title.
TReportItem* cabecalho(TReport& r)
{
    // A width of 210 less two margins of 10 leaves 190, the limit the items keep to: the
    // municipality label starts at 24 and is 166 wide, 24 + 166 = 190. Another page size or margin
    // means revising the coordinates.
    r.Page.Size = QSizeF(210, 297);
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 10;
    r.Caption = kPrevia;
    TReportBand& h = r.PageHeader(34).named(QStringLiteral("PageHeaderBand1"));
    const TBrasaoSessao brasao = BrasaoSessao();
    // Without a picture the item is not created at all; the labels beside it stay at 24 either
    // way.
    if (!brasao.Figura.isNull()) h.AddPicture(0, 0, 20, 20, brasao.Figura).named(QStringLiteral("QRDBImage1"));
    h.AddLabel(24, 1, 166, 7, brasao.Municipio).named(QStringLiteral("QRDBText1")).bold().size(14);
    h.AddLabel(24, 9, 166, 5, brasao.Dizer).named(QStringLiteral("QRDBText2"));
    // Created with no text. Its address ends up in qrlTitulo, through which the title can be set
    // after construction.
    TReportItem& titulo = h.AddLabel(0, 24, 190, 7, QString()).named(QStringLiteral("qrlTitulo")).center().bold().size(13);
    h.AddHLine(32.5);
    return &titulo;
}

// "Autorizado por:" and the line of the signature, after the record.
void assinatura(TReport& r)
{
    TReportBand& s = r.Summary(40).named(QStringLiteral("SummaryBand1"));
    s.AddLine(60, 26, 180, 26);
    s.AddLabel(30, 22, 30, 5, QStringLiteral("Autorizado por:")).bold();
}

// A null or unreadable value becomes an invalid QDate, and that is what FormataData receives.
QString data(const TReportRow& r, const char* campo)
{
    return TFuncaoGeral::FormataData(r.value(QLatin1String(campo)).toDate());
}

// Gives SexoExtensoRel an object with a Text member to write into, so that its result can be
// returned as the value of a calculated field.
struct TTexto {
    QString Text;
};

} // namespace

Tfrm_impressao_encaminhamento::Tfrm_impressao_encaminhamento()
{
    qrlTitulo = cabecalho(qrpPrincipal);
    TReportBand& d = qrpPrincipal.Detail(62).named(QStringLiteral("DetailBand1"));
    // Holds the band by reference, so it is usable only inside this constructor, where d lives.
    const auto rotuloEm = [&d](qreal x, qreal y, qreal w, const QString& t) { d.AddLabel(x, y, w, 5, t).bold(); };
    rotuloEm(0, 2, 30, QStringLiteral("Data:"));
    d.AddCalc(32, 2, 40, 5, [](const TReportRow& r) { return QVariant(data(r, "DATA")); });
    rotuloEm(0, 9, 30, QStringLiteral("Paciente:"));
    d.AddField(32, 9, 22, 5, QStringLiteral("PACIENTE"));
    d.AddField(56, 9, 134, 5, QStringLiteral("NOME_PACIENTES"));
    rotuloEm(0, 15, 30, QStringLiteral("Logradouro:"));
    d.AddField(32, 15, 110, 5, QStringLiteral("RUAP"));
    rotuloEm(145, 15, 18, S("Número:"));
    d.AddField(164, 15, 26, 5, QStringLiteral("NUME_PACIENTES"));
    rotuloEm(0, 21, 30, QStringLiteral("Bairro:"));
    d.AddField(32, 21, 60, 5, QStringLiteral("BAIRROP"));
    rotuloEm(94, 21, 12, QStringLiteral("Sexo:"));
    d.AddCalc(107, 21, 26, 5, [](const TReportRow& r) {
        TTexto t;
        TFuncaoLocal::SexoExtensoRel(r.str(QStringLiteral("SEXO_PACIENTES")), &t);
        return QVariant(t.Text);
    });
    rotuloEm(134, 21, 22, S("Cartão SUS:"));
    d.AddField(156, 21, 34, 5, QStringLiteral("NSUS"));
    rotuloEm(0, 27, 30, S("Município:"));
    d.AddField(32, 27, 80, 5, QStringLiteral("CIDADEP"));
    rotuloEm(114, 27, 14, QStringLiteral("Idade:"));
    // Reads DataReferencia through this at printing time, not now. The form must therefore outlive
    // the printing, and a copy of it would still read the date of the object built here.
    d.AddCalc(129, 27, 61, 5, [this](const TReportRow& r) {
        return QVariant(TFuncaoGeral::IdadeExtenso(r.value(QStringLiteral("NASC_PACIENTES")).toDate(), DataReferencia));
    });
    d.AddHLine(34);
    rotuloEm(0, 37, 30, QStringLiteral("Conveniado:"));
    d.AddField(32, 37, 22, 5, QStringLiteral("CONVENIADO"));
    d.AddField(56, 37, 134, 5, QStringLiteral("NOME"));
    rotuloEm(0, 43, 30, QStringLiteral("Logradouro:"));
    d.AddField(32, 43, 110, 5, QStringLiteral("RUAC"));
    rotuloEm(145, 43, 18, S("Número:"));
    d.AddField(164, 43, 26, 5, QStringLiteral("NUMC"));
    rotuloEm(0, 49, 30, QStringLiteral("Bairro:"));
    d.AddField(32, 49, 60, 5, QStringLiteral("BAIRROC"));
    rotuloEm(94, 49, 22, S("Município:"));
    d.AddField(117, 49, 73, 5, QStringLiteral("CIDADEC"));
    d.AddHLine(56);

    // The three texts, one block under the other, each as long as it needs.
    const struct {
        const char* titulo;
        const char* campo;
    } blocos[] = {{"CAUSA DO ENCAMINHAMENTO", "CAUSA"}, {"SERVIÇOS SOLICITADOS", "SERVICO"}, {"OBSERVAÇÃO", "OBS"}};
    for (const auto& b : blocos) {
        const QString campo = QLatin1String(b.campo);
        // The section gets a source of one row and one column, TEXTO, filled from the field of the
        // main row. An empty field still gives that one row. campo is captured by value because
        // the function runs after the loop variable is gone.
        TReportSection& s = qrpPrincipal.Data().AddSubDetail([campo](const TReportRow& m) {
            return std::make_unique<TListReportSource>(QStringList{QStringLiteral("TEXTO")},
                                                       QVector<QVariantList>{{m.str(campo)}});
        });
        s.Name = campo;
        TReportBand& t = s.Detail(22);
        t.AddLabel(0, 2, 190, 5, S(b.titulo)).bold();
        t.AddField(0, 8, 190, 12, QStringLiteral("TEXTO")).memo().framed();
    }
    assinatura(qrpPrincipal);
}

Tfrm_impressao_encaminhamento_Simpl::Tfrm_impressao_encaminhamento_Simpl()
{
    qrlTitulo = cabecalho(qrpModeloSimplificado);
    TReportBand& d = qrpModeloSimplificado.Detail(30).named(QStringLiteral("DetailBand1"));
    // The city comes from the object and the other values from the row, so CidadePaciente has to
    // be filled before the report is produced.
    d.AddCalc(0, 10, 190, 10, [this](const TReportRow& r) {
         return QVariant(Paragrafo(r.str(QStringLiteral("NOME")), r.str(QStringLiteral("NOME_PACIENTES")), CidadePaciente,
                                   r.value(QStringLiteral("DATA")).toDate()));
     }).justify().size(12).named(QStringLiteral("qrmParagrafo"));
    assinatura(qrpModeloSimplificado);
}

// Joins fixed phrases and values with no line breaks. For 15 March 2024 the date part is
// NomeMes(3), then " de ", then 2024; with an invalid date both values are empty and the fixed
// words remain.
QString Tfrm_impressao_encaminhamento_Simpl::Paragrafo(const QString& hospital, const QString& paciente,
                                                       const QString& cidade, const QDate& data)
{
    return QStringLiteral("  Informamos ao hospital ") + hospital + QStringLiteral(" que o paciente ") + paciente
        + QStringLiteral(" reside em ") + cidade + S(", internou no mês de ")
        + (data.isValid() ? TFuncaoGeral::NomeMes(data.month()) : QString()) + QStringLiteral(" de ")
        + (data.isValid() ? QString::number(data.year()) : QString())
        + S(" para realizar procedimento hospitalar, estando assim autorizado por esse Município.");
}
