// What the benchmark programs share: the median of runs, the time of a
// script through isql-fb, a bound statement written out for isql-fb, the
// database file and its setup (schema scripts, indexes, statistics, forced
// writes), the statements a window logged and this process's memory.
#pragma once

#include "DataSet.h"
#include "Db.h"
#include "ScriptEngine.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A bench started without arguments runs itself once for each of the given
// argument lists (two sizes, so that growth shows in one run), each in a
// process of its own (the second size's peak is not the first's memory
// reused); returns the worst exit code. With arguments, -1: the caller runs.
inline int emCadaTamanho(int argc, char** argv, std::initializer_list<std::vector<const char*>> tamanhos)
{
    if (argc > 1) return -1;
    int pior = 0;
    for (const auto& args : tamanhos) {
        std::vector<char*> v{argv[0]};
        for (const char* a : args) v.push_back(const_cast<char*>(a));
        v.push_back(nullptr);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t filho = fork();
        if (filho == 0) {
            execv("/proc/self/exe", v.data());
            _exit(127);
        }
        int st = 0;
        if (filho < 0 || waitpid(filho, &st, 0) < 0) return 1;
        const int rc = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        pior = std::max(pior, rc);
        std::printf("\n");
    }
    return pior;
}

inline double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A script through isql-fb from start to end (process start and attach
// included), its output read and thrown away; -1 when isql-fb fails.
inline double isql(const QString& banco, const QString& script)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return -1;
    p.write((script + QStringLiteral("\nexit;\n")).toUtf8());
    p.closeWriteChannel();
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        p.readAll();
    }
    p.waitForFinished(-1);
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb: %s\n", p.readAllStandardError().left(600).constData());
        return -1;
    }
    return ms(t);
}

// The peak resident memory (MB) of isql-fb running the script, through
// /usr/bin/time; -1 when it cannot be had.
inline double isqlPicoMb(const QString& banco, const QString& script)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-f"), QStringLiteral("@@%M"), QStringLiteral("isql-fb"),
                                              QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return -1;
    p.write((script + QStringLiteral("\nexit;\n")).toUtf8());
    p.closeWriteChannel();
    QByteArray erro;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        p.readAllStandardOutput();
        erro += p.readAllStandardError();
    }
    p.waitForFinished(-1);
    erro += p.readAllStandardError();
    const qsizetype i = erro.lastIndexOf("@@");
    return i < 0 ? -1 : erro.mid(i + 2).trimmed().toDouble() / 1024.0;
}

// One statement through isql-fb.
inline double isqlSelect(const QString& banco, const QString& sql) { return isql(banco, sql + QLatin1Char(';')); }

// The statement with its bound values written in, for isql-fb: numbers as
// they are, dates as 'yyyy-MM-dd', no value as null, anything else quoted.
inline QString comValores(QString sql, const QVariantList& valores)
{
    for (const QVariant& v : valores) {
        const int i = int(sql.indexOf(QLatin1Char('?')));
        if (i < 0) break;
        QString texto;
        if (!v.isValid()) {
            sql.replace(i, 1, QStringLiteral("null"));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            texto = v.toString();
            break;
        case QMetaType::QDate:
            texto = QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
            break;
        default: {
            QString s = v.toString();
            s.replace(QLatin1Char('\''), QStringLiteral("''"));
            texto = QLatin1Char('\'') + s + QLatin1Char('\'');
        }
        }
        sql.replace(i, 1, texto);
    }
    return sql;
}

// The benchmark's database file in its temporary folder; BENCH_KEEP=1 keeps
// the folder (its path is printed) to look at plans by hand.
inline QString arquivoBanco(QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("database folder: %s\n", qPrintable(dir.path()));
    }
    return dir.filePath(QStringLiteral("BENCH.FDB"));
}

// A new database file with the scripts of a folder applied (MORVEXA's also
// stamp CONFIG.VERSAO).
inline bool aplicaScripts(const QString& arquivo, const QString& pasta, const QString& prefixo)
{
    DbConnection c;
    DbConnectParams p;
    p.database = arquivo;
    p.user = QStringLiteral("MASTER");
    c.create(p);
    ScriptEngine e(c);
    for (const auto& r : e.runFolder(pasta, prefixo, QStringLiteral(MORVEXA_VERSION)))
        if (!r.ok && !r.skipped) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(r.name), qPrintable(r.error));
            return false;
        }
    if (prefixo == QLatin1String("MORVEXA"))
        c.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?"), {QStringLiteral(MORVEXA_VERSION)});
    return true;
}

