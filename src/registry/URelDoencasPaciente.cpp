/*
 * Lays out a list of diseases grouped by patient: a bold heading with the patient's data, one line
 * per disease under it and the number of patients at the end. The constructor builds the bands
 * once and binds them to the rows by column name. Prepara then changes only properties of those
 * bands, so it runs after construction and before the print.
 */
#include "URelDoencasPaciente.h"

#include "ClassRegistry.h"
#include "URelCadastro.h"

REGISTRA_CLASSE(TFrmRelDoencasPacientes);

// The match is exact: "F" and "M" give a word, while an empty code or a lower case "f" gives a
// null string and leaves the cell blank.
QString TFrmRelDoencasPacientes::Sexo(const QString& codigo)
{
    if (codigo == QLatin1String("F")) return QStringLiteral("Feminino");
    if (codigo == QLatin1String("M")) return QStringLiteral("Masculino");
    return QString();
}

TFrmRelDoencasPacientes::TFrmRelDoencasPacientes(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDoencasPacientes"));
    cdsPrincipal->Name = QStringLiteral("sdsPacDoencas");
    RelCadastro::Cabecalho(*this, QStringLiteral("Relatório de Patologias por Paciente"));
    ColumnHeaderBand1->Visible = false;
    // The patient breaks by code: two patients of one name are two groups.
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODI_PACIENTES"));
    TReportBand& h = QRGroup1->Header(19);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 16, 5, QStringLiteral("Paciente:"));
    h.AddField(18, 1, 16, 5, QStringLiteral("CODI_PACIENTES")).right();
    h.AddField(36, 1, 150, 5, QStringLiteral("NOME_PACIENTES"));
    h.AddLabel(0, 7, 20, 5, QStringLiteral("Cartão SUS:"));
    h.AddField(22, 7, 40, 5, QStringLiteral("NSUS"));
    h.AddLabel(66, 7, 12, 5, QStringLiteral("Sexo:"));
    h.AddCalc(79, 7, 30, 5, [](const TReportRow& r) { return QVariant(Sexo(r.str(QStringLiteral("SEXO_PACIENTES")))); });
    h.AddLabel(112, 7, 12, 5, QStringLiteral("Idade:"));
    // A null age is caught first, or the suffix would be added all the same; an IDADE of 42 prints
    // "42 anos".
    h.AddCalc(125, 7, 30, 5, [](const TReportRow& r) {
        return r.isNull(QStringLiteral("IDADE")) ? QVariant(QString())
                                                 : QVariant(r.str(QStringLiteral("IDADE")) + QStringLiteral(" anos"));
    });
    h.AddLabel(18, 13, 40, 5, QStringLiteral("Doenças")).underline();
    DetailBand1->Height = 5;
    DetailBand1->ZebraColor = QColor(0xDD, 0xDD, 0xDD);
    DetailBand1->AddField(18, 0.5, 16, 4.5, QStringLiteral("COD")).right();
    DetailBand1->AddField(36, 0.5, 150, 4.5, QStringLiteral("NOME"));
    QRGroup1->Footer(3).AddHLine(1.5);
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 7;
    // Counts groups, not rows: a patient with three diseases adds 1.
    SummaryBand1->AddGroupCount(0, 1, 80, 5, *QRGroup1).prefix(QStringLiteral("Total Pacientes: ")).bold();
}

void TFrmRelDoencasPacientes::Prepara(bool zebrado, bool avancaPagina)
{
    Zebrado = zebrado;
    DetailBand1->Zebra = zebrado ? TZebra::OddLines : TZebra::Off;
    QRGroup1->Header().ForceNewPage = avancaPagina;
}
