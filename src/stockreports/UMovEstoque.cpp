/*
 * Turns the stock movement tables into per-item figures: quantities before and in a period, the
 * latest entry value, and moving-average values. Each reading has one method that only builds the
 * statement with its bound values and another that runs it in the caller's transaction and folds
 * the rows into a hash. The values are positional, so statement text and value list must change
 * together. The medicine-or-material flag given at construction picks tables and filters, and no
 * result is kept between calls.
 */
#include "UMovEstoque.h"

#include "Db.h"
#include "UFuncaoLocal.h"

#include <QStringList>
#include <QVariantList>

namespace {

// One branch of the movement union. origem aliases the header table as a and its item lines as b,
// and the other columns rely on those aliases. filtro follows a complete where condition, so it is
// empty or starts with " and ".
struct TRamo {
    const char* direcao;   // 'E' incoming, 'S' outgoing
    QString origem, item, quant, almox, filtro;
};

} // namespace

QString TMovEstoque::Tipo() const
{
    return m_medicamento ? QStringLiteral("Medicamento") : QStringLiteral("Material");
}

TMovEstoque::TComando TMovEstoque::ComandoSomas(const QString& almoxarifados, const QDate& anterior, const QDate& inicio,
                                                const QDate& fim, bool ajustes) const
{
    // The %1 stays open because the kind column is not named alike in all the tables: tipop,
    // tipomat or tipoitens.
    const QString tipo = QStringLiteral(" and a.") + QStringLiteral("%1 = '") + Tipo() + QStringLiteral("'");
    const QString numero = m_medicamento ? QStringLiteral("1") : QStringLiteral("0");
    const QString transfer = QStringLiteral("transfer a inner join transfer2 b on b.codtransfer = a.cod");
    const QString ajuste = QStringLiteral("mvestoque a inner join mvestoque2 b on b.codmv = a.cod");
    // transfer is listed twice, under the receiving warehouse destin and the sending one remet.
    // Dispensing needs no kind filter because each kind has its own tables.
    QVector<TRamo> ramos{
        {"E", QStringLiteral("impl a inner join impl2 b on b.codimpl = a.cod"), QStringLiteral("b.codpeca"),
         QStringLiteral("b.quant"), QStringLiteral("a.almo"), tipo.arg(QStringLiteral("tipop"))},
        {"E", QStringLiteral("entradas a inner join entradas2 b on b.codentr = a.codi_entrada"), QStringLiteral("b.codpeca"),
         QStringLiteral("b.quant"), QStringLiteral("a.codi_almoxarifado"), tipo.arg(QStringLiteral("tipomat"))},
        {"E", transfer, QStringLiteral("b.item"), QStringLiteral("b.quant"), QStringLiteral("a.destin"),
         tipo.arg(QStringLiteral("tipoitens"))},
        {"S",
         m_medicamento ? QStringLiteral("distrib a inner join distrib2 b on b.coddistr = a.cod")
                       : QStringLiteral("distribmat a inner join distribmat2 b on b.coddistr = a.cod"),
         m_medicamento ? QStringLiteral("b.codmed") : QStringLiteral("b.codmat"), QStringLiteral("b.qtd"),
         QStringLiteral("a.almo"), QString()},
        {"S", QStringLiteral("saidas a inner join saidas2 b on b.codsai = a.cod"), QStringLiteral("b.codpeca"),
         QStringLiteral("b.quant"), QStringLiteral("a.almo"), tipo.arg(QStringLiteral("tipomat"))},
        {"S", transfer, QStringLiteral("b.item"), QStringLiteral("b.quant"), QStringLiteral("a.remet"),
         tipo.arg(QStringLiteral("tipoitens"))},
    };
    if (ajustes) {
        ramos.append({"E", ajuste, QStringLiteral("b.codpeca"), QStringLiteral("b.quant"), QStringLiteral("a.almo"),
                      QStringLiteral(" and a.tipoop = 1 and a.tipoest = ") + numero});
        ramos.append({"S", ajuste, QStringLiteral("b.codpeca"), QStringLiteral("b.quant"), QStringLiteral("a.almo"),
                      QStringLiteral(" and a.tipoop = 0 and a.tipoest = ") + numero});
    }
    // The where bound must reach the later end of the two windows. With anterior on day 10 and a
    // period of days 1 to 5 it is day 9, so a movement of day 7 still enters the earlier sum.
    const QDate ultimo = std::max(fim, anterior.addDays(-1));
    QStringList partes;
    QVariantList params;
    // The two windows are tested separately, so with anterior on day 10 and a period of days 5 to
    // 20, a movement of day 7 adds to both ant and per.
    for (const TRamo& r : ramos) {
        // The warehouse list reaches the text as whole numbers only.
        partes << QStringLiteral("select '") + QLatin1String(r.direcao) + QStringLiteral("' as dir, ") + r.item
                      + QStringLiteral(" as item, ") + r.almox + QStringLiteral(" as almo, iif(a.data < ?, ") + r.quant
                      + QStringLiteral(", 0) as ant, iif(a.data between ? and ?, ") + r.quant
                      + QStringLiteral(", 0) as per from ") + r.origem + QStringLiteral(" where a.data <= ?") + r.filtro
                      + TFuncaoLocal::SQLFiltroCampo(r.almox, almoxarifados);
        // Four values per branch, in the order of its question marks; six branches bind 24 values,
        // eight with adjustments 32.
        params << anterior << inicio << fim << ultimo;
    }
    return {QStringLiteral("select dir, item, almo, coalesce(sum(ant), 0), coalesce(sum(per), 0) from (")
                + partes.join(QStringLiteral(" union all ")) + QStringLiteral(") group by dir, item, almo"),
            params};
}

