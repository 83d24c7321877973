/*
 * Builds two prescription reports band by band: page header, a detail row per medicine and a
 * closing summary. Each constructor does the whole job, turning the strings it receives into
 * labels and naming the dataset column behind each detail field. The medicine rows are copied into
 * sdsImpressao and are not handed to the report here. The second layout draws everything twice
 * from one loop, changing only the horizontal offset, the copy heading and the suffix of the label
 * names.
 */
#include "UEmissReceita.h"

#include "DataSet.h"
#include "fCustomRel.h"

#include <QImage>

// EnderecoPaciente and CRM are left out of this layout; only the special-control one prints them.
TfrmqrEmissReceitaSimples::TfrmqrEmissReceitaSimples(const TDadosReceita& d) : sdsImpressao(d.Medicamentos)
{
    TReport& r = qrpReceita;
    r.Caption = QStringLiteral("Receita");
    const qreal w = r.Page.contentWidth();
    TReportBand& ph = r.PageHeader(52);
    ph.AddPicture(0, 0, 18, 18, BrasaoSessao().Figura);
    ph.AddLabel(20, 0, w - 20, 6, d.Prefeitura).named(QStringLiteral("qrlblPref1")).bold().size(12);
    ph.AddLabel(20, 7, w - 20, 5, d.CNPJ).named(QStringLiteral("qrlblCNPJ1"));
    ph.AddLabel(20, 12, w - 20, 5, d.EnderecoUnidade).named(QStringLiteral("qrlblEnder1"));
    ph.AddLabel(20, 17, w - 20, 5, d.Diretor).named(QStringLiteral("qrlblSecret1"));
    ph.AddLabel(0, 28, 20, 6, QStringLiteral("Paciente:")).bold();
    ph.AddLabel(20, 28, w - 20, 6, d.Paciente).named(QStringLiteral("qrlblPaciente1")).size(10);
    ph.AddLabel(0, 44, 100, 5, QStringLiteral("Medicamento")).bold();
    ph.AddLabel(100, 44, 55, 5, QStringLiteral("Posologia")).bold();
    ph.AddLabel(155, 44, 15, 5, QStringLiteral("Quant")).bold().right();
    // The last column takes whatever width remains after 172. The detail fields repeat the offsets
    // 0, 100, 155 and 172, so a column moved here must be moved there too or its heading no longer
    // stands over it.
    ph.AddLabel(172, 44, w - 172, 5, QStringLiteral("Dias")).bold().right();
    ph.AddHLine(50);
    TReportBand& det = r.Detail(6);
    det.AddField(0, 0, 100, 5, QStringLiteral("NOMEABR"));
    det.AddField(100, 0, 55, 5, QStringLiteral("POSO")).memo();
    det.AddField(155, 0, 15, 5, QStringLiteral("QT")).right();
    det.AddField(172, 0, w - 172, 5, QStringLiteral("DIAS")).right();
    TReportBand& s = r.Summary(40);
    s.AddMemo(0, 4, w, 10, d.Observacao).named(QStringLiteral("qrlblObsv1"));
    // A signature rule 80 wide, centred: with w = 190 it runs from 55 to 135, just above the
    // doctor's name.
    s.AddLine(w / 2 - 40, 24, w / 2 + 40, 24);
    s.AddLabel(0, 25, w, 5, d.Medico).named(QStringLiteral("qrlblMedico1")).center();
    s.AddLabel(0, 32, w, 5, d.LocalData).named(QStringLiteral("qrlblLocalData1")).center();
}

