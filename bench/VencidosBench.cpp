// Expired items benchmark: about a million movement lines of the view
// (entries, dispensings, exits and exclusion adjustments over two years,
// batches of 2,000 medicines and 1,000 materials with validities spread
// over three years); the expired medicines of one quarter's validities
// from the button to the laid-out report, grouped by warehouse and by
// item, beside isql-fb running the same select with the same values.
//
//   bench_vencidos [movement lines] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
//   BENCH_KEEP=1 keeps the database (its folder is printed) to look at plans by hand.
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "USelRelVencidos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Times the expired items report against isql-fb on a database built for the purpose in a
// temporary folder. The scripts create the tables, then a scoped connection fills them with rows
// computed from a running number and closes. Only after that do the data modules open the same
// file as the program would, and the selection window is driven through its own fields and button.
// Both groupings go through the same loop, and each run measures the report first and isql-fb
// next, so the two sides see the same data and a similar machine load.
int main(int argc, char** argv)
{
    // A result of zero or more is the exit code of the process that launched the sizes; a negative
    // one lets this process go on and measure.
    if (const int rc = emCadaTamanho(argc, argv, {{"250000"}, {"1000000"}}); rc >= 0) return rc;
    // Has to come before QApplication, which picks its platform when constructed. A value set by
    // the caller is respected.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int movimentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int medicamentos = 2000, materiais = 1000, lotes = 12;
    // Lines: 20% entries, 40% dispensings, 20% exits, 20% adjustments.
    const int entradas = movimentos / 5, dispensas = movimentos * 2 / 5, saidas = movimentos / 5,
              ajustes = movimentos - entradas - dispensas - saidas;

    // Declared ahead of the connections, so the folder is removed only after they are gone.
    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Only the filling goes without forced writes; p stays as it is for the measured
        // connection.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // The list is kept because the same indexes have to be switched back on after the fill.
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ENTRADAS"), QStringLiteral("ENTRADAS2"), QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"),
                 QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS2"), QStringLiteral("MVESTOQUE"), QStringLiteral("MVESTOQUE2")});
        QElapsedTimer t;
        t.start();
        // Building an index once over the full table costs far less than keeping it up to date row
        // by row.
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // The one patient that every dispensing below refers to.
        tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PACIENTE')"));
        // Codes 1 to 4 are the range that MOD(:I, 4) + 1 yields in the documents below; a
        // different count here needs the same change there.
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 4);
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO) VALUES (:I, 'MEDICAMENTO ' || :I, 'MED ' || :I, 1, 1);"),
              medicamentos);
        bloco(*tr, QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, PRECO) VALUES (:I, 'MATERIAL ' || :I, 'MAT ' || :I, 1);"),
              materiais);
        // Batch k of an item: 'L' || k, valid to the end of a quarter of 2025-2027.
        const QString lote = QStringLiteral("'L' || MOD(:I, %1), DATEADD(MOD(:I, %1) * 3 MONTH TO DATE '2025-01-31')").arg(lotes);
        // Entries of ten lines, every other one of materials.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (:I, "
                                  "DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), MOD(:I, 4) + 1, IIF(MOD(:I, 2) = 0, 'Material', 'Medicamento'));"),
              entradas / 10);
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (:I, (:I - 1) / 10 + 1, "
                                  "MOD(:I * 7919, %1) + 1, %2, 100, 0.5 + MOD(:I, 9));")
                       .arg(materiais)
                       .arg(lote),
              entradas);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                  "MOD(:I, 4) + 1);"),
              dispensas / 4);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD, ALMO) VALUES (:I, (:I - 1) / 4 + 1, "
                                  "MOD(:I * 104729, %1) + 1, %2, 2, MOD((:I - 1) / 4 + 1, 4) + 1);")
                       .arg(medicamentos)
                       .arg(lote),
              dispensas);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ALMO) VALUES (:I, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                  "IIF(MOD(:I, 2) = 0, 'Material', 'Medicamento'), MOD(:I, 4) + 1);"),
              saidas / 5);
        // Five lines to an exit, with codes again limited to those that medicines and materials
        // share.
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 7919, %1) + 1, %2, 3);")
                       .arg(materiais)
                       .arg(lote),
              saidas);
        // Write-offs, many after the batch's validity.
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO) VALUES (:I, "
                                  "DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), MOD(:I, 2), 0, MOD(:I, 4) + 1);"),
              ajustes / 10);
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT) VALUES ((:I - 1) / 10 + 1, "
                                  "MOD(:I * 6007, %1) + 1, %2, 5);")
                       .arg(materiais)
                       .arg(lote),
              ajustes);
        // The rows are committed before the indexes are rebuilt, since that work goes through db
        // and not through this transaction.
        tr->commit();
        ativaIndices(db, indices, true);
        // The fill gave its codes explicitly and left the sequences behind; each is moved past the
        // highest code used, so that a generated one cannot collide.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ENTRADAS2 RESTART WITH %1").arg(entradas + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_SAIDAS2 RESTART WITH %1").arg(saidas + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB2 RESTART WITH %1").arg(dispensas + 1));
        // Firebird does not refresh index selectivity as rows arrive, and its optimizer chooses
        // plans by it.
        atualizaEstatisticas(db);
        // Counted through the view, so the figure printed is what the view yields and not the
        // amount asked for.
        const qint64 linhasVisao = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VW_MOVIMENTACAO_ESTOQUE")).toLongLong();
        db.close();
        std::printf("medicines: %d, materials: %d, movement lines of the view: %lld (filled in %.1f s)\n", medicamentos,
                    materiais, linhasVisao, double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
    // Forced writes are a setting stored in the database file, so closing the filling connection
    // does not undo it.
    religaForcedWrites(banco);
    // Nobody is there to answer a dialog; any message the script does not expect is printed, so a
    // failure shows up among the results.
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    // The user and the session date are set by hand, as no login takes place.
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();

    // The validities of the third quarter of 2025.
    const QString ini = QStringLiteral("01/07/2025"), fim = QStringLiteral("30/09/2025");
    QString sql = TfrmSelRelVencidos::SQLVencidos();
    // isql-fb takes no parameters, so literals replace the names in the text. No name in the list
    // begins another, so the order of replacement does not matter. The dates must equal ini and
    // fim above: of the twelve batches only L2, valid to 2025-07-31, falls between them, as L1
    // ends in April and L3 in October.
    for (const auto& v : QList<QPair<QString, QString>>{{QStringLiteral("sem_baixa_vencidos"), QStringLiteral("'N'")},
                                                        {QStringLiteral("so_com_saldo"), QStringLiteral("'N'")},
                                                        {QStringLiteral("tipo_produto"), QStringLiteral("'1'")},
                                                        {QStringLiteral("almox"), QStringLiteral("null")},
                                                        {QStringLiteral("medic"), QStringLiteral("null")},
                                                        {QStringLiteral("mater"), QStringLiteral("null")},
                                                        {QStringLiteral("dti"), QStringLiteral("'2025-07-01'")},
                                                        {QStringLiteral("dtf"), QStringLiteral("'2025-09-30'")}})
        sql.replace(QLatin1Char(':') + v.first, v.second, Qt::CaseInsensitive);
    for (bool porProduto : {false, true}) {
        TfrmSelRelVencidos f;
        // The window is never shown here, so its show handler is called directly, and before the
        // fields are set so that it cannot overwrite them.
        f.FormShow(&f);
        f.edtDtInicial->setText(ini);
        f.edtdtFinal->setText(fim);
        (porProduto ? f.rdbAgroupProduto : f.rdbAgrupAlmox)->setChecked(true);
        // isql-fb sorts on the server what the window sorts in memory.
        const QString script = sql + (porProduto ? QStringLiteral(" order by 3, 1;") : QStringLiteral(" order by 1, 3;"));
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            const TImpressaoMedida m = medeImpressao([&] { f.btnImprimirClick(); });
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            deles.push_back(isql(banco, script));
        }
        // The median keeps one slow run, such as the first with cold caches, from moving the
        // result.
        std::printf("\nexpired medicines of a quarter's validities, grouped by %s, %d movement lines "
                    "(%d pages; median of %d runs)\n",
                    porProduto ? "item" : "warehouse", movimentos, paginas, vezes);
        std::printf("  %-55s %9.1f ms\n", "isql-fb, the same select", mediana(deles));
        std::printf("  %-55s %9.1f ms\n", "button to laid-out report", mediana(nosso));
        imprimePicos(55, pico);
    }
    // The data modules are never deleted, so the connection is closed by hand before the temporary
    // folder goes.
    dmConexao->SQLConexao.close();
    return 0;
}
