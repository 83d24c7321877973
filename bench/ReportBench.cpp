// Report engine benchmark: a list report of many rows read from a Firebird
// database, rendered and written to PDF. Prints elapsed times and the peak
// memory of the process.
//
//   bench_report [rows] [output.pdf]
#include "Db.h"
#include "ReportEngine.h"
#include "ReportExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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
    ch.AddLabel(0, 0, 18, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 0, 80, 5, QStringLiteral("Nome"));
    ch.AddLabel(102, 0, 22, 5, QStringLiteral("Nascimento"));
    ch.AddLabel(126, 0, 40, 5, QStringLiteral("Observação"));
    ch.AddLabel(166, 0, 24, 5, QStringLiteral("Valor")).right();
    ch.AddHLine(5.5);
    TReportGroup& g = r.AddGroup(QStringLiteral("BAIRRO"));
    g.Header(6).AddField(0, 0, 190, 5, QStringLiteral("BAIRRO")).prefix(QStringLiteral("Bairro: ")).bold();
    TReportBand& gf = g.Footer(6);
    gf.AddCount(0, 0, 60, 5).prefix(QStringLiteral("Pacientes no bairro: ")).bold();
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

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.pdf"));

    std::printf("rows: %d\n", rows);
    std::printf("%-28s %8s     peak RSS %7.1f MB\n", "start", "", peakKb() / 1024.0);
    QElapsedTimer t;
    t.start();
    DbConnection db;
    DbConnectParams p;
    p.database = dir.filePath(QStringLiteral("BENCH.FDB"));
    p.user = QStringLiteral("SYSDBA");
    db.create(p);
    db.execute(QStringLiteral("CREATE TABLE PAC_BENCH (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(70), "
                              "NASC DATE, BAIRRO VARCHAR(50), VALOR NUMERIC(15,2), OBS VARCHAR(60))"));
    auto tr = db.startTransaction();
    DbStatement fill(*tr, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                   "INSERT INTO PAC_BENCH VALUES (:I, 'PACIENTE ' || :I || ' DE OLIVEIRA DOS SANTOS', "
                   "DATEADD(MOD(:I * 37, 30000) DAY TO DATE '1930-01-01'), 'BAIRRO ' || LPAD(MOD(:I, 120), 3, '0'), "
                   "MOD(:I * 7919, 100000) / 100.0, IIF(MOD(:I, 3) = 0, 'RETORNO EM 30 DIAS', NULL)); "
                   "I = I + 1; END END")
                   .arg(rows), false);
    fill.execute();
    tr->commit();
    stage("database with rows", t);

    TReport r;
    declare(r);
    std::shared_ptr<TReportDocument> doc;
    {
        TDbReportSource src(db, QStringLiteral("SELECT COD, NOME, NASC, BAIRRO, VALOR, OBS FROM PAC_BENCH "
                                               "ORDER BY BAIRRO, NOME"));
        doc = r.Render(src);
    }
    stage("query and layout", t);
    if (!TReportExport::Pdf(*doc, pdf)) {
        std::printf("PDF failed\n");
        return 1;
    }
    stage("PDF written", t);
    std::printf("pages: %d, display list %.1f MB, PDF %.1f MB\n", doc->pageCount(), doc->memoryUse() / 1048576.0,
                QFileInfo(pdf).size() / 1048576.0);
    std::printf("last page: %s\n", qPrintable(doc->pageLines(doc->pageCount() - 1).join(QStringLiteral(" / "))));
    return 0;
}
