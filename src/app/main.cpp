// Morvexa: health-management system of the municipality.
#include "MorvexaApplication.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include "Db.h"

#include <QDir>

int main(int argc, char** argv)
{
    // Appending ".." to the program's own path gives the folder that holds it; the environment is
    // prepared before the application object exists.
    dbPrepareEnvironment(QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath(QStringLiteral("..")));
    MorvexaApplication app(argc, argv);
    MorvexaApplication::Configura();
    return app.Executa([](TF_Halvero* janela) { return TfrmLogin::Executa(janela); });
}
