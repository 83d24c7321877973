/*
 * Shows one address in a small window and passes it on to be opened, through the main window's
 * hook when that is set and otherwise through QDesktopServices.
 */
#include "UWebBrowser.h"

#include "ClassRegistry.h"
#include "ULayout.h"
#include "UPrincipal.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmWebBrowser);

TfrmWebBrowser::TfrmWebBrowser(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmWebBrowser"));
    setWindowTitle(QStringLiteral("Mapa online"));
    FormStyle = fsNormal;
    resize(719, 593);
    pnlTop = componente<QWidget>(this, "pnlTop");
    pnlTop->setFixedHeight(41);
    pnlTop->hide();
    WebBrowser = componente<QLabel>(this, "WebBrowser");
    WebBrowser->setWordWrap(true);
    WebBrowser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    WebBrowser->setOpenExternalLinks(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pnlTop);
    l->addWidget(WebBrowser, 1);
}

bool TfrmWebBrowser::Navigate(const QUrl& endereco)
{
    m_endereco = endereco;
    WebBrowser->setText(endereco.toString(QUrl::FullyEncoded));
    // The text and m_endereco are set before this test, so a refused address still shows in the
    // window.
    if (!endereco.isValid() || endereco.scheme() != QLatin1String("https")) return false;
    return TF_Halvero::AbreUrl ? TF_Halvero::AbreUrl(endereco) : QDesktopServices::openUrl(endereco);
}

TfrmWebBrowser* TfrmWebBrowser::Janela()
{
    // QPointer turns null when WA_DeleteOnClose destroys the window, so the next call builds a new
    // one instead of returning a dangling pointer.
    static QPointer<TfrmWebBrowser> janela;
    if (!janela) {
        janela = new TfrmWebBrowser;
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    return janela;
}
