// INI files as the Windows API reads them: sections and keys without
// regard to case, values trimmed, the file rewritten keeping its order.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    QString FileName() const { return m_file; }
    QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
    int ReadInteger(const QString& section, const QString& key, int def = 0) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Writes at once; returns false when the file could not be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    QStringList ReadSection(const QString& section) const;

private:
    struct Line { QString section; QString key; QString text; };
    void load();
    bool save() const;
    int find(const QString& section, const QString& key) const;

    QString m_file;
    QVector<Line> m_lines;
};
