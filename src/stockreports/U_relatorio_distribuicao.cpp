/*
 * Prints the medicines dispensed in a period, in one of several shapes that the window's tick
 * boxes choose. Imprime checks the filters and then takes the first shape that applies: synthetic
 * per patient, patients per medicine, the day grid of one month, or the general report with or
 * without lots, as a list or per patient, with an optional break. For the general report MontaSQL
 * and the Tfrm_rel_distribuicao constructor receive the same choices and must agree on column
 * names and on the order of the groups. The tick handlers switch each other's boxes on and off, so
 * their order of calls matters.
 */
#include "U_relatorio_distribuicao.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

REGISTRA_CLASSE(Tfrm_relatorio_distribuicao);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Indexed by the break number 0 to 5, as are kColunas, the tables in CampoQuebra and ChaveQuebra,
// and the options of rgQuebra. A new break needs an entry at the same position in all of them.
const char* const kRotulos[] = {"", "Almoxarifado:", "Programa:", "Bairro:", "Receita:", "Data:"};
// The break's name with its code after it, where the break has one (the
// prescription type is joined by its name, the date is itself).
const char* const kColunas[] = {"", "a.nome_almoxarifado, a.codi_almoxarifado", "pr.nome_programa, pr.codi_programa",
                                "b.nome_bairros, b.codi_bairros", "r.nome", "d.data"};

// A field the chosen query may not carry prints empty.
TReportCalc campo(const QString& nome)
{
    // The name is captured by value because the function runs while rows are printed, after the
    // constructor's temporary strings are gone.
    return [nome](const TReportRow& r) { return r.has(nome) ? r.value(nome) : QVariant(); };
}

// The line's value of the no-lot listings: quantity times price, two decimals.
double valorSemLote(const TReportRow& r)
{
    // A missing or null price, or a null quantity, counts as 0. Each line is rounded before it is
    // added, so a total matches the printed lines: three lines of 1 at 0.333 give 0.33 each and a
    // total of 0.99, not 1.00.
    if (!r.has(S("PRECO")) || r.isNull(S("PRECO")) || r.isNull(S("QTD"))) return 0;
    return std::round(r.num(S("QTD")) * r.num(S("PRECO")) * 100.0) / 100.0;
}
} // namespace

// ---------------------------------------------------------------- layouts

QString Tfrm_rel_distribuicao::CampoQuebra(int quebra)
{
    // Gives the field printed in the break's header, while ChaveQuebra gives the one whose change
    // starts a new group. For break 1 these are NOME_ALMOXARIFADO and CODI_ALMOXARIFADO, so two
    // warehouses of one name stay apart.
    static const char* const campos[] = {"", "NOME_ALMOXARIFADO", "NOME_PROGRAMA", "NOME_BAIRROS", "NOME", "DATA"};
    return S(campos[qBound(0, quebra, 5)]);
}

QString Tfrm_rel_distribuicao::ChaveQuebra(int quebra)
{
    // The key must be among the selected columns. That is why kColunas carries the code next to
    // the name for breaks 1 to 3; breaks 4 and 5 use one field for both roles.
    static const char* const campos[] = {"", "CODI_ALMOXARIFADO", "CODI_PROGRAMA", "CODI_BAIRROS", "NOME", "DATA"};
    return S(campos[qBound(0, quebra, 5)]);
}

const QVariantList& Tfrm_rel_distribuicao::Contagem(const QString& sql)
{
    // Runs the count query on first use and keeps its row, so the three summary items that need it
    // cost one query. The row holds lines, distinct patients and distinct dispensings, in that
    // order. Without a transaction the list stays empty, and its values then read as 0.
    if (m_contagem.isEmpty() && Transacao) {
        const auto r = Transacao->select(sql);
        m_contagem = r.isEmpty() ? QVariantList{0, 0, 0} : r.first();
    }
    return m_contagem;
}

