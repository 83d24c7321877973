// Test databases: built once from database/ (cached by the scripts'
// digest) and copied for each test.
#pragma once

#include "Db.h"
#include "Dialogs.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace TestDb {
// Paths of the cached template databases (main and log).
QString templateMain();
QString templateLog();
// Copies the templates into folder; returns (main, log) paths.
QPair<QString, QString> copyInto(const QString& folder);
DbConnectParams params(const QString& file);
// Set by a test program whose tests use the generic code lists (TAB_TIPO,
// TAB_NOME) as scratch tables: each test then starts with them empty,
// without the lists the scripts seed.
extern bool ListasGenericasVazias;
// The time the file system stamps on a file written now in folder: a test that
// ages files sets their times from it, so that they keep their order against the
// files the program writes even under a faked clock (which file times do not follow).
QDateTime horaDoDisco(const QString& folder);
} // namespace TestDb

// A test with its own fresh copy of the databases and scripted dialogs.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<QTemporaryDir> dir;
    QString mainFile, logFile;
    DbConnection db;                 // attached to the main database
    std::unique_ptr<ScriptedDialogs> dialogs;
};

// The shell started on the test databases: data modules connected, session
// started, INI file and local settings in the test's own folder.
class ShellTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes Morvexa.ini into the program folder with the given lines of section [TBODbxFirebird].
    void writeIni(const QStringList& lines);
    bool startModules();             // creates TdmGeral and TdmConexao and runs DataModuleCreate
    void stopModules();
    QString programFolder;
};
