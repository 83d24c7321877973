// Runs SQL script files: statements ended by "^" (SET TERM changes the
// terminator), each applied script recorded in table SCRIPTS.
#pragma once

#include "Db.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct ScriptStatement {
    QString text;
    int line = 0;   // line of the file where the statement starts (1-based)
};

enum class ScriptDirective { None, RestartServer, Reconnect };

class ScriptParser {
public:
    // Splits a script into statements. A first line holding "{RESTART_FB}" or
    // "{RECONNECT}" is removed and reported in directive.
    static QVector<ScriptStatement> split(const QString& text, ScriptDirective* directive = nullptr);
};

class ScriptEngine {
public:
    struct Result {
        QString name;          // file name without folder
        bool ok = false;
        bool skipped = false;  // already in SCRIPTS
        QString error;
        int line = 0;          // line of the failing statement
    };
    using LogFn = std::function<void(const QString& kind, int level, const QString& text)>;

    explicit ScriptEngine(DbConnection& conn);

    void setLog(LogFn fn) { m_log = std::move(fn); }
    // Called for the {RESTART_FB} directive; without it the directive fails.
    void setRestartServer(std::function<void()> fn) { m_restart = std::move(fn); }

    // Names already recorded in SCRIPTS (upper case); empty when no table yet.
    QStringList appliedScripts();

    // Runs one script: its statements and its SCRIPTS row are committed
    // together; data definition is committed as it runs, because Firebird
    // does not let later statements of the same transaction use it. A script
    // whose run was interrupted is completed: the objects its first
    // statements made are kept until one that is new is made.
    Result runScript(const QString& path, const QString& version);
    Result runText(const QString& name, const QString& text, const QString& version);

    // Script files under folder (and its sub-folders) whose names begin with
    // prefix and end in ".sql", in ascending name order, case-insensitive.
    static QStringList findScripts(const QString& folder, const QString& prefix);

    // Runs every script of the folder not yet applied; stops at the first
    // failure. progress is called after each script.
    QVector<Result> runFolder(const QString& folder, const QString& prefix, const QString& version,
                              std::function<void(const Result&)> progress = {});

private:
    void log(const QString& kind, int level, const QString& text);

    DbConnection& m_conn;
    LogFn m_log;
    std::function<void()> m_restart;
};
