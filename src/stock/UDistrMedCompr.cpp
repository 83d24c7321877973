/*
 * Gathers what a medicine withdrawal receipt prints and lays it out as a one-copy page report. Le
 * reads the header and items of a saved dispensing into a plain data object, and the form's
 * constructor turns that object into bands, labels and fields. Gera then renders the report with
 * the items as its rows. The field names of the item list tie the two halves together, because the
 * detail band finds its values through them. The crest and the column layout are static, so they
 * need no receipt object.
 */
#include "UDistrMedCompr.h"

#include "Db.h"
#include "ReportDocument.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <QDate>

const QString TfrmDistrMedCompr::Titulo = QStringLiteral("Comprovante de Retirada de Medicamento");

// The order must match both the select in Le and the values it puts in each row, since names and
// values are paired by position.
QStringList TDadosDistrMedCompr::CamposItens()
{
    return {QStringLiteral("CODDISTR"), QStringLiteral("CODMED"), QStringLiteral("NOME"),
            QStringLiteral("QTD"),      QStringLiteral("VALID"),  QStringLiteral("LOTE")};
}

// Each call builds a fresh source over Itens, which the caller then owns.
std::unique_ptr<TReportSource> TDadosDistrMedCompr::FonteItens() const
{
    return std::make_unique<TListReportSource>(CamposItens(), Itens);
}

// Patient code and name given by the caller win, and the stored ones only fill blanks. The user
// and the observation always come from the database.
TDadosDistrMedCompr TDadosDistrMedCompr::Le(DbConnection& db, qint64 codigo, const QString& data,
                                            const QString& codigoPaciente, const QString& nomePaciente)
{
    TDadosDistrMedCompr d;
    d.Codigo = QString::number(codigo);
    d.Data = data;
    d.CodigoPaciente = codigoPaciente;
    d.NomePaciente = nomePaciente;
    const auto cab = db.select(QStringLiteral("select u.CODIGO, u.NOME, u.ORGAOEM, u.REGFUNC, d.OBS, d.CODPA, p.NOME_PACIENTES "
                                              "from DISTRIB d left join USUARIOS u on u.CODIGO = d.USU "
                                              "left join PACIENTES p on p.CODI_PACIENTES = d.CODPA where d.COD = ?"),
                               {codigo});
    // Without a header row the user fields and the observation stay empty, and the items are still
    // read.
    if (!cab.isEmpty()) {
        const auto& r = cab.first();
        const auto texto = [&](int i) { return r.value(i).isNull() ? QString() : r.value(i).toString(); };
        d.CodigoUsuario = texto(0);
        d.NomeUsuario = texto(1);
        d.OrgaoEm = texto(2);
        d.RegFunc = texto(3);
        d.Obs = texto(4);
        // The patient the screen no longer shows is the stored one.
        if (d.CodigoPaciente.trimmed().isEmpty()) d.CodigoPaciente = texto(5);
        // The stored name is used only if the code is the stored one too. Otherwise the receipt
        // would pair one patient's code with another's name.
        if (d.NomePaciente.trimmed().isEmpty() && d.CodigoPaciente.trimmed() == texto(5)) d.NomePaciente = texto(6);
    }
    for (const auto& r : db.select(QStringLiteral("select i.CODDISTR, i.CODMED, m.NOME, i.QTD, i.VALID, i.LOTE from DISTRIB2 i "
                                                  "left join MEDIC m on m.COD = i.CODMED where i.CODDISTR = ? "
                                                  "order by m.NOME, i.VALID, i.LOTE"),
                                   {codigo})) {
        QVariantList linha;
        // Six values, one for each name in CamposItens and in the same order.
        for (int i = 0; i < 6; ++i) linha << r.value(i);
        d.Itens << linha;
    }
    return d;
}

// ---------------------------------------------------------------- one copy

