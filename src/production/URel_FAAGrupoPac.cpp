/*
 * Lays out a patient's group attendances in the constructor: the column header band carries the
 * patient's code, name and birth date above the column captions, and the detail band prints one
 * line per attendance.
 */
#include "URel_FAAGrupoPac.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_FAAGrupoPac);

TfrmRel_FAAGrupoPac::TfrmRel_FAAGrupoPac(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_FAAGrupoPac"));
    setWindowTitle(QStringLiteral("frmRel_FAAGrupoPac"));
    qrlTituloRel->Text = QStringLiteral("FAA em Grupo por Paciente");
    const qreal w = qrpPrincipal.Page.contentWidth();
    TReportBand& ch = *ColumnHeaderBand1;
    // The patient line sits at 1, the captions at 13 and the rule at 19, so a height under 20
    // would leave no room for them.
    ch.Height = 20;
    ch.AddLabel(0, 1, 20, 5, QStringLiteral("Paciente.:")).bold();
    ch.AddField(21, 1, 20, 5, QStringLiteral("PAC_COD"));
    ch.AddLabel(42, 1, 4, 5, QStringLiteral(" - "));
    ch.AddField(47, 1, 90, 5, QStringLiteral("NOMEPAC"));
    ch.AddLabel(140, 1, 26, 5, QStringLiteral("Data Nascto.:")).bold();
    ch.AddField(167, 1, w - 167, 5, QStringLiteral("NASCTO"));
    ch.AddLabel(0, 13, 18, 5, QStringLiteral("Número")).bold();
    ch.AddLabel(19, 13, 20, 5, QStringLiteral("Data")).bold();
    ch.AddLabel(40, 13, 55, 5, QStringLiteral("Nome do Profissional")).bold();
    ch.AddLabel(96, 13, 55, 5, QStringLiteral("Procedimento")).bold();
    ch.AddLabel(152, 13, w - 152, 5, QStringLiteral("Status")).bold();
    ch.AddHLine(19);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0, 18, 5, QStringLiteral("COD"));
    d.AddField(19, 0, 20, 5, QStringLiteral("DATA"));
    d.AddField(40, 0, 55, 5, QStringLiteral("NOMEMED"));
    d.AddField(96, 0, 55, 5, QStringLiteral("NOMEPROC"));
    // OBSV2 and STATUS share the "Status" caption, which starts at 152 and spans both; the other
    // fields repeat their caption's left edge and width.
    d.AddField(152, 0, 25, 5, QStringLiteral("OBSV2"));
    d.AddField(178, 0, w - 178, 5, QStringLiteral("STATUS"));
}
