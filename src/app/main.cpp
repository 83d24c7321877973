// Morvexa: health-management system of the municipality.
#include "MorvexaApplication.h"
#include "UApresentacao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include "Db.h"
#include "Dialogs.h"

#include <QDir>

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath(QStringLiteral("..")));
    MorvexaApplication app(argc, argv);
    MorvexaApplication::Configura();

    // 1. Splash, painted at once.
    auto* splash = new TFrmApresentacaoMorvexa;
    splash->show();
    app.processEvents();

    // 3. Data modules.
    auto* geral = new TdmGeral(&app);
    auto* conexao = new TdmConexao(&app);
    Q_UNUSED(geral);
    bool iniciou = false;
    try {
        iniciou = conexao->DataModuleCreate();
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"), e.message());
    }
    if (!iniciou) {
        delete splash;
        return 1;
    }

    // 4. The main window (it frees the splash); its first showing runs the login.
    TF_Halvero::ExecutaLogin = [](TF_Halvero* janela) { return TfrmLogin::Executa(janela); };
    TF_Halvero principal(splash);
    principal.show();

    // 5. Leaving the login without logging in ends the program.
    const int resultado = app.exec();
    return principal.Encerrado() ? 0 : resultado;
}
