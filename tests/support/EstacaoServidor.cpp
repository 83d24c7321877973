/*
 * Starts one server for the suite and, for each test, builds a workstation around it: database
 * copies, local settings, ini file and connected data modules. The order in SetUp matters, because
 * the modules connect with what was written before them.
 */
#include "EstacaoServidor.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTextStream>

void EstacaoServidorTest::SetUpTestSuite()
{
    servidor = new FbServer;
    QString erro;
    erroServidor.clear();
    // A failed start is only remembered here; each test's SetUp then fails with its text.
    if (!servidor->inicia(&erro)) erroServidor = erro;
}

void EstacaoServidorTest::TearDownTestSuite()
{
    delete servidor;
    servidor = nullptr;
}

void EstacaoServidorTest::SetUp()
{
    ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    const auto arquivos = TestDb::copyInto(dir->path());
    principal = arquivos.first;
    dialogs = std::make_unique<ScriptedDialogs>();
    dialogs->onUnscripted = [](const TDialogRequest& r) {
        ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
    };
    const QString programa = dir->path() + QStringLiteral("/programa");
    QDir().mkpath(programa);
    // Has to come before the login is stored, so that the settings go to this test's folder.
    qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
    TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
    TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
    TdmConexao::SetPastaPrograma(programa);
    QFile ini(programa + QStringLiteral("/Morvexa.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    QTextStream out(&ini);
    out << "[TBODbxFirebird]\n"
        << "database=" << servidor->endereco(arquivos.first) << "\n"
        << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
        << "database_port=" << servidor->porta() << "\n";
    // Closing flushes the stream, so the ini is complete on disk before the modules are created.
    ini.close();
    // The server answered when the suite started; it must still be there.
    ASSERT_TRUE(servidor->ativo()) << "servidor Firebird parou: " << servidor->registro().toStdString();
    // The pointers aren't kept here: TearDown deletes the modules through dmGeral and dmConexao.
    new TdmGeral;
    new TdmConexao;
    const bool criado = dmConexao->DataModuleCreate();
    ASSERT_TRUE(criado) << dmConexao->MotivoFalha.toStdString() << "\n"
                        << dialogs->texts().join(QStringLiteral("\n")).toStdString() << "\n"
                        << servidor->registro().toStdString();
}

void EstacaoServidorTest::TearDown()
{
    // Pending deletes run while the modules still exist. The modules then go before the dialogs
    // and the folder holding the databases.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete dmConexao;
    delete dmGeral;
    dialogs.reset();
    dir.reset();
}