// Builds the bands for one mode and one break; 0 means no break. The calculations captured here
// point back to this object, so it must live until rendering is over. avanca asks for page breaks,
// and sqlContagem is used only by the per-patient layout with lots and no break.
Tfrm_rel_distribuicao::Tfrm_rel_distribuicao(TModo modo, int quebra, bool avanca, const QString& sqlContagem)
{
    TReport& r = QuickRep1;
    const bool grupo = quebra > 0;
    // The four modes reduce to two questions, list or per patient and with or without lots, which
    // the rest of the constructor tests instead of the mode itself.
    const bool lista = modo == ListaLote || modo == ListaSemLote;
    const bool lote = modo == ListaLote || modo == PacienteLote;
    if (lote)
        r.Caption = lista ? (grupo ? S("Listagem de Medicamentos Distribuídos Classificados por Grupo") : S("Medicamentos Distribuídos"))
                          : (grupo ? S("Distribuição de Medicamentos Classificado por Grupo") : S("Medicamentos Distribuídos"));
    else
        r.Caption = lista ? (grupo ? S("Listagem de Medicamentos Distribuídos Classificados por Grupo")
                                   : S("Listagem de Medicamentos Distribuídos"))
                          : (grupo ? S("Distribuição de Medicamentos Classificado por Grupo") : S("Distribuição de Medicamentos"));

    // Columns: heading, width, value, alignment, format.
    struct Col {
        const char* titulo;
        qreal w;
        TReportCalc valor;
        TReportAlign al;
        TReportFormat fmt;
    };
    // The query brings only the unit's code in UMED, so the name is looked up for each row as it
    // prints.
    const auto unidade = [this](const TReportRow& row) { return QVariant(NomeUnidadeMedida(row.value(S("UMED")))); };
    const TReportFormat data = TReportFormat::Date();
    const Col dist{"Cód. Dist.", 15, campo(S("DIST")), TReportAlign::Right, {}};
    const Col cod{grupo ? "Código" : "Cód.", 12, campo(S("COD")), TReportAlign::Right, {}};
    const Col nome{"Nome Medicamento", 48, campo(S("NOMEABR")), TReportAlign::Left, {}};
    const Col medico{"Médico", 14, campo(S("MEDICO")), TReportAlign::Right, {}};
    const Col retirada{"Retirada", 18, campo(S("DATA")), TReportAlign::Center, data};
    const Col un{lista ? "Unid. de Medida" : "Unidade de Medida", 28, unidade, TReportAlign::Left, {}};
    const Col loteCol{"Lote", 17, campo(S("LOTE")), TReportAlign::Left, {}};
    const Col qtd{lista ? "Quant." : (modo == PacienteLote && !grupo ? "Qtd." : "Quantidade"), 15, campo(S("QTD")),
                  TReportAlign::Right, {}};
    const Col valorLote{"Valor", 20,
                        [](const TReportRow& row) {
                            // SOMA is quantity times price computed by the database, so it is null
                            // when the medicine has no price. Such a line prints 0,00 instead of a
                            // blank.
                            return QVariant(row.isNull(S("SOMA")) ? S("0,00")
                                                                  : TReportFormat::Thousands(2).apply(row.num(S("SOMA"))));
                        },
                        TReportAlign::Right, {}};
    const Col valorSem{"Valor", 20,
                       [](const TReportRow& row) {
                           return QVariant(TReportFormat::Mask(S("0.00")).apply(valorSemLote(row)));
                       },
                       TReportAlign::Right, {}};
    std::vector<Col> cols;
    // Columns are placed side by side in this order, so their widths add up to the row's width.
    // ListaLote is the widest, at 187. The columns gained without a break in PacienteLote are paid
    // for by narrower name and unit columns.
    switch (modo) {
    case ListaLote: cols = {dist, cod, nome, medico, retirada, un, loteCol, qtd, valorLote}; break;
    case PacienteLote:
        if (grupo)
            cols = {dist, cod, nome, medico, retirada, un, loteCol, qtd};
        else
            cols = {dist, cod, {"Nome Medicamento", 40, campo(S("NOMEABR")), TReportAlign::Left, {}}, medico, retirada,
                    {"Unidade Medida", 22, unidade, TReportAlign::Left, {}}, loteCol,
                    {"Usu", 10, campo(S("USU")), TReportAlign::Right, {}}, qtd,
                    {"Preço", 15, campo(S("PRECO")), TReportAlign::Right, TReportFormat::Mask(S("0.00"))}};
        break;
    case ListaSemLote:
        if (grupo)
            cols = {dist, cod, nome, retirada, un, qtd, valorSem};
        else
            cols = {dist, cod, nome, medico, retirada, un, qtd, valorSem};
        break;
    case PacienteSemLote:
        if (grupo)
            cols = {dist, cod, nome, medico, retirada, un, loteCol, qtd};
        else
            cols = {dist, cod, nome, retirada, un, qtd};
        break;
    }
    TReportBand& ch = r.ColumnHeader(9);
    ch.Font.Bold = true;
    TReportBand& d = r.Detail(5);
    qreal x = 0;
    // x is the running left edge: the first column starts at 0, the second at 15, the third at 27.
    // Each item is drawn 1 narrower than its column, which leaves the gap between neighbours.
    for (const Col& c : cols) {
        TReportItem& t = ch.AddLabel(x, 0.5, c.w - 1, 8, S(c.titulo)).memo(false);
        t.Align = c.al;
        TReportItem& v = d.AddCalc(x, 0, c.w - 1, 5, c.valor);
        v.Align = c.al;
        v.Format = c.fmt;
        x += c.w;
    }
    ch.AddHLine(8.8);

    // The value a line adds to the value totals.
    const TReportCalc valorLinha = lote ? TReportCalc([](const TReportRow& row) { return row.value(S("SOMA")); })
                                        : TReportCalc([](const TReportRow& row) { return valorSemLote(row); });
    // Adds a line count, the sum of QTD and, if a label is given for it, the sum of the values.
    // The per-patient footers pass nullptr because their queries select no SOMA, and the one
    // without lots no price either.
    const auto totais = [&](TReportBand& b, const char* linhas, const char* quantidade, const char* valor) {
        b.AddHLine(0.5);
        b.AddCount(0, 1, 60, 5).prefix(S(linhas) + QLatin1Char(' ')).bold();
        b.AddSum(62, 1, 60, 5, S("QTD")).prefix(S(quantidade) + QLatin1Char(' ')).bold();
        if (valor) b.AddSum(124, 1, 66, 5, valorLinha).format(TReportFormat::Thousands(2)).prefix(S(valor) + QLatin1Char(' ')).bold();
    };

    // Stays null without a break, so it may be used only where grupo is true. The break is added
    // before the patient group, in the same order as the leading columns of ORDER BY.
    TReportGroup* g = nullptr;
    if (grupo) {
        // The break changes with its code; its name is printed.
        const QString f = CampoQuebra(quebra);
        g = &r.AddGroup(ChaveQuebra(quebra));
        g->Name = S("qrgrpQuebra");
        TReportBand& gh = g->Header(6);
        // The page option goes to the outermost unit of the layout: the break's header here, the
        // patient's header when there is no break, and the detail line in a list with neither.
        gh.ForceNewPage = avanca;
        gh.AddLabel(0, 0.5, 25, 5, S(kRotulos[quebra])).bold().named(S("qrlblQuebra"));
        TReportItem& v = gh.AddField(26, 0.5, 160, 5, f).bold().named(S("qrdbQuebra"));
        if (quebra == 5) v.format(data);
    }
    if (lista) {
        if (!grupo) {
            d.ForceNewPage = avanca;
            totais(r.Summary(7), "Total de Medicamentos:", "Quantidade Total:", "Valor Total:");
        } else if (lote) {
            // A grouped list with lots has totals per break only; the one without lots also closes
            // with general totals. An ungrouped list has just the summary.
            totais(g->Footer(7), "Total de Medicamentos:", "Quantidade Total:", "Total Valor:");
        } else {
            totais(g->Footer(7), "Total de Medicamentos:", "Total Quantidade:", "Total Valor:");
            totais(r.Summary(7), "Total Geral Medicamentos:", "Total Geral Quantidade:", "Total Geral Valor:");
        }
        // The lists end here; everything below builds the per-patient layouts.
        return;
    }
    // Per patient, by code: two patients of one name are two groups.
    TReportGroup& pac = r.AddGroup(S("CODI_PACIENTES"));
    pac.Name = S("qrgrpPaciente");
    TReportBand& ph = pac.Header(6);
    if (!grupo) ph.ForceNewPage = avanca;
    ph.AddLabel(0, 0.5, 16, 5, S("Paciente:")).bold();
    ph.AddField(17, 0.5, 80, 5, S("NOME_PACIENTES")).bold();
    // Birth date and street are selected by MontaSQL only for this mode without a break, so only
    // this header shows them.
    if (modo == PacienteLote && !grupo) {
        ph.AddLabel(98, 0.5, 18, 5, S("Dt. Nasc.:")).bold();
        ph.AddField(117, 0.5, 20, 5, S("NASC_PACIENTES")).format(data);
        ph.AddLabel(138, 0.5, 16, 5, S("Endereço:")).bold();
        ph.AddField(155, 0.5, 35, 5, S("NOME_RUAS"));
    }
    // Chooses between two wordings of the label; the sum is the same.
    const bool totalQuantidade = modo == PacienteSemLote && grupo;
    totais(pac.Footer(7), "Total de Medicamentos:", totalQuantidade ? "Total Quantidade:" : "Quantidade Total:", nullptr);
    if (modo == PacienteLote && !grupo) {
        // The counts of the run, from the same snapshot as the lines.
        TReportBand& s = r.Summary(20);
        s.AddHLine(0.5);
        // Copies the query text, since the summary is printed after the constructor has returned.
        // Index 0 is lines, 1 patients, 2 dispensings. Dispensings come from the query because a
        // patient's lines are sorted by medicine, so lines of one dispensing need not be adjacent
        // and could not be counted by a change of code.
        const auto n = [this, sqlContagem](int i) { return Contagem(sqlContagem).value(i).toLongLong(); };
        s.AddGroupCount(0, 1.5, 90, 5, pac).prefix(S("Total Geral de Pacientes: ")).bold();
        s.AddCount(95, 1.5, 95, 5).prefix(S("Total Geral Medicamentos: ")).bold();
        s.AddSum(0, 7, 90, 5, S("QTD")).prefix(S("Total Geral da Quantidade: ")).bold();
        s.AddCalc(95, 7, 95, 5, [n](const TReportRow&) { return QVariant(n(2)); }).prefix(S("Total Geral Distribuições: ")).bold();
        const TReportFormat media = TReportFormat::Mask(S("#,##0.00"));
        // With 12 lines, 4 patients and 6 dispensings the averages are 12 / 4 = 3.00 medicines and
        // 6 / 4 = 1.50 dispensings per patient. No patients gives 0 instead of a division by zero.
        s.AddCalc(0, 13, 90, 5, [n](const TReportRow&) { return QVariant(n(1) ? double(n(0)) / n(1) : 0.0); })
            .format(media).prefix(S("Média Medic. por Paciente: ")).bold();
        s.AddCalc(95, 13, 95, 5, [n](const TReportRow&) { return QVariant(n(1) ? double(n(2)) / n(1) : 0.0); })
            .format(media).prefix(S("Média Distrib. por Paciente: ")).bold();
    } else if (modo == PacienteLote) {
        g->Footer(2).AddHLine(1);
        TReportBand& s = r.Summary(7);
        s.AddHLine(0.5);
        s.AddCount(0, 1, 60, 5).prefix(S("Total Geral: ")).bold();
        s.AddSum(62, 1, 80, 5, S("QTD")).prefix(S("Total Geral Quantidade: ")).bold();
    } else if (!grupo) {
        TReportBand& s = r.Summary(7);
        s.AddHLine(0.5);
        s.AddGroupCount(0, 1, 60, 5, pac).prefix(S("Total de Pacientes: ")).bold();
        s.AddSum(62, 1, 80, 5, S("QTD")).prefix(S("Total Geral Quantidade: ")).bold();
    } else {
        // Running totals from the start of the report at every break.
        d.PrintIf = [this](const TReportRow& row) {
            // The condition is used to count: it adds the line to the totals and lets it print. It
            // must be evaluated exactly once per line, or a line would be added twice.
            ++m_linhas;
            m_qtd += row.integer(S("QTD"));
            return true;
        };
        // Nothing resets the two counters, so breaks of 3 and 2 lines show 3 and then 5. For the
        // same reason one object can serve only one rendering.
        TReportBand& gf = g->Footer(7);
        gf.AddHLine(0.5);
        gf.AddCalc(0, 1, 80, 5, [this](const TReportRow&) { return QVariant(m_linhas); })
            .prefix(S("Total Geral de Medicamentos: ")).bold();
        gf.AddCalc(82, 1, 90, 5, [this](const TReportRow&) { return QVariant(m_qtd); })
            .prefix(S("Total Geral Quantidade: ")).bold();
    }
}

