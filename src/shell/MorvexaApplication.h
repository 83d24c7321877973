// The application object: catches what no window caught. A silent abort is
// swallowed; any other error goes to the application's exception handler
// (TrataExcecao, UMsgErro).
#pragma once

#include <QApplication>

class MorvexaApplication : public QApplication {
public:
    MorvexaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Sets the pt_BR locale, the title and Arial's metric-compatible font.
    static void Configura();
};
