/*
 * Prints the stock exits of a period with their values, for medicines or materials, followed by a
 * summary by item. The window builds two queries from the same conditions, one for the exit lines
 * and one for the summary, and gives them to Emite with the layout that fits the break. Both kinds
 * of row go through one layout, which tells them apart with Detalhe and Resumo and reads the
 * summary from the R_ columns. The totals are added up by the PrintIf functions while the bands
 * print: line to exit, exit to group if there is a break, then to the general total.
 */
#include "U_relatorio_saida.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

REGISTRA_CLASSE(Tfrm_relatorio_saida);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The masks shorten only the printed text; the totals add up the unmasked numbers.
const TReportFormat kPreco = TReportFormat::Mask(QStringLiteral("#,##0.0000"));
const TReportFormat kValor = TReportFormat::Mask(QStringLiteral("#,##0.00"));

// Columns of the detail and of the summary lines (mm).
struct Col {
    qreal x, w;
};
// Each column starts 1 mm after the one before it ends. The material name, 15 to 100, takes the
// room of the medicine name and its unit, 15 to 73 and 74 to 100, so the columns from 101 on serve
// both registers.
constexpr Col cCod{0, 14}, cNomeMed{15, 58}, cNomeMat{15, 85}, cUmed{74, 26}, cValid{101, 17}, cLote{119, 20},
    cQuant{140, 14}, cPreco{155, 17}, cTotal{173, 17};
// The summary has no validity or lot, so its three figures share the same space, from 101 to 190.
constexpr Col rPreco{101, 25}, rTotal{128, 30}, rQuant{160, 30};

} // namespace

// ---------------------------------------------------------------- layouts

