/*
 * Builds and prints the transfer report: a constructor lays out the bands for one kind of item and
 * one break, and the window writes the SQL whose columns those bands read. Imprime picks the
 * layout from the radio buttons, then Roda sets title and options, has MontaSQL build the queries
 * and hands everything to Emite. Layout and SQL are chosen separately from the same buttons, so a
 * column, sort order or break changed in one must be changed in the other. Medicines without break
 * are the special case: they add a summary query, and their totals are kept by the PrintIf
 * functions of the bands.
 */
#include "U_relatorio_transferencia.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_transferencia);

namespace {
// The literals hold accented letters and are decoded as UTF-8, so this source must stay saved in
// UTF-8 or captions such as "Código" come out garbled.
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layouts

TRelTransferencia::TRelTransferencia(bool material, int quebra) : Material(material), Quebra(quebra)
{
    // The lambdas added to the bands below capture this and read the totals of this very object. A
    // copied or moved layout would go on printing the totals of the first one, so layouts are
    // built in place and passed by reference.
    TReport& r = QuickRep1;
    const QString tipo = material ? S("Materiais") : S("Medicamentos");
    // Roda builds the printed title from this caption too. Materials with quebra 1 give
    // "Transferência de Materiais Classificado por Grupo".
    r.Caption = S("Transferência de ") + tipo + (quebra ? S(" Classificado por Grupo") : QString());
    // Must agree with the first test in MontaSQL, the only branch that returns a summary query and
    // columns such as CODTRAN and ALMORIG.
    const bool analitico = !material && quebra == 0;   // detail and summary

    // The positions and widths of these captions are repeated by the detail fields further down;
    // move a column in both places. The quantity ends at 190 in both kinds (168 + 22 and 170 +
    // 20).
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    if (material) {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 90, 5, S("Nome"));
        ch.AddLabel(106, 0.5, 60, 5, S("Nome Abreviado"));
        ch.AddLabel(168, 0.5, 22, 5, S("Quantidade")).right();
    } else {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 75, 5, S("Medicamento"));
        ch.AddLabel(91, 0.5, 30, 5, S("Unid. de Medida"));
        ch.AddLabel(122, 0.5, 20, 5, S("Validade"));
        ch.AddLabel(143, 0.5, 25, 5, S("Lote"));
        ch.AddLabel(170, 0.5, 20, 5, S("Quant.")).right();
    }
    ch.AddHLine(5.8);

    TReportBand& d = r.Detail(5);
    const TReportCondition eDet = [](const TReportRow& row) { return Detalhe(row); };

    // Detail rows and summary rows run through the same bands here. PARTE separates the two, and
    // each band or field tests Detalhe or Resumo to print only for its own part.
    if (analitico) {
        TReportGroup& parte = r.AddGroup(QStringLiteral("PARTE"));
        TReportBand& rh = parte.Header(21);
        qrstrbndResumo = &rh;
        // The head belongs to the summary alone. It closes the detail part by printing TotalGeral,
        // so the detail rows and the footer of the last transfer must have been handled before it.
        rh.PrintIf = [](const TReportRow& row) { return Resumo(row); };
        rh.Font.Bold = true;
        rh.AddHLine(0.5);
        rh.AddCalc(0, 1.5, 80, 5, [this](const TReportRow&) { return Inteiro(TotalGeral.linhas); }).prefix(S("Total Geral: "));
        rh.AddCalc(82, 1.5, 108, 5, [this](const TReportRow&) { return Inteiro(TotalGeral.quantidade); })
            .prefix(S("Total Geral Quantidade: ")).right();
        rh.AddLabel(0, 8, Largura, 6, S("Total Geral das Transferências - Medicamentos")).center().size(10);
        // These captions stand in for the column header, which names the detail columns. Their
        // positions match the R_ fields of the detail band.
        rh.AddLabel(0, 15, 30, 5, S("Almox Remetente"));
        rh.AddLabel(32, 15, 16, 5, S("Codigo")).right();
        rh.AddLabel(50, 15, 110, 5, S("Medicamento"));
        rh.AddLabel(168, 15, 22, 5, S("Quant.")).right();

        // Summary rows give a null key, so this group does not break among them. Rows with CODTRAN
        // 7, 7, 8 make two transfers, and the summary rows after them share one null key, for
        // which header and footer refuse to print.
        TReportGroup& tr = r.AddGroup([](const TReportRow& row) { return Detalhe(row) ? row.value(QStringLiteral("CODTRAN")) : QVariant(); });
        QRGroup2 = &tr.Header(6);
        QRGroup2->Font.Bold = true;
        // The condition also does work: it clears the transfer's total before its first line is
        // added. The totals of this layout rely on PrintIf being evaluated once per band and in
        // print order; a second evaluation of a detail row would add its quantity twice.
        QRGroup2->PrintIf = [this](const TReportRow& row) {
            if (!Detalhe(row)) return false;
            TotalTransf.limpa();
            return true;
        };
        QRGroup2->AddField(0, 0.5, 28, 5, QStringLiteral("CODTRAN")).prefix(S("Código: "));
        QRGroup2->AddField(30, 0.5, 30, 5, QStringLiteral("DATA")).prefix(S("Data: ")).format(TReportFormat::Date());
        QRGroup2->AddField(62, 0.5, 64, 5, QStringLiteral("ALMORIG")).prefix(S("Origem: "));
        QRGroup2->AddField(128, 0.5, 62, 5, QStringLiteral("ALMDEST")).prefix(S("Destino: "));

        // The destination breaks by its code: two of one name are two groups.
        TReportGroup& dest = r.AddGroup([](const TReportRow& row) { return Resumo(row) ? row.value(QStringLiteral("R_DESTIN")) : QVariant(); });
        TReportBand& dh = dest.Header(6);
        dh.Font.Bold = true;
        // Same scheme as the transfer header, for the summary: TotalDestino starts from zero at
        // each destination code.
        dh.PrintIf = [this](const TReportRow& row) {
            if (!Resumo(row)) return false;
            TotalDestino.limpa();
            return true;
        };
        dh.AddField(0, 0.5, Largura, 5, QStringLiteral("R_NOME_ALMOXARIFADO")).prefix(S("Almoxarifado de Destino: "));
        TReportBand& df = dest.Footer(7);
        // Carries the finished destination into TotalResumo, which the closing band prints. The
        // row tested here has to be one of the group that is ending, not the row that follows it.
        df.PrintIf = [this](const TReportRow& row) {
            if (!Resumo(row)) return false;
            TotalResumo.acumula(TotalDestino);
            return true;
        };
        df.AddCalc(0, 1, 80, 5, [this](const TReportRow&) { return Inteiro(TotalDestino.linhas); }).prefix(S("Total de Medicamentos: "));
        df.AddCalc(82, 1, 108, 5, [this](const TReportRow&) { return Inteiro(TotalDestino.quantidade); })
            .prefix(S("Quantidade Total: ")).right();

        TReportBand& tf = tr.Footer(30);
        qrbndFootAnalitico = &tf;
        // The only place where TotalGeral grows. It takes whole transfers, so a transfer whose
        // footer is not evaluated would be missing from the total in the summary head.
        tf.PrintIf = [this](const TReportRow& row) {
            if (!Detalhe(row)) return false;
            TotalGeral.acumula(TotalTransf);
            return true;
        };
        // The four items are remembered so that Totaliza can hide them without removing the band.
        m_rotulosTotal.push_back(&tf.AddLabel(0, 1, 40, 5, S("Total de Medicamentos:")));
        m_rotulosTotal.push_back(&tf.AddCalc(42, 1, 30, 5, [this](const TReportRow&) { return Inteiro(TotalTransf.linhas); }));
        m_rotulosTotal.push_back(&tf.AddLabel(100, 1, 40, 5, S("Quantidade Total:")));
        m_rotulosTotal.push_back(&tf.AddCalc(142, 1, 48, 5, [this](const TReportRow&) { return Inteiro(TotalTransf.quantidade); }).right());

        // Adds the row to the total of its own part and then lets every row print. Lines of 10 and
        // 5 in one transfer bring TotalTransf.quantidade to 15 by the time its footer prints.
        d.PrintIf = [this](const TReportRow& row) {
            if (Detalhe(row)) TotalTransf.soma(row.integer(QStringLiteral("QUANT")), 0);
            else TotalDestino.soma(row.integer(QStringLiteral("R_QUANTIDADE")), 0);
            return true;
        };
        // Two sets of fields lie over each other in this band; the conditions eDet and eRes keep
        // them from printing together. A new field needs one of them as well.
        d.AddField(0, 0, 14, 5, QStringLiteral("ITEM")).right().printIf(eDet);
        d.AddField(15, 0, 75, 5, QStringLiteral("NOMEABR")).printIf(eDet);
        d.AddCalc(91, 0, 30, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); })
            .printIf(eDet);
        d.AddField(122, 0, 20, 5, QStringLiteral("VALID")).format(TReportFormat::Date()).printIf(eDet);
        d.AddField(143, 0, 25, 5, QStringLiteral("LOTE")).printIf(eDet);
        d.AddField(170, 0, 20, 5, QStringLiteral("QUANT")).right().printIf(eDet);
        const TReportCondition eRes = [](const TReportRow& row) { return Resumo(row); };
        d.AddField(0, 0, 30, 5, QStringLiteral("R_REMET")).printIf(eRes);
        d.AddField(32, 0, 16, 5, QStringLiteral("R_ITEM")).right().printIf(eRes);
        d.AddField(50, 0, 110, 5, QStringLiteral("R_NOMEABR")).printIf(eRes);
        d.AddField(168, 0, 22, 5, QStringLiteral("R_QUANTIDADE")).right().printIf(eRes);

        // Prints TotalResumo, which is complete only once the footer of the last destination has
        // been evaluated.
        TReportBand& fim = r.Summary(7);
        fim.Font.Bold = true;
        fim.AddHLine(0.5);
        fim.AddCalc(0, 1.5, 80, 5, [this](const TReportRow&) { return Inteiro(TotalResumo.linhas); })
            .prefix(S("Total Geral de Medicamentos: "));
        fim.AddCalc(82, 1.5, 108, 5, [this](const TReportRow&) { return Inteiro(TotalResumo.quantidade); })
            .prefix(S("Total Geral Quantidade: ")).right();
        return;
    }

    if (quebra > 0) {
        // The origin or destination breaks by its code: two of one name are two groups.
        TReportGroup& g = r.AddGroup(quebra == 1 ? QStringLiteral("REMET") : QStringLiteral("DESTIN"));
        // QRGroup1 stays null without a break, and AvancaPagina relies on that. The name printed
        // here is that of the side that breaks, as MontaSQL joins the warehouse table on that side
        // only.
        QRGroup1 = &g.Header(7);
        QRGroup1->Font.Bold = true;
        QRGroup1->AddField(0, 1, Largura, 5, QStringLiteral("NOME_ALMOXARIFADO"))
            .prefix(quebra == 1 ? S("Origem: ") : S("Destino: ")).size(9);
        TReportBand& gf = g.Footer(7);
        if (!material) gf.AddCount(0, 1, 80, 5).prefix(S("Total de Medicamentos: ")).bold();
    }
    // CONCA is the letter a followed by the transfer code, "a12" for transfer 12. The group lies
    // inside the warehouse group, so the rows must arrive sorted by warehouse first and transfer
    // second.
    TReportGroup& tr = r.AddGroup(QStringLiteral("CONCA"));
    QRGroup2 = &tr.Header(6);
    TReportBand& h = *QRGroup2;
    h.Font.Bold = true;
    h.AddField(0, 0.5, 28, 5, QStringLiteral("CODI")).prefix(S("Código: "));
    h.AddField(30, 0.5, 30, 5, QStringLiteral("DATA")).prefix(S("Data: ")).format(TReportFormat::Date());
    // The side that breaks is left out, since the warehouse header already names it. The other
    // side comes as a bare code in the row and is turned into a name by NomeAlmoxarifado.
    if (quebra != 1)
        h.AddCalc(62, 0.5, 64, 5, [this](const TReportRow& row) { return NomeAlmoxarifado(row.value(QStringLiteral("REMET"))); })
            .prefix(S("Origem: "));
    if (quebra != 2)
        h.AddCalc(128, 0.5, 62, 5, [this](const TReportRow& row) { return NomeAlmoxarifado(row.value(QStringLiteral("DESTIN"))); })
            .prefix(S("Destino: "));
    if (material) {
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 90, 5, QStringLiteral("NOME"));
        d.AddField(106, 0, 60, 5, QStringLiteral("NOMEABR"));
        d.AddField(168, 0, 22, 5, QStringLiteral("QUANT")).right();
    } else {
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 75, 5, QStringLiteral("NOMEABR"));
        d.AddCalc(91, 0, 30, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); });
        d.AddField(122, 0, 20, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
        d.AddField(143, 0, 25, 5, QStringLiteral("LOTE"));
        d.AddField(170, 0, 20, 5, QStringLiteral("QUANT")).right();
    }
    TReportBand& tf = tr.Footer(7);
    tf.AddHLine(0.5);
    tf.AddCount(0, 1, 80, 5).prefix(material ? S("Total de Materiais: ") : S("Subtotal de Medicamentos: ")).bold();
    if (!(material && quebra > 0)) r.Summary(7).AddCount(0, 1, 80, 5).prefix(S("Total Geral: ")).bold();
}

