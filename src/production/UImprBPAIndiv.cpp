/*
 * Lays out the individual outpatient production sheet in the constructor and fills it from a query
 * at each print. The bands name their data by the column aliases of SQL(), so query and layout
 * have to change together. Imprime sets the UF text, opens the impressao dataset for one head,
 * month and year, hands it with the report to the preview and closes it again. The widget hides
 * itself, since it serves as the holder of the report and its dataset.
 */
#include "UImprBPAIndiv.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(TfrmImprBPAIndiv);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

TfrmImprBPAIndiv::TfrmImprBPAIndiv(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frmImprBPAIndiv"));
    setWindowTitle(S("Imprime BPA Individual"));
    setVisible(false);
    TReport& r = QckRepBPAInd;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Widths written as w - x make the last box of a row end at the right margin, so the margins
    // must be set before this is read.
    const qreal w = r.Page.contentWidth();

    TReportBand& titulo = r.TitleBand(112).named(S("TitleBand1"));
    qriBrasao = &titulo.AddPicture(0, 0, 18, 18, QImage()).named(S("qriBrasao"));
    // PreencheCabecalho takes three items, but this sheet prints fixed headings of its own. The
    // two empty labels are hidden so that whatever is written into them stays off the paper.
    TReportItem* nome = &titulo.AddLabel(0, 0, 0, 0, QString());
    TReportItem* dizer = &titulo.AddLabel(0, 0, 0, 0, QString());
    nome->Visible = dizer->Visible = false;
    TfrmCustomRel::PreencheCabecalho(qriBrasao, nome, dizer);
    const char* const coluna1[] = {"Ministério", "da", "Saúde"};
    const char* const coluna2[] = {"Sistema", "Único", "de Saúde"};
    // Row i sits at y = 1 + 5i, that is 1, 6 and 11, with one word of each heading at x 20 and x
    // 45.
    for (int i = 0; i < 3; ++i) {
        titulo.AddLabel(20, 1 + i * 5, 25, 5, S(coluna1[i])).bold();
        titulo.AddLabel(45, 1 + i * 5, 25, 5, S(coluna2[i])).bold();
    }
    titulo.AddLabel(72, 2, w - 72, 6, S("SISTEMA DE INFORMAÇÕES AMBULATORIAIS - SIA/SUS")).center().bold().size(11);
    titulo.AddLabel(72, 9, w - 72, 6, S("Boletim de Produção Ambulatorial / BPA / Individualizado")).center().bold();

    // Box of a caption above its value.
    const auto caixa = [&titulo](qreal x, qreal y, qreal largura, const char* rotulo, const QString& campo) {
        titulo.AddRect(x, y, largura, 11);
        titulo.AddLabel(x + 1, y + 0.5, largura - 2, 4, S(rotulo)).size(7);
        // A column name gives a data field; an empty name gives a blank label whose pointer the
        // caller can keep and fill later, as is done for the UF.
        if (!campo.isEmpty()) return &titulo.AddField(x + 1, y + 5, largura - 2, 5, campo);
        return &titulo.AddLabel(x + 1, y + 5, largura - 2, 5, QString());
    };
    titulo.AddLabel(0, 20, w, 5, S("  DADOS OPERACIONAIS  ")).bold().center();
    caixa(0, 26, 110, "  NOME DA UNIDADE  ", S("RAZAO"));
    QRLblUF = caixa(110, 26, 15, "  UF  ", QString());
    QRLblUF->named(S("QRLblUF"));
    caixa(125, 26, 25, "  UNIDADE  ", S("UNID"));
    caixa(150, 26, 15, "  MES  ", S("MES"));
    caixa(165, 26, w - 165, "  ANO  ", S("ANO"));
    caixa(0, 38, 110, "  CNS PROFISSIONAL  ", S("CNS"));
    // No column feeds this box and its pointer is not kept, so it prints blank.
    caixa(110, 38, w - 110, "  FOLHA  ", QString());

    titulo.AddLabel(0, 51, w, 5, S("  USUÁRIO  ")).bold().center();
    caixa(0, 57, 60, "  CNS USUÁRIO  ", S("NSUS"));
    caixa(60, 57, w - 60, "  NOME  ", S("NOME_PACIENTES"));
    caixa(0, 69, 45, "  DATA DE NASCIMENTO  ", S("NASC_PACIENTES"));
    caixa(45, 69, 30, "  SEXO (M/F)  ", S("SEXO_PACIENTES"));
    caixa(75, 69, 25, "  RAÇA/COR  ", S("RACA"));
    titulo.AddLabel(101, 69, 60, 4, S("01 - Branco     04 - Amarela")).size(7);
    titulo.AddLabel(101, 73, 60, 4, S("02 - Preto        05 - Indígena")).size(7);
    titulo.AddLabel(101, 77, 60, 4, S("03 - Parda       99 - Sem Inform.")).size(7);
    caixa(0, 82, w, "  MUNICÍPIO DE RESIDÊNCIA  ", S("NOME_CIDADES"));
    titulo.AddLabel(0, 100, 35, 5, S("Código da FAA")).bold();
    titulo.AddLabel(36, 100, 25, 5, S("Data")).bold();
    titulo.AddLabel(62, 100, 30, 5, S("Procedimento")).bold();
    titulo.AddLabel(93, 100, 15, 5, S("CID")).bold();
    titulo.AddLabel(110, 100, w - 110, 5, S("Assinatura")).bold();
    titulo.AddHLine(106);

    TReportBand& detalhe = r.Detail(9).named(S("DetailBand1"));
    detalhe.AddField(0, 2, 35, 5, S("ATENDNOVO"));
    detalhe.AddField(36, 2, 25, 5, S("DATA"));
    detalhe.AddField(62, 2, 30, 5, S("CODPROCED"));
    detalhe.AddField(93, 2, 15, 5, S("CID10"));
    detalhe.AddRect(110, 0.5, w - 110, 8);

    TReportBand& resumo = r.Summary(40).named(S("SummaryBand1"));
    resumo.AddLabel(0, 2, w, 5, S("  FORMALIZAÇÃO  ")).bold().center();
    const char* const blocos[] = {"  RESPONSÁVEL  ", "  GESTOR MUNICIPAL  ", "  GESTOR ESTADUAL  "};
    // Each block gets a third of the width and its box is drawn 1 narrower, which leaves a gap
    // between neighbours.
    const qreal largura = w / 3;
    for (int i = 0; i < 3; ++i) {
        const qreal x = i * largura;
        resumo.AddRect(x, 8, largura - 1, 30);
        resumo.AddLabel(x + 1, 9, largura - 3, 5, S(blocos[i])).bold().center();
        resumo.AddLabel(x + 2, 16, largura - 4, 5, S("CARIMBO"));
        resumo.AddLabel(x + 2, 23, largura - 4, 5, S("RÚBRICA"));
        resumo.AddLabel(x + 2, 30, largura - 4, 5, S("DATA   _____/_____/____"));
    }

    // The connection is assigned here and not again in Imprime, so dmConexao has to exist before
    // this window is created.
    impressao = new TClientDataSet(this, S("impressao"));
    if (dmConexao) impressao->SetConnection(&dmConexao->SQLConexao);
}

