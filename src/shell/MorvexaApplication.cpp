#include "MorvexaApplication.h"

#include "Abort.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMGeral.h"

#include <QLocale>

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
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"), e.message());
    } catch (const std::exception& e) {
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"), QString::fromUtf8(e.what()));
    }
    return false;
}
