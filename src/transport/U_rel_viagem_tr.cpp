/*
 * Builds the trip control sheets, plain or by vehicle, and the sheet by driver. In the first two a
 * trip is a detail row with two nested lists, its legs and the passengers of its reservation, each
 * queried while the trip prints. The leg query also applies the driver, vehicle and reservation
 * filters held by the object, which must therefore be set before printing. The driver sheet has no
 * nested query: its rows arrive with the trip's data and kilometres and are totalled per driver.
 */
#include "U_rel_viagem_tr.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "URelComum.h"
#include "URelTransporte.h"

REGISTRA_CLASSE(Tfrm_rel_viagem_tr);
REGISTRA_CLASSE(Tfrm_rel_viagem_grupo_tr);
REGISTRA_CLASSE(TFrmRelatorioMotorista);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
constexpr qreal kLinha = 5;

bool Vazio(const TReportRow& r) { return r.integer(QStringLiteral("VAZIO")) == 1; }

// The header's second line: "De" initial "até" final.
TReportItem* Periodo(TfrmCustomRel& rel)
{
    // Makes room in the page header for the extra line, which runs from 25 to 30. The label is
    // created empty and returned, so that its text can be set once the period is known.
    rel.PageHeaderBand1->Height = 31;
    return &rel.PageHeaderBand1->AddLabel(0, 25, rel.qrpPrincipal.Page.contentWidth(), kLinha, QString()).center();
}

} // namespace

qint64 TRelViagemBase::Km(const TReportRow& r)
{
    // A leg without one of the readings counts as 0, so a missing arrival does not subtract the
    // whole odometer from the total. Readings of 12500 and 12730 give 230.
    if (r.isNull(QStringLiteral("KMSAIDA")) || r.isNull(QStringLiteral("KMCHEGADA"))) return 0;
    return r.integer(QStringLiteral("KMCHEGADA")) - r.integer(QStringLiteral("KMSAIDA"));
}

