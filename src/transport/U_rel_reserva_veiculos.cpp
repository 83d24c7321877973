/*
 * Builds the trip sheets in one constructor whose Tipo decides the grouping, where the passenger
 * headings stand and whether companions are printed. Each trip is a detail row; its passengers
 * come from a nested query run with the trip's code, and on plain sheets each passenger has a
 * further nested list for the companion. The order of passengers, the checklist and the page
 * breaks are set after construction and take effect at printing. SqlPassageiros and the bands must
 * agree on column names, and the companion columns exist just for Simples.
 */
#include "U_rel_reserva_veiculos.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "URelTransporte.h"

REGISTRA_CLASSE(Tfrm_rel_reserva_veiculos);
REGISTRA_CLASSE(Tfrm_rel_reserva_grupo_veiculos);
REGISTRA_CLASSE(Tfrm_rel_reserva_class_veiculos);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

constexpr qreal kLinha = 5;

// Whole years from the birth date to the session date.
int Anos(const QDate& nasc)
{
    const QDate hoje = TFuncaoGeral::DataSessao();
    int anos = hoje.year() - nasc.year();
    // Takes one year off while the birthday is still ahead in the session year. Born on
    // 20/05/2006, a passenger is 17 on 19/05/2024 (18 - 1) and 18 on the next day. Someone born on
    // 29 February completes the year on 1 March in common years.
    if (hoje.month() < nasc.month() || (hoje.month() == nasc.month() && hoje.day() < nasc.day())) --anos;
    return anos;
}

// The identity column: the RG when filled; without it the birth
// certificate of a passenger under 18 whole years.
QString Identidade(const TReportRow& r)
{
    const QString rg = r.str(QStringLiteral("RGID_PACIENTES")).trimmed();
    if (!rg.isEmpty()) return rg;
    const QDate nasc = r.date(QStringLiteral("NASC_PACIENTES"));
    // The date is tested first because Anos needs a valid one. An adult without RG, or a passenger
    // without a birth date, falls through to the empty rg, so the column stays blank.
    if (nasc.isValid() && Anos(nasc) < 18) return r.str(QStringLiteral("CERTIDAO"));
    return rg;
}

bool Vazio(const TReportRow& r) { return r.integer(QStringLiteral("VAZIO")) == 1; }

struct Coluna {
    qreal x, w;
    const char* titulo;
};
// Shared by the headings and the passenger cells, which keeps them aligned. The cells pick entries
// by index, so reordering the table means reordering the cells too. Each column starts 1 after the
// end of the one before (0 + 70 + 1 = 71), and the last ends at 277.
const Coluna kColunas[] = {{0, 70, "Paciente"}, {71, 28, "RG/Certidão"}, {100, 55, "Local da Consulta"}, {156, 26, "Motivo"},
                           {183, 12, "Hora"},   {196, 25, "Telefone"},    {222, 55, "Observação"}};

void Cabecas(TReportBand& b, qreal y)
{
    for (const Coluna& c : kColunas) b.AddLabel(c.x, y, c.w, kLinha, S(c.titulo)).bold();
}

} // namespace

