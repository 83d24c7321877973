// The application object: catches what no window caught. A silent abort is
// swallowed; any other error goes to the application's exception handler
// (TrataExcecao, UMsgErro). It also runs the program's start and ends it on
// the system's termination signals.
#pragma once

#include <QApplication>

#include <functional>

class TF_Halvero;

class MorvexaApplication : public QApplication {
public:
    MorvexaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Sets the pt_BR locale (with Qt's own Portuguese texts), the title and
    // Arial's metric-compatible font, and the accessible interface of
    // the combos (named by their captions).
    static void Configura();

    // The program: splash, data modules and connections, main window (whose
    // first showing runs login: true when a user logged in) and the message
    // loop. Returns the exit status.
    int Executa(const std::function<bool(TF_Halvero* principal)>& login);

    // SIGTERM, SIGINT and SIGHUP end the program through EncerraPorSinal,
    // from the message loop. Installed again once the databases are attached:
    // the Firebird client puts handlers of its own in place at its start.
    static void InstalaSinais();
    // A termination signal: no window is asked to save, the session's CONECTA
    // row is removed, every attachment ends with its open transactions rolled
    // back, and the program ends at once with status 0.
    static void EncerraPorSinal(int sinal);
};
