#include "MorvexaApplication.h"

#include "Abort.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAcessibilidade.h"
#include "UApresentacao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMsgErro.h"
#include "UPrincipal.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// The handler must never let an error out of the event loop: when it fails
// itself, the original error is still shown.
void trata(QObject* receiver, const std::exception& e)
{
    try {
        TrataExcecao(receiver, e);
    } catch (const EAbort&) {
    } catch (...) {
        const auto* db = dynamic_cast<const DbError*>(&e);
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"),
                         db ? db->message() : QString::fromUtf8(e.what()));
    }
}

// Signals reach the message loop through a pipe: the handler only writes the
// signal's number, which is all a signal handler may safely do.
int g_pipe[2] = {-1, -1};

void aoSinal(int sinal)
{
    const int erro = errno;
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    errno = erro;
}

void leSinais()
{
    char c = 0;
    while (::read(g_pipe[0], &c, 1) == 1) MorvexaApplication::EncerraPorSinal(int(c));
}

// Nothing may wait for a user while the program ends.
class TDialogosMudos : public IDialogBackend {
public:
    TDialogAnswer show(const TDialogRequest& r, QWidget*) override { return {r.defaultButton, QString()}; }
};

} // namespace

MorvexaApplication::MorvexaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void MorvexaApplication::Configura()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    // Qt's own texts (file dialogs, standard buttons, context menus) in
    // Portuguese; the program's texts are written in it already.
    static QTranslator* traducaoQt = nullptr;
    if (!traducaoQt && qApp) {
        auto* t = new QTranslator(qApp);
        if (t->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(t))
            traducaoQt = t;
        else
            delete t;
    }
    QApplication::setApplicationName(QStringLiteral("Morvexa"));
    QApplication::setApplicationDisplayName(QStringLiteral("Morvexa"));
    QApplication::setApplicationVersion(QStringLiteral(MORVEXA_VERSION));
    // Combos announced by their captions.
    Acessibilidade::Instala();
}

bool MorvexaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        trata(receiver, e);
    } catch (...) {
        trata(receiver, std::runtime_error("Erro desconhecido"));
    }
    return false;
}

void MorvexaApplication::InstalaSinais()
{
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        auto* notificador = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notificador, &QSocketNotifier::activated, notificador, [] { leSinais(); });
    }
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sinal, &acao, nullptr);
}

void MorvexaApplication::EncerraPorSinal(int sinal)
{
    Q_UNUSED(sinal);
    static bool encerrando = false;
    if (encerrando) return;
    encerrando = true;
    static TDialogosMudos mudos;
    Dialogs::setBackend(&mudos);
    // The session leaves the connected users; a failure changes nothing now.
    if (F_Halvero) {
        try {
            F_Halvero->RemoveConexao();
        } catch (...) {
        }
    }
    dbShutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}

int MorvexaApplication::Executa(const std::function<bool(TF_Halvero* principal)>& login)
{
    InstalaSinais();
    // 1. Splash, painted at once.
    auto* splash = new TFrmApresentacaoMorvexa;
    splash->show();
    processEvents();

    // 3. Data modules.
    new TdmGeral(this);
    auto* conexao = new TdmConexao(this);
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
    // The client's own handlers are in place now: ours replace them.
    InstalaSinais();

    // 4. The main window (it frees the splash); its first showing runs the login.
    TF_Halvero::ExecutaLogin = login;
    TF_Halvero principal(splash);
    principal.show();

    // 5. Leaving the login without logging in ends the program.
    const int resultado = exec();
    return principal.Encerrado() ? 0 : resultado;
}
