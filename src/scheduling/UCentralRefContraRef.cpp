/*
 * Lays out the referral form on a small page and supplies the select that feeds it. The
 * constructor places the title and detail items at fixed millimetre positions and creates a
 * dataset on the main connection, which it leaves closed and without a statement. Comando returns
 * the statement text for one request. The column names and aliases in that text must match the
 * names bound in the detail band, so the two change together.
 */
#include "UCentralRefContraRef.h"

#include "DataSet.h"
#include "LayoutRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

REGISTRA_LAYOUT(TqrRefContraRef);

namespace {
// A macro ignores the namespace around it, so this holds to the end of the source file. It accepts
// string literals only.
#define S QStringLiteral
} // namespace

TqrRefContraRef::TqrRefContraRef()
{
    Caption = S("Documento de Referência e Contra Referência");
    Page.Size = QSizeF(147, 210);
    Page.TopMargin = 5;
    Page.RightMargin = 5;
    Page.LeftMargin = 10;
    Page.BottomMargin = 10;
    cdsRefContraRef = new TClientDataSet(nullptr, S("cdsRefContraRef"));
    // Without the data module the layout is still built; its dataset just has no connection.
    if (dmConexao) cdsRefContraRef->SetConnection(&dmConexao->SQLConexao);
    const qreal w = Page.contentWidth();   // 132 mm

    const TBrasaoSessao brasao = BrasaoSessao();
    TReportBand& t = TitleBand(32);
    // The labels start at 21 mm whether or not there is a picture, so a missing coat of arms
    // leaves a gap and moves nothing.
    if (!brasao.Figura.isNull()) t.AddPicture(0, 0, 18, 18, brasao.Figura).fit(TPictureFit::KeepAspect);
    t.AddLabel(21, 0, w - 21, 5, brasao.Municipio).bold().size(10);
    t.AddLabel(21, 6, w - 21, 5, S("SECRETARIA MUNICIPAL DE SAÚDE")).bold();
    t.AddLabel(21, 11, w - 21, 5, S("UNIDADE DE AVALIAÇÃO E CONTROLE DOS SERV. DE SAÚDE"));
    t.AddLabel(0, 22, w, 7, S("Documento de Referência e Contra Referência")).center().bold().size(12);

    // The last box ends at 128 + 30 = 158 mm, inside these 160. With the 32 mm title the form
    // takes 192 of the 195 mm left between the top and bottom margins, so a taller band would not
    // fit on one page.
    TReportBand& d = Detail(160);
    // Puts a bold caption at x and its field directly after it, at x + wr. The field is returned
    // so that the call can go on to set a format.
    auto campo = [&d](qreal x, qreal y, qreal wr, const QString& rotulo, const QString& nome, qreal wc) -> TReportItem& {
        d.AddLabel(x, y, wr, 5, rotulo).bold();
        return d.AddField(x + wr, y, wc, 5, nome);
    };
    campo(0, 0, 18, S("Paciente:"), S("NOME_PACIENTES"), w - 18);
    campo(0, 6, 18, S("Endereço:"), S("ENDERECO"), w - 18);
    campo(0, 12, 18, S("Filiação:"), S("NMAE_PACIENTES"), w - 18);
    campo(0, 18, 36, S("Data de Nascimento:"), S("NASC_PACIENTES"), 26).format(TReportFormat::Date());
    // The width left is 132 - (66 + 18) = 48 mm, which takes the field exactly to the right
    // margin.
    campo(66, 18, 18, S("Telefone:"), S("FONE_PACIENTES"), w - 84);
    d.AddLabel(0, 26, w, 5, S("Investigação e Diagnóstico:")).bold();
    // No column is bound inside this box or the one under the counter-referral heading, so both
    // print empty.
    d.AddRect(0, 31, w, 30);
    campo(0, 64, 58, S("Especialidade a ser encaminhado:"), S("TIPO"), w - 58);
    d.AddLabel(0, 71, w, 5, S("Médico Responsável pela Referência - CRM")).bold();
    d.AddHLine(82);
    d.AddLabel(0, 85, w, 5, S("Consulta Marcada:")).bold();
    campo(0, 91, 10, S("Data:"), S("DATACONSULTA"), 22).format(TReportFormat::Date());
    d.AddLabel(33, 91, 6, 5, S("às"));
    d.AddField(39, 91, 12, 5, S("HORACONSULTA")).format(TReportFormat::DateMask(S("HH:mm")));
    d.AddLabel(51, 91, 12, 5, S("horas"));
    campo(66, 91, 8, S("Nº:"), S("NUMAGEND"), w - 74);
    campo(0, 97, 12, S("Dr(a):"), S("MEDICOAT"), 60);
    campo(74, 97, 10, S("Seq:"), S("SEQUENCIA"), 18);
    campo(104, 97, 10, S("Sala:"), S("SALA"), w - 114);
    campo(0, 103, 30, S("Hospital/Clínica:"), S("LOCAL"), w - 30);
    campo(0, 109, 18, S("Endereço:"), S("LOCALENDERECO"), w - 18);
    campo(0, 115, 18, S("Cidade:"), S("NOME_CIDADES"), w - 18);
    d.AddLabel(0, 123, w, 5, S("Contra-Referência")).bold();
    d.AddRect(0, 128, w, 30);
}

// The dataset was created without an owner, so it has to be deleted here.
TqrRefContraRef::~TqrRefContraRef() { delete cdsRefContraRef; }

// The code is the intake's own saved request, never typed text.
QString TqrRefContraRef::Comando(qint64 codigo)
{
    // The filter on c.COD drops patients without that request, while the other left joins keep the
    // row when a street, type, place or city is missing. Each address part goes through coalesce
    // because joining text to a null gives null in SQL: street RUA A with number 12 and no
    // complement still gives "RUA A, 12" plus blanks.
    return S("select coalesce(rp.NOME_RUAS, '') || ', ' || coalesce(p.NUME_PACIENTES, ' ') || ' ' || coalesce(p.COMP_PACIENTES, ' ') "
             "as ENDERECO, p.NMAE_PACIENTES, p.NASC_PACIENTES, p.FONE_PACIENTES, t.NOME as TIPO, c.DATACONSULTA, "
             "c.HORACONSULTA, c.NUMAGEND, c.MEDICOAT, c.SEQUENCIA, c.SALA, l.NOME as LOCAL, "
             "coalesce(rl.NOME_RUAS, '') || ', ' || coalesce(l.NUM, '') || ' ' || coalesce(l.COMPL, '') as LOCALENDERECO, "
             "p.NOME_PACIENTES, m.NOME_CIDADES from PACIENTES p "
             "left join RUAS rp on rp.CODI_RUAS = p.CODI_RUAS left join CENTRALAGENDA c on c.PAC = p.CODI_PACIENTES "
             "left join CENTRALTIPO t on t.COD = c.TIPO left join CENTRALLOCAL l on l.COD = c.LOCAL "
             "left join RUAS rl on rl.CODI_RUAS = l.LOGRAD left join CIDADES m on m.CODI_CIDADES = l.MUNICIPIO where c.COD = ")
        + QString::number(codigo);
}
