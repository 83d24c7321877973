// User passwords: salted one-way hashes (libsodium) of the upper-case text.
#pragma once

#include <QString>

namespace PasswordHash {
QString hash(const QString& plain);          // hashes the upper-case form
bool verify(const QString& stored, const QString& plain);
bool isHash(const QString& stored);
} // namespace PasswordHash
