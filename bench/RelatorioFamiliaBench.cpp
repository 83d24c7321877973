// Family report benchmark: many families, each with a household (living
// conditions, micro-area, area, agent) and members; the full family report
// (no break, by code) rendered in full, beside isql-fb running the family
// SELECT of the same report on the same database. Wall time and peak
// resident memory of both.
//
//   bench_relatorio_familia [families]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_relatorio_familia.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using bench::memoria;
using bench::zeraPico;

namespace {

// Compares the full family report with isql-fb running the report's own family SELECT, in time and
// in peak memory. The isql-fb side runs as a child process under /usr/bin/time and comes back in
// this struct, where -1 marks a figure that was not obtained. The report side runs inside this
// process, so its memory is read from the process's own counters, with the peak reset just before
// the button handler is called. The database is created and filled in an inner block first, and
// the application's connection opens after that.
struct Isql {
    double ms = -1;
    double mb = -1;
    qint64 bytes = 0;
};

// Starts isql-fb on the database, feeds it the statement through standard input and counts the
// bytes it prints. If the process does not start or ends with an error code, the time and memory
// stay at -1.
Isql isql(const QString& banco, const QString& sql)
{
    Isql r;
    QTemporaryDir dir;
    // The measuring tool writes its report to this file, which keeps it apart from the query
    // output being counted.
    const QString relatorio = dir.filePath(QStringLiteral("time.txt"));
    QElapsedTimer t;
    // Started before the process, so the time includes launching isql-fb and opening the database.
    t.start();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-v"), QStringLiteral("-o"), relatorio, QStringLiteral("isql-fb"),
                                              QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return r;
    // List mode prints one column per line, so the byte count also includes the column names.
    p.write((QStringLiteral("set list on;\n") + sql + QStringLiteral(";\nexit;\n")).toUtf8());
    p.closeWriteChannel();
    // Output is read and dropped as it arrives: a full pipe would stall the child, and keeping the
    // text would add to this process's memory. The second condition picks up what is still
    // buffered after the child has ended.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        r.bytes += p.readAll().size();
    }
    p.waitForFinished(-1);
    // The tool passes on the exit code of isql-fb, so a failed query gives no time, though the
    // bytes already read stay counted.
    if (p.exitCode() != 0) return r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    // The figure is in kilobytes and follows the last colon on its line: 51200 becomes 50.0 MB.
    QFile f(relatorio);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.contains("Maximum resident set size")) r.mb = l.split(':').last().trimmed().toDouble() / 1024.0;
    return r;
}

} // namespace