TRelViagemBase::TRelViagemBase(bool porVeiculo, QWidget* parent) : TfrmCustomRel(parent)
{
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->Text = QStringLiteral("Controle de Viagem");
    SummaryBand1->Visible = false;
    QRExprTotal->Visible = false;
    TReportBand& d = *DetailBand1;
    d.Height = 7;
    d.AddHLine(0.3);
    // By vehicle, the column headings move into the group header under the plate, so the page's
    // column band is collapsed. The plain layout keeps that band and shows the vehicle as a third
    // column instead.
    if (porVeiculo) {
        qrlTituloRel->Text = S("Controle de Viagem Classificado por Veículo");
        qrlPeriodo = Periodo(*this);
        ColumnHeaderBand1->Visible = false;
        ColumnHeaderBand1->Height = 0;
        TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("PLACA"));
        TReportBand& h = g.Header(14);
        h.AddLabel(0, 1, 18, 6, S("Veículo:")).bold().size(10);
        h.AddCalc(19, 1, 170, 6, [](const TReportRow& r) {
             return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("NOMEVEIC")));
         }).bold().size(10);
        h.AddLabel(0, 8, 20, kLinha, S("Código")).bold();
        h.AddLabel(22, 8, 150, kLinha, S("Descrição")).bold();
        d.AddField(0, 1.5, 20, kLinha, QStringLiteral("COD"));
        d.AddField(22, 1.5, 168, kLinha, QStringLiteral("DESCRICAO"));
    } else {
        TReportBand& ch = *ColumnHeaderBand1;
        ch.Height = 7;
        ch.Font.Bold = true;
        ch.AddLabel(0, 1, 20, kLinha, S("Código"));
        ch.AddLabel(22, 1, 100, kLinha, S("Descrição"));
        ch.AddLabel(124, 1, 66, kLinha, S("Veículo"));
        d.AddField(0, 1.5, 20, kLinha, QStringLiteral("COD"));
        d.AddField(22, 1.5, 100, kLinha, QStringLiteral("DESCRICAO"));
        d.AddCalc(124, 1.5, 66, kLinha, [](const TReportRow& r) {
            return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("NOMEVEIC")));
        });
    }

    // The legs of the trip.
    sdsImpr_Itiner = &qrpPrincipal.Data().AddSubDetail([this](const TReportRow& viagem) -> std::unique_ptr<TReportSource> {
        QVariantList params{viagem.value(QStringLiteral("COD"))};
        // Has to be a statement of its own before the source is created: SqlItinerario appends the
        // filter values to params, and the order in which function arguments are evaluated is not
        // fixed. The list starts afresh for each trip, with COD first.
        const QString sql = SqlItinerario(params);
        return RelTransporte::OuLinhaVazia(std::make_unique<TDbReportSource>(DMConexao->SQLConexao, sql, params));
    });
    struct Coluna {
        qreal x, w;
        const char* titulo;
    };
    // Departure and arrival repeat the headings Data, Hora and KM, so the cells below are tied to
    // this table by index: 1 to 4 for departure, 5 to 8 for arrival. The last column ends at 190.
    static const Coluna colunas[] = {{0, 40, "Motorista"}, {41, 30, "Origem"}, {72, 18, "Data"},    {91, 10, "Hora"}, {102, 14, "KM"},
                                     {117, 30, "Destino"}, {148, 18, "Data"},  {167, 10, "Hora"}, {178, 12, "KM"}};
    TReportBand& ih = sdsImpr_Itiner->Header(13);
    ih.AddLabel(0, 1, 60, kLinha, S("Itinerário da Viagem")).bold();
    ih.AddLabel(120, 1, 16, kLinha, QStringLiteral("Reserva:")).bold();
    ih.AddField(137, 1, 30, kLinha, QStringLiteral("RESERVA"));
    for (const Coluna& c : colunas) ih.AddLabel(c.x, 7, c.w, kLinha, S(c.titulo)).bold();
    TReportBand& il = sdsImpr_Itiner->Detail(kLinha);
    il.AddCalc(colunas[0].x, 0, colunas[0].w, kLinha, [](const TReportRow& r) {
        // The message takes the place of the driver's name when the trip has no legs or the
        // filters leave none.
        return QVariant(Vazio(r) ? S("Não Há Itinerário!") : r.str(QStringLiteral("NOME")));
    });
    il.AddField(colunas[1].x, 0, colunas[1].w, kLinha, QStringLiteral("SAIDA"));
    il.AddField(colunas[2].x, 0, colunas[2].w, kLinha, QStringLiteral("DATASAIDA")).format(TReportFormat::Date());
    il.AddCalc(colunas[3].x, 0, colunas[3].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORASAIDA")))); });
    il.AddField(colunas[4].x, 0, colunas[4].w, kLinha, QStringLiteral("KMSAIDA"));
    il.AddField(colunas[5].x, 0, colunas[5].w, kLinha, QStringLiteral("CHEGADA"));
    il.AddField(colunas[6].x, 0, colunas[6].w, kLinha, QStringLiteral("DATACHEGADA")).format(TReportFormat::Date());
    il.AddCalc(colunas[7].x, 0, colunas[7].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORACHEGADA")))); });
    il.AddField(colunas[8].x, 0, colunas[8].w, kLinha, QStringLiteral("KMCHEGADA"));
    TReportBand& it = sdsImpr_Itiner->Footer(6);
    it.AddLabel(140, 0.5, 20, kLinha, QStringLiteral("Total KM:")).bold().right();
    // Adds Km over the legs listed for the trip, so legs removed by a filter are not in the total.
    // Legs of 120 and 80 print 200.
    it.AddSum(162, 0.5, 28, kLinha, [](const TReportRow& r) { return QVariant(Km(r)); }).bold().right();

    // The passengers of the trip's reservation.
    sdsImpr_Paciente = &qrpPrincipal.Data().AddSubDetail([this](const TReportRow& viagem) -> std::unique_ptr<TReportSource> {
        return RelTransporte::OuLinhaVazia(std::make_unique<TDbReportSource>(
            DMConexao->SQLConexao,
            QStringLiteral("select pa.NOME_PACIENTES, rp.MOTIVO, rp.HORA, rp.DESTINO, tn.NOME as NOMEMOTI "
                           "from RESXPAC rp join PACIENTES pa on pa.CODI_PACIENTES = rp.CODPAC "
                           "left join TAB_TIPO tt on upper(tt.NOME) = 'TRANSP_MOTIVO' "
                           "left join TAB_NOME tn on tn.TAB_TIPO_COD = tt.COD and tn.COD = rp.MOTIVO "
                           "where rp.CODRES = ? order by pa.NOME_PACIENTES"),
            QVariantList{viagem.value(QStringLiteral("RESERVA"))}));
    });
    TReportBand& ph = sdsImpr_Paciente->Header(12);
    ph.AddLabel(0, 1, 60, kLinha, QStringLiteral("Lista de Passageiros")).bold();
    ph.AddLabel(0, 6.5, 70, kLinha, QStringLiteral("Paciente")).bold();
    ph.AddLabel(72, 6.5, 60, kLinha, QStringLiteral("Destino")).bold();
    ph.AddLabel(134, 6.5, 40, kLinha, QStringLiteral("Motivo")).bold();
    ph.AddLabel(176, 6.5, 14, kLinha, QStringLiteral("Hora")).bold();
    TReportBand& pl = sdsImpr_Paciente->Detail(kLinha);
    pl.AddCalc(0, 0, 70, kLinha, [](const TReportRow& r) {
        return QVariant(Vazio(r) ? S("Não Há Pacientes!") : r.str(QStringLiteral("NOME_PACIENTES")));
    });
    pl.AddField(72, 0, 60, kLinha, QStringLiteral("DESTINO"));
    pl.AddField(134, 0, 40, kLinha, QStringLiteral("NOMEMOTI"));
    pl.AddCalc(176, 0, 14, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORA")))); });
    // An empty band that leaves space after the list. It is created before ListaPassageiros runs,
    // which also sets the visibility of the footer.
    sdsImpr_Paciente->Footer(3);
    ListaPassageiros(false);
}

void TRelViagemBase::ListaPassageiros(bool sim)
{
    // The three bands are switched together, so no heading is left without its list. The
    // constructor hides them, and the caller asks for them when wanted.
    for (TReportBand* b : {sdsImpr_Paciente->header(), sdsImpr_Paciente->detail(), sdsImpr_Paciente->footer()}) b->Visible = sim;
}

// Expects params to hold the trip code already, for the first placeholder, and adds the filter
// values behind it. The inner joins leave out a leg whose driver, distance or trip record is not
// found.
QString TRelViagemBase::SqlItinerario(QVariantList& params) const
{
    QString sql = QStringLiteral(
        "select m.NOME, d.SAIDA, v.DATASAIDA, v.HORASAIDA, v.KMSAIDA, d.CHEGADA, v.DATACHEGADA, v.HORACHEGADA, v.KMCHEGADA, "
        "via.RESERVA from VIAGEM2 v join MOTORISTA m on m.COD = v.MOTORISTA join DISTANCIAS d on d.COD = v.LOCAL "
        "join VIAGEM via on via.COD = v.CODVIAGEM where v.CODVIAGEM = ?");
    // The three calls must stay in the order in which their clauses join the text, because values
    // are matched to placeholders by position.
    sql += RelComum::Lista(QStringLiteral("m.COD"), FiltroMotorista, params);
    sql += RelComum::Lista(QStringLiteral("via.VEICULO"), FiltroVeiculo, params);
    sql += RelComum::Lista(QStringLiteral("via.RESERVA"), FiltroReserva, params);
    // Legs follow the order of departure; COD settles those leaving on the same date and hour, so
    // the order does not vary between printings.
    return sql + QStringLiteral(" order by v.DATASAIDA, v.HORASAIDA, v.COD");
}

TFrmRelatorioMotorista::TFrmRelatorioMotorista(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("FrmRelatorioMotorista"));
    // Comes before Periodo, which reads the content width to centre its label. The columns below
    // reach 277.
    RelTransporte::Paisagem(*this);
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->Text = QStringLiteral("Controle de Viagem por Motorista");
    qrlPeriodo = Periodo(*this);
    ColumnHeaderBand1->Visible = false;
    ColumnHeaderBand1->Height = 0;
    SummaryBand1->Visible = false;
    QRExprTotal->Visible = false;
    struct Coluna {
        qreal x, w;
        const char* titulo;
        const char* campo;
    };
    // A null campo marks a column whose text is calculated; its heading comes from this table, and
    // its cell is added after the loop by index (1, 4 and 5). Inserting a column means correcting
    // those indexes.
    static const Coluna colunas[] = {{0, 12, "Cod", "COD"},          {13, 70, "Veículo", nullptr},
                                     {84, 20, "Data Saida", "DATASAIDA"}, {105, 40, "Destino", "DESTINO"},
                                     {146, 18, "Hora Saída", nullptr},    {165, 18, "Hora Cheg.", nullptr},
                                     {184, 34, "Origem", "ORIGEM"},       {219, 22, "Data Chegada", "DATACHEGADA"},
                                     {242, 14, "Nro Dias", "DIAS"},       {257, 20, "Km Rodados", "KM"}};
    // Breaks by the driver's code, so two drivers of the same name have separate groups and
    // totals.
    TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("COD_MOTORISTA"));
    TReportBand& h = g.Header(14);
    h.AddLabel(0, 1, 8, kLinha, QStringLiteral("Cod")).bold();
    h.AddField(9, 1, 14, kLinha, QStringLiteral("COD_MOTORISTA"));
    h.AddLabel(25, 1, 18, kLinha, QStringLiteral("Motorista")).bold();
    h.AddField(44, 1, 120, kLinha, QStringLiteral("NOME"));
    h.AddLabel(170, 1, 18, kLinha, QStringLiteral("Reserva :")).bold();
    h.AddField(189, 1, 30, kLinha, QStringLiteral("RESERVA"));
    for (const Coluna& c : colunas) h.AddLabel(c.x, 8, c.w, kLinha, S(c.titulo)).bold();
    TReportBand& d = *DetailBand1;
    d.Height = kLinha;
    for (const Coluna& c : colunas) {
        if (!c.campo) continue;
        TReportItem& i = d.AddField(c.x, 0, c.w, kLinha, QLatin1String(c.campo));
        // The prefix picks the date columns: DATASAIDA and DATACHEGADA match, DIAS and DESTINO do
        // not. A new date column needs a name starting with DATA to be formatted.
        if (QLatin1String(c.campo).startsWith(QLatin1String("DATA"))) i.format(TReportFormat::Date());
    }
    d.AddCalc(colunas[1].x, 0, colunas[1].w, kLinha, [](const TReportRow& r) {
        return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("DESCRICAO")));
    });
    d.AddCalc(colunas[4].x, 0, colunas[4].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORASAIDA")))); });
    d.AddCalc(colunas[5].x, 0, colunas[5].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORACHEGADA")))); });
    TReportBand& f = g.Footer(7);
    f.AddLabel(220, 1, 30, kLinha, QStringLiteral("Total KM:")).bold().right();
    // Sums the KM column as it arrives in the rows; the odometer rule of TRelViagemBase::Km is not
    // applied here. The field ends at 277, in line with the column above it.
    f.AddSum(251, 1, 26, kLinha, QStringLiteral("KM")).bold();
}
