// Later-movement guard of an entry's deletion: for each item of a 20-item
// medicine entry, whether its batch moved after the entry's date
// (VW_MOVIMENTACAO_ESTOQUE), on a database of about a million dispensed
// item rows. Measures the guard through the entry window and the same view
// queries run by isql-fb (wall time, output thrown away).
//
//   bench_entrada_exclusao [dispensed item rows] [runs]
//   (without arguments: at two sizes, a process each)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEntradasMedicamento.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

// Measures the same 20 lookups in four ways: through isql-fb, through the entry window's guard,
// and through the program's connection as literals and with bound values. Main fills a main and a
// log database, writes an ini file and starts the data module from it, then opens the window on
// the one entry. Each run takes the four times in turn, and the medians are set against isql-fb.
// The window must have found its entry with all 20 items before the timing starts.
int main(int argc, char** argv)
{
    if (const int rc = emCadaTamanho(argc, argv, {{"300000"}, {"1000000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int medicamentos = 5000;
    // Three days back leaves room for later movements: the dispensings are dated up to today, so
    // the date condition does not by itself rule out every row.
    const QDate dataEntrada = QDate::currentDate().addDays(-3);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    // The log database is built from its own script folder and under its own name. If either build
    // fails the run ends, since the start-up below is given both.
    if (!aplicaScripts(banco, scripts, QStringLiteral("MORVEXA")) || !aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        // The fill writes without forced writes (a page is not synced to disk
        // on every write); they are back on before anything is measured.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // This store and this patient are the ones that each dispensing written below refers to by
        // code 1.
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PACIENTE')"));
        auto tr = db.startTransaction();
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                        "'MED ' || :I, 1); I = I + 1; END END")
                            .arg(medicamentos),
                    false)
            .execute();
        // Dispensings over two years, ten items each, on every medicine and 50 batches.
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, "
                                        "DATEADD(-MOD(:I * 37, 730) DAY TO CURRENT_DATE), 1); I = I + 1; END END")
                            .arg(std::max(1, linhas / 10)),
                    false)
            .execute();
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ALMO) VALUES (:I, "
                                        "1 + MOD(:I, %2), 1 + MOD(:I * 7919, %3), DATE '2030-01-01', 'L' || MOD(:I, 50), 1, 1); "
                                        "I = I + 1; END END")
                            .arg(linhas)
                            .arg(std::max(1, linhas / 10))
                            .arg(medicamentos),
                    false)
            .execute();
        // The entry to delete: 20 items; half of its batches were dispensed before it, none after.
        tr->execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, USU) "
                                   "VALUES (1, ?, 1, 'Doação', 'Medicamento', 1)"),
                    {dataEntrada});
        // The item codes go from 211 to 4220, within the 5000 medicines. Odd items get a NOVO lot,
        // a name the fill never gives to a dispensed line. The literal and the bound queries
        // repeat this rule, so a change here must be made there too.
        for (int i = 1; i <= 20; ++i)
            tr->execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, VALOR) "
                                       "VALUES (?, 1, ?, DATE '2030-01-01', ?, 10, 1)"),
                        {i, i * 211, i % 2 ? QStringLiteral("NOVO%1").arg(i) : QStringLiteral("L%1").arg(i)});
        tr->commit();
        // Both indexes were filled after they were created, and Firebird does not recompute their
        // selectivity by itself. The optimizer needs the new figures to choose a plan for the
        // medicine lookups.
        db.execute(QStringLiteral("SET STATISTICS INDEX IX_DISTRIB2_CODMED"));
        db.execute(QStringLiteral("SET STATISTICS INDEX IX_DISTRIB2_CODMED_MOV"));
    }
    religaForcedWrites(banco);

    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    // Set before the data module starts, so that the settings folder it is given lies in the
    // temporary directory.
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        // At the end of this block the stream is flushed and the file closed, so the ini is
        // complete on disk when the start-up needs it.
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    ScriptedDialogs dialogos;
    new TdmGeral;
    new TdmConexao;
    // The program's own start-up is used here instead of opening the connection directly. When it
    // fails, the texts of the dialogs it raised are the only explanation, so they are printed.
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    // Store 1 is the store of the entry, of the dispensings and of the lookups, so the session has
    // to be allowed to use it.
    dmConexao->CodigoAlmoxarifado = QStringLiteral("1");
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1)");

    // The same view queries, as literals, for isql-fb.
    QString sql;
    // Exactly one query per line, because the text is later split at the line breaks: item 1 asks
    // for 211 and NOVO1, item 2 for 422 and L2.
    for (int i = 1; i <= 20; ++i)
        sql += QStringLiteral("select first 1 data, origem from vw_movimentacao_estoque where tipo_produto = 1 and "
                              "data > '%1' and almox = 1 and codpeca = %2 and valid = '2030-01-01' and lote = '%3' "
                              "order by data;\n")
                   .arg(dataEntrada.toString(Qt::ISODate))
                   .arg(i * 211)
                   .arg(i % 2 ? QStringLiteral("NOVO%1").arg(i) : QStringLiteral("L%1").arg(i));

    auto* f = new TfrmEntradaMedicamentos;
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    // Drops a pending insert or edit that the window may have opened with, before the cursor is
    // moved to the entry.
    f->cdsEntrada->Cancel();
    // The item count shows that the detail rows followed the entry. With fewer items the guard
    // would do less work than the 20 queries it is compared with.
    if (!f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), 1) || f->cdsItem->RecordCount() != 20) {
        std::fprintf(stderr, "entry not found\n");
        return 1;
    }
    // The same queries through the program's connection, as literals and with
    // the values bound (as the guard runs them), to tell the plan from the rest.
    const QStringList literais = sql.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // This form reads ten columns where the literals read two, so the gap between the two times is
    // not due to the binding alone.
    const QString comParametros = QStringLiteral(
        "select first 1 data, almox, tipo_produto, codpeca, valid, lote, quant, valor, tipo_operacao, origem "
        "from vw_movimentacao_estoque where tipo_produto = ? and data > ? and almox = ? and codpeca = ? and valid = ? "
        "and lote = ? order by data");
    std::vector<double> tJanela, tIsql, tLiteral, tParametros;
    bool achou = false;
    for (int i = 0; i < vezes; ++i) {
        tIsql.push_back(isql(banco, sql));
        QElapsedTimer t;
        t.start();
        // With no later movement on these lots the guard cannot finish at an early hit, so the
        // time covers all 20 items.
        achou = f->ExisteLancamentoPosterior(dataEntrada);
        tJanela.push_back(ms(t));
        t.restart();
        // The loop takes each text by copy because remove changes it, and the list is needed whole
        // in the next run. The semicolon is an end mark for isql-fb, not part of the statement.
        for (QString l : literais) dmConexao->SQLConexao.select(l.remove(QLatin1Char(';')));
        tLiteral.push_back(ms(t));
        t.restart();
        // The values follow the order of the marks in the text: product type, date, store,
        // medicine, validity, lot.
        for (int j = 1; j <= 20; ++j)
            dmConexao->SQLConexao.select(comParametros,
                                         {1, dataEntrada, 1, j * 211, QDate(2030, 1, 1),
                                          j % 2 ? QStringLiteral("NOVO%1").arg(j) : QStringLiteral("L%1").arg(j)});
        tParametros.push_back(ms(t));
    }
    std::printf("dispensed item rows: %d, medicines: %d, entry items: 20 (no later movement: every item checked)\n",
                linhas, medicamentos);
    // The times stand for a full check only when this says no.
    std::printf("later movement found: %s\n", achou ? "yes" : "no");
    std::printf("median of %d runs, ms\n", vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, the 20 view queries (start to end)", mediana(tIsql));
    std::printf("  %-52s %9.1f   %.2fx isql\n", "entry window's later-movement guard (20 items)", mediana(tJanela),
                mediana(tJanela) / mediana(tIsql));
    std::printf("  %-52s %9.1f   %.2fx isql\n", "the 20 queries as literals, program's connection", mediana(tLiteral),
                mediana(tLiteral) / mediana(tIsql));
    std::printf("  %-52s %9.1f   %.2fx isql\n", "the 20 queries with bound values, program's connection",
                mediana(tParametros), mediana(tParametros) / mediana(tIsql));
    // The window goes first because its datasets rely on the data modules. All three are gone
    // before the temporary folder is removed at the end of main.
    delete f;
    delete dmConexao;
    delete dmGeral;
    return 0;
}
