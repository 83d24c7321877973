// Inventory tools over a large stock history: the balance recomputation of
// one warehouse over about a million movement lines, a history adjustment
// run of 1,000 lots, the count sheet of a warehouse of 50k lots and the
// login-notice queries; each beside isql-fb running the same SQL (wall
// time, output thrown away).
//
//   bench_ajuste_inventario [movement lines] [lots] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "ScriptEngine.h"
#include "UAjusteEstoque.h"
#include "UAjusteInvSimp.h"
#include "UAjusteInv_Compara.h"
#include "UAvisos.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

// Loads a stock history into a temporary database, starts the data modules on it from an INI file
// and measures four tools in turn, keeping the timings in vectors until everything is printed at
// the end. The order matters: the recomputation reads the history as loaded, while the history
// runs after it write new adjustments. In each section isql-fb gets equivalent SQL as a script
// with the values written in, and the window does its work through the shared connection.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int lotes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    // Ten lots per medicine: 50,000 lots make 5,000 medicines. The floor of 1 matters because this
    // number is the divisor in the MOD and division expressions below.
    const int medicamentos = std::max(1, lotes / 10);

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    // The main and the log database are both needed, as the INI file written later names the two.
    if (!aplicaScripts(banco, scripts, QStringLiteral("MORVEXA")) || !aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    // Started after the schema scripts, so the load time printed covers only the rows, the commit
    // and the index statistics.
    QElapsedTimer carga;
    carga.start();
    {
        DbConnection db;
        DbConnectParams p;
        p.database = banco;
        p.user = QStringLiteral("MASTER");
        db.open(p);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')"));
        tr->execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (1, 'COMPRIMIDO')"));
        // One medicine in twenty gets a minimum of 100,000, far above the 1,000 loaded for it in
        // ten lots of 100; the others have a minimum of 0.
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, ATIVO, QTMIN) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, 1, 1, IIF(MOD(:I, 20) = 0, 100000, 0));"),
              medicamentos);
        // Lots: 10 per medicine in warehouse 1, validities spread over the years around today.
        bloco(*tr, QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (1 + MOD(:I - 1, %1), "
                                  "'L' || ((:I - 1) / %1), DATEADD(MOD(:I, 1500) - 200 DAY TO CURRENT_DATE), 1, 100, 1);")
                       .arg(medicamentos),
              lotes);
        // The history: a fifth initial load, a fifth entries, two fifths dispensing, a tenth exits, a tenth
        // adjustments; every line on one of the lots.
        const int q = std::max(1, linhas / 10);
        // The single document that all the initial load lines below belong to.
        tr->execute(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (1, DATE '2020-01-01', 1, 'Medicamento')"));
        // SQL for three columns: medicine, lot and validity. The validity is worked out from the
        // lot's row number in ESTMED, so a movement matches an existing lot exactly. With 5,000
        // medicines, :I = 55001 gives medicine 1, lot L1 and row 5001, hence 5001 mod 1500 - 200 =
        // 301 days from today, the same as row 5001 of ESTMED. Changing the formula there means
        // changing it here too.
        const QString lote = QStringLiteral("1 + MOD(:I - 1, %1), 'L' || MOD((:I - 1) / %1, 10), "
                                            "DATEADD(MOD(1 + MOD(:I - 1, %1) + %1 * MOD((:I - 1) / %1, 10), 1500) - 200 DAY TO CURRENT_DATE)")
                                 .arg(medicamentos);
        bloco(*tr, QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT) VALUES (1, %1, 10);").arg(lote), 2 * q);
        // One document for ten lines: with the default million lines q is 100,000, so 20,000
        // entries carry 200,000 lines.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (:I, "
                                  "DATEADD(MOD(:I, 700) DAY TO DATE '2022-01-01'), 1, 'Medicamento');"),
              std::max(1, 2 * q / 10));
        // The first arg fills %1 and the second %2. This works because the text of lote has its
        // own markers already filled; one left in it would be taken by the next arg.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (:I, 1 + MOD(:I, %2), %1, 5);")
                       .arg(lote)
                       .arg(std::max(1, 2 * q / 10)),
              2 * q);
        // Four lines per dispensing: 100,000 documents for 400,000 lines by default, spread over
        // 700 days.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, DATEADD(MOD(:I, 700) DAY TO DATE '2022-01-01'), 1);"),
              std::max(1, 4 * q / 4));
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (:I, 1 + MOD(:I, %2), %1, 1);")
                       .arg(lote)
                       .arg(std::max(1, q)),
              4 * q);
        // Ten lines per exit, all on one date.
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (:I, DATE '2023-01-01', 1, 'Medicamento');"),
              std::max(1, q / 10));
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (:I, 1 + MOD(:I, %2), %1, 1);")
                       .arg(lote)
                       .arg(std::max(1, q / 10)),
              q);
        // Adjustments: one document per line, so a document names a lot once.
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO) VALUES (:I, DATE '2023-06-01', 1, MOD(:I, 2), 1);"),
              q);
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT) VALUES (:I, %1, 1);").arg(lote), q);
        // The adjustments were numbered by hand from 1 to q, so the sequence is moved past them;
        // otherwise a new document numbered from it would collide with a loaded one.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_MVESTOQUE RESTART WITH %1").arg(q + 1));
        tr->commit();
        // Run after the commit, so that the selectivity is computed over the loaded rows.
        db.execute(QStringLiteral("SET STATISTICS INDEX IX_MVESTOQUE_ALMO_DATA"));
    }
    const double tCarga = ms(carga);

    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    // The configuration and program folders both lie in the temporary directory and are set before
    // the data modules start.
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        // The inner block matters: at its end the stream is destroyed first, which flushes the
        // text, and then the file is closed, so the INI file is complete before DataModuleCreate
        // runs.
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    ScriptedDialogs dialogos;
    // Unscripted messages are dropped without printing; the texts can still be read from dialogos,
    // as the failure branch below does.
    dialogos.onUnscripted = [](const TDialogRequest&) {};
    RecordingReportOutput relatorios;
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoAlmoxarifado = QStringLiteral("1");
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1,2)");
    DbConnection& c = dmConexao->SQLConexao;
    // Matching on CAMPO makes this work whether or not the scripts have already created the
    // setting.
    c.execute(QStringLiteral("UPDATE OR INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG, DIAS) VALUES (9001, 'Valid_Medic', 'D', 'N', 60) "
                             "MATCHING (CAMPO)"));
    // Counts what was really loaded, since rounding to tenths can differ from the number asked
    // for: 1,000,005 gives 1,000,000, and 5 gives 10. Taken before the history runs add their own
    // lines.
    const int movimentos = c.selectValue(QStringLiteral("SELECT (SELECT COUNT(*) FROM IMPL2) + (SELECT COUNT(*) FROM ENTRADAS2) + "
                                                        "(SELECT COUNT(*) FROM DISTRIB2) + (SELECT COUNT(*) FROM SAIDAS2) + "
                                                        "(SELECT COUNT(*) FROM MVESTOQUE2) FROM RDB$DATABASE"))
                               .toInt();

    // 1. Recomputation of warehouse 1.
    const TTipoEstoque med = TTipoEstoque::Medicamento();
    // Filled by SQLMovimento with the parameters of each statement, so each list must stay with
    // its own SQL.
    QVariantList pMais, pMenos;
    const QString sqlMais = TfrmAjusteInv_Compara::SQLMovimento(med, 1, true, pMais);
    const QString sqlMenos = TfrmAjusteInv_Compara::SQLMovimento(med, 1, false, pMenos);
    // isql-fb has no bound parameters, so comValores puts the values into the text.
    const QString scriptApura = comValores(sqlMais, pMais) + QStringLiteral(";\n") + comValores(sqlMenos, pMenos)
        + QStringLiteral(";\nselect COD, LOTE, VALID, QT from ESTMED where ALMO = 1;");
    std::vector<double> tApuraIsql, tApuraCamada, tApura;
    int linhasApuradas = 0;
    for (int i = 0; i < vezes; ++i) {
        tApuraIsql.push_back(isql(banco, scriptApura));
        QElapsedTimer t;
        t.start();
        c.select(sqlMais, pMais);
        c.select(sqlMenos, pMenos);
        c.select(QStringLiteral("select COD, LOTE, VALID, QT from ESTMED where ALMO = 1"));
        tApuraCamada.push_back(ms(t));
        TfrmAjusteInv_Compara f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        f.dblcAlmox->setCurrentIndex(f.dblcAlmox->findData(1));
        // Restarting the same timer leaves the creation of the window and the choice of the
        // warehouse out of the figure.
        t.start();
        f.btnApurarClick();
        tApura.push_back(ms(t));
        linhasApuradas = f.cdsEstoque->RecordCount();
    }

    // 2. A history run of 1,000 lots (each run on its own lots, new quantity 50).
    std::vector<double> tHistIsql, tHist;
    // Each run uses up two sets of lots, one for the window and one for isql-fb, so the lots are
    // divided by 2 * vezes + 1, which leaves a set spare. With 3 runs, 50,000 lots allow the full
    // 1,000, while 3,500 lots give sets of 500.
    const int nHist = std::min(1000, lotes / (2 * vezes + 1));
    for (int i = 0; i < vezes; ++i) {
        // Run 1 starts at lot 2000: the window takes 2000 to 2999 and isql-fb 3000 to 3999. Both
        // SELECTs need the same ORDER BY, or the sets could overlap and one side would meet lots
        // already set to 50.
        const int base = 2 * i * nHist;
        const auto rows = c.select(QStringLiteral("select first %1 skip %2 COD, LOTE, VALID from ESTMED where ALMO = 1 order by COD, LOTE")
                                       .arg(nHist)
                                       .arg(base));
        // Statements are limited to 64 KB: blocks of 100 lots, one transaction, one history row.
        const QString cabeca = QStringLiteral("execute block as declare h bigint; declare s char(1); declare q integer; "
                                              "declare m bigint; begin h = gen_id(GEN_HIST_AJUSTE_INVENTARIO, 0);\n");
        // The history row takes the next sequence value, and each block then reads it with
        // gen_id(..., 0), which does not advance the sequence, so all blocks attach their items to
        // that one row. The terminator becomes ^ because the blocks contain semicolons.
        QString script = QStringLiteral("insert into HIST_AJUSTE_INVENTARIO (COD) values (next value for GEN_HIST_AJUSTE_INVENTARIO);\n"
                                        "set term ^;\n");
        const auto isqlRows = c.select(QStringLiteral("select first %1 skip %2 COD, LOTE, VALID from ESTMED where ALMO = 1 order by COD, LOTE")
                                           .arg(nHist)
                                           .arg(base + nHist));
        int n = 0;
        for (const QVariantList& r : isqlRows) {
            // Lot 0 opens the first block; lots 100, 200 and so on close the previous one and open
            // the next. The last block is closed after the loop.
            if (n % 100 == 0) script += (n ? QStringLiteral("end^\n") : QString()) + cabeca;
            ++n;
            // The lot and the date go in through one arg call, which fills both markers in a
            // single pass, so a percent sign in the lot text could not be mistaken for a marker.
            const QString args = QStringLiteral("1, %1, '%2', '%3', 1").arg(r[0].toInt()).arg(r[1].toString(), r[2].toDate().toString(Qt::ISODate));
            script += QStringLiteral("execute procedure PR_AJUSTA_ESTOQUE(%1, 1, 'Contagem anual', 50) returning_values :s, :q, :m; "
                                     "insert into HIST_AJUSTE_INVENTARIO_ITENS (COD_HIST_AJUSTE_INVENT, CODPECA, LOTE, VALIDADE, ALMOX, "
                                     "TIPOESTOQUE, MOTIVO, QUANT_ORIGEM, QUANT_NOVA, COD_MOV_ESTOQUE) values (:h, %2, '%3', '%4', 1, 1, "
                                     "'Contagem anual', 50 - :q, 50, :m);\n")
                          .arg(args)
                          .arg(r[0].toInt())
                          .arg(r[1].toString(), r[2].toDate().toString(Qt::ISODate));
        }
        script += QStringLiteral("end^\nset term ;^\ncommit;");
        tHistIsql.push_back(isql(banco, script));
        TfrmAjusteEstoque f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // The items are entered before the clock starts, so the figure holds only the work of
        // btnAjustarClick.
        for (const QVariantList& r : rows) {
            f.cdsItem->Append();
            f.cdsItem->SetValue(QStringLiteral("TIPO_PECA"), QStringLiteral("Med"));
            f.cdsItem->SetValue(QStringLiteral("COD_PECA"), r[0]);
            f.cdsItem->SetValue(QStringLiteral("LOTE"), r[1]);
            f.cdsItem->SetValue(QStringLiteral("VALIDADE"), r[2]);
            f.cdsItem->SetValue(QStringLiteral("ALMOX"), 1);
            f.cdsItem->SetValue(QStringLiteral("QTDE_NOVA"), 50);
            f.cdsItem->SetValue(QStringLiteral("MOTIVO"), QStringLiteral("Contagem anual"));
            f.cdsItem->Post();
        }
        QElapsedTimer t;
        t.start();
        f.btnAjustarClick();
        tHist.push_back(ms(t));
    }
    // Both sides write to this table: at one row per lot, three runs of 1,000 lots come to 6,000.
    const int historico = c.selectValue(QStringLiteral("select count(*) from HIST_AJUSTE_INVENTARIO_ITENS")).toInt();

    // 3. The count sheet of warehouse 1.
    std::vector<double> tFolhaIsql, tFolha;
    // With warehouse 1 already in the text, the same string serves isql-fb and the row count
    // below.
    const QString sqlFolha = comValores(TFrmAjusteInvSimp::SQLContagem(med, false), {1});
    int folhaLinhas = 0, paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        tFolhaIsql.push_back(isql(banco, sqlFolha + QLatin1Char(';')));
        TFrmAjusteInvSimpMed f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // The answer has to be queued before ImprimeContagem, which runs straight through to the
        // preview.
        dialogos.answer(mbNo);   // every lot, not only the expired ones
        QElapsedTimer t;
        t.start();
        f.ImprimeContagem();
        tFolha.push_back(ms(t));
        paginas = relatorios.lastPreviewed() ? relatorios.lastPreviewed()->pageCount() : 0;
        // Reads the sheet's SELECT again just to count its rows, after the clock has been read.
        folhaLinhas = c.select(sqlFolha).size();
    }

    // 4. The notices' queries after the login (both sections prepared).
    std::vector<double> tAvisoIsql, tAviso;
    // The same four queries for both kinds of stock: the expired lots of ESTMED and ESTMAT, then
    // the two minimum-stock counts.
    const QString scriptAviso = comValores(TfrmAvisos::SQLVencidos(QStringLiteral("ESTMED")), {QStringLiteral("1,2")}) + QStringLiteral(";\n")
        + comValores(TfrmAvisos::SQLVencidos(QStringLiteral("ESTMAT")), {QStringLiteral("1,2")})
        + QStringLiteral(";\nselect count(*) from VW_QT_MIN_MEDICAMENTO;\nselect count(*) from VW_QT_MIN_MATERIAIS;");
    for (int i = 0; i < vezes; ++i) {
        tAvisoIsql.push_back(isql(banco, scriptAviso));
        QElapsedTimer t;
        t.start();
        // Only the preparation is timed; the window is not shown, and deleting it comes after the
        // clock is read.
        TfrmAvisos* a = TfrmAvisos::Cria(true, true);
        tAviso.push_back(ms(t));
        delete a;
    }

    std::printf("movement lines: %d, lots: %d, medicines: %d (data loaded in %.0f ms)\n", movimentos, lotes, medicamentos, tCarga);
    std::printf("median of %d runs, ms\n", vezes);
    std::printf("  recomputation of warehouse 1 (%d lots listed)\n", linhasApuradas);
    std::printf("    %-56s %9.1f\n", "isql-fb, the two movement sums and the balances", mediana(tApuraIsql));
    // The ratio divides one median by the other, so above 1 means slower than isql-fb: 300 ms
    // against 200 ms prints 1.50x.
    std::printf("    %-56s %9.1f   %.2fx isql\n", "our database layer, same three SELECTs", mediana(tApuraCamada),
                mediana(tApuraCamada) / mediana(tApuraIsql));
    std::printf("    %-56s %9.1f   %.2fx isql\n", "\"Apurar\" in the window (queries, merge, list)", mediana(tApura),
                mediana(tApura) / mediana(tApuraIsql));
    std::printf("  history run of %d lots (%d history rows written in all)\n", nHist, historico);
    std::printf("    %-56s %9.1f\n", "isql-fb, blocks of 100: procedure and history row per lot", mediana(tHistIsql));
    std::printf("    %-56s %9.1f   %.2fx isql\n", "\"Ajustar\" in the window (one transaction)", mediana(tHist),
                mediana(tHist) / mediana(tHistIsql));
    std::printf("  count sheet of warehouse 1 (%d lots, %d pages)\n", folhaLinhas, paginas);
    std::printf("    %-56s %9.1f\n", "isql-fb, the sheet's SELECT", mediana(tFolhaIsql));
    std::printf("    %-56s %9.1f   %.2fx isql\n", "the sheet: SELECT and layout of every page", mediana(tFolha),
                mediana(tFolha) / mediana(tFolhaIsql));
    std::printf("  login notices\n");
    std::printf("    %-56s %9.1f\n", "isql-fb, the four header queries", mediana(tAvisoIsql));
    std::printf("    %-56s %9.1f   %.2fx isql\n", "the window prepared (both sections)", mediana(tAviso),
                mediana(tAviso) / mediana(tAvisoIsql));
    // Deleted in the reverse order of creation, before the temporary directory goes. The reference
    // c belongs to dmConexao, so nothing may use it from here on.
    delete dmConexao;
    delete dmGeral;
    return 0;
}