TfrmqrEmissReceitaControl::TfrmqrEmissReceitaControl(const TDadosReceita& d) : sdsImpressao(d.Medicamentos)
{
    TReport& r = qrpReceita;
    r.Caption = QStringLiteral("Receituário Controle Especial");
    // Set before contentWidth() is read, because both copies are measured from that width.
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal largura = r.Page.contentWidth();
    // The 10 is the gap between the copies. With largura = 277, w is 133.5, the second copy starts
    // at 143.5 and ends exactly at 277.
    const qreal w = (largura - 10) / 2;   // one copy
    // Header and summary leave room for six medicines on the sheet.
    TReportBand& ph = r.PageHeader(60);
    // Six rows of 6 add 36 to the header's 60 and the summary's 94, 190 in all. Raising any of
    // these heights leaves room for fewer medicines.
    TReportBand& det = r.Detail(6);
    TReportBand& s = r.Summary(94);
    const QImage brasao = BrasaoSessao().Figura;
    for (int via = 1; via <= 2; ++via) {
        const qreal x = via == 1 ? 0 : w + 10;
        const QString n = QString::number(via);
        // Appends the copy number, giving qrlblPref1 and qrlblPref2, so that the two copies never
        // share a label name. The first copy's names follow the simple layout's pattern.
        auto nome = [&](const char* base) { return QLatin1String(base) + n; };
        ph.AddLabel(x, 0, w, 6, QStringLiteral("RECEITUÁRIO CONTROLE ESPECIAL")).bold().size(11).center();
        ph.AddLabel(x, 6, w, 5, via == 1 ? QStringLiteral("1a Via Farmácia") : QStringLiteral("2a Via Paciente")).center();
        ph.AddPicture(x, 12, 16, 16, brasao);
        ph.AddLabel(x + 18, 12, w - 18, 5, d.Prefeitura).named(nome("qrlblPref")).bold();
        ph.AddLabel(x + 18, 17, w - 18, 5, d.CNPJ).named(nome("qrlblCNPJ"));
        ph.AddLabel(x + 18, 22, w - 18, 5, d.EnderecoUnidade).named(nome("qrlblEnder"));
        ph.AddLabel(x + 18, 27, w - 18, 5, d.Diretor).named(nome("qrlblSecret"));
        ph.AddLabel(x, 36, 20, 5, QStringLiteral("Paciente:")).bold();
        ph.AddLabel(x + 20, 36, w - 20, 5, d.Paciente).named(nome("qrlblPaciente"));
        ph.AddLabel(x, 42, 20, 5, QStringLiteral("Endereço:")).bold();
        ph.AddLabel(x + 20, 42, w - 20, 5, d.EnderecoPaciente).named(nome("qrlblEndPac"));
        ph.AddLabel(x, 53, w - 20, 5, QStringLiteral("Medicamento e Posologia")).bold();
        ph.AddLabel(x + w - 20, 53, 20, 5, QStringLiteral("Quant")).bold().right();
        // Both copies put their fields on the same detail band, so one medicine row prints on both
        // sides and the rows must not be duplicated in the data. DIAS has no column here.
        det.AddField(x, 0, 60, 5, QStringLiteral("NOMEABR"));
        det.AddField(x + 60, 0, w - 80, 5, QStringLiteral("POSO"));
        det.AddField(x + w - 20, 0, 20, 5, QStringLiteral("QT")).right();
        s.AddLine(x + 10, 8, x + w - 10, 8);
        s.AddLabel(x, 9, w, 5, d.Medico).named(nome("qrlblMedico")).center();
        // The council prefix is added here, so CRM has to arrive without it.
        s.AddLabel(x, 14, w, 5, QStringLiteral("CREMERS ") + d.CRM).named(nome("qrlblCRM")).center();
        s.AddLabel(x, 20, w, 5, d.LocalData).named(nome("qrlblLocalData")).center();
        s.AddMemo(x, 26, w, 8, d.Observacao).named(nome("qrlblObsv"));
        s.AddLabel(x, 35, w, 5, d.Retirada).named(nome("qrlblDtRetir"));
        s.AddMemo(x, 40, w, 10, d.Elaboracao).named(nome("qrlblDtElab"));
        s.AddLabel(x, 52, w / 2, 5, QStringLiteral("IDENTIFICAÇÃO DO COMPRADOR")).bold();
        // Seven lines, 5 apart, start at 58 and reach 88; the last rule falls at 92.5, inside the
        // summary's 94. An eighth would need a taller band.
        int y = 58;
        for (const char* linha : {"Nome:", "Identidade:", "Org.Ems:", "UF:", "Endereço:", "Cidade:", "Fone:"}) {
            s.AddLabel(x, y, w / 2 - 2, 5, QString::fromUtf8(linha));
            s.AddLine(x + 20, y + 4.5, x + w / 2 - 2, y + 4.5);
            y += 5;
        }
        s.AddLabel(x + w / 2, 52, w / 2, 5, QStringLiteral("IDENTIFICAÇÃO FORNECEDOR")).bold();
        s.AddLine(x + w / 2 + 2, 74, x + w - 2, 74);
        s.AddLabel(x + w / 2, 75, w / 2, 5, QStringLiteral("Assinatura do Farmacêutico")).center();
        s.AddLabel(x + w / 2, 84, w / 2, 5, QStringLiteral("Data  ____ / ____ /  20____")).center();
    }
}