// ---------------------------------------------------------------- day grid

Tfrm_rel_distribuicao_pla::Tfrm_rel_distribuicao_pla(const QString& competencia)
{
    // The page is turned to landscape before Largura is read for the Total column below.
    Paisagem();
    TReport& r = QuickRep1;
    r.Caption = S("Distribuição de Medicamentos por Dia");
    qrlTitulo->Text = r.Caption + S(" - Competência ") + competencia;
    // Days start at 62 and take 6.3 each, so day 1 is at 62, day 31 at 251, and the Total column
    // begins at 62 + 31 * 6.3 = 257.3 and takes what is left of the width.
    const qreal xd = 62, wd = 6.3, xt = xd + 31 * wd;
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 60, 5, S("Medicamento"));
    for (int i = 1; i <= 31; ++i) ch.AddLabel(xd + (i - 1) * wd, 0.5, wd, 5, QString::asprintf("%02d", i)).center();
    ch.AddLabel(xt, 0.5, Largura - xt, 5, S("Total")).right();
    ch.AddHLine(5.8);
    // Rows carry PARTE 1 for the day grid and 2 for the totals by medicine. This test lets one
    // detail band hold both layouts.
    const auto parte = [](int p) { return [p](const TReportRow& row) { return row.integer(S("PARTE")) == p; }; };
    // The totals part under its own heading.
    TReportGroup& g = r.AddGroup(S("PARTE"));
    TReportBand& th = g.Header(13);
    // The grid already has its headings in the column header, so this header appears only when the
    // rows change to part 2. It also shows the general total, which Gera writes into each row.
    th.PrintIf = parte(2);
    th.Font.Bold = true;
    th.AddHLine(0.5);
    th.AddField(0, 1.5, 100, 5, S("GERAL")).prefix(S("Total Geral: "));
    th.AddLabel(0, 7, 100, 5, S("Medicamento"));
    th.AddLabel(100, 7, 30, 5, S("Preço")).right();
    th.AddLabel(132, 7, 35, 5, S("Valor Total")).right();
    th.AddLabel(169, 7, 30, 5, S("Quantidade")).right();
    TReportBand& d = r.Detail(4.5);
    // Two sets of fields lie on top of each other in this band. Each needs its printIf, otherwise
    // the grid and the totals would print over one another.
    d.AddField(0, 0, 60, 4.5, S("MEDICAMENTO")).printIf(parte(1)).named(S("memo"));
    // The names D01 to D31 must be the ones Gera lists in nomes.
    for (int i = 1; i <= 31; ++i)
        d.AddField(xd + (i - 1) * wd, 0, wd, 4.5, QString::asprintf("D%02d", i)).center().printIf(parte(1));
    d.AddField(xt, 0, Largura - xt, 4.5, S("TOTAL")).right().printIf(parte(1)).named(S("qrlblTotMed"));
    d.AddField(0, 0, 100, 4.5, S("MEDICAMENTO")).printIf(parte(2));
    d.AddField(100, 0, 30, 4.5, S("PRECO")).format(TReportFormat::Thousands(2)).right().printIf(parte(2));
    d.AddField(132, 0, 35, 4.5, S("VALOR")).format(TReportFormat::Thousands(2)).right().printIf(parte(2));
    d.AddField(169, 0, 30, 4.5, S("QTD")).right().printIf(parte(2));
}

QString Tfrm_rel_distribuicao_pla::SQLMedicamentos(const QString& filtroMedicamento)
{
    // The condition 0=0 gives the filter text, which continues an existing WHERE, something to
    // follow. No period is applied, so medicines with nothing dispensed in the month still get a
    // row in the grid.
    return S("SELECT m.cod, m.nomeabr, m.preco FROM medic m where 0=0 ") + filtroMedicamento + S(" order by m.cod");
}

QString Tfrm_rel_distribuicao_pla::SQLDias(const QString& filtroMedicamento)
{
    // One row per medicine and day of the month. The month itself is not in the result, so the
    // period must stay inside a single month, or the 5th of two months would be added together.
    // medic is joined for the filter on M.COD.
    return S("select dd.codmed, extract(day from d.data), sum(dd.qtd) from distrib d ")
        + S(" join distrib2 dd on dd.coddistr = d.cod join medic m on m.cod = dd.codmed ")
        + S(" where d.data between ? and ? ") + filtroMedicamento + S(" group by 1, 2");
}

QString Tfrm_rel_distribuicao_pla::SQLTotais()
{
    // Inner joins leave out medicines with nothing dispensed in the period, unlike
    // SQLMedicamentos. The price is the one in medic, not one stored with the dispensing.
    return S("SELECT m.cod, m.nomeabr, m.preco, sum(dd.qtd) as soma from medic m ")
        + S(" join distrib2 dd on dd.codmed = m.cod join distrib d on d.cod = dd.coddistr ")
        + S(" where d.data between ? and ? group by m.cod, m.nomeabr, m.preco order by m.cod");
}

