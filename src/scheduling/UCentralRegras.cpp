/*
 * Answers the booking questions by querying the connection it is given and keeps no booking data
 * between calls. The block and the warning come back as finished messages, where an empty string
 * means there is nothing to say; the monthly quantity check returns a bool with its message beside
 * it. Quantities and amounts go through one summing helper that joins items to their booking and
 * filters by the marking date, so both follow the same idea of a month. PeriodoDoMes supplies that
 * month.
 */
#include "UCentralRegras.h"

#include "Db.h"
#include "UCentral.h"
#include "UFuncaoConfig.h"

#include <QLocale>

namespace CentralRegras {
namespace {
#define S QStringLiteral
// Blank text counts as empty, but a numeric 0 does not, because its text is "0".
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// Sum over the month's saved items, with the extra condition.
double soma(DbConnection& con, const QString& expressao, const QString& condicao, QVariantList params, const TPeriodo& p)
{
    // Placeholders are filled by position and the dates come first in the statement. Prepending
    // the end and then the start turns {7, 3} into {start, end, 7, 3}. The list is a copy, so the
    // caller's own stays as it was. expressao and condicao go into the text as they are, so values
    // belong in params.
    params.prepend(p.fim);
    params.prepend(p.inicio);
    const QVariant v = con.selectValue(S("select sum(") + expressao + S(") from CENTRALAGENDA2 i inner join CENTRALAGENDA c on "
                                                                      "c.COD = i.CENTRALAGENDA_COD where c.DATAMARCACAO between ? and ? ")
                                           + condicao,
                                       params);
    // A sum over no rows is null in SQL, which becomes 0 here.
    return vazio(v) ? 0.0 : v.toDouble();
}
} // namespace

TPeriodo PeriodoDoMes(const QDate& marcacao)
{
    // Going to the first of the next month and back one day avoids any table of month lengths:
    // 10/02/2024 gives 01/02/2024 to 29/02/2024, and December rolls over the year.
    const QDate inicio(marcacao.year(), marcacao.month(), 1);
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

QString TextoPeriodo(const TPeriodo& p) { return p.inicio.toString(S("dd/MM/yyyy")) + S(" a ") + p.fim.toString(S("dd/MM/yyyy")); }

int DiasNaoComparecimento() { return TFuncaoConfig::LeConfigAuxDias(S("Prox_Consulta"), 30); }

QString BloqueioNaoComparecimento(DbConnection& con, const QVariant& paciente, const QDate& hoje, int dias)
{
    if (dias <= 0 || vazio(paciente)) return QString();
    // Today is left out and the far end is included: with hoje 31/03 and dias 30, absences from
    // 01/03 to 30/03 count.
    const int faltas = con.selectValue(S("select count(*) from CENTRALAGENDA where PAC = ? and STATUS = 4 and DATA < ? and DATA >= ?"),
                                       {paciente, hoje, hoje.addDays(-dias)})
                           .toInt();
    if (faltas == 0) return QString();
    // Finds the latest absence and its type for the message. No lower date limit is needed: the
    // count has already found an absence inside the window, so the latest one before today lies
    // inside it too. The name goes through max because the grouping is by type code.
    const auto r = con.select(S("select first 1 max(c.DATA), max(t.NOME) from CENTRALAGENDA c left join CENTRALTIPO t on t.COD = c.TIPO "
                                "where c.PAC = ? and c.STATUS = 4 and c.DATA < ? group by c.TIPO order by 1 desc"),
                              {paciente, hoje});
    const QDate ultima = r.isEmpty() ? QDate() : r[0][0].toDate();
    const QString tipo = r.isEmpty() ? QString() : r[0][1].toString();
    return S("Não é permitido realizar o agendamento para um paciente que não compareceu em uma consulta")
        + S(" agendada nos últimos ") + QString::number(dias) + S(" dias (No dia ") + ultima.toString(S("dd/MM/yyyy")) + S(")")
        + S("   Especialidade.: ") + tipo;
}

QString AvisoReagendamento(DbConnection& con, const QVariant& paciente, const QVariant& tipo, const QDate& marcacao, int dias)
{
    if (vazio(paciente) || vazio(tipo) || !marcacao.isValid()) return QString();
    const QVariant ultima = con.selectValue(S("select max(i.DATAMARC) from CENTRALAGENDA2 i inner join CENTRALAGENDA c on "
                                              "c.COD = i.CENTRALAGENDA_COD where c.PAC = ? and i.TIPO_COD = ?"),
                                            {paciente, tipo});
    if (vazio(ultima)) return QString();
    const qint64 d = std::abs(marcacao.daysTo(ultima.toDate()));
    // The limit itself still warns: with dias 30, a distance of 30 days gives the message and 31
    // does not. With dias 0, a booking on the same day still warns.
    if (dias < d) return QString();
    if (d == 0) return S("Este paciente já agendou esta especialidade hoje.");
    if (d == 1) return S("Este paciente já agendou esta especialidade ontem.");
    return S("Este paciente já agendou esta especialidade a ") + QString::number(d) + S(" dias atrás.");
}

int QuantidadeMensal(DbConnection& con, const QVariant& convenio, const QVariant& tipo)
{
    if (vazio(convenio) || vazio(tipo)) return 0;
    const QVariant q = con.selectValue(S("select QUANT from CENTRALTIPOXCONVENIOS where CODCONVENIOS = ? and CODTIPO = ?"),
                                       {convenio, tipo});
    // A missing row and an empty quantity both give 0, which VerificaQuantidadeMensal reports as
    // not defined.
    return vazio(q) ? 0 : q.toInt();
}

int QuantidadeUsada(DbConnection& con, const QVariant& convenio, const QVariant& tipo, const TPeriodo& p)
{
    return int(soma(con, S("i.QUANT"), S("and i.CONVENIO_COD = ? and i.TIPO_COD = ?"), {convenio, tipo}, p));
}

bool VerificaQuantidadeMensal(DbConnection& con, bool verifica, const QVariant& convenio, const QVariant& tipo,
                              int quantidadeMensal, int quantidade, const QDate& marcacao, QString& mensagem)
{
    mensagem.clear();
    // With the check switched off the item passes before any query runs, even without an agreement
    // or type.
    if (!verifica) return true;
    // This refusal leaves mensagem empty, so the caller has to go by the return value, not by the
    // text.
    if (vazio(convenio) || vazio(tipo)) return false;
    if (quantidadeMensal <= 0) {
        mensagem = S("Quantidade Mensal do Convênio não definida");
        return false;
    }
    const int usada = QuantidadeUsada(con, convenio, tipo, PeriodoDoMes(marcacao));
    // Reaching the quantity exactly is allowed: with 10 a month and 8 used, an item of 2 passes
    // and an item of 3 is refused.
    if (quantidadeMensal < usada + quantidade) {
        mensagem = S("Quantidade Mensal do Convênio [") + QString::number(quantidadeMensal) + S("] foi atingida");
        return false;
    }
    return true;
}

TResumo Resumo(DbConnection& con, const QVariant& local, const QVariant& convenio, const QVariant& tipo, const TPeriodo& p)
{
    TResumo r;
    const QString subtotal = S("i.QUANT * i.VALOR");
    // Parts whose code is empty keep their 0. The type is summed only within an agreement, so a
    // type without an agreement gives no figure and no name.
    if (!vazio(local)) r.local = soma(con, subtotal, S("and i.LOCAL_COD = ?"), {local}, p);
    if (!vazio(convenio)) {
        r.convenio = soma(con, subtotal, S("and i.CONVENIO_COD = ?"), {convenio}, p);
        const auto c = con.select(S("select NOME, LIMITE from CENTRALCONVENIOS where COD = ?"), {convenio});
        if (!c.isEmpty()) {
            r.nomeConvenio = c[0][0].toString();
            // An agreement with no limit stored counts as limit 0, so saldo then becomes the
            // amount spent with a minus sign.
            r.limite = vazio(c[0][1]) ? 0.0 : c[0][1].toDouble();
        }
        if (!vazio(tipo)) {
            r.tipo = soma(con, subtotal, S("and i.CONVENIO_COD = ? and i.TIPO_COD = ?"), {convenio, tipo}, p);
            r.nomeTipo = con.selectValue(S("select NOME from CENTRALTIPO where COD = ?"), {tipo}).toString();
        }
    }
    return r;
}

QString FormataValor(double v)
{
    // The locale is fixed, so the result does not depend on the machine's settings: 1234.5 gives
    // "1.234,50". It is built once and reused.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v, 'f', 2);
}

} // namespace CentralRegras
