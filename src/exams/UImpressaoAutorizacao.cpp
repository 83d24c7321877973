/*
 * Lays out the exam authorizations as report bands in the constructors and turns them into
 * documents when Gera is called. The form for a day's exams takes its header values from
 * sdsPacientes and repeats a block for each row of sdsAgendaExa; the single booking reads
 * everything from the row source its caller passes. Both share the heading, the signature box and
 * the text for the patient's sex. Bands refer to columns by name, so the data must supply the
 * names used here.
 */
#include "UImpressaoAutorizacao.h"

#include "ReportDocument.h"
#include "ReportSource.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "fCustomRel.h"

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// SexoExtensoRel writes its result into a report item, so a scratch one that belongs to no band is
// passed and its Text read back.
QString sexo(const QString& s)
{
    TReportItem rotulo;
    TFuncaoLocal::SexoExtensoRel(s, &rotulo);
    return rotulo.Text;
}

// Coat of arms, municipality name and motto, and the title.
void cabecalho(TReportBand& b)
{
    const TBrasaoSessao brasao = BrasaoSessao();
    // Without a coat of arms the picture is skipped, while the texts keep their place at x = 20.
    if (!brasao.Figura.isNull()) b.AddPicture(0, 0, 18, 18, brasao.Figura);
    b.AddLabel(20, 0, 150, 5, brasao.Dizer);
    b.AddLabel(20, 6, 150, 6, brasao.Municipio).bold().size(11);
    b.AddLabel(0, 20, 190, 6, S("MARCAÇÃO DE EXAMES")).bold().size(12).center();
}

// The box goes into the page footer, so it stands at the foot of the page instead of following
// each exam. It spans 1 to 15 within the footer height of 16.
void assinatura(TReport& r)
{
    TReportBand& f = r.PageFooter(16);
    f.AddRect(100, 1, 90, 14);
    f.AddLabel(100, 10, 90, 4, QStringLiteral("Assinatura e Carimbo da Unidade")).center();
}
} // namespace

// Rows of sdsPacientes are plain value lists, so this order gives each value its name: index 0 is
// CODI_PACIENTES and index 10 is IDADE. Change it together with the code that fills the rows.
const QStringList TfrmImpressaoAutorizacao::CamposCabecalho = {
    QStringLiteral("CODI_PACIENTES"), QStringLiteral("UNIDADE"),        QStringLiteral("NFAN"),
    QStringLiteral("NOME_PACIENTES"), QStringLiteral("NOME_RUAS"),      QStringLiteral("NUME_PACIENTES"),
    QStringLiteral("RGID_PACIENTES"), QStringLiteral("CARTORIO_CERTIDAO"), QStringLiteral("NOME_CIDADES"),
    QStringLiteral("SEXO_PACIENTES"), QStringLiteral("IDADE")};
// Same positional rule for sdsAgendaExa. The exam block prints NOME as the place, ESP as the
// specialty and MED as the doctor, not the columns LOCAL, ESPECIALIDADE and MEDICO.
const QStringList TfrmImpressaoAutorizacao::CamposExames = {
    QStringLiteral("CODIGO"),  QStringLiteral("ORDEM"),         QStringLiteral("DESCRICAO"), QStringLiteral("DATA"),
    QStringLiteral("HORA"),    QStringLiteral("ESPECIALIDADE"), QStringLiteral("MEDICO"),    QStringLiteral("UNIDADE"),
    QStringLiteral("LOCAL"),   QStringLiteral("TIPO"),          QStringLiteral("NOME"),      QStringLiteral("ESP"),
    QStringLiteral("MED"),     QStringLiteral("SOLICITACAO")};

