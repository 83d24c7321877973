/*
 * Restricts what numeric edits accept, reads typed money values and finds the name for a typed
 * code over the shared dmConexao.
 */
#include "UExamesCad.h"

#include "Db.h"
#include "UDMConexao.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ExamesCad {

void SoDigitos(QLineEdit* edit, int maxDigitos)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigitos)), edit));
}

void SoValor(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9,.]{0,20}")), edit));
}

double Valor(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    // "1.234,50": the dots group thousands when a comma gives the decimals.
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // The validator in SoValor lets through texts that are no number: "1,2,3" becomes "1.2.3"
    // here, which fails, giving 0.0 and ok false.
    bool certo = false;
    const double v = t.toDouble(&certo);
    if (ok) *ok = certo && !t.isEmpty();
    return certo ? v : 0.0;
}

QString Nome(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return QString();
    // A failed query gives the same empty text as an unknown code, so callers cannot tell them
    // apart.
    try {
        return dmConexao->SQLConexao.selectValue(sql, {n}).toString();
    } catch (const DbError&) {
        return QString();
    }
}

} // namespace ExamesCad