TRelSaida::TRelSaida(bool material, int quebra) : Material(material), Quebra(quebra)
{
    TReport& r = QuickRep1;
    // Roda builds the title from this Caption only when there is a break; without one it writes a
    // title of its own.
    r.Caption = quebra == 0 ? S("Visualização de Impressão")
                            : (material ? S("Saída de Materiais Classificado por Grupo")
                                        : S("Saída de Medicamentos Classificado por Grupo"));
    const QString nomeItem = material ? S("Material") : S("Medicamento");

    // Column header: the detail captions, or (pages after the one on which
    // the summary began) the summary captions.
    TReportBand& ch = r.ColumnHeader(6);
    ColumnHeaderBand1 = &ch;
    ch.Font.Bold = true;
    // The two conditions are opposites, which lets both sets of captions lie on the same places of
    // the band. They hold the address of this layout and are evaluated during printing, when the
    // summary state is known.
    auto det = [this](const TReportRow& row) { return !CabecalhoResumo(row); };
    auto res = [this](const TReportRow& row) { return CabecalhoResumo(row); };
    ch.AddLabel(cCod.x, 0.5, cCod.w, 5, S("Código")).printIf(det);
    if (material) {
        // The caption follows the field of the detail line: NOMEABR with a break, NOME without
        // one.
        ch.AddLabel(cNomeMat.x, 0.5, cNomeMat.w, 5, quebra ? S("Nome Abreviado") : S("Nome")).printIf(det);
    } else {
        ch.AddLabel(cNomeMed.x, 0.5, cNomeMed.w, 5, S("Medicamento")).printIf(det);
        ch.AddLabel(cUmed.x, 0.5, cUmed.w, 5, S("Unid. de Medida")).printIf(det);
    }
    ch.AddLabel(cValid.x, 0.5, cValid.w, 5, S("Validade")).printIf(det);
    ch.AddLabel(cLote.x, 0.5, cLote.w, 5, S("Lote")).printIf(det);
    ch.AddLabel(cQuant.x, 0.5, cQuant.w, 5, S("Quant.")).right().printIf(det);
    ch.AddLabel(cPreco.x, 0.5, cPreco.w, 5, S("Preço")).right().printIf(det);
    ch.AddLabel(cTotal.x, 0.5, cTotal.w, 5, S("Total")).right().printIf(det);
    // Serves two bands. In the column header each caption gets the condition passed in; in the
    // header of the summary part the condition is null and the captions get none, since that band
    // itself prints only for the summary.
    auto captionsResumo = [&](TReportBand& b, qreal y, const TReportCondition& cond) {
        auto se = [&](TReportItem& it) -> TReportItem& { return cond ? it.printIf(cond) : it; };
        se(b.AddLabel(cCod.x, y, cCod.w, 5, S("Código")));
        if (material) {
            se(b.AddLabel(cNomeMat.x, y, cNomeMat.w, 5, S("Material")));
        } else {
            se(b.AddLabel(cNomeMed.x, y, cNomeMed.w, 5, S("Medicamento")));
            se(b.AddLabel(cUmed.x, y, cUmed.w, 5, S("Unid. de Medida")));
        }
        se(b.AddLabel(rPreco.x, y, rPreco.w, 5, S("Preço")).right());
        se(b.AddLabel(rTotal.x, y, rTotal.w, 5, S("Total")).right());
        se(b.AddLabel(rQuant.x, y, rQuant.w, 5, S("Quantidade")).right());
    };
    captionsResumo(ch, 0.5, res);
    ch.AddHLine(5.8);

    // Outer level: detail rows, then the summary rows.
    TReportGroup& parte = r.AddGroup(QStringLiteral("PARTE"));
    // PARTE is added first and so encloses all other groups. Its header prints only where the
    // summary starts: it closes the detail with the general totals and then opens the summary with
    // a title and captions.
    TReportBand& rh = parte.Header(22);
    // Besides deciding whether the band prints, this notes the page and line on which the summary
    // starts. Inicia takes these marks back.
    rh.PrintIf = [this](const TReportRow& row) {
        if (!Resumo(row)) return false;
        ResumoIniciado = true;
        PaginaResumo = row.page();
        PrimeiraLinhaResumo = row.line();
        return true;
    };
    rh.Font.Bold = true;
    const bool semQuebra = quebra == 0;
    const QString tCont = semQuebra ? (material ? S("Total Geral:") : S("Total Medicamentos:")) : S("Total Geral:");
    const QString tQuant = semQuebra ? (material ? S("Total Geral da Quantidade:") : S("Total Quantidade:"))
                                     : S("Total Geral da Quantidade: ");
    const QString tValor = semQuebra ? (material ? S("Total Geral do Preço:") : S("Total Preço:")) : S("Geral Soma: ");
    rh.AddHLine(0.5);
    // The figures are read when the band prints, not when the layout is built. By then the footers
    // of the detail part have passed their totals on to TotalDetalhe.
    rh.AddCalc(0, 1.5, 60, 5, [this](const TReportRow&) { return Inteiro(TotalDetalhe.linhas); }).prefix(tCont + QLatin1Char(' '));
    rh.AddCalc(62, 1.5, 60, 5, [this](const TReportRow&) { return Inteiro(TotalDetalhe.quantidade); })
        .prefix(tQuant + QLatin1Char(' '));
    rh.AddCalc(124, 1.5, 66, 5, [this](const TReportRow&) { return Numero(TotalDetalhe.valor, 2); })
        .prefix(tValor + QLatin1Char(' ')).right();
    rh.AddLabel(0, 8, Largura, 6, material ? S("Total Geral de Materiais") : S("Total Geral de Medicamentos"))
        .center().size(10);
    captionsResumo(rh, 15, nullptr);
    rh.AddHLine(21);

    // The break (layouts with break).
    QRGroupCab = nullptr;
    if (quebra > 0) {
        // The group prints the name and breaks on the code: two warehouses
        // (bodies, classes) of one name are two sections.
        QString coluna, codigo, legenda;
        // coluna is what the header prints and codigo what the group breaks on; both must exist in
        // the query for the same break. The body's name is ONOME for materials because that query
        // also selects the item's own NOME, and CODCLASSE is selected only for the classification
        // break.
        switch (quebra) {
        case 1: coluna = S("NOME_ALMOXARIFADO"); codigo = S("ALMO"); legenda = S("Almoxarifado:"); break;
        case 2: coluna = material ? S("ONOME") : S("NOME"); codigo = S("ORGAO"); legenda = S("Orgão:"); break;
        default: coluna = S("NOME"); codigo = S("CODCLASSE"); legenda = S("Classificação:"); break;
        }
        // Summary rows give an empty key, so they start no section of their own. codigo is
        // captured by copy because the function is called long after this block has ended.
        TReportGroup& g = r.AddGroup([codigo](const TReportRow& row) { return Detalhe(row) ? row.value(codigo) : QVariant(); });
        TReportBand& gh = g.Header(7);
        QRGroupCab = &gh;
        gh.Font.Bold = true;
        // Starts the group's total at zero before the exits inside it add to it; without this each
        // group would also contain the ones before it.
        gh.PrintIf = [this](const TReportRow& row) {
            if (!Detalhe(row)) return false;
            TotalGrupo.limpa();
            return true;
        };
        gh.AddField(0, 1, Largura, 5, coluna).prefix(legenda + QLatin1Char(' ')).size(9);
        TReportBand& gf = g.Footer(7);
        gf.Font.Bold = true;
        // The only place where a layout with a break feeds TotalDetalhe. The exit footers then add
        // to TotalGrupo alone, so no exit is counted twice.
        gf.PrintIf = [this](const TReportRow& row) {
            if (!Detalhe(row)) return false;
            TotalDetalhe.acumula(TotalGrupo);
            return true;
        };
        gf.AddCalc(0, 1, 60, 5, [this](const TReportRow&) { return Inteiro(TotalGrupo.linhas); })
            .prefix(material ? S("Total de Materiais: ") : S("Total de Medicamentos: "));
        gf.AddCalc(62, 1, 60, 5, [this](const TReportRow&) { return Inteiro(TotalGrupo.quantidade); })
            .prefix(S("Total da Quantidade: "));
        gf.AddCalc(124, 1, 66, 5, [this](const TReportRow&) { return Numero(TotalGrupo.valor, 2); })
            .prefix(S("Total Soma: ")).right();
        gf.AddHLine(6.5);
    }

    // The exit.
    TReportGroup& saida = r.AddGroup([](const TReportRow& row) { return Detalhe(row) ? row.value(QStringLiteral("CONCA")) : QVariant(); });
    // CONCA is the letter a followed by the exit code, a57 for exit 57. As with the break group,
    // the key is empty for summary rows, and the header and footer refuse to print for them.
    TReportBand& sh = saida.Header(6);
    QRGroupSaida = &sh;
    // Sets the exit's total to zero before its first line is added, so the header has to be
    // evaluated ahead of the detail band.
    sh.PrintIf = [this](const TReportRow& row) {
        if (!Detalhe(row)) return false;
        TotalSaida.limpa();
        return true;
    };
    sh.Font.Bold = true;
    sh.AddField(0, 0.5, 30, 5, QStringLiteral("CODI")).prefix(S("Código: "));
    // Breaks 2 and 3 leave out the body and break 1 the warehouse. x moves on only when the body
    // is printed: without a break the body stands at 32 and the warehouse at 96, and with break 2
    // or 3 the warehouse moves up to 32.
    const bool mostraOrgao = quebra == 0 || quebra == 1;
    const bool mostraAlmox = quebra != 1;
    qreal x = 32;
    if (mostraOrgao) {
        sh.AddCalc(x, 0.5, 62, 5, [this](const TReportRow& row) { return NomeOrgao(row.value(QStringLiteral("ORGAO"))); })
            .prefix(S("Orgão: "));
        x += 64;
    }
    if (mostraAlmox) {
        sh.AddCalc(x, 0.5, 62, 5,
                   [this](const TReportRow& row) { return NomeAlmoxarifado(row.value(QStringLiteral("ALMO"))); })
            .prefix(S("Almoxarifado: "));
    }
    sh.AddField(Largura - 30, 0.5, 30, 5, QStringLiteral("DATA")).prefix(S("Data: ")).format(TReportFormat::Date()).right();

    // Detail lines, then summary lines.
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    // Always prints, but first adds the row to the total of its part. Lines of 10 at 1.25 and 4 at
    // 0.50 bring an exit to quantity 14 and value 14.50. The sum is a side effect of the
    // condition, so evaluating it twice for one row would count that row twice.
    d.PrintIf = [this](const TReportRow& row) {
        if (Detalhe(row)) TotalSaida.soma(row.integer(QStringLiteral("QUANT")), TotalLinha(row));
        else TotalResumo.soma(row.integer(QStringLiteral("R_QUANTIDADE")), row.num(QStringLiteral("R_VALOR_TOTAL")));
        return true;
    };
    // Fields of both kinds lie over each other in this band; these conditions let only the set
    // that belongs to the row print.
    const TReportCondition eDet = [](const TReportRow& row) { return Detalhe(row); };
    const TReportCondition eRes = [](const TReportRow& row) { return Resumo(row); };
    d.AddField(cCod.x, 0, cCod.w, 5, QStringLiteral("COD")).right().printIf(eDet);
    if (material) {
        d.AddField(cNomeMat.x, 0, cNomeMat.w, 5, quebra ? QStringLiteral("NOMEABR") : QStringLiteral("NOME")).printIf(eDet);
    } else {
        d.AddField(cNomeMed.x, 0, cNomeMed.w, 5, QStringLiteral("NOMEABR")).printIf(eDet);
        d.AddCalc(cUmed.x, 0, cUmed.w, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); })
            .printIf(eDet);
    }
    d.AddField(cValid.x, 0, cValid.w, 5, QStringLiteral("VALID")).format(TReportFormat::Date()).printIf(eDet);
    d.AddField(cLote.x, 0, cLote.w, 5, QStringLiteral("LOTE")).printIf(eDet);
    d.AddField(cQuant.x, 0, cQuant.w, 5, QStringLiteral("QUANT")).right().printIf(eDet);
    d.AddField(cPreco.x, 0, cPreco.w, 5, QStringLiteral("PRECO")).format(kPreco).right().printIf(eDet);
    // Uses the same calculation as the sum above, so the total of an exit agrees with the lines
    // printed over it.
    d.AddCalc(cTotal.x, 0, cTotal.w, 5, [this](const TReportRow& row) { return TotalLinha(row); })
        .format(kValor).right().printIf(eDet);

    // From here on the fields are those of the summary query, under the R_ prefix that keeps its
    // cod, nomeabr and preco apart from the detail's.
    d.AddField(cCod.x, 0, cCod.w, 5, QStringLiteral("R_COD")).right().printIf(eRes);
    if (material) {
        d.AddField(cNomeMat.x, 0, cNomeMat.w, 5, QStringLiteral("R_NOMEABR")).printIf(eRes);
    } else {
        d.AddField(cNomeMed.x, 0, cNomeMed.w, 5, QStringLiteral("R_NOMEABR")).printIf(eRes);
        d.AddCalc(cUmed.x, 0, cUmed.w, 5,
                  [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("R_UMED"))); })
            .printIf(eRes);
    }
    d.AddField(rPreco.x, 0, rPreco.w, 5, QStringLiteral("R_PRECO")).format(kPreco).right().printIf(eRes);
    d.AddField(rTotal.x, 0, rTotal.w, 5, QStringLiteral("R_VALOR_TOTAL")).format(kValor).right().printIf(eRes);
    d.AddField(rQuant.x, 0, rQuant.w, 5, QStringLiteral("R_QUANTIDADE")).right().printIf(eRes);

    // Exit footer.
    TReportBand& sf = saida.Footer(7);
    // Passes the finished exit one level up: to the group when there is a break, otherwise
    // straight to the general total. This must happen before the next exit header clears
    // TotalSaida.
    sf.PrintIf = [this](const TReportRow& row) {
        if (!Detalhe(row)) return false;
        if (Quebra > 0) TotalGrupo.acumula(TotalSaida);
        else TotalDetalhe.acumula(TotalSaida);
        return true;
    };
    QString fCont, fQuant, fValor;
    if (quebra > 0) {
        fCont = material ? S("Subtotal de Materiais: ") : S("Subtotal de Medicamentos: ");
        fQuant = S("SubTotal da Quantidade: ");
        fValor = S("Soma Preços: ");
    } else if (material) {
        fCont = S("Total de Materiais: ");
        fQuant = S("Total Quantidade: ");
        fValor = S("Total Preço: ");
    } else {
        fCont = S("Subtotal de Medicamentos: ");
        fQuant = S("SubTotal Quantidade: ");
        fValor = S("Subtotal Preço: ");
    }
    sf.AddHLine(0.5);
    sf.AddCalc(0, 1, 60, 5, [this](const TReportRow&) { return Inteiro(TotalSaida.linhas); }).prefix(fCont);
    sf.AddCalc(62, 1, 60, 5, [this](const TReportRow&) { return Inteiro(TotalSaida.quantidade); }).prefix(fQuant);
    sf.AddCalc(124, 1, 66, 5, [this](const TReportRow&) { return Numero(TotalSaida.valor, 2); }).prefix(fValor).right();

    // Summary footer.
    TReportBand& fim = r.Summary(8);
    // Closes the report with TotalResumo, which grows only from summary lines. The general total
    // of the exit lines is held in TotalDetalhe and was printed where the summary began.
    fim.Font.Bold = true;
    fim.AddHLine(0.5);
    fim.AddCalc(0, 1.5, 60, 5, [this](const TReportRow&) { return Inteiro(TotalResumo.linhas); })
        .prefix(material ? S("Total Geral de Mat.: ") : S("Total Geral de Med.: "));
    fim.AddCalc(62, 1.5, 66, 5, [this](const TReportRow&) { return Numero(TotalResumo.valor, 2); })
        .prefix(S("Total Geral de Preço: "));
    fim.AddCalc(130, 1.5, 60, 5, [this](const TReportRow&) { return Inteiro(TotalResumo.quantidade); })
        .prefix(S("Total Geral da Quantidade : ")).right();
}

