/*
 * Keeps the whole file in memory as a list of lines, each tagged with its section and, for a
 * setting, its key. Lookups search the tags, while values are cut from the line's text on demand,
 * so comments and unrecognized lines survive a rewrite. Writing changes or inserts one setting and
 * then saves the entire list.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

TIniFile::TIniFile(const QString& fileName) : m_file(fileName) { load(); }

void TIniFile::load()
{
    m_lines.clear();
    QFile f(m_file);
    // A file that cannot be opened leaves the list empty, so reads return their defaults.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QString section;
    // A final line break yields one empty last piece; the loop at the end drops trailing blanks,
    // or each save would add a line.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString raw : lines) {
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString t = raw.trimmed();
        Line l;
        l.text = raw;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            section = t.mid(1, t.size() - 2).trimmed();
            l.section = section;
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            l.section = section;
            l.key = t.left(t.indexOf(QLatin1Char('='))).trimmed();
        } else {
            l.section = section;
        }
        m_lines.push_back(l);
    }
    while (!m_lines.isEmpty() && m_lines.last().text.trimmed().isEmpty() && m_lines.last().key.isEmpty()) m_lines.removeLast();
}

// The first of duplicate keys wins, for reading and writing alike.
int TIniFile::find(const QString& section, const QString& key) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (!m_lines[i].key.isEmpty() && m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0
            && m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const int i = find(section, key);
    if (i < 0) return def;
    const QString& t = m_lines[i].text;
    // Cuts at the first equals sign only: "a = b=c" gives "b=c". A key with nothing after the sign
    // gives an empty string, not def.
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int v = ReadString(section, key).toInt(&ok);
    return ok ? v : def;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const { return find(section, key) >= 0; }

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    for (const Line& l : m_lines)
        if (!l.key.isEmpty() && l.section.compare(section, Qt::CaseInsensitive) == 0) keys << l.key;
    return keys;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString text = key + QLatin1Char('=') + value;
    const int i = find(section, key);
    if (i >= 0) {
        m_lines[i].text = text;
    } else {
        int last = -1;
        bool found = false;
        for (int k = 0; k < m_lines.size(); ++k) {
            if (m_lines[k].section.compare(section, Qt::CaseInsensitive) == 0) {
                found = true;
                // Blank lines do not count, so a new key lands before the gap: with [A], x=1,
                // blank, [B], last is 1 and the key goes in at 2.
                if (!m_lines[k].text.trimmed().isEmpty()) last = k;
            }
        }
        Line l{section, key, text};
        if (found) {
            m_lines.insert(last + 1, l);
        } else {
            if (!m_lines.isEmpty()) m_lines.push_back({QString(), QString(), QString()});
            m_lines.push_back({section, QString(), QLatin1Char('[') + section + QLatin1Char(']')});
            m_lines.push_back(l);
        }
    }
    return save();
}

bool TIniFile::save() const
{
    // The old file stays in place until commit() succeeds, which also returns false when the write
    // failed.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QByteArray out;
    for (const Line& l : m_lines) out += l.text.toUtf8() + "\n";
    f.write(out);
    return f.commit();
}
