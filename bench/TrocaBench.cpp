// The exchange between installations on large tables: the export of a period
// holding 100k changed patients and 200k dispensed items (with their 50k
// dispensings) into the encrypted zip, and its import into a second database
// that has none of them (the items moving its balances). Beside them,
// isql-fb reading the same rows with the export's queries.
//
//   bench_troca [patients] [items]
//   bench_troca --reimporta FOLDER   (the import alone again, on a fresh copy
//                                     of the destination a BENCH_KEEP run left)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacao.h"
#include "UImportacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

#include <sys/resource.h>

using namespace bench;

namespace {

bool inicia(const QString& programa, const QString& banco, const QString& log, ScriptedDialogs& dialogos)
{
    QFile ini(programa + QStringLiteral("/Morvexa.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&ini);
    out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    out.flush();
    ini.close();
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return false;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    return true;
}

// The CPU time this process has used so far, user and system, in ms.
double cpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void para()
{
    delete dmConexao;
    delete dmGeral;
}

// The import through the window into a fresh copy of the destination; the
// time, the CPU time and the peak of that run.
struct TImportacao {
    double Tempo = 0, Cpu = 0, Pico = 0, Antes = 0;
    QString Resultado;
    qint64 Pacientes = 0, Itens = 0, Tirado = 0;
};

bool importa(const QString& programa, const QString& banco, const QString& log, const QString& zip, ScriptedDialogs& dialogos,
             TImportacao& r)
{
    if (!inicia(programa, banco, log, dialogos)) return false;
    auto* imp = new TfrmImportacao;
    imp->FormStyle = TfrmCustomBase::fsNormal;
    imp->show();
    imp->Edit1->setText(zip);
    r.Antes = memoria("VmRSS:");
    zeraPico();
    const double cpuAntes = cpu();
    QElapsedTimer t;
    t.start();
    imp->Button1Click();
    r.Tempo = ms(t);
    r.Cpu = cpu() - cpuAntes;
    r.Pico = memoria("VmHWM:");
    r.Resultado = dialogos.lastText().simplified();
    r.Pacientes = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES > 1000")).toLongLong();
    r.Itens = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2")).toLongLong();
    r.Tirado = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT 5000 * 1000000 - SUM(QT) FROM ESTMED")).toLongLong();
    delete imp;
    para();
    return true;
}

// What the export of a day reads, for isql-fb.
QString leituraDoDia(const QDate& dia)
{
    const QString periodo = QStringLiteral("'%1 00:00:00' and '%1 23:59:59'").arg(dia.toString(QStringLiteral("dd.MM.yyyy")));
    return QStringLiteral("select * from pacientes where dtalt between %1 order by codi_pacientes;\n"
                          "select * from distrib where dtalt between %1 order by cod;\n"
                          "select * from distrib2 where dtalt between %1 order by coddistr, codmed, valid, lote;\n")
        .arg(periodo);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc > 2 && QByteArray(argv[1]) == "--reimporta") {
        const QDir pasta(QString::fromLocal8Bit(argv[2]));
        const QString destino = pasta.filePath(QStringLiteral("DESTINO.FDB"));
        QFile::remove(destino);
        if (!QFile::copy(pasta.filePath(QStringLiteral("DESTINO0.FDB")), destino)) {
            std::fprintf(stderr, "no kept destination in %s\n", argv[2]);
            return 1;
        }
        qputenv("MORVEXA_CONFIG_DIR", pasta.filePath(QStringLiteral("config")).toUtf8());
        const QString programa = pasta.filePath(QStringLiteral("programa"));
        TdmConexao::SetPastaPrograma(programa);
        // isql-fb reads what the export read (the rows of the day they were
        // written), before and after the import.
        const QString origem = pasta.filePath(QStringLiteral("BENCH.FDB"));
        QDate dia;
        {
            DbConnectParams p;
            p.database = origem;
            p.user = QStringLiteral("MASTER");
            DbConnection db;
            db.open(p);
            dia = db.selectValue(QStringLiteral("SELECT CAST(MIN(DTALT) AS DATE) FROM PACIENTES")).toDate();
        }
        const double antes = isql(origem, leituraDoDia(dia));
        ScriptedDialogs dialogos;
        TImportacao r;
        if (!importa(programa, destino, pasta.filePath(QStringLiteral("BENCHLOG.FDB")), pasta.filePath(QStringLiteral("exporta.zip")),
                     dialogos, r))
            return 1;
        std::printf("import: %s\n", qPrintable(r.Resultado));
        std::printf("destination: %lld patients, %lld items, %lld units taken from the balances\n", r.Pacientes, r.Itens, r.Tirado);
        std::printf("  %-50s %10.1f ms\n", "import (window, one run)", r.Tempo);
        std::printf("  %-50s %10.1f ms\n", "import: CPU time of the process (user + system)", r.Cpu);
        std::printf("  %-50s %10.1f MB (before: %.1f)\n", "import: process peak", r.Pico, r.Antes);
        const double depois = isql(origem, leituraDoDia(dia));
        std::printf("  %-50s %10.1f ms / %.1f ms   import %.2fx their mean\n", "isql-fb reading the same rows, before / after", antes,
                    depois, r.Tempo / ((antes + depois) / 2));
        return 0;
    }
    const int pacientes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int itens = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200000;

    QTemporaryDir dir;
    const QString a = arquivoBanco(dir);
    const QString b = dir.filePath(QStringLiteral("DESTINO.FDB"));
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    if (!aplicaScripts(a, scripts, QStringLiteral("MORVEXA")) || !aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    if (!QFile::copy(a, b)) return 1;
    const QDate hoje = QDate::currentDate();
    for (const QString& banco : {a, b}) {
        DbConnectParams p;
        p.database = banco;
        p.user = QStringLiteral("MASTER");
        p.forcedWrites = 0;
        DbConnection db;
        db.open(p);
        auto tr = db.startTransaction();
        if (banco == a) {
            bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, EMAIL, FONE2) VALUES "
                                      "(1000 + :I, 'PACIENTE D''ÁVILA ' || :I, 'S', 'p' || :I || '@exemplo.com', '31 9' || :I);"),
                  pacientes);
            bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, ALMO, DATA) VALUES (12000000 + :I, 1000 + MOD(:I, %1), 1, "
                                      "CURRENT_DATE);")
                           .arg(std::max(1, pacientes)),
                  std::max(1, itens / 4));
            bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ALMO, EXC) VALUES "
                                      "(:I, 12000000 + 1 + MOD(:I, %1), 1 + MOD(:I / %1, 100), DATE '2030-01-01', 'L' || MOD(:I, 50), 1, 1, 0);")
                           .arg(std::max(1, itens / 4)),
                  itens);
        } else {
            // The destination's balances hold every lot the items take from.
            bloco(*tr, QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES "
                                      "(1 + MOD(:I - 1, 100), 'L' || ((:I - 1) / 100), DATE '2030-01-01', 1, 1000000);"),
                  5000);
        }
        tr->commit();
        atualizaEstatisticas(db);
    }
    religaForcedWrites(a);
    religaForcedWrites(b);
    // A kept folder keeps the destination as it was before the import, for --reimporta.
    if (qEnvironmentVariableIsSet("BENCH_KEEP") && !QFile::copy(b, dir.filePath(QStringLiteral("DESTINO0.FDB")))) return 1;

    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    TConfigLocal::SetValue(QStringLiteral("chave_troca"), QString::fromLatin1(QByteArray(32, 'b').toBase64()));
    ScriptedDialogs dialogos;
    const QString zip = dir.filePath(QStringLiteral("exporta.zip"));

    if (!inicia(programa, a, log, dialogos)) return 1;
    auto* exp = new TfrmExportacao;
    exp->FormStyle = TfrmCustomBase::fsNormal;
    exp->show();
    exp->MaskEdit1->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    exp->MaskEdit2->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    exp->Edit1->setText(zip);
    QElapsedTimer t;
    t.start();
    exp->Button1Click();
    const double tExporta = ms(t);
    // The whole message, on one line.
    const QString resultadoExporta = dialogos.lastText().simplified();
    delete exp;
    para();

    const QString leitura = leituraDoDia(hoje);
    const double tIsql = isql(a, leitura);

    TImportacao r;
    if (!importa(programa, b, log, zip, dialogos, r)) return 1;

    std::printf("patients: %d, dispensings: %d, items: %d; archive %.1f MB\n", pacientes, std::max(1, itens / 4), itens,
                double(QFileInfo(zip).size()) / 1e6);
    std::printf("export: %s\nimport: %s\n", qPrintable(resultadoExporta), qPrintable(r.Resultado));
    std::printf("destination: %lld patients, %lld items, %lld units taken from the balances\n", r.Pacientes, r.Itens, r.Tirado);
    std::printf("  %-50s %10.1f ms\n", "export (window, one run)", tExporta);
    std::printf("  %-50s %10.1f ms\n", "import (window, one run)", r.Tempo);
    std::printf("  %-50s %10.1f ms (the rest of its time it waited)\n", "import: CPU time of the process (user + system)", r.Cpu);
    std::printf("  %-50s %10.1f MB (before: %.1f)\n", "import: process peak", r.Pico, r.Antes);
    // The read again after the import: the import is set beside the mean of
    // the two reads, so that a machine whose speed drifts during the run
    // weighs on both sides alike.
    const double tIsqlDepois = isql(a, leitura);
    const double tIsqlMedia = (tIsql + tIsqlDepois) / 2;
    std::printf("  %-50s %10.1f ms   export %.2fx isql\n", "isql-fb reading the same rows (start to end)", tIsql, tExporta / tIsql);
    std::printf("  %-50s %10.1f ms   import %.2fx the mean of both reads (%.1f ms)\n", "isql-fb the same read after the import", tIsqlDepois,
                r.Tempo / tIsqlMedia, tIsqlMedia);
    return 0;
}