TMovEstoque::TMapaSomas TMovEstoque::Somas(const QString& almoxarifados, const QDate& anterior, const QDate& inicio,
                                           const QDate& fim, bool ajustes) const
{
    const TComando c = ComandoSomas(almoxarifados, anterior, inicio, fim, ajustes);
    TMapaSomas mapa;
    for (const QVariantList& l : m_tr.select(c.sql, c.params)) {
        // The first access creates a zeroed entry, where the separate E and S rows of the same
        // item and warehouse meet. Pairs without movements get no entry.
        TSomas& s = mapa[TChave(l.value(1).toLongLong(), l.value(2).toInt())];
        if (l.value(0).toString() == QLatin1String("E")) {
            s.ib += l.value(3).toLongLong();
            s.ip += l.value(4).toLongLong();
        } else {
            s.ob += l.value(3).toLongLong();
            s.op += l.value(4).toLongLong();
        }
    }
    return mapa;
}

// Walks the whole map on each call, since a hash cannot be searched by half of its key. An unknown
// item gives zeros.
TMovEstoque::TSomas TMovEstoque::DoItem(const TMapaSomas& mapa, qint64 item)
{
    TSomas t;
    for (auto it = mapa.constBegin(); it != mapa.constEnd(); ++it)
        if (it.key().first == item) t.acumula(it.value());
    return t;
}

TMovEstoque::TComando TMovEstoque::ComandoUltimaEntrada(const QDate& dia, bool ateODia, bool comZero) const
{
    // The value test sits inside the ranking, so a rejected entry cannot hide an older one. With
    // entries at 2.50 on day 3 and 0 on day 8, the result is 2.50 without comZero and 0 with it. A
    // null value passes neither test.
    const QString sql = QStringLiteral(
        "select codpeca, valor from (select e2.codpeca, e2.valor, row_number() over (partition by e2.codpeca "
        "order by en.data desc, en.codi_entrada desc) as n from entradas2 e2 inner join entradas en "
        "on en.codi_entrada = e2.codentr where e2.valor ")
        + (comZero ? QStringLiteral(">= 0") : QStringLiteral("> 0")) + QStringLiteral(" and en.tipomat = ? and en.data ")
        + (ateODia ? QStringLiteral("<=") : QStringLiteral("<")) + QStringLiteral(" ?) where n = 1");
    return {sql, {Tipo(), dia}};
}

QHash<qint64, double> TMovEstoque::UltimaEntrada(const QDate& dia, bool ateODia, bool comZero) const
{
    const TComando c = ComandoUltimaEntrada(dia, ateODia, comZero);
    QHash<qint64, double> precos;
    // Items without a qualifying entry are absent, which is not the same as a value of 0.
    for (const QVariantList& l : m_tr.select(c.sql, c.params)) precos.insert(l.value(0).toLongLong(), l.value(1).toDouble());
    return precos;
}

