#include "UFuncaoConfig.h"

#include "UDMConexao.h"

QString TFuncaoConfig::LeConfigAux(const QString& nome, const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    int col;
    if (t == QLatin1String("F")) col = 0;
    else if (t == QLatin1String("D")) col = 1;
    else if (t == QLatin1String("L")) col = 2;
    else return QString();
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) return QString();
    try {
        const auto rows = dmConexao->SQLConexao.select(
            QStringLiteral("SELECT FLAG, DIAS, VALOR FROM CONFIG_AUX WHERE upper(CAMPO) = upper(?)"), {nome});
        if (rows.isEmpty()) return QString();
        const QVariant v = rows.first().value(col);
        return v.isNull() ? QString() : v.toString();
    } catch (const DbError&) {
        return QString();
    }
}
