/*
 * Moves the HORUS settings between the CONFIG row and a THorusParametros, and picks the
 * credentials that go with an environment. Le fills versao, which Grava later uses as the key of
 * its update, so a structure that did not come from Le needs that field set. Passwords pass
 * through SecretBox in both directions.
 */
#include "HorusConfig.h"

#include "Db.h"
#include "SecretBox.h"

#include <QDebug>

namespace {

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

THorusParametros THorusConfig::Le(DbConnection& db)
{
    THorusParametros p;
    const auto linhas = db.select(QStringLiteral(
        "select first 1 VERSAO, HORUS_AMBIENTE, HORUS_HOM_USUARIO, HORUS_HOM_SENHA, HORUS_PROD_USUARIO, HORUS_PROD_SENHA, "
        "HORUS_ENC_SENHA, HORUS_DEL_TEMP_FILES, HORUS_LIMITE_REG_CONSULTA from CONFIG"));
    // Without a row the defaults of the structure are returned: empty texts, encSenha "N" and a
    // null limit.
    if (linhas.isEmpty()) return p;
    const QVariantList& l = linhas.first();
    p.versao = texto(l[0]);
    p.ambiente = texto(l[1]).trimmed();
    p.homUsuario = texto(l[2]);
    p.prodUsuario = texto(l[4]);
    p.encSenha = texto(l[6]).trimmed().isEmpty() ? QStringLiteral("N") : texto(l[6]).trimmed();
    p.delTempFiles = texto(l[7]);
    // Null is kept apart from 0, since null means that there is no limit.
    p.limite = l[8].isNull() ? QVariant() : QVariant(l[8].toInt());
    const struct {
        int coluna;
        const char* nome;
        QString* destino;
    } senhas[] = {{3, "HORUS_HOM_SENHA", &p.homSenha}, {5, "HORUS_PROD_SENHA", &p.prodSenha}};
    for (const auto& s : senhas) {
        const QString guardada = texto(l[s.coluna]);
        *s.destino = SecretBox::Revela(guardada);
        // Only a non-empty value not yet protected is rewritten, so later reads leave the row
        // alone.
        if (!guardada.isEmpty() && !SecretBox::Protegido(guardada)) {
            // A column name cannot be a bound parameter; it comes from the fixed table above.
            db.execute(QStringLiteral("update CONFIG set %1 = ? where VERSAO = ?").arg(QLatin1String(s.nome)),
                       {SecretBox::Protege(*s.destino), p.versao});
            qInfo().noquote() << QStringLiteral("HORUS: a senha de %1 estava sem proteção e foi guardada protegida")
                                     .arg(QLatin1String(s.nome));
        }
    }
    return p;
}

void THorusConfig::Grava(DbConnection& db, const THorusParametros& p)
{
    // Empty environment and delTempFiles go back as null, an empty encSenha as "N". If no row has
    // this versao, nothing is changed.
    db.execute(QStringLiteral("update CONFIG set HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = ?, HORUS_HOM_SENHA = ?, "
                              "HORUS_PROD_USUARIO = ?, HORUS_PROD_SENHA = ?, HORUS_ENC_SENHA = ?, HORUS_DEL_TEMP_FILES = ?, "
                              "HORUS_LIMITE_REG_CONSULTA = ? where VERSAO = ?"),
               {p.ambiente.isEmpty() ? QVariant() : QVariant(p.ambiente), p.homUsuario, SecretBox::Protege(p.homSenha),
                p.prodUsuario, SecretBox::Protege(p.prodSenha), p.encSenha.isEmpty() ? QStringLiteral("N") : p.encSenha,
                p.delTempFiles.isEmpty() ? QVariant() : QVariant(p.delTempFiles),
                p.limite.isNull() ? QVariant() : QVariant(p.limite.toInt()), p.versao});
}

int THorusConfig::Ambiente(const QString& texto, int atual)
{
    if (texto == Homologacao()) return 0;
    if (texto == Producao()) return 1;
    // An unknown or partly typed text keeps the caller's index.
    return atual;
}

THorusCredencial THorusConfig::Credencial(const THorusParametros& p, const QString& ambiente)
{
    if (ambiente == Homologacao()) return {p.homUsuario, p.homSenha};
    return {p.prodUsuario, p.prodSenha};
}
