/*
 * Holds the two layouts of the patient transport report and the reader of the summary's rows.
 * Linhas turns several statements into one flat list in which each row carries its section number
 * and section total, and the summary layout breaks on that number to print a heading for each
 * section. The patient list gets its columns and general count in the constructor; its group
 * exists after Quebra is called, which has to happen before printing.
 */
#include "U_rel_transporte.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"

REGISTRA_CLASSE(Tfrm_rel_transporte);
REGISTRA_CLASSE(Tfrm_rel_transporte_paciente);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
constexpr qreal kLinha = 5;
}

Tfrm_rel_transporte::Tfrm_rel_transporte(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_transporte"));
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->Text = S("Relatório de Transporte de Pacientes");
    ColumnHeaderBand1->Height = 0;
    ColumnHeaderBand1->Visible = false;
    SummaryBand1->Visible = false;
    QRExprTotal->Visible = false;
    TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("SECAO"));
    TReportBand& h = g.Header(13);
    h.AddCalc(0, 2, 80, 6, [](const TReportRow& r) {
         static const char* nomes[] = {"Motivo", "Especialidade", "Veículo", "Motorista"};
         // SECAO counts from 1 and the array from 0, so section 3 reads nomes[2], "Veículo". A
         // number outside 1 to 4 gives an empty heading instead of reading past the array.
         const int s = int(r.integer(QStringLiteral("SECAO")));
         return QVariant(s >= 1 && s <= 4 ? S(nomes[s - 1]) : QString());
     }).bold().size(10);
    h.AddField(100, 2, 60, 6, QStringLiteral("TOTAL")).prefix(QStringLiteral("Total.: ")).bold();
    h.AddLabel(160, 7, 30, kLinha, QStringLiteral("Quant.")).bold().right();
    h.AddHLine(12.5);
    TReportBand& d = *DetailBand1;
    d.Height = kLinha;
    d.AddField(0, 0, 150, kLinha, QStringLiteral("NOME"));
    d.AddField(160, 0, 30, kLinha, QStringLiteral("QTD")).right();
}

std::unique_ptr<TReportSource> Tfrm_rel_transporte::Linhas(const QStringList& sqls, const QVariantList& params, int* quantas)
{
    QVector<QVariantList> linhas;
    // One read transaction covers all the statements, and it is committed once their rows have
    // been copied into linhas.
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    int secao = 0;
    for (const QString& sql : sqls) {
        // The section number is the position of the statement in sqls, so the caller must keep the
        // order of the headings: motive, speciality, vehicle, driver. A statement without rows
        // still uses up its number. Each one receives the same params and must have placeholders
        // to match.
        ++secao;
        const auto rows = tr->select(sql, params);
        qint64 total = 0;
        // A first pass adds up the counts, because the total is printed in the header, before the
        // section's rows. Counts of 3 and 5 put TOTAL 8 on both rows. The name is read from the
        // second column of the result and the count from the third.
        for (const QVariantList& l : rows) total += l.value(2).toLongLong();
        for (const QVariantList& l : rows) linhas.append(QVariantList{secao, l.value(1), l.value(2), total});
    }
    tr->commit();
    // Gives the number of rows in the list, not the sum of the counts; 0 means there is nothing to
    // print.
    if (quantas) *quantas = int(linhas.size());
    return std::make_unique<TListReportSource>(
        QStringList{QStringLiteral("SECAO"), QStringLiteral("NOME"), QStringLiteral("QTD"), QStringLiteral("TOTAL")}, linhas);
}

Tfrm_rel_transporte_paciente::Tfrm_rel_transporte_paciente(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_transporte_paciente"));
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->Text = S("Relatório de Transporte de Pacientes");
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 7;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 18, kLinha, S("Código"));
    ch.AddLabel(20, 1, 90, kLinha, S("Nome do Paciente"));
    ch.AddLabel(112, 1, 22, kLinha, QStringLiteral("Data Nascto"));
    ch.AddLabel(136, 1, 30, kLinha, QStringLiteral("Telefone"));
    ch.AddLabel(168, 1, 22, kLinha, QStringLiteral("Data Viagem"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = kLinha;
    // The cells repeat the positions and widths of the headings above, so a column has to be moved
    // in both places.
    d.AddField(0, 0, 18, kLinha, QStringLiteral("CODPAC"));
    d.AddField(20, 0, 90, kLinha, QStringLiteral("NOME_PACIENTES"));
    d.AddField(112, 0, 22, kLinha, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    d.AddField(136, 0, 30, kLinha, QStringLiteral("FONE_PACIENTES"));
    d.AddField(168, 0, 22, kLinha, QStringLiteral("DATASAIDA")).format(TReportFormat::Date());
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 8;
    SummaryBand1->AddLabel(100, 2, 60, kLinha, QStringLiteral("Total Geral de Pacientes:")).bold().right();
    SummaryBand1->AddCount(162, 2, 28, kLinha).bold().right();
}

void Tfrm_rel_transporte_paciente::Quebra(const QString& rotulo, const QString& coluna, bool avancaPagina)
{
    // Each call adds another group, so it is meant to be called once per report. The function
    // copies coluna because it runs at printing time, when the argument may be gone.
    QRGroup1 = &qrpPrincipal.AddGroup([coluna](const TReportRow& r) { return QVariant(r.str(coluna)); });
    TReportBand& h = QRGroup1->Header(8);
    qrlQuebra = &h.AddLabel(0, 1.5, 30, 6, rotulo).bold().size(10);
    qrdbQuebra = &h.AddField(31, 1.5, 150, 6, coluna).bold().size(10);
    h.ForceNewPage = avancaPagina;
    // The two flags are opposites: either each group opens a page, or groups run on and the header
    // is repeated where one crosses to a new page.
    h.RepeatOnNewPage = !avancaPagina;
    TReportBand& f = QRGroup1->Footer(7);
    f.AddLabel(100, 1, 60, kLinha, QStringLiteral("Total Parcial de Pacientes:")).bold().right();
    f.AddCount(162, 1, 28, kLinha).bold().right();
}
