// Reversible protection of the secrets the database keeps (passwords of the
// update folder and of the mail server): libsodium secretbox with a random
// nonce, stored as "sb1:" + base64(nonce + cipher). The 32-byte key lives
// outside the database, in the local settings ("chave_segredos", base64),
// and is created on first use.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

class SecretBoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecretBox {
public:
    static QString Prefixo() { return QStringLiteral("sb1:"); }
    static QString ChaveConfig() { return QStringLiteral("chave_segredos"); }

    // The protected text; an empty value stays empty, a protected one as is.
    static QString Protege(const QString& claro);
    // The clear text. A value without the prefix is an old clear value and
    // is returned as is. A damaged value or a wrong key raises SecretBoxError.
    static QString Revela(const QString& guardado);
    static bool Protegido(const QString& valor) { return valor.startsWith(Prefixo()); }

private:
    static QByteArray chave();   // raises SecretBoxError when it cannot be read or created
};
