/*
 * Holds the layouts of the stock movement reports and the sources that feed them. The item list
 * and the break list read fields named by TLinhaMovEst::Campos, which FonteMovEst supplies from
 * rows calculated by the caller. The average-price list and the summary share one four-column
 * layout, drawn by quatroColunas. The summary also works out its own figures: Calcula adds up the
 * movements per warehouse or class in the database and gives back a source with the fields its
 * layout expects.
 */
#include "URelMovEst.h"

#include "Db.h"

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

const QColor kCinza(0xDD, 0xDD, 0xDD);   // 14540253

QStringList campos()
{
    // The names pair with the values of TLinhaMovEst::Valores by position. A field added, removed
    // or moved here needs the same change there, or the columns print each other's values.
    return {S("COD"), S("NOMEABR"), S("ATUAL"), S("CLASSE"), S("PRECO"), S("QTMIN"), S("QTDANT"), S("QTDENT"),
            S("QTDSAI"), S("QTDATU"), S("VARIACAO"), S("MARCA"), S("QUEBCOD"), S("QUEBNOM")};
}
} // namespace

QStringList TLinhaMovEst::Campos() { return campos(); }

QVariantList TLinhaMovEst::Valores() const
{
    return {cod, nomeabr, atual, classe, preco, qtmin, qtdant, qtdent, qtdsai, qtdatu, variacao, marca, quebcod, quebnom};
}

std::unique_ptr<TReportSource> FonteMovEst(const QVector<TLinhaMovEst>& linhas)
{
    QVector<QVariantList> v;
    v.reserve(linhas.size());
    // The rows keep the caller's order, which the break list depends on for its groups.
    for (const TLinhaMovEst& l : linhas) v << l.Valores();
    return std::make_unique<TListReportSource>(campos(), v);
}

// ---------------------------------------------------------------- item list

