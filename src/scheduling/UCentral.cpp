#include "UCentral.h"

#include "Db.h"
#include "UDMConexao.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Central {

void SoDigitos(QLineEdit* edit, int maxDigitos)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigitos)), edit));
}

void SoDecimal(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,16}([,.]\\d{0,2})?")), edit));
}

QString NomeDoCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return QString();
    try {
        return dmConexao->SQLConexao.selectValue(sql, {n}).toString();
    } catch (const DbError&) {
        return QString();
    }
}

int ProximaOrdem(DbConnection& conexao, const QVariant& tipo)
{
    const QVariant maior = conexao.selectValue(
        QStringLiteral("select max(ORDEM) from CENTRALAGENDA where TIPO = ?"), {tipo});
    return maior.isNull() || !maior.isValid() ? 1 : maior.toInt() + 1;
}

} // namespace Central
