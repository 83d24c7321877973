/*
 * Prints a checklist grouped by VSCABROTEIRO, with an X in one of three answer columns. The
 * constructor fixes the layout and a query without parameters that lists the items, while Prepara
 * loads the answers of one establishment into Respostas. The calculated cells read that map as
 * rows are printed, so Prepara has to run before the report is rendered; otherwise the answer
 * cells stay blank.
 */
#include "URel_InspecaoSanit.h"

#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"

TfrmRel_InspecaoSanit::TfrmRel_InspecaoSanit(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_InspecaoSanit"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Portrait;
    RelCadastro::Cabecalho(*this, QStringLiteral("Roteiro de Inspeção"));
    PageHeaderBand1->AddLabel(40, 16, 110, 5, QStringLiteral("Vigilância Sanitária")).bold();
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 12;
    ch.Font.Bold = true;
    ch.AddLabel(150, 0, 40, 5, QStringLiteral("Avaliação"));
    ch.AddLabel(150, 6, 12, 5, QStringLiteral("Sim"));
    ch.AddLabel(163, 6, 12, 5, QStringLiteral("Não"));
    ch.AddLabel(176, 6, 12, 5, QStringLiteral("N/A"));
    ch.AddHLine(11.5);
    TReportGroup& grupo = qrpPrincipal.AddGroup(QStringLiteral("VSCABROTEIRO"));
    grupo.Header(7).AddField(0, 1, 190, 5, QStringLiteral("GRUPO")).bold();
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 20, 4.5, QStringLiteral("CODESTR"));
    TReportItem& descricao = DetailBand1->AddField(22, 0.5, 126, 4.5, QStringLiteral("DESCRICAO"));
    descricao.Stretch = true;
    const QStringList respostas{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("NA")};
    // The cells start at 152, 165 and 178, below the Sim, Não and N/A headings. An item missing
    // from Respostas yields an empty string, which equals none of the three answers, so its cells
    // stay blank.
    for (int i = 0; i < 3; ++i) {
        const QString r = respostas[i];
        DetailBand1->AddCalc(152 + 13 * i, 0.5, 10, 4.5, [this, r](const TReportRow& row) {
            return QVariant(Respostas.value(row.value(QStringLiteral("COD")).toLongLong()) == r ? QStringLiteral("X") : QString());
        });
    }
    SummaryBand1->Visible = false;
    // Ordering by the group key first keeps the items of a group together; otherwise its header
    // would repeat.
    cdsPrincipal->CommandText =
        QStringLiteral("select r.vscabroteiro, c.descricao as grupo, r.cod, r.codestr, r.descricao from vsroteiro r "
                       "inner join vscabroteiro c on c.cod = r.vscabroteiro order by r.vscabroteiro, r.codestr1");
}

void TfrmRel_InspecaoSanit::Prepara(const QDate& data, qint64 estab)
{
    Respostas.clear();
    DbConnection& con = dmConexao->SQLConexao;
    // With several inspections on one day the highest cod wins. With none, the map stays empty and
    // the checklist comes out unanswered.
    const QVariant inspecao = con.selectValue(
        QStringLiteral("select first 1 cod from vsinspecao where data = ? and estab = ? order by cod desc"), {data, estab});
    if (inspecao.isValid())
        for (const QVariantList& r : con.select(QStringLiteral("select vsroteiro, estado from vsinspecao2 where vsinspecao = ?"),
                                                {inspecao}))
            Respostas.insert(r.value(0).toLongLong(), r.value(1).toString().trimmed());
    const QString nome = con.selectValue(QStringLiteral("select nfantasia from estab where cod = ?"), {estab}).toString();
    qrlTituloRel->Text = QStringLiteral("Roteiro de Inspeção");
    // A call adds new labels instead of replacing old ones, so use one report instance per call.
    PageHeaderBand1->AddLabel(0, 22, 60, 5, QStringLiteral("Data: ") + TFuncaoGeral::FormataData(data));
    PageHeaderBand1->AddLabel(60, 22, 130, 5, QStringLiteral("Estabelecimento: ") + nome);
    // The two labels end at 22 + 5 = 27, hence the minimum height of 28.
    if (PageHeaderBand1->Height < 28) PageHeaderBand1->Height = 28;
}
