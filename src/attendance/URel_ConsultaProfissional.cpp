/*
 * Builds a report of production lines grouped by unit, optionally by speciality, and by
 * professional, with sums of QTD and row counts in the footers and the summary.
 * QuebraEspecialidade switches the speciality level on or off, and ContaPacientes stores the
 * distinct patient names per professional group for the footer to look up while printing. Both
 * sides of that lookup build their key from camposChave, which depends on the chosen mode. So the
 * mode is set first, then the patients are counted, then the report is printed.
 */
#include "URel_ConsultaProfissional.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "URelCadastro.h"
#include "URelComum.h"

#include <QSet>

REGISTRA_CLASSE(TfrmRel_ConsultaProfissional);

TfrmRel_ConsultaProfissional::TfrmRel_ConsultaProfissional(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ConsultaProfissional"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Relatório de Consultas"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 18, 5, QStringLiteral("Data"));
    ch.AddLabel(19, 1, 16, 5, QStringLiteral("Quantidade")).right();
    ch.AddLabel(37, 1, 50, 5, QStringLiteral("Procedimentos deste atendimento"));
    ch.AddLabel(88, 1, 12, 5, QStringLiteral("C.B.O."));
    ch.AddLabel(101, 1, 55, 5, QStringLiteral("Paciente"));
    ch.AddLabel(157, 1, 20, 5, QStringLiteral("Data Nascto"));
    ch.AddLabel(178, 1, 12, 5, QStringLiteral("Idade")).right();
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 18, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(19, 0.5, 16, 4.5, QStringLiteral("QTD")).right();
    d.AddField(37, 0.5, 50, 0, QStringLiteral("PROCED")).memo();
    d.AddField(88, 0.5, 12, 4.5, QStringLiteral("CBO"));
    d.AddField(101, 0.5, 55, 4.5, QStringLiteral("NOMEPAC"));
    d.AddField(157, 0.5, 20, 4.5, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    d.AddField(178, 0.5, 12, 4.5, QStringLiteral("IDADE")).right();

    // Units, specialities and professionals break by their codes: two of one
    // name are two groups.
    grpUnidade = &qrpPrincipal.AddGroup(QStringLiteral("UNID"));
    TReportBand& hu = grpUnidade->Header(7);
    hu.Font.Bold = true;
    hu.AddLabel(0, 1, 32, 5, QStringLiteral("Unidade de Saúde:"));
    hu.AddField(33, 1, 150, 5, QStringLiteral("NFAN"));
    // The speciality group is created in both modes, between unit and professional, so switching
    // modes changes its key and visibility but not the nesting.
    grpEspecialidade = &qrpPrincipal.AddGroup(QStringLiteral("CBO"));
    TReportBand& he = grpEspecialidade->Header(28 * 25.4 / 96.0);
    he.Font.Bold = true;
    he.AddLabel(4, 1, 26, 5, QStringLiteral("Especialidade:"));
    he.AddField(31, 1, 150, 5, QStringLiteral("ESPEC"));
    // This footer holds no items and just adds about 1.3 mm of space after a speciality.
    grpEspecialidade->Footer(5 * 25.4 / 96.0);
    grpProfissional = &qrpPrincipal.AddGroup(QStringLiteral("FUNC"));
    TReportBand& hp = grpProfissional->Header(6);
    hp.Font.Bold = true;
    hp.AddLabel(8, 0.5, 22, 5, QStringLiteral("Profissional"));
    hp.AddField(31, 0.5, 150, 5, QStringLiteral("NOMEFUNC"));

    TReportBand& fp = grpProfissional->Footer(7);
    fp.AddLabel(0, 1, 24, 5, QStringLiteral("Procedimentos:"));
    // QTD is summed for procedures, while the count further on takes rows: two rows with QTD 3 and
    // 1 give 4 procedures and 2 attendances.
    fp.AddSum(19, 1, 16, 5, QStringLiteral("QTD")).right();
    // The professional's counter is the number of lines of the group.
    fp.AddCalc(40, 1, 150, 5, [this](const TReportRow& r) {
        // The map is read when the footer prints, not when the layout is built. A key that was not
        // counted shows 0. The text ends in an open caption whose number comes from the row count
        // placed at 150.
        return QVariant(QStringLiteral("Pacientes atendidos.: %1        Atendimentos.: ").arg(m_pacientes.value(chave(r))));
    });
    fp.AddCount(150, 1, 20, 5).right();
    fp.AddHLine(6.5);
    TReportBand& fu = grpUnidade->Footer(12);
    fu.Font.Bold = true;
    fu.AddLabel(0, 1, 60, 5, QStringLiteral("Total de Procedimentos da UPS:"));
    fu.AddSum(61, 1, 20, 5, QStringLiteral("QTD")).right();
    fu.AddLabel(0, 6, 60, 5, QStringLiteral("Total de Atendimentos na UPS: "));
    fu.AddCount(61, 6, 20, 5).right();
    TReportBand& s = *SummaryBand1;
    s.Height = 12;
    s.Font.Bold = true;
    QRExprTotal->Visible = false;
    s.AddLabel(0, 1, 60, 5, QStringLiteral("Total Geral de Atendimentos: "));
    s.AddCount(61, 1, 20, 5).right();
    s.AddLabel(0, 6, 60, 5, QStringLiteral("Total Geral de Procedimentos:"));
    s.AddSum(61, 6, 20, 5, QStringLiteral("QTD")).right();
    // Starts in the plain mode, which brings key, bands and title in line with m_especialidade. It
    // needs the group and its bands to exist already.
    QuebraEspecialidade(false);
}

