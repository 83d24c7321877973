#include "URel_VacinAtras.h"

#include "ClassRegistry.h"
#include "Db.h"

REGISTRA_CLASSE(TfrmRel_VacinAtras_Vac);
REGISTRA_CLASSE(TfrmRel_VacinAtras_Pac);

void DefineCamposVacinasAtrasadas(TClientDataSet* ds)
{
    const std::pair<const char*, int> textos[] = {{"CODPAC", 20},  {"NOMEPAC", 40},    {"CODVAC", 20},  {"NOMEVAC", 30},
                                                  {"NOMEBAIRRO", 30}, {"NOMERUA", 30}, {"NUMERO", 20}, {"FONE", 20},
                                                  {"CELULAR", 20}, {"NOMEDOSE", 20},   {"ENDERECO", 80}};
    for (const auto& [nome, tamanho] : textos) ds->AddField(QString::fromLatin1(nome), DbType::Varchar, tamanho);
    ds->AddField(QStringLiteral("NASCTO"), DbType::Date);
    ds->AddField(QStringLiteral("DIAS"), DbType::Integer);
    ds->CreateDataSet();
}

TfrmRel_VacinAtras_Vac::TfrmRel_VacinAtras_Vac(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_VacinAtras_Vac"));
    QRExprTotal->Visible = false;
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 0, 60, 5, QStringLiteral("Nome do Paciente"));
    ColumnHeaderBand1->AddLabel(62, 0, 20, 5, QStringLiteral("Data Nascto"));
    ColumnHeaderBand1->AddLabel(84, 0, 50, 5, QStringLiteral("Endereço"));
    ColumnHeaderBand1->AddLabel(136, 0, 40, 5, QStringLiteral("Dose"));
    ColumnHeaderBand1->AddLabel(178, 0, 18, 5, QStringLiteral("Dias Atraso")).right();
    // Vaccines and patients break by their codes: two of one name are two groups.
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODVAC"));
    TReportBand& h = QRGroup1->Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 16, 5, QStringLiteral("Vacina.:"));
    h.AddField(18, 1, 120, 5, QStringLiteral("NOMEVAC"));
    QRGroup1->Footer(2);
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 60, 5, QStringLiteral("NOMEPAC"));
    DetailBand1->AddField(62, 0, 20, 5, QStringLiteral("NASCTO"));
    DetailBand1->AddField(84, 0, 50, 5, QStringLiteral("ENDERECO"));
    DetailBand1->AddField(136, 0, 40, 5, QStringLiteral("NOMEDOSE"));
    DetailBand1->AddField(178, 0, 18, 5, QStringLiteral("DIAS")).right();
}

TfrmRel_VacinAtras_Pac::TfrmRel_VacinAtras_Pac(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_VacinAtras_Pac"));
    QRExprTotal->Visible = false;
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(18, 0, 90, 5, QStringLiteral("Nome da Vacina"));
    ColumnHeaderBand1->AddLabel(110, 0, 50, 5, QStringLiteral("Dose"));
    ColumnHeaderBand1->AddLabel(162, 0, 30, 5, QStringLiteral("Dias Atraso")).center();
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODPAC"));
    TReportBand& h = QRGroup1->Header(13);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 20, 5, QStringLiteral("Paciente.:"));
    h.AddField(22, 1, 100, 5, QStringLiteral("NOMEPAC"));
    h.AddLabel(126, 1, 22, 5, QStringLiteral("Data Nascto"));
    h.AddField(150, 1, 30, 5, QStringLiteral("NASCTO"));
    h.AddLabel(0, 7, 20, 5, QStringLiteral("Endereço.:"));
    h.AddField(22, 7, 170, 5, QStringLiteral("ENDERECO"));
    QRGroup1->Footer(2);
    DetailBand1->Height = 5;
    DetailBand1->AddField(18, 0, 90, 5, QStringLiteral("NOMEVAC"));
    DetailBand1->AddField(110, 0, 50, 5, QStringLiteral("NOMEDOSE"));
    DetailBand1->AddField(162, 0, 30, 5, QStringLiteral("DIAS")).center();
}
