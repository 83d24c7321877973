#include "MorvexaApplication.h"

#include "Abort.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UMsgErro.h"

#include <QLocale>

#include <stdexcept>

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

} // namespace

MorvexaApplication::MorvexaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void MorvexaApplication::Configura()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication::setApplicationName(QStringLiteral("Morvexa"));
    QApplication::setApplicationDisplayName(QStringLiteral("Morvexa"));
    QApplication::setApplicationVersion(QStringLiteral(MORVEXA_VERSION));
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
