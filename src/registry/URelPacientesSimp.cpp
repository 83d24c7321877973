/*
 * Builds a patient list with the columns the caller chooses, on an upright or a turned page
 * depending on their width. A fixed table gives the title, field and width of each column, and
 * LarguraTotal and Monta walk it with the same rule, so the width that decides the orientation is
 * the width laid out. Monta reads Zebrado and AvancaPagina while it builds, so both must be set
 * before the call.
 */
#include "URelPacientesSimp.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(TFrmRelPacientesSimp);

namespace {
struct TColuna {
    const char* titulo;
    const char* campo;
    int largura;
    int espaco;
};
// Widths in design units (96 per inch) and the gap after each column.
const TColuna kColunas[] = {{"Código", "CODI_PACIENTES", 50, 5}, {"Nome do Paciente", "NOME_PACIENTES", 240, 5},
                            {"Título Eleitoral", "TITULO_NUMERO", 95, 5}, {"Zona", "ZONA_TITULO", 36, 5},
                            {"Seção", "SECAO_TITULO", 38, 5}, {"CPF", "CPF", 90, 5},
                            {"Município", "NOME_CIDADES", 159, 2}, {"Bairro", "NOME_BAIRROS", 140, 1},
                            {"Rua", "NOME_RUAS", 140, 2}, {"Nº", "NUME_PACIENTES", 33, 2}};
constexpr qreal kMm = 25.4 / 96.0;

// One flag per entry of kColunas, in the same order; a new column needs an entry in both. Number,
// zone and section of the voter card follow the single flag Titulo.
QVector<bool> escolhidas(const TFrmRelPacientesSimp::TColunas& c)
{
    return {c.Codigo, c.Nome, c.Titulo, c.Titulo, c.Titulo, c.CPF, c.Municipio, c.Bairro, c.Rua, c.Numero};
}
} // namespace

TFrmRelPacientesSimp::TFrmRelPacientesSimp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRelPacientesSimp"));
    setVisible(false);
    sdsPacientesSimp = new TClientDataSet(this, QStringLiteral("sdsPacientesSimp"));
    if (dmConexao) sdsPacientesSimp->SetConnection(&dmConexao->SQLConexao);
}

// The gap of a column counts even when the column is left out. The gaps add up to 37, so code and
// name alone give 50 + 240 + 37 = 327.
int TFrmRelPacientesSimp::LarguraTotal(const TColunas& colunas)
{
    const QVector<bool> usa = escolhidas(colunas);
    int total = 0;
    for (int i = 0; i < int(std::size(kColunas)); ++i) total += (usa[i] ? kColunas[i].largura : 0) + kColunas[i].espaco;
    return total;
}

void TFrmRelPacientesSimp::Monta(const TColunas& colunas, const QString& campoGrupo, const QString& campoCabecalho,
                                 const QString& titulo)
{
    TReport& r = QrpPacientesSimp;
    // 718 units are 190 mm, the width A4 portrait leaves between margins of 10. Code, name, city
    // and district make 626 and stay upright; street and number bring it to 799 and turn the page.
    const bool paisagem = LarguraTotal(colunas) > 718;
    r.Page.Orientation = paisagem ? TPageOrientation::Landscape : TPageOrientation::Portrait;
    r.Page.setMargins(10);
    r.Caption = titulo;
    const qreal largura = r.Page.contentWidth();

    TReportBand& ph = r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    TReportItem* brasao = &ph.AddPicture(0, 0, 18, 18, QImage());
    TReportItem* nome = &ph.AddLabel(20, 0, 125, 6, QString()).bold().size(12);
    TReportItem* dizer = &ph.AddLabel(20, 7, 125, 5, QString());
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    ph.AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    ph.AddLabel(0, 19, largura, 6, titulo).named(QStringLiteral("qrlTitulo")).center().bold().size(11);
    TfrmCustomRel::PreencheCabecalho(brasao, nome, dizer);

    TReportBand& ch = r.ColumnHeader(6).bold();
    TReportBand& d = r.Detail(5).named(QStringLiteral("QrpDtbPacientesDetalhado"));
    d.ForceNewPage = false;
    // Zebra: white first, then the light grey DDDDDD.
    if (Zebrado)
        d.AddRect(0, 0, largura, 5).fill(QColor(0xDD, 0xDD, 0xDD)).pen(QColor(0xDD, 0xDD, 0xDD))
            .printIf([](const TReportRow& row) { return row.line() % 2 == 0; });
    const QVector<bool> usa = escolhidas(colunas);
    int x = 0;
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        const TColuna& c = kColunas[i];
        if (usa[i]) {
            ch.AddLabel(x * kMm, 0, c.largura * kMm, 5, QString::fromUtf8(c.titulo));
            d.AddField(x * kMm, 0, c.largura * kMm, 5, QLatin1String(c.campo));
        }
        // Advances by the gap of a skipped column too, as LarguraTotal does: without the code, the
        // name starts at 5 units, not at 0.
        x += (usa[i] ? c.largura : 0) + c.espaco;
    }
    ch.AddHLine(5.5);

    // An empty campoGrupo gives a plain list with the final total only. The break and the heading
    // use separate fields, so rows can be grouped by a code and headed by a name.
    if (!campoGrupo.isEmpty()) {
        TReportGroup& g = r.AddGroup(campoGrupo);
        TReportBand& gh = g.Header(7).bold().named(QStringLiteral("QrpGrpPacientesSimp"));
        gh.ForceNewPage = AvancaPagina;
        gh.AddField(0, 0, largura, 5, campoCabecalho);
        // The line nearly fills the page width: 1043 units are about 276 mm, 717 about 189.7 mm.
        gh.AddLine(0, 6, (paisagem ? 1043 : 717) * kMm, 6);
        TReportBand& gf = g.Footer(6).named(QStringLiteral("QrpGrpFooter"));
        gf.AddLabel(0, 0, 45, 5, QStringLiteral("Total Geral de Pacientes: ")).bold();
        gf.AddCount(46, 0, 20, 5).bold();   // the group's lines
    }
    TReportBand& s = r.Summary(7).named(QStringLiteral("SummaryBand1"));
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, 40, 5, QStringLiteral("Total de Pacientes: ")).bold();
    s.AddCount(41, 1.5, 20, 5).bold();
}
