// Readers of the parameters: CONFIG_AUX (installation) and USUARIOSCONF
// (per user). A reader never fails: every error gives its default.
#include "UFuncaoConfig.h"

#include "UConfig_Grava.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <exception>

namespace {

// The rows of the query; false when the connection is closed or the
// database refuses it.
bool consulta(const QString& sql, const QVariantList& parametros, QVector<QVariantList>* linhas)
{
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) return false;
    try {
        *linhas = dmConexao->SQLConexao.select(sql, parametros);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Of rows whose names differ only in letter case (ordered by key): the row
// of the seeded spelling, then of the spelling asked for, then the oldest.
const QVariantList& linhaDoNome(const QVector<QVariantList>& linhas, int colunaCampo, const QString& nome,
                                const QString& semeado)
{
    for (const QString& grafia : {semeado, nome})
        for (const QVariantList& l : linhas)
            if (!grafia.isEmpty() && l.value(colunaCampo).toString() == grafia) return l;
    return linhas.first();
}

} // namespace

QString TFuncaoConfig::LeConfigAux(const QString& nome, const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    int coluna;
    if (t == QLatin1String("F")) coluna = 0;
    else if (t == QLatin1String("D")) coluna = 1;
    else if (t == QLatin1String("L")) coluna = 2;
    else return QString();
    QVector<QVariantList> linhas;
    if (!consulta(QStringLiteral("SELECT FLAG, DIAS, VALOR, CAMPO FROM CONFIG_AUX WHERE upper(CAMPO) = upper(?) ORDER BY COD"),
                  {nome}, &linhas)
        || linhas.isEmpty())
        return QString();
    return texto(linhaDoNome(linhas, 3, nome, NomeSemeadoConfigAux(nome)).value(coluna));
}

int TFuncaoConfig::LeConfigAuxDias(const QString& nome, int padrao)
{
    bool ok = false;
    const int n = LeConfigAux(nome, QStringLiteral("D")).trimmed().toInt(&ok);
    if (!ok) return padrao;
    if (n == 0 && padrao > 0) return padrao;
    return n;
}

QString TFuncaoConfig::LeConfigUsuario(const QString& usuario, const QString& nome, const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t != QLatin1String("F") && t != QLatin1String("Q")) return QString();
    QString codigo = usuario.trimmed();
    if (codigo.isEmpty() && dmGeral) codigo = dmGeral->CodigoUsuario.trimmed();
    bool ok = false;
    const qint64 cod = codigo.toLongLong(&ok);
    if (!ok) return QString();   // no user code: nothing can be read
    QVector<QVariantList> linhas;
    if (!consulta(QStringLiteral("SELECT Flag, Qtd, Campo FROM UsuariosConf WHERE upper(Campo) = upper(?) and usuarios = ? "
                                 "ORDER BY Cod"),
                  {nome, cod}, &linhas))
        return QString();
    if (linhas.isEmpty()) return t == QLatin1String("F") ? QStringLiteral("N") : QStringLiteral("-1");
    const QVariantList& linha = linhaDoNome(linhas, 2, nome, NomeSemeadoConfigUsuario(nome));
    return texto(linha.value(t == QLatin1String("F") ? 0 : 1));
}
