/*
 * Turns passwords into libsodium hash strings and checks passwords against them, both from the
 * upper-case text, so letter case makes no difference.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void init()
{
    // The static runs sodium_init() once, on the first call, and keeps its result.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not start");
}
} // namespace

namespace PasswordHash {

QString hash(const QString& plain)
{
    init();
    const QByteArray pw = plain.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The string written to out carries its own salt and cost settings: verify() needs nothing
    // else, and hashing one password twice gives different strings.
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verify(const QString& stored, const QString& plain)
{
    init();
    if (!isHash(stored)) return false;
    const QByteArray h = stored.toLatin1();
    const QByteArray pw = plain.toUpper().toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace PasswordHash
