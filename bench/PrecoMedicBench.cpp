// Price fill of the medicine register (F5 in "Preço:"): medicines without a
// price take the value of their newest entry item. Over many entry items
// and thousands of medicines without a price it measures the SELECT through
// our database layer, the whole fill in the window (read, price, apply),
// and the same SELECT run by isql-fb (wall time, output thrown away).
//
//   bench_preco_medic [entry items] [medicines without price] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMedicamento.h"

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

// Builds one database for the data and one for the log in a temporary folder, fills the first over
// a connection of its own, then starts the program's data modules on both. Each run takes the
// prices away, times isql-fb, and then times three spans inside the process: the SELECT through
// the layer, the window opening and the fill. A script that fails, a start that fails or a
// differing row count ends the process with code 1.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin in the QApplication constructor, so this has to come first; a
    // value already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int itens = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int semPreco = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    // With the defaults this is 5000 / 5 = 1000: codes 1 to 5000 have no price and codes 5001 to
    // 6000 cost 1.5.
    const int comPreco = semPreco / 5;

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    if (!aplicaScripts(banco, scripts, QStringLiteral("MORVEXA")) || !aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    {
        DbConnection db;
        DbConnectParams p;
        p.database = banco;
        p.user = QStringLiteral("MASTER");
        db.open(p);
        db.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (1, 'COMPRIMIDO')"));
        auto tr = db.startTransaction();
        // Medicines 1..semPreco without a price, then some with one.
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, ATIVO) VALUES (:I, "
                                        "'MEDICAMENTO ' || :I, 'MED ' || :I, 1, IIF(:I <= %2, IIF(MOD(:I, 2) = 0, 0, NULL), 1.5), 1); "
                                        "I = I + 1; END END")
                            .arg(semPreco + comPreco)
                            .arg(semPreco),
                    false)
            .execute();
        // One entry header per 10 items over two years; items spread over every medicine.
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (:I, "
                                        "DATEADD(MOD(:I * 37, 730) DAY TO DATE '2024-01-01'), "
                                        "IIF(MOD(:I, 10) = 0, 'Material', 'Medicamento'), 1); I = I + 1; END END")
                            .arg(std::max(1, itens / 10)),
                    false)
            .execute();
        DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (:I, "
                                        "1 + MOD(:I, %2), 1 + MOD(:I * 7919, %3), 'L' || MOD(:I, 50), DATE '2030-01-01', 10, "
                                        "IIF(MOD(:I, 17) = 0, 0, MOD(:I * 131, 10000) / 100.0)); I = I + 1; END END")
                            .arg(itens)
                            .arg(std::max(1, itens / 10))
                            .arg(semPreco + comPreco),
                    false)
            .execute();
        // The program's connection and isql-fb see these rows only once they are committed.
        tr->commit();
    }

    // The program's start on these databases.
    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        // The inner block matters: the stream is destroyed before the file, so its buffered text
        // is written and the file closed before the data modules start.
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    ScriptedDialogs dialogos;   // the count of prices is answered by itself
    // No pointer is kept here: the rest of main reaches both modules through dmGeral and
    // dmConexao, and deletes them through these names.
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    DbConnection& c = dmConexao->SQLConexao;

    // The statement is taken from the window's class, so that isql-fb and the layer run the same
    // text.
    const QString sql = TfrmMedicamento::SQLPrecoEntradas();
    const int linhas = c.select(sql).size();
    std::vector<double> tIsql, tCamada, tAbre, tPreenche;
    int precos = 0;
    for (int i = 0; i < vezes; ++i) {
        // Back to the filled state, odd codes NULL and even codes 0, since the fill of the run
        // before has written prices. Codes above semPreco keep their 1.5.
        c.execute(QStringLiteral("UPDATE MEDIC SET PRECO = IIF(MOD(COD, 2) = 0, 0, NULL) WHERE COD <= ?"), {semPreco});
        tIsql.push_back(isqlSelect(banco, sql));
        QElapsedTimer t;
        // One timer serves the three spans; each start() sets it back to zero.
        t.start();
        const int n = c.select(sql).size();
        tCamada.push_back(ms(t));
        // Times are comparable only over equal results, so a run that reads another number of rows
        // than the first SELECT stops the benchmark.
        if (n != linhas) {
            std::fprintf(stderr, "rows differ: %d, %d\n", n, linhas);
            return 1;
        }

        t.start();
        // A new window each run, made after the reset, so that it reads the medicines while they
        // are still without a price.
        auto* f = new TfrmMedicamento;
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        tAbre.push_back(ms(t));
        t.start();
        // Called directly rather than through the key. The count is overwritten by each run, so
        // the last one is printed.
        precos = f->PreenchePrecos();
        tPreenche.push_back(ms(t));
        delete f;
    }
    // NULL and 0 both count as no price, just as the reset writes them.
    const int semPrecoDepois =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDIC WHERE COALESCE(PRECO, 0) = 0")).toInt();
    std::printf("entry items: %d, medicines without price: %d (+%d with price), rows of the SELECT: %d\n", itens,
                semPreco, comPreco, linhas);
    std::printf("medicines priced by the fill: %d; still without price: %d (no entry with a value)\n", precos,
                semPrecoDepois);
    std::printf("median of %d runs, ms\n", vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, same SELECT (start to end)", mediana(tIsql));
    // The ratio is the layer's median over that of isql-fb: 150 ms against 100 ms prints 1.50x.
    std::printf("  %-52s %9.1f   %.2fx isql\n", "our database layer, same SELECT (all rows)", mediana(tCamada),
                mediana(tCamada) / mediana(tIsql));
    std::printf("  %-52s %9.1f\n", "window opened (every medicine read)", mediana(tAbre));
    std::printf("  %-52s %9.1f   %.2fx isql\n", "F5 price fill (SELECT, prices, apply, audit)", mediana(tPreenche),
                mediana(tPreenche) / mediana(tIsql));
    // c refers to a member of dmConexao, so nothing may use it from here on.
    delete dmConexao;
    delete dmGeral;
    return 0;
}
