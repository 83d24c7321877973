// A workstation of the program started on a Firebird server of the test's own
// on loopback: the server runs for the whole suite; each test gets a fresh copy
// of the databases served there, the program folder with its Morvexa.ini
// pointing at the server, the server's login in the local settings and the
// data modules connected, as the program has them after its start. Other
// workstations attach with servidor->params(principal).
#pragma once

#include "FbServer.h"
#include "TestDb.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class EstacaoServidorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;   // flushes pending deletes, then drops the modules and the files

    static inline FbServer* servidor = nullptr;
    static inline QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;           // main database file (on the server)
    std::unique_ptr<ScriptedDialogs> dialogs;   // a dialog nobody scripted fails the test
};