TRelReservaBase::TRelReservaBase(Tipo tipo, QWidget* parent) : TfrmCustomRel(parent), m_tipo(tipo)
{
    // Comes before contentWidth() is read, because largura places the items that reach the right
    // margin.
    RelTransporte::Paisagem(*this);
    const qreal largura = qrpPrincipal.Page.contentWidth();
    qrlTituloRel->Text = S("Reserva de Veículos");
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    if (tipo != Simples) QRDBText2->Visible = false;
    ColumnHeaderBand1->Height = 0;
    ColumnHeaderBand1->Visible = false;
    SummaryBand1->Height = 0;
    SummaryBand1->Visible = false;
    QRExprTotal->Visible = false;

    // Grouping: the trip itself (no header) or the vehicle's plate or the
    // driver's name; the footer is the equipment checklist.
    if (tipo == Simples) {
        // The trip code makes each trip its own group. This group has no header and exists to
        // carry the checklist footer.
        QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("COD"));
    } else if (tipo == PorVeiculo) {
        QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("PLACA"));
        TReportBand& h = QRGroup1->Header(8);
        h.AddLabel(0, 1, 18, 6, S("Veículo:")).bold().size(10);
        h.AddCalc(19, 1, 200, 6, [](const TReportRow& r) {
             return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("DESCRI")));
         }).bold().size(10);
        h.ForceNewPage = true;
    } else {
        // The driver breaks by its code: two of one name are two groups.
        QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("MOTORISTA"));
        TReportBand& h = QRGroup1->Header(8);
        h.AddLabel(0, 1, 22, 6, QStringLiteral("Motorista:")).bold().size(10);
        h.AddField(23, 1, 200, 6, QStringLiteral("NOME")).bold().size(10);
        h.ForceNewPage = true;
    }
    // Converts 90 pixels at 96 per inch to millimetres, 23.8125. ImprimeEquipamentos repeats the
    // expression when it turns the band on again, so both must change together.
    TReportBand& eq = QRGroup1->Footer(90 * 25.4 / 96);
    eq.named(QStringLiteral("QRBandEquipamentos"));
    eq.AddLabel(0, 2, 60, kLinha, QStringLiteral("Equipamentos de Bordo:")).bold();
    qreal x = 0;
    for (const char* item : {"Chave de roda", "Macaco", "Estepe", "Extintor", "Triângulo", "Oxigênio"}) {
        eq.AddRect(x, 8.5, 4, 4);
        eq.AddLabel(x + 5, 8, 35, kLinha, S(item));
        // Six boxes at steps of 42 stand at 0, 42, 84, 126, 168 and 210; the last label ends at
        // 250.
        x += 42;
    }
    eq.AddLine(largura - 90, 19, largura, 19);
    eq.AddLabel(largura - 90, 19, 90, kLinha, QStringLiteral("Assinatura Motorista")).center();

    // The trip block.
    TReportBand& d = *DetailBand1;
    d.AddHLine(0.5);
    // Puts a bold label and its field side by side with a gap of 1 and returns the field, so that
    // the caller can add a format or clipping. With x = 40 and wl = 26 the label ends at 66 and
    // the field starts at 67.
    const auto par = [&d](qreal x, qreal y, qreal wl, const char* rotulo, const QString& campo, qreal wc) -> TReportItem& {
        d.AddLabel(x, y, wl, kLinha, S(rotulo)).bold();
        return d.AddField(x + wl + 1, y, wc, kLinha, campo);
    };
    par(0, 2, 16, "Código:", QStringLiteral("COD"), 20);
    par(40, 2, 26, "Reservado em:", QStringLiteral("RESERVA"), 25).format(TReportFormat::Date());
    // The field starts at 95 + 20 + 1 = 116, so a width of largura - 116 ends it at the right
    // margin. Clip keeps a long description inside that width.
    par(95, 2, 20, "Descrição:", QStringLiteral("DESCRICAO"), largura - 116).Clip = true;
    par(0, 8, 27, "Data de Saída:", QStringLiteral("DATASAIDA"), 22).format(TReportFormat::Date());
    d.AddLabel(52, 8, 27, kLinha, S("Hora de Saída:")).bold();
    d.AddCalc(80, 8, 14, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORASAIDA")))); });
    d.AddLabel(100, 8, 25, kLinha, S("Km. de Saída:")).bold();
    // No field is bound here: the rule is left for writing the reading by hand, as is the one for
    // the arrival.
    d.AddLine(126, 12.5, 170, 12.5);
    par(0, 14, 31, "Data de Chegada:", QStringLiteral("DATACHEGADA"), 22).format(TReportFormat::Date());
    d.AddLabel(56, 14, 31, kLinha, S("Hora de Chegada:")).bold();
    d.AddCalc(88, 14, 14, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORACHEGADA")))); });
    d.AddLabel(104, 14, 29, kLinha, S("Km. de Chegada:")).bold();
    d.AddLine(134, 18.5, 178, 18.5);
    par(0, 20, 35, "Destino da Viagem:", QStringLiteral("LOCALCHEGADA"), 110);
    par(150, 20, 20, "Motorista:", QStringLiteral("NOME"), largura - 171);
    // Running height of the block. Plain sheets add the vehicle line and end at 32; grouped sheets
    // add the list title and the column headings and end at 38. The band takes the final value as
    // its height.
    qreal y = 26;
    if (tipo == Simples) {
        d.AddLabel(0, y, 16, kLinha, S("Veículo:")).bold();
        d.AddCalc(17, y, 200, kLinha, [](const TReportRow& r) {
            return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("DESCRI")));
        });
        y += 6;
    } else {
        d.AddLabel(0, y, 60, kLinha, QStringLiteral("Lista de Passageiros")).bold();
        Cabecas(d, y + 6);
        y += 12;
    }
    d.Height = y;

    // The passengers of the trip, read as each trip prints.
    secPassageiros = &qrpPrincipal.Data().AddSubDetail([this](const TReportRow& viagem) -> std::unique_ptr<TReportSource> {
        return RelTransporte::OuLinhaVazia(std::make_unique<TDbReportSource>(
            DMConexao->SQLConexao, SqlPassageiros(), QVariantList{viagem.integer(QStringLiteral("COD"))}));
    });
    // Grouped sheets already have these headings in the trip block, so a header here would print
    // them twice.
    if (tipo == Simples) Cabecas(secPassageiros->Header(kLinha + 1), 0.5);
    TReportBand& p = secPassageiros->Detail(kLinha);
    p.AddCalc(kColunas[0].x, 0, kColunas[0].w, kLinha, [](const TReportRow& r) {
        return QVariant(Vazio(r) ? S("Não Há Pacientes!") : r.str(QStringLiteral("NOME_PACIENTES")));
    });
    p.AddCalc(kColunas[1].x, 0, kColunas[1].w, kLinha, [](const TReportRow& r) { return QVariant(Vazio(r) ? QString() : Identidade(r)); });
    p.AddField(kColunas[2].x, 0, kColunas[2].w, kLinha, QStringLiteral("DESTINO"));
    p.AddCalc(kColunas[3].x, 0, kColunas[3].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Motivo(r.value(QStringLiteral("MOTIVO")))); });
    p.AddCalc(kColunas[4].x, 0, kColunas[4].w, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORA")))); });
    p.AddField(kColunas[5].x, 0, kColunas[5].w, kLinha, QStringLiteral("FONE_PACIENTES"));
    p.AddField(kColunas[6].x, 0, kColunas[6].w, kLinha, QStringLiteral("OBS")).memo();

    // Plain sheets: the passenger's companion on a second line.
    if (tipo == Simples) {
        // Needs no query: the companion came with the passenger row through the left join. A null
        // ACCOD means no companion, and the empty list then prints no line. The AC columns are
        // renamed to the names the band below reads.
        TReportSection& ac = secPassageiros->AddSubDetail([](const TReportRow& pac) -> std::unique_ptr<TReportSource> {
            QVector<QVariantList> linhas;
            if (!pac.isNull(QStringLiteral("ACCOD")))
                linhas.append(QVariantList{pac.value(QStringLiteral("ACNOME")), pac.value(QStringLiteral("ACIDADE")),
                                           pac.value(QStringLiteral("ACIDENTIDADE"))});
            return std::make_unique<TListReportSource>(
                QStringList{QStringLiteral("NOME"), QStringLiteral("IDADE"), QStringLiteral("IDENTIDADE")}, linhas);
        });
        TReportBand& a = ac.Detail(kLinha);
        a.AddLabel(4, 0, 25, kLinha, QStringLiteral("Acompanhante.:")).bold();
        a.AddField(30, 0, 90, kLinha, QStringLiteral("NOME"));
        a.AddLabel(122, 0, 12, kLinha, QStringLiteral("Idade.:")).bold();
        a.AddField(135, 0, 12, kLinha, QStringLiteral("IDADE"));
        a.AddLabel(150, 0, 22, kLinha, QStringLiteral("Identidade.:")).bold();
        a.AddField(173, 0, 40, kLinha, QStringLiteral("IDENTIDADE"));
    }
    // The checklist starts switched off. This must stay after the group footer is created, since
    // the method works on that band.
    ImprimeEquipamentos(false);
}