TMovEstoque::TComando TMovEstoque::ComandoPrecoMedio(const QDate& fim) const
{
    const QString n = m_medicamento ? QStringLiteral("1") : QStringLiteral("0");
    const QString distrib = m_medicamento
        ? QStringLiteral("d2.codmed, d.data, 'S', 'dis', d2.qtd, 0 from distrib d inner join distrib2 d2 on d2.coddistr = d.cod")
        : QStringLiteral("d2.codmat, d.data, 'S', 'dis', d2.qtd, 0 from distribmat d inner join distribmat2 d2 on d2.coddistr = d.cod");
    // Every movement of every item in all warehouses up to the end, in the
    // order of the moving average: day, incoming first, then by table.
    const QString sql =
        QStringLiteral("select i2.codpeca, i.data, 'E', 'imp', i2.quant, coalesce(i2.valor, 0) "
                       "from impl i inner join impl2 i2 on i2.codimpl = i.cod where i.tipop = ? and i.data <= ?"
                       " union all select e2.codpeca, e.data, 'E', 'ent', e2.quant, coalesce(e2.valor, 0) "
                       "from entradas e inner join entradas2 e2 on e2.codentr = e.codi_entrada where e.tipomat = ? and e.data <= ?"
                       " union all select s2.codpeca, s.data, 'S', 'sai', s2.quant, 0 "
                       "from saidas s inner join saidas2 s2 on s2.codsai = s.cod where s.tipomat = ? and s.data <= ?"
                       " union all select ")
        + distrib + QStringLiteral(" where d.data <= ?")
        + QStringLiteral(" union all select m2.codpeca, m.data, 'E', 'aj+', m2.quant, 0 "
                         "from mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod where m.tipoop = 1 and m.tipoest = ")
        + n + QStringLiteral(" and m.data <= ?")
        + QStringLiteral(" union all select m2.codpeca, m.data, 'S', 'aj-', m2.quant, 0 "
                         "from mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod where m.tipoop = 0 and m.tipoest = ")
        + n + QStringLiteral(" and m.data <= ?")
        + QStringLiteral(" union all select t2.item, t.data, 'E', 'tf+', t2.quant, 0 "
                         "from transfer t inner join transfer2 t2 on t2.codtransfer = t.cod where t.tipoitens = ? and t.data <= ?"
                         " union all select t2.item, t.data, 'S', 'tf-', t2.quant, 0 "
                         "from transfer t inner join transfer2 t2 on t2.codtransfer = t.cod where t.tipoitens = ? and t.data <= ?"
                         " order by 1, 2, 3, 4");
    const QString k = Tipo();
    // Dispensing and the two adjustment branches bind only the end date: the first has no kind
    // filter, the others carry the kind in the text.
    return {sql, {k, fim, k, fim, k, fim, fim, fim, fim, k, fim, k, fim}};
}

QHash<qint64, TMovEstoque::TValores> TMovEstoque::PrecoMedio(const QDate& inicio, const QDate& fim) const
{
    const TComando c = ComandoPrecoMedio(fim);
    QHash<qint64, TValores> valores;
    qint64 atual = 0;
    bool primeiro = true;
    TPrecoMedioCorrente corrente;
    TValores* v = nullptr;
    for (const QVariantList& l : m_tr.select(c.sql, c.params)) {
        const qint64 item = l.value(0).toLongLong();
        // Rows come sorted by item, so a new code restarts the average. primeiro is needed because
        // atual starts at 0, which could equal the first code.
        if (primeiro || item != atual) {
            primeiro = false;
            atual = item;
            corrente = TPrecoMedioCorrente();
            // The pointer into the hash holds until the next insertion, which happens only here,
            // where it is taken again.
            v = &valores[item];
        }
        const QDate data = l.value(1).toDate();
        const bool entrada = l.value(2).toString() == QLatin1String("E");
        const qint64 quant = l.value(4).toLongLong();
        const double preco = l.value(5).toDouble();
        // Runs for rows before inicio too, because the average in the period depends on the
        // movements that precede it.
        const double valorLinha = corrente.Movimento(entrada, quant, preco);
        // Line values of 100 in and 30 out before inicio give anterior 70; 50 in and 20 out later
        // give entradas 50 and saidas 20, so the closing value is 70 + 50 - 20 = 100. The
        // statement already stops at fim.
        if (data < inicio) v->anterior += entrada ? valorLinha : -valorLinha;
        else if (entrada) v->entradas += valorLinha;
        else v->saidas += valorLinha;
    }
    return valores;
}