TfrmImpressaoAutorizacao::TfrmImpressaoAutorizacao()
{
    TReport& r = QuickRep1;
    r.Caption = S("Autorização de Exames");
    r.Font.Size = 9;
    TReportBand& d = r.Detail(66);
    // Each header row starts a page of its own.
    d.ForceNewPage = true;
    cabecalho(d);
    // Puts the value 40 to the right of its label, so w is the width of the value alone. With x =
    // 135 and w = 15 the value runs from 175 to 190, the right edge of the layout.
    auto campo = [&d](qreal x, qreal y, qreal w, const QString& rotulo, const QString& f) {
        d.AddLabel(x, y, 40, 5, rotulo).bold();
        d.AddField(x + 40, y, w, 5, f);
    };
    d.AddLabel(0, 28, 40, 5, QStringLiteral("Unidade:")).bold();
    d.AddField(40, 28, 15, 5, QStringLiteral("UNIDADE"));
    d.AddField(56, 28, 130, 5, QStringLiteral("NFAN"));
    campo(0, 34, 40, S("Código do Paciente:"), QStringLiteral("CODI_PACIENTES"));
    campo(0, 40, 145, QStringLiteral("Nome do Paciente:"), QStringLiteral("NOME_PACIENTES"));
    campo(0, 46, 90, QStringLiteral("Logradouro:"), QStringLiteral("NOME_RUAS"));
    campo(135, 46, 15, S("Número:"), QStringLiteral("NUME_PACIENTES"));
    d.AddLabel(0, 52, 40, 5, S("Rg/Certidão:")).bold();
    // Decided for each row while rendering: an RG that is empty or just blanks gives way to the
    // certificate.
    d.AddCalc(40, 52, 50, 5, [](const TReportRow& row) {
        const QString rg = row.str(QStringLiteral("RGID_PACIENTES")).trimmed();
        return QVariant(rg.isEmpty() ? row.str(QStringLiteral("CARTORIO_CERTIDAO")) : rg);
    });
    campo(95, 52, 55, S("Município:"), QStringLiteral("NOME_CIDADES"));
    d.AddLabel(0, 58, 40, 5, QStringLiteral("Sexo:")).bold();
    d.AddCalc(40, 58, 40, 5, [](const TReportRow& row) { return QVariant(sexo(row.str(QStringLiteral("SEXO_PACIENTES")))); });
    campo(95, 58, 30, QStringLiteral("Idade:"), QStringLiteral("IDADE"));
    // The header row is ignored, so every header row gets the whole of sdsAgendaExa; the list must
    // therefore hold the exams of one patient. The lambda keeps this, so the object has to stay
    // where it was built for as long as QuickRep1 may render.
    TReportSection& ex = r.Data().AddSubDetail([this](const TReportRow&) {
        return std::make_unique<TListReportSource>(CamposExames, sdsAgendaExa);
    });
    // Each exam names itself and its place, and is authorized under its own
    // booking code (the booking's ORDEM is 1 for every exam).
    TReportBand& e = ex.Detail(25);
    e.AddLabel(0, 1, 28, 5, QStringLiteral("Especialidade:")).bold();
    e.AddField(28, 1, 70, 5, QStringLiteral("ESP"));
    e.AddLabel(100, 1, 18, 5, S("Médico:")).bold();
    e.AddField(118, 1, 72, 5, QStringLiteral("MED"));
    e.AddLabel(0, 7, 28, 5, QStringLiteral("Exame:")).bold();
    e.AddField(28, 7, 70, 5, QStringLiteral("DESCRICAO"));
    e.AddLabel(100, 7, 18, 5, QStringLiteral("Local:")).bold();
    e.AddField(118, 7, 72, 5, QStringLiteral("NOME"));
    e.AddLabel(0, 13, 32, 5, S("Autorização Nº:")).bold();
    e.AddField(32, 13, 20, 5, QStringLiteral("CODIGO"));
    e.AddLabel(60, 13, 22, 5, QStringLiteral("Agendado:")).bold();
    e.AddField(82, 13, 25, 5, QStringLiteral("DATA")).format(TReportFormat::Date());
    e.AddLabel(110, 13, 12, 5, QStringLiteral("Hora:")).bold();
    e.AddField(122, 13, 20, 5, QStringLiteral("HORA")).format(TReportFormat::DateMask(QStringLiteral("HH:mm")));
    e.AddHLine(23);
    assinatura(r);
}

std::shared_ptr<TReportDocument> TfrmImpressaoAutorizacao::Gera()
{
    // The lists are read now, not in the constructor, so both must be filled before this call.
    TListReportSource cab(CamposCabecalho, sdsPacientes);
    return QuickRep1.Render(cab);
}

