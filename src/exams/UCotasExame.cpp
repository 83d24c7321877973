/*
 * Answers the quota questions with static functions that hold no state and only read, through the
 * connection the caller passes in. Bookings store their month as text and quotas as a number, so a
 * caller comparing quota with use needs both forms of the same month, and the conversions at the
 * top supply them. Quotas and amounts used are returned separately; the comparison is left to the
 * caller.
 */
#include "UCotasExame.h"

#include "Db.h"

namespace {
// A sum over no rows is null in SQL, so a missing quota or an unused month comes out as 0.
double real(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
// The day of a row: its exam date, or its request date when it has none.
const char* kDoDia = " and (a.DATA = ? or (a.DATA is null and a.SOLICITACAO = ?))";
} // namespace

QString TCotasExame::CompAgenda(const QDate& data) { return data.toString(QStringLiteral("MM/yyyy")); }

// March 2024 gives 2024 * 100 + 3 = 202403, so months sort and compare correctly as plain numbers.
int TCotasExame::CompQuota(const QDate& data) { return data.year() * 100 + data.month(); }

int TCotasExame::CompQuota(const QString& compAgenda)
{
    const QString t = compAgenda.trimmed();
    // Exactly two digits, a slash and four digits are expected: "03/2024" gives 202403, while
    // "3/2024" fails on length and "13/2024" on the month range, both giving 0.
    if (t.size() != 7 || t.at(2) != QLatin1Char('/')) return 0;
    bool okM = false, okA = false;
    const int mes = t.left(2).toInt(&okM);
    const int ano = t.mid(3, 4).toInt(&okA);
    if (!okM || !okA || mes < 1 || mes > 12) return 0;
    return ano * 100 + mes;
}

QString TCotasExame::CompAgenda(int compQuota)
{
    // Undoes the packing with remainder and division: 202403 gives 3 and 2024, padded to
    // "03/2024".
    return QStringLiteral("%1/%2").arg(compQuota % 100, 2, 10, QLatin1Char('0')).arg(compQuota / 100, 4, 10, QLatin1Char('0'));
}

QString TCotasExame::CondicaoContada(const QString& alias)
{
    // Null and empty marks count like 'N'; any other value excludes the row. The outer parentheses
    // keep the "or" terms together when callers join this with "and".
    return QStringLiteral("(%1.CANCELADO = 'N' or %1.CANCELADO is null or %1.CANCELADO = '')").arg(alias);
}

double TCotasExame::CotaValorUnidade(DbConnection& con, qint64 local, int compQuota, qint64 ups)
{
    return real(con.selectValue(
        QStringLiteral("select sum(coalesce(VALOR, 0)) from VALOREX1 where LOCAL = ? and COMP = ? and UPS = ?"),
        {local, compQuota, ups}));
}

double TCotasExame::CotaValorPrefeitura(DbConnection& con, qint64 local, int compQuota, qint64 ups, bool centralizado)
{
    if (centralizado) return CotaValorUnidade(con, local, compQuota, ups);
    return real(con.selectValue(QStringLiteral("select sum(coalesce(VALOR, 0)) from VALOREX1 where LOCAL = ? and COMP = ?"),
                                {local, compQuota}));
}

double TCotasExame::ValorUsado(DbConnection& con, qint64 local, const QString& compAgenda, qint64 ups)
{
    QString sql = QStringLiteral("select sum(coalesce(x.VALOR, 0)) from AGENDA_EXAME a "
                                 "join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO "
                                 "where a.LOCAL = ? and a.COMP = ? and ")
        + CondicaoContada(QStringLiteral("a"));
    QVariantList p{local, compAgenda};
    // The condition and its parameter are added together to keep placeholders and values in step.
    // Only a negative number lifts the filter; 0 is still searched as a unit code.
    if (ups >= 0) {
        sql += QStringLiteral(" and a.UNIDADE = ?");
        p << ups;
    }
    return real(con.selectValue(sql, p));
}

int TCotasExame::QtdeCotaUnidade(DbConnection& con, qint64 local, int compQuota, qint64 ups)
{
    return inteiro(con.selectValue(QStringLiteral("select QTDE from VALOREX1 where LOCAL = ? and COMP = ? and UPS = ?"),
                                   {local, compQuota, ups}));
}

int TCotasExame::QtdeUsadaUnidade(DbConnection& con, qint64 local, const QString& compAgenda, qint64 ups)
{
    return inteiro(con.selectValue(QStringLiteral("select count(*) from AGENDA_EXAME a where a.LOCAL = ? and a.COMP = ? "
                                                  "and a.UNIDADE = ? and ")
                                       + CondicaoContada(QStringLiteral("a")),
                                   {local, compAgenda, ups}));
}

int TCotasExame::QtdeCotaTipo(DbConnection& con, qint64 local, qint64 tipo)
{
    return inteiro(con.selectValue(QStringLiteral("select QUANTIDADE from TIPOXLOCAL where LOCAL = ? and TIPO = ?"), {local, tipo}));
}

int TCotasExame::QtdeUsadaTipo(DbConnection& con, qint64 local, const QString& compAgenda, qint64 tipo)
{
    return inteiro(con.selectValue(
        QStringLiteral("select count(*) from AGENDA_EXAME a where a.LOCAL = ? and a.COMP = ? and a.TIPO = ?"),
        {local, compAgenda, tipo}));
}

TCotasExame::TCotaDiaria TCotasExame::CotaDiaria(DbConnection& con, qint64 local)
{
    const auto r = con.select(QStringLiteral("select QTDIARIA_NORMAL, QTDIARIA_EMERG from LOCAL_EXAME where CODIGO = ?"), {local});
    // Starts with both quotas at 0, so an unknown place is reported as having no daily control.
    TCotaDiaria c;
    if (!r.isEmpty()) {
        c.normal = inteiro(r.front().value(0));
        c.emergencia = inteiro(r.front().value(1));
    }
    return c;
}

int TCotasExame::UsoDiario(DbConnection& con, qint64 local, const QDate& dia, bool emergencia)
{
    // "is distinct from" also takes rows whose mark is null, which "<>" would drop, so the two
    // settings together cover every counted row of the day.
    const QString marca = emergencia ? QStringLiteral(" and a.EMERGENCIA = 'E'")
                                     : QStringLiteral(" and (a.EMERGENCIA is distinct from 'E')");
    // kDoDia contains two placeholders, hence the day is bound twice after the place.
    return inteiro(con.selectValue(QStringLiteral("select count(*) from AGENDA_EXAME a where a.LOCAL = ?")
                                       + QLatin1String(kDoDia) + marca + QStringLiteral(" and ")
                                       + CondicaoContada(QStringLiteral("a")),
                                   {local, dia, dia}));
}

int TCotasExame::PacientesDia(DbConnection& con, qint64 local, const QDate& dia, bool emergencia)
{
    // A patient with three emergency exams on the day counts once here but three times in
    // UsoDiario; one with both "E" and "N" rows counts once under each mark.
    return inteiro(con.selectValue(QStringLiteral("select count(distinct a.PACIENTE) from AGENDA_EXAME a where a.LOCAL = ?")
                                       + QLatin1String(kDoDia) + QStringLiteral(" and a.EMERGENCIA = ? and ")
                                       + CondicaoContada(QStringLiteral("a")),
                                   {local, dia, dia, emergencia ? QStringLiteral("E") : QStringLiteral("N")}));
}