// Builds the rows of both parts in memory and renders them. vazio reports that no medicine matched
// the filter, and the result is then null; a month without dispensings still gives a grid with
// blank days. The caller owns the transaction, and the three readings share it, so under a
// snapshot they agree with each other.
std::shared_ptr<TReportDocument> Tfrm_rel_distribuicao_pla::Gera(DbTransaction& tr, const QString& filtroMedicamento,
                                                                 const QDate& inicio, const QDate& fim, bool& vazio)
{
    const auto medicamentos = tr.select(SQLMedicamentos(filtroMedicamento));
    vazio = medicamentos.isEmpty();
    if (vazio) return nullptr;
    // The month's quantities of every medicine by day, in one reading.
    QHash<qint64, QHash<int, qint64>> dias;
    // A day without dispensings gets no entry, which the loop below uses to leave its cell blank
    // instead of printing 0.
    for (const QVariantList& r : tr.select(SQLDias(filtroMedicamento), {inicio, fim})) dias[r[0].toLongLong()][r[1].toInt()] += r[2].toLongLong();
    const QString sqlTotais = SQLTotais();
    RegistraComandoRelatorio(sqlTotais, QuickRep1.Caption);
    const auto totais = tr.select(sqlTotais, {inicio, fim});

    // Each row must supply its values in exactly this order: 2 leading columns, 31 days and 5
    // closing ones, 38 in all. The totals rows fill the days with nulls to keep the positions.
    QStringList nomes = {S("PARTE"), S("MEDICAMENTO")};
    for (int i = 1; i <= 31; ++i) nomes << QString::asprintf("D%02d", i);
    nomes << S("TOTAL") << S("PRECO") << S("VALOR") << S("QTD") << S("GERAL");
    qint64 geral = 0;
    QVector<QVariantList> linhas;
    for (const QVariantList& m : medicamentos) {
        QVariantList l = {1, m[0].toString() + S(" - ") + m[1].toString()};
        const auto& porDia = dias.value(m[0].toLongLong());
        qint64 total = 0;
        for (int i = 1; i <= 31; ++i) {
            // Looks the day up without inserting it. Days that a shorter month lacks, such as 30
            // and 31 in February, are simply not found and stay blank.
            const auto it = porDia.constFind(i);
            l << (it == porDia.constEnd() ? QVariant() : QVariant(*it));
            if (it != porDia.constEnd()) total += *it;
        }
        geral += total;
        l << total << QVariant() << QVariant() << QVariant() << QVariant();
        linhas << l;
    }
    for (const QVariantList& t : totais) {
        QVariantList l = {2, t[0].toString() + S(" - ") + t[1].toString()};
        for (int i = 1; i <= 31; ++i) l << QVariant();
        // A medicine without a price is valued at 0. With a price of 2.50 and 40 units dispensed,
        // VALOR is 100.00.
        const double preco = t[2].isNull() ? 0 : t[2].toDouble();
        l << QVariant() << preco << preco * t[3].toDouble() << t[3].toLongLong() << QVariant();
        linhas << l;
    }
    // The general total is known only after all medicines have been added, so it is written at the
    // end. It goes into the last position, which is why GERAL must remain the last name in nomes.
    for (QVariantList& l : linhas) l.last() = geral;
    TListReportSource fonte(nomes, linhas);
    return QuickRep1.Render(fonte);
}

// ---------------------------------------------------------------- patients per medicine

Tfrm_rel_distribuicao_list_pac::Tfrm_rel_distribuicao_list_pac(bool avanca)
{
    TReport& r = QuickRep1;
    r.Caption = S("Listagem de Medicamentos Distribuídos");
    // The medicine's header shows its first row; two of one name are two
    // groups.
    TReportGroup& g = r.AddGroup(S("COD"));
    // SQLPacientes sorts by the medicine's code, or by name and then code, so the rows of one
    // medicine arrive together and each forms a single group.
    g.Name = S("qrgrpMedicamento");
    // The header has four rows, at 0.5, 6, 12 and 17.5: the medicine's headings, its values, the
    // subtitle, and the headings of the patient lines that the detail band prints below.
    TReportBand& h = g.Header(23);
    h.ForceNewPage = avanca;
    struct Col {
        qreal x, w;
        const char* titulo;
        const char* campo;
    };
    const Col cols[] = {{0, 16, "Cód. Dist.", "DIST"},           {17, 14, "Código", "COD"},
                        {32, 70, "Nome Medicamento", "NOMEABR"}, {103, 40, "Unidade de Medida", "NOME_UNIDADES"},
                        {144, 20, "Quant.", "QTD"},              {165, 25, "Preço", "PRECO"}};
    for (const Col& c : cols) {
        h.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo)).bold();
        TReportItem& v = h.AddField(c.x, 6, c.w, 5, S(c.campo));
        if (QByteArray(c.campo) == "PRECO") v.format(TReportFormat::Mask(S("0.00")));
    }
    h.AddLabel(0, 12, 100, 5, S("Pacientes Beneficiados")).bold().italic();
    h.AddLabel(8, 17.5, 18, 5, S("Código")).bold();
    h.AddLabel(27, 17.5, 100, 5, S("Nome Paciente")).bold();
    h.AddLabel(128, 17.5, 20, 5, S("Dt. Nasc.")).bold();
    h.AddLabel(149, 17.5, 41, 5, S("Endereço")).bold();
    TReportBand& d = r.Detail(5);
    d.AddField(8, 0, 18, 5, S("CODI_PACIENTES")).right();
    d.AddField(27, 0, 100, 5, S("NOME_PACIENTES"));
    d.AddField(128, 0, 20, 5, S("NASC_PACIENTES")).format(TReportFormat::Date());
    d.AddField(149, 0, 41, 5, S("NOME_RUAS"));
    TReportBand& f = g.Footer(7);
    f.AddHLine(0.5);
    f.AddCount(0, 1, 80, 5).prefix(S("Total de pacientes: ")).bold();
    TReportBand& s = r.Summary(7);
    s.AddCount(0, 1, 80, 5).prefix(S("Total geral: ")).bold();
}

// ---------------------------------------------------------------- synthetic