// TotalGeral and TotalResumo are cleared nowhere else, so without this a second run of the same
// layout would add to the sums of the first.
void TRelTransferencia::Inicia()
{
    TotalTransf.limpa();
    TotalGeral.limpa();
    TotalDestino.limpa();
    TotalResumo.limpa();
}

// Only the labels are hidden and the band made lower. The footer itself has to stay, because its
// PrintIf feeds TotalGeral, which is printed whether or not the totals per transfer are shown.
void TRelTransferencia::Totaliza(bool mostra)
{
    // The other layouts leave this pointer null, so Roda may call Totaliza for any of them.
    if (!qrbndFootAnalitico) return;
    qrbndFootAnalitico->Height = mostra ? 30 : 10;
    for (TReportItem* it : m_rotulosTotal) it->Visible = mostra;
}

void TRelTransferencia::AvancaPagina(bool avanca)
{
    // For medicines without break only the summary starts on a new page, not each transfer. The
    // others use their outermost group: the warehouse if there is a break, otherwise the transfer.
    if (qrstrbndResumo) qrstrbndResumo->ForceNewPage = avanca;
    else (QRGroup1 ? QRGroup1 : QRGroup2)->ForceNewPage = avanca;
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_transferencia::Tfrm_relatorio_transferencia(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_transferencia"));
    setWindowTitle(S("Relatório de Transferência"));
    CriaPeriodo();
    origem = CriaFiltroAlmox("ck_origem", "edt_origem", "spbtnPesqOrigem", S("Almox.Origem:"), true);
    medMat = CriaFiltro("ck_med_mat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    destino = CriaFiltroAlmox("ck_destino", "edt_destino", "spbtnPesqDestino", S("Almox.Destino:"), true);
    // These pointers are shortcuts to the controls inside the three filters, not controls of their
    // own.
    ck_origem = origem.ck;
    edt_origem = origem.edt;
    ck_med_mat = medMat.ck;
    edt_medi_mat = medMat.edt;
    ck_destino = destino.ck;
    edt_destino = destino.edt;
    // The order of the choices is part of the logic, as the code compares their ids: 1 is Material
    // in rgTipo, 0 is Código in RGOrdem, and the id of rgQuebra goes unchanged into the layouts as
    // quebra. Add new choices at the end.
    rgTipo = CriaRadio("rgTipo", S("  Tipo  "), {S("Medicamento"), S("Material")}, 0);
    RGOrdem = CriaRadio("RGOrdem", S("Ordenar por"), {S("Código"), S("Nome")}, 1);
    rgQuebra = CriaRadio("rgQuebra", S("  Quebrar por  "), {S("Sem Quebra"), S("Almox. Origem"), S("Almox. Destino")}, 0);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    chkTotalizar = CriaOpcao("chkTotalizar", S("  Opçoes  "), S("Totalizar Transf."));
    chkTotalizar->setChecked(true);
    // The print and close buttons are those of the base window under new names, so bt_ok and
    // btnImprimir are the same button.
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    // idClicked comes from clicks, not from setChecked. Code that changes the type itself has to
    // call rgTipoClick to bring the caption along.
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
}

bool Tfrm_relatorio_transferencia::EhMaterial() const
{
    return rgTipo->checkedId() == 1;
}

void Tfrm_relatorio_transferencia::rgTipoClick()
{
    ck_med_mat->setText(EhMaterial() ? S("Material:") : S("Medicamento:"));
}

void Tfrm_relatorio_transferencia::spbtnPesqMedicClick()
{
    // One column list serves both searches, so both queries must return cod and nomeabr.
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    if (EhMaterial())
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Material"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
}

QString Tfrm_relatorio_transferencia::Filtros3() const
{
    // The callers write " AND " in front of this text, so the period must always yield a
    // condition. The filters are appended without a connector and have to bring their own. Every
    // query using it must name its tables tr and t2.
    return PeriodoSQL(S("tr.data")) + FiltroMarcado(medMat, S("t2.item")) + FiltroMarcado(origem, S("tr.remet"))
        + FiltroMarcado(destino, S("tr.destin"));
}

void Tfrm_relatorio_transferencia::MontaSQL(QString& detalhe, QString& resumo) const
{
    const bool material = EhMaterial();
    const int quebra = rgQuebra->checkedId();
    resumo.clear();
    const QString tipo = material ? S("'Material'") : S("'Medicamento'");
    // This pair of queries goes with the analitico layout. The transfer code comes first in the
    // sort, so that each transfer forms one group; RGOrdem only orders the lines within it.
    if (!material && quebra == 0) {
        const QString ordem = RGOrdem->checkedId() == 0 ? S("m.cod") : S("m.nomeabr");
        detalhe = S("SELECT tr.cod as CodTran, tr.remet, tr.destin, t2.item, m.nomeabr, m.umed, ")
            + S(" t2.valid, t2.lote, t2.quant, tr.data, orig.nome_almoxarifado as AlmOrig, ")
            + S(" dest.nome_almoxarifado as AlmDest  FROM transfer tr ") + S(" inner join transfer2 t2 on t2.codtransfer = tr.cod")
            + S(" inner join almoxarifados orig on orig.codi_almoxarifado = tr.remet")
            + S(" inner join almoxarifados dest on dest.codi_almoxarifado = tr.destin") + S(" inner join medic m on m.cod = t2.item")
            + S(" WHERE tr.tipoitens = ") + tipo + S(" AND ") + Filtros3() + S(" ORDER BY CodTran, ") + ordem;
        // Adds the quantities over all transfers with the same origin, destination and item,
        // whatever the lot. Item 40 sent from 1 to 2 as 10 in one transfer and 5 in another gives
        // one row of 15. Sorting by name and then tr.destin keeps two destinations of the same
        // name apart. The layout reads these columns with an R_ prefix, quantidade as
        // R_QUANTIDADE.
        resumo = S("SELECT tr.remet, tr.destin, t2.item, m.nomeabr, m.umed, sum(t2.quant) as quantidade, ")
            + S(" dest.nome_almoxarifado FROM transfer tr inner join transfer2 t2 on t2.codtransfer = tr.cod")
            + S(" inner join almoxarifados dest on dest.codi_almoxarifado = tr.destin") + S(" inner join medic m on m.cod = t2.item")
            + S(" WHERE tr.tipoitens = ") + tipo + S(" AND ") + Filtros3()
            + S(" group by tr.remet, tr.destin, t2.item, m.nomeabr, m.umed, dest.nome_almoxarifado ")
            + S(" ORDER BY dest.nome_almoxarifado, tr.destin, tr.remet, ") + ordem;
        return;
    }
    if (quebra == 0) {
        // The sort at the end goes by column position: 2 is the transfer code and 5 the item code.
        // A column inserted before m.cod shifts these numbers.
        detalhe = S("SELECT ") + S("'a'") + S("||tr.cod as conca, tr.cod as codi, tr.remet, tr.destin, m.cod, ")
            + S(" m.nomeabr, m.nome, t2.quant, tr.data  FROM transfer tr, transfer2 t2, material m ")
            + S("WHERE tr.cod = t2.codtransfer AND t2.item = m.cod AND tr.tipoitens = ") + tipo + S(" AND ") + Filtros3()
            // the lines of one transfer together
            + S(" ORDER BY 2, 5");
        return;
    }
    detalhe = S("SELECT ") + S("'a'");
    // Both select lists begin with the same six columns: conca, codi, warehouse name, remet,
    // destin and m.cod. The sort by position below serves both kinds and depends on this, so add
    // columns after m.cod.
    if (material)
        detalhe += S("||tr.cod as conca, tr.cod as codi, a.nome_almoxarifado, tr.remet, tr.destin, m.cod, ")
            + S(" m.nomeabr, m.nome, t2.quant, tr.data  FROM transfer tr, transfer2 t2, material m, almoxarifados a ");
    else
        detalhe += S("||tr.cod as conca, tr.cod as codi, a.nome_almoxarifado, tr.remet, tr.destin, ")
            + S(" m.cod, m.nomeabr, m.umed, t2.valid, t2.lote, t2.quant, tr.data  FROM transfer tr, transfer2 t2, medic m, almoxarifados a ");
    // With quebra 1 the warehouse joined is the origin and the sort uses column 4 (remet); with
    // quebra 2 it is the destination and column 5 (destin). This matches the REMET or DESTIN key
    // of the layout's group.
    const QString lado = quebra == 1 ? S("tr.remet") : S("tr.destin");
    detalhe += (material ? QString() : S(" ")) + S("WHERE tr.cod = t2.codtransfer AND t2.item = m.cod AND ") + lado
        + S(" = a.codi_almoxarifado AND tr.tipoitens = ") + tipo + S(" AND ") + Filtros3()
        // the transfers of one warehouse (its name, then its code) together,
        // then the lines of one transfer
        + (quebra == 1 ? S(" ORDER BY 3, 4, 2, 6") : S(" ORDER BY 3, 5, 2, 6"));
}

void Tfrm_relatorio_transferencia::Roda(TRelTransferencia& rel)
{
    // Title, page breaks and footer height are settled before Emite runs the report. The layout is
    // a local variable of the caller, so nothing may hold on to it after Emite returns.
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    rel.AvancaPagina(ck_avancar->isChecked());
    rel.Totaliza(chkTotalizar->isChecked());
    QString detalhe, resumo;
    MontaSQL(detalhe, resumo);
    Emite(rel, detalhe, resumo);
}

void Tfrm_relatorio_transferencia::ImprimeRelMedicamento()
{
    Tfrm_rel_transforma rel;
    Roda(rel);
}

void Tfrm_relatorio_transferencia::ImprimeRelMedicamentoGrupo()
{
    // Imprime calls this only when the id is above 0, so the layout gets 1 or 2 and always has its
    // warehouse group.
    Tfrm_rel_transforma_grup rel(rgQuebra->checkedId());
    Roda(rel);
}

void Tfrm_relatorio_transferencia::ImprimeRelMaterial()
{
    Tfrm_rel_transferencia_mat rel;
    Roda(rel);
}

void Tfrm_relatorio_transferencia::ImprimeRelMaterialGrupo()
{
    Tfrm_rel_transferencia_mat_grup rel(rgQuebra->checkedId());
    Roda(rel);
}

void Tfrm_relatorio_transferencia::Imprime()
{
    // A failed check ends the command before any layout is built or query written.
    if (!ValidaAlmoxarifados()) return;
    const bool quebra = rgQuebra->checkedId() > 0;
    try {
        if (!EhMaterial()) quebra ? ImprimeRelMedicamentoGrupo() : ImprimeRelMedicamento();
        else quebra ? ImprimeRelMaterialGrupo() : ImprimeRelMaterial();
    } catch (const EAbort&) {
        // An abort goes on to the caller without a message. Handlers are tried in order, so this
        // one has to stay ahead of the general one.
        throw;
    } catch (const std::exception& e) {
        // Other standard exceptions end here as a message under the window's title, and the caller
        // sees a normal return. A DbError supplies its own message text; for the rest, what() is
        // read as UTF-8.
        const auto* db = dynamic_cast<const DbError*>(&e);
        TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
    }
}
