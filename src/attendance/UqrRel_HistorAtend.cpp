/*
 * Lays out a patient history report and feeds its nested sections. The constructor fixes the bands
 * and registers two subdetails whose lambdas run a query for the Cod of the patient row they are
 * given. Their rows come from linhas, which reads a whole result inside one read transaction and
 * adds its size to a running total. QuickRepBeforePrint clears those totals and the summary band
 * prints them, so it has to run before the first patient's subdetails are asked for. The period,
 * the filters and the patient list are public fields to be filled before printing.
 */
#include "UqrRel_HistorAtend.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "URelCadastro.h"
#include "URelComum.h"
#include "URel_Recepcao.h"

REGISTRA_CLASSE(TfrmqrRel_HistorAtend);

namespace {

// Copies the result into memory, so the source returned needs neither the statement nor the
// transaction. The total is added to, not set: three calls that find 3, 0 and 2 rows leave it 5
// higher.
std::unique_ptr<TReportSource> linhas(const QString& sql, const QVariantList& params, qint64& total)
{
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    QStringList campos;
    QVector<QVariantList> rows;
    {
        // The inner block destroys the statement before the commit. Values are bound by position
        // from 0, so params must follow the order of the question marks in the SQL.
        DbStatement st(*tr, sql);
        for (const DbColumn& c : st.columns()) campos << c.name;
        for (int i = 0; i < params.size(); ++i) st.bind(i, params[i]);
        st.open();
        while (st.fetch()) rows << st.row();
    }
    tr->commit();
    total += rows.size();
    return std::make_unique<TListReportSource>(campos, rows);
}

} // namespace

