/*
 * Lays out and issues the receipt of one booking. The constructor sets up the page and calls
 * Monta, which places labels and fields by column name; Gera reads the booking and renders it
 * through a list source using those same names. Imprime joins the steps: it builds a fresh report,
 * previews the document and then stores the audit copy.
 */
#include "UCMIComprovante.h"

#include "Db.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UFuncaoGeral.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QDateTime>

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TfrmCMIComprovante::TfrmCMIComprovante()
{
    qrpPrincipal.Caption = S("Comprovante de Agendamento");
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Family = QStringLiteral("Arial");
    qrpPrincipal.Font.Size = 10;
    Monta();
}

// The first parameter sits in the join of the destination unit and the second in the where, so the
// centre's unit is passed before the code. The left joins keep the booking's row even when a name
// is not found.
QString TfrmCMIComprovante::SqlComprovante()
{
    return S("select ag.cod, ag.data, ag.hora, ag.pac_cod as codpaciente, pa.nome_pacientes, pa.nsus, ag.obsv, "
             "md.nome as medico, es.nome as especialidade, u1.nfan as UpsOrig, u2.nfan as UpsDest, ag.dtrecep "
             "from cmiagenda ag left join pacientes pa on pa.codi_pacientes = ag.pac_cod "
             "left join funcionarios md on md.cod = ag.med_cod left join ups u1 on u1.cod = ag.unid_cod "
             "left join ups u2 on u2.cod = ? left join atividadesp es on es.cod = ag.espec_cod where ag.cod = ?");
}

std::shared_ptr<TReportDocument> TfrmCMIComprovante::Gera(DbConnection& db, qint64 codigo, const QVariant& unidadeCmi)
{
    const auto linhas = db.select(SqlComprovante(), {unidadeCmi, codigo});
    if (linhas.isEmpty()) return nullptr;
    // These names follow the order of the select's columns, as the loop below pairs them by
    // position. A column added to the query in the middle must be added here at the same place.
    const QStringList nomes{S("COD"), S("DATA"), S("HORA"), S("CODPACIENTE"), S("NOME_PACIENTES"), S("NSUS"),
                            S("OBSV"), S("MEDICO"), S("ESPECIALIDADE"), S("UPSORIG"), S("UPSDEST"), S("DTRECEP")};
    QVector<QVariantList> valores;
    for (const auto& l : linhas) {
        QVariantList v;
        for (int i = 0; i < nomes.size(); ++i) v << l.value(i);
        valores << v;
    }
    TListReportSource fonte(nomes, valores);
    return qrpPrincipal.Render(fonte);
}

void TfrmCMIComprovante::GravaAuditoria(DbConnection& db, qint64 codigo, const QVariant& usuario)
{
    // The user's placeholder comes first in the text, inside the coalesce, hence the parameter
    // order. A code with no booking copies no row.
    db.execute(S("insert into audit_cmiagenda (cod, unid_cod, espec_cod, med_cod, pac_cod, consorig_cod, dtreg, data, hora, "
                 "obsv, tipo, sit, usuario_cod) select cod, unid_cod, espec_cod, med_cod, pac_cod, consorig_cod, dtreg, data, "
                 "hora, obsv, tipo, sit, coalesce(usuario_cod, ?) from cmiagenda where cod = ?"),
               {usuario, codigo});
}

bool TfrmCMIComprovante::Imprime(DbConnection& db, qint64 codigo, const QVariant& unidadeCmi, const QVariant& usuario)
{
    TfrmCMIComprovante rel;
    const auto documento = rel.Gera(db, codigo, unidadeCmi);
    // Without a document the method stops before the audit, so a receipt that could not be built
    // leaves no copy.
    if (!documento) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        return false;
    }
    TReportOutput::Preview(documento, QApplication::activeWindow());
    GravaAuditoria(db, codigo, usuario);
    return true;
}

void TfrmCMIComprovante::Monta()
{
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& cab = qrpPrincipal.PageHeader(40);
    // Without a coat of arms the labels keep their place, starting at 20.
    if (!brasao.isNull()) cab.AddPicture(0, 0, 18, 18, brasao);
    cab.AddLabel(20, 0, 170, 6, municipio).bold().size(12).center();
    cab.AddLabel(20, 6, 170, 5, dizer).center();
    cab.AddLabel(0, 20, 190, 7, S("Comprovante de Agendamento")).bold().size(13).center();
    // The time is taken while the layout is built, so it is the print time because Imprime creates
    // a new object for each receipt.
    const QDateTime agora = QDateTime::currentDateTime();
    cab.AddLabel(120, 30, 35, 5, S("Data: ") + agora.date().toString(S("dd/MM/yyyy")));
    cab.AddLabel(160, 30, 30, 5, S("Hora: ") + agora.time().toString(S("HH:mm")));

    TReportBand& b = qrpPrincipal.Detail(110);
    // Captions start at 0 and values at 44; 44 + 146 ends at 190, the right edge of the header
    // too.
    const auto rotulo = [&b](qreal y, const char* texto) { b.AddLabel(0, y, 42, 6, S(texto)).bold(); };
    rotulo(0, "Data da Consulta:");
    // An invalid or null date prints as blank; the hour below follows the same rule.
    b.AddCalc(44, 0, 40, 6, [](const TReportRow& r) {
        const QDate d = r.value(S("DATA")).toDate();
        return QVariant(d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString());
    });
    rotulo(8, "Horário Previsto:");
    b.AddCalc(44, 8, 40, 6, [](const TReportRow& r) {
        const QTime t = r.value(S("HORA")).toTime();
        return QVariant(t.isValid() ? t.toString(S("HH:mm")) : QString());
    });
    rotulo(16, "Unidade Marcadora:");
    b.AddField(44, 16, 146, 6, S("UPSORIG"));
    rotulo(24, "Especialidade:");
    b.AddField(44, 24, 146, 6, S("ESPECIALIDADE"));
    rotulo(32, "Servidor:");
    b.AddField(44, 32, 146, 6, S("MEDICO"));
    rotulo(40, "Paciente:");
    b.AddField(44, 40, 24, 6, S("CODPACIENTE"));
    b.AddField(70, 40, 120, 6, S("NOME_PACIENTES"));
    rotulo(48, "Cartão SUS:");
    b.AddField(44, 48, 60, 6, S("NSUS"));
    rotulo(56, "Observações:");
    // This field is 24 high and ends at 80, so the next row starts at 82 instead of following the
    // step of 8.
    b.AddField(44, 56, 146, 24, S("OBSV"));
    rotulo(82, "Número Agendamento:");
    b.AddField(44, 82, 40, 6, S("COD")).bold();
    rotulo(90, "Local de Consulta:");
    b.AddField(44, 90, 146, 6, S("UPSDEST"));
}
