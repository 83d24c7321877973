// Windows-1252, the code page of the national layouts' text and dBASE files:
// Latin-1 except for 0x80-0x9F. A character the code page lacks becomes "?";
// the five unused bytes read as U+FFFD.
#pragma once

#include <QByteArray>
#include <QString>

namespace Codificacao {
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
}
