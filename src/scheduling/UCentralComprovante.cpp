/*
 * Builds the appointment receipt as three bands: a heading with the crest, a detail block bound by
 * field name to the query, and a summary of fixed advice to the patient. Comando supplies the SQL
 * whose column names and aliases the detail fields rely on, so the two must change together. The
 * constructor creates the dataset but neither gives it a command nor opens it; that has to happen
 * before the rows can print.
 */
#include "UCentralComprovante.h"

#include "DataSet.h"
#include "LayoutRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoGeralDatas.h"
#include "fCustomRel.h"

#include <QDate>

REGISTRA_LAYOUT(TqrComprovante);

namespace {
// Also joins adjacent literals, which lets the long query below be split over several lines.
#define S QStringLiteral
} // namespace

TqrComprovante::TqrComprovante()
{
    Caption = S("Comprovante de Agendamento");
    // Created without an owner, so the destructor has to delete it.
    cdsComprovante = new TClientDataSet(nullptr, S("cdsComprovante"));
    // The report can still be constructed when there is no connection module; its dataset then
    // stays unconnected.
    if (dmConexao) cdsComprovante->SetConnection(&dmConexao->SQLConexao);
    const TBrasaoSessao brasao = BrasaoSessao();
    TReportBand& t = TitleBand(26);
    if (!brasao.Figura.isNull()) t.AddPicture(0, 0, 20, 20, brasao.Figura).fit(TPictureFit::KeepAspect);
    t.AddLabel(24, 1, 166, 6, brasao.Municipio).bold().size(11);
    t.AddLabel(24, 8, 166, 5, brasao.Dizer);
    t.AddLabel(0, 19, 190, 6, S("Comprovante de Agendamento")).center().bold().size(12);

    TReportBand& d = Detail(150);
    // Places a bold caption and, right where it ends, the field. For the time, x 50 and caption
    // width 12 put the value at 62, 20 wide. The item is returned so that a date format can be
    // chained on.
    auto linha = [&d](qreal x, qreal y, qreal wr, const QString& rotulo, const QString& campo, qreal wc) -> TReportItem& {
        d.AddLabel(x, y, wr, 5, rotulo).bold();
        return d.AddField(x + wr, y, wc, 5, campo);
    };
    d.AddLabel(0, 2, 12, 5, S("Data:")).bold();
    // The date becomes fixed text at construction, so a report object kept for later would still
    // show the earlier day.
    d.AddLabel(12, 2, 40, 5, TFuncaoGeralDatas::DataSessao().toString(S("dd/MM/yyyy")));
    linha(0, 9, 22, S("Paciente:"), S("NOME_PACIENTES"), 168);
    linha(0, 15, 22, S("Nome Pai.:"), S("NPAI_PACIENTES"), 168);
    linha(0, 21, 26, S("Data Nascto.:"), S("NASC_PACIENTES"), 40).format(TReportFormat::Date());
    linha(0, 27, 22, S("Nome Mãe.:"), S("NMAE_PACIENTES"), 168);
    linha(0, 33, 26, S("Número CPF.:"), S("CPF"), 60);
    // TIPO, like LOCAL further down, is an alias given in Comando and not the name of the column
    // it is read from.
    linha(0, 39, 42, S("Tipo Exame/Consulta:"), S("TIPO"), 148);
    d.AddLabel(0, 47, 190, 6, S("Dados da Consulta")).bold().size(10);
    d.AddHLine(53);
    linha(0, 55, 12, S("Data:"), S("DATACONSULTA"), 30).format(TReportFormat::Date());
    linha(50, 55, 12, S("Hora:"), S("HORACONSULTA"), 20).format(TReportFormat::DateMask(S("HH:mm")));
    linha(90, 55, 18, S("Número:"), S("NUMAGEND"), 40);
    linha(0, 61, 26, S("Profissional:"), S("MEDICOAT"), 100);
    linha(130, 61, 12, S("Sala:"), S("SALA"), 48);
    linha(0, 67, 22, S("Seqüência:"), S("SEQUENCIA"), 40);
    linha(0, 73, 14, S("Local:"), S("LOCAL"), 176);
    linha(0, 79, 22, S("Endereço:"), S("NOME_RUAS"), 100);
    linha(125, 79, 18, S("Número:"), S("NUM"), 47);
    linha(0, 85, 26, S("Complemento:"), S("COMPL"), 100);
    linha(0, 91, 22, S("Município:"), S("NOME_CIDADES"), 168);
    d.AddLabel(0, 99, 190, 5, S("Observações")).bold();
    // The notes get 40 of height and end at 145, inside the detail band of 150.
    d.AddField(0, 105, 190, 40, S("OBSV"));

    TReportBand& s = Summary(100);
    qreal y = 0;
    auto texto = [&s, &y](const QString& t, bool negrito = false) {
        TReportItem& i = s.AddLabel(negrito ? 0 : 4, y, 186, 5, t);
        if (negrito) i.bold();
        y += 5;
    };
    texto(S("Você sempre deve levar..."), true);
    texto(S("-  Cartão SUS, CPF, RG/certidão."));
    texto(S("-  Exames já realizados."));
    texto(S("-  Este documento de marcação."));
    y += 2;
    texto(S("Para mamografias"), true);
    texto(S("-  Comparecer 15 minutos antes do horário do exame."));
    texto(S("-  Não usar desodorante do dia do exame."));
    texto(S("-  Não esquecer de levar os documentos da marcação."));
    texto(S("-  Levar mamografias anteriores."));
    texto(S("-  No caso de desistência avisar com antecedência de 5 dias."));
    texto(S("-  Levar este documento de marcação."));
    texto(S("-  Entrada pela portaria de visitas."));
    y += 2;
    texto(S("Para ecocardiofetal"), true);
    texto(S("-  Levar carteira de gestante."));
    texto(S("-  Levar ecografias anteriores."));
    texto(S("-  Levar este documento de marcação."));
}

TqrComprovante::~TqrComprovante() { delete cdsComprovante; }

// The code is the window's own saved request, never typed text.
QString TqrComprovante::Comando(qint64 codigo)
{
    // The inner joins mean that a request without a matching patient, type or place returns no row
    // and therefore no detail block. Street and city are left joins, so a place lacking them still
    // prints with those fields empty. The code is appended as a number: 57 gives "where c.COD =
    // 57".
    return S("select t.NOME as TIPO, p.NOME_PACIENTES, c.DATACONSULTA, c.HORACONSULTA, c.NUMAGEND, c.MEDICOAT, c.SALA, "
             "c.SEQUENCIA, l.NOME as LOCAL, r.NOME_RUAS, l.NUM, l.COMPL, m.NOME_CIDADES, p.CPF, p.NPAI_PACIENTES, "
             "p.NMAE_PACIENTES, p.NASC_PACIENTES, p.SEXO_PACIENTES, c.OBSV from CENTRALAGENDA c "
             "inner join PACIENTES p on p.CODI_PACIENTES = c.PAC inner join CENTRALTIPO t on t.COD = c.TIPO "
             "inner join CENTRALLOCAL l on l.COD = c.LOCAL left join RUAS r on r.CODI_RUAS = l.LOGRAD "
             "left join CIDADES m on m.CODI_CIDADES = l.MUNICIPIO where c.COD = ")
        + QString::number(codigo);
}
