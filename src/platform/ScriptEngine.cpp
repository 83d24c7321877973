/*
 * Splits SQL script text into statements and runs them against a Firebird database, noting each
 * finished script in the SCRIPTS table. runFolder() gathers files, skips those the table already
 * names and hands the others to runScript(), which decodes the bytes for runText(). There the
 * parser's directive is obeyed first, before the run's transaction starts, and then the statements
 * go through that transaction in script order. A DbError raised inside runText() comes back in the
 * Result rather than as an exception.
 */
#include "ScriptEngine.h"

#include "Codificacao.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Leading space is skipped and the word must end there: "SET TERM" starts with SET, "SETTING" does
// not. after receives an index into text as passed, leading space included, so callers can cut the
// same string with it.
bool startsWithWord(const QString& text, const QString& word, int* after = nullptr)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
    const int e = i + int(word.size());
    if (e < text.size() && (text[e].isLetterOrNumber() || text[e] == QLatin1Char('_'))) return false;
    if (after) *after = e;
    return true;
}

// Statement kinds that change metadata: committed as soon as they run.
bool isDataDefinition(const QString& sql)
{
    // Decides two things in runText(): whether a commit follows the statement and whether an
    // already existing object may be tolerated. The pattern is anchored at the start, which works
    // because split() has removed leading comments.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|DROP|DECLARE|COMMENT|GRANT|REVOKE|"
                       "SET\\s+GENERATOR|SET\\s+STATISTICS|CREATE\\s+OR\\s+ALTER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Data definition that makes a new object: run twice, it finds the object
// there (what re-runs harmlessly, as CREATE OR ALTER or GRANT, is not here).
bool createsObject(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(CREATE(?!\\s+OR\\s+ALTER\\b)|DECLARE|ALTER\\s+TABLE\\s+\\S+\\s+ADD)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Goes round until no comment comes first: a line comment, a block comment and then DELETE leave
// just DELETE. A block comment that never closes, or text that is all comments, gives an empty
// string, which flush() drops. Comments further inside stay.
QString stripLeadingComments(const QString& sql)
{
    QString s = sql;
    for (;;) {
        int i = 0;
        while (i < s.size() && s[i].isSpace()) ++i;
        if (s.mid(i, 2) == QLatin1String("--")) {
            const int nl = int(s.indexOf(QLatin1Char('\n'), i));
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            s = e < 0 ? QString() : s.mid(e + 2);
        } else {
            return s.mid(i);
        }
    }
}

} // namespace

QVector<ScriptStatement> ScriptParser::split(const QString& input, ScriptDirective* directive)
{
    QString text = input;
    if (directive) *directive = ScriptDirective::None;
    const int firstNl = int(text.indexOf(QLatin1Char('\n')));
    const QString firstLine = firstNl < 0 ? text : text.left(firstNl);
    int lineOffset = 0;
    ScriptDirective d = ScriptDirective::None;
    if (firstLine.contains(QLatin1String("{RESTART_FB}"))) d = ScriptDirective::RestartServer;
    else if (firstLine.contains(QLatin1String("{RECONNECT}"))) d = ScriptDirective::Reconnect;
    // The directive line is cut off before parsing, and the offset of 1 keeps reported line
    // numbers equal to those in the file. Markers on later lines are not looked for.
    if (d != ScriptDirective::None) {
        text = firstNl < 0 ? QString() : text.mid(firstNl + 1);
        lineOffset = 1;
        if (directive) *directive = d;
    }

    QVector<ScriptStatement> out;
    // Splitting starts with ^ as the terminator, not a semicolon. A script that uses semicolons
    // has to open with SET TERM ;^ or its statements stay joined in one.
    QString term = QStringLiteral("^");
    QString cur;
    int line = 1 + lineOffset;
    int startLine = -1;
    const int n = int(text.size());
    auto flush = [&]() {
        const QString body = stripLeadingComments(cur).trimmed();
        if (!body.isEmpty()) {
            int after = 0;
            if (startsWithWord(body, QStringLiteral("SET"), &after)
                && startsWithWord(body.mid(after), QStringLiteral("TERM"))) {
                // "SET TERM <new>" : the rest after TERM is the new terminator.
                QString rest = body.mid(after).trimmed().mid(4).trimmed();
                // For the body "SET TERM ;" the cut after SET leaves "TERM ;" and mid(4) leaves
                // the semicolon. With nothing after TERM the old terminator stays in force; either
                // way the command is not passed on as a statement.
                if (!rest.isEmpty()) term = rest.split(QRegularExpression(QStringLiteral("\\s+"))).first();
            } else {
                out.push_back({body, startLine < 0 ? line : startLine});
            }
        }
        cur.clear();
        startLine = -1;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // The first non-blank character fixes the line, even when it opens a comment, so a
        // statement below a comment block is reported at the comment's line.
        if (startLine < 0 && !c.isSpace()) startLine = line;
        if (c == QLatin1Char('\n')) ++line;
        // Literals and comments are copied whole before the terminator test, so a terminator
        // inside them splits nothing.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (text[j] == QLatin1Char('\n')) ++line;
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            cur += text.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            int j = i;
            while (j < n && text[j] != QLatin1Char('\n')) ++j;
            cur += text.mid(i, j - i);
            i = j - 1;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            int e = int(text.indexOf(QLatin1String("*/"), i + 2));
            e = e < 0 ? n : e + 2;
            line += int(text.mid(i, e - i).count(QLatin1Char('\n')));
            cur += text.mid(i, e - i);
            i = e - 1;
            continue;
        }
        if (text.mid(i, term.size()) == term) {
            const int ended = int(term.size());   // SET TERM changes it in flush()
            flush();
            // With "SET TERM !! ^" the one-character ^ ended the statement but term is now two
            // long; stepping by the new length would swallow the character after ^.
            i += ended - 1;
            continue;
        }
        cur += c;
    }
    flush();
    return out;
}

