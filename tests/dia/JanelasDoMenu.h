// The walk over every window the main menu opens, on a database made by the
// creation program with a day's first records in it and the administrator
// logged in: each window opened from the menu of the main window as a clerk
// opens it, handed to a visitor, then closed.
#pragma once

#include "TestDb.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A window that does not come back in time ends the run with its name,
// where a wait would otherwise hold the whole test binary.
class TVigia {
public:
    TVigia();
    ~TVigia();
    void janela(const QString& nome);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_janela;
    int m_serie = 0;
    bool m_fim = false;
    std::thread m_fio;
};

class JanelasDoMenuTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens each window of the main menu once (by its hint), hands it to
    // visita with its hint while it is shown, then closes it. A window that
    // refused to open (and said why) is skipped. Gives the hints opened and,
    // in titulos, their captions.
    QStringList PercorreJanelasDoMenu(const std::function<void(const QString& hint, QPointer<QWidget>& janela)>& visita,
                                      QStringList* titulos = nullptr);
};
