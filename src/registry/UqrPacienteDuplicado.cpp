/*
 * Lays out a portrait list of patients and supplies its query text. The constructor builds the
 * bands from page header to summary inside a hidden widget, then creates the dataset. It neither
 * opens the dataset nor prints; the user of the class does that with the text from SQL(). Nothing
 * here compares records: duplicates show up only through the sort order.
 */
#include "UqrPacienteDuplicado.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(TqrPacienteDuplicado);

TqrPacienteDuplicado::TqrPacienteDuplicado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("qrPacienteDuplicado"));
    setVisible(false);
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Read after orientation and margins, which determine it. At a width of 190, the date starts
    // at 150 and the CPF column gets 19.
    const qreal largura = r.Page.contentWidth();

    PageHeaderBand1 = &r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    qriBrasao = &PageHeaderBand1->AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    qrlPrefeitura = &PageHeaderBand1->AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    qrlDizer = &PageHeaderBand1->AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    PageHeaderBand1->AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    PageHeaderBand1->AddLabel(0, 19, largura, 6, QStringLiteral("Cadastro de Pacientes Duplicados")).center().bold().size(11);
    // Fills the picture and the two labels created empty above, so it must follow them.
    TfrmCustomRel::PreencheCabecalho(qriBrasao, qrlPrefeitura, qrlDizer);

    ColumnHeaderBand1 = &r.ColumnHeader(6).named(QStringLiteral("ColumnHeaderBand1")).bold();
    ColumnHeaderBand1->AddLabel(0, 0, 18, 5, QStringLiteral("Dt.Nascto"));
    ColumnHeaderBand1->AddLabel(19, 0, 14, 5, QStringLiteral("Codigo")).right();
    ColumnHeaderBand1->AddLabel(35, 0, 45, 5, QStringLiteral("Paciente"));
    ColumnHeaderBand1->AddLabel(81, 0, 35, 5, QStringLiteral("Nome da Mãe"));
    ColumnHeaderBand1->AddLabel(117, 0, 30, 5, QStringLiteral("Nome do Pai"));
    ColumnHeaderBand1->AddLabel(148, 0, 22, 5, QStringLiteral("Cartão SUS"));
    ColumnHeaderBand1->AddLabel(171, 0, largura - 171, 5, QStringLiteral("CPF"));
    ColumnHeaderBand1->AddHLine(5.5);

    // Positions and widths repeat those of the column titles; change both together.
    DetailBand1 = &r.Detail(5).named(QStringLiteral("DetailBand1"));
    DetailBand1->AddField(0, 0, 18, 5, QStringLiteral("NASC_PACIENTES"));
    DetailBand1->AddField(19, 0, 14, 5, QStringLiteral("CODI_PACIENTES")).right();
    DetailBand1->AddField(35, 0, 45, 5, QStringLiteral("NOME_PACIENTES"));
    DetailBand1->AddField(81, 0, 35, 5, QStringLiteral("NMAE_PACIENTES"));
    DetailBand1->AddField(117, 0, 30, 5, QStringLiteral("NPAI_PACIENTES"));
    DetailBand1->AddField(148, 0, 22, 5, QStringLiteral("NSUS"));
    DetailBand1->AddField(171, 0, largura - 171, 5, QStringLiteral("CPF"));

    SummaryBand1 = &r.Summary(7).named(QStringLiteral("SummaryBand1"));
    SummaryBand1->AddHLine(0.5);
    SummaryBand1->AddLabel(0, 1.5, 35, 5, QStringLiteral("Total de Pacientes:")).bold();
    // Counts the rows listed, not the duplicates among them.
    SummaryBand1->AddCount(36, 1.5, 20, 5).bold();

    sdsPaciente = new TClientDataSet(this, QStringLiteral("sdsPaciente"));
    // Without dmConexao the layout is still built, but the dataset needs a connection before it
    // can be opened.
    if (dmConexao) sdsPaciente->SetConnection(&dmConexao->SQLConexao);
}

// Birth date sorts first, so variant spellings of a name stay close within one date, while records
// with different dates end up apart.
QString TqrPacienteDuplicado::SQL()
{
    return QStringLiteral("select NASC_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, CPF, NSUS, "
                          "CODI_PACIENTES from PACIENTES order by NASC_PACIENTES, NOME_PACIENTES");
}