ScriptEngine::ScriptEngine(DbConnection& conn) : m_conn(conn) {}

void ScriptEngine::log(const QString& kind, int level, const QString& text)
{
    if (m_log) m_log(kind, level, text);
}

QStringList ScriptEngine::appliedScripts()
{
    QStringList names;
    const QVariant exists = m_conn.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SCRIPTS'"));
    // A database without the SCRIPTS table counts as having run nothing; querying the missing
    // table would raise an error instead.
    if (exists.toInt() == 0) return names;
    for (const QVariantList& r : m_conn.select(QStringLiteral("SELECT NOME FROM SCRIPTS ORDER BY NOME")))
        names << r.value(0).toString().trimmed().toUpper();
    return names;
}

ScriptEngine::Result ScriptEngine::runScript(const QString& path, const QString& version)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Result r;
        r.name = name;
        r.error = QStringLiteral("Arquivo de script não localizado ou não acessível");
        log(QStringLiteral("ERRO"), 3, r.error);
        return r;
    }
    const QByteArray bytes = f.readAll();
    QString text;
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder dec(*enc);
        text = dec(bytes);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        // hasError() is asked after the assignment because the decoding happens in that
        // conversion. "função" saved as Windows-1252 has byte E7 followed by E3, which is not
        // valid UTF-8, so such a file is decoded again here.
        if (utf8.hasError()) text = Codificacao::DeWindows1252(bytes);   // old ANSI scripts
    }
    return runText(name, text, version);
}