QString TfrmImprBPAIndiv::SQL()
{
    // Gives one row per procedure of each attendance under the head, with the patient and unit
    // columns repeated. Only the city is a left join, so a patient whose city code matches nothing
    // is still printed. The month is padded to two digits, March giving '03'. The three parameters
    // are head, month and year, in that order.
    return S("select p.CODI_PACIENTES as PAC, p.NOME_PACIENTES, f.NOME, f.CNS, a.DATA, c.NOME_CIDADES, ap.CODPROCED, "
             " ap.CID10, ap.CODCBO, p.NSUS, p.RACA, p.NASC_PACIENTES, p.SEXO_PACIENTES, p.CODI_CIDADES, "
             " lpad(extract(month from a.DATA), 2, '0') as MES, cast(extract(year from a.DATA) as varchar(4)) as ANO, "
             " b1.UNID, b2.ATENDNOVO, u.RAZAO "
             " from BPAINDIV2 b2 inner join BPAINDIV1 b1 on b1.COD = b2.BPAINDIV "
             " inner join ATENDNOVO a on a.COD = b2.ATENDNOVO "
             " inner join ATPROCEDNOVO ap on ap.CODAT = a.COD "
             " inner join PACIENTES p on p.CODI_PACIENTES = b1.PAC "
             " inner join FUNCIONARIOS f on f.COD = b1.MED "
             " left join CIDADES c on cast(c.CODI_CIDADES as varchar(7)) = p.CODI_CIDADES "
             " inner join UPS u on u.COD = b1.UNID "
             " where b2.BPAINDIV = ? and extract(month from a.DATA) = ? and extract(year from a.DATA) = ? "
             " order by a.DATA, b2.ATENDNOVO, ap.CODIGO");
}

bool TfrmImprBPAIndiv::Imprime(qint64 cabecalho, const QString& mes, const QString& ano)
{
    // The UF comes from the data module and not from the query, so it is set again before each
    // preview.
    QRLblUF->Text = dmConexao ? dmConexao->PrefeituraUF : QString();
    impressao->Close();
    impressao->CommandText = SQL();
    // extract() yields numbers, so "03" is passed as 3. A month that is not a number becomes 0,
    // which matches no date.
    impressao->SetParams({cabecalho, mes.toInt(), ano.toInt()});
    try {
        impressao->Open();
    } catch (const DbError& e) {
        // A database error is shown and answered as false, the same answer as for a month without
        // procedures.
        TFuncaoGeral::Mensagem(e.message());
        return false;
    }
    // Read before Close(), because the answer is still needed after the rows are gone.
    const bool vazio = impressao->IsEmpty();
    if (vazio) TFuncaoGeral::Mensagem(S("Nenhum Procedimento para esta Competência."));
    else TFuncaoConfig::VisualizaRelatorio(QckRepBPAInd, impressao);
    impressao->Close();
    return !vazio;
}