TqrRelMovEstAnalitico::TqrRelMovEstAnalitico(bool zebrado, int tipoRelat, const QString& produto)
    : TRelEstoque(TPageOrientation::Landscape)
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório de Movimentação de Estoque");
    // Type 0 prints money; other types print quantities, without decimals.
    const bool valores = tipoRelat == 0;
    const TReportFormat mascara = valores ? TReportFormat::Fixed(2) : TReportFormat::Fixed(0);
    // In quantities the minimum quantity takes the second column and the
    // opening the third.
    const qreal xAnt = valores ? 127 : 157, xVar = valores ? 157 : 127;
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 95, 5, S("Código e Descrição do Item"));
    qrlColPreco = &ch.AddLabel(97, 0.5, 28, 5, S("Preço Unit. *")).named(S("qrlColPreco")).right();
    ch.AddLabel(xAnt, 0.5, 28, 5, S("Total Inicial")).right();
    qrlColVariacao = &ch.AddLabel(xVar, 0.5, 26, 5, valores ? S("Variação") : S("Qtd. Min.")).named(S("qrlColVariacao")).right();
    ch.AddLabel(185, 0.5, 28, 5, S("Tot.Entradas")).right();
    ch.AddLabel(215, 0.5, 28, 5, S("Total Saídas")).right();
    ch.AddLabel(245, 0.5, Largura - 245, 5, S("Total Final")).right();
    ch.AddHLine(5.8);

    TReportBand& d = r.Detail(4.5);
    if (zebrado) {
        d.Zebra = TZebra::OddLines;
        d.ZebraColor = kCinza;
    }
    d.AddField(0, 0, 15, 4, S("COD")).right();
    d.AddField(17, 0, 78, 4, S("NOMEABR"));
    // The text of MARCA is joined directly to the price, which is where the star explained by
    // qrlNota1 appears. The price has four decimals here, in both types of report.
    d.AddCalc(97, 0, 28, 4, [](const TReportRow& row) {
        return S("R$ ") + TReportFormat::number(row.num(S("PRECO")), 4, false) + row.str(S("MARCA"));
    }).right();
    d.AddField(xAnt, 0, 28, 4, S("QTDANT")).format(mascara).right();
    // One column serves two purposes: the price variation in money, the minimum quantity
    // otherwise. Its title above and its format below follow the same switch, so the three must be
    // changed together.
    qrdbVariacao = &d.AddField(xVar, 0, 26, 4, valores ? S("VARIACAO") : S("QTMIN")).named(S("qrdbVariacao"));
    qrdbVariacao->format(valores ? TReportFormat::Thousands(2) : TReportFormat::Fixed(0)).right();
    d.AddField(185, 0, 28, 4, S("QTDENT")).format(mascara).right();
    d.AddField(215, 0, 28, 4, S("QTDSAI")).format(mascara).right();
    d.AddField(245, 0, Largura - 245, 4, S("QTDATU")).format(mascara).right();

    TReportBand& s = r.Summary(20);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    // A product other than MAT is counted as medicines.
    s.AddCount(0, 1.5, 95, 5).prefix(produto == S("MAT") ? S("Quantidade Total de Materiais: ")
                                                          : S("Quantidade Total de Medicamentos: "));
    s.AddLabel(97, 1.5, 28, 5, S("Total Geral:")).right();
    s.AddSum(xAnt, 1.5, 28, 5, S("QTDANT")).format(mascara).right();
    // In quantities the total under the minimum quantity stays blank: a sum
    // of minimums means nothing.
    if (valores) s.AddSum(xVar, 1.5, 26, 5, S("VARIACAO")).format(TReportFormat::Thousands(2)).right();
    s.AddSum(185, 1.5, 28, 5, S("QTDENT")).format(mascara).right();
    s.AddSum(215, 1.5, 28, 5, S("QTDSAI")).format(mascara).right();
    s.AddSum(245, 1.5, Largura - 245, 5, S("QTDATU")).format(mascara).right();
    qrlNota1 = &s.AddLabel(0, 8, Largura, 5,
                           S("Quanto tem um \"*\" ao lado do Preço Unitário é porque está usando o Preço do Cadastro de Medicamentos "))
                    .named(S("qrlNota1"));
    // The summary band is bold for the totals, so the two notes switch it off for themselves.
    qrlNota1->bold(false);
    qrlNota2 = &s.AddLabel(0, 13, Largura, 5,
                           S("A coluna Variação tem valor quando houve alteração do Preço no Período de emissão do relatório."))
                    .named(S("qrlNota2"));
    qrlNota2->bold(false);
}

// ---------------------------------------------------------------- break list

