// Settings of this installation that never live in the database or in the
// code: database logins, the lock timeout, local folders. Kept in
// <config folder>/Morvexa.conf, readable by its owner only. The folder is
// $MORVEXA_CONFIG_DIR, else the user's configuration folder.
#pragma once

#include <QString>

class TConfigLocal {
public:
    static QString Folder();
    static QString FileName();
    static QString Value(const QString& key, const QString& def = QString());
    static bool Contains(const QString& key);
    static bool SetValue(const QString& key, const QString& value);

    // Database login used by the program (user MASTER).
    static QString DbUser() { return Value(QStringLiteral("usuario_banco"), QStringLiteral("MASTER")); }
    static QString DbPassword() { return Value(QStringLiteral("senha_banco")); }
    // Server administrator of the fallback login; tried only when present.
    static QString AdminUser() { return Value(QStringLiteral("usuario_admin")); }
    static QString AdminPassword() { return Value(QStringLiteral("senha_admin")); }
    static int LockTimeout() { return Value(QStringLiteral("tempo_espera_bloqueio"), QStringLiteral("10")).toInt(); }
    // Local folder of the workstation's own logs (error records).
    static QString LogFolder();
    // Writable folder of the files this workstation produces (the BPA files and
    // the like): pasta_dados, else <user data folder>/Morvexa.
    static QString DataFolder();
};
