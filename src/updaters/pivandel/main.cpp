// pivandel <launch word>: stores the HORUS schema files of
// ./Temp/Horus/Schema in the database of Morvexa.ini and removes them.
#include "Db.h"
#include "Pivandel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Atualizador Arquivos"));
    return TPivandel::Executa(app.arguments().mid(1), QCoreApplication::applicationDirPath(), QDir::currentPath()) ? 0 : 1;
}