TqrRelMovEstQuebra::TqrRelMovEstQuebra(int quebra, int tipoRelat, bool zebrado, const QString& produto)
    : TRelEstoque(TPageOrientation::Landscape)
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório de Movimentação de Estoque");
    const bool valores = tipoRelat == 0;
    const TReportFormat mascara = valores ? TReportFormat::Thousands(2) : TReportFormat::Fixed(0);
    const bool material = produto == S("MAT");
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 95, 5, S("Código e Descrição do Medicamento"));
    ch.AddLabel(97, 0.5, 22, 5, S("Qtd. Min.")).right();
    ch.AddLabel(121, 0.5, 30, 5, S("Val. Unit.")).right();
    ch.AddLabel(153, 0.5, 30, 5, S("Total Inicial")).right();
    ch.AddLabel(185, 0.5, 30, 5, S("Tot. Entradas")).right();
    ch.AddLabel(217, 0.5, 30, 5, S("Total Saídas")).right();
    ch.AddLabel(249, 0.5, Largura - 249, 5, S("Total Final")).right();
    ch.AddHLine(5.8);

    // The warehouse or class breaks by its code: two of one name are two groups.
    TReportGroup& g = r.AddGroup(S("QUEBCOD"));
    TReportBand& gh = g.Header(6);
    gh.Font.Bold = true;
    // Break 1 is the warehouse and other values are the class, here and in the footer's label.
    gh.AddField(0, 0.5, 60, 5, S("QUEBCOD")).prefix(quebra == 1 ? S("Almoxarifado.: ") : S("Classe.: "));
    gh.AddField(62, 0.5, 150, 5, S("QUEBNOM"));

    TReportBand& d = r.Detail(4.5);
    if (zebrado) {
        d.Zebra = TZebra::OddLines;
        d.ZebraColor = kCinza;
    }
    d.AddField(0, 0, 15, 4, S("COD")).right();
    d.AddField(17, 0, 78, 4, S("NOMEABR"));
    d.AddField(97, 0, 22, 4, S("QTMIN")).right();
    d.AddField(121, 0, 30, 4, S("PRECO")).format(TReportFormat::Mask(S("R$ #,##0.00"))).right();
    // The field names and positions pair up by index and are used three times below, for the rows,
    // the group totals and the grand totals. The positions repeat those of the column titles
    // above. The last column is as wide as the page leaves it.
    const char* const colunas[] = {"QTDANT", "QTDENT", "QTDSAI", "QTDATU"};
    const qreal xs[] = {153, 185, 217, 249};
    for (int i = 0; i < 4; ++i)
        d.AddField(xs[i], 0, i == 3 ? Largura - 249 : 30, 4, S(colunas[i])).format(mascara).right();

    TReportBand& gf = g.Footer(12);
    gf.Font.Bold = true;
    gf.AddHLine(0.3);
    gf.AddLabel(60, 1, 90, 5, quebra == 1 ? S("Totais por Almoxarifado.: ") : S("Totais por Classe.: ")).right();
    // The group footer and the summary sum the same fields; the band they are added to decides
    // whether a total covers one group or the whole report.
    for (int i = 0; i < 4; ++i)
        gf.AddSum(xs[i], 1, i == 3 ? Largura - 249 : 30, 5, S(colunas[i])).format(mascara).right();
    gf.AddCount(0, 6.5, 120, 5).prefix(material ? S("Quantidade de Materiais.: ") : S("Quantidade de Medicamentos.: "));

    TReportBand& s = r.Summary(12);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddCount(0, 1.5, 100, 5).prefix(material ? S("Quantidade Total de Materiais: ")
                                               : S("Quantidade Total de Medicamentos: "));
    s.AddLabel(121, 1.5, 30, 5, S("Total Geral:")).right();
    for (int i = 0; i < 4; ++i)
        s.AddSum(xs[i], 1.5, i == 3 ? Largura - 249 : 30, 5, S(colunas[i])).format(mascara).right();
}

// ---------------------------------------------------------------- average price

namespace {
// The four money columns of the average-price list and of the summary:
// code and name, opening, entries, exits, closing, and their totals.
TReportItem* quatroColunas(TRelEstoque& rel, const QString& descricao, const QString& campoNome)
{
    TReport& r = rel.QuickRep1;
    r.Caption = S("Relatório de Movimentação de Estoque");
    // The name field also tells the two callers apart: the summary passes NOME and gets thousands
    // separators, the average-price list passes NOMEABR and gets plain two-decimal figures.
    const TReportFormat mascara = campoNome == S("NOME") ? TReportFormat::Thousands(2) : TReportFormat::Fixed(2);
    const qreal largura = rel.Largura;
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    TReportItem* desc = &ch.AddLabel(0, 0.5, 80, 5, descricao).named(S("qrlColDescricao"));
    const char* const titulos[] = {"Total Inicial", "Total Entradas", "Total Saídas", "Total Final"};
    const char* const colunas[] = {"QTDANT", "QTDENT", "QTDSAI", "QTDATU"};
    const qreal xs[] = {82, 109, 136, 163};
    // Captures the width by value. The first three columns are 25 wide with a gap of 2 to the next
    // position, for instance 82 + 25 = 107 before 109; the fourth runs to the right margin.
    auto w = [largura](int i) { return i == 3 ? largura - 163 : 25; };
    for (int i = 0; i < 4; ++i) ch.AddLabel(xs[i], 0.5, w(i), 5, S(titulos[i])).right();
    ch.AddHLine(5.8);
    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, 13, 4, S("COD")).right();
    d.AddField(15, 0, 65, 4, campoNome);
    for (int i = 0; i < 4; ++i) d.AddField(xs[i], 0, w(i), 4, S(colunas[i])).format(mascara).right();
    TReportBand& s = r.Summary(7);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddLabel(40, 1.5, 40, 5, S("Total Geral:")).right();
    for (int i = 0; i < 4; ++i) s.AddSum(xs[i], 1.5, w(i), 5, S(colunas[i])).format(mascara).right();
    // The title label is handed back so that a caller can keep it; the average-price list does,
    // the summary ignores it.
    return desc;
}
} // namespace