TfrmqrRel_HistorAtend::TfrmqrRel_HistorAtend(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmqrRel_HistorAtend"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Histórico de Atendimentos"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(18, 1, 70, 5, QStringLiteral("Nome do Paciente"));
    ch.AddLabel(89, 1, 20, 5, QStringLiteral("Data Nasc."));
    ch.AddLabel(110, 1, 30, 5, QStringLiteral("Cartão SUS"));
    ch.AddLabel(141, 1, 10, 5, QStringLiteral("Sexo"));
    ch.AddLabel(152, 1, 38, 5, QStringLiteral("Bairro"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;   // bandDetPac
    d.Height = 6;
    d.Font.Bold = true;
    d.AddField(0, 1, 16, 4.5, QStringLiteral("Cod")).right();
    d.AddField(18, 1, 70, 4.5, QStringLiteral("Nome"));
    d.AddField(89, 1, 20, 4.5, QStringLiteral("DtNasc")).format(TReportFormat::Date());
    d.AddField(110, 1, 30, 4.5, QStringLiteral("CartaoSUS"));
    d.AddField(141, 1, 10, 4.5, QStringLiteral("Sexo"));
    d.AddField(152, 1, 38, 4.5, QStringLiteral("Bairro"));
    // The lambda keeps this and reads the period and filters when the rows are requested, so they
    // can be set after the report is constructed.
    SubDetAtend = &qrpPrincipal.Data().AddSubDetail(
        [this](const TReportRow& p) { return atendimentos(p.value(QStringLiteral("Cod"))); });
    TReportBand& ha = SubDetAtend->Header(5);   // strbAtend
    ha.Font.Bold = true;
    ha.AddLabel(6, 0.5, 18, 4.5, QStringLiteral("Data Atend."));
    ha.AddLabel(26, 0.5, 50, 4.5, QStringLiteral("Profissional"));
    ha.AddLabel(78, 0.5, 52, 4.5, QStringLiteral("Motivo"));
    ha.AddLabel(132, 0.5, 32, 4.5, QStringLiteral("Unidade"));
    ha.AddLabel(166, 0.5, 24, 4.5, QStringLiteral("Nro.FAA"));
    TReportBand& da = SubDetAtend->Detail(4.5);
    da.AddField(6, 0.2, 18, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    da.AddField(26, 0.2, 50, 4, QStringLiteral("NOME"));
    da.AddField(78, 0.2, 52, 4, QStringLiteral("MOT"));
    da.AddField(132, 0.2, 32, 4, QStringLiteral("NFAN"));
    da.AddCalc(166, 0.2, 24, 4, [](const TReportRow& r) { return QVariant(CodigoFAARelatorio(r.str(QStringLiteral("COD")))); });
    SubDetMedic = &qrpPrincipal.Data().AddSubDetail(
        [this](const TReportRow& p) { return medicamentos(p.value(QStringLiteral("Cod"))); });
    TReportBand& hm = SubDetMedic->Header(5);   // strbMedic
    hm.Font.Bold = true;
    hm.AddLabel(6, 0.5, 80, 4.5, QStringLiteral("Medicamentos"));
    hm.AddLabel(88, 0.5, 20, 4.5, QStringLiteral("Quantidade")).right();
    hm.AddLabel(112, 0.5, 20, 4.5, QStringLiteral("Data Retir."));
    hm.AddLabel(134, 0.5, 12, 4.5, QStringLiteral("Dias")).right();
    hm.AddLabel(150, 0.5, 20, 4.5, QStringLiteral("Distrib."));
    TReportBand& dm = SubDetMedic->Detail(4.5);
    dm.AddField(6, 0.2, 80, 4, QStringLiteral("NOMEABR"));
    dm.AddField(88, 0.2, 20, 4, QStringLiteral("QTD")).right();
    dm.AddField(112, 0.2, 20, 4, QStringLiteral("DATA")).format(TReportFormat::Date());
    dm.AddField(134, 0.2, 12, 4, QStringLiteral("DIAS")).right();
    dm.AddField(150, 0.2, 20, 4, QStringLiteral("COD"));
    TReportBand& s = *SummaryBand1;   // qrbandSumario
    s.Height = 7;
    s.Font.Bold = true;
    QRExprTotal->Visible = false;
    s.AddCount(0, 1, 50, 5).suffix(QStringLiteral(" pacientes"));
    // Reads the member when the band is evaluated; a copy captured here would stay at its value
    // from construction.
    s.AddCalc(55, 1, 50, 5, [this](const TReportRow&) { return QVariant(QString::number(TotalAtend) + QStringLiteral(" atendimentos")); });
    s.AddCalc(110, 1, 50, 5, [this](const TReportRow&) { return QVariant(QString::number(TotalMedic) + QStringLiteral(" medicamentos")); });
}

void TfrmqrRel_HistorAtend::QuickRepBeforePrint()
{
    // Without this reset a second run of the same report would add to the first: 12 attendances
    // would be shown as 24.
    TotalAtend = 0;
    TotalMedic = 0;
    qrlTituloRel->Text = QStringLiteral("Histórico de Atendimentos de ") + DataInicial.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" a ") + DataFinal.toString(QStringLiteral("dd/MM/yyyy"));
    qrpPrincipalBeforePrint();
}

std::unique_ptr<TReportSource> TfrmqrRel_HistorAtend::Pacientes() const
{
    // Names and row values pair up by position, so cdsPaciente must keep this order. It is not the
    // printed one: Bairro is fourth here but the last column on paper.
    return std::make_unique<TListReportSource>(
        QStringList{QStringLiteral("Cod"), QStringLiteral("Nome"), QStringLiteral("DtNasc"), QStringLiteral("Bairro"),
                    QStringLiteral("CartaoSUS"), QStringLiteral("Sexo")},
        cdsPaciente);
}

std::unique_ptr<TReportSource> TfrmqrRel_HistorAtend::atendimentos(const QVariant& paciente)
{
    QVariantList params{paciente, DataInicial, DataFinal};
    // The inner join drops an attendance whose unit is not in UPS, while the left join keeps one
    // with no matching professional and leaves its name empty.
    QString sql = QStringLiteral("select A.COD, A.MOT, A.DATA, F.NOME, U.NFAN from ATENDNOVO A "
                                 "inner join UPS U on U.COD = A.UNID left join FUNCIONARIOS F on F.COD = A.MED "
                                 "where A.PAC = ? and A.DATA between ? and ?");
    // An exists test rather than a join, so a professional with two medical occupations in the
    // unit still gives one row per attendance.
    if (ExerceMedicina)
        sql += QStringLiteral(" and exists (select 1 from FUNCESP FE inner join CBO C on C.CODIGO = FE.CBO "
                              "where FE.CODFUNC = A.MED and FE.UNID = A.UNID and C.MEDICO = 1)");
    // The list condition comes after the three fixed placeholders, and params already holds their
    // values, so text and values stay in step.
    if (FiltraMedico) sql += RelComum::Lista(QStringLiteral("A.MED"), ListaMedicos, params);
    sql += QStringLiteral(" order by A.DATA, A.COD");
    return linhas(sql, params, TotalAtend);
}

std::unique_ptr<TReportSource> TfrmqrRel_HistorAtend::medicamentos(const QVariant& paciente)
{
    // The empty source has the same column names as the query below, and TotalMedic is left as it
    // is, so the summary shows 0.
    if (!ListaMedicamentos) return std::make_unique<TListReportSource>(
            QStringList{QStringLiteral("NOMEABR"), QStringLiteral("QTD"), QStringLiteral("DATA"), QStringLiteral("DIAS"), QStringLiteral("COD")},
            QVector<QVariantList>{});
    // The total counts dispensed lines, not units: one row with QTD 30 adds 1. Both end dates are
    // included by between.
    return linhas(QStringLiteral("select M.NOMEABR, D2.QTD, DT.DATA, D2.DIAS, DT.COD from DISTRIB2 D2 "
                                 "inner join DISTRIB DT on DT.COD = D2.CODDISTR inner join MEDIC M on M.COD = D2.CODMED "
                                 "where DT.CODPA = ? and DT.DATA between ? and ? order by DT.DATA, M.NOMEABR"),
                  {paciente, DataInicial, DataFinal}, TotalMedic);
}