// The secondary indexes (not behind a key) of the tables, to be made
// inactive while a fill writes and active again once the rows are in.
inline QStringList indicesSecundarios(DbConnection& db, const QStringList& tabelas)
{
    QString marcas;
    for (qsizetype i = 0; i < tabelas.size(); ++i) marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
    QStringList indices;
    for (const auto& l : db.select(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE TRIM(I.RDB$RELATION_NAME) IN (")
                                       + marcas
                                       + QStringLiteral(") AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                                                        "RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"),
                                   QVariantList(tabelas.begin(), tabelas.end())))
        indices << l.value(0).toString();
    return indices;
}

inline void ativaIndices(DbConnection& db, const QStringList& indices, bool ativos)
{
    for (const QString& i : indices)
        db.execute(QStringLiteral("ALTER INDEX %1 %2").arg(i, ativos ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

// Index statistics of every user index recomputed, as a restored database
// has them (indexes created on empty tables keep a selectivity of 0).
inline void atualizaEstatisticas(DbConnection& db)
{
    QStringList indices;
    for (const auto& l : db.select(QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                                  "where coalesce(rdb$system_flag, 0) = 0")))
        indices << l.value(0).toString();
    for (const QString& i : indices) db.execute(QStringLiteral("SET STATISTICS INDEX ") + i);
}

// Forced writes back on (a fill turns them off) before anything is measured.
inline void religaForcedWrites(const QString& banco)
{
    DbConnectParams producao;
    producao.database = banco;
    producao.user = QStringLiteral("MASTER");
    producao.forcedWrites = 1;
    DbConnection db;
    db.open(producao);
}

// The last statements logged in ComandoSQL (by the windows of this run),
// oldest first.
inline QStringList comandos(DbConnection& c, int quantos)
{
    QStringList s;
    auto tr = c.startReadTransaction();
    for (const auto& l : tr->select(QStringLiteral("select first %1 sql from comandosql where form <> 'Form' "
                                                   "order by dtalt desc, cod desc").arg(quantos)))
        s.prepend(l.value(0).toString());
    tr->commit();
    return s;
}

// n rounds of a PSQL body (I counts from 1) run on the server.
inline void bloco(DbTransaction& tr, const QString& corpo, int n)
{
    DbStatement(tr,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN ").arg(n) + corpo
                    + QStringLiteral(" I = I + 1; END END"),
                false)
        .execute();
}

// Memory of this process (MB): "VmRSS" now, "VmHWM" its peak since start
// or since zeraPico.
inline double memoria(const char* chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(chave)) return l.mid(int(qstrlen(chave)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

inline void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The peaks of the prints of one report: the first print's (from the second
// on, the memory the first freed is reused, so a median hides the peak) and
// each one's.
inline void imprimePicos(int largura, const std::vector<double>& picos)
{
    QString cada;
    for (double p : picos) cada += QString::asprintf(" %.1f", p);
    std::printf("  %-*s %9.1f MB (each print:%s)\n", largura, "peak memory of the first print above the window's",
                picos.empty() ? 0.0 : picos.front(), qPrintable(cada));
}

// A list as a window read it before it read by key: every row of the
// statement into one dataset, its time and the process peak, beside isql-fb
// (timed by the caller's own way of running the statement).
inline void leituraDeTudo(DbConnection& conexao, const QString& sql, const char* titulo, const char* isqlRotulo,
                          const std::function<double(const QString&)>& isqlDe)
{
    zeraPico();
    QElapsedTimer t;
    t.start();
    int linhas = 0;
    {
        TClientDataSet ds(nullptr, QStringLiteral("cdsTudo"));
        ds.SetConnection(&conexao);
        ds.CommandText = sql;
        ds.Open();
        linhas = ds.RecordCount();
    }
    const double nosso = ms(t);
    const double pico = memoria("VmHWM");
    std::printf("\n%s (%d rows; one run, ms)\n", titulo, linhas);
    std::printf("  %-52s %9.1f\n", isqlRotulo, isqlDe(sql));
    std::printf("  %-52s %9.1f\n", "ours", nosso);
    std::printf("  %-52s %9.1f MB\n", "process peak", pico);
}

} // namespace bench
