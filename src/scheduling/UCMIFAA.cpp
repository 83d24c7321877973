/*
 * Builds two printable attendance sheets, one dental and one ambulatory, from a single query. Each
 * constructor lays out its report once, naming the fields it will print; each Gera then calls the
 * shared gera, which reads the attendance, turns it into a list of values and renders the report.
 * Names and values are paired by position, so the select list, kCampos and the extra columns must
 * keep the same order. An attendance that yields no row gives a null document.
 */
#include "UCMIFAA.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportDocument.h"
#include "ReportSource.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "fCustomRel.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// One name for each column of SqlFichaCMI, in the same order. The layouts refer to these names,
// and the ambulatory sheet also relies on MOT being at index 2.
const QStringList kCampos{S("COD"), S("DATA"), S("MOT"), S("PAC"), S("NOMEPAC"), S("NASC"), S("SEXO"), S("MAE"),
                          S("RUA"), S("NUMERO"), S("BAIRRO"), S("CIDADE"), S("UF"), S("UNIDADE"), S("CNES"), S("NSUS")};

// The age is taken at TFuncaoGeral::DataSessao(), not at the attendance's DATA, so a sheet printed
// again later can show a higher age. A missing birth date prints nothing.
QString idade(const TReportRow& r)
{
    const QDate nasc = r.value(S("NASC")).toDate();
    return nasc.isValid() ? TFuncaoGeral::IdadeExtenso(nasc, TFuncaoGeral::DataSessao()) : QString();
}

QString sexo(const TReportRow& r)
{
    // SexoExtensoRel writes its answer into the Text member of the object it is given, so this
    // local struct receives it as a plain string.
    struct {
        QString Text;
    } rotulo;
    TFuncaoLocal::SexoExtensoRel(r.value(S("SEXO")).toString(), &rotulo);
    return rotulo.Text;
}

QString endereco(const TReportRow& r)
{
    const QString rua = r.value(S("RUA")).toString().trimmed();
    const QString num = r.value(S("NUMERO")).toString().trimmed();
    // Street "Rua A" and number "12" give "Rua A, 12". When both are blank the result is empty,
    // which avoids printing a lone comma.
    return rua.isEmpty() && num.isEmpty() ? QString() : rua + S(", ") + num;
}

// Shared by both sheets. The callback, when there is one, must append exactly one value per name
// in extras, in that order, because the source receives names and values as parallel lists.
std::shared_ptr<TReportDocument> gera(TReport& rel, DbConnection& db, qint64 atendimento, const QStringList& extras,
                                      const std::function<void(QVariantList&)>& completa)
{
    const auto linhas = db.select(SqlFichaCMI(), {atendimento});
    if (linhas.isEmpty()) return nullptr;
    QVector<QVariantList> valores;
    for (const auto& l : linhas) {
        QVariantList v;
        for (int i = 0; i < kCampos.size(); ++i) v << l.value(i);
        if (completa) completa(v);
        valores << v;
    }
    TListReportSource fonte(kCampos + extras, valores);
    return rel.Render(fonte);
}

// Runs in the constructors, so the municipality, the line below it and the crest are those of the
// moment the sheet object was created. The text starts at 20 to clear the 18-wide picture, and
// keeps that place when there is none.
void cabecalho(TReport& rel, const QString& titulo)
{
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& cab = rel.PageHeader(30);
    if (!brasao.isNull()) cab.AddPicture(0, 0, 18, 18, brasao);
    cab.AddLabel(20, 0, 170, 6, municipio).bold().size(12).center();
    cab.AddLabel(20, 6, 170, 5, dizer).center();
    cab.AddLabel(0, 20, 190, 7, titulo).bold().size(13).center();
}

} // namespace

// Takes the attendance code as its one value. The patient is an inner join, so an attendance
// without one returns no row; unit, street, district and city are left joins and merely print
// blank. The patient's city code is compared as trimmed text, hence the cast of the numeric-style
// key on the other side.
QString SqlFichaCMI()
{
    return S("select a.cod, a.data, a.mot, a.pac, p.nome_pacientes, p.nasc_pacientes, p.sexo_pacientes, p.nmae_pacientes, "
             " r.nome_ruas, p.nume_pacientes, b.nome_bairros, c.nome_cidades, p.uf, u.nfan, u.codcnes, p.nsus "
             " from atendnovo a join pacientes p on p.codi_pacientes = a.pac left join ups u on u.cod = a.unid "
             " left join ruas r on r.codi_ruas = p.codi_ruas left join bairros b on b.codi_bairros = p.codi_bairros "
             " left join cidades c on cast(c.codi_cidades as varchar(11)) = trim(p.codi_cidades) where a.cod = ?");
}

