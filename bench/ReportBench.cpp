// Report engine benchmark: a list report of many rows read from a Firebird
// database, rendered and written to PDF, beside isql-fb reading the same
// select from the same database. Both run as processes of their own under
// /usr/bin/time -v, which gives their wall time and peak memory.
//
//   bench_report [rows] [output.pdf]          builds the database, runs both
//   bench_report --report database [output.pdf]   the report alone
#include "Db.h"
#include "ReportEngine.h"
#include "ReportExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Runs in two roles from one executable. Without --report it fills a database, writes the select
// to a script, and starts two children under /usr/bin/time: isql-fb and itself with --report. The
// second role opens the finished database, lays the report out, writes the PDF and prints its
// stages, which the parent reads back from a file and repeats. Because filling happens in the
// parent, the child's peak memory covers nothing but the report. The select is shared by both
// sides, and its column names and order are what the report layout relies on.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives this in kilobytes, and it is a high-water mark: it does not go down when memory
    // is released.
    return u.ru_maxrss;
}

// Prints the time since the previous stage and restarts the timer, so consecutive calls split the
// run without gaps. The peak belongs to the whole process so far, not to the stage.
void stage(const char* name, QElapsedTimer& t)
{
    std::printf("%-28s %8.2f s   peak RSS %7.1f MB\n", name, t.elapsed() / 1000.0, peakKb() / 1024.0);
    t.restart();
}

// The shape of the system's list reports: header with title, date and
// "Página x de N", column titles, a group per district with count and sum,
// zebra lines, a summary.
void declare(TReport& r)
{
    r.Caption = QStringLiteral("Relação de Pacientes por Bairro");
    TReportBand& ph = r.PageHeader(18);
    ph.AddLabel(0, 0, 120, 6, QStringLiteral("PREFEITURA MUNICIPAL")).bold().size(11);
    ph.AddLabel(0, 6, 120, 5, QStringLiteral("Secretaria Municipal de Saúde"));
    ph.AddLabel(130, 0, 60, 5, QStringLiteral("Data: [DATE]")).right();
    ph.AddLabel(130, 5, 60, 5, QStringLiteral("Página [PAGE] de [PAGES]")).right();
    ph.AddLabel(0, 12, 190, 5, QStringLiteral("[TITLE]")).center().bold().size(10);
    TReportBand& ch = r.ColumnHeader(6).bold();
    // Positions and widths here are repeated in the detail band, which is what keeps titles above
    // their columns; the last one ends at 166 + 24 = 190, the full width used by the header. Move
    // a column in both places.
    ch.AddLabel(0, 0, 18, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 0, 80, 5, QStringLiteral("Nome"));
    ch.AddLabel(102, 0, 22, 5, QStringLiteral("Nascimento"));
    ch.AddLabel(126, 0, 40, 5, QStringLiteral("Observação"));
    ch.AddLabel(166, 0, 24, 5, QStringLiteral("Valor")).right();
    ch.AddHLine(5.5);
    // The select sorts by BAIRRO first, which keeps the rows of a district together; in another
    // order a district could be split over several groups.
    TReportGroup& g = r.AddGroup(QStringLiteral("BAIRRO"));
    g.Header(6).AddField(0, 0, 190, 5, QStringLiteral("BAIRRO")).prefix(QStringLiteral("Bairro: ")).bold();
    TReportBand& gf = g.Footer(6);
    gf.AddCount(0, 0, 60, 5).prefix(QStringLiteral("Pacientes no bairro: ")).bold();
    // The same field is summed again in the summary, there for the whole report.
    gf.AddSum(140, 0, 50, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right().bold();
    TReportBand& d = r.Detail(4.5);
    d.Zebra = TZebra::OddLines;
    d.AddField(0, 0, 18, 4.5, QStringLiteral("COD")).right();
    d.AddField(20, 0, 80, 4.5, QStringLiteral("NOME"));
    d.AddField(102, 0, 22, 4.5, QStringLiteral("NASC")).format(TReportFormat::Date());
    d.AddField(126, 0, 40, 4.5, QStringLiteral("OBS"));
    d.AddField(166, 0, 24, 4.5, QStringLiteral("VALOR")).format(TReportFormat::Thousands(2)).right();
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    s.AddCount(0, 2, 80, 5).prefix(QStringLiteral("Total de pacientes: ")).bold();
    s.AddSum(130, 2, 60, 5, QStringLiteral("VALOR")).format(TReportFormat::Money()).right().bold();
    r.PageFooter(6).AddLabel(0, 1, 190, 4, QStringLiteral("Emitido em [DATETIME]")).size(7);
}

} // namespace