Tfrm_impressao_ex2::Tfrm_impressao_ex2()
{
    TReport& r = QuickRep1;
    r.Caption = S("Autorização Única");
    r.Font.Size = 9;
    TReportBand& d = r.Detail(92);
    d.ForceNewPage = true;
    cabecalho(d);
    // Unlike the helper of the day's form, this one returns the value item, so that a date or time
    // format can be chained to it.
    auto campo = [&d](qreal x, qreal y, qreal w, const QString& rotulo, const QString& f) -> TReportItem& {
        d.AddLabel(x, y, 38, 5, rotulo).bold();
        return d.AddField(x + 38, y, w, 5, f);
    };
    campo(0, 28, 150, QStringLiteral("Nome do Paciente:"), QStringLiteral("NOME_PACIENTES"));
    campo(0, 34, 40, S("Código do Paciente:"), QStringLiteral("CODI_PACIENTES"));
    campo(95, 34, 40, S("Autorização Nº:"), QStringLiteral("CODIGO"));   // the booking's own number
    d.AddLabel(0, 40, 38, 5, QStringLiteral("Unidade:")).bold();
    d.AddField(38, 40, 15, 5, QStringLiteral("UNIDADE"));
    d.AddField(54, 40, 130, 5, QStringLiteral("NFAN"));
    campo(0, 46, 40, QStringLiteral("Data:"), QStringLiteral("DATA")).format(TReportFormat::Date());
    campo(95, 46, 30, QStringLiteral("Hora:"), QStringLiteral("HORA")).format(TReportFormat::DateMask(QStringLiteral("HH:mm")));
    campo(0, 52, 150, S("Médico:"), QStringLiteral("NOMEMEDICO"));
    // In this row NOME is the specialty and the place comes from NOMELOCAL, whereas the day's form
    // prints NOME as the place.
    campo(0, 58, 150, QStringLiteral("Especialidade:"), QStringLiteral("NOME"));
    campo(0, 64, 90, QStringLiteral("Logradouro:"), QStringLiteral("NOME_RUAS"));
    campo(135, 64, 15, S("Número:"), QStringLiteral("NUME_PACIENTES"));
    campo(0, 70, 60, S("Município:"), QStringLiteral("NOME_CIDADES"));
    d.AddLabel(0, 76, 38, 5, QStringLiteral("Sexo:")).bold();
    d.AddCalc(38, 76, 40, 5, [](const TReportRow& row) { return QVariant(sexo(row.str(QStringLiteral("SEXO_PACIENTES")))); });
    d.AddLabel(95, 76, 38, 5, QStringLiteral("Idade:")).bold();
    // The age is worked out from the birth date, as this layout uses no IDADE column; an invalid
    // date leaves the field blank.
    d.AddCalc(133, 76, 30, 5, [](const TReportRow& row) {
        const QDate n = row.date(QStringLiteral("NASC_PACIENTES"));
        return n.isValid() ? QVariant(TFuncaoGeral::Idade(n)) : QVariant();
    });
    d.AddLabel(0, 82, 38, 5, S("Rg/Certidão:")).bold();
    d.AddCalc(38, 82, 50, 5, [](const TReportRow& row) {
        const QString rg = row.str(QStringLiteral("RGID_PACIENTES")).trimmed();
        // The fallback column is called CERTIDAO here, not CARTORIO_CERTIDAO.
        return QVariant(rg.isEmpty() ? row.str(QStringLiteral("CERTIDAO")) : rg);
    });
    d.AddLabel(0, 88, 20, 5, QStringLiteral("Exame:")).bold();
    d.AddField(20, 88, 90, 5, QStringLiteral("DESCRICAO"));
    d.AddLabel(112, 88, 14, 5, QStringLiteral("Local:")).bold();
    d.AddField(126, 88, 64, 5, QStringLiteral("NOMELOCAL"));
    assinatura(r);
}

// The caller owns linha and must keep it alive during the call.
std::shared_ptr<TReportDocument> Tfrm_impressao_ex2::Gera(TReportSource& linha) { return QuickRep1.Render(linha); }

// The base constructor has already built the whole layout, so just the report's caption is
// replaced.
Tfrm_impressao_ex::Tfrm_impressao_ex() { QuickRep1.Caption = S("MARCAÇÃO DE EXAMES"); }
