// The BPA remount of a month of production: "Remonta" for every unit, beside
// isql-fb reading the same source rows with the remount's query.
//
//   bench_remonta_bpa [source lines] [runs]
//
// The lines (default 200,000) are one competence over 50 units: nine in ten
// are FAA procedures of patients of every age, the rest BPA typed per
// professional; 60 procedures, every other one checking ages (0 to 130).
//
//   BENCH_KEEP=1 keeps the database (its folder is printed).
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URemontaBPA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Measures a button handler of the application against the bare cost of reading its input. main
// creates a database from the scripts, fills it with generated production for one month, and then
// repeats the remount and the isql-fb run in turns over the same data. The remount writes its
// result back to the database, so the turns are not independent: each one after the first starts
// from the rows left by the one before. The totals printed at the end are read from that final
// state.
void linha(const char* nome, double valor) { std::printf("  %-58s %9.1f\n", nome, valor); }

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // Dividing first leaves the remainder to the typed lines: 200000 splits into 180000 and 20000,
    // while 15 splits into 9 and 6.
    const int faas = total / 10 * 9;
    // One patient for every ten lines, but at least 1000: 5000 lines still get 1000 patients.
    const int pacientes = std::max(1000, total / 10);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.create(enchendo);
        ScriptEngine e(db);
        // Stops at the first script reported as failed, because the inserts below need the
        // complete schema.
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ATENDNOVO"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("PACIENTES"), QStringLiteral("BPADET")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        // Birth dates go back from 2025-01-01 by up to 29999 days, about 82 years; patient 1 is
        // born 37 days before it, on 2024-11-25.
        bloco(*tr,
              QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                             "VALUES (:I, 'PACIENTE ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
                             "DATEADD(-MOD(:I * 37, 30000) DAY TO DATE '2025-01-01'));"),
              pacientes);
        bloco(*tr,
              QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES "
                             "(:I, 'UNIDADE ' || :I, 'UNIDADE DE SAUDE ' || :I, LPAD(:I, 7, '0')) MATCHING (COD);"),
              50);
        // Codes run from '0301010001' to '0301010060'; the inserts below build theirs with the
        // same base and padding, so they must change together. Even numbers check the age.
        bloco(*tr,
              QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, TPFINANC) VALUES "
                             "(LPAD(301010000 + :I, 10, '0'), 'PROCEDIMENTO ' || :I, 'S', IIF(MOD(:I, 2) = 0, 'S', 'N'), 0, 130, "
                             "'AB - ATENCAO BASICA');"),
              60);
        // Both inserts run for each number, which serves as the key of the attendance and of its
        // procedure. Unit, day, procedure and professional all repeat every 300 numbers, so there
        // are at most 300 combinations of them and a unit meets six procedures; the patient is
        // what varies further. Number 1 gives unit 2, procedure '0301010002' and 2026-11-02.
        bloco(*tr,
              QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID) VALUES (:I, MOD(:I * 7919, %1) + 1, "
                             "DATE '2026-11-01' + MOD(:I, 30), 202611, MOD(:I, 50) + 1); "
                             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0);")
                  .arg(pacientes),
              faas);
        // Here the age is stored directly, 0 to 89, instead of coming from a patient, and the
        // quantity runs from 1 to 5.
        bloco(*tr,
              QStringLiteral("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) VALUES (:I, "
                             "MOD(:I, 50) + 1, DATE '2026-11-01' + MOD(:I, 30), 202611, '223505', MOD(:I, 300) + 1, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), MOD(:I, 90), 1 + MOD(:I, 5), 0);"),
              total - faas);
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        std::printf("lines: %d (FAA %d, typed %d), patients: %d, filled in %.1f s\n", total, faas, total - faas, pacientes,
                    double(t.elapsed()) / 1000.0);
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    int avisos = 0;
    dialogos.onUnscripted = [&avisos](const TDialogRequest& r) {
        // Every message is counted but the first three are printed, so a long series of them does
        // not bury the results.
        if (++avisos <= 3) std::printf("  [message] %s\n", qPrintable(r.text));
    };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");

    std::vector<double> remonta, deles;
    for (int i = 0; i < vezes; ++i) {
        // A new window for each turn, built, shown and filled in before the timer starts, so that
        // the time covers the click alone.
        TfrmRemontaBPA w;
        w.show();
        w.edtCompetencia->setText(QStringLiteral("11/2026"));
        QElapsedTimer t;
        t.start();
        w.btnRemontaClick();
        remonta.push_back(ms(t));
        QVariantList params;
        // SqlOrigens fills params as well as returning the text, so it must run before comValores
        // joins the two; isql-fb gets a script with the values written in.
        const QString sql = TfrmRemontaBPA::SqlOrigens(202611, QStringLiteral("11/2026"), {}, params);
        deles.push_back(isql(banco, QStringLiteral("SET HEADING OFF;\n") + comValores(sql, params) + QLatin1Char(';')));
    }
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    // Read after the last turn, so both figures describe its result. With no rows the sum is null
    // and prints as 0.
    const qint64 linhas = tr->selectValue(QStringLiteral("select count(*) from bpanovo where comp = 202611")).toLongLong();
    const qint64 qtd = tr->selectValue(QStringLiteral("select sum(qtd) from bpanovo where comp = 202611")).toLongLong();
    tr->commit();
    std::printf("\nRemount of 11/2026 (%lld BPANOVO rows, quantity %lld; median of %d runs, ms)\n", linhas, qtd, vezes);
    linha("isql-fb, the remount's query", mediana(deles));
    linha("Remonta (read, gather, delete and insert, one transaction)", mediana(remonta));
    dmConexao->SQLConexao.close();
    return 0;
}
