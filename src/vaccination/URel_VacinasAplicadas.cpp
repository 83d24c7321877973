#include "URel_VacinasAplicadas.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_VacinasAplicadas);

TfrmRel_VacinasAplicadas::TfrmRel_VacinasAplicadas(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_VacinasAplicadas"));
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    qrlblColuna1 = &ColumnHeaderBand1->AddLabel(0, 0, 62, 5, QStringLiteral("Nome do Paciente"));
    qrlblColuna2 = &ColumnHeaderBand1->AddLabel(64, 0, 44, 5, QStringLiteral("Nome da Vacina"));
    ColumnHeaderBand1->AddLabel(110, 0, 20, 5, QStringLiteral("Data"));
    ColumnHeaderBand1->AddLabel(132, 0, 30, 5, QStringLiteral("Dose"));
    ColumnHeaderBand1->AddLabel(164, 0, 20, 5, QStringLiteral("Lote"));
    ColumnHeaderBand1->AddLabel(186, 0, 10, 5, QStringLiteral("Idade")).right();
    qrgrpQuebra = &qrpPrincipal.AddGroup(QStringLiteral("NOMEPAC"));
    qrgrpQuebra->Name = QStringLiteral("qrgrpQuebra");
    TReportBand& h = qrgrpQuebra->Header(7);
    h.Font.Bold = true;
    qrlblQuebra = &h.AddLabel(0, 1, 18, 5, QStringLiteral("Paciente.:"));
    qrdbQuebra = &h.AddField(20, 1, 70, 5, QStringLiteral("NOMEPAC"));
    qrlblNascto = &h.AddLabel(92, 1, 22, 5, QStringLiteral("Data Nascto"));
    qrdbNascto = &h.AddField(116, 1, 20, 5, QStringLiteral("NASCTO"));
    qrlblBairro = &h.AddLabel(138, 1, 14, 5, QStringLiteral("Bairro.:"));
    qrdbBairro = &h.AddField(154, 1, 42, 5, QStringLiteral("NOMEBAI"));
    qrgrpQuebra->Footer(0);
    DetailBand1->Height = 5;
    qrdbColuna1 = &DetailBand1->AddField(0, 0, 62, 5, QStringLiteral("NOMEPAC"));
    qrdbColuna2 = &DetailBand1->AddField(64, 0, 44, 5, QStringLiteral("NOMEVAC"));
    DetailBand1->AddField(110, 0, 20, 5, QStringLiteral("DATA"));
    DetailBand1->AddField(132, 0, 30, 5, QStringLiteral("NOMEDOSE"));
    DetailBand1->AddField(164, 0, 20, 5, QStringLiteral("LOTE"));
    DetailBand1->AddField(186, 0, 10, 5, QStringLiteral("IDADEPAC")).right();
    QRExprTotal->X = 100;
    QRExprTotal->W = 96;
    QRExprTotal->suffix(QStringLiteral(" vacinas aplicadas"));
}
