/*
 * Encrypts short secrets into prefixed base64 text and opens them again. Both directions get the
 * same key from chave(), which makes and saves one when the local settings hold none. The prefix
 * is tested before the key is fetched, so text already in the wanted form passes without one.
 */
#include "SecretBox.h"

#include "LocalSettings.h"

#include <sodium.h>

QByteArray SecretBox::chave()
{
    if (sodium_init() < 0) throw SecretBoxError("libsodium não iniciou");
    const QString guardada = TConfigLocal::Value(ChaveConfig()).trimmed();
    if (!guardada.isEmpty()) {
        // A stored key of the wrong length is an error and is not replaced: values encrypted with
        // the old key could not be opened with a new one.
        const QByteArray k = QByteArray::fromBase64(guardada.toLatin1());
        if (k.size() != crypto_secretbox_KEYBYTES) throw SecretBoxError("Chave de segredos inválida nas configurações locais");
        return k;
    }
    QByteArray k(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    // Saved before use, so nothing is encrypted with a key that was not kept.
    if (!TConfigLocal::SetValue(ChaveConfig(), QString::fromLatin1(k.toBase64())))
        throw SecretBoxError("Não foi possível gravar a chave de segredos nas configurações locais");
    return k;
}

QString SecretBox::Protege(const QString& claro)
{
    if (claro.isEmpty() || Protegido(claro)) return claro;
    const QByteArray k = chave();
    const QByteArray msg = claro.toUtf8();
    // Room for nonce, authentication tag and cipher, in that order: an 8-byte password takes 24 +
    // 16 + 8 = 48 bytes, which become 64 base64 characters after the prefix.
    QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          msg.size(), nonce, reinterpret_cast<const unsigned char*>(k.constData()));
    return Prefixo() + QString::fromLatin1(saida.toBase64());
}

QString SecretBox::Revela(const QString& guardado)
{
    if (!Protegido(guardado)) return guardado;
    const QByteArray dados = QByteArray::fromBase64(guardado.mid(Prefixo().size()).toLatin1());
    // Shorter data has no complete nonce and tag, and the sizes computed below would go negative.
    if (dados.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw SecretBoxError("Senha guardada danificada");
    const QByteArray k = chave();
    const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
    const qsizetype tamCifra = dados.size() - crypto_secretbox_NONCEBYTES;
    QByteArray claro(tamCifra - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   tamCifra, nonce, reinterpret_cast<const unsigned char*>(k.constData()))
        != 0)
        throw SecretBoxError("Senha guardada não confere com a chave desta instalação");
    return QString::fromUtf8(claro);
}