TfrmRelMedicSint::TfrmRelMedicSint(QWidget* parent) : TfrmCustomRel(parent)
{
    // Fills the bands inherited from TfrmCustomRel instead of creating new ones; only the patient
    // group is added here, keyed by code so that patients who share a name stay apart.
    TReport& r = qrpPrincipal;
    TReportGroup& g = r.AddGroup(S("CODI_PACIENTES"));
    TReportBand& h = g.Header(6);
    h.AddLabel(0, 0.5, 20, 5, S("Paciente.:")).bold();
    h.AddField(21, 0.5, 20, 5, S("CODI_PACIENTES")).bold();
    h.AddField(42, 0.5, 140, 5, S("NOME_PACIENTES")).bold();
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 0.5, 16, 5, S("Código"));
    ColumnHeaderBand1->AddLabel(18, 0.5, 100, 5, S("Medicamento"));
    ColumnHeaderBand1->AddLabel(120, 0.5, 45, 5, S("Apresentação"));
    ColumnHeaderBand1->AddLabel(167, 0.5, 23, 5, S("Quantidade")).right();
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 16, 5, S("COD")).right();
    DetailBand1->AddField(18, 0, 100, 5, S("NOMEABR"));
    DetailBand1->AddField(120, 0, 45, 5, S("NOME_UNIDADES"));
    DetailBand1->AddField(167, 0, 23, 5, S("QTD")).right();
    g.Footer(6).AddCount(0, 0.5, 120, 5).prefix(S("Quantidade de Medicamentos do Paciente: ")).bold();
    QRExprTotal->X = 0;
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(S("Quantidade Total de Medicamentos: ")).bold();
    // Ends with a dash because ImprimeSintetico appends the period to this text before printing.
    qrlTituloRel->Text = S("Relatório de Medicamentos - Sintético por período - ");
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_distribuicao::Tfrm_relatorio_distribuicao(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_distribuicao"));
    setWindowTitle(S("Relatório de Distribuição de Medicamento"));
    CriaPeriodo(S("Dt.Início:"), S("Término:"));
    // Takes the label from the first cell of the grid that CriaPeriodo has just filled, so it must
    // follow that call. ck_planilhaClick changes its text later.
    lblDataInicial = qobject_cast<QLabel*>(Filtros->itemAtPosition(0, 0)->widget());
    almoxarifado = CriaFiltroAlmox("ck_Almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    paciente = CriaFiltro("ck_paciente", "edt_paciente", "spbtnPesqPac", S("Paciente:"), [this] {
        // The search opens only while the filter is ticked. If it returns no code, the field keeps
        // what it had.
        if (!paciente.ck->isChecked()) return;
        TfrmPesquisaPacientes pesquisa(this);
        QString codigo;
        pesquisa.Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    programa = CriaFiltro("ck_programa", "edt_programa", "spbtnPesqPrograma", S("Programa:"), [this] {
        PesquisaLista(programa, S("Select Codi_Programa as Cod, nome_programa as Nome from programas Order by Nome_Programa"),
                      S("Programas"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Programa"), S("E"), 270}});
    });
    bairro = CriaFiltro("ck_bairro", "edt_bairro", "spbtnPesqBairro", S("Bairro:"), [this] {
        TPesq_Monta::Pesquisa(S("frmBairro"), S("spbtnPesqBairro"), false, bairro.edt, bairro.ck);
    });
    municipio = CriaFiltro("ck_Munic", "edt_Municipio", "spbtnPesqMunicipio", S("Município:"), [this] {
        TPesq_Monta::Pesquisa(S("frmMunicipio"), S("spbtnPesqMunicipio"), false, municipio.edt, municipio.ck);
    });
    receita = CriaFiltro("ck_receita", "edt_receita", "spbtnPesqReceita", S("Tipo Receita:"), [this] {
        PesquisaLista(receita, S("Select Cod, nome from TPRECMEDICA order by nome"), S("Tipo Receita"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome da Receita"), S("E"), 270}});
    });
    medicamento = CriaFiltro("ck_medicamento", "edt_medicamento", "spbtnPesqMedic", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    tipo = CriaFiltro("ck_TpMedic", "Edt_TpMedic", "spbtnPesqTpMedic", S("Tipo de Medic.:"), [this] {
        PesquisaLista(tipo,
                      S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t  on t.cod = n.tab_tipo_cod ")
                          + S(" where n.ativo = 'S' and Upper(t.nome) = 'TIPO_MEDICAM'"),
                      S("Tipo de Medicamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
    });
    profissional = CriaFiltro("ck_Func", "edt_Func", "spbtnPesqFunc", S("Profissional:"), [this] {
        // The join passes through the professional's occupations, so a person with several of them
        // would be listed more than once without DISTINCT. Only active staff with an occupation
        // marked as medical are offered.
        PesquisaLista(profissional,
                      S("Select distinct f.cod, f.nome from funcionarios f inner join funcesp e on e.codfunc = f.cod ")
                          + S(" inner join cbo c on e.cbo = c.codigo where f.ativo = 'S' and c.medico = 1 order by f.nome"),
                      S("Servidor"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Profissional"), S("E"), 300}});
    });
    grpFaixaEtaria = new QGroupBox(S("Faixa etária do paciente"), this);
    grpFaixaEtaria->setObjectName(S("grpFaixaEtaria"));
    grpFaixaEtaria->setCheckable(true);
    grpFaixaEtaria->setChecked(false);
    auto* lf = new QHBoxLayout(grpFaixaEtaria);
    edtFaixaEtariaInicio = componente<QLineEdit>(grpFaixaEtaria, "edtFaixaEtariaInicio");
    edtFaixaEtariaFim = componente<QLineEdit>(grpFaixaEtaria, "edtFaixaEtariaFim");
    // The validator admits up to three digits and also an empty field, so blanks still have to be
    // caught by ValidaFaixaEtaria.
    for (QLineEdit* e : {edtFaixaEtariaInicio, edtFaixaEtariaFim}) {
        e->setMaxLength(3);
        e->setMaximumWidth(50);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]{0,3}")), e));
    }
    lf->addWidget(rotulo(S("De"), edtFaixaEtariaInicio, grpFaixaEtaria));
    lf->addWidget(edtFaixaEtariaInicio);
    lf->addWidget(rotulo(S("Até"), edtFaixaEtariaFim, grpFaixaEtaria));
    lf->addWidget(edtFaixaEtariaFim);
    lf->addWidget(new QLabel(S("anos"), grpFaixaEtaria));
    Filtros->addWidget(grpFaixaEtaria, m_linha++, 0, 1, 3);
    ck_listagem = CriaOpcao("ck_listagem", S("  Opções:  "), S("Listagem Medicamentos"));
    ck_avancar = CriaOpcao("ck_avancar", QString(), S("Avançar Página"));
    ck_planilha = CriaOpcao("ck_planilha", QString(), S("Modelo Planilha"));
    ck_lote = CriaOpcao("ck_lote", QString(), S("Sem Lote"));
    ck_med_pac = CriaOpcao("ck_med_pac", QString(), S("Medicamento/Pacientes"));
    chkSintetico = CriaOpcao("chkSintetico", QString(), S("Sintético"));
    // Option 0 sorts by code; the queries treat the other one as order by name.
    rgOrdenar = CriaRadio("rgOrdenar", S(" Ordenar por "), {S("Código"), S("Nome")}, 1);
    gbOrdenar = qobject_cast<QGroupBox*>(rgOrdenar->parent());
    // The position of an option is its break number, used directly as the index into kRotulos,
    // kColunas and the field tables. Reordering the options means reordering those too.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Programa"), S("Bairro"), S("Tipo Receita"), S("Data")}, 0);
    gbQuebra = qobject_cast<QGroupBox*>(rgQuebra->parent());
    btnImprime = btnImprimir;
    btnImprime->setObjectName(S("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("btnFechar"));
    btnFechar->setText(S("&Fechar"));
    // Connected last, because the handlers use boxes, fields and groups created above, and a tick
    // set during construction would otherwise run them too early.
    connect(ck_planilha, &QCheckBox::toggled, this, [this] { ck_planilhaClick(); });
    connect(ck_lote, &QCheckBox::toggled, this, [this] { ck_loteClick(); });
    connect(ck_med_pac, &QCheckBox::toggled, this, [this] { ck_med_pacClick(); });
    connect(chkSintetico, &QCheckBox::toggled, this, [this] { chkSinteticoClick(); });
}

void Tfrm_relatorio_distribuicao::ck_med_pacClick()
{
    const bool medPac = ck_med_pac->isChecked();
    // The medicine is the group of this report, so any other break is switched off.
    if (medPac) rgQuebra->button(0)->setChecked(true);
    // The prescription type is cleared along with the other shapes because SQLPacientes does not
    // join that table. Clearing a ticked ck_planilha also runs ck_planilhaClick, which brings back
    // the two dates.
    for (QCheckBox* c : {ck_listagem, ck_planilha, ck_lote, receita.ck}) c->setChecked(false);
    // After the unticks, whose own handlers switch each other.
    for (QCheckBox* c : {ck_listagem, ck_planilha, ck_lote, receita.ck}) c->setEnabled(!medPac);
    // Set after the unticks too, as ck_planilhaClick enables this group when the day grid is
    // switched off.
    gbQuebra->setEnabled(!medPac && !chkSintetico->isChecked());
    if (medPac) mk_data_inicial->setFocus();
}

void Tfrm_relatorio_distribuicao::chkSinteticoClick()
{
    const bool sint = chkSintetico->isChecked();
    if (sint) rgQuebra->button(0)->setChecked(true);
    // The ticks stay; the order keeps deciding while disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{programa.ck, programa.edt, bairro.ck, bairro.edt, municipio.ck,
                                                      municipio.edt, ck_listagem, ck_avancar, ck_planilha, ck_lote,
                                                      ck_med_pac, gbOrdenar, gbQuebra})
        w->setEnabled(!sint);
    if (!sint) {
        // The loop above enabled the edits along with their boxes. HabilitaEdit then sets each
        // edit again according to its own tick.
        for (const TFiltroLista* f : {&programa, &bairro, &municipio}) TFuncaoGeral::HabilitaEdit(f->ck, f->edt);
        // Restores the rule of ck_loteClick, which the general enabling above would have undone:
        // no day grid while the report without lots is ticked.
        ck_planilha->setEnabled(!ck_lote->isChecked());
    }
}

QString Tfrm_relatorio_distribuicao::SQLPacientes() const
{
    // One row per dispensing, medicine and patient, with the lots added together. The left joins
    // keep patients without a street and medicines without a unit. The alias r is the street table
    // here, so MontaFiltros is called without the prescription filter, which tests R.COD.
    return S("SELECT d.cod as dist, m.cod, m.nomeabr, sum(d2.qtd) as qtd, m.umed, p.codi_pacientes, p.nome_pacientes, ")
        + S("p.nasc_pacientes, r.nome_ruas, u.nome_unidades, m.preco FROM distrib2 d2 ")
        + S(" inner join distrib d on d.cod = d2.coddistr inner join pacientes p on p.codi_pacientes = d.codpa ")
        + S(" inner join medic m on m.cod = d2.codmed left join unidadesdemedida u on u.codi_unidades = m.umed ")
        + S(" left join ruas r on r.codi_ruas = p.codi_ruas WHERE ") + PeriodoSQL(S("d.data"))
        + MontaFiltros(false, false, true)
        + S(" GROUP BY d.cod, m.cod, m.nomeabr, m.umed, p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, ")
        + S("r.nome_ruas, u.nome_unidades, m.preco ORDER BY ")
        + (rgOrdenar->checkedId() == 0 ? S("m.cod") : S("m.nomeabr, m.cod")) + S(", p.nome_pacientes, d.cod");
}

QString Tfrm_relatorio_distribuicao::SQLSintetico() const
{
    // D.ALMO is part of the grouping, so a medicine that a patient received from two warehouses
    // gives two rows. The left join to TPRECMEDICA gives the filter its R.COD and, while that
    // filter is off, keeps dispensings whose type has no match.
    QString sql = S("SELECT P.CODI_PACIENTES, P.NOME_PACIENTES, M.COD, M.NOMEABR, UM.NOME_UNIDADES, D.ALMO, SUM(D2.QTD) AS QTD ")
        + S(" FROM PACIENTES P INNER JOIN DISTRIB D ON D.CODPA = P.CODI_PACIENTES ")
        + S(" INNER JOIN DISTRIB2 D2 ON D2.CODDISTR = D.COD INNER JOIN MEDIC M ON M.COD = D2.CODMED ")
        + S(" LEFT JOIN UNIDADESDEMEDIDA UM ON UM.CODI_UNIDADES = M.UMED ")
        + S(" LEFT JOIN TPRECMEDICA R ON R.NOME = D.TPRECEITA WHERE ") + PeriodoSQL(S("D.DATA"))
        + MontaFiltros(true, true, true)
        + S(" GROUP BY P.CODI_PACIENTES, P.NOME_PACIENTES, M.COD, M.NOMEABR, UM.NOME_UNIDADES, D.ALMO ORDER BY ");
    // The patients, then their medicines in a fixed order.
    return sql + (rgOrdenar->checkedId() == 0 ? S("P.CODI_PACIENTES") : S("P.NOME_PACIENTES, P.CODI_PACIENTES"))
        + S(", M.NOMEABR, D.ALMO");
}

void Tfrm_relatorio_distribuicao::ImprimeSintetico()
{
    if (!TFuncaoGeral::ValidaPeriodo(TextoData(mk_data_inicial), TextoData(mk_data_final), false, true)) return;
    ExecutaComTrataErro([this] {
        // Drops the previous document first, so a run that fails or finds nothing does not leave
        // an old one behind.
        UltimoDocumento.reset();
        const QString sql = SQLSintetico();
        RegistraComandoRelatorio(sql, windowTitle());
        DbConnection* conexao = Conexao();
        if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
        // The snapshot gives the whole report one view of the data, even if dispensings are
        // recorded while it is being read.
        auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
        DbStatement st(*tr, sql, false);
        st.open();
        // The first row is fetched before the layout is built, so an empty result ends with a
        // message and no preview.
        if (!st.fetch()) {
            TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
            return;
        }
        TfrmRelMedicSint rel;
        rel.qrlTituloRel->Text = rel.qrlTituloRel->Text + TFuncaoGeral::FormataData(TFuncaoGeral::TextoParaData(TextoData(mk_data_inicial)))
            + S(" a ") + TFuncaoGeral::FormataData(TFuncaoGeral::TextoParaData(TextoData(mk_data_final)));
        rel.qrpPrincipalBeforePrint();
        // The first row is read: the source starts from it.
        TFonteEstoque fonte(st, nullptr);
        // Rendering reads its rows through the open statement, so the cursor is closed and the
        // transaction committed only afterwards.
        auto doc = rel.qrpPrincipal.Render(fonte);
        st.closeCursor();
        tr->commit();
        UltimoDocumento = doc;
        // The preview is modal and may stay open for long, so it comes after the commit and holds
        // no transaction.
        TReportOutput::PreviewModal(doc, QApplication::activeWindow());
    });
}

void Tfrm_relatorio_distribuicao::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
}

// Returning true consumes the key, so F2 never reaches the base filter while the field holds a
// month and year. Other events pass through unchanged.
bool Tfrm_relatorio_distribuicao::eventFilter(QObject* watched, QEvent* event)
{
    // The competence of the day grid takes no session date.
    if (watched == mk_data_inicial && ck_planilha->isChecked() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
        return true;
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

void Tfrm_relatorio_distribuicao::mk_data_inicialExit()
{
    // In the day grid this field holds a month and year and the final date is empty, so there is
    // no period to check.
    if (ck_planilha->isChecked()) return;
    TFuncaoGeral::ValidaPeriodo(TextoData(mk_data_inicial), TextoData(mk_data_final), true, true);
}

void Tfrm_relatorio_distribuicao::mk_data_finalExit()
{
    if (ck_planilha->isChecked()) return;
    TFuncaoGeral::ValidaPeriodo(TextoData(mk_data_inicial), TextoData(mk_data_final), true, true);
}

// Switches the first date field between a full date and a month with year, and turns off what the
// day grid does not use. It also runs when another handler unticks the box, so those handlers set
// their own enabled states after it.
void Tfrm_relatorio_distribuicao::ck_planilhaClick()
{
    const bool planilha = ck_planilha->isChecked();
    lblDataInicial->setText(planilha ? S("Compet.:") : S("Dt.Início:"));
    mk_data_final->clear();
    mk_data_final->setEnabled(!planilha);
    if (planilha) {
        // The mask is changed before the field is filled, because a value written under the old
        // mask would not fit its positions.
        mk_data_inicial->setInputMask(S("99/9999;_"));
        TFuncaoGeral::CompetenciaAtual(mk_data_inicial, 10);
    } else {
        mk_data_inicial->setInputMask(S("99/99/9999;_"));
        TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
    }
    // The grid has no break, so the choice returns to none. This happens on leaving the mode as
    // well.
    rgQuebra->button(0)->setChecked(true);
    gbQuebra->setEnabled(!planilha);
    // The listed boxes are cleared in both directions, so returning from the grid starts with no
    // such filter. medicamento is not in the list, since its filter is the one ImprimePlanilha
    // passes to the grid.
    for (QCheckBox* c : {ck_avancar, almoxarifado.ck, paciente.ck, programa.ck, bairro.ck, municipio.ck, ck_listagem,
                         receita.ck, ck_lote}) {
        c->setChecked(false);
        c->setEnabled(!planilha);
    }
    mk_data_inicial->setFocus();
}

void Tfrm_relatorio_distribuicao::ck_loteClick()
{
    // A ticked box means without lots, the reverse of what the member's name suggests.
    const bool semLote = ck_lote->isChecked();
    // Cleared before it is disabled: if it was ticked, its handler runs first and restores the
    // date fields.
    ck_planilha->setChecked(false);
    ck_planilha->setEnabled(!semLote);
}

QString Tfrm_relatorio_distribuicao::FiltroFaixaEtaria() const
{
    // Whole years at today's date: the difference between the calendar years, less 1 while this
    // year's birthday is still ahead. For a birth on 20/10/2000 and today 10/05/2024, 24 - 1 = 23;
    // on the birthday itself it is 24. A patient without a birth date gives null and is left out.
    const QString idade = S("CAST(DATEDIFF(YEAR FROM p.nasc_pacientes TO CURRENT_DATE) - ")
        + S("IIF(DATEADD(DATEDIFF(YEAR FROM p.nasc_pacientes TO CURRENT_DATE) YEAR TO p.nasc_pacientes) > CURRENT_DATE, 1, 0) AS INTEGER)");
    // Both ends are included. The limits are converted to numbers before they enter the SQL, and a
    // blank becomes 0.
    return idade + S(" between ") + QString::number(edtFaixaEtariaInicio->text().trimmed().toInt()) + S(" and ")
        + QString::number(edtFaixaEtariaFim->text().trimmed().toInt());
}

QString Tfrm_relatorio_distribuicao::MontaFiltros(bool comReceita, bool comProfissional, bool comMunicipio) const
{
    // The text continues an existing WHERE, so each piece has to begin with its own "and". The
    // query must name distrib D, pacientes P and medic M, since these aliases are written into the
    // conditions.
    QString f = FiltroMarcado(almoxarifado, S("D.ALMO")) + FiltroMarcado(paciente, S("D.CODPA"))
        + FiltroMarcado(programa, S("D.CODPRO")) + FiltroMarcado(bairro, S("P.CODI_BAIRROS"))
        + FiltroMarcado(medicamento, S("M.COD"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(tipo.ck, tipo.edt->text(), S("SEQ"), S("M.COD_TIPO_MEDICAMENTO"));
    // Needs tprecmedica joined as R. A query that uses R for another table, as SQLPacientes does,
    // must pass false here.
    if (comReceita) f += FiltroMarcado(receita, S("R.COD"));
    if (comProfissional) f += FiltroMarcado(profissional, S("D.MEDICO"));
    if (comMunicipio) f += FiltroMarcado(municipio, S("P.Codi_Cidades"));
    if (grpFaixaEtaria->isChecked()) f += S(" and (") + FiltroFaixaEtaria() + S(")");
    return f;
}

bool Tfrm_relatorio_distribuicao::ValidaFaixaEtaria()
{
    if (!grpFaixaEtaria->isChecked()) return true;
    const int ini = edtFaixaEtariaInicio->text().trimmed().toInt(), fim = edtFaixaEtariaFim->text().trimmed().toInt();
    QString erro;
    // A blank field converts to 0, so this test also catches an empty limit. Equal limits pass the
    // next test: 30 to 30 selects patients aged exactly 30.
    if (ini <= 0 || fim <= 0)
        erro = S("Informe a data de início e fim da faixa etária de idade do paciente");
    else if (ini > fim)
        erro = S("A idade de início da faixa etária deve ser menor que a idade fim");
    else if (ini > 150 || fim > 150)
        erro = S("A idade de início e/ou fim da faixa etária deve ser um valor entre 0 e 150");
    if (erro.isEmpty()) return true;
    TFuncaoGeral::Mensagem(erro);
    return false;
}

// Composes the query for one of four shapes: colunas is the select list, grupo the grouping, if
// there is one, and antes the columns that lead the order. With lots there is one row per
// dispensed line; without them the quantities are summed. The names must match the fields that
// Tfrm_rel_distribuicao reads for the same mode and break.
QString Tfrm_relatorio_distribuicao::MontaSQL(bool semLote, bool listagem, int q) const
{
    // The break and the patient with their codes after their names: the
    // groups change by code.
    const QString col = S(kColunas[q]);
    // Break 5 with lots also selects the warehouse name, though it groups by date; for break 1 the
    // code comes with it because that is the group's key.
    const QString almox = q == 1 ? col : S("a.nome_almoxarifado");
    QString colunas, grupo, antes;
    if (!semLote && listagem) {
        const QString resto = S("d.medico, m.cod, m.nomeabr, m.umed, dd.lote, dd.qtd, (dd.qtd * m.preco) as soma, d.data");
        if (q == 0) colunas = S("d.cod as DIST, ") + resto;
        else if (q == 1 || q == 5) colunas = S("d.cod as DIST, ") + almox + S(", ") + resto;
        else colunas = col + S(", ") + resto;
        // The break's columns lead the order because a group starts whenever its key changes.
        // Sorted otherwise, one warehouse or programme would appear as several groups.
        antes = col;
    } else if (!semLote) {
        const QString resto = S("m.cod, m.nomeabr, m.umed, dd.lote, dd.qtd, d.data");
        if (q == 0)
            colunas = S("d.cod as DIST, d.medico, p.nome_pacientes, p.codi_pacientes, p.nasc_pacientes, m.cod, d.usu, ")
                + S("m.nomeabr, m.umed, dd.lote, dd.qtd, d.data, l.nome_ruas, m.preco");
        else if (q == 1 || q == 5)
            colunas = S("d.cod as DIST, d.medico, ") + almox + S(", p.nome_pacientes, p.codi_pacientes, ") + resto;
        else
            colunas = col + S(", p.nome_pacientes, p.codi_pacientes, d.medico, ") + resto;
        // The patient follows the break with name and code, matching the inner group on
        // CODI_PACIENTES. Two patients of one name then do not interleave.
        antes = q == 0 ? S("p.nome_pacientes, p.codi_pacientes") : col + S(", p.nome_pacientes, p.codi_pacientes");
    } else if (listagem) {
        if (q == 0) {
            colunas = S("d.cod as DIST, d.medico, d.data, m.cod, m.nomeabr, m.umed, m.preco, sum(dd.qtd) as qtd");
            // The dispensing's code is part of the grouping, so lines are merged only within one
            // dispensing, across its lots.
            grupo = S("m.cod, m.nomeabr, m.umed, m.preco, d.cod, d.medico, d.data");
        } else {
            colunas = col + S(", m.cod, m.nomeabr, m.umed, m.preco, sum(dd.qtd) as qtd");
            grupo = col + S(", m.cod, m.nomeabr, m.umed, m.preco");
        }
        antes = col;
    } else {
        if (q == 0) {
            // No dispensing or date is kept, so the whole period is merged: 10 units on the 3rd
            // and 20 on the 9th of the same medicine give a single row of 30 for the patient.
            colunas = S("p.nome_pacientes, p.codi_pacientes, m.cod, m.nomeabr, m.umed, sum(dd.qtd) as qtd");
            grupo = S("p.nome_pacientes, p.codi_pacientes, m.cod, m.nomeabr, m.umed");
        } else if (q == 4) {
            colunas = S("r.nome, p.nome_pacientes, p.codi_pacientes, d.medico, d.data, m.cod, m.nomeabr, m.umed, ")
                + S("sum(dd.qtd) as qtd");
            // Every column that is not summed must be repeated here. Each one also splits the
            // sums: with the date included, the same medicine on two days gives two rows.
            grupo = S("r.nome, p.nome_pacientes, p.codi_pacientes, d.medico, d.data, m.cod, m.nomeabr, m.umed");
        } else {
            colunas = col + S(", p.nome_pacientes, p.codi_pacientes, d.medico, m.cod, m.nomeabr, m.umed, sum(dd.qtd) as qtd");
            grupo = col + S(", p.nome_pacientes, p.codi_pacientes, d.medico, m.cod, m.nomeabr, m.umed");
        }
        antes = q == 0 ? S("p.nome_pacientes, p.codi_pacientes") : col + S(", p.nome_pacientes, p.codi_pacientes");
    }
    QString sql = S("SELECT ") + colunas + S(" FROM distrib d inner join distrib2 dd on d.cod = dd.coddistr")
        + S(" inner join medic m on dd.codmed = m.cod inner join pacientes p on d.codpa = p.codi_pacientes");
    // The prescription type joins by its name.
    if (q == 4 || (receita.ck->isChecked() && !receita.edt->text().trimmed().isEmpty()))
        sql += S(" inner join tprecmedica r on d.tpreceita = r.nome");
    // These joins are added only when the break needs them. Being inner joins, they leave out
    // dispensings with no matching programme or district, which the report without that break
    // still includes. Break 5 needs the warehouse only with lots, where its name is selected.
    if (q == 1 || (q == 5 && !semLote)) sql += S(" inner join almoxarifados a on d.almo = a.codi_almoxarifado");
    if (q == 2) sql += S(" inner join programas pr on d.codpro = pr.codi_programa");
    if (q == 3) sql += S(" inner join bairros b on p.codi_bairros = b.codi_bairros");
    // The alias is l because r belongs to the prescription type. A left join keeps patients
    // without a street.
    if (!semLote && !listagem && q == 0) sql += S(" left join ruas l on l.codi_ruas = p.codi_ruas");
    // The prescription filter tests R.COD, so the join above is made whenever that filter is
    // ticked and has text, not only for its own break.
    sql += S(" WHERE ") + PeriodoSQL(S("d.data")) + MontaFiltros(true, true, true);
    if (!grupo.isEmpty()) sql += S(" GROUP BY ") + grupo;
    const QString med = rgOrdenar->checkedId() == 0 ? S("m.cod") : S("m.nomeabr");
    // A list without a break has nothing before the medicine. Per patient with lots, broken by
    // programme and sorted by name, the order is programme name and code, patient name and code,
    // then m.nomeabr.
    return sql + S(" ORDER BY ") + (antes.isEmpty() ? med : antes + S(", ") + med);
}

QString Tfrm_relatorio_distribuicao::SQLContagem(const QString& sql)
{
    // Reuses everything from the first FROM up to ORDER BY, so the counts cover exactly the
    // printed lines. It relies on a select list with no FROM inside it and on a query without
    // GROUP BY, where count(*) would count per group; Imprime calls it only for such a query.
    const int de = int(sql.indexOf(S(" FROM "), 0, Qt::CaseInsensitive));
    const int ate = int(sql.indexOf(S(" ORDER BY"), 0, Qt::CaseInsensitive));
    // Patients by code, as the patient groups break.
    return S("select count(*), count(distinct p.codi_pacientes), count(distinct d.cod) ") + sql.mid(de, ate - de);
}

void Tfrm_relatorio_distribuicao::ImprimePlanilha()
{
    QDate inicio, fim;
    const QString c = mk_data_inicial->text().trimmed();
    bool okM = false, okA = false;
    // With 03/2024 the month is the first two characters and the year starts at position 3, after
    // the slash. An unfilled part fails the conversion or the range test below.
    const int mes = c.left(2).toInt(&okM), ano = c.mid(3).toInt(&okA);
    if (!okM || !okA || mes < 1 || mes > 12 || ano < 1900) {
        TFuncaoGeral::Mensagem(S("Competência inválida"));
        return;
    }
    inicio = QDate(ano, mes, 1);
    // The first of the next month less one day gives the month's last day whatever its length:
    // from 01/02/2024 it is 29/02/2024.
    fim = inicio.addMonths(1).addDays(-1);
    ExecutaComTrataErro([&] {
        UltimoDocumento.reset();
        DbConnection* conexao = Conexao();
        if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
        auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
        Tfrm_rel_distribuicao_pla rel(c);
        bool vazio = false;
        // Of the window's filters only the medicine reaches the grid. Everything is read and
        // rendered here, so the transaction can end before the message or the preview appears.
        auto doc = rel.Gera(*tr, FiltroMarcado(medicamento, S("M.COD")), inicio, fim, vazio);
        tr->commit();
        if (vazio) {
            TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
            return;
        }
        UltimoDocumento = doc;
        TReportOutput::PreviewModal(doc, QApplication::activeWindow());
    });
}

void Tfrm_relatorio_distribuicao::Imprime()
{
    if (!ValidaFaixaEtaria()) return;
    if (!ValidaAlmoxarifados()) return;
    // Tested before the other shapes because ticking it only disables their boxes and leaves their
    // ticks in place, so ck_med_pac or ck_planilha may still be set.
    if (chkSintetico->isChecked()) {
        ImprimeSintetico();
        return;
    }
    if (ck_med_pac->isChecked()) {
        ExecutaComTrataErro([this] {
            // This layout has no break, so the page option applies to each medicine.
            Tfrm_rel_distribuicao_list_pac rel(ck_avancar->isChecked());
            rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
            Emite(rel, SQLPacientes(), QString());
        });
        return;
    }
    if (ck_planilha->isChecked()) {
        ImprimePlanilha();
        return;
    }
    ExecutaComTrataErro([this] {
        const bool semLote = ck_lote->isChecked(), listagem = ck_listagem->isChecked();
        // checkedId returns -1 when no option is checked; the bound turns that into 0, no break,
        // and keeps the index within the tables.
        const int q = qBound(0, rgQuebra->checkedId(), 5);
        const QString sql = MontaSQL(semLote, listagem, q);
        // The mode is derived from the same two ticks given to MontaSQL, so the layout and the
        // query always describe the same shape.
        const auto modo = semLote ? (listagem ? Tfrm_rel_distribuicao::ListaSemLote : Tfrm_rel_distribuicao::PacienteSemLote)
                                  : (listagem ? Tfrm_rel_distribuicao::ListaLote : Tfrm_rel_distribuicao::PacienteLote);
        // Stays empty for the other layouts, which never ask for the counts.
        QString contagem;
        if (modo == Tfrm_rel_distribuicao::PacienteLote && q == 0) {
            // Lines, patients and dispensings of the same lines.
            contagem = SQLContagem(sql);
            RegistraComandoRelatorio(contagem, windowTitle());
        }
        Tfrm_rel_distribuicao rel(modo, q, ck_avancar->isChecked(), contagem);
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
        Emite(rel, sql, QString());
    });
}
