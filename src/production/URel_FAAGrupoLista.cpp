/*
 * Lays out a plain name list in the constructor: the inherited header items are hidden, a centred
 * title heads the column band and each row prints only NOMEPAC.
 */
#include "URel_FAAGrupoLista.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_FAAGrupoLista);

TfrmRel_FAAGrupoLista::TfrmRel_FAAGrupoLista(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_FAAGrupoLista"));
    setWindowTitle(QStringLiteral("FAA de Grupo"));
    const qreal w = qrpPrincipal.Page.contentWidth();
    // The page header's city hall data, title, date and page do not print.
    for (TReportItem* i : {QRDBImage1, QRDBText1, QRDBText2, qrsData, expPagina, qrlTituloRel}) i->Visible = false;
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 8;
    // Starts empty, so the title prints blank until its text is set through this member.
    qrlTituloLista = &ch.AddLabel(0, 1, w, 6, QString()).named(QStringLiteral("qrlTituloLista")).bold().center();
    TReportBand& d = *DetailBand1;
    d.Height = 6;
    d.AddField(0, 0.5, w, 5, QStringLiteral("NOMEPAC"));
    QRExprTotal->Visible = false;
}
