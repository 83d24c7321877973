// Duplicate finder of the batch patient merge and the full patient listing
// with its medicine blocks, on many synthetic patients, beside isql-fb
// running the same SQL.
//
//   bench_unifica_listagem [patients] [runs]
//   (without arguments: 100000 and 200000 patients, each in its own process)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "ScriptEngine.h"
#include "U_relatorio_pacientes.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UUnifica_PacLote.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

// Fills a temporary database with patients that have known twins, then times the duplicate search
// and the full listing in the real windows. Each timed run is followed at once by isql-fb on the
// same SQL, so a change in machine speed during the bench affects both sides.
int main(int argc, char** argv)
{
    // A result of zero or more is the exit status of a bench already run, one process per size; a
    // negative one means this process does the measuring itself.
    if (const int rc = emCadaTamanho(argc, argv, {{"100000"}, {"200000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnection db;
        db.create(p);
        ScriptEngine e(db);
        // Every script of the folder reports its own result, and the first failure ends the bench
        // before any row is written.
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        QElapsedTimer t;
        t.start();
        auto tr = db.startTransaction();
        // One patient in ten has a twin (same name, mother and birth date);
        // one in three takes two continuous medicines.
        DbStatement medic(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
                                              "INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (:I, 'MEDICAMENTO ' || :I, 'MED ' || :I); "
                                              "I = I + 1; END END"),
                          false);
        medic.execute();
        DbStatement fill(
            *tr,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
                "N = IIF(MOD(:I, 10) = 0, :I - 1, :I); "
                "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, "
                "FALECIDO, NSUS, CODI_BAIRROS, UPS) VALUES (:I, 'PACIENTE ' || :N, 'MAE ' || :N, "
                "DATEADD(MOD(:N * 37, 32000) DAY TO DATE '1930-01-01'), IIF(MOD(:I, 2) = 0, 'F', 'M'), 'N', "
                "'7' || LPAD(:I, 14, '0'), MOD(:I, 50) + 1, MOD(:I, 20) + 1); "
                "IF (MOD(:I, 3) = 0) THEN BEGIN "
                "INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ) VALUES (:I, MOD(:I, 200) + 1, 30, '8/8h'); "
                "INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ) VALUES (:I, MOD(:I + 7, 200) + 1, 60, '12/12h'); END "
                "I = I + 1; END END")
                .arg(linhas),
            false);
        fill.execute();
        tr->commit();
        // Firebird does not refresh index selectivity as rows arrive. Without this the optimizer
        // would plan with the figure from the empty table, for the windows and isql-fb alike.
        db.execute(QStringLiteral("SET STATISTICS INDEX IDX_PACIENTES_NOME"));
        std::printf("patients: %d (filled in %.1f s)\n", linhas, double(t.elapsed()) / 1000.0);
    }
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text.left(200))); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // Keeps the previewed reports in memory, where the listing below takes its page count from.
    RecordingReportOutput saida;

    // Duplicate finder: name, mother and birth date.
    {
        TfrmUnifica_PacLote w;
        w.FormStyle = TfrmCustomBase::fsNormal;
        w.chkSUS->setChecked(false);
        w.chkEnd->setChecked(false);
        std::vector<double> app_, iq;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            w.btnBuscarClick();
            app_.push_back(double(t.nsecsElapsed()) / 1e6);
            // The statement is asked of the window itself, with the same boxes set, so isql-fb
            // follows any change made to the search.
            iq.push_back(isqlSelect(banco, w.SQLBusca()));
        }
        std::printf("\nduplicate finder (%s rows listed; median of %d, ms)\n  %s\n", qPrintable(w.edtQuant->text()), vezes,
                    qPrintable(w.SQLBusca()));
        std::printf("  %-40s %9.1f\n", "isql-fb, same SELECT", mediana(iq));
        std::printf("  %-40s %9.1f   %.2fx isql\n", "search and grid filled", mediana(app_), mediana(app_) / mediana(iq));
    }
    // Full listing with the medicine blocks (simple layout), by code and by name.
    for (int ordem : {0, 1}) {
        Tfrm_relatorio_paciente w;
        w.FormStyle = TfrmCustomBase::fsNormal;
        w.ck_medicamento->setChecked(true);
        w.RGOrdena->button(ordem)->setChecked(true);
        std::vector<double> app_, iq, picos;
        QString sql;
        // Resident memory with the window built but nothing printed yet, shown later beside the
        // process peak.
        const double janela = memoria("VmRSS");
        for (int i = 0; i < vezes; ++i) {
            // Drops the previous run's report before the base is read, so its pages do not count
            // in this run's memory.
            saida.previewed.clear();
            zeraPico();
            const double base = memoria("VmRSS");
            QElapsedTimer t;
            t.start();
            w.bt_okClick();
            app_.push_back(double(t.nsecsElapsed()) / 1e6);
            // Growth caused by this print alone: with a base of 180 MB and a peak of 260 MB it
            // records 80. That holds because the peak was reset just before the base was read.
            picos.push_back(memoria("VmHWM") - base);
            QVariantList par;
            sql = w.MontaSQL(false, false, par);
            // The listing needs two reads, so its isql-fb time is the sum of both. The medicine
            // SELECT is written out here, unlike the patients' one, and has to be kept equal to
            // the report's by hand.
            iq.push_back(isqlSelect(banco, sql) + isqlSelect(banco, QStringLiteral("select distinct pm.CODPA, m.NOMEABR, pm.QUANT, pm.FREQ "
                                                                       "from PACMED pm join MEDIC m on m.COD = pm.CODMED order by 1, 2")));
        }
        // With no report recorded the count is 0, and lastPreviewed is not called on an empty
        // list.
        const int paginas = saida.previewed.empty() ? 0 : saida.lastPreviewed()->pageCount();
        std::printf("\nfull listing with medicine blocks, by %s (%d pages; median of %d, ms)\n  %s\n", ordem ? "name" : "code", paginas,
                    vezes, qPrintable(sql));
        std::printf("  %-40s %9.1f\n", "isql-fb, same two SELECTs", mediana(iq));
        std::printf("  %-40s %9.1f   %.2fx isql\n", "query, layout and all pages rendered", mediana(app_), mediana(app_) / mediana(iq));
        imprimePicos(40, picos);
        std::printf("  %-40s %9.1f MB (the window's %.1f MB)\n", "process peak of the last print", memoria("VmHWM"), janela);
        // One more isql-fb run, outside the timings, and for the patients' SELECT only; the
        // medicine rows are not in this figure.
        std::printf("  %-40s %9.1f MB\n", "isql-fb peak, the patients' SELECT", isqlPicoMb(banco, sql));
    }
    // The windows were locals of the blocks above, so they are already destroyed when their
    // connection closes.
    dmConexao->SQLConexao.close();
    return 0;
}
