/*
 * Lays out the benefit list for two ways of printing, plain or grouped by class. The constructor
 * builds the bands of both forms once, and Agrupa then chooses by switching visibility, so it has
 * to be called before the report is printed. The rows must bring CODIGO_BENEFICIO, DESCRICAO,
 * CODIGO_TIPOBEN and DESCRICAO_CLASS.
 */
#include "URelBeneficios.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TFrmRelBeneficios);

TFrmRelBeneficios::TFrmRelBeneficios(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelBeneficios"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Relatótio de Benefícios "), QStringLiteral("Página : "));
    qrsData->Text = QStringLiteral("Data : [DATE]");
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 20, 5, QStringLiteral("Código")).right();
    ch.AddLabel(24, 1, 100, 5, QStringLiteral("Descrição"));
    // This title and its detail field are kept as members because Agrupa hides them later.
    qrlClassificacaoTit = &ch.AddLabel(128, 1, 62, 5, QStringLiteral("Classificação"));
    ch.AddHLine(6.5);
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 20, 4.5, QStringLiteral("CODIGO_BENEFICIO")).right();
    DetailBand1->AddField(24, 0.5, 100, 4.5, QStringLiteral("DESCRICAO"));
    qrlClassificacaoDet = &DetailBand1->AddField(128, 0.5, 62, 4.5, QStringLiteral("DESCRICAO_CLASS"));
    // The class breaks by code: two classes of one name are two groups.
    QrpQrgAgrupamento = &qrpPrincipal.AddGroup(QStringLiteral("CODIGO_TIPOBEN"));
    // Height 13 holds two lines of text: the lower one starts at 7 and is 5 high, so it ends at
    // 12.
    TReportBand& h = QrpQrgAgrupamento->Header(13);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 24, 5, QStringLiteral("Classificação:"));
    h.AddField(26, 1, 160, 5, QStringLiteral("DESCRICAO_CLASS"));
    h.AddLabel(0, 7, 20, 5, QStringLiteral("Código")).right();
    h.AddLabel(24, 7, 100, 5, QStringLiteral("Descrição do Benefício"));
    QrpQrgAgrupamento->Footer(7)
        .AddCount(0, 1, 120, 5)
        .prefix(QStringLiteral("Quantidade de Benefícios por Classificação: "))
        .bold();
    QRExprTotal->X = 0;
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Quantidade Total de Benefícios: ")).bold();
    // Starts in the plain form, so a caller that wants no grouping need not call it.
    Agrupa(false);
}

void TFrmRelBeneficios::Agrupa(bool agrupado)
{
    QrpQrgAgrupamento->Header().Visible = agrupado;
    QrpQrgAgrupamento->Footer().Visible = agrupado;
    // The group header repeats the column titles under each class, so the general ones would be
    // printed twice if both showed.
    ColumnHeaderBand1->Visible = !agrupado;
    qrlClassificacaoDet->Visible = !agrupado;
    qrlClassificacaoTit->Visible = !agrupado;
    // Only the grouped form adds to the title; the constructor's call with false leaves it as set.
    if (agrupado) qrlTituloRel->Text += QStringLiteral(" Agrupado por Classificação");
}