// Puts the totals and the marks of the summary back to their starting state, so that a run does
// not continue the figures of an earlier one. It matters most for TotalDetalhe and TotalResumo,
// which no band header clears.
void TRelSaida::Inicia()
{
    TotalSaida.limpa();
    TotalGrupo.limpa();
    TotalDetalhe.limpa();
    TotalResumo.limpa();
    ResumoIniciado = false;
    PaginaResumo = 0;
    PrimeiraLinhaResumo = 0;
}

// With a break each group starts a new page, and without one each exit does. QRGroupCab is null
// exactly when the layout has no break.
void TRelSaida::AvancaPagina(bool avanca)
{
    (QRGroupCab ? QRGroupCab : QRGroupSaida)->ForceNewPage = avanca;
}

// Quantity times the item's price, used both for the printed line and for the totals. For 7 at
// 1.23456 the product is 8.64192; materials without break give 8.6419, and the other layouts keep
// the full product.
double TRelSaida::TotalLinha(const TReportRow& r) const
{
    const double t = double(r.integer(QStringLiteral("QUANT"))) * r.num(QStringLiteral("PRECO"));
    // Materials without break round the line to four decimals.
    if (Material && Quebra == 0) return std::round(t * 10000.0) / 10000.0;
    return t;
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_saida::Tfrm_relatorio_saida(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_saida"));
    setWindowTitle(S("Relatório de Saídas"));
    CriaPeriodo();
    almox = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medMat = CriaFiltro("ck_med_mat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    orgao = CriaFiltro("ck_orgao", "edt_orgao", "spbtnPesqOrgao", S("Orgão:"), [this] { spbtnPesqOrgaoClick(); });
    classe = CriaFiltro("ck_classe", "edt_classe", "spbtnPesqClasse", S("Classificação:"), [this] { spbtnPesqClasseClick(); });
    tpMedic = CriaFiltro("ck_TpMedic", "Edt_TpMedic", "spbtnPesqTpMed", S("Tipo de Medic.:"), [this] { spbtnPesqTpMedClick(); });
    // Second names for the widgets of the filter structures, not further widgets.
    ck_almoxarifado = almox.ck;
    edt_almoxarifado = almox.edt;
    ck_med_mat = medMat.ck;
    edt_medi_mat = medMat.edt;
    ck_orgao = orgao.ck;
    edt_orgao = orgao.edt;
    ck_classe = classe.ck;
    edt_classe = classe.edt;
    ck_TpMedic = tpMedic.ck;
    Edt_TpMedic = tpMedic.edt;

    // The handlers work with the position of the chosen option: 1 is material here, 1 is sorting
    // by name in RGOrdem, and 0 to 3 in rgQuebra is the break number given to the layouts. A
    // change in the order of a list changes what they do.
    rgTipo = CriaRadio("rgTipo", S("  Tipo  "), {S("Medicamento"), S("Material")}, 0);
    RGOrdem = CriaRadio("RGOrdem", S("  Ordenar por  "), {S("Código"), S("Nome")}, 1);
    rgQuebra = CriaRadio("rgQuebra", S("  Quebrar por  "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Orgão Saída"), S("Classificação")}, 0);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));

    // The base window's print button under another name; btnImprimir still points to it.
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    // idClicked comes only from a click, not from setChecked, so code that changes the type itself
    // must also call rgTipoClick.
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
}

bool Tfrm_relatorio_saida::EhMaterial() const
{
    return rgTipo->checkedId() == 1;
}

// Fits the filters to the chosen type. The caption set here also steers spbtnPesqMedicClick, which
// compares it as text.
void Tfrm_relatorio_saida::rgTipoClick()
{
    // The codes picked so far belong to the other register, where the same number is another item,
    // so the item filter is switched off.
    ck_med_mat->setChecked(false);
    if (EhMaterial()) {
        ck_med_mat->setText(S("Material:"));
        Edt_TpMedic->clear();
        // The type of medicine has no meaning for materials; the box is cleared and locked until
        // medicines are chosen again.
        ck_TpMedic->setChecked(false);
        ck_TpMedic->setEnabled(false);
    } else {
        ck_med_mat->setText(S("Medicamento:"));
        ck_TpMedic->setEnabled(true);
    }
}

void Tfrm_relatorio_saida::spbtnPesqMedicClick()
{
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    // The register is chosen by the caption of the box, so this text must stay equal to the one
    // set in the constructor and in rgTipoClick; with any other text the search goes to materials.
    if (ck_med_mat->text() == S("Medicamento:"))
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Material"), S("Nomeabr"), colunas);
}

void Tfrm_relatorio_saida::spbtnPesqOrgaoClick()
{
    PesquisaLista(orgao, S("Select Cod, Nome from OrgaoReq order by Nome"), S("Orgão Requisitante"), S("Nome"),
                  {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Orgão Requisitante"), S("E"), 300}});
}

void Tfrm_relatorio_saida::spbtnPesqClasseClick()
{
    // checkedButton is null when no option is chosen, hence the test before its text is read.
    PesquisaClasse(classe, EhMaterial(), rgTipo->checkedButton() ? rgTipo->checkedButton()->text() : QString());
}

void Tfrm_relatorio_saida::spbtnPesqTpMedClick()
{
    PesquisaTipoMedicamento(tpMedic);
}

// Returns the conditions shared by the detail and the summary query, so that both cover the same
// exits. The text begins with the value of s.tipomat and not with a column: the caller must end
// its own part with "s.tipomat = ".
QString Tfrm_relatorio_saida::Condicoes(bool material) const
{
    // saidas2.codpeca is joined to medic in one case and to material in the other. Without the
    // test on tipomat, an exit of material 5 would also show up as medicine 5.
    QString s = (material ? S("'Material'") : S("'Medicamento'")) + S(" and ") + PeriodoSQL(S("s.data"));
    s += FiltroMarcado(medMat, S("ss.codpeca"));
    s += FiltroMarcado(almox, S("s.almo"));
    s += FiltroMarcado(orgao, S("s.orgao"));
    // The classification column has a different name in each register, Classif for materials and
    // Classe for medicines.
    s += FiltroMarcado(classe, material ? S("m.Classif") : S("m.Classe"));
    if (!material)
        s += TFuncaoLocal::SQLFiltroTipoMedicamento(ck_TpMedic, Edt_TpMedic->text(), S("SEQ"), S("m.cod_tipo_medicamento"));
    return s;
}

namespace {
bool porNome(QButtonGroup* g) { return g->checkedId() == 1; }
}

// Fills both queries for medicines without break. The price comes from the medicine's record and
// not from the exit, so a change of price there also changes the value shown for past exits.
void Tfrm_relatorio_saida::MontaRelMedicamento(QString& detalhe, QString& resumo)
{
    const QString c = Condicoes(false);
    // Sorting is by position: 2 is codi, 5 the item code and 6 nomeabr. codi has to come first,
    // since an exit whose lines were apart would get several headers and subtotals.
    detalhe = S("SELECT 'a'||s.cod as conca, s.cod as codi, s.orgao, s.almo, m.cod, m.nomeabr, m.umed, ss.valid, ss.lote, ss.quant, s.data,m.preco ")
        + S("FROM saidas s, saidas2 ss, medic m ") + S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND ")
        + S("s.tipomat = ") + c + (porNome(RGOrdem) ? S(" ORDER BY 2,6 ") : S(" ORDER BY 2,5 "));
    // One row per item for the whole period, whatever the number of exits: 10 and 4 units at 1.25
    // give quantity 14 and valor_total 17.50. Columns selected without sum must also stand in the
    // GROUP BY.
    resumo = S("SELECT distinct m.cod, m.nomeabr, m.umed, m.preco, m.preco*(sum(ss.quant)) as valor_total, sum(ss.quant) as quantidade  FROM saidas s, saidas2 ss, medic m WHERE s.cod = ss.codsai AND ss.codpeca = m.cod  AND s.tipomat = ")
        + c + S(" GROUP BY m.cod, m.nomeabr, m.umed, m.preco") + (porNome(RGOrdem) ? S(" ORDER BY 2") : S(" ORDER BY 1"));
}

// The same pair of queries for materials, which have no unit column but carry both names. That
// puts nomeabr at position 7 here instead of 6.
void Tfrm_relatorio_saida::MontaRelMaterial(QString& detalhe, QString& resumo)
{
    const QString c = Condicoes(true);
    detalhe = S("SELECT 'a'||s.cod as conca, s.cod as codi, s.orgao, s.almo, m.cod, m.nome, m.nomeabr, ss.quant,ss.lote,ss.valid, s.data, m.preco ")
        + S("FROM saidas s, saidas2 ss, material m ") + S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND ")
        + S("s.tipomat = ") + c + (porNome(RGOrdem) ? S(" ORDER BY 2,7 ") : S(" ORDER BY 2,5 "));
    resumo = S("SELECT distinct m.cod, m.nomeabr, m.preco, m.preco*(sum(ss.quant)) as valor_total, sum(ss.quant) as quantidade  FROM saidas s, saidas2 ss, material m WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.tipomat = ")
        + c + S(" GROUP BY m.cod, m.nomeabr, m.preco") + (porNome(RGOrdem) ? S(" ORDER BY 2") : S(" ORDER BY 1"));
}

// Puts the queries together from parts that depend on the break. Each case joins one more table,
// and the same join goes into the summary: as an inner join it drops exits without a match, and
// the two parts must drop the same ones.
void Tfrm_relatorio_saida::MontaRelMedicamentoGrupo(QString& detalhe, QString& resumo)
{
    const QString c = Condicoes(false);
    const int q = rgQuebra->checkedId();
    QString colunas, de, onde, cabResumo;
    const QString inicioResumo = S("SELECT distinct m.cod, m.nomeabr, m.umed, m.preco, m.preco*(sum(ss.quant)) as valor_total, sum(ss.quant) as quantidade  ");
    if (q == 1) {
        // Starts with the concatenation sign because the final text puts SELECT 'a' directly
        // before it.
        colunas = S("||s.cod as conca, s.cod as codi, a.nome_almoxarifado, s.orgao, s.almo, m.cod, m.nomeabr, m.umed, ss.valid, ss.lote, ss.quant, s.data,m.preco ");
        de = S("FROM saidas s, saidas2 ss, medic m, almoxarifados a ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.almo = a.codi_almoxarifado AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, medic m, almoxarifados a WHERE s.cod = ss.codsai AND ss.codpeca = m.cod  AND s.almo = a.codi_almoxarifado");
    } else if (q == 2) {
        colunas = S("||s.cod as conca, s.cod as codi, o.nome, s.orgao, s.almo, m.cod, m.nomeabr, m.umed, ss.valid, ss.lote, ss.quant, s.data,m.preco ");
        de = S("FROM saidas s, saidas2 ss, medic m, orgaoreq o ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.orgao = o.cod AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, medic m, orgaoreq o  WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.orgao = o.cod");
    } else {
        // codclasse is selected besides the name because the layout breaks on the code, so two
        // classes of one name stay apart.
        colunas = S("||s.cod as conca, s.cod as codi, c.nome, s.orgao, s.almo, m.cod, m.nomeabr, m.umed, ss.valid, ss.lote, ss.quant, s.data,m.preco, c.codred as codclasse ");
        de = S("FROM saidas s, saidas2 ss, medic m, class_med c ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND m.classe = c.codred AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, medic m, class_med c  WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND m.classe = c.codred");
    }
    // The name of the break stands at position 3 in each case, which moves the item code to 6 and
    // nomeabr to 7, one further than without a break.
    detalhe = S("SELECT 'a'") + colunas + de + onde + S("s.tipomat = ") + c
        + (porNome(RGOrdem) ? S(" ORDER BY 2,7 ") : S(" ORDER BY 2,6 "));
    // The summary selects no break column and lists each item once for the whole report, even when
    // it left in several groups.
    resumo = cabResumo + S(" AND s.tipomat = ") + c + S(" GROUP BY m.cod, m.nomeabr, m.umed, m.preco")
        + (porNome(RGOrdem) ? S(" ORDER BY 2") : S(" ORDER BY 1"));
}

// The counterpart for materials, with the same three breaks and the same rule that the joins of
// detail and summary agree.
void Tfrm_relatorio_saida::MontaRelMaterialGrupo(QString& detalhe, QString& resumo)
{
    const QString c = Condicoes(true);
    const int q = rgQuebra->checkedId();
    QString colunas, de, onde, cabResumo;
    const QString inicioResumo = S("SELECT distinct m.cod, m.nomeabr, m.preco, m.preco*(sum(ss.quant)) as valor_total, sum(ss.quant) as quantidade  ");
    if (q == 1) {
        colunas = S("||s.cod as conca, s.cod as codi, a.nome_almoxarifado, s.orgao, s.almo, m.cod, m.nome, m.nomeabr, ss.quant,ss.valid,ss.lote, s.data,m.preco ");
        de = S("FROM saidas s, saidas2 ss, material m, almoxarifados a ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.almo = a.codi_almoxarifado AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, material m, almoxarifados a WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.almo = a.codi_almoxarifado");
    } else if (q == 2) {
        // The alias keeps the body's name apart from m.nome in the same row; the layout looks for
        // ONOME when materials are broken by body.
        colunas = S("||s.cod as conca, s.cod as codi, o.nome as onome , s.orgao, s.almo, m.cod, m.nome, m.nomeabr, ss.quant,ss.valid,ss.lote, s.data,m.preco ");
        de = S("FROM saidas s, saidas2 ss, material m, orgaoreq o ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.orgao = o.cod AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, material m, orgaoreq o WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND s.orgao = o.cod");
    } else {
        colunas = S("||s.cod as conca, s.cod as codi, c.nome as nome , s.orgao, s.almo, m.cod, m.nome, m.nomeabr, ss.quant,ss.valid,ss.lote, s.data,m.preco, c.codred as codclasse ");
        de = S("FROM saidas s, saidas2 ss, material m, class_material c ");
        onde = S("WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND m.classif=c.codred AND ");
        cabResumo = inicioResumo + S("FROM saidas s, saidas2 ss, material m, class_material c  WHERE s.cod = ss.codsai AND ss.codpeca = m.cod AND m.classif = c.codred");
    }
    // nome stands at 7 and nomeabr at 8 here, so sorting by name uses 8 where the medicine query
    // uses 7; the item code is at 6 in both.
    detalhe = S("SELECT 'a'") + colunas + de + onde + S("s.tipomat = ") + c
        + (porNome(RGOrdem) ? S(" ORDER BY 2,8 ") : S(" ORDER BY 2,6 "));
    resumo = cabResumo + S(" AND s.tipomat = ") + c + S(" GROUP BY m.cod, m.nomeabr, m.preco")
        + (porNome(RGOrdem) ? S(" ORDER BY 2") : S(" ORDER BY 1"));
}

// The common end of the four print methods: sets the title and the page break on the layout, then
// hands it over with both queries. The settings have to be made before Emite, which gets the
// layout as it stands.
void Tfrm_relatorio_saida::Roda(TRelSaida& rel, const QString& detalhe, const QString& resumo)
{
    if (rel.Quebra == 0) {
        // Only the layouts without break receive the two dates as fields; the others get the
        // period through TituloPeriodo.
        rel.DataInicial = mk_data_inicial->text();
        rel.DataFinal = mk_data_final->text();
        rel.qrlTitulo->Text = (rel.Material ? S("Saída de Materiais - ") : S("Saída de Medicamentos - ")) + rel.DataInicial
            + S(" a ") + rel.DataFinal;
    } else {
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    }
    rel.AvancaPagina(ck_avancar->isChecked());
    Emite(rel, detalhe, resumo);
}

void Tfrm_relatorio_saida::ImprimeRelMedicamento(const QString& detalhe, const QString& resumo)
{
    // The layout exists only during this call and its functions point back into it, so Emite must
    // be finished with it when Roda returns.
    Tfrm_rel_saida rel;
    Roda(rel, detalhe, resumo);
}

void Tfrm_relatorio_saida::ImprimeRelMaterial(const QString& detalhe, const QString& resumo)
{
    Tfrm_rel_saida_mat rel;
    Roda(rel, detalhe, resumo);
}

void Tfrm_relatorio_saida::ImprimeRelMedicamentoGrupo(const QString& detalhe, const QString& resumo)
{
    // The break number goes to the layout as chosen in the window; it must be the one the queries
    // were built for, since it decides which columns the group reads.
    Tfrm_rel_saida_grup rel(rgQuebra->checkedId());
    Roda(rel, detalhe, resumo);
}

void Tfrm_relatorio_saida::ImprimeRelMaterialGrupo(const QString& detalhe, const QString& resumo)
{
    Tfrm_rel_saida_mat_grup rel(rgQuebra->checkedId());
    Roda(rel, detalhe, resumo);
}

// Checks the warehouses first and stops without printing if they are refused. Then it chooses the
// query builder and the print method as a pair, because each layout reads columns that only its
// own builder selects.
void Tfrm_relatorio_saida::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    QString detalhe, resumo;
    const bool quebra = rgQuebra->checkedId() > 0;
    // Four cases from two choices: medicines or materials, each with or without a break. The kind
    // of break, 1 to 3, is told apart later, in the builders and in the layout.
    if (!EhMaterial() && !quebra) {
        MontaRelMedicamento(detalhe, resumo);
        ImprimeRelMedicamento(detalhe, resumo);
    } else if (!EhMaterial()) {
        MontaRelMedicamentoGrupo(detalhe, resumo);
        ImprimeRelMedicamentoGrupo(detalhe, resumo);
    } else if (!quebra) {
        MontaRelMaterial(detalhe, resumo);
        ImprimeRelMaterial(detalhe, resumo);
    } else {
        MontaRelMaterialGrupo(detalhe, resumo);
        ImprimeRelMaterialGrupo(detalhe, resumo);
    }
}