ScriptEngine::Result ScriptEngine::runText(const QString& name, const QString& text, const QString& version)
{
    Result r;
    r.name = name;
    log(QStringLiteral("INFO"), 2, QStringLiteral("Executando o script ") + name);
    if (text.trimmed().isEmpty()) {
        r.error = QStringLiteral("Arquivo de script está vazio");
        log(QStringLiteral("ERRO"), 3, r.error);
        return r;
    }
    ScriptDirective directive;
    const QVector<ScriptStatement> stmts = ScriptParser::split(text, &directive);
    try {
        if (directive == ScriptDirective::RestartServer) {
            log(QStringLiteral("INFO"), 3,
                QStringLiteral("Identificada instrução para reinicializar o serviço do banco de dados Firebird"));
            // Copied before close() so that the connection can be reopened with the same
            // parameters.
            const DbConnectParams p = m_conn.params();
            m_conn.close();
            if (!m_restart) throw DbError(QStringLiteral("Serviço não encontrado."));
            m_restart();
            m_conn.open(p);
            log(QStringLiteral("INFO"), 3, QStringLiteral("Serviço do Firebird reiniciado com sucesso!"));
        } else if (directive == ScriptDirective::Reconnect) {
            log(QStringLiteral("INFO"), 3, QStringLiteral("Identificada instrução para reconectar no banco de dados"));
            const DbConnectParams p = m_conn.params();
            m_conn.close();
            m_conn.open(p);
            log(QStringLiteral("INFO"), 3, QStringLiteral("Reconectado no banco de dados com sucesso!"));
        }
    } catch (const DbError& e) {
        r.error = e.message();
        log(QStringLiteral("ERRO"), 3, r.error);
        return r;
    }

    DbTxOptions opts;
    opts.lockTimeout = m_conn.defaultLockTimeout();
    auto tr = m_conn.startTransaction(opts);
    // Tells the handler below which statement failed. It is null again for the SCRIPTS insert and
    // the final commit, whose errors carry no line number.
    const ScriptStatement* current = nullptr;
    try {
        // These are commands of the isql client, not SQL for the server, so they are passed over.
        static const QRegularExpression ignored(
            QStringLiteral("^\\s*SET\\s+(AUTODDL|SQL\\s+DIALECT|NAMES|ECHO|BAIL)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT(\\s+WORK)?\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
        // Data definition is committed as it runs, so a run that was
        // interrupted left the objects of the script's first statements
        // (and no SCRIPTS row). Running it again keeps what exists until a
        // new object is made; from there on an existing one is an error again.
        bool resuming = true;
        for (const ScriptStatement& s : stmts) {
            current = &s;
            if (ignored.match(s.text).hasMatch()) continue;
            if (commit.match(s.text).hasMatch()) {
                tr->commitRetaining();
                continue;
            }
            const bool definition = isDataDefinition(s.text);
            try {
                DbStatement st(*tr, s.text, false);
                st.execute();
            } catch (const DbError& e) {
                // Example: a run broke off after CREATE TABLE A. The next one keeps A, creates B
                // and so ends the resuming; a second CREATE TABLE A further down then fails the
                // script.
                if (!(definition && resuming && e.isObjectExists())) throw;
                log(QStringLiteral("INFO"), 3,
                    QStringLiteral("Linha %1: objeto já existente, mantido: %2")
                        .arg(s.line)
                        .arg(s.text.section(QLatin1Char('\n'), 0, 0).simplified()));
                continue;
            }
            if (definition) {
                if (createsObject(s.text)) resuming = false;
                // This also commits data changes made since the previous commit, so the rollback
                // below undoes only what came after the latest one. Retaining keeps tr usable for
                // the next statement.
                tr->commitRetaining();
            }
        }
        current = nullptr;
        // The record of the script goes with its last statements.
        tr->execute(QStringLiteral("INSERT INTO SCRIPTS (NOME, VERSAO, DATA) VALUES (?, ?, CURRENT_DATE)"),
                    {name.left(30), version});
        tr->commit();
    } catch (const DbError& e) {
        // A failing rollback is ignored so that the first error is the one that reaches the
        // Result.
        try {
            tr->rollback();
        } catch (...) {
        }
        r.error = e.message();
        if (current) {
            r.line = current->line;
            r.error = QStringLiteral("Linha %1: %2").arg(current->line).arg(e.message());
        }
        log(QStringLiteral("ERRO"), 3, r.error);
        return r;
    }
    r.ok = true;
    log(QStringLiteral("INFO"), 3, QStringLiteral("Script Executado com sucesso."));
    return r;
}

QStringList ScriptEngine::findScripts(const QString& folder, const QString& prefix)
{
    QStringList files;
    QDirIterator all(folder, QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString f = all.next();
        const QString n = QFileInfo(f).fileName();
        if (n.startsWith(prefix, Qt::CaseInsensitive) && n.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            files << f;
    }
    // Order comes from the file name alone, not its folder, and is textual: s10.sql runs before
    // s2.sql. Equal names keep the order in which the iterator found them.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    return files;
}

QVector<ScriptEngine::Result> ScriptEngine::runFolder(const QString& folder, const QString& prefix,
                                                      const QString& version,
                                                      std::function<void(const Result&)> progress)
{
    QVector<Result> results;
    const QStringList files = findScripts(folder, prefix);
    const QStringList applied = appliedScripts();
    for (const QString& f : files) {
        Result r;
        const QString name = QFileInfo(f).fileName();
        // SCRIPTS.NOME holds 30 characters: a longer name is recorded cut.
        if (applied.contains(name.left(30).toUpper())) {
            r.name = name;
            // ok is set as well, or the loop would stop at the first script already applied.
            r.ok = true;
            r.skipped = true;
            log(QStringLiteral("INFO"), 2,
                QStringLiteral("Script ") + name + QStringLiteral(" já havia sido executado na base de dados"));
        } else {
            r = runScript(f, version);
        }
        results.push_back(r);
        // The callback sees a failed result too, before the loop ends. Files after a failure are
        // neither run nor listed in results.
        if (progress) progress(r);
        if (!r.ok) break;
    }
    return results;
}
