// Readers of the parameters: CONFIG_AUX (installation) and USUARIOSCONF
// (per user). A reader never fails: every error gives its default.
#include "UFuncaoConfig.h"

#include "UConfig_Grava.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <exception>

namespace {

// First row of the query, or an empty list when there is none, the
// connection is closed or the database refuses it.
QVariantList primeiraLinha(const QString& sql, const QVariantList& parametros, bool* erro)
{
    *erro = false;
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) {
        *erro = true;
        return {};
    }
    try {
        const auto linhas = dmConexao->SQLConexao.select(sql, parametros);
        return linhas.isEmpty() ? QVariantList() : linhas.first();
    } catch (const std::exception&) {
        *erro = true;
        return {};
    }
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString TFuncaoConfig::LeConfigAux(const QString& nome, const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    int coluna;
    if (t == QLatin1String("F")) coluna = 0;
    else if (t == QLatin1String("D")) coluna = 1;
    else if (t == QLatin1String("L")) coluna = 2;
    else return QString();
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) return QString();
    QVector<QVariantList> linhas;
    try {
        linhas = dmConexao->SQLConexao.select(
            QStringLiteral("SELECT FLAG, DIAS, VALOR, CAMPO FROM CONFIG_AUX WHERE upper(CAMPO) = upper(?) ORDER BY COD"),
            {nome});
    } catch (const std::exception&) {
        return QString();
    }
    if (linhas.isEmpty()) return QString();
    // Rows whose names differ only in case: the seeded spelling wins, then
    // the spelling asked for, then the oldest row.
    const QString semeado = NomeSemeadoConfigAux(nome);
    for (const QString& grafia : {semeado, nome})
        for (const QVariantList& l : linhas)
            if (!grafia.isEmpty() && l.value(3).toString() == grafia) return texto(l.value(coluna));
    return texto(linhas.first().value(coluna));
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
    bool erro;
    const QVariantList linha = primeiraLinha(
        QStringLiteral("SELECT Flag, Qtd FROM UsuariosConf WHERE upper(Campo) = upper(?) and usuarios = ?"),
        {nome, cod}, &erro);
    if (erro) return QString();
    if (t == QLatin1String("F")) return linha.isEmpty() ? QStringLiteral("N") : texto(linha.value(0));
    return linha.isEmpty() ? QStringLiteral("-1") : texto(linha.value(1));
}