TfrmCMIFAA_Odonto::TfrmCMIFAA_Odonto()
{
    qrpFicha.Caption = S("FICHA DE ATENDIMENTO ODONTOLÓGICO");
    qrpFicha.Page.setMargins(10);
    qrpFicha.Font.Family = QStringLiteral("Arial");
    qrpFicha.Font.Size = 10;
    cabecalho(qrpFicha, S("FICHA DE ATENDIMENTO ODONTOLÓGICO"));
    TReportBand& b = qrpFicha.Detail(150);
    // Captions are 34 wide and the values start 36 after them, which leaves a gap of 2.
    const auto rotulo = [&b](qreal x, qreal y, const char* t) { b.AddLabel(x, y, 34, 6, S(t)).bold(); };
    rotulo(0, 0, "Unidade:");
    b.AddField(36, 0, 150, 6, S("UNIDADE"));
    rotulo(0, 8, "Paciente:");
    b.AddField(36, 8, 20, 6, S("PAC"));
    b.AddField(58, 8, 130, 6, S("NOMEPAC"));
    rotulo(0, 16, "Endereço:");
    b.AddCalc(36, 16, 150, 6, [](const TReportRow& r) { return QVariant(endereco(r)); });
    rotulo(0, 24, "Responsável:");
    b.AddField(36, 24, 150, 6, S("MAE"));
    rotulo(0, 32, "Sexo:");
    b.AddCalc(36, 32, 40, 6, [](const TReportRow& r) { return QVariant(sexo(r)); });
    rotulo(80, 32, "Idade:");
    b.AddCalc(116, 32, 70, 6, [](const TReportRow& r) { return QVariant(idade(r)); });
    rotulo(0, 40, "Motivo:");
    b.AddField(36, 40, 150, 12, S("MOT"));
    const char* const perguntas[] = {"Está em tratamento médico?", "Tem alergia a algum medicamento?",
                                     "Tem problemas de coração ou pressão?", "É diabético?", "Sangra muito ao se cortar?",
                                     "Está grávida?"};
    // The six questions step by 8 from 58 to 98, starting below the reason, which occupies 40 to
    // 52.
    qreal y = 58;
    for (const char* p : perguntas) {
        b.AddLabel(0, y, 120, 6, S(p));
        b.AddLabel(124, y, 60, 6, S("(   ) Sim   (   ) Não"));
        y += 8;
    }
}

std::shared_ptr<TReportDocument> TfrmCMIFAA_Odonto::Gera(DbConnection& db, qint64 atendimento)
{
    // No extra columns and no callback: MOT is printed as it is stored.
    return gera(qrpFicha, db, atendimento, {}, {});
}

