/*
 * Reads a signing key, signs bytes with it and wipes it from memory; separately, it finds the
 * version note inside a program file. A caller loads the key with LeChavePrivada, which also
 * initialises libsodium, passes it to Assina and ends with Apaga. Failed reads come back as empty
 * results.
 */
#include "AssinaturaPrograma.h"

#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

namespace AssinaturaPrograma {

QByteArray LeChavePrivada(const QString& arquivo)
{
    if (sodium_init() < 0) return QByteArray();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    const auto r = QByteArray::fromBase64Encoding(f.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return QByteArray();
    if (r.decoded.size() == crypto_sign_SECRETKEYBYTES) return r.decoded;
    // A 32-byte seed is expanded to the 64-byte form that signing needs; the public key produced
    // along the way is not used.
    if (r.decoded.size() == crypto_sign_SEEDBYTES) {
        QByteArray sk(crypto_sign_SECRETKEYBYTES, '\0');
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        crypto_sign_seed_keypair(pk, reinterpret_cast<unsigned char*>(sk.data()),
                                 reinterpret_cast<const unsigned char*>(r.decoded.constData()));
        return sk;
    }
    return QByteArray();
}

QByteArray Assina(const QByteArray& dados, const QByteArray& chavePrivada)
{
    // chavePrivada has to hold the full 64 bytes. The length is not checked here, so a caller must
    // stop when LeChavePrivada returned nothing.
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(dados.constData()),
                         static_cast<unsigned long long>(dados.size()),
                         reinterpret_cast<const unsigned char*>(chavePrivada.constData()));
    return sig.toBase64();
}

void Apaga(QByteArray& chavePrivada)
{
    // The wipe comes before clear(), which gives up the buffer and with it the chance to overwrite
    // it.
    if (!chavePrivada.isEmpty()) sodium_memzero(chavePrivada.data(), size_t(chavePrivada.size()));
    chavePrivada.clear();
}

QString VersaoArquivo(const QString& arquivo, QString* motivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo) *motivo = f.errorString();
        return QString();
    }
    const QByteArray dados = f.readAll();
    static const QByteArray marca("MORVEXA_NOTA_VERSAO=");
    static const QRegularExpression versao(QStringLiteral("^(\\d+\\.\\d+\\.\\d+\\.\\d+)"));
    for (qsizetype i = dados.indexOf(marca); i >= 0; i = dados.indexOf(marca, i + 1)) {
        const auto m = versao.match(QString::fromLatin1(dados.mid(i + marca.size(), 64)));
        if (m.hasMatch()) return m.captured(1);
    }
    if (motivo) *motivo = QStringLiteral("O arquivo não traz a nota de versão.");
    return QString();
}

} // namespace AssinaturaPrograma