namespace {

// Fields in declare are found by these names, so renaming a column here means changing it there
// too.
const char* kSelect = "SELECT COD, NOME, NASC, BAIRRO, VALOR, OBS FROM PAC_BENCH ORDER BY BAIRRO, NOME";

// The report alone, on a database already filled.
int runReport(const QString& database, const QString& pdf)
{
    // Started before the connection is opened, so the first stage includes connecting.
    QElapsedTimer t;
    t.start();
    DbConnection db;
    DbConnectParams p;
    p.database = database;
    p.user = QStringLiteral("SYSDBA");
    db.open(p);
    TReport r;
    declare(r);
    std::shared_ptr<TReportDocument> doc;
    {
        // The source lives in its own block: it is gone before the stage is printed, while the
        // document goes on to the PDF.
        TDbReportSource src(db, QString::fromLatin1(kSelect));
        doc = r.Render(src);
    }
    stage("query and layout", t);
    if (!TReportExport::Pdf(*doc, pdf)) {
        std::printf("PDF failed\n");
        return 1;
    }
    stage("PDF written", t);
    std::printf("pages: %d, display list in memory %.1f MB, PDF %.1f MB\n", doc->pageCount(),
                doc->memoryUse() / 1048576.0, QFileInfo(pdf).size() / 1048576.0);
    // Pages count from zero, hence the minus one. The text of the last page shows the closing
    // totals, a quick check that the report reached its end.
    std::printf("last page: %s\n", qPrintable(doc->pageLines(doc->pageCount() - 1).join(QStringLiteral(" / "))));
    return 0;
}

// Both figures stay at 0 when the output of time could not be read, and main tests for that before
// dividing.
struct Timed {
    double wall = 0;     // s
    double peakMb = 0;
    QString output;
};

// Runs a program under /usr/bin/time -v; its standard output goes to a file.
Timed timed(const QString& program, const QStringList& args, const QString& outFile)
{
    QProcess proc;
    proc.setStandardOutputFile(outFile);
    proc.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-v"), program} + args);
    // Minus one waits without a limit; the default of 30 seconds would cut off large runs.
    proc.waitForFinished(-1);
    // Holds the program's own error messages together with the figures from time, which also
    // writes to standard error.
    const QString err = QString::fromLocal8Bit(proc.readAllStandardError());
    Timed r;
    QFile f(outFile);
    // Reads at most 65536 bytes, enough for the few lines of the report; /dev/null gives an empty
    // text.
    if (f.open(QIODevice::ReadOnly)) r.output = QString::fromLocal8Bit(f.read(1 << 16));
    // The hours are optional: "0:12.34" gives 12.34 s with the first group empty and counted as 0,
    // and "1:02:03" gives 3600 + 120 + 3 = 3723 s.
    const QRegularExpression wall(QStringLiteral("Elapsed \\(wall clock\\) time \\([^)]*\\): (?:(\\d+):)?(\\d+):([\\d.]+)"));
    const QRegularExpression rss(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"));
    if (const auto m = wall.match(err); m.hasMatch())
        r.wall = m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
    if (const auto m = rss.match(err); m.hasMatch()) r.peakMb = m.captured(1).toDouble() / 1024.0;
    // time passes on the exit code of the program it ran. The end of the text is shown, and the
    // figures are still returned.
    if (proc.exitCode() != 0) std::printf("%s failed:\n%s\n", qPrintable(program), qPrintable(err.right(2000)));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments();
    QTemporaryDir temp;
    // BENCH_DIR keeps the database and the isql-fb script after the run, so
    // both reads can be timed again from outside, in turns.
    const QString kept = qEnvironmentVariable("BENCH_DIR");
    if (!kept.isEmpty()) QDir().mkpath(kept);
    const QDir dir(kept.isEmpty() ? temp.path() : kept);
    // The child leaves here, before the lines below that delete and rebuild the database it was
    // asked to read.
    if (args.size() > 2 && args[1] == QLatin1String("--report"))
        return runReport(args[2], args.size() > 3 ? args[3] : dir.filePath(QStringLiteral("bench.pdf")));

    const int rows = args.size() > 1 ? args[1].toInt() : 100000;
    const QString pdf = args.size() > 2 ? args[2] : dir.filePath(QStringLiteral("bench.pdf"));
    const QString database = dir.filePath(QStringLiteral("BENCH.FDB"));
    // A folder kept through BENCH_DIR may still hold the database of an earlier run.
    QFile::remove(database);
    std::printf("rows: %d\n", rows);
    QElapsedTimer t;
    t.start();
    {
        DbConnection db;
        DbConnectParams p;
        p.database = database;
        p.user = QStringLiteral("SYSDBA");
        db.create(p);
        db.execute(QStringLiteral("CREATE TABLE PAC_BENCH (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(70), "
                                  "NASC DATE, BAIRRO VARCHAR(50), VALOR NUMERIC(15,2), OBS VARCHAR(60))"));
        auto tr = db.startTransaction();
        // The loop runs inside the server, so one statement fills the table without a round trip
        // per row. There are 120 districts, 'BAIRRO 000' to 'BAIRRO 119', padded so that text
        // order is number order. Row 1 has the value 79.19, and two rows in three have no OBS.
        DbStatement fill(*tr, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO PAC_BENCH VALUES (:I, 'PACIENTE ' || :I || ' DE OLIVEIRA DOS SANTOS', "
                       "DATEADD(MOD(:I * 37, 30000) DAY TO DATE '1930-01-01'), 'BAIRRO ' || LPAD(MOD(:I, 120), 3, '0'), "
                       "MOD(:I * 7919, 100000) / 100.0, IIF(MOD(:I, 3) = 0, 'RETORNO EM 30 DIAS', NULL)); "
                       "I = I + 1; END END")
                       .arg(rows), false);
        fill.execute();
        // The children use connections of their own and would not see uncommitted rows.
        tr->commit();
    }
    stage("database with rows", t);

    // isql-fb reading the same rows (its output thrown away).
    const QString script = dir.filePath(QStringLiteral("select.sql"));
    {
        // The end of the block closes the file and flushes it, so the script is complete when
        // isql-fb opens it.
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(kSelect) + ";\n");
    }
    const Timed isql = timed(QStringLiteral("isql-fb"),
                             {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database,
                              QStringLiteral("-i"), script},
                             QStringLiteral("/dev/null"));
    // Passes the PDF path explicitly, since without it the child would pick one in its own folder.
    const Timed ours = timed(QCoreApplication::applicationFilePath(), {QStringLiteral("--report"), database, pdf},
                             dir.filePath(QStringLiteral("report.txt")));
    std::printf("%s", qPrintable(ours.output));
    std::printf("\n%-10s %10s %14s\n", "", "wall (s)", "peak RSS (MB)");
    std::printf("%-10s %10.2f %14.1f\n", "isql-fb", isql.wall, isql.peakMb);
    std::printf("%-10s %10.2f %14.1f\n", "report", ours.wall, ours.peakMb);
    if (isql.wall > 0) std::printf("report / isql-fb: %.2fx\n", ours.wall / isql.wall);
    return 0;
}