void TRelReservaBase::ImprimeEquipamentos(bool sim)
{
    // The height goes to 0 along with the visibility, and the full height is restored when the
    // checklist is turned on.
    TReportBand* f = QRGroup1->footer();
    f->Visible = sim;
    f->Height = sim ? 90 * 25.4 / 96 : 0;
}

void TRelReservaBase::AvancaPagina(bool sim)
{
    // Plain sheets have no group header, so the break goes on the trip band itself. Grouped sheets
    // break at the header of the vehicle or driver, and the constructor leaves that break on until
    // this is called with false.
    if (m_tipo == Simples) DetailBand1->ForceNewPage = sim;
    else QRGroup1->header()->ForceNewPage = sim;
}

QString TRelReservaBase::SqlPassageiros() const
{
    QString sql = QStringLiteral(
        "select p.NOME_PACIENTES, p.NASC_PACIENTES, p.CERTIDAO, p.RGID_PACIENTES, p.FONE_PACIENTES, p.OBSE_PACIENTES, "
        "rp.MOTIVO, rp.DESTINO, rp.HORA, rp.OBS");
    if (m_tipo == Simples)
        sql += QStringLiteral(", p.CODI_PACIENTES, ac.COD as ACCOD, ac.NOME as ACNOME, ac.IDADE as ACIDADE, "
                              "ac.IDENTIDADE as ACIDENTIDADE");
    sql += QStringLiteral(" from RESXPAC rp join PACIENTES p on rp.CODPAC = p.CODI_PACIENTES");
    // A left join, so that passengers travelling without a companion stay in the list with null AC
    // columns.
    if (m_tipo == Simples) sql += QStringLiteral(" left join TRACOMPANHANTES ac on ac.COD = rp.ACOMPANHANTE");
    sql += QStringLiteral(" where rp.CODRES = ?");
    // m_ordem only chooses between fixed clauses and never becomes part of the statement's text.
    // The single placeholder is the trip code.
    if (m_ordem == QLatin1String("1")) sql += QStringLiteral(" order by p.NOME_PACIENTES");
    else if (m_ordem == QLatin1String("2")) sql += QStringLiteral(" order by rp.DESTINO");
    else sql += QStringLiteral(" order by rp.HORA");
    return sql;
}