// Each stage needs the one before it: schema, rows, data modules, connection, window, baseline,
// report. A failed script or a report that was never previewed ends the run with code 1.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int familias = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnection db;
        // Creates an empty database file, which the scripts then turn into the schema. The first
        // script that fails is printed and stops the run.
        db.create(p);
        ScriptEngine e(db);
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        QElapsedTimer t;
        t.start();
        auto tr = db.startTransaction();
        // 40 streets, 20 districts, 10 areas of 5 micro-areas, 50 agents;
        // each family a household and three members.
        DbStatement fill(
            *tr,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                "WHILE (I <= 50) DO BEGIN "
                "  INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'AGENTE ' || :I, 'S'); "
                "  INSERT INTO MICROAREA (COD, DESCRICAO, AGENTE) VALUES (:I, 'MICROAREA ' || :I, :I); "
                "  INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (:I, 'RUA ' || :I); "
                "  IF (I <= 10) THEN INSERT INTO AREA (COD, DESCRICAO) VALUES (:I, 'AREA ' || :I); "
                "  IF (I <= 20) THEN INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I); "
                "  INSERT INTO AREA2 (CODAREA, CODMICRO) VALUES (MOD(:I - 1, 10) + 1, :I); "
                "  I = I + 1; END "
                "I = 1; "
                "WHILE (I <= %1) DO BEGIN "
                "  INSERT INTO FAMILIA (COD, DESCRICAO, VEICULO, SIAB) VALUES (:I, 'FAMILIA ' || :I, MOD(:I, 2), 'S' || :I); "
                "  INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_RUA, COD_BAIRRO, NUMERO, COD_MICROAREA, VALOR_ALUGUEL) "
                "    VALUES (:I, DATE '2020-01-01' + MOD(:I, 900), MOD(:I, 50) + 1, MOD(:I, 20) + 1, :I, MOD(:I, 50) + 1, "
                "    IIF(MOD(:I, 3) = 0, 450, NULL)); "
                "  INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (:I, :I, :I); "
                "  INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, COD_SITUACAO_MORADIA_TERRA, "
                "    COD_MAT_PAREDE_EXT, NUM_COMODOS, COD_TP_ABASTEC_AGUA, POSSUI_ENERGIA_ELETRICA, COD_TP_ESCOAM_SANIT, "
                "    COD_DEST_LIXO) VALUES (:I, :I, 75 + MOD(:I, 8), 109 + MOD(:I, 8), 4, 117 + MOD(:I, 5), 'REDE_PUBLICA', "
                "    122 + MOD(:I, 6), 93 + MOD(:I, 4)); "
                "  INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                "    VALUES (:I * 3, 'PESSOA ' || :I || ' A', 'M', DATE '1970-01-01' + MOD(:I, 9000)); "
                "  INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                "    VALUES (:I * 3 + 1, 'PESSOA ' || :I || ' B', 'F', DATE '1972-01-01' + MOD(:I, 9000)); "
                "  INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                "    VALUES (:I * 3 + 2, 'PESSOA ' || :I || ' C', 'F', DATE '2005-01-01' + MOD(:I, 5000)); "
                "  INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (:I, :I * 3, 'S'); "
                "  INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (:I, :I * 3 + 1, 'N'); "
                "  INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (:I, :I * 3 + 2, 'N'); "
                "  I = I + 1; END END")
                .arg(familias),
            false);
        fill.execute();
        // The report reads through another connection, which sees these rows only once they are
        // committed.
        tr->commit();
        std::printf("families: %d, households %d, members %d (filled in %.1f s)\n", familias, familias, familias * 3,
                    double(t.elapsed()) / 1000.0);
    }
    // Messages without a scripted answer are printed, so a refusal by the report shows up next to
    // its missing result.
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The data modules are reached through dmGeral and dmConexao from here on, and the window is
    // built once the connection is open.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");

    Tfrm_relatorio_familia form;
    // Chosen before the SQL is read, so that isql-fb and the report sort the families the same
    // way.
    form.rgOrdem->setCurrentIndex(Tfrm_relatorio_familia::orCodigo);
    const QString sql = form.SqlSemQuebra();
    // Runs ahead of the memory readings and in a process of its own, so its memory is not part of
    // the report's figure.
    const Isql base = isql(banco, sql);

    RecordingReportOutput saida;
    // Read with the window already built, so that the later difference leaves out the window and
    // all that was loaded before it.
    const double antes = memoria("VmRSS:");
    // Without this reset the peak could still be one reached while the database was being filled.
    zeraPico();
    QElapsedTimer t;
    t.start();
    form.bt_okClick();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Read straight after the handler returns, before the printing below can add to it.
    const double pico = memoria("VmHWM:");
    if (saida.previewed.empty()) {
        std::printf("no report\n");
        return 1;
    }
    // A reference into the recorder's list, valid as long as saida exists and its list is
    // unchanged.
    const auto& doc = saida.previewed.back();
    std::printf("\nfull family report, no break, by code: %d pages\n", doc->pageCount());
    // If isql-fb gave no result, its time and memory print as -1.0.
    std::printf("  %-46s %9.1f ms   %7.1f MB peak (%lld bytes out)\n", "isql-fb, the family SELECT (set list)", base.ms,
                base.mb, static_cast<long long>(base.bytes));
    std::printf("  %-46s %9.1f ms   %7.1f MB peak (before %.1f MB)\n", "report: query, members, layout of every page", ms,
                pico, antes);
    // The growth caused by the report alone: a peak of 180 MB over 120 MB before it prints 60.0.
    std::printf("  %-46s %9.1f MB\n", "peak memory above the window's (VmHWM - VmRSS)", pico - antes);
    // Left out when there is no baseline time. A report of 3000 ms against 1500 ms prints 2.00x.
    if (base.ms > 0) std::printf("  report / isql-fb: %.2fx\n", ms / base.ms);
    return 0;
}