TqrRelMovEst_PrecoMedio::TqrRelMovEst_PrecoMedio()
{
    qrlColDescricao = quatroColunas(*this, S("Descrição do Medicamento"), S("NOMEABR"));
}

// ---------------------------------------------------------------- summary

TqrRelMovEstSintetico::TqrRelMovEstSintetico()
{
    quatroColunas(*this, S("Descrição da Classe"), S("NOME"));
}

// Calculates opening, entries, exits and closing per group in one query instead of one per group,
// then matches the sums to the groups listed by sqlGrupos. That query must give the code, the
// class and the name as its first three columns, in this order.
std::unique_ptr<TReportSource> TqrRelMovEstSintetico::Calcula(DbTransaction& tr, const QString& sqlGrupos,
                                                              const QString& resumo, const QString& produto,
                                                              const QDate& inicio, const QDate& fim)
{
    // A product other than MED is treated as material, and a summary other than ALM is by class.
    // The flags choose the tables, the item join and the grouping column below.
    const bool med = produto == S("MED");
    const bool almox = resumo == S("ALM");
    const QString tipo = med ? S("'Medicamento'") : S("'Material'");
    const QString tipoest = med ? S("1") : S("0");
    const QString juncao = med ? S(" inner join medic me on me.cod = ") : S(" inner join material me on me.cod = ");
    const QString classe = med ? S("me.classe") : S("me.classif");
    // One kind of movement: its direction, its tables with the items as b and the header as a, and
    // the expressions for item, quantity and warehouse. The filter must begin with "and" or be
    // empty.
    struct TRamo {
        const char* dir;
        QString origem, item, quant, almo, filtro;
    };
    // Transfers appear twice, as an entry at the destination and as an exit at the sender. By
    // warehouse, 5 units sent from one to another raise the second and lower the first; by class
    // both sides fall into the same group and leave its balance unchanged. Adjustments are
    // likewise split by tipoop, 1 for entries and 0 for exits.
    const QVector<TRamo> ramos{
        {"E", S("impl2 b inner join impl a on a.cod = b.codimpl"), S("b.codpeca"), S("b.quant"), S("a.almo"),
         S(" and a.tipop = ") + tipo},
        {"E", S("entradas2 b inner join entradas a on a.codi_entrada = b.codentr"), S("b.codpeca"), S("b.quant"),
         S("a.codi_almoxarifado"), S(" and a.tipomat = ") + tipo},
        {"E", S("transfer2 b inner join transfer a on a.cod = b.codtransfer"), S("b.item"), S("b.quant"), S("a.destin"),
         S(" and a.tipoitens = ") + tipo},
        {"E", S("mvestoque2 b inner join mvestoque a on a.cod = b.codmv"), S("b.codpeca"), S("b.quant"), S("a.almo"),
         S(" and a.tipoop = 1 and a.tipoest = ") + tipoest},
        {"S",
         med ? S("distrib2 b inner join distrib a on a.cod = b.coddistr") : S("distribmat2 b inner join distribmat a on a.cod = b.coddistr"),
         med ? S("b.codmed") : S("b.codmat"), S("b.qtd"), S("a.almo"), QString()},
        {"S", S("saidas2 b inner join saidas a on a.cod = b.codsai"), S("b.codpeca"), S("b.quant"), S("a.almo"),
         S(" and a.tipomat = ") + tipo},
        {"S", S("transfer2 b inner join transfer a on a.cod = b.codtransfer"), S("b.item"), S("b.quant"), S("a.remet"),
         S(" and a.tipoitens = ") + tipo},
        {"S", S("mvestoque2 b inner join mvestoque a on a.cod = b.codmv"), S("b.codpeca"), S("b.quant"), S("a.almo"),
         S(" and a.tipoop = 0 and a.tipoest = ") + tipoest},
    };
    // The value of every group at once: each movement at its item's
    // register price, before the period and in it, per direction.
    QStringList partes;
    QVariantList params;
    for (const TRamo& r : ramos) {
        // Each movement lands in one of two columns according to its date. For a period of 1 to 31
        // March, 10 units at 2.50 give ant 25 and per 0 when dated 28 February, and ant 0 and per
        // 25 when dated 1 March; a movement of 1 April is left out by the where clause. An item
        // without a price counts as 0.
        partes << S("select '") + QLatin1String(r.dir) + S("' as dir, ") + (almox ? r.almo : classe)
                      + S(" as grupo, iif(a.data < ?, ") + r.quant + S(", 0) * coalesce(me.preco, 0) as ant, ")
                      + S("iif(a.data >= ?, ") + r.quant + S(", 0) * coalesce(me.preco, 0) as per from ") + r.origem
                      + juncao + r.item + S(" where a.data <= ?") + r.filtro;
        // The parameters are positional: they must be added in the order of the question marks in
        // the text above, three for each branch.
        params << inicio << inicio << fim;
    }
    // "Union all" matters here, since a plain union would merge two movements of equal group and
    // value and lose one of them.
    const QString sql = S("select dir, grupo, coalesce(sum(ant), 0), coalesce(sum(per), 0) from (")
        + partes.join(S(" union all ")) + S(") group by dir, grupo");
    // Entries before and in the period, then exits before and in the period, in the order of the
    // fields. They start at zero because a group may have movements in one direction only.
    struct TValor {
        double ea = 0, ep = 0, sa = 0, sp = 0;
    };
    QHash<qint64, TValor> valores;
    for (const QVariantList& l : tr.select(sql, params)) {
        // A null group would convert to 0 and be mixed up with a real group of code 0.
        if (l.value(1).isNull()) continue;
        // The query gives up to two rows per group, one per direction; the first creates the entry
        // and the second completes it.
        TValor& v = valores[l.value(1).toLongLong()];
        if (l.value(0).toString() == QLatin1String("E")) {
            v.ea += l.value(2).toDouble();
            v.ep += l.value(3).toDouble();
        } else {
            v.sa += l.value(2).toDouble();
            v.sp += l.value(3).toDouble();
        }
    }
    QVector<QVariantList> linhas;
    // The list of groups decides what is printed and in which order. A group without movements
    // gets a default TValor and prints zeros; sums whose group is not in the list are not printed.
    for (const QVariantList& g : tr.select(sqlGrupos)) {
        const TValor v = valores.value(g.value(0).toLongLong());
        // With 100 entered and 40 issued before the period the opening is 60; 30 entered and 20
        // issued within it then give a closing of 60 + 30 - 20 = 70.
        const double ant = v.ea - v.sa;
        linhas << QVariantList{g.value(0), g.value(1), g.value(2), ant, v.ep, v.sp, ant + v.ep - v.sp};
    }
    Grupos = int(linhas.size());
    // The seven names follow the order of the values in each row above, and the quantity names
    // must match those quatroColunas reads.
    return std::make_unique<TListReportSource>(
        QStringList{S("COD"), S("CLA"), S("NOME"), S("QTDANT"), S("QTDENT"), S("QTDSAI"), S("QTDATU")}, linhas);
}
