/*
 * Sets up a portrait report with one line per BPADET row, and supplies the query that feeds it.
 * The widget stays hidden and only carries the report, its bands and the dataset. Nothing here
 * opens sdsBPA or fills the title labels; the code that prints must do both, using SQL() with its
 * two values. The names in the detail band are the column names and aliases of that query.
 */
#include "URel_BPAProfiss_Det.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(TfrmRel_BPAProfiss_Det);

TfrmRel_BPAProfiss_Det::TfrmRel_BPAProfiss_Det(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRel_BPAProfiss_Det"));
    setVisible(false);
    TReport& r = qrpRelatorio;
    r.Caption = QStringLiteral("Boletim de Produção Ambulatorial por Profissional");
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Right-hand items are sized from this width so that they end at the margin. With a content
    // width of 190, for example, Quantidade gets 190 - 172 = 18.
    const qreal largura = r.Page.contentWidth();

    PageHeaderBand1 = &r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    qriBrasao = &PageHeaderBand1->AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    qrlPrefeitura = &PageHeaderBand1->AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    qrlDizer = &PageHeaderBand1->AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    PageHeaderBand1->AddLabel(0, 19, largura, 6, QStringLiteral("Boletim de Produção Ambulatorial por Profissional"))
        .center()
        .bold()
        .size(11);
    // Needs the picture and both labels to exist already, so it has to follow their creation.
    TfrmCustomRel::PreencheCabecalho(qriBrasao, qrlPrefeitura, qrlDizer);

    TitleBand1 = &r.TitleBand(12).named(QStringLiteral("TitleBand1"));
    // The four title items start empty and are kept as members so that unit, date, competence and
    // count can be written in before printing.
    qrlUnidade = &TitleBand1->AddLabel(0, 0, 120, 5, QString()).named(QStringLiteral("qrlUnidade"));
    qrlData = &TitleBand1->AddLabel(122, 0, largura - 122, 5, QString()).named(QStringLiteral("qrlData"));
    qrlCompetencia = &TitleBand1->AddLabel(0, 6, 120, 5, QString()).named(QStringLiteral("qrlCompetencia"));
    qrlContagem = &TitleBand1->AddLabel(122, 6, largura - 122, 5, QString()).named(QStringLiteral("qrlContagem"));

    ColumnHeaderBand1 = &r.ColumnHeader(6).named(QStringLiteral("ColumnHeaderBand1")).bold();
    ColumnHeaderBand1->AddLabel(0, 0, 64, 5, QStringLiteral("Funcionário"));
    ColumnHeaderBand1->AddLabel(66, 0, 14, 5, QStringLiteral("C.B.O."));
    ColumnHeaderBand1->AddLabel(82, 0, 78, 5, QStringLiteral("Procedimento"));
    ColumnHeaderBand1->AddLabel(160, 0, 10, 5, QStringLiteral("Idade")).right();
    ColumnHeaderBand1->AddLabel(172, 0, largura - 172, 5, QStringLiteral("Quantidade")).right();
    ColumnHeaderBand1->AddHLine(5.5);

    DetailBand1 = &r.Detail(5).named(QStringLiteral("DetailBand1"));
    // Code and name sit together under one heading: 0 to 12 and 14 to 64 under Funcionário, and
    // further on 82 to 102 and 103 to 159 under Procedimento.
    DetailBand1->AddField(0, 0, 12, 5, QStringLiteral("FUNC")).right();
    DetailBand1->AddField(14, 0, 50, 5, QStringLiteral("NOMEMED"));
    DetailBand1->AddField(66, 0, 14, 5, QStringLiteral("CBO"));
    DetailBand1->AddField(82, 0, 20, 5, QStringLiteral("PROCED"));
    DetailBand1->AddField(103, 0, 56, 5, QStringLiteral("NOMEPRO"));
    DetailBand1->AddField(160, 0, 10, 5, QStringLiteral("IDADE")).right();
    DetailBand1->AddField(172, 0, largura - 172, 5, QStringLiteral("QTD")).right();

    SummaryBand1 = &r.Summary(7).named(QStringLiteral("SummaryBand1")).bold();
    SummaryBand1->AddHLine(0.5);
    SummaryBand1->AddCount(0, 1.5, 60, 5).prefix(QStringLiteral("Contagem: "));

    sdsBPA = new TClientDataSet(this, QStringLiteral("sdsBPA"));
    // The form can be built without dmConexao; the dataset then gets no connection here.
    if (dmConexao) sdsBPA->SetConnection(&dmConexao->SQLConexao);
}

QString TfrmRel_BPAProfiss_Det::SQL()
{
    // Left joins keep a typed line even when its employee or procedure has no record; only the
    // name comes out empty. The aliases are needed because both joined tables have a NOME column.
    // Nothing is summed, so equal lines print separately.
    return QStringLiteral("select b.FUNC, f.NOME as NOMEMED, b.CBO, b.PROCED, p.NOME as NOMEPRO, b.IDADE, b.QTD "
                          " from BPADET b left join FUNCIONARIOS f on f.COD = b.FUNC "
                          " left join PROCEDNOVO p on p.CODIGO = b.PROCED "
                          " where b.UNID = ? and b.COMP = ? "
                          " order by b.FUNC, b.PROCED, b.IDADE");
}
