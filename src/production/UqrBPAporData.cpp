/*
 * Lays out a listing of BPA lines with a heading, column titles, one line per record and closing
 * totals, and supplies the statement that selects those lines. The constructor builds the bands,
 * fills the heading through the shared PreencheCabecalho and prepares sdsBPA with a connection but
 * no statement. SQL() gives the statement, whose columns carry the names the detail fields and the
 * sum refer to.
 */
#include "UqrBPAporData.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(TqrBPAporData);

TqrBPAporData::TqrBPAporData(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("qrBPAporData"));
    // The widget itself stays hidden; it serves as the owner of the report and its data set.
    setVisible(false);
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // The last column takes what remains after 168, so the content width must stay above that.
    const qreal largura = r.Page.contentWidth();

    PageHeaderBand1 = &r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    qriBrasao = &PageHeaderBand1->AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    qrlPrefeitura = &PageHeaderBand1->AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    qrlDizer = &PageHeaderBand1->AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    PageHeaderBand1->AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Data: [DATE]")).right();
    PageHeaderBand1->AddLabel(0, 19, largura, 6, QStringLiteral("Relatório BPA por Data")).center().bold().size(11);
    // Needs the three heading items to exist already; they were created empty above.
    TfrmCustomRel::PreencheCabecalho(qriBrasao, qrlPrefeitura, qrlDizer);

    ColumnHeaderBand1 = &r.ColumnHeader(12).named(QStringLiteral("ColumnHeaderBand1")).bold();
    // Starts empty, as the unit is not known at construction.
    qrlUnidade = &ColumnHeaderBand1->AddLabel(0, 0, largura, 5, QString()).named(QStringLiteral("qrlUnidade"));
    ColumnHeaderBand1->AddLabel(0, 6, 22, 5, QStringLiteral("Data Proced"));
    ColumnHeaderBand1->AddLabel(24, 6, 16, 5, QStringLiteral("CBO"));
    ColumnHeaderBand1->AddLabel(42, 6, 110, 5, QStringLiteral("Procedimento"));
    ColumnHeaderBand1->AddLabel(154, 6, 12, 5, QStringLiteral("Idade")).right();
    ColumnHeaderBand1->AddLabel(168, 6, largura - 168, 5, QStringLiteral("Quantidade")).right();
    ColumnHeaderBand1->AddHLine(11.5);

    DetailBand1 = &r.Detail(5).named(QStringLiteral("DetailBand1"));
    DetailBand1->AddField(0, 0, 22, 5, QStringLiteral("DATAPRO"));
    DetailBand1->AddField(24, 0, 16, 5, QStringLiteral("CBOMED"));
    DetailBand1->AddField(42, 0, 22, 5, QStringLiteral("PROCED"));
    DetailBand1->AddField(65, 0, 87, 5, QStringLiteral("NOME"));
    DetailBand1->AddField(154, 0, 12, 5, QStringLiteral("IDADE")).right();
    DetailBand1->AddField(168, 0, largura - 168, 5, QStringLiteral("QTD")).right();

    SummaryBand1 = &r.Summary(7).named(QStringLiteral("SummaryBand1")).bold();
    SummaryBand1->AddHLine(0.5);
    SummaryBand1->AddCount(0, 1.5, 60, 5).prefix(QStringLiteral("Contagem: "));
    // Three lines with QTD 2, 5 and 1 give a count of 3 and a quantity of 8.
    SummaryBand1->AddSum(110, 1.5, largura - 110, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Quantidade: ")).right();

    sdsBPA = new TClientDataSet(this, QStringLiteral("sdsBPA"));
    // Without the data module the object is still built, but sdsBPA has no connection.
    if (dmConexao) sdsBPA->SetConnection(&dmConexao->SQLConexao);
}

// The left join keeps a line whose PROCED is not in PROCEDNOVO; its NOME is then null.
QString TqrBPAporData::SQL()
{
    return QStringLiteral("select b.DATAPRO, b.CBOMED, b.PROCED, p.NOME, b.IDADE, b.QTD "
                          " from BPADATA b left join PROCEDNOVO p on p.CODIGO = b.PROCED "
                          " where b.UNID = ? and b.COMP = ? "
                          " order by b.DATAPRO, b.CBOMED, b.PROCED, b.IDADE");
}
