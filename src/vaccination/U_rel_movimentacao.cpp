/*
 * Builds the two printed layouts of vaccine movement from one constructor, whose boletim flag
 * chooses between the plain listing and the bulletin with its extra age column. Rows come from a
 * dataset with the fields DefineCamposMovimentacao creates, and the bands refer to those fields by
 * name. Rows must arrive with each CODVAC together, since the group breaks and the total closes
 * when that code changes.
 */
#include "U_rel_movimentacao.h"

#include "ClassRegistry.h"
#include "Db.h"

REGISTRA_CLASSE(Tfrm_rel_movimentacao);
REGISTRA_CLASSE(Tfrm_rel_movimento2);

// The names must match those the bands below print, group and sum by. CreateDataSet comes last,
// because it builds the dataset from the fields added before it.
void DefineCamposMovimentacao(TClientDataSet* ds)
{
    ds->AddField(QStringLiteral("CODVAC"), DbType::Integer);
    ds->AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100);
    ds->AddField(QStringLiteral("DOSE"), DbType::Varchar, 40);
    ds->AddField(QStringLiteral("IDADE"), DbType::Varchar, 20);
    ds->AddField(QStringLiteral("QTD"), DbType::Integer);
    ds->CreateDataSet();
}

Tfrm_rel_movimentacao::Tfrm_rel_movimentacao(QWidget* parent, bool boletim) : TfrmCustomRel(parent)
{
    setObjectName(boletim ? QStringLiteral("frm_rel_movimento2") : QStringLiteral("frm_rel_movimentacao"));
    qrlTituloRel->Text = boletim ? QStringLiteral("Boletim de Vacinas") : QStringLiteral("Movimentação de Vacinas");
    QRExprTotal->Visible = false;
    ColumnHeaderBand1->Height = 12;
    ColumnHeaderBand1->AddLabel(0, 0, 8, 5, QStringLiteral("De"));
    // Created empty and kept as a member, so that the caller can write the period into it before
    // printing.
    data_inicial = &ColumnHeaderBand1->AddLabel(10, 0, 22, 5, QString());
    ColumnHeaderBand1->AddLabel(34, 0, 8, 5, QStringLiteral("até"));
    data_final = &ColumnHeaderBand1->AddLabel(44, 0, 22, 5, QString());
    TReportItem& tDose = ColumnHeaderBand1->AddLabel(0, 6, 60, 5, QStringLiteral("Dose"));
    tDose.Font.Bold = true;
    if (boletim) ColumnHeaderBand1->AddLabel(62, 6, 40, 5, QStringLiteral("Idade")).Font.Bold = true;
    ColumnHeaderBand1->AddLabel(120, 6, 60, 5, QStringLiteral("Quantidade de Aplicações")).right().Font.Bold = true;
    // The vaccine breaks by its code: two vaccines of one name are two groups.
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODVAC"));
    TReportBand& h = QRGroup1->Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 16, 5, QStringLiteral("Vacina:"));
    h.AddField(18, 1, 120, 5, QStringLiteral("NOMEABR"));
    TReportBand& f = QRGroup1->Footer(7);
    f.AddLabel(100, 1, 20, 5, QStringLiteral("Total:"));
    f.AddSum(120, 1, 60, 5, QStringLiteral("QTD")).right();
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 60, 5, QStringLiteral("DOSE"));
    // Sits at the same 62 offset as its "Idade" heading, so the two must move together.
    if (boletim) DetailBand1->AddField(62, 0, 40, 5, QStringLiteral("IDADE"));
    DetailBand1->AddField(120, 0, 60, 5, QStringLiteral("QTD")).right();
}

Tfrm_rel_movimento2::Tfrm_rel_movimento2(QWidget* parent) : Tfrm_rel_movimentacao(parent, true) {}
