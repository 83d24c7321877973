/*
 * Lays out a group attendance sheet: the attendance data in the column header, one line per
 * patient with room for a signature, and the doctor's signature line at the end. The header and
 * detail fields name columns that the report's data must supply, with the attendance data
 * available while the header prints.
 */
#include "URel_FAAGrupoFicha.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_FAAGrupoFicha);

TfrmRel_FAAGrupoFicha::TfrmRel_FAAGrupoFicha(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_FAAGrupoFicha"));
    setWindowTitle(QStringLiteral("FAA de Grupo"));
    qrlTituloRel->Text = QStringLiteral("FAA em Grupo");
    const qreal w = qrpPrincipal.Page.contentWidth();
    qrlEndereco = &PageHeaderBand1->AddLabel(0, 12, w - 42, 5, QString()).named(QStringLiteral("qrlEndereco")).size(8);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 40;
    // Places a bold caption with one or two fields after it. With two, the first gets a fixed 24
    // and the second the rest: for Procedim. the code stands at 22, and the name at 47 with width
    // w - 47, ending at w.
    const auto par = [&ch](qreal x, qreal y, qreal wr, const char* rotulo, qreal wv, const char* campo, const char* campo2 = nullptr) {
        ch.AddLabel(x, y, wr, 5, QString::fromUtf8(rotulo)).bold();
        if (!campo2) {
            ch.AddField(x + wr, y, wv, 5, QLatin1String(campo));
            return;
        }
        ch.AddField(x + wr, y, 24, 5, QLatin1String(campo));
        ch.AddField(x + wr + 25, y, wv - 25, 5, QLatin1String(campo2));
    };
    par(0, 1, 22, "Número.:", 30, "COD");
    par(60, 1, 15, "Data.:", 30, "DATA");
    par(0, 7, 22, "Obsv.:", w - 22, "OBSV1");
    par(0, 13, 22, "Procedim.:", w - 22, "PROCED_COD", "NOMEPROC");
    par(0, 19, 22, "CBO.:", 80, "DESCRICAO");
    par(105, 19, 12, "CID.:", w - 117, "DESCR");
    par(0, 25, 22, "Unidade.:", 80, "NFAN");
    par(105, 25, 25, "Profissional.:", w - 130, "NOMEMED");
    ch.AddLabel(0, 33, 20, 5, QStringLiteral("Paciente")).bold();
    ch.AddLabel(21, 33, 70, 5, QStringLiteral("Nome do Paciente")).bold();
    ch.AddLabel(92, 33, 40, 5, QStringLiteral("Descrição")).bold();
    ch.AddLabel(133, 33, 25, 5, QStringLiteral("Status")).bold();
    ch.AddLabel(159, 33, w - 159, 5, QStringLiteral("Ass. Paciente")).bold();
    ch.AddHLine(39);
    TReportBand& d = *DetailBand1;
    d.Height = 8;
    d.AddField(0, 1.5, 20, 5, QStringLiteral("PAC_COD"));
    d.AddField(21, 1.5, 70, 5, QStringLiteral("NOMEPAC"));
    d.AddField(92, 1.5, 40, 5, QStringLiteral("OBSV2"));
    d.AddField(133, 1.5, 25, 5, QStringLiteral("STATUS"));
    // The signature rule for each patient, under the Ass. Paciente heading that also starts at
    // 159.
    d.AddLine(159, 7, w, 7);
    TReportBand& s = *SummaryBand1;
    s.Height = 25;
    // The inherited total is hidden, so the summary holds only the signature, 80 wide and centred
    // on the page.
    QRExprTotal->Visible = false;
    s.AddLine(w / 2 - 40, 18, w / 2 + 40, 18);
    s.AddLabel(w / 2 - 40, 19, 80, 5, QStringLiteral("Assinatura do Médico")).center();
}