TfrmCMIFAA_SIASUSEvolucao::TfrmCMIFAA_SIASUSEvolucao()
{
    qrpFicha.Caption = S("FICHA DE ATENDIMENTO AMBULATORIAL");
    qrpFicha.Page.setMargins(10);
    qrpFicha.Font.Family = QStringLiteral("Arial");
    qrpFicha.Font.Size = 9;
    cabecalho(qrpFicha, S("FICHA DE ATENDIMENTO AMBULATORIAL"));
    TReportBand& b = qrpFicha.Detail(230);
    // A box is a caption 4 high with a 6-high value under it, so rows placed 12 apart keep a gap
    // of 2. When calc is given it wins and campo is ignored, which is why those calls pass an
    // empty name.
    const auto caixa = [&b](qreal x, qreal y, qreal w, int n, const char* titulo, const QString& campo,
                            std::function<QVariant(const TReportRow&)> calc = {}) {
        b.AddLabel(x, y, w, 4, QString::number(n) + S(" - ") + S(titulo)).size(7);
        if (calc) b.AddCalc(x, y + 4, w, 6, calc);
        else b.AddField(x, y + 4, w, 6, campo);
    };
    caixa(0, 0, 120, 1, "Unidade", S("UNIDADE"));
    caixa(122, 0, 40, 2, "CNES", S("CNES"));
    caixa(164, 0, 26, 3, "Nr. FAA", S("COD"));
    caixa(0, 12, 120, 4, "Nome do Paciente", S("NOMEPAC"));
    caixa(122, 12, 68, 5, "Cartão SUS", S("NSUS"));
    caixa(0, 24, 120, 6, "Endereço", QString(), [](const TReportRow& r) { return QVariant(endereco(r)); });
    caixa(122, 24, 68, 7, "Bairro", S("BAIRRO"));
    caixa(0, 36, 90, 8, "Município", S("CIDADE"));
    caixa(92, 36, 20, 9, "UF", S("UF"));
    caixa(114, 36, 40, 10, "Sexo", QString(),
          [](const TReportRow& r) { return QVariant(sexo(r)); });
    caixa(156, 36, 34, 11, "Idade", QString(), [](const TReportRow& r) { return QVariant(idade(r)); });
    caixa(0, 48, 60, 12, "Data do Atendimento", QString(), [](const TReportRow& r) {
        return QVariant(TFuncaoGeral::FormataData(r.value(S("DATA")).toDate()));
    });
    caixa(62, 48, 128, 13, "Nome da Mãe", S("MAE"));
    caixa(0, 60, 190, 14, "Anamnese / Exame Físico / Evolução", S("CLINICO"));
    b.AddLabel(0, 120, 190, 4, S("15 - Procedimentos realizados (CBO / Procedimento)")).size(7);
    // Thirteen boxes, seven in the left column and six in the right, each
    // with its CBO and its procedure.
    for (int i = 0; i < 13; ++i) {
        // For i = 9 the box goes to the right column at y = 125 + 2 * 6 = 137 and is labelled
        // "10)". The lowest row starts at 161 and ends at 167, just above the boxes at 170.
        const qreal x = i < 7 ? 0 : 96;
        const qreal y = 125 + (i % 7) * 6;
        const QString n = QString::number(i + 1);
        b.AddLabel(x, y, 8, 6, n.rightJustified(2, QLatin1Char('0')) + S(")")).size(7);
        // Field names use the number without padding, CBO1 and not CBO01, and must match the extra
        // names built in Gera.
        b.AddField(x + 8, y, 30, 6, S("CBO") + n).named(S("CBO") + n);
        b.AddField(x + 40, y, 54, 6, S("PROCED") + n).named(S("PROCED") + n);
    }
    // The calculation returns an empty string, so this box and the next two print a caption over
    // blank space.
    caixa(0, 170, 90, 16, "Diagnóstico (CID)", QString(), [](const TReportRow&) { return QVariant(QString()); });
    caixa(92, 170, 98, 17, "Encaminhamento", QString(), [](const TReportRow&) { return QVariant(QString()); });
    caixa(0, 182, 190, 18, "Assinatura e carimbo do profissional", QString(), [](const TReportRow&) { return QVariant(QString()); });
}

std::shared_ptr<TReportDocument> TfrmCMIFAA_SIASUSEvolucao::Gera(DbConnection& db, qint64 atendimento)
{
    // The attendance's procedures, thirteen at most, as CBO and procedure.
    QStringList cbos, procedimentos;
    // Ordered by codigo, so the same first thirteen are chosen on each print; later ones are left
    // off the sheet.
    for (const auto& p : db.select(S("select first 13 codcbo, codproced from atprocednovo where codat = ? order by codigo"),
                                   {atendimento})) {
        cbos << p[0].toString().trimmed();
        procedimentos << p[1].toString().trimmed();
    }
    // CLINICO, then all CBO names, then all PROCED names: 27 extras after the 16 base columns. The
    // callback below has to append in this same order.
    QStringList extras{S("CLINICO")};
    for (int i = 0; i < 13; ++i) extras << S("CBO%1").arg(i + 1);
    for (int i = 0; i < 13; ++i) extras << S("PROCED%1").arg(i + 1);
    return gera(qrpFicha, db, atendimento, extras, [&](QVariantList& v) {
        const QString motivo = v.value(2).toString().trimmed();
        // The reason opens the clinical memo unless it was never filled.
        v << (motivo.compare(S("Motivo não preenchido"), Qt::CaseInsensitive) == 0 ? QString() : motivo);
        // value(i) answers an empty string past the end of the list, so with three procedures CBO4
        // to CBO13 are blank and the row still has a value for each name.
        for (int i = 0; i < 13; ++i) v << cbos.value(i);
        for (int i = 0; i < 13; ++i) v << procedimentos.value(i);
    });
}
