// "WebBrowser": the small window of an online address. It stands for the
// platform's browser control: the address shows in the window and opens in
// the desktop's browser (the main window's hook), https addresses only.
#pragma once

#include "fCustomBase.h"

#include <QUrl>

class QLabel;

class TfrmWebBrowser : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmWebBrowser(QWidget* parent = nullptr);

    QWidget* pnlTop;
    QLabel* WebBrowser;

    // Shows the address and opens it; false (nothing opened) for an address
    // that is not https.
    bool Navigate(const QUrl& endereco);
    QUrl Endereco() const { return m_endereco; }
    // The one map window, made when there is none; it frees itself when closed.
    static TfrmWebBrowser* Janela();

private:
    QUrl m_endereco;
};