void TfrmDistrMedCompr::Brasao(TReportBand& banda, qreal y)
{
    // The three items are created empty and PreencheCabecalho fills them in place, so they must
    // exist before that call.
    TReportItem& brasao = banda.AddPicture(2, y + 1, 20, 20, QImage()).fit(TPictureFit::KeepAspect);
    TReportItem& nome = banda.AddLabel(25, y + 2, 160, 6, QString()).bold().size(12);
    TReportItem& dizer = banda.AddLabel(25, y + 8, 160, 5, QString()).size(9);
    TfrmCustomRel::PreencheCabecalho(&brasao, &nome, &dizer);
}

// Each title has the same left edge and width as its field below. Moving or widening a column
// means changing both lines.
void TfrmDistrMedCompr::Colunas(TReportBand& col, TReportBand& det)
{
    col.bold();
    col.AddLabel(2, 0.5, 18, 5, QStringLiteral("Codigo")).right();
    col.AddLabel(24, 0.5, 95, 5, QStringLiteral("Medicamento"));
    col.AddLabel(121, 0.5, 25, 5, QStringLiteral("Lote"));
    col.AddLabel(148, 0.5, 22, 5, QStringLiteral("Validade"));
    col.AddLabel(170, 0.5, 20, 5, QStringLiteral("Quantidade")).right();
    col.AddHLine(5.8);
    det.AddField(2, 0, 18, 5, QStringLiteral("CODMED")).right();
    det.AddField(24, 0, 95, 5, QStringLiteral("NOME"));
    det.AddField(121, 0, 25, 5, QStringLiteral("LOTE"));
    det.AddField(148, 0, 22, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
    det.AddField(170, 0, 20, 5, QStringLiteral("QTD")).right();
}

// Header and summary texts are fixed here, while the item fields are filled when rendering. The
// data is copied into m_dados, so the caller's object is not needed afterwards.
TfrmDistrMedCompr::TfrmDistrMedCompr(const TDadosDistrMedCompr& dados) : m_dados(dados)
{
    TReport& r = Relatorio;
    r.Caption = Titulo;
    r.Font.Family = QStringLiteral("Arial");
    r.Font.Size = 9;

    // Page header, framed at top, left and right.
    TReportBand& cab = r.PageHeader(40);
    cab.AddHLine(0);
    cab.AddVLine(0);
    cab.AddVLine(r.Page.contentWidth());
    Brasao(cab, 0);
    cab.AddLabel(0, 22, r.Page.contentWidth(), 6, Titulo).bold().size(12).center();
    cab.AddLabel(3, 30, 40, 5, QStringLiteral("Código: ") + dados.Codigo);
    cab.AddLabel(45, 30, 40, 5, QStringLiteral("Data: ") + dados.Data);
    cab.AddLabel(3, 35, 180, 5, QStringLiteral("Responsavel: ") + dados.CodigoPaciente + QStringLiteral(" - ")
                                     + dados.NomePaciente);

    Colunas(r.ColumnHeader(6), r.Detail(5));

    // Summary, framed.
    TReportBand& sum = r.Summary(48);
    sum.AddRect(0, 2, r.Page.contentWidth(), 45);
    sum.AddLabel(3, 4, 30, 5, QStringLiteral("Distribuidor:")).bold();
    sum.AddLabel(3, 9, 120, 5, QStringLiteral("Usuário: ") + dados.CodigoUsuario + QStringLiteral(" - ") + dados.NomeUsuario);
    sum.AddLabel(125, 9, 60, 5, dados.OrgaoEm + QLatin1Char(' ') + dados.RegFunc);
    sum.AddLabel(3, 15, 184, 10, QStringLiteral("observações: ") + dados.Obs).memo(false);
    sum.AddLabel(0, 34, r.Page.contentWidth(), 5, QStringLiteral("_____________________________________")).center();
    sum.AddLabel(0, 39, r.Page.contentWidth(), 5, QStringLiteral("Assinatura do Responsavel")).center();
}

std::shared_ptr<TReportDocument> TfrmDistrMedCompr::Gera()
{
    // The source lives until this method returns, which covers the whole of Render.
    auto itens = m_dados.FonteItens();
    return Relatorio.Render(itens.get());
}
