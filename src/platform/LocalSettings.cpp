/*
 * Reads and writes settings in one section of an INI file. Each call builds a fresh TIniFile, so a
 * value changed on disk is seen by the next read and nothing is cached between calls.
 */
#include "LocalSettings.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

static const char* kSection = "Instalacao";

QString TConfigLocal::Folder()
{
    const QString env = qEnvironmentVariable("MORVEXA_CONFIG_DIR");
    if (!env.isEmpty()) return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("Morvexa"));
}

QString TConfigLocal::FileName() { return QDir(Folder()).filePath(QStringLiteral("Morvexa.conf")); }

QString TConfigLocal::Value(const QString& key, const QString& def)
{
    return TIniFile(FileName()).ReadString(QString::fromLatin1(kSection), key, def);
}

bool TConfigLocal::Contains(const QString& key)
{
    return TIniFile(FileName()).ValueExists(QString::fromLatin1(kSection), key);
}

bool TConfigLocal::SetValue(const QString& key, const QString& value)
{
    // Saving does not create folders, so on a first run the write would fail without this.
    QDir().mkpath(Folder());
    TIniFile ini(FileName());
    const bool ok = ini.WriteString(QString::fromLatin1(kSection), key, value);
    // Comes after the write, because on a first run the file does not exist before it.
    QFile::setPermissions(FileName(), QFile::ReadOwner | QFile::WriteOwner);
    return ok;
}

QString TConfigLocal::LogFolder()
{
    QString f = Value(QStringLiteral("pasta_log"));
    // A setting present but empty counts as unset.
    if (f.isEmpty()) f = QDir(Folder()).filePath(QStringLiteral("log"));
    return f;
}

QString TConfigLocal::DataFolder()
{
    QString f = Value(QStringLiteral("pasta_dados"));
    if (f.isEmpty())
        f = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Morvexa"));
    return f;
}