void TfrmRel_ConsultaProfissional::QuebraEspecialidade(bool quebra)
{
    // The flag also changes the fields of the patient key, so counts made under the other mode no
    // longer match and ContaPacientes has to run again.
    m_especialidade = quebra;
    // Without the break the speciality group has no expression and no height.
    grpEspecialidade->KeyField.clear();
    // A constant key never changes from row to row, so the group cannot break. KeyField is cleared
    // beforehand because AddGroup was given "CBO".
    grpEspecialidade->Key = quebra ? TReportCalc() : TReportCalc([](const TReportRow&) { return QVariant(0); });
    if (quebra) grpEspecialidade->KeyField = QStringLiteral("CBO");
    grpEspecialidade->Header().Visible = quebra;
    grpEspecialidade->Footer().Visible = quebra;
    qrlTituloRel->Text = quebra ? QStringLiteral("Relatório de Consultas por Especialidade") : QStringLiteral("Relatório de Consultas");
}

QStringList TfrmRel_ConsultaProfissional::camposChave() const
{
    // A professional working under two CBO codes in one unit has two patient counts with the break
    // and a single one without it.
    return m_especialidade ? QStringList{QStringLiteral("UNID"), QStringLiteral("CBO"), QStringLiteral("FUNC")}
                           : QStringList{QStringLiteral("UNID"), QStringLiteral("FUNC")};
}

QString TfrmRel_ConsultaProfissional::chave(const TReportRow& r) const
{
    // This text has to equal what the dataset overload builds for the same row, or the footer
    // finds no count.
    return RelComum::ChaveCodigos(camposChave())(r).toString();
}

QString TfrmRel_ConsultaProfissional::chave(const TClientDataSet& ds) const
{
    QStringList partes;
    for (const QString& c : camposChave()) partes << ds.Value(c).toString();
    // The control character keeps the parts apart: codes 1 and 23 do not yield the same key as 12
    // and 3.
    return partes.join(QLatin1Char('\x1f'));
}

void TfrmRel_ConsultaProfissional::ContaPacientes(const TClientDataSet& linhas)
{
    // The rows come sorted by unit, [speciality,] professional: a key is one group.
    m_pacientes.clear();
    // A set per group counts a repeated name once: rows for Ana, Ana and Bruno give 2 patients.
    // Namesakes within a group also count as one.
    QHash<QString, QSet<QString>> nomes;
    // Walking the rows moves the cursor, which a const dataset does not allow; the row values are
    // left unchanged.
    auto& ds = const_cast<TClientDataSet&>(linhas);
    for (ds.First(); !ds.Eof(); ds.Next()) nomes[chave(ds)].insert(ds.Value(QStringLiteral("NOMEPAC")).toString());
    // Leaves the cursor on the first row, not where the caller had it.
    ds.First();
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it) m_pacientes.insert(it.key(), int(it.value().size()));
}
